#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "server/FormData.h"
#include "server/MsgCode.h"

namespace server {

// The validated parameters of one request. Each accessor throws ApiError (400) saying what is
// wrong with its parameter, so a bad request is refused before it changes anything.
class RequestParams {
  public:
    static constexpr std::size_t MAX_NICKNAME_LENGTH = 20;  // code points
    static constexpr std::int64_t MAX_SCORE = 2147483647;

    RequestParams(FormData form, const std::set<std::string>& games)
        : form_(std::move(form)), games_(games) {}

    // 36 characters, 8-4-4-4-12 hex digits; returned in lower case so one device has one key.
    std::string DeviceId() const;
    std::string Game() const;
    // A decimal integer from 0 to MAX_SCORE.
    std::int64_t Score() const;
    // Trimmed; 1 to MAX_NICKNAME_LENGTH code points without control characters.
    std::string Nickname() const;

  private:
    const std::string& Required(const char* key, MsgCode code) const;

    FormData form_;
    const std::set<std::string>& games_;
};

}  // namespace server
