// The named command set: no two names share bytes, the unit can tell the
// control bytes apart from each other and from a frame's first byte, and the
// traffic log hides the password of exactly the commands that carry one.
#include <gtest/gtest.h>

#include "Commands.h"
#include "Transaction.h"

#include <set>
#include <string>
#include <utility>

namespace {

struct Named {
    const char* name;
    UnitCommand command;
    bool carriesPassword;
};

const Named kCommands[] = {
    {"connect", cmd::kConnect, false},
    {"disconnect", cmd::kDisconnect, false},
    {"identify", cmd::kIdentify, false},
    {"lock", cmd::kLock, true},
    {"unlock", cmd::kUnlock, true},
    {"system-manager check", cmd::kSysManCheck, true},
    {"system-manager change", cmd::kSysManChange, true},
    {"logo read", cmd::kLogoRead, false},
    {"configuration read", cmd::kConfigRead, false},
    {"configuration write", cmd::kConfigWrite, false},
    {"current read", cmd::kCurrentRead, false},
    {"memory recall", cmd::kMemoryRecall, false},
    {"directory read", cmd::kDirectoryRead, false},
    {"memory store", cmd::kMemoryStore, false},
    {"memory erase", cmd::kMemoryErase, false},
    {"erase all", cmd::kEraseAll, false},
    {"DSP read", cmd::kDspRead, false},
    {"EEPROM write", cmd::kEepromWrite, false},
    {"EEPROM page", cmd::kEepromPage, false},
    {"preset recall", cmd::kPresetRecall, false},
    {"preset store", cmd::kPresetStore, false},
    {"default presets read", cmd::kDefaultPresetsRead, false},
    {"default presets write", cmd::kDefaultPresetsWrite, false},
    {"start-up read", cmd::kStartupRead, false},
    {"start-up save", cmd::kStartupSave, false},
    {"memory file read", cmd::kMemFileRead, false},
    {"memory file write", cmd::kMemFileWrite, false},
    {"IR write", cmd::kIrWrite, false},
    {"IR read", cmd::kIrRead, false},
    {"serial codes write", cmd::kCrsWrite, false},
    {"serial codes read", cmd::kCrsRead, false},
    {"MIC EQ bypass", cmd::kMicEqBypass, false},
    {"MUSIC EQ bypass", cmd::kMusicEqBypass, false},
    {"SUB EQ bypass", cmd::kSubEqBypass, false},
    {"CENTER EQ bypass", cmd::kCenterEqBypass, false},
};

}  // namespace

TEST(Commands, EveryNameHasBytesOfItsOwn)
{
    std::set<std::pair<int, int>> seen;
    for (const Named& c : kCommands) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(seen.insert({c.command.letter, c.command.sub}).second);
    }
}

// The unit reads control bytes between frames and in place of a frame's first
// byte: each must be one of its own, and none may open a frame.
TEST(Commands, ControlBytesAreDistinctAndOpenNoFrame)
{
    const BYTE controls[] = {CTL_REQUEST, CTL_PROBE, CTL_CONTINUE, CTL_ABORT};
    std::set<BYTE> distinct(std::begin(controls), std::end(controls));
    EXPECT_EQ(distinct.size(), std::size(controls));
    for (int type = 0; type <= 6; ++type) {
        BYTE h1, h2, m;
        ASSERT_TRUE(FrameHeader(type, h1, h2, m));
        EXPECT_EQ(distinct.count(h1), 0u) << "type " << type;
    }
}

TEST(Commands, TheLogMasksExactlyThePasswordCommands)
{
    for (const Named& c : kCommands) {
        SCOPED_TRACE(c.name);
        BYTE data[12] = {};
        PutCommand(data, c.command);
        BYTE frame[12 + FRAME_OVERHEAD];
        const int n = BuildCommandFrame(6, 20, data, 12, frame);
        ASSERT_EQ(n, 12 + FRAME_OVERHEAD);
        bool secret[12 + FRAME_OVERHEAD];
        EXPECT_EQ(MarkFrameSecrets(frame, n, secret), c.carriesPassword);
    }
}
