// Model profiles and the string table: the values of all three profiles, the
// build's choice, and the table as the link library reads it.
#include "LinkGlobals.h"
#include "ModelProfile.h"
#include "StringLoader.h"
#include "StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// One row of literal expectations for a profile. `build` is the name given to FindProfile, and
// `verLang` is the value expected in both startVerLang and builtinLang.
struct ProfileCase {
    const ModelProfile* p;
    const char* build;
    const char* model;
    const char* version;
    const char* key;
    const char* language;
    int verLang;
    const char* memFile;
    BandWidthRule bw;
    PresetStoreRule store;
    const char* secondText;
    const char* secondCaption;
    const char* portFail;
    const char* offline;
};

// The rows are filled by position, so their values must follow the member order of ProfileCase;
// two swapped strings would still compile. The blank at the end of each version text is part of
// the compared value. The memory file name does not follow the model name: kProfileVeltro11
// expects "Orvane.mf" and only kProfileVeltro12 expects "Veltro.mf".
const ProfileCase kProfileCases[] = {
    {&kProfileVeltro11, "reference", "Veltro", "Veltro Version V1.1 ", "Vx", "chinese", 0, "Orvane.mf",
     BandWidthRule::FixedRange, PresetStoreRule::CurrentPreset, "程序已在运行了!", "错误",
     "串口联接失败.\r\n请选择其他的串口号.", "离线"},
    {&kProfileOrvane10, "orvane", "Orvane", "Orvane Version V1.0 ", "Brenlo", "english", 1, "Orvane.mf",
     BandWidthRule::FixedRange, PresetStoreRule::SelectedRow, "Application is running!", "Error",
     "RS232 Connection failed.\r\nPlease select another port.", "OFFLINE"},
    {&kProfileVeltro12, "veltro12", "Veltro", "Veltro Version V1.2 ", "V1.2", "chinese", 0, "Veltro.mf",
     BandWidthRule::ByFilterType, PresetStoreRule::CurrentPreset, "程序已在运行了!", "错误",
     "串口联接失败.\r\n请选择其他的串口号.", "离线"},
};

TEST(ModelProfiles, ValuesOfEachProfile)
{
    for (const ProfileCase& c : kProfileCases) {
        // The checks below do not stop at a failure, so the trace tells which build's row a
        // message belongs to.
        SCOPED_TRACE(c.build);
        const ModelProfile& p = *c.p;
        // Pointers are compared here: the lookup must return the profile object itself, not one
        // with equal contents.
        EXPECT_EQ(FindProfile(c.build), c.p);
        EXPECT_STREQ(p.modelName, c.model);
        EXPECT_STREQ(p.appTitle, c.model);
        EXPECT_STREQ(p.versionText, c.version);
        EXPECT_STREQ(p.companyKey, c.key);
        EXPECT_STREQ(p.startLanguage, c.language);
        EXPECT_EQ(p.startVerLang, c.verLang);
        EXPECT_EQ(p.builtinLang, c.verLang);
        EXPECT_EQ(p.layout1024, 1);
        EXPECT_STREQ(p.defaultMemFile, c.memFile);
        EXPECT_EQ(p.bandWidthRule, c.bw);
        EXPECT_EQ(p.presetStoreRule, c.store);
        EXPECT_STREQ(p.secondInstanceText, c.secondText);
        EXPECT_STREQ(p.secondInstanceCaption, c.secondCaption);
        EXPECT_STREQ(p.portFailText, c.portFail);
        EXPECT_STREQ(p.offlineText, c.offline);
        // Row 0 carries the model name. The later rows must be empty strings and not null, since
        // EXPECT_STREQ tells a null pointer from "".
        EXPECT_STREQ(ModelNameTableOf(p, 0), c.model);
        for (int row = 1; row < MODEL_NAME_ROWS; ++row)
            EXPECT_STREQ(ModelNameTableOf(p, row), "");
    }
    // A build name that matches no profile gives null, so a caller with an unchecked name has to
    // test the result before using it.
    EXPECT_EQ(FindProfile("nonsense"), nullptr);
}

