#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The HTTP request facility. Requests run inside the facility; Poll (once a frame, on the main
// thread) runs the completions, so they never race the game. A request whose owner is gone by
// then completes silently. When the journal is on, the requests started are kept in it, for
// scripted sessions and tests to see.
//
// A request with onChunk set is a stream: the answer's bytes go to onChunk as they arrive
// (inside Poll, on the main thread) instead of into the response, it has no overall time-out,
// and settling waits only for the start of its answer (within its time-out), never its end.
class HttpClient {
  public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    using ChunkHandler = std::function<void(long status, std::string_view bytes)>;
    struct Request {
        std::string method = "GET";
        std::string url;
        Headers headers;
        std::string body;
        int timeoutSeconds = 30;
        ChunkHandler onChunk;
    };
    struct Response {
        bool connectionError = false;  // no answer: unreachable, refused, TLS, timeout
        long status = 0;
        std::string body;   // decoded (gzip and deflate answers are inflated)
        std::string error;  // the facility's description of what went wrong
        Headers headers;    // of the last answer, names in lower case
        // The value of the named (lower-case) header, empty when absent.
        std::string Header(std::string_view name) const {
            for (const auto& [key, value] : headers) {
                if (key == name)
                    return value;
            }
            return {};
        }
    };
    using Completion = std::function<void(const Response&)>;
    struct Started {
        std::string method;
        std::string url;
        std::string body;
    };

    virtual ~HttpClient() = default;
    virtual std::uint64_t Send(Request request, std::weak_ptr<void> ownerLife,
                               Completion completion) = 0;
    virtual void Cancel(std::uint64_t id) = 0;
    virtual void Poll() = 0;
    virtual std::size_t InFlight() const = 0;
    // With settling on, Poll first waits until every request in flight has its answer (each
    // within its own timeout), so that completions land on a frame that does not depend on the
    // network's timing: a scripted session then replays exactly.
    void SetSettling(bool on) { settling_ = on; }
    bool Settling() const { return settling_; }

    // Requests started over the client's life, journal on or off.
    std::uint64_t RequestsStarted() const { return started_; }

    void SetJournalEnabled(bool on) { journalEnabled_ = on; }
    // The requests started since the last call, oldest first.
    std::vector<Started> TakeJournal() {
        std::vector<Started> taken;
        taken.swap(journal_);
        return taken;
    }

  protected:
    void Record(const Request& request) {
        ++started_;
        if (journalEnabled_)
            journal_.push_back({request.method, request.url, request.body});
    }

  private:
    bool settling_ = false;
    bool journalEnabled_ = false;
    std::uint64_t started_ = 0;
    std::vector<Started> journal_;
};

}  // namespace engine
