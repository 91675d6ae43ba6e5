/*
 * Runs a script line by line: each line is split into words, and the first word picks the handler
 * that drives the hosted runtime. A handler returns false with its reason in `error`, and Run then
 * stops. Of the handlers here, frames, wait and bot call the host's Frame in a loop, while the
 * clock, pointer and app commands act at once and run no frame themselves. A script therefore puts
 * frames or wait after an input whose effect takes time to show.
 */
#include "app/ScriptSession.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "app/AdCommands.h"
#include "app/Bot.h"
#include "app/SessionDump.h"
#include "app/SessionHost.h"
#include "core/GameHint.h"
#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/TextInput.h"
#include "screens/Game.h"

namespace GAME {

namespace {

// Splits at runs of spaces and tabs. The words are views into `line`, so they are valid only as
// long as its text is. "  wait  1.5 " gives "wait" and "1.5", and a blank line gives an empty
// list.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t')
            ++j;
        // After trailing blanks both indexes stand at the end, and this test keeps an empty word
        // out.
        if (j > i)
            words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// What follows the first n words, spaces and '#' included.
std::string_view After(std::string_view line, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t w = 0; w < n; ++w) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
    }
    // Only one separator is dropped, so further blanks belong to the text: for "type  a" with n =
    // 1 the result is " a", with one space kept.
    if (i < line.size())
        ++i;  // the one separator
    // A line with no more than n words leaves i at the end, which gives an empty view.
    return line.substr(std::min(i, line.size()));
}

// Accepts the text only if the whole of it is a number in range for T, so "", "12x" and an
// overflowing value fail. Use `out` only after true: "12x" has already written 12 to it.
template <class T>
bool Number(std::string_view text, T& out) {
    // from_chars does not take a leading plus sign, so it is cut off first.
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    // from_chars also reads "inf" and "nan" for floating types, which the isfinite test below
    // turns down.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() &&
           (!std::is_floating_point_v<T> || std::isfinite(double(out)));
}

// Script pixels have their origin at the top-left corner; the engine's at the bottom-left.
engine::Vec2 ScreenPoint(engine::Runtime& runtime, float x, float y) {
    // With a screen 1000 pixels high, a script y of 100 becomes 900; x stays as it is.
    return {x, float(runtime.GetCamera().ScreenHeight()) - y};
}

}  // namespace

// Line numbers in messages start at 1 and count blank and comment lines too. `quit` is tested
// before the next line is read, so the lines after a quit command are left unread.
int ScriptSession::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (!quit && std::getline(script, line)) {
        ++number;
        // getline removes only the line feed. In a script with CRLF line ends the carriage return
        // would otherwise stick to the last word, and "quit" would be an unknown command.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string error;
        if (!RunLine(line, error)) {
            err << "line " << number << ": " << error << std::endl;
            return 2;
        }
    }
    return 0;
}

bool ScriptSession::RunLine(std::string_view line, std::string& error) {
    const auto words = Words(line);
    // Only a '#' that opens the first word makes a comment. In "type #1" it is part of the text,
    // and "frames 3 # go" fails for having too many words.
    if (words.empty() || words[0][0] == '#')
        return true;
    const std::string_view command = words[0];
    engine::Runtime& runtime = host.GetRuntime();
    if (command == "frames")
        return Frames(words, error);
    if (command == "wait")
        return Wait(words, error);
    // Commands whose argument may hold spaces get the raw rest of the line from After; the others
    // get the split words.
    if (command == "clock")
        return Clock(After(line, 1), error);
    if (command == "down" || command == "drag" || command == "up" || command == "exit") {
        return Pointer(command, words, error);
    }
    if (command == "shoot")
        return Shoot(words, error);
    if (command == "bot")
        return Bot(words, error);
    if (command == "click")
        return Click(words, error);
    if (command == "type")
        return Type(After(line, 1), error);
    if (command == "back") {
        // The comma operator sets the reason first and then yields false, so one statement does
        // both. The handlers below use the same form.
        if (words.size() != 1)
            return error = "back takes nothing after it", false;
        runtime.Input().Back();
        return true;
    }
    if (command == "app")
        return App(words, error);
    if (command == "pref")
        return Pref(After(line, 1), error);
    if (command == "ad")
        return AdCommands::Run(runtime, words, error);
    if (command == "dump") {
        if (words.size() != 1)
            return error = "dump takes nothing after it", false;
        // One dump is one line, flushed at once so that a program reading the output can act on it
        // before the session ends.
        out << SessionDump::Take(runtime, host.Seed()) << '\n' << std::flush;
        return true;
    }
    if (command == "screenshot") {
        const std::string_view file = After(line, 1);
        if (file.empty())
            return error = "screenshot needs a FILE", false;
        return host.Screenshot(std::string(file), error);
    }
    if (command == "quit") {
        // Quitting counts as success, so Run returns 0.
        quit = true;
        return true;
    }
    error = "unknown command \"" + std::string(command) + "\"";
    return false;
}

