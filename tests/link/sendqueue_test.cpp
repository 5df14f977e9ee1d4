#include <gtest/gtest.h>

#include "LineSync.h"
#include "LinkGlobals.h"
#include "ParamIds.h"
#include "ProcessThreads.h"
#include "SendQueue.h"
#include "SerialPort.h"
#include "Sonlink.h"
#include "Transaction.h"
#include "UnitSimProcess.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

using testsupport::ThreadCount;
using unitsim::UnitOnPort;
using unitsim::UnitSimProcess;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr int kA = 0x53D9;  // mic volume
constexpr int kB = 0x55D9;  // music volume

Bytes Msg(int id, uint8_t value)
{
    return Bytes{static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id & 0xFF), value};
}

bool Enqueue(int id, uint8_t value)
{
    const Bytes m = Msg(id, value);
    return EnqueueParamMessage(m.data(), static_cast<int>(m.size()), id);
}

bool JoinWithin(int ms)
{
    auto f = std::async(std::launch::async, [] { JoinSendQueueThread(); });
    return f.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
}

// A unit that answers each step 100 ms late, so a transaction lasts long
// enough to queue messages behind it.
class SendQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        port_ = std::make_unique<UnitOnPort>(std::vector<std::string>{"--delay", "100"});
        ASSERT_TRUE(port_->opened());
    }
    void TearDown() override
    {
        StopSendQueueThread();
        EXPECT_TRUE(JoinWithin(10000));
        port_.reset();
    }
    UnitSimProcess& unit() { return port_->unit(); }

    // Sends first, then queues `behind` while first is still in flight;
    // returns the messages the unit took once the queue has drained.
    std::vector<Bytes> SendWithBacklog(const Bytes& first, const std::vector<Bytes>& behind, size_t expected)
    {
        EXPECT_TRUE(StartSendQueueThread());
        const int firstId = (first[0] << 8) | first[1];
        EXPECT_TRUE(Enqueue(firstId, first[2]));
        EXPECT_TRUE(UnitSimProcess::WaitFor([&] { return !unit().Frames().empty(); }, 3000));
        for (const Bytes& m : behind)
            EXPECT_TRUE(Enqueue((m[0] << 8) | m[1], m[2]));
        EXPECT_TRUE(UnitSimProcess::WaitFor([&] { return unit().Messages().size() >= expected; }, 15000));
        // Nothing more arrives once the queue is empty: the thread ends, and
        // all it wrote has reached the unit.
        EXPECT_TRUE(UnitSimProcess::WaitFor(
            [] {
                std::lock_guard<std::mutex> lock(hMutex);
                return waitquene == nullptr;
            },
            5000));
        StopSendQueueThread();
        EXPECT_TRUE(JoinWithin(10000));
        testsupport::ReceivedSoFar(unit());
        return unit().Messages();
    }

    std::unique_ptr<UnitOnPort> port_;
};

}  // namespace

TEST(SendQueueNoRecord, MessagesWithoutPortRecordAreDropped)
{
    if (npTTYInfo)
        GTEST_SKIP() << "the port record exists already in this process";
    EXPECT_FALSE(Enqueue(kA, 1));
    EXPECT_EQ(waitquene, nullptr);
}

TEST(SendQueueNodes, PushCopiesAndAppendsPopUnlinksTheHead)
{
    DataToSend* head = nullptr;
    Bytes m1 = Msg(kA, 1), m2 = Msg(kB, 2);
    DataToSend* tail = QueuePush(head, nullptr, m1.data(), 3, kA);
    EXPECT_EQ(head, tail);
    tail = QueuePush(head, tail, m2.data(), 3, kB);
    m1[2] = 99;  // the node holds its own copy
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->id, kA);
    EXPECT_EQ(head->len, 3);
    EXPECT_EQ(head->data[2], 1);
    EXPECT_EQ(head->next, tail);
    EXPECT_EQ(tail->id, kB);
    EXPECT_EQ(tail->next, nullptr);
    BYTE* d1 = head->data;
    QueuePop(head);
    delete[] d1;
    EXPECT_EQ(head, tail);
    BYTE* d2 = head->data;
    QueuePop(head);
    delete[] d2;
    EXPECT_EQ(head, nullptr);
    QueuePop(head);  // empty: nothing happens
}