TEST(ModelProfiles, SerialPortDialogTextsDifferOnlyInVeltro12)
{
    EXPECT_STREQ(kProfileVeltro11.rs232OpenFailText,
                 "RS232 Connection failed.\r\nPlease select another port.");
    EXPECT_STREQ(kProfileVeltro11.rs232NoUnitCaption, "Error");
    EXPECT_STREQ(kProfileOrvane10.rs232NoUnitText, "RS232 Connection failed.\r\nPlease check the cable.");
    EXPECT_STREQ(kProfileVeltro12.rs232OpenFailText, "RS232 连接失败.\r\n请选择其它的串口.");
    EXPECT_STREQ(kProfileVeltro12.rs232NoUnitText, "RS232 连接失败.\r\n请检查线是否接好.");
    EXPECT_STREQ(kProfileVeltro12.rs232OpenFailCaption, "错误");
    // This text is the same English one in each profile, also in those whose other texts are
    // Chinese.
    for (const ModelProfile* p : kAllProfiles)
        EXPECT_STREQ(p->rs232FoundText, "Find unit OK!");
    EXPECT_STREQ(kProfileOrvane10.connectingText, "CONNECTING..");
    EXPECT_STREQ(kProfileVeltro11.connectingText, "正在连接...");
    EXPECT_STREQ(kProfileVeltro11.onlineText, "连线中");
}

// The profile is fixed when the program is compiled, so one test binary checks one branch. With
// neither macro defined the expected profile is kProfileVeltro11.
TEST(ModelProfiles, BuildValuesComeFromTheChosenProfile)
{
#if defined(SONVARA_PROFILE_orvane)
    const ModelProfile* expected = &kProfileOrvane10;
#elif defined(SONVARA_PROFILE_veltro12)
    const ModelProfile* expected = &kProfileVeltro12;
#else
    const ModelProfile* expected = &kProfileVeltro11;
#endif
    EXPECT_EQ(&CurrentProfile(), expected);
    EXPECT_STREQ(ModelName, expected->modelName);
    EXPECT_STREQ(CompanyKey, expected->companyKey);
    EXPECT_STREQ(VersionText, expected->versionText);
    // The global table has to agree with the chosen profile: its first row is the model name and a
    // later row is an empty string.
    EXPECT_STREQ(ModelNameTable[0], expected->modelName);
    EXPECT_STREQ(ModelNameTable[14], "");
    EXPECT_EQ(Layout1024, 1);
    for (int v : ModelRowTable)
        EXPECT_EQ(v, 0);
}

TEST(StringTable, ProfileTextsPerProfile)
{
    // LoadStringOf takes the profile as an argument, so one binary can compare the texts of all
    // three profiles whichever one it was built with.
    EXPECT_STREQ(LoadStringOf(kProfileVeltro11, IDS_APP_TITLE), "Veltro");
    EXPECT_STREQ(LoadStringOf(kProfileOrvane10, IDS_APP_TITLE), "Orvane");
    // The text is seven fields parted by newlines. The second is empty, which is why two newlines
    // stand together; losing one would shift the fields after it. Orvane has "Sonvara" in the
    // third and last fields, where Veltro repeats its own name.
    EXPECT_STREQ(LoadStringOf(kProfileVeltro11, IDS_DOC_STRING),
                 "Veltro\n\nVeltro\nVeltro Files(*.dm)\n.dm\nVeltro .Document\nVeltro Document");
    EXPECT_STREQ(LoadStringOf(kProfileOrvane10, IDS_DOC_STRING),
                 "Orvane\n\nSonvara\nOrvane Files(*.dm)\n.dm\nOrvane .Document\nSonvara Document");
    EXPECT_STREQ(LoadStringOf(kProfileVeltro12, IDS_DOC_STRING),
                 LoadStringOf(kProfileVeltro11, IDS_DOC_STRING));
    EXPECT_STREQ(LoadStringOf(kProfileOrvane10, 1118),
                 "连机失败，请检查串口线是否已连机器及串口号设置！\n机器MIC SETUP OPTION|RS232 "
                 "MODE必须设为Debug.");
    EXPECT_STREQ(LoadStringOf(kProfileVeltro11, 1118),
                 "连机失败，请检查串口线是否已连机器及串口号设置！\n机器话筒 设置 操作|RS232 "
                 "类型必须设为Debug.");
    // 2118 is the English text of message 1118 (1118 + 1000). The Chinese text differs between
    // Orvane and Veltro, while the English one is shared.
    for (const ModelProfile* p : kAllProfiles)
        EXPECT_STREQ(LoadStringOf(*p, 2118),
                     "Connect fail! Please check cable and RS232 number.\nMIC SETUP OPTION | "
                     "RS232 MODE should be Debug");
}

