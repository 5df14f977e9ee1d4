// Every typed-number edit of the channel pages, the crossover dialog, the
// effect panel and the effect-preset editor: a text that is no number
// changes nothing (the data, what the edit shows, nothing sent); a number is
// limited to the range the control shows.
#include "effect_harness.h"
#include "page_harness.h"

#include "CDlgSubXover.h"
#include "ChannelPageTable.h"
#include "DlgEffect.h"
#include "FreqTables.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <string>

namespace {

using Bytes = std::vector<BYTE>;

// The data model as the unit would take it: the DSP blocks, the effect and
// the configuration.
Bytes State(const CVxDATA& d)
{
    // The calls are given no length, so these sizes must match what they write, 257 bytes
    // together. Each buffer must also be filled completely, or two snapshots of the same data
    // could differ in leftover bytes.
    BYTE dsp1[54], dsp2[64], dsp3[30], eff[61], cfg[48];
    d.SEND_TO_MCU_1701DATA1(dsp1);
    d.SEND_TO_MCU_1701DATA2(dsp2);
    d.SEND_TO_MCU_1701DATA3(dsp3);
    d.SEND_TO_MCU_Effect(eff);
    d.Config2Buf(cfg);
    Bytes out;
    // The first entry spells out the pair type so that the compiler can deduce the list's type;
    // the bare braces after it rely on that.
    for (const auto& [p, n] : {std::pair<const BYTE*, size_t>{dsp1, sizeof dsp1},
                               {dsp2, sizeof dsp2},
                               {dsp3, sizeof dsp3},
                               {eff, sizeof eff},
                               {cfg, sizeof cfg}})
        out.insert(out.end(), p, p + n);
    return out;
}

// The page is needed besides the id, since ids such as IDC_GAIN_EDIT occur on several pages.
struct PageEdit {
    int page;
    int id;
};

// The test below walks just these rows, so an edit added to a page is covered once it has a row
// here.
const PageEdit kPageEdits[] = {
    {PAGE_MUSIC, IDC_GAIN_EDIT},
    {PAGE_MUSIC, IDC_BW_EDIT},
    {PAGE_MUSIC, IDC_FREQ_EDIT},
    {PAGE_MUSIC, IDC_MUSIC_VOL_EDIT},
    {PAGE_MUSIC, IDC_MUSIC_BALANCE_EDIT},
    {PAGE_MUSIC, IDC_MUSIC_DELAY_EDIT},
    {PAGE_MUSIC, IDC_MUSIC_THRESHOLD_EDIT},
    {PAGE_MUSIC, IDC_MUSIC_ATTACK_EDIT},
    {PAGE_MUSIC, IDC_MUSIC_HOLD_EDIT},
    {PAGE_MUSIC, IDC_MUSIC_DECAY_EDIT},
    {PAGE_MIC, IDC_GAIN_EDIT},
    {PAGE_MIC, IDC_BW_EDIT},
    {PAGE_MIC, IDC_FREQ_EDIT},
    {PAGE_MIC, IDC_MIC_VOL_EDIT},
    {PAGE_MIC, IDC_MIC_EFFECT_EDIT},
    {PAGE_CENTER, IDC_GAIN_EDIT},
    {PAGE_CENTER, IDC_FREQ_EDIT},
    {PAGE_CENTER, IDC_CENTER_DIRECT_EDIT},
    {PAGE_CENTER, IDC_CENTER_EFFECT_EDIT},
    {PAGE_SUB, IDC_GAIN_EDIT},
    {PAGE_SUB, IDC_FREQ_EDIT},
    {PAGE_SUB, IDC_SUB_DELAY_MS},
    {PAGE_SUB, IDC_SUB_DELAY_M},
    {PAGE_SUB, IDC_SUB_DELAY_FT},
    {PAGE_SUB, IDC_SUB_THRESHOLD_EDIT},
    {PAGE_SUB, IDC_SUB_ATTACK_EDIT},
    {PAGE_SUB, IDC_SUB_HOLD_EDIT},
    {PAGE_SUB, IDC_SUB_DECAY_EDIT},
    {PAGE_SUB, IDC_SUB_VOL_EDIT},
    {PAGE_MAIN, IDC_GAIN_EDIT},
    {PAGE_MAIN, IDC_BW_EDIT},
    {PAGE_MAIN, IDC_FREQ_EDIT},
    {PAGE_MAIN, IDC_MAIN_DIRECT_EDIT},
    {PAGE_MAIN, IDC_MAIN_MUSIC_EDIT},
    {PAGE_MAIN, IDC_MAIN_EFFECT_EDIT},
    {PAGE_MAIN, IDC_MAIN_VOL_EDIT},
};

// None of these begins with a number, blanks aside: a lone sign or point has no digits, and the
// digit in "k5" comes after a letter.
const char* const kNoNumbers[] = {"abc", "", "  ", "-", ".", "dB", "k5"};

TEST(TypedNoNumber, ChannelPageEditsChangeNothing)
{
    for (const PageEdit& c : kPageEdits) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " edit " + std::to_string(c.id));
        // A new page for each edit keeps a change made through one edit from reaching the next
        // case.
        pagetest::Page p(c.page);
        ASSERT_TRUE(p.ok);
        QLineEdit* e = p.edit(c.id);
        ASSERT_NE(e, nullptr);
        if (!e->isEnabled())
            continue;  // a band type without a bandwidth: nothing to type into
        // Taken once, before the whole list is typed, so a small change by one text also shows up
        // in the checks after the later ones.
        const QString shown = e->text();
        const Bytes before = State(p.d());
        for (const char* typed : kNoNumbers) {
            SCOPED_TRACE(std::string("typed \"") + typed + "\"");
            // Emptied before typing, so that the check below sees just what this text caused.
            p.sent.clear();
            p.enter(c.id, QString::fromLatin1(typed));
            EXPECT_EQ(e->text(), shown);
            EXPECT_TRUE(State(p.d()) == before);
            EXPECT_TRUE(p.sent.empty());
        }
    }
}

