/*
 * Names the value types and converts class ids to and from braced text.
 */
#include "AxTypes.h"

namespace ax {

const char* varTypeName(VarType t)
{
    switch (t) {
    case VarType::I2: return "short";
    case VarType::I4: return "long";
    case VarType::Bool: return "BOOL";
    case VarType::BStr: return "BSTR";
    case VarType::XPosPixels: return "OLE_XPOS_PIXELS";
    case VarType::YPosPixels: return "OLE_YPOS_PIXELS";
    }
    return "?";
}

QString guidString(const QUuid& id)
{
    return id.toString(QUuid::WithBraces).toUpper();
}

QUuid guidFromString(const QString& text)
{
    const QString t = text.trimmed();
    // 32 hex digits, 4 hyphens and 2 braces make 38 characters; QUuid by itself would also accept
    // text without braces.
    if (t.size() != 38 || !t.startsWith(u'{') || !t.endsWith(u'}'))
        return {};
    return QUuid::fromString(t);
}

}  // namespace ax
