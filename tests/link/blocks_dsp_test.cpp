// DSP parts and block, and the configuration block: bytes of the default and
// of changed objects, unpacking with range limits, round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "CVxDATA.h"
#include "DeviceBlocks.h"
#include "block_bytes.h"

namespace {

// Compares packed blocks with bytes written out by hand, then unpacks blocks and compares the
// fields. The DSP data travels as three parts laid into one block; an equalizer band takes five
// bytes there, gain, type, width and a frequency with its high byte first, and Band lists those
// five for the expected side. Packing alone, unpacking alone and round trips are each tested,
// because a mistake made alike in both directions would pass a round trip. The configuration tests
// add fields that share a byte, signed levels stored with an offset of 30, and values limited by
// another value.
void Band(std::vector<ByteAt>& v, int at, int gain, int type, int bw, int freq)
{
    v.insert(v.end(), {{at, gain}, {at + 1, type}, {at + 2, bw}, {at + 3, freq >> 8}, {at + 4, freq & 0xFF}});
}

// The whole DSP block as the unit would send it for d.
std::vector<BYTE> DspBlockOf(const CVxDATA& d)
{
    // The zero fill matters because the parts do not fill the block: part 1 writes 54 bytes and
    // part 2 starts at byte 64, so the bytes between stay 0.
    std::vector<BYTE> b(DSP_BLOCK_LEN, 0);
    d.SEND_TO_MCU_1701DATA1(b.data());
    d.SEND_TO_MCU_1701DATA2(b.data() + DSP_PART2_OFFSET);
    d.SEND_TO_MCU_1701DATA3(b.data() + DSP_PART3_OFFSET);
    return b;
}

// ====================================================================== DSP packers

TEST(DspParts, DefaultObject)
{
    auto d = NewData();
    BYTE p1[DSP_FIELD_LEN], p2[DSP_PART2_LEN], p3[DSP_PART3_LEN];
    // p1 is longer than part 1, and the fill makes a write past its end visible at the first byte
    // after it. p2 and p3 get no fill, yet are compared whole, so the packers must write their
    // zero bytes too.
    std::memset(p1, 0xCC, sizeof p1);
    EXPECT_EQ(d->SEND_TO_MCU_1701DATA1(p1), p1);
    EXPECT_EQ(d->SEND_TO_MCU_1701DATA2(p2), p2);
    EXPECT_EQ(d->SEND_TO_MCU_1701DATA3(p3), p3);

    // Bands 0 and 1 have types of their own and the rest are type 0. The music bands of part 2
    // start from the same types and frequencies, so both arrays are used again below.
    const int micTypes[7] = {2, 1, 0, 0, 0, 0, 0};
    const int micFreqs[7] = {84, 238, 119, 155, 190, 274, 310};
    std::vector<ByteAt> w1;
    // Band b starts at byte 5 * b. The last one, at byte 30, has frequency 310 = 0x136, which goes
    // out as 1 and 0x36.
    for (int b = 0; b < 7; ++b)
        Band(w1, 5 * b, 128, micTypes[b], 18, micFreqs[b]);
    const int centerFreqs[3] = {155, 238, 274};
    // The three center bands follow the seven mic bands, hence the start at 7 * 5 = 35.
    for (int b = 0; b < 3; ++b)
        Band(w1, 35 + 5 * b, 128, 0, 18, centerFreqs[b]);
    // Bytes 51 to 53 are the attack, hold and decay of the music limiter. Byte 50, the limiter
    // itself, is 0 by default and so is not listed.
    w1.insert(w1.end(), {{51, 10}, {52, 10}, {53, 10}});
    ExpectBytes(p1, DSP_PART1_LEN, w1, "part 1");
    EXPECT_EQ(p1[DSP_PART1_LEN], 0xCC) << "part 1 writes 54 bytes";

    std::vector<ByteAt> w2;
    for (int b = 0; b < 7; ++b)
        Band(w2, 5 * b, 128, micTypes[b], 18, micFreqs[b]);
    const int subFreqs[3] = {119, 155, 238};
    for (int b = 0; b < 3; ++b)
        Band(w2, 35 + 5 * b, 128, 0, 18, subFreqs[b]);
    // The low bytes of the two crossover frequencies are at 52 and 55; their high bytes, 51 and
    // 54, are 0 because 65 and 238 fit in one byte. Byte 53 is the low-pass type, which starts at
    // 1. The limiter times are at 60 to 62.
    w2.insert(w2.end(), {{52, 65}, {53, 1}, {55, 238}, {60, 10}, {61, 10}, {62, 10}});
    ExpectBytes(p2, DSP_PART2_LEN, w2, "part 2");

    std::vector<ByteAt> w3;
    for (int b = 0; b < 5; ++b)
        Band(w3, 5 * b, 128, 0, 18, 238);
    // Three levels at bytes 25 to 27 and the main volume at 29 are all 30. Byte 28 between them is
    // the bypass flag, which is 0.
    w3.insert(w3.end(), {{25, 30}, {26, 30}, {27, 30}, {29, 30}});
    ExpectBytes(p3, DSP_PART3_LEN, w3, "part 3");
}

TEST(DspParts, ChangedFields)
{
    // One change to a default object and the bytes it must give. Offsets count from the start of
    // the part, not of the block, and bytes that are not listed are not checked.
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*set)(CVxDATA&);
        int part;  // 1..3
        std::vector<ByteAt> bytes;
    };
    const Case cases[] = {
        {"mic band 3",
         [](CVxDATA& d) {
             d.mic_eqgain[3] = 200;
             d.mic_eqtype[3] = 3;
             d.mic_eqbw[3] = 41;
             // 394 is 0x18A, so the high byte is 1 and the low byte 0x8A. Band 3 starts at 3 * 5 =
             // 15, which puts them at 18 and 19.
             d.mic_eqfreq[3] = 394;
         },
         1,
         {{15, 200}, {16, 3}, {17, 41}, {18, 1}, {19, 0x8A}}},
        {"center band 2",
         [](CVxDATA& d) {
             // Center band 2 starts at 35 + 2 * 5 = 45. Its frequency, 300 = 0x12C, lands at 48
             // and 49.
             d.center_eqfreq[2] = 300;
             d.center_eqgain[2] = 8;
         },
         1,
         {{45, 8}, {48, 1}, {49, 0x2C}}},
        {"music limiter",
         [](CVxDATA& d) {
             // The limiter value goes out as one whole byte, with bit 7 included.
             d.music_limiter = 0xAB;
             d.music_limattack = 1;
             d.music_limhold = 2;
             d.music_limdecay = 100;
         },
         1,
         {{50, 0xAB}, {51, 1}, {52, 2}, {53, 100}}},
        {"music band 6",
         [](CVxDATA& d) {
             // 0 is written as it stands: packing sets no lower limit on the frequency.
             d.music_eqfreq[6] = 0;
             d.music_eqtype[6] = 1;
         },
         2,
         {{31, 1}, {33, 0}, {34, 0}}},
        {"sub band 1",
         [](CVxDATA& d) {
             // Sub bands start at byte 35 of part 2, so band 1 is at 40 and its width at 42.
             d.sub_eqgain[1] = 248;
             d.sub_eqbw[1] = 2;
         },
         2,
         {{40, 248}, {42, 2}}},
        {"crossover",
         [](CVxDATA& d) {
             d.sub_hptype = 24;
             d.sub_hpfreq = 394;
             d.sub_lptype = 27;
             // 256 is the smallest value with a high byte, and gives 1 and 0. Swapped bytes would
             // show at once.
             d.sub_lpfreq = 256;
         },
         2,
         {{50, 24}, {51, 1}, {52, 0x8A}, {53, 27}, {54, 1}, {55, 0}}},
        {"phase and delay",
         [](CVxDATA& d) {
             d.sub_phase = 1;
             // The delay takes two bytes, high byte first, although 210 fits in one.
             d.sub_delay = 210;
         },
         2,
         {{56, 1}, {57, 0}, {58, 210}}},
        {"sub limiter",
         [](CVxDATA& d) {
             d.sub_limiter = 0x85;
             d.sub_limattack = 3;
             d.sub_limhold = 4;
             d.sub_limdecay = 5;
         },
         2,
         {{59, 0x85}, {60, 3}, {61, 4}, {62, 5}}},
        {"switches 0xA3",
         [](CVxDATA& d) {
             // The center and music flags together give 0xA0 and the feedback level adds 3, which
             // makes 0xA3. The next case sets the other two flags, 0x50, with level 5.
             d.center_eqbypass = 1;
             d.music_eqbypass = 1;
             d.fbk_level = 3;
         },
         2,
         {{63, 0xA3}}},
        {"switches 0x55",
         [](CVxDATA& d) {
             d.sub_eqbypass = 1;
             d.mic_eqbypass = 1;
             d.fbk_level = 5;
         },
         2,
         {{63, 0x55}}},
        {"main band 4",
         [](CVxDATA& d) {
             d.main_eqgain[4] = 9;
             // 0x123 splits into 1 and 0x23 at bytes 23 and 24 of band 4, which starts at byte 20.
             d.main_eqfreq[4] = 0x123;
         },
         3,
         {{20, 9}, {23, 1}, {24, 0x23}}},
        {"main levels",
         [](CVxDATA& d) {
             d.main_musicvol = 1;
             d.main_directvol = 2;
             d.main_effvol = 3;
             d.main_eqbypass = 1;
             d.main_vol = 0;
         },
         3,
         {{25, 1}, {26, 2}, {27, 3}, {28, 1}, {29, 0}}},
    };
    for (const Case& c : cases) {
        auto d = NewData();
        c.set(*d);
        // Large enough for any of the three parts, and zeroed, so a byte that the packer leaves
        // out reads as 0.
        BYTE out[DSP_FIELD_LEN] = {};
        if (c.part == 1)
            d->SEND_TO_MCU_1701DATA1(out);
        if (c.part == 2)
            d->SEND_TO_MCU_1701DATA2(out);
        if (c.part == 3)
            d->SEND_TO_MCU_1701DATA3(out);
        for (const ByteAt& b : c.bytes)
            EXPECT_EQ(out[b.at], b.value) << c.what << " byte " << b.at;
    }
}

