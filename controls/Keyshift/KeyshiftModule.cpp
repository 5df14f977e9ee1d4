// Module object and entry points of the pitch selector.
#include "KeyshiftCtrl.h"

#include "activex/AxDialogs.h"
#include "activex/ControlModule.h"

namespace {

// Starts from the names and GUIDs, then fills in the property and event tables. The ids are the
// class constants that the control also uses in bindLong and fireEvent, so a change there reaches
// both sides.
ax::ModuleIdentity makeIdentity()
{
    ax::ModuleIdentity id = ax::namedIdentity(QStringLiteral("Keyshift"), QStringLiteral("KEYSHIFT"),
                                              {.clsid = "{13690F30-9DD6-49C4-8CF1-D4DC0FB2F71F}",
                                               .typeLib = "{F1DBDA27-066B-4762-9A65-DF303768BDCA}",
                                               .dispatch = "{355BD24B-60AE-4A59-9626-1625C0E0AF3C}",
                                               .events = "{C214287D-8EED-40FC-91C4-53DAC00886A3}",
                                               .page = "{D70A386E-A890-44AE-BCB8-67C51D3B20B5}"});
    id.properties = {
        {CKeyshiftCtrl::kDispPitval, QStringLiteral("pitval"), ax::VarType::I4},
        {CKeyshiftCtrl::kDispCtrlenable, QStringLiteral("Ctrlenable"), ax::VarType::I4},
    };
    // The single argument x carries the selected pitval, 0 to 14, not a mouse position.
    id.events = {
        {CKeyshiftCtrl::kEventClickPitIn,
         QStringLiteral("ClickPitIn"),
         {{QStringLiteral("x"), ax::VarType::I4}}},
    };
    return id;
}

}  // namespace

// The constructor passes this to its base class, so every instance is described by the tables
// above.
const ax::ModuleIdentity& CKeyshiftCtrl::moduleIdentity()
{
    return ax::builtOnce<makeIdentity>();
}

AX_EXPORT_CONTROL_MODULE(ax::moduleOf<CKeyshiftCtrl>)
