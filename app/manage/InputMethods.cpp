/*
 * Builds the input-method list by asking D-Bus frameworks in turn, and later switches the one that
 * answered. Query tries fcitx5 on the session bus, then IBus on the address its own lookup finds,
 * and ends with a single keyboard row; a step that yields no rows passes on to the next. A BusLink
 * lives for one attempt, so the result keeps the bus address and the method ids, and Activate
 * opens a fresh connection from them. Failed calls come back as empty lists, which the parsing
 * code takes as no data.
 */
#include "InputMethods.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <atomic>

namespace {

// A framework that does not answer within this time counts as not running:
// the dialog must open without a noticeable wait.
constexpr int kCallTimeoutMs = 1000;

const QString kFcitxService = QStringLiteral("org.fcitx.Fcitx5");
const QString kFcitxPath = QStringLiteral("/controller");
const QString kFcitxInterface = QStringLiteral("org.fcitx.Fcitx.Controller1");
const QString kIBusService = QStringLiteral("org.freedesktop.IBus");
const QString kIBusPath = QStringLiteral("/org/freedesktop/IBus");
const QString kIBusInterface = QStringLiteral("org.freedesktop.IBus");

// A private connection to one bus for the life of the object. Private, so
// that the address in force now is used, not one cached earlier in the run.
class BusLink {
public:
    // Qt hands back an existing connection when a name is used again, so the counter gives every
    // object its own name. m_name is declared before m_bus because its value goes into
    // connectToBus. An empty address makes a connection object that is not connected, and
    // Connected() then tells.
    explicit BusLink(const QString& address)
        : m_name(QStringLiteral("sonvara-im-%1").arg(s_counter.fetch_add(1))),
          m_bus(address.isEmpty() ? QDBusConnection(QString())
                                  : QDBusConnection::connectToBus(address, m_name))
    { }
    ~BusLink()
    {
        if (!m_name.isEmpty())
            QDBusConnection::disconnectFromBus(m_name);
    }
    BusLink(const BusLink&) = delete;
    BusLink& operator=(const BusLink&) = delete;

    bool Connected() const { return m_bus.isConnected(); }
    bool HasService(const QString& service) const
    {
        if (!Connected() || !m_bus.interface())
            return false;
        const QDBusReply<bool> r = m_bus.interface()->isServiceRegistered(service);
        return r.isValid() && r.value();
    }
    // One call; an empty argument list when it failed.
    QList<QVariant> Call(const QString& service, const QString& path, const QString& iface,
                         const QString& method, const QList<QVariant>& args = {}) const
    {
        QDBusMessage m = QDBusMessage::createMethodCall(service, path, iface, method);
        m.setArguments(args);
        const QDBusMessage reply = m_bus.call(m, QDBus::Block, kCallTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        return reply.arguments();
    }
    // Call cannot tell a failure from a reply without values, as both give an empty list. This one
    // looks at the reply's type, so a method that returns nothing can still be seen to succeed.
    bool CallOk(const QString& service, const QString& path, const QString& iface, const QString& method,
                const QList<QVariant>& args) const
    {
        QDBusMessage m = QDBusMessage::createMethodCall(service, path, iface, method);
        m.setArguments(args);
        return m_bus.call(m, QDBus::Block, kCallTimeoutMs).type() == QDBusMessage::ReplyMessage;
    }

private:
    static inline std::atomic<int> s_counter{0};
    QString m_name;
    QDBusConnection m_bus;
};

QString FirstString(const QList<QVariant>& args)
{
    return args.isEmpty() ? QString() : args.first().toString();
}

// ---------------------------------------------------------------- addresses

QString SessionBusAddress()
{
    const QString env = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!env.isEmpty())
        return env;
    // The per-user bus of the login session, where there is one. Nothing is
    // started when there is none.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return QStringLiteral("unix:path=") + runtime + QStringLiteral("/bus");
    return {};
}

QString MachineId()
{
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        QFile f(QString::fromLatin1(path));
        if (f.open(QIODevice::ReadOnly))
            return QString::fromLatin1(f.readAll()).trimmed();
    }
    return {};
}

