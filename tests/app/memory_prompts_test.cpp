// The name and choice prompts: their texts in both languages, the name
// limits counted in the unit's bytes, the memory name's character filter on
// typed and pasted text, Enter pressing OK, and the memory-file question.
#include "ShellTestSupport.h"

#include "CDlgMemoryStore.h"
#include "CDlgPreset.h"
#include "CDlgRequest.h"
#include "LinkGlobals.h"
#include "ModalDialogs.h"
#include "StringTable.h"
#include "TextCodec.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs the name prompts and the one-or-all question as live Qt dialogs and checks their texts,
// filters and results. Text reaches an edit by QTest key clicks, by hand-made key events or by
// insert(), which stands for a paste. Where a test needs a modal result, a function installed with
// SetModalDialogHook plays the user while DoModal runs, and its return value becomes the answer;
// it is removed afterwards so that later dialogs do not meet it. The language is the global
// ver_lang, saved and restored around each test.
QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// ver_lang is shared by the whole test program, so the value found at the start is put back even
// after a failed check. The Qt application must exist before the first widget is built.
class Prompts : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApp();
        m_lang = ver_lang;
    }
    void TearDown() override { ver_lang = m_lang; }
    APPLANG m_lang = LANG_CHS;
};

// Types characters one key press each (QTest's own typing knows ASCII only).
void Type(QWidget* w, const QString& text)
{
    // The key code is 0, so the edit has only the event's text to go by. The loop walks UTF-16
    // units, which means a character outside the basic plane would arrive as two separate presses.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// A missing button yields an empty string, so the comparison in the test fails with a readable
// message instead of reading through a null pointer.
QString Text(QWidget* dlg, const char* id)
{
    auto* b = dlg->findChild<QPushButton*>(QString::fromLatin1(id));
    return b ? b->text() : QString();
}

TEST_F(Prompts, TextsInBothLanguages)
{
    struct Case {
        APPLANG lang;
        const char* store;
        const char* preset;
        const char* ok;
        const char* cancel;
        const char* single;
        const char* all;
    };
    for (const Case& c :
         {Case{LANG_CHS, "存储程式", "效果预置", "确定(&Y)", "取消(&C)", "存储单个程式", "存储所有程式"},
          Case{LANG_ENG, "Store program", "Preset", "OK", "Cancel", "Store Single Memory",
               "Store All Memory"}}) {
        // The language is switched before the dialogs are built, because each of them is expected
        // to carry its texts as soon as it is constructed.
        ver_lang = c.lang;
        CDlgMemoryStore store;
        EXPECT_EQ(store.objectName(), QStringLiteral("223"));
        EXPECT_EQ(store.windowTitle(), S(c.store));
        EXPECT_EQ(Text(&store, "1"), S(c.ok));
        EXPECT_EQ(Text(&store, "2"), S(c.cancel));
        CDlgPreset preset;
        EXPECT_EQ(preset.objectName(), QStringLiteral("283"));
        EXPECT_EQ(preset.windowTitle(), S(c.preset));
        EXPECT_EQ(Text(&preset, "1"), S(c.ok));
        EXPECT_NE(preset.findChild<QLineEdit*>(QStringLiteral("1251")), nullptr);
        EXPECT_NE(preset.findChild<QLabel*>(QStringLiteral("1252")), nullptr);
        CDlgRequest request;
        EXPECT_EQ(request.objectName(), QStringLiteral("308"));
        EXPECT_EQ(request.windowTitle(), QStringLiteral("Zovariv Odarore"));
        EXPECT_EQ(Text(&request, "1"), S(c.single));
        EXPECT_EQ(Text(&request, "2"), S(c.all));
        EXPECT_TRUE(request.findChild<QLabel*>(QStringLiteral("1587"))->text().isEmpty());
    }
}

TEST_F(Prompts, MemoryNameTakesTwentyPrintableCharacters)
{
    CDlgMemoryStore dlg;
    QLineEdit* edit = dlg.NameEdit();
    ASSERT_EQ(edit->objectName(), QStringLiteral("1104"));
    QTest::keyClicks(edit, QStringLiteral("Night"));
    // Neither character is printable ASCII, so both are refused and the five letters already typed
    // stay as they are.
    Type(edit, S("é中"));
    EXPECT_EQ(edit->text(), QStringLiteral("Night"));
    // "Night" takes 5 of the 20 places, so 15 more characters fit: the typing stops after " club
    // of the ye".
    QTest::keyClicks(edit, QStringLiteral(" club of the year!!"));
    EXPECT_EQ(edit->text(), QStringLiteral("Night club of the ye"));
    // Typing into the middle of a full name changes nothing.
    edit->setCursorPosition(3);
    QTest::keyClicks(edit, QStringLiteral("X"));
    EXPECT_EQ(edit->text(), QStringLiteral("Night club of the ye"));
    // Pasted text is filtered and cut where it went in.
    edit->clear();
    // The line break, the dash and the two Chinese characters drop out before the length is
    // counted. The blanks on both sides of the Chinese word remain, which gives the double space,
    // and the cut falls after 20 characters, at "tex".
    edit->insert(S("Duo\n—mix 中文 and more text than fits"));
    EXPECT_EQ(edit->text(), QStringLiteral("Duomix  and more tex"));
    // Backspace works.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("Duomix  and more te"));
}

TEST_F(Prompts, OfferedNameIsKeptToTheLimitAndEnterPressesOk)
{
    CDlgMemoryStore dlg;
    dlg.m_label = QStringLiteral("memory :5");
    // m_name carries the name both ways: the offer is set before DoModal and the accepted text is
    // read from it afterwards. The first 20 characters end exactly after "that".
    dlg.m_name = QStringLiteral("An offered name that is too long");
    plat::SetModalDialogHook([](QDialog& d) {
        auto& p = static_cast<CDlgMemoryStore&>(d);
        EXPECT_EQ(p.Label()->text(), QStringLiteral("memory :5"));
        EXPECT_EQ(p.NameEdit()->text(), QStringLiteral("An offered name that"));
        d.show();
        p.NameEdit()->setFocus();
        // The key goes to the dialog and not to the edit. The answer is then taken from the
        // dialog's own result, so DlgOk comes back only if Enter really accepted it.
        QTest::keyClick(&d, Qt::Key_Return);
        return d.result() == QDialog::Accepted ? static_cast<int>(plat::DlgOk)
                                               : static_cast<int>(plat::DlgCancel);
    });
    EXPECT_EQ(dlg.DoModal(), plat::DlgOk);
    plat::SetModalDialogHook({});
    EXPECT_EQ(dlg.m_name, QStringLiteral("An offered name that"));
}

TEST_F(Prompts, PresetNameCountsTheUnitsBytes)
{
    CDlgPreset dlg;
    QLineEdit* edit = dlg.NameEdit();
    // Sixteen ASCII characters fill the 16 bytes, so X, Y and Z are refused.
    QTest::keyClicks(edit, QStringLiteral("0123456789abcdefXYZ"));
    EXPECT_EQ(edit->text(), QStringLiteral("0123456789abcdef"));
    edit->clear();
    // Eight Chinese characters are 16 bytes; a ninth does not fit, nor does
    // a Latin letter after them.
    edit->insert(S("大礼堂混响效果声音"));
    EXPECT_EQ(edit->text(), S("大礼堂混响效果声"));
    // The limit is counted in GBK, where each of these characters takes two bytes. In UTF-8 the
    // same eight would be 24 bytes, so a limit on that form would cut the name too early.
    EXPECT_EQ(Utf8ToGbk(edit->text().toStdString()).size(), 16u);
    Type(edit, QStringLiteral("a"));
    EXPECT_EQ(edit->text(), S("大礼堂混响效果声"));
    // A mix: 15 bytes leave no room for a Chinese character.
    edit->clear();
    edit->insert(S("abcdefghijklmno中"));
    EXPECT_EQ(edit->text(), QStringLiteral("abcdefghijklmno"));
    // Characters the unit cannot show are not taken.
    edit->clear();
    // The note symbol is a surrogate pair in a QString. Both halves must go, leaving just the two
    // blanks that stood around it.
    edit->insert(S("Hall \U0001F3B5 2"));
    EXPECT_EQ(edit->text(), QStringLiteral("Hall  2"));
}

TEST_F(Prompts, RequestOkIsOneMemoryEverythingElseAll)
{
    const struct {
        const char* how;
        std::function<void(QDialog&)> act;
        bool single;
    } cases[] = {
        {"OK", [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("1"))->click(); }, true},
        {"Cancel", [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("2"))->click(); }, false},
        {"close box", [](QDialog& d) { d.close(); }, false},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CDlgRequest dlg;
        // The function refers to the loop's current case, so it is replaced on every pass and
        // removed before that case goes out of scope.
        plat::SetModalDialogHook([&](QDialog& d) {
            d.show();
            c.act(d);
            return d.result() == QDialog::Accepted ? static_cast<int>(plat::DlgOk)
                                                   : static_cast<int>(plat::DlgCancel);
        });
        EXPECT_EQ(dlg.DoModal() == plat::DlgOk, c.single);
        plat::SetModalDialogHook({});
    }
}

}  // namespace
