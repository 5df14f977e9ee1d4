// Module object and entry points of the pitch selector.
#include "KeyshiftCtrl.h"

#include "activex/AxDialogs.h"
#include "activex/ControlModule.h"

namespace {

ax::ModuleIdentity makeIdentity()
{
    ax::ModuleIdentity id;
    id.name = QStringLiteral("Keyshift");
    id.controlClass = QStringLiteral("CKeyshiftCtrl");
    id.clsid = QUuid(QStringLiteral("{13690F30-9DD6-49C4-8CF1-D4DC0FB2F71F}"));
    id.progId = QStringLiteral("KEYSHIFT.KeyshiftCtrl.1");
    id.typeLibId = QUuid(QStringLiteral("{F1DBDA27-066B-4762-9A65-DF303768BDCA}"));
    id.libraryName = QStringLiteral("KEYSHIFTLib");
    id.dispInterface = QStringLiteral("_DKeyshift");
    id.dispIid = QUuid(QStringLiteral("{355BD24B-60AE-4A59-9626-1625C0E0AF3C}"));
    id.eventInterface = QStringLiteral("_DKeyshiftEvents");
    id.eventIid = QUuid(QStringLiteral("{C214287D-8EED-40FC-91C4-53DAC00886A3}"));
    id.pageClass = QStringLiteral("CKeyshiftPropPage");
    id.pageClsid = QUuid(QStringLiteral("{D70A386E-A890-44AE-BCB8-67C51D3B20B5}"));
    id.pageProgId = QStringLiteral("KEYSHIFT.KeyshiftPropPage.1");
    id.properties = {
        {CKeyshiftCtrl::kDispPitval, QStringLiteral("pitval"), ax::VarType::I4},
        {CKeyshiftCtrl::kDispCtrlenable, QStringLiteral("Ctrlenable"), ax::VarType::I4},
    };
    id.events = {
        {CKeyshiftCtrl::kEventClickPitIn,
         QStringLiteral("ClickPitIn"),
         {{QStringLiteral("x"), ax::VarType::I4}}},
    };
    return id;
}

ax::ControlModule& keyshiftModule()
{
    return ax::moduleOf<CKeyshiftCtrl>();
}

}  // namespace

const ax::ModuleIdentity& CKeyshiftCtrl::moduleIdentity()
{
    return ax::builtOnce<makeIdentity>();
}

AX_EXPORT_CONTROL_MODULE(keyshiftModule)
