// The centre page on the channel page template: controls made from the
// dialog's records, reload from the data model, every edit written into the
// model and sent as the right message, lock-byte enabling, the keyboard
// rules, page switching, feedback and bypass, and a picture of the page.
#include "CDlg1701Center.h"

#include "CTabViewCtrl.h"
#include "CVxMICView.h"
#include "FreqTables.h"
#include "LinkGlobals.h"
#include "ModelProfile.h"
#include "ParamIds.h"
#include "AppServices.h"
#include "ShellTestSupport.h"
#include "page_harness.h"
#include "activex/ActiveXControl.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Puts the centre page through its handlers, edits, keys and mouse, and compares the model, the
// message bytes and the controls. Most tests write model fields, call OnSetActive to load them
// into the controls, empty the message record, act and then compare; in another order the controls
// would be stale or older messages would be counted. Gains are stored as 128 plus tenths of a
// decibel, frequencies as table indexes and levels as decibels plus 30, with 0 meaning mute. Later
// tests put the page in its container, drag a marker and build a page without registered modules.
class CenterPage : public pagetest::PageTest<CDlg1701Center> {
public:
    CenterPage() : PageTest(PAGE_CENTER, Settings()) { }

    QComboBox* typeCombo() const { return child<QComboBox>(1490); }
    QComboBox* feedback() const { return child<QComboBox>(IDC_FEEDBACK_COMBO); }
    // Band message of the centre page for the current band.
    std::vector<int> bandMessage() const
    {
        const CVxDATA& x = m_page.doc->m_data;
        // The message is built from the model as it stands at the call, so it must be asked for
        // after the action under test. A frequency index can exceed one byte and goes out high
        // byte first: 394 becomes 1 and 138.
        const int k = x.center_eqcur;
        return {0x59,
                0x40,
                k,
                x.center_eqgain[k],
                x.center_eqtype[k],
                x.center_eqbw[k],
                x.center_eqfreq[k] >> 8,
                x.center_eqfreq[k] & 0xFF};
    }

    // The modules registered as an installation registers them.
    static pagetest::PageSettings Settings()
    {
        pagetest::PageSettings s;
        s.hostWidth = 1000;
        s.registerModules = true;
        s.searchDescendants = true;
        return s;
    }
};

TEST_F(CenterPage, ControlsComeFromTheDialogRecordsAtTheirPlaces)
{
    struct Place {
        int id;
        QRect rect;
    };
    // The tab bar sits two pixels higher in this profile, 280 instead of 282. The comparison is by
    // address, so it asks whether the current profile is that very object.
    const bool orvane = &kCurrentProfile == &kProfileOrvane10;
    const Place places[] = {
        {1746, orvane ? QRect(0, 280, 35, 388) : QRect(0, 282, 35, 388)},
        {1731, QRect(90, 210, 32, 24)},
        {IDC_BYPASS_LABEL, QRect(83, 245, 50, 20)},
        {IDC_FEEDBACK_COMBO, QRect(845, 335, 80, 16)},
        {IDC_SET0DB, QRect(465, 653, 73, 30)},
        {IDC_GAIN_EDIT, QRect(478, 457, 54, 18)},
        {1684, QRect(488, 481, 38, 171)},
        {IDC_RANGE_MIN, QRect(405, 312, 54, 14)},
        {IDC_RANGE_MAX, QRect(540, 312, 54, 14)},
        {1691, QRect(400, 332, 190, 22)},
        {1693, QRect(610, 332, 190, 22)},
        {1612, QRect(60, 320, 304, 70)},
        {1550, QRect(135, 455, 54, 18)},
        {1682, QRect(155, 483, 39, 169)},
        {1553, QRect(285, 457, 54, 18)},
        {1683, QRect(301, 479, 44, 195)},
        {1492, QRect(90, 55, 840, 230)},
    };
    for (const Place& p : places) {
        // Looking the control up as a plain QWidget covers the ordinary Qt controls and the hosted
        // ones alike.
        QWidget* w = child<QWidget>(p.id);
        ASSERT_NE(w, nullptr) << p.id;
        EXPECT_EQ(w->geometry(), p.rect) << p.id;
    }
    EXPECT_EQ(page->GraphOrigin(), QPoint(130, 64));
    // This control exists and keeps its rectangle but is not shown.
    EXPECT_FALSE(child<QWidget>(1492)->isVisible());

    // Each hosted control carries its own stored properties.
    ASSERT_TRUE(page->BandList().IsAttached());
    EXPECT_EQ(page->BandList().GetCountlist(), 3);
    EXPECT_TRUE(page->BandList().GetSelflag());
    EXPECT_EQ(page->DirectFader().GetCtrltype(), 4);
    EXPECT_EQ(page->EffectFader().GetCtrltype(), 2);
    // The fader counts tenths of a decibel around zero, so these limits are -12.0 and +12.0 dB,
    // stored in the model as 8 and 248.
    EXPECT_EQ(page->GainFader().GetMin(), -120);
    EXPECT_EQ(page->GainFader().GetMax(), 120);
    EXPECT_EQ(page->BwFader().GetMin(), 2);
    EXPECT_EQ(page->BwFader().GetMax(), 41);
    // The type combo's four items are the dialog's.
    ASSERT_EQ(typeCombo()->count(), 4);
    EXPECT_EQ(typeCombo()->itemText(0), QStringLiteral("PEQ"));
    EXPECT_EQ(feedback()->count(), 6);
    EXPECT_EQ(child<QLabel>(IDC_BYPASS_LABEL)->text(), PageTexts().bypassLabel);
    for (int id : {int(IDC_GAIN_EDIT), int(IDC_BW_EDIT), int(IDC_FREQ_EDIT), 1550, 1553})
        EXPECT_EQ(edit(id)->maxLength(), 10) << id;
}

