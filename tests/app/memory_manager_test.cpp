// The memory and preset manager against the emulated unit on a
// pseudo-terminal: enabling by lock and by row, the store prompt and its
// question, default names and what the store sends, recall, delete and
// delete all, the PRESET mode, the order of a preset recall and a recall the
// unit does not answer, and the round trip of all memories through a file
// and back into an erased unit.
#include "memory_harness.h"
#include "TestClock.h"

#include "CDlgMemmanage.h"
#include "CDlgMemoryStore.h"
#include "CDlgMenu.h"
#include "CDlgPreset.h"
#include "DeviceBlocks.h"
#include "MemoryFile.h"
#include "MemoryList.h"
#include "NamePrompt.h"
#include "ParamIds.h"
#include "SendRecorder.h"
#include "StringTable.h"
#include "TextCodec.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTableWidget>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using memtest::Bytes;
using memtest::Log;
using memtest::OnUnit;
using memtest::Script;

QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A prompt answer: checks and types the name, then OK.
Script::DialogAnswer Name(const QString& typed, QString* offered = nullptr, QString* label = nullptr)
{
    return [=](QDialog& d) {
        auto* p = dynamic_cast<NamePrompt*>(&d);
        EXPECT_NE(p, nullptr);
        if (!p)
            return static_cast<int>(plat::DlgCancel);
        if (offered)
            *offered = p->NameEdit()->text();
        if (label)
            *label = p->Label()->text();
        p->NameEdit()->setText(typed);
        return static_cast<int>(plat::DlgOk);
    };
}

void ClickRow(QTableWidget* list, int row)
{
    list->selectRow(row);
}

class Manager : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(u.connected); }
    CVxDATA& data() { return u.data(); }
    std::unique_ptr<CDlgMemmanage> Open()
    {
        auto dlg = std::make_unique<CDlgMemmanage>(GetMainView());
        return dlg;
    }
    // Stores the current settings as memory `row` under `name`.
    void Store(CDlgMemmanage& dlg, int row, const char* name)
    {
        ClickRow(dlg.List(), row);
        script.dialogs.push_back(Name(QString::fromLatin1(name)));
        dlg.OnStore();
    }
    bool Enabled(CDlgMemmanage& dlg, int id) { return dlg.Button(id)->isEnabled(); }

    OnUnit u;
    Script script;
};

TEST_F(Manager, OpensInUserModeOnTheCurrentMemory)
{
    data().mem_cur = 7;
    data().mem_used[7] = 1;
    std::strcpy(data().mem_name[7], "Chorus night        ");
    auto dlg = Open();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Memory"));
    EXPECT_TRUE(dlg->UserMode());
    EXPECT_TRUE(dlg->Button(IDC_MEM_USER)->isChecked());
    ASSERT_EQ(dlg->List()->rowCount(), 30);
    EXPECT_EQ(dlg->List()->item(7, 0)->text(), QStringLiteral("8"));
    EXPECT_EQ(dlg->List()->item(7, 1)->text(), QStringLiteral("Chorus night        "));
    EXPECT_EQ(SelectedRow(dlg->List()), 7);
    EXPECT_TRUE(Enabled(*dlg, IDC_MEM_RECALL));
    EXPECT_TRUE(Enabled(*dlg, IDC_MEM_DELETE));
}

