// The subwoofer page: its controls and places, reload from the data model,
// volume and phase, the limiter, the delay in three units (every shown value
// commits back to itself), the crossover buttons and the redraw timer around
// the crossover dialog, the lock rules, and pictures of the page.
#include "CDlg1701Sub.h"

#include "CDlgSubXover.h"
#include "FreqTables.h"
#include "LinkGlobals.h"
#include "ModalDialogs.h"
#include "ModelProfile.h"
#include "PageArt.h"
#include "ParamIds.h"
#include "PictureCompare.h"
#include "ResourceBitmaps.h"
#include "ShellTestSupport.h"
#include "page_harness.h"
#include "SubDelayUnits.h"
#include "activex/ActiveXControl.h"

#include <functional>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Exercises the subwoofer page through its controls and handlers, with the page data and the list
// of sent messages as the two witnesses. Tests set fields, call OnSetActive or a narrower refresh,
// act on a control, and then compare field, text, thumb and bytes. Unlike the other levels,
// sub_vol holds dB directly, from -20 for mute up to sub_maxvol, and 30 is added only when it is
// sent. The crossover test also needs a running event loop, because a timer redraws the graph
// while the modal dialog is open.
class SubPage : public pagetest::PageTest<CDlg1701Sub> {
public:
    SubPage() : PageTest(PAGE_SUB, Settings()) { }
    // The hooks capture locals of a test by reference, so one must not stay installed after its
    // test ends.
    void TearDown() override { plat::SetModalDialogHook({}); }

    QString text(int id) const { return edit(id)->text(); }
    QPushButton* button(int id) const { return child<QPushButton>(id); }
    // The ctrlenable property of fader `id` (5 in either fader's table).
    bool faderEnabled(int id) const
    {
        // Attaches a wrapper of its own for the query; a failed attach counts as not enabled, so
        // an EXPECT_TRUE on it fails as well.
        CHfader f;
        return f.Attach(page, id) && f.GetCtrlenable() != 0;
    }
    // The last message sent, and that exactly one went.
    std::vector<int> only() const
    {
        // EXPECT does not stop the function, so the empty list is handled below instead of calling
        // back() on it. Callers clear sent before the action they want to count.
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? std::vector<int>{} : sent.back().bytes;
    }

    // Static because its result is passed to the base constructor, before this fixture exists.
    static pagetest::PageSettings Settings()
    {
        pagetest::PageSettings s;
        s.hostWidth = 1000;
        s.searchDescendants = true;
        // Gives the volume a maximum of 10 unless a test sets another one.
        s.prepare = [](CVxDATA& d) { d.sub_maxvol = 10; };
        return s;
    }
};

// Geometry is compared exactly, so a moved or resized control fails with its id in the message.
TEST_F(SubPage, ControlsStandAtTheirPlacesWithTheirStoredStyles)
{
    struct Place {
        int id;
        QRect rect;
    };
    // The address comparison tells which profile is current; with kProfileOrvane10 the first
    // control stands two pixels higher.
    const Place places[] = {
        {1746, &kCurrentProfile == &kProfileOrvane10 ? QRect(0, 280, 35, 388) : QRect(0, 282, 35, 388)},
        {1475, QRect(90, 55, 840, 230)},
        {1732, QRect(90, 210, 32, 24)},
        {IDC_FEEDBACK_COMBO, QRect(845, 335, 80, 16)},
        {1546, QRect(77, 437, 55, 18)},
        {1680, QRect(89, 467, 39, 168)},
        {1531, QRect(75, 640, 55, 14)},
        {1615, QRect(58, 306, 305, 70)},
        {1453, QRect(477, 456, 50, 18)},
        {1681, QRect(487, 478, 38, 171)},
        {IDC_SET0DB, QRect(470, 653, 73, 30)},
        {1458, QRect(535, 290, 60, 16)},
        {1470, QRect(410, 312, 50, 12)},
        {1471, QRect(540, 312, 50, 12)},
        {1689, QRect(410, 332, 200, 22)},
        {1457, QRect(720, 290, 60, 16)},
        {1690, QRect(610, 332, 200, 22)},
        {1500, QRect(270, 626, 50, 16)},
        {1501, QRect(330, 626, 84, 16)},
        {1502, QRect(270, 658, 50, 16)},
        {1503, QRect(330, 658, 84, 16)},
        {1517, QRect(220, 395, 50, 16)},
        {1519, QRect(280, 395, 50, 16)},
        {1521, QRect(340, 395, 50, 16)},
        {1710, QRect(215, 420, 190, 22)},
        {1705, QRect(215, 453, 26, 18)},
        {1523, QRect(372, 453, 48, 15)},
        {1525, QRect(372, 491, 48, 15)},
        {1527, QRect(372, 529, 48, 15)},
        {1529, QRect(372, 567, 48, 15)},
        {1706, QRect(250, 469, 190, 20)},
        {1707, QRect(250, 507, 190, 20)},
        {1708, QRect(250, 545, 190, 20)},
        {1709, QRect(250, 582, 190, 20)},
    };
    for (const Place& p : places) {
        QWidget* w = child<QWidget>(p.id);
        // Ends the test here, since the next line reads through the pointer.
        ASSERT_NE(w, nullptr) << p.id;
        EXPECT_EQ(w->geometry(), p.rect) << p.id;
    }
    EXPECT_EQ(page->GraphOrigin(), QPoint(130, 64));
    // The control types differ by use: 4 for the volume, 0 for the gain and 2 for the delay and
    // limiter faders.
    EXPECT_EQ(page->VolumeFader().GetCtrltype(), 4);
    EXPECT_EQ(page->GainFader().GetCtrltype(), 0);
    for (CHfader* f : {&page->DelayFader(), &page->ThresholdFader(), &page->AttackFader(), &page->HoldFader(),
                       &page->DecayFader()})
        EXPECT_EQ(f->GetCtrltype(), 2);
    EXPECT_EQ(page->GainFader().GetMin(), -120);
    EXPECT_EQ(page->GainFader().GetMax(), 120);
    EXPECT_EQ(page->BandList().GetCountlist(), 3);
    EXPECT_EQ(child<QCheckBox>(1531)->text(), QStringLiteral("180"));
    EXPECT_EQ(edit(1546)->maxLength(), 20);
}

