/*
 * Checks the text of the traffic log: the form of written and received entries, their order, the
 * length at which the log is emptied, logging from several threads and the masking of passwords.
 * Written entries come from real writes to an emulated unit, received ones mostly from chunks
 * handed straight to HandleReceivedChunk. The log and sendstat, the number at the head of an
 * entry, are global, so a test clears the log before the traffic it reads and puts sendstat back
 * to 0 where it changed it.
 */
#include <gtest/gtest.h>

#include "LinkGlobals.h"
#include "LinkWrite.h"
#include "ReaderThread.h"
#include "SerialPort.h"
#include "Sonlink.h"
#include "TrafficLog.h"
#include "Transaction.h"
#include "UnitSimProcess.h"

#include <cstring>
#include <ctime>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using unitsim::UnitOnPort;
using unitsim::UnitSimProcess;
using Bytes = std::vector<uint8_t>;

namespace {

// Six capture groups: month, day, hour, minute, second, millisecond. WrittenEntry reads them by
// number, so a group added ahead of them would shift its checks.
const std::string kStamp = R"(\r\n\[(\d{1,2})-(\d{1,2}) (\d{1,2}):(\d{1,2}):(\d{1,2}) (\d{1,3})\] )";

std::string Log()
{
    return TrafficLogText();
}

// Splits the log at "\r\n[" and leaves that marker on its entry, as kStamp expects it there. Text
// ahead of the first marker is dropped, and an empty log gives an empty vector. The search for the
// next marker starts 3 characters on, or it would find the current one again.
std::vector<std::string> Entries(const std::string& log)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while ((pos = log.find("\r\n[", pos)) != std::string::npos) {
        const size_t next = log.find("\r\n[", pos + 3);
        out.push_back(log.substr(pos, next == std::string::npos ? std::string::npos : next - pos));
        pos = next == std::string::npos ? log.size() : next;
    }
    return out;
}

}  // namespace

TEST(TrafficLogFormat, WrittenEntry)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    ClearTrafficLog();
    sendstat = 17;
    const time_t before = time(nullptr);
    const Bytes b{0x3F};
    ASSERT_EQ(WritePortBytes(b.data(), 1), 1);
    // Put back ahead of the entry checks, so a failed ASSERT there cannot leave 17 for later
    // tests.
    sendstat = 0;
    std::smatch m;
    // The unit's answer may follow; the written entry comes first.
    const auto entries = Entries(Log());
    ASSERT_FALSE(entries.empty());
    const std::string log = entries[0];
    ASSERT_TRUE(std::regex_match(log, m, std::regex(kStamp + "17==>3F"))) << log;
    tm utc{};
    gmtime_r(&before, &utc);
    // The stamp is in UTC, and tm_mon counts from 0, so January is logged as 1.
    EXPECT_EQ(std::stoi(m[1]), utc.tm_mon + 1);
    EXPECT_EQ(std::stoi(m[2]), utc.tm_mday);
    EXPECT_EQ(std::stoi(m[3]), utc.tm_hour);
    EXPECT_LT(std::stoi(m[6]), 1000);
}

// A reply never stands in the log above the request that caused it, however
// quickly the unit answers.
TEST(TrafficLogOrder, EveryReplyIsLoggedBelowItsRequest)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    for (int round = 0; round < 100; ++round) {
        ClearTrafficLog();
        sendstat = 1;
        // Set before the write, since the answer can arrive before WaitReply is entered.
        bwait = 1;
        const Bytes req{0x3F};
        ASSERT_EQ(WritePortBytes(req.data(), 1), 1);
        ASSERT_EQ(WaitReply(1000), 0) << round;
        const auto entries = Entries(Log());
        ASSERT_GE(entries.size(), 2u) << round;
        EXPECT_NE(entries[0].find("==>3F"), std::string::npos) << round << ": " << Log();
        EXPECT_NE(entries[1].find("<=="), std::string::npos) << round << ": " << Log();
        const Bytes abort{0xF9};
        sendstat = 0;
        WritePortBytes(abort.data(), 1);
    }
}

// The number in brackets is what rs already held before the chunk: 0 for the first, then 2, as the
// first chunk's two bytes are still held.
TEST(TrafficLogFormat, ReceivedEntryShowsHeldCountAndUpperCaseHex)
{
    ClearTrafficLog();
    ReaderState rs;
    sendstat = 1;
    const Bytes first{0x00, 0xab};
    HandleReceivedChunk(rs, first.data(), 2);
    const Bytes second{0x9E, 0x51};
    HandleReceivedChunk(rs, second.data(), 2);
    const auto entries = Entries(Log());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(std::regex_match(entries[0], std::regex(kStamp + "1\\[0\\]<==00AB"))) << entries[0];
    EXPECT_TRUE(std::regex_match(entries[1], std::regex(kStamp + "1\\[2\\]<==9E51"))) << entries[1];
    sendstat = 0;
}

