#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace TROX {

// Reads a text/event-stream as its bytes arrive, in any pieces: each event (its "event" name,
// "message" by default, and its "data" lines joined by line feeds) goes to the handler when
// its blank line arrives. Comments and unknown fields are skipped.
class ServerSentEventStream {
  public:
    using Handler = std::function<void(const std::string& event, const std::string& data)>;
    // A line longer than this ends the stream's usefulness: it is dropped, not buffered.
    static constexpr std::size_t LINE_LIMIT = 64 * 1024;

    explicit ServerSentEventStream(Handler handler) : handler(std::move(handler)) {}
    void Feed(std::string_view bytes);
    void Reset();

  private:
    void Line(std::string_view line);

    Handler handler;
    std::string pending;
    std::string event;
    std::string data;
    bool hasData = false;
    bool skippingLongLine = false;
};

}  // namespace TROX
