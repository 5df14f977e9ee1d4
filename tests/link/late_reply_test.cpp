// A unit that answers late must never have its late answers taken for the
// acknowledgement of a later step: against a unit that answers the request,
// probe and continue bytes but takes no frame, with its answers delayed.
#include <gtest/gtest.h>

#include "DeviceOps.h"
#include "LinkGlobals.h"
#include "SendQueue.h"
#include "Sonlink.h"
#include "Transaction.h"
#include "UnitSim.h"
#include "UnitSimProcess.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using unitsim::UnitOnPort;

namespace {

class LateReplies : public ::testing::Test {
protected:
    void TearDown() override
    {
        StopSendQueueThread();
        JoinSendQueueThread();
    }
};

// The answer to the first probe arrives while the second probe waits, the
// answer to the second while the connect frame waits: neither is the frame's
// acknowledgement.
TEST_F(LateReplies, ConnectFailsWhenTheUnitTakesNoFrame)
{
    UnitOnPort port({"--rejectframes", "1", "--delay", "200"});
    ASSERT_TRUE(port.opened());
    CVxDATA d;
    EXPECT_EQ(d.ConnectDevice(), LINK_NOT_ACKED);
    EXPECT_EQ(d.connected, 0);
    EXPECT_FALSE(SendQueueThreadActive());
    EXPECT_EQ(sendstat.load(), 0);
}

// The first lock times out on its request; the second lock's request is
// answered by the first one's late acknowledgement, and its own comes while
// the lock frame waits. The unit took no frame: nothing is locked.
TEST_F(LateReplies, LockIsNotReportedForAUnitThatTookNoFrame)
{
    UnitOnPort port({"--rejectframes", "1", "--delay", "1100"});
    ASSERT_TRUE(port.opened());
    CVxDATA d;
    d.connected = 1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        std::strcpy(d.lockcode, "12");
        EXPECT_NE(d.LockUnit(), LINK_OK);
        EXPECT_EQ(d.unlocked, 1);
        EXPECT_EQ(sendstat.load(), 0);
    }
    auto st = port.unit().Command("ops state");
    EXPECT_NE(std::find(st.begin(), st.end(), "locked=0"), st.end());
}

// A prompt unit's exchange is unchanged: the same bytes go out and come back.
TEST_F(LateReplies, PromptUnitSeesTheSameBytes)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    CVxDATA d;
    ASSERT_EQ(d.ConnectDevice(), LINK_OK);
    const BYTE lock[] = {0x54, 0x7A, BYTE(d.mic_lockmask), BYTE(d.music_lockmask), '1', '2', ' ', ' '};
    std::strcpy(d.lockcode, "12");
    EXPECT_EQ(d.LockUnit(), LINK_OK);
    BYTE frame[32];
    const BYTE connect[] = {0x30, 0x51};
    std::vector<uint8_t> expected{0xF3};
    int n = BuildCommandFrame(6, 20, connect, 2, frame);
    expected.insert(expected.end(), frame, frame + n);
    expected.push_back(0x86);
    expected.push_back(0x3F);
    n = BuildCommandFrame(6, 20, lock, 8, frame);
    expected.insert(expected.end(), frame, frame + n);
    expected.push_back(0x86);
    EXPECT_EQ(unitsim::Hex(port.unit().Received()), unitsim::Hex(expected));
}

}  // namespace
