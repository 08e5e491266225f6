#pragma once
// A SQLite VFS for tests that passes everything to the system's default VFS but can fail the
// k-th write (xWrite, xTruncate or xSync, counted together) with a chosen code: once, like a
// passing I/O error, or from then on, like a disk that stays full. It is the default VFS while
// it lives, so code that opens databases without naming a VFS goes through it.

#include <sqlite3.h>

namespace testsupport {

class FailingVfs {
public:
    FailingVfs();
    ~FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    /// Counts writes from zero again; the `k`-th (1-based) and, when `sticky`, every later one
    /// fails with `code`. k = 0: nothing fails.
    void FailAt(int k, int code, bool sticky);
    void Off() { FailAt(0, SQLITE_OK, false); }
    /// Writes since the last FailAt/Off.
    int Writes() const { return m_writes; }
    int Failures() const { return m_failures; }

    /// The VFS every call is passed to.
    sqlite3_vfs* Real() const { return m_real; }
    /// SQLITE_OK, or the code the write being made must fail with.
    int NextWrite();

private:
    sqlite3_vfs m_vfs{};
    sqlite3_vfs* m_real = nullptr;
    int m_failAt = 0;
    int m_code = SQLITE_OK;
    bool m_sticky = false;
    int m_writes = 0;
    int m_failures = 0;
};

}  // namespace testsupport
