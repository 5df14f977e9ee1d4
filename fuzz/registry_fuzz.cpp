// The control registry reader: any file loads or is refused. One that loads
// holds every key of the file and, for every value line, the value the line
// gives (the last of a name wins; a line without escapes gives its text as it
// stands), read apart from the reader here; it saves, and the saved file
// loads to the same keys and every same value and saves to the same bytes.
#include "FuzzCheck.h"
#include "activex/ControlRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdint>
#include <map>

using fuzzcheck::Check;

namespace {

using Values = std::map<QString, std::map<QString, QString>>;  // key -> name -> raw text

// The file's keys and value lines, each key's value lines by name; false
// when a value line comes before any key or has no name.
bool ReadLines(const QByteArray& bytes, Values& out)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream in(&buffer);
    in.setEncoding(QStringConverter::Utf8);
    QString key;
    bool haveKey = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            key = line.mid(1, line.size() - 2);
            out[key];
            haveKey = true;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!haveKey || eq < 1)
            return false;
        const QString name = line.left(eq) == QStringLiteral("@") ? QString() : line.left(eq);
        out[key][name] = line.mid(eq + 1);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // In memory where there is such a folder: every input goes through a file.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/fuzz_registry-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/fuzz_registry-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("controls.reg"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    QByteArray saved;
    QByteArray savedAgain;
    const auto keepIn = [](QByteArray& kept) {
        // Kept, and written without the flush to disk (the product's writer
        // syncs, which would slow the run to a crawl).
        return [&kept](const QString& p, const QByteArray& content) {
            kept = content;
            QFile f(p);
            const bool ok =
                f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
            return plat::FileResult{ok, ok ? QString() : QStringLiteral("cannot write")};
        };
    };
    Values lines;
    const bool wellFormed = ReadLines(bytes, lines);
    ax::ControlRegistry a(path, keepIn(saved));
    Check(a.load() == wellFormed);
    if (!wellFormed)
        return 0;

    QStringList keys;
    for (const auto& [key, values] : lines) {
        keys << key;
        for (const auto& [name, raw] : values)
            if (!raw.contains(u'\\'))
                Check(a.value(key, name) == raw);
    }
    Check(a.keys() == keys);

    Check(a.save());
    ax::ControlRegistry b(path, keepIn(savedAgain));
    Check(b.load() && b.keys() == a.keys());
    for (const auto& [key, values] : lines)
        for (const auto& [name, raw] : values)
            Check(b.value(key, name) == a.value(key, name));
    Check(b.save() && savedAgain == saved);
    return 0;
}
