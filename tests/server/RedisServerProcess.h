#pragma once

#include <memory>

#include "ChildProcess.h"
#include "TempDir.h"

namespace server::test {

// A private redis-server on a free loopback port in a temporary folder; ready when constructed,
// stopped when destroyed. Without persistence, or with an append-only file synced at every
// write, so that a killed server loses nothing it acknowledged.
class RedisServerProcess {
  public:
    enum class Persistence { NONE, EVERY_WRITE };

    explicit RedisServerProcess(Persistence persistence = Persistence::NONE);
    ~RedisServerProcess();

    int Port() const { return port_; }
    // Ends the server, so that stores see it vanish.
    void Stop();
    // Ends it with SIGKILL, then starts it again on the same port and folder.
    void KillAndRestart();

  private:
    void Start();

    Persistence persistence_;
    TempDir dir_;
    int port_;
    std::unique_ptr<ChildProcess> process_;
};

}  // namespace server::test
