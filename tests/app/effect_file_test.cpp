// The effect-preset record file: its layout, a round trip, files of another
// kind or size refused without a change, values out of range limited, and
// the names as the editor shows them.
#include "EffectChoice.h"
#include "EffectPresetFile.h"
#include "LinkGlobals.h"
#include "ModelProfile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class RecordFile : public ::testing::Test {
public:
    void SetUp() override
    {
        ver_lang = LANG_ENG;
        d.InitData();
    }
    void TearDown() override { ver_lang = LANG_CHS; }
    static unsigned char At(const QByteArray& b, int i) { return static_cast<unsigned char>(b[i]); }
    CVxDATA d;
};

TEST(PresetFileTrailer, ModelNameThenDefaultEffect)
{
    EXPECT_EQ(epf::PresetFileTrailer("Veltro"), QByteArray("Veltro DEFAULT E"));
    EXPECT_EQ(epf::PresetFileTrailer(""), QByteArray(" DEFAULT EFFECT\0", 16));
    EXPECT_EQ(epf::PresetFileTrailer("ABCDEFGHIJKLMNOPQRS"), QByteArray("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(epf::PresetFileTrailer().size(), 16);
    EXPECT_EQ(epf::PresetFileTrailer(), epf::PresetFileTrailer(ModelName));
}

TEST_F(RecordFile, LayoutOfTheRecords)
{
    d.preset_subval[0][47] = 0x1FF;  // only the low byte travels
    const QByteArray f = epf::PackRecordFile(d);
    ASSERT_EQ(f.size(), 4016);
    for (int k = 0; k < 50; ++k) {
        EXPECT_EQ(At(f, 80 * k + 31), k);
        EXPECT_EQ(At(f, 80 * k + 30), 0);
        EXPECT_EQ(At(f, 80 * k), d.preset_type[k]);
        EXPECT_EQ(At(f, 80 * k + 1), d.preset_mix[k]);
    }
    // Factory preset 0: 0x2A, mix 10, EQ 10/9, 20/9, 0/9, "Preset1".
    const unsigned char head[8] = {0x2A, 10, 10, 9, 20, 9, 0, 9};
    EXPECT_EQ(std::memcmp(f.constData(), head, 8), 0);
    EXPECT_EQ(QByteArray(f.constData() + 8, 8), QByteArray("Preset1\0", 8));
    EXPECT_EQ(At(f, 32 + 1), 25);
    EXPECT_EQ(At(f, 32 + 47), 0xFF);
    EXPECT_EQ(f.mid(4000), epf::PresetFileTrailer());
}

TEST_F(RecordFile, RoundTripKeepsWhatTheFileDoesNotCarry)
{
    CVxDATA src = d;
    src.preset_type[3] = 0x4C;
    src.preset_mix[3] = 13;
    src.preset_eqfreq[3][2] = 77;
    src.preset_eqgain[3][3] = 12;
    std::strcpy(src.preset_name_eng[3], "Hall vocal");
    for (int p = 0; p < 48; ++p)
        src.preset_subval[3][p] = std::min(p, src.sub_max[p]);
    const QByteArray f = epf::PackRecordFile(src);

    CVxDATA dst = d;
    dst.preset_subval[3][48] = 1;
    dst.preset_chan[3][2] = 99;
    dst.preset_eqfreq[3][4] = 7;
    ASSERT_TRUE(epf::UnpackRecordFile(dst, f));
    EXPECT_EQ(dst.preset_type[3], 0x4C);
    EXPECT_EQ(dst.preset_mix[3], 13);
    EXPECT_EQ(dst.preset_eqfreq[3][2], 77);
    EXPECT_EQ(dst.preset_eqgain[3][3], 12);
    EXPECT_STREQ(dst.preset_name_eng[3], "Hall vocal");
    for (int p = 0; p < 48; ++p)
        EXPECT_EQ(dst.preset_subval[3][p], src.preset_subval[3][p]) << p;
    EXPECT_EQ(dst.preset_subval[3][48], 1);
    EXPECT_EQ(dst.preset_chan[3][2], 99);
    EXPECT_EQ(dst.preset_eqfreq[3][4], 7);
    // The Chinese names are not touched by an English-language file.
    EXPECT_STREQ(dst.preset_name_chs[3], d.preset_name_chs[3]);
}

TEST_F(RecordFile, OtherFilesAreRefusedWithoutAChange)
{
    const QByteArray good = epf::PackRecordFile(d);
    QByteArray slot(15116, '\xFF');
    slot.replace(15100, 16, epf::PresetFileTrailer());
    QByteArray foreign = good;
    foreign.replace(4000, 16, epf::PresetFileTrailer("Orvane-X"));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"slot file", slot},
        {"short", good.left(4015)},
        {"long", good + QByteArray(1, '\0')},
        {"trailer of another model", foreign},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases) {
        CVxDATA before = d;
        before.preset_type[0] = 0x41;
        CVxDATA after = before;
        EXPECT_FALSE(epf::UnpackRecordFile(after, c.bytes)) << c.name;
        EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0) << c.name;
    }
}

