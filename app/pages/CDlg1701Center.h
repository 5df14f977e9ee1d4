// The centre page: the centre-speaker output's 3-band equaliser, EQ bypass,
// feedback suppression and its two levels, the direct (dry) volume and the
// effect volume.
#pragma once

#include "ChannelPageTemplate.h"

enum : int {
    IDC_CENTER_DIRECT_EDIT = 1550,
    IDC_CENTER_EFFECT_EDIT = 1553,
    IDC_CENTER_DIRECT_FADER = 1682,
    IDC_CENTER_EFFECT_FADER = 1683,
};

// The centre page's row of the per-page table.
const ChannelPageSpec& CenterPageSpec();

class CDlg1701Center : public CChannelPageTemplate {
    Q_OBJECT
public:
    CDlg1701Center();
    ~CDlg1701Center() override;

    void UpdateLevelControls() override;
    void OnClickInDirectVol(int code, int pos);
    void OnClickInEffectVol(int code, int pos);

    CVfader& DirectFader() { return m_directFader; }
    CVfader& EffectFader() { return m_effectFader; }

protected:
    std::vector<PageControlTemplate> LevelControlTemplates() const override;
    void CreateLevelWidgets() override;
    void ArrangeLevelControls() override;
    void ConnectLevelControls() override;
    bool CommitLevelEdit(int id) override;
    void AfterInitialArrange() override;
    void RepaintGainAtOnce() override;

private:
    // "%ddB" of value - 30, or the mute text for 0.
    static QString LevelText(int value);

    QLineEdit* m_directEdit = nullptr;
    QLineEdit* m_effectEdit = nullptr;
    CVfader m_directFader;
    CVfader m_effectFader;
};

// Makes the program's page container build the pages this library carries
// (the centre page) instead of plain frames. Leaves entries that are already
// set alone.
void InstallChannelPages();
