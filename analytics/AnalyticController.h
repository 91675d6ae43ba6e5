#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace TROX {

// The analytics facade the ad managers and the forms log their events through. No analytics
// service is linked into this build: every event goes to a journal, which scripted sessions
// print and empty with each dump.
class AnalyticController {
  public:
    using Value = std::variant<std::string, std::int64_t, double>;
    struct Parameter {
        std::string name;
        Value value;
    };
    struct Event {
        std::string name;
        std::vector<Parameter> parameters;
    };
    // A session that never dumps keeps only the latest events.
    static constexpr std::size_t JOURNAL_LIMIT = 256;

    // An event without parameters; also written to the debug log.
    static void LogEvent(std::string_view eventName);
    static void LogEvent(std::string_view eventName, std::vector<Parameter> parameters);
    // The events logged since the last call, oldest first.
    static std::vector<Event> TakeJournal();

  private:
    static void Record(Event event);

    static inline std::vector<Event> journal;
};

}  // namespace TROX