// Fills the fields with distinct values first, so a control wired to the wrong field shows the
// wrong text or position.
TEST_F(SubPage, OnSetActiveReloadsEveryOwnControl)
{
    // Stored in dB without an offset, so -7 is both the text and the fader position.
    d().sub_vol = -7;
    d().sub_phase = 1;
    // Tenths of a millisecond: 29 reads 2.9mS, and the other two boxes show the same delay in
    // metres and feet.
    d().sub_delay = 29;
    // The on bit plus code 20, which the page shows as 16 - 20 = -4dBu.
    d().sub_limiter = 0x80 | 20;
    d().sub_limattack = 3, d().sub_limhold = 50, d().sub_limdecay = 100;
    // The frequencies are indexes into a table, not Hz: 65 must read 35.1Hz and 238 must read
    // 1000Hz.
    d().sub_hpfreq = 65, d().sub_hptype = 0;
    d().sub_lpfreq = 238, d().sub_lptype = 24;
    page->OnSetActive();

    EXPECT_EQ(text(1546), QStringLiteral("-7dB"));
    EXPECT_EQ(page->VolumeFader().GetMin(), -20);
    EXPECT_EQ(page->VolumeFader().GetMax(), 10);
    EXPECT_EQ(page->VolumeFader().GetPos(), -7);
    EXPECT_TRUE(child<QCheckBox>(1531)->isChecked());
    EXPECT_EQ(page->DelayFader().GetMin(), 0);
    EXPECT_EQ(page->DelayFader().GetMax(), 210);
    EXPECT_EQ(page->DelayFader().GetPos(), 29);
    EXPECT_EQ(text(1517), QStringLiteral("2.9mS"));
    EXPECT_EQ(text(1519), QStringLiteral("1.00M"));
    EXPECT_EQ(text(1521), QStringLiteral("3.28Ft"));
    EXPECT_EQ(page->ThresholdFader().GetMin(), -30);
    EXPECT_EQ(page->ThresholdFader().GetMax(), 16);
    EXPECT_EQ(page->ThresholdFader().GetPos(), -4);
    EXPECT_EQ(text(1523), QStringLiteral("-4dBu"));
    EXPECT_EQ(text(1525), QStringLiteral("30MS"));
    EXPECT_EQ(text(1527), QStringLiteral("500MS"));
    EXPECT_EQ(text(1529), QStringLiteral("1000MS"));
    for (CHfader* f : {&page->AttackFader(), &page->HoldFader(), &page->DecayFader()}) {
        EXPECT_EQ(f->GetMin(), 1);
        EXPECT_EQ(f->GetMax(), 100);
    }
    EXPECT_EQ(page->HoldFader().GetPos(), 50);
    // Picture 320 is the up state of a limiter that is on; 321 belongs to one that is off.
    EXPECT_EQ(button(1705)->property("upBitmap").toInt(), 320);
    EXPECT_EQ(button(1500)->text(), QStringLiteral("35.1Hz"));
    EXPECT_EQ(button(1501)->text(), QString::fromUtf8(XoverTypeText[0]));
    EXPECT_EQ(button(1502)->text(), QStringLiteral("1000Hz"));
    EXPECT_EQ(button(1503)->text(), QString::fromUtf8(XoverTypeText[24]));
    // Loading the controls from the data must not be taken for user input and sent back.
    EXPECT_TRUE(sent.empty());

    // The bottom of the range is the mute state and shows the profile's word instead of "-20dB".
    d().sub_vol = -20;
    page->OnSetActive();
    EXPECT_EQ(text(1546), PageTexts().muteText);
}

