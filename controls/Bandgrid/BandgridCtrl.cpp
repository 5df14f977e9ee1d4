/*
 * Draws and drives the band table, turning '#'-separated column texts into cells, one text per
 * column. The constructor binds each property to its getter or field and its setter; the setters
 * store the value and mark the control modified, and those that affect the picture ask for a
 * repaint. Painting goes through render, which also records where each row landed, and pressAt
 * looks clicks up in that record. A click therefore matches the last drawing, and before the first
 * one no row can be hit. Mouse and keyboard both end in the ClickIn event, with the zero-based
 * row.
 */
#include "BandgridCtrl.h"

#include "BandgridArt.h"

#include "activex/CodePage.h"

#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Each column default holds six '#'-ended cells to match the default countlist of 6; the title
// default holds four, one per text column.
const QByteArray kDefaultBandwidth("1.000#1.000#1.000#1.000#1.000#1.000#");
const QByteArray kDefaultGain("0.0dB#0.0dB#0.0dB#0.0dB#0.0dB#0.0dB#");
const QByteArray kDefaultType("PEQ#PEQ#PEQ#PEQ#PEQ#PEQ#");
const QByteArray kDefaultFreq("1.0kHz#1.0kHz#1.0kHz#1.0kHz#1.0kHz#1.0kHz#");
const QByteArray kDefaultTitle("TYPE#FREQ#GAIN#BW#");

const QColor kPanel(1, 40, 73);
const QColor kSelFill(14, 55, 205);
const QColor kGrid(167, 180, 222);
const QColor kNumSel(15, 59, 250);
const QColor kNum(15, 59, 124);
const QColor kNumText(255, 255, 204);
const QColor kText(186, 198, 207);

// Column stops as fractions of the table width.
constexpr double kGridStops[] = {0.0, 0.07, 0.28, 0.52, 0.76, 1.0};
// Centres of the four text columns, midway between neighbouring grid stops: (0.07 + 0.28) / 2 =
// 0.175. Move both tables together or the text drifts off centre.
constexpr double kTextStops[] = {0.175, 0.40, 0.64, 0.88};

// Right and lower edges outside, like the rectangles the table stores.
QRect edgeRect(int l, int t, int r, int b)
{
    // QSize makes the width r - l, so edgeRect(12, 10, 154, 20) covers x 12 to 153 and y 10 to 19.
    // Rows that share an edge never both contain a point.
    return QRect(QPoint(l, t), QSize(r - l, b - t));
}

void centredText(QPainter& p, int x, int baseline, const QString& text)
{
    if (text.isEmpty())
        return;
    // Measured with the painter's current font, so the font has to be set before the call.
    const int w = p.fontMetrics().horizontalAdvance(text);
    p.drawText(x - w / 2, baseline, text);
}

}  // namespace

CBandgridCtrl::CBandgridCtrl(QWidget* parent) : ax::ActiveXControl(moduleIdentity(), parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt then skips erasing the background, which relies on render filling its whole image.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // Container writes go through the public setters, so they mark the control modified just as
    // direct calls do.
    bindLong(
        kDispPoscur, [this] { return std::int32_t{m_poscur}; }, [this](std::int32_t v) { SetPoscur(v); });
    bindLong(
        kDispCountlist, [this] { return std::int32_t{m_countlist}; },
        [this](std::int32_t v) { SetCountlist(v); });
    bindString(
        kDispBandwidth, [this] { return GetBandwidth(); }, [this](const QString& v) { SetBandwidth(v); });
    bindString(
        kDispGain, [this] { return GetGain(); }, [this](const QString& v) { SetGain(v); });
    bindString(
        kDispType, [this] { return GetType(); }, [this](const QString& v) { SetType(v); });
    bindString(
        kDispFreq, [this] { return GetFreq(); }, [this](const QString& v) { SetFreq(v); });
    bindLong(
        kDispSelflag, [this] { return m_selflag; }, [this](std::int32_t v) { SetSelflag(v); });
    bindString(
        kDispTitle, [this] { return GetTitle(); }, [this](const QString& v) { SetTitle(v); });
    bindLong(
        kDispTopwidth, [this] { return m_topwidth; }, [this](std::int32_t v) { SetTopwidth(v); });
    resetState();
    // Comes after resetState so that a new control starts out unmodified.
    setModifiedFlag(false);
}