TEST_F(Manager, EnablingByLockAndByRow)
{
    data().mem_cur = 0;
    data().mem_used[0] = 1;
    {
        data().mic_lockmask = 0x04;
        auto dlg = Open();
        for (bool preset : {false, true}) {
            SCOPED_TRACE(preset);
            if (preset)
                dlg->OnPreset();
            EXPECT_FALSE(dlg->List()->isEnabled());
            for (int id : {IDC_MEM_RECALL, IDC_MEM_STORE, IDC_MEM_DELETE, IDC_MEM_DELETE_ALL,
                           IDC_MEM_OPEN_FILE, IDC_MEM_SAVE_FILE})
                EXPECT_FALSE(Enabled(*dlg, id)) << id;
            for (int id : {IDC_MEM_USER, IDC_MEM_PRESET, IDC_MEM_EXIT})
                EXPECT_TRUE(Enabled(*dlg, id)) << id;
        }
    }
    // Other lock bits leave the manager alone.
    data().mic_lockmask = 0x1B;
    auto dlg = Open();
    EXPECT_TRUE(dlg->List()->isEnabled());
    EXPECT_TRUE(Enabled(*dlg, IDC_MEM_RECALL));
    // An empty memory: Recall and Delete off, Store on.
    ClickRow(dlg->List(), 3);
    EXPECT_EQ(data().mem_cur, 3);
    EXPECT_FALSE(Enabled(*dlg, IDC_MEM_RECALL));
    EXPECT_FALSE(Enabled(*dlg, IDC_MEM_DELETE));
    EXPECT_TRUE(Enabled(*dlg, IDC_MEM_STORE));
    ClickRow(dlg->List(), 0);
    EXPECT_TRUE(Enabled(*dlg, IDC_MEM_RECALL));
    EXPECT_TRUE(Enabled(*dlg, IDC_MEM_DELETE));
    // No row: nothing to act on.
    dlg->List()->clearSelection();
    EXPECT_FALSE(Enabled(*dlg, IDC_MEM_RECALL));
    EXPECT_FALSE(Enabled(*dlg, IDC_MEM_STORE));
    EXPECT_FALSE(Enabled(*dlg, IDC_MEM_DELETE));
}

TEST_F(Manager, BlankNameStoresTheNumberedDefault)
{
    auto dlg = Open();
    QString offered, label;
    ClickRow(dlg->List(), 4);
    script.dialogs.push_back(Name(QStringLiteral("   "), &offered, &label));
    dlg->OnStore();
    EXPECT_EQ(offered, QStringLiteral("Memory 5"));
    EXPECT_EQ(label, LangStr(1175).replace(QStringLiteral("%d"), QStringLiteral("5")));
    EXPECT_EQ(script.opened, (std::vector<QString>{QStringLiteral("223")}));
    // No question on an empty memory.
    EXPECT_TRUE(Log().boxes.empty());
    // Chunk 3 of the store: index, effect block, 3 zeros, name 0-9, 6 zeros, name 10-19.
    const Bytes image = u.Memory(4);
    ASSERT_EQ(image.size(), static_cast<size_t>(MEM_IMAGE_LEN));
    EXPECT_EQ(std::string(image.begin() + MEMREC_NAME_LO, image.begin() + MEMREC_NAME_LO + 10), "Memory 5  ");
    EXPECT_EQ(std::string(image.begin() + MEMREC_NAME_HI, image.begin() + MEMREC_NAME_HI + 10), "          ");
    EXPECT_EQ(data().mem_used[4], 1);
    EXPECT_EQ(dlg->List()->item(4, 1)->text().trimmed(), QStringLiteral("Memory 5"));
    EXPECT_TRUE(Enabled(*dlg, IDC_MEM_RECALL));
}

TEST_F(Manager, StoreOnAUsedMemoryAsksFirst)
{
    auto dlg = Open();
    Store(*dlg, 2, "First");
    u.unit.Clear();
    Log().Clear();

    // No: nothing is sent.
    script.boxAnswers.push_back(plat::IdNo);
    QString offered;
    ClickRow(dlg->List(), 2);
    script.dialogs.push_back(Name(QStringLiteral("Second"), &offered));
    dlg->OnStore();
    EXPECT_EQ(offered, QStringLiteral("First"));
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1106));
    EXPECT_EQ(Log().boxes[0].caption, LangStr(1107));
    EXPECT_EQ(Log().boxes[0].style, plat::MbYesNo | plat::MbIconQuestion);
    EXPECT_TRUE(u.unit.Frames().empty());
    EXPECT_EQ(std::string(data().mem_name[2]).substr(0, 5), "First");

    // Yes: stored under the new name.
    script.boxAnswers.push_back(plat::IdYes);
    ClickRow(dlg->List(), 2);
    script.dialogs.push_back(Name(QStringLiteral("Second")));
    dlg->OnStore();
    EXPECT_EQ(u.FramesStarting({0x51, 0xD6}).size(), 1u);
    EXPECT_EQ(std::string(data().mem_name[2]).substr(0, 6), "Second");

    // Cancel in the prompt: nothing at all.
    u.unit.Clear();
    ClickRow(dlg->List(), 2);
    dlg->OnStore();
    EXPECT_TRUE(u.unit.Frames().empty());
}

