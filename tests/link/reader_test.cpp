/*
 * Drives the link reader by hand, without a port or a thread: a test sets the shared step number
 * sendstat and the wait flag bwait, passes byte chunks to HandleReceivedChunk, and looks at where
 * both ended up and how many bytes are still held. A recognised reply moves sendstat on and clears
 * bwait, while an incomplete one leaves both alone and stays in the ReaderState. The expectations
 * come from a hand-written list of steps, from the reader's own table, and from a separate
 * statement of that table. Since sendstat, bwait and linkdata are globals, each feed sets the step
 * anew before any bytes go in.
 */
#include <gtest/gtest.h>

#include "ExpectedSteps.h"
#include "LinkGlobals.h"
#include "ReaderSteps.h"
#include "ReaderThread.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

namespace {

// What a feed leaves behind: the step, the wait flag (1 while the reply is outstanding, 0 once
// released) and the number of bytes still in the reader's buffer.
struct Outcome {
    int sendstat;
    int bwait;
    int held;
};

// Sets the state as an operation would, then hands the chunks to the reader.
Outcome Feed(ReaderState& rs, int state, const std::vector<Bytes>& chunks)
{
    // The step and the wait flag are set again on each call, while rs keeps its bytes. Two calls
    // with the same rs and the same step therefore act as one reply arriving in two parts.
    sendstat = state;
    bwait = 1;
    for (const Bytes& c : chunks)
        HandleReceivedChunk(rs, c.data(), static_cast<int>(c.size()));
    return {sendstat.load(), bwait.load(), rs.held};
}

Outcome Feed(int state, const std::vector<Bytes>& chunks)
{
    // A new state per call, so bytes held by an earlier case cannot complete or spoil this one.
    ReaderState rs;
    return Feed(rs, state, chunks);
}

// Makes test data in which byte i is first + 7i + 1 modulo 256, for example 1, 8, 15, 22 for first
// 0. As 7 is odd, no value repeats within 256 bytes, so a block copied to a shifted position does
// not compare equal.
Bytes Pattern(size_t n, uint8_t first = 0)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(first + i * 7 + 1);
    return b;
}

// Turns a reply into chunks of one byte each, the most fragmented way it can arrive.
std::vector<Bytes> Split(const Bytes& b)
{
    std::vector<Bytes> out;
    for (uint8_t v : b)
        out.push_back(Bytes{v});
    return out;
}

const Bytes kAckRequest{0x9E, 0x51};
const Bytes kAckByte{0x51};
const Bytes kAckStream{0x55, 0xAA, 0x51};
// The closing 51 has to stand six bytes after the 15; the five bytes between them are payload.
const Bytes kConnectReply{0x15, 0x01, 0x02, 0x03, 0x04, 0x05, 0x51};
// Contains none of the bytes 9E, 51, 15, 57 or 7A, so it can neither begin nor complete an
// acknowledgement by accident.
const Bytes kNoise{0x00, 0x13, 0x37};

struct Recognition {
    int state;
    Bytes reply;
    // Not necessarily state + 1: some blocks end the operation with step 0, and step 258 stays
    // where it is.
    int next;
    bool noiseHarmless;  // acknowledgements are found behind garbage; blocks are not
};

