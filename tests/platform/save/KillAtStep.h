/*
 * Puts a layer between SQLite and the default file system layer that counts the calls which change
 * files and kills the process at a chosen one. Install makes the layer the default, Arm sets the
 * count, and each counted call passes through Step before it is forwarded. Files opened through it
 * are wrapped, so that their reads, writes and locks come here first and then go to the real file
 * object.
 */
#pragma once

#include <sqlite3.h>

#include <signal.h>

#include <atomic>

namespace savetest {

// Kills this process with SIGKILL just before the n-th write, sync, truncate or delete that SQLite
// asks of the file system once armed: a moment inside a commit, picked exactly. For a forked
// child; it never unregisters.
class KillAtStep {
public:
    static void Install() {
        // Must be looked up before the shim is registered as default, or the shim would find and
        // call itself. So Install runs once per process, before the databases are opened.
        original_ = sqlite3_vfs_find(nullptr);
        // Static, because SQLite keeps the pointer for as long as the layer is registered. What is
        // not replaced below still goes straight to the original's functions.
        static sqlite3_vfs shim = *original_;
        shim.zName = "wisprun-kill-at-step";
        shim.pNext = nullptr;
        // SQLite allocates this many bytes for each file: the wrapper comes first and the original
        // layer's own file object right behind it.
        shim.szOsFile = static_cast<int>(sizeof(Wrapped)) + original_->szOsFile;
        shim.xOpen = Open;
        shim.xDelete = Delete;
        sqlite3_vfs_register(&shim, 1);
    }
    // Arm(3) lets two steps through and kills just before the third; Arm(0) disarms.
    static void Arm(int step) { left_ = step; }

private:
    struct Wrapped {
        // Must stay the first member, since SQLite only knows a sqlite3_file pointer and Real
        // casts that back to Wrapped.
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<Wrapped*>(file)->real; }
    static void Step() {
        // The first test keeps an unarmed counter at 0. SIGKILL cannot be caught, so no handler or
        // destructor gets to tidy up the files.
        if (left_ > 0 && --left_ == 0) raise(SIGKILL);
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* wrapped = reinterpret_cast<Wrapped*>(file);
        wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        const int rc = original_->xOpen(original_, name, wrapped->real, flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open, so this must be
        // null exactly when the real file's is.
        file->pMethods = wrapped->real->pMethods != nullptr ? &kMethods : nullptr;
        return rc;
    }
    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        // Counted before the call is passed on, so the fatal step itself never reaches the disk.
        Step();
        return original_->xDelete(original_, name, syncDir);
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        Step();
        return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        Step();
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        Step();
        return Real(f)->pMethods->xSync(Real(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

    // Version 1: no shared memory (the save uses no WAL) and no memory mapping.
    static constexpr sqlite3_io_methods kMethods{
        1,    Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl,
        SectorSize, DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

    // Inline, so that every source file including this header shares the same layer and the same
    // counter.
    static inline sqlite3_vfs* original_ = nullptr;
    static inline std::atomic<int> left_{0};  // steps until the kill; 0 when not armed
};

}  // namespace savetest
