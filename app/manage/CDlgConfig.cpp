/*
 * Builds the settings dialog from tables of ids, texts and places, fills it from the shared
 * CVxDATA model and carries changes back into that model and on to the unit. The constructor
 * creates the controls, filters their keys and then calls OnInitDialog, which runs again after a
 * model change or a loaded file. A value edit goes through Commit, which stores, shows and sends
 * it, and then through FollowMaximum, which pulls dependent values along. m_pairs runs parallel to
 * ConfigFields(), so one index serves both. The lock flags are read once per fill and decide which
 * controls are enabled.
 */
#include "CDlgConfig.h"

#include "CSpinEdit.h"
#include "AppHost.h"
#include "ConfigFile.h"
#include "DialogUnits.h"
#include "FreqTables.h"
#include "Sonlink.h"
#include "ModalDialogs.h"
#include "ModelProfile.h"
#include "PageTexts.h"
#include "PanelCodes.h"
#include "ParamIds.h"
#include "Profile.h"
#include "SettingsKeys.h"
#include "SettingsReport.h"
#include "StringTable.h"
#include "DeviceOps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// Device type whose unit has the centre channel and the six-line input list.
constexpr int kCentreDeviceType = 6;

// Masks within sysopt1 and sysopt2. Several options share a byte, so a change must touch its own
// bit and leave the others, as SetOptionBit does.
enum : BYTE {
    SYSOPT1_AUDIO_SPEED = 0x20,   // bit 5
    SYSOPT1_EFFECT_INIT = 0x40,   // bit 6
    SYSOPT2_REMOTE_INPUT = 0x08,  // bit 3
    SYSOPT2_REMOTE_RECALL = 0x80,
};

constexpr int kDialogW = 296;
constexpr int kDialogH = 336;

// A text in both languages: a string id, or the program's own texts.
struct Text {
    // A non-zero id wins over the two literals, which may then be null; with id 0 both literals
    // must be given.
    int stringId;
    const char* chs;
    const char* eng;
};
// Languages other than English get the Chinese literal. Language is looked up at each call, so
// calling SetTexts again is enough to change the labels.
QString TextOf(const Text& t)
{
    if (t.stringId)
        return LangStr(t.stringId);
    return QString::fromUtf8(ver_lang == LANG_ENG ? t.eng : t.chs);
}

// Shared by the group, button and check tables. Id 0 leaves the widget without an object name, so
// Control cannot find it and SetTexts has to skip it.
struct Box {
    int id;
    Text text;
    int x, y, w, h;  // dialog units
};

// Group boxes and frames, drawn beneath the controls.
const Box kGroups[] = {
    {1050, {0, "麦克风", "Mic"}, 7, 20, 140, 114},
    {1064, {0, "音乐", "Music"}, 150, 20, 140, 144},
    {1416, {0, "超低音", "Sub"}, 7, 137, 140, 58},
    {1250, {1271, nullptr, nullptr}, 7, 198, 140, 78},
    {IDC_CFG_CENTER_GROUP, {1253, nullptr, nullptr}, 150, 167, 140, 45},
    {0, {0, "", ""}, 7, 279, 283, 53},  // around the exciter
};

// One label/edit/spin row: the label's id and text and the edit of the field;
// the label's place gives the row's.
struct Row {
    int labelId;
    Text text;
    int editId;
    int x, y;
};
// Offsets from the row's x, in dialog units. A row at x = 12 has its edit from 92 to 126 and its
// arrows from 126 to 135; kSpinX is kEditX + kEditW, so the arrows touch the edit.
constexpr int kLabelW = 78;
constexpr int kEditX = 80;
constexpr int kEditW = 34;
constexpr int kSpinX = 114;
constexpr int kSpinW = 9;
constexpr int kRowH = 12;

