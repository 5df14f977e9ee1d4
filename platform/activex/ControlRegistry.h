// Our registry of control classes: a per-user text file of keys and values
// (class id -> module, ProgID -> class id, type library -> module, property
// page class). SONVARA_CONTROL_REGISTRY overrides its path.
#pragma once

#include "AxTypes.h"
#include "ModuleInfo.h"
#include "PcFile.h"

#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <map>

namespace ax {

class ControlRegistry {
public:
    // $SONVARA_CONTROL_REGISTRY when set, else <user config dir>/sonvara/controls.reg.
    static QString defaultPath();

    // Writes the whole new content of the file; plat::WriteFileBytes unless a
    // caller (a test making a save fail) passes its own.
    using Writer = std::function<plat::FileResult(const QString& path, const QByteArray& content)>;

    explicit ControlRegistry(QString path = defaultPath(), Writer write = plat::WriteFileBytes);
    const QString& path() const { return path_; }

    // A missing file is an empty registry; an unreadable or malformed one is an
    // error and leaves this object empty.
    bool load(QString* error = nullptr);
    // Writes a temporary file beside the target and renames it over, so a
    // failed save leaves the previous file whole.
    bool save(QString* error = nullptr) const;

    // Keys are backslash paths ("CLSID\\{...}\\InprocServer32"); the empty
    // value name is the key's default value.
    bool hasKey(const QString& key) const;
    QString value(const QString& key, const QString& name = QString()) const;
    void setValue(const QString& key, const QString& name, const QString& value);
    // Removes the key and every key below it.
    void removeTree(const QString& key);
    QStringList keys() const;

    // Lookups a host needs.
    QString serverPath(const QUuid& clsid) const;
    QUuid classIdFromProgId(const QString& progId) const;
    QString progIdFromClassId(const QUuid& clsid) const;
    QString typeLibPath(const QUuid& libid, const QString& version) const;

    // Registration steps of one module, each loading, changing and saving the
    // file; false with the reason in `error` when the file cannot be written.
    bool registerTypeLib(const ModuleIdentity& id, const QString& modulePath, QString* error = nullptr);
    bool unregisterTypeLib(const ModuleIdentity& id, QString* error = nullptr);
    bool registerClasses(const ModuleIdentity& id, const QString& modulePath, QString* error = nullptr);
    bool unregisterClasses(const ModuleIdentity& id, QString* error = nullptr);

private:
    QString path_;
    Writer write_;
    std::map<QString, std::map<QString, QString>> keys_;  // key -> name -> value
};

}  // namespace ax
