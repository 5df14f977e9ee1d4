// Every page's response graph, pixel for pixel, against pictures of the graph
// as it was drawn before the grid was cached and the area fill done by hand
// (tests/app/pictures/graph_*.png). Any channel may differ by 1 at most.
#include "CurvePainter.h"

#include "PictureCompare.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <string>

namespace {

struct GraphCase {
    const char* name;
    int channel;
    int shape;  // which band settings, see Bands()
    bool bypass;
    CrossoverInputs crossover;
};

// Band settings that reach every branch of the drawing: gentle peaks, peaks
// and shelves that leave the grid at the top and the bottom, flat bands
// (no marker), neighbouring markers.
EqBandSet Bands(CVxDATA& data, int channel, int shape)
{
    EqBandSet set = data.BandSet(channel);
    for (int k = 0; k < set.count; ++k) {
        switch (shape) {
        case 0:  // gentle, alternating cut and boost
            set.eqfreq[k] = 40 + 50 * k;
            set.eqbw[k] = 8 + 4 * k;
            set.eqgain[k] = k % 2 ? 70 : 200;
            set.eqtype[k] = k == 0 ? 2 : (k == set.count - 1 ? 1 : 0);
            break;
        case 1:  // stacked boosts and cuts: the curve leaves the grid
            set.eqfreq[k] = k < set.count / 2 ? 120 + 6 * k : 300 + 6 * k;
            set.eqbw[k] = 4;
            set.eqgain[k] = k < set.count / 2 ? 248 : 8;
            set.eqtype[k] = 0;
            break;
        case 2:  // shelves both ends, flat bands between
            set.eqfreq[k] = 30 + 45 * k;
            set.eqbw[k] = 20;
            set.eqgain[k] = k == 0 ? 240 : (k == set.count - 1 ? 16 : 128);
            set.eqtype[k] = k == 0 ? 2 : (k == set.count - 1 ? 1 : 3);
            break;
        default:  // narrow notches close together
            set.eqfreq[k] = 200 + 3 * k;
            set.eqbw[k] = 2 + k;
            set.eqgain[k] = k % 2 ? 30 : 226;
            set.eqtype[k] = 0;
            break;
        }
    }
    return set;
}

const GraphCase kCases[] = {
    {"mic_gentle", EQ_MIC, 0, false, kNoCrossover},
    {"mic_off_grid", EQ_MIC, 1, false, kNoCrossover},
    {"mic_bypass", EQ_MIC, 1, true, kNoCrossover},
    {"music_shelves", EQ_MUSIC, 2, false, kNoCrossover},
    {"music_notches", EQ_MUSIC, 3, false, kNoCrossover},
    {"main_gentle", EQ_MAIN, 0, false, kNoCrossover},
    {"main_off_grid", EQ_MAIN, 1, false, kNoCrossover},
    {"center_shelves", EQ_CENTER, 2, false, kNoCrossover},
    {"center_notches", EQ_CENTER, 3, false, kNoCrossover},
    {"sub_crossover", EQ_SUB, 0, false, CrossoverInputs{300, 22, 80, 20}},
    {"sub_steep", EQ_SUB, 1, false, CrossoverInputs{200, 10, 40, 12}},
    {"sub_bypass", EQ_SUB, 2, true, CrossoverInputs{300, 22, 80, 20}},
};

QImage Draw(const GraphCase& c, QImage& image)
{
    CVxDATA data;
    CurveScene scene;
    scene.bands = Bands(data, c.channel, c.shape);
    scene.bypass = c.bypass;
    scene.crossover = c.crossover;
    scene.style = CurveStyleFor(c.channel);
    DrawEqCurve(image, scene, nullptr);
    return image.copy();
}

class CurvePixelsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "curve_pixels_test";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication* app = new QGuiApplication(argc, argv);
            (void)app;
        }
    }
};

// One image reused across pages in turn, as a page redraws into its own
// image: nothing of one page's graph may stay behind in the next.
TEST_F(CurvePixelsTest, EveryPageGraphAsBefore)
{
    QImage shared;
    for (int round = 0; round < 2; ++round) {
        for (const GraphCase& c : kCases) {
            EXPECT_TRUE(ExpectLikeKeptPicture(Draw(c, shared),
                                              QStringLiteral("graph_%1.png").arg(QLatin1String(c.name))))
                << "no picture for " << c.name;
        }
    }
}

// A fresh image for every drawing gives the same picture as a reused one.
TEST_F(CurvePixelsTest, FreshAndReusedImageAgree)
{
    QImage reused;
    for (const GraphCase& c : kCases) {
        SCOPED_TRACE(c.name);
        QImage fresh;
        const QImage a = Draw(c, fresh);
        const QImage b = Draw(c, reused);
        EXPECT_EQ(a, b);
    }
}

}  // namespace
