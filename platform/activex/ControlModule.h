// The module object of a control module (one control class, one property
// page class, one type library) and the four entry points a module exports.
#pragma once

#include "AxTypes.h"
#include "ModuleInfo.h"

#include <QString>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>

namespace ax {

class ActiveXControl;
class ControlRegistry;
class PropertyPage;

// Creates instances of one class: the control or its property page.
class ClassFactory {
public:
    virtual ~ClassFactory() = default;
    virtual QUuid classId() const = 0;
    // Returns a new widget owned by `parent` (or the caller when null).
    virtual QWidget* createInstance(QWidget* parent) = 0;
};

class ControlModule {
public:
    using ControlCreator = std::function<ActiveXControl*(QWidget* parent)>;
    using PageCreator = std::function<PropertyPage*(QWidget* parent)>;

    ControlModule(const ModuleIdentity& identity, ControlCreator control, PageCreator page);
    ~ControlModule();
    ControlModule(const ControlModule&) = delete;
    ControlModule& operator=(const ControlModule&) = delete;

    const ModuleIdentity& identity() const { return identity_; }

    // Entry point bodies. Without a registry they work on the file at
    // ControlRegistry::defaultPath().
    HResult getClassObject(const QUuid& clsid, ClassFactory** factory);
    HResult registerServer(const QString& modulePath);
    HResult registerServer(const QString& modulePath, ControlRegistry& registry);
    HResult unregisterServer();
    HResult unregisterServer(ControlRegistry& registry);
    HResult canUnloadNow() const;  // S_OK when no object of the module is alive

    // Direct creation (for a host that links the module, and for tests). The
    // control comes back reset to its defaults.
    ActiveXControl* createControl(QWidget* parent = nullptr);
    PropertyPage* createPropertyPage(QWidget* parent = nullptr);
    int liveObjects() const;

private:
    class Factory;
    const ModuleIdentity& identity_;
    std::unique_ptr<Factory> controlFactory_;
    std::unique_ptr<Factory> pageFactory_;
};

// The value `make` returns, built on first use and kept for the process.
template <auto make>
const auto& builtOnce()
{
    static const auto value = make();
    return value;
}

// The generic property page of control class Ctrl's module.
template <class Ctrl, class Page = PropertyPage>
Page* newGenericPage(QWidget* parent)
{
    return new Page(Ctrl::moduleIdentity(), parent);
}

// The one module object of a module whose control class is Ctrl (identity
// from Ctrl::moduleIdentity()); `newPage` makes its property page.
template <class Ctrl, PropertyPage* (*newPage)(QWidget*) = &newGenericPage<Ctrl>>
ControlModule& moduleOf()
{
    static ControlModule module(
        Ctrl::moduleIdentity(), [](QWidget* parent) -> ActiveXControl* { return new Ctrl(parent); }, newPage);
    return module;
}

// Path of the shared object that contains `address` (empty when unknown).
QString modulePathOf(const void* address);

// Entry point signatures, looked up by name in a loaded module.
using DllGetClassObjectFn = HResult (*)(const QUuid* clsid, ClassFactory** factory);
using DllRegisterServerFn = HResult (*)();
using DllUnregisterServerFn = HResult (*)();
using DllCanUnloadNowFn = HResult (*)();
// The module object itself, for a host or test that calls it directly.
using AxControlModuleFn = ControlModule* (*)();

}  // namespace ax

// Place once in a module's source, naming a function that returns its
// ControlModule&. Exports DllGetClassObject, DllRegisterServer,
// DllUnregisterServer and DllCanUnloadNow by name, and AxControlModule.
#define AX_EXPORT_CONTROL_MODULE(moduleFn)                                                                   \
    extern "C" __attribute__((visibility("default"))) ax::HResult DllGetClassObject(                         \
        const QUuid* clsid, ax::ClassFactory** factory)                                                      \
    {                                                                                                        \
        if (!clsid || !factory)                                                                              \
            return ax::E_POINTER;                                                                            \
        return moduleFn().getClassObject(*clsid, factory);                                                   \
    }                                                                                                        \
    extern "C" __attribute__((visibility("default"))) ax::HResult DllRegisterServer()                        \
    {                                                                                                        \
        return moduleFn().registerServer(                                                                    \
            ax::modulePathOf(reinterpret_cast<const void*>(&DllGetClassObject)));                            \
    }                                                                                                        \
    extern "C" __attribute__((visibility("default"))) ax::HResult DllUnregisterServer()                      \
    {                                                                                                        \
        return moduleFn().unregisterServer();                                                                \
    }                                                                                                        \
    extern "C" __attribute__((visibility("default"))) ax::HResult DllCanUnloadNow()                          \
    {                                                                                                        \
        return moduleFn().canUnloadNow();                                                                    \
    }                                                                                                        \
    extern "C" __attribute__((visibility("default"))) ax::ControlModule* AxControlModule()                   \
    {                                                                                                        \
        return &moduleFn();                                                                                  \
    }
