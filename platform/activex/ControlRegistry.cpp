/*
 * Keeps the control registry in memory as a sorted map from key path to named values, and moves it
 * to and from a text file of [key] lines and name=value lines. Lookups such as serverPath and
 * typeLibPath read the map alone, so a caller has to run load first. The register and unregister
 * methods work on the file instead: once they hold the lock they reload the map, edit it and save
 * it. That reload discards whatever setValue or removeTree changed on the object without a save.
 */
#include "ControlRegistry.h"

#include "PcFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTextStream>

namespace ax {

namespace {

// load reads one value per line, so line breaks inside a value have to be spelled out. The
// backslash is doubled as well; otherwise the stored path C:\new would come back with a line break
// in place of \n.
QString escapeValue(const QString& v)
{
    QString out;
    out.reserve(v.size());
    for (QChar c : v) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

QString unescapeValue(const QString& v)
{
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        // A backslash that is the last character has nothing to escape and is kept as it stands.
        if (v[i] == u'\\' && i + 1 < v.size()) {
            const QChar n = v[++i];
            // A character other than n or r stands for itself, which is how a doubled backslash
            // becomes a single one again.
            out += n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
        } else {
            out += v[i];
        }
    }
    return out;
}

// Held around each load-change-save step, so modules registering at the same
// time from several processes do not drop each other's entries.
class RegistryLock {
public:
    explicit RegistryLock(const QString& path) : lock_(path + QStringLiteral(".lock"))
    {
        // The lock file lies beside the registry file, and QLockFile cannot create it in a
        // directory that does not exist yet, as on the first registration of a user.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Waits up to ten seconds for another holder. The constructor cannot report a failure, so
        // the user of the lock must test locked() before touching the file.
        locked_ = lock_.tryLock(10000);
    }
    bool locked() const { return locked_; }

private:
    // Releases the lock when it is destroyed, so the lock lasts to the end of the enclosing
    // method, after its save has returned.
    QLockFile lock_;
    bool locked_ = false;
};

// Returns false in every case, so that a registration method can report the error and leave in one
// statement.
bool lockFailed(const QString& path, QString* error)
{
    if (error)
        *error = QStringLiteral("the control registry %1 is locked by another process").arg(path);
    return false;
}

QString clsidKey(const QUuid& id)
{
    return QStringLiteral("CLSID\\") + guidString(id);
}
QString typeLibKey(const QUuid& id)
{
    return QStringLiteral("TypeLib\\") + guidString(id);
}
QString interfaceKey(const QUuid& id)
{
    return QStringLiteral("Interface\\") + guidString(id);
}

}  // namespace

QString ControlRegistry::defaultPath()
{
    // A variable that is set but empty counts as unset and falls through to the config directory.
    const QByteArray env = qgetenv("SONVARA_CONTROL_REGISTRY");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/sonvara/controls.reg");
}

ControlRegistry::ControlRegistry(QString path, Writer write)
    : path_(std::move(path)), write_(write ? std::move(write) : Writer(plat::WriteFileBytes))
{ }

// Parses into a local map and moves it into keys_ only after the last line. As keys_ is cleared
// first, a bad line in the middle leaves no half-read registry behind.
bool ControlRegistry::load(QString* error)
{
    keys_.clear();
    QFileInfo info(path_);
    if (!info.exists())
        return true;
    QFile f(path_);
    if (info.isDir() || !f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("cannot read the control registry %1: %2").arg(path_, f.errorString());
        return false;
    }
    std::map<QString, std::map<QString, QString>> keys;
    QString current;
    bool haveKey = false;
    int lineNo = 0;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.trimmed().isEmpty() || line.startsWith(u';'))
            continue;
        // Tested before the search for '=', so a key path may itself contain that character.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = line.mid(1, line.size() - 2);
            // The bare subscript creates the key, so hasKey also finds a key that has no value
            // lines. A header that occurs twice adds to the same key.
            keys[current];
            haveKey = true;
            continue;
        }
        const auto eq = line.indexOf(u'=');
        // Below 1 covers both a line without '=' (-1) and one with an empty name (0). A value
        // ahead of the first header has no key to belong to and is refused too.
        if (!haveKey || eq < 1) {
            if (error)
                *error = QStringLiteral("control registry %1: line %2 is malformed").arg(path_).arg(lineNo);
            return false;
        }
        QString name = line.left(eq);
        // The default value is "@" in the file and the empty name in memory; save turns it back.
        if (name == QStringLiteral("@"))
            name.clear();
        // The split is at the first '=', so a=b=c gives the name a and the value b=c. A repeated
        // name keeps the last value.
        keys[current][name] = unescapeValue(line.mid(eq + 1));
    }
    keys_ = std::move(keys);
    return true;
}

