/*
 * Converts text between UTF-8 and GBK and compares the bytes. A table of known pairs is checked in
 * both directions, then come round trips of long text and of text with a NUL inside, and last
 * damaged input, where a question mark replaces the bad byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "TextCodec.h"

namespace {

struct Pair {
    const char* utf8;
    const char* gbk;
};

// A literal is split where a hex digit follows an escape, since "\xE4A" would be read as one
// escape.
const Pair kPairs[] = {
    {"", ""},
    {"Preset1", "Preset1"},
    {"关闭", "\xB9\xD8\xB1\xD5"},
    {"回声", "\xBB\xD8\xC9\xF9"},
    {"小房间A", "\xD0\xA1\xB7\xBF\xBC\xE4"
                "A"},
    {"操作成功!", "\xB2\xD9\xD7\xF7\xB3\xC9\xB9\xA6!"},
    {"用户程式10", "\xD3\xC3\xBB\xA7\xB3\xCC\xCA\xBD"
                   "10"},
    {"Rev  Output Volume", "Rev  Output Volume"},
};

}  // namespace

TEST(TextCodec, KnownPairsBothWays)
{
    for (const auto& p : kPairs) {
        EXPECT_EQ(Utf8ToGbk(p.utf8), std::string(p.gbk)) << p.utf8;
        EXPECT_EQ(GbkToUtf8(p.gbk), std::string(p.utf8)) << p.utf8;
    }
}

TEST(TextCodec, LongTextRoundTrips)
{
    std::string utf8;
    // A pass adds eight characters and a space: 25 bytes in UTF-8, 17 in GBK.
    for (int i = 0; i < 500; ++i)
        utf8 += "多抽头回声主细调 ";
    const std::string gbk = Utf8ToGbk(utf8);
    EXPECT_LT(gbk.size(), utf8.size());
    EXPECT_EQ(GbkToUtf8(gbk), utf8);
}

TEST(TextCodec, EmbeddedNulIsKept)
{
    // The length is passed because construction from a plain char pointer would stop at the NUL; 1
    // + 1 + 3 bytes become 1 + 1 + 2.
    const std::string utf8("a\0关", 5);
    const std::string gbk = Utf8ToGbk(utf8);
    ASSERT_EQ(gbk.size(), 4u);
    EXPECT_EQ(gbk[1], '\0');
    EXPECT_EQ(GbkToUtf8(gbk), utf8);
}

// Garbage from a file or the line must not lose the readable rest.
TEST(TextCodec, BadBytesBecomeQuestionMarks)
{
    struct Case {
        std::string in;
        bool toGbk;
        std::string out;
    };
    const Case cases[] = {
        {"ab\xFF"
         "cd",
         true, "ab?cd"},
        {"\xE5\xB0", true, "??"},  // UTF-8 cut off at the end
        {"ab\xFF"
         "cd",
         false, "ab?cd"},        // 0xFF is no GBK lead byte
        {"x\xB9", false, "x?"},  // GBK pair cut off at the end
        {"\xB9\xD8"
         "\xFF"
         "\xB1\xD5",
         false, "关?闭"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.toGbk ? Utf8ToGbk(c.in) : GbkToUtf8(c.in), c.out) << c.in;
}
