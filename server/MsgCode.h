#pragma once

namespace server {

// MSG_CODE of the answer envelope: 0 for success, otherwise what went wrong. The values are part
// of the protocol's documentation; never renumber them.
enum class MsgCode : int {
    OK = 0,
    MALFORMED_PARAMETERS = 100,  // bad percent-encoding, text that is not UTF-8, a repeated key
    BAD_DEVICE_ID = 101,
    UNKNOWN_GAME = 102,
    BAD_SCORE = 103,
    BAD_NICKNAME = 104,
    BAD_REQUEST = 105,  // an HTTP request the server could not read at all
    NOT_FOUND = 200,
    METHOD_NOT_ALLOWED = 201,
    BODY_TOO_LARGE = 202,
    RATE_LIMITED = 203,
    STORE_UNAVAILABLE = 300,
    INTERNAL_ERROR = 301,
};

}  // namespace server
