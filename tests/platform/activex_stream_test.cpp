// Property stream fields: byte layout of every encoding, the short and long
// string forms, and reads past the end.
#include "activex/CodePage.h"
#include "activex/PropertyStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Lowercase digits without separators, so that a failed comparison shows readable text and the
// expected bytes can be written field by field.
std::string hex(const QByteArray& b)
{
    return b.toHex().toStdString();
}

struct EncodeCase {
    std::string name;
    std::function<void(ax::PropertyStreamWriter&)> write;
    std::string bytes;  // hex
};

TEST(PropertyStreamWriter, Encodings)
{
    // All numbers are stored low byte first, negative ones in two's complement: -400 is fffffe70
    // and gives 70 fe ff ff, 2990 is 0x0bae and gives ae 0b 00 00. The header takes 20 bytes, a
    // flag one, and an empty string is just its zero count.
    const std::vector<EncodeCase> cases = {
        {"header",
         [](auto& w) {
             w.writeHeader({0, ax::kPropertySetVersion, 2990, 476, 0});
         },
         "00000000"
         "00000100"
         "ae0b0000"
         "dc010000"
         "00000000"},
        {"negative extent",
         [](auto& w) {
             w.writeHeader({0, ax::kPropertySetVersion, -1, -2540, 0});
         },
         "00000000"
         "00000100"
         "ffffffff"
         "14f6ffff"
         "00000000"},
        {"i32", [](auto& w) { w.writeI32(-400); }, "70feffff"},
        {"i16", [](auto& w) { w.writeI16(-5); }, "fbff"},
        {"flag true", [](auto& w) { w.writeFlag(true); }, "01"},
        {"flag false", [](auto& w) { w.writeFlag(false); }, "00"},
        {"empty string", [](auto& w) { w.writeString(""); }, "00"},
        {"short string", [](auto& w) { w.writeString("PEQ#"); },
         "04"
         "50455123"},
    };
    for (const auto& c : cases) {
        // Each case needs a new writer, because the bytes of successive writes add up.
        ax::PropertyStreamWriter w;
        c.write(w);
        EXPECT_EQ(hex(w.bytes()), c.bytes) << c.name;
    }
}

TEST(PropertyStreamWriter, StringLengthForms)
{
    struct Case {
        int length;
        std::string prefix;
    };
    // Up to 254 the length is one byte. From 255 on, ff announces a 16-bit count: 300 is 0x012c
    // and gives ff 2c 01. 65533 is the last length before fffe, which is the wide string marker,
    // and ffff, which leads to the 32-bit form.
    for (const Case& c : {Case{254, "fe"}, Case{255, "ffff00"}, Case{300, "ff2c01"}, Case{65533, "fffdff"}}) {
        ax::PropertyStreamWriter w;
        const QByteArray text(c.length, 'a');
        w.writeString(text);
        // The prefix is hex text with two characters for each byte, hence the division by two.
        EXPECT_EQ(hex(w.bytes().left(int(c.prefix.size() / 2))), c.prefix) << c.length;
        EXPECT_EQ(w.bytes().size(), qsizetype(c.prefix.size() / 2 + c.length));
        ax::PropertyStreamReader r(w.bytes());
        QByteArray back;
        ASSERT_TRUE(r.readString(back));
        EXPECT_EQ(back, text);
        EXPECT_TRUE(r.atEnd());
    }
    // The 32-bit form for very long texts.
    ax::PropertyStreamWriter w;
    const QByteArray big(70000, 'b');
    w.writeString(big);
    // First ff, then ffff because the 16-bit count is too small, then 70000 as 0x00011170 in four
    // bytes: seven bytes before the text.
    EXPECT_EQ(hex(w.bytes().left(7)), "ffffff70110100");
    ax::PropertyStreamReader r(w.bytes());
    QByteArray back;
    ASSERT_TRUE(r.readString(back));
    EXPECT_EQ(back, big);
}

TEST(PropertyStreamReader, ReadsWhatTheWriterWrote)
{
    ax::PropertyStreamWriter w;
    w.writeHeader({0, ax::kPropertySetVersion, 1032, 3360, 0});
    w.writeI32(-400);
    w.writeI16(3);
    w.writeFlag(true);
    // The text is turned into code page bytes before it is written; the stream itself stores bytes
    // and a byte count, not characters.
    w.writeString(ax::toCodePage(QStringLiteral("类型#频率#增益#带宽#")));
    ax::PropertyStreamReader r(w.bytes());
    ax::StreamHeader h;
    ASSERT_TRUE(r.readHeader(h));
    EXPECT_EQ(h.version, 0x00010000u);
    EXPECT_EQ(h.extentCx, 1032);
    EXPECT_EQ(h.extentCy, 3360);
    std::int32_t i = 0;
    std::int16_t s = 0;
    bool f = false;
    QByteArray t;
    ASSERT_TRUE(r.readI32(i) && r.readI16(s) && r.readFlag(f) && r.readString(t));
    EXPECT_EQ(i, -400);
    EXPECT_EQ(s, 3);
    EXPECT_TRUE(f);
    // Eight characters of two bytes and four # signs of one byte make 20.
    EXPECT_EQ(t.size(), 20);  // GBK: two bytes per Chinese character
    EXPECT_EQ(ax::fromCodePage(t), QStringLiteral("类型#频率#增益#带宽#"));
    EXPECT_TRUE(r.atEnd());
}

