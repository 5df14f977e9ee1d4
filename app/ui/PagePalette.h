// The colours of the channel pages and the effect panel, named once: each
// kind of control they paint by palette gets its look here.
#pragma once

#include <QColor>

class QWidget;

// The pages' and the panel's dark blue ground.
inline const QColor kPageGround(26, 50, 77);
// The grey-blue ground of the effect list and the sub page's phase box.
inline const QColor kPageListGround(116, 124, 149);

enum class PageLook {
    Edit,          // a value edit of a page: white on the ground, grey when locked
    Combo,         // a page's type or feedback list, darker when locked
    Label,         // white text on what lies under it
    BypassLabel,   // light text on its own near-black ground
    PhaseBox,      // white caption on grey-blue; the platform's white box
    PanelControl,  // a control of the effect panel: white on the ground
    PanelList,     // the effect panel's list: black on grey-blue
};

// Gives `w` the colours of `look` over its own palette.
void SetPageLook(QWidget* w, PageLook look);
