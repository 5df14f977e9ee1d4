/*
 * Runs the subwoofer output's volume, phase, delay, limiter and crossover. UpdateLevelControls and
 * the steps of UpdatePageStep fill the controls from the data; the handlers and CommitLevelEdit
 * limit a new value, store it and send its message. The crossover buttons only show values and
 * open a modal dialog, with a timer redrawing the curve while it is open. The limiter's switch and
 * threshold share the low byte of sub_limiter, so a change to one must keep the other.
 */
#include "CDlg1701Sub.h"

#include "CDlgSubXover.h"
#include "CZelbtn.h"
#include "FreqTables.h"
#include "ModalDialogs.h"
#include "PageArt.h"
#include "PagePalette.h"
#include "FieldRanges.h"
#include "ParamIds.h"
#include "ValueConversions.h"
#include "SubDelayUnits.h"
#include "TextFitting.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The limiter button: lit while the limiter is on.
constexpr int kLimiterLit = IDB_LIMITER_ON;
constexpr int kLimiterDark = IDB_LIMITER_OFF;

// The lowest volume doubles as mute: VolumeText shows the mute word for it, and typing a mute word
// stores it.
constexpr int kSubVolMin = vxrange::MinOf(vxrange::Field::SubVol);
constexpr int kSubVolTop = vxrange::MaxOf(vxrange::Field::SubVol);
// Fader limits in dBu. The stored threshold code is kThresholdMax minus the position, 0 at the top
// and 46 at the bottom.
constexpr int kThresholdMin = -30;
constexpr int kThresholdMax = 16;
constexpr int kTimeMin = vxrange::MinOf(vxrange::Field::LimiterTime);
constexpr int kTimeMax = vxrange::MaxOf(vxrange::Field::LimiterTime);
// The switch bit in the low byte of sub_limiter; the seven bits below it hold the threshold code.
constexpr int kLimiterOn = 0x80;
// The delay and limiter edits take text of any length.
constexpr int kNoLimit = 0;

// Entry i here, in kDelayEditIds and in m_delayEdits stands for the same unit, so the orders must
// match.
const DelayUnit kDelayUnits[3] = {DelayUnit::Milliseconds, DelayUnit::Metres, DelayUnit::Feet};
const int kDelayEditIds[3] = {IDC_SUB_DELAY_MS, IDC_SUB_DELAY_M, IDC_SUB_DELAY_FT};
// High-pass pair first, then low-pass, each as frequency and type. The captions, the click
// handlers and the even/odd choice of font list in UpdateXoverButtons rely on this order.
const int kXoverIds[4] = {IDC_SUB_XOVER_HPFREQ, IDC_SUB_XOVER_HPTYPE, IDC_SUB_XOVER_LPFREQ,
                          IDC_SUB_XOVER_LPTYPE};

// Attack, hold and decay: edit, fader, field, message, and whether a moved
// fader is put back when its value was limited (hold has never been).
struct LimiterTime {
    int editId;
    int faderId;
    int CVxDATA::*field;
    int message;
    bool putFaderBack;
};
// The handlers pass 0, 1 and 2 for attack, hold and decay, which index these rows as well as
// m_timeEdits and m_timeFaders.
const LimiterTime kTimes[3] = {
    {IDC_SUB_ATTACK_EDIT, IDC_SUB_ATTACK_FADER, &CVxDATA::sub_limattack, PARAM_SUB_ATTACK, true},
    {IDC_SUB_HOLD_EDIT, IDC_SUB_HOLD_FADER, &CVxDATA::sub_limhold, PARAM_SUB_HOLD, false},
    {IDC_SUB_DECAY_EDIT, IDC_SUB_DECAY_FADER, &CVxDATA::sub_limdecay, PARAM_SUB_DECAY, true},
};

int LowByte(int v)
{
    return v & 0xFF;
}

}  // namespace

CDlg1701Sub::CDlg1701Sub(const ModelProfile& profile) : CChannelPageTemplate(*PageSpecOf(PAGE_SUB), profile)
{
    // Only the interval is set here; RunXoverDialog starts and stops the timer.
    m_xoverTimer.setInterval(SUB_XOVER_TIMER_MS);
    connect(&m_xoverTimer, &QTimer::timeout, this, [this] { OnTimer(SUB_XOVER_TIMER); });
}

