#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace server::test {

// A program started for a test, its standard error kept in a file. Killed if still running
// when the object goes.
class ChildProcess {
  public:
    ChildProcess(const std::vector<std::string>& command, const std::string& stderrPath);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    void Signal(int number) const;
    // The exit status, or 128 + the signal that ended it; -1 when still running after the wait.
    int Wait(int timeoutMilliseconds);
    bool Running();

  private:
    pid_t pid_ = -1;
    int status_ = -1;
};

}  // namespace server::test
