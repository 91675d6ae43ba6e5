#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log: each line goes, as the game wrote it, to standard error (when enabled), to the
// log file (when one is set) and to any listener (tests read the log this way).
class Log {
  public:
    enum class Level { Info, Warning, Error };
    using Listener = std::function<void(Level, std::string_view)>;

    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void SetStandardError(bool on) { toStderr_ = on; }
    // Appends to the file; false (and no file) when it cannot be opened.
    bool SetFile(const std::string& path);
    const std::string& FilePath() const { return filePath_; }
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    void Write(Level level, std::string_view line);
    void Info(std::string_view line) { Write(Level::Info, line); }
    void Warning(std::string_view line) { Write(Level::Warning, line); }
    void Error(std::string_view line) { Write(Level::Error, line); }

  private:
    bool toStderr_ = false;
    std::FILE* file_ = nullptr;
    std::string filePath_;
    std::vector<Listener> listeners_;
};

}  // namespace engine