TEST_F(CenterPage, OnSetActiveReloadsEverythingFromTheModel)
{
    // Each band gets different values, so a control filled from the wrong band shows up. Band 1 is
    // current and is a low shelf, which also decides the frequency range expected below.
    d().center_eqcur = 1;
    d().center_eqtype[1] = 2;
    d().center_eqfreq[1] = 100;
    // This is 93 in the model, 35 tenths below zero, and must read "-3.5dB" in the edit and put
    // the fader at -35.
    d().center_eqgain[1] = 128 - 35;
    d().center_eqbw[1] = 20;
    d().center_eqtype[0] = 0, d().center_eqgain[0] = 138, d().center_eqfreq[0] = 238, d().center_eqbw[0] = 10;
    d().center_eqtype[2] = 3, d().center_eqgain[2] = 128, d().center_eqfreq[2] = 394, d().center_eqbw[2] = 41;
    d().center_directvol = 0;
    d().center_effvol = 24;
    d().fbk_level = 3;
    page->OnSetActive();

    EXPECT_EQ(typeCombo()->currentIndex(), 2);
    EXPECT_EQ(edit(IDC_FREQ_EDIT)->text(), QString::fromLatin1(FreqTextTable[100]));
    EXPECT_EQ(edit(IDC_GAIN_EDIT)->text(), QStringLiteral("-3.5dB"));
    EXPECT_EQ(edit(IDC_BW_EDIT)->text(), BwCodeToText(20));
    // A low shelf may lie between index 35 and 238. The labels and the fader must follow the type
    // of the current band, not the full range up to 394.
    EXPECT_EQ(page->FreqFader().GetMin(), 35);
    EXPECT_EQ(page->FreqFader().GetMax(), 238);
    EXPECT_EQ(page->FreqFader().GetPos(), 100);
    EXPECT_EQ(page->GainFader().GetPos(), -35);
    EXPECT_EQ(child<QLabel>(IDC_RANGE_MIN)->text(), QStringLiteral("20.0Hz"));
    EXPECT_EQ(child<QLabel>(IDC_RANGE_MAX)->text(), QStringLiteral("1.0kHz"));
    EXPECT_EQ(page->BandList().GetPoscur(), 1);
    // The list takes one string for all bands, with a # after every entry, the last included. The
    // gains 138, 93 and 128 give 1.0, -3.5 and 0.0 dB.
    EXPECT_EQ(page->BandList().GetGain(), QStringLiteral("1.0dB#-3.5dB#0.0dB#"));
    EXPECT_EQ(page->BandList().GetFreq(),
              QStringLiteral("%1#%2#%3#").arg(FreqTextTable[238], FreqTextTable[100], FreqTextTable[394]));
    EXPECT_EQ(page->BandList().GetType(),
              QStringLiteral("%1#%2#%3#")
                  .arg(QString::fromUtf8(EqTypeText[0]), QString::fromUtf8(EqTypeText[2]),
                       QString::fromUtf8(EqTypeText[3])));
    EXPECT_EQ(page->BandList().GetBandwidth(),
              BwCodeToText(10) + "#" + BwCodeToText(20) + "#" + BwCodeToText(41) + "#");
    // Level 0 is shown as the mute text and not as -30dB, although the fader does go to -30. Level
    // 24 gives -6 in both the text and the fader.
    EXPECT_EQ(edit(1550)->text(), PageTexts().muteText);
    EXPECT_EQ(edit(1553)->text(), QStringLiteral("-6dB"));
    EXPECT_EQ(page->DirectFader().GetPos(), -30);
    EXPECT_EQ(page->EffectFader().GetPos(), -6);
    EXPECT_EQ(feedback()->currentIndex(), 3);
    EXPECT_TRUE(child<QLabel>(IDC_FEEDBACK_LAMP)->isVisible());
    EXPECT_EQ(child<QLabel>(IDC_FEEDBACK_LAMP)->geometry(), QRect(829, 293, 112, 36));
    // Reloading sends nothing.
    EXPECT_TRUE(sent.empty());
}

