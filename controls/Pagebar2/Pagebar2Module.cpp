// Module object and entry points of the five-tab page bar.
#include "Pagebar2Ctrl.h"

#include "activex/AxDialogs.h"
#include "activex/ControlModule.h"

namespace {

// Fills the identity in two steps: names and GUIDs first, then the tables of properties and
// events. Their ids come from the constants in PageTabBar, which also drive its bindings and its
// fireEvent call.
ax::ModuleIdentity makeIdentity()
{
    ax::ModuleIdentity id = ax::namedIdentity(QStringLiteral("Pagebar2"), QStringLiteral("PAGEBAR2"),
                                              {.clsid = "{343CD8F1-4040-4A96-A948-12EB4C78A38E}",
                                               .typeLib = "{3D14758F-2C9C-47F9-AA11-22D7F25730B0}",
                                               .dispatch = "{068DE68A-F9EB-4CDD-9087-570B9B6D23C0}",
                                               .events = "{B91DDC4F-82B3-4CD6-A9FB-1D99FC1BD1CB}",
                                               .page = "{69934036-5397-4A59-B8D7-DF5892CDE344}"});
    id.properties = {
        {CPagebar2Ctrl::kDispBtntype, QStringLiteral("btntype"), ax::VarType::I4},
        {CPagebar2Ctrl::kDispCtrllang, QStringLiteral("ctrllang"), ax::VarType::I4},
    };
    // The host receives btntype in x and the pressed tab, 1 to 5, in y.
    id.events = {
        {CPagebar2Ctrl::kEventClickIn,
         QStringLiteral("ClickIn"),
         {{QStringLiteral("x"), ax::VarType::XPosPixels}, {QStringLiteral("y"), ax::VarType::YPosPixels}}},
    };
    return id;
}

}  // namespace

// Used by the constructor, so each bar starts with the property and event tables built above.
const ax::ModuleIdentity& CPagebar2Ctrl::moduleIdentity()
{
    return ax::builtOnce<makeIdentity>();
}

AX_EXPORT_CONTROL_MODULE(ax::moduleOf<CPagebar2Ctrl>)
