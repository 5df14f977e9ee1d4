// Every typed edit that shows a value as a word ("OFF", "Off", the mute
// text, the balance's centre, a sign): the word typed back by key events, as
// shown, in lower case and in upper case, gives that value when Enter is
// pressed, the edit shows the word again, and the value's message reaches the
// emulated unit on a pseudo-terminal. The channel pages (also as the
// Chinese-worded model builds them), the device settings dialog and the
// effect panel's value box.
#include "config_harness.h"
#include "effect_harness.h"
#include "page_harness.h"

#include "CDlgConfig.h"
#include "CSpinEdit.h"
#include "ChannelPageTable.h"
#include "ConfigFields.h"
#include "DeviceOps.h"
#include "ModelProfile.h"
#include "UnitSimProcess.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <string>

namespace {

using unitsim::UnitOnPort;
using unitsim::UnitSimProcess;
using Bytes = std::vector<uint8_t>;

enum class Surface {
    Page,      // a channel page's edit
    Settings,  // a value edit of the device settings dialog
    EffectBox  // the effect panel's value box, on one parameter
};

// Stands for the effect select byte in force in an expected message.
constexpr int kSelect = -1;

struct WordCase {
    const char* edit;  // what a failure names
    Surface surface;
    int page;                     // the channel page (Page)
    const ModelProfile* profile;  // the model the page is built for; null: the build's
    int id;                       // the edit; for EffectBox the parameter
    const char* word;             // as the edit shows it (UTF-8)
    int CVxDATA::*field;          // where the value lives (not EffectBox)
    int away;                     // a value shown otherwise, set before typing
    int value;                    // the word's value
    std::vector<int> message;     // what the unit takes
};

// The mute text of the model the program is built for, as the models' texts
// give it.
const char* BuildMuteWord()
{
    return &kCurrentProfile == &kProfileVeltro12 ? "静音" : "MUTE";
}

using S = Surface;

std::vector<WordCase> Table()
{
    const ModelProfile* chs = &kProfileVeltro12;
    const char* mute = BuildMuteWord();
    return {
        // Channel pages: the levels' mute text, the limiters' "Off", the
        // balance's centre.
        {"MIC volume",
         S::Page,
         PAGE_MIC,
         nullptr,
         IDC_MIC_VOL_EDIT,
         "MUTE",
         &CVxDATA::mic_vol,
         10,
         0,
         {0x53, 0xD9, 0x00}},
        {"MIC effect",
         S::Page,
         PAGE_MIC,
         nullptr,
         IDC_MIC_EFFECT_EDIT,
         "MUTE",
         &CVxDATA::eff_vol,
         10,
         0,
         {0x57, kSelect, 0x17, 0x00}},
        {"CENTER direct",
         S::Page,
         PAGE_CENTER,
         nullptr,
         IDC_CENTER_DIRECT_EDIT,
         "MUTE",
         &CVxDATA::center_directvol,
         10,
         0,
         {0x53, 0x32, 0x00}},
        {"CENTER effect",
         S::Page,
         PAGE_CENTER,
         nullptr,
         IDC_CENTER_EFFECT_EDIT,
         "MUTE",
         &CVxDATA::center_effvol,
         10,
         0,
         {0x53, 0x33, 0x00}},
        {"MAIN volume",
         S::Page,
         PAGE_MAIN,
         nullptr,
         IDC_MAIN_VOL_EDIT,
         "MUTE",
         &CVxDATA::main_vol,
         10,
         0,
         {0x61, 0x24, 0x00}},
        {"MAIN music",
         S::Page,
         PAGE_MAIN,
         nullptr,
         IDC_MAIN_MUSIC_EDIT,
         "MUTE",
         &CVxDATA::main_musicvol,
         10,
         0,
         {0x61, 0x20, 0x00}},
        {"MAIN direct",
         S::Page,
         PAGE_MAIN,
         nullptr,
         IDC_MAIN_DIRECT_EDIT,
         "MUTE",
         &CVxDATA::main_directvol,
         10,
         0,
         {0x61, 0x21, 0x00}},
        {"MAIN effect",
         S::Page,
         PAGE_MAIN,
         nullptr,
         IDC_MAIN_EFFECT_EDIT,
         "MUTE",
         &CVxDATA::main_effvol,
         10,
         0,
         {0x61, 0x22, 0x00}},
        {"MUSIC volume",
         S::Page,
         PAGE_MUSIC,
         nullptr,
         IDC_MUSIC_VOL_EDIT,
         "MUTE",
         &CVxDATA::music_vol,
         10,
         0,
         {0x55, 0xD9, 0x00}},
        {"MUSIC balance",
         S::Page,
         PAGE_MUSIC,
         nullptr,
         IDC_MUSIC_BALANCE_EDIT,
         "LR100%",
         &CVxDATA::music_balance,
         5,
         20,
         {0x55, 0x20, 20}},
        // The limiter stays on; only its threshold code goes to 0.
        {"MUSIC threshold",
         S::Page,
         PAGE_MUSIC,
         nullptr,
         IDC_MUSIC_THRESHOLD_EDIT,
         "Off",
         &CVxDATA::music_limiter,
         0x8A,
         0x80,
         {0x59, 0x48, 0x80}},
        {"SUB volume",
         S::Page,
         PAGE_SUB,
         nullptr,
         IDC_SUB_VOL_EDIT,
         "MUTE",
         &CVxDATA::sub_vol,
         0,
         -20,
         {0x55, 0xE7, 10}},
        {"SUB threshold",
         S::Page,
         PAGE_SUB,
         nullptr,
         IDC_SUB_THRESHOLD_EDIT,
         "Off",
         &CVxDATA::sub_limiter,
         0x8A,
         0x80,
         {0x59, 0x38, 0x80}},
        // The same pages as the Chinese-worded model builds them.
        {"MIC volume",
         S::Page,
         PAGE_MIC,
         chs,
         IDC_MIC_VOL_EDIT,
         "静音",
         &CVxDATA::mic_vol,
         10,
         0,
         {0x53, 0xD9, 0x00}},
        {"MIC effect",
         S::Page,
         PAGE_MIC,
         chs,
         IDC_MIC_EFFECT_EDIT,
         "静音",
         &CVxDATA::eff_vol,
         10,
         0,
         {0x57, kSelect, 0x17, 0x00}},
        {"CENTER direct",
         S::Page,
         PAGE_CENTER,
         chs,
         IDC_CENTER_DIRECT_EDIT,
         "静音",
         &CVxDATA::center_directvol,
         10,
         0,
         {0x53, 0x32, 0x00}},
        {"CENTER effect",
         S::Page,
         PAGE_CENTER,
         chs,
         IDC_CENTER_EFFECT_EDIT,
         "静音",
         &CVxDATA::center_effvol,
         10,
         0,
         {0x53, 0x33, 0x00}},
        {"MAIN volume",
         S::Page,
         PAGE_MAIN,
         chs,
         IDC_MAIN_VOL_EDIT,
         "静音",
         &CVxDATA::main_vol,
         10,
         0,
         {0x61, 0x24, 0x00}},
        {"MAIN music",
         S::Page,
         PAGE_MAIN,
         chs,
         IDC_MAIN_MUSIC_EDIT,
         "静音",
         &CVxDATA::main_musicvol,
         10,
         0,
         {0x61, 0x20, 0x00}},
        {"MAIN direct",
         S::Page,
         PAGE_MAIN,
         chs,
         IDC_MAIN_DIRECT_EDIT,
         "静音",
         &CVxDATA::main_directvol,
         10,
         0,
         {0x61, 0x21, 0x00}},
        {"MAIN effect",
         S::Page,
         PAGE_MAIN,
         chs,
         IDC_MAIN_EFFECT_EDIT,
         "静音",
         &CVxDATA::main_effvol,
         10,
         0,
         {0x61, 0x22, 0x00}},
        {"MUSIC volume",
         S::Page,
         PAGE_MUSIC,
         chs,
         IDC_MUSIC_VOL_EDIT,
         "静音",
         &CVxDATA::music_vol,
         10,
         0,
         {0x55, 0xD9, 0x00}},
        {"MUSIC balance",
         S::Page,
         PAGE_MUSIC,
         chs,
         IDC_MUSIC_BALANCE_EDIT,
         "左右100%",
         &CVxDATA::music_balance,
         5,
         20,
         {0x55, 0x20, 20}},
        {"MUSIC threshold",
         S::Page,
         PAGE_MUSIC,
         chs,
         IDC_MUSIC_THRESHOLD_EDIT,
         "Off",
         &CVxDATA::music_limiter,
         0x8A,
         0x80,
         {0x59, 0x48, 0x80}},
        {"SUB volume",
         S::Page,
         PAGE_SUB,
         chs,
         IDC_SUB_VOL_EDIT,
         "静音",
         &CVxDATA::sub_vol,
         0,
         -20,
         {0x55, 0xE7, 10}},
        {"SUB threshold",
         S::Page,
         PAGE_SUB,
         chs,
         IDC_SUB_THRESHOLD_EDIT,
         "Off",
         &CVxDATA::sub_limiter,
         0x8A,
         0x80,
         {0x59, 0x38, 0x80}},

        // Device settings: the volumes' mute text, the filters' "OFF".
        {"mic max",
         S::Settings,
         0,
         nullptr,
         IDC_CFG_MIC_MAX,
         mute,
         &CVxDATA::mic_maxvol,
         20,
         0,
         {0x53, 0xDE, 0x00}},
        {"mic init",
         S::Settings,
         0,
         nullptr,
         IDC_CFG_MIC_INIT,
         mute,
         &CVxDATA::mic_initvol,
         10,
         0,
         {0x53, 0xDB, 0x00}},
        {"effect max",
         S::Settings,
         0,
         nullptr,
         IDC_CFG_EFF_MAX,
         mute,
         &CVxDATA::eff_maxvol,
         20,
         0,
         {0x53, 0xEE, 0x00}},
        {"effect init",
         S::Settings,
         0,
         nullptr,
         IDC_CFG_EFF_INIT,
         mute,
         &CVxDATA::eff_initvol,
         10,
         0,
         {0x53, 0xEB, 0x00}},
        {"mic low-cut",
         S::Settings,
         0,
         nullptr,
         IDC_CFG_MIC_HPF,
         "OFF",
         &CVxDATA::mic_hpf,
         5,
         0,
         {0x53, 0x12, 0x00}},
        {"music max",
         S::Settings,
         0,
         nullptr,
         IDC_CFG_MUSIC_MAX,
         mute,
         &CVxDATA::music_maxvol,
         20,
         0,
         {0x55, 0xDE, 0x00}},
        {"music init",
         S::Settings,
         0,
         nullptr,
         IDC_CFG_MUSIC_INIT,
         mute,
         &CVxDATA::music_initvol,
         10,
         0,
         {0x55, 0xDB, 0x00}},
        {"sub max",
         S::Settings,
         0,
         nullptr,
         IDC_CFG_SUB_MAX,
         mute,
         &CVxDATA::sub_maxvol,
         5,
         -20,
         {0x55, 0xEE, 10}},
        {"sub init",
         S::Settings,
         0,
         nullptr,
         IDC_CFG_SUB_INIT,
         mute,
         &CVxDATA::sub_initvol,
         0,
         -20,
         {0x55, 0xEB, 10}},
        {"music high-pass",
         S::Settings,
         0,
         nullptr,
         IDC_CFG_MUSIC_LOWCUT,
         "OFF",
         &CVxDATA::music_lowcut,
         5,
         0,
         {0x55, 0x12, 0x00}},
        {"sing sub",
         S::Settings,
         0,
         nullptr,
         IDC_CFG_SING_SUB,
         mute,
         &CVxDATA::sub_singvol,
         0,
         -20,
         {0x55, 0xF5, 10}},
        {"DISC sub",
         S::Settings,
         0,
         nullptr,
         IDC_CFG_DISC_SUB,
         mute,
         &CVxDATA::sub_discvol,
         0,
         -20,
         {0x55, 0xF6, 10}},
        {"centre max",
         S::Settings,
         0,
         nullptr,
         IDC_CFG_CENTER_MAX,
         mute,
         &CVxDATA::center_maxvol,
         20,
         0,
         {0x53, 0x35, 0x00}},
        {"centre init",
         S::Settings,
         0,
         nullptr,
         IDC_CFG_CENTER_INIT,
         mute,
         &CVxDATA::center_initvol,
         10,
         0,
         {0x53, 0x34, 0x00}},

        // The effect panel's value box: an echo high-pass at 0 shows "OFF",
        // a phase shows its sign (a volume and its phase travel in one byte,
        // the phase in bit 7; the volume stands at 0).
        {"echo high-pass", S::EffectBox, 0, nullptr, 5, "OFF", nullptr, 4, 0, {0x57, kSelect, 0x14, 0x00}},
        {"echo high-pass", S::EffectBox, 0, nullptr, 31, "OFF", nullptr, 4, 0, {0x57, kSelect, 0x14, 0x00}},
        {"main tap phase", S::EffectBox, 0, nullptr, 38, "-", nullptr, 0, 1, {0x57, kSelect, 0x20, 0x80}},
        {"main tap phase", S::EffectBox, 0, nullptr, 38, "+", nullptr, 1, 0, {0x57, kSelect, 0x20, 0x00}},
        {"tap 1 phase", S::EffectBox, 0, nullptr, 39, "-", nullptr, 0, 1, {0x57, kSelect, 0x21, 0x80}},
        {"tap 1 phase", S::EffectBox, 0, nullptr, 39, "+", nullptr, 1, 0, {0x57, kSelect, 0x21, 0x00}},
        {"tap 2 phase", S::EffectBox, 0, nullptr, 40, "-", nullptr, 0, 1, {0x57, kSelect, 0x22, 0x80}},
        {"tap 2 phase", S::EffectBox, 0, nullptr, 40, "+", nullptr, 1, 0, {0x57, kSelect, 0x22, 0x00}},
        {"tap 3 phase", S::EffectBox, 0, nullptr, 41, "-", nullptr, 0, 1, {0x57, kSelect, 0x23, 0x80}},
        {"tap 3 phase", S::EffectBox, 0, nullptr, 41, "+", nullptr, 1, 0, {0x57, kSelect, 0x23, 0x00}},
        {"tap 4 phase", S::EffectBox, 0, nullptr, 42, "-", nullptr, 0, 1, {0x57, kSelect, 0x24, 0x80}},
        {"tap 4 phase", S::EffectBox, 0, nullptr, 42, "+", nullptr, 1, 0, {0x57, kSelect, 0x24, 0x00}},
        {"tap 5 phase", S::EffectBox, 0, nullptr, 43, "-", nullptr, 0, 1, {0x57, kSelect, 0x25, 0x80}},
        {"tap 5 phase", S::EffectBox, 0, nullptr, 43, "+", nullptr, 1, 0, {0x57, kSelect, 0x25, 0x00}},
        {"tap 6 phase", S::EffectBox, 0, nullptr, 44, "-", nullptr, 0, 1, {0x57, kSelect, 0x26, 0x80}},
        {"tap 6 phase", S::EffectBox, 0, nullptr, 44, "+", nullptr, 1, 0, {0x57, kSelect, 0x26, 0x00}},
        {"echo output phase", S::EffectBox, 0, nullptr, 46, "-", nullptr, 0, 1, {0x53, 0x45, 0x02, 0x80}},
        {"echo output phase", S::EffectBox, 0, nullptr, 46, "+", nullptr, 1, 0, {0x53, 0x45, 0x02, 0x00}},
        {"reverb output phase", S::EffectBox, 0, nullptr, 48, "-", nullptr, 0, 1, {0x53, 0x45, 0x03, 0x80}},
        {"reverb output phase", S::EffectBox, 0, nullptr, 48, "+", nullptr, 1, 0, {0x53, 0x45, 0x03, 0x00}},
        {"direct output phase", S::EffectBox, 0, nullptr, 50, "-", nullptr, 0, 1, {0x53, 0x45, 0x01, 0x80}},
        {"direct output phase", S::EffectBox, 0, nullptr, 50, "+", nullptr, 1, 0, {0x53, 0x45, 0x01, 0x00}},
    };
}

// One case typed in one form of its word.
struct Typed {
    WordCase c;
    QString typed;
};

void PrintTo(const Typed& t, std::ostream* os)
{
    *os << t.c.edit << " typed \"" << t.typed.toStdString() << "\"";
}

// Each word as shown, in lower case and in upper case (each form once).
std::vector<Typed> Cases()
{
    std::vector<Typed> out;
    for (const WordCase& c : Table()) {
        const QString word = QString::fromUtf8(c.word);
        QStringList forms{word};
        for (const QString& f : {word.toLower(), word.toUpper()})
            if (!forms.contains(f))
                forms << f;
        for (const QString& f : forms)
            out.push_back({c, f});
    }
    return out;
}

// Types `text` into the edit by key events, over what it held, as a user
// does: select all, type, and leave Enter to the caller.
void TypeOver(QLineEdit* e, const QString& text)
{
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    for (QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClicks(e, QString(ch));
        else  // a Chinese character: a key event carrying it, as an input method commits it
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// The first effect select byte that lists parameter `param`, or -1.
int TypeShowing(CVxDATA& d, int param)
{
    int order[EFF_SUB_COUNT];
    for (int echo = 0; echo < d.echo_count; ++echo)
        for (int rev = 0; rev < d.rev_count; ++rev) {
            const int type = (echo << 5) | rev;
            d.InitEffectType(static_cast<BYTE>(type), order);
            if (order[param] >= 0)
                return type;
        }
    return -1;
}

// The data model connected to the unit for the life of the object.
class Connected {
public:
    explicit Connected(CVxDATA& d) : m_d(d), m_ok(d.ConnectDevice() == LINK_OK) { }
    ~Connected()
    {
        if (m_ok)
            m_d.DisConnectDevice();
    }
    bool ok() const { return m_ok; }

private:
    CVxDATA& m_d;
    bool m_ok;
};

class TypedWords : public ::testing::TestWithParam<Typed> {
protected:
    // Types the case's word into its edit and presses Enter there.
    void Enter(QLineEdit* e)
    {
        const Typed& t = GetParam();
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->isEnabled());
        ASSERT_NE(e->text(), QString::fromUtf8(t.c.word)) << "the edit shows another value before typing";
        m_port.unit().Clear();
        TypeOver(e, t.typed);
        ASSERT_EQ(e->text(), t.typed) << "the keys typed the word";
        QTest::keyClick(e, Qt::Key_Return);
    }

    // What the case left: the value, what the edit shows, and whether the
    // unit took the value's message (waited for while still connected).
    void Observe(const CVxDATA& d, int value, const QLineEdit* e)
    {
        m_value = value;
        m_shown = e->text();
        Bytes expected;
        for (int b : GetParam().c.message)
            expected.push_back(static_cast<uint8_t>(b == kSelect ? d.eff_type : b));
        m_took = UnitSimProcess::WaitFor(
            [&] {
                const auto taken = m_port.unit().Messages();
                return std::find(taken.begin(), taken.end(), expected) != taken.end();
            },
            20000);
        m_observed = true;
    }

    void OnPage()
    {
        const WordCase& c = GetParam().c;
        pagetest::Page p(c.page, c.profile ? *c.profile : kCurrentProfile);
        ASSERT_TRUE(p.ok);
        Connected link(p.d());
        ASSERT_TRUE(link.ok());
        p.d().*c.field = c.away;
        p.reload();
        QLineEdit* e = p.edit(c.id);
        Enter(e);
        Observe(p.d(), p.d().*c.field, e);
    }

    void OnSettings()
    {
        const WordCase& c = GetParam().c;
        configtest::ConfigEnv env;
        CVxDATA& d = env.d;
        Connected link(d);
        ASSERT_TRUE(link.ok());
        // Maxima high enough that the power-on values may stand above mute.
        d.mic_maxvol = d.eff_maxvol = d.music_maxvol = d.center_maxvol = 20;
        d.sub_maxvol = 5;
        d.*c.field = c.away;
        CDlgConfig dlg(&d, nullptr);
        dlg.show();
        QApplication::processEvents();
        QLineEdit* e = dlg.Pair(c.id)->Edit();
        Enter(e);
        Observe(d, d.*c.field, e);
    }

    void OnEffectBox()
    {
        const WordCase& c = GetParam().c;
        QTemporaryDir reg;
        ASSERT_TRUE(reg.isValid());
        efftest::RegisterModules(reg);
        ver_lang = LANG_ENG;
        CVxMICDoc doc;
        CVxDATA& d = doc.m_data;
        d.InitData();
        Connected link(d);
        ASSERT_TRUE(link.ok());
        const int type = TypeShowing(d, c.id);
        ASSERT_GE(type, 0) << "an effect type lists parameter " << c.id;
        d.eff_type = type;
        std::fill(std::begin(d.sub_val), std::end(d.sub_val), 0);
        d.sub_val[c.id] = c.away;
        QWidget view;
        view.resize(1000, 700);
        auto* panel = new CDlgMicEffect(&view);
        panel->setGeometry(562, 379, 434, 312);
        view.show();
        panel->SetupParamColumns();
        panel->RefreshPanel();
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        // The parameter's row clicked, as the user picks it.
        QTreeWidget* list = panel->ParamList();
        int row = -1;
        for (int r = 0; r < list->topLevelItemCount() && row < 0; ++r)
            if (d.mic_GetSubFix(d.eff_type, r) == c.id)
                row = r;
        ASSERT_GE(row, 0);
        list->scrollToItem(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(row)).center());
        ASSERT_EQ(d.eff_cursub, c.id);
        Enter(panel->ValueEdit());
        Observe(d, d.sub_val[c.id], panel->ValueEdit());
    }

    void TearDown() override { ver_lang = LANG_CHS; }

    UnitOnPort m_port;
    bool m_observed = false;
    int m_value = 0;
    QString m_shown;
    bool m_took = false;
};

TEST_P(TypedWords, TheWordGivesItsValueAndReachesTheUnit)
{
    const WordCase& c = GetParam().c;
    ASSERT_TRUE(m_port.opened());
    switch (c.surface) {
    case S::Page: OnPage(); break;
    case S::Settings: OnSettings(); break;
    case S::EffectBox: OnEffectBox(); break;
    }
    ASSERT_TRUE(m_observed);
    EXPECT_EQ(m_value, c.value);
    EXPECT_EQ(m_shown, QString::fromUtf8(c.word)) << "the edit shows the word again";
    EXPECT_TRUE(m_took) << "the unit took the value's message";
}

std::string CaseName(const ::testing::TestParamInfo<Typed>& info)
{
    std::string name = std::to_string(info.index) + "_";
    for (char ch : std::string(info.param.c.edit))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryEdit, TypedWords, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
