#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace TROX::Analytics {

// The retention-day label ("RRD0", "RRD3", ...): whole days from the install date kept in the
// preference store to today, at most once a day.
class AnalyticRRD {
  public:
    static constexpr std::string_view InstallDateKey = "InstallDate";
    static constexpr std::string_view LastRRDCheckKey = "LastRRDCheck";

    // Nothing when today was already checked. A stored date that does not read as one counts as
    // absent.
    static std::optional<std::string> CalculateRetentionDay();
};

}  // namespace TROX::Analytics
