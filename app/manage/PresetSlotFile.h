// The effect-preset slot file (".epf", 15,116 bytes): the 80-byte preset
// block of each of the 50 preset slots at 302k, filled out with 0xFF, and a
// 16-byte trailer of the model name and " DEFAULT EFFECT" at 15100, which is
// the only mark of the file kind (another model's file is refused).
#pragma once

#include "CVxDATA.h"

#include <QByteArray>

enum : int {
    SLOTFILE_STRIDE = 302,
    SLOTFILE_TRAILER_AT = SLOTFILE_STRIDE * int(PRESET_SLOTS),  // 15100
    SLOTFILE_TRAILER_LEN = 16,
    SLOTFILE_SIZE = SLOTFILE_TRAILER_AT + SLOTFILE_TRAILER_LEN,  // 15,116
    SLOTFILE_READ_MAX = SLOTFILE_SIZE + SLOTFILE_TRAILER_LEN,    // 15,132
};

// The trailer of a build whose model name is `modelName`: its first
// characters (at most 16), then the start of " DEFAULT EFFECT" and its NUL.
QByteArray PresetFileTrailer(const char* modelName);

// The whole file of the 50 preset slots of `d`.
QByteArray BuildPresetSlotFile(const CVxDATA& d, const char* modelName);

// True when `bytes` are a slot file of this model (trailer in place).
bool IsPresetSlotFile(const QByteArray& bytes, const char* modelName);

// Unpacks the 50 slots of a slot file into `d` (names into the table of the
// current language, NUL-terminated); values outside their ranges are
// limited. The caller has checked the file with IsPresetSlotFile.
void LoadPresetSlotFile(const QByteArray& bytes, CVxDATA& d);
