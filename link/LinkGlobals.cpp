#include "LinkGlobals.h"

int rs232_port = 1;
APPLANG ver_lang = LANG_CHS;
tagTTYINFO* npTTYInfo = nullptr;
std::atomic<int> sendstat{0};
std::atomic<int> bwait{0};
char sdataall[SDATAALL_SIZE] = {};

int rs232_rate = 4;
int rs232_revstatus = 0;
int ver_midi = 0;
int bisrevlevel = 0;
short chanlevel = 0;
int eqvol[EQVOL_COUNT] = {};

// linkdata is defined beside the shutdown of the threads that write into it
// (Session.cpp), which fixes their order of destruction.

int LinkConnected()
{
    return std::atomic_ref<int>(linkdata.connected).load();
}

void SetLinkConnected(int value)
{
    std::atomic_ref<int>(linkdata.connected).store(value);
}
