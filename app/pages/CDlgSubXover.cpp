/*
 * Edits the subwoofer's crossover filters directly in the document's data, with sub_xoversel
 * deciding which filter the controls stand for. ShowFilter loads the controls and works out the
 * index range that keeps the high-pass from passing the low-pass. User actions then come in
 * through the type list, the scroll bar's codes or Enter in the edit, and each handler stores the
 * new value before sending the filter's parameter. The scroll bar only reports what the user did;
 * the dialog decides the new position. An event filter on the dialog and its child widgets catches
 * Enter before a button can act on it.
 */
#include "CDlgSubXover.h"

#include "ChannelPageTemplate.h"
#include "DialogUnits.h"
#include "EditKeys.h"
#include "FieldRanges.h"
#include "FreqTables.h"
#include "ModelProfile.h"
#include "AppHost.h"
#include "ParamIds.h"
#include "TypedNumbers.h"
#include "TextFitting.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QVariant>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

struct XoverTexts {
    const char* exit;
    const char* frequency;
    const char* highPass;
    const char* lowPass;
    const char* const* typeNames;
};

// Language 1 gives English and every other value Chinese. The texts are UTF-8, so they have to be
// read with fromUtf8.
const XoverTexts& TextsOf(int lang)
{
    static const XoverTexts chs{"退出", "频率", "高  通", "低  通", XoverTypeTextChs};
    static const XoverTexts eng{"EXIT", "Frequency", "High Pass", "Low Pass", XoverTypeTextEng};
    return lang == 1 ? eng : chs;
}

// Types each filter offers: the high-pass 0..24, the low-pass 1..27.
constexpr int kHpFirstType = vxrange::MinOf(vxrange::Field::SubHpType);
// The limits are type numbers, which also index the name table. List rows count from 0, so in the
// low-pass list type 1 is row 0.
constexpr int kHpLastType = vxrange::MaxOf(vxrange::Field::SubHpType);
constexpr int kLpFirstType = vxrange::MinOf(vxrange::Field::SubLpType);
constexpr int kLpLastType = vxrange::MaxOf(vxrange::Field::SubLpType);

}  // namespace

CXoverScrollBar::CXoverScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt emits actionTriggered before it takes over the new value, so a setValue made by the
    // dialog in its handler replaces the step Qt had in mind.
    connect(this, &QAbstractSlider::actionTriggered, this, &CXoverScrollBar::OnAction);
    connect(this, &QAbstractSlider::sliderReleased, this,
            [this] { emit scrolled(SB_THUMBPOSITION, sliderPosition()); });
}

void CXoverScrollBar::OnAction(int action)
{
    // For the step codes value() is still the position before the step, and the dialog works out
    // the target itself. While the thumb is dragged, the new place is in sliderPosition().
    switch (action) {
    case SliderSingleStepSub: emit scrolled(SB_LINELEFT, value()); break;
    case SliderSingleStepAdd: emit scrolled(SB_LINERIGHT, value()); break;
    case SliderPageStepSub: emit scrolled(SB_PAGELEFT, value()); break;
    case SliderPageStepAdd: emit scrolled(SB_PAGERIGHT, value()); break;
    case SliderToMinimum: emit scrolled(SB_LEFT, value()); break;
    case SliderToMaximum: emit scrolled(SB_RIGHT, value()); break;
    case SliderMove: emit scrolled(SB_THUMBTRACK, sliderPosition()); break;
    default: break;
    }
}

void CXoverScrollBar::mouseReleaseEvent(QMouseEvent* e)
{
    // The base class goes first: it releases the thumb, which emits SB_THUMBPOSITION, so
    // SB_ENDSCROLL comes last.
    QScrollBar::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        emit scrolled(SB_ENDSCROLL, value());
}

