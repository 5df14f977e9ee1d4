#include "ProfileText.h"

#include <QByteArrayView>
#include <QSet>
#include <QStringDecoder>

namespace plat {

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

QByteArrayView Trimmed(QByteArrayView v)
{
    while (!v.isEmpty() && IsSpace(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && IsSpace(v.back()))
        v.chop(1);
    return v;
}

// One line as the settings reader splits the text: leading blanks and line
// ends skipped, a comment (";" first) skipped whole; the line ends at a line
// end or ";" outside quotes; a backslash takes the next byte with it, so a
// backslash before a line end continues the line. `equals` is the first "="
// outside quotes, or -1.
struct Line {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype equals = -1;
};

bool NextLine(const QByteArray& t, qsizetype& pos, Line& line)
{
    const qsizetype n = t.size();
    for (;;) {
        while (pos < n && (IsSpace(t[pos]) || IsLineEnd(t[pos])))
            ++pos;
        if (pos < n && t[pos] == ';') {
            while (pos < n && !IsLineEnd(t[pos]))
                ++pos;
            continue;
        }
        break;
    }
    if (pos >= n)
        return false;
    line = Line{pos, pos, -1};
    bool quoted = false;
    qsizetype i = pos;
    while (i < n) {
        const char c = t[i];
        if (!quoted && (IsLineEnd(c) || c == ';'))
            break;
        ++i;
        if (c == '=' && !quoted && line.equals < 0)
            line.equals = i - 1;
        else if (c == '"')
            quoted = !quoted;
        else if (c == '\\' && i < n) {
            const char next = t[i++];
            if (i < n && IsLineEnd(next) && IsLineEnd(t[i]) && t[i] != next)
                ++i;
        }
    }
    line.end = i;
    pos = i;
    return true;
}

bool BytesReadable(const QByteArray& text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        return false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && !IsLineEnd(c))
            return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(text);
    return !utf8.hasError();
}

}  // namespace

bool HasUnreadLines(const QByteArray& text)
{
    if (!BytesReadable(text))
        return true;
    QByteArray section;
    bool inSection = false;
    QSet<QByteArray> keys;
    qsizetype pos = 0;
    Line line;
    while (NextLine(text, pos, line)) {
        const QByteArrayView whole(text.constData() + line.start, line.end - line.start);
        if (whole.front() == '[') {
            const qsizetype close = whole.indexOf(']');
            if (close < 0 || !Trimmed(whole.sliced(close + 1)).isEmpty())
                return true;
            const QByteArrayView name = Trimmed(whole.sliced(1, close - 1));
            // The reader puts the values of "[General]" with those before
            // any section, where no program setting is.
            if (name.isEmpty() || name.compare("general", Qt::CaseInsensitive) == 0)
                return true;
            section = name.toByteArray();
            inSection = true;
            continue;
        }
        if (line.equals < 0 || !inSection)
            return true;
        const QByteArrayView key = Trimmed(whole.first(line.equals - line.start));
        if (key.isEmpty())
            return true;
        // A key given twice: the reader keeps one value and drops the other.
        QByteArray id = section;
        id.append('\0').append(key.data(), key.size());
        if (keys.contains(id))
            return true;
        keys.insert(id);
    }
    return false;
}

}  // namespace plat
