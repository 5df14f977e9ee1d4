#include "CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace ax {

// GBK needs Qt's ICU backend; without it the texts degrade to Latin-1 rather
// than failing, which keeps ASCII texts (the English builds) exact.
QByteArray toCodePage(const QString& text)
{
    QStringEncoder enc("GBK");
    if (!enc.isValid())
        return text.toLatin1();
    return enc.encode(text);
}

QString fromCodePage(const QByteArray& bytes)
{
    QStringDecoder dec("GBK");
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

}  // namespace ax
