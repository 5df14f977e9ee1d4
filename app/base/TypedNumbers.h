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
// And the words an edit shows for a value ("OFF", the mute text): typed back,
// they give that value, wherever text without a number would change nothing.
#pragma once

#include <QString>

#include <functional>
#include <optional>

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

// True when `typed` is the shown `word`: blanks around it aside, the Latin
// letters A to Z in either case, every other character (a Chinese word) as
// it is.
bool IsShownWord(const QString& typed, const QString& word);

// The value of lo..hi whose shown text `shown(v)` is a word (holds no digit)
// that `typed` is (IsShownWord); none when the typed text is no such word.
std::optional<int> ShownWordValue(const QString& typed, int lo, int hi,
                                  const std::function<QString(int)>& shown);
