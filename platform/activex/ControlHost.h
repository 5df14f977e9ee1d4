// Host side of the frame: create controls by class id or ProgID through the
// registry (load the module, ask its class factory), register modules.
#pragma once

#include "ActiveXControl.h"
#include "AxTypes.h"
#include "DlgInit.h"

#include <QByteArray>
#include <QString>
#include <QRect>
#include <QUuid>
#include <vector>

namespace ax {

class PropertyPage;

// One hosted control of a dialog template: its dialog id, class and place.
struct DialogControlTemplate {
    int id;
    QUuid clsid;
    QRect rect;
};

// Works on the registry file at ControlRegistry::defaultPath(), read at each
// call (a module's DllRegisterServer writes to the same place).
class ControlHost {
public:
    // Creates the control of `clsid`, then loads `stream` when given (else the
    // control keeps its defaults). Null on failure, with the code in `hr` and
    // the reason in `error`.
    ActiveXControl* createControl(const QUuid& clsid, QWidget* parent, const QByteArray* stream = nullptr,
                                  HResult* hr = nullptr, QString* error = nullptr);
    ActiveXControl* createControl(const QString& progId, QWidget* parent, const QByteArray* stream = nullptr,
                                  HResult* hr = nullptr, QString* error = nullptr);
    QWidget* createInstance(const QUuid& clsid, QWidget* parent, HResult* hr = nullptr,
                            QString* error = nullptr);

    // Creates the hosted controls of a dialog the way its template does: each by
    // class id as a child of `dialog`, named by its dialog id, placed at its
    // rectangle, and handed its property stream from `records` (defaults when
    // the dialog carries none). On a failure nothing stays created and the
    // result is empty.
    std::vector<ActiveXControl*> createDialogControls(QWidget* dialog,
                                                      const std::vector<DialogControlTemplate>& controls,
                                                      const std::vector<DlgInitRecord>& records,
                                                      HResult* hr = nullptr, QString* error = nullptr);

    // Loads the module at `modulePath` and calls its DllRegisterServer /
    // DllUnregisterServer.
    HResult registerModule(const QString& modulePath, QString* error = nullptr);
    HResult unregisterModule(const QString& modulePath, QString* error = nullptr);
    // Calls DllCanUnloadNow of a module; S_OK when it holds no live object.
    HResult canUnloadModule(const QString& modulePath, QString* error = nullptr);
};

// Loads a module once per process and returns a symbol of it (null on failure).
void* moduleSymbol(const QString& modulePath, const char* name, QString* error = nullptr);

}  // namespace ax