// Checks the cut at sub_maxvol and the shift in the message: 6dB goes out as 6 + 30 = 36 and mute
// as -20 + 30 = 10.
TEST_F(SubPage, VolumeFaderKeepsBelowTheMaximumAndSendsWithTheOffset)
{
    struct Case {
        int maxvol;
        int pos;
        int stored;
        const char* shown;
    };
    // A null text stands for the page's mute text, which depends on the profile. The last case has
    // a maximum of 0, so a move to 4 must end at 0dB.
    const Case cases[] = {
        {6, 10, 6, "6dB"}, {6, 6, 6, "6dB"}, {10, -3, -3, "-3dB"}, {10, -20, -20, nullptr}, {0, 4, 0, "0dB"},
    };
    for (const Case& c : cases) {
        d().sub_maxvol = c.maxvol;
        sent.clear();
        page->OnClickInSubVol(0, c.pos);
        EXPECT_EQ(d().sub_vol, c.stored) << c.pos;
        EXPECT_EQ(text(1546), c.shown ? QString::fromUtf8(c.shown) : PageTexts().muteText);
        EXPECT_EQ(only(), (std::vector<int>{0x55, 0xE7, c.stored + 30}));
    }
    // Put back at the maximum when dragged above it.
    d().sub_maxvol = 6;
    // The handler alone does not move the thumb, so it is placed at 10 first, as a drag would
    // leave it.
    page->VolumeFader().SetPos(10);
    page->OnClickInSubVol(0, 10);
    EXPECT_EQ(page->VolumeFader().GetPos(), 6);
}

// A text with an m mutes, so "5dBm" gives -20 while "5" alone would be a level. Numbers are
// limited to -20 and the maximum, even those too long for an int.
TEST_F(SubPage, VolumeEnterLimitsAndTakesMuteWords)
{
    struct Case {
        const char* typed;
        int stored;
    };
    d().sub_maxvol = 10;
    const Case cases[] = {
        {"12", 10},   {"-30", -20}, {"mute", -20}, {"5dBm", -20},          {"MUTE", -20},
        {"-5dB", -5}, {"3", 3},     {"0", 0},      {"99999999999999", 10}, {"-99999999999999", -20},
    };
    for (const Case& c : cases) {
        sent.clear();
        enter(1546, QString::fromUtf8(c.typed));
        EXPECT_EQ(d().sub_vol, c.stored) << c.typed;
        EXPECT_EQ(page->VolumeFader().GetPos(), c.stored) << c.typed;
        EXPECT_EQ(only(), (std::vector<int>{0x55, 0xE7, c.stored + 30})) << c.typed;
    }
    // No number and no mute word: nothing changes, nothing is sent.
    for (const char* typed : {"abc", "", "dB"}) {
        sent.clear();
        enter(1546, QString::fromUtf8("3"));
        // The Enter that set the level to 3 sent a message of its own, which must not count for
        // the refused text.
        sent.clear();
        const QString shown = text(1546);
        enter(1546, QString::fromUtf8(typed));
        EXPECT_EQ(d().sub_vol, 3) << typed;
        EXPECT_EQ(text(1546), shown) << typed;
        EXPECT_TRUE(sent.empty()) << typed;
    }
    // The page's own mute text commits as mute too.
    enter(1546, PageTexts().muteText);
    EXPECT_EQ(d().sub_vol, -20);
    EXPECT_EQ(text(1546), PageTexts().muteText);
}

// Clicks the real check box, so the path from the widget to the handler is tested too, once for
// each direction.
TEST_F(SubPage, PhaseCheckBoxStoresAndSends)
{
    QCheckBox* phase = child<QCheckBox>(1531);
    QTest::mouseClick(phase, Qt::LeftButton);
    EXPECT_EQ(d().sub_phase, 1);
    EXPECT_EQ(only(), (std::vector<int>{0x59, 0x34, 1}));
    sent.clear();
    QTest::mouseClick(phase, Qt::LeftButton);
    EXPECT_EQ(d().sub_phase, 0);
    EXPECT_EQ(only(), (std::vector<int>{0x59, 0x34, 0}));
}