TEST_F(CenterPage, BandEditsWriteTheModelAndSendTheBandMessage)
{
    struct Case {
        const char* name;
        int type, freq, gain, bw;  // band 0 before
        std::function<void(CenterPage&)> act;
        int wantType, wantFreq, wantGain, wantBw;
    };
    // Setting the index from code is followed by an explicit call of the handler. If setting it
    // also ran the handler, the check for exactly one message would fail.
    auto selType = [](int t) {
        return [t](CenterPage& f) {
            f.typeCombo()->setCurrentIndex(t);
            f.page->OnSelChangeBandType();
        };
    };
    // The typed gains show the rounding: -3.25 dB loses its last digit towards zero and becomes
    // -3.2, stored as 96, and -0.05 becomes 0, stored as 128. A frequency outside the type's range
    // goes to the nearer end: 100 on a high shelf becomes 238, and so does 390 on a low shelf.
    // Going from a shelf to PEQ widens the range, so 300 stays.
    const std::vector<Case> cases = {
        {"PEQ at 100 to high shelf moves to 1 kHz", 0, 100, 128, 20, selType(1), 1, 238, 128, 20},
        {"index 300 to low shelf moves to 1 kHz", 0, 300, 128, 20, selType(2), 2, 238, 128, 20},
        {"index 300 to flat keeps its place", 0, 300, 140, 20, selType(3), 3, 300, 140, 20},
        {"high shelf at 300 to PEQ keeps 300", 1, 300, 128, 20, selType(0), 0, 300, 128, 20},
        {"gain fader", 0, 200, 128, 20, [](CenterPage& f) { f.page->OnClickInGain(0, -35); }, 0, 200, 93, 20},
        {"freq fader inside range", 0, 200, 128, 20, [](CenterPage& f) { f.page->OnClickInFreq(0, 150); }, 0,
         150, 128, 20},
        {"freq fader below a high shelf's range", 1, 300, 128, 20,
         [](CenterPage& f) { f.page->OnClickInFreq(0, 100); }, 1, 238, 128, 20},
        {"freq fader above a low shelf's range", 2, 100, 128, 20,
         [](CenterPage& f) { f.page->OnClickInFreq(0, 390); }, 2, 238, 128, 20},
        {"bandwidth fader", 0, 200, 128, 20, [](CenterPage& f) { f.page->OnClickInBandwidth(0, 30); }, 0, 200,
         128, 30},
        {"bandwidth fader below 2", 0, 200, 128, 20, [](CenterPage& f) { f.page->OnClickInBandwidth(0, 0); },
         0, 200, 128, 2},
        {"bandwidth fader beyond 41", 0, 200, 128, 20,
         [](CenterPage& f) { f.page->OnClickInBandwidth(0, 100); }, 0, 200, 128, 41},
        {"SET 0dB on a 0 dB band still sends", 0, 200, 128, 20,
         [](CenterPage& f) { f.page->OnBnClickedSet0dB(); }, 0, 200, 128, 20},
        {"SET 0dB", 0, 200, 60, 20, [](CenterPage& f) { f.page->OnBnClickedSet0dB(); }, 0, 200, 128, 20},
        {"gain 15 limits to +12", 0, 200, 128, 20, [](CenterPage& f) { f.enter(IDC_GAIN_EDIT, "15"); }, 0,
         200, 248, 20},
        {"gain -0.05 rounds up to 0", 0, 200, 100, 20, [](CenterPage& f) { f.enter(IDC_GAIN_EDIT, "-0.05"); },
         0, 200, 128, 20},
        {"gain -3.25 rounds up to -3.2", 0, 200, 128, 20,
         [](CenterPage& f) { f.enter(IDC_GAIN_EDIT, "-3.25dB"); }, 0, 200, 96, 20},
        {"gain -99 limits to -12", 0, 200, 128, 20, [](CenterPage& f) { f.enter(IDC_GAIN_EDIT, "-99"); }, 0,
         200, 8, 20},
        {"gain text without a number changes nothing", 0, 200, 150, 20,
         [](CenterPage& f) { f.enter(IDC_GAIN_EDIT, "abc"); }, 0, 200, 150, 20},
        {"frequency 30000 gives 394", 0, 200, 128, 20, [](CenterPage& f) { f.enter(IDC_FREQ_EDIT, "30000"); },
         0, 394, 128, 20},
        {"frequency 10 gives 35", 0, 200, 128, 20, [](CenterPage& f) { f.enter(IDC_FREQ_EDIT, "10"); }, 0, 35,
         128, 20},
        {"frequency 10 on a high shelf gives 238", 1, 300, 128, 20,
         [](CenterPage& f) { f.enter(IDC_FREQ_EDIT, "10"); }, 1, 238, 128, 20},
        {"frequency 1.5k", 0, 200, 128, 20, [](CenterPage& f) { f.enter(IDC_FREQ_EDIT, "1.5k"); }, 0,
         FreqToIndex(1500), 128, 20},
        {"frequency k5 without a number changes nothing", 0, 200, 128, 20,
         [](CenterPage& f) { f.enter(IDC_FREQ_EDIT, "k5"); }, 0, 200, 128, 20},
        {"frequency abc without a number changes nothing", 0, 200, 128, 20,
         [](CenterPage& f) { f.enter(IDC_FREQ_EDIT, "abc"); }, 0, 200, 128, 20},
        {"bandwidth without a number changes nothing", 0, 200, 128, 20,
         [](CenterPage& f) { f.enter(IDC_BW_EDIT, "oct"); }, 0, 200, 128, 20},
        {"frequency 20.2K", 0, 200, 128, 20, [](CenterPage& f) { f.enter(IDC_FREQ_EDIT, " 20.2K"); }, 0, 394,
         128, 20},
        {"frequency 21 gives 35", 0, 200, 128, 20, [](CenterPage& f) { f.enter(IDC_FREQ_EDIT, "21"); }, 0, 35,
         128, 20},
        {"bandwidth 0.5 oct", 0, 200, 128, 20, [](CenterPage& f) { f.enter(IDC_BW_EDIT, "  0.5 oct"); }, 0,
         200, 128, OctToBwCode(0.5)},
        {"bandwidth beyond the table", 0, 200, 128, 20, [](CenterPage& f) { f.enter(IDC_BW_EDIT, "9"); }, 0,
         200, 128, OctToBwCode(3.595)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every field of the band is set again for each case, so no case depends on what the one
        // before it left behind.
        d().center_eqcur = 0;
        d().center_eqtype[0] = c.type;
        d().center_eqfreq[0] = c.freq;
        d().center_eqgain[0] = c.gain;
        d().center_eqbw[0] = c.bw;
        // The reload brings the edits and faders in line with the fields just written; the action
        // then starts from a page that agrees with the model.
        page->OnSetActive();
        sent.clear();
        c.act(*this);
        EXPECT_EQ(d().center_eqtype[0], c.wantType);
        EXPECT_EQ(d().center_eqfreq[0], c.wantFreq);
        EXPECT_EQ(d().center_eqgain[0], c.wantGain);
        EXPECT_EQ(d().center_eqbw[0], c.wantBw);
        // The words in the case's name choose the check: a name with "without a number" expects no
        // message at all. Renaming a case can therefore change what is tested.
        if (std::string(c.name).find("without a number") != std::string::npos) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        // One message is expected even when the value does not change, as with SET 0dB on a band
        // already at 0 dB.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, PARAM_CENTER_EQ_BAND);
        EXPECT_EQ(sent[0].bytes, bandMessage());
        // The editor and the list show what the model holds.
        EXPECT_EQ(edit(IDC_FREQ_EDIT)->text(), QString::fromLatin1(FreqTextTable[c.wantFreq]));
        // The stored gain is turned back into text, for example 96 into "-3.2dB" and 248 into
        // "12.0dB".
        EXPECT_EQ(edit(IDC_GAIN_EDIT)->text(), QString::asprintf("%.1fdB", (c.wantGain - 128) / 10.0));
        EXPECT_EQ(edit(IDC_BW_EDIT)->text(), BwCodeToText(c.wantBw));
        // Band 0 is the first entry of the list's string, so comparing the beginning is enough.
        EXPECT_TRUE(
            page->BandList().GetGain().startsWith(QString::asprintf("%.1fdB#", (c.wantGain - 128) / 10.0)));
        EXPECT_TRUE(page->BandList().GetFreq().startsWith(QString::fromLatin1(FreqTextTable[c.wantFreq])));
    }
}

TEST_F(CenterPage, TypeChangeSetsTheRangeAndEnablesByType)
{
    struct Case {
        int type;
        int lo, hi;
        const char* loText;
        const char* hiText;
        bool gainOn, bwOn;
    };
    // On the two shelf types the bandwidth stays usable only under this profile rule. PEQ has it
    // on and flat has it off in either case.
    const bool byType = kCurrentProfile.bandWidthRule == BandWidthRule::ByFilterType;
    // The label texts depend on the type and not just on the index: 238 reads "1.0k" as the lower
    // end of a high shelf but "1.0kHz" as the upper end of a low shelf.
    const Case cases[] = {
        {0, 35, 394, "20.0Hz", "20.0kHz", true, true},
        {1, 238, 394, "1.0k", "20.0k", true, byType},
        {2, 35, 238, "20.0Hz", "1.0kHz", true, byType},
        {3, 35, 394, "20.0Hz", "20.0kHz", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        d().center_eqcur = 0;
        // Index 238 lies within the range of all four types, at the very edge for both shelves, so
        // no change of type has to move it.
        d().center_eqfreq[0] = 238;
        d().center_eqbw[0] = 20;
        typeCombo()->setCurrentIndex(c.type);
        page->OnSelChangeBandType();
        EXPECT_EQ(page->FreqMin(), c.lo);
        EXPECT_EQ(page->FreqMax(), c.hi);
        // The minimum stays below the maximum on every type.
        EXPECT_LT(page->FreqFader().GetMin(), page->FreqFader().GetMax());
        EXPECT_EQ(page->FreqFader().GetMin(), c.lo);
        EXPECT_EQ(page->FreqFader().GetMax(), c.hi);
        EXPECT_EQ(child<QLabel>(IDC_RANGE_MIN)->text(), QString::fromLatin1(c.loText));
        EXPECT_EQ(child<QLabel>(IDC_RANGE_MAX)->text(), QString::fromLatin1(c.hiText));
        EXPECT_EQ(edit(IDC_GAIN_EDIT)->isEnabled(), c.gainOn);
        EXPECT_EQ(edit(IDC_FREQ_EDIT)->isEnabled(), c.gainOn);
        EXPECT_EQ(child<QPushButton>(IDC_SET0DB)->isEnabled(), c.gainOn);
        EXPECT_EQ(page->GainFader().GetCtrlenable(), c.gainOn);
        EXPECT_EQ(edit(IDC_BW_EDIT)->isEnabled(), c.bwOn);
        // When the bandwidth is off, its fader is parked at 100, beyond its normal end of 41,
        // while the model keeps the stored 20. Whoever reads the fader back in that state would
        // get a wrong bandwidth.
        EXPECT_EQ(page->BwFader().GetPos(), c.bwOn ? d().center_eqbw[0] : 100);
        // A disabled bandwidth still shows its stored text.
        EXPECT_EQ(edit(IDC_BW_EDIT)->text(), BwCodeToText(d().center_eqbw[0]));
    }
}

TEST_F(CenterPage, BandListRowSelectsTheBandWithoutSending)
{
    d().center_eqgain[2] = 150;
    // 150 is 22 tenths above 128, so the edit must show "2.2dB" once band 2 is current.
    page->OnClickInBandList(2);
    EXPECT_EQ(d().center_eqcur, 2);
    EXPECT_EQ(edit(IDC_GAIN_EDIT)->text(), QStringLiteral("2.2dB"));
    EXPECT_TRUE(sent.empty());
    // The list event of the control leads to the same handler.
    ax::ActiveXControl* list = page->findChild<ax::ActiveXControl*>(QStringLiteral("1612"));
    ASSERT_NE(list, nullptr);
    QMetaObject::invokeMethod(list, [&] { page->OnClickInBandList(1); });
    EXPECT_EQ(d().center_eqcur, 1);
    EXPECT_TRUE(sent.empty());
}

TEST_F(CenterPage, LockBytesEnableTheirGroups)
{
    struct Case {
        BYTE mic, music;
        bool levels, eq, fbk;
    };
    // Three bits of the mic byte matter here: 0x01 locks the levels, 0x02 the equalizer and 0x08
    // the feedback list. 0x0B is the three together.
    const Case cases[] = {
        {0x00, 0x00, true, true, true},
        {0x01, 0x00, false, true, true},
        {0x02, 0x00, true, false, true},
        {0x08, 0x00, true, true, false},
        {0x0B, 0x00, false, false, false},
        {0x00, 0xFF, true, true, true},  // the music byte is not this page's
    };
    for (const Case& c : cases) {
        // The bytes are converted to int because a stream would print them as characters.
        SCOPED_TRACE(testing::Message() << int(c.mic) << "/" << int(c.music));
        d().mic_lockmask = c.mic;
        d().music_lockmask = c.music;
        d().center_eqcur = 0;
        // Type 0 enables every equalizer control, so whatever is found disabled here comes from
        // the lock and not from the filter type.
        d().center_eqtype[0] = 0;
        page->OnSetActive();
        EXPECT_EQ(edit(1550)->isEnabled(), c.levels);
        EXPECT_EQ(edit(1553)->isEnabled(), c.levels);
        EXPECT_EQ(page->DirectFader().GetCtrlenable(), c.levels);
        EXPECT_EQ(page->EffectFader().GetCtrlenable(), c.levels);
        EXPECT_EQ(typeCombo()->isEnabled(), c.eq);
        EXPECT_EQ(edit(IDC_GAIN_EDIT)->isEnabled(), c.eq);
        EXPECT_EQ(edit(IDC_FREQ_EDIT)->isEnabled(), c.eq);
        EXPECT_EQ(edit(IDC_BW_EDIT)->isEnabled(), c.eq);
        EXPECT_EQ(page->FreqFader().GetCtrlenable(), c.eq ? 1 : 0);
        EXPECT_EQ(child<QPushButton>(IDC_SET0DB)->isEnabled(), c.eq);
        EXPECT_EQ(feedback()->isEnabled(), c.fbk);
        // Never disabled: the bypass button, the tab bar and the centre's band list.
        EXPECT_TRUE(child<QPushButton>(1731)->isEnabled());
        EXPECT_TRUE(child<QWidget>(1746)->isEnabled());
        EXPECT_TRUE(child<QWidget>(1612)->isEnabled());
    }
    // Bypass still works with the EQ locked.
    d().mic_lockmask = 0x02;
    // A lock written into the model takes effect on the controls at the reload.
    page->OnSetActive();
    sent.clear();
    QTest::mouseClick(child<QPushButton>(1731), Qt::LeftButton);
    EXPECT_EQ(d().center_eqbypass, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, PARAM_CENTER_EQ_BYPASS);
}

TEST_F(CenterPage, LevelsFromFadersAndEdits)
{
    struct Case {
        const char* name;
        int maxvol;
        std::function<void(CenterPage&)> act;
        // Both levels start at 10, and -1 stands for a level that must still be 10 afterwards.
        int wantDirect, wantEffect;  // -1: unchanged
        int wantId;
        int editId;
        QString wantText;
    };
    const QString mute = PageTexts().muteText;
    // The direct level is held to center_maxvol: a typed -3 means 27, which is cut to 24 and shown
    // as "-6dB". The effect level ignores that maximum and stops at 30, so a typed 5 gives "0dB".
    // Anything at or below -30, and a text with an m in it, ends at 0 and shows the mute text.
    const std::vector<Case> cases = {
        {"direct fader over the maximum", 24,
         [](CenterPage& f) {
             // The fader is moved first, where a drag would leave it. The position check at the
             // end then proves that the page pulls it back from 0 to -6.
             f.page->DirectFader().SetPos(0);
             f.page->OnClickInDirectVol(0, 0);
         },
         24, -1, PARAM_CENTER_DIRECT_VOLUME, 1550, "-6dB"},
        {"direct fader at the bottom", 24,
         [](CenterPage& f) {
             f.page->DirectFader().SetPos(-30);
             f.page->OnClickInDirectVol(0, -30);
         },
         0, -1, PARAM_CENTER_DIRECT_VOLUME, 1550, mute},
        {"effect fader at the bottom", 24, [](CenterPage& f) { f.page->OnClickInEffectVol(0, -30); }, -1, 0,
         PARAM_CENTER_EFFECT_VOLUME, 1553, mute},
        {"effect fader at the top ignores the maximum", 10,
         [](CenterPage& f) { f.page->OnClickInEffectVol(0, 0); }, -1, 30, PARAM_CENTER_EFFECT_VOLUME, 1553,
         "0dB"},
        {"effect 5 limits to 30", 24, [](CenterPage& f) { f.enter(1553, "5"); }, -1, 30,
         PARAM_CENTER_EFFECT_VOLUME, 1553, "0dB"},
        {"effect -12", 24, [](CenterPage& f) { f.enter(1553, "-12dB"); }, -1, 18, PARAM_CENTER_EFFECT_VOLUME,
         1553, "-12dB"},
        {"direct -3 over the maximum", 24, [](CenterPage& f) { f.enter(1550, "-3"); }, 24, -1,
         PARAM_CENTER_DIRECT_VOLUME, 1550, "-6dB"},
        {"direct -99 limits to 0", 24, [](CenterPage& f) { f.enter(1550, "-99"); }, 0, -1,
         PARAM_CENTER_DIRECT_VOLUME, 1550, mute},
        {"direct with an m mutes", 24, [](CenterPage& f) { f.enter(1550, "-5 m"); }, 0, -1,
         PARAM_CENTER_DIRECT_VOLUME, 1550, mute},
        {"effect MUTE keeps 0", 24, [mute](CenterPage& f) { f.enter(1553, mute); }, -1, 0,
         PARAM_CENTER_EFFECT_VOLUME, 1553, mute},
        {"direct mute text keeps 0", 24, [mute](CenterPage& f) { f.enter(1550, mute); }, 0, -1,
         PARAM_CENTER_DIRECT_VOLUME, 1550, mute},
        {"direct huge number limits to the maximum", 24,
         [](CenterPage& f) { f.enter(1550, "99999999999999"); }, 24, -1, PARAM_CENTER_DIRECT_VOLUME, 1550,
         "-6dB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d().center_maxvol = c.maxvol;
        d().center_directvol = 10;
        d().center_effvol = 10;
        page->OnSetActive();
        sent.clear();
        c.act(*this);
        EXPECT_EQ(d().center_directvol, c.wantDirect < 0 ? 10 : c.wantDirect);
        EXPECT_EQ(d().center_effvol, c.wantEffect < 0 ? 10 : c.wantEffect);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, c.wantId);
        const int value = c.wantId == PARAM_CENTER_DIRECT_VOLUME ? d().center_directvol : d().center_effvol;
        // A level message is three bytes: the id's high byte, its low byte and the stored level.
        EXPECT_EQ(sent[0].bytes, (std::vector<int>{c.wantId >> 8, c.wantId & 0xFF, value}));
        EXPECT_EQ(edit(c.editId)->text(), c.wantText);
        if (c.wantId == PARAM_CENTER_DIRECT_VOLUME) {
            // The fader has to agree with the limited value and not with what was asked for: level
            // 24 stands at -6, level 0 at -30.
            EXPECT_EQ(page->DirectFader().GetPos(), value - 30);
        }
    }
}

TEST_F(CenterPage, KeyboardRules)
{
    // Enter on a control that is none of the edits does nothing, consumed.
    d().center_eqgain[0] = 100;
    page->OnSetActive();
    QComboBox* combo = feedback();
    combo->setFocus();
    // The event is sent by hand so that its accepted flag can be read afterwards. An unaccepted
    // key would travel on to the parent widget.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(QCoreApplication::sendEvent(combo, &enter) && enter.isAccepted());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(d().center_eqgain[0], 100);

    // Home and End never move the caret.
    QLineEdit* e = edit(IDC_FREQ_EDIT);
    e->setFocus();
    e->setText(QStringLiteral("1234"));
    // setText leaves the caret at the end, so it has to be placed afterwards. Position 2 is
    // neither end, which lets a move by Home or End be noticed.
    e->setCursorPosition(2);
    QTest::keyClick(e, Qt::Key_Home);
    EXPECT_EQ(e->cursorPosition(), 2);
    QTest::keyClick(e, Qt::Key_End);
    EXPECT_EQ(e->cursorPosition(), 2);
    // Other keys still edit.
    QTest::keyClick(e, Qt::Key_5);
    // The digit goes in at the unmoved caret, between 12 and 34.
    EXPECT_EQ(e->text(), QStringLiteral("12534"));
}

TEST_F(CenterPage, FeedbackLevelAndIndicator)
{
    struct Case {
        int choose;
        int want;
        bool lamp;
    };
    // The order switches the indicator on, off and on again, so an indicator that never changes
    // cannot pass.
    const Case cases[] = {{3, 3, true}, {0, 0, false}, {5, 5, true}, {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choose);
        sent.clear();
        feedback()->setCurrentIndex(c.choose);
        page->OnSelChangeFeedback();
        EXPECT_EQ(d().fbk_level, c.want);
        ASSERT_EQ(sent.size(), 1u);
        // The level itself is the third byte; the first two are the same for every level.
        EXPECT_EQ(sent[0].bytes, (std::vector<int>{0x53, 0x19, c.want}));
        EXPECT_EQ(child<QLabel>(IDC_FEEDBACK_LAMP)->isVisible(), c.lamp);
    }
    // No selection counts as off.
    feedback()->setCurrentIndex(-1);
    page->OnSelChangeFeedback();
    EXPECT_EQ(d().fbk_level, 0);
    // A stored level outside 0..5 shows no item and the indicator.
    d().fbk_level = 9;
    // The 9 matches none of the six entries, so nothing is selected, yet the indicator goes by the
    // level being other than 0 and is lit.
    page->OnSetActive();
    EXPECT_EQ(feedback()->currentIndex(), -1);
    EXPECT_TRUE(child<QLabel>(IDC_FEEDBACK_LAMP)->isVisible());
}

TEST_F(CenterPage, BypassTogglesAndRestoresTheCurve)
{
    d().center_eqtype[0] = 0;
    d().center_eqgain[0] = 200;
    d().center_eqfreq[0] = 200;
    page->OnSetActive();
    // The copy keeps the picture as it is now, whatever the page later paints into its own image.
    // A gain of 200 is +7.2 dB, so the curve differs clearly from a flat one.
    const QImage before = page->GraphImage().copy();
    const int gain = d().center_eqgain[0];
    page->OnBnClickedBypass();
    EXPECT_EQ(d().center_eqbypass, 1);
    const QImage flat = page->GraphImage().copy();
    EXPECT_NE(flat, before);
    page->OnBnClickedBypass();
    EXPECT_EQ(d().center_eqbypass, 0);
    // The image must return pixel for pixel. That works because bypass leaves the band's settings
    // alone, as the gain check at the end confirms.
    EXPECT_EQ(page->GraphImage(), before);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes, (std::vector<int>{0x60, 0x40, 1}));
    EXPECT_EQ(sent[1].bytes, (std::vector<int>{0x60, 0x40, 0}));
    EXPECT_EQ(d().center_eqgain[0], gain);
}

// A container that only notes which page it was asked to show.
class RecordingContainer : public PageContainerPart {
public:
    // The widget gets the view as its parent, which deletes it; the container itself keeps a plain
    // pointer.
    explicit RecordingContainer(QWidget* view) : m_w(new QWidget(view)) { }
    QWidget* Widget() override { return m_w; }
    bool CreatePages() override { return true; }
    void SelectPage(int index) override { selected.push_back(index); }
    void RefreshCurrentPage() override { }
    // The container is created by the factory and handed over, so the test never holds it. The
    // record is static to be reachable from there, and has to be emptied before each use.
    static inline std::vector<int> selected;

private:
    QWidget* m_w;
};

TEST_F(CenterPage, TabBarSwitchesThroughTheMainView)
{
    TempSettings settings;
    RecordingContainer::selected.clear();
    AppServices services;
    // The factory must be in place before the view is made, since the view receives the services
    // in its constructor.
    services.parts.makePageContainer = [](QWidget* v) { return std::make_unique<RecordingContainer>(v); };
    CVxMICView view(m_page.doc.get(), services);
    view.OnInitialUpdate();
    // The page is given no view by the test, so the tab click has to reach this one through the
    // program's main view.
    ASSERT_EQ(GetMainView(), &view);
    struct Case {
        int tab;
        std::vector<int> want;
    };
    // Tab n asks for page n - 1: tab 1 gives page 0 and tab 5 gives page 4. Tab 3, the number also
    // passed as the first argument, and tab 0 ask for nothing.
    const Case cases[] = {{1, {0}}, {2, {1}}, {3, {}}, {0, {}}, {4, {3}}, {5, {4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        RecordingContainer::selected.clear();
        page->OnClickInTabBar(3, c.tab);
        EXPECT_EQ(RecordingContainer::selected, c.want);
    }
}

TEST_F(CenterPage, ScreenshotOfThePage)
{
    d().center_eqcur = 1;
    d().center_eqtype[0] = 2, d().center_eqfreq[0] = 80, d().center_eqgain[0] = 170, d().center_eqbw[0] = 20;
    d().center_eqtype[1] = 0, d().center_eqfreq[1] = 250, d().center_eqgain[1] = 90, d().center_eqbw[1] = 15;
    d().center_eqtype[2] = 1, d().center_eqfreq[2] = 330, d().center_eqgain[2] = 150, d().center_eqbw[2] = 20;
    d().center_directvol = 24;
    d().center_effvol = 12;
    d().fbk_level = 2;
    for (int lang : {LANG_CHS, LANG_ENG}) {
        ver_lang = static_cast<APPLANG>(lang);
        // The reload after the change of language brings the page's texts up to date before the
        // picture is taken.
        page->OnSetActive();
        const QPixmap shot = page->grab();
        ASSERT_FALSE(shot.isNull());
        // The graph's well is the dark graph ground, the panel its own colour.
        const QImage img = shot.toImage();
        EXPECT_NE(img.pixelColor(5, 5), img.pixelColor(200, 150));
        // The environment variable comes first, then the folder built into the program. With
        // neither, no file is written and only the colour check counts.
        QByteArray dir = qgetenv("TEST_ARTIFACTS");
#ifdef SONVARA_ARTIFACTS_DIR
        if (dir.isEmpty())
            dir = SONVARA_ARTIFACTS_DIR;
#endif
        if (!dir.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(dir));
            shot.save(QString::fromLocal8Bit(dir) + (lang == LANG_ENG
                                                         ? QStringLiteral("/page_center_en.png")
                                                         : QStringLiteral("/page_center_zh.png")));
        }
    }
    ver_lang = LANG_CHS;
}

}  // namespace

namespace {

TEST_F(CenterPage, ContainerHoldsTheCentrePageAndReloadsItOnEverySwitch)
{
    // The container builds pages of its own, separate from the fixture's page. Its centre page
    // must still show the values written through d(), so both work on the same document.
    QWidget holder;
    holder.resize(1024, 910);
    CTabViewCtrl box(&holder);
    box.setGeometry(0, 0, 1024, 910);
    box.InsertTabItems({"MIC", "MUSIC", "CENTER", "SUB"});
    ASSERT_TRUE(box.CreatePages());
    auto* center = qobject_cast<CDlg1701Center*>(box.Page(PAGE_CENTER));
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->objectName(), QStringLiteral("301"));
    // The other pages stay as they were.
    EXPECT_EQ(qobject_cast<CDlg1701Center*>(box.Page(PAGE_MIC)), nullptr);

    d().fbk_level = 4;
    d().center_effvol = 15;
    // The values are written before the page is selected, because selecting is what loads them. An
    // effect level of 15 reads "-15dB".
    box.SelectPage(PAGE_CENTER);
    auto* fb = center->findChild<QComboBox*>(QString::number(IDC_FEEDBACK_COMBO));
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->currentIndex(), 4);
    EXPECT_EQ(center->findChild<QLineEdit*>(QStringLiteral("1553"))->text(), QStringLiteral("-15dB"));

    // A level chosen elsewhere shows when the page is shown again.
    box.SelectPage(PAGE_MIC);
    d().fbk_level = 1;
    box.SelectPage(PAGE_CENTER);
    // The same combo box is read again after two switches, so the page has to be kept and
    // reloaded, not built anew.
    EXPECT_EQ(fb->currentIndex(), 1);
}

}  // namespace

