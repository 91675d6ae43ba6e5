#pragma once

#include <stdexcept>
#include <string>

#include "server/MsgCode.h"

namespace server {

// A request the service answers with an error envelope: the HTTP status, its MSG_CODE and a
// message for MSG that says what to fix.
class ApiError : public std::runtime_error {
  public:
    ApiError(int status, MsgCode code, const std::string& message)
        : std::runtime_error(message), status_(status), code_(code) {}

    int Status() const { return status_; }
    MsgCode Code() const { return code_; }

  private:
    int status_;
    MsgCode code_;
};

}  // namespace server