// The texts come from one stored number in tenths of a millisecond, so the top of 210 reads
// 21.0mS. The fader handler has to refresh the three boxes together.
TEST_F(SubPage, DelayTextsInTheThreeUnits)
{
    struct Case {
        int delay;
        const char* ms;
        const char* m;
        const char* ft;
    };
    const Case cases[] = {
        {0, "0.0mS", "0.00M", "0.00Ft"},
        {1, "0.1mS", "0.03M", "0.11Ft"},
        {29, "2.9mS", "1.00M", "3.28Ft"},
        {210, "21.0mS", "7.23M", "23.73Ft"},
    };
    for (const Case& c : cases) {
        sent.clear();
        page->OnClickInDelay(0, c.delay);
        EXPECT_EQ(d().sub_delay, c.delay);
        EXPECT_EQ(text(1517), QString::fromUtf8(c.ms));
        EXPECT_EQ(text(1519), QString::fromUtf8(c.m));
        EXPECT_EQ(text(1521), QString::fromUtf8(c.ft));
        // The delay goes out as two bytes, high one first. The range ends at 210, so the high byte
        // is 0 for each of these values.
        EXPECT_EQ(only(), (std::vector<int>{0x59, 0x36, c.delay >> 8, c.delay & 0xFF}));
    }
    // The fader's positions are limited to the delay's range.
    page->OnClickInDelay(0, 400);
    // The upper limit wins over a position of 400; the call after it checks the lower one.
    EXPECT_EQ(d().sub_delay, 210);
    page->OnClickInDelay(0, -3);
    EXPECT_EQ(d().sub_delay, 0);
}

// Typed values are rounded to the nearest tenth of a millisecond after conversion: 0.05 gives 1
// and 0.04 gives 0. In metres 1 gives 29, because 2.9mS is shown as 1.00M. A stored value of -1 in
// the table marks a text that must be refused.
TEST_F(SubPage, DelayEnterRoundsWithTheDisplaysOwnFactors)
{
    struct Case {
        int id;
        const char* typed;
        int stored;
    };
    // Ordered as the boxes 1517, 1519 and 1521, which the index below relies on.
    const DelayUnit kUnits[] = {DelayUnit::Milliseconds, DelayUnit::Metres, DelayUnit::Feet};
    // "1e300" is a number a double can hold and ends at 210, while "1e999" is beyond it and is
    // refused like "nan" and "inf".
    const Case cases[] = {
        {1517, "3.5", 35},  {1517, "2.9", 29},    {1517, "2.9mS", 29}, {1517, "21.0", 210},
        {1517, "25", 210},  {1517, "-4", 0},      {1517, "abc", -1},   {1517, "1e999", -1},
        {1517, "nan", -1},  {1517, "inf", -1},    {1517, "0.04", 0},   {1517, "0.05", 1},
        {1519, "m", -1},    {1521, "", -1},       {1519, "1", 29},     {1519, "7.23", 210},
        {1519, "100", 210}, {1519, "0.03M", 1},   {1521, "10", 88},    {1521, "3.28Ft", 29},
        {1521, "-1", 0},    {1521, "1e300", 210},
    };
    for (const Case& c : cases) {
        // 100 is not the result of any accepted text, so an unchanged field can only come from a
        // refusal.
        d().sub_delay = 100;
        // Writing the field does not touch the boxes; without this call they would still show the
        // previous case.
        page->ShowDelayTexts();
        sent.clear();
        enter(c.id, QString::fromUtf8(c.typed));
        if (c.stored < 0) {
            // No number (or none a double holds): nothing changes, nothing is sent.
            EXPECT_EQ(d().sub_delay, 100) << c.typed;
            EXPECT_EQ(text(c.id), SubDelayText(100, kUnits[c.id == 1517   ? 0
                                                           : c.id == 1519 ? 1
                                                                          : 2]))
                << c.typed;
            EXPECT_TRUE(sent.empty()) << c.typed;
            continue;
        }
        EXPECT_EQ(d().sub_delay, c.stored) << c.id << " " << c.typed;
        // The fader has to follow a delay typed in any of the three boxes, not just the
        // milliseconds one.
        EXPECT_EQ(page->DelayFader().GetPos(), c.stored);
        EXPECT_EQ(text(1517), SubDelayText(c.stored, DelayUnit::Milliseconds));
        EXPECT_EQ(only(), (std::vector<int>{0x59, 0x36, c.stored >> 8, c.stored & 0xFF})) << c.typed;
    }
}

// Tries the whole range in the three boxes, as the shown texts are rounded and could drift by a
// step. Delay 1 shows 0.03M, which is about 0.87 of a step and has to round back to 1; cutting it
// would give 0.
TEST_F(SubPage, EnterOnAnyShownDelayChangesNothing)
{
    for (int delay = 0; delay <= 210; ++delay) {
        for (int id : {1517, 1519, 1521}) {
            d().sub_delay = delay;
            page->ShowDelayTexts();
            const QString shown = text(id);
            sent.clear();
            enter(id, shown);
            ASSERT_EQ(d().sub_delay, delay) << id << " showing " << shown.toStdString();
            ASSERT_EQ(text(id), shown);
            // An Enter that leaves the value as it was still sends it once.
            ASSERT_EQ(only(), (std::vector<int>{0x59, 0x36, delay >> 8, delay & 0xFF}));
        }
    }
}

