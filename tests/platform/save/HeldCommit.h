#pragma once

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace savetest {

// Holds every commit of the databases opened meanwhile at its first step (the journal is about
// to be made) until Release, so a test can act while the writer is inside a commit. One at a time.
class HeldCommit {
public:
    HeldCommit() {
        State().original = sqlite3_vfs_find(nullptr);
        shim_ = *State().original;
        shim_.zName = "wisprun-held-commit";
        shim_.pNext = nullptr;
        shim_.xOpen = Open;
        sqlite3_vfs_register(&shim_, 1);
    }
    ~HeldCommit() {
        Release();
        sqlite3_vfs_unregister(&shim_);
        sqlite3_vfs_register(State().original, 1);
    }
    HeldCommit(const HeldCommit&) = delete;
    HeldCommit& operator=(const HeldCommit&) = delete;

    void Hold() {
        std::lock_guard lock(State().mutex);
        State().held = true;
        State().waiting = false;
    }
    // Returns once a commit is stopped at the hold.
    void WaitForCommit() {
        std::unique_lock lock(State().mutex);
        State().changed.wait(lock, [] { return State().waiting; });
    }
    void Release() {
        {
            std::lock_guard lock(State().mutex);
            State().held = false;
        }
        State().changed.notify_all();
    }

private:
    struct Shared {
        sqlite3_vfs* original = nullptr;
        std::mutex mutex;
        std::condition_variable changed;
        bool held = false;
        bool waiting = false;
    };
    static Shared& State() {
        static Shared shared;
        return shared;
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        if ((flags & SQLITE_OPEN_MAIN_JOURNAL) != 0) {
            std::unique_lock lock(State().mutex);
            if (State().held) {
                State().waiting = true;
                State().changed.notify_all();
                // Let go at last rather than hang the suite when the test never releases.
                State().changed.wait_for(lock, std::chrono::seconds(10), [] { return !State().held; });
            }
        }
        return State().original->xOpen(State().original, name, file, flags, outFlags);
    }

    sqlite3_vfs shim_{};
};

}  // namespace savetest
