#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/JsonValue.h"

namespace engine {

// A parsed JSON text (nlohmann's ordered JSON inside).
class JsonDocument {
  public:
    // Arrays and objects nested deeper than this make a text unreadable.
    static constexpr std::size_t MAX_DEPTH = 64;

    // None when the text is not JSON or nests too deep.
    static std::optional<JsonDocument> Parse(std::string_view text);
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    JsonValue Root() const;

  private:
    struct Impl;
    explicit JsonDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
