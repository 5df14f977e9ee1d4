/*
 * Runs a channel page from its ChannelPageSpec row: builds the widgets and hosted controls, loads
 * them from the document and writes the user's changes back. CVxDATA is the store of the values;
 * the controls show it. OnInitDialog must have built the controls before OnSetActive runs the
 * reload steps. An edit is limited, stored through Bands() or a level field, shown in the controls
 * and announced by the parameter's id. DrawEqCurve renders into m_graph and updates m_markers;
 * paintEvent only copies the picture, and the mouse handlers test the same markers.
 */
#include "ChannelPageTemplate.h"

#include "CurvePainter.h"
#include "EditKeys.h"
#include "FreqTables.h"
#include "HostedControls.h"
#include "Sonlink.h"
#include "ModelProfile.h"
#include "PageArt.h"
#include "AppHost.h"
#include "PagePalette.h"
#include "PanelCodes.h"
#include "ParamIds.h"
#include "ProgramFolders.h"
#include "ResourceBitmaps.h"
#include "TextCodec.h"
#include "ValueConversions.h"
#include "TextFitting.h"
#include "activex/ControlHost.h"
#include "activex/ControlModule.h"
#include "activex/DlgInit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

QString GainEditText(int code)
{
    return QString::fromStdString(vxconv::GainText(code));
}

// The gain fader runs in tenths of a dB over the codes' range.
constexpr int kGainFaderMin = vxconv::GainTenths(vxconv::GAIN_CODE_MIN);
constexpr int kGainFaderMax = vxconv::GainTenths(vxconv::GAIN_CODE_MAX);

}  // namespace

QUuid PagebarClassId()
{
    return QUuid(QStringLiteral("{343CD8F1-4040-4A96-A948-12EB4C78A38E}"));
}

CChannelPageTemplate::CChannelPageTemplate(const ChannelPageSpec& spec, const ModelProfile& profile)
    : CChannelPage(spec.dialogId), m_spec(spec), m_profile(profile), m_texts(PageTextsOf(profile))
{
    RegisterPageArt(kCurrentProfile);
    // Without tracking, Qt sends moves only while a button is down, and mouseMoveEvent could not
    // set the cursor while the pointer merely hovers.
    setMouseTracking(true);
}

// Any m or M counts as mute, so "5m" is mute and not 5; the profile's own mute word is accepted as
// well.
bool CChannelPageTemplate::IsMuteText(const QString& text) const
{
    return text.contains(QLatin1Char('m'), Qt::CaseInsensitive) || IsShownWord(text, m_texts.muteText);
}

QString CChannelPageTemplate::LevelText(int value, int offset) const
{
    return value == 0 ? m_texts.muteText
                      : QString::fromStdString(vxconv::DbText(vxconv::LevelDb(value, offset)));
}

// Shows one stored level. The field counts from 0, while the fader is shifted down by offset: with
// an offset of 60, a stored 70 stands at fader position 10 and a stored 0 at -60.
void CChannelPageTemplate::LoadLevel(const PageLevel& level, CVfader& fader, QLineEdit* edit, bool unlocked)
{
    CVxDATA* d = Data();
    if (!d)
        return;
    const int value = d->*level.field;
    fader.SetMin(-level.offset);
    fader.SetMax(level.faderMax);
    fader.SetPos(value - level.offset);
    EnableFader(fader, unlocked);
    edit->setText(LevelText(value, level.offset));
    edit->setEnabled(unlocked);
}

// Takes a fader move into the document. The position is limited to the fader's range, shifted by
// offset, then held to top. With offset 60, faderMax 12 and top 66, position 10 gives 70, which is
// cut to 66, and the fader is set back to 6.
void CChannelPageTemplate::OnLevelFader(const PageLevel& level, CVfader& fader, QLineEdit* edit, int pos)
{
    CVxDATA* d = Data();
    // A locked level's fader is disabled: a stray event from it changes nothing.
    if (!d || !LevelsUnlocked())
        return;
    // topField, when set, names a document field whose current value is the limit instead of the
    // fixed top. A negative limit counts as 0, so only mute remains.
    const int top = std::max(level.topField ? d->*level.topField : level.top, 0);
    int v = std::max(std::clamp(pos, -level.offset, level.faderMax) + level.offset, 0);
    if (v > top) {
        v = top;
        fader.SetPos(top - level.offset);
    }
    edit->setText(LevelText(v, level.offset));
    // Stored before Send, which passes only the id and no value.
    d->*level.field = v;
    Send(level.message);
}

// Takes a typed level. With offset 60, text 5 stores 65, and -80 gives -20, which is raised to 0.
// Text with neither a number nor a mute word brings the stored level back and sends nothing.
void CChannelPageTemplate::CommitLevel(const PageLevel& level, CVfader& fader, QLineEdit* edit)
{
    CVxDATA* d = Data();
    if (!d)
        return;
    const QString text = edit->text();
    if (!IsMuteText(text) && !HasNumber(text)) {
        edit->setText(LevelText(d->*level.field, level.offset));
        return;
    }
    const int top = std::max(level.topField ? d->*level.topField : level.top, 0);
    // Saturated, so a huge number is simply above the top.
    long long v = static_cast<long long>(TextInteger(text)) + level.offset;
    if (v > top)
        v = top;
    else if (v < 0)
        v = 0;
    // Mute is tested last, so it wins over digits in the same text.
    if (IsMuteText(text))
        v = 0;
    d->*level.field = static_cast<int>(v);
    fader.SetPos(static_cast<int>(v) - level.offset);
    Send(level.message);
    edit->setText(LevelText(static_cast<int>(v), level.offset));
}

