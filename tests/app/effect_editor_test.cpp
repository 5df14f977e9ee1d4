// The default effect-preset editor offline: its start, the preset selector,
// type lists and ratio, the parameter slider, the effect-EQ edits and spins
// with their code conversions, renaming, the record file through Save and
// Open (refusals, failed saves), and the device buttons offline. Its
// pictures: tools/screens.sh.
#include "DlgEffect.h"

#include "CSpinEdit.h"
#include "CVxMICDoc.h"
#include "EffectPresetFile.h"
#include "FileSizeLimit.h"
#include "LinkGlobals.h"
#include "ShellTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// Drives a DlgEffect over a real CVxMICDoc with no device attached, and checks the widgets against
// the preset arrays in the document's data. A test acts as a user would, through Choose, Enter,
// mouse clicks or a handler called directly, and then reads back both the model and the text
// shown. UiRecorder supplies the answers to the file dialogs and collects the message boxes, so
// its answers must be set before OnFileSave or OnFileOpen runs. A test that writes to d() behind
// the dialog has to select the preset again before the widgets can show it.
class EffectEditor : public ::testing::Test {
public:
    // The language and the factory values are set before the dialog is built, because the start
    // test expects English texts and preset 0 as soon as the dialog exists.
    void SetUp() override
    {
        EnsureQtApp();
        ver_lang = LANG_ENG;
        m_doc = std::make_unique<CVxMICDoc>();
        d().InitData();
        m_ui = std::make_unique<UiRecorder>();
        m_dlg = std::make_unique<DlgEffect>();
        m_dlg->show();
    }
    // The dialog goes first, while the recorder and the document still exist. ver_lang is a
    // global, so it is put back to Chinese for the tests that run later in the same program.
    void TearDown() override
    {
        m_dlg.reset();
        m_ui.reset();
        m_doc.reset();
        ver_lang = LANG_CHS;
    }
    CVxDATA& d() { return m_doc->m_data; }
    DlgEffect& dlg() { return *m_dlg; }
    UiRecorder& ui() { return *m_ui; }
    // Finds a control by its object name, which is the control id in decimal. The result is null
    // when no child of type W carries that name.
    template <class W>
    W* Child(int id)
    {
        return dlg().findChild<W*>(QString::number(id));
    }
    void Enter(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->setText(text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Setting the index from code does not emit activated in Qt, so the signal is sent by hand to
    // reach the handler a user's choice would reach.
    void Choose(QComboBox* combo, int row)
    {
        combo->setCurrentIndex(row);
        emit combo->activated(row);
    }
    // The directory belongs to the fixture object, and gtest builds a new one for each test, so
    // files never carry over from one test to the next.
    QString Path(const char* name) const { return m_files.filePath(QString::fromLatin1(name)); }

protected:
    std::unique_ptr<CVxMICDoc> m_doc;
    std::unique_ptr<UiRecorder> m_ui;
    std::unique_ptr<DlgEffect> m_dlg;
    QTemporaryDir m_files;
};

TEST_F(EffectEditor, StartsOnTheFirstPreset)
{
    EXPECT_EQ(dlg().windowTitle(), "Effect Presets");
    EXPECT_EQ(dlg().EditedPreset(), 0);
    EXPECT_EQ(d().preset_cur, 0);
    EXPECT_EQ(dlg().PresetLabel()->text(), "Default Eff1");
    ASSERT_EQ(dlg().Selector()->count(), 5);
    EXPECT_EQ(dlg().Selector()->itemText(4), "Preset5");
    const struct {
        int id;
        const char* text;
    } buttons[] = {
        {1175, "&File Load"}, {1176, "File &Save"}, {1177, "&Load"}, {1198, "&Rename"}, {1236, "Download"}};
    for (const auto& b : buttons) {
        ASSERT_NE(Child<QPushButton>(b.id), nullptr) << b.id;
        EXPECT_EQ(Child<QPushButton>(b.id)->text(), b.text);
    }
    EXPECT_FALSE(Child<QPushButton>(1)->isVisible());
    EXPECT_EQ(Child<QLabel>(1219)->text(), "EQ_L");
    EXPECT_EQ(dlg().ParamList()->headerItem()->text(0), "Effect Parameter");
    // Factory preset 0: echo 1 beside reverb 10, mix 10, EQ 200 Hz / 1000 Hz / 4000 Hz, +3 dB.
    EXPECT_EQ(dlg().EchoCombo()->currentText(), "Echo");
    EXPECT_EQ(dlg().ReverbCombo()->currentText(), "Short Plate");
    EXPECT_EQ(dlg().RatioSlider()->value(), 10);
    EXPECT_TRUE(dlg().RatioSlider()->isEnabled());
    EXPECT_EQ(dlg().MixText()->text(), "ECHO&REV");
    // The boxes show stored codes as units: codes 10, 20 and 0 read as 200, 1000 and 4000 Hz, and
    // gain code 9 reads as 3 dB because a gain is its code minus 6.
    EXPECT_EQ(dlg().EqEdit(1, false)->text(), "200Hz");
    EXPECT_EQ(dlg().EqEdit(2, false)->text(), "1000Hz");
    EXPECT_EQ(dlg().EqEdit(3, false)->text(), "4000Hz");
    EXPECT_EQ(dlg().EqEdit(1, true)->text(), "3 dB");
    EXPECT_EQ(dlg().ParamList()->topLevelItem(1)->text(1), "250ms");
    // No row has been clicked yet, so the slider has no parameter to act on.
    EXPECT_FALSE(dlg().ParamSlider()->isEnabled());
}

TEST_F(EffectEditor, ChoosingAPresetShowsIt)
{
    Choose(dlg().Selector(), 3);  // reverb alone, mix 20
    EXPECT_EQ(dlg().EditedPreset(), 3);
    EXPECT_EQ(d().preset_cur, 3);
    EXPECT_EQ(dlg().PresetLabel()->text(), "Default Eff4");
    EXPECT_EQ(dlg().EchoCombo()->currentText(), "Off");
    // With the echo off the reverb may not be switched off too, so its list starts at the first
    // real type.
    EXPECT_EQ(dlg().ReverbCombo()->itemText(0), "Short Room A");
    EXPECT_EQ(dlg().ReverbCombo()->currentText(), "Small Hall A");
    EXPECT_FALSE(dlg().RatioSlider()->isEnabled());
    EXPECT_EQ(dlg().MixText()->text(), "REV");
    EXPECT_EQ(dlg().ParamList()->topLevelItem(0)->text(1), QString::number(d().preset_subval[3][0]) + "%");
}

TEST_F(EffectEditor, TypeChoiceFollowsThePanelsRulesAndSendsNothing)
{
    const int queuedBefore = d().msgbuf[0];
    Choose(dlg().EchoCombo(), 0);  // echo off beside the reverb
    // The type byte holds the echo in its upper three bits and the reverb in the lower five. 0x2A
    // is echo 1 with reverb 10, and dropping the echo leaves 0x0A.
    EXPECT_EQ(d().preset_type[0], 0x0A);
    // The mix follows the types: a reverb alone forces 20, an echo alone forces 0, and 10 is the
    // even balance.
    EXPECT_EQ(d().preset_mix[0], 20);
    EXPECT_FALSE(dlg().RatioSlider()->isEnabled());
    EXPECT_EQ(dlg().MixText()->text(), "REV");
    // The reverb list now leaves "Off" out.
    EXPECT_EQ(dlg().ReverbCombo()->itemText(0), "Short Room A");
    Choose(dlg().EchoCombo(), 2);  // Stereo Echo back on
    // The echo list still begins with "Off", so row 2 is echo 2: 2 * 32 + 10 = 0x4A.
    EXPECT_EQ(d().preset_type[0], 0x4A);
    EXPECT_EQ(d().preset_mix[0], 10);
    EXPECT_TRUE(dlg().RatioSlider()->isEnabled());
    dlg().RatioSlider()->setValue(17);
    EXPECT_EQ(d().preset_mix[0], 17);
    // Above 10 the text gives the reverb's share at 5% a step, so 17 reads as 85%.
    EXPECT_EQ(dlg().MixText()->text(), "REV 85%");
    EXPECT_EQ(d().msgbuf[0], queuedBefore);
    EXPECT_EQ(d().eff_type, 0x20);  // the current effect is not touched
}

TEST_F(EffectEditor, ParameterSliderEditsTheClickedRow)
{
    QTreeWidget* list = dlg().ParamList();
    const QRect r = list->visualItemRect(list->topLevelItem(1));
    // Item views take mouse events on their viewport, and visualItemRect is in viewport
    // coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_TRUE(dlg().ParamSlider()->isEnabled());
    EXPECT_EQ(dlg().ParamSlider()->maximum(), 120);
    // The slider works in stored units of 10 ms: 25 is the 250ms shown at the start, and 30 below
    // becomes 300ms.
    EXPECT_EQ(dlg().ParamSlider()->value(), 25);
    EXPECT_EQ(dlg().ParamSlider()->tickInterval(), 10);
    dlg().ParamSlider()->setValue(30);
    EXPECT_EQ(d().preset_subval[0][1], 30);
    EXPECT_EQ(list->topLevelItem(1)->text(1), "300ms");
    // Two rows selected: no parameter to edit.
    list->topLevelItem(2)->setSelected(true);
    // Selecting an item from code is not a click, so the handler is called by hand. Row 1 is still
    // selected from the click above.
    dlg().OnClickParamList();
    EXPECT_FALSE(dlg().ParamSlider()->isEnabled());
}

// One typed edit: the band (1 low, 2 mid, 3 high), whether the gain or the frequency box is used,
// the code that must be stored and the text the box must then show.
struct EqCase {
    int band;
    bool gain;
    const char* typed;
    int code;
    const char* shown;
};

TEST_F(EffectEditor, EqEditsConvertTypedValuesToCodes)
{
    dlg().activateWindow();
    // Keyboard focus only works in an active window, so the edits wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg()));
    // The low band counts 10 Hz a step from 100, the high band 100 Hz from 4000. The mid band
    // counts 30 Hz a step up to code 20 (1000 Hz) and 50 Hz above it. Values between steps round
    // down: 999 gives code 19, shown as 970Hz. The rows share one preset and run in order, so the
    // two without a number rely on codes stored by earlier rows.
    const EqCase cases[] = {
        {2, false, "1500", 30, "1500Hz"},
        {2, false, "700", 10, "700Hz"},
        {2, false, "1000", 20, "1000Hz"},
        {2, false, "999", 19, "970Hz"},
        {2, false, "99999", 80, "4000Hz"},
        {1, false, "100", 0, "100Hz"},
        {1, false, "99999999999999", 30, "400Hz"},
        {1, false, "-5", 0, "100Hz"},
        {3, false, "8000", 40, "8000Hz"},
        {3, false, "5150", 11, "5100Hz"},
        {3, true, "4", 10, "4 dB"},
        {1, true, "-100", 0, "-6 dB"},
        // No number: the code stays (4 dB from above) and shows again.
        {3, true, "junk", 10, "4 dB"},
        {2, false, "Hz", 80, "4000Hz"},
    };
    for (const EqCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Enter(dlg().EqEdit(c.band, c.gain), QString::fromLatin1(c.typed));
        const int code = c.gain ? d().preset_eqgain[0][c.band] : d().preset_eqfreq[0][c.band];
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(dlg().EqEdit(c.band, c.gain)->text(), c.shown);
    }
    // Enter never closes the dialog.
    EXPECT_TRUE(dlg().isVisible());
    // Accepting a QDialog would set the result to 1. Rejecting leaves it at 0, which is why the
    // visibility is checked as well.
    EXPECT_EQ(dlg().result(), 0);
}

TEST_F(EffectEditor, SpinsStepWithinTheRange)
{
    d().preset_eqfreq[0][1] = 29;
    d().preset_eqgain[0][1] = 1;
    // The codes were written straight into the model, so the preset is selected again to make the
    // dialog show them.
    dlg().SelectPreset(0);
    dlg().OnEqSpin(1, false, 1);
    // The first step goes from 29 to 30, the low band's top code; the second must leave it there.
    dlg().OnEqSpin(1, false, 1);
    EXPECT_EQ(d().preset_eqfreq[0][1], 30);
    EXPECT_EQ(dlg().EqEdit(1, false)->text(), "400Hz");
    dlg().OnEqSpin(1, true, -1);
    dlg().OnEqSpin(1, true, -1);
    EXPECT_EQ(d().preset_eqgain[0][1], 0);
    EXPECT_EQ(dlg().EqEdit(1, true)->text(), "-6 dB");
    // The real up button of the high band's gain.
    auto* spin = dlg().findChild<CUpDown*>("1218");
    ASSERT_NE(spin, nullptr);
    const int before = d().preset_eqgain[0][3];
    // The factory gain code here is 9, so one step up stays below the top code of 12.
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(d().preset_eqgain[0][3], before + 1);
}

TEST_F(EffectEditor, RenameCutsToTwentyBytes)
{
    dlg().Selector()->setEditText("A very long preset name indeed");
    dlg().OnRename();
    EXPECT_STREQ(d().preset_name_eng[0], "A very long preset n");
    EXPECT_EQ(dlg().Selector()->itemText(0), "A very long preset n");
    ver_lang = LANG_CHS;
    // Twelve characters take 24 bytes in the stored encoding, so the last two must go. The
    // language also decides which name array the rename writes.
    dlg().Selector()->setEditText(QString::fromUtf8("一二三四五六七八九十甲乙"));
    dlg().OnRename();
    // Ten two-byte characters; none cut in half.
    EXPECT_EQ(std::strlen(d().preset_name_chs[0]), 20u);
}

TEST_F(EffectEditor, SaveThenOpenRestoresThePresets)
{
    d().preset_mix[1] = 3;
    std::strcpy(d().preset_name_eng[1], "Mine");
    // The answer has no extension; the save has to add ".epf" by itself.
    ui().fileAnswers = {Path("presets")};
    dlg().OnFileSave();
    ASSERT_EQ(ui().files.size(), 1u);
    EXPECT_TRUE(ui().files[0].save);
    EXPECT_EQ(ui().files[0].filter, "Effect Presets File(*.epf)");
    QFile saved(Path("presets.epf"));
    ASSERT_TRUE(saved.exists());
    // 50 records of 80 bytes make 4000, and the trailer adds 16.
    EXPECT_EQ(saved.size(), 4016);
    EXPECT_TRUE(ui().boxes.empty());

    // Overwriting the saved values means that finding them again after the open proves they came
    // from the file. Moving to preset 2 does the same for the return to preset 0.
    d().preset_mix[1] = 9;
    std::strcpy(d().preset_name_eng[1], "Other");
    Choose(dlg().Selector(), 2);
    ui().fileAnswers = {Path("presets.epf")};
    dlg().OnFileOpen();
    EXPECT_TRUE(ui().boxes.empty());
    EXPECT_EQ(d().preset_mix[1], 3);
    EXPECT_STREQ(d().preset_name_eng[1], "Mine");
    EXPECT_EQ(dlg().EditedPreset(), 0);
    EXPECT_EQ(d().preset_cur, 0);
    EXPECT_EQ(dlg().Selector()->itemText(1), "Mine");
}

TEST_F(EffectEditor, OpenRefusesOtherFiles)
{
    // This file carries the right trailer, but at offset 15100 instead of 4000, so a reader that
    // only checked the last 16 bytes would take it.
    QByteArray slot(15116, '\xFF');
    slot.replace(15100, 16, epf::PresetFileTrailer());
    const QByteArray good = epf::PackRecordFile(d());
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"slot.epf", slot}, {"short.epf", good.left(100)}, {"cut.epf", good.left(4015)}};
    for (const auto& c : cases) {
        QFile f(Path(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
    }
    for (const char* name : {"slot.epf", "short.epf", "cut.epf"}) {
        SCOPED_TRACE(name);
        ui().boxes.clear();
        // The packed files hold mix 10 for this preset, so a 7 that survives shows that nothing
        // was loaded before the refusal.
        d().preset_mix[0] = 7;
        ui().fileAnswers = {Path(name)};
        dlg().OnFileOpen();
        ASSERT_EQ(ui().boxes.size(), 1u);
        EXPECT_EQ(ui().boxes[0].text, "Unknown preset file format ! ");
        EXPECT_EQ(ui().boxes[0].caption, "Error");
        EXPECT_EQ(ui().boxes[0].style, plat::MbOk | plat::MbIconError);
        EXPECT_EQ(d().preset_mix[0], 7);
    }
    // A file that cannot be read says so, with the system's reason.
    ui().boxes.clear();
    d().preset_mix[0] = 7;
    ui().fileAnswers = {Path("missing.epf")};
    dlg().OnFileOpen();
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_TRUE(ui().boxes[0].text.startsWith("Can't open file.\n\n" + Path("missing.epf") + "\n"))
        << ui().boxes[0].text.toStdString();
    // The reason depends on the system's language, so it is computed here and not written out.
    EXPECT_TRUE(ui().boxes[0].text.endsWith(QString::fromLocal8Bit(std::strerror(ENOENT))));
    EXPECT_EQ(d().preset_mix[0], 7);
    // A reader never changes the file it reads.
    QFile f(Path("slot.epf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), slot);
}

TEST_F(EffectEditor, OpenTakesALongerFileByItsTrailer)
{
    // Whatever follows the trailer is not looked at: a longer file loads as
    // the file it begins with.
    d().preset_mix[2] = 11;
    std::strcpy(d().preset_name_eng[2], "Longer");
    const QByteArray good = epf::PackRecordFile(d());
    // The 16-byte tail has the length of a trailer and would be mistaken for one by a reader that
    // counts from the file's end. UnpackRecordFile itself refuses even one extra byte, so taking
    // such files is up to the dialog's own open path.
    for (const QByteArray& tail : {QByteArray(1, '\0'), QByteArray(16, '\xFF'), QByteArray(20000, 'x')}) {
        SCOPED_TRACE(tail.size());
        QFile f(Path("long.epf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(good + tail);
        f.close();
        d().preset_mix[2] = 4;
        std::strcpy(d().preset_name_eng[2], "Other");
        ui().boxes.clear();
        ui().fileAnswers = {Path("long.epf")};
        dlg().OnFileOpen();
        EXPECT_TRUE(ui().boxes.empty());
        EXPECT_EQ(d().preset_mix[2], 11);
        EXPECT_STREQ(d().preset_name_eng[2], "Longer");
    }
}

TEST_F(EffectEditor, FailedSaveIsShown)
{
    // The folder is never created, so the file cannot be opened for writing.
    ui().fileAnswers = {Path("no-such-folder/presets.epf")};
    dlg().OnFileSave();
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_TRUE(ui().boxes[0].text.startsWith("Can't open file!"));
    EXPECT_EQ(ui().boxes[0].caption, "Error");
    EXPECT_EQ(ui().boxes[0].style, plat::MbOk | plat::MbIconError);
}

TEST_F(EffectEditor, FailedSaveKeepsTheOldFile)
{
    QFile old(Path("old.epf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous");
    old.close();
    ui().boxes.clear();
    ui().fileAnswers = {Path("old.epf")};
    {
        // The disk fills after a few bytes of the new file.
        FileSizeLimit full(4);
        // The limit object lives only in this block, so the checks below run without it.
        dlg().OnFileSave();
    }
    EXPECT_EQ(ui().boxes.size(), 1u);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The old content must come back whole, so a save may not cut the existing file short before
    // the new one is complete.
    EXPECT_EQ(old.readAll(), "previous");
}

TEST_F(EffectEditor, DeviceButtonsOfflineReportTheCode)
{
    dlg().OnLoad();
    dlg().OnDownload();
    ASSERT_EQ(ui().boxes.size(), 2u);
    EXPECT_EQ(ui().boxes[0].text, "Please connect first.");
    EXPECT_EQ(ui().boxes[0].caption, "Error");
    EXPECT_EQ(ui().boxes[0].style, plat::MbOk | plat::MbIconError);
    EXPECT_EQ(ui().boxes[1].text, "Please connect first.");
    // Both buttons give the same text, but the load box has an error icon and the download box has
    // none.
    EXPECT_EQ(ui().boxes[1].style, plat::MbOk | plat::MbIconNone);
}

}  // namespace
