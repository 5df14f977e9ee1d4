/*
 * Builds command frames and sends them to a simulated unit on a port, checking both the result and
 * the exact bytes on the wire. A good transaction is the request 0x3F, the frame, then 0x86, with
 * the unit answering in between; where an awaited answer to the request or the frame stays out,
 * 0xF9 ends it. The frame tests need no port, and the WaitReply tests set the global flag bwait by
 * hand. bwait and sendstat are globals shared by the tests, so the WaitReply tests put bwait back
 * to 0.
 */
#include <gtest/gtest.h>

#include "LinkGlobals.h"
#include "ReaderThread.h"
#include "Sonlink.h"
#include "LineSync.h"
#include "TestClock.h"
#include "Transaction.h"
#include "UnitSimProcess.h"

#include <chrono>
#include <thread>
#include <vector>

using unitsim::UnitOnPort;
using Bytes = std::vector<uint8_t>;

namespace {

const Bytes kMicVolume10{0x53, 0xD9, 0x0A};
// Header 53 77 C0 of type 6, 0x14 (the argument 20), length 3, the three data bytes, their sum,
// the header again and A5. The sum is 0x53 + 0xD9 + 0x0A = 0x136, kept as 0x36.
const Bytes kMicVolume10Frame{0x53, 0x77, 0xC0, 0x14, 0x03, 0x53, 0xD9, 0x0A, 0x36, 0x53, 0x77, 0xC0, 0xA5};

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Counts whole milliseconds, rounded down, on a clock that does not jump when the system time is
// set.
long long MsSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t)
        .count();
}

struct Sent {
    int result;
    long long ms;
};

Sent SendMicVolume(CVxDATA& d)
{
    const auto t0 = std::chrono::steady_clock::now();
    const int r = d.SendData(kMicVolume10.data(), static_cast<BYTE>(kMicVolume10.size()));
    return {r, MsSince(t0)};
}

}  // namespace

TEST(Frame, HeaderTableByDeviceType)
{
    struct Row {
        int type;
        BYTE h1, h2, m;
    };
    const Row rows[] = {{0, 0x53, 0x6C, 0xC8}, {1, 0x53, 0x6C, 0xC6}, {2, 0x55, 0x6C, 0xD5},
                        {3, 0x55, 0x6C, 0xD1}, {4, 0x55, 0x77, 0xD0}, {5, 0x55, 0x6C, 0xB8},
                        {6, 0x53, 0x77, 0xC0}};
    for (const Row& r : rows) {
        BYTE h1 = 0, h2 = 0, m = 0;
        ASSERT_TRUE(FrameHeader(r.type, h1, h2, m)) << r.type;
        EXPECT_EQ(h1, r.h1) << r.type;
        EXPECT_EQ(h2, r.h2) << r.type;
        EXPECT_EQ(m, r.m) << r.type;
    }
    BYTE h1, h2, m;
    // A type outside 0 to 6 is refused; the three outputs hold no value here, so the return value
    // alone is checked.
    EXPECT_FALSE(FrameHeader(7, h1, h2, m));
    EXPECT_FALSE(FrameHeader(-1, h1, h2, m));
}

TEST(Frame, ChecksumAndLayout)
{
    struct Case {
        Bytes data;
        BYTE sum;
    };
    const Case cases[] = {
        {{0x57, 0x20, 0x0A, 0x0A}, 0x8B},
        {{0xFF, 0x02}, 0x01},  // carry dropped
        {{0x53, 0xD9, 0x0A}, 0x36},
    };
    for (const Case& c : cases) {
        BYTE out[200];
        const int n = BuildCommandFrame(6, 20, c.data.data(), static_cast<int>(c.data.size()), out);
        ASSERT_EQ(n, static_cast<int>(c.data.size()) + 10);
        // Five bytes stand before the data, so the sum sits at 5 + size. With header and end byte
        // after it, a frame is 10 bytes longer than its data.
        EXPECT_EQ(out[5 + c.data.size()], c.sum);
        EXPECT_EQ(out[n - 1], 0xA5);
    }
    BYTE out[200];
    EXPECT_EQ(BuildCommandFrame(6, 20, kMicVolume10.data(), 3, out), 13);
    EXPECT_EQ(Bytes(out, out + 13), kMicVolume10Frame);
}

