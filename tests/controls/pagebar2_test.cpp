// Five-tab page bar: property streams of every host dialog, the click zones,
// the picture chosen for each highlighted tab, and the pictures themselves.
#include "Pagebar2Ctrl.h"
#include "TabBarArt.h"

#include "activex/ControlHost.h"
#include "activex/ControlRegistry.h"
#include "activex/DlgInit.h"

#include "QtTestApp.h"
#include "TestArtifacts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the bar at three levels: as a widget that gets synthetic mouse events, as a table from
// tab and language to a picture, and as a module that a host registers and creates. The tab
// numbers do not follow the order on screen: from the top they run 1, 2, 5, 3, 4, and both the
// click zones and the highlight patches depend on that. A click reports the current tab and the
// clicked tab and changes nothing in the bar. Fixtures start the application object before any
// control is built.
QApplication& app()
{
    return testsupport::qtTestApp("pagebar2_test");
}

using testsupport::artifactDir;

// Seven 32-bit fields, low byte first, make 28 bytes. The tab sits at offset 20 and the language
// at offset 24.
QByteArray barStream(int cx, int cy, qint32 btntype, qint32 lang)
{
    QByteArray b;
    for (qint32 v : {0, 0x00010000, cx, cy, 0, btntype, lang})
        for (int i = 0; i < 4; ++i)
            b.append(char((quint32(v) >> (8 * i)) & 0xFF));
    return b;
}

// Sends a whole click, press and release on one point. Both are delivered before the call returns,
// so the caller can look at the collected events right away.
void press(QWidget& w, QPoint p)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), QPointF(w.mapToGlobal(p)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
    QMouseEvent r(QEvent::MouseButtonRelease, QPointF(p), QPointF(w.mapToGlobal(p)), Qt::LeftButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &r);
}

class Pagebar2 : public ::testing::Test {
protected:
    void SetUp() override { app(); }
};

TEST_F(Pagebar2, DefaultStreamIsTwentyEightBytes)
{
    CPagebar2Ctrl c;
    EXPECT_EQ(c.GetBtntype(), 1);
    EXPECT_EQ(c.GetCtrllang(), 0);
    const QSize ext = c.extentHimetric();
    const QByteArray s = c.saveStream();
    EXPECT_EQ(s.size(), 28);
    EXPECT_EQ(s, barStream(ext.width(), ext.height(), 1, 0));
}

// The ids that find one stored control, then the extents and the tab its stream must hold. The
// language is 1 in all of them and so has no field here.
struct Instance {
    int dialog, control, cx, cy, btntype;
};

class Pagebar2Dialogs : public ::testing::TestWithParam<Instance> {
protected:
    void SetUp() override { app(); }
};

// Both language sets must hold the same bytes for a dialog. Saving straight after loading must
// give them back unchanged, extents included.
TEST_P(Pagebar2Dialogs, RoundTripsInBothLanguageSets)
{
    const Instance d = GetParam();
    for (const char* set : {"zh", "en"}) {
        QString error;
        const auto recs =
            ax::readDlgInitFile(ax::dlgInitFileName(QStringLiteral(DLGINIT_DIR "/") + set, d.dialog), &error);
        ASSERT_TRUE(recs.has_value()) << error.toStdString();
        const auto s = ax::controlStream(*recs, d.control);
        ASSERT_TRUE(s.has_value()) << set;
        EXPECT_EQ(*s, barStream(d.cx, d.cy, d.btntype, 1)) << set;
        CPagebar2Ctrl c;
        ASSERT_EQ(c.loadStream(*s, &error), ax::S_OK) << error.toStdString();
        EXPECT_EQ(c.GetBtntype(), d.btntype);
        EXPECT_EQ(c.GetCtrllang(), 1);
        EXPECT_EQ(c.saveStream(), *s) << set;
    }
}

