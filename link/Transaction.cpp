#include "CVxDATA.h"

int CVxDATA::SendToMCU(const BYTE*, BYTE) { return 0; }
int CVxDATA::SendData(const BYTE*, BYTE) { return 1; }