// IBus runs its own bus; its daemon writes the address into a file named
// after the machine and the display.
QString IBusAddress()
{
    const QString env = qEnvironmentVariable("IBUS_ADDRESS");
    if (!env.isEmpty())
        return env;
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString id = MachineId();
    if (display.isEmpty() || id.isEmpty())
        return {};
    // A display of ":0.0" has no host, so "unix" stands in, and the screen after the dot is
    // dropped: the file name ends in "-unix-0". "localhost:10.0" gives "-localhost-10". The last
    // colon is taken, since the host may hold colons itself.
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return {};
    QString host = display.left(colon);
    if (host.isEmpty())
        host = QStringLiteral("unix");
    const QString number = display.mid(colon + 1).section(QLatin1Char('.'), 0, 0);
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    QFile f(QStringLiteral("%1/ibus/bus/%2-%3-%4").arg(config, id, host, number));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = "IBUS_ADDRESS=";
    for (const QByteArray& line : f.readAll().split('\n')) {
        // The address can hold equals signs of its own, so the key is cut off by its length and
        // not by a split.
        if (line.startsWith(key))
            return QString::fromUtf8(line.mid(key.size())).trimmed();
    }
    return {};
}

// ---------------------------------------------------------------- fcitx5

bool IsFcitxLayout(const QString& name)
{
    return name.startsWith(QLatin1String("keyboard-"));
}

// Names of a group's methods, in the framework's order, from the second value of the reply. A
// short reply or a value that is not an array gives an empty list, which Query takes as no usable
// fcitx5.
QVector<QString> FcitxGroupMethods(const QList<QVariant>& info)
{
    QVector<QString> names;
    if (info.size() < 2)
        return names;
    // Must be const: QDBusArgument reads through its const members, and on a non-const object
    // beginStructure would pick the overload that writes.
    const QDBusArgument items = info.at(1).value<QDBusArgument>();
    if (items.currentType() != QDBusArgument::ArrayType)
        return names;
    items.beginArray();
    while (!items.atEnd()) {
        QString name, layout;
        items.beginStructure();
        items >> name >> layout;
        items.endStructure();
        names.push_back(name);
    }
    items.endArray();
    return names;
}

// Maps the unique name, which the group lists, to the name for display. The seven fields are read
// in the order they are sent, as the stream has no field names; the ones not needed are dropped.
QHash<QString, QString> FcitxMethodNames(const QList<QVariant>& available)
{
    QHash<QString, QString> names;
    if (available.isEmpty())
        return names;
    const QDBusArgument list = available.first().value<QDBusArgument>();
    if (list.currentType() != QDBusArgument::ArrayType)
        return names;
    list.beginArray();
    while (!list.atEnd()) {
        QString unique, name, native, icon, label, language;
        bool configurable = false;
        list.beginStructure();
        list >> unique >> name >> native >> icon >> label >> language >> configurable;
        list.endStructure();
        names.insert(unique, name);
    }
    list.endArray();
    return names;
}

// ---------------------------------------------------------------- IBus

// Name and long name of a serialised engine description (a variant holding
// the structure type name, attachments, then the engine's strings).
bool IBusEngine(const QVariant& v, QString* name, QString* longName)
{
    // A description may arrive inside one more variant; that one layer is taken off before the
    // structure is looked for. The two early false returns leave the output strings untouched.
    QVariant inner = v;
    if (inner.canConvert<QDBusVariant>() && inner.userType() == qMetaTypeId<QDBusVariant>())
        inner = inner.value<QDBusVariant>().variant();
    if (inner.userType() != qMetaTypeId<QDBusArgument>())
        return false;
    const QDBusArgument a = inner.value<QDBusArgument>();
    if (a.currentType() != QDBusArgument::StructureType)
        return false;
    a.beginStructure();
    QString type;
    a >> type;
    // The attachments lie between the type name and the strings, so they are read through and
    // thrown away to bring the cursor to the name. Any fields after the long name stay unread.
    if (a.currentType() == QDBusArgument::MapType) {
        a.beginMap();
        while (!a.atEnd()) {
            QString key;
            QDBusVariant value;
            a.beginMapEntry();
            a >> key >> value;
            a.endMapEntry();
        }
        a.endMap();
    }
    a >> *name >> *longName;
    a.endStructure();
    return !name->isEmpty();
}

// Get answers with the value inside a variant. Taking it out gives the list the shape of a direct
// method call's reply, so Query can fall back from one to the other and parse both alike.
QList<QVariant> IBusProperty(const BusLink& bus, const QString& property)
{
    const QList<QVariant> r =
        bus.Call(kIBusService, kIBusPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                 QStringLiteral("Get"), {kIBusInterface, property});
    if (r.isEmpty())
        return {};
    return {r.first().value<QDBusVariant>().variant()};
}

bool IsIBusLayout(const QString& name)
{
    return name.startsWith(QLatin1String("xkb:"));
}

}  // namespace

