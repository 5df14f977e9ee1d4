// Texts of the system sheet: code pages, logo and system-manager password.
#include "StringEntries.h"

namespace {

// Rows follow the pages, not the numbers: 1544 stands before 1535, which the linear search allows.
// Equal captions are still separate entries: 1545 and 1561 share their Chinese text but differ in
// English, and 1531 and 1538 do the reverse, so merging either pair would change one language.
// This area is searched last, so an id also used in an earlier area would be answered there.
constexpr StringEntry kEntries[] = {
    // code pages
    {1529, "装载配置文件", "LoadFile"},
    {1530, "存储配置文件", "SaveFile"},
    {1531, "更新编码", "Change"},
    {1544, "编码协议：根据标准红外线协议编码", "IRDA:base on standard IRDA protocol."},
    {1557, "用户码反码", "User complement Code"},
    {1558, "用户程式", "User Memory"},
    {1597, "协议格式:", "Format:"},
    {1598, "起始位+8位数据位+停止位", "Start bit+ 8 bit Data +Stop bit"},
    {1599, "通讯速率: 38.4k", "Baudrate:38.4k"},
    {1600, "主机", "Master"},
    {1601, "从机", "Slave"},
    {1602, "命令字", "Command"},
    {1603, "命令字为\"00\"时表示无效", "Invalid when command of \"00\""},
    {1604, "帧尾标识(4个字节)", "Tail(4 bytes)"},
    {1605, "帧头标识(4个字节)", "Head(4 Bytes)"},
    {1606, "请求命令字", "Request"},
    {1607, "<--------回应命令字", "<--------Response"},
    {1608, "<--回应命令字", "<--Response"},
    {1609, "检验和(\"31\"与\"命令字\"的和)", "Checksum(sum of \"31\"and\"command\")"},
    // logo and system-manager page
    {1535, "设备显示商标", "Change Logo"},
    {1536, "第一行(20字符)", "First Line(20 Char)"},
    {1537, "第二行(20字符)", "Second Line(20 char)"},
    {1538, "更改商标", "Change"},
    {1542, "读取商标", "Read"},
    {1543, "读取失败!", "Read logo fail!"},
    {1545, "系统管理员密码", "System manage password"},
    {1546, "旧密码", "Old password"},
    {1547, "新密码", "New password"},
    {1548, "确认新密码", "Confirm password"},
    {1549, "设置密码", "Modify"},
    {1563, "商标更改成功", "succeed in changing logo ."},
    {1564, "商标更改失败", "Fail to change logo!"},
    // system-manager password prompt and change
    {1560, "请输入密码", "Password"},
    {1561, "系统管理员密码", "System Manage Lock"},
};

}  // namespace

// The span only points at kEntries, whose static storage keeps the pointers that LoadStringOf
// returns valid while the program runs.
const std::span<const StringEntry> kSystemStrings{kEntries};
