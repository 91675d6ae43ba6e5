#include "server/LeaderboardHttpServer.h"

#include <httplib.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "server/Utf8.h"

namespace server {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Set when a request's headers are read; one worker serves one request at a time.
thread_local SteadyClock::time_point requestStart{};

constexpr std::size_t MAX_LOGGED_PATH = 200;
constexpr int KEEP_ALIVE_REQUESTS = 1000;

// Only SO_REUSEADDR: the library's default adds SO_REUSEPORT, which would let a second server
// share a port that is already taken instead of failing.
void ReuseAddressOnly(socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// Why a bind failed, asked again of the system since the library keeps no errno.
std::string BindFailure(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (int error = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); error != 0) {
        return gai_strerror(error);
    }
    std::string reason = "unknown error";
    int sock = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
    if (sock < 0) {
        reason = std::strerror(errno);
    } else {
        ReuseAddressOnly(sock);
        if (bind(sock, found->ai_addr, found->ai_addrlen) != 0)
            reason = std::strerror(errno);
        close(sock);
    }
    freeaddrinfo(found);
    return reason;
}

// Keeps the log to one readable line: control bytes and non-UTF-8 text become '?'.
std::string Printable(std::string_view text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size() && out.size() < MAX_LOGGED_PATH;) {
        std::size_t start = pos;
        auto c = Utf8::Next(text, pos);
        if (!c) {
            pos = start + 1;
            out += '?';
        } else if (Utf8::IsControl(*c) || *c == ' ') {
            out += '?';
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

}  // namespace

// The library's server, with access to the listening socket to lift its small default backlog.
class LeaderboardHttpServer::Http : public httplib::Server {
  public:
    void RaiseBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

LeaderboardHttpServer::LeaderboardHttpServer(LeaderboardService& service, LineLog& log,
                                             Settings settings)
    : service_(service), log_(log), settings_(settings), http_(std::make_unique<Http>()) {
    Configure();
}

LeaderboardHttpServer::~LeaderboardHttpServer() = default;

std::string LeaderboardHttpServer::LogLine(const std::string& method, const std::string& path,
                                           int status, double milliseconds) {
    char timing[32];
    std::snprintf(timing, sizeof timing, "%.2fms", milliseconds);
    return Printable(method) + " " + Printable(path) + " " + std::to_string(status) + " " + timing;
}

void LeaderboardHttpServer::Configure() {
    std::size_t threads = settings_.threads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http_->set_socket_options(ReuseAddressOnly);
    http_->set_tcp_nodelay(true);
    http_->set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    http_->set_payload_max_length(settings_.maxBodyBytes);

    // Every method and path reaches the service, which answers 404 and 405 itself.
    auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        Respond(request, response);
    };
    http_->Get(".*", handle);
    http_->Post(".*", handle);
    http_->Put(".*", handle);
    http_->Patch(".*", handle);
    http_->Delete(".*", handle);
    http_->Options(".*", handle);

    http_->set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            requestStart = SteadyClock::now();
            // Without Content-Length or chunked framing a request has no body, but the library
            // would wait for one until its read timeout; answer such requests at once.
            if (request.has_header("Content-Length") || request.has_header("Transfer-Encoding")) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            Respond(request, response);
            return httplib::Server::HandlerResponse::Handled;
        });
    // Errors the library finds itself (a body too large, an unreadable request) get the same
    // envelope as the service's own.
    http_->set_error_handler(httplib::Server::HandlerWithResponse(
        [this](const httplib::Request&, httplib::Response& response) {
            if (!response.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            response.set_content(service_.ErrorBody(response.status),
                                 "application/json; charset=utf-8");
            return httplib::Server::HandlerResponse::Handled;
        }));
    http_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        double ms = 0;
        if (requestStart != SteadyClock::time_point{}) {
            ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - requestStart)
                     .count();
        }
        requestStart = {};
        log_.Write(LogLine(request.method, request.path, response.status, ms));
    });
}

void LeaderboardHttpServer::Respond(const httplib::Request& request, httplib::Response& response) {
    std::size_t mark = request.target.find('?');
    LeaderboardService::Call call{
        request.method, request.path,
        mark == std::string::npos ? std::string() : request.target.substr(mark + 1), request.body,
        request.remote_addr};
    LeaderboardService::Answer answer = service_.Handle(call);
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers)
        response.set_header(name, value);
    response.set_content(answer.body, "application/json; charset=utf-8");
}

int LeaderboardHttpServer::Bind(const std::string& host, int port) {
    int bound =
        port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    if (bound < 0) {
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " +
                                 BindFailure(host, port));
    }
    http_->RaiseBacklog();
    return bound;
}

void LeaderboardHttpServer::Run() {
    {
        std::lock_guard lock(mutex_);
        if (stopRequested_)
            return;
        running_ = true;
    }
    http_->listen_after_bind();
    std::lock_guard lock(mutex_);
    running_ = false;
}

void LeaderboardHttpServer::Stop() {
    std::unique_lock lock(mutex_);
    if (stopRequested_)
        return;
    stopRequested_ = true;
    // Run may be between its check and the library's start; stopping then would be lost.
    while (running_ && !http_->is_running()) {
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        lock.lock();
    }
    if (running_)
        http_->stop();
}

}  // namespace server
