// The device settings dialog offline: what Enter makes of typed text in each
// value edit (and the message each change queues), the arrow paths with the
// values that follow a maximum, the lock conditions, the lists and option
// combos, Enter never closing the dialog, the page refresh after the dialog,
// and a picture of the dialog in both languages.
#include "config_harness.h"
#include "lock_harness.h"

#include "CDlgConfig.h"
#include "CSpinEdit.h"
#include "ChannelPageTemplate.h"
#include "ConfigFields.h"
#include "FreqTables.h"
#include "LinkGlobals.h"
#include "ModelProfile.h"
#include "ConfigFile.h"
#include "ParamIds.h"
#include "PcFile.h"
#include "Profile.h"
#include "SendRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include "SettingsReport.h"
#include "ShellTestSupport.h"
#include "SettingsFaults.h"
#include "ModelProfile.h"

#include <gtest/gtest.h>
#include <QFile>
#include <cstring>
#include <sys/stat.h>

namespace {

using Bytes = std::vector<uint8_t>;

// The dialog works directly on `d`, the data model of the environment. A test therefore sets `d`,
// opens the dialog, acts on its controls and reads `d` again, with no step of applying in between.
class ConfigDialogTest : public ::testing::Test, protected configtest::ConfigEnv {
protected:
    // Shown with show() and not run modally, so the test keeps control. The pending events are
    // handled before it returns, so visibility and layout are settled when a test looks at them.
    // The caller owns the dialog.
    std::unique_ptr<CDlgConfig> Open()
    {
        auto dlg = std::make_unique<CDlgConfig>(&d, nullptr);
        dlg->show();
        QApplication::processEvents();
        return dlg;
    }
    // Null when the control with this id is not a line edit, as Spin is for a control that is not
    // an arrow pair.
    static QLineEdit* Edit(CDlgConfig& dlg, int id) { return qobject_cast<QLineEdit*>(dlg.Control(id)); }
    static CUpDown* Spin(CDlgConfig& dlg, int id) { return qobject_cast<CUpDown*>(dlg.Control(id)); }
    // setText only replaces the text; the value is taken over at the Return key. The tests rely on
    // this gap to put text into an edit without committing it.
    static void Type(CDlgConfig& dlg, int editId, const QString& text)
    {
        QLineEdit* e = Edit(dlg, editId);
        e->setFocus();
        e->setText(text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The message the last change of parameter `id` queues.
    Bytes Message(int id)
    {
        // The message is built from what the model holds now and is written to a buffer inside
        // `d`, so the bytes are copied out before another build reuses it.
        const int n = d.BuildParamMessage(id, 0);
        return Bytes(d.msgbuf, d.msgbuf + n);
    }
};

// One edit, the text typed into it, and all that must follow: the stored value, the text shown
// afterwards and the bytes for the unit.
struct EnterCase {
    const char* name;
    int editId;
    // Runs on a freshly initialised model before the dialog opens, for cases that depend on
    // another value such as a maximum or the exciter limit.
    std::function<void(CVxDATA&)> setup;
    const char* typed;
    // A pointer to member lets one table and one loop cover every value of the model.
    int CVxDATA::*field;
    int value;
    const char* shown;
    Bytes message;
};

// Typed text is read as a number, turned into the stored value by the field's rule, limited to its
// range and written back in the field's own format. The text shown can therefore differ from the
// text typed.
TEST_F(ConfigDialogTest, EnterConvertsTypedTextByTheFieldsRule)
{
    const auto none = [](CVxDATA&) {};
    // Some values traced. Gate -55 lies between -60 (2) and -54 (3) and takes the lower one.
    // Filter 95 gives 95 / 10 - 1 = 8, shown as 90Hz. Microphone volumes add 26, so 6 dB is 32 and
    // -6 dB is 20; effect, music and centre volumes add 30, so -12 dB is 18. Exciter levels add
    // 24, so -14 dB is 10. A sub volume keeps its dB and adds 30 in the message, so 5 goes out as
    // 0x23.
    const std::vector<EnterCase> cases = {
        // noise gates: -66 dB and above in 6 dB steps, below that the floor
        {"gate floor", IDC_CFG_MIC_GATE, none, "-90", &CVxDATA::mic_gate, 0, "-90dB", {0x53, 0x08, 0x00}},
        {"gate -67", IDC_CFG_MIC_GATE, none, "-67", &CVxDATA::mic_gate, 0, "-90dB", {0x53, 0x08, 0x00}},
        {"gate -66", IDC_CFG_MIC_GATE, none, "-66", &CVxDATA::mic_gate, 1, "-66dB", {0x53, 0x08, 0x01}},
        {"gate top", IDC_CFG_MIC_GATE, none, "0", &CVxDATA::mic_gate, 8, "-24dB", {0x53, 0x08, 0x08}},
        {"gate truncates",
         IDC_CFG_MUSIC_GATE,
         none,
         "-55",
         &CVxDATA::music_gate,
         2,
         "-60dB",
         {0x55, 0x08, 0x02}},
        {"gate mute text counts by its number",
         IDC_CFG_MUSIC_GATE,
         none,
         "-60 mute",
         &CVxDATA::music_gate,
         2,
         "-60dB",
         {0x55, 0x08, 0x02}},
        // filters: 10 Hz steps from 20 Hz, below that off
        {"filter 10", IDC_CFG_MIC_HPF, none, "10", &CVxDATA::mic_hpf, 0, "OFF", {0x53, 0x12, 0x00}},
        {"filter 20", IDC_CFG_MIC_HPF, none, "20", &CVxDATA::mic_hpf, 1, "20Hz", {0x53, 0x12, 0x01}},
        {"filter 1000", IDC_CFG_MIC_HPF, none, "1000", &CVxDATA::mic_hpf, 19, "200Hz", {0x53, 0x12, 0x13}},
        {"lowcut 95",
         IDC_CFG_MUSIC_LOWCUT,
         none,
         "95Hz",
         &CVxDATA::music_lowcut,
         8,
         "90Hz",
         {0x55, 0x12, 0x08}},
        // volumes: dB with their offsets, text with an m is mute
        {"mic max mute", IDC_CFG_MIC_MAX, none, "mute", &CVxDATA::mic_maxvol, 0, "MUTE", {0x53, 0xDE, 0x00}},
        {"mic max 6", IDC_CFG_MIC_MAX, none, "6", &CVxDATA::mic_maxvol, 32, "6dB", {0x53, 0xDE, 0x20}},
        {"mic max below", IDC_CFG_MIC_MAX, none, "-40", &CVxDATA::mic_maxvol, 0, "MUTE", {0x53, 0xDE, 0x00}},
        {"mic max M anywhere",
         IDC_CFG_MIC_MAX,
         none,
         "3 dBM",
         &CVxDATA::mic_maxvol,
         0,
         "MUTE",
         {0x53, 0xDE, 0x00}},
        {"mic init up to max",
         IDC_CFG_MIC_INIT,
         [](CVxDATA& x) { x.mic_maxvol = 20; },
         "6",
         &CVxDATA::mic_initvol,
         20,
         "-6dB",
         {0x53, 0xDB, 0x14}},
        {"effect max 0", IDC_CFG_EFF_MAX, none, "0", &CVxDATA::eff_maxvol, 30, "0dB", {0x53, 0xEE, 0x1E}},
        {"effect init -12",
         IDC_CFG_EFF_INIT,
         none,
         "-12",
         &CVxDATA::eff_initvol,
         18,
         "-12dB",
         {0x53, 0xEB, 0x12}},
        {"music init -10",
         IDC_CFG_MUSIC_INIT,
         none,
         "-10",
         &CVxDATA::music_initvol,
         20,
         "-10dB",
         {0x55, 0xDB, 0x14}},
        {"music max Mute",
         IDC_CFG_MUSIC_MAX,
         none,
         "Mute",
         &CVxDATA::music_maxvol,
         0,
         "MUTE",
         {0x55, 0xDE, 0x00}},
        {"centre max 0",
         IDC_CFG_CENTER_MAX,
         none,
         "0",
         &CVxDATA::center_maxvol,
         30,
         "0dB",
         {0x53, 0x35, 0x1E}},
        {"centre init mute",
         IDC_CFG_CENTER_INIT,
         none,
         "m",
         &CVxDATA::center_initvol,
         0,
         "MUTE",
         {0x53, 0x34, 0x00}},
        // sub volumes in dB, -20 is mute, sent with 30 added
        {"sub max -25", IDC_CFG_SUB_MAX, none, "-25", &CVxDATA::sub_maxvol, -20, "MUTE", {0x55, 0xEE, 0x0A}},
        {"sub max 5", IDC_CFG_SUB_MAX, none, "5", &CVxDATA::sub_maxvol, 5, "5dB", {0x55, 0xEE, 0x23}},
        {"sub max 40", IDC_CFG_SUB_MAX, none, "40", &CVxDATA::sub_maxvol, 10, "10dB", {0x55, 0xEE, 0x28}},
        {"sub init mute",
         IDC_CFG_SUB_INIT,
         none,
         "MUTE",
         &CVxDATA::sub_initvol,
         -20,
         "MUTE",
         {0x55, 0xEB, 0x0A}},
        {"sing up to sub max",
         IDC_CFG_SING_SUB,
         none,
         "3",
         &CVxDATA::sub_singvol,
         0,
         "0dB",
         {0x55, 0xF5, 0x1E}},
        {"disc -7", IDC_CFG_DISC_SUB, none, "-7", &CVxDATA::sub_discvol, -7, "-7dB", {0x55, 0xF6, 0x17}},
        // exciter
        {"threshold under limit 10",
         IDC_CFG_EXC_THRESHOLD,
         [](CVxDATA& x) { x.exc_limit = 10; },
         "0",
         &CVxDATA::exc_threshold,
         10,
         "-14dB",
         {0x55, 0x59, 0x0A}},
        {"threshold cap 14",
         IDC_CFG_EXC_THRESHOLD,
         [](CVxDATA& x) { x.exc_limit = 24; },
         "0",
         &CVxDATA::exc_threshold,
         14,
         "-10dB",
         {0x55, 0x59, 0x0E}},
        {"threshold ignores m",
         IDC_CFG_EXC_THRESHOLD,
         [](CVxDATA& x) { x.exc_limit = 24; },
         "-20 m",
         &CVxDATA::exc_threshold,
         4,
         "-20dB",
         {0x55, 0x59, 0x04}},
        {"limit 0", IDC_CFG_EXC_LIMIT, none, "0", &CVxDATA::exc_limit, 24, "0dB", {0x55, 0x5D, 0x18}},
        {"limit floor", IDC_CFG_EXC_LIMIT, none, "-30", &CVxDATA::exc_limit, 0, "-24dB", {0x55, 0x5D, 0x00}},
        {"intensity 150",
         IDC_CFG_EXC_INTENSITY,
         none,
         "150",
         &CVxDATA::exc_intensity,
         100,
         "100%",
         {0x55, 0x5B, 0x64}},
        {"intensity 50%",
         IDC_CFG_EXC_INTENSITY,
         none,
         "50%",
         &CVxDATA::exc_intensity,
         50,
         "50%",
         {0x55, 0x5B, 0x32}},
        {"attack 200", IDC_CFG_EXC_ATTACK, none, "200", &CVxDATA::exc_attack, 127, "127", {0x55, 0x5E, 0x7F}},
        {"release -5", IDC_CFG_EXC_RELEASE, none, "-5", &CVxDATA::exc_release, 0, "0", {0x55, 0x5F, 0x00}},
        // numbers far beyond any int saturate instead of wrapping
        {"huge volume",
         IDC_CFG_MIC_MAX,
         none,
         "99999999999999999999999",
         &CVxDATA::mic_maxvol,
         32,
         "6dB",
         {0x53, 0xDE, 0x20}},
        {"huge negative gate",
         IDC_CFG_MIC_GATE,
         none,
         "-99999999999999999999",
         &CVxDATA::mic_gate,
         0,
         "-90dB",
         {0x53, 0x08, 0x00}},
        {"huge filter",
         IDC_CFG_MUSIC_LOWCUT,
         none,
         "2147483647",
         &CVxDATA::music_lowcut,
         19,
         "200Hz",
         {0x55, 0x12, 0x13}},
        {"huge threshold",
         IDC_CFG_EXC_THRESHOLD,
         [](CVxDATA& x) { x.exc_limit = 24; },
         "2147483647",
         &CVxDATA::exc_threshold,
         14,
         "-10dB",
         {0x55, 0x59, 0x0E}},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same model, so a maximum lowered by one case cannot limit the
        // next.
        d.InitData();
        // Set after InitData, which starts the model anew, and before the dialog opens. Type 6 is
        // one that has the centre group two of the cases use.
        d.dev_type = 6;
        // Must run before the dialog opens, because the edits and the arrow ranges are filled from
        // the model at that time.
        c.setup(d);
        auto dlg = Open();
        Type(*dlg, c.editId, QString::fromUtf8(c.typed));
        EXPECT_EQ(d.*c.field, c.value);
        EXPECT_EQ(Edit(*dlg, c.editId)->text(), QString::fromUtf8(c.shown));
        // The arrows keep a position of their own. If it did not follow the typed value, the next
        // arrow click would step from the old one.
        EXPECT_EQ(Spin(*dlg, FindConfigField(c.editId)->spinId)->Pos(), c.value);
        // The id comes from the field table, so the case also checks that edit, arrows and
        // parameter belong together there.
        EXPECT_EQ(Message(FindConfigField(c.editId)->paramId), c.message);
        EXPECT_TRUE(dlg->isVisible()) << "Enter never closes the dialog";
    }
}

// Text with no number in it is not taken as zero. The stored value stays, the edit goes back to
// showing it, and nothing is sent to the unit. Zero would be a real change here, for instance a
// release time of 40 falling to 0.
TEST_F(ConfigDialogTest, TypedTextWithoutANumberChangesNothing)
{
    struct NoNumberCase {
        const char* name;
        int editId;
        const char* typed;
        int CVxDATA::*field;
        int value;  // stored before, and still after
        const char* shown;
    };
    const NoNumberCase cases[] = {
        {"letters in a plain value", IDC_CFG_EXC_RELEASE, "abc", &CVxDATA::exc_release, 40, "40"},
        {"empty plain value", IDC_CFG_EXC_ATTACK, "", &CVxDATA::exc_attack, 12, "12"},
        {"unit alone in a gate", IDC_CFG_MIC_GATE, "dB", &CVxDATA::mic_gate, 3, "-54dB"},
        {"unit alone in a filter", IDC_CFG_MIC_HPF, "Hz", &CVxDATA::mic_hpf, 8, "90Hz"},
        {"sign alone in a percentage", IDC_CFG_EXC_INTENSITY, "-", &CVxDATA::exc_intensity, 50, "50%"},
        {"letters without m in a volume", IDC_CFG_MIC_INIT, "loud", &CVxDATA::mic_initvol, 20, "-6dB"},
    };
    std::vector<int> sent;
    // Keeps the parameter ids alone, which is enough to tell whether something was sent and how
    // many times.
    SetParamSendRecorder([&sent](int id, const BYTE*, int) { sent.push_back(id); });
    for (const NoNumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        d.InitData();
        d.dev_type = 6;
        // Stored before the dialog opens, so that the edit and the arrows start from it. None of
        // these values is the bottom of its range, so a reset to the lowest value would be
        // noticed.
        d.*c.field = c.value;
        auto dlg = Open();
        // Whatever opening the dialog sent does not count; from here on the list shows what the
        // typing causes.
        sent.clear();
        Type(*dlg, c.editId, QString::fromUtf8(c.typed));
        EXPECT_EQ(d.*c.field, c.value);
        // The typed letters are gone: the edit was written again from the stored value, so the
        // user does not see text that was not taken.
        EXPECT_EQ(Edit(*dlg, c.editId)->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(Spin(*dlg, FindConfigField(c.editId)->spinId)->Pos(), c.value);
        EXPECT_TRUE(sent.empty());
        // A number in the same edit still goes, limited to the range shown.
        Type(*dlg, c.editId, QStringLiteral("99999"));
        // The bound is worked out from the model because it can depend on another value: the
        // power-on microphone volume ends at the present maximum, not at a fixed number.
        EXPECT_EQ(d.*c.field, UpperBound(*FindConfigField(c.editId), d));
        // Exactly one message, so a single Enter does not send the value twice.
        EXPECT_EQ(sent, std::vector<int>{FindConfigField(c.editId)->paramId});
    }
    // The recorder refers to the local list above, so it has to be removed before that list goes
    // out of scope.
    SetParamSendRecorder({});
}

// The rules are called directly, without a dialog. Each build has its own word for mute, which is
// handed to the rule so that the word the program itself shows can also be typed back in, whatever
// its language.
TEST(ConfigFieldRules, MuteTextOfEveryProfileIsMute)
{
    for (const ModelProfile* p : kAllProfiles) {
        const QString mute = PageTextsOf(*p).muteText;
        SCOPED_TRACE(p->buildName);
        // Mute is the bottom of the range in both kinds of volume: 0 for those with an offset, -20
        // for the sub volumes, which are kept in dB.
        EXPECT_EQ(ConfigTypedValue(ConfigValueKind::Volume, mute, 0, 30, mute), 0);
        EXPECT_EQ(ConfigTypedValue(ConfigValueKind::SubVolume, mute, -20, 10, mute), -20);
        EXPECT_EQ(ConfigValueText(ConfigValueKind::MicVolume, 0, mute), mute);
        // elsewhere it is no number: it changes nothing
        EXPECT_EQ(ConfigTypedValue(ConfigValueKind::Plain, mute, 0, 127, mute), std::nullopt);
    }
}

// Each value is set beyond its range, some by one step to catch a bound that is off by one and
// some far out, except music_maxvol, which is set to a valid 12 to bound another value.
TEST(ConfigFieldRules, ClampConfigRangesLimitsEveryFieldToItsRange)
{
    CVxDATA d;
    d.InitData();
    // What an edited file can carry: bytes 0..255, the sub volumes -30..225.
    d.mic_maxvol = 255;
    // Here the order of limiting counts. Compared with the raw maximum of 255, 200 would pass; the
    // maximum has to come down to 32 first, and then the power-on value follows it to 32.
    d.mic_initvol = 200;
    d.eff_maxvol = 31;
    d.music_maxvol = 12;
    d.music_initvol = 40;
    // A sub volume is its byte less 30, so 225 stands for byte 255 and -30 for byte 0. Both lie
    // outside the range of -20 to 10.
    d.sub_maxvol = 225;
    d.sub_initvol = -30;
    d.sub_singvol = 100;
    d.sub_discvol = -30;
    // One above the highest gate, which is 8.
    d.mic_gate = 9;
    d.mic_hpf = 200;
    d.music_lowcut = 20;
    d.center_maxvol = 99;
    d.center_initvol = 99;
    d.exc_limit = 255;
    // Two bounds apply: the limit, which itself comes down from 255 to 24, and the threshold's own
    // top of 14. The smaller one wins.
    d.exc_threshold = 30;
    d.exc_intensity = 101;
    d.exc_attack = 128;
    d.exc_release = 255;
    d.exc_on = 7;
    ClampConfigRanges(d);
    EXPECT_EQ(d.mic_maxvol, 32);
    EXPECT_EQ(d.mic_initvol, 32);
    EXPECT_EQ(d.eff_maxvol, 30);
    // The maximum of 12 is within its range and stays, so the 40 is cut to 12 and not to the 30 a
    // music volume may reach at most.
    EXPECT_EQ(d.music_initvol, 12) << "a power-on value stays under its maximum";
    EXPECT_EQ(d.sub_maxvol, 10);
    EXPECT_EQ(d.sub_initvol, -20);
    EXPECT_EQ(d.sub_singvol, 10);
    EXPECT_EQ(d.sub_discvol, -20);
    EXPECT_EQ(d.mic_gate, 8);
    EXPECT_EQ(d.mic_hpf, 19);
    EXPECT_EQ(d.music_lowcut, 19);
    EXPECT_EQ(d.center_maxvol, 30);
    EXPECT_EQ(d.center_initvol, 30);
    EXPECT_EQ(d.exc_limit, 24);
    EXPECT_EQ(d.exc_threshold, 14);
    EXPECT_EQ(d.exc_intensity, 100);
    EXPECT_EQ(d.exc_attack, 127);
    EXPECT_EQ(d.exc_release, 127);
    // A switch has no range to be cut to; a value other than 0 means on and is stored as 1.
    EXPECT_EQ(d.exc_on, 1);
}

// What the user sees before touching anything: texts and arrow ranges worked out from the model,
// and the controls this program hides or renames.
TEST_F(ConfigDialogTest, OpeningShowsTheDataModel)
{
    d.mic_maxvol = 30;
    d.mic_initvol = 20;
    d.sub_maxvol = 4;
    d.sub_discvol = -20;
    d.exc_limit = 24;
    d.exc_threshold = 3;
    auto dlg = Open();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Configuration"));
    // 30 less the microphone offset of 26 gives 4 dB, and the power-on value 20 gives -6 dB.
    EXPECT_EQ(Edit(*dlg, IDC_CFG_MIC_MAX)->text(), QStringLiteral("4dB"));
    EXPECT_EQ(Edit(*dlg, IDC_CFG_MIC_INIT)->text(), QStringLiteral("-6dB"));
    EXPECT_EQ(Spin(*dlg, 1054)->Upper(), 30) << "the power-on value's arrows end at its maximum";
    EXPECT_EQ(Edit(*dlg, IDC_CFG_DISC_SUB)->text(), QStringLiteral("MUTE"));
    EXPECT_EQ(Spin(*dlg, 1184)->Lower(), -20);
    // The range of the DISC value ends at the sub maximum of 4 set above, not at the 10 dB a sub
    // volume can reach.
    EXPECT_EQ(Spin(*dlg, 1184)->Upper(), 4);
    // The limit of 24 would allow more, so it is the threshold's own top that shows here.
    EXPECT_EQ(Spin(*dlg, 1434)->Upper(), 14) << "the threshold never goes above 14";
    // Gate and filter were not set in this test and show their starting value 0, the floor for one
    // and off for the other.
    EXPECT_EQ(Edit(*dlg, IDC_CFG_MIC_GATE)->text(), QStringLiteral("-90dB"));
    EXPECT_EQ(Edit(*dlg, IDC_CFG_MIC_HPF)->text(), QStringLiteral("OFF"));
    // labels the program sets whatever the template says
    EXPECT_EQ(qobject_cast<QLabel*>(dlg->Control(1532))->text(), QStringLiteral("LowCut"));
    EXPECT_EQ(qobject_cast<QLabel*>(dlg->Control(1535))->text(), QStringLiteral("HighPass"));
    EXPECT_EQ(qobject_cast<QPushButton*>(dlg->Control(IDC_CFG_LOAD_EFFECT))->text(),
              QStringLiteral("Load Effect_MD"));
    // The blank at the end belongs to the text.
    EXPECT_EQ(qobject_cast<QComboBox*>(dlg->Control(IDC_CFG_AUDIO_SPEED))->itemText(1),
              QStringLiteral("Immediately "));
    // the rows the unit never had stay hidden; Cancel and Apply too
    for (int id : std::vector<int>{1227, 1228, 1229, 1230, 1231, 1232, 1233, 1234, 1235, 2, IDC_CFG_APPLY})
        EXPECT_FALSE(dlg->Control(id)->isVisible()) << id;
    EXPECT_TRUE(dlg->Control(IDC_CFG_CENTER_GROUP)->isVisible()) << "device type 6 has the centre group";
}

// A maximum bounds the power-on value and the volume in use. Lowering it takes both along, in the
// model as well as on the screen.
TEST_F(ConfigDialogTest, ArrowOnAMaximumLowersWhatItBounds)
{
    // All three values start at the same level, so a single step down must already move the other
    // two.
    d.mic_maxvol = 26;
    d.mic_initvol = 26;
    d.mic_vol = 26;
    auto dlg = Open();
    Spin(*dlg, 1056)->DownButton()->click();
    EXPECT_EQ(d.mic_maxvol, 25);
    EXPECT_EQ(d.mic_initvol, 25);
    // 25 less the offset of 26 is -1 dB: the neighbouring edit was written again although the user
    // did not touch it.
    EXPECT_EQ(Edit(*dlg, IDC_CFG_MIC_INIT)->text(), QStringLiteral("-1dB"));
    // Both the end of the range and the position move. Were the end left at 26, an arrow click
    // could lift the power-on value over its maximum again.
    EXPECT_EQ(Spin(*dlg, 1054)->Upper(), 25);
    EXPECT_EQ(Spin(*dlg, 1054)->Pos(), 25);
    EXPECT_EQ(d.mic_vol, 25) << "the current volume follows the maximum";
    // The volume in use is shown on the page behind the dialog, so the page has to be told to
    // reload.
    EXPECT_EQ(dlg->m_bChanged, 1);

    // up again: the power-on value stays where it was pushed
    Spin(*dlg, 1056)->UpButton()->click();
    // Raising a maximum only widens the range. The 26 from before the first click is not
    // remembered, so the power-on value stays at 25.
    EXPECT_EQ(d.mic_maxvol, 26);
    EXPECT_EQ(d.mic_initvol, 25);
    EXPECT_EQ(Spin(*dlg, 1054)->Upper(), 26);

    // at the top of its range an arrow changes nothing
    d.eff_maxvol = 30;
    Spin(*dlg, 1069)->UpButton()->click();
    EXPECT_EQ(d.eff_maxvol, 30);
}

// Going from 5 to 2 cuts the power-on value from 5, the sing value from 4 and the volume in use
// from 5. The DISC value of -3 lies under the new maximum and stays.
TEST_F(ConfigDialogTest, SubMaximumBoundsFourValuesAndTheCurrentSubVolume)
{
    d.sub_maxvol = 5;
    d.sub_initvol = 5;
    d.sub_singvol = 4;
    d.sub_discvol = -3;
    d.sub_vol = 5;
    auto dlg = Open();
    Type(*dlg, IDC_CFG_SUB_MAX, QStringLiteral("2"));
    EXPECT_EQ(d.sub_maxvol, 2);
    EXPECT_EQ(d.sub_initvol, 2);
    EXPECT_EQ(d.sub_singvol, 2);
    EXPECT_EQ(d.sub_discvol, -3);
    // All three arrow ranges end at 2, also that of the DISC value, which did not itself change.
    for (int spin : std::vector<int>{1076, 1182, 1184})
        EXPECT_EQ(Spin(*dlg, spin)->Upper(), 2) << spin;
    EXPECT_EQ(d.sub_vol, 2) << "typed maxima lower the current volume as arrows do";
    EXPECT_EQ(dlg->m_bChanged, 1) << "and the page is reloaded afterwards";
}

TEST_F(ConfigDialogTest, CentreMaximumLowersTheCentreVolume)
{
    d.center_maxvol = 30;
    d.center_initvol = 28;
    d.center_directvol = 30;
    auto dlg = Open();
    // -10 dB is stored as -10 + 30 = 20, which is below both the power-on value 28 and the centre
    // volume 30, so both come down to it.
    Type(*dlg, IDC_CFG_CENTER_MAX, QStringLiteral("-10"));
    EXPECT_EQ(d.center_maxvol, 20);
    EXPECT_EQ(d.center_initvol, 20);
    EXPECT_EQ(d.center_directvol, 20);
}

// The limit bounds the threshold in the way a maximum bounds a power-on value, with two
// differences: the threshold has a top of its own, and the page is not reloaded.
TEST_F(ConfigDialogTest, ExciterLimitPullsTheThresholdDown)
{
    d.exc_limit = 24;
    d.exc_threshold = 12;
    auto dlg = Open();
    // A marker put in without Enter. It survives as long as nobody writes the threshold edit
    // again, which shows whether the change of the limit touched it.
    Edit(*dlg, IDC_CFG_EXC_THRESHOLD)->setText(QStringLiteral("typed, not committed"));
    // a limit above the threshold leaves its text alone
    Type(*dlg, IDC_CFG_EXC_LIMIT, QStringLiteral("-10"));
    // -10 + 24 = 14, still above the threshold of 12.
    EXPECT_EQ(d.exc_limit, 14);
    EXPECT_EQ(d.exc_threshold, 12);
    EXPECT_EQ(Edit(*dlg, IDC_CFG_EXC_THRESHOLD)->text(), QStringLiteral("typed, not committed"));
    // below it the threshold follows
    Type(*dlg, IDC_CFG_EXC_LIMIT, QStringLiteral("-16"));
    // -16 + 24 = 8, now below 12, so the threshold is stored as 8 and its edit loses the marker.
    EXPECT_EQ(d.exc_limit, 8);
    EXPECT_EQ(d.exc_threshold, 8);
    EXPECT_EQ(Edit(*dlg, IDC_CFG_EXC_THRESHOLD)->text(), QStringLiteral("-16dB"));
    EXPECT_EQ(Spin(*dlg, 1434)->Upper(), 8);
    EXPECT_EQ(dlg->m_bChanged, 0) << "only volume maxima reload the page";
    // with the limit at the top the threshold's arrows stop at 14
    Type(*dlg, IDC_CFG_EXC_LIMIT, QStringLiteral("0"));
    // -10 dB is 14, the threshold's top. The limit is at 24 here, so it is not the limit that
    // stops the arrow click after it.
    Type(*dlg, IDC_CFG_EXC_THRESHOLD, QStringLiteral("-10"));
    Spin(*dlg, 1434)->UpButton()->click();
    EXPECT_EQ(d.exc_threshold, 14);
}

// Enter commits a value in this dialog, so it must not press OK by the way. The controls tried are
// the OK button itself, a combo box and two check boxes, each with the focus.
TEST_F(ConfigDialogTest, EnterNeverClosesTheDialog)
{
    auto dlg = Open();
    auto* ok = qobject_cast<QPushButton*>(dlg->Control(1));
    bool accepted = false;
    QObject::connect(dlg.get(), &QDialog::accepted, [&] { accepted = true; });
    for (int id : std::vector<int>{1, IDC_CFG_OPER_MODE, IDC_CFG_AUTO_LOCK, IDC_CFG_EXC_ON}) {
        dlg->Control(id)->setFocus();
        // The main Return key and the Enter key of the number pad are different keys in Qt, and a
        // dialog reacts to both.
        QTest::keyClick(dlg->Control(id), Qt::Key_Return);
        QTest::keyClick(dlg->Control(id), Qt::Key_Enter);
        EXPECT_FALSE(accepted) << id;
        EXPECT_TRUE(dlg->isVisible()) << id;
    }
    // A default button would be pressed by Enter from other controls of the dialog.
    EXPECT_FALSE(ok->isDefault());
    // OK itself closes it
    ok->click();
    EXPECT_TRUE(accepted);
}

// Two lock masks decide which controls can be used, one for the music side and one for the
// microphone side. Some rows mix the two, so edit and arrows of one value can differ.
TEST_F(ConfigDialogTest, LockConditionsEnableTheirControls)
{
    // MUSIC parameters locked, MIC unlocked
    d.music_lockmask = 0x02;
    {
        // The dialog lives in this block alone, so the second half opens a new one that sees the
        // changed masks.
        auto dlg = Open();
        // The sing and DISC edits follow the music lock, while the arrows beside them follow the
        // microphone lock, so here the edits are off and the arrows on.
        EXPECT_FALSE(dlg->Control(IDC_CFG_SING_SUB)->isEnabled());
        EXPECT_FALSE(dlg->Control(IDC_CFG_DISC_SUB)->isEnabled());
        EXPECT_TRUE(dlg->Control(1182)->isEnabled()) << "the sing arrows follow the MIC lock";
        EXPECT_TRUE(dlg->Control(1184)->isEnabled());
        for (int id : std::vector<int>{IDC_CFG_MUSIC_MAX, 1061, IDC_CFG_INPUT_LINE, IDC_CFG_AUDIO_SPEED,
                                       IDC_CFG_OPER_MODE})
            EXPECT_FALSE(dlg->Control(id)->isEnabled()) << id;
        for (int id :
             std::vector<int>{IDC_CFG_MIC_MAX, IDC_CFG_EXC_ON, IDC_CFG_REMOTE_INPUT, IDC_CFG_LOAD_EFFECT})
            EXPECT_TRUE(dlg->Control(id)->isEnabled()) << id;
    }
    // MIC parameters and programs locked
    d.music_lockmask = 0;
    // 0x06 is 0x02 for the parameters, the same bit as in the music mask above, plus 0x04 for the
    // programs.
    d.mic_lockmask = 0x06;
    {
        auto dlg = Open();
        for (int id :
             std::vector<int>{IDC_CFG_MIC_MAX, 1056, IDC_CFG_CENTER_MAX, IDC_CFG_EXC_LIMIT, IDC_CFG_EXC_ON,
                              IDC_CFG_REMOTE_INPUT, IDC_CFG_REMOTE_RECALL, IDC_CFG_EFFECT_INIT,
                              IDC_CFG_LOAD_EFFECT, IDC_CFG_SAVE_EFFECT, 1182, 1184})
            EXPECT_FALSE(dlg->Control(id)->isEnabled()) << id;
        // The opposite of the first half: the edits are on again while their arrows are off. The
        // file buttons, the input method list and OK depend on neither lock.
        for (int id : std::vector<int>{IDC_CFG_SING_SUB, IDC_CFG_MUSIC_MAX, IDC_CFG_OPEN_FILE,
                                       IDC_CFG_SAVE_FILE, IDC_CFG_IME, 1})
            EXPECT_TRUE(dlg->Control(id)->isEnabled()) << id;
    }
}

TEST_F(ConfigDialogTest, AutoLockOnlyWhileUnlocked)
{
    d.music_lockedit = 0x03;
    d.unlocked = 0;
    {
        // While the unit is locked the box cannot be used, whatever the mask holds.
        auto dlg = Open();
        EXPECT_FALSE(dlg->Control(IDC_CFG_AUTO_LOCK)->isEnabled());
    }
    d.unlocked = 1;
    auto dlg = Open();
    auto* box = qobject_cast<QCheckBox*>(dlg->Control(IDC_CFG_AUTO_LOCK));
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->text(), QStringLiteral("AUTO LOCK"));
    box->click();
    // Auto lock is the top bit of the music mask: 0x03 with 0x80 added is 0x83. The low bits are
    // the user's lock choices and must come through both clicks unchanged.
    EXPECT_EQ(d.music_lockedit, 0x83);
    // Both masks travel in one message, the microphone's first, so the one that did not change is
    // sent along.
    EXPECT_EQ(Message(PARAM_LOCK_MASKS), (Bytes{0x54, 0x65, d.mic_lockedit, 0x83}));
    box->click();
    EXPECT_EQ(d.music_lockedit, 0x03);
}

TEST_F(ConfigDialogTest, InputLineListFollowsTheDeviceTypeAndWritesTheProfile)
{
    d.music_line = 1;
    {
        auto dlg = Open();
        auto* list = qobject_cast<QComboBox*>(dlg->Control(IDC_CFG_INPUT_LINE));
        // An ASSERT, because the texts and the selection mean nothing when the list has other
        // rows.
        ASSERT_EQ(list->count(), 6);
        EXPECT_EQ(list->itemText(0), QStringLiteral("BGM"));
        EXPECT_EQ(list->currentIndex(), -1) << "line 1 has no row on this unit";
    }
    d.music_line = 4;
    auto dlg = Open();
    auto* list = qobject_cast<QComboBox*>(dlg->Control(IDC_CFG_INPUT_LINE));
    EXPECT_EQ(list->currentText(), QStringLiteral("BGM-9"));
    list->setCurrentIndex(0);
    // Setting the index in code does not emit activated(), which Qt keeps for a choice by the
    // user, so the test emits it to reach the dialog's handler.
    emit list->activated(0);
    EXPECT_EQ(d.music_line, 2);
    // Two keys are written: MusicLine holds the row, 0, and MusicLineData the line, 2. The default
    // of -1 cannot be mistaken for either.
    EXPECT_EQ(plat::Profile::GetInt(QStringLiteral("Settings"), QStringLiteral("MusicLine"), -1), 0);
    EXPECT_EQ(plat::Profile::GetInt(QStringLiteral("Settings"), QStringLiteral("MusicLineData"), -1), 2);
    EXPECT_EQ(Message(PARAM_MUSIC_INPUT)[2], 2);
}

// The input line's row and line go into the settings file together or not
// at all; when not, the user is told why and the file stays as it was.
TEST_F(ConfigDialogTest, AnInputLineTheSettingsCannotKeepIsTold)
{
    const QString s = QStringLiteral("Settings");
    // The device type the dialog writes as it opens is stored already.
    ASSERT_TRUE(plat::Profile::WriteValues(s, {{QStringLiteral("MusicLine"), QStringLiteral("1")},
                                               {QStringLiteral("MusicLineData"), QStringLiteral("4")},
                                               {QStringLiteral("ZelFirmTypeV100"), QStringLiteral("6")}}));
    const QString path = plat::Profile::FilePath();
    // Reads the file itself and not through the settings functions, so the comparison is about the
    // bytes on disk.
    auto bytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    // Takes away the write permission, so the settings can still be read while writing to them
    // fails.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    UiRecorder ui;
    d.music_line = 4;
    {
        auto dlg = Open();
        auto* list = qobject_cast<QComboBox*>(dlg->Control(IDC_CFG_INPUT_LINE));
        list->setCurrentIndex(0);
        emit list->activated(0);
    }
    // The expected text is made by the program's own function from the kind of problem and the
    // path, so the test does not hold a copy of the wording.
    plat::ProfileResult expected;
    expected.problem = plat::ProfileResult::Problem::ReadOnlyFile;
    expected.path = path;
    // One box for the pair of keys, not one for each.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, SettingsProblemText(expected, kCurrentProfile.builtinLang));
    EXPECT_EQ(ui.boxes[0].style, static_cast<unsigned>(plat::MbOk | plat::MbIconError));
    EXPECT_EQ(bytes(), before);
    // Both keys keep their old values. A new row beside an old line would select something the
    // user did not choose.
    EXPECT_EQ(plat::Profile::GetInt(s, QStringLiteral("MusicLine"), -1), 1);
    EXPECT_EQ(plat::Profile::GetInt(s, QStringLiteral("MusicLineData"), -1), 4);
    // The unit still gets the line the user chose.
    EXPECT_EQ(d.music_line, 2);
    ::chmod(QFile::encodeName(path).constData(), 0644);
}

// The device type the dialog writes as it opens (the model list's one type
// over a foreign stored one) into settings that cannot take it: the user is
// told why, the file keeps its bytes, and the run still takes the model's
// type. A file with stray bytes after its keys is written anew with what it
// held and the type, the old one kept beside it.
TEST_F(ConfigDialogTest, ADeviceTypeTheSettingsCannotKeepIsTold)
{
    const QString s = QStringLiteral("Settings");
    // The same steps run for each way the settings can refuse a write, and the fault object lives
    // for one pass.
    for (const char* name : kSettingsFaults) {
        SCOPED_TRACE(name);
        SettingsFault fault(name);
        // A fault that could not be set up here is passed over and does not fail the test.
        if (!fault.Ready())
            continue;
        ASSERT_TRUE(
            fault.ApplyToProgramSettings(s, {{QStringLiteral("MusicLine"), QStringLiteral("1")},
                                             {QStringLiteral("ZelFirmTypeV100"), QStringLiteral("3")}}));
        // The model and the global both start from the foreign type 3, so the checks below show
        // that opening the dialog replaced it in each.
        d.dev_type = 3;
        CurFirmType = 3;
        UiRecorder ui;
        {
            // Opening is all it takes: the dialog writes the type while it is being built and
            // shown, without any action of the user.
            auto dlg = Open();
            EXPECT_EQ(d.dev_type, DeviceTypeList[0]) << "the model's one type is taken for the run";
            EXPECT_EQ(CurFirmType, DeviceTypeList[0]);
        }
        ASSERT_EQ(ui.boxes.size(), 1u);
        fault.ExpectTold(ui.boxes[0]);
        // With stray bytes the file can be repaired, so the new type is stored and the other key
        // is carried over. With the other faults the stored type stays 3, although the run uses
        // the model's type.
        if (fault.Stray()) {
            EXPECT_EQ(plat::Profile::GetInt(s, QStringLiteral("ZelFirmTypeV100"), -1), DeviceTypeList[0]);
            EXPECT_EQ(plat::Profile::GetInt(s, QStringLiteral("MusicLine"), -1), 1);
        } else {
            EXPECT_EQ(plat::Profile::GetInt(s, QStringLiteral("ZelFirmTypeV100"), -1), 3);
        }
    }
}

// Several options share one byte, so each choice must change its own bit and leave the others. The
// bits set at the start, 0x01 and 0x10, belong to none of these lists and must still be there at
// the end.
TEST_F(ConfigDialogTest, OptionCombosSetTheirBits)
{
    d.oper_mode = 1;
    d.sysopt1 = 0x01;
    d.sysopt2 = 0x10;
    auto dlg = Open();
    // Index and signal together stand for a choice by the user, as setting the index alone does
    // not reach the handler.
    auto choose = [&](int id, int row) {
        auto* c = qobject_cast<QComboBox*>(dlg->Control(id));
        c->setCurrentIndex(row);
        emit c->activated(row);
    };
    EXPECT_EQ(qobject_cast<QComboBox*>(dlg->Control(IDC_CFG_OPER_MODE))->currentText(),
              QStringLiteral("Auto"));
    choose(IDC_CFG_OPER_MODE, 1);
    // The row number is not the stored value: mode 1 shows as Auto, and choosing row 1 stores 0.
    EXPECT_EQ(d.oper_mode, 0);
    choose(IDC_CFG_REMOTE_INPUT, 1);
    choose(IDC_CFG_REMOTE_RECALL, 1);
    // 0x10 with 0x08 and 0x80 added. The later choice of row 0 for the recall list takes 0x80 away
    // and leaves 0x18, so 0x08 is the remote input's bit.
    EXPECT_EQ(d.sysopt2, 0x98);
    choose(IDC_CFG_AUDIO_SPEED, 1);
    choose(IDC_CFG_EFFECT_INIT, 1);
    // Audio speed and effect start add 0x60 between them to the 0x01 that was there.
    EXPECT_EQ(d.sysopt1, 0x61);
    choose(IDC_CFG_REMOTE_RECALL, 0);
    EXPECT_EQ(d.sysopt2, 0x18);
    auto* exciter = qobject_cast<QCheckBox*>(dlg->Control(IDC_CFG_EXC_ON));
    exciter->click();
    EXPECT_EQ(d.exc_on, 1);
    EXPECT_EQ(qobject_cast<QComboBox*>(dlg->Control(IDC_CFG_REMOTE_RECALL))->itemText(1),
              QStringLiteral("Custom"));
}

// With a single model there is nothing to choose, so the list is hidden, its one type is taken at
// once, and the input method controls move to where it stood.
TEST_F(ConfigDialogTest, SingleModelListIsHiddenAndTheInputMethodListTakesItsPlace)
{
    // A foreign type is stored beforehand, so the later read shows that the dialog replaced it in
    // the settings and not just in memory.
    plat::Profile::WriteInt(QStringLiteral("Settings"), QStringLiteral("ZelFirmTypeV100"), 3);
    d.dev_type = 3;
    d.connected = 0;
    auto dlg = Open();
    EXPECT_EQ(d.dev_type, DeviceTypeList[0]) << "one model: its type is taken";
    EXPECT_EQ(CurFirmType, DeviceTypeList[0]);
    EXPECT_EQ(plat::Profile::GetInt(QStringLiteral("Settings"), QStringLiteral("ZelFirmTypeV100"), -1),
              DeviceTypeList[0]);
    EXPECT_FALSE(dlg->Control(IDC_CFG_MODEL)->isVisible());
    EXPECT_EQ(dlg->Control(IDC_CFG_IME_LABEL)->geometry(), QRect(20, 15, 50, 20));
    // The label starts at 20 and is 50 wide, so the list begins at 70, right where the label ends.
    EXPECT_EQ(dlg->Control(IDC_CFG_IME)->geometry().topLeft(), QPoint(70, 10));
    EXPECT_EQ(qobject_cast<QLabel*>(dlg->Control(IDC_CFG_IME_LABEL))->text(), QStringLiteral("IME"));

    // Choosing the model sets the first effect sub-parameter for it.
    d.sub_val[0] = 5;
    // Called directly because the list is hidden and cannot be clicked.
    dlg->OnSelChangeModel(0);
    EXPECT_EQ(d.sub_max[0], 71);
    // The value goes from 5 up to the new maximum of 71. Cutting it to the range would have left
    // it at 5, so this is a reset and not a limit.
    EXPECT_EQ(d.sub_val[0], 71);
    EXPECT_EQ(d.preset_subval[0][0], 96);
    EXPECT_EQ(d.preset_subval[1][0], 100);
}

TEST_F(ConfigDialogTest, OfflineEffectButtonsSayPleaseConnect)
{
    // Takes the message boxes in place of the user, so a click returns at once and the box can be
    // inspected afterwards.
    UiRecorder ui;
    d.connected = 0;
    auto dlg = Open();
    bool accepted = false;
    QObject::connect(dlg.get(), &QDialog::accepted, [&] { accepted = true; });
    // Both buttons need the unit. Offline each stops at its message, before it would load or save
    // an effect.
    qobject_cast<QPushButton*>(dlg->Control(IDC_CFG_LOAD_EFFECT))->click();
    qobject_cast<QPushButton*>(dlg->Control(IDC_CFG_SAVE_EFFECT))->click();
    ASSERT_EQ(ui.boxes.size(), 2u);
    for (const plat::MessageBoxCall& b : ui.boxes) {
        EXPECT_EQ(b.text, QStringLiteral("Please connect first."));
        EXPECT_EQ(b.caption, QStringLiteral("Error"));
        // The style also holds the buttons of the box; the mask leaves the icon for the
        // comparison.
        EXPECT_EQ(b.style & plat::MbIconMask, plat::MbIconError);
    }
    EXPECT_FALSE(accepted) << "an effect that was not loaded does not close the dialog";
}

TEST_F(ConfigDialogTest, PictureInBothLanguages)
{
    d.mic_lockmask = 0;
    for (APPLANG lang : {LANG_CHS, LANG_ENG}) {
        // Set before the dialog is opened, because its texts are chosen while it is being built.
        // Each language therefore gets a new dialog.
        ver_lang = lang;
        auto dlg = Open();
        const QImage img = dlg->grab().toImage();
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), dlg->size());
        const QString name = lang == LANG_ENG ? QStringLiteral("config_dialog_en.png")
                                              : QStringLiteral("config_dialog_zh.png");
        EXPECT_TRUE(img.save(ArtifactsDir() + QLatin1Char('/') + name));
        EXPECT_EQ(dlg->windowTitle(),
                  lang == LANG_ENG ? QStringLiteral("Configuration") : QStringLiteral("配置"));
        // A label the program sets itself, checked along with the title to show that such texts
        // follow the language as well.
        EXPECT_EQ(qobject_cast<QLabel*>(dlg->Control(1532))->text(),
                  lang == LANG_ENG ? QStringLiteral("LowCut") : QStringLiteral("低切"));
    }
}

// The Device button of the running program: the dialog opens on the
// document, and the visible page is reloaded afterwards only when a maximum
// changed.
TEST(DeviceSettingsCommand, RefreshesThePageOnlyWhenTheDataChanged)
{
    locktest::PortEnv env;
    env.StartOn(1);
    // Declared before the program, so it outlives it. Each answer added plays the user for one
    // dialog: it gets the open dialog, acts on it and returns the button that closes it.
    locktest::DialogScript script;
    locktest::RunningApp app([](ShellParts&) {});
    ASSERT_TRUE(app.started);

    // This user looks and presses OK. Nothing was changed, so the page must not be reloaded.
    script.answers.push_back([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("211"));
        return static_cast<int>(plat::DlgOk);
    });
    app.view()->Run(ShellCommand::DeviceSettings);
    EXPECT_EQ(locktest::Log().Count("page"), 0);

