#pragma once

#include <string>
#include <string_view>

namespace TROX {

// Fetches the remote configuration once per run and copies every value into the settings
// facade (Common), which persists it. The chain: register the defaults, fetch (always asking the
// server), activate, apply. All 30 values are read before the first is written, and written in
// one main-thread step, so no reader ever sees half of a new set.
class RemoteConfigController {
  public:
    static inline bool Initialized = false;

    // Starts the chain; called once per run after the analytics dependency check succeeded.
    static void Setup();

    // The service's current value of the key as text, empty when it has none.
    static std::string GetValue(std::string_view key);
    // True exactly for "true" and "True"; the fallback when the text is empty.
    static bool GetBooleanValue(std::string_view key, bool defaultValue);
    // A 32-bit signed decimal (blanks around it and a sign allowed); the fallback when the text
    // is empty, does not parse or does not fit.
    static int GetIntValue(std::string_view key, int defaultValue);
    // A decimal number; the fallback when the text is empty or does not parse.
    static double GetDoubleValue(std::string_view key, double defaultValue);

  private:
    static void ApplyValues();
};

}  // namespace TROX
