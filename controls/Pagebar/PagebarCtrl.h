// Older four-tab build of the page bar (MUSIC, MIC, CENTER, SUB). Same
// behaviour as the five-tab bar; no dialog hosts it.
#pragma once

#include "PageTabBar.h"

class CPagebarCtrl : public PageTabBar {
    Q_OBJECT
public:
    explicit CPagebarCtrl(QWidget* parent = nullptr);

    static const ax::ModuleIdentity& moduleIdentity();
    // The module's page: "Type" and "Language" edits bound to the properties.
    static ax::PropertyPage* newPropertyPage(QWidget* parent);

    // Picture id shown for (btntype, ctrllang); 0 when nothing is drawn.
    static int pictureId(std::int32_t btntype, std::int32_t ctrllang);
    // Tab under a press at p, 0 for none.
    static int tabAt(QPoint p);

protected:
    ax::PropertyPage* createPropertyPage(QWidget* parent) override { return newPropertyPage(parent); }
    int pictureFor(std::int32_t btntype, std::int32_t ctrllang) const override
    {
        return pictureId(btntype, ctrllang);
    }
    int tabFor(QPoint p) const override { return tabAt(p); }
    QImage picture(int id) const override;
};
