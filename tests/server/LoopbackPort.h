#pragma once

namespace server::test {

class LoopbackPort {
  public:
    // A TCP port on 127.0.0.1 that was free a moment ago.
    static int Free();
};

}  // namespace server::test
