/*
 * Edits a few effect presets in place in the document's data model, with m_preset naming the entry
 * on screen. The edit handlers fetch the model through Data(), store the new value there and
 * redraw from it, so clamped or rounded input shows as it was stored. SelectPreset is the full
 * refresh; loading from the unit or from a file resets m_preset, refills the selector and then
 * calls it. m_sliderParam ties the parameter slider to one parameter and is -1 while that slider
 * is off. ShowMix and OnClickParamList block slider signals so that a redraw does not count as an
 * edit.
 */
#include "DlgEffect.h"

#include "CSpinEdit.h"
#include "AppHost.h"
#include "EffectChoice.h"
#include "EffectEqCodes.h"
#include "EffectPresetFile.h"
#include "FieldRanges.h"
#include "FileDialogs.h"
#include "Sonlink.h"
#include "MessageBox.h"
#include "PcFile.h"
#include "SaveReport.h"
#include "StringTable.h"
#include "TextCodec.h"
#include "TextFitting.h"
#include "TypedNumbers.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTreeWidget>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

const QString kFilter = QStringLiteral("Effect Presets File(*.epf)");
const QString kExtension = QStringLiteral("epf");
// Counted in GBK bytes, so 20 ASCII or 10 double-byte characters. It must stay below the 30 bytes
// of a name field, or OnRename would leave no terminating zero.
constexpr int kRenameBytes = 20;

// Returns the table itself, not a copy: writing through the result changes the model. Indexing it
// gives a whole char[30] row, which is what makes the sizeof in OnRename the field size rather
// than a pointer size.
char (*NameTable(CVxDATA& d))[30]
{
    return ver_lang == LANG_ENG ? d.preset_name_eng : d.preset_name_chs;
}

// The first `limit` bytes of GBK text, without a double-byte character cut
// in two.
std::string CutGbk(const std::string& s, size_t limit)
{
    size_t i = 0;
    while (i < s.size()) {
        // A byte from 0x81 up leads a two-byte character. A lead byte that ends the string counts
        // as one byte, so i never passes the end.
        const size_t step = static_cast<unsigned char>(s[i]) >= 0x81 && i + 1 < s.size() ? 2 : 1;
        // With limit 20, 19 ASCII bytes followed by a double-byte character stop here at i = 19,
        // since 19 + 2 exceeds 20; the result is 19 bytes long.
        if (i + step > limit)
            break;
        i += step;
    }
    return s.substr(0, i);
}

}  // namespace

DlgEffect::DlgEffect(QWidget* parent) : QDialog(parent)
{
    // The order of these calls matters: SetTexts finds the controls by the object names
    // BuildControls gives them, and SelectPreset needs the selector's rows to be there.
    setObjectName(QString::number(IDD_EFFECT_PRESETS));
    BuildControls();
    SetTexts();
    FillSelector();
    SelectPreset(0);
}

DlgEffect::~DlgEffect() = default;

// The result can be null and is fetched anew on every call, so callers test it before use and do
// not keep it.
CVxDATA* DlgEffect::Data() const
{
    return Host().DocumentData();
}

QLineEdit* DlgEffect::EqEdit(int band, bool gain) const
{
    // Bands count from 1 as in the model's EQ tables, while m_eq counts from 0; a band outside 1
    // to 3 yields null.
    return band >= 1 && band <= 3 ? m_eq[band - 1][gain ? 1 : 0]->Edit() : nullptr;
}

