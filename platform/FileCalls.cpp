/*
 * Each wrapper asks the shared fault first; a non-zero answer becomes errno and a -1 result,
 * otherwise the system call's own result and errno pass through. WriteAll goes through Write, so
 * the fault is asked again for every chunk. The fault is the only state here, and a mutex guards
 * it.
 */
#include "FileCalls.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <stdio.h>
#include <unistd.h>

namespace plat::filecalls {

namespace {

std::mutex g_mutex;
Fault g_fault;

// The errno a test asked this call to fail with, or 0.
int Injected(Call call, const char* path)
{
    // Still held while the fault runs and not recursive, so a fault must not call SetFault or
    // these wrappers.
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_fault ? g_fault(call, path ? path : "") : 0;
}

template <typename T>
T Fail(int error)
{
    errno = error;
    return T(-1);
}

}  // namespace

void SetFault(Fault fault)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_fault = std::move(fault);
}

int MakeTemp(char* pattern, int flags)
{
    if (const int e = Injected(Call::Open, pattern))
        return Fail<int>(e);
    // Writes the chosen name into `pattern`, which must be a writable buffer ending in XXXXXX.
    return ::mkostemp(pattern, flags);
}

int Open(const char* path, int flags, mode_t mode)
{
    if (const int e = Injected(Call::Open, path))
        return Fail<int>(e);
    return ::open(path, flags, mode);
}

ssize_t Write(int fd, const void* data, size_t size, const char* path)
{
    if (const int e = Injected(Call::Write, path))
        return Fail<ssize_t>(e);
    return ::write(fd, data, size);
}

bool WriteAll(int fd, const char* data, size_t size, const char* path)
{
    while (size > 0) {
        const ssize_t n = Write(fd, data, size, path);
        // A fault that answers EINTR must stop doing so at some point, or this loop never ends.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        // After 4 of 10 bytes, the next pass writes 6 from data + 4.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

int Fsync(int fd, const char* path)
{
    if (const int e = Injected(Call::Fsync, path))
        return Fail<int>(e);
    return ::fsync(fd);
}

int Close(int fd, const char* path)
{
    // The descriptor is released even when the close is said to fail, as
    // the system does: a caller must never close it a second time.
    if (const int e = Injected(Call::Close, path)) {
        ::close(fd);
        // Set after the real close, which could otherwise overwrite errno.
        return Fail<int>(e);
    }
    return ::close(fd);
}

int Rename(const char* from, const char* to)
{
    // The fault sees the final name, not the temporary one.
    if (const int e = Injected(Call::Rename, to))
        return Fail<int>(e);
    return ::rename(from, to);
}

int OpenFolder(const char* path)
{
    if (const int e = Injected(Call::SyncFolder, path))
        return Fail<int>(e);
    return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int FsyncFolder(int fd, const char* path)
{
    if (const int e = Injected(Call::SyncFolder, path))
        return Fail<int>(e);
    return ::fsync(fd);
}

}  // namespace plat::filecalls
