// Dialog units of the program's dialog templates (8-point font) in pixels:
// the dialogs keep their template coordinates and convert them here.
#pragma once

#include <QRect>

constexpr int DluX(int v)
{
    return v * 6 / 4;
}
constexpr int DluY(int v)
{
    return v * 13 / 8;
}
inline QRect DluRect(int x, int y, int w, int h)
{
    return QRect(DluX(x), DluY(y), DluX(w), DluY(h));
}
