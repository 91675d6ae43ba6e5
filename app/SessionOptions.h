#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace GAME {

// The command line shared by plindo-sim and plindo.
struct SessionOptions {
    std::string dataDir;                // empty: the user's data folder
    std::optional<std::uint64_t> seed;  // none: from the clock
    std::optional<std::int64_t> clock;  // local wall clock at start; none: the real local time
    int screenWidth = 720;
    int screenHeight = 1280;
    bool screenGiven = false;
    std::string scene = "Splash";
    std::vector<std::pair<std::string, std::string>> settings;
    std::string logFile;  // empty: the data folder's log
    std::string script;   // empty: standard input (plindo-sim) / none (plindo)
    bool help = false;
    bool version = false;

    // Parses argv; on a bad command line returns none and says why in error.
    static std::optional<SessionOptions> Parse(int argc, char** argv, bool scriptOption,
                                               std::string& error);
    static std::string DefaultDataDir();
    // The options' lines of --help (the manual pages are made from them), with --script for the
    // program that takes one.
    static std::string OptionsHelp(bool scriptOption);
    // The command line of one of the programs: on --help (usage and options), --version or a bad
    // command line (usage) it answers itself and returns none with the status to exit with.
    static std::optional<SessionOptions> ForProgram(const char* program, const char* version,
                                                    const char* usage, int argc, char** argv,
                                                    bool scriptOption, int& exitStatus);
};

}  // namespace GAME
