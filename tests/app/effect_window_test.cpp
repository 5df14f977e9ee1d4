// The effect panel in the program's main window: the view makes the real
// panel in its place, and after connecting to the emulated unit the panel
// shows the unit's effect. Leaves a picture of the window.
#include "flow_harness.h"

#include "CDlgMicEffect.h"
#include "CMainFrame.h"
#include "ShellTestSupport.h"
#include "UnitSimProcess.h"

#include <QComboBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(EffectPanelInMainWindow, SitsInItsPlaceAndShowsTheConnectedUnit)
{
    flowtest::TestEnv env;
    flowtest::BoxRecorder boxes;
    unitsim::UnitSimProcess unit(UNITSIM_PATH);
    unit.UseAsPort(1);
    ver_lang = LANG_CHS;
    flowtest::RunningApp app;
    ASSERT_TRUE(app.started);
    auto* panel = dynamic_cast<CDlgMicEffect*>(app.view()->EffectPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(562, 379, 434, 312));
    EXPECT_TRUE(panel->isVisible());

    app.view()->Run(ShellCommand::Connect);
    ASSERT_EQ(app.doc()->m_data.connected, 1);
    const CVxDATA& d = app.doc()->m_data;
    EXPECT_GT(panel->ParamList()->topLevelItemCount(), 0);
    EXPECT_EQ(panel->EchoCombo()->isEnabled(), (d.mic_lockmask & 0x10) == 0);

    QApplication::processEvents();
    const QImage shot = app.view()->window()->grab().toImage();
    const QString dir = ArtifactsDir();
    ASSERT_FALSE(dir.isEmpty());
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/effect_main_window.png")));
    app.doc()->m_data.DisConnectDevice();
}

}  // namespace
