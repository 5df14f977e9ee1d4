// Texts that travel to and from the unit in GBK bytes: fixed-width fields
// read with their explicit length and shown safely, and typed lines limited
// by their byte count on the unit, never by their count of characters.
#pragma once

#include <QString>
#include <cstddef>
#include <string>

class QLineEdit;

// A fixed-width field of `width` bytes (ending at its first NUL, if any)
// decoded from GBK; control characters become '?'.
QString FieldToDisplay(const char* field, std::size_t width);
// `text` in GBK, cut to at most `maxBytes` bytes on a character boundary.
std::string ToGbkLimited(const QString& text, std::size_t maxBytes);
// Keeps what is typed or pasted into `edit` within `maxBytes` GBK bytes,
// cutting the end on a character boundary.
void LimitGbkBytes(QLineEdit* edit, std::size_t maxBytes);