// ====================================================================== DSP block

TEST(DspBlock, RoundTrip)
{
    auto d = NewData();
    int k = 0;
    // Gives a repeatable value within lo to hi that changes from call to call. The first four
    // calls give 8, 0 + 7 % 4 = 3, 2 + 14 % 40 = 16 and 21, to which the mic frequency adds 50 and
    // so holds 71. Staying in range matters, since the unpacker would limit anything else and the
    // round trip would differ.
    auto next = [&k](int lo, int hi) { return lo + (k++ * 7) % (hi - lo + 1); };
    for (int b = 0; b < MIC_BANDS; ++b) {
        d->mic_eqgain[b] = next(8, 248);
        d->mic_eqtype[b] = next(0, 3);
        d->mic_eqbw[b] = next(2, 41);
        // The added 50 keeps the result within 50 to 394, and 394 is the highest frequency that
        // unpacking lets through.
        d->mic_eqfreq[b] = next(0, 344) + 50;
        d->music_eqgain[b] = next(8, 248);
        d->music_eqtype[b] = next(0, 3);
        d->music_eqbw[b] = next(2, 41);
        d->music_eqfreq[b] = next(0, 300) + 90;
    }
    for (int b = 0; b < MAIN_BANDS; ++b) {
        d->main_eqgain[b] = next(8, 248);
        d->main_eqtype[b] = next(0, 3);
        d->main_eqbw[b] = next(2, 41);
        // Counts down from the upper limit, 394 to 390, so the limit itself must survive the trip.
        d->main_eqfreq[b] = 394 - b;
    }
    for (int b = 0; b < 3; ++b) {
        d->sub_eqgain[b] = next(8, 248);
        d->sub_eqtype[b] = next(0, 3);
        d->sub_eqbw[b] = next(2, 41);
        d->sub_eqfreq[b] = 256 + b;
        d->center_eqgain[b] = next(8, 248);
        d->center_eqtype[b] = next(0, 3);
        d->center_eqbw[b] = next(2, 41);
        // 255, 256 and 257 cross the byte border: 0x00FF is followed by 0x0100, which fails if the
        // high byte is lost.
        d->center_eqfreq[b] = 255 + b;
    }
    // Bit 7 is set on top of 46, giving 174. Both must come back, as the byte is not limited.
    d->music_limiter = 0x80 | 46;
    d->music_limattack = 99;
    d->music_limhold = 98;
    d->music_limdecay = 97;
    d->sub_hptype = 17;
    d->sub_hpfreq = 301;
    d->sub_lptype = 26;
    d->sub_lpfreq = 2;
    d->sub_phase = 1;
    d->sub_delay = 209;
    d->sub_limiter = 12;
    d->sub_limattack = 1;
    d->sub_limhold = 50;
    d->sub_limdecay = 100;
    d->center_eqbypass = 0;
    d->sub_eqbypass = 1;
    d->music_eqbypass = 0;
    d->mic_eqbypass = 1;
    d->fbk_level = 4;
    d->main_musicvol = 5;
    d->main_directvol = 6;
    d->main_effvol = 7;
    d->main_eqbypass = 1;
    d->main_vol = 29;

    const std::vector<BYTE> block = DspBlockOf(*d);
    // A fresh object holds the defaults, so a field that the unpacker skips keeps its default and
    // differs from the value set above, unless the two happen to agree.
    auto e = NewData();
    EXPECT_EQ(e->BUF80H_TO_1701DATA(block.data()), 1);
    // The size is that of the whole array, so one comparison covers all bands of a field.
    EXPECT_EQ(0, std::memcmp(e->mic_eqgain, d->mic_eqgain, sizeof d->mic_eqgain));
    EXPECT_EQ(0, std::memcmp(e->mic_eqtype, d->mic_eqtype, sizeof d->mic_eqtype));
    EXPECT_EQ(0, std::memcmp(e->mic_eqbw, d->mic_eqbw, sizeof d->mic_eqbw));
    EXPECT_EQ(0, std::memcmp(e->mic_eqfreq, d->mic_eqfreq, sizeof d->mic_eqfreq));
    EXPECT_EQ(0, std::memcmp(e->music_eqgain, d->music_eqgain, sizeof d->music_eqgain));
    EXPECT_EQ(0, std::memcmp(e->music_eqfreq, d->music_eqfreq, sizeof d->music_eqfreq));
    EXPECT_EQ(0, std::memcmp(e->music_eqbw, d->music_eqbw, sizeof d->music_eqbw));
    EXPECT_EQ(0, std::memcmp(e->music_eqtype, d->music_eqtype, sizeof d->music_eqtype));
    EXPECT_EQ(0, std::memcmp(e->main_eqgain, d->main_eqgain, sizeof d->main_eqgain));
    EXPECT_EQ(0, std::memcmp(e->main_eqtype, d->main_eqtype, sizeof d->main_eqtype));
    EXPECT_EQ(0, std::memcmp(e->main_eqbw, d->main_eqbw, sizeof d->main_eqbw));
    EXPECT_EQ(0, std::memcmp(e->main_eqfreq, d->main_eqfreq, sizeof d->main_eqfreq));
    EXPECT_EQ(0, std::memcmp(e->sub_eqgain, d->sub_eqgain, sizeof d->sub_eqgain));
    EXPECT_EQ(0, std::memcmp(e->sub_eqfreq, d->sub_eqfreq, sizeof d->sub_eqfreq));
    EXPECT_EQ(0, std::memcmp(e->sub_eqbw, d->sub_eqbw, sizeof d->sub_eqbw));
    EXPECT_EQ(0, std::memcmp(e->sub_eqtype, d->sub_eqtype, sizeof d->sub_eqtype));
    EXPECT_EQ(0, std::memcmp(e->center_eqgain, d->center_eqgain, sizeof d->center_eqgain));
    EXPECT_EQ(0, std::memcmp(e->center_eqfreq, d->center_eqfreq, sizeof d->center_eqfreq));
    EXPECT_EQ(0, std::memcmp(e->center_eqbw, d->center_eqbw, sizeof d->center_eqbw));
    EXPECT_EQ(0, std::memcmp(e->center_eqtype, d->center_eqtype, sizeof d->center_eqtype));

    // Pairs a name for the failure message with a pointer to a member, so that the same field can
    // be read from both objects in one loop.
    struct Field {
        const char* name;
        int CVxDATA::*field;
    };
    const Field fields[] = {
        {"music_limiter", &CVxDATA::music_limiter},
        {"music_limattack", &CVxDATA::music_limattack},
        {"music_limhold", &CVxDATA::music_limhold},
        {"music_limdecay", &CVxDATA::music_limdecay},
        {"sub_hptype", &CVxDATA::sub_hptype},
        {"sub_hpfreq", &CVxDATA::sub_hpfreq},
        {"sub_lptype", &CVxDATA::sub_lptype},
        {"sub_lpfreq", &CVxDATA::sub_lpfreq},
        {"sub_phase", &CVxDATA::sub_phase},
        {"sub_delay", &CVxDATA::sub_delay},
        {"sub_limiter", &CVxDATA::sub_limiter},
        {"sub_limattack", &CVxDATA::sub_limattack},
        {"sub_limhold", &CVxDATA::sub_limhold},
        {"sub_limdecay", &CVxDATA::sub_limdecay},
        {"center_eqbypass", &CVxDATA::center_eqbypass},
        {"sub_eqbypass", &CVxDATA::sub_eqbypass},
        {"music_eqbypass", &CVxDATA::music_eqbypass},
        {"mic_eqbypass", &CVxDATA::mic_eqbypass},
        {"fbk_level", &CVxDATA::fbk_level},
        {"main_musicvol", &CVxDATA::main_musicvol},
        {"main_directvol", &CVxDATA::main_directvol},
        {"main_effvol", &CVxDATA::main_effvol},
        {"main_eqbypass", &CVxDATA::main_eqbypass},
        {"main_vol", &CVxDATA::main_vol},
    };
    for (const Field& f : fields)
        EXPECT_EQ((*e).*f.field, (*d).*f.field) << f.name;
    // Not in the block: the band being edited and the fifth band value.
    EXPECT_EQ(e->mic_eqcur, 0);
}

