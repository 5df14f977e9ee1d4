// The button bar: pictures, indicator and status text online, offline and
// locked in both languages; the connecting text painted before the flow; each
// button reaching its command; the artwork of every picture id.
#include "flow_harness.h"
#include "TestArtifacts.h"

#include "CDlgMenu.h"
#include "ModelProfile.h"
#include "ResourceBitmaps.h"
#include "ShellArt.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

using flowtest::App;

// Both events go out through sendEvent, which returns after the widget has handled them, so the
// command behind the button has already run when this returns. The tests read their results on the
// next line without spinning an event loop.
void Click(QAbstractButton* b)
{
    const QPoint at = b->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(b, &press);
    // On release the list of held buttons is empty, because the left button is no longer down.
    // Press and release share one point inside the button, which is what makes Qt count them as a
    // click.
    QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(b, &release);
}

QString ArtifactDir()
{
    return testsupport::artifactDir(QDir::tempPath());
}

// A document and a bar with the build's artwork, no main window.
class BarTest : public ::testing::Test {
protected:
    // The application must exist before any pixmap is painted. Painters left by an earlier test
    // are dropped before this build's artwork is registered, and the document is ready before a
    // bar is made, since the bar gets its state from it without being handed a pointer.
    void SetUp() override
    {
        App();
        plat::ClearBitmapPainters();
        RegisterShellArt(kCurrentProfile);
        doc = std::make_unique<CVxMICDoc>();
        doc->m_data.connected = 0;
        doc->m_data.unlocked = 1;
        ver_lang = LANG_CHS;
    }
    // The bar goes before the document it reads. ver_lang is a global, so it returns to Chinese
    // here and a test that chose English does not change the next one.
    void TearDown() override
    {
        bar.reset();
        doc.reset();
        ver_lang = LANG_CHS;
    }
    // Kept apart from SetUp so that a test can set the language and the document's state before
    // the constructor runs. The bar is shown because isVisible() on the indicator is false while
    // its parent is hidden.
    void Make()
    {
        bar = std::make_unique<CDlgMenu>();
        bar->resize(850, 55);
        bar->show();
    }
    std::unique_ptr<CVxMICDoc> doc;
    std::unique_ptr<CDlgMenu> bar;
};

// One state of the document and the picture ids expected for it. Connect and Lock change with the
// state, so both their up and down pictures are listed; for the other buttons the up picture shows
// that the language was followed.
struct StateCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    int lang;
    int connected;
    int unlocked;
    int connectUp, connectDown;
    int lockUp, lockDown;
    int deviceUp, systemUp, memoryUp, rs232Up, aboutUp;
};

class BarStates : public BarTest, public ::testing::WithParamInterface<StateCase> { };

TEST_P(BarStates, PicturesIndicatorAndText)
{
    const StateCase& c = GetParam();
    ver_lang = c.lang ? LANG_ENG : LANG_CHS;
    doc->m_data.connected = c.connected;
    doc->m_data.unlocked = c.unlocked;
    Make();
    // Needed even on a new bar: Connect and Lock carry fixed pictures until this call picks them
    // from the language and the state.
    bar->UpdateConnectState();

    const ButtonPictures connect = bar->Button(BarButton::Connect)->Pictures();
    EXPECT_EQ(connect.up, c.connectUp);
    EXPECT_EQ(connect.down, c.connectDown);
    const ButtonPictures lock = bar->Button(BarButton::Lock)->Pictures();
    EXPECT_EQ(lock.up, c.lockUp);
    EXPECT_EQ(lock.down, c.lockDown);
    EXPECT_EQ(bar->Button(BarButton::Device)->Pictures().up, c.deviceUp);
    EXPECT_EQ(bar->Button(BarButton::System)->Pictures().up, c.systemUp);
    EXPECT_EQ(bar->Button(BarButton::Memory)->Pictures().up, c.memoryUp);
    EXPECT_EQ(bar->Button(BarButton::Rs232)->Pictures().up, c.rs232Up);
    EXPECT_EQ(bar->Button(BarButton::About)->Pictures().up, c.aboutUp);
    // Every picture is there to draw.
    for (BarButton b : {BarButton::Connect, BarButton::Device, BarButton::System, BarButton::Rs232,
                        BarButton::Lock, BarButton::Memory, BarButton::About})
        EXPECT_FALSE(bar->Button(b)->CurrentPicture().isNull()) << static_cast<int>(b);

    EXPECT_EQ(bar->Indicator()->isVisible(), c.connected != 0);
    // The place is checked online, the state in which the indicator is visible.
    if (c.connected) {
        EXPECT_EQ(bar->Indicator()->geometry(), QRect(20, 0, 44, 45));
    }
    // The text comes from the build's profile, not from ver_lang: the English cases expect the
    // same words as the Chinese ones.
    EXPECT_EQ(bar->StatusText()->text(),
              QString::fromUtf8(c.connected ? kCurrentProfile.onlineText : kCurrentProfile.offlineText));
}

