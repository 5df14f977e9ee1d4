/*
 * Runs the music channel's volume, balance, delay and limiter on top of the shared channel page.
 * Values go from the data to the controls in UpdateLevelControls and, for balance and limiter,
 * through UpdatePageStep. A moved fader or a committed text is limited to its range, stored, shown
 * and sent as one parameter message. The limiter's switch and threshold share the low byte of one
 * field, so both go through LimiterByte and SetLimiterByte and send the same message.
 */
#include "CDlg1701MUSIC.h"

#include "FieldRanges.h"
#include "PageArt.h"
#include "ParamIds.h"
#include "ValueConversions.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

const PageLevel kMusicVolume{IDC_MUSIC_VOL_FADER,
                             IDC_MUSIC_VOL_EDIT,
                             &CVxDATA::music_vol,
                             vxconv::LEVEL_OFFSET,
                             0,
                             &CVxDATA::music_maxvol,
                             0,
                             PARAM_MUSIC_VOLUME};

// Balance runs from 0 to 40 with the middle at 20: smaller values lean left, larger ones right,
// and one step counts as 5 in the shown text.
constexpr int kBalanceCentre = 20;
constexpr int kBalanceMax = vxrange::MaxOf(vxrange::Field::MusicBalance);
constexpr int kDelayMax = vxrange::MaxOf(vxrange::Field::MusicDelay);
constexpr int kThresholdLow = -30;
constexpr int kThresholdHigh = 16;

// Indices into kTimes, m_limEdits and m_limFaders, which must all keep this order.
enum {
    THRESHOLD,
    ATTACK,
    HOLD,
    DECAY
};

// Attack, hold and decay: 1..100 steps of 10 ms.
struct LimiterTime {
    int faderId;
    int editId;
    int CVxDATA::*field;
    int message;
};
// The threshold row has a null field because its value is only part of music_limiter. It is here
// for its control ids; code that goes through the field pointer must use ATTACK to DECAY only.
const LimiterTime kTimes[4] = {
    {IDC_MUSIC_THRESHOLD_FADER, IDC_MUSIC_THRESHOLD_EDIT, nullptr, PARAM_MUSIC_LIMITER},
    {IDC_MUSIC_ATTACK_FADER, IDC_MUSIC_ATTACK_EDIT, &CVxDATA::music_limattack, PARAM_MUSIC_ATTACK},
    {IDC_MUSIC_HOLD_FADER, IDC_MUSIC_HOLD_EDIT, &CVxDATA::music_limhold, PARAM_MUSIC_HOLD},
    {IDC_MUSIC_DECAY_FADER, IDC_MUSIC_DECAY_EDIT, &CVxDATA::music_limdecay, PARAM_MUSIC_DECAY},
};

// Takes milliseconds already multiplied out: callers pass 10 * v, so a stored 25 reads "250MS".
QString TimeText(int tenMs)
{
    return QString::asprintf("%dMS", tenMs);
}

}  // namespace

CDlg1701MUSIC::CDlg1701MUSIC(const ModelProfile& profile)
    : CChannelPageTemplate(*PageSpecOf(PAGE_MUSIC), profile)
{ }

CDlg1701MUSIC::~CDlg1701MUSIC() = default;

void CDlg1701MUSIC::CreateLevelWidgets()
{
    m_volEdit = MakeEdit(IDC_MUSIC_VOL_EDIT, 10);
    m_balanceEdit = MakeEdit(IDC_MUSIC_BALANCE_EDIT, 10);
    m_delayEdit = MakeEdit(IDC_MUSIC_DELAY_EDIT, 10);
    m_metresEdit = MakeEdit(IDC_MUSIC_DELAY_METRES, 0);
    m_feetEdit = MakeEdit(IDC_MUSIC_DELAY_FEET, 0);
    for (int i = 0; i < 4; ++i)
        m_limEdits[i] = MakeEdit(kTimes[i].editId, 0);
    m_limiter = new QPushButton(this);
    m_limiter->setObjectName(QString::number(IDC_MUSIC_LIMITER_BUTTON));
    m_limiter->setFlat(true);
    m_limiter->setFocusPolicy(Qt::TabFocus);
    m_limiter->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; }"));
}

