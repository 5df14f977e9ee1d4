// The user's runtime folder (XDG_RUNTIME_DIR). Where the session sets none
// (under sudo, in a container), the program picks a private folder of its own
// before anything asks for it, so nothing has to fall back and say so.
#pragma once

#include <string>

namespace plat {

// Leaves a set XDG_RUNTIME_DIR alone. Otherwise takes <tmp>/sonvara-runtime-<uid>
// ($TMPDIR or /tmp), creating it with mode 0700, when it is a real folder
// owned by this user (its mode is then narrowed to 0700); else a fresh
// private folder beside it. Sets XDG_RUNTIME_DIR to the folder and returns
// it; empty when no folder could be made (the variable stays unset).
std::string EnsureRuntimeDir();

}  // namespace plat
