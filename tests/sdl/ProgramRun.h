#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdl_test {

// Runs a program to its end (killed past a time limit) and keeps what it printed.
class ProgramRun {
  public:
    // Environment changes: a value sets the variable, none removes it.
    using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;
    // Time enough for a session of the game's tests; sanitized builds run several times slower.
    static constexpr int SESSION_TIMEOUT_MS = 40000 * PLINDO_SLOWDOWN;

    ProgramRun(const std::vector<std::string>& command, const Environment& environment,
               int timeoutMilliseconds);

    // The exit status; 128 + the signal that ended it (SIGKILL past the time limit).
    int Status() const { return status_; }
    const std::string& Out() const { return out_; }
    const std::string& Err() const { return err_; }

  private:
    int status_ = -1;
    std::string out_;
    std::string err_;
};

}  // namespace sdl_test
