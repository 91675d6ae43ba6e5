#pragma once

#include <memory>

#include "ChildProcess.h"
#include "TempDir.h"

namespace server::test {

// A private redis-server on a free loopback port, without persistence, in a temporary folder;
// ready when constructed, stopped when destroyed.
class RedisServerProcess {
  public:
    RedisServerProcess();
    ~RedisServerProcess();

    int Port() const { return port_; }
    // Ends the server, so that stores see it vanish.
    void Stop();

  private:
    TempDir dir_;
    int port_;
    std::unique_ptr<ChildProcess> process_;
};

}  // namespace server::test
