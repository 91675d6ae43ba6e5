/*
 * Does the whole run in the constructor: it merges the environment, spawns the program with its
 * output going to files in a temporary folder, polls until it ends or is killed, then reads the
 * files and removes them. With files instead of pipes, a program that prints a lot does not block
 * while the parent merely waits.
 */
#include "sdl/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

extern char** environ;

namespace sdl_test {

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ProgramRun::ProgramRun(const std::vector<std::string>& command, const Environment& environment,
                       int timeoutMilliseconds) {
    // Keyed by name, so a change replaces the inherited variable instead of adding a second entry.
    std::map<std::string, std::string> variables;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq)
            variables[std::string(*e, std::size_t(eq - *e))] = eq + 1;
    }
    for (const auto& [name, value] : environment) {
        if (value)
            variables[name] = *value;
        else
            variables.erase(name);
    }
    std::vector<std::string> entries;
    for (const auto& [name, value] : variables)
        entries.push_back(name + "=" + value);
    // These pointers borrow from entries and args, which must stay unchanged until the spawn. Both
    // lists end with a null pointer, and the command needs at least the program's name.
    std::vector<char*> envp, argv;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = command;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    char dir[] = "/tmp/plindo-run-XXXXXX";
    const std::string folder = mkdtemp(dir);
    const std::string outPath = folder + "/out", errPath = folder + "/err";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = -1;
    // The error comes back as the return value, not in errno. A bare program name is looked up in
    // PATH.
    const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned == 0) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
        int raw = 0;
        while (waitpid(pid, &raw, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                // This wait blocks until the killed child is reaped and fills raw with the signal,
                // so the status becomes 128 + 9 = 137.
                waitpid(pid, &raw, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    } else {
        // status_ keeps its -1 here, which no program that ran can give.
        err_ = std::string("cannot start ") + argv[0] + ": " + std::strerror(spawned);
    }
    out_ = Slurp(outPath);
    // Appended, so that the message of a failed start survives.
    err_ += Slurp(errPath);
    unlink(outPath.c_str());
    unlink(errPath.c_str());
    // Works only on an empty folder, so both files go first.
    rmdir(folder.c_str());
}

}  // namespace sdl_test
