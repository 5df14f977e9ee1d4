/*
 * Finds texts too large for their widgets by measuring them, without drawing anything.
 * FindCutTexts walks the root and the descendants shown in it and picks a checker by widget class.
 * The checker takes the needed pixels from the widget's font and the room from its geometry or its
 * style, and Check adds a shortfall to the list that is returned. Sizes, fonts and styles must be
 * final before the call, because the current ones are measured. Rich text labels and widgets of
 * other classes are passed over, so an empty result says nothing about them.
 */
#include "TextFit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>

#include <algorithm>

namespace textfit {

namespace {

QString Name(const QWidget& w)
{
    return QString::fromLatin1(w.metaObject()->className()) + QLatin1Char(' ') + w.objectName();
}

// A mnemonic "&x" shows as x; "&&" as &.
QString Shown(QString text)
{
    // The double ampersand is parked as a control character first, or the removal of single ones
    // would take it too: "Save && &Exit" ends as "Save & Exit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Each line is measured by itself, so "Low\nCrossover" needs only the width of "Crossover".
int Widest(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

void Check(std::vector<CutText>& cut, const QWidget& w, const QString& text, int need, int room)
{
    // An exact fit passes: 50 needed in 50 is fine, 51 is reported.
    if (need > room)
        cut.push_back({Name(w), text, need, room});
}

void CheckLabel(std::vector<CutText>& cut, const QLabel& l)
{
    // Rich text is left out because its tags would be measured as if they were shown.
    if (l.text().isEmpty() || l.textFormat() == Qt::RichText ||
        (l.textFormat() == Qt::AutoText && Qt::mightBeRichText(l.text())))
        return;
    const QFontMetrics fm(l.font());
    const QRect r = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
    // A negative indent tells QLabel to choose one itself: half the width of an x when it has a
    // frame, otherwise none.
    int indent = l.indent();
    if (indent < 0)
        indent = l.frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    // QLabel treats "&" as a mnemonic only when it has a buddy; otherwise the character is drawn
    // and takes up width.
    const QString text = l.buddy() ? Shown(l.text()) : l.text();
    // Wrapped text grows downwards, so here both numbers are heights: what the text takes at the
    // present width against what the label has.
    if (l.wordWrap()) {
        Check(cut, l, text, l.heightForWidth(l.width()), l.height());
        return;
    }
    Check(cut, l, text, Widest(fm, text), r.width() - indent);
    // Height: the ink of the lines, so a box as high as its capitals passes.
    const QStringList lines = text.split(QLatin1Char('\n'));
    int ink = 0;
    for (const QString& line : lines)
        ink = std::max(ink, fm.tightBoundingRect(line).height());
    // Lines after the first add full line spacing: with ink of 9 and spacing of 15, three lines
    // need 9 + 2 * 15 = 39.
    Check(cut, l, text + QStringLiteral(" (height)"),
          ink + static_cast<int>(lines.size() - 1) * fm.lineSpacing(), r.height());
}

void CheckButton(std::vector<CutText>& cut, const QAbstractButton& b)
{
    if (b.text().isEmpty())
        return;
    // The buttons' own initStyleOption is protected, so the option is filled here from public
    // getters.
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    opt.icon = b.icon();
    opt.iconSize = b.iconSize();
    // A button that is neither a check box nor a radio button is measured as a push button.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&b))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&b))
        contents = QStyle::SE_RadioButtonContents;
    const QRect r = b.style()->subElementRect(contents, &opt, &b);
    int room = r.width();
    // The icon shares the contents with the text: 80 pixels with a 16 pixel icon leave 60.
    if (contents == QStyle::SE_PushButtonContents && !b.icon().isNull())
        room -= b.iconSize().width() + 4;
    const QString text = Shown(b.text());
    Check(cut, b, text, Widest(QFontMetrics(b.font()), text), room);
}

void CheckCombo(std::vector<CutText>& cut, const QComboBox& c)
{
    QStyleOptionComboBox opt;
    opt.initFrom(&c);
    opt.editable = c.isEditable();
    opt.frame = c.hasFrame();
    opt.subControls = QStyle::SC_All;
    // The label is drawn one pixel inside the edit field on each side.
    const int room =
        c.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &c).width() - 2;
    const QFontMetrics fm(c.font());
    // Every entry is measured, not just the current one, since each can be chosen and then has to
    // fit the closed box.
    for (int i = 0; i < c.count(); ++i) {
        const QString text = c.itemText(i);
        int need = fm.horizontalAdvance(text);
        if (!c.itemIcon(i).isNull())
            need += c.iconSize().width() + 4;
        Check(cut, c, text, need, room);
    }
}

void CheckGroup(std::vector<CutText>& cut, const QGroupBox& g)
{
    if (g.title().isEmpty())
        return;
    QStyleOptionGroupBox opt;
    opt.initFrom(&g);
    opt.text = g.title();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = g.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &g);
    const QString text = Shown(g.title());
    // Only the left edge of the style's label rectangle is used: a title that starts at 9 and is
    // 100 wide needs 109 of the whole box.
    Check(cut, g, text, label.left() + QFontMetrics(g.font()).horizontalAdvance(text), g.width());
}

void CheckEdit(std::vector<CutText>& cut, const QLineEdit& e)
{
    // The displayed text is what counts: a password field is measured by its mask characters.
    const QString text = e.displayText();
    if (text.isEmpty())
        return;
    QStyleOptionFrame opt;
    opt.initFrom(&e);
    opt.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QMargins m = e.textMargins();
    // The edit keeps two pixels beside its text for the cursor.
    const int room =
        e.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &e).width() - m.left() - m.right() - 4;
    Check(cut, e, text, QFontMetrics(e.font()).horizontalAdvance(text), room);
}

void CheckView(std::vector<CutText>& cut, const QAbstractItemView& v)
{
    const QAbstractItemModel* model = v.model();
    if (!model)
        return;
    // Stays null for views other than tables and trees; their column is then as wide as the
    // viewport.
    const QHeaderView* header = nullptr;
    if (auto* t = qobject_cast<const QTableView*>(&v))
        header = t->horizontalHeader();
    else if (auto* t = qobject_cast<const QTreeView*>(&v))
        header = t->header();
    const QFontMetrics fm(v.font());
    // Room on both sides of a cell's text: a style margin of 2 gives 2 * (2 + 1) = 6.
    const int margin = 2 * (v.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &v) + 1);
    // Without a horizontal scroll bar only the part of a column inside the
    // list can be read.
    const bool scrolls = v.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (header && header->isSectionHidden(c))
            continue;
        int width = header ? header->sectionSize(c) : v.viewport()->width();
        // A column 120 wide that starts at 150 in a viewport of 200 has 50 left. One that starts
        // past the edge gets a negative width, so its texts are reported.
        if (header && !scrolls)
            width = std::min(width, v.viewport()->width() - header->sectionViewportPosition(c));
        if (header && header->isVisible()) {
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            const int headerMargin =
                2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            Check(cut, v, title, QFontMetrics(header->font()).horizontalAdvance(title) + headerMargin, width);
        }
        // Asked without a parent index, the model gives its top-level rows; child rows of a tree
        // are not measured.
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->index(r, c).data().toString();
            if (!text.isEmpty())
                Check(cut, v, text, fm.horizontalAdvance(text) + margin, width);
        }
    }
    const QScrollBar* bar = v.horizontalScrollBar();
    // A maximum above zero means there is something to scroll to, which is reported once for the
    // view even if each text fits its column.
    if (scrolls && bar && bar->maximum() > 0)
        cut.push_back({Name(v), QStringLiteral("(columns wider than the list)"),
                       bar->maximum() + v.viewport()->width(), v.viewport()->width()});
}

}  // namespace

QString CutText::Describe() const
{
    return QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(control, text).arg(need).arg(room);
}

std::vector<CutText> FindCutTexts(QWidget& root)
{
    std::vector<CutText> cut;
    QList<QWidget*> all = root.findChildren<QWidget*>();
    all.prepend(&root);
    for (QWidget* w : all) {
        // Visibility is judged relative to the root, so this also works while the root is hidden,
        // and widgets on tab pages at the back are skipped.
        if (w != &root && !w->isVisibleTo(&root))
            continue;
        // A widget with no area shows no text, and its negative room would only give false
        // reports.
        if (w->width() <= 0 || w->height() <= 0)
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            CheckLabel(cut, *l);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            CheckButton(cut, *b);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            CheckCombo(cut, *c);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            CheckGroup(cut, *g);
        else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // A combo's own edit is measured with the combo's items.
            if (!qobject_cast<QComboBox*>(e->parentWidget()))
                CheckEdit(cut, *e);
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            // A header is measured with its list.
            if (!qobject_cast<QHeaderView*>(v))
                CheckView(cut, *v);
        }
    }
    return cut;
}

}  // namespace textfit
