/*
 * Builds the dialog in code and runs its buttons against the active document's CVxDATA, fetched
 * afresh through Data() by each handler. Selecting a row writes mem_cur, so the current memory is
 * shared with the rest of the program and outlives the dialog. Recall and a successful store close
 * the dialog; erasing and refreshing refill the list and leave it open.
 */
#include "CDlgMemory.h"

#include "AppHost.h"
#include "DialogUnits.h"
#include "MemoryActions.h"
#include "MemoryList.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "StringTable.h"
#include "DeviceOps.h"
#include "WaitCursor.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

// This manager lays 20 blanks under the name and names a blank memory
// "Memory" alone.
constexpr int kStageBlanks = 20;

}  // namespace

CDlgMemory::CDlgMemory(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD_DLG_MEMORY));
    setModal(true);
    setFixedSize(DluX(262), DluY(166));
    setWindowTitle(LangStr(IDS_MEMORY_CAPTION));

    m_list = MakeMemoryList(this, IDC_OLDMEM_LIST, DluRect(7, 7, 180, 152));
    struct ButtonDef {
        int id;
        int text;
        int y;
        void (CDlgMemory::*handler)();
    };
    const ButtonDef buttons[] = {
        {IDC_OLDMEM_RECALL, IDS_RECALL, 7, &CDlgMemory::OnRecall},
        {IDC_OLDMEM_STORE, IDS_STORE, 25, &CDlgMemory::OnStore},
        {IDC_OLDMEM_DELETE, IDS_DELETE, 43, &CDlgMemory::OnDelete},
        {IDC_OLDMEM_DELETE_ALL, IDS_DELETE_ALL, 61, &CDlgMemory::OnDeleteAll},
        {IDC_OLDMEM_REFRESH, IDS_REFRESH, 79, &CDlgMemory::OnRefresh},
    };
    for (const ButtonDef& b : buttons) {
        auto* w = new QPushButton(LangStr(b.text), this);
        w->setObjectName(QString::number(b.id));
        w->setGeometry(DluRect(196, b.y, 58, 15));
        // Without this, Enter would press whichever button has the focus.
        w->setAutoDefault(false);
        connect(w, &QPushButton::clicked, this, b.handler);
    }
    auto* exitButton = new QPushButton(LangStr(IDS_EXIT), this);
    // 2 is the standard Windows cancel id, so Button(2) finds Exit.
    exitButton->setObjectName(QStringLiteral("2"));
    exitButton->setGeometry(DluRect(196, 144, 58, 15));
    exitButton->setAutoDefault(false);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);

    connect(m_list, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            OnClickMemoryList();
    });
    // Must follow the button loop: filling looks up Recall and Delete by id and uses the result
    // unchecked.
    FillMemoryList();
}

CDlgMemory::~CDlgMemory() = default;

int CDlgMemory::DoModal()
{
    return plat::RunModal(*this);
}

QAbstractButton* CDlgMemory::Button(int id) const
{
    return findChild<QAbstractButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

CVxDATA* CDlgMemory::Data() const
{
    return Host().DocumentData();
}

void CDlgMemory::FillMemoryList()
{
    const CVxDATA* d = Data();
    if (!d)
        return;
    // Selection changes made while the rows are rebuilt must not reach OnClickMemoryList, which
    // would overwrite mem_cur.
    m_filling = true;
    FillUserRows(m_list, *d, OLDMEM_ROWS);
    m_filling = false;
    // The range test comes first, so a mem_cur of -1 or MEM_COUNT gives false without indexing
    // mem_used.
    const bool used = d->mem_cur >= 0 && d->mem_cur < MEM_COUNT && d->mem_used[d->mem_cur];
    Button(IDC_OLDMEM_RECALL)->setEnabled(used);
    Button(IDC_OLDMEM_DELETE)->setEnabled(used);
}

void CDlgMemory::OnClickMemoryList()
{
    CVxDATA* d = Data();
    const int row = SelectedRow(m_list);
    // With no row highlighted, mem_cur keeps its last value and only the buttons change.
    if (!d || row < 0) {
        for (int id : {IDC_OLDMEM_RECALL, IDC_OLDMEM_STORE, IDC_OLDMEM_DELETE})
            Button(id)->setEnabled(false);
        return;
    }
    d->mem_cur = row;
    const bool used = d->mem_used[row] != 0;
    // An empty memory can be stored to, but not recalled or deleted.
    Button(IDC_OLDMEM_STORE)->setEnabled(true);
    Button(IDC_OLDMEM_RECALL)->setEnabled(used);
    Button(IDC_OLDMEM_DELETE)->setEnabled(used);
}

void CDlgMemory::OnRecall()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    WaitCursor wait(d->connected != 0);
    const int result = d->MCUSendToPC();
    if (result != LINK_OK) {
        // The normal cursor has to be back before the error is shown; the dialog then stays open
        // for another try.
        wait.Restore();
        Host().ShowDeviceError(result);
        return;
    }
    Host().UpdateView();
    SettleAfterRecall();
    wait.Restore();
    accept();
}

void CDlgMemory::OnStore()
{
    CVxDATA* d = Data();
    const int row = HighlightedRowOrAsk(this, d, m_list);
    if (row < 0)
        return;
    // A false result keeps the dialog and its highlighted row as they are.
    if (StoreMemoryAt(this, *d, row, {kStageBlanks, false}))
        accept();
}

void CDlgMemory::OnDelete()
{
    if (DeleteHighlightedMemory(this, Data(), m_list))
        FillMemoryList();
}

void CDlgMemory::OnDeleteAll()
{
    if (DeleteAllMemories(this, Data()))
        FillMemoryList();
}

void CDlgMemory::OnRefresh()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    WaitCursor wait(d->connected != 0);
    const int read = d->SendMemoryRefresh();
    wait.Restore();
    if (read == 0)
        plat::ShowMessageBox(this, LangStr(IDS_REFRESH_FAILED), LangStr(IDS_RESULT_CAPTION), plat::MbOk);
    // Runs after a failed read too, so the list and buttons match whatever the document now holds.
    FillMemoryList();
}