TEST(StringTable, TextsOfTheShellInBothLanguages)
{
    // `id` is the number of the Chinese text; the English text stands 1000 higher. For example
    // 1100 gives "操作成功!" and 2100 gives "OK".
    struct Case {
        int id;
        const char* chs;
        const char* eng;
    };
    const Case cases[] = {
        {1100, "操作成功!", "OK"},
        {1101, "未连机!", "Please connect first."},
        {1102, "设备未响应!", "No respond."},
        {1103, "错误设备命令!", "Wrong command."},
        {1104, "错误设备命令!", "Wrong command."},
        {1107, "警告", "Warning"},
        {1109, "Zovariv Odarore", "Zovariv Odarore"},
        {1110, "删除程式失败.", "Failed to delete pragrom."},
        {1111, "更新程式失败.", "Failed to refresh program."},
        {1112, "连机后读取设备程式出错.", "Failed to read from device."},
        {1150, "错误", "Error"},
        {1164, "确定(&Y)", "OK"},
        {1165, "关于", "About"},
        {1524, "系统设置", "System Config"},
        {1565, "DSP效果", "DSPEffect"},
        {1592, "加锁(&L)", "&Lock"},
        {1593, "解锁(&U)", "&Unlock"},
        {1610, "连机成功!", "Connect OK!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(SonvaraLoadString(c.id), c.chs);
        EXPECT_STREQ(SonvaraLoadString(c.id + 1000), c.eng);
    }
    // Ids without a text give null: zero, a negative number, one far too large, and gaps such as
    // 1099 and its English counterpart 2099.
    for (int unknown : {0, 1099, 1149, 2099, 99999, -1})
        EXPECT_EQ(SonvaraLoadString(unknown), nullptr) << unknown;
}

TEST(StringTable, RegisteredWithTheLinkLibrarysLoader)
{
    // The loader reads the table the program registered at start-up.
    EXPECT_STREQ(TamloLoadRCStr(1000 * 1 + 1102), "No respond.");
    EXPECT_STREQ(TamloLoadRCStr(1102), "设备未响应!");
    // For an unknown id the loader gives an empty string, where SonvaraLoadString gives null.
    EXPECT_STREQ(TamloLoadRCStr(4242), "");

    // LangStr follows the global ver_lang at the time of the call. The old value is put back at
    // the end so that later tests run in the language they expect; the EXPECT checks between do
    // not leave the function, so a failed one cannot skip that.
    const APPLANG saved = ver_lang;
    ver_lang = LANG_ENG;
    EXPECT_EQ(LangStr(1150).toStdString(), "Error");
    ver_lang = LANG_CHS;
    EXPECT_EQ(LangStr(1150).toStdString(), "错误");
    ver_lang = saved;
    EXPECT_EQ(RcStr(IDS_APP_TITLE).toStdString(), kCurrentProfile.appTitle);
}

}  // namespace

TEST(StringTable, EveryIdStandsInOneAreaAndHasBothTexts)
{
    std::vector<int> ids = StringIds();
    // adjacent_find sees only equal neighbours, so the ids must be sorted before the search for
    // duplicates.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "an id stands twice";
    for (int id : ids) {
        EXPECT_GE(id, 100) << id;
        EXPECT_LT(id, IDS_ENGLISH_OFFSET + 1000) << id;
        EXPECT_NE(LoadStringOf(kProfileVeltro11, id), nullptr) << id;
        // StringIds lists base ids, so each must also have a text at the id plus the English
        // offset. A text added in one language only fails here.
        EXPECT_NE(LoadStringOf(kProfileVeltro11, id + IDS_ENGLISH_OFFSET), nullptr) << id;
    }
}
