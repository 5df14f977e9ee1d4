// The control registry reader: any file loads or is refused; one that loads
// saves and loads again to the same keys and values.
#include "activex/ControlRegistry.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("controls.reg"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    ax::ControlRegistry a(path);
    if (!a.load())
        return 0;
    if (!a.save())
        std::abort();
    ax::ControlRegistry b(path);
    if (!b.load() || b.keys() != a.keys())
        std::abort();
    for (const QString& k : a.keys())
        if (b.value(k) != a.value(k))
            std::abort();
    return 0;
}
