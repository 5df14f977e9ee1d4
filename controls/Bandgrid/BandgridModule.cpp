// Module object and entry points of the band list.
#include "BandgridCtrl.h"

#include "activex/AxDialogs.h"
#include "activex/ControlModule.h"

namespace {

ax::ModuleIdentity makeIdentity()
{
    // Containers store the class id in their documents to find the control again, so changing an
    // id here cuts off existing documents.
    ax::ModuleIdentity id = ax::namedIdentity(QStringLiteral("Bandgrid"), QStringLiteral("BANDGRID"),
                                              {.clsid = "{EEB73E69-E0E1-46F0-8839-B2635326D463}",
                                               .typeLib = "{EB84EFEE-0963-4272-9B56-B5B2CDB6CCC5}",
                                               .dispatch = "{76E8CB7A-B7D3-4D43-9BC2-94B934FB2C7D}",
                                               .events = "{48B447D7-9616-4ACF-8B8A-F1936B214692}",
                                               .page = "{B8F82742-0151-4AB8-809D-EF90F5225C33}"});
    // Ids and types have to agree with the bindings in the CBandgridCtrl constructor: bindLong
    // pairs with I4 and bindString with BStr. Position and count are declared I4 although the
    // control keeps them in 16 bits.
    id.properties = {
        {CBandgridCtrl::kDispPoscur, QStringLiteral("poscur"), ax::VarType::I4},
        {CBandgridCtrl::kDispCountlist, QStringLiteral("countlist"), ax::VarType::I4},
        {CBandgridCtrl::kDispBandwidth, QStringLiteral("bandwidth"), ax::VarType::BStr},
        {CBandgridCtrl::kDispGain, QStringLiteral("gain"), ax::VarType::BStr},
        {CBandgridCtrl::kDispType, QStringLiteral("type"), ax::VarType::BStr},
        {CBandgridCtrl::kDispFreq, QStringLiteral("freq"), ax::VarType::BStr},
        {CBandgridCtrl::kDispSelflag, QStringLiteral("selflag"), ax::VarType::I4},
        {CBandgridCtrl::kDispTitle, QStringLiteral("title"), ax::VarType::BStr},
        {CBandgridCtrl::kDispTopwidth, QStringLiteral("topwidth"), ax::VarType::I4},
    };
    // The single argument is declared as a pixel position, but pressAt and keyDown pass the
    // zero-based row in it.
    id.events = {
        {CBandgridCtrl::kEventClickIn,
         QStringLiteral("ClickIn"),
         {{QStringLiteral("x"), ax::VarType::XPosPixels}}},
    };
    return id;
}

}  // namespace

const ax::ModuleIdentity& CBandgridCtrl::moduleIdentity()
{
    // The control's constructor hands this reference to its base class, so the identity has to
    // exist before the first control is built.
    return ax::builtOnce<makeIdentity>();
}

AX_EXPORT_CONTROL_MODULE(ax::moduleOf<CBandgridCtrl>)