bool ControlRegistry::save(QString* error) const
{
    const QFileInfo info(path_);
    QDir().mkpath(info.absolutePath());
    // The leading semicolon makes load skip this line.
    QByteArray out = "; Sonvara control registry\n";
    for (const auto& [key, values] : keys_) {
        out += '[' + key.toUtf8() + "]\n";
        // The map is sorted, so equal content gives equal bytes, and the empty name puts the "@"
        // line first under its header.
        for (const auto& [name, value] : values)
            out +=
                (name.isEmpty() ? QByteArray("@") : name.toUtf8()) + '=' + escapeValue(value).toUtf8() + '\n';
    }
    // Every write and the flush to disk checked: on a full disk the previous
    // file stays and the registration reports the failure.
    const plat::FileResult r = write_(path_, out);
    if (!r) {
        if (error)
            *error = QStringLiteral("cannot write the control registry %1").arg(r.error);
        return false;
    }
    return true;
}

bool ControlRegistry::hasKey(const QString& key) const
{
    return keys_.count(key) != 0;
}

// A missing key and a missing value both give a null string; hasKey tells whether the key is
// there.
QString ControlRegistry::value(const QString& key, const QString& name) const
{
    auto it = keys_.find(key);
    if (it == keys_.end())
        return {};
    auto v = it->second.find(name);
    return v == it->second.end() ? QString() : v->second;
}

// Adds an entry for this exact path only. Parent paths get none, so hasKey("CLSID") can be false
// while keys below it exist.
void ControlRegistry::setValue(const QString& key, const QString& name, const QString& value)
{
    keys_[key][name] = value;
}

// Walks the whole map because a key and its subkeys need not be neighbours: "A.1" sorts between
// "A" and "A\CLSID".
void ControlRegistry::removeTree(const QString& key)
{
    // The closing backslash limits the match to real subkeys: removing HFADER.HfaderCtrl.1 leaves
    // HFADER.HfaderCtrl.10 alone.
    const QString prefix = key + u'\\';
    for (auto it = keys_.begin(); it != keys_.end();) {
        if (it->first == key || it->first.startsWith(prefix))
            it = keys_.erase(it);
        else
            ++it;
    }
}

QStringList ControlRegistry::keys() const
{
    QStringList out;
    for (const auto& kv : keys_)
        out << kv.first;
    return out;
}

QString ControlRegistry::serverPath(const QUuid& clsid) const
{
    return value(clsidKey(clsid) + QStringLiteral("\\InprocServer32"));
}

QUuid ControlRegistry::classIdFromProgId(const QString& progId) const
{
    // Without this test an empty ProgID would look up the key "\CLSID".
    if (progId.isEmpty())
        return {};
    return guidFromString(value(progId + QStringLiteral("\\CLSID")));
}

QString ControlRegistry::progIdFromClassId(const QUuid& clsid) const
{
    return value(clsidKey(clsid) + QStringLiteral("\\ProgID"));
}

// The caller does not know the locale part between the version and "linux", so the keys are
// searched for any locale. The first match in map order that has a default value wins.
QString ControlRegistry::typeLibPath(const QUuid& libid, const QString& version) const
{
    const QString base = typeLibKey(libid) + u'\\' + version;
    for (const auto& [key, values] : keys_) {
        if (key.startsWith(base + u'\\') && key.endsWith(QStringLiteral("\\linux"))) {
            auto v = values.find(QString());
            if (v != values.end())
                return v->second;
        }
    }
    return {};
}

