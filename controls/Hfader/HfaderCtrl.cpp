/*
 * Sets up the shared fader as a horizontal control and provides the module object that creates
 * instances. Parts joins the three builders for identity, settings and bitmaps, and runs each on
 * first use. Their numbers must agree: property ids with the dispatch settings, skin ids with the
 * bitmaps added, and the painted travel with the travel margin.
 */
#include "HfaderCtrl.h"

#include "FaderArt.h"
#include "activex/AxDialogs.h"

namespace hfader {

namespace {

constexpr int kTrackW = 186, kTrackH = 22, kThumbW = 13, kThumbH = 19;
// 186 - 13 - 17 = 156, the same sum LoadSkinBitmaps makes with travelMargin. If the two differ,
// the ticks no longer line up with the thumb.
constexpr int kTravel = kTrackW - kThumbW - 17;

}  // namespace

ax::ModuleIdentity makeIdentity()
{
    using ax::VarType;
    ax::ModuleIdentity id = ax::namedIdentity(QStringLiteral("Hfader"), QStringLiteral("HFADER"),
                                              {.clsid = "{51FED8A0-F764-4AF2-97CE-C821735212CF}",
                                               .typeLib = "{06E18616-096A-4BCA-AA3C-51F17EB25BC8}",
                                               .dispatch = "{68253D06-0F96-4C55-A378-83B4DF0AE022}",
                                               .events = "{D3C665C6-358C-47B6-A888-FB49DCAA065F}",
                                               .page = "{58424917-D72E-4653-887E-10B355BE64FB}"});
    id.properties = {{1, QStringLiteral("pos"), VarType::I4},
                     {2, QStringLiteral("min"), VarType::I4},
                     {3, QStringLiteral("max"), VarType::I4},
                     {4, QStringLiteral("ctrltype"), VarType::I2},
                     {5, QStringLiteral("ctrlenable"), VarType::I2}};
    // The second argument is declared as a y position, but the fader passes pos in it.
    id.events = {{1,
                  QStringLiteral("ClickIn"),
                  {{QStringLiteral("x"), VarType::XPosPixels}, {QStringLiteral("y"), VarType::YPosPixels}}}};
    return id;
}

fader::FaderVariant makeVariant()
{
    fader::FaderVariant v;
    v.orientation = Qt::Horizontal;
    v.dispPos = 1;
    v.dispMin = 2;
    v.dispMax = 3;
    v.dispCtrltype = 4;
    v.dispCtrlenable = 5;
    v.ctrltypeType = ax::VarType::I2;
    v.ctrlenableType = ax::VarType::I2;
    v.defaultMin = 0;
    v.defaultMax = 10;
    // Types 4 and 5 share a pair; type 1's track is our own silver plate.
    v.skins = {{{202, 205}, {204, 205}, {206, 205}, {207, 203}, {202, 203}, {202, 203}}};
    v.travelMargin = 17;
    v.pressFiresClickIn = false;
    v.dragEventX = -1;
    v.dragMarksModified = false;
    v.hoverFiresPtInThumb = false;
    v.keysAlwaysTaken = true;
    v.pageStep = 0;
    // Key presses report this constant as x, while drags report the pointer's x because dragEventX
    // is negative.
    v.keyEventX = 96;
    // Equal to the painted sizes, so composeImage copies the art without scaling.
    v.stretchTrackFrom = QSize(kTrackW, kTrackH);
    v.stretchThumbFrom = QSize(kThumbW, kThumbH);
    return v;
}

void fillBitmaps(ax::BitmapTable& t)
{
    const QSize track(kTrackW, kTrackH), thumb(kThumbW, kThumbH);
    t.add(202, track, [](QImage& img) {
        fader::paintHorizontalTrack(img, fader::lightGreyBluePlate(), kThumbW, kTravel);
    });
    t.add(204, track,
          [](QImage& img) { fader::paintHorizontalTrack(img, fader::silverPlate(), kThumbW, kTravel); });
    t.add(206, track,
          [](QImage& img) { fader::paintHorizontalTrack(img, fader::darkerGreyPlate(), kThumbW, kTravel); });
    t.add(207, track,
          [](QImage& img) { fader::paintHorizontalTrack(img, fader::darkNavyPlate(), kThumbW, kTravel); });
    t.add(205, thumb, [](QImage& img) { fader::paintHorizontalThumb(img, fader::redIndicator()); });
    t.add(203, thumb, [](QImage& img) { fader::paintHorizontalThumb(img, fader::greenIndicator()); });
    // This image is replaced outright rather than painted into, and no skin refers to id 1.
    t.add(1, QSize(16, 15), [](QImage& img) { img = ax::toolboxBitmap(Parts::identity()); });
}

// Parts{} carries no data; its type selects the constructor template that fetches the three parts.
CHfaderCtrl::CHfaderCtrl(QWidget* parent) : fader::FaderControl(Parts{}, parent) { }

// The module is built on the first call and shared by later ones.
ax::ControlModule& module()
{
    static ax::ControlModule m(Parts::identity(), [](QWidget* parent) { return new CHfaderCtrl(parent); },
                               {});
    return m;
}

}  // namespace hfader
