#include "StringTable.h"

#include "ModelProfile.h"
#include "StringLoader.h"
#include "LinkGlobals.h"

namespace {

struct Entry {
    int id;
    const char* chs;
    const char* eng;  // id + 1000
};

// Ids are the Chinese ones; the English twin of each is id + 1000.
constexpr Entry kTable[] = {
    // results of the device operations (1100 + code)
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
    {1114, "删除所有程式失败!", "Failed to delete all program. "},
    {1116, "密码错误.", "Password Wrong"},
    // 1118: the Chinese text belongs to the model profile
    {1118, nullptr,
     "Connect fail! Please check cable and RS232 number.\nMIC SETUP OPTION | RS232 MODE should be Debug"},
    {1150, "错误", "Error"},
    {1163, "程式管理", "Program"},
    {1164, "确定(&Y)", "OK"},
    {1165, "关于", "About"},
    {1166, "加锁", "Lock"},
    {1167, "密码确认", "Confirm"},
    {1168, "解锁", "Unlock"},
    {1169, "密码(英文字符或数字)", "Password"},
    {1170, "取消(&C)", "Cancel"},
    {1171, "串口设置", "RS232 Setting"},
    {1172, "端口号", "RS232 port"},
    {1175, "程式号:%d", "memory :%d"},
    {1176, "效果参数", "Effect Parameter"},
    {1177, "效果值", "Effect Value"},
    {1189, "麦克风音量", "Volume"},
    {1190, "麦克风参数", "Parameter"},
    {1191, "麦克风程式", "Program"},
    {1192, "反馈抑制", "Feedback"},
    {1193, "麦克风", "MIC"},
    {1194, "音乐音量", "Volume"},
    {1195, "音乐参数", "Parameter"},
    {1196, "音乐程式", "Program"},
    {1197, "音乐变调", "Pitch"},
    {1198, "音乐", "MUSIC"},
    {1205, "英语", "English"},
    {1207, "不能打开文件!", "Can't open file!"},
    {1208, "效果参数", "Effect"},
    {1300, "密码不匹配!", "Passwork is wrong!"},
    {1301, "解锁成功!", "Unlock success!"},
    {1302, "加锁成功!", "Lock success!"},
    {1500, "效果预置", "Effect Presets"},
    {1510, "预置效果%d", "Default Eff%d"},
    {1511, "未知预置效果文件格式!", "Unknown preset file format ! "},
    {1522, "更新预置效果参数成功！请重启设备！",
     "Succeed in downloading preset effect value.Please restart device."},
    {1524, "系统设置", "System Config"},
    {1543, "读取失败!", "Read logo fail!"},
    {1544, "编码协议：根据标准红外线协议编码", "IRDA:base on standard IRDA protocol."},
    {1550, "操作失败!", "Operation fail!"},
    {1557, "用户码反码", "User complement Code"},
    {1558, "用户程式", "User Memory"},
    {1563, "商标更改成功", "succeed in changing logo ."},
    {1564, "商标更改失败", "Fail to change logo!"},
    {1565, "DSP效果", "DSPEffect"},
    {1569, "自动搜索", "AutoSearch"},
    {1592, "加锁(&L)", "&Lock"},
    {1593, "解锁(&U)", "&Unlock"},
    {1603, "命令字为\"00\"时表示无效", "Invalid when command of \"00\""},
    {1609, "检验和(\"31\"与\"命令字\"的和)", "Checksum(sum of \"31\"and\"command\")"},
    {1610, "连机成功!", "Connect OK!"},
};

}  // namespace

const char* LoadStringOf(const ModelProfile& profile, int id)
{
    if (id == IDS_APP_TITLE)
        return profile.appTitle;
    if (id == IDS_DOC_STRING)
        return profile.docString;
    for (const Entry& e : kTable) {
        if (id == e.id)
            return e.chs ? e.chs : profile.string1118Chs;
        if (id == e.id + IDS_ENGLISH_OFFSET)
            return e.eng;
    }
    return nullptr;
}

extern "C" const char* SonvaraLoadString(int id)
{
    return LoadStringOf(kCurrentProfile, id);
}

QString RcStr(int id)
{
    // The loader's buffer is shared: copy at once.
    return QString::fromUtf8(TamloLoadRCStr(id));
}

QString LangStr(int chsId)
{
    return RcStr(chsId + IDS_ENGLISH_OFFSET * (ver_lang == LANG_ENG ? 1 : 0));
}
