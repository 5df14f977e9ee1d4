// The microphone effect panel offline: the type lists and their mix rule,
// the mix texts, the parameter list and value fader (phase rows, typed
// values, the effect without parameters), the pitch selector, lock-byte
// enabling, Enter handling, and the panel against its kept pictures.
#include "effect_harness.h"

#include "EffectArt.h"
#include "EffectChoice.h"
#include "ModelProfile.h"
#include "ParamIds.h"
#include "PictureCompare.h"
#include "TypedNumbers.h"
#include "activex/ActiveXControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTreeWidget>

namespace {

using efftest::Sent;

// Works the effect panel as a user would, on the document and window that PanelFixture builds, and
// checks what the widgets show, what the data model holds and what `sent` recorded for the link. A
// test writes model fields first and then calls Reload, because the panel does not follow the
// model by itself and Reload also empties `sent`. After that it clicks, types or calls a handler,
// and compares the recorded messages in their order. The hosted controls are found by id and get
// ordinary Qt mouse events, and the lists are driven through Choose and ClickRow.
class EffectPanel : public efftest::PanelFixture {
public:
    // Row of the parameter list that shows parameter `param`; -1 when none.
    int RowOf(int param)
    {
        // The list shows only the parameters the current effect uses, so a row number is not a
        // parameter number. The result holds only until eff_type changes.
        for (int r = 0; r < panel().ParamList()->topLevelItemCount(); ++r)
            if (d().mic_GetSubFix(d().eff_type, r) == param)
                return r;
        return -1;
    }
    // A click on that row, as the user makes it.
    void ClickRow(int row)
    {
        QTreeWidget* list = panel().ParamList();
        // A row below the visible part has its rectangle outside the viewport, where a click would
        // miss it. The rectangle is read after scrolling because scrolling moves it.
        list->scrollToItem(list->topLevelItem(row));
        const QRect r = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    ax::ActiveXControl* Hosted(int id) { return panel().findChild<ax::ActiveXControl*>(QString::number(id)); }
    // Column 0 is the parameter's name and column 1 its value as text. The row must exist, since
    // topLevelItem returns null for others.
    QString ListText(int row, int col) { return panel().ParamList()->topLevelItem(row)->text(col); }
    void Choose(QComboBox* combo, int row)
    {
        // The index change alone runs no handler; the activated signal sent after it is what the
        // panel takes for a user's choice.
        combo->setCurrentIndex(row);
        emit combo->activated(row);
    }
};

TEST_F(EffectPanel, HostsItsControlsWhereThePanelPlacesThem)
{
    for (auto [id, rect] : {std::pair{IDC_EFFECT_MIX_FADER, QRect(115, 14, 190, 20)},
                            std::pair{IDC_EFFECT_VALUE_FADER, QRect(340, 52, 42, 171)},
                            std::pair{IDC_EFFECT_PITCH, QRect(87, 275, 298, 20)}}) {
        ax::ActiveXControl* c = Hosted(id);
        ASSERT_NE(c, nullptr) << id;
        EXPECT_EQ(c->geometry(), rect) << id;
    }
    EXPECT_EQ(panel().ParamList()->geometry(), QRect(40, 68, 295, 175));
    EXPECT_EQ(panel().ValueEdit()->geometry(), QRect(340, 225, 45, 18));
    EXPECT_EQ(panel().MixEdit()->geometry(), QRect(320, 15, 60, 15));
    EXPECT_EQ(panel().ValueFader().GetCtrltype(), 3);
    // The mix runs from 0 (echo only) to 20 (reverb only), with 10 as the even balance.
    EXPECT_EQ(panel().MixFader().GetMax(), 20);
    EXPECT_EQ(panel().ParamList()->headerItem()->text(0), "Parameter");
    EXPECT_EQ(panel().ParamList()->headerItem()->text(1), "Value");
}

// One choice in one list: the type and mix before it, the list and row used, and the type, mix and
// enabling expected after it. The mix controls are enabled only in the rows that end with both an
// echo and a reverb.
struct TypeCase {
    const char* name;
    BYTE type;
    int mix;
    bool echoList;  // else the reverb list
    int row;
    QStringList listHead;  // first names the list offers
    BYTE newType;
    int newMix;
    bool mixEnabled;
};

TEST_F(EffectPanel, TypeChoiceSetsTypeMixAndSendsUnderTheOldSelect)
{
    // The type byte is echo * 32 + reverb. A list leaves "Off" out when its effect is the only one
    // on, and then its rows count from type 1: row 2 from 0x20 is echo 3, 0x60, while row 2 from
    // 0x26 is echo 2, 0x46. Going from one effect to two sets the mix to 10, going to one sets 0
    // or 20, and a change between two echoes keeps it.
    const TypeCase cases[] = {
        {"echo off beside reverb", 0x26, 10, true, 0, {"Off", "Echo"}, 0x06, 20, false},
        {"echo on beside reverb", 0x06, 20, true, 1, {"Off", "Echo"}, 0x26, 10, true},
        {"echo alone, no Off row", 0x20, 0, true, 0, {"Echo", "Stereo Echo"}, 0x20, 0, false},
        {"other echo alone", 0x20, 0, true, 2, {"Echo"}, 0x60, 0, false},
        {"echo to echo keeps mix", 0x26, 7, true, 2, {"Off", "Echo"}, 0x46, 7, true},
        {"reverb off beside echo", 0x26, 10, false, 0, {"Off", "Short Room A"}, 0x20, 0, false},
        {"reverb on beside echo", 0x20, 0, false, 3, {"Off"}, 0x23, 10, true},
        {"reverb alone, no Off row", 0x06, 20, false, 0, {"Short Room A"}, 0x01, 20, false},
        {"both off in the data", 0x00, 5, true, 0, {"Echo"}, 0x20, 0, false},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        d().eff_type = c.type;
        d().eff_mix = c.mix;
        // The lists are built for the type in the model, so they must be refilled before the row
        // numbers in the table mean anything.
        Reload();
        QComboBox* combo = c.echoList ? panel().EchoCombo() : panel().ReverbCombo();
        for (int i = 0; i < c.listHead.size(); ++i)
            EXPECT_EQ(combo->itemText(i), c.listHead[i]);

        Choose(combo, c.row);
        EXPECT_EQ(d().eff_type, c.newType);
        // The old type is recorded even when the same effect is chosen again, as in the case of
        // the echo alone.
        EXPECT_EQ(d().eff_prevtype, c.type);
        EXPECT_EQ(d().eff_mix, c.newMix);
        // A new effect has other parameters, so the selection goes back to the first one.
        EXPECT_EQ(d().eff_cursub, 0);
        EXPECT_EQ(panel().MixFader().GetPos(), c.newMix);
        EXPECT_EQ(panel().MixFader().GetCtrlenable() != 0, c.mixEnabled);
        EXPECT_EQ(panel().MixEdit()->isEnabled(), c.mixEnabled);
        EXPECT_EQ(panel().MixEdit()->text(), effect::MixText(c.newMix, LANG_ENG));
        // The mix goes out first and still carries the old select byte; the change of select
        // follows it. Comparing the whole vector checks the order and also that nothing else was
        // sent.
        const std::vector<Sent> want = {
            {PARAM_EFFECT_MIX, {0x57, c.type, 0x0A, c.newMix}},
            {0, {c.type, c.newType}},
        };
        EXPECT_EQ(sent, want);
        // The list shows the new effect's parameters.
        std::vector<int> rows = effect::ShownRows(d().sub_order);
        ASSERT_EQ(panel().ParamList()->topLevelItemCount(), static_cast<int>(rows.size()));
    }
}

TEST_F(EffectPanel, FillingTheListsRunsNoHandler)
{
    d().eff_type = 0x26;
    panel().RefreshPanel();
    panel().FillTypeCombos();
    // An index set from code emits no activated signal, so neither the model nor the link may
    // notice it.
    panel().EchoCombo()->setCurrentIndex(3);
    panel().ReverbCombo()->setCurrentIndex(0);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(d().eff_type, 0x26);
}

TEST_F(EffectPanel, ListGainingFocusFollowsTheOtherListsChoice)
{
    d().eff_type = 0x26;
    Reload();
    // The reverb list starts with its "Off" row, which must be gone once the echo is off and this
    // list takes the focus.
    ASSERT_EQ(panel().ReverbCombo()->itemText(0), "Off");
    Choose(panel().EchoCombo(), 0);  // echo off: reverb alone
    ASSERT_EQ(d().eff_type, 0x06);
    panel().activateWindow();
    // Without an active window setFocus would bring no focus event, and the refill under test
    // hangs on that event.
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel().window()));
    panel().ReverbCombo()->setFocus();
    EXPECT_EQ(panel().ReverbCombo()->itemText(0), "Short Room A");
    // Reverb 6 stands at index 5 now that "Off" no longer takes the first row.
    EXPECT_EQ(panel().ReverbCombo()->currentIndex(), 5);
}

