// Panel lock and system-manager password against the emulated unit: what the
// unit receives, what the traffic log shows, and that no password stays in
// the object after the operation.
#include <gtest/gtest.h>

#include "DeviceOps.h"
#include "LineSync.h"
#include "LinkGlobals.h"
#include "SerialPort.h"
#include "Sonlink.h"
#include "TrafficLog.h"
#include "Transaction.h"
#include "UnitSim.h"
#include "UnitSimProcess.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using unitsim::UnitOnPort;
using Bytes = std::vector<uint8_t>;

namespace {

// Checks every byte and does not stop at a terminator, so the rest of a password behind a cleared
// first character is still found.
bool AllZero(const void* p, size_t n)
{
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i])
            return false;
    return true;
}

// Sets the flag by hand instead of calling ConnectDevice. The unit then receives no connect
// frames, so the frames it records are those of the operation under test, and no send-queue thread
// is started.
CVxDATA Connected()
{
    CVxDATA d;
    d.connected = 1;
    return d;
}

TEST(PanelLock, TwoCharacterPasswordGoesOutBlankPaddedAndMaskedInTheLog)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    // The log is shared across tests, so it is emptied first; the searches below must see only
    // this test's traffic.
    ClearTrafficLog();
    CVxDATA d = Connected();
    d.mic_lockmask = 0x05;
    d.music_lockmask = 0x09;
    d.mic_lockedit = 0x1F;  // the edit masks do not travel
    // Stale characters after the terminator must not go out.
    std::memcpy(d.lockcode, "12\0XY", 5);
    EXPECT_EQ(d.LockUnit(), LINK_OK);
    EXPECT_EQ(d.unlocked, 0);

    const std::vector<Bytes> frames = port.unit().Frames();
    // Has to stop the test on failure, because frames[0] is read next.
    ASSERT_EQ(frames.size(), 1u);
    // After the two command bytes come the mic mask 05, the music mask 09 and four password
    // characters: 31 32 for "12", then two blanks (20) where the stale X and Y stood.
    EXPECT_EQ(frames[0], (Bytes{0x54, 0x7A, 0x05, 0x09, 0x31, 0x32, 0x20, 0x20}));
    auto st = port.unit().Command("ops state");
    EXPECT_NE(std::find(st.begin(), st.end(), "locked=1"), st.end());
    EXPECT_NE(std::find(st.begin(), st.end(), "lockpw=31322020"), st.end());

    // The log shows the frame's head, then the password and the sum masked.
    const std::string log = TrafficLogText();
    // The 08 agrees with the eight data bytes. Ten asterisks hide five bytes: the four of the
    // password and the sum, which depends on them.
    EXPECT_NE(log.find("5377C01408547A0509**********5377C0A5"), std::string::npos) << log;
    EXPECT_EQ(log.find("31322020"), std::string::npos) << log;

    // Nothing of the password stays behind.
    EXPECT_TRUE(AllZero(d.lockcode, sizeof d.lockcode));
    EXPECT_TRUE(AllZero(d.msgbuf, sizeof d.msgbuf));
    EXPECT_EQ(sendstat.load(), 0);
}