// Each editId here must be known to FindConfigField, because BuildControls uses the field it
// returns without a null check.
const Row kRows[] = {
    {1052, {0, "麦克风最大音量", "Mic max volume"}, IDC_CFG_MIC_MAX, 12, 33},
    {1051, {0, "麦克风初始音量", "Mic init volume"}, IDC_CFG_MIC_INIT, 12, 48},
    {1067, {0, "效果最大音量", "Effect max volume"}, IDC_CFG_EFF_MAX, 12, 63},
    {1092, {0, "效果初始音量", "Effect init volume"}, IDC_CFG_EFF_INIT, 12, 78},
    {1093, {0, "噪声门", "Noise gate"}, IDC_CFG_MIC_GATE, 12, 93},
    {1532, {0, "低切", "LowCut"}, IDC_CFG_MIC_HPF, 12, 108},
    {1059, {0, "音乐最大音量", "Music max volume"}, IDC_CFG_MUSIC_MAX, 155, 33},
    {1065, {0, "音乐初始音量", "Music init volume"}, IDC_CFG_MUSIC_INIT, 155, 48},
    {1072, {0, "超低音最大音量", "Sub max volume"}, IDC_CFG_SUB_MAX, 155, 63},
    {1094, {0, "超低音初始音量", "Sub init volume"}, IDC_CFG_SUB_INIT, 155, 78},
    {1095, {0, "噪声门", "Noise gate"}, IDC_CFG_MUSIC_GATE, 155, 93},
    {1535, {0, "高通", "HighPass"}, IDC_CFG_MUSIC_LOWCUT, 155, 108},
    {1179, {1199, nullptr, nullptr}, IDC_CFG_SING_SUB, 12, 150},
    {1180, {1200, nullptr, nullptr}, IDC_CFG_DISC_SUB, 12, 165},
    {1247, {1270, nullptr, nullptr}, IDC_CFG_CENTER_MAX, 155, 180},
    {1236, {1269, nullptr, nullptr}, IDC_CFG_CENTER_INIT, 155, 195},
    {1428, {1212, nullptr, nullptr}, IDC_CFG_EXC_THRESHOLD, 12, 303},
    {1429, {1213, nullptr, nullptr}, IDC_CFG_EXC_INTENSITY, 12, 318},
    {1430, {1214, nullptr, nullptr}, IDC_CFG_EXC_LIMIT, 155, 288},
    {1431, {1215, nullptr, nullptr}, IDC_CFG_EXC_ATTACK, 155, 303},
    {1432, {1216, nullptr, nullptr}, IDC_CFG_EXC_RELEASE, 155, 318},
};

// Centre rows the unit never had: always hidden, their arrows do nothing.
struct HiddenRow {
    int labelId;
    int stringId;
    int editId;
    int spinId;
};
const HiddenRow kHiddenRows[] = {
    {1227, 1254, 1228, 1229},
    {1230, 1255, 1231, 1232},
    {1233, 1256, 1234, 1235},
};

// Label and combo rows.
struct ComboRow {
    int labelId;
    Text text;
    int comboId;
    int x, y;
};
// The option rows give their combo the room of the widest English row
// ("Immediately ") beside a shorter label column.
constexpr int kComboLabelW = 60;
// The right column starts at 155, so its combos span 217 to 289, just inside the group edge at
// 290; the left ones span 74 to 146 inside an edge at 147. A wider combo would cross the frame.
constexpr int kComboX = 62;
constexpr int kComboW = 72;
const ComboRow kComboRows[] = {
    {1122, {0, "输入线路", "Input Line"}, IDC_CFG_INPUT_LINE, 155, 123},
    {1243, {1259, nullptr, nullptr}, IDC_CFG_AUDIO_SPEED, 155, 138},
    {1185, {1201, nullptr, nullptr}, IDC_CFG_OPER_MODE, 12, 180},
    {1239, {1257, nullptr, nullptr}, IDC_CFG_REMOTE_INPUT, 12, 211},
    {1241, {1258, nullptr, nullptr}, IDC_CFG_REMOTE_RECALL, 12, 226},
    {1245, {1260, nullptr, nullptr}, IDC_CFG_EFFECT_INIT, 12, 241},
};

// Ids 1 and 2 are wired to accept and reject. Cancel and Apply share one place, which works
// because BuildControls hides both.
const Box kButtons[] = {
    {IDC_CFG_LOAD_EFFECT, {1272, nullptr, nullptr}, 11, 257, 66, 14},
    {IDC_CFG_SAVE_EFFECT, {1273, nullptr, nullptr}, 79, 257, 66, 14},
    {IDC_CFG_OPEN_FILE, {0, "打开文件", "OPEN"}, 155, 232, 64, 14},
    {IDC_CFG_SAVE_FILE, {0, "保存文件", "SAVE"}, 221, 232, 64, 14},
    {1, {IDS_OK_BUTTON, nullptr, nullptr}, 221, 257, 64, 14},
    {2, {IDS_CANCEL_BUTTON, nullptr, nullptr}, 155, 257, 64, 14},
    {IDC_CFG_APPLY, {0, "应用", "应用"}, 155, 257, 64, 14},
};

