// The program's string table: every message and caption in Chinese (ids from
// 1100) and English (the same id + 1000), plus the application title (57344)
// and the document string (128) of the build's model profile.
#pragma once

#include "StringIds.h"

#include <QString>
#include <vector>

struct ModelProfile;

// The running program's table, registered with the link library's loader at
// start-up: UTF-8 text of `id`, nullptr for an unknown id.
const char* SonvaraLoadString(int id);

// The table as a given profile builds it (the profile texts and the one
// Chinese text that differs per profile); nullptr for an unknown id.
const char* LoadStringOf(const ModelProfile& profile, int id);
// Every Chinese id of the table, area by area (an id stands once).
std::vector<int> StringIds();

// Text of string `id` exactly (no language offset), through the link
// library's loader as the rest of the program does.
QString RcStr(int id);
// Text of Chinese id `chsId` in the current language: chsId + 1000 x ver_lang.
QString LangStr(int chsId);
// A text the program adds of its own, outside the table: the English one
// for language 1, else the Chinese one (both UTF-8).
QString OwnText(int lang, const char* chs, const char* eng);
