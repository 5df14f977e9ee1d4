// The configuration file (".cgf") flows of the device settings dialog: saved
// from the unit while connected, else from the document; loaded into the
// unit and the document. The file's bytes are in ConfigFileFormat.
#pragma once

#include "ConfigFileFormat.h"

#include <functional>

class QWidget;

// The dialog's SAVE and OPEN buttons: each asks for the file and tells the
// user the result. OPEN returns true when it applied a file to the document;
// `reload` runs after that and before the result is shown.
void SaveConfigFile(QWidget* owner, CVxDATA& d);
bool OpenConfigFile(QWidget* owner, CVxDATA& d, const std::function<void()>& reload);
