#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sound {

// Rendered notes by a key naming the instrument and its settings: a tune strikes the same few
// notes hundreds of times, and synthesising each only once is most of its speed.
class NoteCache {
  public:
    const std::vector<float>& Get(const std::string& key,
                                  const std::function<std::vector<float>()>& render);

  private:
    std::map<std::string, std::vector<float>> notes_;
};

}  // namespace sound
