/*
 * Lets one process per folder hold an exclusive file lock, and lets later ones signal it through a
 * datagram socket beside the lock file. Acquire either takes the lock and starts listening, or
 * finds it held, sends the holder one byte and returns null. The holder picks such bytes up in
 * TakeCallToFront. If the socket cannot be set up, the lock still holds and no calls are received.
 */
#include "engine/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

constexpr const char* LOCK_NAME = "/instance.lock";
constexpr const char* SOCKET_NAME = "/instance.sock";
constexpr char CALL_TO_FRONT = 'F';

// A datagram socket's address for the path; false when the path is too long for one.
bool Address(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // The ending zero needs room too: in Linux's 108 bytes the longest path is 107 characters.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

void CallToFront(const std::string& socketPath) {
    sockaddr_un address;
    if (!Address(socketPath, address))
        return;
    const int s = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return;
    // Best effort: if nobody listens or the queue is full, the call is lost without blocking.
    sendto(s, &CALL_TO_FRONT, 1, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&address),
           sizeof address);
    close(s);
}

// The holder's end: non-blocking, polled once a frame. A socket file left by a copy that
// crashed is replaced.
int Listen(const std::string& socketPath) {
    sockaddr_un address;
    if (!Address(socketPath, address))
        return -1;
    const int s = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
    // bind fails on an existing file. Removing it is sound only because the caller already holds
    // the lock.
    unlink(socketPath.c_str());
    if (bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(s);
        return -1;
    }
    return s;
}

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& folder, Outcome& outcome,
                                                    std::string& error) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string lockPath = folder + LOCK_NAME, socketPath = folder + SOCKET_NAME;
    const int file = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
        outcome = Outcome::Failed;
        error = "cannot open " + lockPath + ": " + std::strerror(errno);
        return nullptr;
    }
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int reason = errno;
        close(file);
        if (reason == EWOULDBLOCK) {
            outcome = Outcome::HeldElsewhere;
            CallToFront(socketPath);
        } else {
            outcome = Outcome::Failed;
            error = "cannot lock " + lockPath + ": " + std::strerror(reason);
        }
        return nullptr;
    }
    outcome = Outcome::Acquired;
    return std::unique_ptr<InstanceLock>(new InstanceLock(file, Listen(socketPath), socketPath));
}

InstanceLock::~InstanceLock() {
    // The socket file goes before the lock is released; otherwise the unlink could remove the one
    // a new holder has just bound.
    if (socket_ >= 0) {
        close(socket_);
        unlink(socketPath_.c_str());
    }
    close(lockFile_);  // releases the lock
}

bool InstanceLock::TakeCallToFront() {
    if (socket_ < 0)
        return false;
    bool called = false;
    char message[16];
    // Drains the queue, so several calls since the last poll give a single true.
    while (recv(socket_, message, sizeof message, MSG_DONTWAIT) > 0)
        called = called || message[0] == CALL_TO_FRONT;
    return called;
}

}  // namespace engine
