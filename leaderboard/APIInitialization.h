#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "leaderboard/RequestParams.h"

namespace GAME {

class APIManager;

// The leaderboard operations the screens call. Each returns at once; the answer arrives in a
// later frame through one of the callbacks, on the main thread; a callback left empty is not
// called, and none is called once this component is gone.
class APIInitialization : public engine::Component {
  public:
    using Callback = std::function<void(const std::string&)>;

    APIInitialization();
    ~APIInitialization() override;

    void GetTop(const RequestParams& data, Callback onSuccess, Callback onFailure);
    void GetTop1(const RequestParams& data, Callback onSuccess, Callback onFailure);
    void UpdateNickname(const RequestParams& data, Callback onSuccess, Callback onFailure);
    void UpdateScore(const RequestParams& data, Callback onSuccess, Callback onFailure);

    APIManager& Manager() { return *manager; }

  private:
    std::unique_ptr<APIManager> manager;
};

}  // namespace GAME
