// Texts of the memory and preset manager, its prompts and files.
#include "StringEntries.h"

// No texts yet: add a table kEntries here and span it.
const std::span<const StringEntry> kMemoryStrings{};
