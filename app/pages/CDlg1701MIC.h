// The microphone page: the microphone channel's 7-band equaliser, EQ bypass,
// feedback suppression and its two levels, the microphone volume and the
// effect (echo and reverb) return volume.
#pragma once

#include "ChannelPageTemplate.h"

// The hidden "CONNECT" button 1108 and "FLAT" box 1472 of the microphone
// page's dialog layout, which the MAIN page's dialog shares: never shown,
// a click does nothing.
void MakeHiddenMicLayoutControls(QWidget* page);

class CDlg1701MIC : public CChannelPageTemplate {
    Q_OBJECT
public:
    explicit CDlg1701MIC(const ModelProfile& profile = kCurrentProfile);
    ~CDlg1701MIC() override;

    void UpdateLevelControls() override;
    void OnClickInMicVol(int code, int pos);
    void OnClickInEffectVol(int code, int pos);

    CVfader& MicFader() { return m_micFader; }
    CVfader& EffectFader() { return m_effectFader; }

protected:
    void CreateLevelWidgets() override;
    void ConnectLevelControls() override;
    bool CommitLevelEdit(int id) override;

private:
    QLineEdit* m_micEdit = nullptr;
    QLineEdit* m_effectEdit = nullptr;
    CVfader m_micFader;
    CVfader m_effectFader;
};
