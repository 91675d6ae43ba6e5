#include "engine/CurlHttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

namespace {

// The encodings curl inflates for us; setting them also sends them as Accept-Encoding.
constexpr const char* ACCEPTED_ENCODINGS = "gzip,deflate";
constexpr long MAX_REDIRECTS = 10;

std::string_view TrimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return line;
}

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

struct CurlHttpClient::Transfer {
    std::uint64_t id = 0;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string upload;
    std::string received;
    std::string statusLine;  // of the last answer, after redirects and interim answers
    char errorText[CURL_ERROR_SIZE] = {};
    HttpClient::Headers answerHeaders;  // of the last answer, as for statusLine
    // Why a callback of ours stopped the transfer (empty when none did).
    std::string stopReason;
    std::weak_ptr<void> owner;
    Completion completion;
    ChunkHandler onChunk;
    CURLcode result = CURLE_OK;
    bool done = false;
    // A stream's answer has begun: its status and headers are in.
    bool answered = false;
    std::chrono::steady_clock::time_point answerDeadline;

    ~Transfer() {
        if (easy) {
            curl_multi_remove_handle(multi, easy);  // a no-op once the transfer has finished
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }

    // curl calls these from its C frames: nothing may be thrown through them, so a failure is
    // kept and the transfer stopped (a returned count other than the one given stops it).
    static std::size_t Body(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t length = size * count;
        if (transfer.received.size() + length > MAX_ANSWER_BYTES) {
            transfer.stopReason =
                "the answer is larger than " + std::to_string(MAX_ANSWER_BYTES) + " bytes";
            return 0;
        }
        try {
            transfer.received.append(data, length);
        } catch (const std::exception& e) {
            return transfer.Stop(e);
        }
        return length;
    }

    static std::size_t Header(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::string_view line = TrimLineEnd({data, size * count});
        try {
            if (line.empty()) {
                long status = 0;
                curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
                transfer.answered = status >= 200;  // an interim 1xx head is followed by another
            } else if (line.starts_with("HTTP/")) {
                transfer.statusLine = line;
                transfer.answerHeaders.clear();
            } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
                std::string name(line.substr(0, colon));
                for (char& c : name)
                    c = char(std::tolower(static_cast<unsigned char>(c)));
                transfer.answerHeaders.emplace_back(std::move(name),
                                                    std::string(TrimSpace(line.substr(colon + 1))));
            }
        } catch (const std::exception& e) {
            return transfer.Stop(e);
        }
        return size * count;
    }

    // Streams hand their bytes on as they come; a handler that throws ends the stream.
    static std::size_t Stream(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        if (transfer.owner.expired())
            return 0;
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        try {
            transfer.onChunk(status, {data, size * count});
        } catch (const std::exception& e) {
            return transfer.Stop(e);
        } catch (...) {
            return 0;
        }
        return size * count;
    }

    std::size_t Stop(const std::exception& e) noexcept {
        stopReason.clear();
        try {
            stopReason = e.what();
        } catch (...) {
            // Nothing to report the failure with: the transfer still stops.
        }
        return 0;
    }

    HttpClient::Response TakeResponse() {
        HttpClient::Response response;
        response.connectionError = result != CURLE_OK;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(received);
        response.headers = std::move(answerHeaders);
        if (!stopReason.empty())
            response.error = std::move(stopReason);
        else if (response.connectionError)
            response.error = errorText[0] ? errorText : curl_easy_strerror(result);
        else if (response.status >= 400)
            response.error = statusLine;
        return response;
    }
};

CurlHttpClient::CurlHttpClient() {
    // Counted by curl: each client's init is matched by the cleanup in its destructor.
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw std::runtime_error("libcurl could not be initialised");
    multi_ = curl_multi_init();
    finished_.reserve(16);
}

CurlHttpClient::~CurlHttpClient() {
    transfers_.clear();  // each transfer leaves the multi handle before it goes
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

std::uint64_t CurlHttpClient::Send(Request request, std::weak_ptr<void> ownerLife,
                                   Completion completion) {
    Record(request);

    auto transfer = std::make_unique<Transfer>();
    transfer->id = nextId_++;
    transfer->multi = multi_;
    transfer->easy = curl_easy_init();
    transfer->upload = std::move(request.body);
    transfer->owner = std::move(ownerLife);
    transfer->completion = std::move(completion);
    transfer->onChunk = std::move(request.onChunk);
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    // Signals would interrupt the game; keep-alive lets a dead connection be noticed.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
    if (transfer->onChunk) {
        transfer->answerDeadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(request.timeoutSeconds);
        // A stream stays open as long as the server keeps it; only connecting is timed.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long(request.timeoutSeconds));
    } else {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, long(request.timeoutSeconds));
    }
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ACCEPTED_ENCODINGS);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION,
                     transfer->onChunk ? &Transfer::Stream : &Transfer::Body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::Header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    if (request.method != "GET") {
        // The body goes as it is, byte for byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer->upload.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->upload.c_str());
        if (request.method != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    // Sent in the caller's order; a caller's own Accept-Encoding replaces the one curl adds.
    for (const auto& [name, value] : request.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    const std::uint64_t id = transfer->id;
    curl_multi_add_handle(multi_, easy);
    transfers_.emplace(id, std::move(transfer));
    return id;
}

void CurlHttpClient::Cancel(std::uint64_t id) {
    transfers_.erase(id);
}

void CurlHttpClient::Poll() {
    if (transfers_.empty())
        return;
    DropOrphans();
    int running = 0;
    curl_multi_perform(multi_, &running);
    CollectFinished();
    // Settling: wait here until every request has ended (each has its own timeout); streams
    // never end by themselves and are not waited for.
    while (Settling() && RequestsRunning()) {
        curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
        curl_multi_perform(multi_, &running);
        CollectFinished();
    }
    // A completion may start or cancel requests; the ones it cancels are simply not found.
    for (std::uint64_t id : finished_)
        Deliver(id);
    finished_.clear();
}

void CurlHttpClient::DropOrphans() {
    std::erase_if(transfers_, [](const auto& entry) { return entry.second->owner.expired(); });
}

bool CurlHttpClient::RequestsRunning() const {
    const auto now = std::chrono::steady_clock::now();
    for (const auto& [id, transfer] : transfers_) {
        if (transfer->done)
            continue;
        // A stream is waited for until its answer begins (or its time-out), not to its end.
        if (!transfer->onChunk || (!transfer->answered && now < transfer->answerDeadline))
            return true;
    }
    return false;
}

void CurlHttpClient::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        transfer->result = message->data.result;
        transfer->done = true;
        curl_multi_remove_handle(multi_, message->easy_handle);
        finished_.push_back(transfer->id);
    }
}

void CurlHttpClient::Deliver(std::uint64_t id) {
    auto found = transfers_.find(id);
    if (found == transfers_.end())
        return;
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers_.erase(found);
    if (transfer->completion && !transfer->owner.expired())
        transfer->completion(transfer->TakeResponse());
}

}  // namespace engine
