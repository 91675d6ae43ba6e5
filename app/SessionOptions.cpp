/*
 * Turns a command line into a SessionOptions value or a reason for refusing it. ForProgram is the
 * layer a main function calls: it runs Parse, prints the error, help or version itself, and hands
 * options back only when the program should go on. Parse walks the arguments once from left to
 * right, so a repeated single-valued option keeps its last value. The scriptOption flag decides
 * whether a script comes through --script or as a bare argument, and ForProgram passes the same
 * flag to the parser and the help text.
 */
#include "app/SessionOptions.h"

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "engine/Clock.h"

namespace GAME {

namespace {

// Splits at the first x, and both halves must pass the range check. "720x1280" gives 720 and 1280;
// "720x1280x2" fails because its second half, "1280x2", is not read to the end. On failure w may
// already be overwritten, which does no harm as Parse then drops the options.
bool ParseScreen(std::string_view text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    auto number = [](std::string_view s, int& out) {
        // from_chars stops at the first character that is not a digit and reports success, so
        // comparing end with the end of the text is what refuses "720px".
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
        return error == std::errc() && end == s.data() + s.size() && out >= 64 && out <= 16384;
    };
    return number(text.substr(0, x), w) && number(text.substr(x + 1), h);
}

}  // namespace

std::optional<SessionOptions> SessionOptions::ForProgram(const char* program, const char* version,
                                                         const char* usage, int argc, char** argv,
                                                         bool scriptOption, int& exitStatus) {
    std::string error;
    auto options = Parse(argc, argv, scriptOption, error);
    // Help and version leave this 0; a bad command line changes it to 2.
    exitStatus = 0;
    if (!options) {
        std::cerr << program << ": " << error << "\n" << usage;
        exitStatus = 2;
    } else if (options->help) {
        // With both --help and --version given, only the help is printed.
        std::cout << usage << "\n" << OptionsHelp(scriptOption);
    } else if (options->version) {
        std::cout << program << " " << version << "\n";
    } else {
        return options;
    }
    return std::nullopt;
}

std::string SessionOptions::OptionsHelp(bool scriptOption) {
    std::string help =
        "Options:\n"
        "  --data-dir DIR       folder of the preferences, the saved game and the log\n"
        "                       (default $PLINDO_DATA_DIR, else $XDG_DATA_HOME/plindo, else\n"
        "                       ~/.local/share/plindo)\n"
        "  --seed N             seed of the game's random numbers (default: from the clock)\n"
        "  --clock \"YYYY-MM-DD HH:MM:SS\"\n"
        "                       the local wall clock at start, which then runs with the\n"
        "                       frames (default: the real local time)\n"
        "  --screen WxH         screen size in pixels (default 720x1280; in a window, a size\n"
        "                       that fits the display)\n"
        "  --scene Splash|Game  first scene; Game skips the splash screen (default Splash)\n"
        "  --set NAME=VALUE     a build or deployment setting by name, such as\n"
        "                       HOST=http://127.0.0.1:8787/id/ (the leaderboard server)\n"
        "  --log FILE           where the log lines go (default plindo.log in the data folder)\n";
    if (scriptOption) {
        help += "  --script FILE        run the commands of FILE in the window, then close it\n";
    }
    help +=
        "  --help               show this help and exit\n"
        "  --version            show the version and exit\n";
    return help;
}

std::string SessionOptions::DefaultDataDir() {
    // A variable that is set but empty counts as unset. This one is used exactly as given, while
    // XDG_DATA_HOME gets "/plindo" appended.
    if (const char* own = std::getenv("PLINDO_DATA_DIR"); own && *own)
        return own;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/plindo";
    }
    const char* home = std::getenv("HOME");
    // Without a home folder the path becomes relative to the working directory:
    // "./.local/share/plindo".
    return std::string(home && *home ? home : ".") + "/.local/share/plindo";
}

std::optional<SessionOptions> SessionOptions::Parse(int argc, char** argv, bool scriptOption,
                                                    std::string& error) {
    SessionOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Fetches the argument after the current option and moves i onto it, so the loop does not
        // read the value as an option. The value is taken even if it starts with a dash: "--log
        // --help" logs to a file named "--help".
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later on the line still wins and gives
            // an error instead of the help.
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--data-dir") {
            if (!value(v))
                return std::nullopt;
            options.dataDir = v;
        } else if (arg == "--seed") {
            if (!value(v))
                return std::nullopt;
            std::uint64_t seed = 0;
            // With an unsigned target a minus sign is refused, and a number above 64 bits comes
            // back as an error instead of wrapping round.
            const auto [end, bad] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (bad != std::errc() || end != v.data() + v.size()) {
                error = "--seed wants a whole number, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--clock") {
            if (!value(v))
                return std::nullopt;
            options.clock = engine::Clock::ParseLocalDateTime(v);
            if (!options.clock) {
                error = "--clock wants \"YYYY-MM-DD HH:MM:SS\", not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (arg == "--screen") {
            if (!value(v))
                return std::nullopt;
            if (!ParseScreen(v, options.screenWidth, options.screenHeight)) {
                error =
                    "--screen wants WxH in pixels (e.g. 720x1280), not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            // Tells an explicit 720x1280 from the default of the same size.
            options.screenGiven = true;
        } else if (arg == "--scene") {
            if (!value(v))
                return std::nullopt;
            if (v != "Splash" && v != "Game") {
                error = "--scene is Splash or Game, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            options.scene = v;
        } else if (arg == "--set") {
            if (!value(v))
                return std::nullopt;
            // Only the first equals sign splits, so a value may contain more of them. An empty
            // value is accepted, an empty name is not, and repeated names are all kept in their
            // order.
            const auto eq = v.find('=');
            if (eq == std::string_view::npos || eq == 0) {
                error = "--set wants NAME=VALUE, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            options.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (arg == "--log") {
            if (!value(v))
                return std::nullopt;
            options.logFile = v;
        } else if (scriptOption && arg == "--script") {
            if (!value(v))
                return std::nullopt;
            options.script = v;
        } else if (!scriptOption && !arg.empty() && arg[0] != '-' && options.script.empty()) {
            // Only the first bare argument lands here: once script is set, a second one falls
            // through to the unknown option error.
            options.script = arg;
        } else {
            error = "unknown option \"" + std::string(arg) + "\" (see --help)";
            return std::nullopt;
        }
    }
    // Checked after the loop, so an empty --data-dir value also gets the default folder.
    if (options.dataDir.empty())
        options.dataDir = DefaultDataDir();
    return options;
}

}  // namespace GAME