bool CChannelPageTemplate::BandwidthApplies(int type) const
{
    return bandrule::BandwidthApplies(m_profile.bandWidthRule, type);
}

void CChannelPageTemplate::FocusControl(int id)
{
    if (QWidget* w = HostedControl(id); w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
        w->setFocus();
}

CChannelPageTemplate::~CChannelPageTemplate() = default;

CVxDATA* CChannelPageTemplate::Data() const
{
    return Host().DocumentData();
}

// Gives pointers into the document's bands, so writing through the set changes the document.
// Without a document count is 0 and the pointers are null: test count before following one.
EqBandSet CChannelPageTemplate::Bands() const
{
    CVxDATA* d = Data();
    return d ? d->BandSet(m_spec.eqChannel)
             : EqBandSet{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0};
}

int CChannelPageTemplate::CurrentBand() const
{
    // A band index from a file or the unit may lie outside the page's bands;
    // reading or writing through it would leave the band arrays.
    const EqBandSet b = Bands();
    if (b.count <= 0)
        return 0;
    // With 3 bands, a stored 7 reads as 2 and -1 as 0. The stored index itself is left as it is;
    // UpdateBandControls writes the clamped one back.
    return std::clamp(*b.eqcur, 0, b.count - 1);
}

bool CChannelPageTemplate::EqUnlocked() const
{
    CVxDATA* d = Data();
    if (!d)
        return true;
    // One row flag picks the lock byte for both EQ and levels: MIC and CENTER use the mic byte,
    // the other three the music byte.
    const BYTE lock = m_spec.levelsOnMicLock ? d->mic_lockmask : d->music_lockmask;
    return (lock & vxlock::PARAMETERS) == 0;
}

bool CChannelPageTemplate::LevelsUnlocked() const
{
    CVxDATA* d = Data();
    if (!d)
        return true;
    const BYTE lock = m_spec.levelsOnMicLock ? d->mic_lockmask : d->music_lockmask;
    return (lock & vxlock::LEVELS) == 0;
}

bool CChannelPageTemplate::FeedbackUnlocked() const
{
    CVxDATA* d = Data();
    // The mic byte on every page, whatever levelsOnMicLock says, since the feedback level is one
    // value that all pages share.
    return !d || (d->mic_lockmask & vxlock::MIC_FEEDBACK) == 0;
}

void SendPageParam(CVxDATA& data, int id)
{
    data.SendParam(id, 0);
}

// The document must hold the new value before this call: only the id goes out here. Without a
// document nothing is sent.
void CChannelPageTemplate::Send(int id)
{
    if (CVxDATA* d = Data())
        SendPageParam(*d, id);
}

// The id becomes the object name, by which SetPlace finds the edit and the key filter tells
// CommitEdit which one to store.
QLineEdit* CChannelPageTemplate::MakeEdit(int id, int maxLength)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::number(id));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setFrame(false);
    SetPageLook(e, PageLook::Edit);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