TEST(EffectMixText, BothLanguages)
{
    // Each step of the mix is 5%, and the stronger side is named. Mix 3 leaves the echo (20 - 3) *
    // 5 = 85%, and mix 13 gives the reverb 13 * 5 = 65%. The ends name one effect alone, and 10
    // names both without a number.
    const struct {
        int mix;
        const char* eng;
        const char* chs;
    } cases[] = {
        {0, "ECHO", "回声"},         {3, "ECHO 85%", "回声 85%"}, {10, "ECHO&REV", "回声&混响"},
        {13, "REV 65%", "混响 65%"}, {20, "REV", "混响"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(effect::MixText(c.mix, LANG_ENG), QString::fromUtf8(c.eng)) << c.mix;
        EXPECT_EQ(effect::MixText(c.mix, LANG_CHS), QString::fromUtf8(c.chs)) << c.mix;
    }
}

TEST_F(EffectPanel, MixFaderStoresShowsAndSends)
{
    d().eff_type = 0x26;
    Reload();
    // The second argument is the new position; it is stored unchanged, shown as 65% and sent under
    // the current select byte.
    panel().OnClickInMix(50, 13);
    EXPECT_EQ(d().eff_mix, 13);
    EXPECT_EQ(panel().MixEdit()->text(), "REV 65%");
    EXPECT_EQ(sent, (std::vector<Sent>{{PARAM_EFFECT_MIX, {0x57, 0x26, 0x0A, 13}}}));
    // Text typed into the mix box is not kept once it loses the focus.
    panel().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel().window()));
    panel().MixEdit()->setFocus();
    panel().MixEdit()->setText("junk");
    // Moving the focus to the value box makes the mix box lose it, and its text is then written
    // again from eff_mix.
    panel().ValueEdit()->setFocus();
    EXPECT_EQ(panel().MixEdit()->text(), "REV 65%");
}

