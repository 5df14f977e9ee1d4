// Pitch selector: its property stream, selection by press and release on one
// cell, value normalising and its picture.
#include "KeyshiftCtrl.h"

#include "activex/ControlHost.h"
#include "activex/DlgInit.h"

#include "QtTestApp.h"
#include "TestArtifacts.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Drives the control from code: property streams are built byte by byte, mouse events are sent to
// the widget, and the value, reported events, highlight position and painted pixels are compared.
// The expected positions rest on one layout: cells 0 to 14, 20 pixels wide, with the highlight of
// cell n at x = 20 * n, y = 2. The fixtures call app() before a test body builds a widget, because
// Qt needs its application object first. The last test instead lets a host load the module and
// create the control by class id.
QApplication& app()
{
    return testsupport::qtTestApp("keyshift_test");
}

using testsupport::artifactDir;

// Appends v low byte first, so 0x00010000 becomes 00 00 01 00. Shifting the unsigned value gives a
// negative v its two's complement bytes.
void put32(QByteArray& b, qint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((quint32(v) >> (8 * i)) & 0xFF));
}

// Six 32-bit fields make 24 bytes. The callers vary the extents at offsets 8 and 12 and the value
// at offset 20.
QByteArray keyshiftStream(int cx, int cy, qint32 pitval)
{
    QByteArray b;
    for (qint32 v : {0, 0x00010000, cx, cy, 0, pitval})
        put32(b, v);
    return b;
}

