// The manager's open-file and save-file buttons: memory files in USER mode,
// the effect-preset slot file in PRESET mode. Each flow asks what it must,
// moves the data between the unit, the data model and the file, and shows
// the result. A file is written only when all its bytes are at hand, through
// a temporary file, so a failed save leaves the previous file as it was.
#pragma once

#include <QString>
#include <functional>

class CVxDATA;
class QWidget;

// The manager's list, refilled once the data model took the loaded data.
using RefillList = std::function<void()>;

void ReadMemoryFile(QWidget* owner, CVxDATA& d, const RefillList& refill);
void WriteMemoryFile(QWidget* owner, CVxDATA& d);
void ReadPresetSlotFile(QWidget* owner, CVxDATA& d, const RefillList& refill);
void WritePresetSlotFile(QWidget* owner, CVxDATA& d);

// Built-in texts of the flows.
QString CantOpenFileText();     // "Can't open file."
QString FileFormatErrorText();  // "File format error."