// A scroll bar's keys: Left and Up a line back, Right and Down a line on,
// Page Up and Page Down a page, Home and End to either end (as the
// notification codes name them; what each code does is the dialog's).
static int KeyScrollCode(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up: return SB_LINELEFT;
    case Qt::Key_Right:
    case Qt::Key_Down: return SB_LINERIGHT;
    case Qt::Key_PageUp: return SB_PAGELEFT;
    case Qt::Key_PageDown: return SB_PAGERIGHT;
    case Qt::Key_Home: return SB_LEFT;
    case Qt::Key_End: return SB_RIGHT;
    default: return -1;
    }
}

void CXoverScrollBar::keyPressEvent(QKeyEvent* e)
{
    // The base class is not called for a scroll key, as it would make a step of its own and report
    // the key a second time. Other keys are ignored so that they go on to the parent.
    const int code = KeyScrollCode(e->key());
    if (code < 0) {
        e->ignore();
        return;
    }
    emit scrolled(code, value());
}

void CXoverScrollBar::keyReleaseEvent(QKeyEvent* e)
{
    // A held key produces auto-repeat releases too; skipping them leaves one SB_ENDSCROLL, when
    // the key is really let go.
    if (KeyScrollCode(e->key()) < 0 || e->isAutoRepeat()) {
        e->ignore();
        return;
    }
    emit scrolled(SB_ENDSCROLL, value());
}

void CXoverScrollBar::wheelEvent(QWheelEvent* e)
{
    // The wheel does not move a scroll bar control.
    e->ignore();
}

CDlgSubXover::CDlgSubXover(QWidget* parent, int textLang)
    : QDialog(parent), m_lang(textLang < 0 ? kCurrentProfile.builtinLang : textLang)
{
    const XoverTexts& t = TextsOf(m_lang);
    setObjectName(QString::number(IDD_SUB_XOVER));
    setWindowTitle(QStringLiteral("XOVER"));
    setModal(true);
    setFixedSize(DluX(405), DluY(152));

    auto* area = new QGroupBox(this);
    area->setGeometry(DluRect(7, 7, 391, 112));
    auto* freqGroup = new QGroupBox(QString::fromUtf8(t.frequency), this);
    freqGroup->setGeometry(DluRect(102, 19, 284, 88));

    m_typeList = new QListWidget(this);
    m_typeList->setObjectName(QString::number(IDC_XOVER_TYPE_LIST));
    m_typeList->setGeometry(DluRect(13, 22, 84, 90));
    m_typeList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_freqEdit = new QLineEdit(this);
    m_freqEdit->setObjectName(QString::number(IDC_XOVER_FREQ_EDIT));
    m_freqEdit->setGeometry(DluRect(215, 42, 58, 12));
    m_freqEdit->setAlignment(Qt::AlignCenter);
    m_freqEdit->setMaxLength(20);

    m_scroll = new CXoverScrollBar(this);
    m_scroll->setObjectName(QString::number(IDC_XOVER_SCROLL));
    m_scroll->setGeometry(DluRect(117, 81, 261, 12));
    m_scroll->setSingleStep(1);
    m_scroll->setPageStep(5);

    m_rangeMin = new QLabel(QStringLiteral("HP"), this);
    m_rangeMin->setObjectName(QString::number(IDC_XOVER_RANGE_MIN));
    m_rangeMin->setGeometry(DluRect(118, 69, 38, 9));
    m_rangeMin->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_rangeMax = new QLabel(QStringLiteral("HP"), this);
    m_rangeMax->setObjectName(QString::number(IDC_XOVER_RANGE_MAX));
    m_rangeMax->setGeometry(DluRect(338, 69, 38, 9));
    m_rangeMax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_highPass = new QPushButton(QString::fromUtf8(t.highPass), this);
    m_highPass->setObjectName(QString::number(IDC_XOVER_HIGHPASS));
    m_highPass->setGeometry(DluRect(7, 124, 90, 15));
    m_lowPass = new QPushButton(QString::fromUtf8(t.lowPass), this);
    m_lowPass->setObjectName(QString::number(IDC_XOVER_LOWPASS));
    m_lowPass->setGeometry(DluRect(97, 124, 90, 15));
    for (QPushButton* r : {m_highPass, m_lowPass}) {
        r->setCheckable(true);
        // The two buttons share a parent, so auto-exclusive makes them a pair with one checked.
        // Auto-default is off so that EXIT stays the default button when one of them has the
        // focus.
        r->setAutoExclusive(true);
        r->setAutoDefault(false);
        connect(r, &QPushButton::clicked, this, [this] { OnFilterRadio(); });
    }

    m_exit = new QPushButton(QString::fromUtf8(t.exit), this);
    m_exit->setObjectName(QStringLiteral("1"));
    m_exit->setGeometry(DluRect(348, 125, 50, 14));
    m_exit->setDefault(true);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);

    // A choice of the user's (a click or a key): a list given the focus
    // while nothing is selected moves its cursor without choosing anything.
    connect(m_typeList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_loading)
            OnSelChangeType();
    });
    connect(m_scroll, &CXoverScrollBar::scrolled, this, &CDlgSubXover::OnHScroll);

    // Runs after the controls exist, so that the walk reaches them; widgets added later are picked
    // up in eventFilter.
    WatchKeys(this);

    // The dialog opens on the filter sub_xoversel names.
    ShowFilter();
}

