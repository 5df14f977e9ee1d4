#include "Pagebar2Ctrl.h"

#include "TabBarArt.h"

CPagebar2Ctrl::CPagebar2Ctrl(QWidget* parent) : PageTabBar(moduleIdentity(), parent)
{
    resetState();
    setModifiedFlag(false);
}

int CPagebar2Ctrl::pictureId(std::int32_t btntype, std::int32_t ctrllang)
{
    if (btntype == 0)
        return 0;
    const bool english = ctrllang != 0;
    switch (btntype) {
    case 2: return english ? 213 : 212;
    case 3: return english ? 211 : 210;
    case 4: return english ? 209 : 216;
    case 5: return 217;
    default: return english ? 215 : 214;
    }
}

int CPagebar2Ctrl::tabAt(QPoint p)
{
    const int x = p.x(), y = p.y();
    if (!(x > 10 && x < 35))
        return 0;
    if (y > 30 && y < 100)
        return 1;
    if (y > 100 && y < 165)
        return 2;
    if (y > 165 && y < 230)
        return 5;
    if (y > 230 && y < 295)
        return 3;
    if (y > 295 && y < 350)
        return 4;
    return 0;
}

QImage CPagebar2Ctrl::picture(int id) const
{
    return tabbarart::pagebar2Picture(id);
}