// The threshold code lives in the low bits of the same field, so a press has to turn 0x05 into
// 0x85 and back without losing the 5.
TEST_F(SubPage, LimiterButtonSwitchesOnlyTheOnBit)
{
    d().sub_limiter = 5;
    page->OnSetActive();
    EXPECT_EQ(button(1705)->property("upBitmap").toInt(), 321);
    // The down picture is the opposite state of the up picture, and the pair swaps with each
    // press.
    EXPECT_EQ(button(1705)->property("downBitmap").toInt(), 320);
    QTest::mouseClick(button(1705), Qt::LeftButton);
    EXPECT_EQ(d().sub_limiter, 0x85);
    EXPECT_EQ(only(), (std::vector<int>{0x59, 0x38, 0x85}));
    EXPECT_EQ(button(1705)->property("upBitmap").toInt(), 320);
    EXPECT_EQ(button(1705)->property("downBitmap").toInt(), 321);
    sent.clear();
    QTest::mouseClick(button(1705), Qt::LeftButton);
    EXPECT_EQ(d().sub_limiter, 0x05);
    EXPECT_EQ(only(), (std::vector<int>{0x59, 0x38, 0x05}));

    // Code 0 shows "Off" whether the limiter is on or off.
    d().sub_limiter = 0x80;
    page->OnSetActive();
    EXPECT_EQ(text(1523), QStringLiteral("Off"));
    // Flips the bit whatever its state, so here it switches the limiter off and leaves 0.
    page->OnLimiterOn();
    EXPECT_EQ(text(1523), QStringLiteral("Off"));
    EXPECT_EQ(d().sub_limiter, 0);
}

// The code is 16 minus the position, so louder thresholds have smaller codes: 15 gives 1 and -30
// gives 46. Positions beyond the fader's ends are limited first, so 40 gives 0 and -99 gives 46.
TEST_F(SubPage, LimiterThresholdFromFaderAndEnter)
{
    struct FaderCase {
        int pos;
        int code;
        const char* shown;
    };
    // Starts with the on bit set, which each fader move has to keep.
    d().sub_limiter = 0x80 | 9;
    for (const FaderCase& c :
         {FaderCase{16, 0, "Off"}, FaderCase{15, 1, "15dBu"}, FaderCase{-30, 46, "-30dBu"},
          FaderCase{0, 16, "0dBu"}, FaderCase{40, 0, "Off"}, FaderCase{-99, 46, "-30dBu"}}) {
        sent.clear();
        page->OnClickInLimitThreshold(0, c.pos);
        EXPECT_EQ(d().sub_limiter, 0x80 | c.code) << c.pos;
        EXPECT_EQ(text(1523), QString::fromUtf8(c.shown));
        EXPECT_EQ(only(), (std::vector<int>{0x59, 0x38, 0x80 | c.code}));
    }
    struct EnterCase {
        const char* typed;
        int code;
        const char* shown;
    };
    // Starts with the on bit clear this time, so the field and the message must equal the bare
    // code.
    d().sub_limiter = 7;
    for (const EnterCase& c : {EnterCase{"off", 0, "Off"}, EnterCase{"20", 0, "Off"},
                               EnterCase{"-40", 46, "-30dBu"}, EnterCase{"-10dBu", 26, "-10dBu"},
                               EnterCase{"0", 16, "0dBu"}, EnterCase{"99999999999", 0, "Off"}}) {
        sent.clear();
        enter(1523, QString::fromUtf8(c.typed));
        EXPECT_EQ(d().sub_limiter, c.code) << c.typed;
        EXPECT_EQ(text(1523), QString::fromUtf8(c.shown)) << c.typed;
        // Enter has to move the thumb as well: code 26 puts it at -10, and "Off" at the top, 16.
        EXPECT_EQ(page->ThresholdFader().GetPos(), 16 - c.code);
        EXPECT_EQ(only(), (std::vector<int>{0x59, 0x38, c.code}));
    }
    // No number and no "off": nothing changes, nothing is sent.
    enter(1523, QStringLiteral("-10"));
    sent.clear();
    enter(1523, QStringLiteral("x"));
    // The code of the accepted "-10", 16 + 10, has to survive the refused text.
    EXPECT_EQ(d().sub_limiter, 26);
    EXPECT_EQ(text(1523), "-10dBu");
    EXPECT_TRUE(sent.empty());
}

