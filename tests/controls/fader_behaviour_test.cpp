// Mouse, key and geometry rules of the horizontal and vertical faders, as
// tables of input -> fired events and resulting value.
#include "fader_harness.h"

#include "QtTestApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

QApplication& app()
{
    return testsupport::qtTestApp("fader_behaviour_test");
}

// One fired event, reduced to its first two arguments. For event 1 the second is the value, and
// the first is the pointer's x during a drag but a fixed number for keys and for the Vfader's
// press. For event 2 the second is the pointer's y.
struct Fired {
    int dispid;
    int x;
    int y;
    bool operator==(const Fired&) const = default;
};

void PrintTo(const Fired& f, std::ostream* os)
{
    *os << "event " << f.dispid << "(" << f.x << ", " << f.y << ")";
}

// The tables fill this by position, so the order matters: {0, 10, 5, 0, 1} is range 0..10, value
// 5, control type 0, enabled.
struct Setup {
    int min, max, pos, ctrltype, enable;
};

// Builds a fader ready for events. The order counts: the resize gives the widget its track's size
// before the drawing, the drawing leaves the thumb rectangle that presses are tested against, and
// the modified flag is cleared last so that a test sees only what its own steps set.
std::unique_ptr<fader::FaderControl> makeFader(bool horizontal, const Setup& s)
{
    app();
    std::unique_ptr<fader::FaderControl> f = fadertest::newFader(horizontal, s.ctrltype, s.min, s.max, s.pos);
    f->SetCtrlenable(s.enable);
    f->resize(f->trackSize());
    f->grab();  // one drawing: the thumb rectangle for hit-testing
    f->setModifiedFlag(false);
    return f;
}

// Collects the control's events from its construction on; what was fired earlier is not seen,
// which the hover test relies on. The handler keeps a pointer to this object, so the recorder must
// stay where it was built, uncopied, for as long as the control can fire.
struct Recorder {
    std::vector<Fired> events;
    explicit Recorder(fader::FaderControl& f)
    {
        f.advise([this](int dispid, const QList<qint32>& args) {
            events.push_back({dispid, args.value(0), args.value(1)});
        });
    }
};

// Sends one mouse event straight to the widget and returns when it has been handled. Moves report
// the button as held, even those sent without a press or after a release, so there the control
// must go by its own drag state and not by the buttons of the move.
void mouse(QWidget& w, QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(p), QPointF(w.mapToGlobal(p)),
                  type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// Returns whether the control took the key.
bool key(QWidget& w, int k)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    // A new key event counts as accepted; clearing this first means that only a control that
    // accepts the key itself makes the result true.
    e.setAccepted(false);
    QApplication::sendEvent(&w, &e);
    return e.isAccepted();
}

// --- Mouse ----------------------------------------------------------------------

struct MouseCase {
    std::string name;
    bool horizontal;
    Setup setup;
    QPoint press;
    std::vector<QPoint> moves;  // with the button held
    // A drag fires only when the value changes. For the Hfader, 0..10, pressed at x = 10: a move
    // to 26 is 16 / 15.6 = 1.03, value 1; 42 gives 2.05, value 2; 500 is clamped to 10, and the
    // further move to 600 fires nothing.
    std::vector<Fired> events;
    // A drag gives the start value plus the pixels moved over the scale, and the sum is cut
    // towards zero: in the -30..0 case 88 pixels at 5.2 a unit give -30 + 16.92 = -13.08, so -13.
    int finalPos;
    bool dragsAfterPress;
};

void PrintTo(const MouseCase& c, std::ostream* os)
{
    *os << c.name;
}

class FaderMouse : public ::testing::TestWithParam<MouseCase> { };

