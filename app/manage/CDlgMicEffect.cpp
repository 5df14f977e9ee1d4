#include "CDlgMicEffect.h"

#include "AppHost.h"
#include "EffectArt.h"
#include "EffectChoice.h"
#include "FieldRanges.h"
#include "HostedControls.h"
#include "ModelProfile.h"
#include "PagePalette.h"
#include "PanelCodes.h"
#include "Sonlink.h"
#include "ParamIds.h"
#include "ProgramFolders.h"
#include "ResourceBitmaps.h"
#include "TextFitting.h"
#include "TypedNumbers.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Between the mix message and the new effect select, for the unit.
constexpr int kBeforeEffectSelectMs = 300;

bool IsPhaseRow(int row)
{
    return (row >= 38 && row <= 44) || row == 46 || row == 48 || row == 50;
}

bool ValidRow(int row)
{
    return row >= 0 && row < EFF_SUB_COUNT;
}

// The wait cursor for the life of the object, when asked for.
class WaitCursor {
public:
    explicit WaitCursor(bool show) : m_shown(show)
    {
        if (m_shown)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_shown)
            QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown;
};

}  // namespace

CDlgMicEffect::CDlgMicEffect(QWidget* parent) : QWidget(parent), m_brush(kPageGround)
{
    setObjectName(QString::number(IDD_MIC_EFFECT));
    setAttribute(Qt::WA_OpaquePaintEvent);
    RegisterEffectArt();

    m_mixEdit = new QLineEdit(this);
    m_mixEdit->setObjectName(QString::number(IDC_EFFECT_MIX_TEXT));
    m_mixEdit->setFrame(false);
    m_mixEdit->setAlignment(Qt::AlignCenter);
    m_echo = new QComboBox(this);
    m_echo->setObjectName(QString::number(IDC_EFFECT_ECHO_TYPE));
    m_reverb = new QComboBox(this);
    m_reverb->setObjectName(QString::number(IDC_EFFECT_REVERB_TYPE));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QString::number(IDC_EFFECT_PARAM_LIST));
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setColumnCount(2);
    // The two columns fill the list; the value column may lose a few pixels.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_valueEdit = new QLineEdit(this);
    m_valueEdit->setObjectName(QString::number(IDC_EFFECT_VALUE_TEXT));
    m_valueEdit->setAlignment(Qt::AlignCenter);
    for (QWidget* w : std::initializer_list<QWidget*>{m_mixEdit, m_echo, m_reverb, m_valueEdit})
        SetPageLook(w, PageLook::PanelControl);
    SetPageLook(m_list, PageLook::PanelList);

    // The skinned controls of the template, with their template values.
    const std::vector<ax::DialogControlTemplate> hosted = {
        {IDC_EFFECT_VALUE_FADER, CVfader().ClassId(), QRect(340, 52, 42, 171)},
        {IDC_EFFECT_MIX_FADER, CHfader().ClassId(), QRect(115, 14, 190, 20)},
        {IDC_EFFECT_PITCH, CKeyshift().ClassId(), QRect(87, 275, 298, 20)},
    };
    CreateHostedControls(this, hosted, ReadDialogRecords(DialogRecordDir(kCurrentProfile), IDD_MIC_EFFECT));
    m_valueFader.Attach(this, IDC_EFFECT_VALUE_FADER);
    m_mixFader.Attach(this, IDC_EFFECT_MIX_FADER);
    m_pitch.Attach(this, IDC_EFFECT_PITCH);

    // Only the user's choice runs a handler: filling a list never does.
    connect(m_echo, &QComboBox::activated, this, [this](int) { OnSelChangeEchoType(); });
    connect(m_reverb, &QComboBox::activated, this, [this](int) { OnSelChangeReverbType(); });
    auto sink = [this](int id, std::function<void(const QList<qint32>&)> handler) {
        if (ax::ActiveXControl* c = findChild<ax::ActiveXControl*>(QString::number(id)))
            c->advise([handler](int dispid, const QList<qint32>& args) {
                if (dispid == 1)
                    handler(args);
            });
    };
    auto arg = [](const QList<qint32>& a, int i) { return a.size() > i ? a[i] : 0; };
    sink(IDC_EFFECT_VALUE_FADER,
         [=, this](const QList<qint32>& a) { OnClickInParamValue(arg(a, 0), arg(a, 1)); });
    sink(IDC_EFFECT_MIX_FADER, [=, this](const QList<qint32>& a) { OnClickInMix(arg(a, 0), arg(a, 1)); });
    sink(IDC_EFFECT_PITCH, [=, this](const QList<qint32>& a) { OnClickPitInPitch(arg(a, 0)); });

    // Clicks in the list (on a row or beside the rows), focus changes of the
    // combos and edits, and Enter anywhere in the panel.
    m_list->viewport()->installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    installEventFilter(this);

    RefreshPanel();
}