bool ControlRegistry::registerTypeLib(const ModuleIdentity& id, const QString& modulePath, QString* error)
{
    RegistryLock lock(path_);
    if (!lock.locked())
        return lockFailed(path_, error);
    if (!load(error))
        return false;
    const QString lib = typeLibKey(id.typeLibId) + u'\\' + id.typeLibVersion();
    setValue(lib, {}, id.libraryDoc());
    setValue(lib, QStringLiteral("Name"), id.libraryName);
    // The locale is written in hexadecimal without leading zeros: 0x0409 gives "409", and the key
    // ends in \1.0\409\linux for version 1.0.
    setValue(lib + u'\\' + QString::number(id.lcid, 16) + QStringLiteral("\\linux"), {}, modulePath);
    setValue(lib + QStringLiteral("\\FLAGS"), {}, QStringLiteral("0"));
    setValue(lib + QStringLiteral("\\HELPDIR"), {}, QFileInfo(modulePath).absolutePath());
    setValue(lib + QStringLiteral("\\HelpFile"), {}, id.helpFile());
    for (const auto& [iid, name, doc] :
         {std::tuple{id.dispIid, id.dispInterface, id.dispInterfaceDoc()},
          std::tuple{id.eventIid, id.eventInterface, id.eventInterfaceDoc()}}) {
        const QString k = interfaceKey(iid);
        setValue(k, {}, name);
        setValue(k, QStringLiteral("Doc"), doc);
        setValue(k + QStringLiteral("\\TypeLib"), {}, guidString(id.typeLibId));
        setValue(k + QStringLiteral("\\TypeLib"), QStringLiteral("Version"), id.typeLibVersion());
    }
    return save(error);
}

bool ControlRegistry::unregisterTypeLib(const ModuleIdentity& id, QString* error)
{
    RegistryLock lock(path_);
    if (!lock.locked())
        return lockFailed(path_, error);
    if (!load(error))
        return false;
    const QString lib = typeLibKey(id.typeLibId) + u'\\' + id.typeLibVersion();
    // An unregistered version is an error and the file stays untouched, whereas unregisterClasses
    // succeeds even if nothing was registered.
    if (!hasKey(lib)) {
        if (error)
            *error = QStringLiteral("type library %1 is not registered").arg(guidString(id.typeLibId));
        return false;
    }
    removeTree(lib);
    bool otherVersion = false;
    // The version's own keys are gone by now, so whatever is still found below the library id
    // belongs to another version and must keep that id's key.
    for (const auto& k : keys())
        if (k.startsWith(typeLibKey(id.typeLibId) + u'\\'))
            otherVersion = true;
    if (!otherVersion)
        removeTree(typeLibKey(id.typeLibId));
    removeTree(interfaceKey(id.dispIid));
    removeTree(interfaceKey(id.eventIid));
    return save(error);
}

// Registers two classes, the control and its property page, in one save. Each ProgID is stored in
// both directions, below the class id and as a key of its own, because progIdFromClassId and
// classIdFromProgId each read one of them.
bool ControlRegistry::registerClasses(const ModuleIdentity& id, const QString& modulePath, QString* error)
{
    RegistryLock lock(path_);
    if (!lock.locked())
        return lockFailed(path_, error);
    if (!load(error))
        return false;
    const QString c = clsidKey(id.clsid);
    setValue(c, {}, id.userTypeName());
    setValue(c + QStringLiteral("\\InprocServer32"), {}, modulePath);
    setValue(c + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"), id.threadingModel);
    setValue(c + QStringLiteral("\\ProgID"), {}, id.progId);
    setValue(c + QStringLiteral("\\TypeLib"), {}, guidString(id.typeLibId));
    setValue(c + QStringLiteral("\\Version"), {}, id.typeLibVersion());
    setValue(c + QStringLiteral("\\MiscStatus"), {}, QStringLiteral("0"));
    // Stored in decimal: the default 0x00020191 becomes "131473".
    setValue(c + QStringLiteral("\\MiscStatus\\1"), {}, QString::number(id.miscStatus));
    setValue(c + QStringLiteral("\\ToolboxBitmap32"), {}, modulePath + QStringLiteral(", 1"));
    setValue(c + QStringLiteral("\\Control"), {}, QString());
    setValue(id.progId, {}, id.userTypeName());
    setValue(id.progId + QStringLiteral("\\CLSID"), {}, guidString(id.clsid));

    const QString p = clsidKey(id.pageClsid);
    setValue(p, {}, id.pageTypeName());
    setValue(p + QStringLiteral("\\InprocServer32"), {}, modulePath);
    setValue(p + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"), id.threadingModel);
    setValue(p + QStringLiteral("\\ProgID"), {}, id.pageProgId);
    setValue(id.pageProgId, {}, id.pageTypeName());
    setValue(id.pageProgId + QStringLiteral("\\CLSID"), {}, guidString(id.pageClsid));
    return save(error);
}

bool ControlRegistry::unregisterClasses(const ModuleIdentity& id, QString* error)
{
    RegistryLock lock(path_);
    if (!lock.locked())
        return lockFailed(path_, error);
    if (!load(error))
        return false;
    removeTree(clsidKey(id.clsid));
    removeTree(id.progId);
    removeTree(clsidKey(id.pageClsid));
    removeTree(id.pageProgId);
    return save(error);
}

}  // namespace ax
