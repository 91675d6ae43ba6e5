#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace TROX {

// One parameter of an analytics event: a name and a text, 64-bit integer or double.
struct AnalyticsParameter {
    using Value = std::variant<std::string, std::int64_t, double>;
    std::string name;
    Value value;
};

}  // namespace TROX