TEST_P(FaderMouse, PressAndDrag)
{
    const MouseCase& c = GetParam();
    auto f = makeFader(c.horizontal, c.setup);
    Recorder rec(*f);
    mouse(*f, QEvent::MouseButtonPress, c.press);
    EXPECT_EQ(f->dragging(), c.dragsAfterPress);
    for (QPoint p : c.moves)
        mouse(*f, QEvent::MouseMove, p);
    mouse(*f, QEvent::MouseButtonRelease, c.moves.empty() ? c.press : c.moves.back());
    EXPECT_FALSE(f->dragging());
    EXPECT_EQ(rec.events, c.events);
    EXPECT_EQ(f->GetPos(), c.finalPos);
    // After the release, moves change nothing.
    const auto before = rec.events.size();
    mouse(*f, QEvent::MouseMove, c.press + QPoint(40, -40));
    // Only event 1, the change event, is barred here: on the Vfader a move over the thumb may
    // still fire the hover event 2.
    for (size_t i = before; i < rec.events.size(); ++i)
        EXPECT_NE(rec.events[i].dispid, 1);
    EXPECT_EQ(f->GetPos(), c.finalPos);
}

// Hfader 0..10 on the 186-pixel track: travel 156, scale 15.6, thumb x = trunc(pos * 15.6 + 8).
// Vfader -400..120 on the 171-pixel track: travel 141, scale 141/520, thumb y at pos 0 = 40.
INSTANTIATE_TEST_SUITE_P(
    Tables, FaderMouse,
    ::testing::Values(
        MouseCase{"HfaderDragRightLeftAndPastBothEnds",
                  true,
                  {0, 10, 0, 0, 1},
                  {10, 10},
                  {{26, 10}, {26, 12}, {42, 10}, {500, 3}, {600, 3}, {-100, 10}, {-5, 10}},
                  {{1, 26, 1}, {1, 42, 2}, {1, 500, 10}, {1, -100, 0}},
                  0,
                  true},
        MouseCase{"HfaderPressFiresNothing", true, {0, 10, 5, 0, 1}, {90, 5}, {}, {}, 5, true},
        MouseCase{
            "HfaderPressBesideThumbStartsNoDrag", true, {0, 10, 5, 0, 1}, {40, 5}, {{120, 5}}, {}, 5, false},
        MouseCase{"HfaderDisabledIgnoresMouse", true, {0, 10, 5, 0, 0}, {90, 5}, {{150, 5}}, {}, 5, false},
        MouseCase{
            "HfaderRightEdgeOfThumbIsOutside", true, {0, 10, 0, 0, 1}, {21, 5}, {{60, 5}}, {}, 0, false},
        MouseCase{"HfaderNegativeRange",
                  true,
                  {-30, 0, -30, 2, 1},
                  {12, 10},
                  {{18, 10}, {100, 10}},
                  {{1, 18, -28}, {1, 100, -13}},
                  -13,
                  true},
        MouseCase{"VfaderPressOnThumbFiresClickIn10",
                  false,
                  {-400, 120, 0, 0, 1},
                  {20, 45},
                  {},
                  {{1, 10, 0}},
                  0,
                  true},
        MouseCase{"VfaderDragUpRaisesDownLowers",
                  false,
                  {-400, 120, 0, 0, 1},
                  {20, 45},
                  {{20, 35}, {25, 35}, {20, 55}, {20, -500}, {20, -600}, {20, 1000}},
                  {{1, 10, 0}, {1, 20, 36}, {1, 20, -36}, {1, 20, 120}, {1, 20, -400}},
                  -400,
                  true},
        MouseCase{"VfaderPressBesideThumbFiresNothing",
                  false,
                  {-400, 120, 0, 0, 1},
                  {20, 100},
                  {{20, 10}},
                  {},
                  0,
                  false},
        MouseCase{
            "VfaderDisabledIgnoresMouse", false, {-400, 120, 0, 3, 0}, {20, 45}, {{20, 10}}, {}, 0, false},
        MouseCase{
            "VfaderPressBelowTrackFiresNothing", false, {-30, 0, -5, 1, 1}, {20, 200}, {}, {}, -5, false}));

// The same point starts a drag with the left button in the table, as the thumb covers y 40 to 57
// at value 0, so only the button can make the difference.
TEST(FaderMouse, VfaderRightButtonPressOnThumbStartsNothing)
{
    auto f = makeFader(false, {-400, 120, 0, 0, 1});
    Recorder rec(*f);
    mouse(*f, QEvent::MouseButtonPress, {20, 45}, Qt::RightButton);
    EXPECT_FALSE(f->dragging());
    EXPECT_TRUE(rec.events.empty());
}

