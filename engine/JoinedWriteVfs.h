#pragma once

namespace engine {

// A SQLite file layer over the system's own that writes each frame of a write-ahead log with one
// system call instead of two. SQLite writes a frame as its 24-byte header and then its page,
// right after it; the header is held back until the page comes and both go out as one write.
// Anything else asked of the file first writes a held header out alone, so the file sees the
// same bytes in the same order as without the layer, and a process killed between the two
// writes leaves what a kill between SQLite's own two writes would.
class JoinedWriteVfs {
  public:
    // The layer's name for sqlite3_open_v2, registered on the first call.
    static const char* Name();
};

}  // namespace engine