TEST(PropertyStreamReader, ShortInputFailsAndStaysFailed)
{
    struct Case {
        std::string name;
        QByteArray bytes;
        std::function<bool(ax::PropertyStreamReader&)> read;
    };
    // Most inputs stop one byte or more before the end of a field: 19 of the 20 header bytes, four
    // bytes of text where five are announced, one byte of a two-byte count. The wide string marker
    // is different: it is refused as a form the reader does not take.
    const std::vector<Case> cases = {
        {"header of 19 bytes", QByteArray(19, '\0'),
         [](auto& r) {
             ax::StreamHeader h;
             return r.readHeader(h);
         }},
        {"i32 of 3 bytes", QByteArray(3, '\1'),
         [](auto& r) {
             std::int32_t v;
             return r.readI32(v);
         }},
        {"i16 of 1 byte", QByteArray(1, '\1'),
         [](auto& r) {
             std::int16_t v;
             return r.readI16(v);
         }},
        {"flag of nothing", QByteArray(),
         [](auto& r) {
             bool v;
             return r.readFlag(v);
         }},
        {"string longer than the rest", QByteArray::fromHex("0541424344"),
         [](auto& r) {
             QByteArray v;
             return r.readString(v);
         }},
        {"long form cut in its count", QByteArray::fromHex("ff01"),
         [](auto& r) {
             QByteArray v;
             return r.readString(v);
         }},
        {"wide string marker", QByteArray::fromHex("fffeff0100"),
         [](auto& r) {
             QByteArray v;
             return r.readString(v);
         }},
    };
    for (const auto& c : cases) {
        ax::PropertyStreamReader r(c.bytes);
        EXPECT_FALSE(c.read(r)) << c.name;
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_FALSE(r.error().isEmpty()) << c.name;
        bool v;
        EXPECT_FALSE(r.readFlag(v)) << c.name;  // every later read fails too
    }
}

TEST(PropExchange, ModesShareOneOrder)
{
    // The starting values differ from the defaults given in exchange, so a reset that does nothing
    // is noticed.
    struct Props {
        std::int32_t a = 7;
        std::int16_t b = 8;
        std::int32_t c = 0;
        QByteArray d = "x";
        // One function serves reset, save and load, and the order of its calls is the layout of
        // the stream. The names are not written, so swapping two lines would make existing streams
        // unreadable.
        void exchange(ax::PropExchange& px)
        {
            px.exLong("a", a, -400);
            px.exShort("b", b, 3);
            px.exBool("c", c, true);
            px.exString("d", d, "PEQ#");
        }
    };
    Props p;
    // Kept in a variable because exchange takes a non-const reference, which cannot bind to a
    // temporary.
    auto reset = ax::PropExchange::forReset();
    p.exchange(reset);
    EXPECT_EQ(p.a, -400);
    EXPECT_EQ(p.b, 3);
    EXPECT_EQ(p.c, 1);
    EXPECT_EQ(p.d, "PEQ#");
    p.c = 5;  // any non-zero flag is saved as 1
    ax::PropertyStreamWriter w;
    auto save = ax::PropExchange::forSave(w);
    p.exchange(save);
    EXPECT_EQ(hex(w.bytes()), "70feffff"
                              "0300"
                              "01"
                              "04"
                              "50455123");
    // Starts again from 7, 8, 0 and "x", so the values checked below can only come from the
    // stream. The flag comes back as 1 and not as the 5 that was set.
    Props q;
    ax::PropertyStreamReader r(w.bytes());
    auto load = ax::PropExchange::forLoad(r);
    q.exchange(load);
    EXPECT_TRUE(load.ok());
    EXPECT_EQ(q.a, -400);
    EXPECT_EQ(q.c, 1);
    EXPECT_EQ(q.d, "PEQ#");
}

TEST(PropertyStream, HimetricAt96Dpi)
{
    struct Case {
        int pixels, himetric;
    };
    // An inch is 2540 himetric units and 96 pixels: 186 * 2540 / 96 is 4921.25, rounded to 4921.
    // The way back gives 185.99, so it must round too; cutting off the fraction would lose a pixel
    // on every save and load.
    for (const Case& c : {Case{186, 4921}, Case{22, 582}, Case{42, 1111}, Case{171, 4524}, Case{0, 0}}) {
        EXPECT_EQ(ax::pixelsToHimetric(c.pixels), c.himetric) << c.pixels;
        EXPECT_EQ(ax::himetricToPixels(c.himetric), c.pixels) << c.himetric;
    }
}

}  // namespace