// sendEvent delivers at once and straight to w, so points outside the widget arrive too and the
// event can live on the stack. On a release, buttons() no longer holds the released button, as in
// Qt's own events.
void mouse(QWidget& w, QEvent::Type type, QPoint p)
{
    QMouseEvent e(type, QPointF(p), QPointF(w.mapToGlobal(p)), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

class Keyshift : public ::testing::Test {
protected:
    void SetUp() override { app(); }
};

TEST_F(Keyshift, DefaultStreamIsTwentyFourBytesWithTheUnshiftedKey)
{
    CKeyshiftCtrl c;
    EXPECT_EQ(c.GetPitval(), 7);
    EXPECT_EQ(c.GetCtrlenable(), 1);
    const QSize ext = c.extentHimetric();
    const QByteArray saved = c.saveStream();
    EXPECT_EQ(saved.size(), 24);
    EXPECT_EQ(saved, keyshiftStream(ext.width(), ext.height(), 7));
}

TEST_F(Keyshift, EffectPanelInstanceRoundTrips)
{
    QString error;
    const auto records = ax::readDlgInitFile(ax::dlgInitFileName(DLGINIT_DIR "/zh", 312), &error);
    ASSERT_TRUE(records.has_value()) << error.toStdString();
    const auto stream = ax::controlStream(*records, 1718);
    ASSERT_TRUE(stream.has_value());
    // The stored value is 0 while a new control holds 7, so the checks after loading show that the
    // stream was really read.
    EXPECT_EQ(*stream, keyshiftStream(3651, 503, 0));
    for (const char* set : {"zh", "en"}) {
        const auto recs =
            ax::readDlgInitFile(ax::dlgInitFileName(QStringLiteral(DLGINIT_DIR "/") + set, 312));
        ASSERT_TRUE(recs.has_value()) << set;
        const auto s = ax::controlStream(*recs, 1718);
        ASSERT_TRUE(s.has_value()) << set;
        CKeyshiftCtrl c;
        ASSERT_EQ(c.loadStream(*s, &error), ax::S_OK) << error.toStdString();
        EXPECT_EQ(c.GetPitval(), 0);
        EXPECT_EQ(c.highlightPos(), QPoint(0, 2));
        EXPECT_EQ(c.saveStream(), *s) << set;
    }
}

TEST_F(Keyshift, LoadedValueOutOfRangeBecomesZero)
{
    CKeyshiftCtrl c;
    // 99 lies past the last cell. The load still succeeds, with 0 in its place, and the next save
    // writes that 0.
    ASSERT_EQ(c.loadStream(keyshiftStream(3651, 503, 99)), ax::S_OK);
    EXPECT_EQ(c.GetPitval(), 0);
    EXPECT_EQ(c.saveStream(), keyshiftStream(3651, 503, 0));
    QString error;
    // The value starts at byte 20, so 22 bytes cut it in half. The load must fail and leave the
    // old 0, not a 5.
    EXPECT_NE(c.loadStream(keyshiftStream(3651, 503, 5).left(22), &error), ax::S_OK);
    EXPECT_EQ(c.GetPitval(), 0);
}

struct SetCase {
    qint32 put;
    qint32 stored;
};

class KeyshiftSet : public ::testing::TestWithParam<SetCase> {
protected:
    void SetUp() override { app(); }
};

// Out of range means 0, not the nearest cell: 15 gives 0 rather than 14. The setter also moves
// pressedCell(), which decides what a release without a counted press does.
TEST_P(KeyshiftSet, SetterNormalisesAndMovesTheHighlight)
{
    const SetCase s = GetParam();
    CKeyshiftCtrl c;
    c.setModifiedFlag(false);
    ASSERT_EQ(c.putProperty(CKeyshiftCtrl::kDispPitval, s.put), ax::S_OK);
    EXPECT_EQ(c.getProperty(CKeyshiftCtrl::kDispPitval).toInt(), s.stored);
    EXPECT_EQ(c.highlightPos(), QPoint(s.stored * 20, 2));
    EXPECT_EQ(c.pressedCell(), s.stored);
    EXPECT_TRUE(c.isModified());
}

// Cases are named by index because a test name cannot hold the minus sign of -1.
INSTANTIATE_TEST_SUITE_P(Values, KeyshiftSet,
                         ::testing::Values(SetCase{0, 0}, SetCase{7, 7}, SetCase{14, 14}, SetCase{15, 0},
                                           SetCase{20, 0}, SetCase{-1, 0}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

struct ClickCase {
    const char* what;
    int start;
    bool enabled;
    // Widget coordinates. The cell is x / 20, so 70 is cell 3 and 90 is cell 4.
    QPoint press, release;
    int fired;  // -1: no event
};

class KeyshiftClicks : public ::testing::TestWithParam<ClickCase> {
protected:
    void SetUp() override { app(); }
};

TEST_P(KeyshiftClicks, PressAndReleaseOnOneCellSelectsIt)
{
    const ClickCase k = GetParam();
    CKeyshiftCtrl c;
    c.resize(298, 18);
    c.SetPitval(k.start);
    c.SetCtrlenable(k.enabled ? 1 : 0);
    std::vector<QList<qint32>> events;
    c.advise([&](int dispid, const QList<qint32>& args) {
        EXPECT_EQ(dispid, CKeyshiftCtrl::kEventClickPitIn);
        events.push_back(args);
    });
    mouse(c, QEvent::MouseButtonPress, k.press);
    mouse(c, QEvent::MouseButtonRelease, k.release);
    if (k.fired < 0) {
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(c.GetPitval(), k.start);
    } else {
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0], QList<qint32>{k.fired});
        EXPECT_EQ(c.GetPitval(), k.fired);
        EXPECT_EQ(c.highlightPos(), QPoint(k.fired * 20, 2));
    }
}

// The cells run to x 299, past the 298-pixel widget: 299 / 20 is 14, while 300 / 20 is 15 and hits
// nothing. Rows 2 and 17 count, rows 0 and 18 do not. A press above the cells leaves the pressed
// cell that SetPitval(7) set, so a release at x 150, cell 7, still fires, while one at x 30, cell
// 1, does not.
INSTANTIATE_TEST_SUITE_P(
    Cells, KeyshiftClicks,
    ::testing::Values(ClickCase{"press_b4_release_b3", 7, true, {70, 10}, {90, 10}, -1},
                      ClickCase{"same_cell_b4", 7, true, {70, 10}, {75, 12}, 3},
                      ClickCase{"highlighted_cell_again", 7, true, {150, 10}, {151, 10}, 7},
                      ClickCase{"press_above_cells_release_on_highlight", 7, true, {150, 0}, {150, 10}, 7},
                      ClickCase{"press_above_cells_release_elsewhere", 7, true, {150, 0}, {30, 10}, -1},
                      ClickCase{"x299_is_sharp7", 7, true, {299, 10}, {299, 10}, 14},
                      ClickCase{"x300_is_outside", 7, true, {300, 10}, {300, 10}, -1},
                      ClickCase{"first_cell_lowest_row", 7, true, {0, 17}, {0, 17}, 0},
                      ClickCase{"release_below_cells", 7, true, {30, 10}, {30, 18}, -1},
                      ClickCase{"top_row_of_cells", 2, true, {30, 2}, {30, 2}, 1},
                      ClickCase{"disabled", 7, false, {70, 10}, {70, 10}, -1}),
    [](const auto& info) { return std::string(info.param.what); });

// The enable flag decides at the release, not at the press: x 70 is stored as cell 3 while
// disabled, and the release fires because the control is enabled by then.
TEST_F(Keyshift, PressCountsEvenWhileDisabled)
{
    CKeyshiftCtrl c;
    c.resize(298, 18);
    c.SetCtrlenable(0);
    std::vector<QList<qint32>> events;
    c.advise([&](int, const QList<qint32>& args) { events.push_back(args); });
    mouse(c, QEvent::MouseButtonPress, {70, 10});
    EXPECT_EQ(c.pressedCell(), 3);
    c.SetCtrlenable(1);
    mouse(c, QEvent::MouseButtonRelease, {70, 10});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], QList<qint32>{3});
    // The host's value still moves the highlight while the mouse is locked out.
    c.SetCtrlenable(0);
    c.SetPitval(12);
    EXPECT_EQ(c.highlightPos(), QPoint(240, 2));
}

