// Every drop-down list and list of the program, chosen with the mouse as a
// user chooses: the drop-down is clicked open and an entry of its own item
// view clicked, or a row of the list clicked. The choice must be taken: the
// list shows it, the data model holds it, and a live control has handed it
// to the link for the unit. (The serial-port dialog's list is never shown,
// and nothing fills it.)
#include "ComboMouse.h"
#include "config_harness.h"
#include "effect_harness.h"
#include "page_harness.h"

#include "CDlgConfig.h"
#include "CDlgMemmanage.h"
#include "CDlgMemory.h"
#include "CDlgSubXover.h"
#include "ChannelPageTable.h"
#include "DlgEffect.h"
#include "EffectChoice.h"
#include "ParamIds.h"

#include <QComboBox>
#include <QListWidget>
#include <QSlider>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

namespace {

using mousetest::ChooseByMouse;
using mousetest::ClickRow;

// A row other than the current one, so the choice is a change.
int OtherRow(QComboBox* c, int preferred)
{
    // With entry 4 current and 4 preferred the result is 0; with entry 0 current and a preferred
    // row beyond the end it is 1. The list therefore needs at least two entries, or the row
    // returned may not exist.
    if (preferred != c->currentIndex() && preferred < c->count())
        return preferred;
    return c->currentIndex() == 0 ? 1 : 0;
}

// Only the id is compared, so the place of the message among others and its contents do not matter
// here.
bool SentId(const std::vector<pagetest::Sent>& sent, int id)
{
    for (const auto& s : sent)
        if (s.id == id)
            return true;
    return false;
}

// The effect panel on a view, with a document and what it hands the link.
struct PanelHost {
    // The order counts: the modules are registered before the panel that hosts them is made, and
    // the wanted type is set after InitData so that it is the one in force. The recorder comes
    // last, which keeps whatever is sent while the panel fills out of the record.
    PanelHost(BYTE type)
    {
        EnsureQtApp();
        efftest::RegisterModules(reg);
        ver_lang = LANG_CHS;
        doc = std::make_unique<CVxMICDoc>();
        doc->m_data.InitData();
        doc->m_data.eff_type = type;
        view = std::make_unique<QWidget>();
        view->resize(1000, 700);
        // The view owns the panel as its Qt parent, so the plain pointer is good only as long as
        // the view lives.
        panel = new CDlgMicEffect(view.get());
        panel->setGeometry(562, 379, 434, 312);
        view->show();
        panel->RefreshPanel();
        SetParamSendRecorder([this](int id, const BYTE* m, int len) {
            sent.push_back({id, std::vector<int>(m, m + len)});
        });
    }
    // The recorder holds a pointer to this object and must go before the message list does. The
    // view, and the panel with it, is then deleted before the document it works on.
    ~PanelHost()
    {
        SetParamSendRecorder({});
        view.reset();
        doc.reset();
    }
    CVxDATA& d() { return doc->m_data; }
    QTemporaryDir reg;
    std::unique_ptr<CVxMICDoc> doc;
    std::unique_ptr<QWidget> view;
    CDlgMicEffect* panel = nullptr;
    std::vector<efftest::Sent> sent;
};

// A dialog that reaches the document through the program's active document.
struct DocHost {
    DocHost()
    {
        EnsureQtApp();
        ver_lang = LANG_CHS;
        doc = std::make_unique<CVxMICDoc>();
        doc->m_data.InitData();
        SetParamSendRecorder([this](int id, const BYTE* m, int len) {
            sent.push_back({id, std::vector<int>(m, m + len)});
        });
    }
    // The body runs before the members are destroyed, so nothing can be recorded into a list that
    // is already gone.
    ~DocHost() { SetParamSendRecorder({}); }
    CVxDATA& d() { return doc->m_data; }
    std::unique_ptr<CVxMICDoc> doc;
    std::vector<pagetest::Sent> sent;
};

void EffectTypeList(bool echo)
{
    PanelHost h(0x23);
    QComboBox* c = echo ? h.panel->EchoCombo() : h.panel->ReverbCombo();
    const int row = OtherRow(c, 4);
    // The expected type is worked out before the click, from the same starting type and mix that
    // the panel has, because the click changes the model.
    const BYTE want = echo ? effect::ChooseEcho(0x23, h.d().eff_mix, row).type
                           : effect::ChooseReverb(0x23, h.d().eff_mix, row).type;
    ASSERT_TRUE(ChooseByMouse(c, row));
    EXPECT_EQ(c->currentIndex(), row);
    EXPECT_EQ(h.d().eff_type, want);
    EXPECT_NE(std::find(h.sent.begin(), h.sent.end(), efftest::Sent{0, {0x23, want}}), h.sent.end())
        << "the effect select goes to the link";
}

void EffectParamList()
{
    PanelHost h(0x23);
    QTreeWidget* list = h.panel->ParamList();
    ASSERT_GT(list->topLevelItemCount(), 2);
    ASSERT_TRUE(ClickRow(list, 2, 0));
    // The row number is not the parameter number: mic_GetSubFix turns row 2 into an index for the
    // current effect type, and that index selects the value which the fader must show.
    EXPECT_EQ(h.d().eff_cursub, h.d().mic_GetSubFix(h.d().eff_type, 2));
    EXPECT_EQ(h.panel->ValueFader().GetPos(), h.d().sub_val[h.d().eff_cursub]);
}

void PageTypeCombo(int page)
{
    pagetest::Page p(page);
    ASSERT_TRUE(p.ok);
    const ChannelPageSpec& spec = p.page->Spec();
    // Only direct children are searched, so a control with the same number deeper inside the page
    // cannot be taken by mistake.
    auto* c = p.page->findChild<QComboBox*>(QString::number(spec.typeComboId), Qt::FindDirectChildrenOnly);
    ASSERT_NE(c, nullptr);
    if (!c->isVisible())
        GTEST_SKIP() << "the page shows no band-type list";
    // The set is taken before the click but read after it, so its members have to lead into the
    // live model. The current band is likewise looked up through a pointer.
    const EqBandSet b = p.d().BandSet(spec.eqChannel);
    const int row = OtherRow(c, 3);
    ASSERT_TRUE(ChooseByMouse(c, row));
    EXPECT_EQ(c->currentIndex(), row);
    EXPECT_EQ(b.eqtype[*b.eqcur], row);
    EXPECT_TRUE(SentId(p.sent, spec.bandMessage));
}

void PageFeedbackCombo(int page)
{
    pagetest::Page p(page);
    ASSERT_TRUE(p.ok);
    auto* c = p.page->findChild<QComboBox*>(QString::number(IDC_FEEDBACK_COMBO), Qt::FindDirectChildrenOnly);
    ASSERT_NE(c, nullptr);
    if (!c->isVisible())
        GTEST_SKIP() << "the page shows no feedback list";
    const int row = OtherRow(c, 3);
    ASSERT_TRUE(ChooseByMouse(c, row));
    EXPECT_EQ(c->currentIndex(), row);
    // Whichever page the list is on, the choice lands in the same model field, fbk_level.
    EXPECT_EQ(p.d().fbk_level, row);
    EXPECT_TRUE(SentId(p.sent, PARAM_FEEDBACK_LEVEL));
}

void EditorSelector()
{
    // The host must be declared before the dialog: it makes the document active that the dialog
    // looks up, and it is destroyed after the dialog.
    DocHost h;
    DlgEffect dlg;
    dlg.show();
    ASSERT_TRUE(ChooseByMouse(dlg.Selector(), 3));
    EXPECT_EQ(dlg.Selector()->currentIndex(), 3);
    EXPECT_EQ(dlg.EditedPreset(), 3);
}

void EditorTypeList(bool echo)
{
    DocHost h;
    DlgEffect dlg;
    dlg.show();
    // The editor opens on preset 0, and its type is kept from before the click so that the
    // expected result is computed from the old state.
    const BYTE before = h.d().preset_type[0];
    QComboBox* c = echo ? dlg.EchoCombo() : dlg.ReverbCombo();
    const int row = OtherRow(c, 2);
    const BYTE want = echo ? effect::ChooseEcho(before, h.d().preset_mix[0], row).type
                           : effect::ChooseReverb(before, h.d().preset_mix[0], row).type;
    ASSERT_TRUE(ChooseByMouse(c, row));
    EXPECT_EQ(c->currentIndex(), row);
    EXPECT_EQ(h.d().preset_type[0], want);
}

void EditorParamList()
{
    DocHost h;
    DlgEffect dlg;
    dlg.show();
    QTreeWidget* list = dlg.ParamList();
    ASSERT_GT(list->topLevelItemCount(), 1);
    ASSERT_TRUE(ClickRow(list, 1, 0));
    // The second row is mapped to a parameter index for the type of preset 0. The slider's limit
    // is shared by parameter, whereas the value comes from the preset's own table.
    const int p = h.d().mic_GetPresetSubFix(h.d().preset_type[0], 1);
    EXPECT_TRUE(dlg.ParamSlider()->isEnabled());
    EXPECT_EQ(dlg.ParamSlider()->maximum(), h.d().sub_max[p]);
    EXPECT_EQ(dlg.ParamSlider()->value(), h.d().preset_subval[0][p]);
}

// Each list of the device settings dialog: the row shows and the change
// reaches the data model (the input method is the system's, not the unit's).
void SettingsLists()
{
    configtest::ConfigEnv env;
    std::vector<pagetest::Sent> sent;
    SetParamSendRecorder([&](int id, const BYTE* m, int len) {
        sent.push_back({id, std::vector<int>(m, m + len)});
    });
    CDlgConfig dlg(&env.d, nullptr);
    dlg.show();
    for (QComboBox* c : dlg.findChildren<QComboBox*>()) {
        // Hidden or disabled lists cannot be clicked, and a list with fewer than two entries has
        // no other row to change to.
        if (!c->isVisible() || !c->isEnabled() || c->count() < 2)
            continue;
        const int id = c->objectName().toInt();
        SCOPED_TRACE("list " + std::to_string(id));
        sent.clear();
        // The last entry is preferred; if it is already current, OtherRow falls back to the first.
        // The record was emptied just before, so any message seen belongs to this list.
        const int row = OtherRow(c, c->count() - 1);
        ASSERT_TRUE(ChooseByMouse(c, row));
        EXPECT_EQ(c->currentIndex(), row);
        if (id != IDC_CFG_IME && id != IDC_CFG_MODEL) {
            EXPECT_FALSE(sent.empty()) << "the change goes to the link";
        }
    }
    SetParamSendRecorder({});
}

void CrossoverTypeList()
{
    pagetest::Page p(PAGE_SUB);
    ASSERT_TRUE(p.ok);
    CDlgSubXover dlg(p.page);
    dlg.show();
    auto* list = dlg.findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), 2);
    const int before = p.d().sub_xoversel ? p.d().sub_lptype : p.d().sub_hptype;
    int row = 0;
    // Each row carries its filter type as item data, so the row number says nothing about the
    // type. The search stops at the first row whose type differs from the one in use, which makes
    // the click a real change.
    while (row < list->count() && list->item(row)->data(Qt::UserRole).toInt() == before)
        ++row;
    ASSERT_LT(row, list->count());
    ASSERT_TRUE(ClickRow(list, row));
    // sub_xoversel decides which of the two types the dialog edits, so the same choice is made for
    // reading before and after the click.
    const int now = p.d().sub_xoversel ? p.d().sub_lptype : p.d().sub_hptype;
    EXPECT_EQ(now, list->item(row)->data(Qt::UserRole).toInt());
    EXPECT_FALSE(p.sent.empty());
}