namespace {

// The global position is worked out from the local one so that the two agree. For a move, the
// button is NoButton and the held buttons go in the last argument, as Qt does it. The event is
// handled before the function returns.
void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent ev(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &ev);
}

TEST_F(CenterPage, MarkerDragEditsTheBandUnlessTheEqIsLocked)
{
    struct Case {
        BYTE micLock;
        bool moves;
    };
    // Only the equalizer bit 0x02 stops the drag; with the levels locked by 0x01 the marker still
    // moves.
    for (const Case& c : {Case{0x00, true}, Case{0x02, false}, Case{0x01, true}}) {
        SCOPED_TRACE(int(c.micLock));
        d().mic_lockmask = c.micLock;
        // Band 2 is current at the start, so taking band 1's marker must also change the current
        // band.
        d().center_eqcur = 2;
        for (int k = 0; k < 3; ++k) {
            d().center_eqtype[k] = 0;
            d().center_eqgain[k] = 128;
            d().center_eqbw[k] = 20;
        }
        // The bands lie well apart in frequency and all stand at 0 dB, so each marker can be hit
        // on its own.
        d().center_eqfreq[0] = 100, d().center_eqfreq[1] = 200, d().center_eqfreq[2] = 300;
        page->OnSetActive();
        sent.clear();
        // The marker places are read after the reload, since they follow from the values just
        // written.
        const QPoint at = page->MarkerRects()[1].center();
        ASSERT_FALSE(page->MarkerRects()[1].isEmpty());
        SendMouse(page, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        SendMouse(page, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(page, QEvent::MouseMove, at + QPoint(0, -30), Qt::NoButton, Qt::LeftButton);
        SendMouse(page, QEvent::MouseButtonRelease, at + QPoint(0, -30), Qt::LeftButton, Qt::NoButton);
        if (c.moves) {
            EXPECT_EQ(d().center_eqcur, 1);
            // Thirty pixels upwards must raise the gain by more than 4.0 dB; the exact amount is
            // left open.
            EXPECT_GT(d().center_eqgain[1], 128 + 40);
            EXPECT_EQ(edit(IDC_GAIN_EDIT)->text(),
                      QString::asprintf("%.1fdB", (d().center_eqgain[1] - 128) / 10.0));
            ASSERT_FALSE(sent.empty());
            // A drag may send more than one message, so only the last is compared: it has to match
            // the final state of the band.
            EXPECT_EQ(sent.back().id, PARAM_CENTER_EQ_BAND);
            EXPECT_EQ(sent.back().bytes, bandMessage());
        } else {
            EXPECT_EQ(d().center_eqcur, 2);
            EXPECT_EQ(d().center_eqgain[1], 128);
            EXPECT_TRUE(sent.empty());
        }
        // The other bands are untouched.
        EXPECT_EQ(d().center_eqgain[0], 128);
        EXPECT_EQ(d().center_eqgain[2], 128);
    }
}

// A band index beyond the page's bands (from a file or the unit) is shown and
// edited as the nearest band, and its message names that band.
TEST_F(CenterPage, BandIndexOutsideTheBandsStaysInside)
{
    // The three values lie just past the last band, far past it and below zero.
    for (int bad : {3, 77, -1}) {
        SCOPED_TRACE(bad);
        d().center_eqcur = bad;
        page->OnSetActive();
        // The reload corrects the index in the model itself. bandMessage uses it to read the band
        // arrays, so it must be in range before the comparison further down.
        EXPECT_GE(d().center_eqcur, 0);
        EXPECT_LT(d().center_eqcur, 3);
        sent.clear();
        // SET 0dB sends a message whatever the gain is, which makes it a simple way to see which
        // band the page believes is current.
        page->OnBnClickedSet0dB();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].bytes.size(), 8u);
        EXPECT_EQ(sent[0].bytes, bandMessage());
    }
}

}  // namespace

