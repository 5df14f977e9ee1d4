#include "TextFitting.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOption>
#include <QVariant>

#include <algorithm>

namespace plat {

namespace {

int Widest(const QFont& font, const QStringList& texts)
{
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& t : texts)
        widest = std::max(widest, fm.horizontalAdvance(t));
    return widest;
}

// Fits against the font the control had before its first fitting, so a
// fitted control grows back when its texts become shorter.
QFont BaseFont(QWidget& w)
{
    const char* key = "sonvaraUnfittedFont";
    if (!w.property(key).isValid())
        w.setProperty(key, w.font());
    return w.property(key).value<QFont>();
}

}  // namespace

QFont FontThatFits(const QFont& font, const QStringList& texts, int width, int smallestPx)
{
    if (Widest(font, texts) <= width)
        return font;
    QFont f = font;
    for (int px = QFontInfo(font).pixelSize() - 1; px >= smallestPx; --px) {
        f.setPixelSize(px);
        if (Widest(f, texts) <= width)
            return f;
    }
    return f;
}

int ComboTextRoom(const QComboBox& combo)
{
    QStyleOptionComboBox opt;
    opt.initFrom(&combo);
    opt.editable = combo.isEditable();
    opt.frame = combo.hasFrame();
    opt.subControls = QStyle::SC_All;
    // The label is drawn one pixel inside the edit field on each side.
    return combo.style()
               ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &combo)
               .width() -
           2;
}

int ButtonTextRoom(const QAbstractButton& button)
{
    QStyleOptionButton opt;
    opt.initFrom(&button);
    opt.text = button.text();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &button).width();
}

int EditTextRoom(const QLineEdit& edit)
{
    QStyleOptionFrame opt;
    opt.initFrom(&edit);
    opt.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &edit) : 0;
    opt.midLineWidth = 0;
    const QMargins m = edit.textMargins();
    // The edit keeps two pixels beside its text on each side for the cursor.
    return edit.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &edit).width() - m.left() -
           m.right() - 4;
}

void FitComboFont(QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    combo.setFont(FontThatFits(BaseFont(combo), items, ComboTextRoom(combo)));
}

void FitButtonFont(QAbstractButton& button, const QStringList& captions)
{
    button.setFont(FontThatFits(BaseFont(button), captions, ButtonTextRoom(button)));
}

void FitEditFont(QLineEdit& edit, const QStringList& texts)
{
    edit.setFont(FontThatFits(BaseFont(edit), texts, EditTextRoom(edit)));
}

}  // namespace plat
