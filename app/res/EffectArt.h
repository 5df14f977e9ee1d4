// Artwork of the microphone effect panel, painted by our own code: its
// background with the labels of its controls, in both interface languages.
// Same profile and id, same picture, every time.
#pragma once

#include <QPixmap>
#include <QSize>

struct ModelProfile;

enum : int {
    IDB_EFFECT_PANEL_CHS = 313,
    IDB_EFFECT_PANEL_ENG = 353,
};

inline constexpr QSize kEffectPanelArtSize{443, 323};

// Paints picture `id` for `profile`; null for an id not painted here.
QPixmap PaintEffectBitmap(const ModelProfile& profile, int id);
// Makes plat::LoadBitmap find the panel's pictures of the build's profile.
// Registers once per process until the painters are cleared.
void RegisterEffectArt();