// Only direct children are searched, so a control's inner widgets cannot match. Null means no such
// control was made, and callers carry on without it.
ax::ActiveXControl* CChannelPageTemplate::HostedControl(int id) const
{
    return findChild<ax::ActiveXControl*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

// Subscribes handler to a control's event 1; other events are ignored and a missing argument is
// passed as 0. The handler is copied into the subscription, so it may be a temporary.
void CChannelPageTemplate::SinkClickIn(int id, std::function<void(int, int)> handler)
{
    ax::ActiveXControl* c = HostedControl(id);
    if (!c)
        return;
    c->advise([handler](int dispid, const QList<qint32>& args) {
        if (dispid != 1)
            return;
        handler(args.size() > 0 ? args[0] : 0, args.size() > 1 ? args[1] : 0);
    });
}

void CChannelPageTemplate::SetPlace(int id, const QRect& r)
{
    QWidget* w = findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
    // An unknown id or an empty rectangle leaves the layout as it is. The MUSIC type combo, listed
    // as 100 by 600, ends up 100 by 22.
    if (!w || r.isEmpty())
        return;
    // A combo box's height here is its closed height; the dialog's taller
    // rectangle is the drop-down's.
    if (qobject_cast<QComboBox*>(w))
        w->setGeometry(QRect(r.topLeft(), QSize(r.width(), std::min(r.height(), 22))));
    else
        w->setGeometry(r);
}

// Collects the non-plain entries of places, reads the dialog's records and lets the free function
// of the same name make the controls. The page's plain widgets must exist already, because the
// type combo is filled here.
void CChannelPageTemplate::CreateHostedControls()
{
    std::vector<ax::DialogControlTemplate> all;
    for (const PagePlace& p : m_spec.places) {
        QUuid clsid;
        switch (p.kind) {
        case PageControlKind::Plain: continue;
        case PageControlKind::Vfader: clsid = CVfader().ClassId(); break;
        case PageControlKind::Hfader: clsid = CHfader().ClassId(); break;
        case PageControlKind::Bandgrid: clsid = CZelList().ClassId(); break;
        case PageControlKind::Pagebar: clsid = PagebarClassId(); break;
        }
        all.push_back({p.id, clsid, PlaceOf(m_spec, m_profile, p.id)});
    }

    const std::vector<ax::DlgInitRecord> records =
        ReadDialogRecords(DialogRecordDir(m_profile), m_spec.dialogId);

    // The type combo's items stand in the dialog's records.
    for (const QByteArray& s : ax::comboStrings(records, m_spec.typeComboId))
        m_typeCombo->addItem(QString::fromStdString(GbkToUtf8(s.toStdString())));

    // The band list, faders and tab bar come from their control modules; one
    // control that cannot be made must not take the others with it.
    ::CreateHostedControls(this, all, records);
}

// The order matters: widgets and hosted controls are made, then the wrappers attach by id, then
// the layout is set, and only then is the graph's origin read from it. Signals are joined near the
// end, so filling the combos triggers no handler. HasWindow() is still false throughout, so
// UpdateBandControls and UpdateBandList would return at once if called from here; band values
// arrive with the first OnSetActive.
bool CChannelPageTemplate::OnInitDialog()
{
    // Plain widgets of the template, named by their dialog ids.
    m_gainEdit = MakeEdit(IDC_GAIN_EDIT, 10);
    m_bwEdit = MakeEdit(IDC_BW_EDIT, 10);
    m_freqEdit = MakeEdit(IDC_FREQ_EDIT, 10);
    // Stays hidden: it serves to carry the graph's rectangle through the normal layout, overrides
    // included.
    m_graphFrame = new QGroupBox(this);
    m_graphFrame->setObjectName(QString::number(m_spec.graphFrameId));
    m_graphFrame->hide();
    m_typeCombo = new QComboBox(this);
    m_typeCombo->setObjectName(QString::number(m_spec.typeComboId));
    m_feedback = new QComboBox(this);
    m_feedback->setObjectName(QString::number(IDC_FEEDBACK_COMBO));
    for (QComboBox* c : {m_typeCombo, m_feedback})
        SetPageLook(c, PageLook::Combo);
    m_rangeMin = new QLabel(this);
    m_rangeMin->setObjectName(QString::number(IDC_RANGE_MIN));
    m_rangeMax = new QLabel(this);
    m_rangeMax->setObjectName(QString::number(IDC_RANGE_MAX));
    for (QLabel* l : {m_rangeMin, m_rangeMax})
        SetPageLook(l, PageLook::Label);
    m_rangeMinStatic.SubclassWindow(m_rangeMin);
    m_rangeMaxStatic.SubclassWindow(m_rangeMax);
    m_bypassLabel = new QLabel(this);
    m_bypassLabel->setObjectName(QString::number(IDC_BYPASS_LABEL));
    m_bypassLabel->setAlignment(Qt::AlignCenter);
    SetPageLook(m_bypassLabel, PageLook::BypassLabel);
    m_bypassLabel->setAutoFillBackground(true);
    m_feedbackLamp = new QLabel(this);
    m_feedbackLamp->setObjectName(QString::number(IDC_FEEDBACK_LAMP));
    m_feedbackLamp->setPixmap(plat::LoadBitmap(IDB_FEEDBACK_LAMP));
    m_feedbackLamp->hide();
    m_bypass = new QPushButton(this);
    m_bypass->setObjectName(QString::number(m_spec.bypassId));
    m_set0dB = new QPushButton(this);
    m_set0dB->setObjectName(QString::number(IDC_SET0DB));
    for (QPushButton* b : {m_bypass, m_set0dB}) {
        b->setFlat(true);
        // Tab still reaches the buttons, but a click does not take the focus from an edit being
        // typed in.
        b->setFocusPolicy(Qt::TabFocus);
        b->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; }"));
    }
    CreateLevelWidgets();
    CreateHostedControls();

    m_bandList.Attach(this, m_spec.bandListId);
    m_gainFader.Attach(this, m_spec.gainFaderId);
    m_freqFader.Attach(this, m_spec.freqFaderId);
    m_bwFader.Attach(this, m_spec.bwFaderId);

    ArrangeControls();
    m_graphRect = m_graphFrame->geometry();
    m_origin = ::GraphOrigin(m_graphRect);
    AfterInitialArrange();

    auto setButton = [](QPushButton* b, int up, int down) {
        const QPixmap u = plat::LoadBitmap(up);
        b->setIcon(QIcon(u));
        b->setIconSize(u.size());
        b->setProperty("downBitmap", down);
    };
    setButton(m_bypass, IDB_BYPASS_ON, IDB_BYPASS_OFF);
    setButton(m_set0dB, IDB_SET0DB_UP, IDB_SET0DB_DOWN);
    // The pressed picture of SET 0dB while the button is held.
    connect(m_set0dB, &QPushButton::pressed, this,
            [this] { m_set0dB->setIcon(QIcon(plat::LoadBitmap(IDB_SET0DB_DOWN))); });
    connect(m_set0dB, &QPushButton::released, this,
            [this] { m_set0dB->setIcon(QIcon(plat::LoadBitmap(IDB_SET0DB_UP))); });

    // Feedback combo: the six levels, the stored one selected.
    m_feedback->clear();
    m_feedback->addItems(m_texts.feedbackItems);
    if (CVxDATA* d = Data())
        m_feedback->setCurrentIndex(d->fbk_level >= 1 && d->fbk_level <= 5 ? d->fbk_level : 0);
    else
        m_feedback->setCurrentIndex(0);

    connect(m_set0dB, &QPushButton::clicked, this, [this] { OnBnClickedSet0dB(); });
    connect(m_bypass, &QPushButton::clicked, this, [this] { OnBnClickedBypass(); });
    // activated fires only on the user's choice, not on setCurrentIndex, so a reload cannot set
    // off the handler and send a parameter.
    connect(m_typeCombo, &QComboBox::activated, this, [this](int) { OnSelChangeBandType(); });
    connect(m_feedback, &QComboBox::activated, this, [this](int) { OnSelChangeFeedback(); });

    if (ax::ActiveXControl* list = HostedControl(m_spec.bandListId)) {
        list->advise([this](int dispid, const QList<qint32>& args) {
            if (dispid == 1 && !args.isEmpty())
                OnClickInBandList(static_cast<std::int16_t>(args[0]));
        });
    }
    SinkClickIn(m_spec.gainFaderId, [this](int c, int p) { OnClickInGain(c, p); });
    SinkClickIn(m_spec.freqFaderId, [this](int c, int p) { OnClickInFreq(c, p); });
    SinkClickIn(m_spec.bwFaderId, [this](int c, int p) { OnClickInBandwidth(c, p); });
    SinkClickIn(m_spec.tabBarId, [this](int b, int t) { OnClickInTabBar(b, t); });
    ConnectLevelControls();

    // The keyboard and right-button rules hold wherever the focus is on the page.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // findChildren leaves out the page itself, so it is added here.
    installEventFilter(this);
    return true;
}

