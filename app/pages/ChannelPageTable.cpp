/*
 * Holds the fixed description of the five channel pages and answers lookups on it. Common supplies
 * the seven places all pages share, Join appends a page's own, and the result becomes the places
 * of one row of kSpecs. A caller first picks a row with PageSpecOf or PageSpecOfChannel, then
 * hands it to PlaceOf or BackgroundOf together with a profile. Those two search the profile's
 * override rows first and fall back to the row itself, so a profile needs entries only for what
 * differs. The tables are constant after start-up, and returned row pointers stay good for the
 * life of the program.
 */
#include "ChannelPageTable.h"

#include "ChannelPageBase.h"
#include "ModelProfile.h"
#include "PageArt.h"
#include "ParamIds.h"

namespace {

using K = PageControlKind;
using S = PageStep;

// Places every page shares.
constexpr QRect kTabBar(0, 282, 35, 388);
// OnInitDialog derives the curve's origin from this frame's geometry, so moving it moves the graph
// and its markers. The bypass switch is placed separately and does not follow.
constexpr QRect kGraphFrame(90, 55, 840, 230);
constexpr QRect kBypass(90, 210, 32, 24);
// Seven pixels further left than the switch and 18 wider, so the text centred in it sits under the
// switch: its centre is at x 83 + 25 = 108, against 90 + 16 = 106.
constexpr QRect kBypassLabel(83, 245, 50, 20);
// SetPlace caps a combo box at 22 pixels, so this height of 16 passes unchanged.
constexpr QRect kFeedback(845, 335, 80, 16);
// Common's default for the button; a page can pass its own, as SUB does with x 470 in place of
// 465.
constexpr QRect kSet0dB(465, 653, 73, 30);
// UpdateFeedbackCombo sets this same rectangle again whenever it shows the lamp, so a change here
// must be made there as well; otherwise the lamp jumps back.
constexpr QRect kFeedbackLamp(829, 293, 112, 36);

// Builds the entries shared by all pages. The ids of the tab bar, graph frame and bypass switch
// can differ from page to page and come as arguments; the other four use one id everywhere. Each
// id given here must equal the matching field of the same row, since the widgets are named or
// looked up by the fields but placed by these entries.
std::vector<PagePlace> Common(int tabBarId, int graphFrameId, int bypassId, QRect set0dB = kSet0dB)
{
    // Only the tab bar is a hosted control. Plain tells CreateHostedControls to skip the rest,
    // which OnInitDialog makes itself.
    return {
        {tabBarId, K::Pagebar, kTabBar},
        {graphFrameId, K::Plain, kGraphFrame},
        {bypassId, K::Plain, kBypass},
        {IDC_BYPASS_LABEL, K::Plain, kBypassLabel},
        {IDC_FEEDBACK_COMBO, K::Plain, kFeedback},
        {IDC_SET0DB, K::Plain, set0dB},
        {IDC_FEEDBACK_LAMP, K::Plain, kFeedbackLamp},
    };
}

// Returns the entries of a followed by those of b. PlaceOf takes the first match, so if an id
// stood in both, the entry from a would win.
std::vector<PagePlace> Join(std::vector<PagePlace> a, const std::vector<PagePlace>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Reload orders, copied into the rows of kSpecs below. Objects of one source file are initialised
// in the order they are defined, so these vectors must stay above kSpecs, or it would copy them
// before they are built. CENTER uses this one, with the feedback combo loaded before the curve is
// drawn.
const std::vector<PageStep> kTemplateOrder{S::BandControls, S::BandList, S::Levels, S::Feedback, S::Curve};
// For MIC and MAIN: the same steps as above, with the curve drawn before the feedback combo is
// set.
const std::vector<PageStep> kCurveFirstOrder{S::BandControls, S::BandList, S::Levels, S::Curve, S::Feedback};
// For SUB. Crossover, Limiter and PhaseDelay reach the page through UpdatePageStep, and they run
// before the levels and the curve.
const std::vector<PageStep> kSubOrder{S::BandControls, S::BandList, S::Crossover, S::Limiter,
                                      S::PhaseDelay,   S::Levels,   S::Curve,     S::Feedback};
// For MUSIC. Balance and Limiter go to UpdatePageStep on either side of the levels.
const std::vector<PageStep> kMusicOrder{S::BandControls, S::BandList, S::Balance, S::Levels,
                                        S::Limiter,      S::Curve,    S::Feedback};

// One row per page, in PAGE_ order. PageSpecOf picks a row by position while PlaceOf and
// BackgroundOf match overrides on pageIndex, so the two must agree. tabNumber is pageIndex + 1, as
// OnClickInTabBar asks for page tab - 1. Control ids are unique only within a page: 1467 is the
// type combo of MIC, SUB and MAIN. Every control id named in a row's fields also needs an entry in
// places, or the control is not placed, and a fader, band list or tab bar is not made at all.
// Designated initialisers must follow the member order of ChannelPageSpec.
const ChannelPageSpec kSpecs[PAGE_COUNT] = {
    // MUSIC
    {
        .pageIndex = PAGE_MUSIC,
        .className = "CDlg1701MUSIC",
        .dialogId = IDD_PAGE_MUSIC,
        .tabNumber = 1,
        .tabBarId = 1740,
        .eqChannel = EQ_MUSIC,
        .bandCount = 7,
        .bandMessage = PARAM_MUSIC_EQ_BAND,
        .bypass = &CVxDATA::music_eqbypass,
        .bypassId = 1729,
        .bypassMessage = PARAM_MUSIC_EQ_BYPASS,
        .levelsOnMicLock = false,
        .listFollowsEqLock = true,
        .bandListId = 1614,
        .typeComboId = 1468,
        .graphFrameId = 1451,
        .gainFaderId = 1678,
        .freqFaderId = 1685,
        .bwFaderId = 1686,
        .gridColour = QColor(100, 100, 100),
        .curveColour = QColor(0, 0, 255),
        .fillColour = QColor(43, 68, 235, 170),
        .dragOffset = 31,
        .backgroundChs = IDB_PAGE_MUSIC_CHS,
        .backgroundEng = IDB_PAGE_MUSIC_ENG,
        .repaintRangeLabels = true,
        .freqFaderMovesBack = true,
        .freqFaderTakesFocus = true,
        .bwFaderMovesBack = true,
        .bwFaderTakesFocus = true,
        .activation = kMusicOrder,
        .places = Join(Common(1740, 1451, 1729),
                       {
                           {1614, K::Bandgrid, QRect(55, 290, 365, 110)},
                           {IDC_MUSIC_VOL_EDIT, K::Plain, QRect(80, 447, 60, 18)},
                           {IDC_MUSIC_VOL_FADER, K::Vfader, QRect(103, 477, 39, 168)},
                           {1468, K::Plain, QRect(443, 380, 100, 600)},
                           {IDC_GAIN_EDIT, K::Plain, QRect(473, 460, 60, 18)},
                           {1678, K::Vfader, QRect(486, 481, 38, 175)},
                           {1685, K::Hfader, QRect(423, 333, 186, 20)},
                           {IDC_FREQ_EDIT, K::Plain, QRect(539, 292, 70, 18)},
                           {IDC_RANGE_MIN, K::Plain, QRect(436, 317, 60, 14)},
                           {IDC_RANGE_MAX, K::Plain, QRect(550, 317, 60, 14)},
                           {IDC_BW_EDIT, K::Plain, QRect(725, 292, 70, 18)},
                           {1686, K::Hfader, QRect(613, 333, 186, 20)},
                           {IDC_MUSIC_BALANCE_EDIT, K::Plain, QRect(340, 418, 80, 18)},
                           {IDC_MUSIC_BALANCE_FADER, K::Hfader, QRect(220, 440, 240, 22)},
                           {IDC_MUSIC_DELAY_EDIT, K::Plain, QRect(220, 480, 60, 18)},
                           {IDC_MUSIC_DELAY_METRES, K::Plain, QRect(290, 480, 60, 18)},
                           {IDC_MUSIC_DELAY_FEET, K::Plain, QRect(360, 480, 60, 18)},
                           {IDC_MUSIC_DELAY_FADER, K::Hfader, QRect(220, 503, 240, 22)},
                           {IDC_MUSIC_LIMITER_BUTTON, K::Plain, QRect(223, 537, 25, 18)},
                           {IDC_MUSIC_THRESHOLD_EDIT, K::Plain, QRect(370, 537, 50, 13)},
                           {IDC_MUSIC_ATTACK_EDIT, K::Plain, QRect(370, 575, 50, 13)},
                           {IDC_MUSIC_HOLD_EDIT, K::Plain, QRect(370, 612, 50, 13)},
                           {IDC_MUSIC_DECAY_EDIT, K::Plain, QRect(370, 650, 50, 13)},
                           {IDC_MUSIC_THRESHOLD_FADER, K::Hfader, QRect(252, 553, 186, 20)},
                           {IDC_MUSIC_ATTACK_FADER, K::Hfader, QRect(252, 590, 186, 20)},
                           {IDC_MUSIC_HOLD_FADER, K::Hfader, QRect(252, 628, 186, 20)},
                           {IDC_MUSIC_DECAY_FADER, K::Hfader, QRect(252, 665, 186, 20)},
                       }),
    },
    // MIC
    {
        .pageIndex = PAGE_MIC,
        .className = "CDlg1701MIC",
        .dialogId = IDD_PAGE_MIC,
        .tabNumber = 2,
        .tabBarId = 1746,
        .eqChannel = EQ_MIC,
        .bandCount = 7,
        .bandMessage = PARAM_MIC_EQ_BAND,
        .bypass = &CVxDATA::mic_eqbypass,
        .bypassId = 1730,
        .bypassMessage = PARAM_MIC_EQ_BYPASS,
        .levelsOnMicLock = true,
        .listFollowsEqLock = true,
        .bandListId = 1613,
        .typeComboId = 1467,
        .graphFrameId = 1449,
        .gainFaderId = 1643,
        .freqFaderId = 1687,
        .bwFaderId = 1688,
        .gridColour = QColor(105, 105, 105),
        .curveColour = QColor(252, 199, 5),
        .fillColour = QColor(252, 199, 5, 150),
        .dragOffset = 31,
        .backgroundChs = IDB_PAGE_MIC_CHS,
        .backgroundEng = IDB_PAGE_MIC_ENG,
        .repaintRangeLabels = false,
        .freqFaderMovesBack = false,
        .freqFaderTakesFocus = true,
        .bwFaderMovesBack = false,
        .bwFaderTakesFocus = false,
        .activation = kCurveFirstOrder,
        .places = Join(Common(1746, 1449, 1730),
                       {
                           {IDC_GAIN_EDIT, K::Plain, QRect(478, 457, 57, 18)},
                           {1643, K::Vfader, QRect(488, 479, 38, 171)},
                           {IDC_FREQ_EDIT, K::Plain, QRect(535, 293, 70, 16)},
                           {IDC_BW_EDIT, K::Plain, QRect(730, 293, 70, 18)},
                           {IDC_RANGE_MIN, K::Plain, QRect(405, 315, 60, 12)},
                           {IDC_RANGE_MAX, K::Plain, QRect(540, 315, 60, 12)},
                           {1687, K::Hfader, QRect(405, 333, 186, 22)},
                           {1688, K::Hfader, QRect(610, 333, 186, 22)},
                           {1467, K::Plain, QRect(400, 390, 120, 112)},
                           {1613, K::Bandgrid, QRect(58, 290, 310, 125)},
                           {IDC_MIC_VOL_EDIT, K::Plain, QRect(135, 455, 57, 18)},
                           {IDC_MIC_VOL_FADER, K::Vfader, QRect(148, 483, 45, 195)},
                           {IDC_MIC_EFFECT_EDIT, K::Plain, QRect(285, 457, 57, 18)},
                           {IDC_MIC_EFFECT_FADER, K::Vfader, QRect(299, 482, 44, 195)},
                       }),
    },
    // CENTER
    {
        .pageIndex = PAGE_CENTER,
        .className = "CDlg1701Center",
        .dialogId = IDD_PAGE_CENTER,
        .tabNumber = 3,
        .tabBarId = 1746,
        .eqChannel = EQ_CENTER,
        .bandCount = 3,
        .bandMessage = PARAM_CENTER_EQ_BAND,
        .bypass = &CVxDATA::center_eqbypass,
        .bypassId = 1731,
        .bypassMessage = PARAM_CENTER_EQ_BYPASS,
        .levelsOnMicLock = true,
        .listFollowsEqLock = false,
        .bandListId = 1612,
        .typeComboId = 1490,
        .graphFrameId = 1492,
        .gainFaderId = 1684,
        .freqFaderId = 1691,
        .bwFaderId = 1693,
        .gridColour = QColor(100, 100, 100),
        .curveColour = QColor(222, 16, 123),
        .fillColour = QColor(222, 16, 123, 150),
        .dragOffset = 30,
        .backgroundChs = IDB_PAGE_CENTER_CHS,
        .backgroundEng = IDB_PAGE_CENTER_ENG,
        .repaintRangeLabels = true,
        .freqFaderMovesBack = false,
        .freqFaderTakesFocus = false,
        .bwFaderMovesBack = false,
        .bwFaderTakesFocus = false,
        .activation = kTemplateOrder,
        .places = Join(Common(1746, 1492, 1731),
                       {
                           {IDC_GAIN_EDIT, K::Plain, QRect(478, 457, 54, 18)},
                           {1684, K::Vfader, QRect(488, 481, 38, 171)},
                           {IDC_FREQ_EDIT, K::Plain, QRect(535, 290, 84, 18)},
                           {IDC_BW_EDIT, K::Plain, QRect(730, 290, 70, 16)},
                           {IDC_RANGE_MIN, K::Plain, QRect(405, 312, 54, 14)},
                           {IDC_RANGE_MAX, K::Plain, QRect(540, 312, 54, 14)},
                           {1691, K::Hfader, QRect(400, 332, 190, 22)},
                           {1693, K::Hfader, QRect(610, 332, 190, 22)},
                           {1490, K::Plain, QRect(465, 385, 84, 200)},
                           {1612, K::Bandgrid, QRect(60, 320, 304, 70)},
                           {IDC_CENTER_DIRECT_EDIT, K::Plain, QRect(135, 455, 54, 18)},
                           {IDC_CENTER_DIRECT_FADER, K::Vfader, QRect(155, 483, 39, 169)},
                           {IDC_CENTER_EFFECT_EDIT, K::Plain, QRect(285, 457, 54, 18)},
                           {IDC_CENTER_EFFECT_FADER, K::Vfader, QRect(301, 479, 44, 195)},
                       }),
    },
    // SUB
    {
        .pageIndex = PAGE_SUB,
        .className = "CDlg1701Sub",
        .dialogId = IDD_PAGE_SUB,
        .tabNumber = 4,
        .tabBarId = 1746,
        .eqChannel = EQ_SUB,
        .bandCount = 3,
        .bandMessage = PARAM_SUB_EQ_BAND,
        .bypass = &CVxDATA::sub_eqbypass,
        .bypassId = 1732,
        .bypassMessage = PARAM_SUB_EQ_BYPASS,
        .levelsOnMicLock = false,
        .listFollowsEqLock = false,
        .bandListId = 1615,
        .typeComboId = 1467,
        .graphFrameId = 1475,
        .gainFaderId = 1681,
        .freqFaderId = 1689,
        .bwFaderId = 1690,
        .gridColour = QColor(100, 100, 100),
        .curveColour = QColor(204, 153, 255),
        .fillColour = QColor(204, 153, 255, 150),
        .dragOffset = 30,
        .backgroundChs = IDB_PAGE_SUB_CHS,
        .backgroundEng = IDB_PAGE_SUB_ENG,
        .repaintRangeLabels = true,
        .freqFaderMovesBack = false,
        .freqFaderTakesFocus = true,
        .bwFaderMovesBack = false,
        .bwFaderTakesFocus = true,
        .activation = kSubOrder,
        .places = Join(Common(1746, 1475, 1732, QRect(470, 653, 73, 30)),
                       {
                           {1615, K::Bandgrid, QRect(58, 306, 305, 70)},
                           {1467, K::Plain, QRect(465, 378, 80, 200)},
                           {IDC_GAIN_EDIT, K::Plain, QRect(477, 456, 50, 18)},
                           {1681, K::Vfader, QRect(487, 478, 38, 171)},
                           {IDC_FREQ_EDIT, K::Plain, QRect(535, 290, 60, 16)},
                           {IDC_RANGE_MIN, K::Plain, QRect(410, 312, 50, 12)},
                           {IDC_RANGE_MAX, K::Plain, QRect(540, 312, 50, 12)},
                           {1689, K::Hfader, QRect(410, 332, 200, 22)},
                           {IDC_BW_EDIT, K::Plain, QRect(720, 290, 60, 16)},
                           {1690, K::Hfader, QRect(610, 332, 200, 22)},
                           {IDC_SUB_VOL_EDIT, K::Plain, QRect(77, 437, 55, 18)},
                           {IDC_SUB_VOL_FADER, K::Vfader, QRect(89, 467, 39, 168)},
                           {IDC_SUB_PHASE, K::Plain, QRect(75, 640, 55, 14)},
                           {IDC_SUB_XOVER_HPFREQ, K::Plain, QRect(270, 626, 50, 16)},
                           {IDC_SUB_XOVER_HPTYPE, K::Plain, QRect(330, 626, 84, 16)},
                           {IDC_SUB_XOVER_LPFREQ, K::Plain, QRect(270, 658, 50, 16)},
                           {IDC_SUB_XOVER_LPTYPE, K::Plain, QRect(330, 658, 84, 16)},
                           {IDC_SUB_DELAY_MS, K::Plain, QRect(220, 395, 50, 16)},
                           {IDC_SUB_DELAY_M, K::Plain, QRect(280, 395, 50, 16)},
                           {IDC_SUB_DELAY_FT, K::Plain, QRect(340, 395, 50, 16)},
                           {IDC_SUB_DELAY_FADER, K::Hfader, QRect(215, 420, 190, 22)},
                           {IDC_SUB_LIMITER_BUTTON, K::Plain, QRect(215, 453, 26, 18)},
                           {IDC_SUB_THRESHOLD_EDIT, K::Plain, QRect(372, 453, 48, 15)},
                           {IDC_SUB_ATTACK_EDIT, K::Plain, QRect(372, 491, 48, 15)},
                           {IDC_SUB_HOLD_EDIT, K::Plain, QRect(372, 529, 48, 15)},
                           {IDC_SUB_DECAY_EDIT, K::Plain, QRect(372, 567, 48, 15)},
                           {IDC_SUB_THRESHOLD_FADER, K::Hfader, QRect(250, 469, 190, 20)},
                           {IDC_SUB_ATTACK_FADER, K::Hfader, QRect(250, 507, 190, 20)},
                           {IDC_SUB_HOLD_FADER, K::Hfader, QRect(250, 545, 190, 20)},
                           {IDC_SUB_DECAY_FADER, K::Hfader, QRect(250, 582, 190, 20)},
                       }),
    },
    // MAIN
    {
        .pageIndex = PAGE_MAIN,
        .className = "CDlg1701MAIN",
        .dialogId = IDD_PAGE_MAIN,
        .tabNumber = 5,
        .tabBarId = 1818,
        .eqChannel = EQ_MAIN,
        .bandCount = 5,
        .bandMessage = PARAM_MAIN_EQ_BAND,
        .bypass = &CVxDATA::main_eqbypass,
        .bypassId = 1821,
        .bypassMessage = PARAM_MAIN_EQ_BYPASS,
        .levelsOnMicLock = false,
        .listFollowsEqLock = true,
        .bandListId = 1613,
        .typeComboId = 1467,
        .graphFrameId = 1449,
        .gainFaderId = 1643,
        .freqFaderId = 1687,
        .bwFaderId = 1688,
        .gridColour = QColor(105, 105, 105),
        .curveColour = QColor(100, 199, 5),
        .fillColour = QColor(100, 199, 5, 150),
        .dragOffset = 31,
        .backgroundChs = IDB_PAGE_MAIN,
        .backgroundEng = IDB_PAGE_MAIN,
        .repaintRangeLabels = false,
        .freqFaderMovesBack = false,
        .freqFaderTakesFocus = true,
        .bwFaderMovesBack = false,
        .bwFaderTakesFocus = false,
        .activation = kCurveFirstOrder,
        .places = Join(Common(1818, 1449, 1821),
                       {
                           {IDC_MAIN_VOL_EDIT, K::Plain, QRect(63, 460, 57, 18)},
                           {IDC_MAIN_VOL_FADER, K::Vfader, QRect(75, 483, 45, 195)},
                           {IDC_MAIN_MUSIC_EDIT, K::Plain, QRect(163, 460, 57, 18)},
                           {IDC_MAIN_MUSIC_FADER, K::Vfader, QRect(175, 483, 45, 195)},
                           {IDC_MAIN_DIRECT_EDIT, K::Plain, QRect(262, 460, 57, 18)},
                           {IDC_MAIN_DIRECT_FADER, K::Vfader, QRect(280, 483, 45, 195)},
                           {IDC_MAIN_EFFECT_EDIT, K::Plain, QRect(362, 460, 57, 18)},
                           {IDC_MAIN_EFFECT_FADER, K::Vfader, QRect(378, 482, 44, 195)},
                           {1613, K::Bandgrid, QRect(58, 290, 310, 125)},
                           {1467, K::Plain, QRect(400, 390, 120, 112)},
                           {IDC_RANGE_MIN, K::Plain, QRect(405, 315, 60, 12)},
                           {IDC_RANGE_MAX, K::Plain, QRect(540, 315, 60, 12)},
                           {1687, K::Hfader, QRect(405, 333, 186, 22)},
                           {IDC_FREQ_EDIT, K::Plain, QRect(535, 293, 72, 18)},
                           {IDC_BW_EDIT, K::Plain, QRect(730, 293, 70, 16)},
                           {1688, K::Hfader, QRect(610, 333, 186, 22)},
                           {IDC_GAIN_EDIT, K::Plain, QRect(472, 460, 57, 18)},
                           {1643, K::Vfader, QRect(488, 479, 38, 171)},
                       }),
    },
};

// Controls that one profile moves.
struct PlaceOverride {
    // Matched by address: a copy of a profile finds none of its rows.
    const ModelProfile* profile;
    // Needed beside the id because pages share ids: 1746 is the tab bar of MIC, CENTER and SUB.
    int page;
    // Must be an id in that page's places; ArrangeControls walks those and would not ask for
    // another.
    int id;
    // Replaces the whole rectangle, size included; the kind of control stays as the page's row
    // gives it.
    QRect rect;
};

// This profile's pages carry their tab bar two pixels higher.
constexpr QRect kTabBarRaised(0, 280, 35, 388);

// PlaceOf returns the first row that matches profile, page and id, so a second row for the same
// three would have no effect. A control not listed keeps its place from kSpecs. Example: the
// frequency edit of MIC moves from x 535 to 495 and grows from 70 by 16 to 72 by 18, while its
// fader 1687 stays at x 405.
const PlaceOverride kOverrides[] = {
    {&kProfileOrvane10, PAGE_MUSIC, 1740, kTabBarRaised},
    {&kProfileOrvane10, PAGE_MUSIC, IDC_GAIN_EDIT, QRect(473, 444, 60, 18)},
    {&kProfileOrvane10, PAGE_MUSIC, 1678, QRect(483, 475, 38, 175)},
    {&kProfileOrvane10, PAGE_MUSIC, IDC_BW_EDIT, QRect(720, 292, 70, 18)},
    {&kProfileOrvane10, PAGE_MIC, 1746, kTabBarRaised},
    {&kProfileOrvane10, PAGE_MIC, IDC_FREQ_EDIT, QRect(495, 293, 72, 18)},
    {&kProfileOrvane10, PAGE_MIC, IDC_BW_EDIT, QRect(680, 293, 75, 18)},
    {&kProfileOrvane10, PAGE_CENTER, 1746, kTabBarRaised},
    {&kProfileOrvane10, PAGE_CENTER, 1490, QRect(395, 385, 84, 200)},
    {&kProfileOrvane10, PAGE_CENTER, IDC_FREQ_EDIT, QRect(495, 290, 84, 18)},
    {&kProfileOrvane10, PAGE_CENTER, IDC_BW_EDIT, QRect(680, 290, 80, 18)},
    {&kProfileOrvane10, PAGE_SUB, 1746, kTabBarRaised},
    {&kProfileOrvane10, PAGE_MAIN, 1818, kTabBarRaised},
    {&kProfileOrvane10, PAGE_MAIN, IDC_FREQ_EDIT, QRect(495, 293, 72, 18)},
    {&kProfileOrvane10, PAGE_MAIN, IDC_BW_EDIT, QRect(680, 293, 75, 18)},
};

// Backgrounds that one profile replaces (Chinese, English).
struct BackgroundOverride {
    const ModelProfile* profile;
    int page;
    // Both languages must be given: a matching row replaces the pair, and BackgroundOf does not
    // fall back to the page's row for one of them.
    int chs;
    int eng;
};

// For this profile the Chinese MAIN page takes the bitmap id of the Chinese MIC page, and the
// English one keeps IDB_PAGE_MAIN. The other four pages have no row and use their own pair.
const BackgroundOverride kBackgrounds[] = {
    {&kProfileOrvane10, PAGE_MAIN, IDB_PAGE_MIC_CHS, IDB_PAGE_MAIN},
};

}  // namespace

const ChannelPageSpec* PageSpecOf(int index)
{
    // The range is checked before the address is taken: index 5 equals PAGE_COUNT and gives null,
    // index 4 gives the MAIN row.
    return index >= 0 && index < PAGE_COUNT ? &kSpecs[index] : nullptr;
}

// Searches by value, since channel numbers need not follow the page order.
const ChannelPageSpec* PageSpecOfChannel(int eqChannel)
{
    // By reference: the address returned below must be that of the row in kSpecs, not of a loop
    // copy.
    for (const ChannelPageSpec& s : kSpecs) {
        // The first match wins; each row names a different EQ_ constant.
        if (s.eqChannel == eqChannel)
            return &s;
    }
    return nullptr;
}

// Looks for the profile's own rectangle, then for the page's. Nothing is cached: pages ask while
// they create and arrange their controls, and each call searches from the start.
QRect PlaceOf(const ChannelPageSpec& spec, const ModelProfile& profile, int id)
{
    // Overrides come first; searched after the page's places they would never be reached, because
    // those list the same controls.
    for (const PlaceOverride& o : kOverrides) {
        // All three must match. Tab bar 1746 on SUB under kProfileOrvane10 gives y 280; under
        // another profile the loop falls through and kTabBar gives y 282.
        if (o.profile == &profile && o.page == spec.pageIndex && o.id == id)
            return o.rect;
    }
    for (const PagePlace& p : spec.places) {
        if (p.id == id)
            return p.rect;
    }
    // A default QRect is empty, and SetPlace leaves a widget alone when given one.
    return {};
}

// Picks a bitmap id only; CChannelPageTemplate::Background paints and keeps the picture.
int BackgroundOf(const ChannelPageSpec& spec, const ModelProfile& profile, bool english)
{
    for (const BackgroundOverride& o : kBackgrounds) {
        // The language is chosen only after the row has matched. MAIN under kProfileOrvane10 gives
        // IDB_PAGE_MIC_CHS for english false and IDB_PAGE_MAIN for true.
        if (o.profile == &profile && o.page == spec.pageIndex)
            return english ? o.eng : o.chs;
    }
    // MAIN names the same bitmap for both languages in its row, so the choice makes no difference
    // there.
    return english ? spec.backgroundEng : spec.backgroundChs;
}
