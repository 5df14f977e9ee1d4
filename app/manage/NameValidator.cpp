/*
 * Corrects the text of a name edit in place instead of refusing it, so the state returned is
 * always Acceptable. A first pass drops the characters that Allowed rejects, and a second shortens
 * the rest to the byte limit; the cursor is moved along with both.
 */
#include "NameValidator.h"

#include "NameText.h"
#include "TextCodec.h"

NameValidator::NameValidator(int maxBytes, bool asciiOnly, QObject* parent)
    : QValidator(parent), m_maxBytes(maxBytes), m_asciiOnly(asciiOnly)
{ }

bool NameValidator::Allowed(const QString& ch) const
{
    const char32_t c = ch.toUcs4().value(0);
    if (m_asciiOnly)
        return c >= 32 && c <= 127;
    if (c < 32 || c == 127)
        return false;
    // A character GBK cannot hold would reach the unit as '?'.
    return QString::fromStdString(GbkToUtf8(NameBytes(ch))) == ch;
}

QValidator::State NameValidator::validate(QString& input, int& pos) const
{
    QString kept;
    int keptPos = 0;
    for (qsizetype i = 0; i < input.size();) {
        const qsizetype len = input.at(i).isHighSurrogate() && i + 1 < input.size() ? 2 : 1;
        const QString ch = input.mid(i, len);
        if (Allowed(ch)) {
            kept += ch;
            // Only kept characters before the cursor count, so a dropped one does not shift the
            // cursor past its neighbours.
            if (i < pos)
                keptPos += static_cast<int>(len);
        }
        i += len;
    }
    // Too long: drop characters just before the cursor, which is where the
    // new text went in.
    while (NameBytes(kept).size() > static_cast<size_t>(m_maxBytes)) {
        // With a limit of 4, typing X into "ABCD" after B gives "ABXCD" and cursor 3; X goes and
        // the cursor returns to 2. With the cursor at 0, the end is cut instead.
        const int at = keptPos > 0 ? keptPos : static_cast<int>(kept.size());
        const int len = at >= 2 && kept.at(at - 1).isLowSurrogate() ? 2 : 1;
        kept.remove(at - len, len);
        if (keptPos > 0)
            keptPos -= len;
    }
    input = kept;
    pos = keptPos;
    return Acceptable;
}
