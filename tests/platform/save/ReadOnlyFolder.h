#pragma once

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace savetest {

// Makes a folder refuse new files and removals while locked, as a folder without write
// permission does, for every SQLite database opened meanwhile. Permissions cannot do it when the
// tests run as root (as CI runs them): root writes through them. So the file layer SQLite uses
// refuses instead, with the codes a read-only folder gives. One at a time.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& folder) {
        std::error_code ec;
        State().folder = std::filesystem::weakly_canonical(folder, ec);
        State().original = sqlite3_vfs_find(nullptr);
        shim_ = *State().original;  // same file objects and helpers; only two calls differ
        shim_.zName = "wisprun-read-only-folder";
        shim_.pNext = nullptr;
        shim_.xOpen = Open;
        shim_.xDelete = Delete;
        sqlite3_vfs_register(&shim_, 1);
    }
    ~ReadOnlyFolder() {
        sqlite3_vfs_unregister(&shim_);
        sqlite3_vfs_register(State().original, 1);
        State().folder.clear();
        State().original = nullptr;
        State().locked = false;
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    void Lock() { State().locked = true; }
    void Unlock() { State().locked = false; }

private:
    struct Shared {
        std::filesystem::path folder;
        sqlite3_vfs* original = nullptr;
        std::atomic<bool> locked = false;  // read on the save writer's thread
    };
    static Shared& State() {
        static Shared shared;
        return shared;
    }
    static bool Guarded(const char* name) {
        return State().locked && name != nullptr && std::filesystem::path(name).parent_path() == State().folder;
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        std::error_code ec;
        if ((flags & SQLITE_OPEN_CREATE) && Guarded(name) && !std::filesystem::exists(name, ec)) {
            file->pMethods = nullptr;
            return SQLITE_CANTOPEN;  // what the unix layer gives when the folder refuses a new file
        }
        return State().original->xOpen(State().original, name, file, flags, outFlags);
    }
    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        if (Guarded(name)) return SQLITE_IOERR_DELETE;
        return State().original->xDelete(State().original, name, syncDir);
    }

    sqlite3_vfs shim_{};
};

}  // namespace savetest