TEST_F(EffectPanel, ThumbPressOnAPhaseRowFlipsItsSign)
{
    d().eff_type = 0x80;  // tap echo alone: the tap phases are listed
    // Parameter 21 is a tap's volume and 38 the phase of the same tap. They share one byte, with
    // the phase in bit 7, so volume 5 with phase 1 is sent as 5 + 128 = 133.
    d().sub_val[21] = 5;
    d().sub_val[38] = 0;
    Reload();
    const int row = RowOf(38);
    ASSERT_GE(row, 0);
    ClickRow(row);
    ASSERT_EQ(d().eff_cursub, 38);
    ASSERT_EQ(panel().ValueEdit()->text(), "+");
    ax::ActiveXControl* fader = Hosted(IDC_EFFECT_VALUE_FADER);
    ASSERT_NE(fader, nullptr);
    // "+" stands at the lower end of the travel (141 pixels below the top 8);
    // the fader hit-tests where it last drew its thumb, so it draws first.
    (void)fader->grab();
    // The press lands at y 158, on the thumb and 9 pixels below its top edge. Press and release
    // are at the same point, so the flip cannot come from dragging.
    QTest::mousePress(fader, Qt::LeftButton, {}, QPoint(21, 8 + 141 + 9));
    QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(21, 8 + 141 + 9));
    EXPECT_EQ(d().sub_val[38], 1);
    EXPECT_EQ(panel().ValueEdit()->text(), "-");
    EXPECT_EQ(ListText(row, 1), "-");
    EXPECT_EQ(panel().ValueFader().GetPos(), 1);
    // The volume and its phase travel in one message.
    EXPECT_EQ(sent, (std::vector<Sent>{{PARAM_EFFECT_SUBPARAM, {0x57, 0x80, 0x20, 5 + 128}}}));
    // The thumb now stands at the upper end; the next press brings "+" back.
    (void)fader->grab();
    // With the phase at 1 the thumb's top edge is at 8, so y 17 hits it. A press at the old place
    // would miss the thumb.
    QTest::mousePress(fader, Qt::LeftButton, {}, QPoint(21, 8 + 9));
    QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(21, 8 + 9));
    EXPECT_EQ(d().sub_val[38], 0);
    EXPECT_EQ(panel().ValueEdit()->text(), "+");
    EXPECT_EQ(panel().ValueFader().GetPos(), 0);
}

