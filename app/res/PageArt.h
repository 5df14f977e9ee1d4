// Artwork of the channel pages, painted by our own code: each page's
// background in both interface languages, the EQ bypass button (on and off),
// the "SET 0dB" button (up and pressed) and the feedback indicator. Same
// profile and id, same picture, every time.
#pragma once

#include <QList>
#include <QPixmap>
#include <QSize>

struct ModelProfile;

enum : int {
    IDB_PAGE_MIC_CHS = 311,
    IDB_PAGE_MIC_ENG = 345,
    IDB_PAGE_MUSIC_CHS = 315,
    IDB_PAGE_MUSIC_ENG = 347,
    IDB_PAGE_SUB_CHS = 318,
    IDB_PAGE_SUB_ENG = 348,
    IDB_PAGE_CENTER_CHS = 319,
    IDB_PAGE_CENTER_ENG = 346,
    IDB_PAGE_MAIN = 390,
    IDB_LIMITER_ON = 320,
    IDB_LIMITER_OFF = 321,
    IDB_SET0DB_UP = 322,
    IDB_SET0DB_DOWN = 323,
    IDB_BYPASS_ON = 383,
    IDB_BYPASS_OFF = 384,
    IDB_FEEDBACK_LAMP = 389,
};

// Size of a page background.
inline constexpr QSize kPageArtSize{1000, 700};

// Every id this artwork paints.
QList<int> PageBitmapIds();
// Size of picture `id`; empty for an id not painted here.
QSize PageBitmapSize(int id);
// Paints picture `id` for `profile`; null for an id not painted here.
QPixmap PaintPageBitmap(const ModelProfile& profile, int id);
// Picture `id` as `profile` has it: what plat::LoadBitmap gives for the
// build's profile, painted afresh for any other.
QPixmap PageBitmapOf(const ModelProfile& profile, int id);
// Makes plat::LoadBitmap find the pages' pictures of `profile`. Registers
// once per process, however often it is called, until the painters are
// cleared.
void RegisterPageArt(const ModelProfile& profile);
