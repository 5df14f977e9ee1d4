// Texts of the system sheet: code pages, logo and system-manager password.
#include "StringEntries.h"

// No texts yet: add a table kEntries here and span it.
const std::span<const StringEntry> kSystemStrings{};
