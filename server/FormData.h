#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// The key=value pairs of a query string or an application/x-www-form-urlencoded body, decoded
// by RFC 3986 percent-encoding into UTF-8 text.
class FormData {
  public:
    // Form bodies also spell a space '+'; in a query '+' stands for itself.
    enum class Plus { LITERAL, SPACE };

    // Throws ApiError (400) for a bad escape, text that is not UTF-8, or a key given twice:
    // the request is ambiguous then and is refused rather than guessed at.
    static FormData Parse(std::string_view text, Plus plus);

    // The value of key, or nullptr when the request does not have it.
    const std::string* Find(std::string_view key) const;

  private:
    static std::string Decode(std::string_view text, Plus plus);

    std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace server