void DlgEffect::BuildControls()
{
    setFixedSize(560, 410);
    // Controls are created without a parent and get the dialog as parent here, which makes it
    // their owner. The object name holds the decimal id that SetTexts and eventFilter rely on
    // later.
    auto named = [this](QWidget* w, int id, const QRect& r) {
        w->setParent(this);
        w->setObjectName(QString::number(id));
        w->setGeometry(r);
        return w;
    };
    auto label = [&](int id, const QRect& r) {
        auto* l = new QLabel;
        named(l, id, r);
        return l;
    };
    m_label = label(IDC_EP_LABEL, QRect(12, 10, 150, 22));
    m_selector = new QComboBox;
    // The edit part of the box is where a new preset name is typed. NoInsert keeps typed text from
    // becoming an extra row, as rows must match preset numbers.
    m_selector->setEditable(true);
    m_selector->setInsertPolicy(QComboBox::NoInsert);
    named(m_selector, IDC_EP_SELECTOR, QRect(165, 8, 200, 24));
    auto button = [&](int id, const QRect& r) {
        auto* b = new QPushButton;
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // click one of them.
        b->setAutoDefault(false);
        named(b, id, r);
        return b;
    };
    QPushButton* rename = button(IDC_EP_RENAME, QRect(375, 8, 100, 26));

    label(IDC_EP_ECHO_LABEL, QRect(12, 44, 60, 22));
    m_echo = new QComboBox;
    named(m_echo, IDC_EP_ECHO, QRect(75, 42, 160, 24));
    label(IDC_EP_REVERB_LABEL, QRect(250, 44, 60, 22));
    m_reverb = new QComboBox;
    named(m_reverb, IDC_EP_REVERB, QRect(315, 42, 160, 24));

    label(IDC_EP_RATIO_LABEL, QRect(12, 78, 60, 22));
    m_ratio = new QSlider(Qt::Horizontal);
    named(m_ratio, IDC_EP_RATIO, QRect(75, 76, 280, 26));
    m_mixText = new QLineEdit;
    named(m_mixText, IDC_EP_MIX_TEXT, QRect(365, 77, 110, 24));
    m_mixText->setAlignment(Qt::AlignCenter);

    m_list = new QTreeWidget;
    named(m_list, IDC_EP_PARAM_LIST, QRect(12, 112, 300, 218));
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setColumnCount(2);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    {
        QPalette pal = m_list->palette();
        pal.setColor(QPalette::Text, QColor(0, 0, 200));
        m_list->setPalette(pal);
    }
    m_paramSlider = new QSlider(Qt::Horizontal);
    named(m_paramSlider, IDC_EP_PARAM_SLIDER, QRect(12, 336, 300, 26));
    m_paramSlider->setTickPosition(QSlider::TicksBelow);
    // Stays off until a click selects exactly one parameter row.
    m_paramSlider->setEnabled(false);

    label(IDC_EP_FREQ_HEAD, QRect(385, 112, 80, 22))->setAlignment(Qt::AlignCenter);
    label(IDC_EP_GAIN_HEAD, QRect(475, 112, 70, 22))->setAlignment(Qt::AlignCenter);
    for (int band = 1; band <= 3; ++band) {
        const int y = 140 + (band - 1) * 36;
        // Each band owns four ids in a row: frequency edit, its spin, gain edit, its spin. Band 2
        // starts at 1207 + 4 = 1211, so its gain edit is 1213 and the gain spin 1214.
        const int base = IDC_EP_LOW_FREQ + 4 * (band - 1);
        label(IDC_EP_LOW_LABEL + band - 1, QRect(325, y, 55, 24));
        for (int g = 0; g < 2; ++g) {
            const int x = g ? 475 : 385;
            const int w = g ? 50 : 70;
            auto* eq = new CSpinEdit(this, base + 2 * g, base + 2 * g + 1, QRect(x, y, w, 24),
                                     QRect(x + w + 1, y, 16, 24));
            eq->Edit()->setAlignment(Qt::AlignCenter);
            eq->SetRange(0, g ? effect::kEqGainTop : effect::EqFreqTop(band));
            // band and g are captured by value because the loop variables are gone when an arrow
            // is pressed. Only the step is used; the starting value comes from the model.
            eq->onArrow = [this, band, g](int, int delta) { OnEqSpin(band, g != 0, delta); };
            m_eq[band - 1][g] = eq;
        }
    }

    QPushButton* fileLoad = button(IDC_EP_FILE_LOAD, QRect(12, 372, 100, 28));
    QPushButton* fileSave = button(IDC_EP_FILE_SAVE, QRect(120, 372, 100, 28));
    QPushButton* load = button(IDC_EP_LOAD, QRect(228, 372, 100, 28));
    QPushButton* download = button(IDC_EP_DOWNLOAD, QRect(336, 372, 100, 28));
    QPushButton* ok = button(1, QRect(444, 372, 100, 28));
    // The button with id 1 is never shown, though it keeps its text and its link to accept().
    ok->hide();

    // activated fires for a user's choice only, so refilling the combo boxes does not reach these
    // handlers. The sliders' valueChanged also fires for changes made in code, hence the signal
    // blockers around them.
    connect(m_selector, &QComboBox::activated, this, [this](int row) { SelectPreset(row); });
    connect(m_echo, &QComboBox::activated, this, [this](int) { OnSelChangeEcho(); });
    connect(m_reverb, &QComboBox::activated, this, [this](int) { OnSelChangeReverb(); });
    connect(m_ratio, &QSlider::valueChanged, this, [this](int pos) { OnRatioMoved(pos); });
    connect(m_paramSlider, &QSlider::valueChanged, this, [this](int pos) { OnParamSliderMoved(pos); });
    connect(rename, &QPushButton::clicked, this, [this] { OnRename(); });
    connect(fileLoad, &QPushButton::clicked, this, [this] { OnFileOpen(); });
    connect(fileSave, &QPushButton::clicked, this, [this] { OnFileSave(); });
    connect(load, &QPushButton::clicked, this, [this] { OnLoad(); });
    connect(download, &QPushButton::clicked, this, [this] { OnDownload(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    m_list->viewport()->installEventFilter(this);
    // Must come after all controls exist. The search is recursive, so inner widgets such as the
    // edit within the selector are watched too.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void DlgEffect::SetTexts()
{
    setWindowTitle(LangStr(IDS_EFFECT_PRESETS_CAPTION));
    // A tenth of the list's client width (inside its frame).
    const int u = m_list->contentsRect().width() / 10;
    m_list->setHeaderLabels({LangStr(IDS_COL_PARAM), LangStr(IDS_COL_VALUE)});
    // The columns take nine tenths of the width: 298 pixels would give u = 29 and columns of 116
    // and 145.
    m_list->setColumnWidth(0, 4 * u);
    m_list->setColumnWidth(1, 5 * u);
    m_ratio->setRange(vxrange::MinOf(vxrange::Field::EffMix), vxrange::MaxOf(vxrange::Field::EffMix));
    m_ratio->setSingleStep(1);
    m_ratio->setPageStep(1);
    m_ratio->setTickInterval(3);
    m_ratio->setTickPosition(QSlider::TicksBelow);
    const struct {
        int control;
        int text;
    } texts[] = {
        {IDC_EP_FILE_LOAD, 1501},    {IDC_EP_FILE_SAVE, 1502},   {1, 1503},
        {IDC_EP_LOAD, 1504},         {IDC_EP_RENAME, 1512},      {IDC_EP_ECHO_LABEL, 1513},
        {IDC_EP_REVERB_LABEL, 1514}, {IDC_EP_RATIO_LABEL, 1515}, {IDC_EP_DOWNLOAD, 1521},
        {IDC_EP_LOW_LABEL, 1516},    {IDC_EP_MID_LABEL, 1517},   {IDC_EP_HIGH_LABEL, 1518},
        {IDC_EP_FREQ_HEAD, 1519},    {IDC_EP_GAIN_HEAD, 1520},
    };
    for (const auto& t : texts) {
        // The control's class decides how its text is set. An id that finds no widget gives null,
        // both casts then fail and the row is skipped.
        QWidget* w = findChild<QWidget*>(QString::number(t.control));
        if (auto* b = qobject_cast<QPushButton*>(w))
            b->setText(LangStr(t.text));
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(LangStr(t.text));
    }
}

QString DlgEffect::ValueText(int param) const
{
    CVxDATA* d = Data();
    // param is a parameter index, not a position in the list; the two differ whenever the display
    // order rearranges the parameters.
    if (!d || param < 0 || param >= EFF_SUB_COUNT)
        return {};
    char text[CVxDATA::SUB_TEXT_SIZE] = {};
    d->mic_SetSubValShow(d->preset_type[m_preset], param, text, 1);
    return QString::fromLatin1(text);
}

// ---------------------------------------------------------------- filling

void DlgEffect::FillSelector()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    QSignalBlocker block(m_selector);
    m_selector->clear();
    const auto names = NameTable(*d);
    for (int k = 0; k < EP_PRESETS; ++k)
        m_selector->addItem(effect::ModelText(names[k], 30));
    // Also puts the stored name back into the edit part, replacing whatever was typed there.
    m_selector->setCurrentIndex(m_preset);
}

void DlgEffect::SelectPreset(int row)
{
    CVxDATA* d = Data();
    if (!d || row < 0 || row >= EP_PRESETS)
        return;
    m_preset = row;
    // The model keeps its own note of the current preset, which has to move together with
    // m_preset.
    d->preset_cur = row;
    // Presets count from 0 inside and from 1 on screen, so row 0 is shown as 1.
    m_label->setText(LangStr(IDS_PRESET_LABEL).replace(QStringLiteral("%d"), QString::number(row + 1)));
    {
        QSignalBlocker block(m_selector);
        m_selector->setCurrentIndex(row);
    }
    FillParamList();
    FillTypeLists();
    ShowMix();
    ShowEq();
}

void DlgEffect::FillTypeLists()
{
    const CVxDATA* d = Data();
    if (!d)
        return;
    // Both lists are rebuilt together because each one offers "Off" only while the other effect is
    // on.
    const BYTE type = d->preset_type[m_preset];
    const struct {
        QComboBox* combo;
        effect::TypeList list;
    } lists[] = {{m_echo, effect::EchoList(*d, type)}, {m_reverb, effect::ReverbList(*d, type)}};
    for (const auto& l : lists) {
        QSignalBlocker block(l.combo);
        l.combo->clear();
        l.combo->addItems(l.list.names);
        // A selection of -1 leaves the box without a current row, and the change handlers ignore a
        // negative index.
        l.combo->setCurrentIndex(l.list.selected);
    }
}

void DlgEffect::FillParamList()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    m_list->clear();
    // Clearing the list drops the selection, so the slider must let go of its parameter as well;
    // otherwise it could still write to one the user no longer sees selected.
    m_sliderParam = -1;
    m_paramSlider->setEnabled(false);
    // The display order depends on the effect type, so it is set up for this preset before
    // ShownRows reads it.
    d->InitEffectType(d->preset_type[m_preset], d->preset_suborder);
    QStringList names;
    for (int row : effect::ShownRows(d->preset_suborder)) {
        names << effect::SubName(*d, row);
        m_list->addTopLevelItem(new QTreeWidgetItem({names.back(), ValueText(row)}));
    }
    // The columns keep their widths: the longest name still shows whole. A
    // cell's text keeps the focus frame's margin and a pixel on each side.
    static const char* kUnfitted = "sonvaraUnfittedFont";
    // The font from before any fitting is kept once as a property. Fitting starts from it on every
    // refill, so a long name in one preset does not leave the text small for the next.
    if (!m_list->property(kUnfitted).isValid())
        m_list->setProperty(kUnfitted, m_list->font());
    // With a focus frame margin of 2 pixels this is 2 * (2 + 1) = 6 pixels taken off the column
    // width.
    const int margin = 2 * (m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1);
    m_list->setFont(plat::FontThatFits(m_list->property(kUnfitted).value<QFont>(), names,
                                       m_list->columnWidth(0) - margin));
}

void DlgEffect::ShowMix()
{
    const CVxDATA* d = Data();
    if (!d)
        return;
    const int mix = d->preset_mix[m_preset];
    m_mixText->setText(effect::MixText(mix, ver_lang));
    // Without the blocker, setting the range or the value could call OnRatioMoved and write to the
    // model during a mere redraw.
    QSignalBlocker block(m_ratio);
    m_ratio->setRange(vxrange::MinOf(vxrange::Field::EffMix), vxrange::MaxOf(vxrange::Field::EffMix));
    m_ratio->setValue(mix);
    const BYTE type = d->preset_type[m_preset];
    // A balance needs two effects. With either part off, the slider is locked.
    m_ratio->setEnabled(effect::EchoOf(type) != 0 && effect::ReverbOf(type) != 0);
}

void DlgEffect::ShowEq()
{
    const CVxDATA* d = Data();
    if (!d)
        return;
    for (int band = 1; band <= 3; ++band) {
        const int freq = d->preset_eqfreq[m_preset][band];
        const int gain = d->preset_eqgain[m_preset][band];
        // The text is worked out from the stored code, so a typed value appears rounded to its
        // step: 105 in band 1 becomes code 0 and shows as 100Hz.
        m_eq[band - 1][0]->Show(freq, effect::EqFreqText(band, freq));
        m_eq[band - 1][1]->Show(gain, effect::EqGainText(gain));
    }
}

// ---------------------------------------------------------------- handlers

void DlgEffect::OnSelChangeEcho()
{
    const CVxDATA* d = Data();
    if (!d || m_echo->currentIndex() < 0)
        return;
    // With echo 1 and reverb 1 on, picking row 0 gives echo 0 and mix 20: only the reverb is left
    // and ShowMix then disables the ratio slider.
    const effect::Choice c =
        effect::ChooseEcho(d->preset_type[m_preset], d->preset_mix[m_preset], m_echo->currentIndex());
    AfterTypeChoice(c.type, c.mix);
}

void DlgEffect::OnSelChangeReverb()
{
    const CVxDATA* d = Data();
    if (!d || m_reverb->currentIndex() < 0)
        return;
    const effect::Choice c =
        effect::ChooseReverb(d->preset_type[m_preset], d->preset_mix[m_preset], m_reverb->currentIndex());
    AfterTypeChoice(c.type, c.mix);
}

void DlgEffect::AfterTypeChoice(BYTE type, int mix)
{
    CVxDATA* d = Data();
    // The callers have already checked the model for null. Type and mix are both stored before any
    // redraw, since ShowMix reads the two and the lists below depend on the new type.
    d->preset_type[m_preset] = type;
    d->preset_mix[m_preset] = static_cast<BYTE>(vxrange::Clamp(vxrange::Field::EffMix, mix));
    ShowMix();
    FillParamList();
    FillTypeLists();
}

void DlgEffect::OnRatioMoved(int pos)
{
    CVxDATA* d = Data();
    if (!d)
        return;
    d->preset_mix[m_preset] = static_cast<BYTE>(vxrange::Clamp(vxrange::Field::EffMix, pos));
    // The text comes from the stored, clamped value rather than from the raw slider position.
    m_mixText->setText(effect::MixText(d->preset_mix[m_preset], ver_lang));
}

void DlgEffect::OnClickParamList()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    const QList<QTreeWidgetItem*> sel = m_list->selectedItems();
    // The list allows several rows to be selected, but the slider can stand for one parameter
    // only.
    if (sel.size() != 1) {
        m_sliderParam = -1;
        m_paramSlider->setEnabled(false);
        return;
    }
    // Translates the row's position in the list into the parameter's index in the model's tables.
    const int p = d->mic_GetPresetSubFix(d->preset_type[m_preset], m_list->indexOfTopLevelItem(sel.front()));
    // Has to precede setRange: a new range can push the old slider position to a limit, and the
    // resulting signal would store that position in parameter p before its own value is read.
    QSignalBlocker block(m_paramSlider);
    m_sliderParam = p;
    m_paramSlider->setEnabled(true);
    m_paramSlider->setRange(d->sub_min[p], d->sub_max[p]);
    m_paramSlider->setSingleStep(1);
    m_paramSlider->setPageStep(1);
    m_paramSlider->setTickInterval(10);
    m_paramSlider->setValue(d->preset_subval[m_preset][p]);
}

void DlgEffect::OnParamSliderMoved(int pos)
{
    CVxDATA* d = Data();
    const int p = m_sliderParam;
    if (!d || p < 0 || p >= EFF_SUB_COUNT)
        return;
    // The limits are those of the parameter now, not the slider's range, so a direct call with a
    // wild position also stores a legal value.
    d->preset_subval[m_preset][p] = std::clamp(pos, d->sub_min[p], d->sub_max[p]);
    const QList<QTreeWidgetItem*> sel = m_list->selectedItems();
    if (sel.size() == 1)
        sel.front()->setText(1, ValueText(p));
}

void DlgEffect::OnEqSpin(int band, bool gain, int delta)
{
    CVxDATA* d = Data();
    if (!d || band < 1 || band > 3)
        return;
    BYTE& code = gain ? d->preset_eqgain[m_preset][band] : d->preset_eqfreq[m_preset][band];
    const int top = gain ? effect::kEqGainTop : effect::EqFreqTop(band);
    // The sum is an int, so stepping down from code 0 gives -1 and clamps to 0 instead of wrapping
    // to 255. Stepping up from the top code stays there.
    code = static_cast<BYTE>(std::clamp(code + delta, 0, top));
    ShowEq();
}

bool DlgEffect::CommitEqEdit(int id)
{
    CVxDATA* d = Data();
    for (int band = 1; band <= 3 && d; ++band) {
        for (int g = 0; g < 2; ++g) {
            QLineEdit* e = m_eq[band - 1][g]->Edit();
            if (m_eq[band - 1][g]->EditId() != id)
                continue;
            // Text without a number changes nothing: the stored value is shown again, and the
            // result is still true because the id did belong to an EQ edit.
            if (!HasNumber(e->text())) {
                ShowEq();
                return true;
            }
            // In band 2, typing 1020 gives 1020 / 50 = code 20, shown as 1000Hz. A typed gain of 3
            // gives code 9, shown as 3 dB.
            if (g)
                d->preset_eqgain[m_preset][band] = static_cast<BYTE>(effect::EqGainCode(e->text()));
            else
                d->preset_eqfreq[m_preset][band] = static_cast<BYTE>(effect::EqFreqCode(band, e->text()));
            ShowEq();
            return true;
        }
    }
    return false;
}

void DlgEffect::OnRename()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    // The limit applies to GBK bytes, so the conversion from UTF-8 comes before the cut.
    const std::string name = CutGbk(Utf8ToGbk(m_selector->currentText().toStdString()), kRenameBytes);
    char* entry = NameTable(*d)[m_preset];
    // Zeroing all 30 bytes removes the tail of a longer old name and supplies the terminator, as
    // memcpy copies at most 20 bytes and no zero.
    std::memset(entry, 0, sizeof NameTable(*d)[m_preset]);
    std::memcpy(entry, name.data(), name.size());
    // Shows the name as stored, which may be shorter than what was typed.
    FillSelector();
}

