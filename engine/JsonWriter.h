#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A record that lists its fields once, in declaration order, for both writing and reading:
//   template <class V, class Self> static void Fields(V& v, Self& self) { v("x", self.x); ... }
template <class T>
concept JsonRecord = requires(T& record) {
    {T::Fields(std::declval<struct JsonFieldProbe&>(), record)};
};

struct JsonFieldProbe {
    template <class T>
    void operator()(const char*, T&) {}
};

// Writes compact JSON into a string it keeps, so that writing the same shape again reuses the
// memory: keys in the order given, floats as shortest round-trip numbers ("457.0" style for whole
// ones), strings escaped.
class JsonWriter {
  public:
    JsonWriter() = default;
    void Clear() {
        out_.clear();
        first_ = true;
    }
    const std::string& Text() const { return out_; }

    template <JsonRecord R>
    const std::string& Write(const R& record) {
        Clear();
        WriteValue(record);
        return out_;
    }

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void Value(int value);
    void Value(long long value);
    void Value(float value);
    void Value(double value);
    void Value(bool value);
    void Value(std::string_view value);
    void Value(const char* value) { Value(std::string_view(value)); }
    void Null();

    template <class T>
    void operator()(const char* key, const T& value) {
        Key(key);
        WriteValue(value);
    }

  private:
    template <class T>
    void WriteValue(const T& value) {
        if constexpr (JsonRecord<T>) {
            BeginObject();
            T::Fields(*this, value);
            EndObject();
        } else {
            Value(value);
        }
    }
    template <class T>
    void WriteValue(const std::vector<T>& list) {
        BeginArray();
        for (const T& item : list)
            WriteValue(item);
        EndArray();
    }
    template <class T>
    void WriteValue(const std::optional<T>& maybe) {
        if (maybe)
            WriteValue(*maybe);
        else
            Null();
    }
    void Separate();
    // Writes text as a string (a key when asKey) when it needs no escaping; false otherwise.
    bool AppendPlain(std::string_view text, bool asKey);

    std::string out_;
    bool first_ = true;  // no value written yet at the current nesting level
};

}  // namespace engine