InputMethodList InputMethodList::Query(const QString& layoutText)
{
    InputMethodList list;

    const QString session = SessionBusAddress();
    if (!session.isEmpty()) {
        BusLink bus(session);
        // A call to a name nobody owns may make the bus start that service, so ownership is asked
        // first.
        if (bus.HasService(kFcitxService)) {
            auto call = [&bus](const QString& method, const QList<QVariant>& args = {}) {
                return bus.Call(kFcitxService, kFcitxPath, kFcitxInterface, method, args);
            };
            const QString group = FirstString(call(QStringLiteral("CurrentInputMethodGroup")));
            const QVector<QString> methods =
                FcitxGroupMethods(call(QStringLiteral("InputMethodGroupInfo"), {group}));
            if (!methods.isEmpty()) {
                const QHash<QString, QString> names =
                    FcitxMethodNames(call(QStringLiteral("AvailableInputMethods")));
                const QString current = FirstString(call(QStringLiteral("CurrentInputMethod")));
                list.m_framework = Framework::Fcitx5;
                list.m_busAddress = session;
                for (const QString& m : methods) {
                    if (list.m_rows.size() >= kMaxRows)
                        break;
                    // The row count before the push is the index of the row to come. A current
                    // method beyond the first kMaxRows is never reached, and m_current stays -1.
                    if (m == current)
                        list.m_current = static_cast<int>(list.m_rows.size());
                    list.m_rows.push_back({m, IsFcitxLayout(m) ? layoutText : names.value(m, m)});
                }
                return list;
            }
        }
    }

    const QString ibus = IBusAddress();
    if (!ibus.isEmpty()) {
        BusLink bus(ibus);
        if (bus.Connected()) {
            QList<QVariant> engines = IBusProperty(bus, QStringLiteral("ActiveEngines"));
            if (engines.isEmpty())
                engines =
                    bus.Call(kIBusService, kIBusPath, kIBusInterface, QStringLiteral("ListActiveEngines"));
            QList<QVariant> global = IBusProperty(bus, QStringLiteral("GlobalEngine"));
            if (global.isEmpty())
                global = bus.Call(kIBusService, kIBusPath, kIBusInterface, QStringLiteral("GetGlobalEngine"));
            // Stays empty when the global engine is unknown. IBusEngine accepts no empty name, so
            // no row then matches and the current row is -1.
            QString current, currentLong;
            if (!global.isEmpty())
                IBusEngine(global.first(), &current, &currentLong);
            if (!engines.isEmpty() && engines.first().userType() == qMetaTypeId<QDBusArgument>()) {
                const QDBusArgument arr = engines.first().value<QDBusArgument>();
                QVector<InputMethodRow> rows;
                int currentRow = -1;
                if (arr.currentType() == QDBusArgument::ArrayType) {
                    arr.beginArray();
                    while (!arr.atEnd()) {
                        QDBusVariant item;
                        // Taken out before the row limit is tested: past the limit the loop still
                        // has to move on, or atEnd would never come true.
                        arr >> item;
                        QString name, longName;
                        if (rows.size() < kMaxRows && IBusEngine(item.variant(), &name, &longName)) {
                            if (name == current)
                                currentRow = static_cast<int>(rows.size());
                            rows.push_back({name, IsIBusLayout(name)
                                                      ? layoutText
                                                      : (longName.isEmpty() ? name : longName)});
                        }
                    }
                    arr.endArray();
                }
                // Rows are collected aside, so an IBus that lists none leaves the list untouched
                // for the keyboard row below.
                if (!rows.isEmpty()) {
                    list.m_framework = Framework::IBus;
                    list.m_busAddress = ibus;
                    list.m_rows = rows;
                    list.m_current = currentRow;
                    return list;
                }
            }
        }
    }

    // No framework: the keyboard alone.
    list.m_rows.push_back({QString(), layoutText});
    // m_framework is still None here, so Activate refuses this row.
    list.m_current = 0;
    return list;
}

bool InputMethodList::Activate(int row) const
{
    if (m_framework == Framework::None || row < 0 || row >= m_rows.size())
        return false;
    // A new connection to the address Query found. When nothing answers there any more, the result
    // is false; the address is not looked up again.
    BusLink bus(m_busAddress);
    if (!bus.Connected())
        return false;
    const QString id = m_rows.at(row).id;
    if (m_framework == Framework::Fcitx5)
        return bus.CallOk(kFcitxService, kFcitxPath, kFcitxInterface, QStringLiteral("SetCurrentIM"), {id});
    return bus.CallOk(kIBusService, kIBusPath, kIBusInterface, QStringLiteral("SetGlobalEngine"), {id});
}
