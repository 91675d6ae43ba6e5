#pragma once

#include <stdexcept>

namespace server {

// A store could not be opened or did not answer; never the client's fault.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace server
