// The one reading of numbers typed into the program's edit boxes. Every
// dialog that commits a typed value on Enter reads it here:
//  - TextNumber: the leading plain decimal number (leading blanks, sign,
//    digits with an optional point, optional exponent); 0 when the text starts
//    with none. Hex floats, "inf" and "nan" are not numbers; a value too large
//    for a double reads as 0.
//  - TextInteger: the leading decimal integer (leading blanks, sign, digits);
//    0 when there is none. A number beyond the int range saturates at its end
//    instead of wrapping.
//  - ClampToInt: a double limited to lo..hi before it becomes an int (NaN
//    gives lo), so no conversion overflows.
#pragma once

#include <QString>

double TextNumber(const QString& text);
int TextInteger(const QString& text);
int ClampToInt(double v, int lo, int hi);

// TextNumber's reading that tells "no number" apart: false for text without
// a number (or with a value that is not finite); else the value and how many
// characters the blanks and the number took.
bool ReadNumber(const QString& text, double* value, int* used);

// True when the text starts with a number (after blanks). A typed value
// without one changes nothing: the edit shows its value again.
bool HasNumber(const QString& text);

// The same readings on a plain character string.
bool ReadNumber(const char* text, double* value, int* used);
double TextNumber(const char* text);
int TextInteger(const char* text);
