#include "SerialPort.h"

#include "LinkGlobals.h"

std::string PortDevicePath(int) { return {}; }
int CreateTTYInfo() { return 1; }
int OpenConnection() { return 0; }
int SetupConnection() { return 0; }
int CloseConnection() { return 1; }
int FreeTTYInfo() { return 1; }
int ReadPortBytes(BYTE*, int) { return 0; }
int WritePortBytes(const BYTE*, int) { return 0; }
int WritePortBytesMasked(const BYTE*, int, const bool*) { return 0; }
void DelayMicroseconds(long) {}
bool PortIsOpen() { return false; }
