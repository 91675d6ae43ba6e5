#pragma once

#include <mutex>
#include <ostream>
#include <string_view>

namespace server {

// Writes whole lines from many threads without interleaving them.
class LineLog {
  public:
    explicit LineLog(std::ostream& out) : out_(out) {}

    void Write(std::string_view line);

  private:
    std::ostream& out_;
    std::mutex mutex_;
};

}  // namespace server