// Every listed step with the reply it awaits.
std::vector<Recognition> AllRecognitions()
{
    // These numbers are written out by hand and not taken from ReaderSteps, so a wrong entry in
    // that table shows up here. A new or changed step has to be entered in both places.
    std::vector<Recognition> r;
    auto ackRequest = [&](int st) { r.push_back({st, kAckRequest, st + 1, true}); };
    // Both ends are included, so ackBytes(17, 17) adds one step and ackBytes(2, 3) adds two.
    auto ackBytes = [&](int lo, int hi) {
        for (int st = lo; st <= hi; ++st)
            r.push_back({st, kAckByte, st + 1, true});
    };
    // The next step is passed in because blocks differ in it. Noise is not harmless here: a block
    // is taken by length, so stray bytes would count as its data.
    auto block = [&](int st, size_t n, int next) { r.push_back({st, Pattern(n), next, false}); };

    ackRequest(1);
    ackBytes(2, 3);
    ackRequest(16);
    ackBytes(17, 17);
    r.push_back({18, kConnectReply, 19, true});
    ackRequest(32);
    ackBytes(33, 34);
    ackRequest(48);
    ackBytes(49, 49);
    // Step 50 awaits two different replies. The three bytes E0 62 00 lead to 51, and the 64-byte
    // block on the next line leads to 0.
    r.push_back({50, {0xE0, 0x62, 0x00}, 51, false});
    block(50, 64, 0);
    block(56, 64, 0);
    block(57, 64, 0);
    block(913, 30, 0);
    ackRequest(64);
    ackBytes(65, 65);
    block(66, 48, 67);
    ackRequest(80);
    ackBytes(81, 82);
    ackRequest(96);
    ackBytes(97, 97);
    block(98, 64, 99);
    ackRequest(112);
    ackBytes(113, 113);
    r.push_back({114, {0x57}, 115, true});
    ackRequest(128);
    ackBytes(129, 133);
    ackRequest(144);
    ackBytes(145, 145);
    block(87, 48, 0);
    ackRequest(160);
    ackBytes(161, 161);
    r.push_back({162, kAckStream, 163, false});
    ackBytes(163, 171);
    ackRequest(176);
    ackBytes(177, 177);
    r.push_back({178, kAckStream, 179, false});
    ackBytes(179, 185);
    ackRequest(192);
    ackBytes(193, 193);
    // The step number seeds the pattern, so each of these seven blocks has different contents.
    for (int st = 194; st <= 200; ++st)
        r.push_back({st, Pattern(81, static_cast<uint8_t>(st)), st + 1, false});
    ackBytes(201, 201);
    ackRequest(240);
    ackBytes(241, 245);
    ackRequest(256);
    ackBytes(257, 257);
    // The step does not change on success, so only bwait tells that the 80 bytes were accepted.
    r.push_back({258, Pattern(80), 258, false});
    ackRequest(272);
    ackBytes(273, 273);
    block(274, 64, 275);
    ackRequest(288);
    ackBytes(289, 289);
    block(290, 40, 291);
    ackRequest(304);
    ackBytes(305, 305);
    block(306, 2, 307);
    r.push_back({320, {0x7A}, 321, true});
    ackRequest(336);
    ackBytes(337, 337);
    block(338, 48, 0);
    ackRequest(512);
    ackBytes(513, 513);
    for (int st = 514; st <= 543; ++st)
        r.push_back({st, Pattern(22), st + 1, false});
    ackBytes(544, 544);
    ackRequest(576);
    ackBytes(577, 581);
    ackRequest(640);
    ackBytes(641, 641);
    block(642, 150, 643);
    block(648, 158, 649);
    ackRequest(704);
    ackBytes(705, 705);
    r.push_back({706, kAckStream, 707, false});
    ackBytes(707, 736);
    ackRequest(768);
    ackBytes(769, 769);
    // Each of these thirty steps accepts two replies of different length, a used memory of 250
    // bytes and an empty one of two.
    for (int st = 770; st <= 799; ++st) {
        Bytes used = Pattern(250);
        // The pattern would put 8 here, which is neither the used flag 1 nor the empty flag 0, and
        // the image would then stay held.
        used[1] = 1;
        r.push_back({st, used, st + 1, false});
        // An empty memory answers with its number and a zero flag, for example 05 00 at step 775.
        r.push_back({st, {static_cast<uint8_t>(st - 770), 0x00}, st + 1, false});
    }
    ackBytes(800, 800);
    ackBytes(1024, 1024);
    block(1040, 16, 1041);
    return r;
}

// A block whose bytes are no reply of any kind (its first two bytes are not
// the empty-memory reply; its second byte is a used memory's flag).
Bytes PlainBlock(int n)
{
    Bytes b = Pattern(static_cast<size_t>(n));
    if (n > 1)
        b[1] = 1;
    return b;
}