TEST_F(SubPage, LimiterTimesFromFadersAndEnter)
{
    // Lambdas rather than pointers to member functions: with those in the
    // table, g++ 12's address sanitizer stopped this test on a read of the
    // stack past a copy of one.
    struct Time {
        int editId;
        // A pointer to the field lets one loop check three fields with the same steps.
        int CVxDATA::*field;
        // Both leading bytes in one number: 0x5939 is sent as 0x59 and 0x39, followed by the
        // value.
        int message;
        std::function<CHfader&()> fader;
        std::function<void(int, int)> handler;
        bool putsBack;
    };
    // A local copy lets the lambdas capture the page pointer by value, without holding the
    // fixture.
    CDlg1701Sub* p = page;
    const Time times[] = {
        {1525, &CVxDATA::sub_limattack, 0x5939, [p]() -> CHfader& { return p->AttackFader(); },
         [p](int a, int b) { p->OnClickInAttack(a, b); }, true},
        {1527, &CVxDATA::sub_limhold, 0x593A, [p]() -> CHfader& { return p->HoldFader(); },
         [p](int a, int b) { p->OnClickInHold(a, b); }, false},
        {1529, &CVxDATA::sub_limdecay, 0x593B, [p]() -> CHfader& { return p->DecayFader(); },
         [p](int a, int b) { p->OnClickInDecay(a, b); }, true},
    };
    for (const Time& t : times) {
        sent.clear();
        // Stored in tens of milliseconds, so 42 must read 420MS.
        t.handler(0, 42);
        EXPECT_EQ(d().*t.field, 42);
        EXPECT_EQ(text(t.editId), QStringLiteral("420MS"));
        EXPECT_EQ(only(), (std::vector<int>{t.message >> 8, t.message & 0xFF, 42}));
        // A position beyond the range is limited; attack and decay put the fader back.
        t.fader().SetPos(42);
        // Position 0 lies below the range and is stored as 1.
        t.handler(0, 0);
        EXPECT_EQ(d().*t.field, 1);
        // The hold fader is the exception: its thumb stays at 42 although 1 is stored.
        EXPECT_EQ(t.fader().GetPos(), t.putsBack ? 1 : 42) << t.editId;

        struct EnterCase {
            const char* typed;
            int stored;
            const char* shown;
        };
        // Typed milliseconds are divided by 10 and cut, not rounded: 55 gives 5 and reads 50MS. A
        // 5 gives 0, which the lower limit raises to 1.
        for (const EnterCase& c :
             {EnterCase{"55", 5, "50MS"}, EnterCase{"5", 1, "10MS"}, EnterCase{"2000", 100, "1000MS"},
              EnterCase{"-70", 1, "10MS"}, EnterCase{"99999999999999", 100, "1000MS"}}) {
            sent.clear();
            enter(t.editId, QString::fromUtf8(c.typed));
            EXPECT_EQ(d().*t.field, c.stored) << c.typed;
            EXPECT_EQ(text(t.editId), QString::fromUtf8(c.shown));
            // After Enter the thumb follows for the hold time too, unlike after a fader move
            // beyond the range.
            EXPECT_EQ(t.fader().GetPos(), c.stored);
            EXPECT_EQ(only(), (std::vector<int>{t.message >> 8, t.message & 0xFF, c.stored}));
        }
    }
}

