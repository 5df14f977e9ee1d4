// Texts of the device settings dialog and the configuration file.
#include "StringEntries.h"

// No texts yet: add a table kEntries here and span it.
const std::span<const StringEntry> kConfigStrings{};
