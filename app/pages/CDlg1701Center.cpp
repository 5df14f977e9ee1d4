#include "CDlg1701Center.h"

#include "CVxMICDoc.h"
#include "PageArt.h"
#include "ParamIds.h"
#include "activex/ActiveXControl.h"

#include <QLineEdit>

#include <algorithm>

CDlg1701Center::CDlg1701Center(const ModelProfile& profile)
    : CChannelPageTemplate(*PageSpecOf(PAGE_CENTER), profile)
{
}

CDlg1701Center::~CDlg1701Center() = default;

void CDlg1701Center::CreateLevelWidgets()
{
    m_directEdit = MakeEdit(IDC_CENTER_DIRECT_EDIT, 10);
    m_effectEdit = MakeEdit(IDC_CENTER_EFFECT_EDIT, 10);
}

void CDlg1701Center::ConnectLevelControls()
{
    m_directFader.Attach(this, IDC_CENTER_DIRECT_FADER);
    m_effectFader.Attach(this, IDC_CENTER_EFFECT_FADER);
    SinkClickIn(IDC_CENTER_DIRECT_FADER, [this](int c, int p) { OnClickInDirectVol(c, p); });
    SinkClickIn(IDC_CENTER_EFFECT_FADER, [this](int c, int p) { OnClickInEffectVol(c, p); });
}

void CDlg1701Center::AfterInitialArrange()
{
    GainFader().SetMin(-120);
    GainFader().SetMax(120);
}

void CDlg1701Center::RepaintGainAtOnce()
{
    if (QWidget* w = HostedControl(Spec().gainFaderId))
        w->repaint();
}

void CDlg1701Center::UpdateLevelControls()
{
    if (!HasWindow())
        return;
    CVxDATA* d = Data();
    if (!d)
        return;
    const bool unlocked = LevelsUnlocked();
    struct Level {
        CVfader& fader;
        QLineEdit* edit;
        int value;
    };
    for (const Level& l : {Level{m_directFader, m_directEdit, d->center_directvol},
                           Level{m_effectFader, m_effectEdit, d->center_effvol}}) {
        l.fader.SetMin(-30);
        l.fader.SetMax(0);
        l.fader.SetPos(l.value - 30);
        EnableFader(l.fader, unlocked);
        l.edit->setText(LevelText(l.value, 30));
        l.edit->setEnabled(unlocked);
    }
}

void CDlg1701Center::OnClickInDirectVol(int, int pos)
{
    CVxDATA* d = Data();
    if (!d || !LevelsUnlocked())
        return;
    int v = std::max(pos + 30, 0);
    if (v > d->center_maxvol) {
        v = std::max(d->center_maxvol, 0);
        m_directFader.SetPos(v - 30);
    }
    m_directEdit->setText(LevelText(v, 30));
    d->center_directvol = v;
    Send(PARAM_CENTER_DIRECT_VOLUME);
    if (QWidget* w = HostedControl(IDC_CENTER_DIRECT_FADER))
        w->repaint();
}

void CDlg1701Center::OnClickInEffectVol(int, int pos)
{
    CVxDATA* d = Data();
    if (!d || !LevelsUnlocked())
        return;
    pos = std::clamp(pos, -30, 0);
    m_effectEdit->setText(pos == -30 ? Texts().muteText : QString::asprintf("%ddB", pos));
    d->center_effvol = pos + 30;
    Send(PARAM_CENTER_EFFECT_VOLUME);
}

bool CDlg1701Center::CommitLevelEdit(int id)
{
    CVxDATA* d = Data();
    if (!d || (id != IDC_CENTER_DIRECT_EDIT && id != IDC_CENTER_EFFECT_EDIT))
        return false;
    const bool direct = id == IDC_CENTER_DIRECT_EDIT;
    QLineEdit* edit = direct ? m_directEdit : m_effectEdit;
    const QString text = edit->text();
    const int top = direct ? d->center_maxvol : 30;
    long long v = static_cast<long long>(TextInteger(text)) + 30;
    if (v > top)
        v = top;
    else if (v < 0)
        v = 0;
    if (IsMuteText(text))
        v = 0;
    const int value = static_cast<int>(std::max<long long>(v, 0));
    (direct ? d->center_directvol : d->center_effvol) = value;
    (direct ? m_directFader : m_effectFader).SetPos(value - 30);
    Send(direct ? PARAM_CENTER_DIRECT_VOLUME : PARAM_CENTER_EFFECT_VOLUME);
    edit->setText(LevelText(value, 30));
    return true;
}
