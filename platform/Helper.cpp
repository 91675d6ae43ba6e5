/*
 * Forwards to Utils, adding only the split of a decimal number before its digits are grouped.
 */
#include "platform/Helper.h"

#include "platform/Utils.h"

namespace TROX {

int Helper::GetCurrentTimeStamp() {
    return Utils::GetCurrentTimeStamp();
}

double Helper::GetCurrentTimeStampMilisecond() {
    return Utils::GetCurrentTimeStampMilisecond();
}

std::string Helper::NumberWithCommas(std::string_view numberText) {
    const auto dot = numberText.find('.');
    if (dot == std::string_view::npos)
        return Utils::GroupThousands(numberText);
    // "1234567.891" is cut into "1234567", which is grouped, and ".891", which is put back
    // unchanged.
    return Utils::GroupThousands(numberText.substr(0, dot)) + std::string(numberText.substr(dot));
}

std::string Helper::NumberWithCommas(long long number) {
    return NumberWithCommas(std::to_string(number));
}

}  // namespace TROX
