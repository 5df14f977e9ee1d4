// The device settings dialog (dialog 211): the unit's power-on and limit
// values, noise gates, filters, exciter, operation and remote options, music
// input line and auto lock; the PC's input method; the unit's power-on
// effect; the configuration file. Every change goes into the data model and
// to the unit at once; OK only closes the dialog.
#pragma once

#include "CVxDATA.h"
#include "ConfigFields.h"
#include "InputMethods.h"

#include <QDialog>
#include <vector>

class CSpinEdit;
class QCheckBox;
class QComboBox;

enum : int {
    IDD_DLG_CONFIG = 211,
    IDC_CFG_IME_LABEL = 1189,
    IDC_CFG_IME = 1178,
    IDC_CFG_MODEL = 1088,
    IDC_CFG_INPUT_LINE = 1123,
    IDC_CFG_AUDIO_SPEED = 1244,
    IDC_CFG_OPER_MODE = 1188,
    IDC_CFG_REMOTE_INPUT = 1240,
    IDC_CFG_REMOTE_RECALL = 1242,
    IDC_CFG_EFFECT_INIT = 1246,
    IDC_CFG_LOAD_EFFECT = 1253,
    IDC_CFG_SAVE_EFFECT = 1254,
    IDC_CFG_OPEN_FILE = 1734,
    IDC_CFG_SAVE_FILE = 1735,
    IDC_CFG_APPLY = 1142,
    IDC_CFG_AUTO_LOCK = 1417,
    IDC_CFG_EXC_ON = 1427,
    IDC_CFG_CENTER_GROUP = 1226,
};

class CDlgConfig : public QDialog {
    Q_OBJECT
public:
    explicit CDlgConfig(CVxDATA* data, QWidget* parent = nullptr);
    ~CDlgConfig() override;

    // Set when a maximum volume or the settings as a whole changed, so the
    // visible channel page must be reloaded once the dialog has closed.
    int m_bChanged = 0;

    QWidget* Control(int id) const;
    CSpinEdit* Pair(int editId) const;
    const InputMethodList& InputMethods() const { return m_ime; }

    // Fills every control from the data model (also after a configuration
    // file was loaded or the model changed).
    void OnInitDialog();

    // Handlers (the controls lead here; tests call them too).
    void OnArrow(const ConfigField& f, int pos, int delta);
    void OnEnterInEdit(const ConfigField& f);
    void OnSelChangeModel(int row);
    void OnSelChangeInputLine(int row);
    void OnSelChangeInputMethod(int row);
    void OnLoadEffect();
    void OnSaveEffect();
    void OnOpenConfigFile();
    void OnSaveConfigFile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void SetTexts();
    void FillModelList();
    void FillInputLineList();
    void FillOptionCombos();
    void FillInputMethodList();
    void ApplySingleModelLayout();
    // A maximum's dependants follow its new value.
    void FollowMaximum(const ConfigField& maximum);
    void ShowField(const ConfigField& f);
    void Commit(const ConfigField& f, int value);
    void SetOptionBit(BYTE CVxDATA::*byte, BYTE bit, bool on, int paramId);
    QComboBox* Combo(int id) const;
    QCheckBox* Check(int id) const;

    CVxDATA* m_data;
    std::vector<CSpinEdit*> m_pairs;  // in ConfigFields() order
    InputMethodList m_ime;
    bool m_micLocked = false;
    bool m_progLocked = false;
    bool m_musicLocked = false;
};

// Runs the dialog for the document and reloads the visible page afterwards
// when the dialog changed the data (the view's Device button).
void RunDeviceSettings();