void CChannelPageTemplate::ArrangeControls()
{
    for (const PagePlace& p : m_spec.places) {
        SetPlace(p.id, PlaceOf(m_spec, m_profile, p.id));
        // A horizontal fader draws its fixed-size track at the left of its
        // rectangle; beyond the track the page's own picture shows, not an
        // empty strip.
        if (p.kind == PageControlKind::Hfader)
            if (auto* w = findChild<QWidget*>(QString::number(p.id), Qt::FindDirectChildrenOnly))
                w->setAutoFillBackground(false);
    }
    m_bypassLabel->setText(m_texts.bypassLabel);
    // The rectangles stay; the longest texts of the type combo and the
    // bandwidth box must still show whole.
    plat::FitComboFont(*m_typeCombo);
    QStringList bandwidths;
    for (int code = 0; code <= 63; ++code)
        bandwidths << BwCodeToText(code);
    plat::FitEditFont(*m_bwEdit, bandwidths);
}

bool CChannelPageTemplate::OnSetActive()
{
    // The background is painted and packed before the page shows, while
    // the window's own buffers are not yet made: the whole picture is gone
    // again before the first paint.
    Background(ver_lang == 1);
    m_lastActivation.clear();
    // The row's own order decides. Steps that not every page has go on to UpdatePageStep.
    for (PageStep step : m_spec.activation) {
        switch (step) {
        case PageStep::BandControls: UpdateBandControls(0); break;
        case PageStep::BandList: UpdateBandList(); break;
        case PageStep::Levels: UpdateLevelControls(); break;
        case PageStep::Curve: DrawEqCurve(); break;
        case PageStep::Feedback: UpdateFeedbackCombo(); break;
        case PageStep::Balance:
        case PageStep::Crossover:
        case PageStep::Limiter:
        case PageStep::PhaseDelay: UpdatePageStep(step); break;
        }
        m_lastActivation.push_back(step);
    }
    return CChannelPage::OnSetActive();
}

void CChannelPageTemplate::SetRangeLabels(const char* lo, const char* hi)
{
    if (m_rangeMin)
        m_rangeMin->setText(QString::fromLatin1(lo));
    if (m_rangeMax)
        m_rangeMax->setText(QString::fromLatin1(hi));
}

// Keeps the limits of the band shown; OnClickInFreq, CommitEdit and the marker drag use them to
// hold a frequency index within what the filter type allows.
void CChannelPageTemplate::SetFreqRange(int type)
{
    const bandrule::FreqRange r = bandrule::FreqRangeOf(type);
    m_freqMin = r.min;
    m_freqMax = r.max;
    SetRangeLabels(r.minText, r.maxText);
}

