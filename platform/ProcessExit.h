// Ending the process at once with an exit code, the way the program does for
// a second instance or a broken installation. Tests set a hook that records
// the code instead; then ExitProcess returns and the caller must stop.
#pragma once

#include <functional>

namespace plat {

using ProcessExitHook = std::function<void(int code)>;
void SetProcessExitHook(ProcessExitHook hook);

// Without a hook this does not return.
void ExitProcess(int code);

}  // namespace plat
