// The device settings dialog against the emulated unit on a pseudo-terminal:
// what edits send (a maximum and every value it lowers, so the unit holds
// what the dialog shows), the power-on effect stored and recalled, the
// configuration file saved from the unit and loaded into it (as the document
// keeps it, the auto-lock bit only while the panel is unlocked), and what the
// user is told when the unit is silent.
#include "lock_harness.h"

#include "OpsBlocks.h"
#include "UnitSim.h"
#include "TestClock.h"
#include "UnitSimProcess.h"

#include "CDlgConfig.h"
#include "CSpinEdit.h"
#include "ConfigFile.h"
#include "DeviceOps.h"
#include "FileDialogs.h"
#include "MessageBox.h"
#include "ParamIds.h"
#include "PcFile.h"
#include "ChannelPageTemplate.h"
#include "ConfigFields.h"
#include "ValueConversions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

using locktest::DialogScript;
using locktest::Log;
using locktest::PortEnv;
using locktest::RunningApp;
using unitsim::UnitSimProcess;
using Bytes = std::vector<uint8_t>;

constexpr int kUnitPort = 3;

class ConfigUnitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_unit.UseAsPort(kUnitPort);
        m_env.StartOn(kUnitPort);
        m_run = std::make_unique<RunningApp>([](ShellParts&) {});
        ASSERT_TRUE(m_run->started);
        ASSERT_EQ(data().ConnectDevice(), 0);
        plat::SetFileDialogHook([this](const plat::FileDialogCall&) {
            QString a = m_files.empty() ? QString() : m_files.front();
            if (!m_files.empty())
                m_files.pop_front();
            return a;
        });
        m_unit.Clear();
        Log().Clear();
        m_dlg = std::make_unique<CDlgConfig>(&data(), m_run->view());
        m_dlg->show();
    }
    void TearDown() override
    {
        m_dlg.reset();
        plat::SetFileDialogHook({});
        m_run.reset();
    }

    CVxDATA& data() { return m_run->data(); }
    void Click(int id) { qobject_cast<QPushButton*>(m_dlg->Control(id))->click(); }
    // Parameter messages the unit took whose id is `id`, waiting a little for
    // the send queue to deliver `atLeast` of them.
    std::vector<Bytes> Messages(int id, size_t atLeast = 1)
    {
        std::vector<Bytes> found;
        UnitSimProcess::WaitFor(
            [&] {
                found.clear();
                for (const Bytes& m : m_unit.Messages())
                    if (m.size() >= 3 && m[0] == (id >> 8) && m[1] == (id & 0xFF))
                        found.push_back(m);
                return found.size() >= atLeast;
            },
            atLeast ? 3000 : 300);
        return found;
    }
    bool SawFrame(Bytes head)
    {
        for (const Bytes& f : m_unit.Frames())
            if (f.size() >= head.size() && std::equal(head.begin(), head.end(), f.begin()))
                return true;
        return false;
    }
    Bytes UnitBlock(const std::string& name)
    {
        const auto lines = m_unit.Command("ops get " + name);
        return lines.empty() ? Bytes{} : unitsim::FromHex(lines.front().substr(4));
    }
    QString Path(const QString& name) const { return m_folder.filePath(name); }

    PortEnv m_env;
    DialogScript m_script;
    UnitSimProcess m_unit{UNITSIM_PATH};
    std::unique_ptr<RunningApp> m_run;
    std::unique_ptr<CDlgConfig> m_dlg;
    std::deque<QString> m_files;
    QTemporaryDir m_folder;
};

TEST_F(ConfigUnitTest, TypedValuesGoOut)
{
    auto* gate = qobject_cast<QLineEdit*>(m_dlg->Control(IDC_CFG_MIC_GATE));
    gate->setFocus();
    gate->setText(QStringLiteral("-66"));
    QTest::keyClick(gate, Qt::Key_Return);
    EXPECT_EQ(Messages(PARAM_MIC_NOISE_GATE), (std::vector<Bytes>{{0x53, 0x08, 0x01}}));
}

