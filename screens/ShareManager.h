#pragma once

#include <string>
#include <string_view>

#include "engine/Routine.h"

namespace engine {
class Component;
}

namespace TROX {

// Shares a text with other apps through the platform's share sheet; where it has none (a
// desktop), the text goes to the clipboard and a toast says so.
class ShareManager {
  public:
    static constexpr std::string_view COPIED = "Copied to clipboard";

    // The text is title, a line break, message, ':' and the URL. It is handed over in the next
    // frame, by a routine of host.
    static void Share(engine::Component& host, std::string_view title, std::string_view message,
                      std::string_view url);

  private:
    static engine::Routine Send(std::string text);
};

}  // namespace TROX
