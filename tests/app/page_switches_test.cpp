// The switches of the MUSIC and SUB pages show their state: the SUB page's
// phase box gets its tick when clicked on, and each limiter key's picture
// follows the on bit, reading "ON" lit and "OFF" dark, while the threshold
// box beside it keeps showing the threshold.
#include "page_harness.h"

#include "ChannelPageTable.h"
#include "PageArt.h"
#include "ParamIds.h"

#include <QCheckBox>
#include <QStyle>
#include <QStyleOption>

namespace {

using pagetest::Page;

// The check box's indicator, in the check box's own picture.
QRect IndicatorRect(const QCheckBox& box)
{
    QStyleOptionButton opt;
    opt.initFrom(&box);
    return box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, &box);
}

// Pixels inside `r` (its frame left out) darker than the box's light face.
int DarkPixels(const QImage& img, const QRect& r)
{
    int n = 0;
    for (int y = r.top() + 2; y <= r.bottom() - 2; ++y)
        for (int x = r.left() + 2; x <= r.right() - 2; ++x)
            n += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

TEST(PageSwitches, PhaseBoxShowsItsTick)
{
    Page p(PAGE_SUB);
    ASSERT_TRUE(p.ok);
    p.d().sub_phase = 0;
    p.reload();
    auto* box = p.child<QCheckBox>(IDC_SUB_PHASE);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEnabled());
    const QRect ind = IndicatorRect(*box);
    ASSERT_TRUE(ind.isValid());
    const QImage off = box->grab().toImage();

    QTest::mouseClick(box, Qt::LeftButton, {}, ind.center());
    EXPECT_EQ(p.d().sub_phase, 1);
    ASSERT_FALSE(p.sent.empty());
    EXPECT_EQ(p.sent.back().bytes, (std::vector<int>{0x59, 0x34, 0x01}));
    const QImage on = box->grab().toImage();

    // The caption stands on the page's grey-blue, not on a light ground.
    EXPECT_EQ(off.pixelColor(off.width() - 2, off.height() / 2), QColor(116, 124, 149));
    // Off: an empty light box. On: the same box with a dark tick in it, not
    // a box filled with one colour.
    EXPECT_EQ(DarkPixels(off, ind), 0);
    EXPECT_GE(DarkPixels(on, ind), 4);
    EXPECT_LT(DarkPixels(on, ind), (ind.width() - 4) * (ind.height() - 4) / 2);

    QTest::mouseClick(box, Qt::LeftButton, {}, ind.center());
    EXPECT_EQ(p.d().sub_phase, 0);
    EXPECT_EQ(DarkPixels(box->grab().toImage(), ind), 0);
}

// Columns of `img` holding the key's light lettering.
int LetteringWidth(const QImage& img)
{
    int left = img.width(), right = -1;
    for (int y = 3; y < img.height() - 3; ++y)
        for (int x = 3; x < img.width() - 3; ++x)
            if (qGray(img.pixel(x, y)) > 140) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? 0 : right - left + 1;
}

TEST(PageSwitches, LimiterKeyFollowsItsBitAndReadsIt)
{
    // The program's pictures are registered once a page is made.
    const Page first(PAGE_MUSIC);
    const QImage lit = PageBitmapOf(kCurrentProfile, IDB_LIMITER_ON).toImage();
    const QImage dark = PageBitmapOf(kCurrentProfile, IDB_LIMITER_OFF).toImage();
    ASSERT_EQ(lit.size(), dark.size());
    // "OFF" is wider lettering than "ON".
    EXPECT_GT(LetteringWidth(dark), LetteringWidth(lit) + 2);

    struct Case {
        int page, key, threshold, param;
        int CVxDATA::*field;
    };
    const Case cases[] = {
        {PAGE_MUSIC, IDC_MUSIC_LIMITER_BUTTON, IDC_MUSIC_THRESHOLD_EDIT, PARAM_MUSIC_LIMITER,
         &CVxDATA::music_limiter},
        {PAGE_SUB, IDC_SUB_LIMITER_BUTTON, IDC_SUB_THRESHOLD_EDIT, PARAM_SUB_LIMITER, &CVxDATA::sub_limiter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Page p(c.page);
        ASSERT_TRUE(p.ok);
        p.d().*c.field = 0;  // off, threshold code 0 ("Off")
        p.reload();
        auto* key = p.child<QPushButton>(c.key);
        ASSERT_NE(key, nullptr);
        const auto shown = [&] {
            return key->icon().pixmap(lit.size()).toImage().convertToFormat(lit.format());
        };
        EXPECT_EQ(shown(), dark.convertToFormat(lit.format()));

        QTest::mouseClick(key, Qt::LeftButton);
        EXPECT_EQ(p.d().*c.field & 0xFF, 0x80);
        ASSERT_FALSE(p.sent.empty());
        EXPECT_EQ(p.sent.back().bytes, (std::vector<int>{c.param >> 8, c.param & 0xFF, 0x80}));
        EXPECT_EQ(shown(), lit.convertToFormat(lit.format()));
        // The threshold is a value of its own, "Off" at the top either way.
        EXPECT_EQ(p.edit(c.threshold)->text(), QStringLiteral("Off"));

        QTest::mouseClick(key, Qt::LeftButton);
        EXPECT_EQ(p.d().*c.field & 0xFF, 0x00);
        EXPECT_EQ(shown(), dark.convertToFormat(lit.format()));
    }
}

}  // namespace