// What lowering a maximum leaves on the unit: every value the dialog lowers
// with it (power-on values, the sing and DISC sub volumes, the exciter
// threshold, the channel's current volume) reaches the unit too, so the unit
// holds what the dialog and the pages show.
struct LoweredMaximum {
    const char* name;
    int spinId;  // its down arrow is clicked, or
    int editId;  // this edit gets `typed` and Enter
    const char* typed;
    int currentParam;  // the current volume it lowers, or 0
    int CVxDATA::*current;
};

class ConfigLowerMaximumTest : public ConfigUnitTest,
                               public ::testing::WithParamInterface<LoweredMaximum> { };

TEST_P(ConfigLowerMaximumTest, TheUnitHoldsWhatTheDialogShows)
{
    const LoweredMaximum c = GetParam();
    CVxDATA& d = data();
    // Every dependant stands at its maximum, on the PC and on the unit.
    d.mic_maxvol = d.mic_initvol = d.mic_vol = 26;
    d.eff_maxvol = d.eff_initvol = d.eff_vol = 20;
    d.music_maxvol = d.music_initvol = d.music_vol = 25;
    d.sub_maxvol = d.sub_initvol = d.sub_singvol = d.sub_discvol = d.sub_vol = 5;
    d.center_maxvol = d.center_initvol = d.center_directvol = 20;
    d.exc_limit = d.exc_threshold = 10;
    Bytes before(CGF_BLOCK_LEN);
    d.Config2Buf(before.data());
    m_unit.Command("ops put config " + unitsim::Hex(before));
    m_dlg->OnInitDialog();
    m_unit.Clear();

    if (c.spinId) {
        qobject_cast<CUpDown*>(m_dlg->Control(c.spinId))->DownButton()->click();
    } else {
        auto* e = qobject_cast<QLineEdit*>(m_dlg->Control(c.editId));
        e->setFocus();
        e->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(e, Qt::Key_Return);
    }

    Bytes shown(CGF_BLOCK_LEN);
    d.Config2Buf(shown.data());
    ASSERT_NE(shown, before) << c.name << ": the case lowers something";
    Bytes onUnit;
    UnitSimProcess::WaitFor(
        [&] {
            onUnit = UnitBlock("config");
            return onUnit == shown;
        },
        3000);
    EXPECT_EQ(onUnit, shown) << c.name << ": the unit's device settings are the dialog's";
    if (c.currentParam) {
        // The value byte ends the message; sub volumes travel counted from -30 dB.
        const int v = d.*c.current;
        const auto wire =
            static_cast<uint8_t>(c.currentParam == PARAM_SUB_VOLUME ? vxconv::SubVolToWire(v) : v);
        std::optional<Bytes> held;
        UnitSimProcess::WaitFor(
            [&] {
                held = m_unit.Param(c.currentParam);
                return held && !held->empty() && held->back() == wire;
            },
            3000);
        ASSERT_TRUE(held && !held->empty()) << c.name << ": the lowered current volume was sent";
        EXPECT_EQ(held->back(), wire) << c.name << ": the unit's current volume is the page's";
    }
    for (const ConfigField& f : ConfigFields())
        EXPECT_EQ(m_dlg->Pair(f.editId)->Edit()->text(),
                  ConfigValueText(f.kind, d.*f.value, PageTexts().muteText))
            << c.name << ": edit " << f.editId << " shows the value the unit holds";
}

