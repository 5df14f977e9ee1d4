// Older four-tab build of the page bar (MUSIC, MIC, CENTER, SUB). Same
// behaviour as the five-tab bar; no dialog hosts it.
#pragma once

#include "activex/ActiveXControl.h"

#include <QImage>

#include <cstdint>

class CPagebarCtrl : public ax::ActiveXControl {
    Q_OBJECT
public:
    static constexpr int kDispBtntype = 1;
    static constexpr int kDispCtrllang = 2;
    static constexpr int kEventClickIn = 1;

    explicit CPagebarCtrl(QWidget* parent = nullptr);

    static const ax::ModuleIdentity& moduleIdentity();
    // The module's page: "Type" and "Language" edits bound to the properties.
    static ax::PropertyPage* newPropertyPage(QWidget* parent);

    std::int32_t GetBtntype() const { return m_btntype; }
    void SetBtntype(std::int32_t v);
    std::int32_t GetCtrllang() const { return m_ctrllang; }
    void SetCtrllang(std::int32_t v);

    static int pictureId(std::int32_t btntype, std::int32_t ctrllang);
    static int tabAt(QPoint p);

    void pressAt(QPoint p);
    QImage render() const;

protected:
    void doPropExchange(ax::PropExchange& px) override;
    void onExchangeDone(ax::PropExchange::Mode mode) override;
    QSize defaultExtentPixels() const override { return {35, 388}; }
    ax::PropertyPage* createPropertyPage(QWidget* parent) override { return newPropertyPage(parent); }
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    std::int32_t m_btntype = 0;
    std::int32_t m_ctrllang = 0;
};
