// The volume levels of the MIC, MAIN and MUSIC pages: fader range, position
// and text on reload, the maximum rule of a fader move, every Enter path
// (mute texts, out of range, huge input, no digits) and the message each
// sends, in every model profile.
#include "page_harness.h"

#include "CDlg1701MAIN.h"
#include "CDlg1701MIC.h"
#include "CDlg1701MUSIC.h"
#include "ModelProfile.h"
#include "ParamIds.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using pagetest::OneByte;
using pagetest::Page;

// Drives the seven volume levels through one table, so a single test body covers three pages. A
// level is stored from 0 upwards, and its dB value is the stored number minus the offset; the
// fader position uses the same dB scale. The tests write the page data, reload or fire a fader or
// Enter action, then compare four views of the same number: field, thumb, text and message. Stored
// 0 is the muted state and shows the profile's mute text instead of a number. Mute words, limits
// and locks are checked against that model.
struct Level {
    const char* name;
    int page;
    int faderId;
    int editId;
    int CVxDATA::*field;
    int offset;
    int faderMax;
    int CVxDATA::*topField;  // null: fixed top 30
    int message;
};

const Level kLevels[] = {
    {"mic volume", PAGE_MIC, 1641, 1042, &CVxDATA::mic_vol, 26, 6, &CVxDATA::mic_maxvol, PARAM_MIC_VOLUME},
    {"mic effect volume", PAGE_MIC, 1642, 1044, &CVxDATA::eff_vol, 30, 0, &CVxDATA::eff_maxvol,
     PARAM_EFFECT_VOLUME},
    {"main volume", PAGE_MAIN, 1819, 1045, &CVxDATA::main_vol, 30, 0, nullptr, PARAM_MAIN_VOLUME},
    {"main music volume", PAGE_MAIN, 1820, 1043, &CVxDATA::main_musicvol, 30, 0, nullptr,
     PARAM_MAIN_MUSIC_VOLUME},
    {"main direct volume", PAGE_MAIN, 1641, 1042, &CVxDATA::main_directvol, 30, 0, nullptr,
     PARAM_MAIN_DIRECT_VOLUME},
    {"main effect volume", PAGE_MAIN, 1642, 1044, &CVxDATA::main_effvol, 30, 0, nullptr,
     PARAM_MAIN_EFFECT_VOLUME},
    {"music volume", PAGE_MUSIC, 1677, 1043, &CVxDATA::music_vol, 30, 0, &CVxDATA::music_maxvol,
     PARAM_MUSIC_VOLUME},
};

// Builds the expected bytes from the data after the action, so the stored field has to be checked
// separately. The effect volume shares its message with the effect type and needs four bytes; the
// other levels go through OneByte.
std::vector<int> MessageOf(const Level& l, CVxDATA& d)
{
    if (l.message == PARAM_EFFECT_VOLUME)
        return {0x57, d.eff_type & 0xFF, 0x17, d.eff_vol & 0xFF};
    return OneByte(l.message, d.*l.field);
}

// The fader wrapper of a level, through the hosted control itself.
struct FaderView {
    // Properties are read by number: 1 is the position, 3 the minimum, 4 the maximum and 5 the
    // enabled state.
    ax::ActiveXControl* c;
    int pos() const { return c->getProperty(1).toInt(); }
    int min() const { return c->getProperty(3).toInt(); }
    int max() const { return c->getProperty(4).toInt(); }
    bool enabled() const { return c->getProperty(5).toInt() != 0; }
};

class Levels : public ::testing::TestWithParam<const ModelProfile*> { };

// The four values cover mute, the lowest audible step, a middle value and 0dB. For the mic volume,
// 12 stored gives 12 - 26, so position -14 and the text "-14dB".
TEST_P(Levels, ReloadShowsRangePositionAndText)
{
    const ModelProfile& prof = *GetParam();
    const QString mute = PageTextsOf(prof).muteText;
    for (const Level& l : kLevels) {
        SCOPED_TRACE(l.name);
        Page p(l.page, prof);
        ASSERT_TRUE(p.ok);
        FaderView f{p.child<ax::ActiveXControl>(l.faderId)};
        ASSERT_NE(f.c, nullptr);
        for (int v : {0, 1, 12, l.offset}) {
            p.d().*l.field = v;
            p.reload();
            EXPECT_EQ(f.min(), -l.offset);
            EXPECT_EQ(f.max(), l.faderMax);
            EXPECT_EQ(f.pos(), v - l.offset);
            // Stored 0 would format as "-26dB" or "-30dB", but the mute text has to replace it.
            EXPECT_EQ(p.edit(l.editId)->text(), v == 0 ? mute : QString::asprintf("%ddB", v - l.offset));
        }
        EXPECT_TRUE(p.sent.empty());
    }
}

