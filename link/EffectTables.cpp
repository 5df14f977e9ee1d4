/*
 * Supplies the texts and limits of the effect parameters and turns stored values into display text
 * and back. The Chinese texts are converted from UTF-8 to GBK once and then copied, like the
 * English ones, into fixed-size fields of CVxDATA. An effect byte picks one of eight templates,
 * which fixes the parameter rows a list shows and their order. InitEff has to run first, because
 * it sets the row limits that keyboard entry is clamped to. Display and entry use the same row
 * numbers and opposite formulas, so a change to one needs the matching change in the other.
 */
#include "EffectTables.h"
#include "FieldRanges.h"

#include "TextCodec.h"
#include "ValueConversions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace vxtables {

// Place 0 is the switched-off state in the echo and reverb lists, so the preset names that InitEff
// derives from them start at 1.
const char* const kEchoEng[ECHO_TYPES] = {
    "Off", "Echo", "Stereo Echo", "Stereo Triplet Echo", "M.Tap Echo",
};

static const char* const kEchoChs[ECHO_TYPES] = {
    "关闭", "回声", "立体声回声", "三抽头回声", "多抽头回声",
};

const char* const kRevEng[REVERB_TYPES] = {
    "Off",         "Short Room A", "Short Room B", "Short Room C", "Room A",
    "Room B",      "Small Hall A", "Small Hall B", "Large Hall A", "Large Hall B",
    "Short Plate", "Vocal Plate",  "Church A",     "Church B",     "Cathedral",
};

static const char* const kRevChs[REVERB_TYPES] = {
    "关闭",  "小房间A", "小房间B", "小房间C", "房间A", "房间B", "小厅A",  "小厅B",
    "大厅A", "大厅B",   "钢板",    "人声",    "教堂A", "教堂B", "大教堂",
};

