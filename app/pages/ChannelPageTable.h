// The per-page table of the five channel pages: one row per page with its
// dialog, tab, ids, messages, lock rules, graph colours, reload order and the
// pixel rectangle of every control it holds. Rectangles are those of the
// reference layout; rows of PlaceOverrides move a control in one model
// profile. Pages read everything here; nothing branches on the profile.
#pragma once

#include "CVxDATA.h"

#include <QColor>
#include <QRect>
#include <vector>

struct ModelProfile;

// Controls every channel page holds under the same id.
enum : int {
    IDC_SET0DB = 1454,
    IDC_GAIN_EDIT = 1453,
    IDC_BW_EDIT = 1457,
    IDC_FREQ_EDIT = 1458,
    IDC_RANGE_MIN = 1470,
    IDC_RANGE_MAX = 1471,
    IDC_BYPASS_LABEL = 1780,
    IDC_FEEDBACK_COMBO = 1760,
    IDC_FEEDBACK_LAMP = 1812,
};

// The pages' own level controls.
enum : int {
    // MIC
    IDC_MIC_VOL_EDIT = 1042,
    IDC_MIC_EFFECT_EDIT = 1044,
    IDC_MIC_VOL_FADER = 1641,
    IDC_MIC_EFFECT_FADER = 1642,
    // MUSIC
    IDC_MUSIC_VOL_EDIT = 1043,
    IDC_MUSIC_VOL_FADER = 1677,
    IDC_MUSIC_BALANCE_EDIT = 1111,
    IDC_MUSIC_BALANCE_FADER = 1698,
    IDC_MUSIC_DELAY_EDIT = 1548,
    IDC_MUSIC_DELAY_METRES = 1696,
    IDC_MUSIC_DELAY_FEET = 1697,
    IDC_MUSIC_DELAY_FADER = 1699,
    IDC_MUSIC_LIMITER_BUTTON = 1704,
    IDC_MUSIC_THRESHOLD_EDIT = 1558,
    IDC_MUSIC_ATTACK_EDIT = 1560,
    IDC_MUSIC_HOLD_EDIT = 1562,
    IDC_MUSIC_DECAY_EDIT = 1564,
    IDC_MUSIC_THRESHOLD_FADER = 1700,
    IDC_MUSIC_ATTACK_FADER = 1701,
    IDC_MUSIC_HOLD_FADER = 1702,
    IDC_MUSIC_DECAY_FADER = 1703,
    // CENTER
    IDC_CENTER_DIRECT_EDIT = 1550,
    IDC_CENTER_EFFECT_EDIT = 1553,
    IDC_CENTER_DIRECT_FADER = 1682,
    IDC_CENTER_EFFECT_FADER = 1683,
    // SUB
    IDC_SUB_XOVER_HPFREQ = 1500,
    IDC_SUB_XOVER_HPTYPE = 1501,
    IDC_SUB_XOVER_LPFREQ = 1502,
    IDC_SUB_XOVER_LPTYPE = 1503,
    IDC_SUB_DELAY_MS = 1517,
    IDC_SUB_DELAY_M = 1519,
    IDC_SUB_DELAY_FT = 1521,
    IDC_SUB_THRESHOLD_EDIT = 1523,
    IDC_SUB_ATTACK_EDIT = 1525,
    IDC_SUB_HOLD_EDIT = 1527,
    IDC_SUB_DECAY_EDIT = 1529,
    IDC_SUB_PHASE = 1531,
    IDC_SUB_VOL_EDIT = 1546,
    IDC_SUB_VOL_FADER = 1680,
    IDC_SUB_LIMITER_BUTTON = 1705,
    IDC_SUB_THRESHOLD_FADER = 1706,
    IDC_SUB_ATTACK_FADER = 1707,
    IDC_SUB_HOLD_FADER = 1708,
    IDC_SUB_DECAY_FADER = 1709,
    IDC_SUB_DELAY_FADER = 1710,
    // MAIN
    IDC_MAIN_DIRECT_EDIT = 1042,
    IDC_MAIN_MUSIC_EDIT = 1043,
    IDC_MAIN_EFFECT_EDIT = 1044,
    IDC_MAIN_VOL_EDIT = 1045,
    IDC_MAIN_VOL_FADER = 1819,
    IDC_MAIN_MUSIC_FADER = 1820,
    IDC_MAIN_DIRECT_FADER = 1641,
    IDC_MAIN_EFFECT_FADER = 1642,
};

// What kind of control stands under an id: plain widgets the page makes
// itself, or hosted controls made from the dialog's records.
enum class PageControlKind {
    Plain,
    Vfader,
    Hfader,
    Bandgrid,
    Pagebar
};

struct PagePlace {
    int id;
    PageControlKind kind;
    QRect rect;  // x, y, width, height in the page's client area
};

// One step of a page's reload (`OnSetActive`), in the page's own order.
// Crossover: the crossover buttons' captions; PhaseDelay: the phase switch
// and the delay fader with its texts (the subwoofer page).
enum class PageStep {
    BandControls,
    BandList,
    Balance,
    Crossover,
    Levels,
    Limiter,
    PhaseDelay,
    Curve,
    Feedback
};

struct ChannelPageSpec {
    int pageIndex;  // container index (tab number - 1)
    const char* className;
    int dialogId;
    int tabNumber;  // the tab bar's btntype
    int tabBarId;
    int eqChannel;  // EQ_MIC ... EQ_CENTER
    int bandCount;
    int bandMessage;       // PARAM_..._EQ_BAND
    int CVxDATA::*bypass;  // the page's bypass switch
    int bypassId;
    int bypassMessage;
    bool levelsOnMicLock;  // lock byte of levels and EQ: mic_lockmask, else music_lockmask
    bool listFollowsEqLock;
    int bandListId;
    int typeComboId;
    int graphFrameId;
    int gainFaderId;
    int freqFaderId;
    int bwFaderId;
    QColor gridColour;
    QColor curveColour;  // 2 px
    QColor fillColour;   // with alpha
    int dragOffset;
    int backgroundChs;  // reference profile; see BackgroundOf
    int backgroundEng;
    // Paint asks the transparent range labels to draw again over the ground.
    bool repaintRangeLabels;
    // Band editor variants: after a frequency or bandwidth fader event the
    // fader is put at the limited value and/or takes the keyboard focus.
    bool freqFaderMovesBack;
    bool freqFaderTakesFocus;
    bool bwFaderMovesBack;
    bool bwFaderTakesFocus;
    std::vector<PageStep> activation;
    std::vector<PagePlace> places;
};

// Row of page `index` (PAGE_MUSIC ... PAGE_MAIN); null for any other index.
const ChannelPageSpec* PageSpecOf(int index);
// Row of the page that edits equaliser channel `eqChannel`; null for none.
const ChannelPageSpec* PageSpecOfChannel(int eqChannel);

// Rectangle of control `id` on the page in `profile`; empty when the page
// places no such control.
QRect PlaceOf(const ChannelPageSpec& spec, const ModelProfile& profile, int id);
// Background bitmap of the page in `profile`, for the Chinese (english false)
// or English interface.
int BackgroundOf(const ChannelPageSpec& spec, const ModelProfile& profile, bool english);