bool isRed(QColor c)
{
    return c.red() > 130 && c.green() < 90 && c.blue() < 90;
}
bool isDark(QColor c)
{
    return c.red() < 90 && c.green() < 90 && c.blue() < 100;
}

// Row 5 is probed just inside the highlighted cell and in a cell that is not selected. For value 7
// these are x 142, which is 7 * 20 + 2, and x 50 in cell 2.
TEST_F(Keyshift, PictureHighlightsTheSelectedCellInRed)
{
    struct Shot {
        int pitval;
        int redX;
        int darkX;
    } shots[] = {{7, 142, 50}, {0, 2, 150}, {14, 283, 150}, {3, 62, 90}};
    for (const Shot& s : shots) {
        CKeyshiftCtrl c;
        c.resize(298, 18);
        c.SetPitval(s.pitval);
        const QImage img = c.grab().toImage();
        // grab() gives device pixels, so the probe coordinates fit only at a pixel ratio of 1. Any
        // other size ends the test here.
        ASSERT_EQ(img.size(), QSize(298, 18));
        img.save(QStringLiteral("%1/keyshift_pitval%2.png").arg(artifactDir()).arg(s.pitval));
        EXPECT_TRUE(isRed(img.pixel(s.redX, 5))) << s.pitval;
        EXPECT_TRUE(isDark(img.pixel(s.darkX, 5))) << s.pitval;
        // White label text inside the highlighted cell.
        bool white = false;
        for (int y = 5; y < 14; ++y)
            for (int x = s.pitval * 20 + 3; x < s.pitval * 20 + 17; ++x)
                white |= QColor(img.pixel(x, y)).lightness() > 240;
        EXPECT_TRUE(white) << s.pitval;
    }
}

TEST_F(Keyshift, HostCreatesTheSelectorByClassId)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("SONVARA_CONTROL_REGISTRY", (dir.path() + "/controls.reg").toLocal8Bit());
    ax::ControlHost host;
    QString error;
    ASSERT_EQ(host.registerModule(QStringLiteral(KEYSHIFT_MODULE_PATH), &error), ax::S_OK)
        << error.toStdString();
    QWidget parent;
    const QByteArray stream = keyshiftStream(3651, 503, 0);
    ax::ActiveXControl* c = host.createControl(
        QUuid(QStringLiteral("{13690F30-9DD6-49C4-8CF1-D4DC0FB2F71F}")), &parent, &stream, nullptr, &error);
    ASSERT_NE(c, nullptr) << error.toStdString();
    EXPECT_EQ(c->identity().progId, QStringLiteral("KEYSHIFT.KeyshiftCtrl.1"));
    EXPECT_EQ(c->getProperty(1).toInt(), 0);
    // The stream has no field for property 2, so it keeps its default of 1.
    EXPECT_EQ(c->getProperty(2).toInt(), 1);
    EXPECT_EQ(c->saveStream(), stream);
    qunsetenv("SONVARA_CONTROL_REGISTRY");
}

}  // namespace