// A wrong password and a refusing unit give the caller the same result, and in both cases the
// object and the unit must still agree that the panel is locked.
TEST(PanelLock, UnlockAcceptedRefusedOrWrongPassword)
{
    struct Case {
        const char* name;
        const char* password;
        bool refuse;
        int result;
        int unlocked;
        const char* unitLocked;
    };
    const Case cases[] = {
        {"right password", "12", false, LINK_OK, 1, "locked=0"},
        {"wrong password", "13", false, LINK_UNLOCK_REFUSED, 0, "locked=1"},
        {"unit refuses", "12", true, LINK_UNLOCK_REFUSED, 0, "locked=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new unit for each case, so a lock or refusal left by the case before cannot affect
        // this one.
        UnitOnPort port;
        ASSERT_TRUE(port.opened());
        port.unit().Command(std::string("set refuse_unlock ") + (c.refuse ? "1" : "0"));
        CVxDATA d = Connected();
        std::strcpy(d.lockcode, "12");
        // Stops on failure, since an unlock proves nothing unless the panel was locked first.
        ASSERT_EQ(d.LockUnit(), LINK_OK);
        std::strcpy(d.unlockcode, c.password);
        EXPECT_EQ(d.UNLockUnit(), c.result);
        EXPECT_EQ(d.unlocked, c.unlocked);
        // The password is wiped after a refusal as well, so a caller has to fill it in again for
        // another try.
        EXPECT_TRUE(AllZero(d.unlockcode, sizeof d.unlockcode));
        EXPECT_TRUE(AllZero(d.msgbuf, sizeof d.msgbuf));
        EXPECT_EQ(sendstat.load(), 0);
        auto st = port.unit().Command("ops state");
        EXPECT_NE(std::find(st.begin(), st.end(), c.unitLocked), st.end());

        // The state read after it agrees with the unit.
        EXPECT_EQ(d.SendCurrentFromMCU(), 1);
        EXPECT_EQ(d.unlocked, c.unlocked);
    }
}

TEST(SystemManager, PasswordCheckAndChange)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    ClearTrafficLog();
    CVxDATA d = Connected();

    // The unit's password is "0000" until the change below.
    std::strcpy(d.sysmancode, "0000");
    EXPECT_EQ(d.SysManLock(), 1);
    EXPECT_EQ(d.sysman_ok, 1);
    // The check uses up the password, which is why each later attempt copies it in anew.
    EXPECT_TRUE(AllZero(d.sysmancode, sizeof d.sysmancode));
    EXPECT_TRUE(AllZero(d.msgbuf, sizeof d.msgbuf));

    std::strcpy(d.sysmancode, "0001");
    EXPECT_EQ(d.SysManLock(), 0);
    // The earlier success must not survive a failed check: the flag goes from 1 back to 0.
    EXPECT_EQ(d.sysman_ok, 0);

    // Twelve bytes: two for the command, two zeros, the old password "0000" and the new one
    // "1234".
    const BYTE change[12] = {0x56, 0x3E, 0x00, 0x00, '0', '0', '0', '0', '1', '2', '3', '4'};
    EXPECT_EQ(d.SendSysManModify(change, 12), LINK_OK);
    const BYTE wrongOld[12] = {0x56, 0x3E, 0x00, 0x00, '9', '9', '9', '9', '5', '5', '5', '5'};
    EXPECT_EQ(d.SendSysManModify(wrongOld, 12), LINK_NOT_ACKED);

    // Passes only if the first change took effect and the one with the wrong old password did not.
    std::strcpy(d.sysmancode, "1234");
    EXPECT_EQ(d.SysManLock(), 1);
    EXPECT_EQ(d.sysman_ok, 1);

    // From here the unit refuses even the right password, so the flag must follow its answer and
    // not the text that was sent.
    port.unit().Command("set refuse_sysman 1");
    std::strcpy(d.sysmancode, "1234");
    EXPECT_EQ(d.SysManLock(), 0);
    EXPECT_EQ(d.sysman_ok, 0);
    EXPECT_EQ(sendstat.load(), 0);

    // None of the passwords reached the log in clear.
    const std::string log = TrafficLogText();
    // The log is written in hex, so the passwords are looked for in that form: "1234" would appear
    // as 31323334.
    for (const char* hex : {"30303030", "31323334", "39393939", "30303031"})
        EXPECT_EQ(log.find(hex), std::string::npos) << hex;
}

TEST(SystemManager, OfflineGrantsNothingAndWritesNothing)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    CVxDATA d;
    d.connected = 0;
    // Set beforehand to show that an offline attempt also takes away a permission granted earlier.
    d.sysman_ok = 1;
    std::strcpy(d.sysmancode, "0000");
    EXPECT_EQ(d.SysManLock(), 0);
    EXPECT_EQ(d.sysman_ok, 0);
    EXPECT_TRUE(AllZero(d.sysmancode, sizeof d.sysmancode));
    std::strcpy(d.lockcode, "12");
    EXPECT_EQ(d.LockUnit(), LINK_OFFLINE);
    // The password is cleared although nothing was sent, so the offline path must not return
    // before the wipe.
    EXPECT_TRUE(AllZero(d.lockcode, sizeof d.lockcode));
    // The port is open, so it is the connected flag alone that keeps the line silent.
    EXPECT_TRUE(testsupport::ReceivedSoFar(port.unit()).empty());
}

}  // namespace