TEST_F(Manager, RecallDeleteAndDeleteAll)
{
    auto dlg = Open();
    data().mic_vol = 11;
    Store(*dlg, 0, "Eleven");
    data().mic_vol = 22;
    Store(*dlg, 1, "TwentyTwo");
    Store(*dlg, 2, "Third");
    Log().Clear();

    // Recall memory 0: the page and the panel are reloaded after it.
    ClickRow(dlg->List(), 0);
    dlg->OnRecall();
    EXPECT_EQ(data().mic_vol, 11);
    EXPECT_TRUE(Log().boxes.empty());
    EXPECT_EQ(Log().events, (std::vector<std::string>{"page", "panel"}));

    // Delete memory 2, no question.
    ClickRow(dlg->List(), 2);
    dlg->OnDelete();
    EXPECT_TRUE(Log().boxes.empty());
    EXPECT_EQ(u.Memory(2).size(), 2u);
    EXPECT_EQ(data().mem_used[2], 0);
    EXPECT_EQ(u.Memory(1).size(), static_cast<size_t>(MEM_IMAGE_LEN));

    // Delete all: asked first; Cancel keeps them.
    script.boxAnswers.push_back(plat::IdCancel);
    dlg->OnDeleteAll();
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1113));
    EXPECT_EQ(Log().boxes[0].style, plat::MbOkCancel | plat::MbIconWarning);
    EXPECT_EQ(u.Memory(0).size(), static_cast<size_t>(MEM_IMAGE_LEN));
    dlg->OnDeleteAll();
    for (int k = 0; k < MEM_COUNT; ++k)
        EXPECT_EQ(u.Memory(k).size(), 2u) << k;
    EXPECT_EQ(data().mem_used[0], 0);
    EXPECT_FALSE(Enabled(*dlg, IDC_MEM_RECALL));
}

TEST_F(Manager, RecallNeedsARowAndANameThatIsNotBlank)
{
    auto dlg = Open();
    dlg->List()->clearSelection();
    dlg->OnRecall();
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1105));
    EXPECT_EQ(Log().boxes[0].caption, plat::DefaultCaption());
    data().mem_used[6] = 1;
    std::strcpy(data().mem_name[6], "                    ");
    dlg->FillMemoryList();
    ClickRow(dlg->List(), 6);
    dlg->OnRecall();
    ASSERT_EQ(Log().boxes.size(), 2u);
    EXPECT_EQ(Log().boxes[1].text, QStringLiteral("Name is empty. Can't Recall"));
    EXPECT_TRUE(u.unit.Frames().empty());
}

TEST_F(Manager, FailuresAreShown)
{
    auto dlg = Open();
    data().mem_used[1] = 1;
    std::strcpy(data().mem_name[1], "Used");
    dlg->FillMemoryList();
    u.unit.SetSilent(true);
    TestClock clock;  // only the clock ends the waits on a silent unit
    ClickRow(dlg->List(), 1);
    script.dialogs.push_back(Name(QStringLiteral("X")));
    dlg->OnStore();  // asks to overwrite (Yes), then fails
    ClickRow(dlg->List(), 1);
    dlg->OnDelete();
    dlg->OnDeleteAll();
    ClickRow(dlg->List(), 1);
    dlg->OnRecall();
    std::vector<QString> texts;
    for (const auto& b : Log().boxes)
        texts.push_back(b.text);
    EXPECT_EQ(texts, (std::vector<QString>{LangStr(1106), LangStr(1108), LangStr(1110), LangStr(1113),
                                           LangStr(1114), LangStr(1102)}));
    EXPECT_EQ(Log().boxes[1].caption, LangStr(1109));
    EXPECT_EQ(Log().boxes.back().caption, LangStr(1150));
    EXPECT_EQ(Log().boxes.back().style, plat::MbOk | plat::MbIconError);
}

