#pragma once

#include <string>
#include <string_view>

namespace TROX {

// A bare wrapper over the preference store of the running game.
class PrefManager {
  public:
    static int GetInt(std::string_view key, int defVal = 0);
    static void SetInt(std::string_view key, int val);
    static float GetFloat(std::string_view key, float defVal = 0);
    static void SetFloat(std::string_view key, float val);
    static std::string GetString(std::string_view key, std::string_view def = {});
    static void SetString(std::string_view key, std::string_view val);
    static bool GetBool(std::string_view key, bool def = false);  // stored int 1 is true
    static void SetBool(std::string_view key, bool val);          // stored as int 1 or 0
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void Clear();
};

}  // namespace TROX
