#pragma once

#include <memory>
#include <string>

namespace engine {

// One running copy per data folder: a lock on a file in the folder, held while the process
// lives (the system drops it when the process ends, crashed or not), and a local socket beside
// it through which a second copy asks the first to come to the front.
class InstanceLock {
  public:
    enum class Outcome { Acquired, HeldElsewhere, Failed };

    // The folder's lock, or null: HeldElsewhere (the holder has been asked to come forward) or
    // Failed (the folder cannot be used; error says why).
    static std::unique_ptr<InstanceLock> Acquire(const std::string& folder, Outcome& outcome,
                                                 std::string& error);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Whether another copy asked this one to come forward since the last call.
    bool TakeCallToFront();

  private:
    InstanceLock(int lockFile, int socket, std::string socketPath)
        : lockFile_(lockFile), socket_(socket), socketPath_(std::move(socketPath)) {}

    int lockFile_;
    int socket_;  // -1 when the folder's path is too long for a socket's name
    std::string socketPath_;
};

}  // namespace engine
