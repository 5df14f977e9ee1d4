// The memory and preset manager (dialog 338, "Memory"): recall, store and
// erase the unit's 30 user memories (USER mode), recall and store its seven
// effect presets (PRESET mode), and keep either in files. Every action is a
// device operation on the document's data model; after a recall the visible
// page and the effect panel are reloaded from it. While bit 2 of
// mic_lockmask (programs locked) is set, only the mode buttons and EXIT work.
#pragma once

#include "ModelProfile.h"

#include <QDialog>

class CVxDATA;
class QAbstractButton;
class QTableWidget;

enum : int {
    IDD_DLG_MEMMANAGE = 338,
    IDC_MEM_LIST = 1137,
    IDC_MEM_RECALL = 1138,
    IDC_MEM_STORE = 1139,
    IDC_MEM_DELETE = 1140,
    IDC_MEM_DELETE_ALL = 1105,
    IDC_MEM_USER = 1623,
    IDC_MEM_PRESET = 1624,
    IDC_MEM_OPEN_FILE = 1224,
    IDC_MEM_SAVE_FILE = 1225,
    IDC_MEM_EXIT = 1720,
};

class CDlgMemmanage : public QDialog {
    Q_OBJECT
public:
    explicit CDlgMemmanage(QWidget* parent = nullptr);
    ~CDlgMemmanage() override;

    // Runs the dialog modally (plat::RunModal).
    int DoModal();

    // Button handlers.
    void OnUser();
    void OnPreset();
    void OnRecall();
    void OnStore();
    void OnDelete();
    void OnDeleteAll();
    void OnOpenFile();
    void OnSaveFile();
    // A click in the list, or the highlight moved: the highlighted row
    // becomes the current memory or preset.
    void OnClickMemoryList();

    void FillMemoryList();

    bool UserMode() const { return m_mode == 1; }
    // The build's preset-store rule, which a test may change.
    void SetPresetStoreRule(PresetStoreRule rule) { m_presetRule = rule; }
    QTableWidget* List() const { return m_list; }
    QAbstractButton* Button(int id) const;

private:
    CVxDATA* Data() const;
    bool Unlocked() const;
    void SetActionsEnabled(bool recall, bool store, bool del);
    void StoreMemory();
    void StorePreset();
    void RecallPreset(CVxDATA& d);

    int m_mode = 1;  // 1 USER, 0 PRESET
    PresetStoreRule m_presetRule = CurrentProfile().presetStoreRule;
    bool m_filling = false;
    QTableWidget* m_list = nullptr;
};

// The Memory button's command: runs the manager on the active document.
void RunMemoryManager();

// The visible page and the effect panel reloaded from the data model.
void RefreshPageAndPanel();

// The built-in texts of the manager.
QString MemoryCaption();  // "Memory"
QString NameEmptyText();  // "Name is empty. Can't Recall"
