// The music page: the music input's 7-band equaliser, EQ bypass, feedback
// suppression, and its own music volume, left/right balance, delay (shown in
// milliseconds, metres and feet) and limiter (on/off, threshold, attack,
// hold and decay).
#pragma once

#include "ChannelPageTemplate.h"

class QPushButton;

class CDlg1701MUSIC : public CChannelPageTemplate {
    Q_OBJECT
public:
    explicit CDlg1701MUSIC(const ModelProfile& profile = kCurrentProfile);
    ~CDlg1701MUSIC() override;

    void UpdateLevelControls() override;
    void UpdateBalanceControls();
    void UpdateLimiterControls();

    void OnClickInMusicVol(int code, int pos);
    void OnClickInBalance(int code, int pos);
    void OnClickInDelay(int code, int pos);
    void OnClickInLimitThreshold(int code, int pos);
    void OnClickInAttack(int code, int pos);
    void OnClickInHold(int code, int pos);
    void OnClickInDecay(int code, int pos);
    void OnLimiterOn();

    // Shown texts of the balance and the delay.
    QString BalanceText(int v) const;
    void ShowDelayTexts(int v);

    CVfader& VolumeFader() { return m_volFader; }
    CHfader& BalanceFader() { return m_balanceFader; }
    CHfader& DelayFader() { return m_delayFader; }
    // Threshold, attack, hold, decay.
    CHfader& LimiterFader(int i) { return m_limFaders[i]; }
    // Up picture of the limiter button now.
    int LimiterPicture() const { return m_limiterPicture; }

protected:
    void CreateLevelWidgets() override;
    void ConnectLevelControls() override;
    bool CommitLevelEdit(int id) override;
    void UpdatePageStep(PageStep step) override;

private:
    // Low byte of music_limiter: bit 7 on, bits 0-6 the threshold code.
    int LimiterByte() const;
    void SetLimiterByte(int low);
    void ShowLimiterButton();
    void ShowThresholdText(int low);
    void OnTimeFader(int which, int pos);
    void CommitTime(int which);

    QLineEdit* m_volEdit = nullptr;
    QLineEdit* m_balanceEdit = nullptr;
    QLineEdit* m_delayEdit = nullptr;
    QLineEdit* m_metresEdit = nullptr;
    QLineEdit* m_feetEdit = nullptr;
    QLineEdit* m_limEdits[4] = {};
    QPushButton* m_limiter = nullptr;
    int m_limiterPicture = 0;
    CVfader m_volFader;
    CHfader m_balanceFader;
    CHfader m_delayFader;
    CHfader m_limFaders[4];
};