// Rows 28-32 repeat the echo rows 2-6 for the tap echoes; rows 38-44 are the
// signs of the tap volumes 21-27 and share their ids; rows 46, 48 and 50 the
// signs of the output volumes.
const SubRow kSubRows[EFF_SUB_COUNT] = {
    {0x571F, 100, "Direct Volume", "直达声"},
    {0x5710, 120, "Echo Time", "回声时间"},
    {0x5711, 100, "Echo Depth", "回声深度"},
    {0x5712, 100, "Echo HDAMP", "回声高频激励"},
    {0x5713, 100, "Echo LDAMP", "回声低频激励"},
    {0x5714, 20, "Echo Highpass", "回声高通"},
    {0x5715, 8, "Echo Lowpass", "回声低通"},
    {0x5727, 120, "Main Tap delay", "多抽头回声主延时"},
    {0x5728, 100, "Sub1 Tap delay", "多抽头回声延时1"},
    {0x5729, 100, "Sub2 Tap delay", "多抽头回声延时2"},
    {0x572A, 100, "Sub3 Tap delay", "多抽头回声延时3"},
    {0x572B, 100, "Sub4 Tap delay", "多抽头回声延时4"},
    {0x572C, 100, "Sub5 Tap delay", "多抽头回声延时5"},
    {0x572D, 100, "Sub6 Tap delay", "多抽头回声延时6"},
    {0x5730, 127, "Main Tap Fine", "多抽头回声主细调"},
    {0x5731, 127, "Sub1 Tap Fine", "多抽头回声细调1"},
    {0x5732, 127, "Sub2 Tap Fine", "多抽头回声细调2"},
    {0x5733, 127, "Sub3 Tap Fine", "多抽头回声细调3"},
    {0x5734, 127, "Sub4 Tap Fine", "多抽头回声细调4"},
    {0x5735, 127, "Sub5 Tap Fine", "多抽头回声细调5"},
    {0x5736, 127, "Sub6 Tap Fine", "多抽头回声细调6"},
    {0x5720, 100, "Main Tap Volume", "回声主音量"},
    {0x5721, 100, "Sub1 Tap Volume", "多抽头回声音量1"},
    {0x5722, 100, "Sub2 Tap Volume", "多抽头回声音量2"},
    {0x5723, 100, "Sub3 Tap Volume", "多抽头回声音量3"},
    {0x5724, 100, "Sub4 Tap Volume", "多抽头回声音量4"},
    {0x5725, 100, "Sub5 Tap Volume", "多抽头回声音量5"},
    {0x5726, 100, "Sub6 Tap Volume", "多抽头回声音量6"},
    {0x5711, 100, "Echo Depth", "回声深度"},
    {0x5712, 100, "Echo HDAMP", "回声高频激励"},
    {0x5713, 100, "Echo LDAMP", "回声低频激励"},
    {0x5714, 20, "Echo Highpass", "回声高通"},
    {0x5715, 8, "Echo Lowpass", "回声低通"},
    {0x5718, 60, "Rev Time", "混响时间"},
    {0x5719, 20, "Rev Pre_delay", "混响预延时"},
    {0x571A, 100, "Rev HDAMP", "混响高频激励"},
    {0x571C, 19, "Rev Highpass", "混响高通"},
    {0x571D, 8, "Rev Lowpass", "混响低通"},
    {0x5720, 1, "Main Tap Volume", "回声主音量相位"},
    {0x5721, 1, "Sub1 Tap Volume", "多抽头回声1相位"},
    {0x5722, 1, "Sub2 Tap Volume", "多抽头回声2相位"},
    {0x5723, 1, "Sub3 Tap Volume", "多抽头回声3相位"},
    {0x5724, 1, "Sub4 Tap Volume", "多抽头回声4相位"},
    {0x5725, 1, "Sub5 Tap Volume", "多抽头回声5相位"},
    {0x5726, 1, "Sub6 Tap Volume", "多抽头回声6相位"},
    {0x4502, 30, "Echo Output Volume", "回声输出音量"},
    {0x4502, 1, "Echo Output Phase", "回声输出相位"},
    {0x4503, 30, "Rev  Output Volume", "混响输出音量"},
    {0x4503, 1, "Rev  Output Phase", "混响输出相位"},
    {0x4501, 30, "Dir  Output Volume", "直达声输出音量"},
    {0x4501, 1, "Dir  Output Phase", "直达输出相位"},
};

static const char* const kPresetChs[FACTORY_NAMED_PRESETS] = {
    "预置效果1", "预置效果2", "预置效果3", "预置效果4", "预置效果5", "预置效果6", "预置效果7",
};

static const char* const kPresetEng[FACTORY_NAMED_PRESETS] = {
    "Preset1", "Preset2", "Preset3", "Preset4", "Preset5", "Preset6", "Preset7",
};

// The two key-function lists are separate tables: from row 7 to row 30 their
// rows do not translate each other.
static const char* const kFuncChs[FUNC_COUNT] = {
    "用户码",      "话筒音量+",    "话筒音量-",    "效果音量+",    "效果音量-", "中置音量+",
    "中置音量-",   "效果模式递增", "效果模式复位", "效果模式递减", "音乐音量+", "音乐音量-",
    "超低音音量+", "超低音音量-",  "升调",         "降调",         "b7",        "b6",
    "b5",          "b4",           "b3",           "b2",           "b1",        "0",
    "#1",          "#2",           "#3",           "#4",           "#5",        "#6",
    "#7",          "音乐静音",     "开机效果",     "用户程式1",    "用户程式2", "用户程式3",
    "用户程式4",   "用户程式5",    "用户程式6",    "用户程式7",    "用户程式8", "用户程式9",
    "用户程式10",  "效果预设1",    "效果预设2",    "效果预设3",    "效果预设4", "效果预设5",
};

