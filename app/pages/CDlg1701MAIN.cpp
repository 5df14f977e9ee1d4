/*
 * Ties four volume faders and their edit boxes to four fields of the page's data. One index picks
 * a level's row in kLevels, its fader and its edit box. UpdateLevelControls takes the stored
 * values to the controls, while the OnClickIn handlers and CommitLevelEdit take a moved fader or a
 * typed text the other way, through the inherited OnLevelFader and CommitLevel.
 */
#include "CDlg1701MAIN.h"

#include "CDlg1701MIC.h"
#include "FieldRanges.h"
#include "ParamIds.h"
#include "ValueConversions.h"

#include <QLineEdit>

namespace {

using vxrange::Field;
using vxrange::MaxOf;

// Main, music, direct and effect volume: 0..30, the fader at value - 30. The
// main output has no stored maximum; 30 is the fixed top.
const PageLevel kLevels[4] = {
    {IDC_MAIN_VOL_FADER, IDC_MAIN_VOL_EDIT, &CVxDATA::main_vol, vxconv::LEVEL_OFFSET, 0, nullptr,
     MaxOf(Field::MainVol), PARAM_MAIN_VOLUME},
    {IDC_MAIN_MUSIC_FADER, IDC_MAIN_MUSIC_EDIT, &CVxDATA::main_musicvol, vxconv::LEVEL_OFFSET, 0, nullptr,
     MaxOf(Field::MainMusicVol), PARAM_MAIN_MUSIC_VOLUME},
    {IDC_MAIN_DIRECT_FADER, IDC_MAIN_DIRECT_EDIT, &CVxDATA::main_directvol, vxconv::LEVEL_OFFSET, 0, nullptr,
     MaxOf(Field::MainDirectVol), PARAM_MAIN_DIRECT_VOLUME},
    {IDC_MAIN_EFFECT_FADER, IDC_MAIN_EFFECT_EDIT, &CVxDATA::main_effvol, vxconv::LEVEL_OFFSET, 0, nullptr,
     MaxOf(Field::MainEffVol), PARAM_MAIN_EFFECT_VOLUME},
};
// Indices into kLevels, m_edits and m_faders alike. They must follow the row order of kLevels:
// swapping two rows alone would make a fader write another level's field.
enum {
    MAIN_VOL,
    MUSIC_VOL,
    DIRECT_VOL,
    EFFECT_VOL
};

}  // namespace

CDlg1701MAIN::CDlg1701MAIN(const ModelProfile& profile)
    : CChannelPageTemplate(*PageSpecOf(PAGE_MAIN), profile)
{ }

CDlg1701MAIN::~CDlg1701MAIN() = default;

void CDlg1701MAIN::CreateLevelWidgets()
{
    // Direct and music boxes hold at most 10 characters, effect and main any.
    m_edits[MAIN_VOL] = MakeEdit(IDC_MAIN_VOL_EDIT, 0);
    m_edits[MUSIC_VOL] = MakeEdit(IDC_MAIN_MUSIC_EDIT, 10);
    m_edits[DIRECT_VOL] = MakeEdit(IDC_MAIN_DIRECT_EDIT, 10);
    m_edits[EFFECT_VOL] = MakeEdit(IDC_MAIN_EFFECT_EDIT, 0);
    MakeHiddenMicLayoutControls(this);
}

void CDlg1701MAIN::ConnectLevelControls()
{
    for (int i = 0; i < 4; ++i)
        m_faders[i].Attach(this, kLevels[i].faderId);
    // Each handler gets only its own fader's moves, so it can name its kLevels row outright and
    // ignore the code argument.
    SinkClickIn(IDC_MAIN_DIRECT_FADER, [this](int c, int p) { OnClickInDirectVol(c, p); });
    SinkClickIn(IDC_MAIN_MUSIC_FADER, [this](int c, int p) { OnClickInMusicVol(c, p); });
    SinkClickIn(IDC_MAIN_VOL_FADER, [this](int c, int p) { OnClickInMainVol(c, p); });
    SinkClickIn(IDC_MAIN_EFFECT_FADER, [this](int c, int p) { OnClickInEffectVol(c, p); });
}

void CDlg1701MAIN::UpdateLevelControls()
{
    // The page can be asked to update before it has a window or data; the controls then stay as
    // they are.
    if (!HasWindow() || !Data())
        return;
    const bool unlocked = LevelsUnlocked();
    for (int i : {MUSIC_VOL, DIRECT_VOL, EFFECT_VOL, MAIN_VOL})
        LoadLevel(kLevels[i], m_faders[i], m_edits[i], unlocked);
}

void CDlg1701MAIN::OnClickInMainVol(int, int pos)
{
    OnLevelFader(kLevels[MAIN_VOL], m_faders[MAIN_VOL], m_edits[MAIN_VOL], pos);
}

void CDlg1701MAIN::OnClickInMusicVol(int, int pos)
{
    OnLevelFader(kLevels[MUSIC_VOL], m_faders[MUSIC_VOL], m_edits[MUSIC_VOL], pos);
}

void CDlg1701MAIN::OnClickInDirectVol(int, int pos)
{
    OnLevelFader(kLevels[DIRECT_VOL], m_faders[DIRECT_VOL], m_edits[DIRECT_VOL], pos);
}

void CDlg1701MAIN::OnClickInEffectVol(int, int pos)
{
    OnLevelFader(kLevels[EFFECT_VOL], m_faders[EFFECT_VOL], m_edits[EFFECT_VOL], pos);
}

bool CDlg1701MAIN::CommitLevelEdit(int id)
{
    for (int i = 0; i < 4; ++i) {
        if (kLevels[i].editId == id) {
            CommitLevel(kLevels[i], m_faders[i], m_edits[i]);
            return true;
        }
    }
    // False tells the caller that the id is none of the four level boxes, so nothing was
    // committed.
    return false;
}
