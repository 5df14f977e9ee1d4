// Initialisation records of a host dialog: per control, a message and its
// bytes (a control's property stream, a combo box string). Stored as the
// dialog's own data file, read and written byte for byte.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace ax {

inline constexpr std::uint16_t kDlgInitControlStream = 0x0376;  // property stream
inline constexpr std::uint16_t kDlgInitComboString = 0x0403;    // zero-terminated string

struct DlgInitRecord {
    std::uint16_t controlId = 0;
    std::uint16_t message = 0;
    QByteArray data;
    bool operator==(const DlgInitRecord&) const = default;
};

// Records (16-bit id, 16-bit message, 32-bit count, bytes; no alignment)
// ended by a 16-bit 0. nullopt with a reason when the bytes are truncated,
// a count runs past the end, the end mark is missing or bytes follow it.
std::optional<std::vector<DlgInitRecord>> parseDlgInit(const QByteArray& bytes, QString* error = nullptr);
QByteArray writeDlgInit(const std::vector<DlgInitRecord>& records);

std::optional<std::vector<DlgInitRecord>> readDlgInitFile(const QString& path, QString* error = nullptr);
// Replaces the file only once the new content is complete on disk.
bool writeDlgInitFile(const QString& path, const std::vector<DlgInitRecord>& records,
                      QString* error = nullptr);

// "<dir>/<dialogId>.dlginit".
QString dlgInitFileName(const QString& dir, int dialogId);

// Property stream of `controlId` (first 0x0376 record), or nullopt.
std::optional<QByteArray> controlStream(const std::vector<DlgInitRecord>& records, int controlId);
// The combo box strings of `controlId`, in record order, terminator removed.
std::vector<QByteArray> comboStrings(const std::vector<DlgInitRecord>& records, int controlId);

}  // namespace ax
