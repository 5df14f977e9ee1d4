// Texts inside property streams and dialog records are bytes in the process
// code page (GBK: ASCII plus the Chinese texts of the Chinese builds).
#pragma once

#include <QByteArray>
#include <QString>

namespace ax {

QByteArray toCodePage(const QString& text);
QString fromCodePage(const QByteArray& bytes);

}  // namespace ax
