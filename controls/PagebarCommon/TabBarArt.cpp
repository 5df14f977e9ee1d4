/*
 * Paints the page bars by code and keeps each finished picture for later calls. A public function
 * passes its id through cached, which on a miss calls the matching make function; that picks size,
 * tab list, highlighted position, colours and label language for paintBar. Both bars share one
 * cache under one mutex, so their keys must not collide. The tab lists repeat the cut positions of
 * the hit test and have to change along with it.
 */
#include "TabBarArt.h"

#include "SkinArt.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <vector>

namespace tabbarart {

namespace {

// One tab from top to bottom of the bar. A null han1 makes paintBar use the English label even in
// a Chinese picture.
struct Tab {
    int y0, y1;         // the tab's click zone, bounds exclusive
    const char* label;  // English label, stacked
    const char* han1;   // Chinese label, two stacked glyphs (or null)
    const char* han2;
};

// The colour tables below fill these members by position, so adding or moving one means editing
// every table.
struct Style {
    QColor bg;  // what lies outside the rounded bar
    QColor barTop, barBottom, barEdge;
    QColor tabTop, tabBottom, tabEdge;
    QColor hiTop, hiBottom, hiEdge;
    QRgb ink, shadow, hiInk, hiShadow;
};

const Style kDark{QColor(34, 37, 45),  QColor(58, 63, 76), QColor(24, 26, 33),  QColor(8, 9, 12),
                  QColor(44, 48, 59),  QColor(30, 33, 41), QColor(16, 18, 22),  QColor(255, 176, 64),
                  QColor(214, 92, 8),  QColor(110, 44, 0), qRgb(236, 240, 248), qRgb(0, 0, 0),
                  qRgb(255, 255, 255), qRgb(120, 48, 0)};

const Style kDarkPurple{QColor(34, 37, 45),   QColor(58, 63, 76), QColor(24, 26, 33),  QColor(8, 9, 12),
                        QColor(44, 48, 59),   QColor(30, 33, 41), QColor(16, 18, 22),  QColor(178, 112, 236),
                        QColor(104, 40, 168), QColor(50, 14, 88), qRgb(236, 240, 248), qRgb(0, 0, 0),
                        qRgb(255, 255, 255),  qRgb(48, 10, 84)};

const Style kLightPurple{QColor(150, 156, 168), QColor(206, 211, 220), QColor(150, 157, 170),
                         QColor(84, 90, 104),   QColor(190, 196, 207), QColor(160, 167, 180),
                         QColor(110, 116, 130), QColor(178, 112, 236), QColor(104, 40, 168),
                         QColor(50, 14, 88),    qRgb(30, 34, 44),      qRgb(232, 236, 242),
                         qRgb(255, 255, 255),   qRgb(48, 10, 84)};

// Click zones shared with the controls' hit tests.
const std::vector<Tab> kFiveTabs = {{30, 100, "MUSIC", "yin", "yue"},
                                    {100, 165, "MIC", "hua", "tong"},
                                    {165, 230, "MAIN", nullptr, nullptr},
                                    {230, 295, "CENTER", "zhong", "zhi"},
                                    {295, 350, "SUB", "di", "yin"}};
// Without MAIN the later tabs move up one zone: CENTER takes 165 to 230 and SUB 230 to 295,
// matching the four-tab hit test.
const std::vector<Tab> kFourTabs = {{30, 100, "MUSIC", "yin", "yue"},
                                    {100, 165, "MIC", "hua", "tong"},
                                    {165, 230, "CENTER", "zhong", "zhi"},
                                    {230, 295, "SUB", "di", "yin"}};

// Draws the bar, screws and tabs with a painter, then sets the labels on top. The highlighted
// argument is a zero-based position in tabs, not a btntype value: CENTER is 3 in the five-tab list
// but 2 in the four-tab one. A position outside the list lights no tab.
QImage paintBar(int w, int h, const std::vector<Tab>& tabs, int highlighted, const Style& s, bool han)
{
    QImage img = skinart::blank(w, h, s.bg);
    // Tabs sit in the columns the hit test answers to (x 10 ... 35), whatever
    // the picture's width; hosts show only the left 35 columns.
    const qreal tabLeft = 9.5, tabRight = qMin<qreal>(35.5, w - 4.5);
    {
        // The enclosing block ends the painter before the labels write pixels straight into the
        // image.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        skinart::fillSlab(p, QRectF(1.5, 1.5, w - 3.0, h - 3.0), 10.0, s.barTop, s.barBottom, s.barEdge,
                          true);
        // A soft inner rim along the left edge catches the light.
        p.setPen(QPen(s.barTop.lighter(125), 1.0));
        p.drawLine(QPointF(3.5, 12.5), QPointF(3.5, h - 12.5));
        // Two screws at the rounded ends.
        for (qreal cy : {15.0, h - 16.0}) {
            // The gradient's centre lies one pixel up and left of the screw's centre, so the
            // bright spot is off-centre and the head looks round.
            QRadialGradient g(QPointF(tabLeft + (tabRight - tabLeft) / 2 - 1, cy - 1), 5.0);
            g.setColorAt(0.0, s.barTop.lighter(170));
            g.setColorAt(1.0, s.barBottom);
            p.setBrush(g);
            p.setPen(QPen(s.barEdge, 1.0));
            const QPointF c(tabLeft + (tabRight - tabLeft) / 2, cy);
            p.drawEllipse(c, 4.0, 4.0);
            p.drawLine(c + QPointF(-2.5, 0), c + QPointF(2.5, 0));
        }
        for (size_t i = 0; i < tabs.size(); ++i) {
            const Tab& t = tabs[i];
            // Insets the tab within its zone: 30 to 100 gives 32.5 to 98.5, and the next tab
            // starts at 102.5, which leaves a 4-pixel gap on the cut.
            const QRectF r(tabLeft, t.y0 + 2.5, tabRight - tabLeft, t.y1 - t.y0 - 4.0);
            if (static_cast<int>(i) == highlighted) {
                skinart::fillSlab(p, r, 5.0, s.hiTop, s.hiBottom, s.hiEdge, true);
                p.setPen(QPen(s.hiTop.lighter(130), 1.0));
                p.drawLine(QPointF(r.left() + 2, r.top() + 4), QPointF(r.left() + 2, r.bottom() - 4));
            } else {
                skinart::fillSlab(p, r, 5.0, s.tabTop, s.tabBottom, s.tabEdge, true);
            }
        }
    }
    for (size_t i = 0; i < tabs.size(); ++i) {
        const Tab& t = tabs[i];
        const bool hi = static_cast<int>(i) == highlighted;
        // Truncates to a whole column: tabs from 9.5 to 35.5 have their middle at 22.5, so labels
        // centre on 22.
        const int cx = static_cast<int>(tabLeft + (tabRight - tabLeft) / 2);
        const int cy = (t.y0 + t.y1) / 2;
        const QRgb ink = hi ? s.hiInk : s.ink, shadow = hi ? s.hiShadow : s.shadow;
        if (han && t.han1)
            skinart::drawHanPairCentred(img, cx, cy, t.han1, t.han2, ink, shadow);
        else
            skinart::drawStackedCentred(img, cx, cy, t.label, ink, shadow);
    }
    return img;
}

// Returns the stored picture or makes and stores it. The lock is held while painting, so two
// threads asking for the same new key cannot both paint it. A null result is not stored, so an
// unknown id runs make again each time.
QImage cached(int key, QImage (*make)(int))
{
    static QMutex mutex;
    static QHash<int, QImage> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;
    QImage img = make(key);
    if (!img.isNull())
        cache.insert(key, img);
    return img;
}

// Maps this bar's ids to tab positions, which must agree with CPagebar2Ctrl::pictureId. For
// example, tab 5 asks for 217, which lights position 2, MAIN.
QImage makePagebar2(int id)
{
    switch (id) {
    // 51x415: the five-tab bar, orange highlight; bar order MUSIC MIC MAIN CENTER SUB.
    case 215: return paintBar(51, 415, kFiveTabs, 0, kDark, false);
    case 213: return paintBar(51, 415, kFiveTabs, 1, kDark, false);
    case 217: return paintBar(51, 415, kFiveTabs, 2, kDark, false);
    case 211: return paintBar(51, 415, kFiveTabs, 3, kDark, false);
    case 209: return paintBar(51, 415, kFiveTabs, 4, kDark, false);
    // 44x349: the four-tab art with Chinese labels and a purple highlight.
    case 214: return paintBar(44, 349, kFourTabs, 0, kDarkPurple, true);
    case 212: return paintBar(44, 349, kFourTabs, 1, kDarkPurple, true);
    case 210: return paintBar(44, 349, kFourTabs, 2, kDarkPurple, true);
    // 39x403: a lighter five-tab bar, SUB in purple.
    case 216: return paintBar(39, 403, kFiveTabs, 4, kLightPurple, false);
    // A null image marks an unknown id.
    default: return QImage();
    }
}

// The numbers overlap with the other bar's but mean different pictures: 212 is MUSIC with English
// labels here and MIC with Chinese labels there.
QImage makePagebar(int id)
{
    switch (id) {
    case 212: return paintBar(44, 349, kFourTabs, 0, kDarkPurple, false);
    case 211: return paintBar(44, 349, kFourTabs, 1, kDarkPurple, false);
    case 210: return paintBar(44, 349, kFourTabs, 2, kDarkPurple, false);
    case 209: return paintBar(44, 349, kFourTabs, 3, kDarkPurple, false);
    case 207: return paintBar(44, 349, kFourTabs, 0, kDarkPurple, true);
    case 206: return paintBar(44, 349, kFourTabs, 1, kDarkPurple, true);
    case 205: return paintBar(44, 349, kFourTabs, 2, kDarkPurple, true);
    case 208: return paintBar(44, 349, kFourTabs, 3, kDarkPurple, true);
    default: return QImage();
    }
}

}  // namespace

QImage pagebar2Picture(int id)
{
    return cached(id, makePagebar2);
}
QImage pagebarPicture(int id)
{
    // Shifts the key so the two bars stay apart in the shared cache: id 212 is stored under 1212
    // and turned back into 212 for painting. The lambda captures nothing, which is what lets it
    // convert to the plain function pointer cached expects.
    return cached(1000 + id, [](int k) { return makePagebar(k - 1000); });
}

}  // namespace tabbarart
