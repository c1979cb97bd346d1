#pragma once

#include <filesystem>

namespace engine::save {

// An advisory lock on a save folder (<folder>/save.lock), held while the object lives: of two
// copies of the game on one folder, only the first keeps progress, so neither writes its stale
// record over the other's. The kernel lets the lock go with the process, however it ends.
class FolderLock {
public:
    enum class State {
        Held,    // this process holds the folder
        Taken,   // another process holds it
        Absent,  // no lock could be made there (the folder takes no files): nothing to guard
    };

    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    [[nodiscard]] State Result() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Absent;
};

inline constexpr const char* kLockFileName = "save.lock";

}  // namespace engine::save
