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
    Page,       // a channel page's edit
    PageZh,     // the same, as the model with Chinese words builds the page
    Settings,   // a value edit of the device settings dialog
    EffectBox,  // the effect panel's value box, on one parameter
};

// Stands for the effect select byte in force in an expected message.
constexpr int kSelect = -1;

struct WordCase {
    Surface surface;
    int page;               // the channel page (Page, PageZh)
    int id;                 // the edit; for EffectBox the parameter
    const char* word;       // as the edit shows it (UTF-8)
    int CVxDATA::*field;    // where the value lives (not EffectBox)
    int away;               // a value shown otherwise, set before typing
    int value;              // the word's value
    std::vector<int> sent;  // the message the unit takes
};

// The mute text of the model the program is built for, as the models' texts
// give it.
const char* BuildMuteWord()
{
    return &kCurrentProfile == &kProfileVeltro12 ? "静音" : "MUTE";
}

using S = Surface;
using D = CVxDATA;

// The word the model with Chinese words shows in place of `word`.
const char* ChineseModelWord(const char* word)
{
    const std::string w = word;
    return w == "MUTE" ? "静音" : w == "LR100%" ? "左右100%" : word;
}

std::vector<WordCase> Table()
{
    using enum Surface;
    const char* mute = BuildMuteWord();
    std::vector<WordCase> table = {
        // Channel pages: the levels' mute text, the limiters' "Off" (the
        // limiter stays on, its threshold code goes from 10 to 0: 138 to
        // 128), the balance's centre.
        {Page, PAGE_MIC, IDC_MIC_VOL_EDIT, "MUTE", &D::mic_vol, 10, 0, {0x53, 0xD9, 0}},
        {Page, PAGE_MIC, IDC_MIC_EFFECT_EDIT, "MUTE", &D::eff_vol, 10, 0, {0x57, kSelect, 0x17, 0}},
        {Page, PAGE_CENTER, IDC_CENTER_DIRECT_EDIT, "MUTE", &D::center_directvol, 10, 0, {0x53, 0x32, 0}},
        {Page, PAGE_CENTER, IDC_CENTER_EFFECT_EDIT, "MUTE", &D::center_effvol, 10, 0, {0x53, 0x33, 0}},
        {Page, PAGE_MAIN, IDC_MAIN_VOL_EDIT, "MUTE", &D::main_vol, 10, 0, {0x61, 0x24, 0}},
        {Page, PAGE_MAIN, IDC_MAIN_MUSIC_EDIT, "MUTE", &D::main_musicvol, 10, 0, {0x61, 0x20, 0}},
        {Page, PAGE_MAIN, IDC_MAIN_DIRECT_EDIT, "MUTE", &D::main_directvol, 10, 0, {0x61, 0x21, 0}},
        {Page, PAGE_MAIN, IDC_MAIN_EFFECT_EDIT, "MUTE", &D::main_effvol, 10, 0, {0x61, 0x22, 0}},
        {Page, PAGE_MUSIC, IDC_MUSIC_VOL_EDIT, "MUTE", &D::music_vol, 10, 0, {0x55, 0xD9, 0}},
        {Page, PAGE_MUSIC, IDC_MUSIC_BALANCE_EDIT, "LR100%", &D::music_balance, 5, 20, {0x55, 0x20, 20}},
        {Page, PAGE_MUSIC, IDC_MUSIC_THRESHOLD_EDIT, "Off", &D::music_limiter, 138, 128, {0x59, 0x48, 128}},
        {Page, PAGE_SUB, IDC_SUB_VOL_EDIT, "MUTE", &D::sub_vol, 0, -20, {0x55, 0xE7, 10}},
        {Page, PAGE_SUB, IDC_SUB_THRESHOLD_EDIT, "Off", &D::sub_limiter, 138, 128, {0x59, 0x38, 128}},
        // Device settings: the volumes' mute text, the filters' "OFF".
        {Settings, 0, IDC_CFG_MIC_MAX, mute, &D::mic_maxvol, 20, 0, {0x53, 0xDE, 0}},
        {Settings, 0, IDC_CFG_MIC_INIT, mute, &D::mic_initvol, 10, 0, {0x53, 0xDB, 0}},
        {Settings, 0, IDC_CFG_EFF_MAX, mute, &D::eff_maxvol, 20, 0, {0x53, 0xEE, 0}},
        {Settings, 0, IDC_CFG_EFF_INIT, mute, &D::eff_initvol, 10, 0, {0x53, 0xEB, 0}},
        {Settings, 0, IDC_CFG_MIC_HPF, "OFF", &D::mic_hpf, 5, 0, {0x53, 0x12, 0}},
        {Settings, 0, IDC_CFG_MUSIC_MAX, mute, &D::music_maxvol, 20, 0, {0x55, 0xDE, 0}},
        {Settings, 0, IDC_CFG_MUSIC_INIT, mute, &D::music_initvol, 10, 0, {0x55, 0xDB, 0}},
        {Settings, 0, IDC_CFG_SUB_MAX, mute, &D::sub_maxvol, 5, -20, {0x55, 0xEE, 10}},
        {Settings, 0, IDC_CFG_SUB_INIT, mute, &D::sub_initvol, 0, -20, {0x55, 0xEB, 10}},
        {Settings, 0, IDC_CFG_MUSIC_LOWCUT, "OFF", &D::music_lowcut, 5, 0, {0x55, 0x12, 0}},
        {Settings, 0, IDC_CFG_SING_SUB, mute, &D::sub_singvol, 0, -20, {0x55, 0xF5, 10}},
        {Settings, 0, IDC_CFG_DISC_SUB, mute, &D::sub_discvol, 0, -20, {0x55, 0xF6, 10}},
        {Settings, 0, IDC_CFG_CENTER_MAX, mute, &D::center_maxvol, 20, 0, {0x53, 0x35, 0}},
        {Settings, 0, IDC_CFG_CENTER_INIT, mute, &D::center_initvol, 10, 0, {0x53, 0x34, 0}},

        // The effect panel's value box: an echo high-pass at 0 shows "OFF",
        // a phase shows its sign (a volume and its phase travel in one byte,
        // the phase in bit 7; the volume stands at 0).
        {EffectBox, 0, 5, "OFF", nullptr, 4, 0, {0x57, kSelect, 0x14, 0}},
        {EffectBox, 0, 31, "OFF", nullptr, 4, 0, {0x57, kSelect, 0x14, 0}},
        {EffectBox, 0, 38, "-", nullptr, 0, 1, {0x57, kSelect, 0x20, 0x80}},
        {EffectBox, 0, 38, "+", nullptr, 1, 0, {0x57, kSelect, 0x20, 0}},
        {EffectBox, 0, 39, "-", nullptr, 0, 1, {0x57, kSelect, 0x21, 0x80}},
        {EffectBox, 0, 39, "+", nullptr, 1, 0, {0x57, kSelect, 0x21, 0}},
        {EffectBox, 0, 40, "-", nullptr, 0, 1, {0x57, kSelect, 0x22, 0x80}},
        {EffectBox, 0, 40, "+", nullptr, 1, 0, {0x57, kSelect, 0x22, 0}},
        {EffectBox, 0, 41, "-", nullptr, 0, 1, {0x57, kSelect, 0x23, 0x80}},
        {EffectBox, 0, 41, "+", nullptr, 1, 0, {0x57, kSelect, 0x23, 0}},
        {EffectBox, 0, 42, "-", nullptr, 0, 1, {0x57, kSelect, 0x24, 0x80}},
        {EffectBox, 0, 42, "+", nullptr, 1, 0, {0x57, kSelect, 0x24, 0}},
        {EffectBox, 0, 43, "-", nullptr, 0, 1, {0x57, kSelect, 0x25, 0x80}},
        {EffectBox, 0, 43, "+", nullptr, 1, 0, {0x57, kSelect, 0x25, 0}},
        {EffectBox, 0, 44, "-", nullptr, 0, 1, {0x57, kSelect, 0x26, 0x80}},
        {EffectBox, 0, 44, "+", nullptr, 1, 0, {0x57, kSelect, 0x26, 0}},
        // The output phases travel in the output form.
        {EffectBox, 0, 46, "-", nullptr, 0, 1, {0x53, 0x45, 0x02, 0x80}},
        {EffectBox, 0, 46, "+", nullptr, 1, 0, {0x53, 0x45, 0x02, 0}},
        {EffectBox, 0, 48, "-", nullptr, 0, 1, {0x53, 0x45, 0x03, 0x80}},
        {EffectBox, 0, 48, "+", nullptr, 1, 0, {0x53, 0x45, 0x03, 0}},
        {EffectBox, 0, 50, "-", nullptr, 0, 1, {0x53, 0x45, 0x01, 0x80}},
        {EffectBox, 0, 50, "+", nullptr, 1, 0, {0x53, 0x45, 0x01, 0}},
    };
    // The same pages with the Chinese words of that model.
    for (size_t i = 0, n = table.size(); i < n; ++i) {
        if (table[i].surface != Page)
            continue;
        WordCase zh = table[i];
        zh.surface = PageZh;
        zh.word = ChineseModelWord(zh.word);
        table.push_back(zh);
    }
    return table;
}

const char* SurfaceName(Surface s)
{
    switch (s) {
    case S::Page: return "page";
    case S::PageZh: return "page_zh";
    case S::Settings: return "settings";
    case S::EffectBox: return "effect_parameter";
    }
    return "";
}

// One case typed in one form of its word.
struct Typed {
    WordCase c;
    QString typed;
};

void PrintTo(const Typed& t, std::ostream* os)
{
    *os << SurfaceName(t.c.surface) << " " << t.c.page << " edit " << t.c.id << " typed \""
        << t.typed.toStdString() << "\"";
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
        for (int b : GetParam().c.sent)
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
        pagetest::Page p(c.page, c.surface == S::PageZh ? kProfileVeltro12 : kCurrentProfile);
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
    case S::Page:
    case S::PageZh: OnPage(); break;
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
    const WordCase& c = info.param.c;
    return std::to_string(info.index) + "_" + SurfaceName(c.surface) + "_" + std::to_string(c.id);
}

INSTANTIATE_TEST_SUITE_P(EveryEdit, TypedWords, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