CDlg1701Sub::~CDlg1701Sub() = default;

QString CDlg1701Sub::VolumeText(int db) const
{
    return db == kSubVolMin ? Texts().muteText : QString::fromStdString(vxconv::DbText(db));
}

QString CDlg1701Sub::ThresholdText(int limiterByte)
{
    // Drops the switch bit, so the text is the same with the limiter on or off: 0x86 and 0x06 both
    // show "10dBu".
    const int c = limiterByte & 0x7F;
    return c == 0 ? QStringLiteral("Off") : QString::asprintf("%ddBu", kThresholdMax - c);
}

QString CDlg1701Sub::TimeText(int ms)
{
    return QString::asprintf("%dMS", ms);
}

// An index outside the table gives an empty caption instead of a read past its end.
// XoverTypeCaption does the same.
QString CDlg1701Sub::XoverFreqCaption(int index)
{
    return index >= 0 && index < FREQ_COUNT ? QString::fromLatin1(FreqText(index)) : QString();
}

QString CDlg1701Sub::XoverTypeCaption(int type)
{
    return type >= 0 && type < XOVER_TYPE_COUNT ? QString::fromUtf8(XoverTypeText[type]) : QString();
}

// Must run before ConnectLevelControls, which uses the buttons and the phase box through the
// pointers set here.
void CDlg1701Sub::CreateLevelWidgets()
{
    m_volEdit = MakeEdit(IDC_SUB_VOL_EDIT, 20);
    for (int i = 0; i < 3; ++i)
        m_delayEdits[i] = MakeEdit(kDelayEditIds[i], kNoLimit);
    m_thresholdEdit = MakeEdit(IDC_SUB_THRESHOLD_EDIT, kNoLimit);
    for (int i = 0; i < 3; ++i)
        m_timeEdits[i] = MakeEdit(kTimes[i].editId, kNoLimit);

    m_phase = new QCheckBox(QStringLiteral("180"), this);
    m_phase->setObjectName(QString::number(IDC_SUB_PHASE));
    // White caption on its own grey-blue ground. The box itself is the
    // platform's: a white box whose dark tick shows the inverted phase.
    SetPageLook(m_phase, PageLook::PhaseBox);
    m_phase->setBackgroundRole(QPalette::Window);
    m_phase->setAutoFillBackground(true);
    m_phase->setContentsMargins(2, 0, 0, 0);

    m_limiter = new QPushButton(this);
    m_limiter->setObjectName(QString::number(IDC_SUB_LIMITER_BUTTON));
    m_limiter->setFlat(true);
    m_limiter->setFocusPolicy(Qt::TabFocus);
    m_limiter->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; }"));

    for (int i = 0; i < 4; ++i) {
        m_xoverButtons[i] = new QPushButton(QStringLiteral("Xover"), this);
        m_xoverButtons[i]->setObjectName(QString::number(kXoverIds[i]));
        m_xoverButtons[i]->setFocusPolicy(Qt::TabFocus);
    }
}