const char* const kFuncEng[FUNC_COUNT] = {
    "User Code",   "MIC Vol+",     "MIC Vol-",    "Eff Vol+",   "Eff Vol-",    "Center Vol+", "Center Vol-",
    "FBE",         "Balance-",     "Balance+",    "Music Vol+", "Music Vol-",  "Sub Vol+",    "Sub Vol-",
    "rising tone", "falling tone", "Preset/User", "BGM",        "DVD",         "6",           "0/30",
    "Memory 10+",  "Memory 20+",   "reset tone",  "7",          "8",           "9",           "10",
    "11",          "12",           "13",          "Music mute", "Effect_init", "User 1",      "User 2",
    "User 3",      "User 4",       "User 5",      "User 6",     "User 7",      "User 8",      "User 9",
    "User 10",     "Preset 1",     "Preset 2",    "Preset 3",   "Preset 4",    "Preset 5",
};

const GbkTexts& Gbk()
{
    // Built by the first call and shared afterwards, so the c_str() pointers taken from it stay
    // valid while the program runs. The language makes the building happen once even with several
    // threads.
    static const GbkTexts texts = [] {
        GbkTexts t;
        for (int i = 0; i < ECHO_TYPES; ++i)
            t.echo[i] = Utf8ToGbk(kEchoChs[i]);
        for (int i = 0; i < REVERB_TYPES; ++i)
            t.rev[i] = Utf8ToGbk(kRevChs[i]);
        for (int i = 0; i < EFF_SUB_COUNT; ++i)
            t.sub[i] = Utf8ToGbk(kSubRows[i].chs);
        for (int i = 0; i < FACTORY_NAMED_PRESETS; ++i)
            t.preset[i] = Utf8ToGbk(kPresetChs[i]);
        for (int i = 0; i < FUNC_COUNT; ++i)
            t.func[i] = Utf8ToGbk(kFuncChs[i]);
        return t;
    }();
    return texts;
}

void CopyText(char* field, size_t size, const char* text)
{
    // The whole field is zeroed before the copy, so no old text remains behind the new one and a
    // NUL always follows it. Length is counted in bytes: "Preset1" in a field of 5 becomes "Pres".
    // A null text leaves the field empty.
    if (size == 0)
        return;
    std::memset(field, 0, size);
    if (text == nullptr)
        return;
    size_t n = std::strlen(text);
    if (n > size - 1)
        n = size - 1;
    std::memcpy(field, text, n);
}

void FillKeyFunctionNames(CVxDATA& d)
{
    const GbkTexts& g = Gbk();
    for (int i = 0; i < FUNC_COUNT; ++i) {
        CopyText(d.func_name_chs[i], sizeof d.func_name_chs[i], g.func[i].c_str());
        CopyText(d.func_name_eng[i], sizeof d.func_name_eng[i], kFuncEng[i]);
    }
}

int TemplateOf(BYTE effectSelect)
{
    // The top three bits are the echo type, the low five the reverb type. 0x20 is echo 1 without
    // reverb, template 2; 0x25 adds reverb 5, template 3; 0x61 is echo 3 with reverb 1, template
    // 7. Echo values 5 to 7 have no type and fall to the empty template 0.
    const int echo = effectSelect >> 5;
    const bool reverb = (effectSelect & 0x1F) != 0;
    switch (echo) {
    case 0: return reverb ? 1 : 0;
    case 1:
    case 2: return reverb ? 3 : 2;
    case 3: return reverb ? 7 : 6;
    case 4: return reverb ? 5 : 4;
    default: return 0;
    }
}

}  // namespace vxtables

using namespace vxtables;

