#include "Pagebar2Ctrl.h"

#include "TabBarArt.h"

#include <QMouseEvent>
#include <QPainter>

CPagebar2Ctrl::CPagebar2Ctrl(QWidget* parent) : ax::ActiveXControl(moduleIdentity(), parent) {
    bindLong(kDispBtntype, [this] { return m_btntype; }, [this](std::int32_t v) { SetBtntype(v); });
    bindLong(kDispCtrllang, [this] { return m_ctrllang; }, [this](std::int32_t v) { SetCtrllang(v); });
    resetState();
    setModifiedFlag(false);
}

void CPagebar2Ctrl::doPropExchange(ax::PropExchange& px) {
    px.exLong("btntype", m_btntype, 1);
    px.exLong("ctrllang", m_ctrllang, 0);
}

void CPagebar2Ctrl::onExchangeDone(ax::PropExchange::Mode) {
    invalidateControl();
}

void CPagebar2Ctrl::SetBtntype(std::int32_t v) {
    m_btntype = v;
    setModified();
    invalidateControl();
}

void CPagebar2Ctrl::SetCtrllang(std::int32_t v) {
    m_ctrllang = v;
    setModified();
    invalidateControl();
}

int CPagebar2Ctrl::pictureId(std::int32_t btntype, std::int32_t ctrllang) {
    if (btntype == 0) return 0;
    const bool english = ctrllang != 0;
    switch (btntype) {
    case 2: return english ? 213 : 212;
    case 3: return english ? 211 : 210;
    case 4: return english ? 209 : 216;
    case 5: return 217;
    default: return english ? 215 : 214;
    }
}

int CPagebar2Ctrl::tabAt(QPoint p) {
    const int x = p.x(), y = p.y();
    if (!(x > 10 && x < 35)) return 0;
    if (y > 30 && y < 100) return 1;
    if (y > 100 && y < 165) return 2;
    if (y > 165 && y < 230) return 5;
    if (y > 230 && y < 295) return 3;
    if (y > 295 && y < 350) return 4;
    return 0;
}

void CPagebar2Ctrl::pressAt(QPoint p) {
    const int tab = tabAt(p);
    if (tab != 0) fireEvent(kEventClickIn, {m_btntype, tab});
}

QImage CPagebar2Ctrl::render() const {
    const int id = pictureId(m_btntype, m_ctrllang);
    return id == 0 ? QImage() : tabbarart::pagebar2Picture(id);
}

void CPagebar2Ctrl::paintEvent(QPaintEvent*) {
    const QImage img = render();
    if (img.isNull()) return;
    QPainter p(this);
    p.drawImage(0, 0, img);
}

void CPagebar2Ctrl::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) pressAt(e->position().toPoint());
    ax::ActiveXControl::mousePressEvent(e);
}
