// The system calls a save makes, in one place, so that a test can make any
// one of them fail with the error a failing disk gives (EIO, ENOSPC, EDQUOT)
// and check what the save then leaves behind. Without a fault set, each is
// the system call of the same name.
#pragma once

#include <functional>
#include <sys/types.h>

namespace plat::filecalls {

enum class Call {
    Open,        // creating the temporary file (or opening a file to write)
    Write,       // each write of the content
    Fsync,       // flushing the file's content to disk
    Close,       // closing the file
    Rename,      // putting the new file in the old one's place
    SyncFolder,  // opening and flushing the folder that holds the new name
};

// Asked before every call with the call and the path it concerns (for a
// call on a descriptor, the path the descriptor was opened for). A non-zero
// answer is the errno the call then fails with, without being made.
using Fault = std::function<int(Call call, const char* path)>;

// Sets the fault for this process (an empty one removes it). Tests only.
void SetFault(Fault fault);

int MakeTemp(char* pattern, int flags);
int Open(const char* path, int flags, mode_t mode = 0);
ssize_t Write(int fd, const void* data, size_t size, const char* path);
// Writes all `size` bytes, again after an interruption; false with errno
// set when a write fails (a write that takes nothing counts as a full disk).
bool WriteAll(int fd, const char* data, size_t size, const char* path);
int Fsync(int fd, const char* path);
int Close(int fd, const char* path);
int Rename(const char* from, const char* to);
// The folder's open and flush, both asked as Call::SyncFolder.
int OpenFolder(const char* path);
int FsyncFolder(int fd, const char* path);

}  // namespace plat::filecalls
