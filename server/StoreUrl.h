#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/EventStore.h"
#include "server/RankStore.h"

namespace server {

// Where the scores live: "sqlite:PATH" or "redis://HOST[:PORT][/DB]".
class StoreUrl {
  public:
    // Throws std::invalid_argument with a message fit for the command line.
    static StoreUrl Parse(std::string_view text);

    // Throws StoreError when the store cannot be opened; notice gets a line for the operator
    // while opening waits (for a Redis still loading its data set).
    std::unique_ptr<RankStore> Open(const std::function<void(const std::string&)>& notice) const;
    // The analytics events and push devices, in the same store.
    std::unique_ptr<EventStore> OpenEvents() const;

    const std::string& Text() const { return text_; }

  private:
    enum class Kind { SQLITE, REDIS };

    std::string text_;
    Kind kind_ = Kind::SQLITE;
    std::string path_;
    std::string host_;
    int port_ = 6379;
    int database_ = 0;
};

}  // namespace server