void CDlg1701MUSIC::ConnectLevelControls()
{
    m_volFader.Attach(this, IDC_MUSIC_VOL_FADER);
    m_balanceFader.Attach(this, IDC_MUSIC_BALANCE_FADER);
    m_delayFader.Attach(this, IDC_MUSIC_DELAY_FADER);
    for (int i = 0; i < 4; ++i)
        m_limFaders[i].Attach(this, kTimes[i].faderId);
    SinkClickIn(IDC_MUSIC_VOL_FADER, [this](int c, int p) { OnClickInMusicVol(c, p); });
    SinkClickIn(IDC_MUSIC_BALANCE_FADER, [this](int c, int p) { OnClickInBalance(c, p); });
    SinkClickIn(IDC_MUSIC_THRESHOLD_FADER, [this](int c, int p) { OnClickInLimitThreshold(c, p); });
    SinkClickIn(IDC_MUSIC_ATTACK_FADER, [this](int c, int p) { OnClickInAttack(c, p); });
    SinkClickIn(IDC_MUSIC_HOLD_FADER, [this](int c, int p) { OnClickInHold(c, p); });
    SinkClickIn(IDC_MUSIC_DECAY_FADER, [this](int c, int p) { OnClickInDecay(c, p); });
    SinkClickIn(IDC_MUSIC_DELAY_FADER, [this](int c, int p) { OnClickInDelay(c, p); });
    connect(m_limiter, &QPushButton::clicked, this, [this] { OnLimiterOn(); });
    // The pressed picture is the other one while the button is held.
    connect(m_limiter, &QPushButton::pressed, this, [this] {
        m_limiter->setIcon(QIcon(
            PageBitmapOf(Profile(), m_limiterPicture == IDB_LIMITER_ON ? IDB_LIMITER_OFF : IDB_LIMITER_ON)));
    });
    // Qt emits released before clicked. This first puts back the picture of the stored state, and
    // a completed click then toggles the state and draws again.
    connect(m_limiter, &QPushButton::released, this, [this] { ShowLimiterButton(); });
    // Gives the button a picture and an icon size before the first update; without data it is the
    // off picture.
    ShowLimiterButton();
}

void CDlg1701MUSIC::UpdatePageStep(PageStep step)
{
    if (step == PageStep::Balance)
        UpdateBalanceControls();
    else if (step == PageStep::Limiter)
        UpdateLimiterControls();
}

// Volume first, then the delay: the page's two level halves.
void CDlg1701MUSIC::UpdateLevelControls()
{
    CVxDATA* d = Data();
    if (!HasWindow() || !d)
        return;
    // The volume follows the level lock, while the delay below follows the equaliser lock, so one
    // can be usable while the other is disabled.
    LoadLevel(kMusicVolume, m_volFader, m_volEdit, LevelsUnlocked());
    const bool on = EqUnlocked();
    m_delayFader.SetMin(0);
    m_delayFader.SetMax(kDelayMax);
    m_delayFader.SetPos(d->music_delay);
    EnableFader(m_delayFader, on);
    ShowDelayTexts(d->music_delay);
    for (QLineEdit* e : {m_delayEdit, m_metresEdit, m_feetEdit})
        e->setEnabled(on);
}

void CDlg1701MUSIC::OnClickInMusicVol(int, int pos)
{
    OnLevelFader(kMusicVolume, m_volFader, m_volEdit, pos);
}