INSTANTIATE_TEST_SUITE_P(
    Maxima, ConfigLowerMaximumTest,
    ::testing::Values(
        LoweredMaximum{"MicByArrow", 1056, 0, nullptr, PARAM_MIC_VOLUME, &CVxDATA::mic_vol},
        LoweredMaximum{"MicTyped", 0, IDC_CFG_MIC_MAX, "-10", PARAM_MIC_VOLUME, &CVxDATA::mic_vol},
        LoweredMaximum{"EffectByArrow", 1069, 0, nullptr, PARAM_EFFECT_VOLUME, &CVxDATA::eff_vol},
        LoweredMaximum{"MusicTyped", 0, IDC_CFG_MUSIC_MAX, "-20", PARAM_MUSIC_VOLUME, &CVxDATA::music_vol},
        LoweredMaximum{"SubByArrow", 1074, 0, nullptr, PARAM_SUB_VOLUME, &CVxDATA::sub_vol},
        LoweredMaximum{"SubTyped", 0, IDC_CFG_SUB_MAX, "-12", PARAM_SUB_VOLUME, &CVxDATA::sub_vol},
        LoweredMaximum{"CentreByArrow", 1249, 0, nullptr, PARAM_CENTER_DIRECT_VOLUME,
                       &CVxDATA::center_directvol},
        LoweredMaximum{"ExciterLimitTyped", 0, IDC_CFG_EXC_LIMIT, "-20", 0, nullptr}),
    [](const ::testing::TestParamInfo<LoweredMaximum>& i) { return std::string(i.param.name); });

TEST_F(ConfigUnitTest, SaveEffectStoresTheUnitsPowerOnEffect)
{
    Click(IDC_CFG_SAVE_EFFECT);
    EXPECT_TRUE(SawFrame({0x58, 0x0E}));
    EXPECT_TRUE(Log().boxes.empty()) << "nothing to say when it worked";
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_FALSE(UnitBlock("startup").empty());
}

TEST_F(ConfigUnitTest, LoadEffectRecallsItRefreshesAndCloses)
{
    CVxDATA unitSide;
    unitSide.InitData();
    unitSide.eff_mix = 7;
    m_unit.Command("ops put startup " + unitsim::Hex(unitsim::ops::PackEffectField(unitSide)));
    data().eff_mix = 15;

    Click(IDC_CFG_LOAD_EFFECT);
    EXPECT_TRUE(SawFrame({0x58, 0x06}));
    EXPECT_EQ(data().eff_mix, 7);
    EXPECT_EQ(Log().Count("page"), 1);
    EXPECT_EQ(Log().Count("panel"), 1) << "the effect panel shows the recalled effect";
    EXPECT_TRUE(Log().boxes.empty());
    EXPECT_EQ(m_dlg->result(), QDialog::Accepted);
}

TEST_F(ConfigUnitTest, SilentUnitEffectButtonsSayNoResponse)
{
    m_unit.SetSilent(true);
    TestClock clock;  // only the clock ends the waits on a silent unit
    data().eff_mix = 15;
    Click(IDC_CFG_LOAD_EFFECT);
    Click(IDC_CFG_SAVE_EFFECT);
    ASSERT_EQ(Log().boxes.size(), 2u);
    for (const plat::MessageBoxCall& b : Log().boxes) {
        EXPECT_EQ(b.text, LangStr(1102));
        EXPECT_EQ(b.caption, LangStr(1150));
        EXPECT_EQ(b.style & plat::MbIconMask, plat::MbIconError);
    }
    EXPECT_EQ(data().eff_mix, 15);
    EXPECT_EQ(Log().Count("page"), 0);
    EXPECT_TRUE(m_dlg->isVisible()) << "a failed recall does not close the dialog";
}

TEST_F(ConfigUnitTest, SaveTakesTheBlockFromTheUnit)
{
    CVxDATA unitSide;
    unitSide.InitData();
    unitSide.mic_maxvol = 17;
    unitSide.exc_attack = 99;
    Bytes block(CGF_BLOCK_LEN);
    unitSide.Config2Buf(block.data());
    m_unit.Command("ops put config " + unitsim::Hex(block));
    const Bytes unitBlock = UnitBlock("config");

    m_files.push_back(Path(QStringLiteral("unit")));
    Click(IDC_CFG_SAVE_FILE);
    EXPECT_TRUE(SawFrame({0x56, 0x52}));
    QByteArray file;
    ASSERT_TRUE(plat::ReadFileBytes(Path(QStringLiteral("unit.cgf")), file));
    ASSERT_EQ(file.size(), CGF_FILE_LEN);
    EXPECT_EQ(Bytes(file.begin() + CGF_BLOCK_AT, file.begin() + CGF_BLOCK_AT + CGF_BLOCK_LEN), unitBlock);
    EXPECT_EQ(file[CGF_BLOCK_AT + 1], 17);
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1100));
}

