// The device settings dialog against the emulated unit on a pseudo-terminal:
// what edits send (a maximum alone, never the values that follow it), the
// power-on effect stored and recalled, the configuration file saved from the
// unit and loaded into it, and what the user is told when the unit is silent.
#include "lock_harness.h"

#include "OpsBlocks.h"
#include "UnitSim.h"
#include "TestClock.h"
#include "UnitSimProcess.h"

#include "CDlgConfig.h"
#include "CSpinEdit.h"
#include "ConfigFile.h"
#include "FileDialogs.h"
#include "MessageBox.h"
#include "ParamIds.h"
#include "PcFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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
        m_run = std::make_unique<RunningApp>([](ShellParts& p) { InstallConfigParts(p); });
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

TEST_F(ConfigUnitTest, AMaximumIsSentAloneAndTypedValuesGoOut)
{
    data().mic_maxvol = 26;
    data().mic_initvol = 26;
    data().mic_vol = 26;
    m_dlg->OnInitDialog();
    qobject_cast<CUpDown*>(m_dlg->Control(1056))->DownButton()->click();
    auto* gate = qobject_cast<QLineEdit*>(m_dlg->Control(IDC_CFG_MIC_GATE));
    gate->setFocus();
    gate->setText(QStringLiteral("-66"));
    QTest::keyClick(gate, Qt::Key_Return);

    EXPECT_EQ(Messages(PARAM_MIC_VOL_MAX), (std::vector<Bytes>{{0x53, 0xDE, 0x19}}));
    EXPECT_EQ(Messages(PARAM_MIC_NOISE_GATE), (std::vector<Bytes>{{0x53, 0x08, 0x01}}));
    EXPECT_TRUE(Messages(PARAM_MIC_VOL_INIT, 0).empty()) << "the power-on value follows without being sent";
    EXPECT_TRUE(Messages(PARAM_MIC_VOLUME, 0).empty());
    EXPECT_EQ(data().mic_initvol, 25);
    EXPECT_EQ(data().mic_vol, 25);
}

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
    m_run->view()->OnDeviceSettings();
    EXPECT_EQ(Log().Count("page"), 1);
}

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
