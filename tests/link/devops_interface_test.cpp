// The library's exported interface as the program uses it: every member of
// the data class, the plain functions and the shared variables with their
// initial values. A missing or hidden export fails the link of this test.
#include <gtest/gtest.h>

#include "SendQueue.h"
#include "SerialPort.h"
#include "LinkGlobals.h"
#include "Sonlink.h"

#include <chrono>
#include <thread>
#include <type_traits>

namespace {

// Takes a member function or a plain function by its address and never calls it. T is deduced from
// the argument, so the name must have a single signature: adding an overload to the library would
// make the call ambiguous and stop the build.
template <typename T>
bool Present(T member)
{
    return member != nullptr;
}

// No object is built and no operation runs here, so the test needs no port. A new member that the
// program uses should get a line in its group.
TEST(ExportedInterface, EveryMemberOfTheDataClass)
{
    // Effect tables and initial values.
    EXPECT_TRUE(Present(&CVxDATA::AddEffSub));
    EXPECT_TRUE(Present(&CVxDATA::InitData));
    EXPECT_TRUE(Present(&CVxDATA::InitEff));
    EXPECT_TRUE(Present(&CVxDATA::InitEffBase));
    EXPECT_TRUE(Present(&CVxDATA::InitEffData));
    EXPECT_TRUE(Present(&CVxDATA::InitEffectType));
    EXPECT_TRUE(Present(&CVxDATA::mic_GetPresetSubFix));
    EXPECT_TRUE(Present(&CVxDATA::mic_GetSubFix));
    EXPECT_TRUE(Present(&CVxDATA::mic_SetSubValKeyBoard));
    EXPECT_TRUE(Present(&CVxDATA::mic_SetSubValShow));
    // Blocks.
    EXPECT_TRUE(Present(&CVxDATA::BUF80H_TO_1701DATA));
    EXPECT_TRUE(Present(&CVxDATA::Buf2Config));
    EXPECT_TRUE(Present(&CVxDATA::BufToPresetData));
    EXPECT_TRUE(Present(&CVxDATA::Config2Buf));
    EXPECT_TRUE(Present(&CVxDATA::PresetDataToBuf));
    EXPECT_TRUE(Present(&CVxDATA::SEND_TO_MCU_1701DATA1));
    EXPECT_TRUE(Present(&CVxDATA::SEND_TO_MCU_1701DATA2));
    EXPECT_TRUE(Present(&CVxDATA::SEND_TO_MCU_1701DATA3));
    EXPECT_TRUE(Present(&CVxDATA::SEND_TO_MCU_Effect));
    // Transaction and parameter messages.
    EXPECT_TRUE(Present(&CVxDATA::SendData));
    EXPECT_TRUE(Present(&CVxDATA::SendToMCU));
    EXPECT_TRUE(Present(&CVxDATA::SendParam));
    EXPECT_TRUE(Present(&CVxDATA::SendMICEffsel));
    // Device operations.
    EXPECT_TRUE(Present(&CVxDATA::ConnectDevice));
    EXPECT_TRUE(Present(&CVxDATA::DisConnectDevice));
    EXPECT_TRUE(Present(&CVxDATA::FunAutoSearch));
    EXPECT_TRUE(Present(&CVxDATA::LockUnit));
    EXPECT_TRUE(Present(&CVxDATA::UNLockUnit));
    EXPECT_TRUE(Present(&CVxDATA::SysManLock));
    EXPECT_TRUE(Present(&CVxDATA::SendSysManModify));
    EXPECT_TRUE(Present(&CVxDATA::SendCurrentFromMCU));
    EXPECT_TRUE(Present(&CVxDATA::SendCurrent1701FromMCU));
    EXPECT_TRUE(Present(&CVxDATA::MCUSendToPC));
    EXPECT_TRUE(Present(&CVxDATA::MCUReadFromPC));
    EXPECT_TRUE(Present(&CVxDATA::SendMemoryErase));
    EXPECT_TRUE(Present(&CVxDATA::SendMemoryRefresh));
    EXPECT_TRUE(Present(&CVxDATA::MEM_SAVE_FILE_MCU_TO_PC));
    EXPECT_TRUE(Present(&CVxDATA::MEM_LOAD_FILE_PC_TO_MCU));
    EXPECT_TRUE(Present(&CVxDATA::IsSaveNineProg));
    EXPECT_TRUE(Present(&CVxDATA::UpdatePreset));
    EXPECT_TRUE(Present(&CVxDATA::RecallPreset));
    EXPECT_TRUE(Present(&CVxDATA::Preset_MCU_TO_PC_EFFECT));
    EXPECT_TRUE(Present(&CVxDATA::PRESET_PC_TO_MCU_EFFECT));
    EXPECT_TRUE(Present(&CVxDATA::PRESET_DATA_PC_TO_MCU_Effect));
    EXPECT_TRUE(Present(&CVxDATA::MCUToPCSaveEffectPreset));
    EXPECT_TRUE(Present(&CVxDATA::UpdateDefaultEffectPreset));
    EXPECT_TRUE(Present(&CVxDATA::START_LOAD));
    EXPECT_TRUE(Present(&CVxDATA::START_SAVE));
    EXPECT_TRUE(Present(&CVxDATA::SendApply));
    EXPECT_TRUE(Present(&CVxDATA::SendToEEPROM));
    EXPECT_TRUE(Present(&CVxDATA::SendIRDA));
    EXPECT_TRUE(Present(&CVxDATA::ReceiveIRDA));
    EXPECT_TRUE(Present(&CVxDATA::SendCRS));
    EXPECT_TRUE(Present(&CVxDATA::ReceiveCRS));
    EXPECT_TRUE(Present(&CVxDATA::ReadLogo));
    EXPECT_TRUE(Present(&CVxDATA::FunSaveConfigFile));
    EXPECT_TRUE(Present(&CVxDATA::FunOpenConfigFile));
    // Construction, destruction and whole-object assignment.
    EXPECT_TRUE(std::is_default_constructible_v<CVxDATA>);
    // This trait and its two neighbours are answered from the class declaration at compile time.
    // The constructor itself is needed by OfflineOperationsNeedNoPort, which builds an object.
    EXPECT_TRUE(std::is_destructible_v<CVxDATA>);
    EXPECT_TRUE(std::is_copy_assignable_v<CVxDATA>);
}

// Only the addresses are taken. Calling these would involve a real connection, which this test
// does without.
TEST(ExportedInterface, PlainFunctions)
{
    EXPECT_TRUE(Present(&CloseConnection));
    EXPECT_TRUE(Present(&CreateTTYInfo));
    EXPECT_TRUE(Present(&OpenConnection));
    EXPECT_TRUE(Present(&SetupConnection));
    EXPECT_TRUE(Present(&TamloLoadRCStr));
}

// These variables belong to the whole process, so the checks hold only if nothing has changed them
// earlier in the same run. A disconnect, for one, leaves ThreadExit at 1, so a test that connects
// must not come first in this process.
TEST(ExportedInterface, SharedVariablesStartAsTheProgramExpects)
{
    EXPECT_EQ(rs232_port, 1);
    EXPECT_EQ(ver_lang, LANG_CHS);
    EXPECT_EQ(npTTYInfo, nullptr);
    EXPECT_EQ(sendstat.load(), 0);
    EXPECT_EQ(bwait.load(), 0);
    EXPECT_EQ(waitquene, nullptr);
    EXPECT_EQ(ThreadExit.load(), 0);
    // Looks at the first character only: the text must be empty, but the bytes behind it are not
    // checked.
    EXPECT_EQ(sdataall[0], '\0');
    EXPECT_EQ(rs232_rate, 4);
    EXPECT_EQ(rs232_revstatus, 0);
    EXPECT_EQ(ver_midi, 0);
    EXPECT_EQ(bisrevlevel, 0);
    EXPECT_EQ(chanlevel, 0);
    for (int v : eqvol)
        EXPECT_EQ(v, 0);
    // The constructor waits until the mutex is free. If another thread kept hold of it, the test
    // would hang here instead of failing. The lock is given back at the end of the test.
    std::unique_lock<std::mutex> queueLock(hMutex);
    EXPECT_TRUE(queueLock.owns_lock());
}

// The library's own global object must have been constructed before any test runs, with the same
// defaults as an object the program builds. Like the shared variables, it shows these values only
// while nothing in the process has connected.
TEST(ExportedInterface, PrivateInstanceIsBuiltAtLoad)
{
    EXPECT_EQ(linkdata.dev_type, 6);
    EXPECT_EQ(linkdata.dev_addr, 20);
    EXPECT_EQ(LinkConnected(), 0);
    EXPECT_EQ(linkdata.link_mode, 3);
    EXPECT_EQ(linkdata.p5314, 80);
}

// Every device operation but connecting, disconnecting and the port search
// returns at once while not connected, without a port at all.
TEST(ExportedInterface, OfflineOperationsNeedNoPort)
{
    // A new object has connected at 0, and that is what makes the calls below return early.
    CVxDATA d;
    // 302 * 30 gives 9060 zeroed bytes, and the same buffer serves every call that takes one.
    BYTE buf[302 * 30] = {};
    const auto t0 = std::chrono::steady_clock::now();
    // The expected numbers follow two conventions. LockUnit returns a link result, in which 1 is
    // LINK_OFFLINE, while SysManLock and SendCurrentFromMCU return 1 for success and so give 0
    // here. A caller cannot test all of these operations in the same way.
    EXPECT_EQ(d.LockUnit(), 1);
    EXPECT_EQ(d.UNLockUnit(), 1);
    EXPECT_EQ(d.SysManLock(), 0);
    EXPECT_EQ(d.SendSysManModify(buf, 12), 1);
    EXPECT_EQ(d.SendCurrentFromMCU(), 0);
    EXPECT_EQ(d.SendCurrent1701FromMCU(), 0);
    EXPECT_EQ(d.MCUSendToPC(), 1);
    EXPECT_EQ(d.MCUReadFromPC(), 0);
    EXPECT_EQ(d.SendMemoryErase(1), 0);
    EXPECT_EQ(d.SendMemoryRefresh(), 0);
    EXPECT_EQ(d.MEM_SAVE_FILE_MCU_TO_PC(buf, 1), 1);
    EXPECT_EQ(d.MEM_LOAD_FILE_PC_TO_MCU(buf, 1), 1);
    EXPECT_EQ(d.IsSaveNineProg(), 0);
    EXPECT_EQ(d.UpdatePreset(buf), 1);
    EXPECT_EQ(d.RecallPreset(), 0);
    EXPECT_EQ(d.PRESET_PC_TO_MCU_EFFECT(), 0);
    EXPECT_EQ(d.MCUToPCSaveEffectPreset(), 1);
    EXPECT_EQ(d.UpdateDefaultEffectPreset(), 1);
    EXPECT_EQ(d.START_LOAD(), 0);
    EXPECT_EQ(d.START_SAVE(), 0);
    EXPECT_EQ(d.SendApply(1), 0);
    EXPECT_EQ(d.SendToEEPROM(0, 4, buf), 0);
    EXPECT_EQ(d.SendMICEffsel(), 1);
    EXPECT_EQ(d.SendIRDA(buf), 0);
    EXPECT_EQ(d.ReceiveIRDA(), 0);
    EXPECT_EQ(d.SendCRS(buf), 0);
    EXPECT_EQ(d.ReceiveCRS(), 0);
    EXPECT_EQ(d.ReadLogo(buf), 1);
    EXPECT_EQ(d.FunOpenConfigFile(buf), 0);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    // One limit covers all the calls together. A link step takes about a second to time out, so a
    // single operation that tried the line and waited would already exceed 500 ms.
    EXPECT_LT(ms, 500);
}

}  // namespace
