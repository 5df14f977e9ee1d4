// Property streams of the faders: defaults, every fader instance the host
// dialogs carry, the dark skin straight from a stream, bad streams.
#include "fader_harness.h"
#include "activex/DlgInit.h"
#include "activex/PropertyStream.h"

#include "QtTestApp.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

QApplication& app()
{
    return testsupport::qtTestApp("fader_stream_test");
}

// The faders are widgets, and Qt requires a QApplication before the first widget is made. Going
// through this wrapper ensures that, whichever test runs first.
std::unique_ptr<fader::FaderControl> newFader(bool horizontal)
{
    app();
    return fadertest::newFader(horizontal);
}

// Builds a stream without using a fader, so it can serve as an independent expectation. The
// 20-byte header is followed by three 4-byte integers, a 2-byte type and a 1-byte flag: 20 + 12 +
// 2 + 1 = 35 bytes. This order is not that of the dispids, where the position is 1 and the minimum
// 2.
QByteArray faderStream(int cx, int cy, int min, int max, int pos, int type, int enable)
{
    ax::PropertyStreamWriter w;
    ax::StreamHeader h;
    h.extentCx = cx;
    h.extentCy = cy;
    w.writeHeader(h);
    w.writeI32(min);
    w.writeI32(max);
    w.writeI32(pos);
    w.writeI16(static_cast<std::int16_t>(type));
    w.writeFlag(enable != 0);
    return w.bytes();
}

TEST(FaderStream, DefaultsOfANewInstance)
{
    struct Case {
        bool horizontal;
        QByteArray bytes;
    };
    // Extent: the track at 96 dpi (186 x 22 and 42 x 171 pixels) in HIMETRIC.
    const QByteArray h = QByteArray::fromHex("00000000"
                                             "00000100"
                                             "39130000"
                                             "46020000"
                                             "00000000"
                                             "00000000"
                                             "0a000000"
                                             "00000000"
                                             "0000"
                                             "01");
    const QByteArray v = QByteArray::fromHex("00000000"
                                             "00000100"
                                             "57040000"
                                             "ac110000"
                                             "00000000"
                                             "70feffff"
                                             "78000000"
                                             "00000000"
                                             "0000"
                                             "01");
    for (const Case& c : {Case{true, h}, Case{false, v}}) {
        auto f = newFader(c.horizontal);
        EXPECT_EQ(f->GetMin(), c.horizontal ? 0 : -400);
        EXPECT_EQ(f->GetMax(), c.horizontal ? 10 : 120);  // the default, not the constructor's 100
        EXPECT_EQ(f->GetPos(), 0);
        EXPECT_EQ(f->GetCtrltype(), 0);
        EXPECT_EQ(f->GetCtrlenable(), 1);
        const QByteArray saved = f->saveStream();
        EXPECT_EQ(saved.size(), 35);
        // Compared as hex text so that a failure prints readable bytes.
        EXPECT_EQ(saved.toHex().toStdString(), c.bytes.toHex().toStdString());
    }
}

QString dlginitDir()
{
    return QStringLiteral(DLGINIT_DIR);
}

// The values the dialogs must carry: (dialog, control, horizontal, cx, cy, min, max, pos, type, enable).
struct Expected {
    int dialog, control;
    bool horizontal;
    int cx, cy, min, max, pos, type, enable;
};

