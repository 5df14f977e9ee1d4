// The program's collaborators, made once at start-up and handed to whoever
// needs them (the view, the connect and lock flows, the serial-port dialog,
// the button bar): the link's port functions, modal dialogs, the clock of
// the flows' own pauses, and the parts and command handlers of the main
// view. The application object owns it; a test builds one with fakes.
#pragma once

#include "Clock.h"
#include "ShellParts.h"

#include <QString>
#include <functional>
#include <string>

class QDialog;

// The link library's port functions.
struct PortOps {
    std::function<int()> createTTYInfo;   // 1, or -1 when the record cannot be made
    std::function<int()> openConnection;  // non-zero when COM<rs232_port> is open
    std::function<int()> closeConnection;
    // Why the last open failed ("open /dev/ttyS0: Permission denied"); empty
    // when unknown.
    std::function<std::string()> lastError;
};
PortOps LinkPortOps();

using ModalRunner = std::function<int(QDialog& dialog)>;

struct AppServices {
    PortOps port = LinkPortOps();
    // Empty: the platform's modal runs.
    ModalRunner runModal;
    // Clock of the flows' own pauses.
    linkclock::Clock* clock = &linkclock::Real();
    // The main view's parts and command handlers; start-up puts the
    // program's own pieces into the entries still empty.
    ShellParts parts;

    int RunModal(QDialog& dialog) const;
    void Sleep(int ms) const;
};
