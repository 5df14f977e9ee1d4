// Draws a channel page's response graph into an off-screen image: grid and
// labels, the summed curve with its translucent fill, the numbered markers.
// The page copies the image to itself at the graph origin in one block.
#pragma once

#include "ResponseCurve.h"

#include <QColor>
#include <QImage>
#include <QPainter>

// A page's graph colours and drag offset.
struct CurveStyle {
    QColor grid;
    QColor curve;
    QColor fill;  // with alpha
    int dragOffset = 31;
};

// Style of an equaliser channel (EQ_MIC ... EQ_CENTER); the MIC style for an
// unknown channel.
CurveStyle CurveStyleFor(int eqChannel);

// Everything one drawing needs.
struct CurveScene {
    EqBandSet bands{};            // the page's band set
    bool bypass = false;          // the page's bypass switch
    CrossoverInputs crossover{};  // kNoCrossover but on the subwoofer page
    CurveStyle style = CurveStyleFor(EQ_MIC);
    QPoint origin{130, 64};  // graph origin in client coordinates
};

// Draws the whole graph into `image` (made 760 x 211 when it is not) and
// writes the marker rectangles, in client coordinates, to `markers` (room for
// MAX_CURVE_BANDS) when not null. Returns the number of markers.
int DrawEqCurve(QImage& image, const CurveScene& scene, QRect* markers);

// Copies the graph to a page painter at the graph origin.
void BlitEqCurve(QPainter& page, const QImage& image, QPoint origin);
