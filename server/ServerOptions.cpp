/*
 * Turns a command line into a ServerOptions that starts from its defaults. Parse walks the
 * arguments from left to right, settles an option's name and value and hands the pair to Set,
 * which checks and stores it, so a later use of an option replaces an earlier one. Problems found
 * here leave as std::invalid_argument with a message for the operator. Option names stand in
 * VALUE_OPTIONS, in Set and in the usage text, and the three have to agree.
 */
#include "server/ServerOptions.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <stdexcept>

#include "server/NumberText.h"

namespace server {

namespace {

// Returns the exception so that the throw stays visible at the caller. A typical message: bad
// --threads '0' (a whole number from 1 to 1024).
std::invalid_argument Bad(const std::string& name, const std::string& value,
                          const std::string& expected) {
    return std::invalid_argument("bad " + name + " '" + value + "' (" + expected + ")");
}

// Both limits are inclusive. Callers cast the result to narrower or unsigned types and rely on
// their limits to make it fit.
std::int64_t Number(const std::string& name, const std::string& value, std::int64_t minimum,
                    std::int64_t maximum) {
    auto number = NumberText::Parse(value, minimum, maximum);
    if (!number) {
        throw Bad(
            name, value,
            "a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum));
    }
    return *number;
}

// Game names become part of Redis keys and their hash tags, so they keep to a safe alphabet.
bool IsGameName(const std::string& name) {
    // The alphabet leaves out braces, so a name cannot end a hash tag early. The cast is needed
    // because isalnum is undefined for a negative char.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// The options that take a value; Parse lets no other name through to Set. A new one needs an entry
// here and its own branch in Set ahead of the final else, which would otherwise store it as the
// top cache time.
constexpr const char* VALUE_OPTIONS[] = {
    "--listen",          "--store",         "--base-path",  "--games",           "--top-size",
    "--time-zone",       "--rate-limit",    "--max-body",   "--threads",         "--top-cache-ms",
    "--max-connections", "--remote-config", "--push-token", "--analytics-report"};

}  // namespace

// The ranges in this text repeat the limits in Set, such as 1 to 1000 for --top-size, so a change
// to one needs the other.
std::string ServerOptions::Usage() {
    return "Usage: plindo-server [OPTIONS]\n"
           "Serves Plindo's online leaderboard over HTTP. The game's HOST setting is\n"
           "http://ADDR:PORT/id/ (the listen address followed by the base path).\n"
           "\n"
           "  --listen ADDR:PORT   address to listen on (default 127.0.0.1:8787; [::1]:PORT for\n"
           "                       IPv6; port 0 picks a free one)\n"
           "  --store URL          sqlite:PATH (default sqlite:plindo-leaderboard.sqlite) or\n"
           "                       redis://HOST[:PORT][/DB]\n"
           "  --base-path PATH     path before leaderboard/... (default /id/)\n"
           "  --games LIST         comma-separated game names accepted in game_name\n"
           "                       (default PLINDO)\n"
           "  --top-size N         entries in each top list, 1 to 1000 (default 50)\n"
           "  --time-zone ZONE     zone whose midnight starts a day: an IANA name such as\n"
           "                       Asia/Ho_Chi_Minh, or an offset such as +07:00 (default UTC)\n"
           "  --rate-limit N       writes a second per device and per client address, with a\n"
           "                       burst of N; 0 turns the limit off (default 5)\n"
           "  --max-body BYTES     largest request body accepted (default 4096)\n"
           "  --threads N          event loops, one thread each; idle connections hold none\n"
           "                       (default 4)\n"
           "  --max-connections N  open connections at most; more are closed at once\n"
           "                       (default 16384)\n"
           "  --top-cache-ms MS    how long top lists are served from memory; a write through\n"
           "                       this server refreshes them at once, writes through other\n"
           "                       servers show within MS; 0 turns it off (default 1000)\n"
           "  --remote-config FILE the remote configuration served at remote_config: a JSON\n"
           "                       object from key to value, read again when it changes\n"
           "  --push-token TOKEN   the operator's token for push/send (or the environment's\n"
           "                       PLINDO_PUSH_TOKEN); without one, sending is off\n"
           "  --analytics-report DAY\n"
           "                       print the analytics summary of DAY (YYYY-MM-DD) as a table\n"
           "                       and exit\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "\n"
           "Stops cleanly on SIGINT or SIGTERM once the requests in flight are answered.\n"
           "Exit status: 0 after a clean stop, 1 when the store or the address cannot be\n"
           "had, 2 for a bad command line.\n";
}

void ServerOptions::Set(const std::string& name, const std::string& value) {
    if (name == "--listen") {
        // Split at the last colon, as an IPv6 host has its own: "[::1]:8787" gives host "::1",
        // without its brackets, and port 8787. An empty host, as in ":8787", is refused.
        std::size_t colon = value.rfind(':');
        if (colon == std::string::npos || colon == 0)
            throw Bad(name, value, "use ADDR:PORT");
        host = value.substr(0, colon);
        if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
            host = host.substr(1, host.size() - 2);
        }
        port = static_cast<int>(Number(name, value.substr(colon + 1), 0, 65535));
    } else if (name == "--store") {
        store = StoreUrl::Parse(value);
    } else if (name == "--base-path") {
        // A lone "/" passes, being both the first and the last character.
        if (value.empty() || value.front() != '/' || value.back() != '/') {
            throw Bad(name, value, "it must start and end with '/'");
        }
        basePath = value;
    } else if (name == "--games") {
        // The list replaces the names held so far instead of adding to them.
        games.clear();
        // "A,B" gives "A" (start 0, end 1), then "B" (start 2, end 3), and start 4 ends the loop.
        // Because start may equal the size, an empty value or a trailing comma yields an empty
        // name, which IsGameName refuses.
        for (std::size_t start = 0; start <= value.size();) {
            std::size_t end = std::min(value.find(',', start), value.size());
            std::string game = value.substr(start, end - start);
            if (!IsGameName(game)) {
                throw Bad(name, value, "names of letters, digits, '_' and '-', comma-separated");
            }
            games.insert(game);
            start = end + 1;
        }
    } else if (name == "--top-size") {
        topSize = static_cast<std::size_t>(Number(name, value, 1, 1000));
    } else if (name == "--time-zone") {
        try {
            zone = TimeZone::Load(value);
        } catch (const std::invalid_argument& error) {
            // Thrown again with the option's name in front, as the zone's own error need not
            // mention it.
            throw std::invalid_argument("bad --time-zone: " + std::string(error.what()));
        }
    } else if (name == "--rate-limit") {
        rateLimit = static_cast<double>(Number(name, value, 0, 1000000));
    } else if (name == "--max-body") {
        maxBodyBytes = static_cast<std::size_t>(Number(name, value, 1, 1 << 20));
    } else if (name == "--threads") {
        threads = static_cast<std::size_t>(Number(name, value, 1, 1024));
    } else if (name == "--max-connections") {
        maxConnections = static_cast<std::size_t>(Number(name, value, 1, 1 << 20));
    } else if (name == "--remote-config") {
        remoteConfig = value;
    } else if (name == "--push-token") {
        if (value.empty())
            throw std::invalid_argument("--push-token must not be empty");
        pushToken = value;
    } else if (name == "--analytics-report") {
        analyticsReport = value;
    } else {
        // Reached for --top-cache-ms by elimination, which holds as long as VALUE_OPTIONS and the
        // branches above match.
        topCacheMilliseconds = Number(name, value, 0, 60000);
    }
}

ServerOptions ServerOptions::Parse(const std::vector<std::string>& arguments) {
    ServerOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on after the flag, so a bad option later in the line still throws.
            options.help = true;
            continue;
        }
        if (argument == "--version") {
            options.version = true;
            continue;
        }
        if (!argument.starts_with("--"))
            throw std::invalid_argument("unexpected argument " + argument);
        // Both "--name value" and "--name=value".
        std::size_t equals = argument.find('=');
        // The first '=' splits, so a value may hold more of them; without one, substr takes the
        // whole argument as the name.
        std::string name = argument.substr(0, equals);
        if (std::find(std::begin(VALUE_OPTIONS), std::end(VALUE_OPTIONS), name) ==
            std::end(VALUE_OPTIONS)) {
            throw std::invalid_argument("unknown option " + name);
        }
        if (equals != std::string::npos) {
            options.Set(name, argument.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            // Takes the next argument whatever it looks like: "--remote-config --help" sets the
            // file name to "--help" and shows no help. The increment keeps the loop from reading
            // the value as an option.
            options.Set(name, arguments[++i]);
        } else {
            throw std::invalid_argument("option " + name + " needs a value");
        }
    }
    return options;
}

}  // namespace server
