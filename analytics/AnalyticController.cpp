#include "analytics/AnalyticController.h"

#include <utility>

#include "engine/Runtime.h"

namespace TROX {

void AnalyticController::LogEvent(std::string_view eventName) {
    if (engine::Runtime* runtime = engine::Runtime::CurrentOrNull())
        runtime->GetLog().Info("Firebase -----> event name: " + std::string(eventName));
    Record({std::string(eventName), {}});
}

void AnalyticController::LogEvent(std::string_view eventName, std::vector<Parameter> parameters) {
    Record({std::string(eventName), std::move(parameters)});
}

std::vector<AnalyticController::Event> AnalyticController::TakeJournal() {
    return std::exchange(journal, {});
}

void AnalyticController::Record(Event event) {
    if (journal.size() == JOURNAL_LIMIT)
        journal.erase(journal.begin());
    journal.push_back(std::move(event));
}

}  // namespace TROX