TEST_F(RecordFile, ValuesOutOfRangeAreLimitedAndParametersKeepTheirByte)
{
    QByteArray f = epf::PackRecordFile(d);
    auto set = [&f](int k, int off, int v) { f[80 * k + off] = static_cast<char>(v); };
    set(2, 0, 0xFF);  // echo 7, reverb 31: kept, every select byte names an effect
    set(2, 1, 200);   // mix
    set(2, 2, 99);    // low frequency code
    set(2, 4, 99);    // mid
    set(2, 6, 99);    // high
    set(2, 3, 50);    // gains
    set(2, 5, 13);
    set(2, 7, 255);
    // Parameters keep their byte (the factory presets go beyond the slider
    // ranges), but a tap volume never spills into its phase bit.
    set(2, 32 + 1, 200);   // Echo Time, slider up to 120
    set(2, 32 + 38, 5);    // a phase, as the factory's first tap phase
    set(2, 32 + 6, 9);     // Echo Lowpass, slider up to 8
    set(2, 32 + 22, 200);  // Sub1 Tap Volume: seven bits
    ASSERT_TRUE(epf::UnpackRecordFile(d, f));
    EXPECT_EQ(d.preset_type[2], 0xFF);
    EXPECT_EQ(d.preset_mix[2], 20);
    EXPECT_EQ(d.preset_eqfreq[2][1], 30);
    EXPECT_EQ(d.preset_eqfreq[2][2], 80);
    EXPECT_EQ(d.preset_eqfreq[2][3], 40);
    EXPECT_EQ(d.preset_eqgain[2][1], 12);
    EXPECT_EQ(d.preset_eqgain[2][2], 12);
    EXPECT_EQ(d.preset_eqgain[2][3], 12);
    EXPECT_EQ(d.preset_subval[2][1], 200);
    EXPECT_EQ(d.preset_subval[2][38], 5);
    EXPECT_EQ(d.preset_subval[2][6], 9);
    EXPECT_EQ(d.preset_subval[2][22], 127);
}

TEST_F(RecordFile, NamesAreFixedWidthAndShownSafely)
{
    QByteArray f = epf::PackRecordFile(d);
    // 22 name bytes without a NUL, then the zero byte at 30.
    f.replace(80 * 1 + 8, 22, QByteArray("ABCDEFGHIJKLMNOPQRS\x01\x7FZ"));
    std::memset(d.preset_name_eng[1], 'x', 29);
    ASSERT_TRUE(epf::UnpackRecordFile(d, f));
    EXPECT_EQ(std::strlen(d.preset_name_eng[1]), 22u);
    EXPECT_EQ(effect::ModelText(d.preset_name_eng[1], 30), "ABCDEFGHIJKLMNOPQRS??Z");

    // Chinese names travel as GBK and are shown decoded.
    ver_lang = LANG_CHS;
    f = epf::PackRecordFile(d);
    EXPECT_EQ(effect::ModelText(f.constData() + 8, 22), QString::fromUtf8("预置效果1"));
}

}  // namespace
