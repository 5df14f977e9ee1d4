// The page container: which page is visible and loaded after creation, page
// switches and reloads in their order, missing page windows, and the
// container inside the running program.
#include "flow_harness.h"
#include "program_pages.h"

#include "CTabViewCtrl.h"

#include <QMouseEvent>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

using flowtest::App;

// What a page saw when it was asked to reload.
struct Activation {
    int page;
    bool visibleThen;         // the page itself
    int currentThen;          // the container's current page at that moment
    bool currentVisibleThen;  // the page shown before the switch
};

std::vector<Activation> g_log;

// A channel page that writes every activation into g_log.
class RecordingPage : public CPlainChannelPage {
public:
    RecordingPage(int index, bool initOk) : CPlainChannelPage(index), m_initOk(initOk) { }
    bool OnSetActive() override
    {
        auto* box = qobject_cast<CTabViewCtrl*>(parentWidget());
        int cur = box ? box->CurrentPage() : -1;
        bool curVisible = box && box->Page(cur) && box->Page(cur)->isVisible();
        g_log.push_back({Index(), isVisible(), cur, curVisible});
        return CPlainChannelPage::OnSetActive();
    }

protected:
    bool OnInitDialog() override { return m_initOk; }

private:
    bool m_initOk;
};

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        g_log.clear();
        host = std::make_unique<QWidget>();
        host->resize(1024, 910);
    }
    void TearDown() override
    {
        box.reset();
        host.reset();
    }
    // A container as the view makes it: 1024 x 910 with the four tab items.
    void Make()
    {
        box = std::make_unique<CTabViewCtrl>(
            host.get(), [this](int i) { return std::make_unique<RecordingPage>(i, i != failingPage); });
        box->setGeometry(0, 0, 1024, 910);
        box->InsertTabItems({"MIC", "MUSIC", "CENTER", "SUB"});
        host->show();
    }
    std::vector<int> Visible() const
    {
        std::vector<int> v;
        for (int i = 0; i < PAGE_COUNT; ++i) {
            if (box->Page(i)->isVisible())
                v.push_back(i);
        }
        return v;
    }
    std::vector<int> Loads() const
    {
        std::vector<int> v;
        for (const Activation& a : g_log)
            v.push_back(a.page);
        return v;
    }

    std::unique_ptr<QWidget> host;
    std::unique_ptr<CTabViewCtrl> box;
    int failingPage = -1;  // the page whose window cannot be made
};

TEST_F(ContainerTest, PagesInChannelOrderWithTheirDialogIds)
{
    Make();
    const int ids[PAGE_COUNT] = {296, 295, 301, 299, 339};
    for (int i = 0; i < PAGE_COUNT; ++i) {
        ASSERT_NE(box->Page(i), nullptr);
        EXPECT_EQ(box->Page(i)->objectName(), QString::number(ids[i])) << i;
        EXPECT_FALSE(box->Page(i)->HasWindow()) << "no window before CreatePages";
    }
    EXPECT_EQ(box->objectName(), "1545");
    EXPECT_EQ(box->Page(5), nullptr);
    EXPECT_EQ(box->Page(-1), nullptr);
}

TEST_F(ContainerTest, CreatePagesShowsAndLoadsMusicOnce)
{
    Make();
    ASSERT_TRUE(box->CreatePages());
    EXPECT_EQ(box->CurrentPage(), PAGE_MUSIC);
    EXPECT_EQ(Visible(), std::vector<int>{0});
    EXPECT_EQ(Loads(), std::vector<int>{0});
    // Every page covers the area below the tab row.
    const QRect r = box->PageRect();
    EXPECT_EQ(r.top(), 100);
    EXPECT_EQ(r.height(), 910 - 101);
    EXPECT_EQ(r.left() + r.width(), 1024 - 1);
    for (int i = 0; i < PAGE_COUNT; ++i) {
        EXPECT_EQ(box->Page(i)->geometry(), r) << i;
        EXPECT_EQ(box->Page(i)->parentWidget(), box.get()) << i;
    }
}