TEST_F(ConfigUnitTest, EditsComeBackInTheUnitsBlock)
{
    data().mic_maxvol = 26;
    m_dlg->OnInitDialog();
    qobject_cast<CUpDown*>(m_dlg->Control(1056))->DownButton()->click();
    for (auto [id, text] : std::vector<std::pair<int, const char*>>{
             {IDC_CFG_SUB_MAX, "-4"}, {IDC_CFG_SING_SUB, "-9"}, {IDC_CFG_EXC_LIMIT, "-6"}}) {
        auto* e = qobject_cast<QLineEdit*>(m_dlg->Control(id));
        e->setFocus();
        e->setText(QString::fromLatin1(text));
        QTest::keyClick(e, Qt::Key_Return);
    }
    qobject_cast<QCheckBox*>(m_dlg->Control(IDC_CFG_EXC_ON))->click();
    auto* mode = qobject_cast<QComboBox*>(m_dlg->Control(IDC_CFG_OPER_MODE));
    mode->setCurrentIndex(1);
    emit mode->activated(1);
    ASSERT_FALSE(Messages(PARAM_OPERATION_MODE).empty());

    m_files.push_back(Path(QStringLiteral("edited.cgf")));
    Click(IDC_CFG_SAVE_FILE);
    QByteArray file;
    ASSERT_TRUE(plat::ReadFileBytes(Path(QStringLiteral("edited.cgf")), file));
    ASSERT_EQ(file.size(), CGF_FILE_LEN);
    ConfigBlock block{};
    ASSERT_TRUE(ParseConfigImage(file, block));
    CVxDATA fromFile = data();
    fromFile.Buf2Config(block.data());
    EXPECT_EQ(fromFile.mic_maxvol, 25);
    EXPECT_EQ(fromFile.sub_maxvol, -4);
    EXPECT_EQ(fromFile.sub_singvol, -9);
    EXPECT_EQ(fromFile.exc_limit, 18);
    EXPECT_EQ(fromFile.exc_on, 1);
    EXPECT_EQ(fromFile.oper_mode, 0);
}

TEST_F(ConfigUnitTest, SilentUnitLeavesThePreviousFile)
{
    const QString path = Path(QStringLiteral("kept.cgf"));
    const QByteArray previous = QByteArray("previous settings");
    ASSERT_TRUE(plat::WriteFileBytes(path, previous));
    m_unit.SetSilent(true);
    TestClock clock;  // only the clock ends the waits on a silent unit
    // Yes to replacing the file, then the failure is told.
    plat::SetMessageBoxHook([](const plat::MessageBoxCall& c) {
        Log().Add("box");
        Log().boxes.push_back(c);
        return static_cast<int>((c.style & plat::MbButtonMask) == plat::MbYesNo ? plat::IdYes : plat::IdOk);
    });
    m_files.push_back(path);
    Click(IDC_CFG_SAVE_FILE);
    QByteArray now;
    ASSERT_TRUE(plat::ReadFileBytes(path, now));
    EXPECT_EQ(now, previous);
    ASSERT_EQ(Log().boxes.size(), 2u);
    EXPECT_EQ(Log().boxes[0].text, plat::OverwriteQuestion(path));
    EXPECT_EQ(Log().boxes[1].text, LangStr(1102));
    EXPECT_EQ(Log().boxes[1].style & plat::MbIconMask, plat::MbIconError);

    // and a new name is not left behind empty
    m_files.push_back(Path(QStringLiteral("new.cgf")));
    Click(IDC_CFG_SAVE_FILE);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("new.cgf"))));
}

