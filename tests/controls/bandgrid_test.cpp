// Band list: property streams (defaults and every host dialog instance), the
// column texts, selection by click and key, and its picture.
#include "BandgridCtrl.h"

#include "activex/CodePage.h"
#include "activex/ControlHost.h"
#include "activex/DlgInit.h"

#include "QtTestApp.h"
#include "PictureCompare.h"
#include "TestArtifacts.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

QApplication& app()
{
    return testsupport::qtTestApp("bandgrid_test");
}

using testsupport::artifactDir;

// Little-endian stream pieces, written out by hand so the expectation does not
// come from the code under test.
void put32(QByteArray& b, qint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((quint32(v) >> (8 * i)) & 0xFF));
}
void put16(QByteArray& b, qint16 v)
{
    b.append(char(quint16(v) & 0xFF));
    b.append(char(quint16(v) >> 8));
}
void putText(QByteArray& b, const QByteArray& t)
{
    b.append(char(t.size()));
    b.append(t);
}

QByteArray bandgridStream(int cx, int cy, qint16 poscur, qint16 count, const QByteArray& title)
{
    QByteArray b;
    put32(b, 0);
    put32(b, 0x00010000);
    put32(b, cx);
    put32(b, cy);
    put32(b, 0);
    put16(b, poscur);
    put16(b, count);
    putText(b, "PEQ#PEQ#PEQ#PEQ#PEQ#PEQ#");
    putText(b, "0.0dB#0.0dB#0.0dB#0.0dB#0.0dB#0.0dB#");
    putText(b, "1.000#1.000#1.000#1.000#1.000#1.000#");
    putText(b, "1.0kHz#1.0kHz#1.0kHz#1.0kHz#1.0kHz#1.0kHz#");
    b.append(char(1));
    putText(b, title);
    put32(b, 0);
    return b;
}

struct Recorder {
    std::vector<QList<qint32>> events;
    void attach(ax::ActiveXControl& c)
    {
        c.advise([this](int dispid, const QList<qint32>& args) {
            EXPECT_EQ(dispid, CBandgridCtrl::kEventClickIn);
            events.push_back(args);
        });
    }
};

