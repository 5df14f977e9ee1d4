/*
 * Runs a fader on top of the ActiveX base: it publishes five properties, draws a thumb over a
 * track and turns mouse and key input into values and events. LoadSkinBitmaps derives the travel
 * and scale from the bitmaps and the range, so it must run again whenever the type, minimum or
 * maximum changes. thumbPosition turns a value into pixels, and mouseMoveEvent applies the same
 * scale in reverse. Painting records where the thumb was drawn, and the mouse handlers test
 * against that rectangle.
 */
#include "FaderControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace fader {

namespace {

// Values far outside the range still draw (outside the groove) but must not
// overflow the conversion to pixels.
int toPixel(double v)
{
    return int(std::clamp(v, -1.0e6, 1.0e6));
}

QPoint eventPoint(const QMouseEvent* e)
{
    const QPointF p = e->position();
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

}  // namespace

// variant and bitmaps are kept as references and must outlive the control.
FaderControl::FaderControl(const ax::ModuleIdentity& identity, const FaderVariant& variant,
                           const ax::BitmapTable& bitmaps, QWidget* parent)
    : ax::ActiveXControl(identity, parent), variant_(variant), bitmaps_(bitmaps)
{
    setAutoFillBackground(true);
    setMouseTracking(true);  // moves without a button reach the hover test

    ctrlenable_ = 1;
    // The range must be set before LoadSkinBitmaps, which computes the scale from it. The
    // variant's own default range is passed in doPropExchange.
    max_ = 100;
    min_ = 0;
    pos_ = 0;
    ctrltype_ = 0;
    dragging_ = false;
    LoadSkinBitmaps(0);

    bindLong(
        variant_.dispPos, [this] { return GetPos(); }, [this](std::int32_t v) { SetPos(v); });
    bindLong(
        variant_.dispMin, [this] { return GetMin(); }, [this](std::int32_t v) { SetMin(v); });
    bindLong(
        variant_.dispMax, [this] { return GetMax(); }, [this](std::int32_t v) { SetMax(v); });
    // The type is stored in 16 bits even when published as I4, so a written 65537 becomes 1.
    if (variant_.ctrltypeType == ax::VarType::I4)
        bindLong(
            variant_.dispCtrltype, [this] { return std::int32_t(GetCtrltype()); },
            [this](std::int32_t v) { SetCtrltype(static_cast<std::int16_t>(v)); });
    else
        bindShort(
            variant_.dispCtrltype, [this] { return GetCtrltype(); },
            [this](std::int16_t v) { SetCtrltype(v); });
    if (variant_.ctrlenableType == ax::VarType::Bool)
        bindBool(
            variant_.dispCtrlenable, [this] { return GetCtrlenable() != 0; },
            [this](bool v) { SetCtrlenable(v ? 1 : 0); });
    else
        bindShort(
            variant_.dispCtrlenable, [this] { return static_cast<std::int16_t>(GetCtrlenable()); },
            [this](std::int16_t v) { SetCtrlenable(v); });
}

// --- Properties ---------------------------------------------------------------

void FaderControl::SetPos(std::int32_t v)
{
    pos_ = v;
    setModified();
    invalidateControl();
}

void FaderControl::SetMin(std::int32_t v)
{
    min_ = v;
    LoadSkinBitmaps(ctrltype_);
    setModified();
    invalidateControl();
}

void FaderControl::SetMax(std::int32_t v)
{
    max_ = v;
    LoadSkinBitmaps(ctrltype_);
    setModified();
    invalidateControl();
}

void FaderControl::SetCtrltype(std::int16_t v)
{
    ctrltype_ = v;
    LoadSkinBitmaps(ctrltype_);
    setModified();
    invalidateControl();
}

void FaderControl::SetCtrlenable(std::int32_t v)
{
    ctrlenable_ = v;
    setModified();
    invalidateControl();
}

// The exchange works on the members, not through the setters, so the scale is brought up to date
// afterwards in onExchangeDone.
void FaderControl::doPropExchange(ax::PropExchange& px)
{
    px.exLong("min", min_, variant_.defaultMin);
    px.exLong("max", max_, variant_.defaultMax);
    px.exLong("pos", pos_, 0);
    px.exShort("ctrltype", ctrltype_, 0);
    px.exBool("ctrlenable", ctrlenable_, true);
}

void FaderControl::onExchangeDone(ax::PropExchange::Mode)
{
    LoadSkinBitmaps(ctrltype_);
    invalidateControl();
}

// --- Skin and geometry --------------------------------------------------------

void FaderControl::LoadSkinBitmaps(int type)
{
    track_ = QImage();
    thumb_ = QImage();
    // A type outside the table shows the first skin, while ctrltype_ keeps the number it was
    // given.
    const auto& pair =
        (type >= 0 && type < int(variant_.skins.size())) ? variant_.skins[size_t(type)] : variant_.skins[0];
    trackId_ = pair.first;
    thumbId_ = pair.second;
    track_ = bitmaps_.bitmap(trackId_);
    thumb_ = bitmaps_.bitmap(thumbId_);

    const QSize tr = track_.size().isValid() ? track_.size() : QSize(0, 0);
    const QSize th = thumb_.size().isValid() ? thumb_.size() : QSize(0, 0);
    if (horizontal()) {
        thumbCross_ = (tr.height() - th.height()) / 2;
        travel_ = tr.width() - th.width() - variant_.travelMargin;
    } else {
        thumbCross_ = (tr.width() - th.width()) / 2;
        travel_ = tr.height() - th.height() - variant_.travelMargin;
    }
    // Equal bounds leave no scale: the band editor passes through this state
    // when it sets a new minimum before the new maximum.
    rangeEmpty_ = max_ == min_;
    // Each bound is widened to double before subtracting, since the difference of two 32-bit
    // values can overflow. Example: travel 156 over 0..10 gives 15.6 pixels per unit.
    scale_ = rangeEmpty_ ? 0.0 : double(travel_) / (double(max_) - double(min_));
    updateGeometry();
}

// With min 0, scale 15.6 and pos 3, the horizontal x is 46.8 + 8, cut to 54. The vertical case
// measures down from the maximum, so pos == max gives y = 8.
QPoint FaderControl::thumbPosition() const
{
    if (horizontal()) {
        const int x = rangeEmpty_ ? 8 : toPixel((double(pos_) - double(min_)) * scale_ + 8.0);
        return {x, thumbCross_};
    }
    const int y = rangeEmpty_ ? 8 + travel_ : toPixel((double(max_) - double(pos_)) * scale_) + 8;
    return {thumbCross_, y};
}

QImage FaderControl::composeImage() const
{
    if (track_.isNull())
        return {};
    QImage img(track_.size(), QImage::Format_RGB32);
    QPainter p(&img);
    const QPoint at = thumbPosition();
    if (horizontal()) {
        // The source rectangle has the variant's fixed size and the target the bitmap's own, so
        // art of another size is stretched to fit.
        p.drawImage(QRect(QPoint(0, 0), track_.size()), track_,
                    QRect(QPoint(0, 0), variant_.stretchTrackFrom));
        if (!thumb_.isNull())
            p.drawImage(QRect(at, thumb_.size()), thumb_, QRect(QPoint(0, 0), variant_.stretchThumbFrom));
    } else {
        p.drawImage(0, 0, track_);
        if (!thumb_.isNull())
            p.drawImage(at, thumb_);
    }
    return img;
}

QSize FaderControl::defaultExtentPixels() const
{
    return track_.isNull() ? QSize(100, 50) : track_.size();
}

QSize FaderControl::sizeHint() const
{
    return track_.isNull() ? QSize(100, 50) : track_.size();
}

// --- Drawing ------------------------------------------------------------------

void FaderControl::paintEvent(QPaintEvent*)
{
    if (track_.isNull())
        return;
    // Compose off-screen and copy once, so the thumb never flickers.
    paintFace(composeImage());
    // Hit tests use the thumb as last drawn, not where a newer value would put it.
    thumbRect_ = QRect(thumbPosition(), thumb_.size());
}

// --- Mouse --------------------------------------------------------------------

void FaderControl::mousePressEvent(QMouseEvent* e)
{
    e->accept();  // keep the implicit grab: moves outside the window still drag
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pt = eventPoint(e);
    if (ctrlenable_ != 0 && thumbRect_.contains(pt)) {
        dragging_ = true;
        // The drag is measured from this start, so a press alone does not move the thumb.
        dragStartPos_ = pos_;
        dragStartCoord_ = horizontal() ? pt.x() : pt.y();
        if (variant_.pressFiresClickIn)
            fireEvent(variant_.clickInEvent, {variant_.pressEventX, pos_});
    }
}

// The comparison happens in double because casting a value beyond 32 bits to int32 is undefined.
std::int32_t FaderControl::clampToRange(double v) const
{
    if (v < double(min_))
        return min_;
    if (v > double(max_))
        return max_;
    return static_cast<std::int32_t>(v);
}

void FaderControl::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    const QPoint pt = eventPoint(e);
    if (ctrlenable_ != 0 && dragging_) {
        if (rangeEmpty_)
            return;  // no scale to turn pixels into values
        const double d = horizontal() ? double(pt.x() - dragStartCoord_) : double(dragStartCoord_ - pt.y());
        // Computing from the drag start keeps rounding errors from adding up. At 15.6 pixels per
        // unit, 40 pixels from pos 3 gives 5.56, cut to 5.
        const std::int32_t v = clampToRange(std::trunc(d / scale_ + double(dragStartPos_)));
        // Moves within one value fire no event.
        if (v == pos_)
            return;
        // pos_ is updated before the event fires, so a handler that reads the property gets the
        // new value. The repaint follows, and also refreshes thumbRect_ for later hit tests.
        pos_ = v;
        if (variant_.dragMarksModified)
            setModified();
        invalidateControl();
        fireEvent(variant_.clickInEvent, {variant_.dragEventX < 0 ? pt.x() : variant_.dragEventX, pos_});
        repaint();
        return;
    }
    if (variant_.hoverFiresPtInThumb && ctrlenable_ != 0 && !dragging_ && thumbRect_.contains(pt))
        fireEvent(variant_.ptInThumbEvent, {1, pt.y()});
}

void FaderControl::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (e->button() != Qt::LeftButton)
        return;
    dragging_ = false;
}

// --- Keys ---------------------------------------------------------------------

void FaderControl::keyPressEvent(QKeyEvent* e)
{
    if (!variant_.keysAlwaysTaken && ctrlenable_ == 0) {
        e->ignore();  // a disabled fader lets the key go on to the dialog
        return;
    }
    // 64 bits, so a step beyond the largest 32-bit value can be clamped instead of overflowing.
    qint64 v = pos_;
    if (ctrlenable_ != 0) {
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Right: v += 1; break;
        case Qt::Key_Down:
        case Qt::Key_Left: v -= 1; break;
        case Qt::Key_PageUp: v += variant_.pageStep; break;
        case Qt::Key_PageDown: v -= variant_.pageStep; break;
        default: break;
        }
    }
    if (v < min_)
        v = min_;
    else if (v > max_)
        v = max_;
    pos_ = static_cast<std::int32_t>(v);
    invalidateControl();
    // With keysAlwaysTaken, a key on a disabled fader takes no step but still reaches this event,
    // as does a key not listed above.
    fireEvent(variant_.clickInEvent, {variant_.keyEventX, pos_});
    e->accept();
}

}  // namespace fader
