/*
 * Builds the identity of a control module from its name, a prefix and its id strings, and composes
 * the descriptive texts anew on each call. A later change of the name therefore shows in the texts
 * that contain it, but not in fields such as progId that namedIdentity has already filled in. The
 * find methods search the properties and events that the caller adds afterwards.
 */
#include "ModuleInfo.h"

namespace ax {

QString ModuleIdentity::helpFile() const
{
    return name + QStringLiteral(".hlp");
}
QString ModuleIdentity::libraryDoc() const
{
    return name + QStringLiteral(" ActiveX Control module");
}
QString ModuleIdentity::dispInterfaceDoc() const
{
    return QStringLiteral("Dispatch interface for ") + name + QStringLiteral(" Control");
}
QString ModuleIdentity::eventInterfaceDoc() const
{
    return QStringLiteral("Event interface for ") + name + QStringLiteral(" Control");
}
QString ModuleIdentity::coclassDoc() const
{
    return name + QStringLiteral(" Control");
}
QString ModuleIdentity::userTypeName() const
{
    return name + QStringLiteral(" Control");
}
QString ModuleIdentity::pageTypeName() const
{
    return name + QStringLiteral(" Property Page");
}
QString ModuleIdentity::pageCaption()
{
    return QStringLiteral("General");
}
QString ModuleIdentity::aboutCaption() const
{
    return QStringLiteral("About ") + name + QStringLiteral(" Control");
}
QString ModuleIdentity::aboutVersionLine() const
{
    return name + QStringLiteral(" Control, Version 1.0");
}
QString ModuleIdentity::aboutSecondLine() const
{
    return QStringLiteral("Skinned control module of the Sonvara editor");
}
QString ModuleIdentity::fileDescription() const
{
    return name + QStringLiteral(" ActiveX Control Module");
}
QString ModuleIdentity::internalName() const
{
    return name;
}
QString ModuleIdentity::originalFileName() const
{
    return name + QStringLiteral(".OCX");
}
// Fixed text, like the 1.0 in aboutVersionLine; neither follows libMajor and libMinor.
QString ModuleIdentity::versionString() const
{
    return QStringLiteral("1, 0, 0, 1");
}
// Becomes part of the type library's key path, so registering, unregistering and typeLibPath must
// all use this same spelling.
QString ModuleIdentity::typeLibVersion() const
{
    return QStringLiteral("%1.%2").arg(libMajor).arg(libMinor);
}

// The result points into the properties vector, so adding properties can leave it dangling. An
// unknown id gives nullptr, and of two equal ids the first wins.
const PropertyInfo* ModuleIdentity::findProperty(int dispid) const
{
    for (const auto& p : properties)
        if (p.dispid == dispid)
            return &p;
    return nullptr;
}

const PropertyInfo* ModuleIdentity::findProperty(const QString& n) const
{
    for (const auto& p : properties)
        if (p.name.compare(n, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const EventInfo* ModuleIdentity::findEvent(int dispid) const
{
    for (const auto& e : events)
        if (e.dispid == dispid)
            return &e;
    return nullptr;
}

// Fields not set here keep their defaults, among them type library version 1.0 and the "Apartment"
// threading model, and both lists stay empty.
ModuleIdentity namedIdentity(const QString& name, const QString& prefix, const ModuleIds& ids)
{
    // QUuid::fromString reports no error: malformed text gives a null id.
    const auto uuid = [](const char* text) { return QUuid::fromString(QLatin1String(text)); };
    ModuleIdentity id;
    id.name = name;
    id.controlClass = QLatin1Char('C') + name + QStringLiteral("Ctrl");
    id.clsid = uuid(ids.clsid);
    id.progId = prefix + QLatin1Char('.') + name + QStringLiteral("Ctrl.1");
    id.typeLibId = uuid(ids.typeLib);
    id.libraryName = prefix + QStringLiteral("Lib");
    id.dispInterface = QStringLiteral("_D") + name;
    id.dispIid = uuid(ids.dispatch);
    id.eventInterface = QStringLiteral("_D") + name + QStringLiteral("Events");
    id.eventIid = uuid(ids.events);
    id.pageClass = QLatin1Char('C') + name + QStringLiteral("PropPage");
    id.pageClsid = uuid(ids.page);
    id.pageProgId = prefix + QLatin1Char('.') + name + QStringLiteral("PropPage.1");
    return id;
}

}  // namespace ax
