// A stand-in input-method framework for the tests of the device settings
// dialog's input-method list: answers on a given bus as fcitx5's controller
// or as the IBus daemon does, with three methods of which one is a plain
// keyboard layout, and takes a switch of the current method.
//
//   fake_imframework fcitx5|ibus BUS_ADDRESS
//
// Prints "READY" once its name is on the bus; every switch is printed as
// "SET <name>". Ends when its standard input closes.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

// Answers D-Bus calls as one of two input-method services, chosen by the first argument. The
// structs and their stream operators give Qt DBus the wire form of the structured replies; main
// registers them, puts the chosen virtual object on the bus, claims the service name and then
// reports READY. From then on the event loop hands each call to the object's handleMessage, which
// picks a reply by member name. The current method is the only state that changes: a switch call
// sets it and prints it, and later queries report it.
struct StringPair {
    QString first;
    QString second;
};
// This macro has to stand at global scope, which is why the struct and its operators lie outside
// the unnamed namespace below.
Q_DECLARE_METATYPE(StringPair)
QDBusArgument& operator<<(QDBusArgument& a, const StringPair& p)
{
    a.beginStructure();
    a << p.first << p.second;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, StringPair& p)
{
    // Fields are taken in the order they were written, between the same structure marks; a changed
    // order or type on one side must be changed on the other too.
    a.beginStructure();
    a >> p.first >> p.second;
    a.endStructure();
    return a;
}

// fcitx5's description of an available method.
struct FcitxMethod {
    QString unique, name, native, icon, label, language;
    bool configurable = false;
};
Q_DECLARE_METATYPE(FcitxMethod)
QDBusArgument& operator<<(QDBusArgument& a, const FcitxMethod& m)
{
    a.beginStructure();
    a << m.unique << m.name << m.native << m.icon << m.label << m.language << m.configurable;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, FcitxMethod& m)
{
    a.beginStructure();
    a >> m.unique >> m.name >> m.native >> m.icon >> m.label >> m.language >> m.configurable;
    a.endStructure();
    return a;
}

// The leading part of IBus's serialised engine description.
struct IBusDesc {
    QString name, longName, description, language;
};
Q_DECLARE_METATYPE(IBusDesc)
QDBusArgument& operator<<(QDBusArgument& a, const IBusDesc& d)
{
    // The type name and a map of attachments go ahead of the engine's own fields, so the name is
    // the third member of the structure. The reading operator takes both into locals and drops
    // them.
    a.beginStructure();
    a << QStringLiteral("IBusEngineDesc") << QVariantMap{{QStringLiteral("x"), 1}} << d.name << d.longName
      << d.description << d.language;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, IBusDesc& d)
{
    QString type;
    QVariantMap attachments;
    a.beginStructure();
    a >> type >> attachments >> d.name >> d.longName >> d.description >> d.language;
    a.endStructure();
    return a;
}

namespace {

// Flushes after every line: standard output into a pipe is block buffered, so a process waiting
// for READY or SET would otherwise see nothing until the buffer filled or the program ended.
void Say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

class Fcitx : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    // Dispatches on the member name alone; path and interface are not compared. Returning false
    // tells Qt DBus that the call was not handled, and no reply is sent from here.
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override
    {
        const QString member = m.member();
        QDBusMessage reply;
        if (member == QLatin1String("CurrentInputMethodGroup")) {
            reply = m.createReply(QStringLiteral("Default"));
        } else if (member == QLatin1String("InputMethodGroupInfo")) {
            const QList<StringPair> items{{QStringLiteral("keyboard-us"), QString()},
                                          {QStringLiteral("pinyin"), QString()},
                                          {QStringLiteral("mozc"), QString()}};
            // A list of variants becomes one reply argument per element, here a string and an
            // array of pairs. The array is wrapped in a single QVariant so that it stays one
            // argument.
            reply = m.createReply(QList<QVariant>{QStringLiteral("us"), QVariant::fromValue(items)});
        } else if (member == QLatin1String("AvailableInputMethods")) {
            // Four methods are available but the group above holds three: "unused" is in no group,
            // so a client can be seen to offer only the group's methods.
            const QList<FcitxMethod> all{
                {QStringLiteral("keyboard-us"),
                 QStringLiteral("English (US)"),
                 {},
                 {},
                 {},
                 QStringLiteral("en"),
                 false},
                {QStringLiteral("pinyin"),
                 QStringLiteral("Pinyin"),
                 {},
                 {},
                 {},
                 QStringLiteral("zh_CN"),
                 true},
                {QStringLiteral("mozc"), QStringLiteral("Mozc"), {}, {}, {}, QStringLiteral("ja"), true},
                {QStringLiteral("unused"), QStringLiteral("Unused"), {}, {}, {}, QString(), false},
            };
            reply = m.createReply(QVariant::fromValue(all));
        } else if (member == QLatin1String("CurrentInputMethod")) {
            reply = m.createReply(m_current);
        } else if (member == QLatin1String("SetCurrentIM") && !m.arguments().isEmpty()) {
            // The name is stored without a look at the list, so CurrentInputMethod afterwards
            // returns whatever was set.
            m_current = m.arguments().first().toString();
            Say(QStringLiteral("SET ") + m_current);
            reply = m.createReply();
        } else {
            return false;
        }
        bus.send(reply);
        return true;
    }

private:
    QString m_current = QStringLiteral("pinyin");
};