void click(QWidget& w, QPoint p)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(w.mapToGlobal(p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(w.mapToGlobal(p)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &release);
}

void key(QWidget& w, int k)
{
    QKeyEvent ev(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(&w, &ev);
}

class Bandgrid : public ::testing::Test {
protected:
    void SetUp() override { app(); }
};

// --- Property streams ----------------------------------------------------------

TEST_F(Bandgrid, DefaultStreamHoldsTheDefaultsInExchangeOrder)
{
    CBandgridCtrl c;
    const QByteArray saved = c.saveStream();
    const QSize ext = c.extentHimetric();
    EXPECT_EQ(saved, bandgridStream(ext.width(), ext.height(), 0, 6, "TYPE#FREQ#GAIN#BW#"));
    EXPECT_EQ(saved.size(), 190);
    EXPECT_EQ(c.GetCountlist(), 6);
    EXPECT_EQ(c.GetPoscur(), 0);
    EXPECT_EQ(c.GetSelflag(), 1);
    EXPECT_EQ(c.GetTopwidth(), 0);
    EXPECT_EQ(c.GetTitle(), QStringLiteral("TYPE#FREQ#GAIN#BW#"));
}

struct DialogInstance {
    const char* set;
    int dialog;
    int control;
    int cx, cy;
    int countlist;
    const char* title;  // UTF-8
    int size;
};

class BandgridDialogStreams : public ::testing::TestWithParam<DialogInstance> {
protected:
    void SetUp() override { app(); }
};

TEST_P(BandgridDialogStreams, RoundTripsByteForByte)
{
    const DialogInstance d = GetParam();
    const QString file = ax::dlgInitFileName(QStringLiteral(DLGINIT_DIR "/") + d.set, d.dialog);
    QString error;
    const auto records = ax::readDlgInitFile(file, &error);
    ASSERT_TRUE(records.has_value()) << error.toStdString();
    const auto stream = ax::controlStream(*records, d.control);
    ASSERT_TRUE(stream.has_value());
    const QByteArray title = ax::toCodePage(QString::fromUtf8(d.title));
    EXPECT_EQ(*stream, bandgridStream(d.cx, d.cy, 0, qint16(d.countlist), title));
    EXPECT_EQ(stream->size(), d.size);

    CBandgridCtrl c;
    ASSERT_EQ(c.loadStream(*stream, &error), ax::S_OK) << error.toStdString();
    EXPECT_EQ(c.GetCountlist(), d.countlist);
    EXPECT_EQ(c.GetTitle(), QString::fromUtf8(d.title));
    EXPECT_EQ(c.GetType(), QStringLiteral("PEQ#PEQ#PEQ#PEQ#PEQ#PEQ#"));
    EXPECT_EQ(c.extentHimetric(), QSize(d.cx, d.cy));
    EXPECT_EQ(c.saveStream(), *stream);
}

INSTANTIATE_TEST_SUITE_P(
    HostDialogs, BandgridDialogStreams,
    ::testing::Values(DialogInstance{"zh", 295, 1613, 4445, 2011, 7, "类型#频率#增益#带宽#", 192},
                      DialogInstance{"zh", 296, 1614, 5689, 2699, 7, "类型#频率#增益#带宽#", 192},
                      DialogInstance{"zh", 299, 1615, 5398, 1826, 3, "类型#频率#增益#带宽#", 192},
                      DialogInstance{"zh", 301, 1612, 5292, 1640, 3, "类型#频率#增益#带宽#", 192},
                      DialogInstance{"zh", 339, 1613, 4445, 2011, 5, "类型#频率#增益#带宽#", 192},
                      DialogInstance{"en", 295, 1613, 4445, 2011, 7, "TYPE#FREQ#GAIN#BW#", 190},
                      DialogInstance{"en", 296, 1614, 5689, 2699, 7, "PEQ#FREQ#GAIN#BW#", 189},
                      DialogInstance{"en", 299, 1615, 5398, 1826, 3, "TYPE#FREQ#GAIN#BW#", 190},
                      DialogInstance{"en", 301, 1612, 5292, 1640, 3, "TYPE#FREQ#GAIN#BW#", 190},
                      DialogInstance{"en", 339, 1613, 4445, 2011, 5, "TYPE#FREQ#GAIN#BW#", 190}),
    [](const auto& info) { return std::string(info.param.set) + "_" + std::to_string(info.param.dialog); });

TEST_F(Bandgrid, SetTextsAreSavedInTheCodePageAndReadBack)
{
    CBandgridCtrl c;
    c.SetTitle(QStringLiteral("类型#频率#增益#带宽#"));
    c.SetFreq(QStringLiteral("31.5Hz#20.2kHz#"));
    c.SetPoscur(4);
    c.SetTopwidth(77);
    c.SetSelflag(0);
    const QByteArray saved = c.saveStream();
    CBandgridCtrl d;
    ASSERT_EQ(d.loadStream(saved), ax::S_OK);
    EXPECT_EQ(d.GetTitle(), QStringLiteral("类型#频率#增益#带宽#"));
    EXPECT_EQ(d.GetFreq(), QStringLiteral("31.5Hz#20.2kHz#"));
    EXPECT_EQ(d.GetPoscur(), 4);
    EXPECT_EQ(d.GetTopwidth(), 77);
    EXPECT_EQ(d.GetSelflag(), 0);
    EXPECT_EQ(d.saveStream(), saved);
}

TEST_F(Bandgrid, ShortStreamIsRefusedAndChangesNothing)
{
    CBandgridCtrl c;
    c.SetCountlist(3);
    const QByteArray full = bandgridStream(4445, 2011, 2, 7, "TYPE#FREQ#GAIN#BW#");
    for (int cut : {0, 19, 20, 23, 60, int(full.size()) - 1}) {
        QString error;
        EXPECT_NE(c.loadStream(full.left(cut), &error), ax::S_OK) << "cut at " << cut;
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(c.GetCountlist(), 3) << "cut at " << cut;
        EXPECT_EQ(c.GetPoscur(), 0) << "cut at " << cut;
    }
}

TEST_F(Bandgrid, DispatchIdsFollowThePropertyTable)
{
    CBandgridCtrl c;
    struct Put {
        int dispid;
        QVariant value;
        QVariant readBack;
    };
    const Put puts[] = {
        {1, QVariant::fromValue<short>(3), 3},  // a 16-bit put into the 32-bit property
        {2, 7, 7},
        {3, QStringLiteral("0.5#"), QStringLiteral("0.5#")},
        {4, QStringLiteral("-1.5dB#"), QStringLiteral("-1.5dB#")},
        {5, QStringLiteral("LS#"), QStringLiteral("LS#")},
        {6, QStringLiteral("100Hz#"), QStringLiteral("100Hz#")},
        {7, false, 0},
        {8, QStringLiteral("A#B#C#D#"), QStringLiteral("A#B#C#D#")},
        {9, 12, 12},
    };
    for (const Put& p : puts) {
        c.setModifiedFlag(false);
        EXPECT_EQ(c.putProperty(p.dispid, p.value), ax::S_OK) << p.dispid;
        EXPECT_EQ(c.getProperty(p.dispid).toString(), p.readBack.toString()) << p.dispid;
        EXPECT_TRUE(c.isModified()) << p.dispid;
    }
    EXPECT_EQ(c.GetPoscur(), 3);
    EXPECT_EQ(c.putProperty(10, 1), ax::DISP_E_MEMBERNOTFOUND);
}

// --- Column texts -----------------------------------------------------------

struct FieldCase {
    const char* text;
    int rows;
    std::vector<const char*> cells;
};

class BandgridFields : public ::testing::TestWithParam<FieldCase> { };

TEST_P(BandgridFields, SplitsOneCellPerRow)
{
    const FieldCase f = GetParam();
    const QStringList got = CBandgridCtrl::extractFields(QString::fromUtf8(f.text), f.rows);
    ASSERT_EQ(got.size(), f.rows);
    for (int i = 0; i < f.rows; ++i)
        EXPECT_EQ(got[i], QString::fromUtf8(f.cells[size_t(i)])) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BandgridFields,
    ::testing::Values(FieldCase{"A#B#C#", 3, {"A", "B", "C"}},
                      FieldCase{"A#B#", 4, {"A", "B", "", ""}},  // fewer fields than rows
                      FieldCase{"A##C#", 3, {"A", "", "C"}},     // '##' is an empty cell
                      FieldCase{"#A#B#", 3, {"", "", ""}},       // '#' first empties the column
                      FieldCase{"A#B", 2, {"A", ""}},            // unterminated last field
                      FieldCase{"TYPE#FREQ#GAIN#BW", 4, {"TYPE", "FREQ", "GAIN", ""}},
                      FieldCase{"", 2, {"", ""}}, FieldCase{"类型#频率#", 2, {"类型", "频率"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// --- Selection by mouse and keys --------------------------------------------

// 300 x 150 with 6 rows: H = 146, boundaries 0 20 41 62 83 104 125 146, rows
// from x 12 to 285.
struct ClickCase {
    QPoint at;
    int row;  // -1: nothing fires
};

class BandgridClicks : public ::testing::TestWithParam<ClickCase> {
protected:
    void SetUp() override { app(); }
};

TEST_P(BandgridClicks, PressSelectsTheRowUnderThePointer)
{
    const ClickCase k = GetParam();
    CBandgridCtrl c;
    c.resize(300, 150);
    c.SetPoscur(2);
    c.grab();  // the hit table comes from the last drawing
    c.setModifiedFlag(false);
    Recorder rec;
    rec.attach(c);
    click(c, k.at);
    if (k.row < 0) {
        EXPECT_TRUE(rec.events.empty());
        EXPECT_EQ(c.GetPoscur(), 2);
    } else {
        ASSERT_EQ(rec.events.size(), 1u);
        EXPECT_EQ(rec.events[0], QList<qint32>{k.row});
        EXPECT_EQ(c.GetPoscur(), k.row);
    }
    EXPECT_FALSE(c.isModified());
}

INSTANTIATE_TEST_SUITE_P(Points, BandgridClicks,
                         ::testing::Values(ClickCase{{12, 20}, 0},  // left and upper edges inside
                                           ClickCase{{285, 40}, 0},
                                           ClickCase{{286, 30}, -1},  // right edge outside
                                           ClickCase{{11, 30}, -1}, ClickCase{{100, 41}, 1},
                                           ClickCase{{100, 19}, -1},  // header row
                                           ClickCase{{100, 2}, -1},   // rounded margin
                                           ClickCase{{100, 145}, 5}, ClickCase{{100, 146}, -1},
                                           ClickCase{{150, 90}, 3}, ClickCase{{2, 90}, -1}),
                         [](const auto& info) {
                             return "x" + std::to_string(info.param.at.x()) + "_y" +
                                    std::to_string(info.param.at.y());
                         });

TEST_F(Bandgrid, NothingIsClickableBeforeTheFirstDrawing)
{
    CBandgridCtrl c;
    c.resize(300, 150);
    Recorder rec;
    rec.attach(c);
    click(c, {150, 90});
    EXPECT_TRUE(rec.events.empty());
    c.grab();
    click(c, {150, 90});
    EXPECT_EQ(rec.events.size(), 1u);
}

TEST_F(Bandgrid, RowBoundariesOfSevenRowsOnSeventyPixels)
{
    CBandgridCtrl c;
    c.SetCountlist(7);
    c.render(120, 70);
    const int tops[] = {8, 16, 24, 33, 41, 49, 57};
    const int bottoms[] = {16, 24, 33, 41, 49, 57, 66};
    for (int i = 0; i < 7; ++i) {
        const QRect r = c.hitTable()[size_t(i)];
        EXPECT_EQ(r.top(), tops[i]) << i;
        EXPECT_EQ(r.bottom() + 1, bottoms[i]) << i;
        EXPECT_EQ(r.left(), 12);
        EXPECT_EQ(r.right() + 1, 12 + 120 - 26);
    }
    EXPECT_TRUE(c.hitTable()[7].isEmpty());
}

TEST_F(Bandgrid, RowsBeyondThirtyAreDrawnButNotClickable)
{
    CBandgridCtrl c;
    c.SetCountlist(40);
    c.render(200, 900);
    for (int i = 0; i < CBandgridCtrl::kHitSlots; ++i)
        EXPECT_FALSE(c.hitTable()[size_t(i)].isEmpty()) << i;
}

TEST_F(Bandgrid, OddRowCountsFromAStreamDrawWithoutFault)
{
    // -1 rows would divide the height by zero; a hostile count of tens of
    // thousands would split and draw rows for seconds. A count from a stream
    // is held to 0..30, the rows the list can show and click.
    struct Case {
        qint16 count;
        int kept;
    };
    for (Case k : {Case{-1, 0}, Case{-2, 0}, Case{-32768, 0}, Case{0, 0}, Case{1, 1}, Case{7, 7},
                   Case{30, 30}, Case{31, 30}, Case{300, 30}, Case{32767, 30}}) {
        CBandgridCtrl c;
        ASSERT_EQ(c.loadStream(bandgridStream(4445, 2011, 0, k.count, "TYPE#FREQ#GAIN#BW#")), ax::S_OK);
        EXPECT_EQ(c.GetCountlist(), k.kept) << k.count;
        const QImage img = c.render(168, 76);
        EXPECT_EQ(img.size(), QSize(168, 76)) << k.count;
        for (int i = 0; i < CBandgridCtrl::kHitSlots; ++i)
            EXPECT_EQ(c.hitTable()[size_t(i)].isEmpty(), i >= k.kept) << k.count << " row " << i;
    }
}

TEST_F(Bandgrid, HostileRowCountWithLongColumnsLoadsAndDrawsAsThirtyRows)
{
    // A stream whose columns hold as many fields as its huge row count (the
    // texts in the long string form: 0xFF, 0xFFFF, then a 32-bit length):
    // what is drawn is the picture of a stream of exactly 30 rows.
    QByteArray many;
    for (int i = 0; i < 30000; ++i)
        many += "PEQ#";
    auto putLongText = [](QByteArray& b, const QByteArray& t) {
        b.append(char(0xFF));
        put16(b, qint16(-1));
        put32(b, qint32(t.size()));
        b.append(t);
    };
    auto stream = [&](qint16 count) {
        QByteArray b;
        put32(b, 0);
        put32(b, 0x00010000);
        put32(b, 4445);
        put32(b, 2011);
        put32(b, 0);
        put16(b, 0);
        put16(b, count);
        for (int column = 0; column < 4; ++column)
            putLongText(b, many);
        b.append(char(1));
        putText(b, "TYPE#FREQ#GAIN#BW#");
        put32(b, 0);
        return b;
    };
    CBandgridCtrl hostile, thirty;
    QString error;
    ASSERT_EQ(hostile.loadStream(stream(30000), &error), ax::S_OK) << error.toStdString();
    ASSERT_EQ(thirty.loadStream(stream(30), &error), ax::S_OK) << error.toStdString();
    EXPECT_EQ(hostile.GetCountlist(), 30);
    EXPECT_EQ(hostile.render(168, 900), thirty.render(168, 900));
}

struct KeyCase {
    int start;
    int key;
    int count;
    int expected;
};

class BandgridKeys : public ::testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override { app(); }
};

TEST_P(BandgridKeys, UpDownMoveAndEveryKeyFires)
{
    const KeyCase k = GetParam();
    CBandgridCtrl c;
    c.SetCountlist(k.count);
    c.SetPoscur(k.start);
    c.setModifiedFlag(false);
    Recorder rec;
    rec.attach(c);
    key(c, k.key);
    EXPECT_EQ(c.GetPoscur(), k.expected);
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(rec.events[0], QList<qint32>{k.expected});
    EXPECT_FALSE(c.isModified());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BandgridKeys,
    ::testing::Values(KeyCase{0, Qt::Key_Up, 6, 0},                                    // stays, still fires
                      KeyCase{0, Qt::Key_Down, 6, 1}, KeyCase{5, Qt::Key_Down, 6, 5},  // last row stays
                      KeyCase{3, Qt::Key_Up, 6, 2}, KeyCase{2, Qt::Key_Left, 6, 2},    // other keys: no move
                      KeyCase{2, Qt::Key_A, 3, 2}, KeyCase{9, Qt::Key_Up, 6, 5},  // clamped into the list
                      KeyCase{-3, Qt::Key_Down, 6, 0}, KeyCase{4, Qt::Key_Down, 3, 2}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// --- Picture ----------------------------------------------------------------

bool near(QColor a, QColor b, int tol = 3)
{
    return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol &&
           std::abs(a.blue() - b.blue()) <= tol;
}

bool hasInk(const QImage& img, QRect r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (QColor(img.pixel(x, y)).red() > 80)
                return true;
    return false;
}

TEST_F(Bandgrid, PictureShowsSelectionFrameNumbersAndTexts)
{
    CBandgridCtrl c;
    c.resize(300, 150);
    c.SetPoscur(2);
    c.SetType(QStringLiteral("PEQ#LS#HS#"));  // three of six rows
    const QImage img = c.grab().toImage();
    ASSERT_TRUE(img.save(artifactDir() + QStringLiteral("/bandgrid_6rows_sel2.png")));

    // Stone texture in the corner, panel colour inside, selected row filled.
    const QColor corner(img.pixel(0, 0));
    EXPECT_GT(corner.red(), 120);
    EXPECT_LT(std::abs(corner.red() - corner.blue()), 20);
    EXPECT_TRUE(near(img.pixel(293, 75), QColor(1, 40, 73)));
    EXPECT_TRUE(near(img.pixel(280, 72), QColor(14, 55, 205)));
    // Number cells: brighter blue on the selected row.
    EXPECT_TRUE(near(img.pixel(15, 65), QColor(15, 59, 250)));
    EXPECT_TRUE(near(img.pixel(15, 44), QColor(15, 59, 124)));
    // White frame around the selected row.
    const int top = 62;
    bool white = false;
    for (int dy = -1; dy <= 1; ++dy)
        white |= near(img.pixel(200, top + dy), Qt::white);
    EXPECT_TRUE(white);
    // Type column: cells 0 ... 2 hold text, 3 ... 5 stay empty.
    const int bounds[] = {20, 41, 62, 83, 104, 125, 146};
    const int left = 12 + int(0.07 * 274) + 3, right = 12 + int(0.28 * 274) - 3;
    for (int i = 0; i < 6; ++i) {
        if (i == 2)
            continue;  // selected row: fill colour differs, covered above
        const QRect cell(QPoint(left, bounds[i] + 3), QPoint(right, bounds[i + 1] - 3));
        EXPECT_EQ(hasInk(img, cell), i < 3) << "row " << i;
    }
}

TEST_F(Bandgrid, SelflagZeroDrawsTheFrameInTheRowColour)
{
    CBandgridCtrl c;
    c.resize(300, 150);
    c.SetPoscur(2);
    c.SetSelflag(0);
    const QImage img = c.grab().toImage();
    img.save(artifactDir() + QStringLiteral("/bandgrid_selflag0.png"));
    for (int dy = -1; dy <= 1; ++dy)
        EXPECT_FALSE(near(img.pixel(200, 62 + dy), Qt::white)) << dy;
    bool rowColour = false;
    for (int dy = -1; dy <= 1; ++dy)
        rowColour |= near(img.pixel(200, 62 + dy), QColor(14, 55, 205));
    EXPECT_TRUE(rowColour);
}

// The seven-row MIC list and the three-row SUB list at their dialog extents,
// against the pictures kept of them (every channel within 1).
TEST_F(Bandgrid, HostSizedPicturesAsKept)
{
    struct Shot {
        int cx, cy, rows;
        const char* name;
    } shots[] = {{4445, 2011, 7, "bandgrid_mic.png"}, {5398, 1826, 3, "bandgrid_sub.png"}};
    for (const Shot& s : shots) {
        CBandgridCtrl c;
        c.resize(ax::himetricToPixels(s.cx), ax::himetricToPixels(s.cy));
        c.SetCountlist(s.rows);
        c.SetType(QStringLiteral("PEQ#LS#HS#PEQ#PEQ#PEQ#PEQ#"));
        c.SetFreq(QStringLiteral("63Hz#250Hz#1.0kHz#4.0kHz#8.0kHz#12kHz#16kHz#"));
        c.SetGain(QStringLiteral("+3.0dB#-2.5dB#0.0dB#1.5dB#0.0dB#-6.0dB#0.0dB#"));
        c.SetBandwidth(QStringLiteral("1.000#0.500#0.333#1.000#2.000#1.000#1.000#"));
        const QImage img = c.grab().toImage();
        EXPECT_EQ(img.size(), c.size());
        EXPECT_TRUE(ExpectLikeKeptPicture(img, QString::fromLatin1(s.name))) << "no kept picture " << s.name;
    }
}

// --- Through the host ---------------------------------------------------------

TEST_F(Bandgrid, HostRegistersTheModuleAndCreatesTheListByClassId)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("SONVARA_CONTROL_REGISTRY", (dir.path() + "/controls.reg").toLocal8Bit());
    ax::ControlHost host;
    QString error;
    ASSERT_EQ(host.registerModule(QStringLiteral(BANDGRID_MODULE_PATH), &error), ax::S_OK)
        << error.toStdString();
    const QByteArray stream = bandgridStream(4445, 2011, 0, 7, "TYPE#FREQ#GAIN#BW#");
    QWidget parent;
    ax::HResult hr = 0;
    ax::ActiveXControl* c = host.createControl(
        QUuid(QStringLiteral("{EEB73E69-E0E1-46F0-8839-B2635326D463}")), &parent, &stream, &hr, &error);
    ASSERT_NE(c, nullptr) << error.toStdString();
    EXPECT_EQ(c->identity().progId, QStringLiteral("BANDGRID.BandgridCtrl.1"));
    EXPECT_EQ(c->getProperty(CBandgridCtrl::kDispCountlist).toInt(), 7);
    EXPECT_EQ(c->saveStream(), stream);
    ax::ActiveXControl* byProgId =
        host.createControl(QStringLiteral("BANDGRID.BandgridCtrl.1"), &parent, nullptr, &hr, &error);
    ASSERT_NE(byProgId, nullptr) << error.toStdString();
    EXPECT_EQ(byProgId->getProperty(CBandgridCtrl::kDispCountlist).toInt(), 6);
    EXPECT_EQ(host.unregisterModule(QStringLiteral(BANDGRID_MODULE_PATH), &error), ax::S_OK);
    qunsetenv("SONVARA_CONTROL_REGISTRY");
}

}  // namespace