const Box kChecks[] = {
    {IDC_CFG_AUTO_LOCK, {IDS_AUTO_LOCK, nullptr, nullptr}, 155, 216, 100, 10},
    {IDC_CFG_EXC_ON, {1211, nullptr, nullptr}, 12, 288, 100, 10},
};

// The option combos: their rows and the bit they set.
struct OptionCombo {
    // Row 0 stands for a cleared bit and row 1 for a set one, so the two string ids must stay in
    // that order. The member pointer lets one table serve both option bytes.
    int comboId;
    int rows[2];
    BYTE CVxDATA::*byte;
    BYTE bit;
    int paramId;
};
const OptionCombo kOptionCombos[] = {
    {IDC_CFG_REMOTE_INPUT, {1261, 1262}, &CVxDATA::sysopt2, SYSOPT2_REMOTE_INPUT, PARAM_REMOTE_INPUT},
    {IDC_CFG_REMOTE_RECALL, {1263, 1264}, &CVxDATA::sysopt2, SYSOPT2_REMOTE_RECALL, PARAM_REMOTE_RECALL},
    {IDC_CFG_AUDIO_SPEED, {1265, 1266}, &CVxDATA::sysopt1, SYSOPT1_AUDIO_SPEED, PARAM_AUDIO_SPEED},
    {IDC_CFG_EFFECT_INIT, {1267, 1268}, &CVxDATA::sysopt1, SYSOPT1_EFFECT_INIT, PARAM_EFFECT_INIT_MODE},
};

// Input lines: the text of each row and the line number it stands for.
struct InputLine {
    const char* text;
    int line;
};
const InputLine kCentreLines[] = {{"BGM", 2},   {"DVD", 0},    {"BGM-6", 3},
                                  {"BGM-9", 4}, {"BGM-12", 5}, {"BGM-15", 6}};
const InputLine kLines[] = {{"LD/CD", 0}, {"DVD", 1},   {"VCD", 2},    {"AUX", 3},
                            {"BGM-6", 4}, {"BGM-9", 5}, {"BGM-12", 6}, {"BGM-15", 7}};

// Where the input-method label and list go when the model list is hidden
// (pixels).
const QRect kSingleModelLabel(20, 15, 50, 20);
// Built from two corners, both of which belong to a QRect, so the width is 210 - 70 + 1 = 141.
// ApplySingleModelLayout takes the position and width from here and the height from the combo's
// size hint.
const QRect kSingleModelList(QPoint(70, 10), QPoint(210, 120));

// The decimal id becomes the object name, which is how Control finds the widget later. The parent
// owns the result, so callers do not delete it.
template <typename T>
T* Make(QWidget* parent, int id, const QRect& r)
{
    auto* w = new T(parent);
    if (id)
        w->setObjectName(QString::number(id));
    w->setGeometry(r);
    return w;
}

