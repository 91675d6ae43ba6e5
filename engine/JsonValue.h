#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A read-only view of one value of a parsed JSON document (see JsonDocument); valid as long as
// the document lives. A missing member is an invalid view.
class JsonValue {
  public:
    JsonValue() = default;

    bool Valid() const { return node_ != nullptr; }
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    JsonValue Member(std::string_view key) const;
    std::size_t Size() const;  // elements of an array
    JsonValue At(std::size_t index) const;

    // Each returns false, leaving the target as it was, when the value has another type.
    bool Read(int& out) const;
    bool Read(long long& out) const;
    bool Read(float& out) const;
    bool Read(double& out) const;
    bool Read(bool& out) const;
    bool Read(std::string& out) const;

  private:
    friend class JsonDocument;
    explicit JsonValue(const void* node) : node_(node) {}
    const void* node_ = nullptr;
};

}  // namespace engine
