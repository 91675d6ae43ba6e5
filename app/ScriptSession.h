#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace GAME {

class SessionHost;

// Runs the script language of scripted sessions: one command a line, '#' comments, blank lines
// skipped. A line that cannot run stops the session with "line N: what is wrong" on the error
// stream, and nothing after it runs.
class ScriptSession {
  public:
    static constexpr float FRAME = 1.0f / 60;

    ScriptSession(SessionHost& host, std::ostream& out, std::ostream& err)
        : host(host), out(out), err(err) {}

    // 0 when every line ran (or quit was reached), 2 otherwise.
    int Run(std::istream& script);
    // One line; false with the reason when it cannot run.
    bool RunLine(std::string_view line, std::string& error);
    bool Quit() const { return quit; }

  private:
    bool Frames(const std::vector<std::string_view>& words, std::string& error);
    bool Wait(const std::vector<std::string_view>& words, std::string& error);
    bool Clock(std::string_view rest, std::string& error);
    bool Pointer(std::string_view command, const std::vector<std::string_view>& words,
                 std::string& error);
    bool Shoot(const std::vector<std::string_view>& words, std::string& error);
    bool Bot(const std::vector<std::string_view>& words, std::string& error);
    bool Click(const std::vector<std::string_view>& words, std::string& error);
    bool Type(std::string_view text, std::string& error);
    bool App(const std::vector<std::string_view>& words, std::string& error);
    bool Pref(std::string_view rest, std::string& error);

    SessionHost& host;
    std::ostream& out;
    std::ostream& err;
    bool quit = false;
};

}  // namespace GAME