// The type test has to come first, since the cast to QKeyEvent is valid only for key events.
// Key_Return is the main key and Key_Enter the one on the keypad.
bool IsEnter(const QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// The order matters: the filter loop reaches just the widgets that exist by then, including nested
// ones such as the edits inside compound controls, and OnInitDialog looks controls up by id. A
// control added after the loop would let Enter through.
CDlgConfig::CDlgConfig(CVxDATA* data, QWidget* parent) : QDialog(parent), m_data(data)
{
    setObjectName(QString::number(IDD_DLG_CONFIG));
    setModal(true);
    setFixedSize(DluX(kDialogW), DluY(kDialogH));
    BuildControls();
    // Enter never closes the dialog: every control's keys pass here first.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    OnInitDialog();
}

CDlgConfig::~CDlgConfig() = default;

// Looks at direct children, so a widget nested inside another control is not found. The result is
// null for an unknown id.
QWidget* CDlgConfig::Control(int id) const
{
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

// Searches m_pairs, which leaves out the pairs of kHiddenRows; for their ids the result is null.
CSpinEdit* CDlgConfig::Pair(int editId) const
{
    for (CSpinEdit* p : m_pairs)
        if (p->EditId() == editId)
            return p;
    return nullptr;
}

// Null when the id is unknown or belongs to another kind of widget. Callers here use the result
// unchecked, so they must pass ids that BuildControls created as combos.
QComboBox* CDlgConfig::Combo(int id) const
{
    return qobject_cast<QComboBox*>(Control(id));
}

QCheckBox* CDlgConfig::Check(int id) const
{
    return qobject_cast<QCheckBox*>(Control(id));
}

void CDlgConfig::BuildControls()
{
    // Widgets made later are stacked above earlier siblings. The frames come first, or they would
    // cover the controls inside them and take their mouse clicks.
    for (const Box& g : kGroups)
        Make<QGroupBox>(this, g.id, DluRect(g.x, g.y, g.w, g.h));

    Make<QLabel>(this, IDC_CFG_IME_LABEL, DluRect(7, 6, 30, 10));
    auto* ime = Make<QComboBox>(this, IDC_CFG_IME, DluRect(40, 4, 120, kRowH));
    // The activated signal comes from a user's choice and not from setCurrentIndex, so refilling
    // the lists in OnInitDialog triggers no handler and sends nothing.
    connect(ime, &QComboBox::activated, this, [this](int row) { OnSelChangeInputMethod(row); });
    auto* model = Make<QComboBox>(this, IDC_CFG_MODEL, DluRect(170, 4, 100, kRowH));
    connect(model, &QComboBox::activated, this, [this](int row) { OnSelChangeModel(row); });

    for (const Row& r : kRows) {
        Make<QLabel>(this, r.labelId, DluRect(r.x, r.y + 1, kLabelW, 10));
        // The arrow handler below keeps this pointer, so the field must stay at its address for as
        // long as the dialog lives.
        const ConfigField* f = FindConfigField(r.editId);
        auto* pair = new CSpinEdit(this, f->editId, f->spinId, DluRect(r.x + kEditX, r.y, kEditW, kRowH),
                                   DluRect(r.x + kSpinX, r.y, kSpinW, kRowH));
        pair->onArrow = [this, f](int pos, int delta) { OnArrow(*f, pos, delta); };
    }
    // Keep the pairs in the fields' order.
    for (const ConfigField& f : ConfigFields()) {
        // Later loops use index i for both m_pairs and ConfigFields(), so each field needs exactly
        // one pair. A field without a row in kRows would shift the pairs after it onto the wrong
        // fields.
        for (CSpinEdit* p : findChildren<CSpinEdit*>(Qt::FindDirectChildrenOnly))
            if (p->EditId() == f.editId)
                m_pairs.push_back(p);
    }
    // These pairs are created after m_pairs is complete and are not added to it, so range, value
    // and lock updates pass them by.
    for (const HiddenRow& h : kHiddenRows) {
        Make<QLabel>(this, h.labelId, DluRect(155, 180, kLabelW, 10))->hide();
        auto* pair = new CSpinEdit(this, h.editId, h.spinId, DluRect(155 + kEditX, 180, kEditW, kRowH),
                                   DluRect(155 + kSpinX, 180, kSpinW, kRowH));
        pair->SetVisible(false);
    }

    for (const ComboRow& c : kComboRows) {
        Make<QLabel>(this, c.labelId, DluRect(c.x, c.y + 1, kComboLabelW, 10));
        auto* combo = Make<QComboBox>(this, c.comboId, DluRect(c.x + kComboX, c.y, kComboW, kRowH));
        const int id = c.comboId;
        // One handler serves all the combo rows and picks the action by id: input line and
        // operation mode have their own paths, the rest are looked up in kOptionCombos.
        connect(combo, &QComboBox::activated, this, [this, id](int row) {
            if (id == IDC_CFG_INPUT_LINE) {
                OnSelChangeInputLine(row);
                return;
            }
            if (id == IDC_CFG_OPER_MODE) {
                // Row 0 is automatic and stored as 1, row 1 is manual and stored as 0.
                // FillOptionCombos applies the same inversion when it reads the value back, so
                // both must change together.
                m_data->oper_mode = row == 0 ? 1 : 0;
                m_data->SendParam(PARAM_OPERATION_MODE, 0);
                return;
            }
            for (const OptionCombo& o : kOptionCombos)
                if (o.comboId == id)
                    SetOptionBit(o.byte, o.bit, row != 0, o.paramId);
        });
    }

    for (const Box& b : kChecks) {
        auto* check = Make<QCheckBox>(this, b.id, DluRect(b.x, b.y, b.w, b.h));
        const int id = b.id;
        // The clicked signal is not emitted by setChecked, so filling the dialog from the model
        // does not send the switches back to the unit.
        connect(check, &QCheckBox::clicked, this, [this, id](bool on) {
            if (id == IDC_CFG_EXC_ON) {
                m_data->exc_on = on ? 1 : 0;
                m_data->SendParam(PARAM_EXCITER_SWITCH, 0);
            } else {
                SetOptionBit(&CVxDATA::music_lockedit, vxlock::MUSIC_AUTO_LOCK, on, PARAM_LOCK_MASKS);
            }
        });
    }

    // A QDialog treats its push buttons as auto-default unless told otherwise, and Enter could
    // then press one of them.
    for (const Box& b : kButtons)
        Make<QPushButton>(this, b.id, DluRect(b.x, b.y, b.w, b.h))->setAutoDefault(false);
    connect(qobject_cast<QPushButton*>(Control(IDC_CFG_LOAD_EFFECT)), &QPushButton::clicked, this,
            [this] { OnLoadEffect(); });
    connect(qobject_cast<QPushButton*>(Control(IDC_CFG_SAVE_EFFECT)), &QPushButton::clicked, this,
            [this] { OnSaveEffect(); });
    connect(qobject_cast<QPushButton*>(Control(IDC_CFG_OPEN_FILE)), &QPushButton::clicked, this,
            [this] { OnOpenConfigFile(); });
    connect(qobject_cast<QPushButton*>(Control(IDC_CFG_SAVE_FILE)), &QPushButton::clicked, this,
            [this] { OnSaveConfigFile(); });
    connect(qobject_cast<QPushButton*>(Control(1)), &QPushButton::clicked, this, &QDialog::accept);
    connect(qobject_cast<QPushButton*>(Control(2)), &QPushButton::clicked, this, &QDialog::reject);
    Control(2)->hide();
    Control(IDC_CFG_APPLY)->hide();  // Apply: nothing to apply, every change is sent at once
}

void CDlgConfig::SetTexts()
{
    setWindowTitle(QString::fromUtf8(ver_lang == LANG_ENG ? "Configuration" : "配置"));
    // The frame around the exciter has id 0 and no object name; without this test Control would
    // return null for it.
    for (const Box& g : kGroups)
        if (g.id)
            qobject_cast<QGroupBox*>(Control(g.id))->setTitle(TextOf(g.text));
    for (const Row& r : kRows)
        qobject_cast<QLabel*>(Control(r.labelId))->setText(TextOf(r.text));
    for (const HiddenRow& h : kHiddenRows)
        qobject_cast<QLabel*>(Control(h.labelId))->setText(LangStr(h.stringId));
    for (const ComboRow& c : kComboRows)
        qobject_cast<QLabel*>(Control(c.labelId))->setText(TextOf(c.text));
    for (const Box& b : kButtons)
        qobject_cast<QPushButton*>(Control(b.id))->setText(TextOf(b.text));
    for (const Box& b : kChecks)
        Check(b.id)->setText(TextOf(b.text));
    qobject_cast<QLabel*>(Control(IDC_CFG_IME_LABEL))->setText(LangStr(IDS_IME_LABEL));
}

void CDlgConfig::OnInitDialog()
{
    CVxDATA& d = *m_data;
    SetTexts();

    Check(IDC_CFG_AUTO_LOCK)->setChecked(d.music_lockedit & vxlock::MUSIC_AUTO_LOCK);
    // The auto-lock bit travels with both lock masks: it can change only
    // while the panel is unlocked.
    Control(IDC_CFG_AUTO_LOCK)->setEnabled(d.unlocked != 0);

    // Copies of the lock bits, taken at fill time. A lock that changes while the dialog is open
    // shows up at the next OnInitDialog.
    m_micLocked = d.mic_lockmask & vxlock::PARAMETERS;
    m_progLocked = d.mic_lockmask & vxlock::PROGRAMS;
    m_musicLocked = d.music_lockmask & vxlock::PARAMETERS;

    // This has to run before the input lines, the ranges and the centre group are set up, because
    // it loads dev_type from the settings and those steps depend on it.
    FillModelList();
    FillInputLineList();
    Control(IDC_CFG_INPUT_LINE)->setEnabled(!m_musicLocked);

    auto unlocked = [this](ConfigLock l) { return l == ConfigLock::Mic ? !m_micLocked : !m_musicLocked; };
    // The range is set before the value is shown. Edit and arrows carry separate locks, so a field
    // may allow one way of changing it while the other is disabled.
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        const ConfigField& f = ConfigFields()[i];
        m_pairs[i]->SetRange(f.lo, UpperBound(f, d));
        ShowField(f);
        m_pairs[i]->SetEnabled(unlocked(f.editLock), unlocked(f.spinLock));
    }

    Check(IDC_CFG_EXC_ON)->setChecked(d.exc_on != 0);
    Control(IDC_CFG_EXC_ON)->setEnabled(!m_micLocked);

    FillOptionCombos();
    Control(IDC_CFG_OPER_MODE)->setEnabled(!m_musicLocked);
    Control(IDC_CFG_AUDIO_SPEED)->setEnabled(!m_musicLocked);
    for (int id : {IDC_CFG_REMOTE_INPUT, IDC_CFG_REMOTE_RECALL, IDC_CFG_EFFECT_INIT})
        Control(id)->setEnabled(!m_micLocked);
    for (int id : {IDC_CFG_LOAD_EFFECT, IDC_CFG_SAVE_EFFECT})
        Control(id)->setEnabled(!m_progLocked);

    // The centre group exists only on the unit with the centre channel.
    const bool centre = d.dev_type == kCentreDeviceType;
    // 1236 and 1247 are the labels of the two centre rows in kRows; their edits and arrows follow
    // through Pair below. The int{} keeps the braced list to one type, which the range loop needs.
    for (int id : {int{IDC_CFG_CENTER_GROUP}, 1236, 1247})
        Control(id)->setVisible(centre);
    for (int editId : {IDC_CFG_CENTER_MAX, IDC_CFG_CENTER_INIT})
        Pair(editId)->SetVisible(centre);

    FillInputMethodList();
    ApplySingleModelLayout();
}

// Takes the device type from the settings file, not from the unit, and copies it into both
// dev_type and CurFirmType so that the two agree. With a single supported type that type overrides
// the stored one, and the result is written back even when unchanged.
void CDlgConfig::FillModelList()
{
    CVxDATA& d = *m_data;
    QComboBox* list = Combo(IDC_CFG_MODEL);
    list->clear();
    for (int r = 0; r < DeviceTypeCount && r < MODEL_NAME_ROWS; ++r)
        list->addItem(QString::fromUtf8(ModelNameTable[r]));
    int type = plat::Profile::GetInt(kSettings, kFirmType, 0);
    if (DeviceTypeCount == 1)
        type = DeviceTypeList[0];
    ReportAutomaticSettingsWrite(this, plat::Profile::WriteInt(kSettings, kFirmType, type));
    d.dev_type = static_cast<BYTE>(type);
    CurFirmType = static_cast<short>(type);
    // The type is a number and the row a position in the list, so a table maps one to the other. A
    // type outside the table, or a row beyond the filled list, ends as -1 and leaves the combo
    // without a selection.
    const int row = type >= 0 && type < MODEL_ROW_TYPES ? ModelRowTable[type] : -1;
    list->setCurrentIndex(row < list->count() ? row : -1);
    // The model can be chosen by hand only while no unit is connected.
    list->setEnabled(d.connected == 0);
}

void CDlgConfig::FillInputLineList()
{
    QComboBox* list = Combo(IDC_CFG_INPUT_LINE);
    list->clear();
    auto fill = [list](const auto& lines) {
        for (const InputLine& l : lines)
            list->addItem(QString::fromLatin1(l.text), l.line);
    };
    if (m_data->dev_type == kCentreDeviceType)
        fill(kCentreLines);
    else
        fill(kLines);
    list->setCurrentIndex(list->findData(m_data->music_line));
}

void CDlgConfig::FillOptionCombos()
{
    const CVxDATA& d = *m_data;
    QComboBox* mode = Combo(IDC_CFG_OPER_MODE);
    mode->clear();
    mode->addItem(LangStr(IDS_MODE_AUTO));
    mode->addItem(LangStr(IDS_MODE_MANUAL));
    mode->setCurrentIndex(d.oper_mode ? 0 : 1);
    // With sysopt1 = 0x40, for example, the effect-init combo shows row 1 and the audio-speed
    // combo row 0, since 0x40 & 0x20 is 0.
    for (const OptionCombo& o : kOptionCombos) {
        QComboBox* c = Combo(o.comboId);
        c->clear();
        c->addItem(LangStr(o.rows[0]));
        c->addItem(LangStr(o.rows[1]));
        c->setCurrentIndex((d.*o.byte & o.bit) ? 1 : 0);
    }
}

void CDlgConfig::FillInputMethodList()
{
    m_ime = InputMethodList::Query(LangStr(IDS_ENGLISH));
    QComboBox* list = Combo(IDC_CFG_IME);
    list->clear();
    // Rows are added in the order of m_ime, because OnSelChangeInputMethod passes the combo's row
    // straight to Activate.
    for (const InputMethodRow& r : m_ime.Rows())
        list->addItem(r.text);
    list->setCurrentIndex(m_ime.CurrentRow());
}

void CDlgConfig::ApplySingleModelLayout()
{
    if (DeviceTypeCount != 1)
        return;
    Control(IDC_CFG_MODEL)->hide();
    Control(IDC_CFG_IME_LABEL)->setGeometry(kSingleModelLabel);
    // The rectangle includes the drop-down part; the box itself keeps its
    // own height.
    QWidget* list = Control(IDC_CFG_IME);
    list->setGeometry(kSingleModelList.x(), kSingleModelList.y(), kSingleModelList.width(),
                      list->sizeHint().height());
}

// Updates the display from the model and sends nothing, so it also serves to restore an edit after
// unusable input.
void CDlgConfig::ShowField(const ConfigField& f)
{
    CSpinEdit* p = Pair(f.editId);
    const int v = m_data->*f.value;
    p->Show(v, ConfigValueText(f.kind, v, PageTexts().muteText));
}

// Stores, shows and sends without checking the range, so the caller must have limited the value.
// SendParam is handed the parameter id and not the new value, so the model is set first.
void CDlgConfig::Commit(const ConfigField& f, int value)
{
    m_data->*f.value = value;
    ShowField(f);
    m_data->SendParam(f.paramId, 0);
}

// Called after a field has been committed, with that field already at its new value. Suppose a
// dependant's upper bound drops to 60: a value of 70 becomes 60, is shown and sent, while a value
// of 50 stays and causes no traffic, though its arrows still get the new range.
void CDlgConfig::FollowMaximum(const ConfigField& maximum)
{
    CVxDATA& d = *m_data;
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        const ConfigField& g = ConfigFields()[i];
        if (!BoundBy(g, maximum))
            continue;
        const int hi = UpperBound(g, d);
        m_pairs[i]->SetRange(g.lo, hi);
        const int v = std::clamp(d.*g.value, g.lo, hi);
        if (v != d.*g.value) {
            d.*g.value = v;
            ShowField(g);
            // The unit keeps the old value until it gets the new one: what
            // the dialog lowers is sent, or it would show a value the unit
            // does not hold.
            d.SendParam(g.paramId, 0);
        }
        m_pairs[i]->Spin()->SetPos(v);
    }
    // The channel's current volume may not stay above its new maximum, or
    // the page would show a level the maximum no longer allows; the unit
    // gets the lowered level too.
    if (maximum.currentVolume) {
        // A reference into the model, so the assignment below changes the live volume. The inner
        // std::max keeps the upper limit from falling below the lower one, a case in which
        // std::clamp is undefined.
        int& current = d.*maximum.currentVolume;
        const int v = std::clamp(current, maximum.lo, std::max(maximum.lo, d.*maximum.value));
        if (v != current) {
            current = v;
            d.SendParam(CurrentVolumeParam(maximum.currentVolume), 0);
        }
        // Set even when the current volume did not move, because the maximum itself has changed
        // and the channel page must be reloaded after closing.
        m_bChanged = 1;
    }
}

