#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/JsonDocument.h"
#include "engine/JsonValue.h"
#include "engine/JsonWriter.h"

namespace engine {

// Reads a JSON record into its fields (declared once by the record's Fields): a missing or null
// key keeps the field's default, unknown keys are ignored, a value of the wrong type makes the
// whole record unreadable.
class JsonReader {
  public:
    template <JsonRecord R>
    static std::optional<R> Parse(std::string_view text) {
        auto document = JsonDocument::Parse(text);
        if (!document)
            return std::nullopt;
        R record{};
        if (!ReadValue(document->Root(), record))
            return std::nullopt;
        return record;
    }

    template <class T>
    void operator()(const char* key, T& field) {
        const JsonValue member = object_.Member(key);
        if (!member.Valid() || member.IsNull())
            return;
        if (!ReadValue(member, field))
            ok_ = false;
    }

  private:
    explicit JsonReader(JsonValue object) : object_(object) {}

    template <class T>
    static bool ReadValue(JsonValue value, T& out) {
        if constexpr (JsonRecord<T>) {
            if (!value.IsObject())
                return false;
            JsonReader reader(value);
            T::Fields(reader, out);
            return reader.ok_;
        } else {
            return value.Read(out);
        }
    }
    template <class T>
    static bool ReadValue(JsonValue value, std::vector<T>& out) {
        if (!value.IsArray())
            return false;
        out.clear();
        out.resize(value.Size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (!ReadValue(value.At(i), out[i]))
                return false;
        }
        return true;
    }
    template <class T>
    static bool ReadValue(JsonValue value, std::optional<T>& out) {
        T item{};
        if (!ReadValue(value, item))
            return false;
        out = std::move(item);
        return true;
    }

    JsonValue object_;
    bool ok_ = true;
};

}  // namespace engine
