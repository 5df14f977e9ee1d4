#include "PagebarCtrl.h"

#include "TabBarArt.h"

CPagebarCtrl::CPagebarCtrl(QWidget* parent) : PageTabBar(moduleIdentity(), parent)
{
    resetState();
    setModifiedFlag(false);
}

int CPagebarCtrl::pictureId(std::int32_t btntype, std::int32_t ctrllang)
{
    if (btntype == 0)
        return 0;
    const bool english = ctrllang != 0;
    switch (btntype) {
    case 2: return english ? 211 : 206;
    case 3: return english ? 210 : 205;
    case 4: return english ? 209 : 208;
    default: return english ? 212 : 207;
    }
}

int CPagebarCtrl::tabAt(QPoint p)
{
    const int x = p.x(), y = p.y();
    if (!(x > 10 && x < 35))
        return 0;
    if (y > 30 && y < 100)
        return 1;
    if (y > 100 && y < 165)
        return 2;
    if (y > 165 && y < 230)
        return 3;
    if (y > 230 && y < 295)
        return 4;
    return 0;
}

QImage CPagebarCtrl::picture(int id) const
{
    return tabbarart::pagebarPicture(id);
}
