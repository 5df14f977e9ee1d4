// The music page's own settings: balance, delay and limiter conversions,
// their Enter commits, the limiter button and the lock rules of the group.
#include "page_harness.h"

#include "CDlg1701MUSIC.h"
#include "ModelProfile.h"
#include "PageArt.h"
#include "ParamIds.h"

#include <gtest/gtest.h>

namespace {

using pagetest::OneByte;
using pagetest::Page;

// Checks how the music page turns stored codes into texts and fader positions, and typed texts or
// fader moves back into codes and messages. Each test gets a fresh page with the default profile;
// the profile test builds its own pages. A typical pass writes fields in the page data, calls
// reload so the controls follow, acts on a control or handler, and then compares the field, text,
// thumb and message list. Start values are chosen so that a refused input can be told from an
// accepted one.
class MusicPage : public ::testing::Test {
public:
    // A fatal failure here keeps the test body from running on a page that was not built.
    void SetUp() override { ASSERT_TRUE(p.ok); }
    // The cast holds because p is built with PAGE_MUSIC.
    CDlg1701MUSIC* music() { return static_cast<CDlg1701MUSIC*>(p.page); }
    QString text(int id) { return p.edit(id)->text(); }
    Page p{PAGE_MUSIC};
};

// Balance runs from 0 to 40 with the centre at 20. Left of it the text is 5% per step, so 19 gives
// "L95%"; right of it the steps count down from 40, so 21 gives (40 - 21) * 5 = "R95%".
TEST_F(MusicPage, BalanceTextsAndFader)
{
    struct Case {
        int v;
        const char* text;
    };
    const Case cases[] = {{0, "L0%"}, {1, "L5%"}, {19, "L95%"}, {20, "LR100%"}, {21, "R95%"}, {40, "R0%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        p.d().music_balance = c.v;
        p.reload();
        EXPECT_EQ(text(IDC_MUSIC_BALANCE_EDIT), QString::fromUtf8(c.text));
        EXPECT_EQ(music()->BalanceFader().GetPos(), c.v);
        EXPECT_EQ(music()->BalanceFader().GetMin(), 0);
        EXPECT_EQ(music()->BalanceFader().GetMax(), 40);
        // Moves to the mirrored position, 1 to 39 for example. At the centre 20 maps to 20, which
        // shows that a move to the stored value still sends its message.
        music()->OnClickInBalance(0, 40 - c.v);
        EXPECT_EQ(p.d().music_balance, 40 - c.v);
        // Nothing in the loop clears the list, so the count of one relies on reload leaving it
        // empty.
        ASSERT_EQ(p.sent.size(), 1u);
        EXPECT_EQ(p.sent[0].bytes, OneByte(PARAM_MUSIC_BALANCE, 40 - c.v));
    }
}

// Typed percentages are divided by 5: "L50%" is 10 and "r25" is 40 - 5 = 35. A single side stops
// one step from the centre, so "L100" gives 19, and only both letters without a number give 20.
TEST_F(MusicPage, BalanceEnter)
{
    struct Case {
        const char* typed;
        int want;
        const char* shown;
    };
    // A side without a number, or no side at all, changes nothing (13 stays,
    // nothing is sent).
    const Case cases[] = {
        {"lr", 20, "LR100%"},         {"L50%", 10, "L50%"}, {"L100", 19, "L95%"}, {"r25", 35, "R25%"},
        {"RL30", 13, "L65%"},         {"xyz", 13, "L65%"},  {"L-50", 0, "L0%"},   {"R-50", 40, "R0%"},
        {"L99999999999", 19, "L95%"}, {"R", 13, "L65%"},    {"l", 13, "L65%"},    {"R0", 40, "R0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // 13 is the marker for no change, since no accepted text in the table leads to it. It
        // shows as 13 * 5 = "L65%".
        p.d().music_balance = 13;
        p.reload();
        p.enter(IDC_MUSIC_BALANCE_EDIT, QString::fromLatin1(c.typed));
        EXPECT_EQ(p.d().music_balance, c.want);
        EXPECT_EQ(text(IDC_MUSIC_BALANCE_EDIT), QString::fromLatin1(c.shown));
        EXPECT_EQ(music()->BalanceFader().GetPos(), c.want);
        // A refused text must also restore the old text and thumb, which the checks above have
        // covered; only the message differs.
        if (c.want == 13) {
            EXPECT_TRUE(p.sent.empty());
            continue;
        }
        ASSERT_EQ(p.sent.size(), 1u);
        EXPECT_EQ(p.sent[0].bytes, OneByte(PARAM_MUSIC_BALANCE, c.want));
    }
}

// The side words belong to the profile, for typing as well as for display. A profile refuses the
// words of another one, and the box returns to its own wording of 13.
TEST(MusicPageProfiles, BalanceWordsOfEachProfile)
{
    struct Case {
        const ModelProfile* profile;
        const char* typed;
        int want;
        const char* shown;
    };
    const Case cases[] = {
        {&kProfileVeltro12, "左右", 20, "左右100%"}, {&kProfileVeltro12, "左50", 10, "左50%"},
        {&kProfileVeltro12, "右25", 35, "右25%"},    {&kProfileVeltro12, "L50", 13, "左65%"},
        {&kProfileOrvane10, "L50", 10, "L50%"},      {&kProfileVeltro11, "左50", 13, "L65%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.profile->buildName << " " << c.typed);
        // The profile is fixed when the page is built, so each case needs its own page.
        Page p(PAGE_MUSIC, *c.profile);
        ASSERT_TRUE(p.ok);
        p.d().music_balance = 13;
        p.reload();
        p.enter(IDC_MUSIC_BALANCE_EDIT, QString::fromUtf8(c.typed));
        EXPECT_EQ(p.d().music_balance, c.want);
        EXPECT_EQ(p.edit(IDC_MUSIC_BALANCE_EDIT)->text(), QString::fromUtf8(c.shown));
    }
}

// One stored step is 0.5ms, so 20 steps read "10.0ms" and the top of 42 reads "21.0ms". The metres
// and feet boxes show the same stored step in their own units.
TEST_F(MusicPage, DelayInEveryUnit)
{
    struct Case {
        int v;
        const char* ms;
        const char* metres;
        const char* feet;
    };
    const Case cases[] = {{0, "0.0ms", "0.00M", "0.00Ft"},
                          {1, "0.5ms", "0.17M", "0.56Ft"},
                          {20, "10.0ms", "3.44M", "11.30Ft"},
                          {42, "21.0ms", "7.23M", "23.73Ft"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        p.d().music_delay = c.v;
        p.reload();
        EXPECT_EQ(text(IDC_MUSIC_DELAY_EDIT), QString::fromLatin1(c.ms));
        EXPECT_EQ(text(IDC_MUSIC_DELAY_METRES), QString::fromLatin1(c.metres));
        EXPECT_EQ(text(IDC_MUSIC_DELAY_FEET), QString::fromLatin1(c.feet));
        EXPECT_EQ(music()->DelayFader().GetPos(), c.v);
        EXPECT_EQ(music()->DelayFader().GetMax(), 42);
    }
    // Fader moves, limited to 0..42.
    for (int pos : {5, -3, 60}) {
        SCOPED_TRACE(pos);
        p.sent.clear();
        music()->OnClickInDelay(0, pos);
        // The list holds one position inside the range and one beyond each end: 5 stays, -3
        // becomes 0 and 60 becomes 42.
        const int want = std::clamp(pos, 0, 42);
        EXPECT_EQ(p.d().music_delay, want);
        ASSERT_EQ(p.sent.size(), 1u);
        EXPECT_EQ(p.sent[0].bytes, OneByte(PARAM_MUSIC_DELAY, want));
        EXPECT_EQ(text(IDC_MUSIC_DELAY_EDIT), QString::asprintf("%.1fms", want * 0.5));
    }
}

// Typed milliseconds are doubled and cut down to a whole step, not rounded: 10.3 gives 20.6 and so
// 20, and 0.4 gives 0. "0x10" is read as its leading 0, and "3ms" as 3, so 6 steps.
TEST_F(MusicPage, DelayEnter)
{
    struct Case {
        const char* typed;
        int want;
    };
    // No number ("nan", "inf", "abc"): nothing changes, nothing is sent.
    const Case cases[] = {{"10.3", 20}, {"0.4", 0}, {"30", 42},  {"-5", 0},  {"1e308", 42},
                          {"nan", 7},   {"inf", 7}, {"0x10", 0}, {"abc", 7}, {"3ms", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // 7 is the marker for no change; it stands for 3.5ms, which a refused text has to bring
        // back.
        p.d().music_delay = 7;
        p.reload();
        p.enter(IDC_MUSIC_DELAY_EDIT, QString::fromLatin1(c.typed));
        EXPECT_EQ(p.d().music_delay, c.want);
        if (c.want == 7) {
            EXPECT_EQ(text(IDC_MUSIC_DELAY_EDIT), "3.5ms");
            EXPECT_TRUE(p.sent.empty());
            continue;
        }
        EXPECT_EQ(music()->DelayFader().GetPos(), c.want);
        ASSERT_EQ(p.sent.size(), 1u);
        EXPECT_EQ(p.sent[0].bytes, OneByte(PARAM_MUSIC_DELAY, c.want));
    }
    // Enter in the metres or feet box is consumed and changes nothing.
    for (int id : {IDC_MUSIC_DELAY_METRES, IDC_MUSIC_DELAY_FEET}) {
        p.d().music_delay = 7;
        p.reload();
        // Unlike the milliseconds box, these two only display the delay, so even a valid number
        // has no effect.
        p.enter(id, QStringLiteral("12"));
        EXPECT_TRUE(p.sent.empty());
        EXPECT_EQ(p.d().music_delay, 7);
    }
}

TEST_F(MusicPage, LimiterButtonAndItsFourValues)
{
    // The on bit and the threshold code share one byte; the high byte stays.
    p.d().music_limiter = 0x1200 | 0x80 | 6;
    // The three times are stored in tens of milliseconds, so 5, 100 and 1 must read 50MS, 1000MS
    // and 10MS.
    p.d().music_limattack = 5;
    p.d().music_limhold = 100;
    p.d().music_limdecay = 1;
    p.reload();
    EXPECT_EQ(music()->LimiterPicture(), IDB_LIMITER_ON);
    EXPECT_EQ(text(IDC_MUSIC_THRESHOLD_EDIT), QStringLiteral("10dBu"));
    // Fader position and threshold code run in opposite directions: the position is 16 minus the
    // code, so code 6 stands at 10.
    EXPECT_EQ(music()->LimiterFader(0).GetPos(), 10);
    EXPECT_EQ(music()->LimiterFader(0).GetMin(), -30);
    EXPECT_EQ(music()->LimiterFader(0).GetMax(), 16);
    EXPECT_EQ(text(IDC_MUSIC_ATTACK_EDIT), QStringLiteral("50MS"));
    EXPECT_EQ(text(IDC_MUSIC_HOLD_EDIT), QStringLiteral("1000MS"));
    EXPECT_EQ(text(IDC_MUSIC_DECAY_EDIT), QStringLiteral("10MS"));
    // Fader 0 is the threshold; 1 to 3 are attack, hold and decay, which share one range.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(music()->LimiterFader(i).GetMin(), 1);
        EXPECT_EQ(music()->LimiterFader(i).GetMax(), 100);
    }

    // The button flips the on bit only.
    QTest::mouseClick(p.child<QPushButton>(IDC_MUSIC_LIMITER_BUTTON), Qt::LeftButton);
    EXPECT_EQ(p.d().music_limiter, 0x1200 | 6);
    EXPECT_EQ(music()->LimiterPicture(), IDB_LIMITER_OFF);
    ASSERT_EQ(p.sent.size(), 1u);
    // The message carries the low byte alone, so the 0x12 kept in the field does not appear in it.
    EXPECT_EQ(p.sent[0].bytes, OneByte(PARAM_MUSIC_LIMITER, 6));
    // A second press, called directly this time, has to set the bit again and keep code 6, giving
    // 0x86.
    music()->OnLimiterOn();
    EXPECT_EQ(p.d().music_limiter & 0xFF, 0x86);
    EXPECT_EQ(music()->LimiterPicture(), IDB_LIMITER_ON);

    // Threshold fader: the top is code 0, "Off"; the on bit stays.
    struct Move {
        int pos;
        int code;
        const char* text;
    };
    // The code is 16 minus the position: 15 gives 1 and -30 gives 46. The limiter is still on from
    // the press above, so 0x80 is expected in each result.
    for (const Move& m :
         {Move{16, 0, "Off"}, Move{15, 1, "15dBu"}, Move{-30, 46, "-30dBu"}, Move{0, 16, "0dBu"}}) {
        SCOPED_TRACE(m.pos);
        p.sent.clear();
        music()->OnClickInLimitThreshold(0, m.pos);
        EXPECT_EQ(p.d().music_limiter & 0xFF, 0x80 | m.code);
        EXPECT_EQ(text(IDC_MUSIC_THRESHOLD_EDIT), QString::fromLatin1(m.text));
        ASSERT_EQ(p.sent.size(), 1u);
        EXPECT_EQ(p.sent[0].bytes, OneByte(PARAM_MUSIC_LIMITER, 0x80 | m.code));
    }

    // Attack, hold and decay faders: 1..100, the thumb put back at the limit.
    struct Time {
        // Wraps the handler so that one loop can drive three different member functions.
        std::function<void(int)> move;
        int CVxDATA::*field;
        int message;
        int editId;
        int fader;
    };
    const Time times[] = {
        {[this](int v) { music()->OnClickInAttack(0, v); }, &CVxDATA::music_limattack, PARAM_MUSIC_ATTACK,
         IDC_MUSIC_ATTACK_EDIT, 1},
        {[this](int v) { music()->OnClickInHold(0, v); }, &CVxDATA::music_limhold, PARAM_MUSIC_HOLD,
         IDC_MUSIC_HOLD_EDIT, 2},
        {[this](int v) { music()->OnClickInDecay(0, v); }, &CVxDATA::music_limdecay, PARAM_MUSIC_DECAY,
         IDC_MUSIC_DECAY_EDIT, 3},
    };
    for (const Time& t : times) {
        SCOPED_TRACE(t.message);
        // One position inside the range and one beyond each end: 25 stays, 0 becomes 1 and 150
        // becomes 100.
        for (int pos : {25, 0, 150}) {
            p.sent.clear();
            t.move(pos);
            const int want = std::clamp(pos, 1, 100);
            EXPECT_EQ(p.d().*t.field, want);
            // The handler is called without moving the control, so the thumb is compared only
            // where the page has to set it to the limit.
            if (pos != want) {
                EXPECT_EQ(music()->LimiterFader(t.fader).GetPos(), want);
            }
            EXPECT_EQ(text(t.editId), QString::asprintf("%dMS", 10 * want));
            ASSERT_EQ(p.sent.size(), 1u);
            EXPECT_EQ(p.sent[0].bytes, OneByte(t.message, want));
        }
        // Enter: tens of milliseconds, 1..100.
        for (auto [typed, want] : {std::pair{"5", 1}, std::pair{"250MS", 25}, std::pair{"5000", 100},
                                   std::pair{"-70", 1}, std::pair{"99999999999999", 100}}) {
            SCOPED_TRACE(typed);
            p.sent.clear();
            // The typed number is divided by 10 and then limited: "250MS" gives 25, "5" gives 0
            // raised to 1, and "5000" gives 500 cut to 100. The unit after the number is ignored.
            p.enter(t.editId, QString::fromLatin1(typed));
            EXPECT_EQ(p.d().*t.field, want);
            EXPECT_EQ(text(t.editId), QString::asprintf("%dMS", 10 * want));
            EXPECT_EQ(music()->LimiterFader(t.fader).GetPos(), want);
            ASSERT_EQ(p.sent.size(), 1u);
        }
    }
}

// The typed dBu value is limited to -30..16 and turned into 16 minus the value: "-6dBu" gives 22
// and "-40" ends at 46. The top has no number of its own, so "20" shows as "Off".
TEST_F(MusicPage, ThresholdEnter)
{
    struct Case {
        const char* typed;
        int code;
        const char* shown;
    };
    const Case cases[] = {{"off", 0, "Off"},      {"20", 0, "Off"},   {"-40", 46, "-30dBu"},
                          {"-6dBu", 22, "-6dBu"}, {"10", 6, "10dBu"}, {"-99999999999", 46, "-30dBu"}};
    // Runs with the limiter off and on, because a new threshold must leave the on bit as it was.
    for (bool on : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.typed << " on " << on);
            // Code 3 is not the result of any case, so a commit that did nothing would be noticed.
            p.d().music_limiter = (on ? 0x80 : 0) | 3;
            p.reload();
            p.enter(IDC_MUSIC_THRESHOLD_EDIT, QString::fromLatin1(c.typed));
            EXPECT_EQ(p.d().music_limiter & 0xFF, (on ? 0x80 : 0) | c.code);
            EXPECT_EQ(text(IDC_MUSIC_THRESHOLD_EDIT), QString::fromLatin1(c.shown));
            EXPECT_EQ(music()->LimiterFader(0).GetPos(), 16 - c.code);
            ASSERT_EQ(p.sent.size(), 1u);
            EXPECT_EQ(p.sent[0].bytes, OneByte(PARAM_MUSIC_LIMITER, (on ? 0x80 : 0) | c.code));
        }
    }
}

TEST_F(MusicPage, LockBitsOfTheMusicGroup)
{
    // A hosted control reports its state through property 5, while 1614 and the plain widgets are
    // asked through Qt.
    auto enabled = [this](int id) {
        QWidget* w = p.child(id);
        // Faders by their ctrlenable; the band list by its window.
        if (auto* c = qobject_cast<ax::ActiveXControl*>(w); c && id != 1614)
            return c->getProperty(5).toInt() != 0;
        return w->isEnabled();
    };
    // Everything here follows bit 0x02, including the gain box and the band list. The volume box
    // and fader follow bit 0x01 and are checked apart.
    const int parameters[] = {IDC_MUSIC_BALANCE_EDIT,
                              IDC_MUSIC_BALANCE_FADER,
                              IDC_MUSIC_DELAY_EDIT,
                              IDC_MUSIC_DELAY_METRES,
                              IDC_MUSIC_DELAY_FEET,
                              IDC_MUSIC_DELAY_FADER,
                              IDC_MUSIC_LIMITER_BUTTON,
                              IDC_MUSIC_THRESHOLD_EDIT,
                              IDC_MUSIC_ATTACK_EDIT,
                              IDC_MUSIC_HOLD_EDIT,
                              IDC_MUSIC_DECAY_EDIT,
                              IDC_MUSIC_THRESHOLD_FADER,
                              IDC_MUSIC_ATTACK_FADER,
                              IDC_MUSIC_HOLD_FADER,
                              IDC_MUSIC_DECAY_FADER,
                              IDC_GAIN_EDIT,
                              1614};
    struct Case {
        BYTE music, mic;
        bool volume, params;
    };
    // The last two cases show what must have no effect: both bits of the mic group's mask, and bit
    // 0x08 of the music mask.
    for (const Case& c :
         {Case{0x00, 0x00, true, true}, Case{0x01, 0x00, false, true}, Case{0x02, 0x00, true, false},
          Case{0x00, 0x03, true, true}, Case{0x08, 0x00, true, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.music) << "/" << int(c.mic));
        p.d().music_lockmask = c.music;
        p.d().mic_lockmask = c.mic;
        p.reload();
        EXPECT_EQ(enabled(IDC_MUSIC_VOL_EDIT), c.volume);
        EXPECT_EQ(enabled(IDC_MUSIC_VOL_FADER), c.volume);
        for (int id : parameters)
            EXPECT_EQ(enabled(id), c.params) << id;
    }
    // While locked, stray fader events and the button change nothing.
    p.d().music_lockmask = 0x03;
    p.d().music_balance = 20;
    p.d().music_delay = 10;
    // On bit plus code 5, so both a toggle and a threshold change would alter it.
    p.d().music_limiter = 0x85;
    p.d().music_limattack = 9;
    p.reload();
    // Calling the handlers directly passes by the disabled controls, so the page's own lock check
    // has to stop the change.
    music()->OnClickInBalance(0, 3);
    music()->OnClickInDelay(0, 3);
    music()->OnClickInLimitThreshold(0, 3);
    music()->OnClickInAttack(0, 3);
    music()->OnClickInHold(0, 3);
    music()->OnClickInDecay(0, 3);
    music()->OnClickInMusicVol(0, -3);
    music()->OnLimiterOn();
    // Covers hold, decay and volume as well, whose fields are not compared below.
    EXPECT_TRUE(p.sent.empty());
    EXPECT_EQ(p.d().music_balance, 20);
    EXPECT_EQ(p.d().music_delay, 10);
    EXPECT_EQ(p.d().music_limiter, 0x85);
    EXPECT_EQ(p.d().music_limattack, 9);
}

}  // namespace
