// Conversion between the program's UTF-8 text and the GBK bytes that the unit
// and the PC files carry in their Chinese tables.
#pragma once

#include <string>

#ifndef SONLINK_API
#define SONLINK_API __attribute__((visibility("default")))
#endif

// Both conversions never fail: a byte sequence that cannot be converted comes
// out as one '?' per offending byte, and the rest of the text is kept.
SONLINK_API std::string Utf8ToGbk(const std::string& utf8);
SONLINK_API std::string GbkToUtf8(const std::string& gbk);
