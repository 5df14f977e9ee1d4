/*
 * Compares the codes pairwise and collects one text line for each equal pair.
 */
#include "CodeDuplicates.h"

#include "UnitText.h"

QString DuplicateCodeReport(const std::uint8_t* codes, const char (*namesChs)[kFuncNameWidth],
                            bool compareCode32)
{
    constexpr int kFreeCode = 32;
    QString lines;
    int count = 0;
    for (int i = 1; i < kKeyCodeCount; ++i) {
        if (i == kFreeCode && !compareCode32)
            continue;
        // Starting past i lists each pair once; equal codes at 3, 5 and 9 still give three lines:
        // 3-5, 3-9 and 5-9.
        for (int j = i + 1; j < kKeyCodeCount; ++j) {
            if (j == kFreeCode && !compareCode32)
                continue;
            if (codes[i] != codes[j])
                continue;
            // Both names go into one arg() call, so a percent marker inside the first is not
            // replaced by the second.
            lines += QStringLiteral("%1:(%2)  (%3)\r\n")
                         .arg(count++)
                         .arg(FieldToDisplay(namesChs[i], kFuncNameWidth),
                              FieldToDisplay(namesChs[j], kFuncNameWidth));
        }
    }
    if (count == 0)
        return {};
    return QStringLiteral("\r\n以下编码重复，请重设:\r\n") + lines;
}
