/*
 * Looks up a bar button's pictures and its control id. One constant table pairs a button and state
 * with its Chinese and English pictures; the picture lookup and the list of picture ids both read
 * it, so a new row reaches both. Control ids come from a separate switch.
 */
#include "ButtonBarArt.h"

namespace {

struct Row {
    BarButton button;
    bool on;  // state the row is for (Connect and Lock only)
    ButtonPictures chs;
    ButtonPictures eng;
};

constexpr Row kRows[] = {
    {BarButton::Connect, false, {326, 333}, {354, 355}}, {BarButton::Connect, true, {340, 341}, {356, 357}},
    {BarButton::Lock, true, {329, 334}, {358, 359}},     {BarButton::Lock, false, {342, 343}, {360, 361}},
    {BarButton::Device, false, {327, 331}, {366, 367}},  {BarButton::System, false, {328, 332}, {368, 369}},
    {BarButton::Memory, false, {339, 344}, {362, 363}},  {BarButton::Rs232, false, {330, 335}, {364, 365}},
    {BarButton::About, false, {370, 371}, {372, 373}},
};

bool HasStates(BarButton b)
{
    return b == BarButton::Connect || b == BarButton::Lock;
}

}  // namespace

ButtonPictures BarButtonPictures(BarButton button, int lang, bool on)
{
    // Rows of buttons without a state are stored with `on` false. A true passed for Device is
    // turned into false here; otherwise no row would match and the result would be {0, 0}.
    const bool state = HasStates(button) ? on : false;
    for (const Row& r : kRows) {
        if (r.button == button && r.on == state)
            return lang == 1 ? r.eng : r.chs;
    }
    return {0, 0};
}

int BarButtonId(BarButton button)
{
    switch (button) {
    case BarButton::Connect: return IDC_BAR_CONNECT;
    case BarButton::Device: return IDC_BAR_DEVICE;
    case BarButton::System: return IDC_BAR_SYSTEM;
    case BarButton::Rs232: return IDC_BAR_RS232;
    case BarButton::Lock: return IDC_BAR_LOCK;
    case BarButton::Memory: return IDC_BAR_MEMORY;
    case BarButton::About: return IDC_BAR_ABOUT;
    }
    return 0;
}

QList<int> BarPictureIds()
{
    QList<int> ids;
    for (const Row& r : kRows)
        ids << r.chs.up << r.chs.down << r.eng.up << r.eng.down;
    return ids;
}
