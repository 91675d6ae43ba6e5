#include "engine/JsonWriter.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace engine {

void JsonWriter::Grow(std::size_t n) {
    // A kilobyte more at a time: the zero fill stays small, and the string's own growth moves
    // the memory only when the text outgrows every earlier one.
    out_.resize(std::max(used_ + n, out_.size() + 1024));
}

void JsonWriter::Separate() {
    if (!first_)
        Put(',');
    first_ = false;
}

void JsonWriter::BeginObject() {
    Separate();
    Put('{');
    first_ = true;
}

void JsonWriter::EndObject() {
    Put('}');
    first_ = false;
}

void JsonWriter::BeginArray() {
    Separate();
    Put('[');
    first_ = true;
}

void JsonWriter::EndArray() {
    Put(']');
    first_ = false;
}

void JsonWriter::Key(std::string_view key) {
    if (!AppendPlain(key, true)) {
        Value(key);
        Put(':');
    }
    first_ = true;  // the value that follows takes no comma
}

bool JsonWriter::AppendPlain(std::string_view text, bool asKey) {
    // Keys and most values are short and need no escaping: copied and checked in one pass into
    // the room, taken only when the text proves plain.
    char* at = Room(SCALAR_ROOM + 2);
    if (!first_)
        *at++ = ',';
    at = WriteScalar(at, text);
    if (!at)
        return false;
    if (asKey)
        *at++ = ':';
    first_ = false;
    Advance(at);
    return true;
}

char* JsonWriter::WriteScalar(char* at, std::string_view text) {
    if (text.size() + 2 > SCALAR_ROOM)
        return nullptr;
    *at++ = '"';
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\')
            return nullptr;
        *at++ = c;
    }
    *at++ = '"';
    return at;
}

char* JsonWriter::WriteScalar(char* at, long long value) {
    return std::to_chars(at, at + 24, value).ptr;
}

char* JsonWriter::WriteScalar(char* at, bool value) {
    const std::string_view text = value ? "true" : "false";
    return std::copy(text.begin(), text.end(), at);
}

namespace {

// Shortest text that reads back to the same value; whole numbers keep a ".0" so that they stay
// recognisable as floats. Writes at most 40 characters; says in `searched` whether it took the
// general search.
template <class F>
char* WriteFloating(char* at, F value, bool& searched) {
    searched = false;
    if (!std::isfinite(value)) {
        constexpr std::string_view NULL_TEXT = "null";
        return std::copy(NULL_TEXT.begin(), NULL_TEXT.end(), at);
    }
    // Whole and half values below 10000 (lattice places, most saved numbers) print as "k.0" and
    // "k.5": the shortest text, found without the general search. Zero keeps its sign below.
    const F magnitude = std::abs(value);
    if (magnitude < 10000 && magnitude != 0) {
        const F twice = magnitude * 2;
        if (twice == std::trunc(twice)) {
            const long long halves = static_cast<long long>(twice);
            if (value < 0)
                *at++ = '-';
            at = std::to_chars(at, at + 8, halves / 2).ptr;
            *at++ = '.';
            *at++ = halves % 2 ? '5' : '0';
            return at;
        }
    }
    searched = true;
    char* const start = at;
    at = std::to_chars(at, at + 38, value).ptr;
    // Only a whole value can lack both; the others skip the search.
    if (value == std::trunc(value) &&
        std::string_view(start, std::size_t(at - start)).find_first_of(".e") ==
            std::string_view::npos) {
        *at++ = '.';
        *at++ = '0';
    }
    return at;
}

}  // namespace

char* JsonWriter::WriteScalar(char* at, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    if (lastFloatSize_ > 0 && bits == lastFloatBits_)
        return std::copy_n(lastFloatText_, lastFloatSize_, at);
    bool searched = false;
    char* const end = WriteFloating(at, value, searched);
    if (searched) {  // only those are worth keeping
        lastFloatBits_ = bits;
        lastFloatSize_ = std::size_t(end - at);
        std::copy(at, end, lastFloatText_);
    }
    return end;
}

char* JsonWriter::WriteScalar(char* at, double value) {
    bool searched = false;
    return WriteFloating(at, value, searched);
}

void JsonWriter::Value(long long value) {
    Separate();
    Advance(WriteScalar(Room(SCALAR_ROOM), value));
}

void JsonWriter::Value(float value) {
    Separate();
    Advance(WriteScalar(Room(SCALAR_ROOM), value));
}

void JsonWriter::Value(double value) {
    Separate();
    Advance(WriteScalar(Room(SCALAR_ROOM), value));
}

void JsonWriter::Value(bool value) {
    Separate();
    Put(value ? "true" : "false");
}

void JsonWriter::Null() {
    Separate();
    Put("null");
}

void JsonWriter::Value(std::string_view value) {
    if (AppendPlain(value, false))
        return;
    Separate();
    Put('"');
    static constexpr char HEX[] = "0123456789abcdef";
    std::size_t run = 0;  // start of the stretch that needs no escaping
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        Put(value.substr(run, i - run));
        run = i + 1;
        switch (c) {
            case '"':
                Put("\\\"");
                break;
            case '\\':
                Put("\\\\");
                break;
            case '\n':
                Put("\\n");
                break;
            case '\r':
                Put("\\r");
                break;
            case '\t':
                Put("\\t");
                break;
            case '\b':
                Put("\\b");
                break;
            case '\f':
                Put("\\f");
                break;
            default:
                Put("\\u00");
                Put(HEX[c >> 4]);
                Put(HEX[c & 15]);
        }
    }
    Put(value.substr(run));
    Put('"');
}

}  // namespace engine