void CBandgridCtrl::doPropExchange(ax::PropExchange& px)
{
    // Runs for saving as well as loading, which is why the limit on the row count below checks the
    // mode.
    px.exShort("poscur", m_poscur, 0);
    px.exShort("countlist", m_countlist, 6);
    // A stream is outside data: a row count beyond what the list can hold
    // would only cost time to split and draw rows nobody can click.
    if (px.mode() == ax::PropExchange::Mode::Load)
        m_countlist = std::clamp<std::int16_t>(m_countlist, 0, kMaxRows);
    px.exString("type", m_type, kDefaultType);
    px.exString("gain", m_gain, kDefaultGain);
    px.exString("bandwidth", m_bandwidth, kDefaultBandwidth);
    px.exString("freq", m_freq, kDefaultFreq);
    px.exBool("selflag", m_selflag, true);
    px.exString("title", m_title, kDefaultTitle);
    px.exLong("topwidth", m_topwidth, 0);
}

void CBandgridCtrl::onExchangeDone(ax::PropExchange::Mode)
{
    invalidateControl();
}

void CBandgridCtrl::setText(QByteArray& field, const QString& v)
{
    field = ax::toCodePage(v);
    setModified();
    invalidateControl();
}

QString CBandgridCtrl::GetBandwidth() const
{
    return ax::fromCodePage(m_bandwidth);
}
QString CBandgridCtrl::GetGain() const
{
    return ax::fromCodePage(m_gain);
}
QString CBandgridCtrl::GetType() const
{
    return ax::fromCodePage(m_type);
}
QString CBandgridCtrl::GetFreq() const
{
    return ax::fromCodePage(m_freq);
}
QString CBandgridCtrl::GetTitle() const
{
    return ax::fromCodePage(m_title);
}
void CBandgridCtrl::SetBandwidth(const QString& v)
{
    setText(m_bandwidth, v);
}
void CBandgridCtrl::SetGain(const QString& v)
{
    setText(m_gain, v);
}
void CBandgridCtrl::SetType(const QString& v)
{
    setText(m_type, v);
}
void CBandgridCtrl::SetFreq(const QString& v)
{
    setText(m_freq, v);
}
void CBandgridCtrl::SetTitle(const QString& v)
{
    setText(m_title, v);
}

void CBandgridCtrl::SetPoscur(std::int32_t v)
{
    // Keeps the low 16 bits, so 65536 is stored as 0. The row is not checked against countlist,
    // and no ClickIn is fired.
    m_poscur = static_cast<std::int16_t>(v);
    setModified();
    invalidateControl();
}
void CBandgridCtrl::SetCountlist(std::int32_t v)
{
    // Unlike a load, this does not limit the count to kMaxRows, so render has to cope with
    // negative counts and with more rows than hit slots.
    m_countlist = static_cast<std::int16_t>(v);
    setModified();
    invalidateControl();
}
void CBandgridCtrl::SetSelflag(std::int32_t v)
{
    m_selflag = v;
    setModified();
    invalidateControl();
}
void CBandgridCtrl::SetTopwidth(std::int32_t v)
{
    // Kept for the container only; nothing on screen depends on it.
    m_topwidth = v;
    setModified();
}

QStringList CBandgridCtrl::extractFields(const QString& text, int rows)
{
    QStringList out;
    qsizetype p = 0;
    for (int i = 0; i < rows; ++i) {
        const qsizetype hash = text.indexOf(QLatin1Char('#'), p);
        // A missing '#' gives -1, which fails the test and yields an empty cell. With "a#b#" and
        // three rows the cells are "a", "b" and empty; text after the last '#' is dropped.
        out << (hash > p ? text.mid(p, hash - p) : QString());
        // A '#' at the very start of the text pins the cursor there, so the
        // whole column stays empty.
        if (hash > 0)
            p = hash + 1;
    }
    return out;
}