CDlgSubXover::~CDlgSubXover() = default;

void CDlgSubXover::WatchKeys(QObject* o)
{
    // Goes down the whole widget tree, because a key event is delivered to the focused widget and
    // not to the dialog first. Installing the filter on an object that already has it does not
    // make events arrive twice.
    o->installEventFilter(this);
    for (QObject* c : o->children()) {
        if (c->isWidgetType())
            WatchKeys(c);
    }
}

CVxDATA* CDlgSubXover::Data() const
{
    // Fetched at each use and not kept. It can be null, in which case the handlers return without
    // doing anything.
    return Host().DocumentData();
}

bool CDlgSubXover::LowPass() const
{
    const CVxDATA* d = Data();
    // Without data, or with any value other than 1, the high-pass counts as selected.
    return d && d->sub_xoversel == 1;
}

int& CDlgSubXover::Freq(CVxDATA& d) const
{
    // The reference points into the document, so assigning to it changes the stored frequency at
    // once.
    return LowPass() ? d.sub_lpfreq : d.sub_hpfreq;
}

int CDlgSubXover::RangeMin() const
{
    return LowPass() ? lpMin : hpMin;
}

int CDlgSubXover::RangeMax() const
{
    return LowPass() ? lpMax : hpMax;
}

void CDlgSubXover::Send(CVxDATA& d)
{
    SendPageParam(d, LowPass() ? PARAM_SUB_LOWPASS : PARAM_SUB_HIGHPASS);
}

int CDlgSubXover::ScrollStep(int code)
{
    // Steps are in frequency indexes, not hertz. From index 100, Page Up leads to 95 and End to
    // 101; the caller applies the range.
    switch (code) {
    case SB_LINELEFT: return -1;
    case SB_LINERIGHT: return 1;
    case SB_PAGELEFT: return -5;
    case SB_PAGERIGHT: return 5;
    case SB_LEFT: return -5;  // Home
    case SB_RIGHT: return 1;  // End
    default: return 0;
    }
}

int CDlgSubXover::TypedFreqIndex(double hz)
{
    // Written as a negated test so that a NaN ends up here as well.
    if (!(hz >= 8))  // also text that gave no number at all
        return 0;
    if (hz > 20000)
        return FREQ_MAX_INDEX;
    // Rounds up to the next table frequency. The search starts at 1 because index 0 is kept for
    // input below 8 Hz.
    for (int n = 1; n < FREQ_COUNT; ++n) {
        if (FreqHzTable[n] >= hz)
            return n;
    }
    return FREQ_MAX_INDEX;
}

