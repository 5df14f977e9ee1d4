// What the effect panel and the effect-preset editor share about an effect:
// the echo and reverb parts of an effect-select byte, which types each type
// list offers (a list leaves "Off" out while the other effect is off, so the
// two can never both be switched off), the mix that follows a change of
// type, the mix text, and the names of the data model shown on screen.
#pragma once

#include "CVxDATA.h"

#include <QString>
#include <QStringList>

namespace effect {

inline int EchoOf(BYTE type)
{
    return type >> 5;
}
inline int ReverbOf(BYTE type)
{
    return type & 0x1F;
}
inline BYTE MakeType(int echo, int reverb)
{
    return static_cast<BYTE>(((echo & 0x07) << 5) | (reverb & 0x1F));
}

// One type list as shown: row k stands for type k + first.
struct TypeList {
    QStringList names;
    int first = 0;     // 0 with "Off", 1 without
    int selected = 0;  // row of the current type
};

// The echo list (or the reverb list) for effect-select byte `type`, names in
// the current language.
TypeList EchoList(const CVxDATA& d, BYTE type);
TypeList ReverbList(const CVxDATA& d, BYTE type);

// The effect after the user chose `row` of the echo (reverb) list built for
// `type`: the new select byte and the mix, which moves to 10 when the effect
// is switched on beside the other one, to the other effect alone when it is
// switched off, to this effect alone when the other one is off, and stays
// otherwise.
struct Choice {
    BYTE type;
    int mix;
    bool bothOn() const { return EchoOf(type) != 0 && ReverbOf(type) != 0; }
};
Choice ChooseEcho(BYTE type, int mix, int row);
Choice ChooseReverb(BYTE type, int mix, int row);

// "ECHO", "ECHO 85%", "ECHO&REV", "REV 65%", "REV" (English) or the Chinese
// texts, for mix 0 to 20.
QString MixText(int mix, int lang);

// A name field of the data model (GBK bytes, at most `width` bytes, ended by
// the first NUL) as shown: decoded, control characters replaced by '?'.
QString ModelText(const char* field, int width);

// The name of parameter row `row` in the current language.
QString SubName(const CVxDATA& d, int row);

// The rows a list shows for a display map (sub_order, preset_suborder), in
// list order: row i holds the first parameter whose entry is i, up to the
// first list position no parameter has.
std::vector<int> ShownRows(const int* order);

}  // namespace effect
