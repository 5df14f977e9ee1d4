// The tabbed sheet: pages built on first show, the order of the hooks on a
// page change, a page that keeps the focus, a page that refuses to become
// active, and a page that ends the whole sheet from its hook, also while the
// sheet is running modally.
#include "ModalDialogs.h"
#include "PropertySheet.h"
#include "../app/ShellTestSupport.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records the hook calls of three test pages in one shared log and compares it with the order
// expected from the sheet. The Sheet helper empties the log and adds pages a, b and c; showing the
// sheet or running it modally then activates the start page. Tests usually clear the log again
// just before the step they examine, so that the comparison covers that step alone. The killActive
// and setActive members of a page decide its answers, which lets a test refuse a change or end the
// sheet from inside a hook.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

class Page : public plat::PropertyPage {
public:
    Page(const char* name) : PropertyPage(QString::fromLatin1(name)), m_name(name) { }
    void OnInitDialog() override
    {
        Calls().push_back(m_name + ".init");
        // Stays null until the page is built. The page is its parent and deletes it.
        control = new QWidget(this);
    }
    QWidget* control = nullptr;
    bool OnSetActive() override
    {
        Calls().push_back(m_name + ".set");
        // The call is logged before the function runs, so a refusal still shows as ".set". With no
        // function assigned, the page accepts.
        return setActive ? setActive() : true;
    }
    bool OnKillActive() override
    {
        Calls().push_back(m_name + ".kill");
        return killActive;
    }
    std::function<bool()> setActive;
    bool killActive = true;

private:
    std::string m_name;
};

// Qt needs its application object before a widget is constructed.
struct AppFirst {
    AppFirst() { EnsureQtApp(); }
};

struct Sheet {
    Sheet(int start = 0) : sheet(QStringLiteral("Caption"), nullptr, start)
    {
        Calls().clear();
        const char* names[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            pages[i] = new Page(names[i]);
            sheet.AddPage(pages[i]);
        }
    }
    // Members are constructed in declaration order, so this one must stay ahead of the sheet.
    AppFirst app;
    plat::PropertySheet sheet;
    Page* pages[3];
};

using Calls_ = std::vector<std::string>;

TEST(PropertySheet, PagesAreBuiltOnFirstShowInTheirOrder)
{
    Sheet s;
    EXPECT_EQ(s.sheet.windowTitle(), QStringLiteral("Caption"));
    ASSERT_EQ(s.sheet.PageCount(), 3);
    EXPECT_EQ(s.sheet.TabBar()->tabText(1), QStringLiteral("b"));
    EXPECT_TRUE(Calls().empty()) << "nothing is built before the sheet shows";

    s.sheet.show();
    EXPECT_EQ(Calls(), (Calls_{"a.init", "a.set"}));
    EXPECT_TRUE(s.pages[0]->IsCreated());
    EXPECT_FALSE(s.pages[1]->IsCreated());
    // Qt does not show a child by itself when it is added to an already visible parent, so late
    // building could leave the control hidden.
    EXPECT_TRUE(s.pages[0]->control->isVisible()) << "built while the sheet was being shown";

    Calls().clear();
    s.sheet.TabBar()->setCurrentIndex(2);
    // The page being left is asked before the new one is built.
    EXPECT_EQ(Calls(), (Calls_{"a.kill", "c.init", "c.set"}));
    EXPECT_EQ(s.sheet.ActiveIndex(), 2);
    EXPECT_TRUE(s.pages[2]->control->isVisible());

    // Back to a page already built: no second build.
    Calls().clear();
    EXPECT_TRUE(s.sheet.SetActivePage(0));
    // A change made in code runs the same hooks as a tab click and moves the tab row as well.
    EXPECT_EQ(Calls(), (Calls_{"c.kill", "a.set"}));
    EXPECT_EQ(s.sheet.TabBar()->currentIndex(), 0);
}

