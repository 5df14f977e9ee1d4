/*
 * Manages the user memories and the presets in one list, with m_mode telling which of the two is
 * shown. Selecting a row makes it the current slot in the shared CVxDATA model. Recall, store,
 * delete and the file actions then work on that model and the unit, and FillMemoryList rebuilds
 * the rows from the model afterwards. m_filling silences the selection handler during a rebuild,
 * and a program lock, or the lack of a document, keeps the actions disabled.
 */
#include "CDlgMemmanage.h"

#include "CDlgMemoryStore.h"
#include "CDlgPreset.h"
#include "AppHost.h"
#include "DeviceBlocks.h"
#include "DialogUnits.h"
#include "Sonlink.h"
#include "MemoryActions.h"
#include "MemoryArt.h"
#include "MemoryFileFlows.h"
#include "MemoryList.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "ModelProfile.h"
#include "NameText.h"
#include "PanelCodes.h"
#include "ParamIds.h"
#include "StringTable.h"
#include "DeviceOps.h"
#include "WaitCursor.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// Between the mix message and the preset recall.
constexpr int kBeforePresetRecallMs = 300;
// Staging entries: blanks laid down before the name goes over them.
constexpr int kMemStageBlanks = 21;
constexpr int kPresetStageBlanks = 17;
// Width at which a preset's name is trimmed before its store.
constexpr int kPresetTrimAt = 16;

// The name of a preset stored without one.
constexpr const char* kDefPresetName = "Preset";

}  // namespace

QString MemoryCaption()
{
    return QStringLiteral("Memory");
}

QString NameEmptyText()
{
    return QStringLiteral("Name is empty. Can't Recall");
}

void RefreshPageAndPanel()
{
    Host().RefreshCurrentPage();
    Host().RefreshEffectPanel();
}

CDlgMemmanage::CDlgMemmanage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD_DLG_MEMMANAGE));
    setModal(true);
    setFixedSize(DluX(300), DluY(222));
    setWindowTitle(MemoryCaption());

    m_list = MakeMemoryList(this, IDC_MEM_LIST, DluRect(7, 7, 200, 208));

    struct ButtonDef {
        int id;
        int text;
        int y;
        void (CDlgMemmanage::*handler)();
    };
    const ButtonDef buttons[] = {
        {IDC_MEM_RECALL, IDS_RECALL, 46, &CDlgMemmanage::OnRecall},
        {IDC_MEM_STORE, IDS_STORE, 64, &CDlgMemmanage::OnStore},
        {IDC_MEM_DELETE, IDS_DELETE, 82, &CDlgMemmanage::OnDelete},
        {IDC_MEM_DELETE_ALL, IDS_DELETE_ALL, 100, &CDlgMemmanage::OnDeleteAll},
        {IDC_MEM_OPEN_FILE, IDS_OPEN_FILE, 132, &CDlgMemmanage::OnOpenFile},
        {IDC_MEM_SAVE_FILE, IDS_SAVE_FILE, 150, &CDlgMemmanage::OnSaveFile},
    };
    for (const ButtonDef& b : buttons) {
        auto* w = new QPushButton(LangStr(b.text), this);
        w->setObjectName(QString::number(b.id));
        w->setGeometry(DluRect(216, b.y, 76, 15));
        w->setAutoDefault(false);
        connect(w, &QPushButton::clicked, this, b.handler);
    }
    auto* exitButton = new QPushButton(LangStr(IDS_MANAGER_EXIT), this);
    exitButton->setObjectName(QString::number(IDC_MEM_EXIT));
    exitButton->setGeometry(DluRect(216, 200, 76, 15));
    exitButton->setAutoDefault(false);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* modes = new QButtonGroup(this);
    auto* user = new QRadioButton(LangStr(IDS_USER), this);
    user->setObjectName(QString::number(IDC_MEM_USER));
    user->setGeometry(DluRect(218, 9, 74, 12));
    auto* preset = new QRadioButton(LangStr(IDS_PRESET), this);
    preset->setObjectName(QString::number(IDC_MEM_PRESET));
    preset->setGeometry(DluRect(218, 24, 74, 12));
    modes->addButton(user);
    modes->addButton(preset);
    // setChecked does not emit clicked, so OnUser and OnPreset can check their own button without
    // calling themselves again.
    connect(user, &QRadioButton::clicked, this, &CDlgMemmanage::OnUser);
    connect(preset, &QRadioButton::clicked, this, &CDlgMemmanage::OnPreset);

    // Mouse and keyboard alike: the highlighted row is the one acted on.
    connect(m_list, &QTableWidget::itemSelectionChanged, this, [this] {
        // Rebuilding the rows can move the selection. Without this test such a move would
        // overwrite the current slot in the model.
        if (!m_filling)
            OnClickMemoryList();
    });

    // FillMemoryList returns early when there is no document, so the buttons get their state here
    // first; Unlocked is false in that case and they stay disabled.
    const bool unlocked = Unlocked();
    for (int id : {IDC_MEM_RECALL, IDC_MEM_STORE, IDC_MEM_DELETE, IDC_MEM_DELETE_ALL, IDC_MEM_OPEN_FILE,
                   IDC_MEM_SAVE_FILE})
        Button(id)->setEnabled(unlocked);
    OnUser();
}