// One table serves both language sets, so a fader has to carry the same values in each. The sizes
// are in HIMETRIC units, not pixels.
const std::vector<Expected>& expectedFaders()
{
    // Some positions lie outside their range, such as dialog 296 control 1685 with position 12 in
    // 30 to 330. Loading has to keep them as they are, since the round trip would otherwise not
    // give back the same bytes.
    static const std::vector<Expected> rows = {
        {295, 1641, false, 1032, 2143, -26, 6, 0, 1, 1},
        {295, 1642, false, 1164, 2143, -30, 0, -5, 2, 1},
        {295, 1643, false, 847, 2249, -120, 120, 0, 0, 1},
        {295, 1687, true, 2990, 476, 0, 10, 0, 0, 1},
        {295, 1688, true, 2910, 476, 2, 41, 0, 0, 1},
        {296, 1677, false, 873, 1852, -30, 0, 0, 4, 1},
        {296, 1678, false, 873, 1852, -120, 120, 0, 0, 1},
        {296, 1685, true, 2355, 609, 30, 330, 12, 0, 1},
        {296, 1686, true, 2461, 556, 2, 41, 0, 0, 1},
        {296, 1700, true, 2117, 397, 0, 10, 0, 2, 1},
        {296, 1699, true, 4524, 556, 0, 10, 0, 2, 1},
        {296, 1701, true, 2196, 556, 0, 10, 0, 2, 1},
        {296, 1702, true, 2196, 476, 0, 10, 0, 2, 1},
        {296, 1703, true, 2196, 556, 0, 10, 0, 2, 1},
        {296, 1698, true, 2752, 503, 0, 10, 0, 2, 1},
        {299, 1680, false, 1085, 1931, -30, 0, 0, 4, 1},
        {299, 1681, false, 1005, 1931, -120, 120, 0, 0, 1},
        {299, 1706, true, 3545, 450, 0, 10, 0, 2, 1},
        {299, 1707, true, 3545, 450, 0, 10, 0, 2, 1},
        {299, 1708, true, 3545, 370, 0, 10, 0, 2, 1},
        {299, 1709, true, 3545, 370, 0, 10, 0, 2, 1},
        {299, 1689, true, 3545, 450, 0, 10, 0, 0, 1},
        {299, 1710, true, 3545, 450, 0, 50, 0, 2, 1},
        {299, 1690, true, 3545, 476, 2, 41, 0, 0, 1},
        {301, 1684, false, 847, 2646, -120, 120, 0, 0, 1},
        {301, 1683, false, 1164, 2408, -30, 0, 0, 2, 1},
        {301, 1682, false, 1032, 2328, -30, 0, 0, 4, 1},
        {301, 1691, true, 2434, 450, 0, 10, 0, 0, 1},
        {301, 1693, true, 2434, 450, 2, 41, 0, 0, 1},
        {312, 1638, false, 1032, 3360, -400, 120, 0, 3, 0},
        {312, 1694, true, 3731, 582, 0, 20, 0, 3, 1},
        {339, 1641, false, 1032, 2143, -30, 0, -5, 1, 1},
        {339, 1642, false, 1164, 2143, -30, 0, -5, 2, 1},
        {339, 1643, false, 847, 2249, -120, 120, 0, 0, 1},
        {339, 1687, true, 2990, 476, 0, 10, 0, 0, 1},
        {339, 1688, true, 2910, 476, 2, 41, 0, 0, 1},
        {339, 1820, false, 1323, 2117, -30, 0, -5, 1, 1},
        {339, 1819, false, 1244, 2725, -30, 0, -5, 1, 1},
    };
    return rows;
}

class DialogFader : public ::testing::TestWithParam<std::pair<std::string, Expected>> { };

// Works in two stages: the record is first compared with the stream built from the table, then
// loaded into a fader and saved again. A failure in the first stage points to the dialog data or
// the table, one in the second to the control.
TEST_P(DialogFader, CarriedStreamRoundTripsExactly)
{
    const auto& [set, e] = GetParam();
    SCOPED_TRACE(set + "/" + std::to_string(e.dialog) + " control " + std::to_string(e.control));
    QString error;
    const auto records = ax::readDlgInitFile(
        ax::dlgInitFileName(dlginitDir() + "/" + QString::fromStdString(set), e.dialog), &error);
    ASSERT_TRUE(records) << error.toStdString();
    const auto stream = ax::controlStream(*records, e.control);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->size(), 35);
    EXPECT_EQ(stream->toHex().toStdString(),
              faderStream(e.cx, e.cy, e.min, e.max, e.pos, e.type, e.enable).toHex().toStdString());

    auto f = newFader(e.horizontal);
    ASSERT_EQ(f->loadStream(*stream, &error), ax::S_OK) << error.toStdString();
    EXPECT_EQ(f->GetMin(), e.min);
    EXPECT_EQ(f->GetMax(), e.max);
    EXPECT_EQ(f->GetPos(), e.pos);
    EXPECT_EQ(f->GetCtrltype(), e.type);
    EXPECT_EQ(f->GetCtrlenable(), e.enable);
    // The extent is kept in its own units rather than derived from the window. A height of 609 is
    // about 23 pixels at 96 dpi, and 23 pixels turned back would give only 608.5.
    EXPECT_EQ(f->extentHimetric(), QSize(e.cx, e.cy));
    EXPECT_EQ(f->saveStream().toHex().toStdString(), stream->toHex().toStdString());
}

// Pairs every row with each language set, so a new row in the table adds two test cases.
std::vector<std::pair<std::string, Expected>> allDialogFaders()
{
    std::vector<std::pair<std::string, Expected>> out;
    for (const char* set : {"zh", "en"})
        for (const Expected& e : expectedFaders())
            out.emplace_back(set, e);
    return out;
}

INSTANTIATE_TEST_SUITE_P(HostDialogs, DialogFader, ::testing::ValuesIn(allDialogFaders()),
                         [](const auto& info) {
                             // Control ids repeat between dialogs, as 1641 does in 295 and 339, so
                             // the dialog number is needed to keep names unique. The result, for
                             // example zh_295_1641, uses only the letters, digits and underscores
                             // gtest accepts.
                             return info.param.first + "_" + std::to_string(info.param.second.dialog) + "_" +
                                    std::to_string(info.param.second.control);
                         });