void DlgEffect::OnLoad()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    const int code = d->MCUToPCSaveEffectPreset();
    // A nonzero code picks its message by offset from IDS_OK_RESULT. The selection and the
    // controls are left as they were.
    if (code != 0) {
        plat::ShowMessageBox(this, LangStr(IDS_OK_RESULT + code), LangStr(IDS_ERROR_CAPTION),
                             plat::MbOk | plat::MbIconError);
        return;
    }
    // Reset before FillSelector, which selects row m_preset; SelectPreset then redraws the other
    // controls from the loaded data.
    m_preset = 0;
    FillSelector();
    SelectPreset(0);
}

void DlgEffect::OnDownload()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    // Only the result is reported afterwards; the controls are not redrawn.
    const int code = d->UpdateDefaultEffectPreset();
    if (code == 0)
        plat::ShowMessageBox(this, LangStr(IDS_DOWNLOAD_OK), LangStr(IDS_RESULT_CAPTION),
                             plat::MbOk | plat::MbIconNone);
    else
        plat::ShowMessageBox(this, LangStr(IDS_OK_RESULT + code), LangStr(IDS_ERROR_CAPTION),
                             plat::MbOk | plat::MbIconNone);
}

void DlgEffect::OnFileSave()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    const QString path = plat::GetSaveFileName(this, QString(), QString(), kFilter, kExtension);
    // An empty path means the user cancelled, which ends the operation without a message.
    if (path.isEmpty())
        return;
    // The file is packed from the model, so a name typed but not yet applied with Rename is not in
    // it.
    const plat::FileResult r = plat::WriteFileBytes(path, epf::PackRecordFile(*d));
    if (!r)
        plat::ShowMessageBox(this, plat::WriteFailureText(LangStr(IDS_CANT_OPEN), r),
                             LangStr(IDS_ERROR_CAPTION), plat::MbOk | plat::MbIconError);
    else
        ReportUnconfirmedSave(this, r);
}

