// The one design behind both faders: a bitmap track with a bitmap thumb whose
// position shows `pos` between `min` and `max`. The two modules differ only in
// the settings of FaderVariant.
#pragma once

#include "activex/ActiveXControl.h"
#include "activex/ControlModule.h"
#include "activex/SkinBitmaps.h"

#include <QImage>
#include <QRect>
#include <array>
#include <utility>

namespace fader {

// A module's bitmap table, filled by `fill` on first use.
template <void (*fill)(ax::BitmapTable&)>
const ax::BitmapTable& filledTable()
{
    static ax::BitmapTable t;
    static const bool filled = (fill(t), true);
    (void)filled;
    return t;
}

struct FaderVariant;

// The parts of one fader module, each built on first use from the module's
// own builders: its identity, its settings and its bitmap table.
template <ax::ModuleIdentity (*makeIdentity)(), FaderVariant (*makeVariant)(), void (*fill)(ax::BitmapTable&)>
struct FaderModule {
    static const ax::ModuleIdentity& identity() { return ax::builtOnce<makeIdentity>(); }
    static const FaderVariant& variant() { return ax::builtOnce<makeVariant>(); }
    static const ax::BitmapTable& bitmaps() { return filledTable<fill>(); }
};

struct FaderVariant {
    Qt::Orientation orientation = Qt::Horizontal;

    // Dispatch ids of the five properties.
    int dispPos = 1, dispMin = 2, dispMax = 3, dispCtrltype = 4, dispCtrlenable = 5;
    ax::VarType ctrltypeType = ax::VarType::I2;    // I2 or I4 (stored in 16 bits either way)
    ax::VarType ctrlenableType = ax::VarType::I2;  // I2 or Bool

    std::int32_t defaultMin = 0;
    std::int32_t defaultMax = 10;

    // (track, thumb) bitmap ids for ctrltype 0..5; any other type uses entry 0.
    std::array<std::pair<int, int>, 6> skins{};

    // travel = track length - thumb length - travelMargin
    int travelMargin = 17;

    bool pressFiresClickIn = false;  // press on the thumb fires ClickIn(pressEventX, pos)
    int pressEventX = 10;
    int dragEventX = -1;  // -1: the pointer x; otherwise this constant
    bool dragMarksModified = false;
    bool hoverFiresPtInThumb = false;
    bool keysAlwaysTaken = true;  // false: a disabled fader lets keys pass
    int pageStep = 0;             // Page Up/Down step, 0 = keys ignored
    int keyEventX = 96;
    // Horizontal art is copied with stretching from these fixed source sizes.
    QSize stretchTrackFrom, stretchThumbFrom;

    int clickInEvent = 1;
    int ptInThumbEvent = 2;
};

class FaderControl : public ax::ActiveXControl {
    Q_OBJECT
public:
    FaderControl(const ax::ModuleIdentity& identity, const FaderVariant& variant,
                 const ax::BitmapTable& bitmaps, QWidget* parent = nullptr);
    // The control of module `Parts` (a FaderModule).
    template <class Parts>
    FaderControl(Parts, QWidget* parent)
        : FaderControl(Parts::identity(), Parts::variant(), Parts::bitmaps(), parent)
    { }

    // Accessors, as the dispatch table publishes them.
    std::int32_t GetPos() const { return pos_; }
    void SetPos(std::int32_t v);
    std::int32_t GetMin() const { return min_; }
    void SetMin(std::int32_t v);
    std::int32_t GetMax() const { return max_; }
    void SetMax(std::int32_t v);
    std::int16_t GetCtrltype() const { return ctrltype_; }
    void SetCtrltype(std::int16_t v);
    std::int32_t GetCtrlenable() const { return ctrlenable_; }
    void SetCtrlenable(std::int32_t v);

    // Releases both bitmaps, loads the pair for `type` and computes the geometry.
    void LoadSkinBitmaps(int type);

    // Geometry of the loaded skin.
    int trackId() const { return trackId_; }
    int thumbId() const { return thumbId_; }
    QSize trackSize() const { return track_.size(); }
    QSize thumbSize() const { return thumb_.size(); }
    int thumbCross() const { return thumbCross_; }  // Hfader: thumb top y; Vfader: thumb left x
    int travel() const { return travel_; }
    double scale() const { return scale_; }
    bool dragging() const { return dragging_; }
    // Where the thumb is drawn for the current values.
    QPoint thumbPosition() const;
    // Thumb rectangle of the last drawing (empty before the first).
    QRect lastThumbRect() const { return thumbRect_; }
    // The composed picture (track and thumb), as painted.
    QImage composeImage() const;

    const FaderVariant& variant() const { return variant_; }

protected:
    void doPropExchange(ax::PropExchange& px) override;
    void onExchangeDone(ax::PropExchange::Mode mode) override;
    QSize defaultExtentPixels() const override;
    QSize sizeHint() const override;

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    bool horizontal() const { return variant_.orientation == Qt::Horizontal; }
    std::int32_t clampToRange(double v) const;

    const FaderVariant& variant_;
    const ax::BitmapTable& bitmaps_;

    // Instance state.
    QImage track_;
    QImage thumb_;
    int trackId_ = 0, thumbId_ = 0;
    int thumbCross_ = 0;
    double scale_ = 0.0;
    bool rangeEmpty_ = true;  // min == max: no scale, thumb parked at the min end
    QRect thumbRect_;
    bool dragging_ = false;
    std::int32_t ctrlenable_ = 1;
    int dragStartCoord_ = 0;
    std::int32_t dragStartPos_ = 0;
    int travel_ = 0;
    std::int32_t min_ = 0;
    std::int32_t max_ = 100;
    std::int16_t ctrltype_ = 0;
    std::int32_t pos_ = 0;
};

}  // namespace fader