CDlgMemmanage::~CDlgMemmanage() = default;

int CDlgMemmanage::DoModal()
{
    return plat::RunModal(*this);
}

QAbstractButton* CDlgMemmanage::Button(int id) const
{
    return findChild<QAbstractButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

CVxDATA* CDlgMemmanage::Data() const
{
    return Host().DocumentData();
}

bool CDlgMemmanage::Unlocked() const
{
    const CVxDATA* d = Data();
    return d && (d->mic_lockmask & vxlock::PROGRAMS) == 0;
}

void CDlgMemmanage::SetActionsEnabled(bool recall, bool store, bool del)
{
    Button(IDC_MEM_RECALL)->setEnabled(recall);
    Button(IDC_MEM_STORE)->setEnabled(store);
    Button(IDC_MEM_DELETE)->setEnabled(del);
}

void CDlgMemmanage::FillMemoryList()
{
    const CVxDATA* d = Data();
    if (!d)
        return;
    const bool unlocked = Unlocked();
    m_filling = true;
    if (UserMode())
        FillUserRows(m_list, *d, MEM_COUNT);
    else
        FillPresetRows(m_list, *d);
    m_filling = false;
    m_list->setEnabled(unlocked);
    for (int id : {IDC_MEM_STORE, IDC_MEM_DELETE_ALL, IDC_MEM_OPEN_FILE, IDC_MEM_SAVE_FILE})
        Button(id)->setEnabled(unlocked);
    if (UserMode()) {
        // mem_cur is checked against the array before it is used as an index. With mem_cur at -1,
        // or on an empty slot, recall and delete stay disabled even when unlocked.
        const bool used = d->mem_cur >= 0 && d->mem_cur < MEM_COUNT && d->mem_used[d->mem_cur];
        Button(IDC_MEM_RECALL)->setEnabled(unlocked && used);
        Button(IDC_MEM_DELETE)->setEnabled(unlocked && used);
    } else {
        Button(IDC_MEM_RECALL)->setEnabled(unlocked);
        Button(IDC_MEM_DELETE)->setEnabled(unlocked);
    }
}

void CDlgMemmanage::OnUser()
{
    // Set before FillMemoryList, which chooses the rows and button states by mode.
    m_mode = 1;
    Button(IDC_MEM_USER)->setChecked(true);
    FillMemoryList();
    Button(IDC_MEM_DELETE)->show();
    Button(IDC_MEM_DELETE_ALL)->show();
}

void CDlgMemmanage::OnPreset()
{
    m_mode = 0;
    Button(IDC_MEM_PRESET)->setChecked(true);
    FillMemoryList();
    // Presets are never erased.
    Button(IDC_MEM_DELETE)->hide();
    Button(IDC_MEM_DELETE_ALL)->hide();
}

// The choice is written into the shared model, so it outlives the dialog. An empty memory can be
// stored to, but not recalled or deleted.
void CDlgMemmanage::OnClickMemoryList()
{
    CVxDATA* d = Data();
    const int row = SelectedRow(m_list);
    if (!d || row < 0) {
        SetActionsEnabled(false, false, false);
        return;
    }
    if (UserMode()) {
        d->mem_cur = row;
        const bool used = d->mem_used[row] != 0;
        SetActionsEnabled(used, true, used);
    } else {
        d->preset_cur = row;
        SetActionsEnabled(true, true, true);
    }
}

void CDlgMemmanage::OnRecall()
{
    CVxDATA* d = Data();
    const int row = HighlightedRowOrAsk(this, d, m_list);
    if (row < 0)
        return;
    // Five leading blanks count as an empty name, in both modes. A name with fewer blanks in front
    // passes.
    if (RowName(m_list, row).startsWith(QStringLiteral("     "))) {
        plat::ShowMessageBox(this, NameEmptyText(), QString(), plat::MbOk);
        return;
    }
    if (UserMode()) {
        WaitCursor wait(d->connected != 0);
        const int result = d->MCUSendToPC();
        if (result == LINK_OK) {
            SettleAfterRecall();
        } else {
            // The normal cursor comes back before the message box opens, or the user would face it
            // with the wait cursor.
            wait.Restore();
            Host().ShowDeviceError(result);
        }
    } else {
        RecallPreset(*d);
    }
    // Reached after a failed recall as well, so the screen matches the model whatever the outcome.
    RefreshPageAndPanel();
}

void CDlgMemmanage::RecallPreset(CVxDATA& d)
{
    WaitCursor wait(d.connected != 0);
    const int p = d.preset_cur;
    // InitEffData goes first, so that the preset's values for bands 1 to 4 are laid over the state
    // it leaves. Index 0 is not copied from the preset.
    d.InitEffData();
    for (int b = 1; b <= 4; ++b) {
        d.eff_eqfreq[b] = d.preset_eqfreq[p][b];
        d.eff_eqgain[b] = d.preset_eqgain[p][b];
    }
    d.SendParam(PARAM_EFFECT_MIX, 0);
    Host().Pause(kBeforePresetRecallMs);
    // The preset is now the PC's effect, connected or not: offline that is
    // the whole recall (the program edits offline), so no failure is shown.
    // Connected, the unit is asked twice, as it always was; a unit that does
    // not take it is reported, since the screen then shows an effect the
    // unit does not hold.
    if (!d.connected)
        return;
    // Both results are kept before testing, so the second request goes out even if the first
    // failed, and one message covers both.
    const bool first = d.RecallPreset() != 0;
    const bool second = d.RecallPreset() != 0;
    wait.Restore();
    if (!first || !second)
        Host().ShowDeviceError(LINK_NO_ANSWER);
}

void CDlgMemmanage::OnStore()
{
    if (UserMode())
        StoreMemory();
    else
        StorePreset();
}

void CDlgMemmanage::StoreMemory()
{
    CVxDATA* d = Data();
    const int row = HighlightedRowOrAsk(this, d, m_list);
    if (row < 0)
        return;
    // The list is rebuilt only if the store reports success.
    if (StoreMemoryAt(this, *d, row, {kMemStageBlanks, true}))
        FillMemoryList();
}

// The preset rule decides which slot is meant. SelectedRow takes the highlighted row and offers
// the first word of its text, so "Hall 2" is offered as "Hall"; CurrentPreset keeps preset_cur and
// offers the stored name in the program's language.
void CDlgMemmanage::StorePreset()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    QString offered;
    if (m_presetRule == PresetStoreRule::SelectedRow) {
        const int row = HighlightedRowOrAsk(this, d, m_list);
        if (row < 0)
            return;
        d->preset_cur = row;
        offered = RowName(m_list, row).section(QLatin1Char(' '), 0, 0);
    }
    const int p = d->preset_cur;
    // Under the CurrentPreset rule the slot comes unchecked from the model, so it is tested before
    // it indexes the name tables.
    if (p < 0 || p >= PRESET_SLOTS)
        return;
    // The stored name loses the blanks that pad it out.
    char* chs = d->preset_name_chs[p];
    // Ends the name at index 16 and then clears blanks backwards from index 15. "Hall" with 12
    // blanks behind it loses indices 15 down to 4. The loop stops at index 1, so an all-blank name
    // keeps one blank. This happens before the prompt and remains after a cancel.
    chs[kPresetTrimAt] = '\0';
    for (int i = kPresetTrimAt - 1; i >= 1 && chs[i] == ' '; --i)
        chs[i] = '\0';
    if (m_presetRule == PresetStoreRule::CurrentPreset) {
        const char* name = ver_lang == LANG_ENG ? d->preset_name_eng[p] : chs;
        offered = TrimmedRight(NameFieldText(name, sizeof d->preset_name_chs[p]));
    }

    CDlgPreset prompt(this);
    prompt.m_name = offered.isEmpty() ? QString::fromLatin1(kDefPresetName) : offered;
    // Slots count from 0 in the model and from 1 on screen.
    prompt.m_label = NumberLabel(p + 1);
    if (prompt.DoModal() != plat::DlgOk)
        return;
    // Blanks alone count as no name, so the default is applied again after the prompt.
    QString name = TrimmedRight(prompt.m_name);
    if (name.isEmpty())
        name = QString::fromLatin1(kDefPresetName);
    // The name must be staged before the store call, which takes no arguments.
    StageName(d->preset_stagename, kPresetStageBlanks, name, PRESET_NAME_LEN);

    WaitCursor wait(d->connected != 0);
    const int stored = d->PRESET_PC_TO_MCU_EFFECT();
    wait.Restore();
    if (stored == 0)
        plat::ShowMessageBox(this, LangStr(IDS_STORE_FAILED), LangStr(IDS_RESULT_CAPTION), plat::MbOk);
    // Unlike StoreMemory, this rebuilds the list after a failed store too, since the name in the
    // model was trimmed above.
    FillMemoryList();
}

void CDlgMemmanage::OnDelete()
{
    if (DeleteHighlightedMemory(this, Data(), m_list))
        FillMemoryList();
}

void CDlgMemmanage::OnDeleteAll()
{
    if (DeleteAllMemories(this, Data()))
        FillMemoryList();
}

void CDlgMemmanage::OnOpenFile()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    // The readers get the rebuild as a callback, so this method does not refresh the list itself.
    if (UserMode())
        ReadMemoryFile(this, *d, [this] { FillMemoryList(); });
    else
        ReadPresetSlotFile(this, *d, [this] { FillMemoryList(); });
}

void CDlgMemmanage::OnSaveFile()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    if (UserMode())
        WriteMemoryFile(this, *d);
    else
        WritePresetSlotFile(this, *d);
}

void RunMemoryManager()
{
    if (!Host().DocumentData())
        return;
    CDlgMemmanage dlg(Host().MainWindow());
    dlg.DoModal();
}
