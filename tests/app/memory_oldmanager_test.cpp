// The older memory manager against the emulated unit: ten memories, recall
// that reloads the view and closes, a store named "Memory" alone, the shared
// erase actions, and the re-read of the unit's memory directory.
#include "memory_harness.h"
#include "TestClock.h"

#include "CDlgMemory.h"
#include "DeviceBlocks.h"
#include "MemoryList.h"
#include "NamePrompt.h"
#include "StringTable.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using memtest::Bytes;
using memtest::Log;
using memtest::OnUnit;
using memtest::Script;

class OldManager : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(u.connected); }
    CVxDATA& data() { return u.data(); }
    OnUnit u;
    Script script;
};

Script::DialogAnswer Type(const QString& text)
{
    return [=](QDialog& d) {
        auto* p = dynamic_cast<NamePrompt*>(&d);
        EXPECT_NE(p, nullptr);
        p->NameEdit()->setText(text);
        return static_cast<int>(plat::DlgOk);
    };
}

TEST_F(OldManager, TenMemoriesAndItsTexts)
{
    data().mem_cur = 2;
    CDlgMemory dlg;
    EXPECT_EQ(dlg.objectName(), QStringLiteral("220"));
    EXPECT_EQ(dlg.windowTitle(), LangStr(1163));
    EXPECT_EQ(dlg.List()->objectName(), QStringLiteral("1102"));
    EXPECT_EQ(dlg.List()->rowCount(), 10);
    EXPECT_EQ(SelectedRow(dlg.List()), 2);
    const struct {
        int id;
        int text;
    } buttons[] = {{1098, 1155}, {1099, 1156}, {1100, 1157}, {1105, 1158}, {1101, 1159}, {2, 1160}};
    for (const auto& b : buttons)
        EXPECT_EQ(dlg.Button(b.id)->text(), LangStr(b.text)) << b.id;
    // Memory 2 is empty: no recall, no delete.
    EXPECT_FALSE(dlg.Button(IDC_OLDMEM_RECALL)->isEnabled());
    EXPECT_FALSE(dlg.Button(IDC_OLDMEM_DELETE)->isEnabled());
}

TEST_F(OldManager, StoreNamesABlankMemoryMemoryAndCloses)
{
    CDlgMemory dlg;
    dlg.List()->selectRow(4);
    script.dialogs.push_back(Type(QString()));
    dlg.OnStore();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(std::string(data().mem_name[MEM_COUNT]), "Memory");
    // Twenty blanks under the name, the 21st place untouched.
    for (int i = 7; i < MEM_NAME_LEN; ++i)
        EXPECT_EQ(data().mem_name[MEM_COUNT][i], ' ') << i;
    const Bytes image = u.Memory(4);
    ASSERT_EQ(image.size(), static_cast<size_t>(MEM_IMAGE_LEN));
    EXPECT_EQ(std::string(image.begin() + MEMREC_NAME_LO, image.begin() + MEMREC_NAME_LO + 10), "Memory    ");
}

TEST_F(OldManager, RefreshReadsTheUnitsDirectoryAndRecallCloses)
{
    // Plant a memory in the unit behind the program's back.
    data().mem_cur = 6;
    std::strcpy(data().mem_name[MEM_COUNT], "Planted");
    ASSERT_EQ(data().MCUReadFromPC(), 1);
    data().mem_used[6] = 0;
    data().mem_name[6][0] = '\0';
    CDlgMemory dlg;
    EXPECT_EQ(dlg.List()->item(6, 1)->text(), QString());
    dlg.OnRefresh();
    EXPECT_EQ(data().mem_used[6], 1);
    EXPECT_EQ(dlg.List()->item(6, 1)->text().trimmed(), QStringLiteral("Planted"));
    EXPECT_TRUE(dlg.Button(IDC_OLDMEM_RECALL)->isEnabled());
    EXPECT_TRUE(Log().boxes.empty());

    Log().Clear();
    dlg.OnRecall();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(Log().boxes.empty());

    // Silent unit: the refresh failure is shown.
    u.unit.SetSilent(true);
    TestClock clock;  // only the clock ends the waits on a silent unit
    CDlgMemory again;
    again.OnRefresh();
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, LangStr(1111));
    EXPECT_EQ(Log().boxes[0].caption, LangStr(1109));
}

}  // namespace
