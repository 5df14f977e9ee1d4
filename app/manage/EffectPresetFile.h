// The effect-preset record file of the default effect-preset editor (".epf",
// 4,016 bytes): 50 records of 80 bytes, record k for preset slot k, then the
// 16-byte trailer that the effect-preset slot file of the memory manager ends
// with. The trailer's position tells the two file kinds apart.
//
// Record layout (single bytes): 0 effect select; 1 mix; 2, 3 EQ band 1
// frequency and gain codes; 4, 5 band 2; 6, 7 band 3; 8-29 the first 22 bytes
// of the slot's name in the current language; 30 zero; 31 the record index;
// 32-79 the low bytes of parameters 0 to 47.
#pragma once

#include "CVxDATA.h"

#include <QByteArray>

namespace epf {

enum : int {
    RECORD_LEN = 80,
    RECORD_COUNT = PRESET_SLOTS,
    RECORD_NAME = 8,
    RECORD_NAME_LEN = 22,
    RECORD_INDEX = 31,
    RECORD_PARAMS = 32,
    RECORD_PARAM_COUNT = 48,
    TRAILER_LEN = 16,
    TRAILER_OFFSET = RECORD_LEN * RECORD_COUNT,  // 4000
    FILE_LEN = TRAILER_OFFSET + TRAILER_LEN,     // 4016
};

// The 16 bytes both effect-preset file kinds carry: the first L characters
// of the model name (L at most 16), then the first 16 - L bytes of
// " DEFAULT EFFECT" with its closing NUL.
QByteArray PresetFileTrailer(const char* modelName);
QByteArray PresetFileTrailer();  // of the build's model

// The whole file for the presets of `d` (names from the table of ver_lang).
QByteArray PackRecordFile(const CVxDATA& d);

// Takes a record file into the preset slots of `d`: type, mix, EQ bands 1-3,
// name (into the table of ver_lang) and parameters 0 to 47; parameters 48 to
// 50 and the channel bytes stay. Values outside their ranges are limited to
// them. `bytes` are the file's first FILE_LEN bytes (a reader reads no more:
// what follows the trailer is not looked at). False, and `d` unchanged, when
// they are not a record file of this model (too short or wrong trailer).
bool UnpackRecordFile(CVxDATA& d, const QByteArray& bytes);

}  // namespace epf
