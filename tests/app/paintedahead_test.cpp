// Pictures painted ahead on worker threads: handed out once, waited for
// while a worker paints them, painted where they are asked for otherwise;
// and the program's first window asks for every picture start-up paints
// ahead, and looks the same as when it paints them itself.
#include "CMainFrame.h"
#include "CVxMICApp.h"
#include "FirstWindowArt.h"
#include "ModelProfile.h"
#include "PaintedAhead.h"
#include "ResourceBitmaps.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A painter that notes where it ran; id 7 takes a while.
std::atomic<int> g_calls{0};
std::atomic<int> g_callsOnMain{0};
std::atomic<bool> g_slowStarted{false};

QPixmap Painter(const ModelProfile&, int id)
{
    ++g_calls;
    if (QThread::currentThread() == qApp->thread())
        ++g_callsOnMain;
    if (id == 7) {
        g_slowStarted = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    QPixmap pm(4, 4);
    pm.fill(QColor(id, 0, 0));
    return pm;
}

class PaintedAheadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApp();
        g_calls = 0;
        g_callsOnMain = 0;
        g_slowStarted = false;
    }
    static QRgb Colour(const QPixmap& pm) { return pm.toImage().pixel(0, 0); }
};

TEST_F(PaintedAheadTest, HandedOutOnceThenPaintedWhereAsked)
{
    const ModelProfile& p = kProfileVeltro11;
    PaintedAhead ahead({{&p, 1, Painter}, {&p, 2, Painter}}, 2);
    // Workers paint both, none on the main thread.
    for (int i = 0; i < 400 && g_calls < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(g_calls, 2);
    EXPECT_EQ(Colour(PaintedAhead::TakeOrPaint(p, 1, Painter)), QColor(1, 0, 0).rgb());
    EXPECT_EQ(g_callsOnMain, 0);
    EXPECT_EQ(ahead.Untaken(), std::vector<int>{2});

    struct Case {
        const ModelProfile* profile;
        int id;
    };
    // Handed out already; never painted ahead; painted ahead for another profile.
    for (const Case& c : {Case{&p, 1}, Case{&p, 3}, Case{&kProfileOrvane10, 2}}) {
        SCOPED_TRACE(c.id);
        const int before = g_callsOnMain;
        EXPECT_EQ(Colour(PaintedAhead::TakeOrPaint(*c.profile, c.id, Painter)), QColor(c.id, 0, 0).rgb());
        EXPECT_EQ(g_callsOnMain, before + 1);
    }
    EXPECT_EQ(ahead.Untaken(), std::vector<int>{2});
}

TEST_F(PaintedAheadTest, WaitsForAPictureBeingPainted)
{
    const ModelProfile& p = kProfileVeltro11;
    PaintedAhead ahead({{&p, 7, Painter}}, 1);
    while (!g_slowStarted)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Colour(PaintedAhead::TakeOrPaint(p, 7, Painter)), QColor(7, 0, 0).rgb());
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_callsOnMain, 0);
    EXPECT_TRUE(ahead.Untaken().empty());
}

TEST_F(PaintedAheadTest, WithoutWorkersOrWhileAnotherSetRunsEverythingIsPaintedWhereAsked)
{
    const ModelProfile& p = kProfileVeltro11;
    {
        // No worker: the job is left to the one who asks.
        PaintedAhead none({{&p, 1, Painter}}, 0);
        EXPECT_EQ(Colour(PaintedAhead::TakeOrPaint(p, 1, Painter)), QColor(1, 0, 0).rgb());
        EXPECT_EQ(g_callsOnMain, 1);
        EXPECT_TRUE(none.Untaken().empty());
    }
    PaintedAhead first({{&p, 1, Painter}}, 1);
    PaintedAhead second({{&p, 2, Painter}}, 1);
    EXPECT_TRUE(second.Untaken().empty());
    EXPECT_EQ(Colour(PaintedAhead::TakeOrPaint(p, 2, Painter)), QColor(2, 0, 0).rgb());
    EXPECT_EQ(g_callsOnMain, 2);
}

TEST_F(PaintedAheadTest, PicturesNobodyTakesAreDroppedAtTheEnd)
{
    const ModelProfile& p = kProfileVeltro11;
    {
        PaintedAhead ahead({{&p, 7, Painter}, {&p, 1, Painter}}, 2);
        while (!g_slowStarted)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(ahead.Untaken(), (std::vector<int>{7, 1}));
    }
    // Gone with the set: asked for now, it is painted here.
    const int before = g_callsOnMain;
    PaintedAhead::TakeOrPaint(p, 7, Painter);
    EXPECT_EQ(g_callsOnMain, before + 1);
}

// The program started offline, as a new user's first start, and its window
// painted.
QImage FirstWindow()
{
    AppServices services;
    services.port.createTTYInfo = [] { return -1; };
    CVxMICApp app(services);
    EXPECT_TRUE(app.InitInstance({}));
    QApplication::processEvents();
    const QImage shot = app.Frame()->grab().toImage();
    app.ExitInstance();
    return shot;
}

TEST(FirstWindowArt, EveryPicturePaintedAheadIsShownAndTheWindowLooksTheSame)
{
    EnsureQtApp();
    UiRecorder ui;
    QImage withAhead;
    {
        TempSettings settings;
        plat::ClearBitmapPainters();
        PaintedAhead ahead(FirstWindowPictures(kCurrentProfile, kCurrentProfile.startVerLang != 0), 2);
        withAhead = FirstWindow();
        EXPECT_TRUE(ahead.Untaken().empty()) << "painted ahead but not shown: " << ahead.Untaken().front();
    }
    TempSettings settings;
    plat::ClearBitmapPainters();
    EXPECT_EQ(withAhead, FirstWindow());
    plat::ClearBitmapPainters();
}

}  // namespace