TEST(PropertySheet, StartPageIsTheFirstShown)
{
    Sheet s(1);
    s.sheet.show();
    EXPECT_EQ(Calls(), (Calls_{"b.init", "b.set"}));
    EXPECT_EQ(s.sheet.ActiveIndex(), 1);
    EXPECT_EQ(s.sheet.TabBar()->currentIndex(), 1);
}

TEST(PropertySheet, VetoesKeepThePreviousPage)
{
    struct Case {
        const char* what;
        bool killActive;
        bool setActive;
        Calls_ calls;
    };
    // A refusal by page a stops the change before b is built. A refusal by b comes after its init
    // and set, and a stays active without a second "a.set".
    const Case cases[] = {
        {"current page keeps the focus", false, true, {"a.kill"}},
        {"new page refuses", true, false, {"a.kill", "b.init", "b.set"}},
    };
    for (const Case& c : cases) {
        // A new sheet per case, because a page b already built would no longer log "b.init".
        Sheet s;
        s.sheet.show();
        s.pages[0]->killActive = c.killActive;
        s.pages[1]->setActive = [&c] { return c.setActive; };
        Calls().clear();
        s.sheet.TabBar()->setCurrentIndex(1);
        EXPECT_EQ(Calls(), c.calls) << c.what;
        EXPECT_EQ(s.sheet.ActiveIndex(), 0) << c.what;
        EXPECT_EQ(s.sheet.TabBar()->currentIndex(), 0) << c.what << ": the tab row shows the page kept";
        EXPECT_FALSE(s.sheet.IsEnded()) << c.what;
    }
}

TEST(PropertySheet, OkAsksTheActivePageFirst)
{
    Sheet s;
    s.sheet.show();
    s.pages[0]->killActive = false;
    // The button goes through OnKillActive: false leaves the sheet open, and the same click ends
    // it once the page agrees.
    s.sheet.Buttons()->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(s.sheet.IsEnded());
    s.pages[0]->killActive = true;
    s.sheet.Buttons()->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(s.sheet.IsEnded());
    EXPECT_EQ(s.sheet.Result(), plat::DlgOk);
}

TEST(PropertySheet, PageThatEndsTheSheetClosesTheModalLoop)
{
    Sheet s;
    s.pages[2]->setActive = [&s] {
        s.sheet.EndDialog(plat::DlgCancel);
        // The sheet has already ended when this false is returned, so the page change must stop
        // there, with index 0 still active.
        return false;
    };
    // Clicks the guarded tab once the modal loop runs; the loop must end.
    QTimer::singleShot(0, [&s] { s.sheet.TabBar()->setCurrentIndex(2); });
    bool timedOut = false;
    QTimer::singleShot(5000, [&] {
        timedOut = true;
        s.sheet.done(QDialog::Rejected);
    });
    const int r = s.sheet.exec();
    // The result alone proves little, since the timeout also closes with Rejected; the flag tells
    // the two endings apart.
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_TRUE(s.sheet.IsEnded());
    EXPECT_EQ(s.sheet.ActiveIndex(), 0);
    // Nothing more runs on the closed sheet.
    Calls().clear();
    // An ended sheet refuses before asking the current page, so not even "a.kill" is logged.
    EXPECT_FALSE(s.sheet.SetActivePage(1));
    EXPECT_TRUE(Calls().empty());
}

TEST(PropertySheet, StartPageThatEndsTheSheetWhileShowing)
{
    Sheet s;
    // Page a is activated as part of showing the sheet, so the end is requested without any tab
    // change, and exec() must still return.
    s.pages[0]->setActive = [&s] {
        s.sheet.EndDialog(plat::DlgCancel);
        return false;
    };
    bool timedOut = false;
    QTimer::singleShot(5000, [&] {
        timedOut = true;
        s.sheet.done(QDialog::Rejected);
    });
    EXPECT_EQ(s.sheet.exec(), QDialog::Rejected);
    EXPECT_FALSE(timedOut) << "the modal loop ended by itself";
}

}  // namespace