TEST_F(ContainerTest, SelectPageReloadsWhileHiddenThenSwaps)
{
    Make();
    ASSERT_TRUE(box->CreatePages());
    g_log.clear();
    box->SelectPage(PAGE_SUB);
    ASSERT_EQ(g_log.size(), 1u);
    // Loaded first, while still hidden and while MUSIC was still the one shown.
    EXPECT_EQ(g_log[0].page, PAGE_SUB);
    EXPECT_FALSE(g_log[0].visibleThen);
    EXPECT_EQ(g_log[0].currentThen, PAGE_MUSIC);
    EXPECT_TRUE(g_log[0].currentVisibleThen);
    EXPECT_EQ(box->CurrentPage(), PAGE_SUB);
    EXPECT_EQ(Visible(), std::vector<int>{PAGE_SUB});
    EXPECT_EQ(box->TabBar()->currentIndex(), PAGE_SUB);
}

struct SelectCase {
    const char* name;
    std::vector<int> selects;  // SelectPage calls after CreatePages
    int refreshes;             // RefreshCurrentPage calls after them
    std::vector<int> loads;    // pages reloaded, in order
    int visible;
    int tabItem;  // focused item of the hidden tab row
};

class SelectTable : public ContainerTest, public ::testing::WithParamInterface<SelectCase> { };

