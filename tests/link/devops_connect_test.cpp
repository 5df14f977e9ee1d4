// Connecting, disconnecting and the port search against the emulated unit:
// probe timing, the connected and system-manager flags, and the send-queue
// thread a connection starts.
#include <gtest/gtest.h>

#include "DeviceOps.h"
#include "LineSync.h"
#include "LinkGlobals.h"
#include "ProcessThreads.h"
#include "SendQueue.h"
#include "Sonlink.h"
#include "TestClock.h"
#include "Transaction.h"
#include "UnitSim.h"
#include "UnitSimProcess.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using testsupport::ThreadCount;
using unitsim::UnitOnPort;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr BYTE PROBE = 0xF3, CONT = 0x86;

long long MsSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t)
        .count();
}

Bytes Frame(const Bytes& data)
{
    BYTE out[256];
    const int n = BuildCommandFrame(6, 20, data.data(), static_cast<int>(data.size()), out);
    return Bytes(out, out + n);
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Times (ms, from the unit's record) at which the unit received each probe.
std::vector<long long> ProbeTimes(unitsim::UnitSimProcess& u)
{
    std::vector<long long> times;
    for (const std::string& e : u.Events()) {
        // "<ms> RX <hex>"
        const size_t sp = e.find(' ');
        if (e.compare(sp + 1, 3, "RX ") != 0)
            continue;
        const Bytes b = unitsim::FromHex(e.substr(sp + 4));
        for (uint8_t v : b)
            if (v == PROBE)
                times.push_back(std::stoll(e.substr(0, sp)));
    }
    return times;
}

class Connection : public ::testing::Test {
protected:
    void TearDown() override
    {
        StopSendQueueThread();
        JoinSendQueueThread();
    }
};

// On the real clock: the probes' spacing on the wire is what this checks.
TEST_F(Connection, SilentUnitGetsTenProbesAndNoAbort)
{
    UnitOnPort port({"--silent"});
    ASSERT_TRUE(port.opened());
    CVxDATA d;
    d.connected = 1;  // cleared at the start of every connect
    d.sysman_ok = 1;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(d.ConnectDevice(), LINK_NO_ANSWER);
    const long long ms = MsSince(t0);
    EXPECT_GE(ms, 1400);
    EXPECT_LE(ms, 4000);
    EXPECT_EQ(d.connected, 0);
    EXPECT_EQ(d.sysman_ok, 0);
    EXPECT_EQ(sendstat.load(), 0);
    EXPECT_FALSE(SendQueueThreadActive());
    EXPECT_EQ(port.unit().Received(), Bytes(10, PROBE));

    const std::vector<long long> t = ProbeTimes(port.unit());
    ASSERT_EQ(t.size(), 10u);
    for (size_t i = 1; i < t.size(); ++i) {
        EXPECT_GE(t[i] - t[i - 1], 120) << i;
        EXPECT_LE(t[i] - t[i - 1], 600) << i;
    }
}

TEST_F(Connection, GoodUnitConnectsAndStartsOneQueueThread)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    const int threadsBefore = ThreadCount();
    CVxDATA d;
    EXPECT_EQ(d.ConnectDevice(), LINK_OK);
    EXPECT_EQ(d.connected, 1);
    EXPECT_TRUE(SendQueueThreadActive());
    EXPECT_TRUE(unitsim::UnitSimProcess::WaitFor([] { return LinkConnected() == 1; }, 2000));
    EXPECT_EQ(port.unit().State()["connected"], "1");
    EXPECT_EQ(ThreadCount(), threadsBefore + 1);

    EXPECT_EQ(d.DisConnectDevice(), LINK_OK);
    EXPECT_EQ(d.connected, 0);
    EXPECT_EQ(port.unit().State()["connected"], "0");

    // The queue thread carries parameter messages once connected; one that
    // has arrived shows a thread serving.
    const auto micVolumeArrives = [&](int v) {
        d.mic_vol = v;
        d.SendParam(0x53D9, 0);
        return unitsim::UnitSimProcess::WaitFor(
            [&] { return port.unit().Param(0x53D9) == std::optional<Bytes>(Bytes{static_cast<uint8_t>(v)}); },
            3000);
    };

    // Connect again at once: the old thread ends, one new one serves.
    EXPECT_EQ(d.ConnectDevice(), LINK_OK);
    EXPECT_TRUE(SendQueueThreadActive());
    EXPECT_TRUE(unitsim::UnitSimProcess::WaitFor([&] { return ThreadCount() == threadsBefore + 1; }, 3000));
    EXPECT_TRUE(micVolumeArrives(10));
    EXPECT_EQ(ThreadCount(), threadsBefore + 1);

    // A connect while one thread serves starts no second one.
    EXPECT_EQ(d.ConnectDevice(), LINK_OK);
    EXPECT_TRUE(micVolumeArrives(11));
    EXPECT_EQ(ThreadCount(), threadsBefore + 1);
}

TEST_F(Connection, UnitThatNeverSendsTheConnectReplyStillConnects)
{
    // Steps: 0 probe, 1 frame, 2 the connect reply.
    UnitOnPort port({"--withhold", "2"});
    ASSERT_TRUE(port.opened());
    CVxDATA d;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(d.ConnectDevice(), LINK_OK);
    const long long ms = MsSince(t0);
    EXPECT_GE(ms, 3500);
    EXPECT_LE(ms, 7000);
    EXPECT_EQ(d.connected, 1);
    EXPECT_EQ(sendstat.load(), 0);
}

TEST_F(Connection, DisconnectAlwaysEndsTheLink)
{
    struct Case {
        const char* name;
        std::vector<std::string> options;
        bool testClock;  // only the clock ends the waits: it need not be real
        long long minMs, maxMs;
    };
    const Bytes wire = Concat({{PROBE}, Frame({0x30, 0x00}), {CONT}});
    const Case cases[] = {
        {"prompt unit", {}, false, 0, 1500},
        // Three step time-outs of a second, each ended at a 30 ms look.
        {"silent unit", {"--silent"}, true, 3060, 3060},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitOnPort port(c.options);
        ASSERT_TRUE(port.opened());
        std::optional<TestClock> clock;
        if (c.testClock)
            clock.emplace();
        CVxDATA d;
        d.connected = 1;
        d.sysman_ok = 1;
        const auto t0 = linkclock::Current().Now();
        EXPECT_EQ(d.DisConnectDevice(), LINK_OK);
        const long long ms = (linkclock::Current().Now() - t0).count();
        EXPECT_GE(ms, c.minMs);
        EXPECT_LE(ms, c.maxMs);
        EXPECT_EQ(d.connected, 0);
        EXPECT_EQ(d.sysman_ok, 0);
        EXPECT_EQ(sendstat.load(), 0);
        EXPECT_EQ(ThreadExit.load(), 1);
        unitsim::UnitSimProcess::WaitFor([&] { return port.unit().Received().size() >= wire.size(); }, 2000);
        EXPECT_EQ(port.unit().Received(), wire);
    }
}

TEST_F(Connection, PortSearchComparesTheIdentity)
{
    struct Case {
        const char* identity;
        int result;
    };
    const Case cases[] = {
        {kUnitIdentity, LINK_OK},
        {"OTHERX", LINK_OFFLINE},
        {"SNVRD", LINK_OFFLINE},  // five letters: byte 6 is not ours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identity);
        UnitOnPort port({"--identity", c.identity});
        ASSERT_TRUE(port.opened());
        CVxDATA d;
        EXPECT_EQ(d.FunAutoSearch(), c.result);
        EXPECT_EQ(d.connected, 0);  // the search does not connect
        EXPECT_EQ(sendstat.load(), 0);
    }
}

TEST_F(Connection, NoHeaderForTheDeviceTypeWritesNothing)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    CVxDATA d;
    d.dev_type = 7;
    EXPECT_EQ(d.ConnectDevice(), LINK_NOT_ACKED);
    EXPECT_EQ(d.FunAutoSearch(), LINK_NOT_ACKED);
    EXPECT_EQ(d.connected, 0);
    EXPECT_EQ(d.DisConnectDevice(), LINK_OK);
    EXPECT_TRUE(testsupport::ReceivedSoFar(port.unit()).empty());
    EXPECT_FALSE(SendQueueThreadActive());
}

}  // namespace