void CDlg1701Sub::ConnectLevelControls()
{
    for (int i = 0; i < 4; ++i) {
        m_zelbtns[i] = new CZelbtn(this);
        m_zelbtns[i]->SubclassWindow(m_xoverButtons[i]);
    }
    // Stores the first picture pair, which the pressed and released handlers read back from the
    // button's properties. Without data the limiter counts as off.
    SetLimiterBitmaps(Data() ? LowByte(Data()->sub_limiter) : 0);

    m_volFader.Attach(this, IDC_SUB_VOL_FADER);
    m_delayFader.Attach(this, IDC_SUB_DELAY_FADER);
    m_thresholdFader.Attach(this, IDC_SUB_THRESHOLD_FADER);
    for (int i = 0; i < 3; ++i)
        m_timeFaders[i].Attach(this, kTimes[i].faderId);

    SinkClickIn(IDC_SUB_VOL_FADER, [this](int c, int p) { OnClickInSubVol(c, p); });
    SinkClickIn(IDC_SUB_DELAY_FADER, [this](int c, int p) { OnClickInDelay(c, p); });
    SinkClickIn(IDC_SUB_THRESHOLD_FADER, [this](int c, int p) { OnClickInLimitThreshold(c, p); });
    SinkClickIn(IDC_SUB_ATTACK_FADER, [this](int c, int p) { OnClickInAttack(c, p); });
    SinkClickIn(IDC_SUB_HOLD_FADER, [this](int c, int p) { OnClickInHold(c, p); });
    SinkClickIn(IDC_SUB_DECAY_FADER, [this](int c, int p) { OnClickInDecay(c, p); });

    connect(m_phase, &QCheckBox::clicked, this, [this] { OnBnClickedPhase(); });
    connect(m_limiter, &QPushButton::clicked, this, [this] { OnLimiterOn(); });
    // The limiter button shows its other picture while it is held down.
    connect(m_limiter, &QPushButton::pressed, this, [this] {
        m_limiter->setIcon(QIcon(PageBitmapOf(Profile(), m_limiter->property("downBitmap").toInt())));
    });
    // Released comes before clicked, so the old picture returns first; OnLimiterOn then toggles
    // the state and stores the new pair.
    connect(m_limiter, &QPushButton::released, this, [this] {
        m_limiter->setIcon(QIcon(PageBitmapOf(Profile(), m_limiter->property("upBitmap").toInt())));
    });
    connect(m_xoverButtons[0], &QPushButton::clicked, this, [this] { OnBnClickedXoverHP(); });
    connect(m_xoverButtons[1], &QPushButton::clicked, this, [this] { OnBnClickedXoverHP(); });
    connect(m_xoverButtons[2], &QPushButton::clicked, this, [this] { OnBnClickedXoverLP(); });
    connect(m_xoverButtons[3], &QPushButton::clicked, this, [this] { OnBnClickedXoverLP(); });
}

void CDlg1701Sub::UpdatePageStep(PageStep step)
{
    CVxDATA* d = Data();
    if (!HasWindow() || !d)
        return;
    switch (step) {
    case PageStep::Crossover: UpdateXoverButtons(); break;
    case PageStep::Limiter: UpdateLimiterControls(); break;
    case PageStep::PhaseDelay:
        // setChecked does not emit clicked, so loading the stored phase sends no message back.
        m_phase->setChecked(d->sub_phase != 0);
        m_delayFader.SetMin(0);
        m_delayFader.SetMax(SUB_DELAY_MAX);
        m_delayFader.SetPos(d->sub_delay);
        ShowDelayTexts();
        break;
    default: break;
    }
}

void CDlg1701Sub::UpdateLevelControls()
{
    CVxDATA* d = Data();
    if (!HasWindow() || !d)
        return;
    const bool unlocked = LevelsUnlocked();
    m_volFader.SetMin(kSubVolMin);
    m_volFader.SetMax(kSubVolTop);
    m_volFader.SetPos(d->sub_vol);
    EnableFader(m_volFader, unlocked);
    m_volEdit->setText(VolumeText(d->sub_vol));
    m_volEdit->setEnabled(unlocked);
    // The phase box is locked together with the volume, unlike the delay, limiter and crossover
    // controls, which follow the equaliser lock.
    m_phase->setEnabled(unlocked);
}

void CDlg1701Sub::SetLimiterBitmaps(int limiterByte)
{
    const bool on = (limiterByte & kLimiterOn) != 0;
    const int up = on ? kLimiterLit : kLimiterDark;
    const int down = on ? kLimiterDark : kLimiterLit;
    const QPixmap pm = PageBitmapOf(Profile(), up);
    m_limiter->setIcon(QIcon(pm));
    // A picture that could not be loaded has no size; the icon size then stays as it was.
    if (!pm.isNull())
        m_limiter->setIconSize(pm.size());
    m_limiter->setProperty("upBitmap", up);
    m_limiter->setProperty("downBitmap", down);
    m_limiter->update();
}