TEST_F(Manager, PresetModeListsSevenPresetsWithoutDelete)
{
    data().preset_cur = 3;
    auto dlg = Open();
    dlg->OnPreset();
    EXPECT_FALSE(dlg->UserMode());
    ASSERT_EQ(dlg->List()->rowCount(), 7);
    EXPECT_TRUE(dlg->Button(IDC_MEM_DELETE)->isHidden());
    EXPECT_TRUE(dlg->Button(IDC_MEM_DELETE_ALL)->isHidden());
    EXPECT_EQ(SelectedRow(dlg->List()), 3);
    for (int row = 0; row < 7; ++row) {
        ClickRow(dlg->List(), row);
        EXPECT_EQ(data().preset_cur, row);
        EXPECT_TRUE(Enabled(*dlg, IDC_MEM_RECALL)) << row;
        EXPECT_TRUE(Enabled(*dlg, IDC_MEM_STORE)) << row;
    }
    const QString expected = ver_lang == LANG_ENG ? QStringLiteral("Preset2") : S("预置效果2");
    EXPECT_EQ(dlg->List()->item(1, 1)->text(), expected);
    dlg->OnUser();
    EXPECT_FALSE(dlg->Button(IDC_MEM_DELETE)->isHidden());
    EXPECT_FALSE(dlg->Button(IDC_MEM_DELETE_ALL)->isHidden());
}

// The data of the frames the unit took that begin with one of `heads`, in
// the order they came in.
std::vector<std::string> FramesIn(OnUnit& u, const std::vector<std::string>& heads)
{
    std::vector<std::string> out;
    for (const std::string& e : u.unit.Events()) {
        const size_t at = e.find(" FRAME ");
        if (at == std::string::npos)
            continue;
        const std::string frame = e.substr(at + 7);
        for (const std::string& head : heads)
            if (frame.rfind(head, 0) == 0)
                out.push_back(frame);
    }
    return out;
}

// What the program asks for, in order: the mix message handed to the link,
// a pause of 300 ms through its clock, then two recalls that carry the mix.
// The pause is the test's own clock, which holds the program until the mix
// has reached the unit (as the real pause is there to let it), so no gap is
// measured and a loaded machine changes nothing.
TEST_F(Manager, PresetRecallOrder)
{
    using ms = std::chrono::milliseconds;
    auto dlg = Open();
    dlg->OnPreset();
    data().preset_eqgain[5][2] = 7;
    data().preset_eqfreq[5][3] = 44;
    ClickRow(dlg->List(), 5);
    Log().Clear();

    std::vector<std::string> asked;
    SetParamSendRecorder([&asked](int id, const BYTE*, int) {
        asked.push_back(id == PARAM_EFFECT_MIX ? "mix message" : "message " + std::to_string(id));
    });
    char mixHead[8];
    std::snprintf(mixHead, sizeof mixHead, "57%02X0A", data().preset_type[5]);
    TestClock pauses{TestClock::Detached{}};
    pauses.At(ms(0), [&] {
        asked.push_back("pause");
        unitsim::UnitSimProcess::WaitFor([&] { return !FramesIn(u, {mixHead}).empty(); }, 20000);
    });
    AppServices& services = u.run->services();
    linkclock::Clock* const ownClock = services.clock;
    services.clock = &pauses;
    dlg->OnRecall();
    services.clock = ownClock;
    SetParamSendRecorder({});

    // The preset's effect and EQ are the current ones.
    EXPECT_EQ(data().eff_type, data().preset_type[5]);
    EXPECT_EQ(data().eff_eqgain[2], 7);
    EXPECT_EQ(data().eff_eqfreq[3], 44);
    EXPECT_EQ(asked, (std::vector<std::string>{"mix message", "pause"}));
    EXPECT_EQ(pauses.Sleeps(), std::vector<ms>{ms(300)});
    const std::vector<std::string> mix = FramesIn(u, {mixHead});
    ASSERT_EQ(mix.size(), 1u);
    char recall[16];
    std::snprintf(recall, sizeof recall, "581205%02X", data().eff_mix);
    EXPECT_EQ(FramesIn(u, {mixHead, "581205"}), (std::vector<std::string>{mix[0], recall, recall}));
    EXPECT_TRUE(Log().boxes.empty());
    EXPECT_EQ(Log().events, (std::vector<std::string>{"page", "panel"}));
}

