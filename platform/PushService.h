#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "platform/ServerSentEventStream.h"

namespace TROX {

// The push service: Initialize registers the device with the game's server
// ({HOST}push/register) and then keeps one server-sent-events stream open to {HOST}push/stream
// while the game runs. Each message (data: {"title","text"}) goes to onMessage. A stream that
// cannot be opened or ends is opened again after a growing pause; nothing here ever waits, so
// no frame is held up. Lives in the lasting scene.
class PushService : public engine::Component {
  public:
    using MessageHandler = std::function<void(const std::string& title, const std::string& text)>;

    static constexpr std::string_view REGISTER_PATH = "push/register";
    static constexpr std::string_view STREAM_PATH = "push/stream";
    static constexpr float FIRST_RETRY_SECONDS = 1;
    static constexpr float LONGEST_RETRY_SECONDS = 60;

    // Set in the scene: the server's base URL and the device's id, asked for when needed, and
    // what to do with a message.
    std::function<std::string()> serverUrl;
    std::function<std::string()> deviceId;
    MessageHandler onMessage;

    void Initialize(std::string_view appId);
    bool IsStreamOpen() const { return streamOpen; }

  protected:
    void Tick() override;

  private:
    void Register();
    void OpenStream();
    void StreamEnded();
    void Message(const std::string& event, const std::string& data);

    std::string appId;
    bool registered = false;
    bool streamOpen = false;
    double nextAttempt = -1;  // frame time of the next register or stream attempt, -1: none
    float retryDelay = 0;
    ServerSentEventStream events{
        [this](const std::string& event, const std::string& data) { Message(event, data); }};
};

}  // namespace TROX
