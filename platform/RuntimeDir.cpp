#include "RuntimeDir.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat {

namespace {

// A folder only this user can enter: not a link, owned by us, nobody else
// may read, write or search it.
bool PrivateFolder(const std::string& path)
{
    struct stat st { };
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && chmod(path.c_str(), 0700) != 0)
        return false;
    return true;
}

}  // namespace

std::string EnsureRuntimeDir()
{
    if (const char* set = std::getenv("XDG_RUNTIME_DIR"); set && *set)
        return set;

    std::string base = "/tmp";
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp == '/')
        base = tmp;
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();

    std::string dir = base + "/sonvara-runtime-" + std::to_string(geteuid());
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        dir.clear();
    if (dir.empty() || !PrivateFolder(dir)) {
        // Someone else's folder, or a link, stands at that name: take a new one.
        std::string pattern = base + "/sonvara-runtime-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data()))
            return {};
        dir = buf.data();
    }
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    return dir;
}

}  // namespace plat
