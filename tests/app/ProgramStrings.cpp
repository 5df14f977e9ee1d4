// Every program test stands in for the program: it registers the program's
// string table with the link library before any test runs, as the program's
// start-up does.
#include "StringTable.h"

#include "StringLoader.h"

namespace {
[[maybe_unused]] const bool registered = (RegisterStringLoader(SonvaraLoadString), true);
}  // namespace
