#include "engine/JoinedWriteVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>

namespace engine {

namespace {

constexpr int FRAME_HEADER_BYTES = 24;
constexpr int MAX_PAGE_BYTES = 65536;
constexpr const char* NAME = "plindo-joined-writes";

// SQLite gives each open file szOsFile bytes; the system layer's own file follows this one.
struct JoinedFile {
    sqlite3_file file;
    sqlite3_file* real;
    char* frame;  // a held header and the page joined to it; only for write-ahead logs
    sqlite3_int64 heldOffset;
    bool held;
};

sqlite3_vfs* realVfs = nullptr;

JoinedFile& Joined(sqlite3_file* file) {
    return *reinterpret_cast<JoinedFile*>(file);
}

int WriteHeld(JoinedFile& joined) {
    if (!joined.held)
        return SQLITE_OK;
    joined.held = false;
    return joined.real->pMethods->xWrite(joined.real, joined.frame, FRAME_HEADER_BYTES,
                                         joined.heldOffset);
}

// What does not join a frame reaches the file after the held header, as it would have.
template <auto Method, class... Args>
int AfterHeld(sqlite3_file* file, Args... args) {
    JoinedFile& joined = Joined(file);
    if (int rc = WriteHeld(joined); rc != SQLITE_OK)
        return rc;
    return (joined.real->pMethods->*Method)(joined.real, args...);
}

// Questions about the device, not the bytes: they need nothing written first.
template <auto Method, class... Args>
auto Direct(sqlite3_file* file, Args... args) {
    JoinedFile& joined = Joined(file);
    return (joined.real->pMethods->*Method)(joined.real, args...);
}

int Write(sqlite3_file* file, const void* data, int bytes, sqlite3_int64 offset) {
    JoinedFile& joined = Joined(file);
    if (joined.held && offset == joined.heldOffset + FRAME_HEADER_BYTES &&
        bytes <= MAX_PAGE_BYTES) {
        std::memcpy(joined.frame + FRAME_HEADER_BYTES, data, std::size_t(bytes));
        joined.held = false;
        return joined.real->pMethods->xWrite(joined.real, joined.frame, FRAME_HEADER_BYTES + bytes,
                                             joined.heldOffset);
    }
    if (int rc = WriteHeld(joined); rc != SQLITE_OK)
        return rc;
    if (joined.frame && bytes == FRAME_HEADER_BYTES) {
        std::memcpy(joined.frame, data, FRAME_HEADER_BYTES);
        joined.heldOffset = offset;
        joined.held = true;
        return SQLITE_OK;
    }
    return joined.real->pMethods->xWrite(joined.real, data, bytes, offset);
}

int Close(sqlite3_file* file) {
    JoinedFile& joined = Joined(file);
    const int held = WriteHeld(joined);
    const int rc = joined.real->pMethods->xClose(joined.real);
    delete[] joined.frame;
    joined.frame = nullptr;
    return held != SQLITE_OK ? held : rc;
}

const sqlite3_io_methods METHODS = {
    3,
    Close,
    AfterHeld<&sqlite3_io_methods::xRead>,
    Write,
    AfterHeld<&sqlite3_io_methods::xTruncate>,
    AfterHeld<&sqlite3_io_methods::xSync>,
    AfterHeld<&sqlite3_io_methods::xFileSize>,
    AfterHeld<&sqlite3_io_methods::xLock>,
    AfterHeld<&sqlite3_io_methods::xUnlock>,
    AfterHeld<&sqlite3_io_methods::xCheckReservedLock>,
    AfterHeld<&sqlite3_io_methods::xFileControl>,
    Direct<&sqlite3_io_methods::xSectorSize>,
    Direct<&sqlite3_io_methods::xDeviceCharacteristics>,
    AfterHeld<&sqlite3_io_methods::xShmMap>,
    AfterHeld<&sqlite3_io_methods::xShmLock>,
    Direct<&sqlite3_io_methods::xShmBarrier>,
    AfterHeld<&sqlite3_io_methods::xShmUnmap>,
    AfterHeld<&sqlite3_io_methods::xFetch>,
    AfterHeld<&sqlite3_io_methods::xUnfetch>,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    JoinedFile& joined = Joined(file);
    joined.real = reinterpret_cast<sqlite3_file*>(&joined + 1);
    joined.frame = nullptr;
    joined.held = false;
    const int rc = realVfs->xOpen(realVfs, name, joined.real, flags, outFlags);
    // SQLite closes what it was given methods for, a failed open included.
    joined.file.pMethods = joined.real->pMethods ? &METHODS : nullptr;
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_WAL))
        joined.frame = new char[FRAME_HEADER_BYTES + MAX_PAGE_BYTES];
    return rc;
}

sqlite3_vfs vfs;

}  // namespace

const char* JoinedWriteVfs::Name() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        realVfs = sqlite3_vfs_find(nullptr);
        // The rest is the system layer's own: its calls read nothing of the layer they are
        // given but what is copied here.
        vfs = *realVfs;
        vfs.zName = NAME;
        vfs.szOsFile = int(sizeof(JoinedFile)) + realVfs->szOsFile;
        vfs.pNext = nullptr;
        vfs.xOpen = Open;
        sqlite3_vfs_register(&vfs, 0);
    });
    return NAME;
}

}  // namespace engine
