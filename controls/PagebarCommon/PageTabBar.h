// What both page bars share: `btntype` and `ctrllang` choose the picture, a
// press on a tab fires ClickIn(btntype, tab). Each bar states its own
// picture ids, tab zones and artwork.
#pragma once

#include "activex/ActiveXControl.h"

#include <QImage>

#include <cstdint>
#include <initializer_list>

class PageTabBar : public ax::ActiveXControl {
public:
    static constexpr int kDispBtntype = 1;
    static constexpr int kDispCtrllang = 2;
    static constexpr int kEventClickIn = 1;

    std::int32_t GetBtntype() const { return m_btntype; }
    void SetBtntype(std::int32_t v);
    std::int32_t GetCtrllang() const { return m_ctrllang; }
    void SetCtrllang(std::int32_t v);

    void pressAt(QPoint p);
    // What the control puts on screen: null when it draws nothing.
    QImage render() const;

protected:
    PageTabBar(const ax::ModuleIdentity& identity, QWidget* parent);

    // Picture id shown for (btntype, ctrllang); 0 when nothing is drawn.
    virtual int pictureFor(std::int32_t btntype, std::int32_t ctrllang) const = 0;
    // Tab under a press at p, 0 for none.
    virtual int tabFor(QPoint p) const = 0;
    virtual QImage picture(int id) const = 0;

    // The click zones both bars share: a strip from x 10 to 35 cut at y 30,
    // 100, 165, 230, 295 and 350; a press on a cut or outside hits nothing.
    // `tabs` names the tab of each zone from the top; a bar with fewer tabs
    // has fewer zones.
    static int zoneTab(QPoint p, std::initializer_list<int> tabs);

    void doPropExchange(ax::PropExchange& px) override;
    void onExchangeDone(ax::PropExchange::Mode mode) override;
    QSize defaultExtentPixels() const override { return {35, 388}; }
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    std::int32_t m_btntype = 0;
    std::int32_t m_ctrllang = 0;
};