// Connection and lock act separately. In Chinese, going online moves Connect from 326/333 to
// 340/341 and leaves Lock at 329/334; locking then moves Lock to 342/343. LockedOfflineEnglish
// pairs the offline Connect 354/355 with the locked 360/361.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarStates,
    ::testing::Values(StateCase{"StartChinese", 0, 0, 1, 326, 333, 329, 334, 327, 328, 339, 330, 370},
                      StateCase{"OnlineChinese", 0, 1, 1, 340, 341, 329, 334, 327, 328, 339, 330, 370},
                      StateCase{"LockedChinese", 0, 1, 0, 340, 341, 342, 343, 327, 328, 339, 330, 370},
                      StateCase{"OfflineEnglish", 1, 0, 1, 354, 355, 358, 359, 366, 368, 362, 364, 372},
                      StateCase{"OnlineEnglish", 1, 1, 1, 356, 357, 358, 359, 366, 368, 362, 364, 372},
                      StateCase{"LockedEnglish", 1, 1, 0, 356, 357, 360, 361, 366, 368, 362, 364, 372},
                      StateCase{"LockedOfflineEnglish", 1, 0, 0, 354, 355, 360, 361, 366, 368, 362, 364,
                                372}),
    [](const auto& info) { return std::string(info.param.name); });

// The three texts come from static functions, so no bar is made. They are compared with literals
// here, while the state cases compare the label with the profile itself.
TEST_F(BarTest, StartTextsInTheBuildLanguage)
{
    // The reference build's built-in texts are Chinese.
    if (kCurrentProfile.builtinLang != 0)
        GTEST_SKIP() << "build with English built-in texts";
    EXPECT_EQ(CDlgMenu::OfflineText(), QString::fromUtf8("离线"));
    EXPECT_EQ(CDlgMenu::OnlineText(), QString::fromUtf8("连线中"));
    EXPECT_EQ(CDlgMenu::ConnectingText(), QString::fromUtf8("正在连接..."));
}

// The constructor already follows the language for Device, which shows 366 at once, but gives
// Connect and Lock their Chinese pictures 326 and 329. The first update replaces these with 354
// and 358.
TEST_F(BarTest, BeforeTheFirstUpdateConnectAndLockAreChinese)
{
    // Must come before Make, since the constructor reads the language for the other buttons.
    ver_lang = LANG_ENG;
    Make();
    EXPECT_EQ(bar->Button(BarButton::Connect)->Pictures().up, 326);
    EXPECT_EQ(bar->Button(BarButton::Lock)->Pictures().up, 329);
    EXPECT_EQ(bar->Button(BarButton::Device)->Pictures().up, 366);
    bar->UpdateConnectState();
    EXPECT_EQ(bar->Button(BarButton::Connect)->Pictures().up, 354);
    EXPECT_EQ(bar->Button(BarButton::Lock)->Pictures().up, 358);
}