// Adds the step to the position the arrows report and limits the sum. With an upper bound of 10,
// position 10 and step 1 give 10 again, and that value is still committed and sent.
void CDlgConfig::OnArrow(const ConfigField& f, int pos, int delta)
{
    Commit(f, std::clamp(pos + delta, f.lo, UpperBound(f, *m_data)));
    FollowMaximum(f);
}

// The typed text is judged against the same bounds as an arrow step. The field's kind and the mute
// text go along, since a value may be displayed as a word instead of a number.
void CDlgConfig::OnEnterInEdit(const ConfigField& f)
{
    const QString text = Pair(f.editId)->Edit()->text();
    const std::optional<int> v =
        ConfigTypedValue(f.kind, text, f.lo, UpperBound(f, *m_data), PageTexts().muteText);
    if (!v) {
        // No number: the edit shows its value again and nothing is sent.
        ShowField(f);
        return;
    }
    Commit(f, *v);
    FollowMaximum(f);
}

// Changes one bit and sends the parameter. Clearing 0x20 in 0x60 leaves 0x40, so the neighbouring
// option survives.
void CDlgConfig::SetOptionBit(BYTE CVxDATA::*byte, BYTE bit, bool on, int paramId)
{
    BYTE& b = m_data->*byte;
    b = static_cast<BYTE>(on ? (b | bit) : (b & ~bit));
    m_data->SendParam(paramId, 0);
}

