/*
 * Splits text at '&' and '=', then decodes each part, so an escaped separator stays part of its
 * key or value. Any malformed input throws, and no partial form is returned.
 */
#include "server/FormData.h"

#include <algorithm>

#include "server/ApiError.h"
#include "server/HexDigit.h"
#include "server/Utf8.h"

namespace server {

namespace {

ApiError Malformed(const std::string& message) {
    return ApiError(400, MsgCode::MALFORMED_PARAMETERS, message);
}

}  // namespace

std::string FormData::Decode(std::string_view text, Plus plus) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // A missing or bad first digit leaves both values at -1, so one test covers every
            // case. "%41" gives 4 * 16 + 1 = 65, an 'A'.
            int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
            int low = high >= 0 ? HexValue(text[i + 2]) : -1;
            if (low < 0)
                throw Malformed("bad percent-encoding: '%' must be followed by two hex digits");
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (c == '+' && plus == Plus::SPACE) {
            out += ' ';
        } else {
            out += c;
        }
    }
    // Checked on the decoded whole because one character can span several escapes, as in %C3%A9.
    if (!Utf8::IsValid(out))
        throw Malformed("parameters must be UTF-8 text");
    return out;
}

FormData FormData::Parse(std::string_view text, Plus plus) {
    FormData form;
    while (!text.empty()) {
        std::size_t end = std::min(text.find('&'), text.size());
        std::string_view pair = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (pair.empty())
            continue;
        // Only the first '=' splits: "a=b=c" has the value "b=c", and "a" alone has an empty one.
        std::size_t equals = std::min(pair.find('='), pair.size());
        std::string key = Decode(pair.substr(0, equals), plus);
        std::string value = Decode(pair.substr(std::min(equals + 1, pair.size())), plus);
        // Keys are compared after decoding, so "a" and "%61" count as the same.
        if (form.Find(key))
            throw Malformed("parameter " + key + " is given more than once");
        form.pairs_.emplace_back(std::move(key), std::move(value));
    }
    return form;
}

const std::string* FormData::Find(std::string_view key) const {
    for (const auto& [name, value] : pairs_) {
        if (name == key)
            return &value;
    }
    return nullptr;
}

}  // namespace server
