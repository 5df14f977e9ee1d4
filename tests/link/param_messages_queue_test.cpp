// SendParam end to end: which calls reach the send queue, and that queued
// messages reach the emulated unit on a pseudo-terminal as the frames built
// from them.
#include <gtest/gtest.h>

#include "LineSync.h"
#include "LinkGlobals.h"
#include "ParamIds.h"
#include "SendQueue.h"
#include "SerialPort.h"
#include "Transaction.h"
#include "Sonlink.h"
#include "UnitSimProcess.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

using unitsim::UnitOnPort;
using unitsim::UnitSimProcess;
using Bytes = std::vector<uint8_t>;

namespace {

bool QueueEmpty()
{
    std::lock_guard<std::mutex> lock(hMutex);
    return waitquene == nullptr;
}

// Runs a send-queue thread for the length of a test.
struct QueueThread {
    QueueThread() { started = StartSendQueueThread(); }
    ~QueueThread()
    {
        StopSendQueueThread();
        JoinSendQueueThread();
    }
    bool started = false;
};

// A handful of edits of different forms, each with the message it must give.
struct Edit {
    int id;
    void (*set)(CVxDATA&);
    Bytes message;
};

Bytes LogoMessage()
{
    Bytes m{0x56, 0x27};
    const char* l1 = "SONG ROOM 7         ";
    const char* l2 = "  HAPPY BIRTHDAY    ";
    m.insert(m.end(), l1, l1 + 20);
    m.insert(m.end(), l2, l2 + 20);
    return m;
}

const std::vector<Edit>& Edits()
{
    static const std::vector<Edit> edits = {
        {PARAM_MIC_VOLUME, [](CVxDATA& d) { d.mic_vol = 10; }, {0x53, 0xD9, 0x0A}},
        {PARAM_SUB_VOLUME, [](CVxDATA& d) { d.sub_vol = -20; }, {0x55, 0xE7, 0x0A}},
        {PARAM_SUB_LOWPASS,
         [](CVxDATA& d) { d.sub_lptype = 3, d.sub_lpfreq = 238; },
         {0x59, 0x32, 0x03, 0x00, 0xEE, 0x0F}},
        {PARAM_MIC_EQ_BAND,
         [](CVxDATA& d) {
             d.mic_eqcur = 2;
             d.mic_eqgain[2] = 128, d.mic_eqtype[2] = 0, d.mic_eqbw[2] = 18, d.mic_eqfreq[2] = 300;
         },
         {0x59, 0x10, 0x02, 0x80, 0x00, 0x12, 0x01, 0x2C}},
        {PARAM_LOGO,
         [](CVxDATA& d) {
             std::memcpy(d.logo1, "SONG ROOM 7         ", 21);
             std::memcpy(d.logo2, "  HAPPY BIRTHDAY    ", 21);
         },
         LogoMessage()},
    };
    return edits;
}

// The command frame of a queued message: header of type 6, address 20.
Bytes FrameOf(const Bytes& data)
{
    Bytes f{0x53, 0x77, 0xC0, 0x14, static_cast<uint8_t>(data.size())};
    uint8_t sum = 0;
    for (uint8_t b : data)
        sum = static_cast<uint8_t>(sum + b);
    f.insert(f.end(), data.begin(), data.end());
    f.insert(f.end(), {sum, 0x53, 0x77, 0xC0, 0xA5});
    return f;
}

// A send-queue thread discards what was queued before its body ran, so a
// test waits until one message has gone through, then forgets the record.
bool WaitUntilServing(UnitSimProcess& unit)
{
    CVxDATA warm;
    warm.connected = 1;
    bool served = false;
    for (int tries = 0; tries < 20 && !served; ++tries) {
        warm.SendParam(PARAM_MUSIC_VOLUME, 0);
        served = UnitSimProcess::WaitFor([&] { return !unit.Messages().empty(); }, 500);
    }
    if (!served)
        return false;
    if (!UnitSimProcess::WaitFor([] { return QueueEmpty() && sendstat.load() == 0; }, 5000))
        return false;
    unit.Clear();
    return true;
}

}  // namespace

