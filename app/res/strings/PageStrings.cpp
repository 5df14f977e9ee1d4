// Texts of the channel pages, the crossover dialog and the DSP sheet.
#include "StringEntries.h"

// No texts yet: add a table kEntries here and span it.
const std::span<const StringEntry> kPageStrings{};
