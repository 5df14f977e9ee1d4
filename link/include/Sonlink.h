// Public interface of the link library for the program: the data model with
// its device operations (CVxDATA.h), the port functions, the two shared
// variables the program sets, and the string loader.
#pragma once

#include "CVxDATA.h"
#include "StringLoader.h"

#include <string>
#include <vector>

// Port number ("COMn") that the next OpenConnection uses.
extern SONLINK_API int rs232_port;
// Text language of the whole system.
extern SONLINK_API APPLANG ver_lang;

// Port record lifetime and the port itself. OpenConnection and
// CloseConnection wait for the transaction in flight (a queued parameter
// message the send-queue thread may still be writing) and keep the next one
// out while they change the port.
SONLINK_API int CreateTTYInfo();
SONLINK_API int OpenConnection();
SONLINK_API int SetupConnection();
SONLINK_API int CloseConnection();
SONLINK_API int FreeTTYInfo();

// Why the last OpenConnection failed, as one line for a message ("open
// /dev/ttyS0: Permission denied"); empty when the last open succeeded.
SONLINK_API std::string LastPortErrorText();

// Device path of port n: the environment variable "COMn" when set, else
// /dev/ttyS(n-1); empty (cannot be opened) for n outside 1..10.
SONLINK_API std::string PortDevicePath(int n);

// Another process that has the serial device open (it may read the unit's
// replies before the reader thread sees them).
struct PortOpener {
    int pid = 0;
    std::string command;  // its command name, as the system gives it
};
// The other processes that have `device` open, as far as the system lets this
// process see (/proc/<pid>/fd of processes it may look into); this process
// is left out.
SONLINK_API std::vector<PortOpener> OtherPortOpeners(const std::string& device);
