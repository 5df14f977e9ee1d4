#include "CTabViewCtrl.h"

#include "ChannelPages.h"

#include <QMouseEvent>
#include <QTabBar>

namespace {

// The pages sit this far below the container's top, under the tab row.
constexpr int kPageTop = 100;

}  // namespace

CTabViewCtrl::CTabViewCtrl(QWidget* parent, const ChannelPageMaker& make)
    : QWidget(parent), m_tabBar(new QTabBar(this))
{
    setObjectName(QString::number(IDC_TAB_CONTAINER));
    m_tabBar->setObjectName(QStringLiteral("tabRow"));
    m_tabBar->setDrawBase(false);
    m_tabBar->move(2, 2);
    // A click on the tab row moves its focused item; the container follows.
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int) { FollowFocusedItem(); });
    const ChannelPageMaker maker = make ? make : ChannelPageMaker(MakeProgramPage);
    for (int i = 0; i < PAGE_COUNT; ++i)
        m_pages[i] = MakeChannelPage(i, maker);
}

CTabViewCtrl::~CTabViewCtrl()
{
    // In array order.
    for (auto& page : m_pages)
        page.reset();
}

void CTabViewCtrl::InsertTabItems(const QStringList& items)
{
    for (const QString& text : items)
        m_tabBar->addTab(text);
    m_tabBar->adjustSize();
}

CChannelPage* CTabViewCtrl::Page(int index) const
{
    return index >= 0 && index < PAGE_COUNT ? m_pages[index].get() : nullptr;
}

bool CTabViewCtrl::CreatePages()
{
    m_current = 0;
    for (int i = 0; i < PAGE_COUNT; ++i) {
        CChannelPage* page = m_pages[i].get();
        if (page && (i == 0 || !page->WindowCanWait()))
            page->CreatePage(this);
    }
    bool result = true;
    for (int i = 0; i < PAGE_COUNT; ++i) {
        CChannelPage* page = m_pages[i].get();
        const bool exists = page && (page->HasWindow() || (i != 0 && page->WindowCanWait()));
        if (i == 0) {
            if (exists && result)
                page->show();
            else
                result = false;
        } else if (exists) {
            if (page->HasWindow())
                page->hide();
        } else {
            result = false;
        }
    }
    LayoutPages();
    return result;
}

QRect CTabViewCtrl::PageRect() const
{
    // Tab item 0 gives the left edge; without items the row starts at its own left.
    const QRect item0 = m_tabBar->count() > 0 ? m_tabBar->tabRect(0).translated(m_tabBar->pos())
                                              : QRect(m_tabBar->pos(), QSize());
    const int left = item0.left();
    return QRect(left, kPageTop, width() - left - 1, height() - kPageTop - 1);
}

void CTabViewCtrl::LayoutPages()
{
    const QRect r = PageRect();
    CChannelPage* first = m_pages[0].get();
    if (first && first->HasWindow()) {
        first->setGeometry(r);
        first->raise();
        first->show();
        first->OnSetActive();
    }
    for (int i = 1; i < PAGE_COUNT; ++i) {
        CChannelPage* page = m_pages[i].get();
        if (page && page->HasWindow()) {
            page->setGeometry(r);
            page->hide();
        }
    }
}

void CTabViewCtrl::SelectPage(int index)
{
    // Callers pass 0..4; anything else has no page to show.
    CChannelPage* next = Page(index);
    if (!next || !EnsureWindow(next))
        return;
    next->OnSetActive();
    if (CChannelPage* cur = Page(m_current))
        cur->hide();
    m_current = index;
    if (index < m_tabBar->count())
        m_tabBar->setCurrentIndex(index);
    next->show();
    next->setFocus();
}

void CTabViewCtrl::RefreshCurrentPage()
{
    if (CChannelPage* cur = Page(m_current); cur && cur->HasWindow())
        cur->OnSetActive();
}

void CTabViewCtrl::FollowFocusedItem()
{
    const int focused = m_tabBar->currentIndex();
    if (focused < 0 || focused == m_current)
        return;
    CChannelPage* next = Page(focused);
    if (!next || !EnsureWindow(next))
        return;
    if (CChannelPage* cur = Page(m_current))
        cur->hide();
    m_current = focused;
    next->OnSetActive();
    next->show();
    next->setFocus();
}

bool CTabViewCtrl::EnsureWindow(CChannelPage* page)
{
    if (page->HasWindow())
        return true;
    if (!page->WindowCanWait() || !page->CreatePage(this))
        return false;
    page->setGeometry(PageRect());
    return true;
}

void CTabViewCtrl::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    FollowFocusedItem();
}

void CTabViewCtrl::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Keep the pages on the container's area without reloading them.
    const QRect r = PageRect();
    for (auto& page : m_pages) {
        if (page && page->HasWindow())
            page->setGeometry(r);
    }
}