    // The volume in use is put at its maximum, so that lowering the maximum by one must lower it
    // too.
    app.data().mic_vol = app.data().mic_maxvol;
    const int before = app.data().mic_maxvol;
    script.answers.push_back([](QDialog& d) {
        auto* dlg = qobject_cast<CDlgConfig*>(&d);
        qobject_cast<CUpDown*>(dlg->Control(1056))->DownButton()->click();
        // Closed with Cancel on purpose. Changes go to the data model as they are made, so the
        // page needs its reload here just as after OK.
        return static_cast<int>(plat::DlgCancel);
    });
    app.view()->Run(ShellCommand::DeviceSettings);
    EXPECT_EQ(app.data().mic_maxvol, before - 1);
    EXPECT_EQ(app.data().mic_vol, before - 1);
    // The count runs over the whole test. It was 0 after the first dialog, so this one reload
    // belongs to the second.
    EXPECT_EQ(locktest::Log().Count("page"), 1) << "reloaded after the dialog, whatever closed it";
}

// The program just started, offline: SAVE writes the document's settings as
// the program starts them, between the two tags.
TEST(DeviceSettingsCommand, OfflineSaveRightAfterStart)
{
    locktest::PortEnv env;
    env.StartOn(1);
    locktest::DialogScript script;
    locktest::RunningApp app([](ShellParts&) {});
    ASSERT_TRUE(app.started);
    // The test is about saving without a unit, so a program that started connected would make the
    // rest meaningless.
    ASSERT_EQ(app.data().connected, 0);
    QTemporaryDir folder;
    // Given without an ending; the program adds .cgf itself, as the read further down shows. The
    // folder and what is in it are removed at the end of the test.
    const QString path = folder.filePath(QStringLiteral("start"));
    // Answers the file dialog with the path, so the save button goes straight on to writing.
    plat::SetFileDialogHook([&](const plat::FileDialogCall&) { return path; });
    script.answers.push_back([](QDialog& d) {
        qobject_cast<QPushButton*>(qobject_cast<CDlgConfig*>(&d)->Control(IDC_CFG_SAVE_FILE))->click();
        return static_cast<int>(plat::DlgOk);
    });
    app.view()->Run(ShellCommand::DeviceSettings);
    // The hook refers to the local path, so it is taken out before the path goes away.
    plat::SetFileDialogHook({});

    // One box in all, and by its icon a piece of information: the save reports success and no
    // other message came up.
    ASSERT_EQ(locktest::Log().boxes.size(), 1u);
    EXPECT_EQ(locktest::Log().boxes[0].text, LangStr(1100));
    EXPECT_EQ(locktest::Log().boxes[0].caption, QStringLiteral("Zovariv Odarore"));
    EXPECT_EQ(locktest::Log().boxes[0].style & plat::MbIconMask, plat::MbIconInformation);
    QByteArray file;
    ASSERT_TRUE(plat::ReadFileBytes(path + QStringLiteral(".cgf"), file));
    // Checked before the slices, which read at fixed places up to byte 127 and do not test the
    // length themselves.
    ASSERT_EQ(file.size(), CGF_FILE_LEN);
    const auto slice = [&file](int from, int n) {
        return Bytes(reinterpret_cast<const uint8_t*>(file.constData()) + from,
                     reinterpret_cast<const uint8_t*>(file.constData()) + from + n);
    };
    // The same 16 bytes stand at the front and again at byte 112. The settings lie between them:
    // 31 bytes from 16 to 46, then 65 zero bytes from 47 to 111.
    const Bytes tag(kCgfTag, kCgfTag + CGF_TAG_LEN);
    EXPECT_EQ(slice(0, 16), tag);
    EXPECT_EQ(slice(112, 16), tag);
    const Bytes block = {
        0x33,                                // block mark
        0x20, 0x20, 0x1E, 0x1E,              // mic max/init 32, effect max/init 30
        0x00, 0x00,                          // gate, low cut
        0x50,                                // p5314
        0x1E, 0x1E,                          // sing, DISC 0 dB (+30)
        0x80,                                // remote recall by custom, automatic mode, line 0
        0x1E, 0x1E,                          // music max/init 30
        0x1E, 0x1E,                          // sub max/init 0 dB (+30)
        0x00, 0x00,                          // music gate, low cut
        0x00,                                // options 1
        0x1E, 0x1E,                          // centre max/init 30
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // exciter
        0x00,                                // auto lock
        0x00, 0x00, 0x00, 0x30,
    };
    // Compared as a whole, so a value written at the wrong place fails even if the value is right.
    // Equal bytes can mean different things: 0x1E is a music maximum of 30 as stored, but 0 dB for
    // a sub volume, which is kept in dB and saved with 30 added.
    EXPECT_EQ(slice(16, 31), block);
    EXPECT_EQ(slice(47, 65), Bytes(65, 0x00)) << "the rest of the block and the gap are zero";
}

}  // namespace
