/*
 * Turns lines of text into changes to the engine or reports about it, and start-up arguments into
 * the same settings. HandleControl reads the first word of a line, answers from the engine's
 * record and state, and passes words it does not know to OpsControl. SetFault serves both the
 * "set" command and ApplyOption, so a key added there works on the control channel and on the
 * command line.
 */
#include "UnitControl.h"

#include "OpsState.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace unitsim {

namespace {

// Tries the engine's own fault keys first and leaves the rest to OpsSetting; false means that
// neither knew the key. The number comes from atoi, so text that is not a number counts as 0, and
// "set delay abc" removes the delay.
bool SetFault(UnitEngine& e, const std::string& key, const std::string& value)
{
    const int v = std::atoi(value.c_str());
    if (key == "silent")
        e.faults.silent = v != 0;
    else if (key == "withhold")
        e.faults.withholdStep = v;
    else if (key == "withholdtimes")
        e.faults.withholdTimes = v;
    else if (key == "delay")
        e.faults.delayMs = v;
    else if (key == "bytewise")
        e.faults.bytewiseGapMs = v;
    else if (key == "noise")
        e.faults.noise = v;
    else if (key == "rejectframes")
        e.faults.rejectFrames = v != 0;
    else if (key == "identity")
        e.state.identity = value;
    else if (!OpsSetting(e, key, value))
        return false;
    return true;
}

}  // namespace

// The first word selects the command and each branch reads its own arguments from the same stream.
// A command with nothing to list, such as "frames" after a clear, returns no lines at all.
std::vector<std::string> HandleControl(UnitEngine& e, const std::string& line, bool& quit)
{
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    std::vector<std::string> out;
    if (cmd == "set") {
        std::string key, value;
        in >> key >> value;
        out.push_back(SetFault(e, key, value) ? "OK" : "ERROR unknown setting");
    } else if (cmd == "rx") {
        out.push_back("RX " + Hex(e.received));
    } else if (cmd == "tx") {
        out.push_back("TX " + Hex(e.sent));
    } else if (cmd == "frames") {
        for (const Bytes& f : e.frames)
            out.push_back("FRAME " + Hex(f));
    } else if (cmd == "messages") {
        for (const Bytes& m : e.state.paramLog)
            out.push_back("MSG " + Hex(m));
    } else if (cmd == "param") {
        std::string id;
        in >> id;
        // The id is read as hexadecimal with or without leading zeros, so "param 102" and "param
        // 0102" both look up 0x0102.
        auto it = e.state.params.find(static_cast<int>(std::strtol(id.c_str(), nullptr, 16)));
        out.push_back(it == e.state.params.end() ? "NONE" : "VALUE " + Hex(it->second));
    } else if (cmd == "state") {
        const UnitState& u = e.state;
        out.push_back("connected=" + std::to_string(u.connected ? 1 : 0));
        out.push_back("locked=" + std::to_string(u.locked ? 1 : 0));
        out.push_back("identity=" + u.identity);
        out.push_back("messages=" + std::to_string(u.paramLog.size()));
        for (const auto& [id, v] : u.params) {
            char key[16];
            std::snprintf(key, sizeof key, "param.%04X", id);
            out.push_back(std::string(key) + "=" + Hex(v));
        }
    } else if (cmd == "events") {
        out = e.events;
    } else if (cmd == "clear") {
        e.ClearRecord();
        out.push_back("OK");
    } else if (cmd == "quit") {
        quit = true;
        out.push_back("OK");
    } else if (OpsControl(e, cmd, in, out)) {
    } else {
        // Reached only when OpsControl has also refused the word. When it accepts, it has been
        // given the stream and the answer list, and its branch has nothing left to do.
        out.push_back("ERROR unknown command");
    }
    return out;
}

// The caller moves on by the returned count: 1 for --silent, which stands alone, and 2 for a name
// with its value. "--delay 50" becomes key "delay" with value "50".
int ApplyOption(UnitEngine& e, int argc, char** argv, int i)
{
    const std::string a = argv[i];
    if (a == "--silent") {
        e.faults.silent = true;
        return 1;
    }
    // Every option but --silent needs a following argument, so such a name in last place is
    // refused before argv[i + 1] is read.
    if (a.rfind("--", 0) != 0 || i + 1 >= argc)
        return 0;
    return SetFault(e, a.substr(2), argv[i + 1]) ? 2 : 0;
}

}  // namespace unitsim
