// Basic types of the control module frame: result codes, dispatch value types,
// class-id formatting. The hosted controls and their hosts agree on these.
#pragma once

#include <QString>
#include <QUuid>
#include <cstdint>

namespace ax {

using HResult = std::int32_t;

// Result codes, with the values the host dialogs and installers expect.
inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_FAIL = static_cast<HResult>(0x80004005u);
inline constexpr HResult E_INVALIDARG = static_cast<HResult>(0x80070057u);
inline constexpr HResult E_POINTER = static_cast<HResult>(0x80004003u);
inline constexpr HResult CLASS_E_CLASSNOTAVAILABLE = static_cast<HResult>(0x80040111u);
inline constexpr HResult REGDB_E_CLASSNOTREG = static_cast<HResult>(0x80040154u);
inline constexpr HResult SELFREG_E_TYPELIB = static_cast<HResult>(0x80040200u);
inline constexpr HResult SELFREG_E_CLASS = static_cast<HResult>(0x80040201u);
inline constexpr HResult DISP_E_MEMBERNOTFOUND = static_cast<HResult>(0x80020003u);
inline constexpr HResult DISP_E_TYPEMISMATCH = static_cast<HResult>(0x80020005u);
inline constexpr HResult DISP_E_OVERFLOW = static_cast<HResult>(0x8002000Au);

inline constexpr bool succeeded(HResult hr)
{
    return hr >= 0;
}
inline constexpr bool failed(HResult hr)
{
    return hr < 0;
}

// Dispatch id of the About box method every control publishes.
inline constexpr int DISPID_ABOUTBOX = -552;

// Declared type of a dispatch property or event argument. The value itself
// travels as a QVariant; the control converts it to its own declared type.
enum class VarType {
    I2,          // 16-bit signed integer (short)
    I4,          // 32-bit signed integer (long)
    Bool,        // boolean flag
    BStr,        // text
    XPosPixels,  // 32-bit signed pointer x in client pixels
    YPosPixels,  // 32-bit signed pointer y in client pixels
};

const char* varTypeName(VarType t);

// "{51FED8A0-F764-4AF2-97CE-C821735212CF}": the registered spelling of a class id.
QString guidString(const QUuid& id);
// Accepts the braced form in either case; a null QUuid when malformed.
QUuid guidFromString(const QString& text);

}  // namespace ax
