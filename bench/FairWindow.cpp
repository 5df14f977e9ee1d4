/*
 * Lays out one top-level window of stock widgets and a custom-painted graph at fixed pixel
 * positions, shows it and stays in the event loop until that ends. The application object is built
 * first because Qt needs it before any widget exists. Each child gets the window as parent, so the
 * window deletes them when the function returns. The w and h arguments size the window only; the
 * layout does not follow them.
 */
#include "FairWindow.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QTableWidget>
#include <QWidget>

#include <cmath>

namespace {

// A response-like curve on a grid, drawn on every paint as a graph page does.
class SmallGraph : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(8, 7, 20));
        p.setPen(QColor(60, 60, 90));
        for (int x = 0; x < width(); x += 24)
            p.drawLine(x, 0, x, height());
        for (int y = 0; y < height(); y += 20)
            p.drawLine(0, y, width(), y);
        QPainterPath curve;
        for (int x = 0; x < width(); ++x) {
            // A decaying sine around mid-height. At height 160 it starts at y = 80 and by x = 63
            // has risen about 41 pixels, to y = 39, as y grows downwards.
            const double y = height() / 2.0 - 0.3 * height() * std::sin(x / 40.0) * std::exp(-x / 400.0);
            x == 0 ? curve.moveTo(x, y) : curve.lineTo(x, y);
        }
        // Set after the grid, so only the curve pays for smoothing.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(252, 199, 5), 2));
        p.drawPath(curve);
    }
};

}  // namespace

int FairWindow(int argc, char** argv, int w, int h)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(w, h);

    // About twenty labels, as the editor's first page and panels show: the
    // Chinese and the Latin font at several sizes.
    static const char* const kTexts[] = {"话筒音量",    "MIC VOLUME", "均衡",      "EQUALIZER",   "回声",
                                         "ECHO",        "混响",       "REVERB",    "延时",        "DELAY",
                                         "音调",        "PITCH",      "频率",      "FREQ 1000Hz", "增益",
                                         "GAIN +3.0dB", "带宽",       "0.333 oct", "连接",        "CONNECT"};
    const int sizes[] = {8, 9, 10, 12, 14};
    int i = 0;
    for (const char* text : kTexts) {
        auto* label = new QLabel(QString::fromUtf8(text), &window);
        // Even entries of kTexts are Chinese and odd ones Latin; a new text must keep that
        // alternation to get its font.
        QFont font(i % 2 ? "DejaVu Sans" : "WenQuanYi Micro Hei");
        // Five sizes against two alternating fonts give ten pairings, so twenty labels use each
        // twice.
        font.setPointSize(sizes[i % 5]);
        label->setFont(font);
        // Four columns, filled row by row: label 5 lands at (120, 38).
        label->move(10 + (i % 4) * 110, 10 + (i / 4) * 28);
        ++i;
    }

    auto* list = new QListWidget(&window);
    for (int k = 1; k <= 7; ++k)
        list->addItem(QString::fromUtf8("频段 %1  Band %1  1000 Hz  +0.0 dB").arg(k));
    list->setGeometry(10, 160, 300, 150);

    auto* table = new QTableWidget(8, 4, &window);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 4; ++c)
            table->setItem(r, c, new QTableWidgetItem(QString::number(r * 4 + c)));
    table->setGeometry(320, 160, 300, 150);

    for (int k = 0; k < 5; ++k) {
        auto* slider = new QSlider(Qt::Vertical, &window);
        slider->setRange(0, 100);
        slider->setValue(20 * k);
        slider->setGeometry(10 + k * 40, 320, 30, 160);
    }

    auto* graph = new SmallGraph(&window);
    graph->setGeometry(220, 320, 400, 160);

    window.show();
    return app.exec();
}