namespace {

// Rows of each template in list order.
const std::initializer_list<int> kTemplateRows[8] = {
    {},
    {0, 33, 34, 35, 36, 37, 47, 48, 49, 50},
    {0, 1, 2, 3, 4, 5, 6, 45, 46, 49, 50},
    {0, 1, 2, 3, 4, 5, 6, 33, 34, 35, 36, 37, 45, 46, 47, 48, 49, 50},
    {0,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 38, 22, 39,
     23, 40, 24, 41, 25, 42, 26, 43, 27, 44, 28, 29, 30, 31, 32, 45, 46, 49, 50},
    {0,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 38, 22, 39, 23, 40, 24, 41,
     25, 42, 26, 43, 27, 44, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 45, 46, 47, 48, 49, 50},
    {0, 7, 8, 9, 10, 14, 15, 16, 17, 21, 38, 22, 39, 23, 40, 24, 41, 28, 29, 30, 31, 32, 45, 46, 49, 50},
    {0,  7,  8,  9,  10, 14, 15, 16, 17, 21, 38, 22, 39, 23, 40, 24, 41,
     28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 45, 46, 47, 48, 49, 50},
};

bool IsSignRow(int row)
{
    // These rows hold 0 for plus and anything else for minus, and are shown as a bare sign.
    return (row >= 38 && row <= 44) || row == 46 || row == 48 || row == 50;
}

// The text's leading decimal integer, as atoi reads it, but a number too
// large for any row saturates instead of overflowing.
long long LeadingInt(const char* text)
{
    long long v = std::strtoll(text, nullptr, 10);
    // The limit of 10^12 lies far above any row maximum and leaves room for the small additions
    // made to the number later, so those cannot overflow.
    const long long limit = 1000000000000LL;
    if (v > limit)
        return limit;
    if (v < -limit)
        return -limit;
    return v;
}

int FirstRowAt(const int* order, int pos)
{
    // Turns the row-to-position array round: it finds the row shown at a position. With template
    // 1, position 1 gives row 33. A position that no row has gives row 0.
    for (int row = 0; row < EFF_SUB_COUNT; ++row)
        if (order[row] == pos)
            return row;
    return 0;
}

}  // namespace

void CVxDATA::InitEff()
{
    const GbkTexts& g = Gbk();

    std::memset(echo_name_eng, 0, sizeof echo_name_eng);
    std::memset(echo_name_chs, 0, sizeof echo_name_chs);
    std::memset(rev_name_eng, 0, sizeof rev_name_eng);
    std::memset(rev_name_chs, 0, sizeof rev_name_chs);
    for (int i = 0; i < ECHO_TYPES; ++i) {
        CopyText(echo_name_eng[i], sizeof echo_name_eng[i], kEchoEng[i]);
        CopyText(echo_name_chs[i], sizeof echo_name_chs[i], g.echo[i].c_str());
    }
    for (int i = 0; i < REVERB_TYPES; ++i) {
        CopyText(rev_name_eng[i], sizeof rev_name_eng[i], kRevEng[i]);
        CopyText(rev_name_chs[i], sizeof rev_name_chs[i], g.rev[i].c_str());
    }
    echo_count = ECHO_TYPES;
    rev_count = REVERB_TYPES;

    std::memset(preset_name_eng, 0, sizeof preset_name_eng);
    std::memset(preset_name_chs, 0, sizeof preset_name_chs);
    for (int i = 0; i < FACTORY_NAMED_PRESETS; ++i) {
        CopyText(preset_name_eng[i], sizeof preset_name_eng[i], kPresetEng[i]);
        CopyText(preset_name_chs[i], sizeof preset_name_chs[i], g.preset[i].c_str());
    }
    // Slots 7-10 carry the echo types 1-4, slots 11-24 the reverb types 1-14.
    for (int e = 1; e < ECHO_TYPES; ++e) {
        // Must come after the echo and reverb names are filled, as both loops copy from those
        // fields. Echo 1 goes to 6 + 1 = 7 and reverb 14 to 10 + 14 = 24.
        CopyText(preset_name_eng[6 + e], sizeof preset_name_eng[0], echo_name_eng[e]);
        CopyText(preset_name_chs[6 + e], sizeof preset_name_chs[0], echo_name_chs[e]);
    }
    for (int r = 1; r < REVERB_TYPES; ++r) {
        CopyText(preset_name_eng[10 + r], sizeof preset_name_eng[0], rev_name_eng[r]);
        CopyText(preset_name_chs[10 + r], sizeof preset_name_chs[0], rev_name_chs[r]);
    }

    // Resets the parameter rows as well, so values set before InitEff are lost.
    InitEffBase(0);
}