// The length is tested before the new entry is added: at 60000 the entry is appended to the
// filler, at 60001 the filler goes and the new entry stands alone.
TEST(TrafficLogLimit, EmptiedOnlyWhenOver60000Characters)
{
    const Bytes b{0x51};
    struct Case {
        size_t before;
        bool emptied;
    };
    for (const Case& c : {Case{60000, false}, Case{60001, true}, Case{100, false}}) {
        SCOPED_TRACE(c.before);
        ClearTrafficLog();
        std::string filler(c.before, 'x');
        std::memcpy(sdataall, filler.data(), filler.size());
        sdataall[filler.size()] = '\0';
        ReaderState rs;
        sendstat = 0;
        HandleReceivedChunk(rs, b.data(), 1);
        const std::string log = Log();
        if (c.emptied) {
            EXPECT_TRUE(std::regex_match(log, std::regex(kStamp + "0\\[0\\]<==51")));
        } else {
            EXPECT_EQ(log.substr(0, c.before), filler);
            EXPECT_GT(log.size(), c.before);
        }
    }
}

// The log is filled exactly to the limit, so it is not emptied and the entry must fit in the space
// beyond. That entry can take 1064 characters: 23 for the stamp, 17 for "-2147483648[0]<==" and
// 1024 for the hex digits of 512 bytes.
TEST(TrafficLogLimit, LongestEntryAtTheLimitFits)
{
    ClearTrafficLog();
    std::memset(sdataall, 'x', SDATAALL_LIMIT);
    sdataall[SDATAALL_LIMIT] = '\0';
    sendstat = -2147483647 - 1;  // the widest code the header can show
    ReaderState rs;
    const Bytes chunk(512, 0xEE);
    HandleReceivedChunk(rs, chunk.data(), 512);
    sendstat = 0;
    const std::string log = Log();
    ASSERT_LT(log.size(), static_cast<size_t>(SDATAALL_SIZE));
    EXPECT_EQ(log.substr(log.size() - 1024), std::string(1024, 'E'));
}

// The 900 entries made here come to about 40000 characters, under the limit, so none are lost to
// emptying before the check.
TEST(TrafficLogThreads, EntriesOfConcurrentThreadsNeverInterleave)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    ClearTrafficLog();
    auto writer = [](BYTE v) {
        const Bytes b(8, v);
        for (int i = 0; i < 300; ++i)
            WritePortBytes(b.data(), 8);
    };
    std::thread t1(writer, 0x11), t2(writer, 0x22);
    ReaderState rs;
    const Bytes in(8, 0x33);
    for (int i = 0; i < 300; ++i)
        HandleReceivedChunk(rs, in.data(), 8);
    t1.join();
    t2.join();
    const std::regex entry(kStamp + R"((0==>(1111111111111111|2222222222222222)|0\[\d+\]<==(33)*))");
    for (const std::string& e : Entries(Log()))
        ASSERT_TRUE(std::regex_match(e, entry)) << e;
}

// Passwords travel to the unit but never stand in the log in clear; nor does
// the sum that would give them away.
TEST(TrafficLogSecrets, PasswordBytesAndTheirSumAreMasked)
{
    struct Case {
        const char* name;
        Bytes data;
        int maskFrom;    // -1: SendToMCU
        size_t secrets;  // masked data bytes
    };
    const Case cases[] = {
        {"panel lock", {0x54, 0x7A, 0x03, 0x01, '1', '2', '3', '4'}, -1, 4},
        {"panel unlock", {0x54, 0x9C, 0x03, 0x01, '9', '8', ' ', ' '}, -1, 4},
        {"system manager check", {0x56, 0x3A, 0x00, 0x00, 'a', 'b', 'c', 'd'}, -1, 4},
        {"system manager change", {0x56, 0x3E, 0x00, 0x00, 'o', 'l', 'd', '1', 'n', 'e', 'w', '2'}, -1, 8},
        {"caller-chosen mask", {0x51, 0x52, 0x53, 'z', 'y'}, 3, 2},
        {"ordinary message", {0x53, 0xD9, 0x0A}, -1, 0},
        {"lock masks message", {0x54, 0x65, 0x03, 0x01}, -1, 0},
    };
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    CVxDATA d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearTrafficLog();
        port.unit().Clear();
        const BYTE len = static_cast<BYTE>(c.data.size());
        ASSERT_EQ(c.maskFrom < 0 ? d.SendToMCU(c.data.data(), len)
                                 : d.SendToMCUMasked(c.data.data(), len, c.maskFrom),
                  1);
        BYTE frame[200];
        const int n = BuildCommandFrame(6, 20, c.data.data(), len, frame);
        // The unit gets the real bytes.
        EXPECT_TRUE(
            UnitSimProcess::WaitFor([&] { return port.unit().Received() == Bytes(frame, frame + n); }, 2000));
        // The log shows "**" for each secret byte and for the sum.
        std::string expected;
        char hex[3];
        // The secrets are the last bytes of the data. For "panel lock", 8 - 4 gives 4; with 5
        // header bytes in front, frame bytes 9 to 12 are masked, and the sum at 13.
        const size_t firstSecret = c.data.size() - c.secrets;
        for (int i = 0; i < n; ++i) {
            const bool secret =
                c.secrets > 0 && ((i >= 5 + static_cast<int>(firstSecret) && i < 5 + len) || i == 5 + len);
            std::snprintf(hex, sizeof hex, "%02X", frame[i]);
            expected += secret ? "**" : hex;
        }
        const std::string log = Log();
        // The mask's asterisks are escaped to match literally. The whole log must match, so it may
        // hold nothing but this one entry.
        EXPECT_TRUE(std::regex_match(
            log, std::regex(kStamp + "0==>" + std::regex_replace(expected, std::regex(R"(\*)"), R"(\*)"))))
            << log << "\nexpected " << expected;
    }
}