void CDlgSubXover::ShowFilter()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    const bool lp = LowPass();
    // The ranges follow the other filter's frequency. Values from the unit or
    // a file may lie outside what this dialog produces (a high-pass above
    // 2000 Hz, a low-pass below 35.1 Hz); the ranges stay valid then, and
    // the stored values stay as they are until the user edits them.
    hpMin = 0;
    // Example: with the low-pass at index 200 the high-pass may go from 0 to 200, and with the
    // high-pass at 120 the low-pass from 120 to 274. A stored low-pass of 300 gives hpMax 274. The
    // outer clamp keeps each minimum at or below its maximum, which the std::clamp in OnHScroll
    // requires.
    hpMax = std::clamp(std::min(d->sub_lpfreq, static_cast<int>(XOVER_TOP)), 0, static_cast<int>(XOVER_TOP));
    lpMin = std::clamp(std::max(d->sub_hpfreq, static_cast<int>(XOVER_LP_LOWEST)),
                       static_cast<int>(XOVER_LP_LOWEST), static_cast<int>(XOVER_TOP));
    lpMax = XOVER_TOP;

    // Filling the list and setting its row change the selection. The flag keeps that from being
    // taken for a user's choice, which would store and send the type on every load.
    m_loading = true;
    (lp ? m_lowPass : m_highPass)->setChecked(true);

    m_typeList->clear();
    const char* const* names = TextsOf(m_lang).typeNames;
    const int first = lp ? kLpFirstType : kHpFirstType;
    const int last = lp ? kLpLastType : kHpLastType;
    for (int t = first; t <= last; ++t) {
        auto* item = new QListWidgetItem(QString::fromUtf8(names[t]), m_typeList);
        item->setData(Qt::UserRole, t);
    }
    // The list keeps its rectangle: one font in which every type name of
    // either filter fits beside the scroll bar.
    QStringList all;
    // Names of both filters are measured, so the font does not change when the user switches
    // between them.
    for (int t = 0; t < XOVER_TYPE_COUNT; ++t)
        all << QString::fromUtf8(names[t]);
    static const char* kUnfitted = "sonvaraUnfittedFont";
    // The first font is kept as a property, so that each later fitting starts from it and not from
    // a font already made smaller.
    if (!m_typeList->property(kUnfitted).isValid())
        m_typeList->setProperty(kUnfitted, m_typeList->font());
    // Room at both sides of an item's text: a focus margin of 2 pixels gives 2 * (2 + 1) = 6.
    const int margin =
        2 * (m_typeList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_typeList) + 1);
    m_typeList->setFont(plat::FontThatFits(
        m_typeList->property(kUnfitted).value<QFont>(), all,
        m_typeList->width() - 2 * m_typeList->frameWidth() -
            m_typeList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_typeList) - margin));
    const int type = lp ? d->sub_lptype : d->sub_hptype;
    // Low-pass type 27 becomes row 26. A type the list doesn't offer selects nothing and stays
    // stored as it is.
    m_typeList->setCurrentRow(type >= first && type <= last ? type - first : -1);

    m_rangeMin->setText(QString::fromLatin1(FreqTextTable[lp ? lpMin : 0]));
    m_rangeMax->setText(QString::fromLatin1(FreqTextTable[lp ? XOVER_TOP : hpMax]));
    m_scroll->setRange(RangeMin(), RangeMax());
    const int p = Freq(*d);
    // The bar limits the value to its range while the edit's text comes from the stored index, so
    // the two can differ until the user makes a change.
    m_scroll->setValue(p);
    m_freqEdit->setText(QString::fromLatin1(FreqText(p)));
    m_loading = false;
}

void CDlgSubXover::OnFilterRadio()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    // Stored before the reload, since ShowFilter reads the selection from the document. Switching
    // filters sends nothing.
    d->sub_xoversel = m_lowPass->isChecked() ? 1 : 0;
    ShowFilter();
}

