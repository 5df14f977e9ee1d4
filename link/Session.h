// The link's session, above the port and the reader: opening and closing the
// port (OpenConnection and CloseConnection, in Sonlink.h), the reader thread
// that carries the port's bytes to the reader, and the library's shutdown.
#pragma once

#include "Sonlink.h"

struct tagTTYINFO;

// CloseConnection without the transaction lock, for the library's own
// shutdown (the send-queue thread is gone by then).
int ClosePortUnlocked();

// Reader thread body: runs while the port is open; 1 when it ends normally,
// 0 when it cannot wait on the port.
int ReadCommThread(tagTTYINFO* tty);
