// Texts of the microphone effect panel and the effect-preset editor.
#include "StringEntries.h"

namespace {

constexpr StringEntry kEntries[] = {
    // effect-preset editor: buttons and labels
    {1501, "打开文件(&F)", "&File Load"},
    {1502, "保存文件(&S)", "File &Save"},
    {1503, "退出(&E)", "&Exit"},
    {1504, "上传参数(&L)", "&Load"},
    {1512, "重命名(&R)", "&Rename"},
    {1513, "回声", "ECHO"},
    {1514, "混响", "REVERB"},
    {1515, "效果比例", "Ratio"},
    {1516, "低频", "EQ_L"},
    {1517, "中频", "EQ_M"},
    {1518, "高频", "EQ_H"},
    {1519, "频率", "Freq"},
    {1520, "增益", "Gain"},
    {1521, "下载参数(&D)", "Download"},
};

}  // namespace

const std::span<const StringEntry> kEffectStrings{kEntries};