void CVxDATA::InitEffBase(int)
{
    const GbkTexts& g = Gbk();
    for (int row = 0; row < EFF_SUB_COUNT; ++row) {
        const SubRow& r = kSubRows[row];
        // The minimum and the start value are 0 for every row, and the maximum comes from the
        // table: row 33 runs from 0 to 60, shown as 0.0s to 6.0s.
        AddEffSub(row, r.eng, g.sub[row].c_str(), r.id, 0, r.max, 0);
    }
}

void CVxDATA::AddEffSub(int row, const char* eng, const char* chs, short id, int min, int max, int init)
{
    // A row outside the table is ignored. The start value is stored as given, without comparing it
    // with min and max.
    if (row < 0 || row >= EFF_SUB_COUNT)
        return;
    CopyText(sub_name_eng[row], sizeof sub_name_eng[row], eng);
    CopyText(sub_name_chs[row], sizeof sub_name_chs[row], chs);
    sub_min[row] = min;
    sub_max[row] = max;
    sub_id[row] = id;
    sub_val[row] = init;
}

void CVxDATA::InitEffectType(BYTE effectSelect, int* order)
{
    if (order == nullptr)
        return;
    // order is indexed by row and holds the row's place in the list, with -1 for rows the template
    // lacks, and must have EFF_SUB_COUNT places. Template 1 gives row 0 place 0, row 33 place 1
    // and row 50 place 9; a type of 0 leaves all at -1.
    for (int row = 0; row < EFF_SUB_COUNT; ++row)
        order[row] = -1;
    int pos = 0;
    for (int row : kTemplateRows[TemplateOf(effectSelect)])
        order[row] = pos++;
}

void CVxDATA::InitEffData(int)
{
    if (preset_cur < 0 || preset_cur >= PRESET_SLOTS)
        return;
    const int p = preset_cur;
    // The old type is saved before it is overwritten, because SendMICEffsel tells the unit both.
    eff_prevtype = eff_type;
    eff_type = preset_type[p];
    eff_mix = preset_mix[p];
    for (int row = 0; row < EFF_SUB_COUNT; ++row)
        sub_val[row] = preset_subval[p][row];
    // A preset keeps its channel bytes as they came; the fields they become
    // are limited, since the pages index their tables with them.
    const BYTE* chan = preset_chan[p];
    music_delay = vxrange::Clamp(vxrange::Field::MusicDelay, chan[1]);
    music_balance = vxrange::Clamp(vxrange::Field::MusicBalance, chan[2]);
    p5515_b2 = vxrange::Clamp(vxrange::Field::P5515B2, chan[3]);
    p5515_b1 = vxrange::Clamp(vxrange::Field::P5515B1, chan[4]);
    p5515_b3 = chan[5];
    p5517_b2 = chan[6];
    p5517_b1 = chan[7];
    p5517_b3 = chan[8];
    p55f3 = chan[9];
    // Comes after the new type is set, since the list depends on it; until then position lookups
    // go by the old list.
    InitEffectType(eff_type, sub_order);
}

int CVxDATA::mic_GetSubFix(int, int pos)
{
    // The type argument is not used: the answer follows sub_order as it was last built, so
    // InitEffectType must have run for the current type.
    return FirstRowAt(sub_order, pos);
}

int CVxDATA::mic_GetPresetSubFix(int, int pos)
{
    return FirstRowAt(preset_suborder, pos);
}

void CVxDATA::mic_SetSubValShow(int, int row, char* text, int preset)
{
    if (text == nullptr)
        return;
    // Emptied first, so a bad row or slot shows nothing instead of an old text. text needs room
    // for SUB_TEXT_SIZE bytes.
    text[0] = '\0';
    if (row < 0 || row >= EFF_SUB_COUNT)
        return;
    long long v;
    if (preset) {
        if (preset_cur < 0 || preset_cur >= PRESET_SLOTS)
            return;
        v = preset_subval[preset_cur][row];
    } else {
        v = sub_val[row];
    }
    SubValText(row, v, text);
}

