// The string loader reads the table the running program registered; this test
// binary plays the program.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "StringLoader.h"

namespace {

const std::string& LongAscii()
{
    static const std::string s(700, 'x');
    return s;
}

// 2 ASCII bytes then 3-byte characters: byte 511 falls inside a character.
const std::string& LongUtf8()
{
    static const std::string s = [] {
        std::string t = "ab";
        for (int i = 0; i < 200; ++i)
            t += "\xE8\xAE\xBE";  // 设
        return t;
    }();
    return s;
}

const char* SonvaraLoadString(int id)
{
    switch (id) {
    case 1100: return "操作成功!";
    case 2100: return "OK";
    case 1102: return "设备未响应!";
    case 2102: return "No respond.";
    case 7001: return LongAscii().c_str();
    case 7002: return LongUtf8().c_str();
    case 7003: return "";
    default: return nullptr;
    }
}

// Registered as the program does at start-up, before any text is loaded.
[[maybe_unused]] const bool registered = (RegisterStringLoader(SonvaraLoadString), true);

}  // namespace

struct LoadCase {
    int id;
    std::string expected;
};

void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << "id " << c.id;
}

class StringLoaderTest : public ::testing::TestWithParam<LoadCase> { };

TEST_P(StringLoaderTest, LoadsTextOfId)
{
    const LoadCase& c = GetParam();
    const char* text = TamloLoadRCStr(c.id);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), c.expected);
    EXPECT_LE(std::strlen(text), 511u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StringLoaderTest,
    ::testing::Values(LoadCase{1102, "设备未响应!"},                        // Chinese id
                      LoadCase{1102 + 1000, "No respond."},                 // English twin
                      LoadCase{1100 + 1000 * 1, "OK"}, LoadCase{4242, ""},  // unknown id
                      LoadCase{7003, ""},                                   // empty entry
                      LoadCase{7001, std::string(511, 'x')},                // cut to 511
                      LoadCase{7002, LongUtf8().substr(0, 2 + 3 * 169)}),   // not mid-character
    [](const ::testing::TestParamInfo<LoadCase>& info) { return "id" + std::to_string(info.param.id); });

TEST(StringLoader, OneSharedBufferOverwrittenByTheNextCall)
{
    const char* first = TamloLoadRCStr(2102);
    std::string copy = first;
    const char* second = TamloLoadRCStr(2100);
    EXPECT_EQ(first, second);
    EXPECT_EQ(copy, "No respond.");
    EXPECT_STREQ(second, "OK");
    // An unknown id after a known one leaves no trace of the previous text.
    EXPECT_STREQ(TamloLoadRCStr(99999), "");
}
