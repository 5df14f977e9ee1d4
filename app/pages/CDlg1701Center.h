// The centre page: the centre-speaker output's 3-band equaliser, EQ bypass,
// feedback suppression and its two levels, the direct (dry) volume and the
// effect volume.
#pragma once

#include "ChannelPageTemplate.h"

class CDlg1701Center : public CChannelPageTemplate {
    Q_OBJECT
public:
    explicit CDlg1701Center(const ModelProfile& profile = kCurrentProfile);
    ~CDlg1701Center() override;

    void UpdateLevelControls() override;
    void OnClickInDirectVol(int code, int pos);
    void OnClickInEffectVol(int code, int pos);

    CVfader& DirectFader() { return m_directFader; }
    CVfader& EffectFader() { return m_effectFader; }

protected:
    void CreateLevelWidgets() override;
    void ConnectLevelControls() override;
    bool CommitLevelEdit(int id) override;
    void AfterInitialArrange() override;
    void RepaintGainAtOnce() override;

private:
    QLineEdit* m_directEdit = nullptr;
    QLineEdit* m_effectEdit = nullptr;
    CVfader m_directFader;
    CVfader m_effectFader;
};