// Finds the box by its object name, the decimal id, and does nothing if there is no such child.
void CDlg1701Sub::ShowThresholdText(int id, int limiterByte)
{
    if (auto* e = findChild<QLineEdit*>(QString::number(id)))
        e->setText(ThresholdText(limiterByte));
}

void CDlg1701Sub::ShowTimeText(int id, int ms)
{
    if (auto* e = findChild<QLineEdit*>(QString::number(id)))
        e->setText(TimeText(ms));
}

void CDlg1701Sub::UpdateLimiterControls()
{
    CVxDATA* d = Data();
    if (!HasWindow() || !d)
        return;
    const bool e = EqUnlocked();
    const int b = LowByte(d->sub_limiter);
    SetLimiterBitmaps(b);
    m_limiter->setEnabled(e);

    m_thresholdFader.SetMin(kThresholdMin);
    m_thresholdFader.SetMax(kThresholdMax);
    // Turns the code back into a fader position: code 6 stands at 10, code 0 at the top.
    m_thresholdFader.SetPos(kThresholdMax - (b & 0x7F));
    EnableFader(m_thresholdFader, e);
    ShowThresholdText(IDC_SUB_THRESHOLD_EDIT, b);
    m_thresholdEdit->setEnabled(e);

    for (int i = 0; i < 3; ++i) {
        const int v = d->*kTimes[i].field;
        m_timeFaders[i].SetMin(kTimeMin);
        m_timeFaders[i].SetMax(kTimeMax);
        m_timeFaders[i].SetPos(v);
        EnableFader(m_timeFaders[i], e);
        // The data counts steps of 10 ms, the text milliseconds: a stored 25 is shown as "250MS".
        ShowTimeText(kTimes[i].editId, v * 10);
        m_timeEdits[i]->setEnabled(e);
    }
}

// Rewrites all three unit boxes from sub_delay, so a value entered in one is converted for the
// others. It also sets their enabled state.
void CDlg1701Sub::ShowDelayTexts()
{
    CVxDATA* d = Data();
    if (!HasWindow() || !d)
        return;
    const bool e = EqUnlocked();
    for (int i = 0; i < 3; ++i) {
        m_delayEdits[i]->setText(SubDelayText(d->sub_delay, kDelayUnits[i]));
        m_delayEdits[i]->setEnabled(e);
    }
}

void CDlg1701Sub::UpdateXoverButtons()
{
    CVxDATA* d = Data();
    if (!HasWindow() || !d)
        return;
    // Same order as kXoverIds.
    const QString captions[4] = {XoverFreqCaption(d->sub_hpfreq), XoverTypeCaption(d->sub_hptype),
                                 XoverFreqCaption(d->sub_lpfreq), XoverTypeCaption(d->sub_lptype)};
    const bool e = EqUnlocked();
    // One font for every caption a button may show, in which the longest fits
    // the button's fixed rectangle.
    static const QStringList freqCaptions = [] {
        QStringList l;
        for (int i = 0; i < FREQ_COUNT; ++i)
            l << XoverFreqCaption(i);
        return l;
    }();
    // Built once, on the first call, and kept, because the set of captions does not change.
    static const QStringList typeCaptions = [] {
        QStringList l;
        for (int t = 0; t < XOVER_TYPE_COUNT; ++t)
            l << XoverTypeCaption(t);
        return l;
    }();
    for (int i = 0; i < 4; ++i) {
        m_xoverButtons[i]->setText(captions[i]);
        m_xoverButtons[i]->setEnabled(e);
        // The font is fitted to the whole list, not the current caption, so it does not change
        // size with the chosen value.
        plat::FitButtonFont(*m_xoverButtons[i], i % 2 == 0 ? freqCaptions : typeCaptions);
    }
}

void CDlg1701Sub::RunXoverDialog()
{
    // A dialog of the main window, as every dialog of the program.
    CDlgSubXover dlg(window());
    // RunModal returns only when the dialog closes, but its event loop still delivers timer ticks,
    // so the curve is redrawn in the meantime.
    m_xoverTimer.start();
    plat::RunModal(dlg);
    m_xoverTimer.stop();
    // The captions are refreshed only now, and the curve once more, so that changes made after the
    // last tick are drawn too.
    UpdateXoverButtons();
    DrawEqCurve();
}

