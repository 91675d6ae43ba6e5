#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/JsonValue.h"

namespace engine {

// A parsed JSON text (nlohmann's ordered JSON inside).
class JsonDocument {
  public:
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