// Bit 0x02 of music_lockmask locks the crossover and limiter controls and the delay boxes; bit
// 0x01 locks the volume and the phase. Each part checks the controls that lock and some that have
// to stay usable.
TEST_F(SubPage, LockBitsDisableTheirControlsAndLockedFadersDoNothing)
{
    d().music_lockmask = 0x02;  // EQ and parameters locked
    page->OnSetActive();
    for (int id : {1500, 1501, 1502, 1503, 1705})
        EXPECT_FALSE(button(id)->isEnabled()) << id;
    // The three delay boxes lock here although the delay fader, 1710, stays enabled.
    for (int id : {1523, 1525, 1527, 1529, 1517, 1519, 1521})
        EXPECT_FALSE(edit(id)->isEnabled()) << id;
    for (int id : {1706, 1707, 1708, 1709})
        EXPECT_FALSE(faderEnabled(id)) << id;
    EXPECT_TRUE(faderEnabled(1710));
    EXPECT_TRUE(faderEnabled(1680));
    EXPECT_TRUE(edit(1546)->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(1531)->isEnabled());
    EXPECT_TRUE(child<QWidget>(1615)->isEnabled());
    EXPECT_TRUE(button(1732)->isEnabled());

    // Kept to compare with after the attempts below.
    const int limiter = d().sub_limiter, attack = d().sub_limattack;
    // Called directly, so the disabled fader cannot hide a page handler that ignores the lock.
    page->OnClickInLimitThreshold(0, -10);
    page->OnClickInAttack(0, 70);
    // Keys sent straight to the locked faders change nothing either.
    for (int id : {1706, 1707, 1708, 1709}) {
        QWidget* fader = child<QWidget>(id);
        EXPECT_EQ(fader->focusPolicy(), Qt::NoFocus) << id;
        // keyClick delivers the key to the widget even without focus, so the focus policy alone
        // would not stop a change.
        QTest::keyClick(fader, Qt::Key_Left);
        QTest::keyClick(fader, Qt::Key_Right);
        QTest::keyClick(fader, Qt::Key_PageUp);
    }
    EXPECT_EQ(d().sub_limiter, limiter);
    EXPECT_EQ(d().sub_limattack, attack);
    EXPECT_TRUE(sent.empty());
    // The delay fader is never locked.
    page->OnClickInDelay(0, 50);
    // The delay is stored and sent even with bit 0x02 set.
    EXPECT_EQ(d().sub_delay, 50);
    EXPECT_EQ(only(), (std::vector<int>{0x59, 0x36, 0, 50}));

    sent.clear();
    d().music_lockmask = 0x01;  // levels locked
    page->OnSetActive();
    EXPECT_FALSE(faderEnabled(1680));
    EXPECT_FALSE(edit(1546)->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(1531)->isEnabled());
    EXPECT_TRUE(button(1500)->isEnabled());
    EXPECT_TRUE(edit(1517)->isEnabled());
    // The level lock needs the same two proofs: a direct handler call and a key sent to the fader.
    const int vol = d().sub_vol;
    page->OnClickInSubVol(0, 5);
    QTest::keyClick(child<QWidget>(1680), Qt::Key_Down);
    EXPECT_EQ(d().sub_vol, vol);
    EXPECT_TRUE(sent.empty());

    // mic_lockmask does not govern this page's levels or EQ.
    d().music_lockmask = 0;
    // Both bits are set in the other group's mask, with this page's own mask cleared.
    d().mic_lockmask = 0x03;
    page->OnSetActive();
    EXPECT_TRUE(faderEnabled(1680));
    EXPECT_TRUE(button(1705)->isEnabled());
}

// Data can hold a type or frequency index outside its table; the caption must then be empty and
// nothing may be read past the end.
TEST_F(SubPage, CrossoverButtonCaptionsForEveryTypeAndOutOfRangeValues)
{
    // Starts two below the first type and ends three above the last one, 27, so both edges are
    // crossed.
    for (int t = -2; t <= 30; ++t) {
        d().sub_hptype = t;
        d().sub_lptype = t;
        page->UpdateXoverButtons();
        const QString expected = t >= 0 && t <= 27 ? QString::fromUtf8(XoverTypeText[t]) : QString();
        EXPECT_EQ(button(1501)->text(), expected) << t;
        EXPECT_EQ(button(1503)->text(), expected) << t;
    }
    EXPECT_EQ(CDlg1701Sub::XoverTypeCaption(1000000), QString());
    // 394 is the last valid frequency index, so 394 and 395 stand on either side of the edge.
    for (int f : {-1, 0, 274, 394, 395, 70000}) {
        d().sub_hpfreq = f;
        d().sub_lpfreq = f;
        page->UpdateXoverButtons();
        // The range test comes first so that the table is not indexed with a bad value here
        // either.
        const QString expected = f >= 0 && f <= 394 ? QString::fromLatin1(FreqTextTable[f]) : QString();
        EXPECT_EQ(button(1500)->text(), expected) << f;
        EXPECT_EQ(button(1502)->text(), expected) << f;
    }
}