TEST(Frame, LengthLimits)
{
    BYTE data[200] = {0x59};
    BYTE out[220];
    // Data may be 1 to 190 bytes long, which gives at most 200 bytes of frame. Length 0, length
    // 191 and a type without a header return 0.
    EXPECT_EQ(BuildCommandFrame(6, 20, data, 42, out), 52);
    EXPECT_EQ(BuildCommandFrame(6, 20, data, 190, out), 200);
    EXPECT_EQ(BuildCommandFrame(6, 20, data, 0, out), 0);
    EXPECT_EQ(BuildCommandFrame(6, 20, data, 191, out), 0);
    EXPECT_EQ(BuildCommandFrame(9, 20, data, 3, out), 0);
}

// On a clock the test drives: the looks come every 30 ms, the time-out is
// the first look at or past it, and a reply is seen at the next look.
TEST(WaitReplyTest, LooksEvery30MsUntilAnsweredOrTimedOut)
{
    using ms = std::chrono::milliseconds;
    struct Case {
        const char* name;
        int timeoutMs;
        long long answeredAtMs;  // -1: never
        int result;
        long long returnsAtMs;
    };
    // Looks fall at 0, 30, 60 ms and so on. A time-out of 200 therefore ends at 210, the first
    // look past it, while 240 ends at 240 exactly. An answer at 100 is seen at 120.
    const Case cases[] = {
        {"answered already", 1000, 0, 0, 0},           {"never answered", 200, -1, 1, 210},
        {"answered between looks", 3000, 100, 0, 120}, {"answered on a look", 3000, 90, 0, 90},
        {"time-out on a look", 240, -1, 1, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestClock clock;
        // An answer at 0 must be in place before the first look, so it is set directly and not
        // scheduled on the clock.
        bwait = c.answeredAtMs == 0 ? 0 : 1;
        if (c.answeredAtMs > 0)
            clock.At(ms(c.answeredAtMs), [] { bwait = 0; });
        EXPECT_EQ(WaitReply(c.timeoutMs), c.result);
        EXPECT_EQ(clock.Now(), ms(c.returnsAtMs));
        for (ms s : clock.Sleeps())
            EXPECT_EQ(s, ms(WAIT_POLL_MS));
    }
    bwait = 0;
}

// On the real clock: the time-out takes its time.
TEST(WaitReplyTest, RealClockTimesOut)
{
    bwait = 1;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitReply(200), 1);
    const long long ms = MsSince(t0);
    EXPECT_GE(ms, 200);
    // The upper bound is wide so that a busy machine does not fail the test.
    EXPECT_LT(ms, 1500);
    bwait = 0;
}

TEST(SendDataTest, OfflineObjectWritesNothing)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    CVxDATA d;
    d.connected = 0;
    // Cleared first, so that a value left by an earlier test cannot decide the check below.
    sendstat = 0;
    EXPECT_EQ(SendMicVolume(d).result, LINK_OFFLINE);
    EXPECT_EQ(sendstat.load(), 0);
    EXPECT_TRUE(testsupport::ReceivedSoFar(port.unit()).empty());
}

TEST(SendDataTest, MicVolumeByteForByteWithPromptUnit)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    CVxDATA d;
    d.connected = 1;
    const Sent s = SendMicVolume(d);
    EXPECT_EQ(s.result, LINK_OK);
    EXPECT_EQ(sendstat.load(), 0);
    EXPECT_LT(s.ms, 1000);
    EXPECT_EQ(port.unit().Received(), Concat({{0x3F}, kMicVolume10Frame, {0x86}}));
    // One answer to the request, then three equal bytes. The unit files the value under the first
    // two data bytes, 0x53D9.
    EXPECT_EQ(port.unit().Sent(), (Bytes{0x9E, 0x51, 0x51, 0x51}));
    EXPECT_EQ(port.unit().Param(0x53D9), (Bytes{0x0A}));
}