TEST_F(EffectPanel, ValueFaderStoresOrdinaryRowsAsIs)
{
    d().eff_type = 0x2A;
    Reload();
    ClickRow(RowOf(1));
    // An ordinary parameter takes the fader's position as it is: 60 is stored, sent as 60 and
    // shown in steps of 10 ms as 600ms.
    panel().OnClickInParamValue(20, 60);
    EXPECT_EQ(d().sub_val[1], 60);
    EXPECT_EQ(panel().ValueEdit()->text(), "600ms");
    EXPECT_EQ(sent, (std::vector<Sent>{{PARAM_EFFECT_SUBPARAM, {0x57, 0x2A, 0x10, 60}}}));
}

// A text typed into the value box, the value the model must hold after Enter, and the text the box
// must then show.
struct TypedCase {
    const char* text;
    int value;
    const char* shown;
};

TEST_F(EffectPanel, EnterInTheValueBoxStoresTheTypedValue)
{
    d().eff_type = 0x2A;
    Reload();
    ClickRow(RowOf(1));  // Echo Time
    ASSERT_EQ(d().eff_cursub, 1);
    // The typed keys need real focus, which the box gets only in an active window.
    panel().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel().window()));
    // A text that is no number changes nothing and sends nothing; a number
    // is limited to the parameter's range.
    const TypedCase cases[] = {
        {"250", 25, "250ms"},
        {"abc", 25, "250ms"},
        {"99999999999999999999999", 120, "1200ms"},
        {"-99999999999999999999999", 0, "0ms"},
        {"", 0, "0ms"},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.text);
        sent.clear();
        QLineEdit* e = panel().ValueEdit();
        e->setFocus();
        e->setText(QString::fromLatin1(c.text));
        QTest::keyClick(e, Qt::Key_Return);
        // The cases build on each other. "abc" must keep the 25 stored by "250", and the empty
        // text must keep the 0 left by the large negative number. The numbers too big for an
        // integer must end at the limits 120 and 0 without wrapping.
        EXPECT_EQ(d().sub_val[1], c.value);
        EXPECT_EQ(e->text(), c.shown);
        EXPECT_EQ(panel().ValueFader().GetPos(), c.value);
        // A text without a number still restores the box but sends nothing, so the expected
        // messages depend on HasNumber.
        if (HasNumber(QString::fromLatin1(c.text)))
            EXPECT_EQ(sent, (std::vector<Sent>{{PARAM_EFFECT_SUBPARAM, {0x57, 0x2A, 0x10, c.value}}}));
        else
            EXPECT_TRUE(sent.empty());
    }
    EXPECT_TRUE(panel().isVisible());
}

TEST_F(EffectPanel, EnterElsewhereSendsNothingAndKeepsThePanel)
{
    d().eff_type = 0x2A;
    Reload();
    panel().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel().window()));
    for (QWidget* w :
         std::initializer_list<QWidget*>{panel().EchoCombo(), panel().ParamList(), panel().MixEdit()}) {
        w->setFocus();
        // Return in these three must neither count as a choice nor store a mix; only the value box
        // acts on it.
        QTest::keyClick(w, Qt::Key_Return);
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(d().eff_type, 0x2A);
}

