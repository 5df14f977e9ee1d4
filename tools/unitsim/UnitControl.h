// The control channel of the unitsim program: one command per line on its
// standard input, the answer on its standard output ending with "END".
//
//   set silent 0|1        set withhold STEP (-1 off)    set withholdtimes N (-1 always)
//   set delay MS          set rejectframes 0|1 (no frame taken; control bytes still answered)
//   set bytewise GAP_MS   set noise N                   set identity LETTERS
//   rx | tx               all bytes received / sent:    RX <hex> | TX <hex>
//   frames                FRAME <hex data> per command frame received
//   messages              MSG <hex> per parameter message taken, in order
//   param HEXID           VALUE <hex> | NONE
//   state                 KEY=VALUE lines of the unit's state
//   events                the time-stamped record
//   clear                 forgets the record (not the unit's state)
//   quit
//   memory K | ops get ... | ops put ... | ops state   device operations (OpsControl.cpp)
#pragma once

#include "UnitSim.h"

#include <string>
#include <vector>

namespace unitsim {

// Runs one control line; returns the answer lines (without "END"); sets
// quit for "quit".
std::vector<std::string> HandleControl(UnitEngine& e, const std::string& line, bool& quit);

// Applies a command-line option (--silent, --withhold N, --withholdtimes N, --delay MS,
// --bytewise MS, --noise N, --identity LETTERS); returns how many arguments
// it used, 0 when it is not an option of ours.
int ApplyOption(UnitEngine& e, int argc, char** argv, int i);

}  // namespace unitsim
