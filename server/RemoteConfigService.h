#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "server/HttpRequest.h"
#include "server/HttpResponse.h"
#include "server/HttpRoutes.h"
#include "server/LineLog.h"

namespace server {

// GET {base}remote_config: the operator's configuration file (a JSON object from remote key to
// value) served as an object of key to text, with an ETag. The file is read again when it
// changes, so an operator's edit reaches the next start of every installed game. A file that
// does not read as such an object is reported and the last good one stays served.
class RemoteConfigService {
  public:
    static constexpr const char* PATH = "remote_config";

    // An empty path serves an empty configuration.
    RemoteConfigService(std::string path, LineLog& log);

    void Register(HttpRoutes& routes, const std::string& basePath);
    HttpResponse Answer(const HttpRequest& request);

    // The file's object as served: each value as text (strings as they are, other JSON values
    // as their JSON text). Throws std::invalid_argument saying what is wrong.
    static std::string Served(const std::string& fileText);

  private:
    void Refresh();

    const std::string path_;
    LineLog& log_;
    std::mutex mutex_;
    std::int64_t seenModified_ = -1;
    std::int64_t seenSize_ = -1;
    std::string body_ = "{}";
    std::string etag_;
};

}  // namespace server
