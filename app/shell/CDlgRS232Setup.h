// The serial-port dialog (dialog 219): choose the unit's port among COM1 to
// COM10, or search the ports for the unit. It changes only the port; the
// connect flow makes the connection.
#pragma once

#include "ConnectFlow.h"

#include <QDialog>

class QRadioButton;
class CVxMICView;
struct AppServices;

enum : int {
    IDD_DLG_RS232 = 219,
    IDC_RS232_PORT_GROUP = 1083,  // radio 1083 + n is COMn
    IDC_RS232_COM1 = 1084,
    IDC_RS232_COM10 = 1093,
    IDC_RS232_LIST_GROUP = 1096,
    IDC_RS232_LIST = 1097,
    IDC_RS232_AUTOSEARCH = 1588,
};

class CDlgRS232Setup : public QDialog {
    Q_OBJECT
public:
    // Opens and closes the port through `services`; the connection and the
    // button bar of `view` (also the parent; may be null) follow a change.
    explicit CDlgRS232Setup(const AppServices& services, CVxMICView* view = nullptr);

    // OK: close the port and open the chosen one, saving its number.
    void accept() override;
    // Search COM1 to COM10 for the unit; the dialog stays open.
    void OnBnClickedAutoSearch();

    // Port of the selected radio, 0 when none is selected.
    int SelectedPort() const;
    QRadioButton* Radio(int port) const;

private:
    void Select(int port);
    // A granted system-manager access belongs to the line it was granted on.
    void ForgetSysman();
    // The unit is connected only on the port the connection was made on.
    void AfterPortChange(int portBefore, bool portOpen);
    void Box(const char* text, const char* caption, unsigned style);

    const AppServices& m_services;
    CVxMICView* m_view;
};

// Runs the dialog modally over `view`: the form view's handler of the RS232
// button.
void RunRs232Setup(CVxMICView& view);