// Both drags must really change the value, or the flag would say nothing: 50 pixels take the
// Hfader to 3, and 40 pixels up take the Vfader to its maximum, 120.
TEST(FaderMouse, DragMarksModifiedOnlyOnVfader)
{
    for (bool horizontal : {true, false}) {
        auto f = horizontal ? makeFader(true, {0, 10, 0, 0, 1}) : makeFader(false, {-400, 120, 0, 0, 1});
        const QPoint press = horizontal ? QPoint(10, 10) : QPoint(20, 45);
        const QPoint to = horizontal ? QPoint(60, 10) : QPoint(20, 5);
        mouse(*f, QEvent::MouseButtonPress, press);
        mouse(*f, QEvent::MouseMove, to);
        mouse(*f, QEvent::MouseButtonRelease, to);
        EXPECT_NE(f->GetPos(), 0);
        EXPECT_EQ(f->isModified(), !horizontal) << (horizontal ? "Hfader" : "Vfader");
    }
}

// Enable is looked at on moves too, not only at the press, and the drag is measured from where it
// began. So the move to 100 is lost, while the move to 42 counts as 32 pixels from the press, 32 /
// 15.6 = 2.05, value 2.
TEST(FaderMouse, ClearingEnableDuringDragStopsChangesButKeepsDrag)
{
    auto f = makeFader(true, {0, 10, 0, 0, 1});
    Recorder rec(*f);
    mouse(*f, QEvent::MouseButtonPress, {10, 10});
    mouse(*f, QEvent::MouseMove, {26, 10});
    f->SetCtrlenable(0);
    mouse(*f, QEvent::MouseMove, {100, 10});
    EXPECT_TRUE(f->dragging());
    EXPECT_EQ(f->GetPos(), 1);
    f->SetCtrlenable(1);
    mouse(*f, QEvent::MouseMove, {42, 10});  // the drag goes on from its start
    EXPECT_EQ(f->GetPos(), 2);
    mouse(*f, QEvent::MouseButtonRelease, {42, 10});
    EXPECT_EQ(rec.events, (std::vector<Fired>{{1, 26, 1}, {1, 42, 2}}));
}

// --- Hover ----------------------------------------------------------------------

struct HoverCase {
    std::string name;
    bool horizontal;
    Setup setup;
    QPoint at;
    bool held;  // a drag is in progress
    std::vector<Fired> events;
};

void PrintTo(const HoverCase& c, std::ostream* os)
{
    *os << c.name;
}

class FaderHover : public ::testing::TestWithParam<HoverCase> { };

TEST_P(FaderHover, PtInThumb)
{
    const HoverCase& c = GetParam();
    auto f = makeFader(c.horizontal, c.setup);
    if (c.held)
        mouse(*f, QEvent::MouseButtonPress, c.at);
    // Attached after the press, since a press on the Vfader's thumb fires an event 1 of its own
    // that is not under test here.
    Recorder rec(*f);
    // Two moves to one point show that the event comes with each move over the thumb, not only on
    // entering it.
    mouse(*f, QEvent::MouseMove, c.at);
    mouse(*f, QEvent::MouseMove, c.at);
    EXPECT_EQ(rec.events, c.events);
}

// At value 0 the Vfader's thumb starts at (7, 40) and is 28 by 18, so x 7 and y 40 are inside, y
// 57 is the last row and 58 is already outside.
INSTANTIATE_TEST_SUITE_P(
    Tables, FaderHover,
    ::testing::Values(HoverCase{"VfaderOverThumbEveryMove",
                                false,
                                {-400, 120, 0, 0, 1},
                                {20, 50},
                                false,
                                {{2, 1, 50}, {2, 1, 50}}},
                      HoverCase{"VfaderThumbTopEdgeInside",
                                false,
                                {-400, 120, 0, 0, 1},
                                {7, 40},
                                false,
                                {{2, 1, 40}, {2, 1, 40}}},
                      HoverCase{
                          "VfaderThumbBottomEdgeOutside", false, {-400, 120, 0, 0, 1}, {20, 58}, false, {}},
                      HoverCase{"VfaderBesideThumb", false, {-400, 120, 0, 0, 1}, {20, 100}, false, {}},
                      HoverCase{"VfaderDisabled", false, {-400, 120, 0, 0, 0}, {20, 50}, false, {}},
                      HoverCase{"VfaderWhileDragging", false, {-400, 120, 0, 0, 1}, {20, 50}, true, {}},
                      HoverCase{"HfaderNeverHovers", true, {0, 10, 0, 0, 1}, {12, 10}, false, {}}));

