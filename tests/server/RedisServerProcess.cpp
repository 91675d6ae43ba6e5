/*
 * Runs redis-server as a child process and holds its constructor back until a client connection
 * succeeds. The port is chosen once and the folder belongs to the object, so a restart through
 * Start finds the same address and the same append-only file.
 */
#include "RedisServerProcess.h"

#include <signal.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "LoopbackPort.h"
#include "server/RedisConnection.h"
#include "server/StoreError.h"

namespace server::test {

RedisServerProcess::RedisServerProcess(Persistence persistence)
    : persistence_(persistence), port_(LoopbackPort::Free()) {
    Start();
}

void RedisServerProcess::KillAndRestart() {
    process_->Signal(SIGKILL);
    // The old process must be gone before Start, since the new one binds the same port.
    process_->Wait(5000);
    Start();
}

void RedisServerProcess::Start() {
    bool durable = persistence_ == Persistence::EVERY_WRITE;
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{REDIS_SERVER, "--port", std::to_string(port_), "--bind",
                                 "127.0.0.1", "--save", "", "--appendonly", durable ? "yes" : "no",
                                 "--appendfsync", "always", "--dir", dir_.Path(), "--daemonize",
                                 "no"},
        dir_.Path() + "/redis.log");
    // Up to 400 tries with 10 ms pauses, about four seconds of sleeping; a server that has already
    // exited ends the wait early.
    for (int attempt = 0; attempt < 400; ++attempt) {
        try {
            RedisConnection probe("127.0.0.1", port_, 0);
            return;
        } catch (const StoreError&) {
            if (!process_->Running())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    throw std::runtime_error("redis-server did not start on port " + std::to_string(port_));
}

RedisServerProcess::~RedisServerProcess() {
    Stop();
}

void RedisServerProcess::Stop() {
    // Lets the destructor run after a test has already stopped the server.
    if (!process_->Running())
        return;
    process_->Signal(SIGTERM);
    process_->Wait(5000);
}

}  // namespace server::test
