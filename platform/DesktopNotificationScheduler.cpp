/*
 * Turns a schedule into a pair of systemd user unit files, a timer and the service it starts, and
 * shows immediate messages by running notify-send. Send writes both files and then has systemctl
 * load and restart the timer, while CancelChannel deletes them; the two meet on the same files
 * because UnitFolder and UnitName give the same path for the same channel id. Programs start
 * through Run, which keeps their process ids until ReapFinished collects them. RegisterChannel has
 * to come before Send for the channel's name and importance to reach the units.
 */
#include "platform/DesktopNotificationScheduler.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"

// POSIX leaves this declaration to the program; Run passes it on so that children get the game's
// own environment.
extern char** environ;

namespace TROX {

namespace {

constexpr const char* APP_NAME = "Plindo";

// An unset variable and an empty one both come back as "", since a std::string cannot be built
// from the null that getenv returns.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Walks the colon-separated folders and skips empty ones. For "/usr/bin:/bin" the first colon is
// at 8, so the next folder starts at 9; no further colon makes end the size, 13, and start becomes
// 14, which ends the loop.
bool OnPath(const std::string& program) {
    std::string path = Environment("PATH");
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find(':', start), path.size());
        const std::string folder = path.substr(start, end - start);
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

std::string TimeOfDay(std::int64_t localSeconds) {
    // The remainder keeps the sign of its operand, so times before 1970 are lifted by a day: -3600
    // becomes 82800, or 23:00:00. For 118800 the rest is 32400, or 09:00:00.
    std::int64_t rest = localSeconds % 86400;
    if (rest < 0)
        rest += 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(rest / 3600), int(rest / 60 % 60),
                  int(rest % 60));
    return text;
}

}  // namespace

DesktopNotificationScheduler::DesktopNotificationScheduler(engine::Log& log_) : log(log_) {}

DesktopNotificationScheduler::~DesktopNotificationScheduler() {
    // Collects only the children that have already finished, so closing does not wait for one that
    // is still running.
    ReapFinished();
}

std::string DesktopNotificationScheduler::UnitFolder() {
    std::string config = Environment("XDG_CONFIG_HOME");
    // An empty XDG_CONFIG_HOME counts as unset, and the folder falls back to .config under HOME.
    if (config.empty())
        config = Environment("HOME") + "/.config";
    return config + "/systemd/user";
}

// Backslash and quote are escaped for the quoted word, while '%' and '$' are doubled because
// systemd expands both in a command line. For example, 50% "off" becomes "50%% \"off\"".
std::string DesktopNotificationScheduler::QuoteForUnit(std::string_view word) {
    std::string quoted = "\"";
    for (char c : word) {
        switch (c) {
            case '\\':
                quoted += "\\\\";
                break;
            case '"':
                quoted += "\\\"";
                break;
            case '%':
                quoted += "%%";
                break;
            case '$':
                quoted += "$$";
                break;
            case '\n':
            case '\r':
                // A line break would end the ExecStart line in the middle of the word, so it
                // becomes a space.
                quoted += ' ';
                break;
            default:
                quoted += c;
        }
    }
    return quoted + "\"";
}

std::string DesktopNotificationScheduler::UnitName(std::string_view channelId) const {
    std::string name = "plindo-";
    // Anything but letters, digits and '-' becomes '_', so an id holding '/' or a space still
    // gives one plain file name: "a/b" gives "plindo-a_b". The cast matters because isalnum is
    // undefined for negative char values.
    for (char c : channelId)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
    return name;
}

bool DesktopNotificationScheduler::ServiceManagerReachable() {
    const std::string runtimeDir = Environment("XDG_RUNTIME_DIR");
    struct stat socket {};
    // Needs both the manager's socket in the runtime folder and systemctl on PATH. The test is
    // made afresh on each call; only the warning is limited to once.
    const bool reachable = !runtimeDir.empty() &&
                           stat((runtimeDir + "/systemd/private").c_str(), &socket) == 0 &&
                           OnPath("systemctl");
    if (!reachable && !unreachableReported) {
        unreachableReported = true;
        log.Warning(
            "Daily reminder: no user service manager is reachable (systemd --user); "
            "the reminder is not scheduled on this machine");
    }
    return reachable;
}

// Starts a program without waiting for it. The arguments must hold at least the program name, and
// the pointers in argv borrow their text, so the strings have to outlive the spawn call. Success
// here means only that the process was started; its exit status is not looked at.
void DesktopNotificationScheduler::Run(const std::vector<std::string>& arguments) {
    ReapFinished();
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The spawn call finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0)
        children.push_back(child);
    else
        log.Warning("Notifications: cannot run " + arguments.front());
}