// A connected preset recall that the unit does not answer says so with the
// device error, and nothing says or takes it as done: the one box is the
// error, and no level of the unit's answer reaches the PC.
TEST_F(Manager, PresetRecallTheUnitDoesNotAnswerSaysNoRespond)
{
    auto dlg = Open();
    dlg->OnPreset();
    ClickRow(dlg->List(), 2);
    Log().Clear();
    const auto levels = [](const CVxDATA& d) {
        return std::vector<int>{d.mic_vol, d.music_vol,        d.eff_vol,
                                d.sub_vol, d.center_directvol, d.center_effvol};
    };
    const std::vector<int> before = levels(data());
    u.unit.SetSilent(true);
    {
        TestClock clock;  // only the clock ends the waits on a silent unit
        dlg->OnRecall();
    }
    const bool english = ver_lang == LANG_ENG;
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, english ? QStringLiteral("No respond.") : S("设备未响应!"));
    EXPECT_EQ(Log().boxes[0].caption, english ? QStringLiteral("Error") : S("错误"));
    EXPECT_EQ(Log().boxes[0].style, plat::MbOk | plat::MbIconError);
    EXPECT_EQ(Log().events, (std::vector<std::string>{"box", "page", "panel"}));
    // The preset is the PC's effect, as the screen shows it; the levels stay.
    EXPECT_EQ(data().eff_type, data().preset_type[2]);
    EXPECT_EQ(levels(data()), before);
}

// Offline, every action's message agrees with what it did to the PC's data:
// a preset recall takes the preset into the PC's effect and says no failure,
// since the program edits offline; the actions that need the unit say so and
// leave the PC's data as it was.
TEST_F(Manager, OfflineMessagesAgreeWithTheData)
{
    struct Case {
        const char* what;
        bool presetMode;
        int row;
        void (CDlgMemmanage::*action)();
        std::vector<QString> boxes;  // texts of the boxes shown, in order
        bool effectReplaced;         // the PC's effect is now preset `row`
    };
    const Case cases[] = {
        {"preset recall", true, 2, &CDlgMemmanage::OnRecall, {}, true},
        {"memory recall", false, 1, &CDlgMemmanage::OnRecall, {LangStr(1101)}, false},
        {"memory store", false, 1, &CDlgMemmanage::OnStore, {LangStr(1106), LangStr(1108)}, false},
        {"memory delete", false, 1, &CDlgMemmanage::OnDelete, {LangStr(1110)}, false},
        {"delete all", false, 1, &CDlgMemmanage::OnDeleteAll, {LangStr(1113), LangStr(1114)}, false},
        {"preset store", true, 2, &CDlgMemmanage::OnStore, {LangStr(1108)}, false},
    };
    data().DisConnectDevice();
    u.unit.Clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The user's own effect edit, and a used memory 1.
        data().eff_type = 0x41;
        data().eff_mix = 13;
        data().sub_val[0] = 77;
        data().mem_used[1] = 1;
        std::strcpy(data().mem_name[1], "Used");
        const std::string presetName = data().preset_name_eng[c.row];
        auto dlg = Open();
        if (c.presetMode)
            dlg->OnPreset();
        ClickRow(dlg->List(), c.row);
        if (c.action == &CDlgMemmanage::OnStore)
            script.dialogs.push_back(Name(QStringLiteral("X")));
        Log().Clear();
        (dlg.get()->*c.action)();
        std::vector<QString> texts;
        for (const auto& b : Log().boxes)
            texts.push_back(b.text);
        EXPECT_EQ(texts, c.boxes);
        if (c.effectReplaced) {
            EXPECT_EQ(data().eff_type, data().preset_type[c.row]);
            EXPECT_EQ(data().eff_mix, data().preset_mix[c.row]);
            EXPECT_EQ(data().sub_val[0], data().preset_subval[c.row][0]);
            EXPECT_EQ(Log().events, (std::vector<std::string>{"page", "panel"}));
        } else {
            EXPECT_EQ(data().eff_type, 0x41);
            EXPECT_EQ(data().eff_mix, 13);
            EXPECT_EQ(data().sub_val[0], 77);
            EXPECT_EQ(data().mem_used[1], 1);
            EXPECT_STREQ(data().mem_name[1], "Used");
            EXPECT_EQ(data().preset_name_eng[c.row], presetName);
        }
        script.dialogs.clear();
    }
    EXPECT_TRUE(u.unit.Frames().empty());
}

