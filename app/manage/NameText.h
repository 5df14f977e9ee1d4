// Names of memories and presets between the data model, which keeps them as
// fixed-width GBK byte fields (the unit's own form), and the dialogs' text.
#pragma once

#include <QString>
#include <string>

// The text of a name field of `width` bytes: up to its first NUL, decoded
// from GBK; a double-byte character cut by the width is dropped.
QString NameFieldText(const char* field, int width);

// Bytes of `text` as the unit takes them (GBK).
std::string NameBytes(const QString& text);

// `text` without trailing white space.
QString TrimmedRight(const QString& text);

// The longest start of `text` whose GBK form has at most `maxBytes` bytes.
QString FitName(const QString& text, int maxBytes);

// A staging entry: `blanks` blanks, then the GBK bytes of `name` (at most
// maxBytes, never half a character) and a NUL over their start.
void StageName(char* row, int blanks, const QString& name, int maxBytes);