TEST(FaderStream, DarkSkinStraightFromTheStream)
{
    struct Case {
        bool horizontal;
        QByteArray stream;
        // The picture ids expected for track and thumb. Type 3 selects a different pair on each
        // orientation.
        int track, thumb;
    };
    for (const Case& c : {Case{true, faderStream(3731, 582, 0, 20, 0, 3, 1), 207, 203},
                          Case{false, faderStream(1032, 3360, -400, 120, 0, 3, 0), 210, 209}}) {
        SCOPED_TRACE(c.horizontal ? "Hfader" : "Vfader");
        auto f = newFader(c.horizontal);
        ASSERT_EQ(f->loadStream(c.stream), ax::S_OK);
        // No property call: the load alone picks the dark navy skin with the green thumb.
        EXPECT_EQ(f->trackId(), c.track);
        EXPECT_EQ(f->thumbId(), c.thumb);
        // The loaded extent differs from the size of the track picture. At the track's own size,
        // window pixels and track pixels coincide and the sample points below are meaningful.
        f->resize(f->trackSize());
        const QImage img = f->grab().toImage();
        // A point near the lower left corner, clear of the thumb, shows the bare plate. Navy is
        // tested as low red with a visible lead of blue, not as an exact colour.
        const QColor plate = img.pixelColor(3, f->trackSize().height() - 4);
        EXPECT_LT(plate.red(), 60);
        EXPECT_GT(plate.blue(), plate.red() + 15);
        // The indicator bar runs through the middle of the thumb, so this pixel shows its colour.
        const QPoint mid =
            f->thumbPosition() + QPoint(f->thumbSize().width() / 2, f->thumbSize().height() / 2);
        const QColor bar = img.pixelColor(mid);
        EXPECT_GT(bar.green(), 150);
        EXPECT_GT(bar.green() - bar.red(), 80);
    }
}

// Follows the enable flag alone, from the stream through both ways of reading it: the accessor
// gives it as an integer, dispid 5 as a boolean.
TEST(FaderStream, EffectPanelValueFaderIgnoresMouseUntilEnabled)
{
    auto f = newFader(false);
    ASSERT_EQ(f->loadStream(faderStream(1032, 3360, -400, 120, 0, 3, 0)), ax::S_OK);
    EXPECT_EQ(f->GetCtrlenable(), 0);
    EXPECT_EQ(f->getProperty(5), QVariant(false));
    EXPECT_EQ(f->putProperty(5, QVariant(true)), ax::S_OK);
    EXPECT_EQ(f->GetCtrlenable(), 1);
}

TEST(FaderStream, BadStreamsLeaveTheControlAsItWas)
{
    struct Case {
        std::string name;
        QByteArray bytes;
    };
    // The values all differ from a new horizontal fader's defaults except the enable flag, so a
    // partly applied stream would show up in the comparison below.
    const QByteArray good = faderStream(2990, 476, 2, 41, 7, 2, 1);
    QByteArray stock = good;
    // The mask is the last four bytes of the 20-byte header, so byte 16 is its lowest byte.
    stock[16] = 1;  // a stock property mask we do not persist
    const std::vector<Case> cases = {{"empty", QByteArray()},
                                     {"header only", good.left(20)},
                                     {"one byte short", good.left(34)},
                                     {"stock properties", stock}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = newFader(true);
        const QByteArray before = f->saveStream();
        QString error;
        EXPECT_EQ(f->loadStream(c.bytes, &error), ax::E_FAIL);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(f->saveStream(), before);
        // 202 is the track of type 0. The type 2 in the stream would have selected 206, as the
        // next test shows.
        EXPECT_EQ(f->trackId(), 202);
    }
}

TEST(FaderStream, SettersFollowedBySaveWriteTheNewValues)
{
    auto f = newFader(true);
    // Cleared first, so that the flag found set below comes from the property calls.
    f->setModifiedFlag(false);
    struct Put {
        int dispid;
        QVariant value;
    };
    // The values arrive as different variant types: plain integers, a short for the maximum and an
    // integer 0 for the boolean. The range is set before the position, so -12 already lies within
    // -30 to 0 when it arrives.
    for (const Put& p :
         {Put{2, -30}, Put{3, QVariant::fromValue<short>(0)}, Put{1, -12}, Put{4, 2}, Put{5, 0}})
        EXPECT_EQ(f->putProperty(p.dispid, p.value), ax::S_OK);
    EXPECT_TRUE(f->isModified());
    const QByteArray saved = f->saveStream();
    // Skips the 20-byte header and checks the 15 bytes after it. Integers are little-endian two's
    // complement, so -30 becomes e2 ff ff ff, as 256 - 30 = 226 = 0xe2.
    EXPECT_EQ(saved.mid(20).toHex().toStdString(), QByteArray::fromHex("e2ffffff"
                                                                       "00000000"
                                                                       "f4ffffff"
                                                                       "0200"
                                                                       "00")
                                                       .toHex()
                                                       .toStdString());
    EXPECT_EQ(f->trackId(), 206);
}

}  // namespace
