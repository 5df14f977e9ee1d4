// Texts of the memory and preset manager, its prompts and files.
#include "StringEntries.h"

namespace {

constexpr StringEntry kEntries[] = {
    // messages of the manager
    {1105, "请先选择一个程式.", "Please select a program first."},
    {1106, "在当前位置程式已经存在，覆盖吗？", "Overwritten?"},
    {1108, "存储程式失败.", "Failed to store program."},
    {1113, "删除所有程式？", "Delete all program?"},
    // buttons and list columns
    {1155, "调用程式", "Recall"},
    {1156, "存储程式", "Store"},
    {1157, "删除程式", "Delete"},
    {1158, "全部删除", "Delete All"},
    {1159, "更新程式", "Refresh"},
    {1160, "退出", "Exit"},
    {1161, "程式序号", "Program"},
    {1162, "程式名称", "Name"},
    // prompts
    {1174, "存储程式", "Store program"},
    {1523, "效果预置", "Preset"},
    {1567, "存储单个程式", "Store Single Memory"},
    {1568, "存储所有程式", "Store All Memory"},
    // files
    {1250, "打开文件", "OpenFile"},
    {1251, "保存文件", "SaveFile"},
    {1252, "此操作将覆盖程式，继续吗？", "It'll overwritten memory.Continue?"},
    // modes and exit
    {1595, "程式选择", "USER"},
    {1596, "效果模板", "PRESET"},
    {1611, "退出", "EXIT"},
};

}  // namespace

const std::span<const StringEntry> kMemoryStrings{kEntries};
