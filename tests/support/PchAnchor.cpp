// Builds the headers an area's tests share (see sonvara_test_pch); never run.
#include <gtest/gtest.h>
