// The DSP property sheet: its caption in both languages, its four pages of
// its own in the order MIC, MUSIC, SUB, CENTER, each page's window made when
// its tab is first shown and the page reloaded from the data model every
// time its tab is shown.
#include "CDlgDSPConfig.h"

#include "CDlg1701Sub.h"
#include "CVxMICDoc.h"
#include "LinkGlobals.h"
#include "ModalDialogs.h"
#include "ShellTestSupport.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

class DspSheet : public ::testing::Test {
public:
    void SetUp() override
    {
        EnsureQtApp();
        // An empty registry: the pages take their controls straight from the
        // built modules.
        ASSERT_TRUE(m_reg.isValid());
        qputenv("SONVARA_CONTROL_REGISTRY", (m_reg.path() + "/controls.reg").toLocal8Bit());
        m_doc = std::make_unique<CVxMICDoc>();
        m_doc->m_data.InitData();
    }
    void TearDown() override
    {
        plat::SetModalDialogHook({});
        m_doc.reset();
        ver_lang = LANG_CHS;
        qunsetenv("SONVARA_CONTROL_REGISTRY");
    }

    CVxDATA& d() { return m_doc->m_data; }

    QTemporaryDir m_reg;
    std::unique_ptr<CVxMICDoc> m_doc;
};

TEST_F(DspSheet, CaptionFromTheStringTableInEitherLanguage)
{
    struct Case {
        APPLANG lang;
        const char* caption;
    };
    for (const Case& c : {Case{LANG_CHS, "DSP效果"}, Case{LANG_ENG, "DSPEffect"}}) {
        ver_lang = c.lang;
        QString seen;
        int firstTab = -1;
        plat::SetModalDialogHook([&](QDialog& dlg) {
            seen = dlg.windowTitle();
            if (auto* sheet = qobject_cast<CDlgDSPConfig*>(&dlg))
                firstTab = sheet->Tabs()->currentIndex();
            return plat::DlgOk;
        });
        EXPECT_EQ(RunDspConfigSheet(), plat::DlgOk);
        EXPECT_EQ(seen, QString::fromUtf8(c.caption));
        EXPECT_EQ(firstTab, 0);
    }
}

TEST_F(DspSheet, FourPagesOfItsOwnInOrderEachLoadedWhenItsTabIsShown)
{
    CDlgDSPConfig sheet(QStringLiteral("DSP"));
    ASSERT_EQ(sheet.Tabs()->count(), 4);
    const char* names[] = {"MIC", "MUSIC", "SUB", "CENTER"};
    const int dialogs[] = {295, 296, 299, 301};
    for (int tab = 0; tab < 4; ++tab) {
        EXPECT_EQ(sheet.Tabs()->tabText(tab), QString::fromLatin1(names[tab]));
        ASSERT_NE(sheet.Page(tab), nullptr);
        EXPECT_EQ(sheet.Page(tab)->DialogId(), dialogs[tab]);
    }
    // Only the first page's window exists before another tab is shown.
    EXPECT_TRUE(sheet.Page(0)->HasWindow());
    EXPECT_EQ(sheet.Page(0)->ActivationCount(), 1);
    for (int tab = 1; tab < 4; ++tab)
        EXPECT_FALSE(sheet.Page(tab)->HasWindow()) << tab;

    // The SUB tab shows the data model as it is when the tab is shown.
    auto* sub = qobject_cast<CDlg1701Sub*>(sheet.Page(2));
    ASSERT_NE(sub, nullptr);
    d().sub_vol = -9;
    sheet.Tabs()->setCurrentIndex(2);
    EXPECT_TRUE(sub->HasWindow());
    EXPECT_EQ(sub->ActivationCount(), 1);
    EXPECT_EQ(sub->findChild<QLineEdit*>(QStringLiteral("1546"))->text(), QStringLiteral("-9dB"));
    d().sub_vol = 4;
    sheet.Tabs()->setCurrentIndex(3);
    EXPECT_TRUE(sheet.Page(3)->HasWindow());
    sheet.Tabs()->setCurrentIndex(2);
    EXPECT_EQ(sub->ActivationCount(), 2);
    EXPECT_EQ(sub->findChild<QLineEdit*>(QStringLiteral("1546"))->text(), QStringLiteral("4dB"));

    // Edits in the sheet's page go into the data model.
    sub->OnClickInDelay(0, 77);
    EXPECT_EQ(d().sub_delay, 77);

    // The first page shown can be chosen.
    CDlgDSPConfig second(QStringLiteral("DSP"), nullptr, 3);
    EXPECT_EQ(second.Tabs()->currentIndex(), 3);
    EXPECT_TRUE(second.Page(3)->HasWindow());
    EXPECT_FALSE(second.Page(0)->HasWindow());
    EXPECT_NE(second.Page(2), sheet.Page(2));
}

}  // namespace
