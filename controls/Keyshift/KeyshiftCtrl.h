// Pitch selector: a strip of 15 cells, b7 ... # ... #7; the highlighted cell is
// the music key. Press and release on one cell selects it and fires ClickPitIn.
#pragma once

#include "activex/ActiveXControl.h"

#include <QImage>

#include <cstdint>

class CKeyshiftCtrl : public ax::ActiveXControl {
    Q_OBJECT
public:
    static constexpr int kDispPitval = 1;
    static constexpr int kDispCtrlenable = 2;
    static constexpr int kEventClickPitIn = 1;
    static constexpr int kDefaultPitval = 7;

    explicit CKeyshiftCtrl(QWidget* parent = nullptr);

    static const ax::ModuleIdentity& moduleIdentity();

    std::int32_t GetPitval() const { return m_pitval; }
    void SetPitval(std::int32_t v);
    std::int32_t GetCtrlenable() const { return m_ctrlenable; }
    void SetCtrlenable(std::int32_t v);

    // Input in client pixels; the mouse handlers call these.
    void pressAt(QPoint p);
    void releaseAt(QPoint p);

    std::int32_t pressedCell() const { return m_pressed; }
    QPoint highlightPos() const { return m_highlight; }

    // The picture the control shows, at the strip's size.
    QImage render() const;

protected:
    void doPropExchange(ax::PropExchange& px) override;
    void onExchangeDone(ax::PropExchange::Mode mode) override;
    QSize defaultExtentPixels() const override { return {298, 18}; }
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void normalise();

    std::int32_t m_pitval = 0;
    std::int32_t m_ctrlenable = 1;
    std::int32_t m_pressed = 0;
    QPoint m_highlight{0, 2};
};
