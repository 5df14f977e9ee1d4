// Module object and entry points of the five-tab page bar.
#include "Pagebar2Ctrl.h"

#include "activex/AxDialogs.h"
#include "activex/ControlModule.h"

namespace {

ax::ModuleIdentity makeIdentity()
{
    ax::ModuleIdentity id;
    id.name = QStringLiteral("Pagebar2");
    id.controlClass = QStringLiteral("CPagebar2Ctrl");
    id.clsid = QUuid(QStringLiteral("{343CD8F1-4040-4A96-A948-12EB4C78A38E}"));
    id.progId = QStringLiteral("PAGEBAR2.Pagebar2Ctrl.1");
    id.typeLibId = QUuid(QStringLiteral("{3D14758F-2C9C-47F9-AA11-22D7F25730B0}"));
    id.libraryName = QStringLiteral("PAGEBAR2Lib");
    id.dispInterface = QStringLiteral("_DPagebar2");
    id.dispIid = QUuid(QStringLiteral("{068DE68A-F9EB-4CDD-9087-570B9B6D23C0}"));
    id.eventInterface = QStringLiteral("_DPagebar2Events");
    id.eventIid = QUuid(QStringLiteral("{B91DDC4F-82B3-4CD6-A9FB-1D99FC1BD1CB}"));
    id.pageClass = QStringLiteral("CPagebar2PropPage");
    id.pageClsid = QUuid(QStringLiteral("{69934036-5397-4A59-B8D7-DF5892CDE344}"));
    id.pageProgId = QStringLiteral("PAGEBAR2.Pagebar2PropPage.1");
    id.properties = {
        {CPagebar2Ctrl::kDispBtntype, QStringLiteral("btntype"), ax::VarType::I4},
        {CPagebar2Ctrl::kDispCtrllang, QStringLiteral("ctrllang"), ax::VarType::I4},
    };
    id.events = {
        {CPagebar2Ctrl::kEventClickIn,
         QStringLiteral("ClickIn"),
         {{QStringLiteral("x"), ax::VarType::XPosPixels}, {QStringLiteral("y"), ax::VarType::YPosPixels}}},
    };
    return id;
}

ax::ControlModule& pagebar2Module()
{
    return ax::moduleOf<CPagebar2Ctrl>();
}

}  // namespace

const ax::ModuleIdentity& CPagebar2Ctrl::moduleIdentity()
{
    return ax::builtOnce<makeIdentity>();
}

AX_EXPORT_CONTROL_MODULE(pagebar2Module)
