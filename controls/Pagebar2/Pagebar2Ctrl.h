// Five-tab page bar at the left edge of each channel page. The host sets
// `btntype` to its own tab; a click on a tab fires ClickIn(btntype, tab) and
// leaves the switching to the host.
#pragma once

#include "activex/ActiveXControl.h"

#include <QImage>

#include <cstdint>

class CPagebar2Ctrl : public ax::ActiveXControl {
    Q_OBJECT
public:
    static constexpr int kDispBtntype = 1;
    static constexpr int kDispCtrllang = 2;
    static constexpr int kEventClickIn = 1;

    explicit CPagebar2Ctrl(QWidget* parent = nullptr);

    static const ax::ModuleIdentity& moduleIdentity();

    std::int32_t GetBtntype() const { return m_btntype; }
    void SetBtntype(std::int32_t v);
    std::int32_t GetCtrllang() const { return m_ctrllang; }
    void SetCtrllang(std::int32_t v);

    // Picture id shown for (btntype, ctrllang); 0 when nothing is drawn.
    static int pictureId(std::int32_t btntype, std::int32_t ctrllang);
    // Tab under a press at p, 0 for none.
    static int tabAt(QPoint p);

    void pressAt(QPoint p);
    // What the control puts on screen: null when it draws nothing.
    QImage render() const;

protected:
    void doPropExchange(ax::PropExchange& px) override;
    void onExchangeDone(ax::PropExchange::Mode mode) override;
    QSize defaultExtentPixels() const override { return {35, 388}; }
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    std::int32_t m_btntype = 0;
    std::int32_t m_ctrllang = 0;
};