// The number grows towards the centre on both sides: 12 gives 60 on the left, 28 gives 200 - 140 =
// 60 on the right, and both ends, 0 and 40, give 0. CommitLevelEdit reads typed text by the same
// scale.
QString CDlg1701MUSIC::BalanceText(int v) const
{
    if (v < kBalanceCentre)
        return Texts().balanceLeft.arg(5 * v);
    if (v == kBalanceCentre)
        return Texts().balanceCentre;
    return Texts().balanceRight.arg(200 - 5 * v);
}

void CDlg1701MUSIC::UpdateBalanceControls()
{
    CVxDATA* d = Data();
    if (!HasWindow() || !d)
        return;
    const bool on = EqUnlocked();
    m_balanceFader.SetMin(0);
    m_balanceFader.SetMax(kBalanceMax);
    m_balanceFader.SetPos(d->music_balance);
    EnableFader(m_balanceFader, on);
    m_balanceEdit->setText(BalanceText(d->music_balance));
    m_balanceEdit->setEnabled(on);
}

void CDlg1701MUSIC::OnClickInBalance(int, int pos)
{
    CVxDATA* d = Data();
    // The lock is tested here as well as in UpdateBalanceControls, so a move that still arrives
    // from a locked fader changes and sends nothing.
    if (!d || !EqUnlocked())
        return;
    d->music_balance = std::clamp(pos, 0, kBalanceMax);
    m_balanceEdit->setText(BalanceText(d->music_balance));
    Send(PARAM_MUSIC_BALANCE);
}

// All three boxes are worked out from the same millisecond value, so they cannot disagree after a
// change.
void CDlg1701MUSIC::ShowDelayTexts(int v)
{
    const double ms = vxconv::MusicDelayMs(v);
    m_delayEdit->setText(QString::asprintf("%.1fms", ms));
    m_metresEdit->setText(QString::fromStdString(vxconv::DelayMetresText(ms)));
    m_feetEdit->setText(QString::fromStdString(vxconv::DelayFeetText(ms)));
}

void CDlg1701MUSIC::OnClickInDelay(int, int pos)
{
    CVxDATA* d = Data();
    if (!d || !EqUnlocked())
        return;
    const int v = std::clamp(pos, 0, kDelayMax);
    d->music_delay = v;
    Send(PARAM_MUSIC_DELAY);
    ShowDelayTexts(v);
}

// With no data the result is 0, which reads as limiter off and threshold "Off".
int CDlg1701MUSIC::LimiterByte() const
{
    CVxDATA* d = Data();
    return d ? d->music_limiter & 0xFF : 0;
}

// Replaces bits 0-7 and keeps the higher bits of music_limiter: 0x1206 with a new low byte of 0x86
// becomes 0x1286.
void CDlg1701MUSIC::SetLimiterByte(int low)
{
    if (CVxDATA* d = Data())
        d->music_limiter = (d->music_limiter & ~0xFF) | (low & 0xFF);
}

void CDlg1701MUSIC::ShowLimiterButton()
{
    // Remembered because the pressed handler shows the opposite of this picture.
    m_limiterPicture = (LimiterByte() & 0x80) ? IDB_LIMITER_ON : IDB_LIMITER_OFF;
    const QPixmap up = PageBitmapOf(Profile(), m_limiterPicture);
    m_limiter->setIcon(QIcon(up));
    m_limiter->setIconSize(up.size());
    m_limiter->update();
}

void CDlg1701MUSIC::ShowThresholdText(int low)
{
    // Bit 7 is the on switch and must be masked off first: 0x86 and 0x06 both leave 6 and show
    // "10dBu".
    const int c = low & 0x7F;
    m_limEdits[THRESHOLD]->setText(c == 0 ? QStringLiteral("Off") : QString::asprintf("%ddBu", 16 - c));
}