// The reply a row awaits, as the unit sends it.
Bytes ReplyFor(const ReaderStep& row)
{
    // There is no default branch, so a compiler that checks enum switches can point out a
    // recogniser added without a reply here.
    switch (row.recogniser) {
    case Recogniser::AckRequest: return {0x9E, 0x51};
    case Recogniser::AckByte: return {0x51};
    case Recogniser::AckStream: return {0x55, 0xAA, 0x51};
    case Recogniser::ReplyConnect: return {0x15, 0x01, 0x00, 0x00, 0x00, 0x00, 0x51};
    case Recogniser::AckAccepted: return {0x57};
    case Recogniser::AckApply: return {0x7A};
    case Recogniser::ReplyEmpty: return {0xE0, 0x62, 0x00};
    case Recogniser::Block:
    case Recogniser::MemoryImage: return PlainBlock(row.length);
    }
    return {};
}

// Rows span ranges and may share a step, so the rows are scanned and the first one that fits
// settles it.
bool Covered(int step)
{
    for (const ReaderStep& row : ReaderSteps())
        if (Covers(row, step))
            return true;
    return false;
}

}  // namespace

TEST(Reader, EveryStepRecognisesItsReplyWholeSplitAndBehindNoise)
{
    for (const Recognition& c : AllRecognitions()) {
        SCOPED_TRACE("sendstat " + std::to_string(c.state));
        // The whole reply arrives in a single chunk; nothing may remain in the buffer afterwards.
        Outcome whole = Feed(c.state, {c.reply});
        EXPECT_EQ(whole.sendstat, c.next);
        EXPECT_EQ(whole.bwait, 0);
        EXPECT_EQ(whole.held, 0);

        // Byte by byte: nothing before the last byte, recognised with it.
        ReaderState rs;
        std::vector<Bytes> bytes = Split(c.reply);
        const Bytes last = bytes.back();
        // For a one-byte reply this leaves no chunks at all, and the partial feed then just
        // confirms that the step is still waiting.
        bytes.pop_back();
        Outcome partial = Feed(rs, c.state, bytes);
        EXPECT_EQ(partial.sendstat, c.state);
        EXPECT_EQ(partial.bwait, 1);
        // The same rs is used again, so the last byte joins those already held.
        Outcome done = Feed(rs, c.state, {last});
        EXPECT_EQ(done.sendstat, c.next);
        EXPECT_EQ(done.bwait, 0);
        EXPECT_EQ(done.held, 0);

        if (c.noiseHarmless) {
            Bytes noisy = kNoise;
            noisy.insert(noisy.end(), c.reply.begin(), c.reply.end());
            Outcome n = Feed(c.state, {noisy});
            EXPECT_EQ(n.sendstat, c.next);
            EXPECT_EQ(n.bwait, 0);
            // With the noise split up as well, the reader has to look past bytes that came in
            // earlier chunks.
            Outcome split = Feed(c.state, Split(noisy));
            EXPECT_EQ(split.sendstat, c.next);
            EXPECT_EQ(split.bwait, 0);
        }
    }
}

TEST(Reader, StepsWithoutRecogniserThrowBytesAwayAndRelease)
{
    // Many of these follow directly on a recognised step, such as 4 after 3 and 19 after 18. There
    // the operation is about to write again and expects no reply. 5000 lies far beyond the steps
    // listed above.
    const int states[] = {0,   4,   19,  35,  67,  83,  99,  115, 134, 172,  186,  202, 246, 275, 291,
                          307, 321, 352, 545, 582, 643, 649, 737, 801, 1025, 1041, 146, 51,  5000};
    for (int st : states) {
        SCOPED_TRACE("sendstat " + std::to_string(st));
        ReaderState rs;
        // The chunk begins with a valid request acknowledgement, to show that even this is not
        // acted on at such a step.
        Outcome o = Feed(rs, st, {{0x9E, 0x51, 0x42}});
        EXPECT_EQ(o.sendstat, st);
        EXPECT_EQ(o.bwait, 0);
        EXPECT_EQ(o.held, 0);
        // The first byte fed was 9E, so a zero shows that it was not left behind in the buffer.
        EXPECT_EQ(rs.datahasrev[0], 0);
    }
}

