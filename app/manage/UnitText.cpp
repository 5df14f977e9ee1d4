/*
 * Decodes GBK fields for display and holds outgoing text to a byte limit, either once on a string
 * or continuously on an edit.
 */
#include "UnitText.h"

#include "TextCodec.h"

#include <QLineEdit>
#include <cstring>

QString FieldToDisplay(const char* field, std::size_t width)
{
    const std::size_t n = strnlen(field, width);
    QString text = QString::fromStdString(GbkToUtf8(std::string(field, n)));
    // Runs on the decoded text, so a replacement cannot split a double-byte character.
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    }
    return text;
}

std::string ToGbkLimited(const QString& text, std::size_t maxBytes)
{
    const std::string gbk = Utf8ToGbk(text.toStdString());
    // A byte from 0x81 on leads a two-byte character.
    std::size_t end = 0;
    while (end < gbk.size()) {
        // With maxBytes 3 and two double-byte characters, the first ends at 2 and the second would
        // end at 4, so 2 bytes are returned.
        const std::size_t len = static_cast<unsigned char>(gbk[end]) >= 0x81 && end + 1 < gbk.size() ? 2 : 1;
        if (end + len > maxBytes)
            break;
        end += len;
    }
    return gbk.substr(0, end);
}

void LimitGbkBytes(QLineEdit* edit, std::size_t maxBytes)
{
    // The edit is also the context object, so the connection ends with it and the captured pointer
    // is not used after that.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, maxBytes](const QString& text) {
        // Whole characters (surrogate pairs kept together) while they fit.
        qsizetype keep = 0;
        std::size_t bytes = 0;
        while (keep < text.size()) {
            const qsizetype len = text.at(keep).isHighSurrogate() && keep + 1 < text.size() ? 2 : 1;
            const std::size_t b = Utf8ToGbk(text.mid(keep, len).toStdString()).size();
            if (bytes + b > maxBytes)
                break;
            bytes += b;
            keep += len;
        }
        // The text is set only when something was cut, because setText moves the cursor to the
        // end. The blocker keeps this slot from being called again, and other listeners do not
        // hear of the shortened text.
        if (keep < text.size()) {
            const QSignalBlocker block(edit);
            edit->setText(text.left(keep));
        }
    });
}
