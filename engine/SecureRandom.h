#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

// Unpredictable bytes for identities (the device id), from the system's secure source. A
// scripted session may replace the source with a seeded one so that its output replays exactly.
class SecureRandom {
  public:
    using Source = std::function<void(std::uint8_t*, std::size_t)>;

    void Fill(std::uint8_t* out, std::size_t count) const;
    void SetSource(Source source) { source_ = std::move(source); }

  private:
    Source source_;
};

}  // namespace engine
