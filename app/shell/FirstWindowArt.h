// Pictures the main window shows when it first comes up, for painting them
// on a worker thread while the window is being built (PaintedAhead).
#pragma once

#include "PaintedAhead.h"

#include <vector>

struct ModelProfile;

// The first page's background first, then small ones in the order the
// window asks for them.
std::vector<PaintedAhead::Job> FirstWindowPictures(const ModelProfile& profile, bool english);