// A DSP block written out byte by byte, each value in range and distinct,
// unpacked field by field: the first and last band of every channel and
// every other field, so a field taken from the wrong byte shows without the
// packers' help.
TEST(DspBlock, FieldsFromLiteralBytes)
{
    auto d = NewData();
    // Hides the helper function of the same name inside this test.
    struct Band {
        int channel;
        int band;
        int at;  // gain, type, width, frequency high, frequency low
        BYTE bytes[5];
        int wantFreq;
    };
    // Offsets here count from the start of the whole block. Music band 6 is at 64 + 30 = 94 and
    // main band 4 at 128 + 20 = 148. The frequency bytes 0x01 and 0x07 make 256 + 7 = 263. All
    // values lie inside the limits of the unpacker, so what is read back must equal what was
    // written.
    const Band bands[] = {
        {EQ_MIC, 0, 0, {101, 1, 11, 0x00, 0x65}, 101},     {EQ_MIC, 6, 30, {107, 2, 17, 0x01, 0x07}, 263},
        {EQ_CENTER, 0, 35, {111, 3, 21, 0x00, 0x6F}, 111}, {EQ_CENTER, 2, 45, {113, 0, 23, 0x01, 0x13}, 275},
        {EQ_MUSIC, 0, 64, {121, 1, 31, 0x00, 0x79}, 121},  {EQ_MUSIC, 6, 94, {127, 2, 37, 0x01, 0x2F}, 303},
        {EQ_SUB, 0, 99, {131, 3, 39, 0x00, 0x83}, 131},    {EQ_SUB, 2, 109, {133, 1, 40, 0x01, 0x45}, 325},
        {EQ_MAIN, 0, 128, {141, 2, 3, 0x00, 0x8D}, 141},   {EQ_MAIN, 4, 148, {145, 3, 41, 0x01, 0x8A}, 394},
    };
    struct Field {
        const char* name;
        std::vector<ByteAt> bytes;
        // Points into d itself, so d must stay the same object from here to the last check. The
        // value is read after unpacking.
        int* field;
        int want;
    };
    // Part 2 starts at byte 64, which puts its byte 50, the high-pass type, at 114. The five
    // switch fields share byte 127; it is listed once, with the first of them, and the other four
    // have an empty byte list so that it is not written again.
    const Field fields[] = {
        {"music_limiter", {{50, 0x85}}, &d->music_limiter, 0x85},
        {"music_limattack", {{51, 6}}, &d->music_limattack, 6},
        {"music_limhold", {{52, 7}}, &d->music_limhold, 7},
        {"music_limdecay", {{53, 8}}, &d->music_limdecay, 8},
        {"sub_hptype", {{114, 17}}, &d->sub_hptype, 17},
        {"sub_hpfreq", {{115, 0x01}, {116, 0x50}}, &d->sub_hpfreq, 336},
        {"sub_lptype", {{117, 22}}, &d->sub_lptype, 22},
        {"sub_lpfreq", {{118, 0x00}, {119, 0x2A}}, &d->sub_lpfreq, 42},
        {"sub_phase", {{120, 1}}, &d->sub_phase, 1},
        {"sub_delay", {{121, 0x00}, {122, 150}}, &d->sub_delay, 150},
        {"sub_limiter", {{123, 0x8C}}, &d->sub_limiter, 0x8C},
        {"sub_limattack", {{124, 9}}, &d->sub_limattack, 9},
        {"sub_limhold", {{125, 10}}, &d->sub_limhold, 10},
        {"sub_limdecay", {{126, 12}}, &d->sub_limdecay, 12},
        // switches 0x53: sub and mic bypassed, feedback level 3
        {"center_eqbypass", {{127, 0x53}}, &d->center_eqbypass, 0},
        {"sub_eqbypass", {}, &d->sub_eqbypass, 1},
        {"music_eqbypass", {}, &d->music_eqbypass, 0},
        {"mic_eqbypass", {}, &d->mic_eqbypass, 1},
        {"fbk_level", {}, &d->fbk_level, 3},
        {"main_musicvol", {{153, 13}}, &d->main_musicvol, 13},
        {"main_directvol", {{154, 14}}, &d->main_directvol, 14},
        {"main_effvol", {{155, 15}}, &d->main_effvol, 15},
        {"main_eqbypass", {{156, 1}}, &d->main_eqbypass, 1},
        {"main_vol", {{157, 29}}, &d->main_vol, 29},
    };
    // The bands in between are left as zeros. They are unpacked too but not checked.
    std::vector<BYTE> block(DSP_BLOCK_LEN, 0);
    for (const Band& b : bands)
        std::memcpy(block.data() + b.at, b.bytes, 5);
    for (const Field& f : fields)
        for (const ByteAt& b : f.bytes)
            block[b.at] = static_cast<BYTE>(b.value);
    d->BUF80H_TO_1701DATA(block.data());
    for (const Band& b : bands) {
        SCOPED_TRACE(testing::Message() << "channel " << b.channel << " band " << b.band);
        // Reads the bands through the channel number, so this also checks that BandSet leads each
        // channel to the arrays that unpacking fills.
        const EqBandSet set = d->BandSet(b.channel);
        EXPECT_EQ(set.eqgain[b.band], b.bytes[0]);
        EXPECT_EQ(set.eqtype[b.band], b.bytes[1]);
        EXPECT_EQ(set.eqbw[b.band], b.bytes[2]);
        EXPECT_EQ(set.eqfreq[b.band], b.wantFreq);
    }
    // The pointers reach the fields of d as they are after unpacking.
    for (const Field& f : fields)
        EXPECT_EQ(*f.field, f.want) << f.name;
}