TEST_F(ConfigUnitTest, OpenSendsTheBlockAndTheLoweredVolume)
{
    CVxDATA src;
    src.InitData();
    src.mic_maxvol = 10;
    src.mic_initvol = 8;
    Bytes block(CGF_BLOCK_LEN);
    src.Config2Buf(block.data());
    ConfigBlock cb{};
    std::copy(block.begin(), block.end(), cb.begin());
    const QString path = Path(QStringLiteral("low.cgf"));
    ASSERT_TRUE(plat::WriteFileBytes(path, BuildConfigImage(cb)));
    data().mic_vol = 20;

    m_files.push_back(path);
    Click(IDC_CFG_OPEN_FILE);
    EXPECT_TRUE(SawFrame({0x56, 0x50}));
    EXPECT_EQ(UnitBlock("config")[1], 10) << "the unit took the block";
    EXPECT_EQ(data().mic_maxvol, 10);
    EXPECT_EQ(data().mic_vol, 10);
    EXPECT_EQ(Messages(PARAM_MIC_VOLUME), (std::vector<Bytes>{{0x53, 0xD9, 0x0A}}));
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1100));

    // The dialog's Device command reloads the page afterwards.
    m_dlg.reset();
    Log().Clear();
    m_script.answers.push_back([this, path](QDialog& d) {
        m_files.push_back(path);
        qobject_cast<QPushButton*>(qobject_cast<CDlgConfig*>(&d)->Control(IDC_CFG_OPEN_FILE))->click();
        return static_cast<int>(plat::DlgOk);
    });
    m_run->view()->Run(ShellCommand::DeviceSettings);
    EXPECT_EQ(Log().Count("page"), 1);
}

// The 48-byte block the unit received raw at the end of a configuration
// write: found in what it received after the frame 56 50.
Bytes ReceivedBlock(const Bytes& received, const Bytes& expected)
{
    auto at = std::search(received.begin(), received.end(), expected.begin(), expected.end());
    return at == received.end() ? Bytes{} : Bytes(at, at + CGF_BLOCK_LEN);
}

TEST_F(ConfigUnitTest, OpenSendsTheSettingsAsTheDocumentKeepsThem)
{
    // A file whose values stand outside what the dialog allows: the power-on
    // volume above its maximum, a gate beyond its steps, a switch byte of 5,
    // a threshold above its limit. Bytes 27-47 carry the file's own values.
    ConfigBlock file{};
    CVxDATA src;
    src.InitData();
    src.Config2Buf(file.data());
    file[1] = 10;   // mic max
    file[2] = 30;   // mic power-on, above its maximum
    file[5] = 200;  // mic gate
    file[20] = 5;   // exciter switch
    file[23] = 6;   // exciter limit
    file[21] = 12;  // threshold above it
    file[40] = 0x5A;
    const QString path = Path(QStringLiteral("wide.cgf"));
    ASSERT_TRUE(plat::WriteFileBytes(path, BuildConfigImage(file)));

    Bytes expected(file.begin(), file.end());
    expected[2] = 10;
    expected[5] = 8;
    expected[20] = 1;
    expected[21] = 6;

    m_unit.Clear();
    m_files.push_back(path);
    Click(IDC_CFG_OPEN_FILE);
    ASSERT_TRUE(SawFrame({0x56, 0x50}));
    EXPECT_EQ(ReceivedBlock(m_unit.Received(), expected), expected) << "the unit got the limited values";
    EXPECT_TRUE(ReceivedBlock(m_unit.Received(), Bytes(file.begin(), file.end())).empty())
        << "the file's values outside their ranges never reach the unit";
    EXPECT_EQ(data().mic_initvol, 10);
    EXPECT_EQ(data().mic_gate, 8);
    EXPECT_EQ(data().exc_on, 1);
    EXPECT_EQ(data().exc_threshold, 6);
    const Bytes onUnit = UnitBlock("config");
    ASSERT_EQ(onUnit.size(), size_t(CGF_BLOCK_LEN));
    Bytes shown(CGF_BLOCK_LEN);
    data().Config2Buf(shown.data());
    EXPECT_EQ(Bytes(onUnit.begin() + 1, onUnit.begin() + 27), Bytes(shown.begin() + 1, shown.begin() + 27))
        << "the unit holds what the document keeps";
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1100));
}