// A frequency typed below or above the band's range is limited to the
// range the page shows for the band's type (its fader's ends).
TEST(TypedNoNumber, FrequencyNumbersAreLimitedToTheRangeShown)
{
    struct Case {
        int type;  // 0 full range, 1 from 1 kHz up, 2 up to 1 kHz
        const char* typed;
        int index;
    };
    // Typed "5" gives the low end for types 0 and 2 but 1 kHz for type 1, whose range starts
    // there. "99k" is 99000 Hz, beyond the table's last entry of 20200 Hz, and stops at the top.
    const Case cases[] = {
        {0, "5", FREQ_INDEX_LOW},   {0, "-40", FREQ_INDEX_LOW}, {0, "1e9", FREQ_INDEX_TOP},
        {0, "99k", FREQ_INDEX_TOP}, {0, "1k", FREQ_INDEX_KHZ},  {1, "5", FREQ_INDEX_KHZ},
        {1, "99k", FREQ_INDEX_TOP}, {2, "5", FREQ_INDEX_LOW},   {2, "5000", FREQ_INDEX_KHZ},
    };
    pagetest::Page p(PAGE_MIC);
    ASSERT_TRUE(p.ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.typed);
        const int k = p.d().mic_eqcur;
        // The data is written behind the page's back, so reload() must follow before typing;
        // otherwise the page would still work with the previous case's band type. Index 100 gives
        // the cases a common start instead of the last result.
        p.d().mic_eqtype[k] = c.type;
        p.d().mic_eqfreq[k] = 100;
        p.reload();
        p.enter(IDC_FREQ_EDIT, QString::fromLatin1(c.typed));
        // The model holds a table index, not hertz, and the edit must show that index's table text
        // in place of what was typed.
        EXPECT_EQ(p.d().mic_eqfreq[k], c.index);
        EXPECT_EQ(p.edit(IDC_FREQ_EDIT)->text(), QString::fromLatin1(FreqText(c.index)));
    }
}

TEST(TypedNoNumber, CrossoverFrequencyChangesNothing)
{
    pagetest::Page p(PAGE_SUB);
    ASSERT_TRUE(p.ok);
    CDlgSubXover dlg(p.page);
    dlg.show();
    QLineEdit* e = dlg.findChild<QLineEdit*>(QString::number(IDC_XOVER_FREQ_EDIT));
    ASSERT_NE(e, nullptr);
    const QString shown = e->text();
    const Bytes before = State(p.d());
    for (const char* typed : kNoNumbers) {
        SCOPED_TRACE(typed);
        p.sent.clear();
        e->setFocus();
        // setText puts the text in without key events and does not emit textEdited; the Return key
        // after it is what enters the text.
        e->setText(QString::fromLatin1(typed));
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(e->text(), shown);
        EXPECT_TRUE(State(p.d()) == before);
        EXPECT_TRUE(p.sent.empty());
    }
}

// Adds nothing to the fixture; it gives the test a suite name of its own.
class TypedNoNumberPanel : public efftest::PanelFixture { };

TEST_F(TypedNoNumberPanel, EffectValueBoxChangesNothing)
{
    // The select byte is (echo << 5) | reverb, so 0x2A is echo 1 with reverb 10. It is set before
    // Reload() so that the panel is filled for this type.
    d().eff_type = 0x2A;
    Reload();
    panel().activateWindow();
    // Activation arrives asynchronously, and an edit in an inactive window would not really get
    // the keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel().window()));
    QTreeWidget* list = panel().ParamList();
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        list->setCurrentItem(list->topLevelItem(row));
        // Choosing the row in code is no mouse click, so the click handler is called by hand;
        // eff_cursub is read after it to learn which parameter the row stands for.
        panel().OnClickParamList();
        const int param = d().eff_cursub;
        // The list of texts contains "-", which is a real entry for these parameters, so "changes
        // nothing" would not hold.
        if ((param >= 38 && param <= 44) || param == 46 || param == 48 || param == 50)
            continue;  // a sign takes any text: "+" or not
        SCOPED_TRACE("parameter " + std::to_string(param));
        QLineEdit* e = panel().ValueEdit();
        // The rows share one value box, so its text and the value are noted anew after each row is
        // chosen.
        const QString shown = e->text();
        const int value = d().sub_val[param];
        for (const char* typed : kNoNumbers) {
            SCOPED_TRACE(typed);
            sent.clear();
            e->setFocus();
            e->setText(QString::fromLatin1(typed));
            QTest::keyClick(e, Qt::Key_Return);
            // sub_val is indexed by the parameter number, not by the row in the list.
            EXPECT_EQ(d().sub_val[param], value);
            EXPECT_EQ(e->text(), shown);
            EXPECT_TRUE(sent.empty());
        }
    }
}

}  // namespace