TEST(DspBlock, UnpackLimits)
{
    struct Case {
        const char* what;
        std::vector<ByteAt> bytes;  // block offsets
        int (*get)(const CVxDATA&);
        int want;
    };
    // With these a case can name the offset within its part: P2 + 50 is the high-pass type, the
    // same byte 50 as in the part 2 tests above.
    const int P2 = DSP_PART2_OFFSET, P3 = DSP_PART3_OFFSET;
    // Values beyond a limit move to that limit, with one case on the limit itself for some fields.
    // Gains differ by channel: a 4 stays in a mic band but becomes 8 in a main band, while both
    // stop at 248. Widths end within 2 to 41 and frequencies at 394. Two-byte values are joined
    // before they are limited: a delay of 1 and 0 is 256 and gives 210, whereas the low byte alone
    // would give 0.
    const Case cases[] = {
        {"mic gain 4 stays", {{0, 4}}, [](const CVxDATA& d) { return d.mic_eqgain[0]; }, 4},
        {"mic gain 250", {{0, 250}}, [](const CVxDATA& d) { return d.mic_eqgain[0]; }, 248},
        {"main gain 4", {{P3, 4}}, [](const CVxDATA& d) { return d.main_eqgain[0]; }, 8},
        {"main gain 255", {{P3 + 5, 255}}, [](const CVxDATA& d) { return d.main_eqgain[1]; }, 248},
        {"center type 9", {{36, 9}}, [](const CVxDATA& d) { return d.center_eqtype[0]; }, 3},
        {"width 0", {{2, 0}}, [](const CVxDATA& d) { return d.mic_eqbw[0]; }, 2},
        {"width 1", {{P2 + 37, 1}}, [](const CVxDATA& d) { return d.sub_eqbw[0]; }, 2},
        {"width 2", {{P3 + 2, 2}}, [](const CVxDATA& d) { return d.main_eqbw[0]; }, 2},
        {"width 42", {{P2 + 2, 42}}, [](const CVxDATA& d) { return d.music_eqbw[0]; }, 41},
        {"frequency 511", {{3, 0x01}, {4, 0xFF}}, [](const CVxDATA& d) { return d.mic_eqfreq[0]; }, 394},
        {"frequency 394",
         {{P3 + 3, 0x01}, {P3 + 4, 0x8A}},
         [](const CVxDATA& d) { return d.main_eqfreq[0]; },
         394},
        {"frequency 395",
         {{P3 + 3, 0x01}, {P3 + 4, 0x8B}},
         [](const CVxDATA& d) { return d.main_eqfreq[0]; },
         394},
        {"high-pass type 25", {{P2 + 50, 25}}, [](const CVxDATA& d) { return d.sub_hptype; }, 24},
        {"high-pass type 24", {{P2 + 50, 24}}, [](const CVxDATA& d) { return d.sub_hptype; }, 24},
        {"low-pass type 0", {{P2 + 53, 0}}, [](const CVxDATA& d) { return d.sub_lptype; }, 1},
        {"low-pass type 28", {{P2 + 53, 28}}, [](const CVxDATA& d) { return d.sub_lptype; }, 27},
        {"low-pass type 27", {{P2 + 53, 27}}, [](const CVxDATA& d) { return d.sub_lptype; }, 27},
        {"high-pass frequency",
         {{P2 + 51, 0xFF}, {P2 + 52, 0xFF}},
         [](const CVxDATA& d) { return d.sub_hpfreq; },
         394},
        {"low-pass frequency",
         {{P2 + 54, 0x02}, {P2 + 55, 0x00}},
         [](const CVxDATA& d) { return d.sub_lpfreq; },
         394},
        {"switches 0xA3 centre", {{127, 0xA3}}, [](const CVxDATA& d) { return d.center_eqbypass; }, 1},
        {"switches 0xA3 sub", {{127, 0xA3}}, [](const CVxDATA& d) { return d.sub_eqbypass; }, 0},
        {"switches 0xA3 music", {{127, 0xA3}}, [](const CVxDATA& d) { return d.music_eqbypass; }, 1},
        {"switches 0xA3 mic", {{127, 0xA3}}, [](const CVxDATA& d) { return d.mic_eqbypass; }, 0},
        {"switches 0xA3 feedback", {{127, 0xA3}}, [](const CVxDATA& d) { return d.fbk_level; }, 3},
        {"feedback 15", {{127, 0x0F}}, [](const CVxDATA& d) { return d.fbk_level; }, 5},
        {"sub delay 256", {{P2 + 57, 1}, {P2 + 58, 0}}, [](const CVxDATA& d) { return d.sub_delay; }, 210},
        {"limiter attack 0", {{51, 0}}, [](const CVxDATA& d) { return d.music_limattack; }, 1},
        {"limiter decay 200", {{P2 + 62, 200}}, [](const CVxDATA& d) { return d.sub_limdecay; }, 100},
        {"main volume 31", {{P3 + 29, 31}}, [](const CVxDATA& d) { return d.main_vol; }, 30},
        {"limiter byte kept whole", {{50, 0xFF}}, [](const CVxDATA& d) { return d.music_limiter; }, 0xFF},
    };
    for (const Case& c : cases) {
        auto src = NewData();
        // Starts from the packed defaults and changes just the bytes of the case, so the rest of
        // the block holds ordinary values.
        std::vector<BYTE> block = DspBlockOf(*src);
        for (const ByteAt& b : c.bytes)
            block[b.at] = static_cast<BYTE>(b.value);
        // Unpacks into a second object, so nothing left over in src can make a case pass.
        auto d = NewData();
        d->BUF80H_TO_1701DATA(block.data());
        EXPECT_EQ(c.get(*d), c.want) << c.what;
    }
}

