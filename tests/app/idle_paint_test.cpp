// Channel pages left alone paint nothing more once they stand, and their
// transparent range labels still show the colour the page paints under them,
// in either language.
#include "page_harness.h"

#include <QEvent>
#include <QImage>
#include <QMap>
#include <QScreen>

namespace {

// Counts paint events per widget, for every widget of the application.
class PaintCounter : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    QMap<QString, int> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++painted[QString::fromLatin1(watched->metaObject()->className()) + QLatin1Char(' ') +
                      watched->objectName()];
        return false;
    }
};

std::string Names(const QMap<QString, int>& m)
{
    std::string s;
    for (auto it = m.begin(); it != m.end(); ++it)
        s += it.key().toStdString() + " x" + std::to_string(it.value()) + "; ";
    return s;
}

// What the screen shows at `p` of `w`, from the window's own picture.
QColor Shown(QWidget* w, QPoint p)
{
    QWidget* top = w->window();
    const QImage img = top->screen()->grabWindow(top->winId()).toImage();
    return QColor(img.pixel(w->mapTo(top, p)));
}

// The page's own picture (no children) at `at`.
QColor PageAt(QWidget* page, QPoint at)
{
    QImage img(page->size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    page->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return QColor(img.pixel(at));
}

}  // namespace

TEST(IdlePage, PaintsNothingOnceItStandsAndRangeLabelsKeepTheirGround)
{
    // A focused edit's caret blinks by design; nothing else may paint.
    EnsureQtApp()->setCursorFlashTime(0);
    for (int index = 0; index < PAGE_COUNT; ++index) {
        for (APPLANG lang : {LANG_CHS, LANG_ENG}) {
            SCOPED_TRACE(testing::Message() << "page " << index << " language " << lang);
            pagetest::Page p(index);
            ASSERT_TRUE(p.ok);
            if (lang != ver_lang) {
                // The other language's picture, as a page shown again after a change.
                ver_lang = lang;
                p.page->update();
            }
            QTest::qWait(300);
            {
                PaintCounter counter;
                QTest::qWait(300);
                EXPECT_TRUE(counter.painted.isEmpty()) << Names(counter.painted);
            }
            for (int id : {1470, 1471}) {
                auto* label = p.child<QLabel>(id);
                ASSERT_NE(label, nullptr) << id;
                if (!label->isVisible())
                    continue;
                // The label's one colour, at a corner clear of its text, is
                // the page's own picture at the label's pixel (1, 1).
                EXPECT_EQ(Shown(label, QPoint(0, 0)), PageAt(p.page, label->mapToParent(QPoint(1, 1)))) << id;
            }
        }
    }
}