namespace {

TEST(PageTexts, BuiltInTextsOfEachProfile)
{
    struct Case {
        const ModelProfile* profile;
        const char* firstLevel;
        const char* bypass;
        const char* mute;
    };
    // The mute text and the other texts vary independently: two profiles share the Chinese labels
    // but only one of them has a Chinese mute text.
    const Case cases[] = {
        {&kProfileVeltro11, "关闭", "直通", "MUTE"},
        {&kProfileOrvane10, "CLOSE", "BYPASS", "MUTE"},
        {&kProfileVeltro12, "关闭", "直通", "静音"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile->buildName);
        // The texts are asked for by profile and need no page, so profiles other than the current
        // one can be checked as well.
        const ChannelPageTexts t = PageTextsOf(*c.profile);
        ASSERT_EQ(t.feedbackItems.size(), 6);
        EXPECT_EQ(t.feedbackItems[0], QString::fromUtf8(c.firstLevel));
        EXPECT_EQ(t.bypassLabel, QString::fromUtf8(c.bypass));
        EXPECT_EQ(t.muteText, QString::fromUtf8(c.mute));
    }
    EXPECT_EQ(PageTextsOf(kProfileOrvane10).feedbackItems.last(), QStringLiteral("FIFTH"));
    EXPECT_EQ(PageTextsOf(kProfileVeltro11).feedbackItems.last(), QStringLiteral("五级"));
}

}  // namespace

namespace {

// Without any registration the page still gets its controls, straight from
// the modules built beside the program, and writes nothing to the registry.
TEST(CenterPageUnregistered, ControlsComeFromTheBuiltModules)
{
    // The page is made with the default settings, unlike the fixture above, which asks for the
    // modules to be registered.
    pagetest::Page p(PAGE_CENTER);
    ASSERT_TRUE(p.ok);
    auto* page = static_cast<CDlg1701Center*>(p.page);
    for (int id : {1746, 1612, 1684, 1691, 1693, 1682, 1683})
        EXPECT_NE(page->findChild<ax::ActiveXControl*>(QString::number(id)), nullptr) << id;
    // Finding the controls is not enough: their stored properties must have been loaded too, with
    // the same values as on a page with registered modules.
    EXPECT_EQ(page->BandList().GetCountlist(), 3);
    EXPECT_EQ(page->DirectFader().GetCtrltype(), 4);
    // The registry file must not even exist, so creating the controls this way has to leave no
    // trace of a registration.
    EXPECT_FALSE(QFileInfo::exists(p.RegistryFile()));
}

}  // namespace