// The AUTO LOCK box can be changed only while the panel is unlocked; opening
// a file follows the same rule.
struct AutoLockCase {
    const char* name;
    bool lockPanel;
    bool startAutoLock;
    bool fileAutoLock;
    bool kept;  // auto lock afterwards, on the PC and on the unit
};

class ConfigOpenAutoLockTest : public ConfigUnitTest, public ::testing::WithParamInterface<AutoLockCase> { };

TEST_P(ConfigOpenAutoLockTest, AutoLockFollowsTheLockRule)
{
    const AutoLockCase c = GetParam();
    CVxDATA& d = data();
    d.music_lockedit = static_cast<BYTE>((d.music_lockedit & 0x7F) | (c.startAutoLock ? 0x80 : 0));
    Bytes current(CGF_BLOCK_LEN);
    d.Config2Buf(current.data());
    m_unit.Command("ops put config " + unitsim::Hex(current));
    if (c.lockPanel) {
        std::memcpy(d.lockcode, "1234", 5);
        ASSERT_EQ(d.LockUnit(), LINK_OK);
        ASSERT_EQ(d.unlocked, 0);
    }
    m_dlg->OnInitDialog();
    auto* box = qobject_cast<QCheckBox*>(m_dlg->Control(IDC_CFG_AUTO_LOCK));
    EXPECT_EQ(box->isEnabled(), !c.lockPanel);

    ConfigBlock file{};
    std::copy(current.begin(), current.end(), file.begin());
    file[26] = c.fileAutoLock ? 1 : 0;
    file[11] = 20;  // and a music maximum, taken in either case
    const QString path = Path(QStringLiteral("lock.cgf"));
    ASSERT_TRUE(plat::WriteFileBytes(path, BuildConfigImage(file)));
    m_unit.Clear();
    m_files.push_back(path);
    Click(IDC_CFG_OPEN_FILE);

    ASSERT_TRUE(SawFrame({0x56, 0x50}));
    const Bytes onUnit = UnitBlock("config");
    ASSERT_EQ(onUnit.size(), size_t(CGF_BLOCK_LEN));
    EXPECT_EQ(onUnit[26], c.kept ? 1 : 0) << "the unit's auto lock";
    EXPECT_EQ(onUnit[11], 20);
    EXPECT_EQ((d.music_lockedit & 0x80) != 0, c.kept) << "the document's auto lock";
    EXPECT_EQ(box->isChecked(), c.kept) << "the box shows what the unit holds";
    EXPECT_EQ(d.music_maxvol, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Panel, ConfigOpenAutoLockTest,
    ::testing::Values(AutoLockCase{"UnlockedTakesTheFilesAutoLock", false, false, true, true},
                      AutoLockCase{"UnlockedTakesTheFilesNoAutoLock", false, true, false, false},
                      AutoLockCase{"LockedKeepsItOff", true, false, true, false},
                      AutoLockCase{"LockedKeepsItOn", true, true, false, true}),
    [](const ::testing::TestParamInfo<AutoLockCase>& i) { return std::string(i.param.name); });

TEST_F(ConfigUnitTest, UnitThatDoesNotTakeTheBlockIsReported)
{
    CVxDATA src;
    src.InitData();
    src.music_gate = 5;
    ConfigBlock cb{};
    src.Config2Buf(cb.data());
    const QString path = Path(QStringLiteral("cfg.cgf"));
    ASSERT_TRUE(plat::WriteFileBytes(path, BuildConfigImage(cb)));
    m_unit.SetSilent(true);
    TestClock clock;  // only the clock ends the waits on a silent unit
    m_files.push_back(path);
    Click(IDC_CFG_OPEN_FILE);
    EXPECT_EQ(data().music_gate, 5) << "the document takes the file all the same";
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1102)) << "not reported as done";
    EXPECT_EQ(Log().boxes[0].caption, LangStr(1150));
}

}  // namespace
