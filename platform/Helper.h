#pragma once

#include <string>
#include <string_view>

namespace TROX {

// Older twins of some Utils operations, kept for the callers that use them.
class Helper {
  public:
    static int GetCurrentTimeStamp();
    static double GetCurrentTimeStampMilisecond();
    // Groups the digits before the first "." of the number's text (all of them for an integer).
    static std::string NumberWithCommas(std::string_view numberText);
    static std::string NumberWithCommas(long long number);
};

}  // namespace TROX