TEST_F(Manager, PresetStoreStagesTheNameApart)
{
    auto dlg = Open();
    dlg->OnPreset();
    ClickRow(dlg->List(), 2);
    const std::string slot49 = data().preset_name_chs[PRESET_SLOTS - 1];
    QString offered;
    script.dialogs.push_back(Name(QStringLiteral("Warm hall"), &offered));
    dlg->OnStore();
    EXPECT_EQ(script.opened, (std::vector<QString>{QStringLiteral("283")}));
    const QString listed = ver_lang == LANG_ENG ? QStringLiteral("Preset3") : S("预置效果3");
    EXPECT_EQ(offered, listed);
    const auto stores = u.FramesStarting({0x58, 0x15});
    EXPECT_EQ(stores.size(), 1u);
    const char* name = ver_lang == LANG_ENG ? data().preset_name_eng[2] : data().preset_name_chs[2];
    EXPECT_STREQ(name, "Warm hall");
    EXPECT_EQ(data().preset_name_chs[PRESET_SLOTS - 1], slot49);
    EXPECT_EQ(dlg->List()->item(2, 1)->text(), QStringLiteral("Warm hall"));
    // The unit got the name padded with blanks.
    const auto lines = u.unit.Command("ops get preset 2");
    ASSERT_FALSE(lines.empty());
    const Bytes block = unitsim::FromHex(lines[0].substr(4));
    ASSERT_EQ(block.size(), static_cast<size_t>(PRESET_BLOCK_LEN));
    EXPECT_EQ(std::string(block.begin() + PRESET_NAME_OFFSET, block.end()), "Warm hall       ");

    // A Chinese name fits the unit's 16 bytes whole or not at all.
    ClickRow(dlg->List(), 2);
    script.dialogs.push_back([](QDialog& d) {
        auto* p = dynamic_cast<NamePrompt*>(&d);
        p->NameEdit()->clear();
        p->NameEdit()->insert(S("超级大礼堂混响效果声"));  // 10 characters, 20 bytes
        EXPECT_EQ(p->NameEdit()->text(), S("超级大礼堂混响效"));
        return static_cast<int>(plat::DlgOk);
    });
    dlg->OnStore();
    const auto lines2 = u.unit.Command("ops get preset 2");
    const Bytes block2 = unitsim::FromHex(lines2[0].substr(4));
    EXPECT_EQ(std::string(block2.begin() + PRESET_NAME_OFFSET, block2.end()), Utf8ToGbk("超级大礼堂混响效"));
}