// ====================================================================== configuration

TEST(ConfigBlock, DefaultObject)
{
    auto d = NewData();
    BYTE buf[CONFIG_BLOCK_LEN];
    // Shows bytes that the packer leaves untouched: the comparison covers the whole buffer, and
    // such a byte would read 0xCC instead of 0.
    std::memset(buf, 0xCC, sizeof buf);
    EXPECT_EQ(d->Config2Buf(buf), 1);
    // The sub levels at bytes 8, 9, 13 and 14 are 30 because a level of 0 is stored with 30 added.
    // Bytes 0 and 30 hold the same values in the changed object below, so they do not follow the
    // fields set there.
    ExpectBytes(buf, CONFIG_BLOCK_LEN,
                {{0, 0x33},
                 {1, 32},
                 {2, 32},
                 {3, 30},
                 {4, 30},
                 {7, 80},
                 {8, 30},
                 {9, 30},
                 {11, 30},
                 {12, 30},
                 {13, 30},
                 {14, 30},
                 {18, 30},
                 {19, 30},
                 {30, 0x30}},
                "default configuration");
}

TEST(ConfigBlock, ChangedObject)
{
    auto d = NewData();
    d->mic_maxvol = 31;
    d->mic_initvol = 29;
    d->eff_maxvol = 28;
    d->eff_initvol = 27;
    d->mic_gate = 8;
    d->mic_hpf = 19;
    d->p5314 = 0x99;
    // The sub levels are signed and go out with 30 added: -20 becomes 10 at byte 8 and the 10
    // below becomes 40 at byte 9. The maximum of -5 gives 25 at byte 13.
    d->sub_singvol = -20;
    d->sub_discvol = 10;
    d->sysopt2 = 0x88;
    d->oper_mode = 0;
    d->music_line = 6;
    d->music_maxvol = 26;
    d->music_initvol = 25;
    d->sub_maxvol = -5;
    d->sub_initvol = -6;
    d->music_gate = 7;
    d->music_lowcut = 18;
    d->sysopt1 = 0x60;
    d->center_maxvol = 24;
    d->center_initvol = 23;
    d->exc_on = 0x80;
    d->exc_threshold = 14;
    d->exc_intensity = 100;
    d->exc_limit = 24;
    d->exc_attack = 127;
    d->exc_release = 126;
    // Of this mask only bit 7 goes out, as a plain 1 in byte 26. The low bit set here must not
    // appear in the block.
    d->music_lockedit = 0x81;
    BYTE buf[CONFIG_BLOCK_LEN];
    d->Config2Buf(buf);
    ExpectBytes(buf, CONFIG_BLOCK_LEN,
                {{0, 0x33},
                 {1, 31},
                 {2, 29},
                 {3, 28},
                 {4, 27},
                 {5, 8},
                 {6, 19},
                 {7, 0x99},
                 {8, 10},
                 {9, 40},
                 {10, 0x88 | 0x10 | 6},
                 {11, 26},
                 {12, 25},
                 {13, 25},
                 {14, 24},
                 {15, 7},
                 {16, 18},
                 {17, 0x60},
                 {18, 24},
                 {19, 23},
                 {20, 0x80},
                 {21, 14},
                 {22, 100},
                 {23, 24},
                 {24, 127},
                 {25, 126},
                 {26, 1},
                 {30, 0x30}},
                "changed configuration");
}

