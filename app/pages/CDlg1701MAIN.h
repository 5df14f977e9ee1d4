// The main output page: the main output's 5-band equaliser, EQ bypass,
// feedback suppression and the four levels of the main mix: main, music,
// direct (dry microphone) and effect volume.
#pragma once

#include "ChannelPageTemplate.h"

class CDlg1701MAIN : public CChannelPageTemplate {
    Q_OBJECT
public:
    explicit CDlg1701MAIN(const ModelProfile& profile = kCurrentProfile);
    ~CDlg1701MAIN() override;

    void UpdateLevelControls() override;
    void OnClickInMainVol(int code, int pos);
    void OnClickInMusicVol(int code, int pos);
    void OnClickInDirectVol(int code, int pos);
    void OnClickInEffectVol(int code, int pos);

    // The four levels in the order main, music, direct, effect.
    CVfader& LevelFader(int i) { return m_faders[i]; }

protected:
    void CreateLevelWidgets() override;
    void ConnectLevelControls() override;
    bool CommitLevelEdit(int id) override;

private:
    QLineEdit* m_edits[4] = {};
    CVfader m_faders[4];
};