TEST_F(SendQueueTest, QueuesOnlyWhileAThreadServesTheOpenPort)
{
    EXPECT_FALSE(Enqueue(kA, 1)) << "no send-queue thread yet";
    EXPECT_EQ(waitquene, nullptr);
    ASSERT_TRUE(StartSendQueueThread());
    EXPECT_TRUE(Enqueue(kA, 2));
    EXPECT_TRUE(UnitSimProcess::WaitFor([&] { return unit().Messages().size() == 1; }, 5000));
    StopSendQueueThread();
    EXPECT_FALSE(Enqueue(kA, 3)) << "disconnected";
    EXPECT_TRUE(JoinWithin(5000));
    ASSERT_TRUE(StartSendQueueThread());
    CloseConnection();
    EXPECT_FALSE(Enqueue(kA, 4)) << "port closed";
    EXPECT_EQ(unit().Messages(), (std::vector<Bytes>{Msg(kA, 2)}));
}

TEST_F(SendQueueTest, RepeatsBeforeAnotherIdShrinkToTheLast)
{
    // A2 A3 A4 B1 behind A1: A4, then B1.
    const auto got = SendWithBacklog(Msg(kA, 1), {Msg(kA, 2), Msg(kA, 3), Msg(kA, 4), Msg(kB, 1)}, 3);
    EXPECT_EQ(got, (std::vector<Bytes>{Msg(kA, 1), Msg(kA, 4), Msg(kB, 1)}));
}

TEST_F(SendQueueTest, RepeatsAtTheEndShrinkToTheLastTwo)
{
    // A2 A3 A4 behind A1: A3, then A4.
    const auto got = SendWithBacklog(Msg(kA, 1), {Msg(kA, 2), Msg(kA, 3), Msg(kA, 4)}, 3);
    EXPECT_EQ(got, (std::vector<Bytes>{Msg(kA, 1), Msg(kA, 3), Msg(kA, 4)}));
}

TEST_F(SendQueueTest, AtMost49DroppedInARow)
{
    // 60 repeats behind a sent one: the 50th goes out after 49 were dropped,
    // then the one behind it; the rest of the run shrinks to its last two.
    std::vector<Bytes> behind;
    for (int k = 1; k <= 60; ++k)
        behind.push_back(Msg(kA, static_cast<uint8_t>(k)));
    const auto got = SendWithBacklog(Msg(kA, 0), behind, 5);
    EXPECT_EQ(got, (std::vector<Bytes>{Msg(kA, 0), Msg(kA, 50), Msg(kA, 51), Msg(kA, 59), Msg(kA, 60)}));
}

TEST_F(SendQueueTest, DifferentIdsAreAllSent)
{
    const auto got = SendWithBacklog(Msg(kB, 1), {Msg(kA, 1), Msg(kB, 2), Msg(kA, 2)}, 4);
    EXPECT_EQ(got, (std::vector<Bytes>{Msg(kB, 1), Msg(kA, 1), Msg(kB, 2), Msg(kA, 2)}));
}

TEST_F(SendQueueTest, LeftoversAreFreedUnsentWhenAThreadStarts)
{
    {
        std::lock_guard<std::mutex> lock(hMutex);
        const Bytes m = Msg(kA, 7);
        DataToSend* tail = QueuePush(waitquene, nullptr, m.data(), 3, kA);
        QueuePush(waitquene, tail, m.data(), 3, kA);
    }
    ASSERT_TRUE(StartSendQueueThread());
    EXPECT_TRUE(UnitSimProcess::WaitFor(
        [] {
            std::lock_guard<std::mutex> lock(hMutex);
            return waitquene == nullptr;
        },
        2000));
    EXPECT_TRUE(UnitSimProcess::WaitFor([] { return LinkConnected() == 1; }, 2000));
    EXPECT_TRUE(testsupport::ReceivedSoFar(unit()).empty());
}

TEST_F(SendQueueTest, StopRequestedBeforeTheThreadRunsIsNotLost)
{
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(StartSendQueueThread());
        StopSendQueueThread();
        ASSERT_TRUE(JoinWithin(2000)) << "round " << i;
        EXPECT_FALSE(SendQueueThreadActive());
    }
}

TEST_F(SendQueueTest, OneThreadAtATimeAndARestartServesAgain)
{
    // A message that arrives shows a thread serving.
    const auto served = [&](int id, uint8_t value) {
        const size_t before = unit().Messages().size();
        return Enqueue(id, value) &&
               UnitSimProcess::WaitFor([&] { return unit().Messages().size() == before + 1; }, 5000);
    };
    ASSERT_TRUE(StartSendQueueThread());
    EXPECT_TRUE(served(kA, 1));
    const int tasks = ThreadCount();
    ASSERT_TRUE(StartSendQueueThread());  // a live one serves already
    EXPECT_TRUE(served(kB, 2));
    EXPECT_EQ(ThreadCount(), tasks);

    StopSendQueueThread();
    ASSERT_TRUE(StartSendQueueThread());  // joins the stopped one first
    EXPECT_TRUE(SendQueueThreadActive());
    EXPECT_TRUE(served(kB, 5));
    EXPECT_EQ(ThreadCount(), tasks);
}

