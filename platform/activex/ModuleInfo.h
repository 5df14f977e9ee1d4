// Identity and type-library description of one control module, carried as data
// inside the module and written into the control registry on registration.
#pragma once

#include "AxTypes.h"

#include <QString>
#include <QStringList>
#include <QUuid>
#include <vector>

namespace ax {

struct PropertyInfo {
    int dispid;
    QString name;  // "pos"
    VarType type;  // dispatch type as published
};

struct EventParam {
    QString name;  // "x"
    VarType type;
};

struct EventInfo {
    int dispid;
    QString name;  // "ClickIn"
    std::vector<EventParam> params;
};

// Everything a module states about itself. The texts that follow the module
// name ("Hfader Control", "About Hfader Control", ...) are derived from
// `name` by the accessors below so every module spells them alike.
struct ModuleIdentity {
    QString name;          // "Hfader": module, coclass and file base name
    QString controlClass;  // "CHfaderCtrl"
    QUuid clsid;
    QString progId;  // "HFADER.HfaderCtrl.1"
    QUuid typeLibId;
    QString libraryName;  // "HFADERLib"
    unsigned short libMajor = 1;
    unsigned short libMinor = 0;
    unsigned lcid = 0x0409;
    QString dispInterface;  // "_DHfader"
    QUuid dispIid;
    QString eventInterface;  // "_DHfaderEvents"
    QUuid eventIid;
    QString pageClass;  // "CHfaderPropPage"
    QUuid pageClsid;
    QString pageProgId;  // "HFADER.HfaderPropPage.1"
    unsigned miscStatus = 0x00020191;
    QString threadingModel = QStringLiteral("Apartment");
    std::vector<PropertyInfo> properties;  // in dispatch-id order
    std::vector<EventInfo> events;         // in dispatch-id order

    // Type-library and resource texts.
    QString helpFile() const;           // "Hfader.hlp"
    QString libraryDoc() const;         // "Hfader ActiveX Control module"
    QString dispInterfaceDoc() const;   // "Dispatch interface for Hfader Control"
    QString eventInterfaceDoc() const;  // "Event interface for Hfader Control"
    QString coclassDoc() const;         // "Hfader Control"
    QString userTypeName() const;       // string 1: "Hfader Control"
    QString pageTypeName() const;       // string 2: "Hfader Property Page"
    static QString pageCaption();       // string 200: "General"
    QString aboutCaption() const;       // "About Hfader Control"
    QString aboutVersionLine() const;   // "Hfader Control, Version 1.0"
    QString aboutSecondLine() const;    // our own second line of the About box
    QString fileDescription() const;    // "Hfader ActiveX Control Module"
    QString internalName() const;       // "Hfader"
    QString originalFileName() const;   // "Hfader.OCX"
    QString versionString() const;      // "1, 0, 0, 1"
    QString typeLibVersion() const;     // "1.0"

    const PropertyInfo* findProperty(int dispid) const;
    const PropertyInfo* findProperty(const QString& name) const;  // case-insensitive
    const EventInfo* findEvent(int dispid) const;
};

// The five ids a control module is known by, as registry strings.
struct ModuleIds {
    const char* clsid;
    const char* typeLib;
    const char* dispatch;
    const char* events;
    const char* page;
};

// An identity with the names every module derives from its control's `name`
// and the `prefix` of its ProgIDs and library (mostly the name in capitals):
// C<name>Ctrl, <prefix>.<name>Ctrl.1, <prefix>Lib, _D<name>, _D<name>Events,
// C<name>PropPage and <prefix>.<name>PropPage.1. Properties and events are
// the caller's to add.
ModuleIdentity namedIdentity(const QString& name, const QString& prefix, const ModuleIds& ids);

}  // namespace ax