class IBus : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override
    {
        const QString member = m.member();
        QDBusMessage reply;
        // A property read carries the interface name and then the property name; only the second
        // is looked at.
        if (member == QLatin1String("Get") && m.arguments().size() == 2) {
            const QString property = m.arguments().at(1).toString();
            if (property == QLatin1String("ActiveEngines")) {
                QList<QDBusVariant> engines;
                for (const IBusDesc& d : Engines())
                    engines.push_back(QDBusVariant(QVariant::fromValue(d)));
                // The reply is one variant holding an array of variants, each with one engine
                // structure inside.
                reply = m.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(engines))));
            } else if (property == QLatin1String("GlobalEngine")) {
                // Stays an empty description if the name last set matches no engine.
                IBusDesc current;
                for (const IBusDesc& d : Engines())
                    if (d.name == m_current)
                        current = d;
                // Two variant layers: the outer one is what a property read returns, the inner one
                // is the property's value, which is itself a variant around the structure.
                reply = m.createReply(QVariant::fromValue(
                    QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(current))))));
            } else {
                return false;
            }
        } else if (member == QLatin1String("SetGlobalEngine") && !m.arguments().isEmpty()) {
            m_current = m.arguments().first().toString();
            Say(QStringLiteral("SET ") + m_current);
            reply = m.createReply();
        } else {
            return false;
        }
        bus.send(reply);
        return true;
    }

private:
    static QList<IBusDesc> Engines()
    {
        return {{QStringLiteral("xkb:us::eng"), QStringLiteral("English (US)"), {}, QStringLiteral("en")},
                {QStringLiteral("libpinyin"), QStringLiteral("Intelligent Pinyin"), {}, QStringLiteral("zh")},
                {QStringLiteral("anthy"), QStringLiteral("Anthy"), {}, QStringLiteral("ja")}};
    }
    QString m_current = QStringLiteral("xkb:us::eng");
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    // Registration has to come before the first message, as Qt DBus cannot marshal a custom type
    // it does not know. Each list type needs its own registration besides that of its element.
    qDBusRegisterMetaType<StringPair>();
    qDBusRegisterMetaType<QList<StringPair>>();
    qDBusRegisterMetaType<FcitxMethod>();
    qDBusRegisterMetaType<QList<FcitxMethod>>();
    qDBusRegisterMetaType<IBusDesc>();
    qDBusRegisterMetaType<QList<QDBusVariant>>();

    // Any first argument other than "fcitx5" selects the IBus side.
    const bool fcitx = QString::fromLatin1(argv[1]) == QLatin1String("fcitx5");
    QDBusConnection bus =
        QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[2]), QStringLiteral("fake"));
    if (!bus.isConnected())
        return 3;
    Fcitx fcitxObject;
    IBus ibusObject;
    // The object goes on the bus before the service name is claimed, so a client that sees the
    // name already finds the object behind it.
    const bool registered =
        fcitx ? bus.registerVirtualObject(QStringLiteral("/controller"), &fcitxObject)
              : bus.registerVirtualObject(QStringLiteral("/org/freedesktop/IBus"), &ibusObject);
    const QString service =
        fcitx ? QStringLiteral("org.fcitx.Fcitx5") : QStringLiteral("org.freedesktop.IBus");
    if (!registered || !bus.registerService(service))
        return 4;
    Say(QStringLiteral("READY"));

    // The test ends the stand-in by closing its input.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    // Input bytes are read one at a time and discarded; a result of 0 (end of input) or -1 (error)
    // ends the event loop.
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0)
            app.quit();
    });
    return app.exec();
}
