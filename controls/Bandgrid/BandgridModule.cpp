// Module object and entry points of the band list.
#include "BandgridCtrl.h"

#include "activex/AxDialogs.h"
#include "activex/ControlModule.h"

namespace {

ax::ModuleIdentity makeIdentity()
{
    ax::ModuleIdentity id;
    id.name = QStringLiteral("Bandgrid");
    id.controlClass = QStringLiteral("CBandgridCtrl");
    id.clsid = QUuid(QStringLiteral("{EEB73E69-E0E1-46F0-8839-B2635326D463}"));
    id.progId = QStringLiteral("BANDGRID.BandgridCtrl.1");
    id.typeLibId = QUuid(QStringLiteral("{EB84EFEE-0963-4272-9B56-B5B2CDB6CCC5}"));
    id.libraryName = QStringLiteral("BANDGRIDLib");
    id.dispInterface = QStringLiteral("_DBandgrid");
    id.dispIid = QUuid(QStringLiteral("{76E8CB7A-B7D3-4D43-9BC2-94B934FB2C7D}"));
    id.eventInterface = QStringLiteral("_DBandgridEvents");
    id.eventIid = QUuid(QStringLiteral("{48B447D7-9616-4ACF-8B8A-F1936B214692}"));
    id.pageClass = QStringLiteral("CBandgridPropPage");
    id.pageClsid = QUuid(QStringLiteral("{B8F82742-0151-4AB8-809D-EF90F5225C33}"));
    id.pageProgId = QStringLiteral("BANDGRID.BandgridPropPage.1");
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
    id.events = {
        {CBandgridCtrl::kEventClickIn,
         QStringLiteral("ClickIn"),
         {{QStringLiteral("x"), ax::VarType::XPosPixels}}},
    };
    return id;
}

ax::ControlModule& bandgridModule()
{
    return ax::moduleOf<CBandgridCtrl>();
}

}  // namespace

const ax::ModuleIdentity& CBandgridCtrl::moduleIdentity()
{
    return ax::builtOnce<makeIdentity>();
}

AX_EXPORT_CONTROL_MODULE(bandgridModule)
