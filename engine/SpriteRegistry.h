#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Names of the images the game draws, as small integer ids. Id 0 is "no image". The desktop
// backend paints each name into a texture; the headless backend needs only the names.
class SpriteRegistry {
  public:
    SpriteRegistry() { names_.emplace_back(); }

    int Id(std::string_view name);          // registers a new name
    int Find(std::string_view name) const;  // 0 when unknown
    const std::string& Name(int id) const;
    std::size_t Count() const { return names_.size(); }

  private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, int> ids_;
};

}  // namespace engine