void CDlgSubXover::OnSelChangeType()
{
    CVxDATA* d = Data();
    const QList<QListWidgetItem*> chosen = m_typeList->selectedItems();
    if (!d || chosen.isEmpty())
        return;
    const QListWidgetItem* item = chosen.first();
    // The type comes from the item's data, as the row number differs from it in the low-pass list.
    const int t = item->data(Qt::UserRole).toInt();
    if (LowPass()) {
        d->sub_lptype = t;
        SendPageParam(*d, PARAM_SUB_LOWPASS);
    } else {
        d->sub_hptype = t;
        SendPageParam(*d, PARAM_SUB_HIGHPASS);
    }
}

void CDlgSubXover::OnHScroll(int code, int pos)
{
    CVxDATA* d = Data();
    if (!d)
        return;
    int& f = Freq(*d);
    // Thumb codes carry the target position; the others step from the stored frequency. The sum is
    // made in long long so that an extreme stored value can't overflow.
    const long long wanted = (code == SB_THUMBPOSITION || code == SB_THUMBTRACK)
                                 ? pos
                                 : static_cast<long long>(f) + ScrollStep(code);
    // Low-pass at 67 with Page Up gives 62, which is raised to lpMin when that is 65. A stored
    // value outside the range is brought into it by any notification, even SB_ENDSCROLL with its
    // step of 0.
    const int v = static_cast<int>(std::clamp<long long>(wanted, RangeMin(), RangeMax()));
    f = v;
    m_freqEdit->setText(QString::fromLatin1(FreqTextTable[v]));
    // setValue does not trigger a scroll action, so this does not call the handler again.
    m_scroll->setValue(v);
    // Every notification sends, the end of a scroll too: the send queue
    // drops a repeat that is still waiting.
    Send(*d);
    m_scroll->setFocus();
}

void CDlgSubXover::CommitFreqEdit()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    const QString text = m_freqEdit->text();
    // Text without a number is dropped: the edit returns to the stored frequency and nothing is
    // sent.
    if (!HasNumber(text)) {
        m_freqEdit->setText(QString::fromLatin1(FreqTextTable[LowPass() ? d->sub_lpfreq : d->sub_hpfreq]));
        return;
    }
    double hz = TextNumber(text);
    // A k after the first character means kilohertz, so "1.5k" becomes 1500.
    if (text.indexOf(QLatin1Char('k'), 1) >= 0 || text.indexOf(QLatin1Char('K'), 1) >= 0)
        hz *= 1000.0;
    const int f = TypedFreqIndex(hz);
    int v;
    // A typed 20 Hz for the low-pass lies below 35.1 Hz and ends at lpMin. The other filter's
    // limit then moves along with the new frequency.
    if (LowPass()) {
        v = std::min(lpMax, std::max(f, lpMin));
        d->sub_lpfreq = v;
        hpMax = std::min(v, static_cast<int>(XOVER_TOP));
    } else {
        v = std::min(hpMax, std::max(f, hpMin));
        d->sub_hpfreq = v;
        lpMin = std::max(v, static_cast<int>(XOVER_LP_LOWEST));
    }
    m_freqEdit->setText(QString::fromLatin1(FreqTextTable[v]));
    m_scroll->setValue(v);
    Send(*d);
}

bool CDlgSubXover::eventFilter(QObject* watched, QEvent* event)
{
    switch (EditKeyActionOf(event, false)) {
    case EditKeyAction::Commit:
        // Enter commits the frequency edit and nothing else.
        if (focusWidget() == m_freqEdit)
            CommitFreqEdit();
        // Enter is consumed whichever control has the focus, so it doesn't press a button.
        return true;
    case EditKeyAction::Take: return true;
    case EditKeyAction::PassOn: break;
    }
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            WatchKeys(child);
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgSubXover::keyPressEvent(QKeyEvent* e)
{
    // QDialog would click the default button on Enter, and that is EXIT. Other keys keep their
    // usual effect, such as Escape closing the dialog; changes already made stay.
    if (IsEnterKey(e))
        return;
    QDialog::keyPressEvent(e);
}
