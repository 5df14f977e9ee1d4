// Pictures of both faders in every skin, saved for review, with pixel checks
// that the thumb stands where its value says.
#include "fader_harness.h"

#include "QtTestApp.h"
#include "TestArtifacts.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <ostream>
#include <gtest/gtest.h>

namespace {

QApplication& app()
{
    return testsupport::qtTestApp("fader_screenshot_test");
}

using testsupport::artifactDir;

// The indicator bar and its highlight: clearly red or clearly green.
bool isRed(QColor c)
{
    return c.red() > 170 && c.red() - c.green() > 90 && c.red() - c.blue() > 90;
}
bool isGreen(QColor c)
{
    return c.green() > 160 && c.green() - c.red() > 80 && c.green() - c.blue() > 60;
}

struct Shot {
    bool horizontal;
    int ctrltype;
    int min, max, pos;
    bool greenThumb;
    QSize track;
    QPoint thumb;  // expected top-left of the thumb
};

void PrintTo(const Shot& s, std::ostream* os)
{
    *os << (s.horizontal ? "Hfader" : "Vfader") << " ctrltype " << s.ctrltype << " range " << s.min << ".."
        << s.max << " pos " << s.pos;
}

class FaderScreenshot : public ::testing::TestWithParam<Shot> {
protected:
    void SetUp() override { app(); }
};

TEST_P(FaderScreenshot, ThumbStandsAtItsValue)
{
    const Shot s = GetParam();
    std::unique_ptr<fader::FaderControl> f =
        fadertest::newFader(s.horizontal, s.ctrltype, s.min, s.max, s.pos);
    f->resize(f->trackSize());
    const QImage img = f->grab().toImage();
    const QString file = QStringLiteral("%1/fader_%2_type%3_pos%4.png")
                             .arg(artifactDir(), s.horizontal ? "h" : "v")
                             .arg(s.ctrltype)
                             .arg(s.pos);
    EXPECT_TRUE(img.save(file)) << file.toStdString();

    ASSERT_EQ(f->trackSize(), s.track);
    EXPECT_EQ(f->lastThumbRect().topLeft(), s.thumb);
    // The indicator bar runs through the thumb's middle.
    const QPoint mid = s.thumb + QPoint(f->thumbSize().width() / 2, f->thumbSize().height() / 2);
    const QColor c = img.pixelColor(mid);
    if (s.greenThumb)
        EXPECT_TRUE(isGreen(c)) << c.name().toStdString();
    else
        EXPECT_TRUE(isRed(c)) << c.name().toStdString();
    // Just outside the thumb there is no indicator colour.
    const QPoint beside = s.horizontal ? QPoint(s.thumb.x() - 2, mid.y()) : QPoint(mid.x(), s.thumb.y() - 2);
    if (beside.x() >= 0 && beside.y() >= 0) {
        EXPECT_FALSE(isRed(img.pixelColor(beside)));
        EXPECT_FALSE(isGreen(img.pixelColor(beside)));
    }
}

// Horizontal: x = trunc((pos - min) * 156 / (max - min) + 8), y = 1.
// Vertical: x = (track width - 28) / 2, y = trunc((max - pos) * travel / (max - min)) + 8.
INSTANTIATE_TEST_SUITE_P(Skins, FaderScreenshot,
                         ::testing::Values(Shot{true, 0, 0, 10, 0, false, {186, 22}, {8, 1}},
                                           Shot{true, 0, 0, 10, 10, false, {186, 22}, {164, 1}},
                                           Shot{true, 1, 0, 10, 5, false, {186, 22}, {86, 1}},
                                           Shot{true, 2, 0, 10, 3, false, {186, 22}, {54, 1}},
                                           Shot{true, 3, 0, 20, 7, true, {186, 22}, {62, 1}},
                                           Shot{true, 4, 30, 330, 12, true, {186, 22}, {-1, 1}},
                                           Shot{true, 5, 2, 41, 41, true, {186, 22}, {164, 1}},
                                           Shot{true, 9, 0, 10, 1, false, {186, 22}, {23, 1}},
                                           Shot{false, 0, -120, 120, 0, false, {42, 171}, {7, 78}},
                                           Shot{false, 1, -30, 0, -5, false, {44, 195}, {8, 35}},
                                           Shot{false, 2, -30, 0, -5, false, {44, 195}, {8, 35}},
                                           Shot{false, 3, -400, 120, 0, true, {42, 171}, {7, 40}},
                                           Shot{false, 4, -30, 0, -30, false, {39, 168}, {5, 146}},
                                           Shot{false, 5, -26, 6, 6, false, {42, 171}, {7, 8}},
                                           Shot{false, 7, -26, 6, -26, false, {42, 171}, {7, 149}}));

TEST(FaderWindow, WiderWindowShowsBackgroundBesideTheTrack)
{
    app();
    hfader::CHfaderCtrl h;
    h.resetState();
    h.SetPos(10);
    h.resize(240, 30);  // hosts give horizontal faders windows up to 240 pixels wide
    const QImage img = h.grab().toImage();
    img.save(artifactDir() + QStringLiteral("/fader_h_wide_window.png"));
    const QColor background = h.palette().color(QPalette::Window);
    for (QPoint p : {QPoint(200, 10), QPoint(239, 29), QPoint(10, 25)})
        EXPECT_EQ(img.pixelColor(p), background) << p.x();
    // Inside the track the picture is the composed track and thumb.
    EXPECT_EQ(img.pixelColor(100, 3), h.composeImage().pixelColor(100, 3));
    EXPECT_EQ(img.pixelColor(170, 10), h.composeImage().pixelColor(170, 10));
}

// Every skin of both faders on one enlarged sheet, for looking at the art.
TEST(FaderSheet, AllSkinsOnOneSheet)
{
    app();
    const int zoom = 3;
    QImage sheet(zoom * (6 * 200 + 10), zoom * (30 + 200), QImage::Format_RGB32);
    sheet.fill(QColor(212, 208, 200));
    QPainter p(&sheet);
    p.scale(zoom, zoom);
    for (int t = 0; t <= 5; ++t) {
        hfader::CHfaderCtrl h;
        h.resetState();
        h.SetCtrltype(static_cast<std::int16_t>(t));
        h.SetPos(t * 2);
        p.drawImage(5 + t * 200, 5, h.composeImage());
        vfader::CVfaderCtrl v;
        v.resetState();
        v.SetCtrltype(t);
        v.SetPos(-400 + t * 100);
        p.drawImage(5 + t * 200, 35, v.composeImage());
    }
    p.end();
    EXPECT_TRUE(sheet.save(artifactDir() + QStringLiteral("/fader_sheet.png")));
}

}  // namespace
