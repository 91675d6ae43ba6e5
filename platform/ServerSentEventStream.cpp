/*
 * Cuts the incoming bytes into lines and the lines into events. Feed collects a line across calls
 * and hands it to Line at the line feed; Line gathers the fields until a blank line passes them
 * on. The half-read line and event stay in the members between calls, so Reset must run before the
 * bytes of a new connection are fed.
 */
#include "platform/ServerSentEventStream.h"

namespace TROX {

void ServerSentEventStream::Reset() {
    pending.clear();
    event.clear();
    data.clear();
    hasData = false;
    skippingLongLine = false;
}

void ServerSentEventStream::Feed(std::string_view bytes) {
    for (char c : bytes) {
        if (c == '\n') {
            if (!skippingLongLine) {
                if (!pending.empty() && pending.back() == '\r')
                    pending.pop_back();
                Line(pending);
            }
            pending.clear();
            skippingLongLine = false;
        } else if (!skippingLongLine) {
            // Tested before appending, so a line of exactly LINE_LIMIT bytes still passes; one
            // byte more drops it up to its line feed.
            if (pending.size() == LINE_LIMIT) {
                skippingLongLine = true;
                pending.clear();
            } else {
                pending += c;
            }
        }
    }
}

void ServerSentEventStream::Line(std::string_view line) {
    if (line.empty()) {
        // An event without a data line is not handed over, but its name is cleared as well, so it
        // cannot stick to the next event.
        if (hasData)
            handler(event.empty() ? "message" : event, data);
        event.clear();
        data.clear();
        hasData = false;
        return;
    }
    if (line.front() == ':')
        return;
    const auto colon = line.find(':');
    const std::string_view field = line.substr(0, colon);
    std::string_view value = colon == std::string_view::npos ? "" : line.substr(colon + 1);
    if (value.starts_with(' '))
        value.remove_prefix(1);
    if (field == "event") {
        event = value;
    } else if (field == "data") {
        // Tests hasData, not data.empty(), so an empty first line counts: "data:" and then "data:
        // x" give "\nx".
        if (hasData)
            data += '\n';
        data += value;
        hasData = true;
    }
}

}  // namespace TROX
