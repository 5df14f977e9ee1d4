// The response graph's model: the display shape of each equaliser band, the
// summed curve over the 395 frequency indexes, the graph geometry, the band
// markers and the mapping of a marker drag back to frequency index and gain.
// No filter design: the unit gets band indexes and codes, not coefficients.
#pragma once

#include "CVxDATA.h"
#include "CrossoverSlopes.h"
#include "PanelCodes.h"
#include "ValueConversions.h"

#include <QPoint>
#include <QRect>
#include <Qt>

// Graph geometry in pixels of the graph bitmap.
enum : int {
    GRAPH_W = 760,
    GRAPH_H = 211,
    PLOT_LEFT = 50,
    PLOT_RIGHT = 715,
    PLOT_TOP = 15,
    PLOT_BOTTOM = 195,
    PLOT_ZERO_Y = 105,  // 0 dB
    PLOT_PX_PER_DB = 6,
    PLOT_COLUMNS = 665,  // columns per 395 frequency indexes
    RESPONSE_POINTS = 395,
    MARKER_SIZE = 14,
    MAX_CURVE_BANDS = 10,  // marker rectangles a page holds
    BAND_GAIN_MIN = vxconv::GAIN_CODE_MIN,
    BAND_GAIN_MAX = vxconv::GAIN_CODE_MAX,
    BAND_GAIN_ZERO = vxconv::GAIN_CODE_ZERO,
};

// One band's values as the graph reads them.
struct CurveBand {
    int freq = 0;               // frequency index 0..394
    int bw = 2;                 // bandwidth code 2..41
    int gain = BAND_GAIN_ZERO;  // 8..248, 128 = 0 dB, 0.1 dB steps
    int type = 0;               // 0 PEQ, 1 high shelf, 2 low shelf, 3 flat
};

// Band `k` of a band set (default band for a missing set or k out of range).
CurveBand CurveBandAt(const EqBandSet& set, int k);

// Level in dB that band `b` adds at frequency index `n`.
double BandTerm(int n, const CurveBand& b);

// The summed response R[0..394] in dB: crossover terms, then the bands (each
// at 0 dB while `bypass` is on), then R[0] := R[1] as the graph draws it.
// At most MAX_CURVE_BANDS bands are read.
void ComputeResponse(const CurveBand* bands, int count, bool bypass, const CrossoverInputs& x, double* out);
void ComputeResponse(const EqBandSet& set, bool bypass, const CrossoverInputs& x, double* out);

// Frequency index sampled by curve column V (1..664): floor(V*395/665).
int ColumnIndex(int v);
// Bitmap y of a level r in dB, before limiting: floor(105 - 6r).
int LevelToY(double r);
// Bitmap x of a vertical grid line at frequency index n.
int GridLineX(int n);

// Graph origin (client position of the bitmap) from the graph frame's
// client rectangle; (130, 64) with the pages' frame.
QPoint GraphOrigin(const QRect& graphRect);

// Marker rectangle of band `b` in client coordinates; a flat band gets the
// empty rectangle at x -10 that nothing hits. Uses the stored gain.
QRect BandMarkerRect(const CurveBand& b, QPoint origin);
// Fills rects[0..count-1] for the band set (count = min(set.count, 10)).
// Returns the number of rectangles written.
int CalcBandMarkers(const EqBandSet& set, QPoint origin, QRect* rects);

// First band (from 0 up) whose marker contains `p`; -1 when none.
int HitBandMarker(const QRect* rects, int count, QPoint p);

// Whether a client point lies in the drag tracking area around the graph.
bool InDragArea(QPoint p, QPoint origin);

// Frequency index for a drag to client x, limited to 0..394, snapped through
// the frequency table and then limited to [fmin, fmax] (minimum first).
int DragFreqIndex(int x, int savedLeft, int anchorX, int originX, int dragOffset, int fmin, int fmax);
// Gain for a drag to client y, limited to 8..248.
int DragGain(int y, int savedTop, int anchorY, int originY);

// Drag state a page keeps for its markers.
struct EqDragState {
    int dragging = 0;
    QRect savedRect;
    int dragBand = 0;
    QPoint anchor;
};

// What a mouse move asks of the page.
struct EqDragMove {
    enum Kind {
        Left,
        Drag,
        Hover
    } kind = Hover;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    bool releaseCapture = false;  // the drag ended: release the mouse
    int freq = 0;                 // Drag: new frequency index of the band
    int gain = BAND_GAIN_ZERO;    // Drag: new gain of the band
};

// Press: the band taken (its drag started), or -1 when no marker is hit.
int EqDragPress(EqDragState& s, const QRect* rects, int count, QPoint p);
// Move: updates the state; on Drag the page writes freq/gain into the
// dragged band, refreshes, redraws and sends the band.
EqDragMove EqDragMoveTo(EqDragState& s, const QRect* rects, int count, QPoint p, QPoint origin,
                        int dragOffset, int fmin, int fmax);
// Release: true when a drag was active (release the capture).
bool EqDragRelease(EqDragState& s);