TEST_F(SendQueueTest, IdleThreadSleepsUntilAMessageOrAStopWakesIt)
{
    const std::vector<pid_t> before = testsupport::ThreadIds();
    ASSERT_TRUE(StartSendQueueThread());
    const pid_t queue = testsupport::NewThread(before);
    ASSERT_NE(queue, 0);
    const auto idleSecond = [] {
        const unsigned long before = SendQueueWakeups();
        // A second on the real clock: only not waking in it shows a thread
        // that does not poll.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        return SendQueueWakeups() - before;
    };
    // A polling thread wakes about a hundred times a second; a blocked one
    // not at all (one spurious wake-up is tolerated).
    ASSERT_TRUE(UnitSimProcess::WaitFor([&] { return testsupport::ThreadState(queue) == 'S'; }, 2000))
        << "the thread reaches its wait";
    EXPECT_LE(idleSecond(), 1u) << "nothing queued";

    // A message queued to the sleeping thread goes out without a poll.
    const unsigned long beforeSend = SendQueueWakeups();
    ASSERT_TRUE(Enqueue(kA, 9));
    EXPECT_TRUE(UnitSimProcess::WaitFor([&] { return !unit().Frames().empty(); }, 1000));
    EXPECT_TRUE(UnitSimProcess::WaitFor([&] { return unit().Messages().size() == 1; }, 5000));
    EXPECT_GE(SendQueueWakeups(), beforeSend + 1);
    EXPECT_EQ(unit().Messages(), (std::vector<Bytes>{Msg(kA, 9)}));
    EXPECT_LE(idleSecond(), 1u) << "after the queue drained";

    // A stop wakes it too.
    StopSendQueueThread();
    EXPECT_TRUE(JoinWithin(1000));
    EXPECT_FALSE(SendQueueThreadActive());
}

namespace {

// Parameters whose bands, rows or entries share one id: the message names
// the band (row, entry) after the id. Each case builds the real message for
// target t (0, 1, 2) with value v.
struct SharedIdCase {
    const char* name;
    int id;
    void (*set)(CVxDATA& d, int t, int v);
};

const SharedIdCase kSharedIdCases[] = {
    {"MIC EQ band", PARAM_MIC_EQ_BAND,
     [](CVxDATA& d, int t, int v) { d.mic_eqcur = 2 + t, d.mic_eqgain[2 + t] = v; }},
    {"MUSIC EQ band", PARAM_MUSIC_EQ_BAND,
     [](CVxDATA& d, int t, int v) { d.music_eqcur = t, d.music_eqfreq[t] = 300 + v; }},
    {"SUB EQ band", PARAM_SUB_EQ_BAND, [](CVxDATA& d, int t, int v) { d.sub_eqcur = t, d.sub_eqbw[t] = v; }},
    {"CENTER EQ band", PARAM_CENTER_EQ_BAND,
     [](CVxDATA& d, int t, int v) { d.center_eqcur = t, d.center_eqtype[t] = v; }},
    {"MAIN EQ band", PARAM_MAIN_EQ_BAND,
     [](CVxDATA& d, int t, int v) { d.main_eqcur = 2 + t, d.main_eqgain[2 + t] = v; }},
    {"effect parameter rows", PARAM_EFFECT_SUBPARAM,
     [](CVxDATA& d, int t, int v) { d.eff_type = 0x2A, d.eff_cursub = 1 + t, d.sub_val[1 + t] = v; }},
    {"effect tap volumes", PARAM_EFFECT_SUBPARAM,
     [](CVxDATA& d, int t, int v) { d.eff_type = 0x8A, d.eff_cursub = 22 + t, d.sub_val[22 + t] = v; }},
    {"effect output volumes", PARAM_EFFECT_SUBPARAM,
     [](CVxDATA& d, int t, int v) { d.eff_cursub = 45 + 2 * t, d.sub_val[45 + 2 * t] = v; }},
    {"effect EQ gain", PARAM_EFFECT_EQ_GAIN, [](CVxDATA& d, int t, int v) { d.eff_eqgain[1 + t] = v; }},
    {"effect EQ frequency", PARAM_EFFECT_EQ_FREQ, [](CVxDATA& d, int t, int v) { d.eff_eqfreq[1 + t] = v; }},
    {"music table A", PARAM_MUSIC_TABLE_A,
     [](CVxDATA& d, int t, int v) { d.p5515_b1 = d.p5515_b2 = d.p5515_b3 = v + t; }},
    {"music table B", PARAM_MUSIC_TABLE_B,
     [](CVxDATA& d, int t, int v) { d.p5517_b1 = d.p5517_b2 = d.p5517_b3 = v + t; }},
};

// The index argument of SendParam for target t (the entry of the effect EQ
// and the music tables; the others take the band or row from the model).
BYTE IndexOf(int id, int t)
{
    return id == PARAM_EFFECT_EQ_GAIN || id == PARAM_EFFECT_EQ_FREQ || id == PARAM_MUSIC_TABLE_A ||
                   id == PARAM_MUSIC_TABLE_B
               ? static_cast<BYTE>(1 + t)
               : 0;
}

Bytes Built(const SharedIdCase& c, int t, int v)
{
    CVxDATA d;
    c.set(d, t, v);
    const int len = d.BuildParamMessage(c.id, IndexOf(c.id, t));
    return Bytes(d.msgbuf, d.msgbuf + len);
}

}  // namespace

