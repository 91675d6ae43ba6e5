#pragma once

#include <functional>
#include <map>
#include <string>

#include "server/HttpRequest.h"
#include "server/HttpResponder.h"
#include "server/HttpResponse.h"

namespace server {

// The HTTP server's route table: the services of the backend register into it before the
// server runs, and it is only read afterwards, from every loop at once.
//
//   routes.Add("GET", "/id/leaderboard/get_top", [](HttpRequest& request, HttpResponder reply) {
//       reply.Send({200, {{"Content-Type", "application/json"}}, Answer(request)});
//   });
//
// A handler runs on the event loop of the request's connection. It may answer at once, or keep
// the responder and answer later from any thread (after a store's commit, say); it must not
// block on slow work, as every connection of its loop waits meanwhile. Each responder answers
// once; one that is dropped unanswered answers 500. For a server-sent event stream the handler
// calls reply.Stream(head) instead and pushes events through the stream it gets back, from any
// thread, until it or the client closes it. Requests reach handlers whole: headers, body
// (within the server's body limit) and the percent-decoded path. HEAD is served by the GET
// handler, and the server drops the body.
//
// What no route answers, the table answers with the error page: 404 for an unknown path, 405
// (with the allowed methods) for a known path with another method, and the transport's own
// refusals (400 unreadable request, 413 body too large, 414 URI too long, 431 headers too large,
// 500 a handler that never answered).
class HttpRoutes {
  public:
    using Handler = std::function<void(HttpRequest& request, HttpResponder responder)>;
    // allow: the methods the path takes, for 405; empty otherwise.
    using ErrorPage = std::function<HttpResponse(int status, const std::string& allow)>;

    HttpRoutes();

    void Add(const std::string& method, const std::string& path, Handler handler);
    void SetErrorPage(ErrorPage page);

    void Dispatch(HttpRequest& request, HttpResponder responder) const;
    HttpResponse Error(int status, const std::string& allow = "") const;

  private:
    // path -> method -> handler
    std::map<std::string, std::map<std::string, Handler>, std::less<>> routes_;
    ErrorPage errorPage_;
};

}  // namespace server
