// Test harness: runs the unitsim program, tells the link which port it is,
// and reads back what the unit received and the state it holds.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#ifndef UNITSIM_PATH
#define UNITSIM_PATH "unitsim"
#endif

namespace unitsim {

class UnitSimProcess {
public:
    // Starts the program at `program` (UNITSIM_PATH in the tests) with the
    // given options (fault modes, see UnitControl.h). Throws on failure.
    explicit UnitSimProcess(const std::string& program, std::vector<std::string> options = {});
    ~UnitSimProcess();
    UnitSimProcess(const UnitSimProcess&) = delete;
    UnitSimProcess& operator=(const UnitSimProcess&) = delete;

    // Slave side of the unit's pseudo-terminal.
    const std::string& SlavePath() const { return slave_; }
    // Makes "COMn" name this unit (environment variable COMn).
    void UseAsPort(int n) const;

    // One control command; its answer lines.
    std::vector<std::string> Command(const std::string& line);

    std::vector<uint8_t> Received();
    std::vector<uint8_t> Sent();
    std::vector<std::vector<uint8_t>> Frames();
    std::vector<std::vector<uint8_t>> Messages();
    std::optional<std::vector<uint8_t>> Param(int id);
    std::map<std::string, std::string> State();
    std::vector<std::string> Events() { return Command("events"); }
    void Clear() { Command("clear"); }

    void SetSilent(bool on) { Set("silent", on ? 1 : 0); }
    // Withholds the answer to `step` (0 request, 1 frame, 2.. later steps)
    // in the next `times` transactions, or in all of them.
    void WithholdStep(int step, int times = -1)
    {
        Set("withholdtimes", times);
        Set("withhold", step);
    }
    void SetDelay(int ms) { Set("delay", ms); }
    void SetBytewise(int gapMs) { Set("bytewise", gapMs); }
    void SetNoise(int n) { Set("noise", n); }
    void Set(const std::string& key, int value);

    // Polls pred every 5 ms until it holds or timeoutMs passes.
    static bool WaitFor(const std::function<bool()>& pred, int timeoutMs);

private:
    std::string ReadLine(int timeoutMs);

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffered_;
    std::string slave_;
};

// A unitsim on "COMn" with the link's port open on it: creates the port
// record when needed, sets rs232_port and opens the port; closes it again
// when destroyed.
class UnitOnPort {
public:
    explicit UnitOnPort(std::vector<std::string> options = {}, int port = 3,
                        const std::string& program = UNITSIM_PATH);
    ~UnitOnPort();
    UnitSimProcess& unit() { return unit_; }
    bool opened() const { return opened_; }

private:
    UnitSimProcess unit_;
    bool opened_ = false;
};

}  // namespace unitsim
