// Older four-tab page bar: click zones, pictures and its bound property page.
#include "PagebarCtrl.h"
#include "TabBarArt.h"

#include "activex/AxDialogs.h"

#include "QtTestApp.h"
#include "TestArtifacts.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the bar as a widget, its static picture table and the property page that edits it. A
// click must report the tab shown now together with the tab clicked, with the zones numbered 1 to
// 4 from top to bottom. The pictures come from tabbarart by id, so they are probed without a
// widget. The page is driven through loadFrom and applyTo, with the text fields in between
// standing for the user's input.
QApplication& app()
{
    return testsupport::qtTestApp("pagebar_test");
}

using testsupport::artifactDir;

class Pagebar : public ::testing::Test {
protected:
    void SetUp() override { app(); }
};

TEST_F(Pagebar, DefaultsAndStreamSize)
{
    CPagebarCtrl c;
    EXPECT_EQ(c.GetBtntype(), 1);
    EXPECT_EQ(c.GetCtrllang(), 0);
    const QByteArray s = c.saveStream();
    EXPECT_EQ(s.size(), 28);
    CPagebarCtrl d;
    // Moves d away from the defaults first. Without this, a load that did nothing would also pass.
    d.SetBtntype(4);
    d.SetCtrllang(1);
    ASSERT_EQ(d.loadStream(s), ax::S_OK);
    EXPECT_EQ(d.GetBtntype(), 1);
    EXPECT_EQ(d.GetCtrllang(), 0);
    EXPECT_EQ(d.saveStream(), s);
}

// The points at y 60, 130, 200 and 260 hit the four tabs; y 320 lies below the last one, and the
// other misses are gaps or side margins. A press alone fires the event, so no release is sent.
TEST_F(Pagebar, FourClickZones)
{
    const std::pair<QPoint, int> cases[] = {{{20, 60}, 1},  {{20, 130}, 2}, {{20, 200}, 3}, {{20, 260}, 4},
                                            {{20, 320}, 0}, {{20, 100}, 0}, {{20, 230}, 0}, {{20, 295}, 0},
                                            {{10, 60}, 0},  {{35, 60}, 0}};
    for (const auto& [at, tab] : cases) {
        CPagebarCtrl c;
        c.resize(44, 349);
        c.SetBtntype(3);
        std::vector<QList<qint32>> events;
        c.advise([&](int, const QList<qint32>& args) { events.push_back(args); });
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), QPointF(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&c, &e);
        if (tab == 0) {
            EXPECT_TRUE(events.empty()) << at.x() << "," << at.y();
        } else {
            ASSERT_EQ(events.size(), 1u) << at.x() << "," << at.y();
            EXPECT_EQ(events[0], (QList<qint32>{3, tab}));
        }
    }
}

TEST_F(Pagebar, PictureTable)
{
    // Tabs above 4 take the picture of tab 1, as 5 and 9 show, while tab 0 has none and gives id
    // 0.
    const struct {
        int btntype, lang, id;
    } cases[] = {{1, 1, 212}, {2, 1, 211}, {3, 1, 210}, {4, 1, 209}, {1, 0, 207}, {2, 0, 206},
                 {3, 0, 205}, {4, 0, 208}, {5, 1, 212}, {9, 0, 207}, {0, 1, 0}};
    for (const auto& k : cases) {
        EXPECT_EQ(CPagebarCtrl::pictureId(k.btntype, k.lang), k.id) << k.btntype << "/" << k.lang;
        if (k.id == 0)
            continue;
        const QImage img = tabbarart::pagebarPicture(k.id);
        ASSERT_EQ(img.size(), QSize(44, 349)) << k.id;
        img.save(QStringLiteral("%1/pagebar_bitmap%2.png").arg(artifactDir()).arg(k.id));
    }
    // Purple highlight on the tab's own patch.
    const QImage sub = tabbarart::pagebarPicture(209);
    // Picture 209 belongs to tab 4, whose patch holds the point at y 240. The point at y 40 is on
    // tab 1 and must stay unlit.
    const QColor c(sub.pixel(12, 240));
    EXPECT_GT(c.blue(), c.green() + 40);
    EXPECT_GT(c.red(), c.green() + 20);
    const QColor music(sub.pixel(12, 40));
    EXPECT_LT(music.blue(), 90);
}

TEST_F(Pagebar, PropertyPageEditsBothPropertiesAsIntegers)
{
    CPagebarCtrl c;
    c.SetBtntype(2);
    c.SetCtrllang(1);
    std::unique_ptr<ax::PropertyPage> page(CPagebarCtrl::newPropertyPage(nullptr));
    page->loadFrom({&c});
    // The fields are found by object name, so these two strings must match the names the page
    // gives them.
    auto* type = page->findChild<QLineEdit*>(QStringLiteral("202"));
    auto* lang = page->findChild<QLineEdit*>(QStringLiteral("205"));
    ASSERT_NE(type, nullptr);
    ASSERT_NE(lang, nullptr);
    EXPECT_EQ(type->text(), QStringLiteral("2"));
    EXPECT_EQ(lang->text(), QStringLiteral("1"));
    type->setText(QStringLiteral("4"));
    lang->setText(QStringLiteral("0"));
    page->applyTo({&c});
    EXPECT_EQ(c.GetBtntype(), 4);
    EXPECT_EQ(c.GetCtrllang(), 0);
    // A field that holds no number leaves its property as it was.
    type->setText(QString());
    page->applyTo({&c});
    EXPECT_EQ(c.GetBtntype(), 4);
}

}  // namespace