// Without a port record (before CreateTTYInfo) the port counts as closed:
// nothing is queued and nothing is dereferenced.
TEST(SendParamQueue, NoPortRecordQueuesNothing)
{
    tagTTYINFO* saved = npTTYInfo;
    ASSERT_FALSE(PortIsOpen());
    npTTYInfo = nullptr;
    {
        QueueThread thread;
        ASSERT_TRUE(thread.started);
        CVxDATA d;
        d.connected = 1;
        d.mic_vol = 10;
        EXPECT_EQ(d.SendParam(PARAM_MIC_VOLUME, 0), LINK_OFFLINE);
        EXPECT_TRUE(QueueEmpty());
        // The message is still built.
        EXPECT_EQ(Bytes(d.msgbuf, d.msgbuf + 3), (Bytes{0x53, 0xD9, 0x0A}));
    }
    npTTYInfo = saved;
}

// Calls that must not queue, with the port open on a live unit: nothing
// reaches the queue or the unit, so offline edits never pile up.
TEST(SendParamQueue, OfflineCallsQueueNothing)
{
    struct Case {
        const char* name;
        bool threadRuns;  // a connection's send-queue thread serves
        int connected;    // the document's connection flag
        int id;
    };
    const Case cases[] = {
        {"document offline, thread serving", true, 0, PARAM_MIC_VOLUME},
        {"connected but no thread (after a disconnect)", false, 1, PARAM_MIC_VOLUME},
        {"neither", false, 0, PARAM_LOGO},
        {"id without a message", true, 1, 0x1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitOnPort port;
        ASSERT_TRUE(port.opened());
        {
            std::unique_ptr<QueueThread> thread;
            if (c.threadRuns) {
                SetLinkConnected(0);
                thread = std::make_unique<QueueThread>();
                ASSERT_TRUE(thread->started);
                // Its body runs (it marks the link connected) before the
                // calls, so a write of its own would come before its end.
                ASSERT_TRUE(UnitSimProcess::WaitFor([] { return LinkConnected() == 1; }, 2000));
            }
            CVxDATA d;
            d.connected = c.connected;
            for (int k = 0; k < 20; ++k) {
                d.mic_vol = k;
                // Reported, so a caller that tells the user does not
                // claim success.
                EXPECT_EQ(d.SendParam(c.id, 0), LINK_OFFLINE);
            }
            EXPECT_TRUE(QueueEmpty());
        }
        // The thread has ended: all it ever wrote is on the line.
        EXPECT_TRUE(testsupport::ReceivedSoFar(port.unit()).empty());
    }
}

// Edits of several forms, from the logo's 42 bytes to the crossover's 6, go
// out one framed transaction each, in order, byte for byte.
TEST(SendParamQueue, EditsReachTheUnitAsFrames)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    QueueThread thread;
    ASSERT_TRUE(thread.started);
    ASSERT_TRUE(WaitUntilServing(port.unit()));

    CVxDATA d;
    d.connected = 1;
    for (const Edit& e : Edits()) {
        e.set(d);
        EXPECT_EQ(d.SendParam(e.id, 0), LINK_OK);
    }

    const size_t n = Edits().size();
    ASSERT_TRUE(UnitSimProcess::WaitFor([&] { return port.unit().Messages().size() >= n; }, 15000))
        << "the unit took " << port.unit().Messages().size() << " of " << n << " messages";
    const auto messages = port.unit().Messages();
    ASSERT_EQ(messages.size(), n);

    Bytes wire;
    for (size_t k = 0; k < n; ++k) {
        EXPECT_EQ(messages[k], Edits()[k].message) << "message " << k;
        const Bytes frame = FrameOf(Edits()[k].message);
        wire.push_back(0x3F);
        wire.insert(wire.end(), frame.begin(), frame.end());
        wire.push_back(0x86);
    }
    EXPECT_EQ(port.unit().Received(), wire);
    EXPECT_EQ(port.unit().Param(PARAM_MIC_VOLUME), (Bytes{0x0A}));
}