void MemoryList(bool presets)
{
    DocHost h;
    CDlgMemmanage dlg;
    dlg.show();
    if (presets)
        dlg.OnPreset();
    ASSERT_TRUE(ClickRow(dlg.List(), 4, 1));
    // The same click on row 4 has to move a different index in each mode: the current preset after
    // OnPreset, the current memory otherwise.
    EXPECT_EQ(presets ? h.d().preset_cur : h.d().mem_cur, 4);
}

void OldMemoryList()
{
    DocHost h;
    CDlgMemory dlg;
    dlg.show();
    ASSERT_TRUE(ClickRow(dlg.List(), 5, 1));
    EXPECT_EQ(h.d().mem_cur, 5);
}

// One entry per list: the text becomes part of the test's name, and the function does the choosing
// and all the checks.
struct ListCase {
    const char* what;
    std::function<void()> choose;
};

const ListCase kLists[] = {
    {"effect panel echo type 1636", [] { EffectTypeList(true); }},
    {"effect panel reverb type 1637", [] { EffectTypeList(false); }},
    {"effect panel parameters 1635", [] { EffectParamList(); }},
    {"MUSIC band type", [] { PageTypeCombo(PAGE_MUSIC); }},
    {"MIC band type", [] { PageTypeCombo(PAGE_MIC); }},
    {"CENTER band type", [] { PageTypeCombo(PAGE_CENTER); }},
    {"SUB band type", [] { PageTypeCombo(PAGE_SUB); }},
    {"MAIN band type", [] { PageTypeCombo(PAGE_MAIN); }},
    {"MUSIC feedback 1760", [] { PageFeedbackCombo(PAGE_MUSIC); }},
    {"MIC feedback 1760", [] { PageFeedbackCombo(PAGE_MIC); }},
    {"CENTER feedback 1760", [] { PageFeedbackCombo(PAGE_CENTER); }},
    {"SUB feedback 1760", [] { PageFeedbackCombo(PAGE_SUB); }},
    {"MAIN feedback 1760", [] { PageFeedbackCombo(PAGE_MAIN); }},
    {"preset editor's preset", [] { EditorSelector(); }},
    {"preset editor's echo type", [] { EditorTypeList(true); }},
    {"preset editor's reverb type", [] { EditorTypeList(false); }},
    {"preset editor's parameters", [] { EditorParamList(); }},
    {"device settings lists", [] { SettingsLists(); }},
    {"crossover filter types", [] { CrossoverTypeList(); }},
    {"memory manager's memories", [] { MemoryList(false); }},
    {"memory manager's presets", [] { MemoryList(true); }},
    {"older memory manager's memories", [] { OldMemoryList(); }},
};

class MouseChoice : public ::testing::TestWithParam<ListCase> { };

TEST_P(MouseChoice, IsTaken)
{
    GetParam().choose();
}

INSTANTIATE_TEST_SUITE_P(EveryList, MouseChoice, ::testing::ValuesIn(kLists),
                         [](const ::testing::TestParamInfo<ListCase>& i) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so
                             // "preset editor's preset" becomes "preset_editor_s_preset". Two
                             // descriptions must not become equal this way, because the names in a
                             // suite have to be unique. The cast keeps isalnum away from negative
                             // characters, for which it is undefined.
                             for (const char* c = i.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
