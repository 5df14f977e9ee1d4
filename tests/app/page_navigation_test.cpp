// Reaching every channel page with the mouse: in the running program, a
// press on each of the five tab zones of the shown page's own tab bar shows
// that page, from each of the five pages.
#include "program_pages.h"

#include "ChannelPageTable.h"
#include "activex/ActiveXControl.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Zone {
    int tab;  // tab number the zone stands for
    int y;    // a point inside it, in the tab bar's coordinates
};

// Top to bottom: MUSIC, MIC, MAIN, CENTER, SUB.
constexpr Zone kZones[] = {{1, 65}, {2, 132}, {5, 197}, {3, 262}, {4, 322}};

class PageNavigation : public flowtest::ProgramPages { };

TEST_F(PageNavigation, EveryTabZoneFromEveryPageShowsItsPage)
{
    for (int from = 0; from < PAGE_COUNT; ++from) {
        for (const Zone& z : kZones) {
            SCOPED_TRACE(testing::Message() << "from page " << from << ", tab " << z.tab);
            box->SelectPage(from);
            ASSERT_EQ(box->CurrentPage(), from);
            CChannelPage* page = box->Page(from);
            QWidget* bar = page->findChild<QWidget*>(QString::number(PageSpecOf(from)->tabBarId));
            ASSERT_NE(bar, nullptr);
            ASSERT_TRUE(bar->isVisible());
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(20, z.y));
            QApplication::processEvents();
            const int want = z.tab - 1;
            EXPECT_EQ(box->CurrentPage(), want);
            for (int i = 0; i < PAGE_COUNT; ++i)
                EXPECT_EQ(box->Page(i)->isVisible(), i == want) << "page " << i;
        }
    }
}

// Every page the container holds is a channel page with its own tab bar,
// highlighting its own tab, once shown.
TEST_F(PageNavigation, EveryPageCarriesItsTabBar)
{
    for (int i = 0; i < PAGE_COUNT; ++i) {
        SCOPED_TRACE(i);
        const ChannelPageSpec* spec = PageSpecOf(i);
        box->SelectPage(i);
        EXPECT_EQ(box->Page(i)->DialogId(), spec->dialogId);
        auto* bar = box->Page(i)->findChild<ax::ActiveXControl*>(QString::number(spec->tabBarId));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getProperty(1).toInt(), spec->tabNumber);
    }
}

}  // namespace