// The awkward replies: what is recognised, what stays held, what is dropped.
TEST(Reader, EdgeCases)
{
    struct Case {
        const char* name;
        int state;
        std::vector<Bytes> chunks;
        // Given in the order step, wait flag, held bytes: {1, 1, 4} means still at step 1, still
        // waiting, with four bytes kept.
        Outcome expected;
    };
    // The first match of an opening byte is final: in 9E 00 9E 51 the search stops at the first
    // 9E, so the later pair is not found and four bytes stay held. In the same way, a 15 without a
    // 51 six bytes later keeps waiting. A 51 directly after a 9E belongs to a request
    // acknowledgement and is passed over by the frame steps, even when the two arrive separately,
    // whereas a 51 further on counts.
    const Case cases[] = {
        {"request ack after a stray byte", 1, {{0x00, 0x9E, 0x51}}, {2, 0, 0}},
        {"request ack in two chunks", 1, {{0x9E}, {0x51}}, {2, 0, 0}},
        {"first 9E not followed by 51", 1, {{0x9E, 0x00, 0x9E, 0x51}}, {1, 1, 4}},
        {"request ack incomplete", 1, {{0x9E}}, {1, 1, 1}},
        {"51 alone does not answer a request", 1, {{0x51, 0x51}}, {1, 1, 2}},
        {"stream ack wrong: three bytes discarded", 162, {{0x55, 0xAA, 0x00}}, {162, 1, 0}},
        {"stream ack needs three bytes", 162, {{0x55, 0xAA}}, {162, 1, 2}},
        {"current state: 100 bytes are not enough", 642, {Pattern(100)}, {642, 1, 100}},
        {"current state: 160 bytes, surplus dropped", 642, {Pattern(100), Pattern(60)}, {643, 0, 0}},
        {"memory recall: empty reply", 50, {{0xE0, 0x62, 0x00}}, {51, 0, 0}},
        {"memory recall: E0 62 alone waits", 50, {{0xE0, 0x62}}, {50, 1, 2}},
        {"connect reply: 51 too early", 18, {{0x15, 0x51, 0x00, 0x00, 0x00, 0x00, 0x00}}, {18, 1, 7}},
        {"connect reply behind garbage", 18, {{0x00, 0x15, 1, 2, 3, 4, 5, 0x51}}, {19, 0, 0}},
        {"unlock refused: bytes discarded, still waiting", 114, {{0x00, 0x01}}, {114, 1, 0}},
        {"apply ack behind garbage", 320, {{0x00}, {0x7A}}, {321, 0, 0}},
        {"memory image with another flag stays held", 770, {{0x00, 0x05, 0x00}}, {770, 1, 3}},
        {"config write: first byte releases", 352, {{0x33}}, {352, 0, 0}},
        {"idle: thrown away", 0, {{0x9E, 0x51}}, {0, 0, 0}},
        {"a late request ack is no frame ack", 2, {{0x9E, 0x51}}, {2, 1, 2}},
        {"a late request ack in pieces is no frame ack", 17, {{0x9E}, {0x51}}, {17, 1, 2}},
        {"a lone 51 behind a late request ack is", 2, {{0x9E, 0x51, 0x00, 0x51}}, {3, 0, 0}},
        {"block ack after noise", 163, {{0x00, 0x51}}, {164, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = Feed(c.state, c.chunks);
        EXPECT_EQ(o.sendstat, c.expected.sendstat);
        EXPECT_EQ(o.bwait, c.expected.bwait);
        EXPECT_EQ(o.held, c.expected.held);
    }
}

// What came in before a step was written is no part of that step's reply.
TEST(Reader, BytesHeldFromAnEarlierStepDoNotCount)
{
    ReaderState rs;
    Outcome o = Feed(rs, 1, {{0x9E}});
    EXPECT_EQ(o.held, 1);
    // Marks the held 9E as belonging to the past. Without this call the 51 that follows would
    // complete the pair and move the step to 2; with it, only the 51 itself is held.
    BeginWrittenStep();
    o = Feed(rs, 1, {{0x51}});
    EXPECT_EQ(o.sendstat, 1);
    EXPECT_EQ(o.bwait, 1);
    EXPECT_EQ(o.held, 1);
    // Within one step a reply in pieces still counts.
    o = Feed(rs, 1, {{0x9E}, {0x51}});
    EXPECT_EQ(o.sendstat, 2);
    EXPECT_EQ(o.bwait, 0);
    // Puts the shared step back to idle.
    sendstat = 0;
}

TEST(Reader, HoldsAtMost512BytesAndDropsTheRest)
{
    ReaderState rs;
    // The buffer takes 512 of the 600 zeros, and the other 88 are lost.
    Outcome o = Feed(rs, 1, {Bytes(600, 0x00)});
    EXPECT_EQ(o.held, 512);
    // The awaited reply no longer fits: dropped, not recognised.
    o = Feed(rs, 1, {kAckRequest});
    EXPECT_EQ(o.held, 512);
    EXPECT_EQ(o.sendstat, 1);
    EXPECT_EQ(o.bwait, 1);
    // Only held bytes reach the log.
    sdataall[0] = '\0';
    Feed(rs, 1, {Bytes(10, 0x00)});
    // The marker "[512]<==" is 8 characters long. Finding it at size - 8 means that the log ends
    // with it, so none of the ten bytes that did not fit were written after it.
    EXPECT_EQ(std::string(sdataall).find("[512]<=="), std::string(sdataall).size() - 8);
    // The default path empties the buffer: later replies are seen again.
    Feed(rs, 0, {{0x00}});
    o = Feed(rs, 1, {kAckRequest});
    EXPECT_EQ(o.sendstat, 2);
}

TEST(Reader, CopiesBlocksIntoLinkData)
{
    // Different seeds keep the three blocks apart, so a block stored in another one's place is
    // noticed.
    const Bytes dsp1 = Pattern(64, 1), dsp2 = Pattern(64, 2), dsp3 = Pattern(30, 3);
    // Three steps fill one area piece by piece: 64 bytes at offset 0, 64 at offset 64 and 30 at
    // offset 128, 158 in all.
    Feed(56, {dsp1});
    Feed(57, {dsp2});
    Feed(913, {dsp3});
    EXPECT_EQ(Bytes(linkdata.msgbuf, linkdata.msgbuf + 64), dsp1);
    EXPECT_EQ(Bytes(linkdata.msgbuf + 64, linkdata.msgbuf + 128), dsp2);
    EXPECT_EQ(Bytes(linkdata.msgbuf + 128, linkdata.msgbuf + 158), dsp3);

    // Step 648 delivers the same 158-byte area in one block. Another seed makes sure that the
    // earlier contents are really replaced.
    const Bytes dsp = Pattern(158, 9);
    Feed(648, {dsp});
    EXPECT_EQ(Bytes(linkdata.msgbuf, linkdata.msgbuf + 158), dsp);

    const Bytes ir = Pattern(48, 4);
    Feed(66, {ir});
    EXPECT_EQ(Bytes(linkdata.ir_code, linkdata.ir_code + 48), ir);

    const Bytes crs = Pattern(64, 5);
    Feed(98, {crs});
    // One 64-byte block goes to two destinations: the first 16 bytes to crs_set and the remaining
    // 48 to crs_code.
    EXPECT_EQ(Bytes(linkdata.crs_set, linkdata.crs_set + 16), Bytes(crs.begin(), crs.begin() + 16));
    EXPECT_EQ(Bytes(linkdata.crs_code, linkdata.crs_code + 48), Bytes(crs.begin() + 16, crs.end()));

    const Bytes logo = Pattern(40, 6);
    Feed(290, {logo});
    EXPECT_EQ(Bytes(linkdata.msgbuf, linkdata.msgbuf + 40), logo);

    const Bytes config = Pattern(48, 7);
    Feed(338, {config});
    EXPECT_EQ(Bytes(linkdata.config_in, linkdata.config_in + 48), config);

    // Sixteen bytes including the leading blank and nine trailing zeros, all of which have to be
    // copied as they are.
    const Bytes identity{' ', 'A', 'B', 'C', 'D', 'E', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Feed(1040, {identity});
    EXPECT_EQ(Bytes(linkdata.msgbuf, linkdata.msgbuf + 16), identity);

    Bytes image = Pattern(250, 8);
    // Flags the image as used; with the pattern's own value the block would not be accepted.
    image[1] = 1;
    Feed(775, {image});
    EXPECT_EQ(Bytes(linkdata.msgbuf, linkdata.msgbuf + 250), image);
    Feed(776, {{0x06, 0x00}});
    EXPECT_EQ(linkdata.msgbuf[0], 0x06);
    EXPECT_EQ(linkdata.msgbuf[1], 0x00);
    // Byte 2 still comes from the image of the previous step, which is why the two feeds have to
    // run in this order.
    EXPECT_EQ(linkdata.msgbuf[2], image[2]);  // only two bytes travel for an empty memory

    struct SysMan {
        Bytes reply;
        int ok;
    };
    for (const SysMan& s : {SysMan{{0x57, 0x00}, 1}, SysMan{{0x00, 0x57}, 0}, SysMan{{0x4E, 0x4E}, 0}}) {
        // Neither outcome produces 7, so the check shows that the reader wrote the field, also
        // when the answer is 0.
        linkdata.sysman_ok = 7;
        Feed(306, {s.reply});
        EXPECT_EQ(linkdata.sysman_ok, s.ok);
    }
}

// The step table walked row by row: each row, fed the reply it awaits at
// each of its steps, moves to its next step and takes exactly its block
// length; every step no row covers takes the default path.
TEST(ReaderSteps, EveryRowMovesToItsNextStepOnItsReply)
{
    for (const ReaderStep& row : ReaderSteps()) {
        for (int st = row.first; st <= row.last; ++st) {
            SCOPED_TRACE(std::string(row.name) + ", step " + std::to_string(st));
            const Outcome o = Feed(st, {ReplyFor(row)});
            // NextStep comes from the same module as the table, so this compares the reader with
            // its table. The absolute step numbers are checked by the hand-written list above.
            EXPECT_EQ(o.sendstat, NextStep(row, st));
            EXPECT_EQ(o.bwait, 0);
            EXPECT_EQ(o.held, 0);
        }
    }
}

// A block row waits for exactly its length: one byte short holds everything
// and keeps the wait; the last byte completes it.
TEST(ReaderSteps, BlockRowsTakeExactlyTheirLength)
{
    for (const ReaderStep& row : ReaderSteps()) {
        // A length of 0 marks a row that is not taken by block length.
        if (row.length == 0)
            continue;
        SCOPED_TRACE(row.name);
        const Bytes block = ReplyFor(row);
        // Must hold before going on, since the next lines rely on the reply being exactly one byte
        // longer than the partial feed.
        ASSERT_EQ(static_cast<int>(block.size()), row.length);
        ReaderState rs;
        // Only the first step of a row is tried, because the length belongs to the whole row.
        const Outcome partial = Feed(rs, row.first, {Bytes(block.begin(), block.end() - 1)});
        EXPECT_EQ(partial.sendstat, row.first);
        EXPECT_EQ(partial.bwait, 1);
        EXPECT_EQ(partial.held, row.length - 1);
        const Outcome done = Feed(rs, row.first, {Bytes{block.back()}});
        EXPECT_EQ(done.sendstat, NextStep(row, row.first));
        EXPECT_EQ(done.bwait, 0);
        EXPECT_EQ(done.held, 0);
    }
}

// The step table against the steps stated apart from it (fuzz/
// ExpectedSteps.h): at every step an operation can set, the same
// recognisers in the same order, each with its next step and block length.
TEST(ReaderSteps, EveryStepExpectsWhatItsStatementSays)
{
    // Turns a list of expectations into one string, so that their number, their order and each
    // field are compared at once and a mismatch prints both lists.
    const auto text = [](const std::vector<expected::Expect>& list) {
        std::string t;
        for (const expected::Expect& e : list)
            t += "(recogniser " + std::to_string(static_cast<int>(e.recogniser)) + ", next " +
                 std::to_string(e.next) + ", " + std::to_string(e.length) + " bytes) ";
        return t;
    };
    for (int st = 0; st < expected::kStepsEnd; ++st)
        EXPECT_EQ(text(expected::TableAt(st)), text(expected::ExpectedAt(st))) << "step " << st;
}

// An empty memory's image is two bytes, whatever the row's length.
TEST(ReaderSteps, MemoryImageRowsTakeAnEmptyMemoryAsTwoBytes)
{
    for (const ReaderStep& row : ReaderSteps()) {
        if (row.recogniser != Recogniser::MemoryImage)
            continue;
        for (int st = row.first; st <= row.last; ++st) {
            SCOPED_TRACE(std::string(row.name) + ", step " + std::to_string(st));
            // The first byte is the memory's position within the row, and the zero flag ends the
            // image there.
            const Outcome o = Feed(st, {{static_cast<uint8_t>(st - row.first), 0x00}});
            EXPECT_EQ(o.sendstat, NextStep(row, st));
            EXPECT_EQ(o.held, 0);
        }
    }
}

// Rows that decide on a wrong reply throw it away and keep waiting.
TEST(ReaderSteps, WrongRepliesAreDiscardedWhereTheRowDecides)
{
    for (const ReaderStep& row : ReaderSteps()) {
        Bytes wrong;
        if (row.recogniser == Recogniser::AckStream)
            wrong = {0x55, 0xAA, 0x00};
        else if (row.recogniser == Recogniser::AckAccepted)
            wrong = {0x4E, 0x00};
        else
            continue;
        SCOPED_TRACE(row.name);
        // The stream reply is right up to its last byte, so the reader can reject it only once all
        // three bytes are in.
        const Outcome o = Feed(row.first, {wrong});
        EXPECT_EQ(o.sendstat, row.first);
        EXPECT_EQ(o.bwait, 1);
        EXPECT_EQ(o.held, 0);
    }
}

TEST(ReaderSteps, StepsNoRowCoversThrowBytesAwayAndRelease)
{
    // Sweeps the whole range and skips the covered steps, so a step that loses its row is tested
    // here without any list being edited.
    for (int st = 0; st <= 1100; ++st) {
        if (Covered(st))
            continue;
        SCOPED_TRACE("step " + std::to_string(st));
        // Holds both a 9E 51 pair and a 51 that does not follow a 9E, so a request or frame
        // recogniser wrongly active at this step would respond.
        const Outcome o = Feed(st, {{0x9E, 0x51, 0x51}});
        EXPECT_EQ(o.sendstat, st);
        EXPECT_EQ(o.bwait, 0);
        EXPECT_EQ(o.held, 0);
    }
}

// Rows are told apart by name, and where two rows share a step the later one
// is reachable: the earlier waits on the later one's reply.
TEST(ReaderSteps, RowsAreNamedOnceAndSharedStepsStayReachable)
{
    std::set<std::string> names;
    const auto rows = ReaderSteps();
    for (size_t i = 0; i < rows.size(); ++i) {
        const ReaderStep& row = rows[i];
        SCOPED_TRACE(row.name);
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate is noticed.
        EXPECT_TRUE(names.insert(row.name).second);
        EXPECT_LE(row.first, row.last);
        for (size_t j = i + 1; j < rows.size(); ++j) {
            const ReaderStep& later = rows[j];
            // Skips pairs whose step ranges do not overlap, as they never compete for a reply.
            if (later.first > row.last || later.last < row.first)
                continue;
            const Bytes reply = ReplyFor(later);
            // The earlier row sees the bytes first. If it accepted or discarded the later row's
            // reply, the later row would never get its turn, so it has to answer Wait.
            EXPECT_EQ(Recognise(row, reply.data(), static_cast<int>(reply.size())), Verdict::Wait)
                << later.name;
        }
    }
}
