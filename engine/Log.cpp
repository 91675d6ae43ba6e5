/*
 * Sends each line, synchronously, to standard error, the file and the listeners, in that order.
 */
#include "engine/Log.h"

namespace engine {

Log::~Log() {
    if (file_)
        std::fclose(file_);
}

bool Log::SetFile(const std::string& path) {
    if (file_)
        std::fclose(file_);
    // An empty path just closes the current file and returns false.
    file_ = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    filePath_ = file_ ? path : std::string();
    return file_ != nullptr;
}

void Log::Write(Level level, std::string_view line) {
    if (toStderr_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (file_) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        // Flushed per line, so earlier lines survive a crash.
        std::fflush(file_);
    }
    for (const auto& listener : listeners_)
        listener(level, line);
}

}  // namespace engine
