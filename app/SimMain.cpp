// plindo-sim: the game with no window, driven by a script (see docs/scripted-sessions.md).
#include <fstream>
#include <iostream>

#include "app/ScriptSession.h"
#include "app/SessionOptions.h"
#include "app/SimHost.h"

namespace {

constexpr const char* USAGE =
    "Usage: plindo-sim [OPTION]... [SCRIPT]\n"
    "Runs the game with no window: fixed 1/60 s frames, simulated clocks, the script's\n"
    "commands (from SCRIPT, or standard input), JSON dumps on standard output.\n";

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    const auto options = GAME::SessionOptions::ForProgram("plindo-sim", PLINDO_VERSION, USAGE, argc,
                                                          argv, false, status);
    // ForProgram has already printed the answer or the error; status is 0 for help and version, 2
    // for a bad command line.
    if (!options)
        return status;
    // Declared outside the if so that the stream lives until session.Run returns; it stays
    // unopened when commands come from standard input.
    std::ifstream file;
    if (!options->script.empty()) {
        file.open(options->script);
        // Checked before the host is built, so an unreadable script ends the program without
        // starting the game.
        if (!file) {
            std::cerr << "plindo-sim: cannot read the script " << options->script << "\n";
            return 2;
        }
    }
    GAME::SimHost host(*options);
    GAME::ScriptSession session(host, std::cout, std::cerr);
    return session.Run(options->script.empty() ? std::cin : file);
}