// Object names are the control ids written as text, and the program's view is searched for the bar
// by "324". The buttons touch: each is 65 wide and the next starts 65 further on, from 175 to 565,
// so the row ends at 630, left of the status text at 718.
TEST_F(BarTest, Layout)
{
    Make();
    EXPECT_EQ(bar->objectName(), "324");
    struct {
        BarButton b;
        const char* id;
        int x;
    } rows[] = {{BarButton::Connect, "1711", 175}, {BarButton::Device, "1712", 240},
                {BarButton::Memory, "1717", 305},  {BarButton::System, "1713", 370},
                {BarButton::Rs232, "1714", 435},   {BarButton::Lock, "1715", 500},
                {BarButton::About, "1728", 565}};
    for (const auto& r : rows) {
        EXPECT_EQ(bar->Button(r.b)->objectName(), r.id);
        EXPECT_EQ(bar->Button(r.b)->geometry(), QRect(r.x, 25, 65, 29)) << r.id;
    }
    EXPECT_EQ(bar->StatusText()->objectName(), "1795");
    EXPECT_EQ(bar->StatusText()->geometry(), QRect(718, 13, 96, 20));
    EXPECT_EQ(bar->Indicator()->objectName(), "1775");
}

TEST_F(BarTest, PressedButtonDrawsItsPressedPicture)
{
    Make();
    bar->UpdateConnectState();
    CPictureButton* b = bar->Button(BarButton::Device);
    const QImage up = b->CurrentPicture().toImage();
    // setDown changes the look without emitting a click, so no command runs. The picture must
    // follow from the down state alone, with no further update of the bar.
    b->setDown(true);
    const QImage down = b->CurrentPicture().toImage();
    EXPECT_EQ(down, plat::LoadBitmap(331).toImage());
    // Guards the check above: were both pictures the same, a button that ignored its down state
    // would pass.
    EXPECT_NE(up, down);
}

// The bar keeps only the part of its tall background picture it covers, and
// shows the same pixels as the whole picture drawn behind it; a bar made
// before the pictures are known finds them when it paints.
TEST_F(BarTest, BackgroundIsThePicturePartItCovers)
{
    // Both sides are brought to one pixel format, because images of different formats compare as
    // unequal even when they look the same.
    const QImage picture =
        PaintShellBitmap(kCurrentProfile, IDB_BAR_BACKGROUND).toImage().convertToFormat(QImage::Format_RGB32);
    for (bool painterLate : {false, true}) {
        if (painterLate)
            plat::ClearBitmapPainters();
        Make();
        // With the buttons, label and indicator hidden, the grab holds nothing but the background.
        for (QWidget* child : bar->findChildren<QWidget*>())
            child->hide();
        // Registered after the bar was built and before grab() paints it, so the bar has to look
        // for its picture again at paint time.
        if (painterLate)
            RegisterShellArt(kCurrentProfile);
        const QImage shot = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The bar covers the top left 850 by 55 pixels of a picture that is 945 by 362.
        EXPECT_EQ(shot, picture.copy(0, 0, 850, 55)) << "painter registered late: " << painterLate;
        bar.reset();
    }
}

TEST_F(BarTest, StatusTextOrangeOnBlack)
{
    doc->m_data.connected = 1;
    Make();
    bar->UpdateConnectState();
    const QImage shot = bar->grab().toImage();
    // Saved before the pixels are counted, so the picture is there to look at when a count fails.
    shot.save(ArtifactDir() + QStringLiteral("/button_bar_online.png"));
    const QRect r(718, 13, 96, 20);
    int orange = 0, black = 0;
    // bottom() and right() are the last row and column inside the rectangle, hence the <= in both
    // loops. Smoothed glyph edges blend with the background, so a pixel counts as orange within 24
    // of each channel, and more than five are enough. Black must fill over half of the 96 by 20
    // pixels, that is more than 960.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (std::abs(c.red() - 235) < 24 && std::abs(c.green() - 104) < 24 &&
                std::abs(c.blue() - 24) < 24)
                ++orange;
            if (c == Qt::black)
                ++black;
        }
    }
    EXPECT_GT(orange, 5);
    EXPECT_GT(black, r.width() * r.height() / 2);
}

