#include "CodePage.h"

#include "TextCodec.h"

namespace ax {

// Through the link's converter (the C library's): the one the program already
// uses for the unit's texts. Qt's own GBK converter would bring in ICU and
// its data tables for these few short texts.
QByteArray toCodePage(const QString& text)
{
    return QByteArray::fromStdString(Utf8ToGbk(text.toStdString()));
}

QString fromCodePage(const QByteArray& bytes)
{
    return QString::fromStdString(GbkToUtf8(bytes.toStdString()));
}

}  // namespace ax
