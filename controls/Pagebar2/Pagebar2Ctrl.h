// Five-tab page bar at the left edge of each channel page. The host sets
// `btntype` to its own tab; a click on a tab fires ClickIn(btntype, tab) and
// leaves the switching to the host.
#pragma once

#include "PageTabBar.h"

class CPagebar2Ctrl : public PageTabBar {
    Q_OBJECT
public:
    explicit CPagebar2Ctrl(QWidget* parent = nullptr);

    static const ax::ModuleIdentity& moduleIdentity();

    // Picture id shown for (btntype, ctrllang); 0 when nothing is drawn.
    static int pictureId(std::int32_t btntype, std::int32_t ctrllang);
    // Tab under a press at p, 0 for none.
    static int tabAt(QPoint p);

protected:
    int pictureFor(std::int32_t btntype, std::int32_t ctrllang) const override
    {
        return pictureId(btntype, ctrllang);
    }
    int tabFor(QPoint p) const override { return tabAt(p); }
    QImage picture(int id) const override;
};