// The artwork behind every picture id the bar can show: the size of a button,
// a pressed image that differs from the up image, the same picture each time.
TEST(BarArtwork, EveryPictureOfEveryProfile)
{
    // This test has no fixture, and pixmaps need the application first.
    App();
    const QList<int> ids = BarPictureIds();
    EXPECT_EQ(ids.size(), 36);
    for (const ModelProfile* prof : kAllProfiles) {
        for (int id : ids) {
            const QPixmap pm = PaintShellBitmap(*prof, id);
            // Stops at a missing picture, since the size and pixel checks after it would say
            // nothing useful.
            ASSERT_FALSE(pm.isNull()) << prof->buildName << " " << id;
            EXPECT_EQ(pm.size(), QSize(65, 29)) << id;
            // Painted twice and compared, so artwork that depends on chance or on what was drawn
            // before is caught.
            EXPECT_EQ(pm.toImage(), PaintShellBitmap(*prof, id).toImage()) << "reproducible " << id;
        }
        for (BarButton b : {BarButton::Connect, BarButton::Device, BarButton::System, BarButton::Rs232,
                            BarButton::Lock, BarButton::Memory, BarButton::About}) {
            // Seven buttons, two languages and two states give 28 pairs per profile, and in each
            // the press must be visible to the user.
            for (int lang : {0, 1}) {
                for (bool on : {false, true}) {
                    const ButtonPictures p = BarButtonPictures(b, lang, on);
                    EXPECT_NE(PaintShellBitmap(*prof, p.up).toImage(),
                              PaintShellBitmap(*prof, p.down).toImage())
                        << p.up << "/" << p.down;
                }
            }
        }
        // The background must be at least as large as the bar, which cuts its 850 by 55 part from
        // it. The indicator's size equals its place on the bar, so it is drawn unscaled.
        EXPECT_EQ(PaintShellBitmap(*prof, IDB_BAR_BACKGROUND).size(), QSize(945, 362));
        EXPECT_EQ(PaintShellBitmap(*prof, IDB_BAR_INDICATOR).size(), QSize(44, 45));
    }
    // The two states of Connect and of Lock look different.
    EXPECT_NE(PaintShellBitmap(kCurrentProfile, 326).toImage(),
              PaintShellBitmap(kCurrentProfile, 340).toImage());
    EXPECT_NE(PaintShellBitmap(kCurrentProfile, 329).toImage(),
              PaintShellBitmap(kCurrentProfile, 342).toImage());
}

// In the program: each button reaches its command.
class BarInProgram : public ::testing::Test {
protected:
    // The program is started here and not as a plain member, so the environment and the box
    // recorder exist before it runs. A failed ASSERT in SetUp makes the framework skip the test
    // body, so no test uses a null bar.
    void SetUp() override
    {
        run = std::make_unique<flowtest::RunningApp>();
        ASSERT_TRUE(run->started);
        bar = run->view()->findChild<CDlgMenu*>("324");
        ASSERT_NE(bar, nullptr);
    }
    // Ends the program while the environment and the recorder are still alive.
    void TearDown() override { run.reset(); }
    // A reference to the running program's own table, so a handler assigned through it replaces
    // the real command.
    ShellParts& parts() { return run->services().parts; }
    flowtest::TestEnv env;
    flowtest::BoxRecorder boxes;
    std::unique_ptr<flowtest::RunningApp> run;
    // Owned by the view, so it is valid while `run` is.
    CDlgMenu* bar = nullptr;
};

