// Small custom controls: the hex byte edit, the transparent label, the
// owner-drawn rounded button and the knob label.
#include "CHEXEdit.h"
#include "CTlStatic.h"
#include "CVxButton.h"
#include "CVxRound.h"
#include "CZelbtn.h"

#include "QtTestApp.h"
#include "TestArtifacts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Called before a widget is created, since Qt aborts when a QWidget is constructed without a
// QApplication. The format test skips it because it builds no widget.
QApplication& app()
{
    return testsupport::qtTestApp("smallcontrols_test");
}

using testsupport::artifactDir;

// --- Hex edit ---------------------------------------------------------------

struct Keystroke {
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
};

Keystroke typed(char c)
{
    // Qt key codes for letters are those of the capitals, so 'c' becomes Qt::Key_C. Digits and
    // punctuation keep their own character code, so '1' gives Qt::Key_1. The text sent with the
    // key keeps its case, which is why typing 'c' is expected to show "5c" until the focus leaves.
    const int key = (c >= 'a' && c <= 'z') ? Qt::Key_A + (c - 'a') : int(QChar(c).toUpper().unicode());
    return {key, Qt::NoModifier, QString(QChar(c))};
}

void send(QLineEdit& e, const Keystroke& k)
{
    // The event goes straight to the edit and is handled before sendEvent returns, so the edit
    // needs neither to be shown nor focused, and the event can live on the stack.
    QKeyEvent ev(QEvent::KeyPress, k.key, k.mods, k.text);
    QApplication::sendEvent(&e, &ev);
}

void loseFocus(QLineEdit& e)
{
    // The edit never really had the focus; the bare event is enough to trigger the rewriting to
    // two upper-case digits.
    QFocusEvent ev(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&e, &ev);
}

// One typing scenario: the starting text and selection, the keys in order, then the text expected
// at two moments, straight after the last key and again after the focus-out.
struct EditCase {
    const char* what;
    const char* text;
    int selStart, selLen;  // selLen 0: caret at selStart
    std::vector<Keystroke> keys;
    const char* after;
    const char* afterFocusOut;
};

class HexEdit : public ::testing::TestWithParam<EditCase> {
protected:
    void SetUp() override { app(); }
};

TEST_P(HexEdit, TypingKeepsTwoHexDigitsAndLeavesTheClipboardAlone)
{
    // The wrapper is declared after the dialog, so it is destroyed first, while the edit it
    // watches still exists.
    const EditCase c = GetParam();
    QWidget dialog;
    auto* line = new QLineEdit(&dialog);
    // The object name is the decimal form of the id given to SubclassDlgItem; the label and button
    // tests pair them the same way.
    line->setObjectName(QStringLiteral("1201"));
    CHEXEdit hex;
    ASSERT_TRUE(hex.SubclassDlgItem(1201, &dialog));
    // The text goes in before the selection because setText drops any selection and puts the caret
    // at the end.
    line->setText(QString::fromUtf8(c.text));
    if (c.selLen > 0)
        line->setSelection(c.selStart, c.selLen);
    else
        line->setCursorPosition(c.selStart);
    // A known text on the clipboard shows up any editing step that goes through cut, copy or
    // paste.
    QApplication::clipboard()->setText(QStringLiteral("copied before"));
    for (const Keystroke& k : c.keys)
        send(*line, k);
    EXPECT_EQ(line->text(), QString::fromUtf8(c.after));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("copied before"));
    loseFocus(*line);
    EXPECT_EQ(line->text(), QString::fromUtf8(c.afterFocusOut));
}