void CDlg1701Sub::OnTimer(int id)
{
    if (id == SUB_XOVER_TIMER)
        DrawEqCurve();
}

void CDlg1701Sub::OnBnClickedXoverHP()
{
    if (CVxDATA* d = Data()) {
        // Selects the high-pass side, 0, before the dialog opens; RunXoverDialog takes no
        // argument, so the choice travels in the data. OnBnClickedXoverLP stores 1.
        d->sub_xoversel = 0;
        RunXoverDialog();
    }
}

void CDlg1701Sub::OnBnClickedXoverLP()
{
    if (CVxDATA* d = Data()) {
        d->sub_xoversel = 1;
        RunXoverDialog();
    }
}

void CDlg1701Sub::OnClickInSubVol(int, int pos)
{
    CVxDATA* d = Data();
    // A locked fader still takes keys; its moves are not the user's to make.
    if (!d || !LevelsUnlocked())
        return;
    // The upper limit is sub_maxvol from the data: with a maximum of 5, a move to 9 stores 5 and
    // puts the fader back. If the maximum lies below kSubVolMin, the minimum wins.
    int v = std::max(pos, kSubVolMin);
    if (v > d->sub_maxvol) {
        v = std::max(d->sub_maxvol, kSubVolMin);
        m_volFader.SetPos(v);
    }
    d->sub_vol = v;
    m_volEdit->setText(VolumeText(v));
    Send(PARAM_SUB_VOLUME);
}

void CDlg1701Sub::OnBnClickedPhase()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    d->sub_phase = m_phase->isChecked() ? 1 : 0;
    Send(PARAM_SUB_PHASE);
}

// Keeps the bits above the low byte. It does not test for data, so each caller must do that first.
void CDlg1701Sub::SetLimiterByte(int limiterByte)
{
    CVxDATA* d = Data();
    d->sub_limiter = (d->sub_limiter & ~0xFF) | LowByte(limiterByte);
}

void CDlg1701Sub::OnLimiterOn()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    // Only the switch bit flips; the threshold code is kept for the next time the limiter is on.
    SetLimiterByte(LowByte(d->sub_limiter) ^ kLimiterOn);
    Send(PARAM_SUB_LIMITER);
    SetLimiterBitmaps(LowByte(d->sub_limiter));
}

void CDlg1701Sub::OnClickInLimitThreshold(int, int pos)
{
    CVxDATA* d = Data();
    if (!d || !EqUnlocked())
        return;
    pos = std::clamp(pos, kThresholdMin, kThresholdMax);
    // Switch bit plus new code: with the limiter on, position 10 gives 0x80 + 16 - 10 = 0x86. The
    // clamp holds the code to 0..46, so it never reaches the switch bit.
    SetLimiterByte((LowByte(d->sub_limiter) & kLimiterOn) + kThresholdMax - pos);
    ShowThresholdText(IDC_SUB_THRESHOLD_EDIT, LowByte(d->sub_limiter));
    Send(PARAM_SUB_LIMITER);
}

void CDlg1701Sub::OnClickInTime(int which, int pos)
{
    CVxDATA* d = Data();
    if (!d || !EqUnlocked())
        return;
    const LimiterTime& t = kTimes[which];
    const int v = std::clamp(pos, kTimeMin, kTimeMax);
    // For rows with putFaderBack unset, the value is still limited and stored, but the fader stays
    // where it was moved.
    if (v != pos && t.putFaderBack)
        m_timeFaders[which].SetPos(v);
    d->*t.field = v;
    ShowTimeText(t.editId, v * 10);
    Send(t.message);
}

void CDlg1701Sub::OnClickInAttack(int, int pos)
{
    OnClickInTime(0, pos);
}

void CDlg1701Sub::OnClickInHold(int, int pos)
{
    OnClickInTime(1, pos);
}

void CDlg1701Sub::OnClickInDecay(int, int pos)
{
    OnClickInTime(2, pos);
}

