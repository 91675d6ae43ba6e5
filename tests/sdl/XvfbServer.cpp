/*
 * Starts an Xvfb process for a test and stops it again with the object. The constructor returns
 * once the server has written its display number to a pipe, or with an error text and an empty
 * display name if that fails.
 */
#include "sdl/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <vector>

extern char** environ;

namespace sdl_test {

namespace {

constexpr int START_TIMEOUT_MS = 10000;

}  // namespace

XvfbServer::XvfbServer(int width, int height, const std::vector<std::string>& options) {
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "no pipe";
        return;
    }
    // The write end goes to Xvfb as descriptor 3, where it prints its display number once ready.
    // The read end is closed first: it may itself be descriptor 3.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addclose(&files, fds[0]);
    posix_spawn_file_actions_adddup2(&files, fds[1], 3);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // With -displayfd the server picks a free display number itself, so several can run side by
    // side.
    std::vector<std::string> args = {"Xvfb", "-displayfd", "3",         "-screen",
                                     "0",    screen,       "-nolisten", "tcp"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of args, which must stay unchanged until the spawn.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // With this copy closed, the read below sees the end of the pipe if Xvfb exits early, instead
    // of waiting out the whole timeout.
    close(fds[1]);
    if (spawned != 0) {
        pid_ = -1;
        error_ = std::string("cannot start Xvfb: ") + std::strerror(spawned);
        close(fds[0]);
        return;
    }
    std::string number;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(START_TIMEOUT_MS);
    // The number may come in pieces; the newline marks it as complete.
    while (number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0)
            break;
        char chunk[32];
        const ssize_t got = read(fds[0], chunk, sizeof chunk);
        if (got <= 0)
            break;
        number.append(chunk, std::size_t(got));
    }
    close(fds[0]);
    // The process id is kept here, so the destructor still stops a server that never answered.
    if (number.find('\n') == std::string::npos) {
        error_ = "Xvfb did not say its display number";
        return;
    }
    // "99" and a newline give ":99".
    display_ = ":" + number.substr(0, number.find('\n'));
}

XvfbServer::~XvfbServer() {
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Waiting collects the ended process, so no zombie is left and the server is gone when the
    // destructor returns.
    waitpid(pid_, &status, 0);
}

}  // namespace sdl_test
