/*
 * Connects the direct and effect volumes of the center page to their faders and edits, leaving the
 * shared work to the page template. Two constant PageLevel records say which controls, data member
 * and parameter belong together, and the same record is used for loading, fader moves and typed
 * values. A value therefore takes the same description whichever way it comes in.
 */
#include "CDlg1701Center.h"

#include "PageArt.h"
#include "FieldRanges.h"
#include "ParamIds.h"
#include "ValueConversions.h"
#include "activex/ActiveXControl.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// This record names a data member, center_maxvol, where kEffectVolume has nullptr and a fixed
// maximum from the range table.
const PageLevel kDirectVolume{IDC_CENTER_DIRECT_FADER,
                              IDC_CENTER_DIRECT_EDIT,
                              &CVxDATA::center_directvol,
                              vxconv::LEVEL_OFFSET,
                              0,
                              &CVxDATA::center_maxvol,
                              0,
                              PARAM_CENTER_DIRECT_VOLUME};
const PageLevel kEffectVolume{IDC_CENTER_EFFECT_FADER,
                              IDC_CENTER_EFFECT_EDIT,
                              &CVxDATA::center_effvol,
                              vxconv::LEVEL_OFFSET,
                              0,
                              nullptr,
                              vxrange::MaxOf(vxrange::Field::CenterEffVol),
                              PARAM_CENTER_EFFECT_VOLUME};

}  // namespace

CDlg1701Center::CDlg1701Center(const ModelProfile& profile)
    : CChannelPageTemplate(*PageSpecOf(PAGE_CENTER), profile)
{ }

CDlg1701Center::~CDlg1701Center() = default;

void CDlg1701Center::CreateLevelWidgets()
{
    m_directEdit = MakeEdit(IDC_CENTER_DIRECT_EDIT, 10);
    m_effectEdit = MakeEdit(IDC_CENTER_EFFECT_EDIT, 10);
}

void CDlg1701Center::ConnectLevelControls()
{
    // The faders are bound to their controls before the click handlers are set, as both handlers
    // pass the fader objects on.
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
    // repaint() draws at once, where update() would wait for the event loop. The control may be
    // absent, hence the null check.
    if (QWidget* w = HostedControl(Spec().gainFaderId))
        w->repaint();
}

void CDlg1701Center::UpdateLevelControls()
{
    // Without a window or data there is nothing to load into or from, so the call does nothing.
    if (!HasWindow() || !Data())
        return;
    // Read once, so that both levels are loaded with the same lock state.
    const bool unlocked = LevelsUnlocked();
    LoadLevel(kDirectVolume, m_directFader, m_directEdit, unlocked);
    LoadLevel(kEffectVolume, m_effectFader, m_effectEdit, unlocked);
}

void CDlg1701Center::OnClickInDirectVol(int, int pos)
{
    // The level is handled first, so the immediate repaint below comes after any change made to
    // the fader.
    OnLevelFader(kDirectVolume, m_directFader, m_directEdit, pos);
    if (QWidget* w = HostedControl(IDC_CENTER_DIRECT_FADER))
        w->repaint();
}

void CDlg1701Center::OnClickInEffectVol(int, int pos)
{
    // The fader's own range, -30..0, is the effect volume's only limit.
    OnLevelFader(kEffectVolume, m_effectFader, m_effectEdit, pos);
}

bool CDlg1701Center::CommitLevelEdit(int id)
{
    // The result tells whether the id is one of this page's two level edits, not whether the value
    // was changed.
    if (id == IDC_CENTER_DIRECT_EDIT)
        CommitLevel(kDirectVolume, m_directFader, m_directEdit);
    else if (id == IDC_CENTER_EFFECT_EDIT)
        CommitLevel(kEffectVolume, m_effectFader, m_effectEdit);
    else
        return false;
    return true;
}
