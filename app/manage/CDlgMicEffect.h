// The microphone effect panel (dialog 312): a modeless child of the main view
// in its lower right corner. It edits the echo and reverb types, their mix,
// the effect parameters of the chosen types and the music pitch. Every value
// it shows comes from the document's data model, and every change is written
// there and sent to the unit at once; a change of effect type also runs the
// effect select, which waits for the unit and reloads the parameters the unit
// sends back.
#pragma once

#include "CHfader.h"
#include "CKeyshift.h"
#include "CVfader.h"
#include "PackedPicture.h"
#include "ViewParts.h"

#include <QBrush>
#include <QString>
#include <QWidget>

#include "CVxDATA.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;

enum : int {
    IDD_MIC_EFFECT = 312,
    IDC_EFFECT_MIX_TEXT = 1126,
    IDC_EFFECT_PARAM_LIST = 1635,
    IDC_EFFECT_ECHO_TYPE = 1636,
    IDC_EFFECT_REVERB_TYPE = 1637,
    IDC_EFFECT_VALUE_FADER = 1638,
    IDC_EFFECT_MIX_FADER = 1694,
    IDC_EFFECT_VALUE_TEXT = 1695,
    IDC_EFFECT_PITCH = 1718,
};

class CDlgMicEffect : public QWidget, public EffectPanelPart {
    Q_OBJECT
public:
    // Creates the panel's window and controls as a child of `parent`.
    explicit CDlgMicEffect(QWidget* parent);
    ~CDlgMicEffect() override;

    // EffectPanelPart
    QWidget* Widget() override { return this; }
    void SetupParamColumns() override;
    void RefreshPanel() override;

    void ArrangeControls();
    void FillTypeCombos();
    void FillParamList();
    void LoadValueFader();
    void ShowParamValue();
    void ShowMixText();

    // Handlers (the controls lead here; tests call them too).
    void OnSelChangeEchoType();
    void OnSelChangeReverbType();
    void OnClickParamList();
    void OnClickInParamValue(int kind, int pos);
    void OnClickInMix(int kind, int pos);
    void OnClickPitInPitch(int pitval);
    // Enter in the panel: commits the value box when it has the focus.
    void OnEnterKey();

    QComboBox* EchoCombo() const { return m_echo; }
    QComboBox* ReverbCombo() const { return m_reverb; }
    QTreeWidget* ParamList() const { return m_list; }
    QLineEdit* ValueEdit() const { return m_valueEdit; }
    QLineEdit* MixEdit() const { return m_mixEdit; }
    CHfader& MixFader() { return m_mixFader; }
    CVfader& ValueFader() { return m_valueFader; }
    CKeyshift& Pitch() { return m_pitch; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* e) override;

private:
    CVxDATA* Data() const;
    bool EffectUnlocked() const;
    void Send(int id);
    void FillEchoCombo();
    void FillReverbCombo();
    void AfterTypeChoice(BYTE newType, int newMix);
    // The dialog's exchanged value: the text of the value box.
    void UpdateData(bool fromControls);
    int SelectedRow() const;
    QString ValueText(int param) const;
    // The panel's picture in the current language, packed the first time
    // it is asked for: the whole picture is not kept.
    const plat::PackedPicture& Background();

    QComboBox* m_echo = nullptr;
    QComboBox* m_reverb = nullptr;
    QTreeWidget* m_list = nullptr;
    QLineEdit* m_valueEdit = nullptr;
    QLineEdit* m_mixEdit = nullptr;
    CHfader m_mixFader;
    CVfader m_valueFader;
    CKeyshift m_pitch;
    QString m_valueText;
    QBrush m_brush;
    plat::PackedPicture m_backChs;
    plat::PackedPicture m_backEng;
};