// Messages of one id queued behind one in flight, for the edits in order.
// Returns what the unit took once the queue has drained.
class SharedIdQueueTest : public SendQueueTest {
protected:
    std::vector<Bytes> Through(int id, const std::vector<Bytes>& edits, size_t atLeast)
    {
        unit().Clear();
        EXPECT_TRUE(EnqueueParamMessage(edits[0].data(), static_cast<int>(edits[0].size()), id));
        EXPECT_TRUE(UnitSimProcess::WaitFor([&] { return !unit().Frames().empty(); }, 3000));
        for (size_t k = 1; k < edits.size(); ++k)
            EXPECT_TRUE(EnqueueParamMessage(edits[k].data(), static_cast<int>(edits[k].size()), id));
        EXPECT_TRUE(UnitSimProcess::WaitFor(
            [&] {
                std::lock_guard<std::mutex> lock(hMutex);
                return waitquene == nullptr && sendstat.load() == 0;
            },
            20000));
        EXPECT_TRUE(UnitSimProcess::WaitFor([&] { return unit().Messages().size() >= atLeast; }, 5000));
        return unit().Messages();
    }
};

// The band case: band 3 = 20 in flight, then band 3 = 21, band 5 = 1 and
// band 5 = 2 queued. Band 3's 21 is not dropped for band 5's messages.
TEST_F(SharedIdQueueTest, ABandsLastValueIsKeptWhenAnotherBandFollows)
{
    ASSERT_TRUE(StartSendQueueThread());
    const auto band = [](int k, int gain) {
        CVxDATA d;
        d.mic_eqcur = k;
        d.mic_eqgain[k] = gain;
        const int len = d.BuildParamMessage(PARAM_MIC_EQ_BAND, 0);
        return Bytes(d.msgbuf, d.msgbuf + len);
    };
    const auto got = Through(PARAM_MIC_EQ_BAND, {band(3, 20), band(3, 21), band(5, 1), band(5, 2)}, 4);
    EXPECT_EQ(got, (std::vector<Bytes>{band(3, 20), band(3, 21), band(5, 1), band(5, 2)}));
}

// Every parameter of a shared id: three targets edited in turns and in
// runs behind one in flight; the last value of each reaches the unit last
// among that target's messages, and a run of one target still shrinks.
TEST_F(SharedIdQueueTest, TheLastValueOfEveryBandAndRowArrives)
{
    ASSERT_TRUE(StartSendQueueThread());
    // (target, value): a run of a, then turns, then a run of c.
    const std::vector<std::pair<int, int>> edits = {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {0, 4}, {1, 2},
                                                    {2, 1}, {2, 2}, {2, 3}, {2, 4}, {1, 3}};
    for (const SharedIdCase& c : kSharedIdCases) {
        SCOPED_TRACE(c.name);
        std::vector<Bytes> messages;
        for (const auto& [t, v] : edits)
            messages.push_back(Built(c, t, v));
        // Each target's messages differ from every other target's.
        for (size_t i = 0; i < messages.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                ASSERT_NE(messages[i], messages[j]) << "edits " << i << " and " << j;
        const auto got = Through(c.id, messages, 8);
        for (int t = 0; t < 3; ++t) {
            Bytes lastQueued, lastTaken;
            for (size_t k = 0; k < edits.size(); ++k)
                if (edits[k].first == t)
                    lastQueued = messages[k];
            for (const Bytes& m : got)
                for (size_t k = 0; k < edits.size(); ++k)
                    if (edits[k].first == t && m == messages[k])
                        lastTaken = m;
            EXPECT_EQ(lastTaken, lastQueued) << "target " << t;
        }
        // Held-back repeats: a2 (behind a1 in flight) is dropped for a3, c2
        // for c3; so is the wire's shape for one target's run.
        EXPECT_EQ(std::count(got.begin(), got.end(), messages[1]), 0);
        EXPECT_EQ(std::count(got.begin(), got.end(), messages[7]), 0);
        EXPECT_EQ(got.size(), messages.size() - 3) << "c3 is dropped for c4 as well";
    }
}