// The five dialogs together cover each tab from 1 to 5 once.
INSTANTIATE_TEST_SUITE_P(Hosts, Pagebar2Dialogs,
                         ::testing::Values(Instance{295, 1746, 1349, 3784, 2},
                                           Instance{296, 1740, 1402, 3281, 1},
                                           Instance{299, 1746, 1270, 3598, 4},
                                           Instance{301, 1746, 1164, 2910, 3},
                                           Instance{339, 1818, 1111, 3096, 5}),
                         [](const auto& info) { return "dialog" + std::to_string(info.param.dialog); });

struct ClickCase {
    QPoint at;
    int tab;  // 0: nothing fires
};

class Pagebar2Clicks : public ::testing::TestWithParam<ClickCase> {
protected:
    void SetUp() override { app(); }
};

TEST_P(Pagebar2Clicks, PressOnATabReportsItWithTheCurrentTab)
{
    const ClickCase k = GetParam();
    CPagebar2Ctrl c;
    c.resize(35, 388);
    c.SetBtntype(1);
    c.SetCtrllang(1);
    // Clears the flag after the setters above, so that a set flag at the end can only come from
    // the click.
    c.setModifiedFlag(false);
    std::vector<QList<qint32>> events;
    c.advise([&](int dispid, const QList<qint32>& args) {
        EXPECT_EQ(dispid, CPagebar2Ctrl::kEventClickIn);
        events.push_back(args);
    });
    press(c, k.at);
    if (k.tab == 0) {
        EXPECT_TRUE(events.empty());
    } else {
        ASSERT_EQ(events.size(), 1u);
        // The first argument is the tab shown now, the second the one clicked: a click at y 200
        // with tab 1 shown gives {1, 5}.
        EXPECT_EQ(events[0], (QList<qint32>{1, k.tab}));
    }
    EXPECT_EQ(c.GetBtntype(), 1);  // the host switches pages, not the bar
    EXPECT_FALSE(c.isModified());
}

// The cases pin the edges of the zones: x 11 and 34 hit while 10 and 35 miss, and y 31 and 349 hit
// while 30 and 350 miss. Rows 100, 165, 230 and 295 lie in the gaps between tabs and fire nothing.
// The point at x 40 is outside the 35-pixel widget but still arrives, since the event is sent to
// it directly.
INSTANTIATE_TEST_SUITE_P(
    Zones, Pagebar2Clicks,
    ::testing::Values(ClickCase{{20, 130}, 2}, ClickCase{{20, 200}, 5}, ClickCase{{20, 100}, 0},
                      ClickCase{{20, 60}, 1},  // the highlighted tab fires too
                      ClickCase{{20, 260}, 3}, ClickCase{{20, 320}, 4}, ClickCase{{5, 60}, 0},
                      ClickCase{{40, 60}, 0}, ClickCase{{10, 60}, 0}, ClickCase{{11, 60}, 1},
                      ClickCase{{34, 60}, 1}, ClickCase{{35, 60}, 0}, ClickCase{{20, 30}, 0},
                      ClickCase{{20, 31}, 1}, ClickCase{{20, 165}, 0}, ClickCase{{20, 230}, 0},
                      ClickCase{{20, 295}, 0}, ClickCase{{20, 349}, 4}, ClickCase{{20, 350}, 0}),
    [](const auto& info) {
        // Coordinates make a valid test name here because none of them is negative.
        return "x" + std::to_string(info.param.at.x()) + "_y" + std::to_string(info.param.at.y());
    });

// An id of 0 means that there is no picture, and size is then not looked at.
struct PictureCase {
    int btntype, lang, id;
    QSize size;
};

class Pagebar2Pictures : public ::testing::TestWithParam<PictureCase> {
protected:
    void SetUp() override { app(); }
};

// Checks the table first and then the control itself, so a right id with the wrong image drawn
// still fails.
TEST_P(Pagebar2Pictures, EachTabAndLanguageShowsItsPicture)
{
    const PictureCase p = GetParam();
    EXPECT_EQ(CPagebar2Ctrl::pictureId(p.btntype, p.lang), p.id);
    CPagebar2Ctrl c;
    c.SetBtntype(p.btntype);
    c.SetCtrllang(p.lang);
    const QImage img = c.render();
    if (p.id == 0) {
        EXPECT_TRUE(img.isNull());
        return;
    }
    EXPECT_EQ(img.size(), p.size);
    EXPECT_EQ(img, tabbarart::pagebar2Picture(p.id));
}