TEST_P(SelectTable, LoadsAndShowsTheRightPage)
{
    const SelectCase& c = GetParam();
    Make();
    ASSERT_TRUE(box->CreatePages());
    g_log.clear();
    for (int i : c.selects)
        box->SelectPage(i);
    for (int i = 0; i < c.refreshes; ++i)
        box->RefreshCurrentPage();
    EXPECT_EQ(Loads(), c.loads);
    EXPECT_EQ(Visible(), std::vector<int>{c.visible});
    EXPECT_EQ(box->CurrentPage(), c.visible);
    EXPECT_EQ(box->TabBar()->currentIndex(), c.tabItem);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectTable,
                         ::testing::Values(
                             // MAIN has no tab item: the hidden row keeps its focus.
                             SelectCase{"MainLeavesTabFocus", {4}, 0, {4}, 4, 0},
                             SelectCase{"MicThenMain", {1, 4}, 0, {1, 4}, 4, 1},
                             // Selecting the current page reloads it and changes nothing else.
                             SelectCase{"SameIndexReloads", {2, 2}, 0, {2, 2}, 2, 2},
                             SelectCase{"MusicAgain", {0}, 0, {0}, 0, 0},
                             // A refresh reloads only the visible page.
                             SelectCase{"RefreshSub", {3}, 1, {3, 3}, 3, 3},
                             SelectCase{"RefreshTwice", {}, 2, {0, 0}, 0, 0},
                             // Nothing outside 0..4 is shown.
                             SelectCase{"OutOfRangeIgnored", {1, 7, -1}, 0, {1}, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContainerTest, RefreshBeforeAnyWindowDoesNothing)
{
    Make();
    box->RefreshCurrentPage();
    box->SelectPage(2);
    EXPECT_TRUE(g_log.empty());
}

class MissingWindow : public ContainerTest, public ::testing::WithParamInterface<int> { };

TEST_P(MissingWindow, CreatePagesReportsFalse)
{
    const int failing = GetParam();
    failingPage = failing;
    Make();
    EXPECT_FALSE(box->CreatePages());
    EXPECT_FALSE(box->Page(failing)->HasWindow());
    // The pages that exist are still laid out; only page 0 may be visible.
    for (int i = 1; i < PAGE_COUNT; ++i)
        EXPECT_FALSE(box->Page(i)->isVisible()) << i;
    EXPECT_EQ(box->Page(0)->isVisible(), failing != 0);
}

INSTANTIATE_TEST_SUITE_P(EachPage, MissingWindow, ::testing::Values(0, 1, 2, 3, 4));

TEST_F(ContainerTest, ClickOnTabRowSwitchesToThatIndex)
{
    Make();
    ASSERT_TRUE(box->CreatePages());
    g_log.clear();
    QTabBar* row = box->TabBar();
    const QPoint at = row->tabRect(2).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, row->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(row, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, row->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(row, &release);
    EXPECT_EQ(box->CurrentPage(), 2);
    EXPECT_EQ(Visible(), std::vector<int>{2});
    EXPECT_EQ(Loads(), std::vector<int>{2});
    // A click on the container's own edge with the row's focus on the shown
    // page changes nothing.
    const QPoint edge(1023, 905);
    QMouseEvent edgePress(QEvent::MouseButtonPress, edge, box->mapToGlobal(edge), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.get(), &edgePress);
    EXPECT_EQ(Loads(), std::vector<int>{2});
}

TEST_F(ContainerTest, DeletedWithItsPages)
{
    Make();
    ASSERT_TRUE(box->CreatePages());
    QPointer<CChannelPage> pages[PAGE_COUNT];
    for (int i = 0; i < PAGE_COUNT; ++i)
        pages[i] = box->Page(i);
    box.reset();
    for (int i = 0; i < PAGE_COUNT; ++i)
        EXPECT_TRUE(pages[i].isNull()) << i;
}

// Inside the program: the view creates the container at start-up.
class ContainerInProgram : public flowtest::ProgramPages { };

TEST_F(ContainerInProgram, MusicPageVisibleAndLoadedOnceAtStart)
{
    EXPECT_EQ(box->geometry(), QRect(-1, -99, 1024, 910));
    EXPECT_EQ(box->CurrentPage(), PAGE_MUSIC);
    EXPECT_TRUE(box->Page(PAGE_MUSIC)->isVisible());
    EXPECT_EQ(box->Page(PAGE_MUSIC)->ActivationCount(), 1);
    for (int i = 1; i < PAGE_COUNT; ++i) {
        EXPECT_FALSE(box->Page(i)->isVisible()) << i;
        EXPECT_EQ(box->Page(i)->ActivationCount(), 0) << i;
    }
    // The page's top edge meets the view one pixel down.
    EXPECT_EQ(box->Page(PAGE_MUSIC)->mapTo(run.view(), QPoint(0, 0)).y(), 1);
    // The pages reach the container through the main view.
    run.view()->PageContainer()->SelectPage(PAGE_CENTER);
    EXPECT_EQ(box->CurrentPage(), PAGE_CENTER);
}

// Start-up builds only the page it shows; each other page is built the first
// time it is shown and then reloads, shows and sits exactly as if it had been
// built at start-up.
TEST_F(ContainerInProgram, HiddenPagesAreBuiltWhenFirstShown)
{
    EXPECT_TRUE(box->Page(PAGE_MUSIC)->HasWindow());
    for (int i = 1; i < PAGE_COUNT; ++i)
        EXPECT_FALSE(box->Page(i)->HasWindow()) << i;

    for (int i : {PAGE_SUB, PAGE_MIC, PAGE_MAIN, PAGE_CENTER}) {
        SCOPED_TRACE(i);
        box->SelectPage(i);
        CChannelPage* page = box->Page(i);
        EXPECT_TRUE(page->HasWindow());
        EXPECT_EQ(box->CurrentPage(), i);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(page->ActivationCount(), 1);
        EXPECT_EQ(page->parentWidget(), box);
        EXPECT_EQ(page->geometry(), box->PageRect());
        for (int k = 0; k < PAGE_COUNT; ++k)
            EXPECT_EQ(box->Page(k)->isVisible(), k == i) << k;
    }
    // Shown again: the same window, reloaded once more.
    QWidget* center = box->Page(PAGE_CENTER);
    box->SelectPage(PAGE_MUSIC);
    box->SelectPage(PAGE_CENTER);
    EXPECT_EQ(box->Page(PAGE_CENTER), center);
    EXPECT_EQ(box->Page(PAGE_CENTER)->ActivationCount(), 2);
}

}  // namespace