void CVxDATA::SubValText(int row, long long v, char* text)
{
    if (text == nullptr)
        return;
    text[0] = '\0';
    if (row < 0 || row >= EFF_SUB_COUNT)
        return;
    // Formatted in a local buffer of known size and copied with its NUL, so a long number is cut
    // instead of running past the caller's SUB_TEXT_SIZE bytes.
    char buf[SUB_TEXT_SIZE];
    // A stored 12 in row 1 shows 120ms, 3 in row 5 shows 150Hz, 8 in row 6 shows 16kHz, 23 in row
    // 33 shows 2.3s and 19 in row 36 shows 1000Hz.
    switch (row) {
    case 1:
    case 7:
    case 34: std::snprintf(buf, sizeof buf, "%lldms", v * 10); break;
    case 5:
    case 31:
        if (v == 0)
            std::snprintf(buf, sizeof buf, "OFF");
        else
            std::snprintf(buf, sizeof buf, "%lldHz", v * 50);
        break;
    case 6:
    case 32:
    case 37: std::snprintf(buf, sizeof buf, "%lldkHz", v + 8); break;
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20: std::snprintf(buf, sizeof buf, "%lld", v); break;
    case 33: std::snprintf(buf, sizeof buf, "%lld.%llds", v / 10, v % 10); break;
    case 36: std::snprintf(buf, sizeof buf, "%lldHz", v * 50 + 50); break;
    case 45:
    case 47:
    case 49: std::snprintf(buf, sizeof buf, "%llddB", v - vxconv::LEVEL_OFFSET); break;
    default:
        if (IsSignRow(row))
            std::snprintf(buf, sizeof buf, "%s", v != 0 ? "-" : "+");
        else
            std::snprintf(buf, sizeof buf, "%lld%%", v);
        break;
    }
    std::memcpy(text, buf, std::strlen(buf) + 1);
}

void CVxDATA::mic_SetSubValKeyBoard(int, int row, const char* text, int)
{
    if (row < 0 || row >= EFF_SUB_COUNT)
        return;
    if (text == nullptr)
        text = "";
    const long long n = LeadingInt(text);

    long long v;
    switch (row) {
    case 1:
    case 7:
    case 34: v = n / 10; break;
    case 5:
    // 150 gives 100 / 50 + 1 = 3. Text without digits such as OFF reads as 0 and gives -50 / 50 +
    // 1 = 0. 30 gives -20 / 50 + 1 = 1, since integer division cuts toward zero, so small numbers
    // land on 50 Hz, not on OFF.
    case 31: v = (n - 50) / 50 + 1; break;
    case 6:
    case 32:
    case 37: v = n - 8; break;
    case 33: {
        double x = std::strtod(text, nullptr);
        if (!std::isfinite(x))
            x = 0;
        // Tenths typed as shown ("2.3") must come back as 23, not 22: binary
        // fractions fall a hair short of the decimal value.
        double tenths = x * 10;
        tenths += tenths < 0 ? -1e-6 : 1e-6;
        // Limited before the cast, because converting a double outside the integer's range is
        // undefined.
        if (tenths > 1e12)
            tenths = 1e12;
        if (tenths < -1e12)
            tenths = -1e12;
        v = static_cast<long long>(tenths);
        break;
    }
    // This row has no OFF step: 50 is stored as 0 and 1000 as 19.
    case 36: v = (n - 50) / 50; break;
    case 45:
    case 47:
    case 49: v = n + vxconv::LEVEL_OFFSET; break;
    default:
        // A leading plus or an empty text means plus; any other first character, a digit too,
        // means minus.
        if (IsSignRow(row))
            v = (text[0] == '+' || text[0] == '\0') ? 0 : 1;
        else
            v = n;
        break;
    }

    // Clamped while still wide, so the cast to int below cannot lose bits; a typed 2000 ms in row
    // 1 gives 200 and ends as 120.
    if (v > sub_max[row])
        v = sub_max[row];
    if (v < sub_min[row])
        v = sub_min[row];
    sub_val[row] = static_cast<int>(v);
}
