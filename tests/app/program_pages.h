// The program started as main() starts it, with the page container its view
// made at start-up: for tests that work the pages inside the program.
#pragma once

#include "flow_harness.h"

#include "CTabViewCtrl.h"

#include <gtest/gtest.h>

namespace flowtest {

class ProgramPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(run.started);
        box = run.view()->findChild<CTabViewCtrl*>("1545");
        ASSERT_NE(box, nullptr);
    }

    TestEnv env;
    BoxRecorder boxes;
    RunningApp run;
    CTabViewCtrl* box = nullptr;
};

}  // namespace flowtest