void CDlg1701MUSIC::UpdateLimiterControls()
{
    CVxDATA* d = Data();
    if (!HasWindow() || !d)
        return;
    const bool on = EqUnlocked();
    const int low = LimiterByte();
    ShowLimiterButton();
    m_limiter->setEnabled(on);
    CHfader& threshold = m_limFaders[THRESHOLD];
    threshold.SetMin(kThresholdLow);
    threshold.SetMax(kThresholdHigh);
    // The inverse of the sum in OnClickInLimitThreshold: code 46 puts the fader at -30, code 0 at
    // 16.
    threshold.SetPos(16 - (low & 0x7F));
    EnableFader(threshold, on);
    ShowThresholdText(low);
    m_limEdits[THRESHOLD]->setEnabled(on);
    // Starts at ATTACK, as the threshold row has no field to read.
    for (int i = ATTACK; i <= DECAY; ++i) {
        const int v = d->*kTimes[i].field;
        m_limFaders[i].SetMin(1);
        m_limFaders[i].SetMax(100);
        m_limFaders[i].SetPos(v);
        EnableFader(m_limFaders[i], on);
        m_limEdits[i]->setText(TimeText(10 * v));
        m_limEdits[i]->setEnabled(on);
    }
}

void CDlg1701MUSIC::OnLimiterOn()
{
    if (!Data() || !EqUnlocked())
        return;
    // Flips bit 7 alone, so the threshold survives switching off and on: 0x06 becomes 0x86 and
    // then 0x06 again.
    SetLimiterByte(LimiterByte() ^ 0x80);
    Send(PARAM_MUSIC_LIMITER);
    ShowLimiterButton();
}

void CDlg1701MUSIC::OnClickInLimitThreshold(int, int pos)
{
    if (!Data() || !EqUnlocked())
        return;
    const int p = std::clamp(pos, kThresholdLow, kThresholdHigh);
    // The switch bit is carried over and the new code added: at 10 dBu with the limiter on, 0x80 +
    // 6 = 0x86. The clamp above keeps the code within 0..46, so it cannot spill into bit 7.
    const int low = (LimiterByte() & 0x80) + (16 - p);
    SetLimiterByte(low);
    ShowThresholdText(low);
    Send(PARAM_MUSIC_LIMITER);
}

// Shared by attack, hold and decay; which must be one of those three, because the threshold row's
// field pointer is null.
void CDlg1701MUSIC::OnTimeFader(int which, int pos)
{
    CVxDATA* d = Data();
    if (!d || !EqUnlocked())
        return;
    const int v = std::clamp(pos, 1, 100);
    // The fader is moved only when its position was out of range, so that it agrees with the
    // stored value.
    if (v != pos)
        m_limFaders[which].SetPos(v);
    d->*kTimes[which].field = v;
    m_limEdits[which]->setText(TimeText(10 * v));
    Send(kTimes[which].message);
}

void CDlg1701MUSIC::OnClickInAttack(int, int pos)
{
    OnTimeFader(ATTACK, pos);
}

void CDlg1701MUSIC::OnClickInHold(int, int pos)
{
    OnTimeFader(HOLD, pos);
}

void CDlg1701MUSIC::OnClickInDecay(int, int pos)
{
    OnTimeFader(DECAY, pos);
}

// Typed text is in milliseconds and stored in steps of 10: 257 becomes 25 and is shown as "250MS",
// while 7 divides to 0 and is raised to 1. Text without a number brings the stored time back and
// sends nothing. The caller must have checked that there is data.
void CDlg1701MUSIC::CommitTime(int which)
{
    CVxDATA* d = Data();
    if (!HasNumber(m_limEdits[which]->text())) {
        m_limEdits[which]->setText(TimeText(10 * (d->*kTimes[which].field)));
        return;
    }
    const int v = std::clamp(TextInteger(m_limEdits[which]->text()) / 10, 1, 100);
    d->*kTimes[which].field = v;
    m_limEdits[which]->setText(TimeText(10 * v));
    m_limFaders[which].SetPos(v);
    Send(kTimes[which].message);
}

