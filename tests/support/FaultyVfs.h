#pragma once
// A SQLite file layer for tests that passes everything to the default one, except the faults a
// test switches on: reads failing with an I/O error, writes failing as on a full disk, and the
// shared-memory index of a write-ahead journal that cannot be grown (what a full disk gives at
// open). Give its name to StoreDatabase.

#include <sqlite3.h>

#include <cstring>

namespace pintalo::testing {

class FaultyVfs {
public:
    static constexpr const char* kName = "pintalo-faulty";

    struct Faults {
        bool reads = false;   // SQLITE_IOERR_READ
        bool writes = false;  // SQLITE_FULL
        bool shmMap = false;  // SQLITE_IOERR_SHMSIZE
    };

    // Registered once, on first use.
    static Faults& faults() {
        static Faults current;
        static const bool registered = [] {
            static sqlite3_vfs vfs = *sqlite3_vfs_find(nullptr);
            real() = sqlite3_vfs_find(nullptr);
            vfs.zName = kName;
            vfs.szOsFile = static_cast<int>(sizeof(File)) + real()->szOsFile;
            vfs.xOpen = &open;
            return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
        }();
        (void)registered;
        return current;
    }
    // Clears every fault when it goes out of scope.
    struct Scope {
        Scope() { faults() = {}; }
        ~Scope() { faults() = {}; }
    };

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;  // the default layer's file, right after this struct
    };

    static sqlite3_vfs*& real() {
        static sqlite3_vfs* vfs = nullptr;
        return vfs;
    }
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        f->base.pMethods = nullptr;
        const int rc = real()->xOpen(real(), name, f->real, flags, outFlags);
        if (rc == SQLITE_OK && f->real->pMethods) f->base.pMethods = methods(f->real->pMethods);
        return rc;
    }

    static const sqlite3_io_methods* methods(const sqlite3_io_methods* of) {
        static sqlite3_io_methods m = [of] {
            sqlite3_io_methods w{};
            w.iVersion = of->iVersion;
            w.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
            w.xRead = [](sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
                if (faults().reads) return SQLITE_IOERR_READ;
                return inner(f)->pMethods->xRead(inner(f), buf, n, at);
            };
            w.xWrite = [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
                if (faults().writes) return SQLITE_FULL;
                return inner(f)->pMethods->xWrite(inner(f), buf, n, at);
            };
            w.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return inner(f)->pMethods->xTruncate(inner(f), size); };
            w.xSync = [](sqlite3_file* f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); };
            w.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); };
            w.xLock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xLock(inner(f), l); };
            w.xUnlock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); };
            w.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
            };
            w.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return inner(f)->pMethods->xFileControl(inner(f), op, arg);
            };
            w.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
            w.xDeviceCharacteristics = [](sqlite3_file* f) {
                return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
            };
            w.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                if (faults().shmMap) return SQLITE_IOERR_SHMSIZE;
                return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
            };
            w.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
            };
            w.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
            w.xShmUnmap = [](sqlite3_file* f, int del) { return inner(f)->pMethods->xShmUnmap(inner(f), del); };
            w.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** out) {
                *out = nullptr;  // no memory-mapped reads: every read goes through xRead
                return SQLITE_OK;
            };
            w.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
                return p ? inner(f)->pMethods->xUnfetch(inner(f), at, p) : SQLITE_OK;
            };
            if (w.iVersion > 3) w.iVersion = 3;
            return w;
        }();
        return &m;
    }
};

}  // namespace pintalo::testing
