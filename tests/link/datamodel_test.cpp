#include <gtest/gtest.h>

#include "CVxDATA.h"

TEST(DataModel, ConstructionSetsLinkState)
{
    CVxDATA d;
    EXPECT_EQ(d.dev_type, 6);
    EXPECT_EQ(d.dev_addr, 20);
    EXPECT_EQ(d.connected, 0);
    EXPECT_EQ(d.link_mode, 3);
}
