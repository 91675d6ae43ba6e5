#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace TROX {

// The game's log line: "TROX -----> [Class] [Method] [Line N] message", with the calling class,
// method and source line taken from the call site.
class Logger {
  public:
    static void Info(std::string_view message,
                     std::source_location where = std::source_location::current());
    static void Error(std::string_view message,
                      std::source_location where = std::source_location::current());
    static std::string Format(std::string_view message, const std::source_location& where);
    // "Class" and "Method" out of a compiler's function signature; "Unknown Class" when the
    // function belongs to no class.
    static void SplitFunctionName(std::string_view signature, std::string& className,
                                  std::string& methodName);
};

}  // namespace TROX
