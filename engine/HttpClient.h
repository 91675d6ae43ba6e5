#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The HTTP request facility. Requests run inside the facility; Poll (once a frame, on the main
// thread) runs the completions, so they never race the game. A request whose owner is gone by
// then completes silently.
class HttpClient {
  public:
    struct Request {
        std::string method = "GET";
        std::string url;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        int timeoutSeconds = 30;
    };
    struct Response {
        bool connectionError = false;  // no answer: unreachable, refused, TLS, timeout
        long status = 0;
        std::string body;   // decoded (gzip and deflate answers are inflated)
        std::string error;  // the facility's description of what went wrong
    };
    using Completion = std::function<void(const Response&)>;

    virtual ~HttpClient() = default;
    virtual std::uint64_t Send(Request request, std::weak_ptr<void> ownerLife,
                               Completion completion) = 0;
    virtual void Cancel(std::uint64_t id) = 0;
    virtual void Poll() = 0;
    virtual std::size_t InFlight() const = 0;
};

}  // namespace engine