// True means the id belongs to this page's boxes, even if the text was refused and the old value
// shown again.
bool CDlg1701MUSIC::CommitLevelEdit(int id)
{
    CVxDATA* d = Data();
    if (!d)
        return false;
    switch (id) {
    case IDC_MUSIC_VOL_EDIT: CommitLevel(kMusicVolume, m_volFader, m_volEdit); return true;
    case IDC_MUSIC_BALANCE_EDIT: {
        // The side words are looked up in upper-cased text, so typing may use either case. The
        // word is cut out before the number is read.
        QString text = m_balanceEdit->text().toUpper();
        const ChannelPageTexts& t = Texts();
        int v = d->music_balance;
        bool taken = false;
        if (text.contains(t.balanceWordCentre)) {
            v = kBalanceCentre;
            taken = true;
        } else if (text.contains(t.balanceWordLeft)) {
            text.remove(t.balanceWordLeft);
            taken = HasNumber(text);
            // The cap at 19 keeps a left value off the centre: 60 gives 12, while 100 would give
            // 20 and is held at 19.
            if (taken)
                v = std::min(TextInteger(text) / 5, 19);
        } else if (text.contains(t.balanceWordRight)) {
            text.remove(t.balanceWordRight);
            taken = HasNumber(text);
            // The mirror image of the left side: 60 gives 40 - 12 = 28, and 100 gives 40 - 19 =
            // 21, just right of centre.
            if (taken)
                v = kBalanceMax - std::min(TextInteger(text) / 5, 19);
        }
        if (!taken) {
            // No side with a number: the balance shows its value again.
            m_balanceEdit->setText(BalanceText(v));
            return true;
        }
        // A negative number after the letter would leave the unit's range
        // ("L-50" gave -10): the balance stays within 0..40.
        v = std::clamp(v, 0, kBalanceMax);
        d->music_balance = v;
        m_balanceEdit->setText(BalanceText(v));
        m_balanceFader.SetPos(v);
        Send(PARAM_MUSIC_BALANCE);
        return true;
    }
    case IDC_MUSIC_DELAY_EDIT: {
        if (!HasNumber(m_delayEdit->text())) {
            ShowDelayTexts(d->music_delay);
            return true;
        }
        // The typed milliseconds are turned into delay steps and limited before storing.
        // ShowDelayTexts then rewrites the box from the stored step, so the shown figure may
        // differ from the typed one.
        const int v = ClampToInt(TextNumber(m_delayEdit->text()) / vxconv::MUSIC_DELAY_STEP_MS, 0, kDelayMax);
        d->music_delay = v;
        ShowDelayTexts(v);
        Send(PARAM_MUSIC_DELAY);
        m_delayFader.SetPos(v);
        return true;
    }
    case IDC_MUSIC_THRESHOLD_EDIT: {
        const QString text = m_limEdits[THRESHOLD]->text();
        // A letter O anywhere counts as "Off" and needs no number; other text without a number
        // restores the stored threshold.
        if (!text.toUpper().contains(QLatin1Char('O')) && !HasNumber(text)) {
            ShowThresholdText(LimiterByte());
            return true;
        }
        int n = TextInteger(text);
        // Tested after the number is read, so "Off" wins over it: n becomes 16 and the code 0.
        if (text.toUpper().contains(QLatin1Char('O')))
            n = kThresholdHigh;
        n = std::clamp(n, kThresholdLow, kThresholdHigh);
        const int low = (LimiterByte() & 0x80) + (16 - n);
        SetLimiterByte(low);
        ShowThresholdText(low);
        m_limFaders[THRESHOLD].SetPos(n);
        Send(PARAM_MUSIC_LIMITER);
        return true;
    }
    case IDC_MUSIC_ATTACK_EDIT: CommitTime(ATTACK); return true;
    case IDC_MUSIC_HOLD_EDIT: CommitTime(HOLD); return true;
    case IDC_MUSIC_DECAY_EDIT: CommitTime(DECAY); return true;
    default: return false;
    }
}