void CDlgConfig::OnSelChangeInputLine(int row)
{
    QComboBox* list = Combo(IDC_CFG_INPUT_LINE);
    if (row < 0 || row >= list->count())
        return;
    const int line = list->itemData(row).toInt();
    // Row and line in one replacement of the settings file.
    ReportSettingsWrite(this,
                        plat::Profile::WriteValues(kSettings, {{kMusicLine, QString::number(row)},
                                                               {kMusicLineData, QString::number(line)}}));
    m_data->music_line = line;
    m_data->SendParam(PARAM_MUSIC_INPUT, 0);
}

void CDlgConfig::OnSelChangeInputMethod(int row)
{
    m_ime.Activate(row);
}

void CDlgConfig::OnSelChangeModel(int row)
{
    if (row < 0 || row >= DeviceTypeCount)
        return;
    CVxDATA& d = *m_data;
    const int type = DeviceTypeList[row];
    // Must happen before OnInitDialog at the end, because FillModelList reads this setting back
    // and puts it into dev_type.
    ReportSettingsWrite(this, plat::Profile::WriteInt(kSettings, kFirmType, type));
    d.dev_type = static_cast<BYTE>(type);
    CurFirmType = static_cast<short>(type);
    // The first effect sub-parameter and its preset values differ per model.
    const int first = type == kCentreDeviceType ? 71 : 100;
    d.sub_max[0] = first;
    d.sub_val[0] = first;
    d.sub_min[0] = 0;
    constexpr int kPresetFirst[5] = {96, 100, 96, 100, 100};
    for (int k = 0; k < 5; ++k)
        d.preset_subval[k][0] = type == 4 ? 71 : kPresetFirst[k];
    // The input lines, value ranges and centre group depend on the model, so the whole dialog is
    // filled again. No parameter is sent from here.
    OnInitDialog();
}

