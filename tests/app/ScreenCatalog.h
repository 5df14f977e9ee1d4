// Every dialog and screen of the program, made the way the program makes it
// and shown, one after another, so a test or a tool can look at each while it
// shows. The program must be running (flow_harness.h's RunningApp).
#pragma once

#include "LinkGlobals.h"

#include <QString>

#include <functional>

class CVxMICView;
class QWidget;

namespace screens {

using Visit = std::function<void(const QString& name, QWidget& screen)>;

// Every dialog in language `lang` (the dialogs take their texts when made);
// names end in "_chs" or "_eng".
void VisitDialogs(CVxMICView& view, APPLANG lang, const Visit& visit);

// The main window with each channel page in front, in the program's language.
void VisitMainWindow(CVxMICView& view, const Visit& visit);

}  // namespace screens
