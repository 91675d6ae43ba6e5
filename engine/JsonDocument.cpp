/*
 * Turns JSON text into a tree that callers walk through small views. Parse feeds nlohmann's event
 * parser into a builder that counts nesting and keeps the finished tree on the heap. Root hands
 * out the first view, Member and At step from one view to the next, and the Read overloads check
 * the type before copying a value out. A view is a bare pointer into the tree, so it owns nothing;
 * it survives a move of the document, whose tree stays where it is, but not its destruction.
 */
#include "engine/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {

namespace {
using Json = nlohmann::ordered_json;
// Undoes the type erasure that keeps nlohmann out of the headers. The pointer must be non-null, so
// callers test node_ first.
const Json& Node(const void* p) {
    return *static_cast<const Json*>(p);
}

// nlohmann's own document builder, stopped as soon as the text nests deeper than the limit:
// every record the game reads is a few levels deep, and a deeply nested text would otherwise be
// built (and copied, and torn down) at a cost that grows with its depth until the stack ends.
class DepthLimitedBuilder {
  public:
    // The false turns exceptions off in the inner builder: a syntax error then comes back as a
    // false result from the parser, which Parse turns into nullopt.
    explicit DepthLimitedBuilder(Json& root) : builder_(root, false) {}

    bool null() { return builder_.null(); }
    bool boolean(bool value) { return builder_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return builder_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return builder_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return builder_.number_float(value, text);
    }
    bool string(Json::string_t& value) { return builder_.string(value); }
    bool binary(Json::binary_t& value) { return builder_.binary(value); }
    bool key(Json::string_t& value) { return builder_.key(value); }
    // Enter runs first, so a container beyond the limit is never built; the false it returns makes
    // the parser stop at once.
    bool start_object(std::size_t size) { return Enter() && builder_.start_object(size); }
    bool end_object() { return Leave() && builder_.end_object(); }
    bool start_array(std::size_t size) { return Enter() && builder_.start_array(size); }
    bool end_array() { return Leave() && builder_.end_array(); }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        return builder_.parse_error(position, token, error);
    }
    bool TooDeep() const { return tooDeep_; }

  private:
    bool Enter() {
        // The outermost container counts as depth 1: with a limit of 64 the 64th nested opening
        // passes and the 65th sets the flag. The parse ends there, so no later call resets it.
        tooDeep_ = ++depth_ > JsonDocument::MAX_DEPTH;
        return !tooDeep_;
    }
    bool Leave() {
        --depth_;
        // True in every case, so that the result of end_object or end_array is the inner builder's
        // own.
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> builder_;
    std::size_t depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

struct JsonDocument::Impl {
    Json root;
};

JsonDocument::JsonDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here and not in the header, because the unique_ptr can destroy an Impl only where that
// type is complete.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text) {
    auto impl = std::make_unique<Impl>();
    DepthLimitedBuilder builder(impl->root);
    // The parser also refuses text left over after the first complete value, so "1 2" gives
    // nullopt.
    if (!Json::sax_parse(text.begin(), text.end(), &builder) || builder.TooDeep() ||
        impl->root.is_discarded()) {
        return std::nullopt;
    }
    return JsonDocument(std::move(impl));
}

// Not to be called on a document that has been moved from, as its impl_ is null.
JsonValue JsonDocument::Root() const {
    return JsonValue(&impl_->root);
}

bool JsonValue::IsNull() const {
    return node_ && Node(node_).is_null();
}
bool JsonValue::IsObject() const {
    return node_ && Node(node_).is_object();
}
bool JsonValue::IsArray() const {
    return node_ && Node(node_).is_array();
}

JsonValue JsonValue::Member(std::string_view key) const {
    if (!IsObject())
        return {};
    const Json& object = Node(node_);
    // The ordered object keeps its members in a list, so each lookup walks them in turn.
    auto it = object.find(key);
    return it == object.end() ? JsonValue() : JsonValue(&*it);
}

// Zero for an object or an invalid view as well, which lets At reject both with its single index
// check.
std::size_t JsonValue::Size() const {
    return IsArray() ? Node(node_).size() : 0;
}

JsonValue JsonValue::At(std::size_t index) const {
    return index < Size() ? JsonValue(&Node(node_)[index]) : JsonValue();
}

bool JsonValue::Read(long long& out) const {
    if (!node_)
        return false;
    const Json& j = Node(node_);
    // True for signed and unsigned integers alike.
    if (j.is_number_integer()) {
        out = j.get<long long>();
        return true;
    }
    if (j.is_number_float()) {  // 3.0 written by another writer still reads as 3
        const double d = j.get<double>();
        // The bounds lie just inside the range of long long (about 9.223e18), so the cast below is
        // defined. It drops the fraction: 3.7 reads as 3 and -3.7 as -3.
        if (d < -9.2e18 || d > 9.2e18)
            return false;
        out = static_cast<long long>(d);
        return true;
    }
    return false;
}

bool JsonValue::Read(int& out) const {
    long long wide = 0;
    // Read into a wider local first, so that 3000000000 is refused and the target stays untouched.
    if (!Read(wide) || wide < INT32_MIN || wide > INT32_MAX)
        return false;
    out = static_cast<int>(wide);
    return true;
}

bool JsonValue::Read(double& out) const {
    // Integers pass too: 5 reads as 5.0.
    if (!node_ || !Node(node_).is_number())
        return false;
    out = Node(node_).get<double>();
    return true;
}

bool JsonValue::Read(float& out) const {
    double d = 0;
    // A number no float can hold is as unusable as a value of another type.
    if (!Read(d) || std::abs(d) > double(std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(d);
    return true;
}

bool JsonValue::Read(bool& out) const {
    if (!node_ || !Node(node_).is_boolean())
        return false;
    out = Node(node_).get<bool>();
    return true;
}

bool JsonValue::Read(std::string& out) const {
    if (!node_ || !Node(node_).is_string())
        return false;
    // Taken by reference, so the text is copied once, straight into the target.
    out = Node(node_).get_ref<const std::string&>();
    return true;
}

}  // namespace engine
