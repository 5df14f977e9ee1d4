// The page container: the tab control 1545 of the main view. It owns the five
// channel pages, creates their windows inside itself, keeps exactly one of
// them visible and switches between them. Its own tab row lies out of sight
// (the view moves it above the visible area); the pages switch through their
// own tab bars, which call SelectPage.
#pragma once

#include "ChannelPageBase.h"
#include "ShellParts.h"

#include <QWidget>
#include <array>
#include <memory>

class QTabBar;

enum : int {
    IDC_TAB_CONTAINER = 1545
};

class CTabViewCtrl : public QWidget, public PageContainerPart {
    Q_OBJECT
public:
    // Allocates the five pages (no windows yet), in the order MUSIC, MIC,
    // CENTER, SUB, MAIN, each from `make` (null: the program's own pages).
    explicit CTabViewCtrl(QWidget* parent = nullptr, const ChannelPageMaker& make = nullptr);
    ~CTabViewCtrl() override;

    QWidget* Widget() override { return this; }
    void InsertTabItems(const QStringList& items) override;

    // Creates the page windows; true when all five exist. Page 0 is shown and
    // loaded, the others hidden. A page whose window can wait gets it the
    // first time it is shown: start-up builds only what it shows.
    bool CreatePages() override;
    // Places the pages below the tab row and loads page 0.
    void LayoutPages();
    // Shows page `index` (0..4), reloading it first.
    void SelectPage(int index) override;
    // Makes the visible page reload itself.
    void RefreshCurrentPage() override;

    int CurrentPage() const { return m_current; }
    int PageCount() const { return PAGE_COUNT; }
    // Page `index`, or null (no such index, or its allocation failed).
    CChannelPage* Page(int index) const;
    QTabBar* TabBar() const { return m_tabBar; }
    // The rectangle every page occupies, in the container's coordinates.
    QRect PageRect() const;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Follows the tab row's focused item when it differs from the page shown.
    void FollowFocusedItem();
    // Makes the window of a page that waited for its first showing, in its
    // place and hidden; false when the page has no window.
    bool EnsureWindow(CChannelPage* page);

    QTabBar* m_tabBar;
    int m_current = 0;
    std::array<std::unique_ptr<CChannelPage>, PAGE_COUNT> m_pages;
};
