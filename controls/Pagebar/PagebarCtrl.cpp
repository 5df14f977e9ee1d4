/*
 * Gives the shared tab bar its four-tab picture ids, tab order and artwork, which the base class
 * asks for when it handles a press or paints.
 */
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
    // Tab 1 and any unlisted value, negatives included, show the first tab highlighted.
    default: return english ? 212 : 207;
    }
}

int CPagebarCtrl::tabAt(QPoint p)
{
    return zoneTab(p, {1, 2, 3, 4});
}

QImage CPagebarCtrl::picture(int id) const
{
    return tabbarart::pagebarPicture(id);
}