// --- Keys -----------------------------------------------------------------------

struct KeyCase {
    std::string name;
    bool horizontal;
    Setup setup;
    // Sent in turn to one control, so each key starts from the value the last one left.
    std::vector<int> keys;
    // The first argument is 96 on the Hfader and 10 on the Vfader; the second is the value after
    // clamping. Unlike a drag, a key that is taken fires even when the value stays the same.
    std::vector<Fired> events;
    int finalPos;
    bool taken;  // whether the control consumed the keys
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class FaderKeys : public ::testing::TestWithParam<KeyCase> { };

TEST_P(FaderKeys, KeyDown)
{
    const KeyCase& c = GetParam();
    auto f = makeFader(c.horizontal, c.setup);
    Recorder rec(*f);
    for (int k : c.keys)
        EXPECT_EQ(key(*f, k), c.taken) << k;
    EXPECT_EQ(rec.events, c.events);
    EXPECT_EQ(f->GetPos(), c.finalPos);
    EXPECT_FALSE(f->isModified());  // keys do not mark the control modified
}

// Arrows step by 1 on both faders. PageUp and PageDown step by 50 on the Vfader, so from 110
// PageUp reaches 160 and is clamped to 120, while PageUp leaves the Hfader's value alone. When
// disabled, the Hfader still takes the key, clamps and fires (25 becomes 10), but the Vfader lets
// it pass and fires nothing.
INSTANTIATE_TEST_SUITE_P(
    Tables, FaderKeys,
    ::testing::Values(
        KeyCase{"HfaderArrows",
                true,
                {0, 10, 5, 0, 1},
                {Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Down},
                {{1, 96, 6}, {1, 96, 7}, {1, 96, 6}, {1, 96, 5}, {1, 96, 4}},
                4,
                true},
        KeyCase{"HfaderOtherKeysStillFire",
                true,
                {0, 10, 5, 0, 1},
                {Qt::Key_PageUp, Qt::Key_A, Qt::Key_Home},
                {{1, 96, 5}, {1, 96, 5}, {1, 96, 5}},
                5,
                true},
        KeyCase{"HfaderClampsAtBothEnds",
                true,
                {0, 10, 10, 0, 1},
                {Qt::Key_Right, Qt::Key_Up},
                {{1, 96, 10}, {1, 96, 10}},
                10,
                true},
        KeyCase{"HfaderClampsAtMin", true, {2, 41, 2, 0, 1}, {Qt::Key_Left}, {{1, 96, 2}}, 2, true},
        KeyCase{"HfaderDisabledStillFiresAndSwallows",
                true,
                {0, 10, 5, 0, 0},
                {Qt::Key_Right, Qt::Key_Left},
                {{1, 96, 5}, {1, 96, 5}},
                5,
                true},
        KeyCase{"HfaderDisabledClampsOutOfRangeValue",
                true,
                {0, 10, 25, 0, 0},
                {Qt::Key_Right},
                {{1, 96, 10}},
                10,
                true},
        KeyCase{"VfaderArrowsAndPages",
                false,
                {-400, 120, 0, 0, 1},
                {Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left,
                 Qt::Key_X},
                {{1, 10, 1}, {1, 10, 2}, {1, 10, 1}, {1, 10, 51}, {1, 10, 1}, {1, 10, 0}, {1, 10, 0}},
                0,
                true},
        KeyCase{"VfaderPageUpNearMaxEndsAtMax",
                false,
                {-400, 120, 110, 0, 1},
                {Qt::Key_PageUp},
                {{1, 10, 120}},
                120,
                true},
        KeyCase{"VfaderPageDownNearMinEndsAtMin",
                false,
                {-30, 0, -20, 1, 1},
                {Qt::Key_PageDown},
                {{1, 10, -30}},
                -30,
                true},
        KeyCase{
            "VfaderClampsOutOfRangeValue", false, {-30, 0, 40, 1, 1}, {Qt::Key_Down}, {{1, 10, 0}}, 0, true},
        KeyCase{"VfaderDisabledLetsKeysPass",
                false,
                {-400, 120, 0, 3, 0},
                {Qt::Key_Up, Qt::Key_PageUp},
                {},
                0,
                false}));

// --- Geometry -------------------------------------------------------------------

struct GeometryCase {
    bool horizontal;
    int ctrltype;
    int track, thumb;  // bitmap ids
    QSize trackSize, thumbSize;
    // The thumb is centred across the track, rounded down: (42 - 28) / 2 = 7 and (39 - 28) / 2 = 5
    // on the Vfader, (22 - 19) / 2 = 1 on the Hfader.
    int cross;  // thumb upper edge (Hfader) or left edge (Vfader)
    // In each row this is the track's length less 30: 186 - 30 = 156, 195 - 30 = 165.
    int travel;
};

void PrintTo(const GeometryCase& c, std::ostream* os)
{
    *os << (c.horizontal ? "Hfader" : "Vfader") << " ctrltype " << c.ctrltype;
}

class FaderGeometry : public ::testing::TestWithParam<GeometryCase> { };

TEST_P(FaderGeometry, SkinAndTravel)
{
    const GeometryCase& c = GetParam();
    auto f = makeFader(c.horizontal, {0, 10, 0, c.ctrltype, 1});
    EXPECT_EQ(f->trackId(), c.track);
    EXPECT_EQ(f->thumbId(), c.thumb);
    EXPECT_EQ(f->trackSize(), c.trackSize);
    EXPECT_EQ(f->thumbSize(), c.thumbSize);
    EXPECT_EQ(f->thumbCross(), c.cross);
    EXPECT_EQ(f->travel(), c.travel);
    // The range is 0..10, so one unit is a tenth of the travel: 15.6 pixels at a travel of 156.
    EXPECT_DOUBLE_EQ(f->scale(), c.travel / 10.0);
    // The thumb runs from 8 at one end to 8 + travel at the other.
    f->SetPos(0);
    const QPoint atMin = f->thumbPosition();
    f->SetPos(10);
    const QPoint atMax = f->thumbPosition();
    // The minimum lies at the left on the Hfader but at the bottom on the Vfader, so there the
    // larger y belongs to the smaller value.
    if (c.horizontal) {
        EXPECT_EQ(atMin, QPoint(8, c.cross));
        EXPECT_EQ(atMax, QPoint(8 + c.travel, c.cross));
    } else {
        EXPECT_EQ(atMax, QPoint(c.cross, 8));
        EXPECT_EQ(atMin, QPoint(c.cross, 8 + c.travel));
    }
}

const QSize kH(186, 22), kHT(13, 19), kVT(28, 18);
// Types without a skin of their own get the same pictures as type 0: -1 and 6 on the Hfader, 5 and
// 99 on the Vfader.
INSTANTIATE_TEST_SUITE_P(Skins, FaderGeometry,
                         ::testing::Values(GeometryCase{true, 0, 202, 205, kH, kHT, 1, 156},
                                           GeometryCase{true, 1, 204, 205, kH, kHT, 1, 156},
                                           GeometryCase{true, 2, 206, 205, kH, kHT, 1, 156},
                                           GeometryCase{true, 3, 207, 203, kH, kHT, 1, 156},
                                           GeometryCase{true, 4, 202, 203, kH, kHT, 1, 156},
                                           GeometryCase{true, 5, 202, 203, kH, kHT, 1, 156},
                                           GeometryCase{true, 6, 202, 205, kH, kHT, 1, 156},
                                           GeometryCase{true, -1, 202, 205, kH, kHT, 1, 156},
                                           GeometryCase{false, 0, 203, 204, {42, 171}, kVT, 7, 141},
                                           GeometryCase{false, 1, 205, 206, {44, 195}, kVT, 8, 165},
                                           GeometryCase{false, 2, 201, 202, {44, 195}, kVT, 8, 165},
                                           GeometryCase{false, 3, 210, 209, {42, 171}, kVT, 7, 141},
                                           GeometryCase{false, 4, 207, 208, {39, 168}, kVT, 5, 138},
                                           GeometryCase{false, 5, 203, 204, {42, 171}, kVT, 7, 141},
                                           GeometryCase{false, 99, 203, 204, {42, 171}, kVT, 7, 141}));

// Values beyond the range are included, because the thumb position is not clamped to the track;
// such a value is placed where the sum puts it.
struct PlacementCase {
    bool horizontal;
    Setup setup;
    QPoint thumb;
};

void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << (c.horizontal ? "Hfader" : "Vfader") << " " << c.setup.min << ".." << c.setup.max << " pos "
        << c.setup.pos;
}

