// The one reading of typed numbers: the leading plain decimal number, the
// leading integer saturating at the int range, and doubles limited before
// they become ints; and the words an edit shows, typed back.
#include "TypedNumbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(TypedNumbers, LeadingNumberOfTypedText)
{
    struct Case {
        const char* text;
        double number;
        int integer;
    };
    const Case cases[] = {
        {"1.5k", 1.5, 1},
        {"  -3.25dB", -3.25, -3},
        {"k5", 0, 0},
        {"", 0, 0},
        {"+7", 7, 7},
        {".5 oct", 0.5, 0},
        {"5.", 5, 5},
        {"1e3", 1000, 1},
        {"1e", 1, 1},
        {"2e+", 2, 2},
        {"nan", 0, 0},
        {"inf", 0, 0},
        {"-infinity", 0, 0},
        {"0x10", 0, 0},
        {"0x1p3", 0, 0},
        {"1e999", 0, 1},
        {"-", 0, 0},
        {"\t 12abc", 12, 12},
        {"99999999999999", 99999999999999.0, INT_MAX},
        {"-99999999999999999999999", -99999999999999999999999.0, INT_MIN},
        {"2147483647", 2147483647.0, INT_MAX},
        {"2147483648", 2147483648.0, INT_MAX},
        {"-2147483648", -2147483648.0, INT_MIN},
        {"-2147483649", -2147483649.0, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(TextNumber(QString::fromLatin1(c.text)), c.number);
        EXPECT_EQ(TextInteger(QString::fromLatin1(c.text)), c.integer);
        EXPECT_DOUBLE_EQ(TextNumber(c.text), c.number);
        EXPECT_EQ(TextInteger(c.text), c.integer);
    }
    // A digit run far longer than any number still saturates.
    EXPECT_EQ(TextInteger(QString(5000, QLatin1Char('9'))), INT_MAX);
    EXPECT_EQ(TextNumber(static_cast<const char*>(nullptr)), 0.0);
    EXPECT_EQ(TextInteger(static_cast<const char*>(nullptr)), 0);
    // Text beyond Latin-1 around the number does not disturb it.
    EXPECT_EQ(TextInteger(QStringLiteral("12左")), 12);
}

TEST(TypedNumbers, DoublesAreLimitedBeforeConversion)
{
    struct Case {
        double v;
        int want;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {{5.9, 5},  {-5.9, 0}, {1e300, 42}, {-1e300, 0}, {nan, 0},
                          {inf, 42}, {-inf, 0}, {42.0, 42},  {0.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(ClampToInt(c.v, 0, 42), c.want);
    }
    // Toward zero, as a C conversion.
    EXPECT_EQ(ClampToInt(-5.9, -10, 10), -5);
}

// A word is matched whole, blanks around it aside, Latin letters in either
// case and other characters exactly; only a shown text without digits is a
// word, and the first value that shows it is its value.
TEST(TypedNumbers, ShownWordsGiveTheirValue)
{
    // Shows "OFF" for 0, "+" for 1, "静音" for 2, "-90dB" for 3, else "%dHz".
    const auto shown = [](int v) {
        switch (v) {
        case 0: return QStringLiteral("OFF");
        case 1: return QStringLiteral("+");
        case 2: return QStringLiteral("静音");
        case 3: return QStringLiteral("-90dB");
        default: return QStringLiteral("%1Hz").arg(v);
        }
    };
    struct Case {
        const char* typed;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"OFF", 0},
        {"off", 0},
        {"oFf", 0},
        {" Off\t", 0},
        {"OF", std::nullopt},
        {"OFFX", std::nullopt},
        {"O FF", std::nullopt},
        {"ＯＦＦ", std::nullopt},
        {"+", 1},
        {"静音", 2},
        {" 静音 ", 2},
        {"静", std::nullopt},
        {"-90dB", std::nullopt},
        {"Hz", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownWordValue(QString::fromUtf8(c.typed), 0, 9, shown), c.value) << c.typed;
    // Outside the range a word is no value.
    EXPECT_EQ(ShownWordValue(QStringLiteral("off"), 1, 9, shown), std::nullopt);
}

}  // namespace