void CChannelPageTemplate::SetFullFreqRange()
{
    SetFreqRange(vxeq::TYPE_PEQ);
}

// Loads the controls of the current band from the document. fromList is 1 when the user picked the
// row in the list: the list is then not told its own selection, and under ByFilterType() the
// bandwidth fader's range and the stored code stay as they are.
void CChannelPageTemplate::UpdateBandControls(int fromList)
{
    if (!HasWindow())
        return;
    const EqBandSet b = Bands();
    if (b.count <= 0)
        return;
    const int k = CurrentBand();
    // Edits go to the band shown, and its message names it.
    *b.eqcur = k;
    const int t = b.eqtype[k];
    const int index = b.eqfreq[k];
    const bool byType = ByFilterType();
    const bool unlocked = EqUnlocked();

    if (m_bandList.IsAttached() && fromList != 1)
        m_bandList.SetPoscur(static_cast<std::int16_t>(k));
    m_typeCombo->setCurrentIndex(t >= 0 && t < m_typeCombo->count() ? t : -1);
    SetFreqRange(t);

    m_freqFader.SetMin(m_freqMin);
    m_freqFader.SetMax(m_freqMax);
    m_freqFader.SetPos(index);
    m_freqEdit->setText(QString::fromLatin1(FreqText(index)));

    if (byType && fromList != 1) {
        m_bwFader.SetMin(bandrule::BwCodeMin(m_profile.bandWidthRule, t));
        m_bwFader.SetMax(BW_CODE_MAX);
        // This reload can change the document: the code shown for the type is stored in place of
        // the old one.
        b.eqbw[k] = bandrule::ShownBwCode(t, b.eqbw[k]);
    } else if (!byType) {
        m_bwFader.SetMin(bandrule::BwCodeMin(m_profile.bandWidthRule, t));
        m_bwFader.SetMax(BW_CODE_MAX);
    }
    const int code = b.eqbw[k];
    const bool bwApplies = unlocked && BandwidthApplies(t);
    m_bwFader.SetPos(bwApplies ? code : 100);
    m_bwEdit->setText(BwCodeToText(code));

    m_gainFader.SetPos(vxconv::GainTenths(b.eqgain[k]));
    m_gainEdit->setText(GainEditText(b.eqgain[k]));

    // A flat band leaves only its type to choose, so the type combo depends on the lock alone.
    const bool bandOn = unlocked && t != vxeq::TYPE_FLAT;
    m_typeCombo->setEnabled(unlocked);
    EnableFader(m_bwFader, bwApplies);
    m_bwEdit->setEnabled(bwApplies);
    EnableFader(m_gainFader, bandOn);
    m_gainEdit->setEnabled(bandOn);
    m_set0dB->setEnabled(bandOn);
    EnableFader(m_freqFader, bandOn);
    m_freqEdit->setEnabled(bandOn);
}

// Hands the list its four columns as text, each holding all bands with # after every item: three
// bands give the form "a#b#c#".
void CChannelPageTemplate::UpdateBandList()
{
    if (!HasWindow())
        return;
    const EqBandSet b = Bands();
    QString types, gains, freqs, widths;
    for (int k = 0; k < b.count; ++k) {
        const int t = b.eqtype[k];
        // A type outside TYPE_PEQ to TYPE_LAST takes the entry at TYPE_LAST + 1, so the table must
        // reach that far.
        types += QString::fromUtf8(
                     EqTypeText[t >= vxeq::TYPE_PEQ && t <= vxeq::TYPE_LAST ? t : vxeq::TYPE_LAST + 1]) +
                 QLatin1Char('#');
        gains += GainEditText(b.eqgain[k]) + QLatin1Char('#');
        freqs += QString::fromLatin1(FreqText(b.eqfreq[k])) + QLatin1Char('#');
        widths += BwCodeToText(b.eqbw[k]) + QLatin1Char('#');
    }
    // The seven-band gain column has always ended with a blank.
    if (b.count == 7)
        gains += QLatin1Char(' ');
    if (m_bandList.IsAttached()) {
        m_bandList.SetType(types);
        m_bandList.SetGain(gains);
        m_bandList.SetBandwidth(widths);
        m_bandList.SetFreq(freqs);
        // CENTER and SUB have this flag off: a locked EQ does not disable their list here.
        if (m_spec.listFollowsEqLock) {
            if (QWidget* w = HostedControl(m_spec.bandListId))
                w->setEnabled(EqUnlocked());
        }
    }
}

// The lamp shows for any level but 0. A level with no item of its own leaves the combo without a
// choice.
void CChannelPageTemplate::UpdateFeedbackCombo()
{
    CVxDATA* d = Data();
    if (!d || !m_feedback)
        return;
    const int level = d->fbk_level;
    m_feedback->setCurrentIndex(level >= 0 && level < m_feedback->count() ? level : -1);
    if (level != 0) {
        m_feedbackLamp->setGeometry(829, 293, 112, 36);
        m_feedbackLamp->show();
    } else {
        m_feedbackLamp->hide();
    }
    m_feedback->setEnabled(FeedbackUnlocked());
}

