#pragma once
// A SQLite VFS for tests: every file goes through the default VFS, and the n-th call of the
// chosen kinds (open, read, write, sync, lock) after arming fails once — or, for a full
// disk, every write from the n-th on fails with SQLITE_FULL until disarmed. Registered as
// the default VFS, so every connection the code under test opens uses it.
#include <sqlite3.h>

#include <cstring>

namespace zd::test {

class FaultyVfs {
public:
    enum Kind : unsigned { Open = 1, Read = 2, Write = 4, Sync = 8, Lock = 16 };

    // The one instance, registered as the default VFS on first use.
    static FaultyVfs& installed() {
        static FaultyVfs vfs;
        return vfs;
    }

    // Counts the calls of `kinds` from now on and fails the n-th (1-based). diskFull makes
    // the failure SQLITE_FULL and lasting (writes only).
    void failAt(int n, unsigned kinds, bool diskFull = false) {
        kinds_ = kinds;
        failAt_ = n;
        diskFull_ = diskFull;
        calls_ = 0;
        failed_ = false;
    }
    // Counts only (never fails), so that a dry run tells how many calls an operation makes.
    void count(unsigned kinds) { failAt(0, kinds); }
    void disarm() { failAt(0, 0); }
    int calls() const { return calls_; }
    bool failed() const { return failed_; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;  // right after this struct, in the same allocation
    };

    FaultyVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        std::memcpy(&vfs_, real_, sizeof vfs_);
        vfs_.zName = "zd_faulty";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultyVfs::open;
        vfs_.pNext = nullptr;
        sqlite3_vfs_register(&vfs_, 1);
    }

    static FaultyVfs& self() { return installed(); }

    // True when this call of `kind` is the one to fail (or the disk is full).
    bool shouldFail(Kind kind) {
        if (!(kinds_ & kind)) return false;
        if (diskFull_ && failed_) return true;
        ++calls_;
        if (failAt_ == 0 || calls_ != failAt_) return false;
        failed_ = true;
        return true;
    }
    int failure(int code) const { return diskFull_ ? SQLITE_FULL : code; }

    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* out) {
        FaultyVfs& v = *static_cast<FaultyVfs*>(vfs->pAppData);
        File* file = reinterpret_cast<File*>(f);
        file->base.pMethods = nullptr;
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        if (v.shouldFail(Open)) return SQLITE_CANTOPEN;
        const int rc = v.real_->xOpen(v.real_, name, file->real, flags, out);
        if (file->real->pMethods == nullptr) return rc;
        v.methods_ = *file->real->pMethods;  // the same for every file of the default VFS
        v.methods_.xClose = &close;
        v.methods_.xRead = &read;
        v.methods_.xWrite = &write;
        v.methods_.xTruncate = &truncate;
        v.methods_.xSync = &sync;
        v.methods_.xLock = &lock;
        v.methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        v.methods_.xUnlock = [](sqlite3_file* f, int level) {
            return real(f)->pMethods->xUnlock(real(f), level);
        };
        v.methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        v.methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        v.methods_.xSectorSize = [](sqlite3_file* f) {
            return real(f)->pMethods->xSectorSize(real(f));
        };
        v.methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        if (v.methods_.iVersion >= 2) {
            v.methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend,
                                    void volatile** out) {
                return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
            };
            v.methods_.xShmLock = &shmLock;
            v.methods_.xShmBarrier = [](sqlite3_file* f) {
                real(f)->pMethods->xShmBarrier(real(f));
            };
            v.methods_.xShmUnmap = [](sqlite3_file* f, int remove) {
                return real(f)->pMethods->xShmUnmap(real(f), remove);
            };
        }
        if (v.methods_.iVersion >= 3) {
            v.methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int amount, void** out) {
                return real(f)->pMethods->xFetch(real(f), at, amount, out);
            };
            v.methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* page) {
                return real(f)->pMethods->xUnfetch(real(f), at, page);
            };
        }
        file->base.pMethods = &v.methods_;
        return rc;
    }

    static int close(sqlite3_file* f) {
        const int rc = real(f)->pMethods->xClose(real(f));
        f->pMethods = nullptr;
        return rc;
    }
    static int read(sqlite3_file* f, void* out, int amount, sqlite3_int64 at) {
        if (self().shouldFail(Read)) return self().failure(SQLITE_IOERR_READ);
        return real(f)->pMethods->xRead(real(f), out, amount, at);
    }
    static int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 at) {
        if (self().shouldFail(Write)) return self().failure(SQLITE_IOERR_WRITE);
        return real(f)->pMethods->xWrite(real(f), data, amount, at);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (self().shouldFail(Write)) return self().failure(SQLITE_IOERR_TRUNCATE);
        return real(f)->pMethods->xTruncate(real(f), size);
    }
    static int sync(sqlite3_file* f, int flags) {
        if (self().shouldFail(Sync)) return self().failure(SQLITE_IOERR_FSYNC);
        return real(f)->pMethods->xSync(real(f), flags);
    }
    static int lock(sqlite3_file* f, int level) {
        if (self().shouldFail(Lock)) return SQLITE_IOERR_LOCK;
        return real(f)->pMethods->xLock(real(f), level);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        // Only taking a lock can fail; releasing one always works.
        if ((flags & SQLITE_SHM_LOCK) && self().shouldFail(Lock)) return SQLITE_IOERR_SHMLOCK;
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    unsigned kinds_ = 0;
    int failAt_ = 0;
    int calls_ = 0;
    bool diskFull_ = false;
    bool failed_ = false;
};

}  // namespace zd::test
