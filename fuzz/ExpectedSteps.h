// The reader's steps stated a second time and on their own, with the step
// numbers and block lengths written out rather than taken from the reader's
// step table (link/ReaderSteps) or its codes: for each step an operation
// waits in, what is recognised there, the step after it and the bytes of a
// block. The reader's fuzz oracle judges every move by these rows and checks
// the step table against them; so does the step table's own test.
#pragma once

#include "ReaderSteps.h"

#include <vector>

namespace expected {

struct StepRow {
    int first, last;  // the steps the row covers
    Recogniser recogniser;
    int next;    // the step after `first`; each later step moves on in step
    int length;  // bytes of the block; 0 for an acknowledgement
};

using Rc = Recogniser;

// In the order the reader tries them where two rows cover one step.
inline constexpr StepRow kSteps[] = {
    {1, 1, Rc::AckRequest, 2, 0},
    {2, 3, Rc::AckByte, 3, 0},
    {16, 16, Rc::AckRequest, 17, 0},
    {17, 17, Rc::AckByte, 18, 0},
    {18, 18, Rc::ReplyConnect, 19, 0},
    {32, 32, Rc::AckRequest, 33, 0},
    {33, 34, Rc::AckByte, 34, 0},
    {48, 48, Rc::AckRequest, 49, 0},
    {49, 49, Rc::AckByte, 50, 0},
    // A memory without effect data answers with two bytes; a used one sends
    // its effect block and the operation goes on by setting steps itself.
    {50, 50, Rc::ReplyEmpty, 51, 0},
    {50, 50, Rc::Block, 0, 64},
    {56, 56, Rc::Block, 0, 64},
    {57, 57, Rc::Block, 0, 64},
    {913, 913, Rc::Block, 0, 30},
    {64, 64, Rc::AckRequest, 65, 0},
    {65, 65, Rc::AckByte, 66, 0},
    {66, 66, Rc::Block, 67, 48},
    {80, 80, Rc::AckRequest, 81, 0},
    {81, 82, Rc::AckByte, 82, 0},
    {96, 96, Rc::AckRequest, 97, 0},
    {97, 97, Rc::AckByte, 98, 0},
    {98, 98, Rc::Block, 99, 64},
    {112, 112, Rc::AckRequest, 113, 0},
    {113, 113, Rc::AckByte, 114, 0},
    {114, 114, Rc::AckAccepted, 115, 0},
    {128, 128, Rc::AckRequest, 129, 0},
    {129, 133, Rc::AckByte, 130, 0},
    {144, 144, Rc::AckRequest, 145, 0},
    {145, 145, Rc::AckByte, 146, 0},
    {87, 87, Rc::Block, 0, 48},
    {160, 160, Rc::AckRequest, 161, 0},
    {161, 161, Rc::AckByte, 162, 0},
    {162, 162, Rc::AckStream, 163, 0},
    {163, 171, Rc::AckByte, 164, 0},
    {176, 176, Rc::AckRequest, 177, 0},
    {177, 177, Rc::AckByte, 178, 0},
    {178, 178, Rc::AckStream, 179, 0},
    {179, 185, Rc::AckByte, 180, 0},
    {192, 192, Rc::AckRequest, 193, 0},
    {193, 193, Rc::AckByte, 194, 0},
    {194, 200, Rc::Block, 195, 81},
    {201, 201, Rc::AckByte, 202, 0},
    {240, 240, Rc::AckRequest, 241, 0},
    {241, 245, Rc::AckByte, 242, 0},
    {256, 256, Rc::AckRequest, 257, 0},
    {257, 257, Rc::AckByte, 258, 0},
    // The step stays: the unit may send the block again.
    {258, 258, Rc::Block, 258, 80},
    {272, 272, Rc::AckRequest, 273, 0},
    {273, 273, Rc::AckByte, 274, 0},
    {274, 274, Rc::Block, 275, 64},
    {288, 288, Rc::AckRequest, 289, 0},
    {289, 289, Rc::AckByte, 290, 0},
    {290, 290, Rc::Block, 291, 40},
    {304, 304, Rc::AckRequest, 305, 0},
    {305, 305, Rc::AckByte, 306, 0},
    {306, 306, Rc::Block, 307, 2},
    {320, 320, Rc::AckApply, 321, 0},
    {336, 336, Rc::AckRequest, 337, 0},
    {337, 337, Rc::AckByte, 338, 0},
    {338, 338, Rc::Block, 0, 48},
    // 352 (the configuration write) has no row: its bytes are thrown away.
    {512, 512, Rc::AckRequest, 513, 0},
    {513, 513, Rc::AckByte, 514, 0},
    {514, 543, Rc::Block, 515, 22},  // one entry per memory
    {544, 544, Rc::AckByte, 545, 0},
    {576, 576, Rc::AckRequest, 577, 0},
    {577, 581, Rc::AckByte, 578, 0},
    {640, 640, Rc::AckRequest, 641, 0},
    {641, 641, Rc::AckByte, 642, 0},
    {642, 642, Rc::Block, 643, 150},
    {648, 648, Rc::Block, 649, 158},
    {704, 704, Rc::AckRequest, 705, 0},
    {705, 705, Rc::AckByte, 706, 0},
    {706, 706, Rc::AckStream, 707, 0},
    {707, 736, Rc::AckByte, 708, 0},
    {768, 768, Rc::AckRequest, 769, 0},
    {769, 769, Rc::AckByte, 770, 0},
    // A used memory's image; an empty one travels as kEmptyImage bytes.
    {770, 799, Rc::MemoryImage, 771, 250},
    {800, 800, Rc::AckByte, 801, 0},
    {1024, 1024, Rc::AckByte, 1025, 0},
    {1040, 1040, Rc::Block, 1041, 16},
};

// Bytes an empty memory's image travels as.
inline constexpr int kEmptyImage = 2;

// What a step expects, as the reader tries it.
struct Expect {
    Recogniser recogniser;
    int next;
    int length;
    bool operator==(const Expect&) const = default;
};

// Everything the rows covering `step` expect there, in order.
inline std::vector<Expect> ExpectedAt(int step)
{
    std::vector<Expect> out;
    for (const StepRow& r : kSteps)
        if (step >= r.first && step <= r.last)
            out.push_back({r.recogniser, r.next + (step - r.first), r.length});
    return out;
}

// The same, as the reader's own step table has it.
inline std::vector<Expect> TableAt(int step)
{
    std::vector<Expect> out;
    for (const ReaderStep& r : ReaderSteps())
        if (Covers(r, step))
            out.push_back({r.recogniser, NextStep(r, step), r.length});
    return out;
}

// Every step an operation can set: the start codes and their steps lie
// below this.
inline constexpr int kStepsEnd = 1101;

}  // namespace expected
