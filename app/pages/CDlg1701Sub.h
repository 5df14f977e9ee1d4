// The subwoofer page: the subwoofer channel's 3-band equaliser on the
// channel page template, and its own volume, phase switch, limiter (on/off,
// threshold, attack, hold, decay), delay in milliseconds, metres and feet,
// and the two crossover filters, edited in the crossover dialog.
#pragma once

#include "ChannelPageTemplate.h"

#include <QTimer>

class QCheckBox;
class QPushButton;
class CZelbtn;

// The graph's redraw timer while the crossover dialog is open.
enum : int {
    SUB_XOVER_TIMER = 13,
    SUB_XOVER_TIMER_MS = 500
};

class CDlg1701Sub : public CChannelPageTemplate {
    Q_OBJECT
public:
    explicit CDlg1701Sub(const ModelProfile& profile = kCurrentProfile);
    ~CDlg1701Sub() override;

    // Reloads parts of the page from the data model.
    void UpdateLevelControls() override;
    void UpdateLimiterControls();
    void ShowThresholdText(int id, int limiterByte);
    void ShowTimeText(int id, int ms);
    void ShowDelayTexts();
    void UpdateXoverButtons();
    // Opens the crossover dialog; the graph follows its edits while it is open.
    void RunXoverDialog();

    // Handlers (the controls' events lead here; tests call them too).
    void OnClickInSubVol(int code, int pos);
    void OnBnClickedPhase();
    void OnLimiterOn();
    void OnClickInLimitThreshold(int code, int pos);
    void OnClickInAttack(int code, int pos);
    void OnClickInHold(int code, int pos);
    void OnClickInDecay(int code, int pos);
    void OnClickInDelay(int code, int pos);
    void OnBnClickedXoverHP();
    void OnBnClickedXoverLP();
    void OnTimer(int id);

    bool XoverTimerActive() const { return m_xoverTimer.isActive(); }

    // Texts of the page's displays.
    static QString ThresholdText(int limiterByte);  // "Off", "15dBu" .. "-30dBu"
    static QString TimeText(int ms);                // "%dMS"
    // Caption of a crossover button: a frequency label or a type name; empty
    // for a value outside its table.
    static QString XoverFreqCaption(int index);
    static QString XoverTypeCaption(int type);

    CVfader& VolumeFader() { return m_volFader; }
    CHfader& DelayFader() { return m_delayFader; }
    CHfader& ThresholdFader() { return m_thresholdFader; }
    CHfader& AttackFader() { return m_timeFaders[0]; }
    CHfader& HoldFader() { return m_timeFaders[1]; }
    CHfader& DecayFader() { return m_timeFaders[2]; }

protected:
    void CreateLevelWidgets() override;
    void ConnectLevelControls() override;
    bool CommitLevelEdit(int id) override;
    void UpdatePageStep(PageStep step) override;

private:
    QString VolumeText(int db) const;
    void SetLimiterBitmaps(int limiterByte);
    void SetLimiterByte(int limiterByte);
    // Attack, hold and decay (0, 1, 2): a fader moved, an edit committed.
    void OnClickInTime(int which, int pos);
    void CommitTime(int which);

    QLineEdit* m_volEdit = nullptr;
    QLineEdit* m_delayEdits[3] = {};
    QLineEdit* m_thresholdEdit = nullptr;
    QLineEdit* m_timeEdits[3] = {};
    QCheckBox* m_phase = nullptr;
    QPushButton* m_limiter = nullptr;
    QPushButton* m_xoverButtons[4] = {};
    CZelbtn* m_zelbtns[4] = {};

    CVfader m_volFader;
    CHfader m_delayFader;
    CHfader m_thresholdFader;
    CHfader m_timeFaders[3];  // attack, hold, decay

    QTimer m_xoverTimer;
};
