/*
 * Converts the initialisation records of a dialog between their byte form and a vector, and keeps
 * them in one file per dialog. Parsing accepts the bytes only if the records and the closing 0
 * fill them exactly, so writing the parsed vector again gives the same bytes. controlStream and
 * comboStrings then pick the data of one control out of that vector.
 */
#include "DlgInit.h"

#include "PcFile.h"

#include <QFile>

namespace ax {

namespace {

// Reads n bytes, at most four, with the lowest first: 76 03 gives 0x0376. It does not check the
// range, so the caller must have made sure that the bytes are there.
std::uint32_t le(const QByteArray& b, qsizetype at, int n)
{
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= std::uint32_t(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

void put(QByteArray& out, std::uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::optional<std::vector<DlgInitRecord>> parseDlgInit(const QByteArray& bytes, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<std::vector<DlgInitRecord>> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    std::vector<DlgInitRecord> out;
    qsizetype pos = 0;
    for (;;) {
        // Each round needs two bytes, for either the next id or the end mark.
        if (bytes.size() - pos < 2)
            return fail(QStringLiteral("dialog records end without the closing 0 at byte %1").arg(pos));
        const auto id = static_cast<std::uint16_t>(le(bytes, pos, 2));
        if (id == 0) {
            pos += 2;
            break;
        }
        // The eight bytes are the whole record head, including the id that was only looked at so
        // far.
        if (bytes.size() - pos < 8)
            return fail(QStringLiteral("dialog record at byte %1 is cut short").arg(pos));
        DlgInitRecord r;
        r.controlId = id;
        r.message = static_cast<std::uint16_t>(le(bytes, pos + 2, 2));
        const std::uint32_t n = le(bytes, pos + 4, 4);
        pos += 8;
        // Checked before the copy, since mid() would quietly return fewer bytes. The comparison is
        // made in 64 bits, so a count near 4294967295 is refused and not wrapped.
        if (n > static_cast<std::uint64_t>(bytes.size() - pos))
            return fail(QStringLiteral("dialog record of control %1 claims %2 bytes, only %3 remain")
                            .arg(id)
                            .arg(n)
                            .arg(bytes.size() - pos));
        r.data = bytes.mid(pos, qsizetype(n));
        pos += qsizetype(n);
        out.push_back(std::move(r));
    }
    if (pos != bytes.size())
        return fail(QStringLiteral("%1 bytes follow the end of the dialog records").arg(bytes.size() - pos));
    return out;
}

// Control ids must not be 0, because parseDlgInit takes a 0 there for the end mark. An empty
// vector gives just the two zero bytes.
QByteArray writeDlgInit(const std::vector<DlgInitRecord>& records)
{
    QByteArray out;
    for (const auto& r : records) {
        put(out, r.controlId, 2);
        put(out, r.message, 2);
        put(out, static_cast<std::uint32_t>(r.data.size()), 4);
        out.append(r.data);
    }
    put(out, 0, 2);
    return out;
}

std::optional<std::vector<DlgInitRecord>> readDlgInitFile(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1: %2").arg(path, f.errorString());
        return std::nullopt;
    }
    return parseDlgInit(f.readAll(), error);
}

bool writeDlgInitFile(const QString& path, const std::vector<DlgInitRecord>& records, QString* error)
{
    // Checked to the disk; a failed write keeps the previous file.
    const plat::FileResult r = plat::WriteFileBytes(path, writeDlgInit(records));
    if (!r) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(r.error);
        return false;
    }
    return true;
}

QString dlgInitFileName(const QString& dir, int dialogId)
{
    return dir + QStringLiteral("/%1.dlginit").arg(dialogId);
}

// nullopt means that there is no such record; a record without data gives an empty array. An id
// outside 0 to 65535 matches nothing.
std::optional<QByteArray> controlStream(const std::vector<DlgInitRecord>& records, int controlId)
{
    for (const auto& r : records)
        if (r.controlId == controlId && r.message == kDlgInitControlStream)
            return r.data;
    return std::nullopt;
}

std::vector<QByteArray> comboStrings(const std::vector<DlgInitRecord>& records, int controlId)
{
    std::vector<QByteArray> out;
    for (const auto& r : records) {
        if (r.controlId != controlId || r.message != kDlgInitComboString)
            continue;
        QByteArray s = r.data;
        const auto nul = s.indexOf('\0');
        // A string without a terminator is kept whole.
        if (nul >= 0)
            s.truncate(nul);
        out.push_back(s);
    }
    return out;
}

}  // namespace ax
