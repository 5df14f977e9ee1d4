// Every dialog and screen of the program, made the way the program makes it
// and shown, one after another, so a test or a tool can look at each while it
// shows. The program must be running (flow_harness.h's RunningApp).
#pragma once

#include "LinkGlobals.h"

#include <QString>

#include <functional>

class CVxMICView;
class QImage;
class QWidget;

namespace screens {

using Visit = std::function<void(const QString& name, QWidget& screen)>;
using Draw = std::function<void(const QString& name, const QImage& sheet)>;

// Every dialog in language `lang` (the dialogs take their texts when made);
// names end in "_chs" or "_eng".
void VisitDialogs(CVxMICView& view, APPLANG lang, const Visit& visit);

// The main window with each channel page in front, in the program's language.
void VisitMainWindow(CVxMICView& view, const Visit& visit);

// Contact sheets of the artwork every profile paints: the page backgrounds
// and small page pictures, and each profile's shell buttons with their ids.
void DrawArtSheets(const Draw& draw);

}  // namespace screens
