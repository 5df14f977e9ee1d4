/*
 * Runs the prompts, unit commands and result messages behind the memory managers' buttons. The
 * target is handed over through shared state: the row is put into mem_cur and, for a store, the
 * name into the entry after the last memory, before the command is sent. A command result of 0
 * counts as failure and shows a message. The wait cursor is restored ahead of that message, so it
 * does not stay up while the box is open.
 */
#include "MemoryActions.h"

#include "CDlgMemoryStore.h"
#include "CVxDATA.h"
#include "AppHost.h"
#include "MemoryList.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "NameText.h"
#include "StringTable.h"
#include "WaitCursor.h"

namespace {

constexpr int kRecallSettleSteps = 5;
constexpr int kRecallSettleStepMs = 1000;

// The table of default memory names; its first entry is the word of the
// numbered default names.
constexpr const char* kDefMemoryName[] = {"Memory"};

QString DefaultName(const MemoryStoreRule& rule, int number)
{
    return rule.numberedDefault ? DefaultMemoryName(number) : QString::fromLatin1(kDefMemoryName[0]);
}

void ShowResult(QWidget* owner, int stringId)
{
    plat::ShowMessageBox(owner, LangStr(stringId), LangStr(IDS_RESULT_CAPTION), plat::MbOk);
}

}  // namespace

QString NumberLabel(int number)
{
    return LangStr(IDS_NUMBER_LABEL).replace(QStringLiteral("%d"), QString::number(number));
}

QString DefaultMemoryName(int number)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(kDefMemoryName[0])).arg(number);
}

void ShowSelectFirst(QWidget* owner)
{
    plat::ShowMessageBox(owner, LangStr(IDS_SELECT_FIRST), QString(), plat::MbOk);
}

int HighlightedRowOrAsk(QWidget* owner, const CVxDATA* d, const QTableWidget* list)
{
    const int row = SelectedRow(list);
    if (!d || row < 0) {
        ShowSelectFirst(owner);
        return -1;
    }
    return row;
}

bool StoreMemoryAt(QWidget* owner, CVxDATA& d, int row, const MemoryStoreRule& rule)
{
    // Set before the prompt, so the row stays current even when the user cancels.
    d.mem_cur = row;
    const int number = row + 1;
    CDlgMemoryStore prompt(owner);
    prompt.m_name = TrimmedRight(NameFieldText(d.mem_name[row], MEM_NAME_LEN));
    if (prompt.m_name.isEmpty())
        prompt.m_name = DefaultName(rule, number);
    prompt.m_label = NumberLabel(number);
    if (prompt.DoModal() != plat::DlgOk)
        return false;

    // The edited name is trimmed again, since the user may have cleared it or typed blanks; row 4
    // then gives "Memory 5" under a numbered rule and "Memory" under the other.
    QString name = TrimmedRight(prompt.m_name);
    if (name.isEmpty())
        name = DefaultName(rule, number);
    // The entry at index MEM_COUNT, one past the memories, is for staging. It is written ahead of
    // the overwrite question, so a No leaves the staged name there while the memory's own entry
    // keeps its name.
    StageName(d.mem_name[MEM_COUNT], rule.stageBlanks, name, MEM_NAME_LEN);
    if (d.mem_used[row] && plat::ShowMessageBox(owner, LangStr(IDS_OVERWRITE), LangStr(IDS_WARNING_CAPTION),
                                                plat::MbYesNo | plat::MbIconQuestion) != plat::IdYes)
        return false;
    WaitCursor wait(d.connected != 0);
    const int stored = d.MCUReadFromPC();
    wait.Restore();
    if (stored == 0)
        ShowResult(owner, IDS_STORE_FAILED);
    // A failed store has had its message and still counts as asked.
    return true;
}

void EraseMemoryAt(QWidget* owner, CVxDATA& d, int row)
{
    d.mem_cur = row;
    WaitCursor wait(d.connected != 0);
    const int erased = d.SendMemoryErase(1);
    wait.Restore();
    if (erased == 0)
        ShowResult(owner, IDS_DELETE_FAILED);
}

void EraseAllMemories(QWidget* owner, CVxDATA& d)
{
    if (plat::ShowMessageBox(owner, LangStr(IDS_DELETE_ALL_QUESTION), LangStr(IDS_WARNING_CAPTION),
                             plat::MbOkCancel | plat::MbIconWarning) != plat::IdOk)
        return;
    WaitCursor wait(d.connected != 0);
    // -1 stands for every memory, where EraseMemoryAt passes 1 after setting mem_cur.
    const int erased = d.SendMemoryErase(-1);
    wait.Restore();
    if (erased == 0)
        ShowResult(owner, IDS_DELETE_ALL_FAILED);
}

bool DeleteHighlightedMemory(QWidget* owner, CVxDATA* d, const QTableWidget* list)
{
    const int row = HighlightedRowOrAsk(owner, d, list);
    if (row < 0)
        return false;
    EraseMemoryAt(owner, *d, row);
    return true;
}

bool DeleteAllMemories(QWidget* owner, CVxDATA* d)
{
    if (!d)
        return false;
    EraseAllMemories(owner, *d);
    return true;
}

void SettleAfterRecall()
{
    for (int i = 0; i < kRecallSettleSteps; ++i)
        Host().Pause(kRecallSettleStepMs);
}
