/*
 * Serves a JSON file over HTTP from memory, with an ETag that spares a client the body it already
 * has. Answer holds the lock while it calls Refresh and copies body and tag, so the two belong to
 * the same version. Refresh checks the file's time and size at each request and reads it again
 * when either differs. Served then checks and rewrites the text; if it throws, body_ and etag_
 * have not been assigned and stay as they were.
 */
#include "server/RemoteConfigService.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace server {

namespace {

// A strong validator of the body: its FNV-1a hash, quoted as ETags are.
std::string EtagOf(const std::string& body) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : body) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Two quotes, 16 hex digits and the closing zero take 19 bytes.
    char text[24];
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
    return text;
}

bool Matches(std::string_view ifNoneMatch, const std::string& etag) {
    // A list of tags, or "*"; a weak tag matches its strong twin for GET.
    std::size_t start = 0;
    // For W/"a", "b" the loop compares "a", then "b", quotes included. An empty header value
    // matches nothing, so the full body goes out.
    while (start < ifNoneMatch.size()) {
        std::size_t end = ifNoneMatch.find(',', start);
        if (end == std::string_view::npos)
            end = ifNoneMatch.size();
        std::string_view tag = ifNoneMatch.substr(start, end - start);
        while (!tag.empty() && tag.front() == ' ')
            tag.remove_prefix(1);
        while (!tag.empty() && tag.back() == ' ')
            tag.remove_suffix(1);
        if (tag.starts_with("W/"))
            tag.remove_prefix(2);
        if (tag == "*" || tag == etag)
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

RemoteConfigService::RemoteConfigService(std::string path, LineLog& log)
    : path_(std::move(path)), log_(log) {
    // Tags the initial "{}", so body and ETag agree even when the path is empty or the first read
    // fails.
    etag_ = EtagOf(body_);
    Refresh();
}

std::string RemoteConfigService::Served(const std::string& fileText) {
    const nlohmann::json json = nlohmann::json::parse(fileText, nullptr, false);
    if (json.is_discarded())
        throw std::invalid_argument("not JSON");
    if (!json.is_object())
        throw std::invalid_argument("not a JSON object of key to value");
    nlohmann::json served = nlohmann::json::object();
    for (const auto& [key, value] : json.items()) {
        if (value.is_object() || value.is_array() || value.is_null())
            throw std::invalid_argument("the value of \"" + key +
                                        "\" is not a text, number or boolean");
        // {"n":1,"s":"x"} becomes {"n":"1","s":"x"}. A string is not dumped, as that would put
        // quotes inside the text.
        served[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return served.dump();
}

void RemoteConfigService::Refresh() {
    if (path_.empty())
        return;
    struct stat info {};
    if (stat(path_.c_str(), &info) != 0) {
        if (seenSize_ != -2)
            log_.Write("remote config: cannot read " + path_ + "; serving the last good values");
        // -2 marks a file that could not be read: the failure is logged once, and as no real size
        // equals it, the file is read again when it comes back.
        seenSize_ = -2;
        seenModified_ = -1;
        return;
    }
    const std::int64_t modified =
        std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    if (modified == seenModified_ && std::int64_t(info.st_size) == seenSize_)
        return;
    // Noted before the text is checked, so a bad file is logged once per change and not at each
    // request.
    seenModified_ = modified;
    seenSize_ = std::int64_t(info.st_size);
    std::ifstream file(path_);
    std::stringstream text;
    text << file.rdbuf();
    try {
        body_ = Served(text.str());
        etag_ = EtagOf(body_);
        log_.Write("remote config: serving " + path_ + " (ETag " + etag_ + ")");
    } catch (const std::invalid_argument& error) {
        log_.Write("remote config: " + path_ + " is " + error.what() +
                   "; serving the last good values");
    }
}

HttpResponse RemoteConfigService::Answer(const HttpRequest& request) {
    std::string body, etag;
    {
        std::lock_guard lock(mutex_);
        Refresh();
        body = body_;
        etag = etag_;
    }
    // Every start asks again: no cache may answer in the server's place without asking.
    HttpResponse response{
        200,
        {{"Content-Type", "application/json"}, {"ETag", etag}, {"Cache-Control", "no-cache"}},
        {}};
    if (Matches(request.Header("If-None-Match"), etag))
        response.status = 304;
    else
        response.body = std::move(body);
    return response;
}

void RemoteConfigService::Register(HttpRoutes& routes, const std::string& basePath) {
    // The handler keeps a pointer to this service, which must therefore outlive the routes.
    routes.Add("GET", basePath + PATH, [this](HttpRequest& request, HttpResponder responder) {
        responder.Send(Answer(request));
    });
}

}  // namespace server
