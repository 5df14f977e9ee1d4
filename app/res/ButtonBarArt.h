// Which picture each button of the button bar shows: the up and the pressed
// image of every button, by text language and, for Connect and Lock, by state.
// The pictures themselves are painted by the shell's artwork for the model
// profile (ShellArt); these ids are the same in every build.
#pragma once

#include <QList>

enum class BarButton {
    Connect,
    Device,
    System,
    Rs232,
    Lock,
    Memory,
    About
};

// Control ids of the bar's buttons and its two other controls.
enum : int {
    IDC_BAR_CONNECT = 1711,
    IDC_BAR_DEVICE = 1712,
    IDC_BAR_SYSTEM = 1713,
    IDC_BAR_RS232 = 1714,
    IDC_BAR_LOCK = 1715,
    IDC_BAR_MEMORY = 1717,
    IDC_BAR_ABOUT = 1728,
    IDC_BAR_INDICATOR = 1775,
    IDC_BAR_STATUS = 1795,
    IDB_BAR_BACKGROUND = 325,
    IDB_BAR_INDICATOR = 386,
};

struct ButtonPictures {
    int up;
    int down;
};

// Pictures of `button` in language `lang` (0 Chinese, 1 English). `on` is the
// connection state for Connect (set when online) and the lock state for Lock
// (set when unlocked); the other buttons ignore it.
ButtonPictures BarButtonPictures(BarButton button, int lang, bool on);

// Control id of a button.
int BarButtonId(BarButton button);

// Every picture id the bar can show, both languages, up and pressed.
QList<int> BarPictureIds();