void DesktopNotificationScheduler::ReapFinished() {
    std::erase_if(children, [](int child) {
        int status = 0;
        // With WNOHANG waitpid gives 0 while the child still runs, which keeps it in the list. Its
        // id (now reaped) or -1 (nothing to wait for) drops it.
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

void DesktopNotificationScheduler::RegisterChannel(const Channel& channel) {
    channels[channel.id] = channel;
}

void DesktopNotificationScheduler::CancelChannel(std::string_view channelId) {
    std::erase_if(scheduled, [channelId](const Scheduled& s) { return s.channel == channelId; });
    // The files go at once; the manager forgets the timer at its next reload. Nothing is run
    // here, so a schedule sent right after can never be overtaken by a late cancel.
    const std::string base = UnitFolder() + "/" + UnitName(channelId);
    // Files that are not there are no problem here: a channel that was never scheduled is
    // cancelled without effect.
    std::error_code ignored;
    std::filesystem::remove(base + ".timer", ignored);
    std::filesystem::remove(base + ".service", ignored);
}

void DesktopNotificationScheduler::Send(const Notification& notification,
                                        std::string_view channelId) {
    if (!ServiceManagerReachable())
        return;
    const std::string folder = UnitFolder();
    const std::string unit = UnitName(channelId);
    std::error_code error;
    // A failure here is not handled at once; the streams below then fail to open, and that is what
    // gets reported.
    std::filesystem::create_directories(folder, error);
    // An unregistered channel is still scheduled, with the description "Plindo reminder" and
    // normal urgency.
    const auto found = channels.find(channelId);
    const std::string description =
        found != channels.end() ? found->second.name : std::string(APP_NAME) + " reminder";
    std::ofstream service(folder + "/" + unit + ".service", std::ios::trunc);
    // The "--" ends the options, so a title that begins with a dash is still read as text. An
    // importance of 4 or more makes the message critical.
    service << "[Unit]\nDescription=" << APP_NAME << ": " << description << "\n\n[Service]\n"
            << "Type=oneshot\nExecStart=/usr/bin/env notify-send --app-name=" << APP_NAME
            << " --urgency="
            << (found != channels.end() && found->second.importance >= 4 ? "critical" : "normal")
            << " --icon=" << QuoteForUnit(notification.largeIcon) << " -- "
            << QuoteForUnit(notification.title) << ' ' << QuoteForUnit(notification.text) << '\n';
    // A daily repeat is a calendar time; the timer fires at the first fire time's time of day.
    std::ofstream timer(folder + "/" + unit + ".timer", std::ios::trunc);
    // Only the time of day of firstFire is used: 118800 gives "OnCalendar=*-*-* 09:00:00", which
    // fires every day.
    timer << "[Unit]\nDescription=" << APP_NAME << ": " << description << "\n\n[Timer]\n"
          << "OnCalendar=*-*-* " << TimeOfDay(notification.firstFire) << "\nUnit=" << unit
          << ".service\n\n[Install]\nWantedBy=timers.target\n";
    if (!service || !timer) {
        log.Error("Daily reminder: cannot write its units under " + folder);
        return;
    }
    // Closing flushes both files to disk before systemctl, which runs alongside the game, reads
    // them.
    service.close();
    timer.close();
    // The unit name goes as an argument of the shell, never into its script.
    // Restarting re-arms a timer that was already running with its new time.
    Run({"/bin/sh", "-c",
         "systemctl --user daemon-reload && systemctl --user enable \"$1\" && "
         "systemctl --user restart \"$1\"",
         "sh", unit + ".timer"});
    // Reached only once both units were written, so ScheduledNotifications leaves out schedules
    // that were given up above.
    scheduled.push_back({std::string(channelId), notification});
}

void DesktopNotificationScheduler::ShowNow(std::string_view title, std::string_view text) {
    if (!OnPath("notify-send")) {
        if (!notifierMissingReported) {
            notifierMissingReported = true;
            log.Warning(
                "Notifications: notify-send is not installed; messages show in the game "
                "only");
        }
        return;
    }
    // Title and text are separate arguments with no shell or unit file between, so they need no
    // quoting.
    Run({"notify-send", std::string("--app-name=") + APP_NAME, "--", std::string(title),
         std::string(text)});
}

}  // namespace TROX