TEST_F(Manager, SelectedRowPresetStoreRule)
{
    auto dlg = Open();
    dlg->SetPresetStoreRule(PresetStoreRule::SelectedRow);
    dlg->OnPreset();
    // No row: asked to select one, nothing sent.
    dlg->List()->clearSelection();
    dlg->OnStore();
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1105));
    EXPECT_TRUE(script.opened.empty());
    EXPECT_TRUE(u.unit.Frames().empty());
    // The offered name is the listed one cut at its first blank.
    char* row4 = ver_lang == LANG_ENG ? data().preset_name_eng[4] : data().preset_name_chs[4];
    std::strcpy(row4, "Big hall");
    dlg->FillMemoryList();
    ClickRow(dlg->List(), 4);
    QString offered, label;
    script.dialogs.push_back(Name(QStringLiteral("Big hall 2"), &offered, &label));
    dlg->OnStore();
    EXPECT_EQ(offered, QStringLiteral("Big"));
    EXPECT_EQ(label, LangStr(1175).replace(QStringLiteral("%d"), QStringLiteral("5")));
    EXPECT_EQ(data().preset_cur, 4);
    EXPECT_STREQ(row4, "Big hall 2");
    EXPECT_EQ(u.FramesStarting({0x58, 0x15}).size(), 1u);
}

TEST_F(Manager, AllMemoriesThroughAFileIntoAnErasedUnit)
{
    QTemporaryDir dir;
    auto dlg = Open();
    data().mic_vol = 5;
    Store(*dlg, 0, "Ballad");
    data().mic_vol = 17;
    data().eff_mix = 12;
    Store(*dlg, 7, "Rock");
    data().music_vol = 3;
    Store(*dlg, 29, "Last one");
    std::vector<Bytes> before;
    for (int k = 0; k < MEM_COUNT; ++k)
        before.push_back(u.Memory(k));
    Log().Clear();

    // Save all (the request is cancelled, which means all).
    const QString path = dir.filePath(QStringLiteral("all"));
    script.files.push_back(path);
    dlg->OnSaveFile();
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1100));
    EXPECT_EQ(Log().boxes[0].caption, LangStr(1109));
    QFile f(path + QStringLiteral(".amf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 9092);
    EXPECT_EQ(static_cast<BYTE>(bytes[15]), 0xFF);
    for (int k = 0; k < MEM_COUNT; ++k) {
        const QByteArray rec = bytes.mid(16 + 302 * k, 302);
        const Bytes& img = before[static_cast<size_t>(k)];
        EXPECT_EQ(rec.left(static_cast<qsizetype>(img.size())),
                  QByteArray(reinterpret_cast<const char*>(img.data()), static_cast<qsizetype>(img.size())))
            << k;
    }

    // Erase the unit, then load the file back.
    dlg->OnDeleteAll();
    for (int k = 0; k < MEM_COUNT; ++k)
        ASSERT_EQ(u.Memory(k).size(), 2u);
    Log().Clear();
    script.files.push_back(f.fileName());
    dlg->OnOpenFile();
    ASSERT_EQ(Log().boxes.size(), 2u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1252));
    EXPECT_EQ(Log().boxes[1].text, LangStr(1100));
    for (int k = 0; k < MEM_COUNT; ++k)
        EXPECT_EQ(u.Memory(k), before[static_cast<size_t>(k)]) << k;
    EXPECT_EQ(data().mem_used[7], 1);
    EXPECT_EQ(dlg->List()->item(7, 1)->text().trimmed(), QStringLiteral("Rock"));
    EXPECT_EQ(dlg->List()->item(29, 1)->text().trimmed(), QStringLiteral("Last one"));
}

TEST_F(Manager, MemoryButtonRunsTheManager)
{
    // The program's start-up made the manager the Memory button's command.
    CDlgMenu bar(GetMainView());
    bar.Button(BarButton::Memory)->click();
    EXPECT_EQ(script.opened, (std::vector<QString>{QStringLiteral("338")}));
}

}  // namespace
