// Texts of the device settings dialog and the configuration file.
#include "StringEntries.h"

namespace {

// LoadStringOf compares ids one by one, so rows can be grouped by topic and leave gaps, such as
// 1204 to 1209. The first match wins: a repeated id would hide the later row. A new id must also
// keep clear of the others' English ids, since 2203 is answered by row 1203 with "Manual".
constexpr StringEntry kEntries[] = {
    // sub group and operation mode
    {1199, "演唱超低音音量", "Sing Subwoofer"},
    {1200, "热舞超低音音量", "DISC Subwoofer"},
    {1201, "操作模式", "Operation"},
    {1202, "自动", "Auto"},
    {1203, "手动", "Manual"},
    {1204, "输入法", "IME"},
    {1209, "自动上锁", "AUTO LOCK"},
    // exciter
    {1211, "话筒激励", "MIC Enhance"},
    {1212, "激励门限", "Threshold"},
    {1213, "激励度", "Intensity"},
    {1214, "压限", "Limit"},
    {1215, "上冲时间", "Attack"},
    {1216, "释放时间", "Release"},
    // centre group
    {1253, "中置", "MIC Center"},
    {1254, "中置音量细调", "Center FineGain"},
    {1255, "中置高音", "MicCenter Treble"},
    {1256, "中置低音", "MicCenter Bass"},
    // options
    {1257, "遥控选择", "Remote_input"},
    {1258, "程式调用选择", "Remote_recall"},
    {1259, "音频转换", "Audion_speed"},
    {1260, "开机效果", "Effect_iniMD"},
    {1261, "红外线", "IrDA"},
    {1262, "外部线控", "Line"},
    {1263, "预设", "Preset"},
    {1264, "用户", "Custom"},
    {1265, "渐进", "Gradually"},
    {1266, "立即", "Immediately "},
    {1267, "自动保存", "Auto Save"},
    {1268, "预设初始", "Preset Value"},
    {1269, "初始音量", "Init volume"},
    {1270, "最大音量", "Max volume"},
    {1271, "常规设置", "Setup"},
    {1272, "调用开机效果", "Load Effect_MD"},
    {1273, "存储开机效果", "Save Effect_MD"},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count changed. The extern
// declaration in StringEntries.h gives this const external linkage, which StringTable.cpp needs to
// reach it.
const std::span<const StringEntry> kConfigStrings{kEntries};
