/*
 * Reads the engine's clock and random sources and formats integers with dots between the
 * thousands. The text overload of NumberWithCommas goes through the numeric one, which ends in
 * GroupThousands, so both write a number the same way.
 */
#include "platform/Utils.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/Runtime.h"

namespace TROX {

int Utils::GetCurrentTimeStamp() {
    const double seconds = engine::Runtime::Current().GetClock().LocalWallSeconds();
    // The cast goes through 64 bits because converting a double straight to an int that cannot
    // hold it is undefined; past 2147483647 the last cast wraps to negative values.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(std::floor(seconds)));
}

double Utils::GetCurrentTimeStampMilisecond() {
    return engine::Runtime::Current().GetClock().LocalWallMilliseconds();
}

namespace {
int RandomIntFrom(engine::Random& random, int min, int max) {
    if (max < min)
        throw std::invalid_argument("min must be less than or equal to max");
    return random.RangeInclusive(min, max);
}
}  // namespace

int Utils::GetRandomInt(int min, int max) {
    // The rules draw from the game's seeded source, so that a seed replays a game.
    return RandomIntFrom(engine::Runtime::Current().GetRandom(), min, max);
}

int Utils::GetCosmeticRandomInt(int min, int max) {
    return RandomIntFrom(engine::Runtime::Current().GetCosmeticRandom(), min, max);
}

bool Utils::GetRandomBoolean() {
    // Draws from the same seeded source as GetRandomInt, so an added or removed call changes what
    // later draws return for the same seed.
    return engine::Runtime::Current().GetRandom().Value() > 0.5f;
}

std::string Utils::GroupThousands(std::string_view digits) {
    std::string sign;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        if (digits[0] == '-')
            sign = "-";
        digits.remove_prefix(1);
    }
    std::string out = sign;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: in "1234567" the dots go before index 1 (6 left) and
        // index 4 (3 left). The test i > 0 keeps "123" from starting with a dot.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += '.';
        out += digits[i];
    }
    return out;
}

std::string Utils::NumberWithCommas(std::optional<long long> x) {
    if (!x || *x < std::numeric_limits<std::int32_t>::min() ||
        *x > std::numeric_limits<std::int32_t>::max()) {
        return "0";
    }
    return GroupThousands(std::to_string(*x));
}

std::string Utils::NumberWithCommas(std::string_view x) {
    std::int32_t value = 0;
    std::string_view text = x;
    // from_chars takes a leading minus but no plus, so the plus is removed first.
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "12a" parses as 12 but stops before the "a", so
    // the result is "0".
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return "0";
    return NumberWithCommas(static_cast<long long>(value));
}

}  // namespace TROX
