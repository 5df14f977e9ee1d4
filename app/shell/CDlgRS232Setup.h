// The serial-port dialog (dialog 219): choose the unit's port among COM1 to
// COM10, or search the ports for the unit. It changes only the port; the
// connect flow makes the connection.
#pragma once

#include "ConnectFlow.h"

#include <QDialog>

class QRadioButton;
struct ShellParts;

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
    explicit CDlgRS232Setup(QWidget* parent = nullptr);

    // OK: close the port and open the chosen one, saving its number.
    void accept() override;
    // Search COM1 to COM10 for the unit; the dialog stays open.
    void OnBnClickedAutoSearch();

    // Port of the selected radio, 0 when none is selected.
    int SelectedPort() const;
    QRadioButton* Radio(int port) const;

    // Replaces the open and close of the OK button (empty members fall back
    // to the link's); the search uses the connect flow's.
    static void SetPortOps(FlowPortOps ops);

private:
    void Select(int port);
};

// Runs the dialog modally: the form view's handler of the RS232 button.
void RunRs232Setup();

// Puts the serial-port handler into the main view's table of parts, into an
// entry still empty.
void InstallRs232Parts(ShellParts& parts);