CDlgMicEffect::~CDlgMicEffect() = default;

CVxDATA* CDlgMicEffect::Data() const
{
    return Host().DocumentData();
}

bool CDlgMicEffect::EffectUnlocked() const
{
    const CVxDATA* d = Data();
    return !d || (d->mic_lockmask & vxlock::MIC_EFFECT) == 0;
}

void CDlgMicEffect::Send(int id)
{
    CVxDATA* d = Data();
    if (!d)
        return;
    d->SendParam(id, 0);
}

QString CDlgMicEffect::ValueText(int param) const
{
    CVxDATA* d = Data();
    if (!d || !ValidRow(param))
        return {};
    char text[CVxDATA::SUB_TEXT_SIZE] = {};
    d->mic_SetSubValShow(d->eff_type, param, text, 0);
    return QString::fromLatin1(text);
}

void CDlgMicEffect::UpdateData(bool fromControls)
{
    if (fromControls)
        m_valueText = m_valueEdit->text();
    else
        m_valueEdit->setText(m_valueText);
}

int CDlgMicEffect::SelectedRow() const
{
    const QList<QTreeWidgetItem*> sel = m_list->selectedItems();
    return sel.isEmpty() ? -1 : m_list->indexOfTopLevelItem(sel.front());
}

// ---------------------------------------------------------------- refresh

void CDlgMicEffect::RefreshPanel()
{
    // Packed before the panel first shows, while the window's own buffers
    // are not yet made.
    Background();
    CVxDATA* d = Data();
    ArrangeControls();
    SetupParamColumns();
    FillTypeCombos();
    // The lists keep their rectangles; the longest type name shows whole.
    plat::FitComboFont(*m_echo);
    plat::FitComboFont(*m_reverb);
    // So does the mix box: every mix text of the language, in one font as
    // the fader moves.
    QStringList mixTexts;
    for (int mix = 0; mix <= vxrange::MaxOf(vxrange::Field::EffMix); ++mix)
        mixTexts << effect::MixText(mix, ver_lang);
    plat::FitEditFont(*m_mixEdit, mixTexts);
    if (d) {
        m_mixFader.SetPos(d->eff_mix);
        ShowMixText();
        FillParamList();
        m_pitch.SetPitval(d->music_pitch);
        m_pitch.SetCtrlenable((d->music_lockmask & vxlock::MUSIC_PITCH) == 0 ? 1 : 0);
    }
}

void CDlgMicEffect::SetupParamColumns()
{
    m_list->clear();
    // A tenth of the list's client width (inside its frame).
    const int u = m_list->contentsRect().width() / 10;
    const bool eng = ver_lang == LANG_ENG;
    m_list->setHeaderLabels({eng ? QStringLiteral("Parameter") : QStringLiteral("效果参数"),
                             eng ? QStringLiteral("Value") : QStringLiteral("效果值")});
    m_list->setColumnWidth(0, 5 * u + 6);
    m_list->setColumnWidth(1, 5 * u - 1);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_valueFader.SetCtrltype(3);
}

void CDlgMicEffect::ArrangeControls()
{
    m_mixEdit->setGeometry(320, 15, 60, 15);
    if (QWidget* w = m_mixFader.control())
        w->setGeometry(115, 14, 190, 20);
    m_echo->setGeometry(90, 39, 102, 20);
    m_reverb->setGeometry(230, 39, 90, 20);
    m_list->setGeometry(40, 68, 295, 175);
    if (QWidget* w = m_valueFader.control())
        w->setGeometry(340, 52, 42, 171);
    m_valueEdit->setGeometry(340, 225, 45, 18);
    if (QWidget* w = m_pitch.control())
        w->setGeometry(87, 275, 298, 20);
}

void CDlgMicEffect::FillEchoCombo()
{
    const CVxDATA* d = Data();
    if (!d)
        return;
    const effect::TypeList l = effect::EchoList(*d, d->eff_type);
    QSignalBlocker block(m_echo);
    m_echo->clear();
    m_echo->addItems(l.names);
    m_echo->setCurrentIndex(l.selected);
    m_echo->setEnabled(EffectUnlocked());
}

void CDlgMicEffect::FillReverbCombo()
{
    const CVxDATA* d = Data();
    if (!d)
        return;
    const effect::TypeList l = effect::ReverbList(*d, d->eff_type);
    QSignalBlocker block(m_reverb);
    m_reverb->clear();
    m_reverb->addItems(l.names);
    m_reverb->setCurrentIndex(l.selected);
    m_reverb->setEnabled(EffectUnlocked());
}

