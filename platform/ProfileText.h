// Which lines of settings text the program reads. The settings reader takes
// what it can of any text and drops the rest without a word; this says
// whether it dropped anything, so that such a file is kept aside before it
// is written anew from what was read.
#pragma once

#include <QByteArray>

namespace plat {

// True when `text` holds a line the program does not read as it stands: a
// line without "=" or with nothing before it, a value before any section, a
// section header without "]" or without a name (or with text after it, or
// the reader's name for no section), a key given twice in one section,
// control bytes other than tab, bytes that are not UTF-8, or a byte-order
// mark. Blank lines, comments (";") and CR/LF or CR line ends are read.
bool HasUnreadLines(const QByteArray& text);

}  // namespace plat
