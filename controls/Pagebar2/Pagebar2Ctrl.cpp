/*
 * Supplies the shared tab bar with the five-tab picture ids, tab order and artwork, which its
 * press and paint code reaches through virtual calls.
 */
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
    // Tab 5 sits third from the top: y 200 gives 5, y 250 gives 3.
    return zoneTab(p, {1, 2, 5, 3, 4});
}

QImage CPagebar2Ctrl::picture(int id) const
{
    return tabbarart::pagebar2Picture(id);
}
