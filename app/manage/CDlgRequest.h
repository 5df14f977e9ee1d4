// The question before a memory file is saved (dialog 308): OK ("Store Single
// Memory") saves the selected memory alone; Cancel, the close box or Escape
// save all memories.
#pragma once

#include <QDialog>

enum : int {
    IDD_DLG_REQUEST = 308,
    IDC_REQUEST_LABEL = 1587,
};

class CDlgRequest : public QDialog {
    Q_OBJECT
public:
    explicit CDlgRequest(QWidget* parent = nullptr);
    // plat::DlgOk for one memory, anything else for all.
    int DoModal();
};
