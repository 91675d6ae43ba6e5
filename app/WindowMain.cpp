// plindo: the game in a desktop window (SDL2); with --script, a scripted session shown in it.
#include <chrono>
#include <clocale>
#include <cstring>
#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <iostream>

#include "app/ScriptSession.h"
#include "app/SessionOptions.h"
#include "app/WindowHost.h"
#include "engine/InstanceLock.h"

namespace {

// Taken before main runs, for the start-up time in the log.
const auto PROCESS_START = std::chrono::steady_clock::now();

constexpr const char* USAGE =
    "Usage: plindo [OPTION]...\n"
    "Plays the game in a window (F11: full screen). With --script, runs the script's commands\n"
    "as plindo-sim does (fixed 1/60 s frames, simulated clocks, JSON dumps on standard output,\n"
    "and screenshot FILE), shown in the window, which closes at the end of the script.\n";

}  // namespace

// X11's input method turns key presses into text in the locale's encoding; in the "C" locale it
// yields Latin-1 at most, and a typed "ứ" or an emoji was lost. Only character handling follows
// the locale (numbers and messages stay as they are).
void TypeInUtf8() {
    const char* chosen = std::setlocale(LC_CTYPE, "");
    const bool utf8 = chosen && (std::strstr(chosen, "UTF-8") || std::strstr(chosen, "utf8"));
    if (!utf8)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Textures come and go while playing (a counter's texts, sizes tweened past), each a block of
// tens of kilobytes. glibc raises its threshold for mapping blocks of their own once such a block
// is freed, and then serves them from the heap, where their holes keep the memory: a fixed
// threshold gives each one back as it goes.
void GiveBackLargeBlocks() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024);
#endif
}

int main(int argc, char** argv) {
    TypeInUtf8();
    GiveBackLargeBlocks();
    int status = 0;
    const auto options =
        GAME::SessionOptions::ForProgram("plindo", PLINDO_VERSION, USAGE, argc, argv, true, status);
    if (!options)
        return status;
    std::ifstream script;
    if (!options->script.empty()) {
        script.open(options->script);
        if (!script) {
            std::cerr << "plindo: cannot read the script " << options->script << "\n";
            return 2;
        }
    }
    std::string error;
    // Two copies on one data folder would play the same saved game twice, each writing over
    // the other's progress: the second one shows the first and leaves.
    engine::InstanceLock::Outcome lockOutcome;
    auto lock = engine::InstanceLock::Acquire(options->dataDir, lockOutcome, error);
    if (lockOutcome == engine::InstanceLock::Outcome::HeldElsewhere) {
        std::cerr << "plindo: the game is already running on " << options->dataDir
                  << "; its window is brought to the front\n";
        return 1;
    }
    if (!lock)
        std::cerr << "plindo: " << error << "; a second copy would not be noticed\n";
    auto host = GAME::WindowHost::Open(*options, PROCESS_START, error);
    if (!host) {
        std::cerr << "plindo: no display available (SDL: " << error
                  << "); run the game headless with plindo-sim\n";
        return 1;
    }
    host->KeepInstanceLock(std::move(lock));
    if (script.is_open()) {
        GAME::ScriptSession session(*host, std::cout, std::cerr);
        return session.Run(script);
    }
    host->Run();
    return 0;
}
