/*
 * Finds a request's handler by path and then by method, and answers 404 or 405 through the
 * replaceable error page when there is none. No member takes a lock, so Add and SetErrorPage must
 * not overlap Dispatch.
 */
#include "server/HttpRoutes.h"

namespace server {

HttpRoutes::HttpRoutes()
    : errorPage_([](int status, const std::string& allow) {
          HttpResponse response{status, {{"Content-Type", "text/plain; charset=utf-8"}}, {}};
          if (!allow.empty())
              response.headers.emplace_back("Allow", allow);
          response.body = "HTTP status " + std::to_string(status) + "\n";
          return response;
      }) {}

void HttpRoutes::Add(const std::string& method, const std::string& path, Handler handler) {
    // Adding the same path and method again replaces the earlier handler.
    routes_[path][method] = std::move(handler);
}

void HttpRoutes::SetErrorPage(ErrorPage page) {
    errorPage_ = std::move(page);
}

HttpResponse HttpRoutes::Error(int status, const std::string& allow) const {
    return errorPage_(status, allow);
}

void HttpRoutes::Dispatch(HttpRequest& request, HttpResponder responder) const {
    auto route = routes_.find(request.path);
    if (route == routes_.end()) {
        responder.Send(Error(404));
        return;
    }
    const auto& methods = route->second;
    auto handler = methods.find(request.method);
    if (handler == methods.end() && request.method == "HEAD")
        handler = methods.find("GET");
    if (handler != methods.end()) {
        handler->second(request, std::move(responder));
        return;
    }
    // The inner map is sorted by method, so handlers for POST and GET give "GET, HEAD, POST"; HEAD
    // is listed because the fallback above serves it.
    std::string allow;
    for (const auto& [method, unused] : methods) {
        allow += (allow.empty() ? "" : ", ") + method;
        if (method == "GET" && !methods.contains("HEAD"))
            allow += ", HEAD";
    }
    responder.Send(Error(405, allow));
}

}  // namespace server
