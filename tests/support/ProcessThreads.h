// The threads of this process as the kernel reports them (/proc/self/task).
#pragma once

#include <dirent.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<pid_t> ThreadIds()
{
    std::vector<pid_t> ids;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* e = readdir(dir))
            if (e->d_name[0] != '.')
                ids.push_back(static_cast<pid_t>(std::atoi(e->d_name)));
        closedir(dir);
    }
    return ids;
}

inline int ThreadCount()
{
    return static_cast<int>(ThreadIds().size());
}

// A thread started since `before` was taken; 0 when there is none.
inline pid_t NewThread(const std::vector<pid_t>& before)
{
    for (pid_t id : ThreadIds())
        if (std::find(before.begin(), before.end(), id) == before.end())
            return id;
    return 0;
}

// The state letter of a thread: 'R' running, 'S' asleep in a wait, ...; 0
// when it has gone.
inline char ThreadState(pid_t id)
{
    std::ifstream f("/proc/self/task/" + std::to_string(id) + "/stat");
    std::string line;
    if (!std::getline(f, line))
        return 0;
    // "<tid> (<name>) <state> ...": the name may hold blanks and parentheses.
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : 0;
}

// How often a thread has gone to sleep of its own accord; -1 when it has gone.
inline long ThreadSleeps(pid_t id)
{
    std::ifstream f("/proc/self/task/" + std::to_string(id) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    return -1;
}

}  // namespace testsupport
