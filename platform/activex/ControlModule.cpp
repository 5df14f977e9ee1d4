/*
 * Implements a module object with two factories, one for the control and one for its property
 * page. Both the exported entry points and direct creation end in Factory::createInstance, which
 * counts each new widget and uncounts it when Qt reports its destruction. canUnloadNow reads that
 * count, so a widget built without the factory does not keep the module in use. Registration
 * writes the type library first and then the classes, through a registry passed in or a default
 * one.
 */
#include "ControlModule.h"

#include "ActiveXControl.h"
#include "AxDialogs.h"
#include "ControlRegistry.h"

#include <QFileInfo>
#include <atomic>
#include <dlfcn.h>
#include <map>
#include <mutex>

namespace ax {

namespace {
std::atomic<int>& liveCount(const ControlModule* m)
{
    // One counter per module object; modules are few and live for the process.
    static std::mutex mutex;
    // Entries are not erased, so a counter's address stays valid after the lock is released.
    static std::map<const ControlModule*, std::unique_ptr<std::atomic<int>>> counts;
    std::lock_guard lock(mutex);
    auto& slot = counts[m];
    if (!slot)
        slot = std::make_unique<std::atomic<int>>(0);
    return *slot;
}
}  // namespace

class ControlModule::Factory : public ClassFactory {
public:
    Factory(ControlModule* module, QUuid id, std::function<QWidget*(QWidget*)> create)
        : module_(module), id_(id), create_(std::move(create))
    { }
    QUuid classId() const override { return id_; }
    QWidget* createInstance(QWidget* parent) override
    {
        QWidget* w = create_(parent);
        if (!w)
            return nullptr;
        // The handler captures the counter, not the factory or module, so a widget's destruction
        // needs neither a lookup nor the lock. A failed creation has returned already and is not
        // counted.
        std::atomic<int>* counter = &liveCount(module_);
        ++*counter;
        QObject::connect(w, &QObject::destroyed, [counter] { --*counter; });
        return w;
    }

private:
    ControlModule* module_;
    QUuid id_;
    std::function<QWidget*(QWidget*)> create_;
};

ControlModule::ControlModule(const ModuleIdentity& identity, ControlCreator control, PageCreator page)
    : identity_(identity)
{
    // The reset runs after the creator has returned the finished control, so a host loads its
    // property stream over defaults.
    controlFactory_ = std::make_unique<Factory>(this, identity.clsid, [control](QWidget* parent) -> QWidget* {
        ActiveXControl* c = control(parent);
        if (c)
            c->resetState();
        return c;
    });
    // This is the address of the caller's identity object, since identity_ is a reference; that
    // object must outlive the module and its pages.
    const ModuleIdentity* id = &identity_;
    pageFactory_ =
        std::make_unique<Factory>(this, identity.pageClsid, [page, id](QWidget* parent) -> QWidget* {
            // An empty page creator falls back to the plain page.
            if (page)
                return page(parent);
            return new PropertyPage(*id, parent);
        });
}

ControlModule::~ControlModule() = default;

HResult ControlModule::getClassObject(const QUuid& clsid, ClassFactory** factory)
{
    if (!factory)
        return E_POINTER;
    *factory = nullptr;
    // The caller borrows the factory; the module keeps ownership.
    if (clsid == identity_.clsid)
        *factory = controlFactory_.get();
    else if (clsid == identity_.pageClsid)
        *factory = pageFactory_.get();
    return *factory ? S_OK : CLASS_E_CLASSNOTAVAILABLE;
}

HResult ControlModule::registerServer(const QString& modulePath)
{
    ControlRegistry reg;
    return registerServer(modulePath, reg);
}

HResult ControlModule::registerServer(const QString& modulePath, ControlRegistry& reg)
{
    // The result code tells which step failed; after a type library failure the classes are not
    // attempted.
    if (!reg.registerTypeLib(identity_, modulePath))
        return SELFREG_E_TYPELIB;
    if (!reg.registerClasses(identity_, modulePath))
        return SELFREG_E_CLASS;
    return S_OK;
}

HResult ControlModule::unregisterServer()
{
    ControlRegistry reg;
    return unregisterServer(reg);
}

HResult ControlModule::unregisterServer(ControlRegistry& reg)
{
    if (!reg.unregisterTypeLib(identity_))
        return SELFREG_E_TYPELIB;
    if (!reg.unregisterClasses(identity_))
        return SELFREG_E_CLASS;
    return S_OK;
}

HResult ControlModule::canUnloadNow() const
{
    return liveObjects() == 0 ? S_OK : S_FALSE;
}

int ControlModule::liveObjects() const
{
    return liveCount(this).load();
}

ActiveXControl* ControlModule::createControl(QWidget* parent)
{
    // The downcast holds because this factory's creator returns an ActiveXControl; null stays
    // null.
    return static_cast<ActiveXControl*>(controlFactory_->createInstance(parent));
}

PropertyPage* ControlModule::createPropertyPage(QWidget* parent)
{
    return static_cast<PropertyPage*>(pageFactory_->createInstance(parent));
}

QString modulePathOf(const void* address)
{
    Dl_info info{};
    // dladdr reports failure with 0, unlike calls where 0 means success.
    if (!address || dladdr(address, &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

}  // namespace ax