QImage CBandgridCtrl::render(int w, int h)
{
    QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);

    // The panel drawn next covers almost all of the stone; it shows only outside the rounded
    // corners.
    const QImage corner = bandgridart::picture(bandgridart::kCornerId);
    p.drawImage(0, 0, corner);
    p.drawImage(w - 40, 0, corner);
    p.drawImage(0, h - 40, corner);
    p.drawImage(w - 40, h - 40, corner);

    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(kPanel);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1.0, h - 1.0), 4.0, 4.0);
    p.setRenderHint(QPainter::Antialiasing, false);

    const int H = h - 4;
    const int N = m_countlist;
    const int P = m_poscur;
    // Line k of N + 1 equal bands, the header being band 0, so row i spans y(i + 1) to y(i + 2).
    // At the default 168 x 76 with 6 rows, H is 72, y(1) is 10 and y(7) is 72. A count of -1 would
    // otherwise divide by zero.
    auto y = [&](int k) { return (N + 1) != 0 ? (k * H) / (N + 1) : 0; };
    const int r = (N + 1) != 0 ? H / (N + 1) : 0;
    const int W = w - 26;
    auto colX = [&](double f) { return static_cast<int>(12 + f * W); };

    p.fillRect(edgeRect(12, y(P + 1), w - 14, y(P + 2)), kSelFill);

    p.setPen(QPen(kGrid, 1));
    for (int k = 1; k <= N + 1; ++k)
        p.drawLine(12, y(k), 12 + W - 1, y(k));
    for (double f : kGridStops) {
        const int x = colX(f);
        if (H - 1 >= y(1))
            p.drawLine(x, y(1), x, H - 1);
    }

    // With selflag at 0 the frame takes the colour of the fill and disappears into it.
    p.setPen(
        QPen(m_selflag != 0 ? QColor(Qt::white) : kSelFill, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawLine(12, y(P + 1), 12 + W, y(P + 1));
    p.drawLine(12, y(P + 2), 12 + W, y(P + 2));
    p.drawLine(12, y(P + 1), 12, y(P + 2));
    p.drawLine(12 + W, y(P + 1), 12 + W, y(P + 2));

    QFont font = p.font();
    // Follows the row height within 7 to 12 pixels: a row height of 10 gives 8.
    font.setPixelSize(std::clamp(r - 2, 7, 12));
    p.setFont(font);

    // Cleared first, so rows that went away when the count shrank stop taking clicks.
    m_hit.fill(QRect());
    const int numRight = static_cast<int>(12 + 0.07 * W - 1.0);
    for (int i = 0; i < N; ++i) {
        const int top = y(i + 1) + 2, bottom = y(i + 2) - 1;
        p.fillRect(edgeRect(14, top, numRight, bottom), i == P ? kNumSel : kNum);
        p.setPen(kNumText);
        centredText(p, (14 + numRight) / 2, y(i + 1) + r - 1, QString::number(i + 1));
        if (i < kHitSlots)
            m_hit[static_cast<size_t>(i)] = edgeRect(12, y(i + 1), colX(1.0), y(i + 2));
    }

    p.setPen(kText);
    // extractFields returns exactly as many entries as asked for, so the index stays in range even
    // for a short title.
    const QStringList titles = extractFields(GetTitle(), 4);
    for (int c = 0; c < 4; ++c)
        centredText(p, colX(kTextStops[c]), r - 2, titles[c]);

    // Same order as the default titles and kTextStops.
    const QString columns[4] = {GetType(), GetFreq(), GetGain(), GetBandwidth()};
    for (int c = 0; c < 4; ++c) {
        const QStringList cells = extractFields(columns[c], std::max(N, 0));
        for (int i = 0; i < N; ++i) {
            p.setPen(i == P ? QColor(Qt::white) : kText);
            centredText(p, colX(kTextStops[c]), y(i + 1) + r - 1, cells[i]);
        }
    }
    p.end();
    return img;
}

void CBandgridCtrl::pressAt(QPoint pt)
{
    for (int slot = 0; slot < kHitSlots; ++slot) {
        if (!m_hit[static_cast<size_t>(slot)].contains(pt))
            continue;
        m_poscur = static_cast<std::int16_t>(slot);
        invalidateControl();
        fireEvent(kEventClickIn, {slot});
    }
}

void CBandgridCtrl::keyDown(int qtKey)
{
    int v = m_poscur;
    if (qtKey == Qt::Key_Up)
        v -= 1;
    else if (qtKey == Qt::Key_Down)
        v += 1;
    // With 6 rows, Down on row 5 gives 6 and is pulled back to 5. Keys other than the arrows also
    // pass through here and fire ClickIn with the current row.
    if (v < 0)
        v = 0;
    else if (v > m_countlist - 1)
        v = m_countlist - 1;
    m_poscur = static_cast<std::int16_t>(v);
    invalidateControl();
    fireEvent(kEventClickIn, {m_poscur});
}

void CBandgridCtrl::paintEvent(QPaintEvent*)
{
    paintFace(render(width(), height()));
}

void CBandgridCtrl::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        pressAt(e->position().toPoint());
    ax::ActiveXControl::mousePressEvent(e);
}

void CBandgridCtrl::keyPressEvent(QKeyEvent* e)
{
    keyDown(e->key());
    // Accepted whatever the key, so key presses do not travel on to the parent widget.
    e->accept();
}