// What the unit does wrong, what SendData returns, what the unit receives and
// how long it takes.
TEST(SendDataTest, FaultsOfTheUnit)
{
    struct Case {
        const char* name;
        std::vector<std::string> options;
        int result;
        Bytes wire;
        long long minMs, maxMs;
    };
    const Bytes full = Concat({{0x3F}, kMicVolume10Frame, {0x86}});
    // The wire column shows how far the transaction got: a silent unit never sees the frame, and a
    // missing acknowledgement of the frame brings 0xF9 in place of 0x86. A missing last
    // acknowledgement costs the waiting time but still counts as LINK_OK.
    const Case cases[] = {
        {"silent", {"--silent"}, LINK_NO_ANSWER, {0x3F, 0xF9}, 700, 3000},
        {"frame not acknowledged",
         {"--withhold", "1"},
         LINK_NOT_ACKED,
         Concat({{0x3F}, kMicVolume10Frame, {0xF9}}),
         700,
         3000},
        {"last acknowledgement missing", {"--withhold", "2"}, LINK_OK, full, 700, 3000},
        {"late answers", {"--delay", "200"}, LINK_OK, full, 400, 3000},
        {"byte by byte", {"--bytewise", "15"}, LINK_OK, full, 0, 3000},
        {"noise before acknowledgements", {"--noise", "3"}, LINK_OK, full, 0, 3000},
        {"noise byte by byte", {"--noise", "2", "--bytewise", "10"}, LINK_OK, full, 0, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitOnPort port(c.options);
        ASSERT_TRUE(port.opened());
        CVxDATA d;
        d.connected = 1;
        const Sent s = SendMicVolume(d);
        EXPECT_EQ(s.result, c.result);
        EXPECT_EQ(sendstat.load(), 0);
        EXPECT_GE(s.ms, c.minMs);
        EXPECT_LE(s.ms, c.maxMs);
        // The last byte can reach the simulator after SendData has returned, so the test waits for
        // the count before comparing content.
        EXPECT_TRUE(unitsim::UnitSimProcess::WaitFor(
            [&] { return port.unit().Received().size() >= c.wire.size(); }, 2000));
        EXPECT_EQ(port.unit().Received(), c.wire);
    }
}

TEST(SendDataTest, TransactionsFromTwoThreadsDoNotInterleave)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    // Two objects share one port, so a lock held per object would not keep their transactions
    // apart.
    CVxDATA a, b;
    a.connected = b.connected = 1;
    const Bytes other{0x55, 0xD9, 0x05};
    std::thread t1([&] {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(a.SendData(kMicVolume10.data(), 3), LINK_OK);
    });
    std::thread t2([&] {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(b.SendData(other.data(), 3), LINK_OK);
    });
    t1.join();
    t2.join();
    // Every transaction arrived whole: request, frame, continue, in turn.
    const auto frames = port.unit().Frames();
    ASSERT_EQ(frames.size(), 6u);
    const Bytes rx = port.unit().Received();
    // A transaction is 1 + 13 + 1 = 15 bytes. If two had mixed, 0x3F and 0x86 would not stand at
    // the two ends of each block of 15.
    ASSERT_EQ(rx.size(), 6u * 15);
    for (size_t t = 0; t < 6; ++t) {
        EXPECT_EQ(rx[t * 15], 0x3F);
        EXPECT_EQ(rx[t * 15 + 14], 0x86);
    }
    EXPECT_EQ(port.unit().Messages().size(), 6u);
}

TEST(SendDataTest, DeviceTypeWithoutHeaderSendsNoFrame)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    CVxDATA d;
    d.connected = 1;
    d.dev_type = 7;
    EXPECT_EQ(d.SendToMCU(kMicVolume10.data(), 3), 0);
    EXPECT_TRUE(testsupport::ReceivedSoFar(port.unit()).empty());
}

TEST(SendDataTest, UnitThatMissesOneRequestAnswersTheNext)
{
    // Answer 0 is the one to the request, and it is held back once. The first call ends with 0xF9,
    // and the second must start afresh with its own 0x3F.
    UnitOnPort port({"--withhold", "0", "--withholdtimes", "1"});
    ASSERT_TRUE(port.opened());
    CVxDATA d;
    d.connected = 1;
    EXPECT_EQ(SendMicVolume(d).result, LINK_NO_ANSWER);
    EXPECT_EQ(SendMicVolume(d).result, LINK_OK);
    EXPECT_EQ(port.unit().Received(), Concat({{0x3F, 0xF9, 0x3F}, kMicVolume10Frame, {0x86}}));
}
