#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace sdl_test {

// A virtual X display of its own for one test, on a free display number that Xvfb picks
// (-displayfd), so tests can run side by side. Stopped when the object goes.
class XvfbServer {
  public:
    // options: more of Xvfb's, such as "-extension", "MIT-SHM" for a server without it.
    XvfbServer(int width, int height, const std::vector<std::string>& options = {});
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or empty when the server did not start (with the reason in Error()).
    const std::string& Display() const { return display_; }
    const std::string& Error() const { return error_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace sdl_test
