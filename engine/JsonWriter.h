#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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
// ones), strings escaped. The pieces go straight into the string's room; Text cuts it to the
// text.
class JsonWriter {
  public:
    JsonWriter() = default;
    void Clear() {
        used_ = 0;
        first_ = true;
    }
    const std::string& Text() {
        out_.resize(used_);
        return out_;
    }

    template <JsonRecord R>
    const std::string& Write(const R& record) {
        Clear();
        WriteValue(record);
        return Text();
    }

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void Value(int value) { Value(static_cast<long long>(value)); }
    void Value(long long value);
    void Value(float value);
    void Value(double value);
    void Value(bool value);
    void Value(std::string_view value);
    void Value(const char* value) { Value(std::string_view(value)); }
    void Null();

    // A field of a record. Its key is one of the code's own literals, plain text that needs no
    // escaping and is copied unchecked; a number, a bool or a plain short string goes out with
    // its key in one piece.
    template <std::size_t N, class T>
    void operator()(const char (&key)[N], const T& value) {
        constexpr std::size_t KEY = N - 1;
        char* at = Room(KEY + 4 + SCALAR_ROOM);
        if (!first_)
            *at++ = ',';
        *at++ = '"';
        at = std::copy_n(key, KEY, at);
        *at++ = '"';
        *at++ = ':';
        if constexpr (std::is_arithmetic_v<T> ||
                      std::is_convertible_v<const T&, std::string_view>) {
            char* const keyEnd = at;
            if constexpr (std::is_arithmetic_v<T>)
                at = WriteScalar(at, value);
            else
                at = WriteScalar(at, std::string_view(value));
            if (at) {
                Advance(at);
                first_ = false;
                return;
            }
            at = keyEnd;
        }
        Advance(at);
        first_ = true;  // the value that follows takes no comma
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
    // Room for any number or plain string WriteScalar writes.
    static constexpr std::size_t SCALAR_ROOM = 66;
    // The value's text at `at`, its end returned; nullptr for a string that needs escaping or is
    // longer than the room.
    static char* WriteScalar(char* at, long long value);
    static char* WriteScalar(char* at, int value) { return WriteScalar(at, (long long)value); }
    // Not static: a float the same as the last one that needed the general search takes that
    // one's text (the eggs of one line of the field share their height).
    char* WriteScalar(char* at, float value);
    static char* WriteScalar(char* at, double value);
    static char* WriteScalar(char* at, bool value);
    static char* WriteScalar(char* at, std::string_view value);
    // At least n characters of room after the text, where the next piece is written in place;
    // Advance takes what was written up to end.
    char* Room(std::size_t n) {
        if (out_.size() - used_ < n)
            Grow(n);
        return out_.data() + used_;
    }
    void Advance(const char* end) { used_ = std::size_t(end - out_.data()); }
    void Grow(std::size_t n);
    void Put(char c) { *Room(1) = c, ++used_; }
    void Put(std::string_view text) {
        std::copy(text.begin(), text.end(), Room(text.size()));
        used_ += text.size();
    }
    void Separate();
    // Writes text as a string (a key when asKey) when it needs no escaping; false otherwise.
    bool AppendPlain(std::string_view text, bool asKey);

    std::string out_;  // the text, then room
    std::size_t used_ = 0;
    std::uint32_t lastFloatBits_ = 0;
    std::size_t lastFloatSize_ = 0;  // none yet
    char lastFloatText_[40];
    bool first_ = true;  // no value written yet at the current nesting level
};

}  // namespace engine