// Each row is traced from its start: "AB" with one character selected from position 1 loses the B
// on Backspace, leaving "A", and the focus-out pads it to "0A". In the AltGr row '@' is refused
// and 'b' accepted although both carry Ctrl+Alt, so "1" becomes "1b" and then "1B". The first
// field becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Typing, HexEdit,
    ::testing::Values(
        EditCase{"second_digit", "5", 1, 0, {typed('c')}, "5c", "5C"},
        EditCase{"replaces_whole_selection", "AB", 0, 2, {typed('1')}, "1", "01"},
        EditCase{"replaces_part_of_selection", "AB", 1, 1, {typed('7')}, "A7", "A7"},
        EditCase{"third_digit_dropped", "AB", 2, 0, {typed('1')}, "AB", "AB"},
        EditCase{"backspace_deletes_only_the_selection",
                 "AB",
                 1,
                 1,
                 {{Qt::Key_Backspace, Qt::NoModifier, "\b"}},
                 "A",
                 "0A"},
        EditCase{"backspace_then_digit",
                 "AB",
                 2,
                 0,
                 {{Qt::Key_Backspace, Qt::NoModifier, "\b"}, typed('f')},
                 "Af",
                 "AF"},
        EditCase{"non_hex_rejected",
                 "",
                 0,
                 0,
                 {typed('g'),
                  typed('Z'),
                  typed(':'),
                  typed('~'),
                  {Qt::Key_Eacute, Qt::NoModifier, "é"},
                  typed(' ')},
                 "",
                 "00"},
        EditCase{"hex_after_rejects", "", 0, 0, {typed('x'), typed('0'), typed('q'), typed('d')}, "0d", "0D"},
        EditCase{"empty_becomes_00", "", 0, 0, {}, "", "00"},
        EditCase{"altgr_characters_follow_the_rule",
                 "1",
                 1,
                 0,
                 {{Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@"},
                  {Qt::Key_B, Qt::ControlModifier | Qt::AltModifier, "b"}},
                 "1b",
                 "1B"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(HexEditClipboard, CtrlCCopiesTheSelectionAndKeepsTheText)
{
    app();
    QLineEdit line;
    CHEXEdit hex;
    hex.SubclassWindow(&line);
    line.setText(QStringLiteral("AB"));
    line.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("old"));
    // C is also a hex digit, so this key must be taken as the copy command and not as typing,
    // which would replace the selected "AB".
    send(line, {Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03")});
    EXPECT_EQ(line.text(), QStringLiteral("AB"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("AB"));
    // Typing over the selection afterwards keeps what was copied.
    send(line, typed('3'));
    EXPECT_EQ(line.text(), QStringLiteral("3"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("AB"));
}

TEST(HexEditInputMethod, ComposedTextFollowsTheTypingRule)
{
    app();
    QLineEdit line;
    CHEXEdit hex;
    hex.SubclassWindow(&line);
    // The commits run one after another on the same edit, so each expected text builds on the one
    // before. With "a" in place, "bc" would make three digits and is dropped whole, not cut to
    // fit; "b" alone then fits, and the last "c" finds the edit full.
    const std::pair<const char*, const char*> commits[] = {{"\xe4\xb8\xad", ""}, {"zz", ""},  {"a", "a"},
                                                           {"bc", "a"},          {"b", "ab"}, {"c", "ab"}};
    for (const auto& [commit, after] : commits) {
        QInputMethodEvent ev;
        ev.setCommitString(QString::fromUtf8(commit));
        QApplication::sendEvent(&line, &ev);
        EXPECT_EQ(line.text(), QString::fromUtf8(after)) << commit;
    }
}

TEST(HexEditFormat, FocusOutShowsTheLeadingHexDigitsAsTwoUpperCaseDigits)
{
    // The right-hand column is the result before the 32-bit limit is applied. Reading stops at the
    // first character that is not a hex digit, so "1g" gives "01" and " 5" gives "00". Two digits
    // are a minimum, not a maximum: "123" stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"", "00"},
        {"a", "0A"},
        {"0c", "0C"},
        {"zz", "00"},
        {"1g", "01"},
        {"7", "07"},
        {"ff", "FF"},
        {"123", "123"},
        {"FFFFFFFFF", "FFFFFFFFF"},
        {"FFFFFFFFFFFF", "FFFFFFFFF"},  // first 9 characters only
        {" 5", "00"}};
    for (const auto& [in, out] : cases) {
        const QString got = CHEXEdit::formatHex(QString::fromLatin1(in));
        // An unsigned 32-bit conversion saturates at FFFFFFFF.
        const QString expected =
            QString::fromLatin1(out).size() > 8 ? QStringLiteral("FFFFFFFF") : QString::fromLatin1(out);
        // Nine or more F's exceed 32 bits, so the nine-digit entries in the table are compared as
        // eight F's.
        EXPECT_EQ(got, expected) << in;
    }
}

// --- Transparent label ------------------------------------------------------

class GradientPanel : public QWidget {
protected:
    // The gradient runs from corner to corner, so the panel's colour differs between the label's
    // top left and bottom right; a label that let the panel through would fail the corner checks.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, QColor(20, 30, 90));
        g.setColorAt(1, QColor(200, 220, 120));
        p.fillRect(rect(), g);
    }
};

TEST(TransparentLabel, TakesTheSingleColourUnderItsCorner)
{
    app();
    GradientPanel panel;
    panel.resize(300, 200);
    auto* label = new QLabel(QStringLiteral("20kHz"), &panel);
    label->setObjectName(QStringLiteral("1471"));
    label->setGeometry(60, 80, 120, 24);
    CTlStatic tl;
    ASSERT_TRUE(tl.SubclassDlgItem(1471, &panel));

    // Grabbing renders the panel and its label without showing a window. The label covers x 60 to
    // 179 and y 80 to 103, so (61, 81) lies one pixel inside its top left corner.
    const QImage img = panel.grab().toImage();
    img.save(artifactDir() + QStringLiteral("/tlstatic_over_gradient.png"));
    const QColor corner(img.pixel(61, 81));
    EXPECT_EQ(tl.backgroundUnderLabel(), corner);
    // The whole label shows that one colour, though the panel changes under it.
    for (QPoint p : {QPoint(60, 80), QPoint(179, 80), QPoint(60, 103), QPoint(179, 103)})
        EXPECT_EQ(QColor(img.pixel(p)), corner) << p.x() << "," << p.y();
    // Just outside the label the gradient has already moved on, which shows that the flat colour
    // comes from the label and not from the panel.
    EXPECT_NE(QColor(img.pixel(181, 105)), corner);
    // And its text is written on it.
    int ink = 0;
    // Each pixel that differs from the ground counts as text; over 20 of the label's 120 x 24 =
    // 2880 must do so.
    for (int y = 80; y < 104; ++y)
        for (int x = 60; x < 180; ++x)
            ink += QColor(img.pixel(x, y)) != corner;
    EXPECT_GT(ink, 20);
}

class PlainPanel : public QWidget {
public:
    QColor colour{10, 20, 30};
    // Not owned, and null until the test sets it, so a paint before that leaves the label alone.
    CTlStatic* tl = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), colour);
        // The lower half, from y = 100, stays red whatever the colour member is, giving the label
        // a second ground to be moved onto.
        p.fillRect(QRect(0, 100, width(), 100), QColor(200, 10, 10));
        // Runs on every paint, even one clipped to an area away from the label.
        if (tl)
            tl->GroundChanged();
    }
};

TEST(TransparentLabel, FollowsTheGroundWhenTheParentChangesOrItMoves)
{
    app();
    PlainPanel panel;
    panel.resize(300, 200);
    auto* label = new QLabel(QStringLiteral("1.0kHz"), &panel);
    label->setGeometry(10, 10, 80, 20);
    CTlStatic tl;
    tl.SubclassWindow(label);
    panel.tl = &tl;
    panel.show();
    QTest::qWait(50);
    // What the window shows at the label's corner.
    auto shown = [&] {
        // This reads the pixels on the screen. Using panel.grab() would paint the label afresh and
        // so hide a missing repaint.
        return QColor(panel.screen()->grabWindow(panel.winId()).toImage().pixel(label->pos()));
    };
    EXPECT_EQ(shown(), QColor(10, 20, 30));
    // A new picture, repainted only away from the label: the parent's paint
    // asks the label to look again.
    panel.colour = QColor(40, 90, 160);
    // The rectangle starts at (200, 150), well clear of the label's 80 x 20 at (10, 10), so Qt has
    // no reason of its own to repaint the label.
    panel.update(QRect(200, 150, 10, 10));
    QTest::qWait(50);
    EXPECT_EQ(shown(), QColor(40, 90, 160));
    // Moved onto another colour.
    label->move(10, 120);
    // No update is requested here: the move alone must make the label take the red, which begins
    // at y = 100. The wait runs the event loop so that the painting happens.
    QTest::qWait(50);
    EXPECT_EQ(shown(), QColor(200, 10, 10));
}

// --- Rounded button ---------------------------------------------------------

QRect whiteBox(const QImage& img)
{
    // The box starts null, and uniting with a null rectangle gives the other one, so the first
    // bright pixel sets it and later ones widen it. It stays empty if nothing is brighter than
    // 200.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (QColor(img.pixel(x, y)).lightness() > 200)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(RoundedButton, CaptionMovesOnePixelWhilePressed)
{
    app();
    QWidget dialog;
    auto* b = new QPushButton(QStringLiteral("XOVER1"), &dialog);
    b->setObjectName(QStringLiteral("1500"));
    b->setGeometry(10, 10, 80, 24);
    CZelbtn z;
    ASSERT_TRUE(z.SubclassDlgItem(1500, &dialog));

    const QImage up = b->grab().toImage();
    // Sets the pressed look without a mouse event or a click. The third grab, after release, must
    // equal the first, so that pressing leaves no trace.
    b->setDown(true);
    const QImage down = b->grab().toImage();
    b->setDown(false);
    const QImage upAgain = b->grab().toImage();
    up.save(artifactDir() + QStringLiteral("/zelbtn_up.png"));
    down.save(artifactDir() + QStringLiteral("/zelbtn_down.png"));

    const QRect a = whiteBox(up), d = whiteBox(down);
    // Without bright caption pixels the comparison of the two boxes would say nothing about the
    // caption's movement.
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(d, a.translated(1, 1));
    EXPECT_EQ(upAgain, up);
    // Dark face inside, grey-blue ground: the face sits in the middle of each edge.
    EXPECT_EQ(QColor(up.pixel(3, 12)), QColor(60, 66, 85));
    EXPECT_EQ(QColor(up.pixel(40, 1)), QColor(60, 66, 85));
    const QImage face = CZelbtn::drawFace(QSize(80, 24), QString(), b->font(), false);
    EXPECT_EQ(QColor(face.pixel(0, 12)), QColor(Qt::black));  // one-pixel outline
}

// A wrapper outlives the widget it watches: the widget's destructor still
// sends events (a focused edit loses its focus) through the wrapper's filter,
// while it is no longer an edit, a label or a button. The sanitizers' build
// stops on any use of it as one.
TEST(SubclassedControls, LetTheirWidgetGoWhileItIsDestroyed)
{
    app();
    QWidget window;
    window.resize(200, 100);
    auto* line = new QLineEdit(&window);
    auto* label = new QLabel(QStringLiteral("Gain"), &window);
    auto* button = new QPushButton(QStringLiteral("XOVER1"), &window);
    CHEXEdit hex;
    hex.SubclassWindow(line);
    CTlStatic tl;
    tl.SubclassWindow(label);
    CZelbtn z;
    z.SubclassWindow(button);
    window.show();
    QApplication::setActiveWindow(&window);
    // The edit must really hold the focus, so that deleting it sends a focus-out through the
    // wrapper in mid-destruction. The window is therefore shown and activated first, and pending
    // events are processed before the deletes.
    line->setFocus();
    QApplication::processEvents();
    delete line;
    delete label;
    delete button;
    EXPECT_EQ(window.findChildren<QWidget*>().size(), 0);
}

// --- Knob label and picture button ------------------------------------------

TEST(KnobLabel, DragShowsThePointerAngleAroundTwelveTwelve)
{
    app();
    CVxRound r;
    // A 24 x 24 label puts the centre at (12, 12), the point the angles below are measured from.
    r.resize(24, 24);
    auto mouse = [&](QEvent::Type t, QPoint p, Qt::MouseButtons held) {
        QMouseEvent e(t, QPointF(p), QPointF(p), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&r, &e);
    };
    mouse(QEvent::MouseButtonPress, {12, 20}, Qt::LeftButton);
    EXPECT_TRUE(r.tracking());
    // The angle is in radians, zero straight down and growing towards the right, as atan2(dx, dy)
    // gives it with y pointing down. (24, 12) has dx = 12, dy = 0 and reads 1.57; (24, 24) has 12
    // and 12 and reads 0.79.
    const std::pair<QPoint, const char*> moves[] = {
        {{24, 12}, "1.57"}, {{12, 24}, "0.00"}, {{0, 12}, "-1.57"}, {{12, 0}, "3.14"}, {{24, 24}, "0.79"}};
    for (const auto& [p, text] : moves) {
        mouse(QEvent::MouseMove, p, Qt::LeftButton);
        EXPECT_EQ(r.text(), QString::fromLatin1(text)) << p.x() << "," << p.y();
    }
    mouse(QEvent::MouseButtonRelease, {24, 24}, Qt::NoButton);
    EXPECT_FALSE(r.tracking());
    // The move still reports the left button as held, so only the release can have ended the
    // tracking; if it were still on, this point would read 1.57.
    mouse(QEvent::MouseMove, {24, 12}, Qt::LeftButton);
    EXPECT_EQ(r.text(), QStringLiteral("0.79"));  // not tracking: unchanged
}

TEST(PictureButton, PaintsNoBackgroundOfItsOwn)
{
    app();
    CVxButton b;
    // Only the two properties are checked, without drawing: Qt fills no background for the widget,
    // and a flat push button leaves out its raised face.
    EXPECT_FALSE(b.autoFillBackground());
    EXPECT_TRUE(b.isFlat());
}

}  // namespace