TEST_F(EffectPanel, EffectWithoutParametersEditsNothing)
{
    d().eff_type = 0x00;
    // With no rows there is nothing to select, so this value has to survive the refresh, where an
    // effect with parameters would get its first one selected.
    d().eff_cursub = 5;
    // Kept to show that refreshing an empty list does not write into the first parameter.
    const int before = d().sub_val[0];
    Reload();
    EXPECT_EQ(panel().ParamList()->topLevelItemCount(), 0);
    EXPECT_EQ(d().eff_cursub, 5);
    EXPECT_FALSE(panel().ValueFader().GetCtrlenable());
    EXPECT_FALSE(panel().ValueEdit()->isEnabled());
    EXPECT_EQ(d().sub_val[0], before);
    // Both lists offer the first real type.
    EXPECT_EQ(panel().EchoCombo()->currentText(), "Echo");
    // Showing the first type is display only: the model still holds type 0x00 and nothing is sent.
    EXPECT_EQ(panel().ReverbCombo()->currentText(), "Short Room A");
    EXPECT_TRUE(sent.empty());
}

TEST_F(EffectPanel, ClickBesideTheRowsDisablesTheValueControls)
{
    d().eff_type = 0x20;
    Reload();
    QTreeWidget* list = panel().ParamList();
    list->clearSelection();
    // Clearing the selection from code is not a click, so the handler is run by hand, as if the
    // user had clicked below the last row.
    panel().OnClickParamList();
    EXPECT_FALSE(panel().ValueFader().GetCtrlenable());
    EXPECT_FALSE(panel().ValueEdit()->isEnabled());
    ClickRow(2);
    EXPECT_TRUE(panel().ValueFader().GetCtrlenable());
    EXPECT_TRUE(panel().ValueEdit()->isEnabled());
    EXPECT_EQ(d().eff_cursub, 2);
    // The fader's range follows the clicked parameter, here 0 to 100, while Echo Time goes to 120.
    EXPECT_EQ(panel().ValueFader().GetMax(), 100);
}

TEST_F(EffectPanel, PitchClicksStoreClampedAndSend)
{
    ax::ActiveXControl* pitch = Hosted(IDC_EFFECT_PITCH);
    ASSERT_NE(pitch, nullptr);
    // Each pitch takes 20 pixels, so x = 70 is the middle of step 3.
    QTest::mouseClick(pitch, Qt::LeftButton, {}, QPoint(3 * 20 + 10, 10));
    EXPECT_EQ(d().music_pitch, 3);
    // The x value is just past the control's 298-pixel width and gives step 14, the highest pitch.
    QTest::mouseClick(pitch, Qt::LeftButton, {}, QPoint(299, 10));
    EXPECT_EQ(d().music_pitch, 14);
    EXPECT_EQ(sent, (std::vector<Sent>{{PARAM_MUSIC_PITCH, {0x55, 0x19, 3}},
                                       {PARAM_MUSIC_PITCH, {0x55, 0x19, 14}}}));
    // The clicks above stay within range, so the handler is called directly to show that 20 is
    // limited to 14 and -3 to 0.
    panel().OnClickPitInPitch(20);
    EXPECT_EQ(d().music_pitch, 14);
    panel().OnClickPitInPitch(-3);
    EXPECT_EQ(d().music_pitch, 0);
}

TEST_F(EffectPanel, LockBytesDisableTheirControls)
{
    // Both an echo and a reverb are on, because the mix controls would otherwise be disabled
    // whatever the lock bytes say.
    d().eff_type = 0x26;
    // Bit 0x10 of the mic byte locks the effect controls and bit 0x08 of the music byte locks the
    // pitch. The last row sets every other bit in both bytes, and these must lock nothing here.
    struct {
        BYTE mic, music;
        bool effect, pitch;
    } cases[] = {{0x00, 0x00, true, true},
                 {0x10, 0x00, false, true},
                 {0x00, 0x08, true, false},
                 {0xEF, 0xF7, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mic) << " " << int(c.music));
        d().mic_lockmask = c.mic;
        d().music_lockmask = c.music;
        // Writing the lock bytes changes no widget; they take effect when the panel is refreshed.
        Reload();
        EXPECT_EQ(panel().EchoCombo()->isEnabled(), c.effect);
        EXPECT_EQ(panel().ReverbCombo()->isEnabled(), c.effect);
        EXPECT_EQ(panel().ParamList()->isEnabled(), c.effect);
        EXPECT_EQ(panel().ValueEdit()->isEnabled(), c.effect);
        EXPECT_EQ(panel().MixEdit()->isEnabled(), c.effect);
        EXPECT_EQ(panel().ValueFader().GetCtrlenable(), c.effect);
        EXPECT_EQ(panel().MixFader().GetCtrlenable() != 0, c.effect);
        EXPECT_EQ(panel().Pitch().GetCtrlenable() != 0, c.pitch);
    }
}

