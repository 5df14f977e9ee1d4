// The default effect-preset editor (dialog 274): edits the first five effect
// presets of the data model offline (types, mix, parameters, the three
// effect-EQ bands, names), reads the unit's default presets into them, writes
// them back to the unit, and saves and loads them as an effect-preset record
// file. Nothing is sent while editing.
#pragma once

#include "CVxDATA.h"

#include <QDialog>
#include <QString>

class CSpinEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTreeWidget;

enum : int {
    IDD_EFFECT_PRESETS = 274,
    IDC_EP_PARAM_LIST = 1172,
    IDC_EP_PARAM_SLIDER = 1173,
    IDC_EP_SELECTOR = 1174,
    IDC_EP_FILE_LOAD = 1175,
    IDC_EP_FILE_SAVE = 1176,
    IDC_EP_LOAD = 1177,
    IDC_EP_RENAME = 1198,
    IDC_EP_LABEL = 1199,
    IDC_EP_RATIO = 1200,
    IDC_EP_RATIO_LABEL = 1201,
    IDC_EP_ECHO = 1202,
    IDC_EP_REVERB = 1203,
    IDC_EP_ECHO_LABEL = 1204,
    IDC_EP_REVERB_LABEL = 1205,
    IDC_EP_MIX_TEXT = 1206,
    IDC_EP_LOW_FREQ = 1207,  // edit; its spin is the next id, then the gain edit and spin
    IDC_EP_MID_FREQ = 1211,
    IDC_EP_HIGH_FREQ = 1215,
    IDC_EP_LOW_LABEL = 1219,
    IDC_EP_MID_LABEL = 1220,
    IDC_EP_HIGH_LABEL = 1221,
    IDC_EP_FREQ_HEAD = 1222,
    IDC_EP_GAIN_HEAD = 1223,
    IDC_EP_DOWNLOAD = 1236,
    EP_PRESETS = 5,  // presets 0 to 4 are edited
};

class DlgEffect : public QDialog {
    Q_OBJECT
public:
    explicit DlgEffect(QWidget* parent = nullptr);
    ~DlgEffect() override;

    int EditedPreset() const { return m_preset; }

    // Operations behind the controls (tests call them too).
    void SelectPreset(int row);
    void OnSelChangeEcho();
    void OnSelChangeReverb();
    void OnRatioMoved(int pos);
    void OnClickParamList();
    void OnParamSliderMoved(int pos);
    void OnEqSpin(int band, bool gain, int delta);
    // Enter in one of the EQ edits (id 1207 ... 1217); false for another id.
    bool CommitEqEdit(int id);
    void OnRename();
    void OnLoad();
    void OnDownload();
    void OnFileSave();
    void OnFileOpen();

    QComboBox* Selector() const { return m_selector; }
    QComboBox* EchoCombo() const { return m_echo; }
    QComboBox* ReverbCombo() const { return m_reverb; }
    QTreeWidget* ParamList() const { return m_list; }
    QSlider* ParamSlider() const { return m_paramSlider; }
    QSlider* RatioSlider() const { return m_ratio; }
    QLineEdit* MixText() const { return m_mixText; }
    QLineEdit* EqEdit(int band, bool gain) const;
    QLabel* PresetLabel() const { return m_label; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    CVxDATA* Data() const;
    void BuildControls();
    void SetTexts();
    void FillSelector();
    void FillTypeLists();
    void FillParamList();
    void ShowMix();
    void ShowEq();
    void AfterTypeChoice(BYTE type, int mix);
    QString ValueText(int param) const;

    int m_preset = 0;
    int m_sliderParam = -1;
    QComboBox* m_selector = nullptr;
    QComboBox* m_echo = nullptr;
    QComboBox* m_reverb = nullptr;
    QTreeWidget* m_list = nullptr;
    QSlider* m_paramSlider = nullptr;
    QSlider* m_ratio = nullptr;
    QLineEdit* m_mixText = nullptr;
    QLabel* m_label = nullptr;
    CSpinEdit* m_eq[3][2] = {};  // [band - 1][gain]
};