void CDlg1701Sub::OnClickInDelay(int, int pos)
{
    CVxDATA* d = Data();
    if (!d)
        return;
    // std::clamp needs all its arguments to be of one type, hence the cast.
    d->sub_delay = std::clamp(pos, 0, static_cast<int>(SUB_DELAY_MAX));
    Send(PARAM_SUB_DELAY);
    ShowDelayTexts();
}

// Divides typed milliseconds by 10 and limits the result, so 257 is stored as 25 and shown as
// "250MS". Text without a number only restores the stored time. Needs data, which CommitLevelEdit
// has checked.
void CDlg1701Sub::CommitTime(int which)
{
    CVxDATA* d = Data();
    const LimiterTime& t = kTimes[which];
    if (!HasNumber(m_timeEdits[which]->text())) {
        ShowTimeText(t.editId, (d->*t.field) * 10);
        return;
    }
    const int v = std::clamp(TextInteger(m_timeEdits[which]->text()) / 10, kTimeMin, kTimeMax);
    d->*t.field = v;
    ShowTimeText(t.editId, v * 10);
    m_timeFaders[which].SetPos(v);
    Send(t.message);
}

// Returns true when the id is one of this page's boxes, also when the text was refused and the
// stored value shown again.
bool CDlg1701Sub::CommitLevelEdit(int id)
{
    CVxDATA* d = Data();
    if (!d)
        return false;
    if (id == IDC_SUB_VOL_EDIT) {
        const QString s = m_volEdit->text();
        if (!IsMuteText(s) && !HasNumber(s)) {
            m_volEdit->setText(VolumeText(d->sub_vol));
            return true;
        }
        int v = TextInteger(s);
        if (v > d->sub_maxvol)
            v = d->sub_maxvol;
        else if (v < kSubVolMin)
            v = kSubVolMin;
        // A mute word overrides whatever number was read from the same text.
        if (IsMuteText(s))
            v = kSubVolMin;
        // Needed when sub_maxvol is below kSubVolMin: the first branch above would then have left
        // v under the minimum.
        v = std::max(v, kSubVolMin);
        d->sub_vol = v;
        m_volFader.SetPos(v);
        Send(PARAM_SUB_VOLUME);
        m_volEdit->setText(VolumeText(v));
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        if (id != kDelayEditIds[i])
            continue;
        if (!HasNumber(m_delayEdits[i]->text())) {
            ShowDelayTexts();
            return true;
        }
        // The number is read in the unit of the box it was typed in and becomes a delay step;
        // ShowDelayTexts then shows the stored step in all three units.
        const int v = SubDelayFromTyped(TextNumber(m_delayEdits[i]->text()), kDelayUnits[i]);
        d->sub_delay = v;
        m_delayFader.SetPos(v);
        Send(PARAM_SUB_DELAY);
        ShowDelayTexts();
        return true;
    }
    if (id == IDC_SUB_THRESHOLD_EDIT) {
        // Upper-cased so that "off" works too; a letter O anywhere means "Off" and needs no
        // number.
        const QString s = m_thresholdEdit->text().toUpper();
        if (!s.contains(QLatin1Char('O')) && !HasNumber(s)) {
            ShowThresholdText(IDC_SUB_THRESHOLD_EDIT, LowByte(d->sub_limiter));
            return true;
        }
        // The typed dBu value is limited first and then turned into its code: -40 is held at -30
        // and gives 46, and 10 gives 6.
        int c = kThresholdMax - std::clamp(TextInteger(s), kThresholdMin, kThresholdMax);
        if (s.contains(QLatin1Char('O')))
            c = 0;
        SetLimiterByte(c + (LowByte(d->sub_limiter) & kLimiterOn));
        ShowThresholdText(IDC_SUB_THRESHOLD_EDIT, LowByte(d->sub_limiter));
        // Derived from the code, so that "Off", code 0, moves the fader to the top.
        m_thresholdFader.SetPos(kThresholdMax - c);
        Send(PARAM_SUB_LIMITER);
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        if (id == kTimes[i].editId) {
            CommitTime(i);
            return true;
        }
    }
    return false;
}