// Byte 10 carries the mode and line as they are now, whatever bits the
// unit reported last.
TEST(ConfigBlock, ModeAndLineReplaceOldBits)
{
    struct Case {
        BYTE sysopt2;
        int oper_mode;
        int music_line;
        BYTE want;
    };
    const Case cases[] = {
        {0x00, 1, 0, 0x00}, {0x05, 1, 2, 0x02},  // line 5 -> 2 goes out as 2, not 7
        {0x10, 1, 3, 0x03},                      // manual -> automatic clears bit 4
        {0x88, 0, 3, 0x9B}, {0x9F, 1, 0, 0x88}, {0xFF, 0, 7, 0xFF},
        {0x40, 1, 5, 0x45}, {0x28, 0, 0, 0x38},  // bits 3 and 5 are kept
    };
    for (const Case& c : cases) {
        auto d = NewData();
        d->sysopt2 = c.sysopt2;
        d->oper_mode = c.oper_mode;
        d->music_line = c.music_line;
        BYTE buf[CONFIG_BLOCK_LEN];
        d->Config2Buf(buf);
        EXPECT_EQ(buf[10], c.want) << int(c.sysopt2) << " mode " << c.oper_mode << " line " << c.music_line;
    }
}

TEST(ConfigBlock, RoundTripKeepsModeLineAndOffsets)
{
    // Runs through both modes with all eight lines, so every value of the four bits they share in
    // byte 10 makes the trip.
    for (int mode : {0, 1}) {
        for (int line = 0; line < 8; ++line) {
            auto d = NewData();
            d->oper_mode = mode;
            d->music_line = line;
            // 10 and -20 are the two ends of the range that unpacking accepts. They are stored as
            // 40 and 10.
            d->sub_maxvol = 10;
            d->sub_initvol = -20;
            d->sub_singvol = 3;
            d->sub_discvol = -7;
            d->music_lockedit = mode ? 0x80 : 0x00;
            BYTE buf[CONFIG_BLOCK_LEN];
            d->Config2Buf(buf);
            auto e = NewData();
            // Gives the target the opposite bit 7 and some low bits of its own. In mode 1 it goes
            // from 0x01 to 0x81, in mode 0 from 0x83 to 0x03, so both setting and clearing the bit
            // are seen.
            e->music_lockedit = mode ? 0x01 : 0x83;
            EXPECT_EQ(e->Buf2Config(buf), 1);
            EXPECT_EQ(e->oper_mode, mode);
            EXPECT_EQ(e->music_line, line);
            // sysopt2 takes over the byte whole, mode and line bits included. That is why packing
            // has to clear those bits before it puts in the current ones.
            EXPECT_EQ(e->sysopt2, buf[10]);
            EXPECT_EQ(e->sub_maxvol, 10);
            EXPECT_EQ(e->sub_initvol, -20);
            EXPECT_EQ(e->sub_singvol, 3);
            EXPECT_EQ(e->sub_discvol, -7);
            // Only the auto-lock bit of the edit mask comes from the block.
            EXPECT_EQ(e->music_lockedit, mode ? 0x81 : 0x03);
        }
    }
}