void CDlgConfig::OnLoadEffect()
{
    CVxDATA& d = *m_data;
    // Read before the call, so the choice between "offline" and "no answer" rests on the state at
    // the start. START_LOAD runs in either case, but offline its result is ignored.
    const bool online = d.connected != 0;
    const int done = d.START_LOAD();
    if (!online || !done) {
        Host().ShowDeviceError(online ? LINK_NO_ANSWER : LINK_OFFLINE);
        return;
    }
    // The effect and the main output changed as a whole.
    Host().RefreshCurrentPage();
    Host().RefreshEffectPanel();
    // A successful load closes the dialog, whereas the failure path above leaves it open for
    // another try.
    accept();
}

// Tells the two failures apart as OnLoadEffect does, but leaves the dialog open and reloads
// nothing after success.
void CDlgConfig::OnSaveEffect()
{
    CVxDATA& d = *m_data;
    const bool online = d.connected != 0;
    const int done = d.START_SAVE();
    if (!online || !done)
        Host().ShowDeviceError(online ? LINK_NO_ANSWER : LINK_OFFLINE);
}

void CDlgConfig::OnOpenConfigFile()
{
    // The callback refills the controls from the model. The changed flag is set only if
    // OpenConfigFile reports success, so a false result asks for no page reload.
    if (OpenConfigFile(this, *m_data, [this] { OnInitDialog(); }))
        m_bChanged = 1;
}

void CDlgConfig::OnSaveConfigFile()
{
    SaveConfigFile(this, *m_data);
}

bool CDlgConfig::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnter(event)) {
        // Enter commits a value edit and is then swallowed, whatever has the
        // focus: it never closes the dialog.
        for (size_t i = 0; i < m_pairs.size(); ++i) {
            if (watched == m_pairs[i]->Edit()) {
                OnEnterInEdit(ConfigFields()[i]);
                break;
            }
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The event filter sits on the child widgets and not on the dialog itself. Enter delivered to the
// dialog directly ends here, before QDialog could press a default button with it.
void CDlgConfig::keyPressEvent(QKeyEvent* event)
{
    if (IsEnter(event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RunDeviceSettings()
{
    CVxDATA* data = Host().DocumentData();
    if (!data)
        return;
    CDlgConfig dlg(data, Host().MainWindow());
    plat::RunModal(dlg);
    // Tested however the dialog was closed, since changes have already reached the model by then
    // and closing does not undo them.
    if (dlg.m_bChanged)
        Host().RefreshCurrentPage();
}