// A count of 0 is valid and runs nothing. Without DT each frame lasts FRAME seconds.
bool ScriptSession::Frames(const std::vector<std::string_view>& words, std::string& error) {
    int count = 0;
    float dt = FRAME;
    if (words.size() < 2 || words.size() > 3 || !Number(words[1], count) || count < 0) {
        return error = "frames wants N [DT]: a count of 0 or more and an optional step", false;
    }
    // Number has already refused NaN, which would pass both range comparisons.
    if (words.size() == 3 && (!Number(words[2], dt) || dt <= 0 || dt > 10)) {
        return error = "frames: DT is seconds above 0 and at most 10", false;
    }
    for (int i = 0; i < count; ++i)
        host.Frame(dt);
    return true;
}

// Runs whole frames until the running time reaches the target, so it can overshoot by part of a
// frame. If each frame adds 1/60 s, "wait 0.04" takes three frames, or 0.05 s. The loop relies on
// Frame moving the running clock forward.
bool ScriptSession::Wait(const std::vector<std::string_view>& words, std::string& error) {
    double seconds = 0;
    if (words.size() != 2 || !Number(words[1], seconds) || seconds < 0) {
        return error = "wait wants S: seconds of frame time, 0 or more", false;
    }
    const engine::Clock& clock = host.GetRuntime().GetClock();
    const std::int64_t until = clock.RunningNanoseconds() + engine::Clock::ToNanoseconds(seconds);
    while (clock.RunningNanoseconds() < until)
        host.Frame(FRAME);
    return true;
}

// Takes either a signed shift in seconds or a quoted date and time, and applies it to the local
// wall clock. The waits in Wait and Bot are measured in running time instead.
bool ScriptSession::Clock(std::string_view rest, std::string& error) {
    engine::Clock& clock = host.GetRuntime().GetClock();
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        double seconds = 0;
        // The plus sign is cut off, but a minus stays because it is part of the number: "-60"
        // moves the clock by -60.
        if (!Number(rest[0] == '+' ? rest.substr(1) : rest, seconds)) {
            return error = "clock +S wants seconds, e.g. clock +3600", false;
        }
        clock.MoveLocalWall(seconds);
        return true;
    }
    // The length test keeps a lone quote mark from counting as both the opening and the closing
    // one. A date that does not parse falls through to the usage message.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
        if (const auto when = engine::Clock::ParseLocalDateTime(rest.substr(1, rest.size() - 2))) {
            clock.SetLocalWallSeconds(*when);
            return true;
        }
    }
    return error = "clock wants +S or \"YYYY-MM-DD HH:MM:SS\"", false;
}

// All four commands act as pointer 0, so a script plays a single finger. Its gesture is built from
// separate lines, with frames between them as needed.
bool ScriptSession::Pointer(std::string_view command, const std::vector<std::string_view>& words,
                            std::string& error) {
    float x = 0, y = 0;
    if (words.size() != 3 || !Number(words[1], x) || !Number(words[2], y)) {
        return error = std::string(command) + " wants X Y in screen pixels", false;
    }
    engine::Runtime& runtime = host.GetRuntime();
    const engine::Vec2 at = ScreenPoint(runtime, x, y);
    engine::InputRouter& input = runtime.Input();
    if (command == "down")
        input.PointerDown(0, at);
    else if (command == "drag")
        input.PointerDrag(0, at);
    else if (command == "up")
        input.PointerUp(0, at);
    else
        input.PointerExit(0, at);
    return true;
}

bool ScriptSession::Shoot(const std::vector<std::string_view>& words, std::string& error) {
    float angle = 0;
    if (words.size() != 2 || !Number(words[1], angle)) {
        return error = "shoot wants A: degrees, 0 up, positive to the right", false;
    }
    // The qualified name is needed because a plain `Bot` inside this class finds the member
    // function, not the class.
    if (GAME::Bot::PressAimArea(host.GetRuntime(), angle, error))
        return true;
    error = "shoot: " + error;
    return false;
}

bool ScriptSession::Bot(const std::vector<std::string_view>& words, std::string& error) {
    int shots = 0;
    if (words.size() != 2 || !Number(words[1], shots) || shots < 0) {
        return error = "bot wants N: the number of shots to take", false;
    }
    engine::Runtime& runtime = host.GetRuntime();
    // Each link of this chain may be null, and the single test below covers them all.
    engine::Scene* scene = runtime.ActiveScene();
    Game* game = scene ? scene->FindComponent<Game>(false) : nullptr;
    GameManager* manager = game ? game->gameManager : nullptr;
    if (!manager || !manager->IsInitSuccess()) {
        return error = "bot: the game scene is not running", false;
    }
    GAME::Bot player(*manager);
    const engine::Clock& clock = runtime.GetClock();
    // The bot gives up waiting once no shot has been possible for this long (the game is over,
    // or a form covers the game).
    constexpr std::int64_t PATIENCE = 30'000'000'000;
    // Time without a shot is counted from here and restarts with each shot. PATIENCE is in
    // nanoseconds of running time, so it stands for 30 s.
    std::int64_t lastProgress = clock.RunningNanoseconds();
    int taken = 0;
    while (taken < shots) {
        // A shot is tried before any frame runs, so one that is already possible is taken at once.
        if (player.TakeShotIfReady()) {
            ++taken;
            lastProgress = clock.RunningNanoseconds();
        } else if (taken == 0 && !manager->gameHint->GetNode().ActiveInTree()) {
            // This fails at once only before the first shot. Later a hidden hint just counts as
            // waiting, until PATIENCE runs out.
            return error = "bot: the game screen is not showing", false;
        } else if (clock.RunningNanoseconds() - lastProgress > PATIENCE) {
            // Ends the command early with the shots taken so far: "bot 10" that got 4 shots still
            // succeeds.
            break;
        }
        // Also runs after a taken shot, the last one included, so the game moves on before the bot
        // is asked again.
        host.Frame(FRAME);
    }
    // Shots that stop coming once the game is over end the line; none at all is a line that
    // could not run.
    if (shots > 0 && taken == 0)
        return error = "bot: no shot could be taken for 30 s", false;
    return true;
}