// The page starts its redraw timer before the modal dialog and stops it afterwards. The graph
// follows changes live, while the button captions are written only once the dialog has closed.
TEST_F(SubPage, CrossoverDialogRunsWithTheRedrawTimerAndButtonsFollowWhenItCloses)
{
    d().sub_hpfreq = 40, d().sub_hptype = 0;
    d().sub_lpfreq = 238, d().sub_lptype = 0;
    page->OnSetActive();
    EXPECT_FALSE(page->XoverTimerActive());
    // A deep copy, so later painting into the page's image cannot change the picture it is
    // compared with.
    const QImage before = page->GraphImage().copy();
    const QString lpCaption = button(1503)->text();

    bool ran = false;
    // The hook is called while the dialog is open, which is the only time the timer and the
    // dialog's controls can be checked.
    plat::SetModalDialogHook([&](QDialog& dlg) {
        ran = true;
        EXPECT_EQ(dlg.objectName(), QStringLiteral("303"));
        EXPECT_TRUE(page->XoverTimerActive());
        // The dialog opened on the low-pass, as the button chose.
        EXPECT_TRUE(dlg.findChild<QPushButton*>(QStringLiteral("1479"))->isChecked());
        // Selecting a row acts as the user would; the dialog writes the type to the data at once,
        // before it is closed.
        auto* list = dlg.findChild<QListWidget*>(QStringLiteral("1474"));
        list->setCurrentRow(21);  // type 22
        EXPECT_EQ(d().sub_lptype, 22);
        // The graph follows by the timer while the dialog runs; the captions
        // wait. A loaded machine may run the timer late, never not at all.
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->GraphImage() != before; }, 20 * SUB_XOVER_TIMER_MS));
        // The new type is already stored, but the caption still has to be the old one.
        EXPECT_EQ(button(1503)->text(), lpCaption);
        return plat::DlgOk;
    });
    // The click returns only after the dialog has closed, so the lines below see the finished
    // state.
    QTest::mouseClick(button(1503), Qt::LeftButton);
    // Without this check, a button that opened no dialog would skip the checks inside the hook
    // unnoticed.
    EXPECT_TRUE(ran);
    EXPECT_FALSE(page->XoverTimerActive());
    // 1 stands for the low-pass side and 0 for the high-pass side.
    EXPECT_EQ(d().sub_xoversel, 1);
    EXPECT_EQ(button(1503)->text(), QString::fromUtf8(XoverTypeText[22]));

    // After the dialog closed the timer draws nothing more.
    const QImage after = page->GraphImage().copy();
    // Changes the data behind the page's back; a timer still running would draw the new curve.
    d().sub_lptype = 25;
    // A whole period on the real clock: only not drawing in it shows a stopped timer.
    QTest::qWait(SUB_XOVER_TIMER_MS + 200);
    EXPECT_EQ(page->GraphImage(), after);

    // The high-pass buttons open it on the high-pass.
    ran = false;
    plat::SetModalDialogHook([&](QDialog& dlg) {
        ran = true;
        EXPECT_TRUE(dlg.findChild<QPushButton*>(QStringLiteral("1478"))->isChecked());
        return plat::DlgOk;
    });
    // Opens from the frequency button this time, where the low-pass part used the type button.
    QTest::mouseClick(button(1500), Qt::LeftButton);
    EXPECT_TRUE(ran);
    EXPECT_EQ(d().sub_xoversel, 0);
}

// Also proves that the page paints the right one of the two pictures, by comparing a strip of the
// page with the same strip of each.
TEST_F(SubPage, BackgroundPicturesOfBothLanguagesFillThePage)
{
    const QImage chs = plat::LoadBitmap(IDB_PAGE_SUB_CHS).toImage();
    const QImage eng = plat::LoadBitmap(IDB_PAGE_SUB_ENG).toImage();
    EXPECT_EQ(chs.size(), kPageArtSize);
    EXPECT_EQ(eng.size(), kPageArtSize);
    // If both were the same picture, the comparison below could not tell the languages apart.
    EXPECT_NE(chs, eng);
    // The page shows the picture of the interface language.
    for (APPLANG lang : {LANG_CHS, LANG_ENG}) {
        // Changes the global only, without OnSetActive, so the page has to choose its picture
        // while painting.
        ver_lang = lang;
        const QImage shown =
            page->grab(QRect(40, 0, 200, 50)).toImage().convertToFormat(QImage::Format_RGB32);
        // The strip ends at y 50, above the topmost control of the placement table at y 55. Both
        // sides are converted to one format, so that a difference in format does not count as one
        // in pixels.
        const QImage& art = lang == LANG_ENG ? eng : chs;
        EXPECT_EQ(shown, art.copy(40, 0, 200, 50).convertToFormat(QImage::Format_RGB32)) << lang;
    }
}

// The page as a person sees it, in both languages, against the pictures
// kept of it (every channel within 1).
TEST_F(SubPage, PicturesInBothLanguagesAsKept)
{
    // For another build there is nothing to compare with, so the test is reported as skipped and
    // not as passed.
    if (!ScreensKeptFor(kCurrentProfile.buildName))
        GTEST_SKIP() << "pictures of the screens are kept for the default build only";
    // Sets the values that show on the page, so the pictures do not depend on the defaults of the
    // data.
    d().sub_vol = -4;
    d().sub_delay = 29;
    d().sub_limiter = 0x80 | 12;
    d().sub_hpfreq = 60, d().sub_hptype = 19;
    d().sub_lpfreq = 180, d().sub_lptype = 22;
    d().sub_phase = 1;
    for (APPLANG lang : {LANG_CHS, LANG_ENG}) {
        ver_lang = lang;
        // The texts and captions are loaded again after the language change, before the page is
        // painted.
        page->OnSetActive();
        page->repaint();
        ExpectLikeKeptScreen(page->grab().toImage(), kCurrentProfile.buildName,
                             lang == LANG_ENG ? QStringLiteral("sub_page_en")
                                              : QStringLiteral("sub_page_zh"));
    }
    // ver_lang is a global that outlives the fixture, so it goes back to LANG_CHS for the tests
    // that follow.
    ver_lang = LANG_CHS;
}

}  // namespace