void CChannelPageTemplate::CalcBandMarkers()
{
    m_markerCount = ::CalcBandMarkers(Bands(), m_origin, m_markers);
}

// Renders the current bands into m_graph and takes the new marker positions from the same call, so
// what the mouse hits matches what is drawn. The bypass picture is set here too, which is why a
// bypass click needs no other refresh.
void CChannelPageTemplate::DrawEqCurve()
{
    CVxDATA* d = Data();
    if (!d || !m_bypass)
        return;
    CurveScene scene;
    scene.bands = Bands();
    scene.bypass = d->*m_spec.bypass != 0;
    scene.style = CurveStyleFor(m_spec.eqChannel);
    scene.crossover = CrossoverInputsOf(*d, m_spec.eqChannel);
    scene.origin = m_origin;
    m_markerCount = ::DrawEqCurve(m_graph, scene, m_markers);
    m_bypass->setIcon(QIcon(plat::LoadBitmap(scene.bypass ? IDB_BYPASS_ON : IDB_BYPASS_OFF)));
    m_bypass->update();
    update(QRect(m_origin, QSize(GRAPH_W, GRAPH_H)));
}

// Takes the band the user clicked. UpdateBandControls then clamps the index to the page's bands,
// and the 1 keeps it from setting the list's selection again.
void CChannelPageTemplate::OnClickInBandList(int row)
{
    const EqBandSet b = Bands();
    if (b.count <= 0)
        return;
    *b.eqcur = static_cast<std::int16_t>(row);
    UpdateBandControls(1);
}

// A new type can change the bandwidth code and the frequency index as well; both are fitted to it
// before the controls reload and the message goes out.
void CChannelPageTemplate::OnSelChangeBandType()
{
    const EqBandSet b = Bands();
    const int t = m_typeCombo->currentIndex();
    if (b.count <= 0 || t < 0)
        return;
    const int k = CurrentBand();
    b.eqtype[k] = t;
    b.eqbw[k] = bandrule::BwCodeAfterTypeChange(m_profile.bandWidthRule, t, b.eqbw[k]);
    SetFreqRange(t);
    b.eqfreq[k] = bandrule::FreqAfterTypeChange(t, b.eqfreq[k]);
    UpdateBandControls(0);
    DrawEqCurve();
    UpdateBandList();
    Send(m_spec.bandMessage);
}

void CChannelPageTemplate::OnClickInGain(int, int pos)
{
    const EqBandSet b = Bands();
    // A locked EQ or a flat band has its fader disabled: a stray event from
    // it changes nothing.
    if (b.count <= 0 || !EqUnlocked() || b.eqtype[CurrentBand()] == vxeq::TYPE_FLAT)
        return;
    // The fader keeps to -120..120; the band's gain field holds 8..248.
    pos = std::clamp(pos, kGainFaderMin, kGainFaderMax);
    b.eqgain[CurrentBand()] = vxconv::GainCode(pos);
    m_gainEdit->setText(GainEditText(b.eqgain[CurrentBand()]));
    UpdateBandList();
    DrawEqCurve();
    Send(m_spec.bandMessage);
    RepaintGainAtOnce();
}

void CChannelPageTemplate::OnClickInFreq(int, int pos)
{
    const EqBandSet b = Bands();
    if (b.count <= 0 || !EqUnlocked() || b.eqtype[CurrentBand()] == vxeq::TYPE_FLAT)
        return;
    if (pos < m_freqMin)
        pos = m_freqMin;
    else if (pos > m_freqMax)
        pos = m_freqMax;
    b.eqfreq[CurrentBand()] = pos;
    m_freqEdit->setText(QString::fromLatin1(FreqTextTable[pos]));
    if (m_spec.freqFaderMovesBack)
        m_freqFader.SetPos(pos);
    Send(m_spec.bandMessage);
    DrawEqCurve();
    UpdateBandList();
    if (m_spec.freqFaderTakesFocus)
        FocusControl(m_spec.freqFaderId);
}

// Sets the frequency fader's limits and position, not the bandwidth fader's: the type's range
// under ByFilterType(), else the full one. The caller must have checked that bands exist.
void CChannelPageTemplate::ApplyBandwidthRuleToFader(int type)
{
    const EqBandSet b = Bands();
    const int k = CurrentBand();
    if (ByFilterType())
        SetFreqRange(type);
    else
        SetFullFreqRange();
    m_freqFader.SetMin(m_freqMin);
    m_freqFader.SetMax(m_freqMax);
    m_freqFader.SetPos(b.eqfreq[k]);
}

void CChannelPageTemplate::OnClickInBandwidth(int, int pos)
{
    const EqBandSet b = Bands();
    if (b.count <= 0 || !EqUnlocked() || !BandwidthApplies(b.eqtype[CurrentBand()]))
        return;
    const int k = CurrentBand();
    const int code = bandrule::BwCodeFromFader(m_profile.bandWidthRule, b.eqtype[k], pos);
    if (ByFilterType()) {
        m_bwFader.SetMin(bandrule::BwCodeMin(m_profile.bandWidthRule, b.eqtype[k]));
        m_bwFader.SetMax(BW_CODE_MAX);
        m_bwFader.SetPos(code);
    }
    if (m_spec.bwFaderMovesBack)
        m_bwFader.SetPos(code);
    b.eqbw[k] = code;
    m_bwEdit->setText(BwCodeToText(code));
    ApplyBandwidthRuleToFader(b.eqtype[k]);
    Send(m_spec.bandMessage);
    DrawEqCurve();
    UpdateBandList();
    if (m_spec.bwFaderTakesFocus)
        FocusControl(m_spec.bwFaderId);
}

