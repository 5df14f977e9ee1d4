/*
 * Runs the two levels of the microphone channel, each described by one PageLevel constant. That
 * constant goes with its fader and edit box into LoadLevel, OnLevelFader and CommitLevel, so
 * loading, dragging and typing work on the same field and limits. It also builds the two hidden
 * layout controls that the main output page reuses.
 */
#include "CDlg1701MIC.h"

#include "FieldRanges.h"
#include "ParamIds.h"
#include "ValueConversions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The top of this level is read from mic_maxvol in the data, so the fixed maximum beside it stays
// 0. The main page's levels do the reverse: a null field pointer and a fixed number.
const PageLevel kMicVolume{IDC_MIC_VOL_FADER,
                           IDC_MIC_VOL_EDIT,
                           &CVxDATA::mic_vol,
                           vxconv::MIC_LEVEL_OFFSET,
                           6,
                           &CVxDATA::mic_maxvol,
                           0,
                           PARAM_MIC_VOLUME};
const PageLevel kEffectVolume{IDC_MIC_EFFECT_FADER,
                              IDC_MIC_EFFECT_EDIT,
                              &CVxDATA::eff_vol,
                              vxconv::LEVEL_OFFSET,
                              0,
                              &CVxDATA::eff_maxvol,
                              0,
                              PARAM_EFFECT_VOLUME};

}  // namespace

// Both controls become children of the page, which deletes them, so no pointer is kept. They can
// be found by object name only.
void MakeHiddenMicLayoutControls(QWidget* page)
{
    auto* connectButton = new QPushButton(QStringLiteral("CONNECT"), page);
    connectButton->setObjectName(QStringLiteral("1108"));
    connectButton->hide();
    auto* flat = new QCheckBox(QStringLiteral("FLAT"), page);
    flat->setObjectName(QStringLiteral("1472"));
    flat->hide();
}

CDlg1701MIC::CDlg1701MIC(const ModelProfile& profile) : CChannelPageTemplate(*PageSpecOf(PAGE_MIC), profile)
{ }

CDlg1701MIC::~CDlg1701MIC() = default;

void CDlg1701MIC::CreateLevelWidgets()
{
    m_micEdit = MakeEdit(IDC_MIC_VOL_EDIT, 10);
    m_effectEdit = MakeEdit(IDC_MIC_EFFECT_EDIT, 0);
    MakeHiddenMicLayoutControls(this);
}

void CDlg1701MIC::ConnectLevelControls()
{
    m_micFader.Attach(this, IDC_MIC_VOL_FADER);
    m_effectFader.Attach(this, IDC_MIC_EFFECT_FADER);
    SinkClickIn(IDC_MIC_VOL_FADER, [this](int c, int p) { OnClickInMicVol(c, p); });
    SinkClickIn(IDC_MIC_EFFECT_FADER, [this](int c, int p) { OnClickInEffectVol(c, p); });
}

void CDlg1701MIC::UpdateLevelControls()
{
    if (!HasWindow() || !Data())
        return;
    const bool unlocked = LevelsUnlocked();
    LoadLevel(kMicVolume, m_micFader, m_micEdit, unlocked);
    LoadLevel(kEffectVolume, m_effectFader, m_effectEdit, unlocked);
}

void CDlg1701MIC::OnClickInMicVol(int, int pos)
{
    OnLevelFader(kMicVolume, m_micFader, m_micEdit, pos);
}

void CDlg1701MIC::OnClickInEffectVol(int, int pos)
{
    OnLevelFader(kEffectVolume, m_effectFader, m_effectEdit, pos);
}

// An id of neither box returns false and leaves data and controls untouched.
bool CDlg1701MIC::CommitLevelEdit(int id)
{
    if (id == IDC_MIC_VOL_EDIT)
        CommitLevel(kMicVolume, m_micFader, m_micEdit);
    else if (id == IDC_MIC_EFFECT_EDIT)
        CommitLevel(kEffectVolume, m_effectFader, m_effectEdit);
    else
        return false;
    return true;
}
