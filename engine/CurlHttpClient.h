#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/HttpClient.h"

namespace engine {

// HttpClient over one libcurl multi handle. Transfers advance only inside Poll, which never
// blocks, so every completion runs on the thread that polls (the main thread). Every answer is
// inflated when the server gzips or deflates it. Transfers whose owner is gone are dropped at
// the next Poll without a call; an empty owner counts as gone. An answer that inflates past
// MAX_ANSWER_BYTES is cut off and fails as a network failure.
class CurlHttpClient : public HttpClient {
  public:
    // Far above anything the game is ever sent (a leaderboard answer is tens of kilobytes).
    static constexpr std::size_t MAX_ANSWER_BYTES = 2 * 1024 * 1024;

    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::uint64_t Send(Request request, std::weak_ptr<void> ownerLife,
                       Completion completion) override;
    void Cancel(std::uint64_t id) override;
    void Poll() override;
    std::size_t InFlight() const override { return transfers_.size(); }

  private:
    struct Transfer;

    void DropOrphans();
    bool RequestsRunning() const;
    void CollectFinished();
    void Deliver(std::uint64_t id);

    void* multi_ = nullptr;  // CURLM*, kept opaque so that users of the client need no curl.h
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::uint64_t> finished_;  // reused every frame
};

}  // namespace engine