class FaderPlacement : public ::testing::TestWithParam<PlacementCase> { };

TEST_P(FaderPlacement, ThumbPositionTruncates)
{
    const PlacementCase& c = GetParam();
    auto f = makeFader(c.horizontal, c.setup);
    EXPECT_EQ(f->thumbPosition(), c.thumb);
    // The drawing in makeFader leaves this rectangle; if it differed from the computed position,
    // presses would be tested against the wrong place.
    EXPECT_EQ(f->lastThumbRect(), QRect(c.thumb, f->thumbSize()));
}

// The Hfader counts from the minimum and the Vfader from the maximum, since y grows downwards: for
// -5 in -30..0 that is 5 units of 5.5 pixels, 27.5, cut to 27, plus 8 = 35. Cutting goes towards
// zero, so -1.36 becomes -1 and not -2.
INSTANTIATE_TEST_SUITE_P(
    Tables, FaderPlacement,
    ::testing::Values(
        PlacementCase{true, {30, 330, 12, 0, 1}, {-1, 1}},     // trunc(-18 * 0.52 + 8) = trunc(-1.36)
        PlacementCase{true, {0, 10, 20, 0, 1}, {320, 1}},      // beyond max: outside the groove
        PlacementCase{true, {2, 41, 21, 0, 1}, {84, 1}},       // 19 * 4 + 8
        PlacementCase{false, {-30, 0, -5, 1, 1}, {8, 35}},     // trunc(5 * 5.5) + 8
        PlacementCase{false, {-26, 6, 0, 0, 1}, {7, 34}},      // trunc(6 * 4.40625) + 8
        PlacementCase{false, {-120, 120, 0, 0, 1}, {7, 78}},   // trunc(120 * 0.5875) + 8
        PlacementCase{false, {-30, 0, 10, 1, 1}, {8, -47}}));  // above max: trunc(-55) + 8