void CChannelPageTemplate::OnBnClickedSet0dB()
{
    const EqBandSet b = Bands();
    if (b.count <= 0)
        return;
    m_gainFader.SetPos(0);
    b.eqgain[CurrentBand()] = vxconv::GAIN_CODE_ZERO;
    m_gainEdit->setText(GainEditText(vxconv::GAIN_CODE_ZERO));
    DrawEqCurve();
    UpdateBandList();
    Send(m_spec.bandMessage);
}

void CChannelPageTemplate::OnSelChangeFeedback()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    const int sel = m_feedback->currentIndex();
    // Anything outside 1 to 5, including -1 for no choice, is stored as 0.
    d->fbk_level = sel >= 1 && sel <= 5 ? sel : 0;
    Send(PARAM_FEEDBACK_LEVEL);
    UpdateFeedbackCombo();
}

void CChannelPageTemplate::OnBnClickedBypass()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    int& sw = d->*m_spec.bypass;
    sw = sw == 0 ? 1 : 0;
    Send(m_spec.bypassMessage);
    DrawEqCurve();
}

// Tabs count from 1 and pages from 0: tab 4 asks the host for page 3. The page's own tab and
// values below 1 are ignored.
void CChannelPageTemplate::OnClickInTabBar(int btntype, int tab)
{
    Q_UNUSED(btntype);
    if (tab == m_spec.tabNumber || tab <= 0)
        return;
    Host().SelectPage(tab - 1);
}

// Stores the edit named by id. True means the id was dealt with, also when the text held no number
// and the old value was put back. Ids other than gain, bandwidth and frequency go to
// CommitLevelEdit.
bool CChannelPageTemplate::CommitEdit(int id)
{
    const EqBandSet b = Bands();
    if (b.count <= 0)
        return false;
    const int k = CurrentBand();
    if (id == IDC_GAIN_EDIT) {
        if (!HasNumber(m_gainEdit->text())) {
            m_gainEdit->setText(GainEditText(b.eqgain[k]));
            return true;
        }
        // Rounded up, also below zero: -3.25 gives -3.2 dB.
        const double v = std::clamp(std::ceil(TextNumber(m_gainEdit->text()) * 10.0), double{kGainFaderMin},
                                    double{kGainFaderMax});
        // v was clamped while still a double, so a huge typed number cannot overflow this
        // conversion. Typing 3.21 gives 32.1, rounded up to 33, which is 3.3 dB.
        const int g = static_cast<int>(v);
        b.eqgain[k] = vxconv::GainCode(g);
        m_gainEdit->setText(GainEditText(b.eqgain[k]));
        m_gainFader.SetPos(g);
        Send(m_spec.bandMessage);
        DrawEqCurve();
        UpdateBandList();
        return true;
    }
    if (id == IDC_BW_EDIT) {
        const QString text = m_bwEdit->text().trimmed();
        if (!HasNumber(text)) {
            m_bwEdit->setText(BwCodeToText(b.eqbw[k]));
            return true;
        }
        ApplyBandwidthRuleToFader(b.eqtype[k]);
        const int code = OctToBwCode(TextNumber(text));
        b.eqbw[k] = code;
        m_bwEdit->setText(BwCodeToText(code));
        Send(m_spec.bandMessage);
        m_bwFader.SetPos(code);
        DrawEqCurve();
        UpdateBandList();
        return true;
    }
    if (id == IDC_FREQ_EDIT) {
        const QString text = m_freqEdit->text();
        if (!HasNumber(text)) {
            m_freqEdit->setText(QString::fromLatin1(FreqText(b.eqfreq[k])));
            return true;
        }
        // "1.5k" becomes 1500. A k counts only after the first character.
        double x = TextNumber(text);
        if (text.indexOf(QLatin1Char('k')) > 0 || text.indexOf(QLatin1Char('K')) > 0)
            x *= 1000.0;
        int index;
        if (x < 22)
            index = FREQ_INDEX_LOW;
        else if (x > 20000)
            index = FREQ_INDEX_TOP;
        else {
            index = FREQ_INDEX_TOP;
            // Takes the first table entry not below x, so a value between two entries goes to the
            // higher one. The table must rise for this to hold.
            for (int n = 1; n < FREQ_COUNT; ++n) {
                if (FreqHzTable[n] >= x) {
                    index = n;
                    break;
                }
            }
        }
        if (index > m_freqMax)
            index = m_freqMax;
        if (index < m_freqMin)
            index = m_freqMin;
        b.eqfreq[k] = index;
        m_freqEdit->setText(QString::fromLatin1(FreqTextTable[index]));
        m_freqFader.SetPos(index);
        Send(m_spec.bandMessage);
        DrawEqCurve();
        UpdateBandList();
        return true;
    }
    return CommitLevelEdit(id);
}

