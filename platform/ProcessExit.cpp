#include "ProcessExit.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {
ProcessExitHook g_hook;
}

void SetProcessExitHook(ProcessExitHook hook)
{
    g_hook = std::move(hook);
}

void ExitProcess(int code)
{
    if (g_hook) {
        g_hook(code);
        return;
    }
    // No exit step runs: static objects are not torn down and windows are
    // not closed, exactly as an immediate end of the process.
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace plat
