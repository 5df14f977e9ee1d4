/*
 * Turns an effect-select byte and the model's GBK name tables into the lists and texts on screen,
 * and turns a chosen row back into a byte and a mix. The functions keep no state. The row offset
 * used by BuildList must agree with the one in ChooseEcho and ChooseReverb, or a row would select
 * its neighbour's type.
 */
#include "EffectChoice.h"

#include "Sonlink.h"
#include "TextCodec.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace effect {

namespace {

// Highest count a part of the select byte can address, and the table size.
int UsableCount(int count, int bits)
{
    // Three bits allow at most 8 types and five allow 32. A negative count becomes 0, which gives
    // an empty list.
    return std::clamp(count, 0, std::min(1 << bits, static_cast<int>(EFF_NAME_ROWS)));
}

TypeList BuildList(const char (*names)[30], int count, int current, bool otherOn)
{
    TypeList l;
    l.first = otherOn ? 0 : 1;
    for (int t = l.first; t < count; ++t)
        l.names << ModelText(names[t], 30);
    // Without "Off" the rows shift by one: type 3 is row 2. When both effects are off, the maximum
    // gives row 0 instead of -1.
    l.selected = otherOn ? current : std::max(current - 1, 0);
    // A type beyond the named ones (the factory presets use some) selects
    // no row rather than another type's name.
    if (l.selected >= l.names.size())
        l.selected = -1;
    return l;
}

}  // namespace

TypeList EchoList(const CVxDATA& d, BYTE type)
{
    const auto names = ver_lang == LANG_ENG ? d.echo_name_eng : d.echo_name_chs;
    return BuildList(names, UsableCount(d.echo_count, 3), EchoOf(type), ReverbOf(type) != 0);
}

TypeList ReverbList(const CVxDATA& d, BYTE type)
{
    const auto names = ver_lang == LANG_ENG ? d.rev_name_eng : d.rev_name_chs;
    return BuildList(names, UsableCount(d.rev_count, 5), ReverbOf(type), EchoOf(type) != 0);
}

Choice ChooseEcho(BYTE type, int mix, int row)
{
    const int r = ReverbOf(type);
    const int e = EchoOf(type);
    // With reverb 2 on, echo off and row 1 chosen, the mix becomes 10 and the type byte 0x22.
    if (r != 0 && row > 0 && e == 0)
        mix = 10;
    else if (r != 0 && row == 0)
        mix = 20;
    else if (r == 0)
        mix = 0;
    const int echo = r != 0 ? row : row + 1;
    return {MakeType(echo, r), mix};
}

Choice ChooseReverb(BYTE type, int mix, int row)
{
    const int r = ReverbOf(type);
    const int e = EchoOf(type);
    if (e != 0 && row > 0 && r == 0)
        mix = 10;
    else if (e != 0 && row == 0)
        mix = 0;
    else if (e == 0)
        mix = 20;
    // While the echo is off the list starts at type 1, so row 0 means reverb 1.
    const int reverb = e != 0 ? row : row + 1;
    return {MakeType(e, reverb), mix};
}

QString MixText(int m, int lang)
{
    const bool eng = lang == LANG_ENG;
    if (m <= 0)
        return eng ? QStringLiteral("ECHO") : QStringLiteral("回声");
    if (m < 10)
        return (eng ? QStringLiteral("ECHO %1%") : QStringLiteral("回声 %1%")).arg(100 - 5 * m);
    if (m == 10)
        return eng ? QStringLiteral("ECHO&REV") : QStringLiteral("回声&混响");
    if (m < 20)
        return (eng ? QStringLiteral("REV %1%") : QStringLiteral("混响 %1%")).arg(5 * m);
    return eng ? QStringLiteral("REV") : QStringLiteral("混响");
}

QString ModelText(const char* field, int width)
{
    // A full field may have no terminating zero, so the length is bounded by width.
    const std::string bytes(field, strnlen(field, static_cast<size_t>(width)));
    QString s = QString::fromStdString(GbkToUtf8(bytes));
    for (QChar& c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    return s;
}

QString SubName(const CVxDATA& d, int row)
{
    if (row < 0 || row >= EFF_SUB_COUNT)
        return {};
    return ModelText(ver_lang == LANG_ENG ? d.sub_name_eng[row] : d.sub_name_chs[row], 80);
}

std::vector<int> ShownRows(const int* order)
{
    std::vector<int> rows;
    // An order starting 2, 0, 1 yields rows 1, 2, 0. The array must hold EFF_SUB_COUNT entries.
    for (int i = 0; i < EFF_SUB_COUNT; ++i) {
        const int* hit = std::find(order, order + EFF_SUB_COUNT, i);
        if (hit == order + EFF_SUB_COUNT)
            break;
        rows.push_back(static_cast<int>(hit - order));
    }
    return rows;
}

}  // namespace effect
