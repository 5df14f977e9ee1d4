// Build-time model profiles. The program is built for one unit model; the
// build chooses the profile (SONVARA_PROFILE_<name>), and nothing changes a
// profile value while the program runs. All three profiles are compiled in
// as data so that one test run can look at every one of them.
#pragma once

enum class BandWidthRule {
    FixedRange,
    ByFilterType
};
enum class PresetStoreRule {
    CurrentPreset,
    SelectedRow
};
enum class ArtStyle {
    Veltro,
    Orvane
};

enum : int {
    MODEL_NAME_ROWS = 15,
    MODEL_ROW_TYPES = 16
};

struct ModelProfile {
    const char* buildName;  // the SONVARA_PROFILE value that selects it
    const char* modelName;
    const char* appTitle;   // string 57344
    const char* docString;  // string 128
    const char* versionText;
    const char* companyKey;
    const char* startLanguage;  // written to Settings/Language at every start
    int startVerLang;           // ver_lang that goes with it
    int builtinLang;            // language of the built-in texts (0 Chinese, 1 English)
    int layout1024;
    const char* defaultMemFile;
    BandWidthRule bandWidthRule;
    PresetStoreRule presetStoreRule;
    ArtStyle art;

    // Built-in texts of the shell.
    const char* secondInstanceText;
    const char* secondInstanceCaption;
    const char* portFailText;  // shown under "Error"
    const char* connectingText;
    const char* onlineText;
    const char* offlineText;
    const char* rs232OpenFailText;
    const char* rs232OpenFailCaption;
    const char* rs232NoUnitText;
    const char* rs232NoUnitCaption;
    const char* rs232FoundText;

    const char* string1118Chs;  // the one Chinese table text that differs
};

inline constexpr const char* kPortFailCaption = "Error";

inline constexpr ModelProfile kProfileVeltro11{
    "reference",
    "Veltro",
    "Veltro",
    "Veltro\n\nVeltro\nVeltro Files(*.dm)\n.dm\nVeltro .Document\nVeltro Document",
    "Veltro Version V1.1 ",
    "Vx",
    "chinese",
    0,
    0,
    1,
    "Orvane.mf",
    BandWidthRule::FixedRange,
    PresetStoreRule::CurrentPreset,
    ArtStyle::Veltro,
    "程序已在运行了!",
    "错误",
    "串口联接失败.\r\n请选择其他的串口号.",
    "正在连接...",
    "连线中",
    "离线",
    "RS232 Connection failed.\r\nPlease select another port.",
    "Error",
    "RS232 Connection failed.\r\nPlease check the cable.",
    "Error",
    "Find unit OK!",
    "连机失败，请检查串口线是否已连机器及串口号设置！\n机器话筒 设置 操作|RS232 类型必须设为Debug.",
};

inline constexpr ModelProfile kProfileOrvane10{
    "orvane",
    "Orvane",
    "Orvane",
    "Orvane\n\nSonvara\nOrvane Files(*.dm)\n.dm\nOrvane .Document\nSonvara Document",
    "Orvane Version V1.0 ",
    "Brenlo",
    "english",
    1,
    1,
    1,
    "Orvane.mf",
    BandWidthRule::FixedRange,
    PresetStoreRule::SelectedRow,
    ArtStyle::Orvane,
    "Application is running!",
    "Error",
    "RS232 Connection failed.\r\nPlease select another port.",
    "CONNECTING..",
    "ONLINE",
    "OFFLINE",
    "RS232 Connection failed.\r\nPlease select another port.",
    "Error",
    "RS232 Connection failed.\r\nPlease check the cable.",
    "Error",
    "Find unit OK!",
    "连机失败，请检查串口线是否已连机器及串口号设置！\n机器MIC SETUP OPTION|RS232 MODE必须设为Debug.",
};

inline constexpr ModelProfile kProfileVeltro12{
    "veltro12",
    "Veltro",
    "Veltro",
    "Veltro\n\nVeltro\nVeltro Files(*.dm)\n.dm\nVeltro .Document\nVeltro Document",
    "Veltro Version V1.2 ",
    "V1.2",
    "chinese",
    0,
    0,
    1,
    "Veltro.mf",
    BandWidthRule::ByFilterType,
    PresetStoreRule::CurrentPreset,
    ArtStyle::Veltro,
    "程序已在运行了!",
    "错误",
    "串口联接失败.\r\n请选择其他的串口号.",
    "正在连接...",
    "连线中",
    "离线",
    "RS232 连接失败.\r\n请选择其它的串口.",
    "错误",
    "RS232 连接失败.\r\n请检查线是否接好.",
    "错误",
    "Find unit OK!",
    "连机失败，请检查串口线是否已连机器及串口号设置！\n机器话筒 设置 操作|RS232 类型必须设为Debug.",
};

inline constexpr const ModelProfile* kAllProfiles[] = {&kProfileVeltro11, &kProfileOrvane10,
                                                       &kProfileVeltro12};

#if defined(SONVARA_PROFILE_orvane)
inline constexpr const ModelProfile& kCurrentProfile = kProfileOrvane10;
#elif defined(SONVARA_PROFILE_veltro12)
inline constexpr const ModelProfile& kCurrentProfile = kProfileVeltro12;
#else
inline constexpr const ModelProfile& kCurrentProfile = kProfileVeltro11;
#endif

inline const ModelProfile& CurrentProfile()
{
    return kCurrentProfile;
}
// nullptr for an unknown build name.
const ModelProfile* FindProfile(const char* buildName);

// Program-wide values of the build, under the names the rest of the program uses.
inline constexpr const char* ModelName = kCurrentProfile.modelName;
inline constexpr const char* CompanyKey = kCurrentProfile.companyKey;
inline constexpr const char* VersionText = kCurrentProfile.versionText;
inline constexpr const char* DefaultMemFile = kCurrentProfile.defaultMemFile;
inline constexpr int Layout1024 = kCurrentProfile.layout1024;
// Model list of the device settings dialog: entry 0 the model name, the rest empty.
inline constexpr const char* ModelNameTable[MODEL_NAME_ROWS] = {
    kCurrentProfile.modelName, "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
// Model-list row of each device type.
inline constexpr int ModelRowTable[MODEL_ROW_TYPES] = {};

// The model-name list of a given profile (entry 0 its model name).
const char* ModelNameTableOf(const ModelProfile& p, int row);

// Program-wide 16-bit copy of the current device type; 0 at start, set from
// dev_type by the main view and the device settings dialog.
extern short CurFirmType;
