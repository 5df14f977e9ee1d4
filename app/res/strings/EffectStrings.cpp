// Texts of the microphone effect panel and the effect-preset editor.
#include "StringEntries.h"

// No texts yet: add a table kEntries here and span it.
const std::span<const StringEntry> kEffectStrings{};
