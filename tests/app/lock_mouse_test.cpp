// The panel lock worked with the mouse as a user works it: the Lock button of
// the real button bar and the OK, Cancel and mask boxes of the real password
// dialog are clicked with mouse events that go through the window system's
// input path (modality, grabs and window hit-testing included), online and
// offline, with and without a mask box ticked, and also when a widget beneath
// the dialog was left holding the mouse (as a drag on a page holds it).
#include "lock_harness.h"

#include "UnitSimProcess.h"

#include "CDlgLock.h"
#include "CDlgMenu.h"
#include "LockFlow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using locktest::Log;
using locktest::PortEnv;
using locktest::RunningApp;
using unitsim::UnitSimProcess;

constexpr int kUnitPort = 4;

// A left click at the middle of `w`, delivered to its window as the window
// system delivers one.
void Click(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    QWidget* top = w->window();
    ASSERT_NE(top->windowHandle(), nullptr);
    const QPoint at = w->mapTo(top, w->rect().center());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

struct Walk {
    const char* what;
    bool online;
    int tick;          // mask box to tick in the first step, 0 for none
    bool okFirst;      // OK (else Cancel) in the first step
    bool grabBeneath;  // a widget of the main window holds the mouse when the dialog opens
};

class LockMouseTest : public ::testing::TestWithParam<Walk> {
protected:
    void SetUp() override
    {
        m_unit.UseAsPort(kUnitPort);
        m_env.StartOn(kUnitPort);
        m_run = std::make_unique<RunningApp>([](ShellParts& p) {
            p.makeButtonBar = nullptr;  // the real bar
        });
        ASSERT_TRUE(m_run->started);
        if (GetParam().online) {
            ASSERT_EQ(m_run->data().ConnectDevice(), 0);
        }
        // Real dialogs; the result boxes are only recorded.
        plat::SetModalDialogHook({});
        plat::SetMessageBoxHook([](const plat::MessageBoxCall& c) {
            Log().boxes.push_back(c);
            return static_cast<int>(plat::IdOk);
        });
        m_run->view()->window()->activateWindow();
        QApplication::processEvents();
        Log().Clear();
    }
    void TearDown() override
    {
        plat::SetMessageBoxHook({});
        m_run.reset();
    }

    // Works each step of the dialog as it opens; returns the steps seen.
    std::vector<int> Operate(const std::function<void()>& start)
    {
        const Walk w = GetParam();
        std::vector<int> seen;
        QTimer driver;
        driver.setInterval(10);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<CDlgLock*>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible() || dlg->property("handled").toBool())
                return;
            dlg->setProperty("handled", true);
            seen.push_back(dlg->Mode());
            // Shown and laid out, as a user first sees it.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg));
            QApplication::processEvents();
            if (dlg->Mode() == CDlgLock::ModeLock && w.tick)
                Click(dlg->Control(w.tick));
            QTest::keyClicks(dlg->PasswordEdit(), QStringLiteral("ab12"));
            const bool ok = dlg->Mode() == CDlgLock::ModeLock ? w.okFirst : true;
            QPushButton* button = qobject_cast<QPushButton*>(dlg->Control(ok ? 1 : 2));
            Click(button);
            if (dlg->isVisible()) {
                ADD_FAILURE() << "the click on " << (ok ? "OK" : "Cancel") << " in step " << int(dlg->Mode())
                              << " was lost";
                dlg->reject();  // let the flow end
            }
        });
        driver.start();
        start();
        driver.stop();
        return seen;
    }

    PortEnv m_env;
    UnitSimProcess m_unit{UNITSIM_PATH};
    std::unique_ptr<RunningApp> m_run;
};

TEST_P(LockMouseTest, ClicksOnTheDialogGoOnOrStopTheFlow)
{
    const Walk w = GetParam();
    CVxDATA& data = m_run->data();
    CDlgMenu* bar = m_run->view()->findChild<CDlgMenu*>(QStringLiteral("324"));
    ASSERT_NE(bar, nullptr);
    QWidget* beneath = m_run->view();

    const std::vector<int> seen = Operate([&] {
        if (w.grabBeneath) {
            // A drag left unfinished beneath the dialog holds the mouse.
            beneath->grabMouse();
            ASSERT_EQ(QWidget::mouseGrabber(), beneath);
            m_run->view()->Run(ShellCommand::ToggleLock);
        } else {
            Click(bar->Button(BarButton::Lock));
        }
    });
    if (QWidget::mouseGrabber() == beneath)
        beneath->releaseMouse();

    if (!w.okFirst) {
        EXPECT_EQ(seen, (std::vector<int>{CDlgLock::ModeLock}));
        EXPECT_TRUE(Log().boxes.empty());
        EXPECT_EQ(data.unlocked, 1);
    } else {
        EXPECT_EQ(seen, (std::vector<int>{CDlgLock::ModeLock, CDlgLock::ModeConfirm}));
        ASSERT_EQ(Log().boxes.size(), 1u);
        if (w.online) {
            EXPECT_EQ(Log().boxes[0].text, LangStr(1302));
            EXPECT_EQ(data.unlocked, 0);
        } else {
            EXPECT_EQ(Log().boxes[0].text, LangStr(1101));
            EXPECT_EQ(data.unlocked, 1);
        }
    }
    if (w.tick) {
        EXPECT_EQ(data.mic_lockedit & 1, 1) << "the ticked box reached the edit mask";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walks, LockMouseTest,
    ::testing::Values(Walk{"offline_ok", false, 0, true, false},
                      Walk{"offline_ok_ticked", false, IDC_LOCK_MIC_VOLUME, true, false},
                      Walk{"offline_cancel", false, 0, false, false},
                      Walk{"offline_cancel_ticked", false, IDC_LOCK_MIC_VOLUME, false, false},
                      Walk{"online_ok", true, 0, true, false},
                      Walk{"online_ok_ticked", true, IDC_LOCK_MIC_VOLUME, true, false},
                      Walk{"online_cancel", true, 0, false, false},
                      Walk{"online_cancel_ticked", true, IDC_LOCK_MIC_VOLUME, false, false},
                      Walk{"offline_ok_grab_beneath", false, IDC_LOCK_MIC_VOLUME, true, true},
                      Walk{"online_cancel_grab_beneath", true, 0, false, true}),
    [](const ::testing::TestParamInfo<Walk>& i) { return std::string(i.param.what); });

}  // namespace