TEST(ConfigBlock, UnpackFieldsAndLimits)
{
    struct Case {
        const char* what;
        std::vector<ByteAt> bytes;
        int (*get)(const CVxDATA&);
        int want;
    };
    // A start volume is limited by its own maximum after that maximum has been limited: mic bytes
    // 20 and 25 give 20. Sub levels lose 30 first, so 40 means 10, and a maximum byte of 36 brings
    // it down to 6; a 0 byte means -30 and ends at -20. The exciter threshold has two limits, 14
    // and the limit field, and the lower one wins: 10 with a limit of 5 gives 5. For the lock byte
    // any value but 0 may count, as 2 sets bit 7.
    const Case cases[] = {
        {"mic max", {{1, 40}, {2, 40}}, [](const CVxDATA& d) { return d.mic_maxvol; }, 32},
        {"mic init under max", {{1, 20}, {2, 25}}, [](const CVxDATA& d) { return d.mic_initvol; }, 20},
        {"effect max", {{3, 31}, {4, 0}}, [](const CVxDATA& d) { return d.eff_maxvol; }, 30},
        {"effect init", {{3, 12}, {4, 12}}, [](const CVxDATA& d) { return d.eff_initvol; }, 12},
        {"mic gate", {{5, 9}}, [](const CVxDATA& d) { return d.mic_gate; }, 8},
        {"mic high-pass", {{6, 20}}, [](const CVxDATA& d) { return d.mic_hpf; }, 19},
        {"p5314 kept", {{7, 0xFE}}, [](const CVxDATA& d) { return int(d.p5314); }, 0xFE},
        {"sing sub", {{8, 35}, {13, 38}}, [](const CVxDATA& d) { return d.sub_singvol; }, 5},
        {"sing sub under max", {{8, 40}, {13, 36}}, [](const CVxDATA& d) { return d.sub_singvol; }, 6},
        {"disc sub mute", {{9, 0}, {13, 40}}, [](const CVxDATA& d) { return d.sub_discvol; }, -20},
        {"manual", {{10, 0x13}}, [](const CVxDATA& d) { return d.oper_mode; }, 0},
        {"automatic", {{10, 0x03}}, [](const CVxDATA& d) { return d.oper_mode; }, 1},
        {"line", {{10, 0xFD}}, [](const CVxDATA& d) { return d.music_line; }, 5},
        {"sysopt2 whole", {{10, 0xFD}}, [](const CVxDATA& d) { return int(d.sysopt2); }, 0xFD},
        {"music max", {{11, 99}, {12, 99}}, [](const CVxDATA& d) { return d.music_maxvol; }, 30},
        {"music init", {{11, 10}, {12, 11}}, [](const CVxDATA& d) { return d.music_initvol; }, 10},
        {"sub max", {{13, 50}}, [](const CVxDATA& d) { return d.sub_maxvol; }, 10},
        {"sub max low", {{13, 0}}, [](const CVxDATA& d) { return d.sub_maxvol; }, -20},
        {"sub init", {{13, 30}, {14, 36}}, [](const CVxDATA& d) { return d.sub_initvol; }, 0},
        {"music gate", {{15, 3}}, [](const CVxDATA& d) { return d.music_gate; }, 3},
        {"music low-cut", {{16, 255}}, [](const CVxDATA& d) { return d.music_lowcut; }, 19},
        {"sysopt1", {{17, 0x60}}, [](const CVxDATA& d) { return int(d.sysopt1); }, 0x60},
        {"centre max", {{18, 31}, {19, 31}}, [](const CVxDATA& d) { return d.center_maxvol; }, 30},
        {"centre init", {{18, 5}, {19, 31}}, [](const CVxDATA& d) { return d.center_initvol; }, 5},
        {"exciter on", {{20, 0x80}}, [](const CVxDATA& d) { return d.exc_on; }, 0x80},
        {"threshold under limit", {{21, 10}, {23, 5}}, [](const CVxDATA& d) { return d.exc_threshold; }, 5},
        {"threshold at most 14", {{21, 20}, {23, 24}}, [](const CVxDATA& d) { return d.exc_threshold; }, 14},
        {"intensity", {{22, 101}}, [](const CVxDATA& d) { return d.exc_intensity; }, 100},
        {"limit", {{23, 25}}, [](const CVxDATA& d) { return d.exc_limit; }, 24},
        {"attack", {{24, 128}}, [](const CVxDATA& d) { return d.exc_attack; }, 127},
        {"release", {{25, 127}}, [](const CVxDATA& d) { return d.exc_release; }, 127},
        {"auto lock", {{26, 2}}, [](const CVxDATA& d) { return int(d.music_lockedit); }, 0x80},
    };
    for (const Case& c : cases) {
        BYTE buf[CONFIG_BLOCK_LEN] = {};
        // The sub bytes start at 30, a level of 0, because a zero byte would stand for -30. The
        // other maxima stay 0 here, so a case for a start volume or for the threshold has to list
        // the byte of its maximum as well, or the result would be held at 0.
        buf[8] = buf[9] = buf[13] = buf[14] = 30;
        for (const ByteAt& b : c.bytes)
            buf[b.at] = static_cast<BYTE>(b.value);
        auto d = NewData();
        d->Buf2Config(buf);
        EXPECT_EQ(c.get(*d), c.want) << c.what;
    }
}

}  // namespace