// --- Dispatch ------------------------------------------------------------------

TEST(FaderDispatch, IdsAndTypesFollowEachFadersTable)
{
    // One property put and what must come of it: the field read directly, then the same property
    // read back by dispid. Both are checked, as a put may store something other than what it was
    // given.
    struct Case {
        bool horizontal;
        int dispid;
        QVariant put;
        std::function<int(const fader::FaderControl&)> field;
        int stored;
        QVariant got;
    };
    const auto pos = [](const fader::FaderControl& f) { return f.GetPos(); };
    const auto min = [](const fader::FaderControl& f) { return f.GetMin(); };
    const auto max = [](const fader::FaderControl& f) { return f.GetMax(); };
    const auto type = [](const fader::FaderControl& f) { return int(f.GetCtrltype()); };
    const auto enable = [](const fader::FaderControl& f) { return f.GetCtrlenable(); };
    // The same dispid means different things on the two faders: 2 is the minimum on the Hfader and
    // the control type on the Vfader. 65539 is 65536 + 3, so 16 bits keep 3. An enable of 2 stays
    // 2 on the Hfader, while the Vfader's reads back as true or false.
    const std::vector<Case> cases = {
        {true, 1, QVariant(7), pos, 7, QVariant(qint32(7))},
        {true, 2, QVariant(-30), min, -30, QVariant(qint32(-30))},
        {true, 3, QVariant(41), max, 41, QVariant(qint32(41))},
        {true, 4, QVariant::fromValue<short>(2), type, 2, QVariant::fromValue<short>(2)},
        {true, 5, QVariant::fromValue<short>(0), enable, 0, QVariant::fromValue<short>(0)},
        {true, 5, QVariant::fromValue<short>(2), enable, 2,
         QVariant::fromValue<short>(2)},  // stored as given
        {false, 1, QVariant(-5), pos, -5, QVariant(qint32(-5))},
        {false, 2, QVariant(3), type, 3, QVariant(qint32(3))},
        {false, 2, QVariant(65539), type, 3, QVariant(qint32(3))},  // long, kept in 16 bits
        {false, 3, QVariant(-400), min, -400, QVariant(qint32(-400))},
        {false, 4, QVariant::fromValue<short>(6), max, 6, QVariant(qint32(6))},  // 16-bit put into a long
        {false, 5, QVariant(false), enable, 0, QVariant(false)},
        {false, 5, QVariant(true), enable, 1, QVariant(true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.horizontal ? "Hfader" : "Vfader") + " dispid " + std::to_string(c.dispid));
        auto f = makeFader(c.horizontal, {0, 10, 0, 0, 1});
        EXPECT_EQ(f->putProperty(c.dispid, c.put), ax::S_OK);
        EXPECT_EQ(c.field(*f), c.stored);
        EXPECT_EQ(f->getProperty(c.dispid), c.got);
        EXPECT_TRUE(f->isModified());
    }
    auto h = makeFader(true, {0, 10, 0, 0, 1});
    EXPECT_EQ(h->putProperty(6, 1), ax::DISP_E_MEMBERNOTFOUND);
    // Above 32767 the put fails on the Hfader's short property, whereas the Vfader's control type
    // above takes 65539 and cuts it.
    EXPECT_EQ(h->putProperty(4, 70000), ax::DISP_E_OVERFLOW);  // short property
}