TEST_F(BarInProgram, PlacedOnTheViewAndOfflineAtStart)
{
    EXPECT_EQ(bar->geometry(), QRect(65, 1, 850, 55));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->Indicator()->isVisible());
    EXPECT_EQ(bar->StatusText()->text(), CDlgMenu::OfflineText());
    EXPECT_EQ(bar->Button(BarButton::Connect)->Pictures().up, ver_lang == LANG_ENG ? 354 : 326);
}

TEST_F(BarInProgram, ConnectWhileOfflineShowsConnectingFirst)
{
    QString textDuringFlow;
    bool painted = false;
    // The handler stands in for the blocking flow and looks at the label from inside it, which is
    // the moment the connecting text matters. If it did not run, the text would stay empty and the
    // comparison below would fail.
    parts()[ShellCommand::Connect] = [&](CVxMICView&) {
        textDuringFlow = bar->StatusText()->text();
        // What the user sees while the flow blocks: the painted label.
        painted = !bar->StatusText()->grab().isNull();
    };
    bool disconnected = false;
    // Shows that an offline click does not take the other branch as well.
    parts()[ShellCommand::Disconnect] = [&](CVxMICView&) { disconnected = true; };
    Click(bar->Button(BarButton::Connect));
    EXPECT_EQ(textDuringFlow, CDlgMenu::ConnectingText());
    EXPECT_TRUE(painted);
    EXPECT_FALSE(disconnected);
}

TEST_F(BarInProgram, ConnectWhileOnlineDisconnectsWithoutConnectingText)
{
    run->doc()->m_data.connected = 1;
    // Changing the document alone leaves the label as it was; this brings it to the online text
    // before the click.
    bar->UpdateConnectState();
    QString textDuringFlow;
    bool connectRan = false;
    parts()[ShellCommand::Connect] = [&](CVxMICView&) { connectRan = true; };
    parts()[ShellCommand::Disconnect] = [&](CVxMICView&) { textDuringFlow = bar->StatusText()->text(); };
    Click(bar->Button(BarButton::Connect));
    EXPECT_FALSE(connectRan);
    EXPECT_EQ(textDuringFlow, CDlgMenu::OnlineText());
}

TEST_F(BarInProgram, EachButtonReachesItsCommand)
{
    std::vector<std::string> ran;
    parts()[ShellCommand::DeviceSettings] = [&](CVxMICView&) { ran.push_back("device"); };
    parts()[ShellCommand::SystemConfig] = [&](CVxMICView&) { ran.push_back("system"); };
    parts()[ShellCommand::Rs232Setup] = [&](CVxMICView&) { ran.push_back("rs232"); };
    parts()[ShellCommand::ToggleLock] = [&](CVxMICView&) { ran.push_back("lock"); };
    parts()[ShellCommand::MemoryManager] = [&](CVxMICView&) { ran.push_back("memory"); };
    // Counted after the start, so boxes shown while starting do not matter; the same count at the
    // end means that no button raised a message.
    const size_t boxesBefore = boxes.calls.size();
    QString dialog;
    // About opens a dialog instead of going through the command table. The hook answers it at
    // once, so the test does not wait for a user.
    plat::SetModalDialogHook([&](QDialog& d) {
        dialog = d.objectName();
        ran.push_back("about");
        return plat::DlgOk;
    });
    for (BarButton b : {BarButton::Device, BarButton::System, BarButton::Rs232, BarButton::Lock,
                        BarButton::Memory, BarButton::About})
        Click(bar->Button(b));
    // Comparing the whole list catches a button wired to the wrong command, one that does nothing
    // and one that fires twice.
    EXPECT_EQ(ran, (std::vector<std::string>{"device", "system", "rs232", "lock", "memory", "about"}));
    EXPECT_EQ(dialog, "100");
    EXPECT_EQ(boxes.calls.size(), boxesBefore);
}

}  // namespace
