/*
 * Places a thin layer between SQLite and its default VFS. Open wraps each real file in a ShimFile
 * whose method table leads back here; calls on the file are then forwarded to the real one. Write,
 * Truncate and Sync first ask NextWrite, which either lets the call through or supplies the error
 * to return. The count belongs to the FailingVfs, so database, journal and WAL files opened
 * through it share one sequence.
 */
#include "tests/support/FailingVfs.h"

namespace testsupport {

namespace {

// The wrapped file sits right after the shim's own part, in the block SQLite allocates.
struct ShimFile {
    // Must stay the first member: SQLite passes a pointer to this part, and Shim casts it back to
    // the whole ShimFile.
    sqlite3_file base;
    FailingVfs* vfs;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

// Valid because only Open installs kMethods, and it does so on blocks sized for a ShimFile plus
// the real file.
ShimFile* Shim(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Shim(f)->Real(); }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* data, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), data, n, at); }
// A write chosen to fail returns before the real file is touched, so none of its bytes arrive.
// Truncate and Sync follow the same pattern.
int Write(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
    const int rc = Shim(f)->vfs->NextWrite();
    return rc != SQLITE_OK ? rc : Real(f)->pMethods->xWrite(Real(f), data, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    const int rc = Shim(f)->vfs->NextWrite();
    return rc != SQLITE_OK ? rc : Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    const int rc = Shim(f)->vfs->NextWrite();
    return rc != SQLITE_OK ? rc : Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// Shared memory is mapped from the real file, and SQLite writes to it directly, so changes to the
// WAL index are not counted as writes.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

// Filled by position, so the order must match sqlite3_io_methods. Version 3 tells SQLite that the
// shared-memory and fetch entries exist, which means the real file's table must have them too.
const sqlite3_io_methods kMethods = {3,        Close,    Read,       Write,   Truncate,    Sync,
                                     FileSize, Lock,     Unlock,     CheckReservedLock,   FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                     ShmUnmap, Fetch,    Unfetch};

// The name goes on as the same pointer, not a copy, because SQLite keeps a database's URI
// parameters in the memory behind it.
int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<FailingVfs*>(vfs->pAppData);
    sqlite3_vfs* real = self->Real();
    ShimFile* shim = Shim(file);
    shim->vfs = self;
    shim->base.pMethods = nullptr;
    const int rc = real->xOpen(real, name, shim->Real(), flags, outFlags);
    // SQLite closes a file only when its methods are set; they are set only when the real one's are.
    if (shim->Real()->pMethods) shim->base.pMethods = &kMethods;
    return rc;
}

// The real VFS must receive itself as first argument, not the shim, since its methods may read
// their own fields from it.
#define FORWARD(name, ...) \
    static_cast<FailingVfs*>(vfs->pAppData)->Real()->name(static_cast<FailingVfs*>(vfs->pAppData)->Real(), __VA_ARGS__)
int Delete(sqlite3_vfs* vfs, const char* name, int sync) { return FORWARD(xDelete, name, sync); }
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) { return FORWARD(xAccess, name, flags, out); }
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) { return FORWARD(xFullPathname, name, n, out); }
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return FORWARD(xDlOpen, name); }
void DlError(sqlite3_vfs* vfs, int n, char* out) { FORWARD(xDlError, n, out); }
void (*DlSym(sqlite3_vfs* vfs, void* lib, const char* name))(void) { return FORWARD(xDlSym, lib, name); }
void DlClose(sqlite3_vfs* vfs, void* lib) { FORWARD(xDlClose, lib); }
int Randomness(sqlite3_vfs* vfs, int n, char* out) { return FORWARD(xRandomness, n, out); }
int Sleep(sqlite3_vfs* vfs, int micros) { return FORWARD(xSleep, micros); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return FORWARD(xCurrentTime, out); }
int GetLastError(sqlite3_vfs* vfs, int n, char* out) { return FORWARD(xGetLastError, n, out); }
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) { return FORWARD(xCurrentTimeInt64, out); }
#undef FORWARD

}  // namespace

FailingVfs::FailingVfs() {
    sqlite3_initialize();
    // Looked up before this VFS is registered as the default; afterwards the lookup would find the
    // shim, and calls would forward to themselves without end.
    m_real = sqlite3_vfs_find(nullptr);
    // Version 2 adds xCurrentTimeInt64; the system-call methods of version 3 are not offered.
    m_vfs.iVersion = 2;
    // SQLite allocates this many bytes per file. With a 16-byte ShimFile and a real file of 120
    // bytes, it is 136, and the real file starts at offset 16.
    m_vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + m_real->szOsFile;
    m_vfs.mxPathname = m_real->mxPathname;
    m_vfs.zName = "korvane-failing-writes";
    m_vfs.pAppData = this;
    m_vfs.xOpen = Open;
    m_vfs.xDelete = Delete;
    m_vfs.xAccess = Access;
    m_vfs.xFullPathname = FullPathname;
    m_vfs.xDlOpen = DlOpen;
    m_vfs.xDlError = DlError;
    m_vfs.xDlSym = DlSym;
    m_vfs.xDlClose = DlClose;
    m_vfs.xRandomness = Randomness;
    m_vfs.xSleep = Sleep;
    m_vfs.xCurrentTime = CurrentTime;
    m_vfs.xGetLastError = GetLastError;
    m_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&m_vfs, 1);
}

// Databases opened through this VFS must be closed first, as their files point into this object.
// Registering the real VFS again makes it the default once more.
FailingVfs::~FailingVfs() {
    sqlite3_vfs_unregister(&m_vfs);
    sqlite3_vfs_register(m_real, 1);
}

// Both counters restart, so Writes() after a run with nothing failing tells which values of k that
// run can reach.
void FailingVfs::FailAt(int k, int code, bool sticky) {
    m_failAt = k;
    m_code = code;
    m_sticky = sticky;
    m_writes = 0;
    m_failures = 0;
}

// With k = 3, calls 1 and 2 pass and call 3 fails; call 4 passes again, or fails too when sticky.
// Passing calls are counted as well, also while nothing is set to fail.
int FailingVfs::NextWrite() {
    ++m_writes;
    if (m_failAt <= 0 || m_writes < m_failAt || (m_writes > m_failAt && !m_sticky)) return SQLITE_OK;
    ++m_failures;
    return m_code;
}

}  // namespace testsupport
