// One area's share of the string table: Chinese text at `id`, English at
// id + 1000. The areas are searched in the order StringTable.cpp lists them;
// an id belongs to exactly one area.
#pragma once

#include <span>

struct StringEntry {
    int id;
    const char* chs;  // nullptr: the model profile's own text
    const char* eng;
};

extern const std::span<const StringEntry> kShellStrings;
extern const std::span<const StringEntry> kPageStrings;    // channel pages, crossover, DSP sheet
extern const std::span<const StringEntry> kEffectStrings;  // effect panel, effect-preset editor
extern const std::span<const StringEntry> kMemoryStrings;  // memory and preset manager, prompts, files
extern const std::span<const StringEntry> kConfigStrings;  // device settings, configuration file
extern const std::span<const StringEntry> kSystemStrings;  // system sheet, codes, logo, passwords
