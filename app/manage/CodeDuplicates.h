// Equal key codes in a code table: every pair of codes 1..47 with the same
// value (code 0, the remote's own code, takes part in no comparison), named
// by the Chinese names of their functions.
#pragma once

#include <QString>
#include <cstdint>

inline constexpr int kKeyCodeCount = 48;
inline constexpr int kFuncNameWidth = 30;

// The report shown for a table with equal codes: the built-in header and one
// line per pair, numbered from 0; empty when every code is distinct. Code 32
// is compared only when `compareCode32` is set.
QString DuplicateCodeReport(const std::uint8_t* codes, const char (*namesChs)[kFuncNameWidth],
                            bool compareCode32);