void DlgEffect::OnFileOpen()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    const QString path = plat::GetOpenFileName(this, QString(), QString(), kFilter);
    if (path.isEmpty())
        return;
    QByteArray bytes;
    // The records and the trailer are the file's first bytes; whatever
    // follows them is not looked at.
    const plat::FileResult read = plat::ReadFileBytes(path, bytes, epf::FILE_LEN);
    if (!read) {
        plat::ShowMessageBox(this, plat::ReadFailureText(QStringLiteral("Can't open file."), read), QString(),
                             plat::MbOk);
        return;
    }
    // A refused file ends here, before the selection is reset or anything is redrawn.
    if (!epf::UnpackRecordFile(*d, bytes)) {
        plat::ShowMessageBox(this, LangStr(IDS_UNKNOWN_PRESET_FILE), QStringLiteral("Error"),
                             plat::MbOk | plat::MbIconError);
        return;
    }
    m_preset = 0;
    FillSelector();
    SelectPreset(0);
}

// ---------------------------------------------------------------- keys and clicks

bool DlgEffect::eventFilter(QObject* watched, QEvent* event)
{
    // Runs before the watched child sees the event; returning true keeps the event from it.
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter commits an EQ edit and never closes the dialog.
            if (auto* w = qobject_cast<QWidget*>(watched))
                CommitEqEdit(w->objectName().toInt());
            // Enter is swallowed for every watched control, not just the EQ edits. Names that are
            // not numbers convert to 0, which CommitEqEdit does not recognise.
            return true;
        }
        break;
    }
    // The mix box accepts typing, but its text is never read: leaving it restores the text for the
    // stored mix.
    case QEvent::FocusOut:
        // A context menu opening over the box is no leaving it.
        if (watched == m_mixText && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            ShowMix();
        break;
    // A tree widget receives its mouse events at the viewport, not at the view itself. The event
    // still goes on to its normal handling below.
    case QEvent::MouseButtonRelease:
        if (watched == m_list->viewport())
            OnClickParamList();
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

void DlgEffect::keyPressEvent(QKeyEvent* e)
{
    // Covers Enter arriving at the dialog itself, where QDialog could click a default button.
    // Other keys, Escape among them, keep their QDialog behaviour.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
