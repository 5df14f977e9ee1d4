/*
 * Holds the state and control flow that the page bars share. The two bound properties choose a
 * picture id through pictureFor, and render fetches that picture; a left press goes through tabFor
 * and fires the event on a hit, leaving the stored tab unchanged. The constructor only binds the
 * properties; derived constructors call resetState.
 */
#include "PageTabBar.h"

#include <QMouseEvent>
#include <QPainter>

#include <iterator>

PageTabBar::PageTabBar(const ax::ModuleIdentity& identity, QWidget* parent)
    : ax::ActiveXControl(identity, parent)
{
    bindLong(
        kDispBtntype, [this] { return m_btntype; }, [this](std::int32_t v) { SetBtntype(v); });
    bindLong(
        kDispCtrllang, [this] { return m_ctrllang; }, [this](std::int32_t v) { SetCtrllang(v); });
}

void PageTabBar::doPropExchange(ax::PropExchange& px)
{
    px.exLong("btntype", m_btntype, 1);
    px.exLong("ctrllang", m_ctrllang, 0);
}

void PageTabBar::onExchangeDone(ax::PropExchange::Mode)
{
    invalidateControl();
}

void PageTabBar::SetBtntype(std::int32_t v)
{
    m_btntype = v;
    setModified();
    invalidateControl();
}

void PageTabBar::SetCtrllang(std::int32_t v)
{
    m_ctrllang = v;
    setModified();
    invalidateControl();
}

int PageTabBar::zoneTab(QPoint p, std::initializer_list<int> tabs)
{
    static constexpr int kCuts[] = {30, 100, 165, 230, 295, 350};
    const int x = p.x(), y = p.y();
    // Both bounds are exclusive, so columns 11 to 34 respond.
    if (!(x > 10 && x < 35))
        return 0;
    int zone = 0;
    for (int tab : tabs) {
        // A zone needs a cut on either side, so six cuts serve at most five tabs and further
        // entries are ignored.
        if (zone + 1 >= static_cast<int>(std::size(kCuts)))
            break;
        // For tabs {1, 2, 3, 4}, y 120 fails 30 to 100, passes 100 to 165 and returns 2.
        if (y > kCuts[zone] && y < kCuts[zone + 1])
            return tab;
        ++zone;
    }
    return 0;
}

void PageTabBar::pressAt(QPoint p)
{
    const int tab = tabFor(p);
    if (tab != 0)
        fireEvent(kEventClickIn, {m_btntype, tab});
}

QImage PageTabBar::render() const
{
    const int id = pictureFor(m_btntype, m_ctrllang);
    return id == 0 ? QImage() : picture(id);
}

void PageTabBar::paintEvent(QPaintEvent*)
{
    paintFace(render());
}

void PageTabBar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        pressAt(e->position().toPoint());
    ax::ActiveXControl::mousePressEvent(e);
}
