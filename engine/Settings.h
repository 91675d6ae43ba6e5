#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// Build and deployment settings by name (the leaderboard URL, the store page, ad identifiers...):
// the game declares each with its built-in value; the command line, the environment or a
// config file may override it.
class Settings {
  public:
    void Declare(std::string_view name, std::string_view builtIn);
    void Set(std::string_view name, std::string_view value);
    bool Has(std::string_view name) const;
    std::string Get(std::string_view name) const;
    const std::map<std::string, std::string, std::less<>>& All() const { return values_; }

  private:
    std::map<std::string, std::string, std::less<>> values_;
    std::map<std::string, std::string, std::less<>> overrides_;
};

}  // namespace engine