// Calls the page's handlers directly with a position, then checks that field, thumb, text and
// message agree. Positions are in dB while the maximum is in stored units: 20 is -6dB for the mic
// volume and -10dB for the others.
TEST_P(Levels, FaderMoveKeepsToTheMaximum)
{
    const ModelProfile& prof = *GetParam();
    const QString mute = PageTextsOf(prof).muteText;
    for (const Level& l : kLevels) {
        SCOPED_TRACE(l.name);
        Page p(l.page, prof);
        ASSERT_TRUE(p.ok);
        // With a stored maximum of 20 (or the fixed 30), a move to the top
        // stops at the maximum and the thumb goes back there.
        const int top = l.topField ? 20 : 30;
        if (l.topField)
            p.d().*l.topField = top;
        p.reload();
        auto* page = p.page;
        // The page has to be chosen before the fader id, because 1641 and 1642 exist on both the
        // MIC and MAIN pages.
        auto move = [&](int pos) {
            if (l.page == PAGE_MIC) {
                auto* mic = static_cast<CDlg1701MIC*>(page);
                l.faderId == 1641 ? mic->OnClickInMicVol(0, pos) : mic->OnClickInEffectVol(0, pos);
            } else if (l.page == PAGE_MAIN) {
                auto* main = static_cast<CDlg1701MAIN*>(page);
                switch (l.faderId) {
                case 1819: main->OnClickInMainVol(0, pos); break;
                case 1820: main->OnClickInMusicVol(0, pos); break;
                case 1641: main->OnClickInDirectVol(0, pos); break;
                default: main->OnClickInEffectVol(0, pos); break;
                }
            } else {
                static_cast<CDlg1701MUSIC*>(page)->OnClickInMusicVol(0, pos);
            }
        };
        FaderView f{p.child<ax::ActiveXControl>(l.faderId)};
        // For the mic volume, position 6 means 6 + 26 = 32 stored, which the maximum cuts to 20.
        // On the MAIN page, position 0 is exactly the fixed 30.
        move(l.faderMax);
        EXPECT_EQ(p.d().*l.field, top);
        EXPECT_EQ(f.pos(), top - l.offset);
        EXPECT_EQ(p.edit(l.editId)->text(), QString::asprintf("%ddB", top - l.offset));
        ASSERT_EQ(p.sent.size(), 1u);
        EXPECT_EQ(p.sent[0].id, l.message);
        EXPECT_EQ(p.sent[0].bytes, MessageOf(l, p.d()));
        // Emptied so that the next size check counts the messages of one move.
        p.sent.clear();
        move(-l.offset);
        EXPECT_EQ(p.d().*l.field, 0);
        EXPECT_EQ(p.edit(l.editId)->text(), mute);
        ASSERT_EQ(p.sent.size(), 1u);
        EXPECT_EQ(p.sent[0].bytes, MessageOf(l, p.d()));
        p.sent.clear();
        // A move below the maximum is stored as it is: 26 - 15 = 11 for the mic volume, 15 for the
        // rest.
        move(-15);
        EXPECT_EQ(p.d().*l.field, l.offset - 15);
        // With a maximum of 0 every move mutes.
        if (l.topField) {
            // No reload follows, so the page has to read the maximum at the time of the move.
            p.d().*l.topField = 0;
            move(l.faderMax);
            EXPECT_EQ(p.d().*l.field, 0);
            EXPECT_EQ(p.edit(l.editId)->text(), mute);
        }
    }
}

