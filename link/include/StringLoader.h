// Texts of the running program in the user's language.
#pragma once

#ifndef SONLINK_API
#define SONLINK_API __attribute__((visibility("default")))
#endif

// Returns the text of string `id` from the running program's own string table
// (callers pass the Chinese id + 1000 x ver_lang). The text lives in one static
// 512-byte buffer that the next call overwrites: copy it at once. At most 511
// bytes are kept, cut on a UTF-8 character boundary; an id the table lacks, or
// a program without a table, gives an empty text. UI thread only.
SONLINK_API const char* TamloLoadRCStr(int id);

// The program's own table: UTF-8 text of `id`, nullptr for an unknown id.
using ProgramStringLoader = const char* (*)(int id);
// The program hands its table to the library at start-up, before any text is
// loaded; the table belongs to the program, not to the library.
SONLINK_API void RegisterStringLoader(ProgramStringLoader load);
