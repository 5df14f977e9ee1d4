// The microphone effect panel against the emulated unit on a pseudo-terminal:
// a type choice runs the effect select, and the panel shows the parameters
// the unit sent back; the mix message reaches the unit under the previous
// select byte; a select the unit leaves unanswered keeps the old values.
#include "effect_harness.h"

#include "ComboMouse.h"

#include "EffectChoice.h"
#include "ParamIds.h"
#include "Transaction.h"
#include "UnitSim.h"
#include "UnitSimProcess.h"

#include <QComboBox>
#include <QTreeWidget>

namespace {

using unitsim::UnitOnPort;
using unitsim::UnitSimProcess;
using Bytes = std::vector<uint8_t>;

class EffectPanelOnUnit : public efftest::PanelFixture {
public:
    // The unit's own effect parameters: Direct Volume 55, Echo Time 30,
    // Rev Time 40.
    static void GiveUnitEffect(UnitSimProcess& u)
    {
        const auto lines = u.Command("ops get effect");
        ASSERT_FALSE(lines.empty());
        Bytes eff = unitsim::FromHex(lines[0].substr(4));
        eff.resize(58, 0);
        eff[13] = 55;
        eff[34] = 30;
        eff[15] = 40;
        ASSERT_EQ(u.Command("ops put effect " + unitsim::Hex(eff)), std::vector<std::string>{"OK"});
    }
    void Connect() { ASSERT_EQ(d().ConnectDevice(), LINK_OK); }
    void TearDown() override
    {
        if (d().connected)
            d().DisConnectDevice();
        efftest::PanelFixture::TearDown();
    }
    QString Shown(int param)
    {
        for (int r = 0; r < panel().ParamList()->topLevelItemCount(); ++r)
            if (d().mic_GetSubFix(d().eff_type, r) == param)
                return panel().ParamList()->topLevelItem(r)->text(1);
        return QStringLiteral("(not listed)");
    }
    void Choose(QComboBox* combo, int row)
    {
        combo->setCurrentIndex(row);
        emit combo->activated(row);
    }
};

TEST_F(EffectPanelOnUnit, ChosenTypeShowsTheParametersTheUnitSends)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    GiveUnitEffect(port.unit());
    d().eff_type = 0x20;
    d().eff_mix = 0;
    Connect();
    Reload();
    port.unit().Clear();

    Choose(panel().ReverbCombo(), 3);  // Short Room C beside the echo
    EXPECT_EQ(d().eff_type, 0x23);
    EXPECT_EQ(d().eff_mix, 10);
    EXPECT_EQ(d().sub_val[0], 55);
    EXPECT_EQ(d().sub_val[1], 30);
    EXPECT_EQ(d().sub_val[33], 40);
    EXPECT_EQ(Shown(0), "55%");
    EXPECT_EQ(Shown(1), "300ms");
    EXPECT_EQ(Shown(33), "4.0s");
    EXPECT_EQ(panel().ValueFader().GetPos(), 55);

    // The unit saw the select frame, and took the mix under the old select.
    const auto frames = port.unit().Frames();
    EXPECT_NE(std::find(frames.begin(), frames.end(), Bytes{0x57, 0x20, 0x00, 0x23}), frames.end());
    EXPECT_TRUE(UnitSimProcess::WaitFor(
        [&] {
            for (const Bytes& m : port.unit().Messages())
                if (m == Bytes{0x57, 0x20, 0x0A, 0x0A})
                    return true;
            return false;
        },
        3000));
}

TEST_F(EffectPanelOnUnit, UnansweredSelectKeepsTheValues)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    GiveUnitEffect(port.unit());
    d().eff_type = 0x20;
    d().sub_val[0] = 11;
    d().sub_val[1] = 12;
    Connect();
    Reload();
    // The unit acknowledges the select but never sends the effect block (the
    // mix message queued just before is the first transaction withheld).
    port.unit().WithholdStep(2, 2);
    Choose(panel().ReverbCombo(), 3);
    EXPECT_EQ(d().eff_type, 0x23);
    EXPECT_EQ(d().sub_val[0], 11);
    EXPECT_EQ(d().sub_val[1], 12);
    EXPECT_EQ(Shown(0), "11%");
    EXPECT_EQ(Shown(1), "120ms");
}

TEST_F(EffectPanelOnUnit, ValueEditsReachTheUnit)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    d().eff_type = 0x2A;
    Connect();
    Reload();
    port.unit().Clear();
    panel().ParamList()->setCurrentItem(panel().ParamList()->topLevelItem(1));
    panel().OnClickParamList();
    ASSERT_EQ(d().eff_cursub, 1);
    panel().OnClickInParamValue(20, 60);
    panel().OnClickPitInPitch(9);
    EXPECT_TRUE(UnitSimProcess::WaitFor(
        [&] {
            const auto m = port.unit().Messages();
            return std::find(m.begin(), m.end(), Bytes{0x57, 0x2A, 0x10, 60}) != m.end() &&
                   std::find(m.begin(), m.end(), Bytes{0x55, 0x19, 9}) != m.end();
        },
        3000));
}

// An entry clicked in a type list's drop-down is the type the unit is told
// to select, from either list and either way (switching an effect on, to
// another type and off).
TEST_F(EffectPanelOnUnit, TypeClickedInTheDropDownReachesTheUnit)
{
    struct Case {
        const char* what;
        bool echoList;
        BYTE before;
        int row;
        BYTE after;
        int mix;
    };
    const Case cases[] = {
        {"reverb on beside the echo", false, 0x20, 3, 0x23, 10},
        {"echo type with reverb off", true, 0x20, 2, 0x60, 0},
        {"echo off beside the reverb", true, 0x23, 0, 0x03, 20},
        {"reverb off beside the echo", false, 0x23, 0, 0x20, 0},
        {"echo on beside the reverb", true, 0x03, 1, 0x23, 10},
        {"another reverb type", false, 0x23, 5, 0x25, 10},
    };
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    Connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d().eff_type = c.before;
        d().eff_mix = 10;
        Reload();
        port.unit().Clear();
        QComboBox* list = c.echoList ? panel().EchoCombo() : panel().ReverbCombo();
        ASSERT_TRUE(mousetest::ChooseByMouse(list, c.row));
        EXPECT_EQ(d().eff_type, c.after);
        EXPECT_EQ(d().eff_mix, c.mix);
        EXPECT_EQ(list->currentIndex(), c.row);
        const auto frames = port.unit().Frames();
        EXPECT_NE(std::find(frames.begin(), frames.end(), Bytes{0x57, c.before, 0x00, c.after}),
                  frames.end());
    }
}

}  // namespace
