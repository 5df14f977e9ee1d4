#include "LinkGlobals.h"

#include "SendQueue.h"
#include "SerialPort.h"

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

// Constructed at library load, before any export is used.
CVxDATA linkdata;

int LinkConnected()
{
    return std::atomic_ref<int>(linkdata.connected).load();
}

void SetLinkConnected(int value)
{
    std::atomic_ref<int>(linkdata.connected).store(value);
}

namespace {
// Defined after linkdata, so destroyed before it: the reader and send-queue
// threads write into linkdata and must be gone before it is.
struct LinkThreadsShutdown {
    ~LinkThreadsShutdown()
    {
        ShutdownSendQueue();
        if (npTTYInfo)
            ClosePortUnlocked();
    }
} linkThreadsShutdown;
}  // namespace