// Types each text into each level's box from the same start value. A text with an m in either case
// mutes, even after a number; otherwise the number is taken as dB and limited to 0 and the
// maximum.
TEST_P(Levels, EnterPaths)
{
    const ModelProfile& prof = *GetParam();
    const QString mute = PageTextsOf(prof).muteText;
    struct Case {
        QString text;
        // Returns the expected stored level, or -1 where the text must be refused.
        std::function<int(int offset, int top)> want;
    };
    // With offset 26 and top 24, "-12" gives 14, "5" gives 31 cut to 24, and "-45" gives -19
    // raised to 0. Numbers too long for an int must end at the nearer limit, not wrap.
    const std::vector<Case> cases = {
        {"MUTE", [](int, int) { return 0; }},
        {"mute", [](int, int) { return 0; }},
        {"m", [](int, int) { return 0; }},
        {"-3 m", [](int, int) { return 0; }},
        {mute, [](int, int) { return 0; }},
        {"-12", [](int o, int top) { return std::min(o - 12, top); }},
        {"-12dB", [](int o, int top) { return std::min(o - 12, top); }},
        {"5", [](int o, int top) { return std::min(o + 5, top); }},
        {"-45", [](int, int) { return 0; }},
        // No number: nothing changes, nothing is sent (-1).
        {"abc", [](int, int) { return -1; }},
        {"", [](int, int) { return -1; }},
        {"99999999999999999999", [](int, int top) { return top; }},
        {"-99999999999999999999", [](int, int) { return 0; }},
        {"2147483647", [](int, int top) { return top; }},
    };
    for (const Level& l : kLevels) {
        SCOPED_TRACE(l.name);
        Page p(l.page, prof);
        ASSERT_TRUE(p.ok);
        const int top = l.topField ? 24 : 30;
        if (l.topField)
            p.d().*l.topField = top;
        FaderView f{p.child<ax::ActiveXControl>(l.faderId)};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text.toStdString());
            // No accepted text leads to 7, so an unchanged field proves a refusal and a changed
            // one a commit.
            p.d().*l.field = 7;
            p.reload();
            // Kept because a refused text has to be replaced by the text shown before it.
            const QString shown = p.edit(l.editId)->text();
            p.enter(l.editId, c.text);
            const int want = c.want(l.offset, top);
            if (want < 0) {
                EXPECT_EQ(p.d().*l.field, 7);
                EXPECT_EQ(p.edit(l.editId)->text(), shown);
                EXPECT_TRUE(p.sent.empty());
                continue;
            }
            EXPECT_EQ(p.d().*l.field, want);
            EXPECT_EQ(f.pos(), want - l.offset);
            EXPECT_EQ(p.edit(l.editId)->text(),
                      want == 0 ? mute : QString::asprintf("%ddB", want - l.offset));
            // The loop never clears the list itself; one message per case relies on reload or
            // enter starting from an empty one.
            ASSERT_EQ(p.sent.size(), 1u);
            EXPECT_EQ(p.sent[0].id, l.message);
            EXPECT_EQ(p.sent[0].bytes, MessageOf(l, p.d()));
        }
        // Enter on the mute text shown keeps the level at 0.
        p.d().*l.field = 0;
        p.reload();
        p.enter(l.editId, p.edit(l.editId)->text());
        EXPECT_EQ(p.d().*l.field, 0);
    }
}

TEST_P(Levels, LevelLockDisablesFadersAndEditsOnly)
{
    const ModelProfile& prof = *GetParam();
    for (const Level& l : kLevels) {
        SCOPED_TRACE(l.name);
        Page p(l.page, prof);
        ASSERT_TRUE(p.ok);
        // The MIC page follows mic_lockmask, while MAIN and MUSIC share music_lockmask. Both are
        // references into the page's data, so assigning them changes what the next reload sees.
        BYTE& lock = l.page == PAGE_MIC ? p.d().mic_lockmask : p.d().music_lockmask;
        BYTE& other = l.page == PAGE_MIC ? p.d().music_lockmask : p.d().mic_lockmask;
        FaderView f{p.child<ax::ActiveXControl>(l.faderId)};
        struct Case {
            BYTE own, other;
            bool levels, eq;
        };
        // Bit 0x01 locks the levels and bit 0x02 the EQ, each without the other. The third case
        // sets both bits in the other group's mask and must lock nothing here.
        for (const Case& c : {Case{0x01, 0x00, false, true}, Case{0x02, 0x00, true, false},
                              Case{0x00, 0x03, true, true}, Case{0x00, 0x00, true, true}}) {
            // The casts print the masks as numbers; a BYTE would be streamed as a character.
            SCOPED_TRACE(testing::Message() << int(c.own) << "/" << int(c.other));
            lock = c.own;
            other = c.other;
            p.reload();
            EXPECT_EQ(f.enabled(), c.levels);
            EXPECT_EQ(p.edit(l.editId)->isEnabled(), c.levels);
            EXPECT_EQ(f.c->focusPolicy() != Qt::NoFocus, c.levels);
            // The gain box stands for the EQ group, to show that the level lock leaves it alone.
            EXPECT_EQ(p.edit(IDC_GAIN_EDIT)->isEnabled(), c.eq);
        }
        // A key on the locked fader fires its event; the page takes nothing.
        lock = 0x01;
        // Stored 10 lies away from both ends, so a step either up or down would show.
        p.d().*l.field = 10;
        p.reload();
        QTest::keyClick(f.c, Qt::Key_Up);
        QTest::keyClick(f.c, Qt::Key_Down);
        EXPECT_EQ(p.d().*l.field, 10);
        EXPECT_TRUE(p.sent.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(EachProfile, Levels,
                         ::testing::Values(&kProfileVeltro11, &kProfileOrvane10, &kProfileVeltro12),
                         [](const testing::TestParamInfo<const ModelProfile*>& i) {
                             // The name becomes part of the test name, so gtest needs it unique
                             // and made of letters, digits and underscores.
                             return std::string(i.param->buildName);
                         });

}  // namespace