void CDlgMicEffect::FillTypeCombos()
{
    FillEchoCombo();
    FillReverbCombo();
    m_valueEdit->setEnabled(EffectUnlocked());
}

void CDlgMicEffect::FillParamList()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    m_list->clear();
    m_list->setEnabled(EffectUnlocked());
    d->InitEffectType(d->eff_type, d->sub_order);
    for (int row : effect::ShownRows(d->sub_order)) {
        auto* item = new QTreeWidgetItem({effect::SubName(*d, row), ValueText(row)});
        m_list->addTopLevelItem(item);
    }
    if (QTreeWidgetItem* first = m_list->topLevelItem(0)) {
        m_list->setCurrentItem(first);
        first->setSelected(true);
    }
    LoadValueFader();
    const bool mixOn =
        EffectUnlocked() && effect::EchoOf(d->eff_type) != 0 && effect::ReverbOf(d->eff_type) != 0;
    m_mixFader.SetCtrlenable(mixOn ? 1 : 0);
    m_mixEdit->setEnabled(mixOn);
    ShowParamValue();
    UpdateData(false);
}

void CDlgMicEffect::LoadValueFader()
{
    const CVxDATA* d = Data();
    if (!d || !ValidRow(d->eff_cursub))
        return;
    const int p = d->eff_cursub;
    m_valueFader.SetMin(d->sub_min[p]);
    m_valueFader.SetMax(d->sub_max[p]);
    m_valueFader.SetPos(d->sub_val[p]);
    m_valueFader.SetCtrlenable(EffectUnlocked());
    m_valueFader.SetCtrltype(3);
}

void CDlgMicEffect::ShowParamValue()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    const int row = SelectedRow();
    if (row < 0) {
        // No parameter is shown (an effect without parameters): nothing to
        // edit, and the parameter being edited stays as it is.
        m_valueFader.SetCtrlenable(false);
        m_valueEdit->setEnabled(false);
        m_valueText.clear();
        m_valueEdit->clear();
        return;
    }
    d->eff_cursub = d->mic_GetSubFix(d->eff_type, row);
    LoadValueFader();
    const QString text = ValueText(d->eff_cursub);
    if (QTreeWidgetItem* item = m_list->topLevelItem(row))
        item->setText(1, text);
    m_valueText = text;
    m_valueEdit->setText(text);
}

void CDlgMicEffect::ShowMixText()
{
    const CVxDATA* d = Data();
    if (!d)
        return;
    m_mixEdit->setText(effect::MixText(d->eff_mix, ver_lang));
    m_mixEdit->setEnabled(EffectUnlocked());
}

// ---------------------------------------------------------------- handlers

void CDlgMicEffect::OnSelChangeEchoType()
{
    CVxDATA* d = Data();
    const int row = m_echo->currentIndex();
    if (!d || row < 0)
        return;
    const effect::Choice c = effect::ChooseEcho(d->eff_type, d->eff_mix, row);
    AfterTypeChoice(c.type, c.mix);
}

void CDlgMicEffect::OnSelChangeReverbType()
{
    CVxDATA* d = Data();
    const int row = m_reverb->currentIndex();
    if (!d || row < 0)
        return;
    const effect::Choice c = effect::ChooseReverb(d->eff_type, d->eff_mix, row);
    AfterTypeChoice(c.type, c.mix);
}

void CDlgMicEffect::AfterTypeChoice(BYTE newType, int newMix)
{
    CVxDATA* d = Data();
    WaitCursor wait(d->connected != 0);
    d->eff_prevtype = d->eff_type;
    d->eff_mix = newMix;
    m_mixFader.SetMin(0);
    m_mixFader.SetMax(vxrange::MaxOf(vxrange::Field::EffMix));
    m_mixFader.SetPos(d->eff_mix);
    m_mixFader.SetCtrlenable(effect::EchoOf(newType) != 0 && effect::ReverbOf(newType) != 0 ? 1 : 0);
    // Still under the previous effect select: the type changes below.
    Send(PARAM_EFFECT_MIX);
    ShowMixText();
    d->eff_type = newType;
    d->eff_cursub = 0;
    Host().Pause(kBeforeEffectSelectMs);
    // Blocks for the unit's answer; no events are handled meanwhile.
    d->SendMICEffsel();
    FillParamList();
    UpdateData(false);
}