// Tabs outside 0 to 5 fall back to the picture of tab 1: 7 and -2 give 215 in the second language.
// Language 3 acts like 1. Tab 0 has no picture at all. Tab 5 shows 217 in both languages, and the
// pictures of language 0 differ in size, so the size is listed for each case.
INSTANTIATE_TEST_SUITE_P(
    Table, Pagebar2Pictures,
    ::testing::Values(PictureCase{1, 1, 215, {51, 415}}, PictureCase{2, 1, 213, {51, 415}},
                      PictureCase{3, 1, 211, {51, 415}}, PictureCase{4, 1, 209, {51, 415}},
                      PictureCase{5, 1, 217, {51, 415}}, PictureCase{1, 0, 214, {44, 349}},
                      PictureCase{2, 0, 212, {44, 349}}, PictureCase{3, 0, 210, {44, 349}},
                      PictureCase{4, 0, 216, {39, 403}}, PictureCase{5, 0, 217, {51, 415}},
                      PictureCase{7, 1, 215, {51, 415}}, PictureCase{7, 0, 214, {44, 349}},
                      PictureCase{-2, 3, 215, {51, 415}}, PictureCase{0, 1, 0, {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

bool isOrange(QColor c)
{
    return c.red() > 190 && c.green() > 70 && c.green() < 190 && c.blue() < 80;
}

// Each of the five tabs is highlighted in turn and all five patches are probed, so a highlight on
// the wrong tab, or on two at once, fails. With tab 5 set, only the point at y 175 may be orange.
TEST_F(Pagebar2, HighlightStandsOnTheHostsOwnTab)
{
    // Tab number -> a point inside its patch near the left edge (bar order
    // MUSIC MIC MAIN CENTER SUB).
    const std::pair<int, QPoint> patches[] = {
        {1, {12, 40}}, {2, {12, 110}}, {5, {12, 175}}, {3, {12, 240}}, {4, {12, 305}}};
    for (const auto& [tab, at] : patches) {
        CPagebar2Ctrl c;
        c.resize(35, 388);
        c.SetCtrllang(1);
        c.SetBtntype(tab);
        const QImage img = c.grab().toImage();
        img.save(QStringLiteral("%1/pagebar2_tab%2.png").arg(artifactDir()).arg(tab));
        for (const auto& [other, p] : patches)
            EXPECT_EQ(isOrange(img.pixel(p)), other == tab) << "highlight " << tab << " probe " << other;
    }
}

TEST_F(Pagebar2, SettingTheTabFiresNothingAndZeroDrawsNothing)
{
    CPagebar2Ctrl c;
    int fired = 0;
    c.advise([&](int, const QList<qint32>&) { ++fired; });
    // Going through putProperty marks the control as modified but sends no event. Were an event
    // sent, a host that sets the tab in answer to a click would be called again by its own change.
    c.putProperty(CPagebar2Ctrl::kDispBtntype, 3);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(c.isModified());
    c.SetBtntype(0);
    EXPECT_TRUE(c.render().isNull());
}

TEST_F(Pagebar2, AllPicturesSavedForReview)
{
    for (int id : {209, 210, 211, 212, 213, 214, 215, 216, 217}) {
        const QImage img = tabbarart::pagebar2Picture(id);
        ASSERT_FALSE(img.isNull()) << id;
        EXPECT_EQ(img.format(), QImage::Format_RGB888) << id;  // 24-bit, like the module's bitmaps
        EXPECT_TRUE(img.save(QStringLiteral("%1/pagebar2_bitmap%2.png").arg(artifactDir()).arg(id)));
        // Painted the same way every time.
        EXPECT_EQ(img, tabbarart::pagebar2Picture(id));
    }
    // 218 is the first id past the known pictures and must give a null image, not a neighbour.
    EXPECT_TRUE(tabbarart::pagebar2Picture(218).isNull());
}

TEST_F(Pagebar2, HostCreatesTheBarByProgId)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Set before the host is built, so the path is in place for the registration below.
    qputenv("SONVARA_CONTROL_REGISTRY", (dir.path() + "/controls.reg").toLocal8Bit());
    ax::ControlHost host;
    QString error;
    ASSERT_EQ(host.registerModule(QStringLiteral(PAGEBAR2_MODULE_PATH), &error), ax::S_OK)
        << error.toStdString();
    QWidget parent;
    const QByteArray stream = barStream(1349, 3784, 2, 1);
    ax::ActiveXControl* c =
        host.createControl(QStringLiteral("PAGEBAR2.Pagebar2Ctrl.1"), &parent, &stream, nullptr, &error);
    ASSERT_NE(c, nullptr) << error.toStdString();
    EXPECT_EQ(c->identity().clsid, QUuid(QStringLiteral("{343CD8F1-4040-4A96-A948-12EB4C78A38E}")));
    // Tab 2 and language 1 both differ from the defaults 1 and 0, so these values can only come
    // from the stream.
    EXPECT_EQ(c->getProperty(1).toInt(), 2);
    EXPECT_EQ(c->getProperty(2).toInt(), 1);
    EXPECT_EQ(c->saveStream(), stream);
    qunsetenv("SONVARA_CONTROL_REGISTRY");
}

TEST_F(Pagebar2, ModulesLoadedBesideALinkedOneRegisterTheirOwnFile)
{
    // This test links the five-tab bar; the older bar and the band list are
    // loaded by path and must name their own files, not the linked module.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString regFile = dir.path() + "/controls.reg";
    qputenv("SONVARA_CONTROL_REGISTRY", regFile.toLocal8Bit());
    ax::ControlHost host;
    QString error;
    for (const char* path :
         {PAGEBAR2_MODULE_PATH, PAGEBAR_MODULE_PATH, BANDGRID_MODULE_PATH, KEYSHIFT_MODULE_PATH})
        ASSERT_EQ(host.registerModule(QString::fromUtf8(path), &error), ax::S_OK) << error.toStdString();
    // A second registry object reads the file again, so the check covers what registration wrote
    // to disk and not what the host holds in memory.
    ax::ControlRegistry reg(regFile);
    ASSERT_TRUE(reg.load(&error)) << error.toStdString();
    const std::pair<const char*, const char*> classes[] = {
        {"{343CD8F1-4040-4A96-A948-12EB4C78A38E}", PAGEBAR2_MODULE_PATH},
        {"{32A55DB7-67C5-40A0-BDCB-A5F391252244}", PAGEBAR_MODULE_PATH},
        {"{EEB73E69-E0E1-46F0-8839-B2635326D463}", BANDGRID_MODULE_PATH},
        {"{13690F30-9DD6-49C4-8CF1-D4DC0FB2F71F}", KEYSHIFT_MODULE_PATH}};
    // Canonical paths resolve links and relative parts, so two spellings of one file compare
    // equal.
    for (const auto& [clsid, path] : classes)
        EXPECT_EQ(
            QFileInfo(reg.serverPath(QUuid(QString::fromLatin1(clsid)))).canonicalFilePath().toStdString(),
            QFileInfo(QString::fromUtf8(path)).canonicalFilePath().toStdString())
            << clsid;
    QWidget parent;
    // No stream is passed, so the control is created without stored properties.
    ax::ActiveXControl* old =
        host.createControl(QStringLiteral("PAGEBAR.PagebarCtrl.1"), &parent, nullptr, nullptr, &error);
    ASSERT_NE(old, nullptr) << error.toStdString();
    EXPECT_EQ(old->identity().name, QStringLiteral("Pagebar"));
    qunsetenv("SONVARA_CONTROL_REGISTRY");
}

}  // namespace