// Sees the events of the page and of the widgets on it. Commit stores the focused edit by the id
// in its object name; Commit and Take end the event here, so the watched widget does not get the
// key.
bool CChannelPageTemplate::eventFilter(QObject* watched, QEvent* event)
{
    // The page's edits keep Home and End too.
    switch (EditKeyActionOf(event, true)) {
    case EditKeyAction::Commit:
        if (QWidget* f = focusWidget(); f && isAncestorOf(f))
            CommitEdit(f->objectName().toInt());
        return true;
    case EditKeyAction::Take: return true;
    case EditKeyAction::PassOn: break;
    }
    // Widgets added after OnInitDialog get the filter too, so the key rules hold for them.
    if (event->type() == QEvent::ChildAdded) {
        auto* ce = static_cast<QChildEvent*>(event);
        if (ce->child()->isWidgetType())
            ce->child()->installEventFilter(this);
    }
    return CChannelPage::eventFilter(watched, event);
}

// Paints a language's picture on first use and keeps it packed; later calls return the same one.
// If painting gave nothing, the next call tries again.
const plat::PackedPicture& CChannelPageTemplate::Background(bool english)
{
    plat::PackedPicture& back = english ? m_backEng : m_backChs;
    if (back.isNull()) {
        // The build's pictures through the painters the program registered
        // (PageBitmapOf), without leaving the whole picture in their cache.
        const int id = BackgroundOf(m_spec, m_profile, english);
        back = &m_profile == &kCurrentProfile ? plat::PackBitmap(id)
                                              : plat::PackedPicture(PaintPageBitmap(m_profile, id).toImage());
    }
    return back;
}

// Layers from back to front: the background or a plain ground, then the finished curve. No curve
// is computed here, so a repaint leaves the markers alone.
void CChannelPageTemplate::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    // Painted when first shown: the other language's picture may never be.
    const plat::PackedPicture& back = Background(ver_lang == 1);
    if (!back.isNull())
        back.drawTiled(p, rect(), e->rect());
    else
        p.fillRect(rect(), kPageGround);
    if (!m_graph.isNull())
        ::BlitEqCurve(p, m_graph, m_origin);
    // The transparent range labels take their ground from what lies under
    // them, also when this paint did not cover them. Not by asking them to
    // paint from here: that paint would paint the page again.
    if (m_spec.repaintRangeLabels) {
        m_rangeMinStatic.GroundChanged();
        m_rangeMaxStatic.GroundChanged();
    }
}

// Starts a marker drag. EqDragPress gives the band under the pointer or a negative number; without
// one, or with the EQ locked, the press goes to the base class, which accepts it.
void CChannelPageTemplate::mousePressEvent(QMouseEvent* e)
{
    if (!EqUnlocked() || e->button() != Qt::LeftButton) {
        CChannelPage::mousePressEvent(e);
        return;
    }
    const int k = EqDragPress(m_drag, m_markers, m_markerCount, e->position().toPoint());
    if (k < 0) {
        CChannelPage::mousePressEvent(e);
        return;
    }
    *Bands().eqcur = k;
    setCursor(Qt::CrossCursor);
    // Keeps moves and the release coming to the page when the pointer leaves it during the drag.
    grabMouse();
    UpdateBandList();
    // Also loads the limits of the band just picked, which mouseMoveEvent passes on for the drag.
    UpdateBandControls(0);
}

// Runs for hovering as well as dragging. EqDragMoveTo answers with the cursor, whether to free the
// mouse and, for a drag, the new frequency index and gain code.
void CChannelPageTemplate::mouseMoveEvent(QMouseEvent* e)
{
    if (!EqUnlocked()) {
        CChannelPage::mouseMoveEvent(e);
        return;
    }
    const EqDragMove m = EqDragMoveTo(m_drag, m_markers, m_markerCount, e->position().toPoint(), m_origin,
                                      CurveStyleFor(m_spec.eqChannel).dragOffset, m_freqMin, m_freqMax);
    setCursor(m.cursor);
    if (m.releaseCapture)
        releaseMouse();
    if (m.kind == EqDragMove::Left)
        return;
    if (m.kind == EqDragMove::Drag) {
        const EqBandSet b = Bands();
        const int k = CurrentBand();
        b.eqfreq[k] = m.freq;
        b.eqgain[k] = m.gain;
        UpdateBandList();
        UpdateBandControls(0);
        DrawEqCurve();
        Send(m_spec.bandMessage);
    }
    CChannelPage::mouseMoveEvent(e);
}

void CChannelPageTemplate::mouseReleaseEvent(QMouseEvent* e)
{
    // The mouse is freed only when EqDragRelease reports true, so a plain click leaves the grab
    // alone.
    if (EqUnlocked() && EqDragRelease(m_drag))
        releaseMouse();
    CChannelPage::mouseReleaseEvent(e);
}
