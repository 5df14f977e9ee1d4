// The older memory manager (dialog 220): the first ten user memories, with
// recall, store, erase and a re-read of the unit's memory directory. No
// command of the program opens it.
#pragma once

#include <QDialog>

class CVxDATA;
class QAbstractButton;
class QTableWidget;

enum : int {
    IDD_DLG_MEMORY = 220,
    IDC_OLDMEM_LIST = 1102,
    IDC_OLDMEM_RECALL = 1098,
    IDC_OLDMEM_STORE = 1099,
    IDC_OLDMEM_DELETE = 1100,
    IDC_OLDMEM_DELETE_ALL = 1105,
    IDC_OLDMEM_REFRESH = 1101,
    OLDMEM_ROWS = 10,
};

class CDlgMemory : public QDialog {
    Q_OBJECT
public:
    explicit CDlgMemory(QWidget* parent = nullptr);
    ~CDlgMemory() override;

    int DoModal();

    void OnRecall();
    void OnStore();
    void OnDelete();
    void OnDeleteAll();
    void OnRefresh();
    void OnClickMemoryList();
    void FillMemoryList();

    QTableWidget* List() const { return m_list; }
    QAbstractButton* Button(int id) const;

private:
    CVxDATA* Data() const;
    bool m_filling = false;
    QTableWidget* m_list = nullptr;
};
