#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/HttpClient.h"
#include "leaderboard/RequestParams.h"

namespace engine {
class Component;
}

namespace GAME {

// Builds, sends and classifies leaderboard requests. A request lives as long as its host
// component: once the host is gone, neither callback runs. Callbacks run on the main thread; an
// empty one is not called. No answer at all, or an HTTP status of 400 and above, is a failure
// with the transport's error text; anything else is a success with the whole body, whatever
// its JSON says (the screens read STATUS if they care).
class APIManager {
  public:
    using Callback = std::function<void(const std::string&)>;

    int TIMEOUT_REQUEST_SECOND = 30;

    // HOST followed directly by the path: HOST's trailing '/' is the separator.
    static std::string GetUrlByAPI(std::string_view apiString);
    // key=value pairs joined by '&' in the parameters' order, both sides percent-encoded.
    static std::string GetStringBodyByObject(const RequestParams& parameters);

    // GET URL?parameters (the '?' even when there are none).
    void GetRequest(engine::Component& host, std::string_view apiString,
                    const RequestParams& parameters, Callback onSuccess, Callback onFailure);
    // POST URL with the parameters as a form body.
    void PostRequest(engine::Component& host, std::string_view apiString,
                     const RequestParams& parameters, Callback onSuccess, Callback onFailure);

  private:
    void Send(engine::Component& host, engine::HttpClient::Request request, Callback onSuccess,
              Callback onFailure) const;
};

}  // namespace GAME