// --- Equal bounds -----------------------------------------------------------------

TEST(FaderEqualBounds, ThumbParksAtTheMinEndAndDragsChangeNothing)
{
    for (bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "Hfader" : "Vfader");
        // The band editor sets the new minimum first: for a moment min == max.
        auto f = makeFader(horizontal, {5, 5, 5, 0, 1});
        // Dividing the travel by a range of 0 has no finite result, so the scale must be 0, which
        // keeps the thumb at its end.
        EXPECT_EQ(f->scale(), 0.0);
        const QPoint at = f->thumbPosition();
        EXPECT_EQ(at, horizontal ? QPoint(8, 1) : QPoint(7, 8 + f->travel()));
        Recorder rec(*f);
        // Three pixels in from the thumb's corner, so that the press hits it and the drag is
        // really tried.
        const QPoint press = at + QPoint(3, 3);
        mouse(*f, QEvent::MouseButtonPress, press);
        mouse(*f, QEvent::MouseMove, press + QPoint(60, -60));
        mouse(*f, QEvent::MouseButtonRelease, press + QPoint(60, -60));
        EXPECT_EQ(f->GetPos(), 5);
        for (const Fired& e : rec.events)
            EXPECT_NE(e.y, 0);  // only the press event of the Vfader, with pos 5
        // None from the Hfader, whose press is silent, and one from the Vfader's press.
        EXPECT_LE(rec.events.size(), 1u);
        // Keys clamp into the single value.
        rec.events.clear();
        key(*f, Qt::Key_Up);
        EXPECT_EQ(f->GetPos(), 5);
        // Up would give 6 and is clamped back to 5, yet the event is still fired with the
        // unchanged value.
        EXPECT_EQ(rec.events, (std::vector<Fired>{{1, horizontal ? 96 : 10, 5}}));
        // The next maximum restores the scale.
        f->SetMax(15);
        EXPECT_GT(f->scale(), 0.0);
    }
}

}  // namespace
