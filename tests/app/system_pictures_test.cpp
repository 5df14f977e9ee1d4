// The three pages of the system sheet in both languages: every visible text
// set and every control inside its page; the pictures go to the artifacts
// folder for review.
#include "system_harness.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

namespace {

using namespace systest;

// Opens the sheet afresh for each language and walks its three pages from a script that runs while
// the sheet is shown. The base's TearDown sets ver_lang back to LANG_CHS, so the English pass does
// not leak into later tests.
class SystemPictures : public SystemTest {
protected:
    // Without a unit m_unit stays null, so unit() and the helpers built on it must not be called
    // in these tests.
    void SetUp() override { Start(false); }
};

TEST_F(SystemPictures, PagesInBothLanguages)
{
    const QString dir = ArtifactsDir();
    for (APPLANG lang : {LANG_CHS, LANG_ENG}) {
        ver_lang = lang;
        data().sysman_ok = 1;
        OpenSheet([&](CDlgSystem& s) {
            EXPECT_EQ(s.windowTitle(), LangStr(1524));
            EXPECT_EQ(s.TabBar()->tabText(0), lang == LANG_ENG ? "IRDA" : S("红外线遥控编码"));
            for (int page = 0; page < 3; ++page) {
                SCOPED_TRACE(QStringLiteral("language %1 page %2").arg(lang).arg(page).toStdString());
                // A failed ASSERT leaves just this script: the sheet is still hidden and the loop
                // goes on to the next language.
                ASSERT_TRUE(s.SetActivePage(page));
                QWidget* p = s.Page(page);
                // Each page's buttons are on screen, the first page's too.
                for (int id :
                     page < 2 ? std::vector<int>{1175, 1176, 1257} : std::vector<int>{1395, 1404, 1415}) {
                    QWidget* b = p->findChild<QWidget*>(QString::number(id));
                    ASSERT_NE(b, nullptr);
                    EXPECT_TRUE(b->isVisible()) << id;
                }
                // Direct children only, because geometry() is relative to the parent: a control
                // inside a group box would be measured from the box, not from the page.
                for (QWidget* w : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (w->isHidden())
                        continue;
                    EXPECT_TRUE(p->rect().contains(w->geometry()))
                        << w->metaObject()->className() << " " << w->objectName().toStdString()
                        << " lies outside";
                    if (auto* l = qobject_cast<QLabel*>(w)) {
                        EXPECT_FALSE(l->text().isEmpty()) << "label " << l->objectName().toStdString();
                    }
                    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                        EXPECT_FALSE(b->text().isEmpty()) << "button " << b->objectName().toStdString();
                    }
                }
                // Page 0 in English becomes system_page0_en.png; with an empty folder name the
                // checks above still run.
                if (!dir.isEmpty())
                    s.grab().save(
                        QStringLiteral("%1/system_page%2_%3.png").arg(dir).arg(page).arg(lang ? "en" : "zh"));
            }
        });
    }
}

}  // namespace