TEST_F(EffectPanel, RefreshShowsTheModel)
{
    d().eff_type = 0x2A;
    d().eff_mix = 3;
    d().music_pitch = 9;
    d().sub_val[0] = 77;
    Reload();
    EXPECT_EQ(panel().EchoCombo()->currentText(), "Echo");
    EXPECT_EQ(panel().ReverbCombo()->currentText(), "Short Plate");
    EXPECT_EQ(panel().MixFader().GetPos(), 3);
    EXPECT_EQ(panel().MixEdit()->text(), "ECHO 85%");
    EXPECT_EQ(panel().Pitch().GetPitval(), 9);
    EXPECT_EQ(ListText(0, 0), "Direct Volume");
    EXPECT_EQ(ListText(0, 1), "77%");
    // The refresh selects the first row, so the value box and the fader show parameter 0.
    EXPECT_EQ(panel().ValueEdit()->text(), "77%");
    EXPECT_EQ(panel().ValueFader().GetPos(), 77);
    EXPECT_EQ(d().eff_cursub, 0);
}

// The panel as a person sees it, in both languages, against the pictures
// kept of it (every channel within 1).
TEST_F(EffectPanel, PictureOfThePanel)
{
    for (APPLANG lang : {LANG_CHS, LANG_ENG}) {
        ver_lang = lang;
        d().eff_type = 0x2A;
        d().eff_mix = 12;
        Reload();
        const QImage img = panel().grab().toImage();
        // The size is checked in any case, since the comparison below runs only for a model that
        // has kept pictures.
        EXPECT_EQ(img.size(), QSize(434, 312));
        if (ScreensKeptFor(kCurrentProfile.buildName))
            ExpectLikeKeptScreen(img, kCurrentProfile.buildName,
                                 lang == LANG_ENG ? QStringLiteral("effect_panel_en")
                                                  : QStringLiteral("effect_panel_zh"));
    }
}

// Behind its controls the panel shows its picture of the current language,
// raised by 9 rows over the panel's ground, as the picture itself drawn there.
TEST_F(EffectPanel, GroundIsThePictureOfTheLanguage)
{
    for (APPLANG lang : {LANG_CHS, LANG_ENG}) {
        ver_lang = lang;
        Reload();
        // grab() also draws the child widgets, so they are hidden to leave only the ground.
        for (QWidget* child : panel().findChildren<QWidget*>())
            child->hide();
        // A new QImage starts with undefined pixels, so the fill has to cover all of it before the
        // picture is drawn.
        QImage want(panel().size(), QImage::Format_RGB32);
        {
            QPainter p(&want);
            p.fillRect(want.rect(), QColor(26, 50, 77));
            // Drawn at -9, the picture loses its top nine rows above the image's edge.
            p.drawPixmap(0, -9,
                         PaintEffectBitmap(kCurrentProfile,
                                           lang == LANG_ENG ? IDB_EFFECT_PANEL_ENG : IDB_EFFECT_PANEL_CHS));
        }
        // QImage compares every pixel exactly, so the grab is first brought to the same format. No
        // tolerance is needed, since both sides draw the same bitmap.
        EXPECT_EQ(panel().grab().toImage().convertToFormat(QImage::Format_RGB32), want) << lang;
        for (QWidget* child : panel().findChildren<QWidget*>())
            child->show();
    }
    ver_lang = LANG_CHS;
}

}  // namespace