void CDlgMicEffect::OnClickParamList()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    const QList<QTreeWidgetItem*> sel = m_list->selectedItems();
    if (sel.size() == 1) {
        m_valueFader.SetCtrlenable(true);
        m_valueEdit->setEnabled(true);
        d->eff_cursub = d->mic_GetSubFix(d->eff_type, m_list->indexOfTopLevelItem(sel.front()));
        LoadValueFader();
        ShowParamValue();
    } else {
        m_valueFader.SetCtrlenable(false);
        m_valueEdit->setEnabled(false);
    }
}

void CDlgMicEffect::OnClickInParamValue(int, int pos)
{
    CVxDATA* d = Data();
    if (!d || !ValidRow(d->eff_cursub))
        return;
    const int p = d->eff_cursub;
    // A phase is stored opposite to the thumb, so every press on the thumb
    // flips the sign and the reload moves the thumb to the new value.
    d->sub_val[p] = IsPhaseRow(p) ? (pos == 0 ? 1 : pos - 1) : pos;
    Send(PARAM_EFFECT_SUBPARAM);
    ShowParamValue();
    UpdateData(false);
}

void CDlgMicEffect::OnEnterKey()
{
    CVxDATA* d = Data();
    UpdateData(true);
    if (d && m_valueEdit->hasFocus() && ValidRow(d->eff_cursub)) {
        const int p = d->eff_cursub;
        // A word the box shows ("OFF") is its value; a sign row takes any
        // text ("+" or not); the others need a number.
        const std::optional<int> word = ShownWordValue(m_valueText, d->sub_min[p], d->sub_max[p], [p](int v) {
            char text[CVxDATA::SUB_TEXT_SIZE] = {};
            CVxDATA::SubValText(p, v, text);
            return QString::fromLatin1(text);
        });
        if (!word && !IsPhaseRow(p) && !HasNumber(m_valueText)) {
            ShowParamValue();
            UpdateData(false);
            return;
        }
        if (word) {
            d->sub_val[p] = *word;
        } else {
            const QByteArray typed = m_valueText.toLatin1();
            d->mic_SetSubValKeyBoard(d->eff_type, p, typed.constData(), 0);
        }
        Send(PARAM_EFFECT_SUBPARAM);
        ShowParamValue();
        LoadValueFader();
    }
    UpdateData(false);
}

void CDlgMicEffect::OnClickInMix(int, int pos)
{
    CVxDATA* d = Data();
    if (!d)
        return;
    d->eff_mix = vxrange::Clamp(vxrange::Field::EffMix, pos);
    ShowMixText();
    Send(PARAM_EFFECT_MIX);
    UpdateData(false);
}

void CDlgMicEffect::OnClickPitInPitch(int pitval)
{
    CVxDATA* d = Data();
    if (!d)
        return;
    d->music_pitch = vxrange::Clamp(vxrange::Field::MusicPitch, pitval);
    Send(PARAM_MUSIC_PITCH);
}

// ---------------------------------------------------------------- events

bool CDlgMicEffect::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter never reaches a control's own handling: it commits the
            // value box and nothing else.
            OnEnterKey();
            return true;
        }
        break;
    }
    case QEvent::ShortcutOverride: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            event->accept();
        break;
    }
    case QEvent::FocusIn:
        // Each type list reflects the other list's current choice when the
        // focus comes to it. A list's own drop-down hands the focus back as
        // it closes, before the clicked entry is taken: that is no arrival,
        // and a rebuild then would lose the user's choice.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            break;
        if (watched == m_echo)
            FillEchoCombo();
        else if (watched == m_reverb)
            FillReverbCombo();
        break;
    case QEvent::FocusOut:
        // A context menu opening over a box is no leaving it: what is typed
        // there stays until the focus really goes.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            break;
        if (watched == m_mixEdit) {
            ShowMixText();
        } else if (watched == m_valueEdit) {
            if (const CVxDATA* d = Data(); d && ValidRow(d->eff_cursub) && SelectedRow() >= 0)
                m_valueEdit->setText(m_valueText = ValueText(d->eff_cursub));
        }
        break;
    case QEvent::MouseButtonRelease:
        // A click in the list, on a row or beside the rows: the view has
        // taken the press into its selection already.
        if (watched == m_list->viewport())
            OnClickParamList();
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

const plat::PackedPicture& CDlgMicEffect::Background()
{
    const bool english = ver_lang == LANG_ENG;
    plat::PackedPicture& back = english ? m_backEng : m_backChs;
    if (back.isNull())
        back = plat::PackBitmap(english ? IDB_EFFECT_PANEL_ENG : IDB_EFFECT_PANEL_CHS);
    return back;
}

void CDlgMicEffect::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(rect(), m_brush);
    const plat::PackedPicture& back = Background();
    back.drawTiled(p, QRect(QPoint(0, -9), back.size()), QRect(0, 0, 435, 362).intersected(e->rect()));
}
