#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessPlatform.h"
#include "support/GameSession.h"

namespace screens_test {

using nlohmann::json;
using testing_support::GameSession;

inline bool Has(const json& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

inline std::vector<std::string> EventNames(const json& dump) {
    std::vector<std::string> names;
    for (const json& event : dump["events"])
        names.push_back(event["name"]);
    return names;
}

inline engine::HeadlessPlatform& Platform(GameSession& game) {
    return dynamic_cast<engine::HeadlessPlatform&>(game.Runtime().GetPlatform());
}

inline GameSession::Options InMenu() {
    GameSession::Options options;
    options.startGame = false;
    return options;
}

// Every line of the debug log from the moment it is made. The lines are shared with the log's
// listener, which may outlive this (the runtime logs while it shuts down).
class LogLines {
  public:
    explicit LogLines(engine::Runtime& runtime) {
        runtime.GetLog().AddListener([lines = lines](engine::Log::Level, std::string_view line) {
            lines->emplace_back(line);
        });
    }
    int Count(std::string_view part) const {
        return int(std::count_if(lines->begin(), lines->end(), [part](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }
    void Clear() { lines->clear(); }

  private:
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
};

}  // namespace screens_test
