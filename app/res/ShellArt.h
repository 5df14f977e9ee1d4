// The shell's artwork, painted by our own code for each model profile: the
// application icon, the button bar's background and picture buttons, and the
// online indicator. Same profile and id, same picture, every time.
#pragma once

#include <QList>
#include <QPixmap>
#include <QSize>

struct ModelProfile;

enum : int {
    IDB_APP_ICON = 128,
    IDB_BUTTONBAR_BACK = 325,
    IDB_ONLINE_LED = 386,
};

// Every id the shell paints.
QList<int> ShellBitmapIds();
// The size of picture `id`; empty for an id the shell does not paint.
QSize ShellBitmapSize(int id);
// Paints picture `id` for `profile`; null for an id the shell does not paint.
QPixmap PaintShellBitmap(const ModelProfile& profile, int id);
// Makes plat::LoadBitmap find the shell's pictures of `profile`.
void RegisterShellArt(const ModelProfile& profile);
