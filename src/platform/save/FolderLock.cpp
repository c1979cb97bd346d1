/*
 * Tries once, without waiting, for an exclusive flock on the lock file, and keeps the descriptor
 * open for as long as the lock is held.
 */
#include "platform/save/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine::save {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    fd_ = ::open((folder / kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    // Read errno before close, which may overwrite it.
    state_ = errno == EWOULDBLOCK ? State::Taken : State::Absent;
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace engine::save
