// The fair yardstick for the editor's start-up: a window of stock widgets of
// the editor's size that shows about what its first frame shows (labels in
// the Chinese and the Latin font at several sizes, a list, a table, five
// sliders and a small graph).
#pragma once

int FairWindow(int argc, char** argv, int w, int h);
