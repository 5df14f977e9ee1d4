/*
 * Makes a dialog's hosted controls in up to two passes. CreateHostedControls first hands the whole
 * template list to the control host. If a non-empty list yields nothing, it goes through the
 * controls one by one, asking the host again and then CreateFromBuiltModule, which gets the class
 * factory out of the module file named by BuiltModuleOf. The records from ReadDialogRecords supply
 * the property streams, looked up by control id.
 */
#include "HostedControls.h"

#include "CHfader.h"
#include "CKeyshift.h"
#include "CVfader.h"
#include "CZelList.h"
#include "activex/ControlModule.h"
#include "activex/DlgInit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace {

ax::ActiveXControl* CreateFromBuiltModule(QWidget* dialog, const ax::DialogControlTemplate& t,
                                          const std::vector<ax::DlgInitRecord>& records)
{
    const QString module = BuiltModuleOf(t.clsid);
    if (module.isEmpty())
        return nullptr;
    // Relative to the executable, not the working directory: a program in /x/bin looks for
    // "Hfader" as libHfader.so in /x/lib.
    const QString path = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib"))
                             .absoluteFilePath(QStringLiteral("lib%1.so").arg(module));
    if (!QFileInfo::exists(path))
        return nullptr;
    auto get = reinterpret_cast<ax::DllGetClassObjectFn>(ax::moduleSymbol(path, "DllGetClassObject"));
    ax::ClassFactory* factory = nullptr;
    // The order matters: the symbol is tested before it is called, and the factory pointer only
    // after the call has reported success.
    if (!get || ax::failed(get(&t.clsid, &factory)) || !factory)
        return nullptr;
    QWidget* w = factory->createInstance(dialog);
    auto* control = qobject_cast<ax::ActiveXControl*>(w);
    // The cast gives null for a missing widget as well as for one of another type; deleting null
    // does nothing, so both cases end here.
    if (!control) {
        delete w;
        return nullptr;
    }
    // A control without a stream is kept as created; one whose stream fails to load is dropped.
    if (const auto stream = ax::controlStream(records, t.id)) {
        if (ax::failed(control->loadStream(*stream))) {
            delete control;
            return nullptr;
        }
    }
    // CAxWrapper::Attach later finds the control by this name, the decimal id.
    control->setObjectName(QString::number(t.id));
    control->setGeometry(t.rect);
    control->show();
    return control;
}

}  // namespace

QString BuiltModuleOf(const QUuid& clsid)
{
    struct Known {
        QUuid clsid;
        const char* module;
    };
    // The ids come from the wrappers themselves, so these rows cannot drift from the wrapper
    // classes.
    const Known known[] = {
        {CHfader().ClassId(), "Hfader"},
        {CVfader().ClassId(), "Vfader"},
        {CZelList().ClassId(), "Bandgrid"},
        {CKeyshift().ClassId(), "Keyshift"},
        // the five-tab page bar (no wrapper of its own)
        {QUuid(QStringLiteral("{343CD8F1-4040-4A96-A948-12EB4C78A38E}")), "Pagebar2"},
    };
    for (const Known& k : known)
        if (k.clsid == clsid)
            return QString::fromLatin1(k.module);
    return {};
}

std::vector<ax::DlgInitRecord> ReadDialogRecords(const QString& dir, int dialogId)
{
    if (auto r = ax::readDlgInitFile(ax::dlgInitFileName(dir, dialogId)))
        return std::move(*r);
    return {};
}

std::vector<ax::ActiveXControl*> CreateHostedControls(QWidget* dialog,
                                                     const std::vector<ax::DialogControlTemplate>& controls,
                                                     const std::vector<ax::DlgInitRecord>& records)
{
    ax::ControlHost host;
    std::vector<ax::ActiveXControl*> made = host.createDialogControls(dialog, controls, records);
    if (!made.empty() || controls.empty())
        return made;
    for (const ax::DialogControlTemplate& c : controls) {
        // The host still goes first for each control, so a module is opened only for a class it
        // did not make.
        std::vector<ax::ActiveXControl*> one = host.createDialogControls(dialog, {c}, records);
        if (one.empty()) {
            if (ax::ActiveXControl* b = CreateFromBuiltModule(dialog, c, records))
                made.push_back(b);
        } else {
            made.push_back(one.front());
        }
    }
    return made;
}
