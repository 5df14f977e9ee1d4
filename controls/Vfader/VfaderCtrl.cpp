/*
 * Describes a vertical fader control to the shared fader and ActiveX code as plain data: what a
 * host sees of it, how it behaves and which pictures it draws. Parts bundles the three functions
 * that supply this, and the control class itself adds only its property page. Numbers tie the
 * pieces together: the variant repeats the identity's dispatch ids, and its skins name pictures
 * that fillBitmaps registers.
 */
#include "VfaderCtrl.h"

#include "FaderArt.h"

#include <QLineEdit>

namespace vfader {

namespace {

constexpr int kThumbW = 28, kThumbH = 18, kMargin = 12;

}  // namespace

ax::ModuleIdentity makeIdentity()
{
    using ax::VarType;
    // COM hosts find a control by these GUIDs and may keep them, like the dispatch ids below, in
    // saved documents, so changing either breaks existing users.
    ax::ModuleIdentity id = ax::namedIdentity(QStringLiteral("Vfader"), QStringLiteral("Vfader"),
                                              {.clsid = "{810499A7-6C6A-485C-8FDB-CF7B61700095}",
                                               .typeLib = "{BB05FD86-ED1C-4EB4-B997-78DE6AD5837A}",
                                               .dispatch = "{0775A2AB-0726-49D4-9271-A4330AF0C15F}",
                                               .events = "{918E0291-1432-41FC-B63C-68A469A32E43}",
                                               .page = "{FC5646AC-E7A5-48D8-886D-1C91BFF5E44F}"});
    id.properties = {{1, QStringLiteral("pos"), VarType::I4},
                     {2, QStringLiteral("ctrltype"), VarType::I4},
                     {3, QStringLiteral("min"), VarType::I4},
                     {4, QStringLiteral("max"), VarType::I4},
                     {5, QStringLiteral("ctrlenable"), VarType::Bool}};
    const std::vector<ax::EventParam> xy{{QStringLiteral("x"), VarType::XPosPixels},
                                         {QStringLiteral("y"), VarType::YPosPixels}};
    id.events = {{1, QStringLiteral("ClickIn"), xy}, {2, QStringLiteral("PtInThumb"), xy}};
    return id;
}

fader::FaderVariant makeVariant()
{
    fader::FaderVariant v;
    v.orientation = Qt::Vertical;
    // The five ids and two types repeat the property list in makeIdentity; change both places
    // together.
    v.dispPos = 1;
    v.dispCtrltype = 2;
    v.dispMin = 3;
    v.dispMax = 4;
    v.dispCtrlenable = 5;
    v.ctrltypeType = ax::VarType::I4;
    v.ctrlenableType = ax::VarType::Bool;
    v.defaultMin = -400;
    v.defaultMax = 120;
    // Each pair is a track picture, then its thumb; in {210, 209} the thumb has the lower number.
    v.skins = {{{203, 204}, {205, 206}, {201, 202}, {210, 209}, {207, 208}, {203, 204}}};
    v.travelMargin = kMargin;
    v.pressFiresClickIn = true;
    v.pressEventX = 10;
    v.dragEventX = 20;
    v.dragMarksModified = true;
    v.hoverFiresPtInThumb = true;
    v.keysAlwaysTaken = false;
    v.pageStep = 50;
    v.keyEventX = 10;
    return v;
}

namespace {

void track(ax::BitmapTable& t, int id, QSize size, fader::PlateStyle (*style)())
{
    // Size and style are captured by value, so the painter stays valid after this function
    // returns.
    t.add(id, size, [size, style](QImage& img) {
        // The last argument leaves room for one thumb and the margin: a 195-pixel track gives 195
        // - 18 - 12 = 165.
        fader::paintVerticalTrack(img, style(), kThumbH, size.height() - kThumbH - kMargin);
    });
}

}  // namespace

void fillBitmaps(ax::BitmapTable& t)
{
    track(t, 201, QSize(44, 195), fader::bluishGreyPlate);
    track(t, 205, QSize(44, 195), fader::greyPlate);
    track(t, 203, QSize(42, 171), fader::lightGreyPlate);
    track(t, 210, QSize(42, 171), fader::darkNavyPlate);
    track(t, 207, QSize(39, 168), fader::greyPlate);
    for (int id : {202, 204, 206, 208})
        t.add(id, QSize(kThumbW, kThumbH),
              [](QImage& img) { fader::paintVerticalThumb(img, fader::redIndicator()); });
    t.add(209, QSize(kThumbW, kThumbH),
          [](QImage& img) { fader::paintVerticalThumb(img, fader::greenIndicator()); });
    // This painter replaces the whole image instead of drawing into it.
    t.add(1, QSize(16, 15), [](QImage& img) { img = ax::toolboxBitmap(Parts::identity()); });
}

CVfaderCtrl::CVfaderCtrl(QWidget* parent) : fader::FaderControl(Parts{}, parent) { }

ax::PropertyPage* CVfaderCtrl::createPropertyPage(QWidget* parent)
{
    return new CVfaderPropPage(parent);
}

CVfaderPropPage::CVfaderPropPage(QWidget* parent)
    : ax::PropertyPage(Parts::identity(), parent, QSize(189, 122), false)
{
    // The page is the parent, so Qt deletes the box with it.
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("201"));
    edit->setGeometry(ax::dluToPixelsX(60), ax::dluToPixelsY(52), ax::dluToPixelsX(70), ax::dluToPixelsY(14));
}

ax::ControlModule& module()
{
    // Built on the first call; later calls return the same object.
    static ax::ControlModule m(
        Parts::identity(), [](QWidget* parent) { return new CVfaderCtrl(parent); },
        [](QWidget* parent) -> ax::PropertyPage* { return new CVfaderPropPage(parent); });
    return m;
}

}  // namespace vfader
