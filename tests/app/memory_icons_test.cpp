// The memory list icons' pictures. Pictures of the memory manager, its
// prompts and the older manager to look at: tools/screens.sh.
#include "ShellTestSupport.h"

#include "MemoryArt.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(MemoryIcons, TwoImagesOnTheMaskColour)
{
    EnsureQtApp();
    struct Case {
        int id;
        int side;
    };
    for (const Case c : {Case{IDB_MEMORY_ICONS_LARGE, 32}, Case{IDB_MEMORY_ICONS_SMALL, 16}}) {
        const QImage strip = PaintMemoryBitmap(c.id).toImage();
        ASSERT_EQ(strip.size(), QSize(2 * c.side, c.side));
        EXPECT_EQ(strip.pixel(0, 0), kMemoryIconMask);
        EXPECT_EQ(strip.pixel(c.side, 0), kMemoryIconMask);
        // The two images differ, and each shows something besides the mask.
        EXPECT_NE(strip.copy(0, 0, c.side, c.side), strip.copy(c.side, 0, c.side, c.side));
        RegisterMemoryArt();
        for (int i : {0, 1}) {
            const QImage icon = MemoryIcon(c.id, i).toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(icon.size(), QSize(c.side, c.side));
            EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
            EXPECT_EQ(qAlpha(icon.pixel(c.side / 2, c.side / 2)), 255);
        }
        EXPECT_TRUE(MemoryIcon(c.id, 2).isNull());
    }
    EXPECT_TRUE(PaintMemoryBitmap(999).isNull());
}

}  // namespace
