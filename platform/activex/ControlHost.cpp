/*
 * Turns a class id or ProgID into a live widget: the registry gives the module path, moduleSymbol
 * loads the module and finds its entry point, and the class factory obtained there creates the
 * object. The createControl overloads build on createInstance and add the check for a control and
 * the loading of its property stream. createDialogControls repeats that for a whole dialog and
 * keeps either the full set or nothing. Module handles are shared process-wide behind a mutex and
 * are not closed again here.
 */
#include "ControlHost.h"

#include "ControlModule.h"
#include "ControlRegistry.h"

#include <QFileInfo>
#include <dlfcn.h>
#include <map>
#include <mutex>

namespace ax {

namespace {
std::mutex g_modulesMutex;
std::map<QString, void*> g_modules;  // canonical path -> handle; kept for the process
}  // namespace

void* moduleSymbol(const QString& modulePath, const char* name, QString* error)
{
    const QFileInfo info(modulePath);
    if (!info.exists()) {
        if (error)
            *error = QStringLiteral("control module %1 does not exist").arg(modulePath);
        return nullptr;
    }
    // The canonical path resolves links and relative parts, so different spellings of one file
    // share a single map entry.
    const QString key = info.canonicalFilePath();
    void* handle = nullptr;
    {
        // The lock spans both lookup and load, so two threads cannot load and insert the same
        // module at once. The symbol lookup can run outside it because entries are not removed.
        std::lock_guard lock(g_modulesMutex);
        auto it = g_modules.find(key);
        if (it != g_modules.end()) {
            handle = it->second;
        } else {
            // RTLD_NOW makes unresolved symbols fail here instead of at a later call. RTLD_LOCAL
            // keeps a module's exports out of the global scope, which matters because modules
            // export the same entry point names. A failed load is not stored, so the next call
            // tries again.
            handle = dlopen(key.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                if (error)
                    *error = QStringLiteral("cannot load %1: %2").arg(key, QString::fromLocal8Bit(dlerror()));
                return nullptr;
            }
            g_modules[key] = handle;
        }
    }
    void* sym = dlsym(handle, name);
    if (!sym && error)
        *error = QStringLiteral("%1 does not export %2").arg(key, QString::fromLatin1(name));
    return sym;
}

QWidget* ControlHost::createInstance(const QUuid& clsid, QWidget* parent, HResult* hr, QString* error)
{
    auto result = [&](HResult code) {
        if (hr)
            *hr = code;
    };
    // The registry is read afresh on each call, so a module registered a moment ago is found.
    ControlRegistry reg;
    if (!reg.load(error)) {
        result(REGDB_E_CLASSNOTREG);
        return nullptr;
    }
    const QString path = reg.serverPath(clsid);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("class %1 is not registered").arg(guidString(clsid));
        result(REGDB_E_CLASSNOTREG);
        return nullptr;
    }
    auto get = reinterpret_cast<DllGetClassObjectFn>(moduleSymbol(path, "DllGetClassObject", error));
    if (!get) {
        result(REGDB_E_CLASSNOTREG);
        return nullptr;
    }
    ClassFactory* factory = nullptr;
    const HResult code = get(&clsid, &factory);
    if (failed(code) || !factory) {
        if (error)
            *error = QStringLiteral("%1 does not serve class %2").arg(path, guidString(clsid));
        // A success code without a factory must not reach the caller as success, so it becomes
        // CLASS_E_CLASSNOTAVAILABLE.
        result(failed(code) ? code : CLASS_E_CLASSNOTAVAILABLE);
        return nullptr;
    }
    QWidget* w = factory->createInstance(parent);
    result(w ? S_OK : E_FAIL);
    return w;
}

ActiveXControl* ControlHost::createControl(const QUuid& clsid, QWidget* parent, const QByteArray* stream,
                                           HResult* hr, QString* error)
{
    QWidget* w = createInstance(clsid, parent, hr, error);
    auto* control = qobject_cast<ActiveXControl*>(w);
    // The cast gives null both for a failed creation and for a widget of another kind, such as a
    // property page; testing w tells them apart. In the second case hr already holds S_OK and has
    // to be overwritten.
    if (w && !control) {
        if (error)
            *error = QStringLiteral("class %1 is not a control").arg(guidString(clsid));
        if (hr)
            *hr = E_FAIL;
        delete w;
        return nullptr;
    }
    // Without a stream, hr keeps the code from createInstance. With one, the load result replaces
    // it, and a failed load destroys the control.
    if (control && stream) {
        const HResult code = control->loadStream(*stream, error);
        if (hr)
            *hr = code;
        if (failed(code)) {
            delete control;
            return nullptr;
        }
    }
    return control;
}

ActiveXControl* ControlHost::createControl(const QString& progId, QWidget* parent, const QByteArray* stream,
                                           HResult* hr, QString* error)
{
    ControlRegistry reg;
    QUuid clsid;
    if (reg.load(error))
        clsid = reg.classIdFromProgId(progId);
    if (clsid.isNull()) {
        if (error)
            *error = QStringLiteral("ProgID %1 is not registered").arg(progId);
        if (hr)
            *hr = REGDB_E_CLASSNOTREG;
        return nullptr;
    }
    return createControl(clsid, parent, stream, hr, error);
}

std::vector<ActiveXControl*>
ControlHost::createDialogControls(QWidget* dialog, const std::vector<DialogControlTemplate>& controls,
                                  const std::vector<DlgInitRecord>& records, HResult* hr, QString* error)
{
    std::vector<ActiveXControl*> created;
    for (const DialogControlTemplate& t : controls) {
        // Kept in a local because createControl gets a pointer into it. A control with no record
        // passes null and keeps its defaults.
        const std::optional<QByteArray> stream = controlStream(records, t.id);
        QString why;
        // The reason goes to a separate string so that the dialog id can be put in front of it; hr
        // already carries the failure code.
        ActiveXControl* c = createControl(t.clsid, dialog, stream ? &*stream : nullptr, hr, &why);
        if (!c) {
            if (error)
                *error = QStringLiteral("control %1 of the dialog: %2").arg(t.id).arg(why);
            // The earlier controls are children of the dialog and would stay in it if they were
            // not deleted here.
            for (ActiveXControl* done : created)
                delete done;
            return {};
        }
        c->setObjectName(QString::number(t.id));
        c->setGeometry(t.rect);
        created.push_back(c);
    }
    // Needed for an empty template, where no createControl call has set hr.
    if (hr)
        *hr = S_OK;
    return created;
}

HResult ControlHost::registerModule(const QString& modulePath, QString* error)
{
    auto fn = reinterpret_cast<DllRegisterServerFn>(moduleSymbol(modulePath, "DllRegisterServer", error));
    // E_FAIL here can mean that the module or its export was not found, with the reason in error.
    // A code returned by the module itself adds no text.
    return fn ? fn() : E_FAIL;
}

HResult ControlHost::unregisterModule(const QString& modulePath, QString* error)
{
    auto fn = reinterpret_cast<DllUnregisterServerFn>(moduleSymbol(modulePath, "DllUnregisterServer", error));
    return fn ? fn() : E_FAIL;
}

HResult ControlHost::canUnloadModule(const QString& modulePath, QString* error)
{
    // Asking loads the module if it was not loaded yet.
    auto fn = reinterpret_cast<DllCanUnloadNowFn>(moduleSymbol(modulePath, "DllCanUnloadNow", error));
    return fn ? fn() : E_FAIL;
}

}  // namespace ax
