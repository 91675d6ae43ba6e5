#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace TROX {

// Time stamps, random numbers and number formatting.
class Utils {
  public:
    // Local wall-clock seconds since 1970-01-01 00:00:00, truncated, as a 32-bit int.
    static int GetCurrentTimeStamp();
    // The same in milliseconds, with the fraction.
    static double GetCurrentTimeStampMilisecond();
    // Uniform in [min, max], both included; throws std::invalid_argument when max < min.
    static int GetRandomInt(int min, int max);
    static bool GetRandomBoolean();
    // The same from the presentation's own stream: for what only shows.
    static int GetCosmeticRandomInt(int min, int max);
    // 1234567 -> "1.234.567"; "0" for none or for text that is not a 32-bit integer.
    static std::string NumberWithCommas(std::optional<long long> x);
    static std::string NumberWithCommas(std::string_view x);
    // Digit groups of three, separated by "."; the sign stays in front.
    static std::string GroupThousands(std::string_view digits);
};

}  // namespace TROX
