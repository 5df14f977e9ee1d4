// Fixed texts and values of the effect vocabulary and the remote key
// functions. Internal to the link library: the class fills its fields from
// these, and other code reads the fields.
#pragma once

#include "CVxDATA.h"

#include <cstddef>
#include <string>

namespace vxtables {

enum : int {
    ECHO_TYPES = 5,
    REVERB_TYPES = 15,
    FACTORY_NAMED_PRESETS = 7,
};

// One row of the effect sub-parameter table. Every row has minimum 0 and
// initial value 0.
struct SubRow {
    short id;
    int max;
    const char* eng;
    const char* chs;  // UTF-8 in the source; see Gbk() for the bytes stored
};

extern const SubRow kSubRows[EFF_SUB_COUNT];
extern const char* const kEchoEng[ECHO_TYPES];
extern const char* const kRevEng[REVERB_TYPES];
extern const char* const kFuncEng[FUNC_COUNT];

// The Chinese texts as the unit and the PC files carry them (GBK), converted
// once from the UTF-8 source.
struct GbkTexts {
    std::string echo[ECHO_TYPES];
    std::string rev[REVERB_TYPES];
    std::string sub[EFF_SUB_COUNT];
    std::string preset[FACTORY_NAMED_PRESETS];
    std::string func[FUNC_COUNT];
};
const GbkTexts& Gbk();

// Copies text into a fixed text field: cut to fit, NUL-terminated, and the rest
// of the field cleared.
void CopyText(char* field, size_t size, const char* text);

// Key-function names into func_name_chs / func_name_eng.
void FillKeyFunctionNames(CVxDATA& d);

// Effect-type template number (0..7) of an effect-select byte.
int TemplateOf(BYTE effectSelect);

}  // namespace vxtables
