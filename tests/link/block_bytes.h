// What the block tests share: a data model of its own, and a block's bytes
// checked against the few that are not 0.
#pragma once

#include "CVxDATA.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

struct ByteAt {
    int at;
    int value;
};

// Every listed byte has its value, every other byte is 0.
inline void ExpectBytes(const BYTE* got, int len, const std::vector<ByteAt>& nonzero, const char* what)
{
    std::vector<int> want(len, 0);
    for (const ByteAt& b : nonzero)
        want.at(b.at) = b.value;
    for (int i = 0; i < len; ++i)
        EXPECT_EQ(got[i], want[i]) << what << " byte " << i;
}

inline std::unique_ptr<CVxDATA> NewData()
{
    return std::make_unique<CVxDATA>();
}