// N counts from 0 among the matching buttons in the order of the tree walk, and is 0 when left
// out. A button matches when it is enabled in the active tree, interactable and bound to HANDLER.
bool ScriptSession::Click(const std::vector<std::string_view>& words, std::string& error) {
    int index = 0;
    if (words.size() < 2 || words.size() > 3 ||
        (words.size() == 3 && (!Number(words[2], index) || index < 0))) {
        return error = "click wants HANDLER [N]", false;
    }
    engine::Scene* scene = host.GetRuntime().ActiveScene();
    std::vector<engine::Button*> found;
    if (scene) {
        scene->Walk(
            [&](engine::Node* node) {
                for (const auto& component : node->Components()) {
                    auto* button = dynamic_cast<engine::Button*>(component.get());
                    if (button && button->IsEnabledInActiveTree() && button->Interactable() &&
                        button->Handler() == words[1]) {
                        found.push_back(button);
                    }
                }
            },
            true);
    }
    if (found.empty()) {
        return error = "click: no active button is bound to " + std::string(words[1]), false;
    }
    // With two matches the valid values of N are 0 and 1, so 2 ends up here.
    if (std::size_t(index) >= found.size()) {
        return error = "click: only " + std::to_string(found.size()) +
                       " active buttons are bound to " + std::string(words[1]),
               false;
    }
    // The click comes after the walk has finished, so a handler that adds or removes nodes cannot
    // disturb the walk.
    found[std::size_t(index)]->Click();
    return true;
}

// Writes to the focused input, or without a focus to the only one showing. `text` is passed as the
// whole content, so a bare "type" sets an empty text.
bool ScriptSession::Type(std::string_view text, std::string& error) {
    engine::Runtime& runtime = host.GetRuntime();
    engine::TextInput* input = runtime.Input().Focus();
    if (!input && runtime.ActiveScene()) {
        int visible = 0;
        runtime.ActiveScene()->Walk(
            [&](engine::Node* node) {
                if (auto* candidate = node->FindComponent<engine::TextInput>();
                    candidate && candidate->IsEnabledInActiveTree()) {
                    // The last input found is kept, which is harmless because more than one is
                    // refused below.
                    input = candidate;
                    ++visible;
                }
            },
            true);
        if (visible > 1)
            return error = "type: several text inputs show and none has the focus", false;
    }
    if (!input)
        return error = "type: no text input is showing", false;
    input->SetText(text);
    return true;
}

bool ScriptSession::App(const std::vector<std::string_view>& words, std::string& error) {
    if (words.size() != 2 || (words[1] != "pause" && words[1] != "resume")) {
        return error = "app wants pause or resume", false;
    }
    host.GetRuntime().SetApplicationPaused(words[1] == "pause");
    return true;
}

// A command with the wrong number of words for its form, such as "clear" with a word after it,
// falls through to the usage message.
bool ScriptSession::Pref(std::string_view rest, std::string& error) {
    const auto words = Words(rest);
    engine::PrefStore& prefs = host.GetRuntime().Prefs();
    if (words.size() == 1 && words[0] == "clear") {
        prefs.DeleteAll();
        return true;
    }
    if (words.size() == 2 && words[0] == "del") {
        prefs.DeleteKey(words[1]);
        return true;
    }
    if (words.size() >= 3 && words[0] == "set") {
        const std::string_view key = words[1], kind = words[2];
        // Skips "set", the key and the kind, and keeps the value's own spaces: "set k string a  b"
        // stores "a  b". With nothing after the kind the string is empty.
        const std::string_view value = After(rest, 3);
        if (kind == "string") {
            prefs.SetString(key, value);
            return true;
        }
        if (kind == "int") {
            int v = 0;
            // Numbers need exactly one word as value, unlike strings.
            if (words.size() != 4 || !Number(words[3], v))
                return error = "pref set: not an int", false;
            prefs.SetInt(key, v);
            return true;
        }
        if (kind == "float") {
            float v = 0;
            if (words.size() != 4 || !Number(words[3], v))
                return error = "pref set: not a float", false;
            prefs.SetFloat(key, v);
            return true;
        }
        return error = "pref set KEY wants int, float or string", false;
    }
    return error = "pref wants set KEY int|float|string VALUE, del KEY or clear", false;
}

}  // namespace GAME
