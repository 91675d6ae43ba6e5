/*
 * Runs one HTTP/1.1 connection as a chain of asynchronous steps: wait for bytes, parse, hand the
 * request to the routes, write the answer, start over. phase_ says which step is current, and
 * callbacks test it before going on, because a close may have come while they were queued. They
 * hold a shared pointer to the connection, so it outlives its removal from the loop until they
 * have run. Answer and BeginStream are the two ways out of HANDLING, and one timer serves the
 * phases in turn.
 */
#include "server/HttpConnection.h"

#include <array>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/status.hpp>
#include <charconv>

#include "server/HexDigit.h"
#include "server/HttpLoop.h"
#include "server/HttpResponder.h"
#include "server/HttpRoutes.h"
#include "server/Utf8.h"

namespace server {

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t READ_CHUNK = 4096;
constexpr std::size_t MAX_HEADER_BYTES = 16 * 1024;
// Below MAX_HEADER_BYTES, so a target of 9000 bytes with few other headers gets through the parser
// and is answered 414 instead of 431.
constexpr std::size_t MAX_TARGET_BYTES = 8 * 1024;
constexpr std::size_t MAX_LOGGED_PATH = 200;

// Keeps the log to one readable line: control bytes and non-UTF-8 text become '?'.
void AppendPrintable(std::string& out, std::string_view text) {
    // The cap applies to each text apart, not to the whole line. It is checked before a character
    // is added, so a 4-byte character starting at 199 still goes in whole and makes 203 bytes.
    std::size_t limit = out.size() + MAX_LOGGED_PATH;
    for (std::size_t pos = 0; pos < text.size() && out.size() < limit;) {
        char ascii = text[pos];
        if (ascii > ' ' && ascii < 0x7f) {  // the common case, without decoding
            out += ascii;
            ++pos;
            continue;
        }
        std::size_t start = pos;
        auto c = Utf8::Next(text, pos);
        // Text that does not decode costs one byte and one '?', and scanning resumes at the byte
        // after it.
        if (!c) {
            pos = start + 1;
            out += '?';
        } else if (Utf8::IsControl(*c) || *c == ' ') {
            out += '?';
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
}

// "METHOD PATH", the start of a request's log line.
std::string LogLineStart(std::string_view method, std::string_view path) {
    std::string line;
    line.reserve(method.size() + path.size() + 24);
    AppendPrintable(line, method);
    line += ' ';
    AppendPrintable(line, path);
    return line;
}

// Percent-escapes in a path become their bytes; a '%' not followed by two hex digits stays.
std::string DecodePath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    // Decoded bytes are not scanned again: in "%2541" the escape gives '%' (2 * 16 + 5 = 37), i
    // skips both digits, and "41" follows as it stands, making "%41".
    for (std::size_t i = 0; i < path.size(); ++i) {
        int high = 0;
        int low = 0;
        if (path[i] == '%' && i + 2 < path.size() && (high = HexValue(path[i + 1])) >= 0 &&
            (low = HexValue(path[i + 2])) >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += path[i];
        }
    }
    return out;
}

// A Content-Length too big to count is a body too large, not a malformed request. The parser
// has consumed the header lines before the one it refused.
bool HugeContentLength(std::string_view unparsed) {
    constexpr std::string_view NAME = "\ncontent-length:";
    // The added line break lets a header at the very start match the same pattern as one after
    // another line.
    std::string lower = "\n" + std::string(unparsed);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t at = lower.find(NAME);
    if (at == std::string::npos || lower.find(NAME, at + 1) != std::string::npos)
        return false;
    std::size_t pos = at + NAME.size();
    while (pos < lower.size() && lower[pos] == ' ')
        ++pos;
    std::size_t digits = 0;
    while (pos + digits < lower.size() &&
           std::isdigit(static_cast<unsigned char>(lower[pos + digits])))
        ++digits;
    // Eighteen digits fit a 64-bit count, so 19 or more up to the line's end are taken as too
    // large: "99999999999999999999" gives true, while "12x" gives false.
    return digits > 18 && pos + digits < lower.size() && lower[pos + digits] == '\r';
}

}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, HttpLoop& loop)
    : socket_(std::move(socket)), timer_(socket_.get_executor()), loop_(loop) {
    // Small answers go out at once instead of waiting for earlier data to be acknowledged. Neither
    // failure here is fatal: without a remote endpoint the address stays empty.
    boost::system::error_code ignored;
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    auto remote = socket_.remote_endpoint(ignored);
    if (!ignored)
        remoteAddress_ = remote.address().to_string();
}

void HttpConnection::Start() {
    NextRequest();
}

void HttpConnection::NextRequest() {
    if (loop_.Stopping()) {
        Close();
        return;
    }
    // A parser serves a single message, so each request gets a new one. Eager parsing lets one put
    // go on from the header into the body.
    parser_.emplace();
    parser_->header_limit(MAX_HEADER_BYTES);
    parser_->body_limit(loop_.Settings().maxBodyBytes);
    parser_->eager(true);
    if (input_.size() > 0) {
        // The next pipelined request is already here.
        phase_ = Phase::READING;
        Arm(loop_.Settings().requestTimeout);
        Parse();
        return;
    }
    phase_ = Phase::IDLE;
    Arm(loop_.Settings().idleTimeout);
    // An idle connection keeps no buffer: it waits for the socket to be readable first.
    input_.shrink_to_fit();
    socket_.async_wait(asio::ip::tcp::socket::wait_read,
                       [self = shared_from_this()](boost::system::error_code error) {
                           if (self->phase_ == Phase::CLOSED)
                               return;
                           if (error) {
                               self->Close();
                               return;
                           }
                           self->Read();
                       });
}

void HttpConnection::Read() {
    socket_.async_read_some(
        input_.prepare(READ_CHUNK),
        [self = shared_from_this()](boost::system::error_code error, std::size_t bytes) {
            if (self->phase_ == Phase::CLOSED)
                return;
            if (error) {
                self->Close();
                return;
            }
            self->input_.commit(bytes);
            // The request's deadline is set once, at its first bytes; later reads leave it alone,
            // so a client sending a byte at a time gains no time.
            if (self->phase_ == Phase::IDLE) {
                self->phase_ = Phase::READING;
                self->Arm(self->loop_.Settings().requestTimeout);
            }
            self->Parse();
        });
}

void HttpConnection::Parse() {
    while (input_.size() > 0 && !parser_->is_done()) {
        boost::beast::error_code error;
        std::size_t used = parser_->put(input_.data(), error);
        input_.consume(used);
        if (error == http::error::need_more)
            break;
        if (error) {
            Refuse(error);
            return;
        }
    }
    // Bytes past the end of the message stay in input_ for NextRequest, which parses them once
    // this answer is written.
    if (parser_->is_done()) {
        Dispatch();
        return;
    }
    Read();
}

void HttpConnection::Refuse(boost::beast::error_code error) {
    int status = 400;
    if (error == http::error::body_limit) {
        status = 413;
    } else if (error == http::error::header_limit) {
        status = 431;
    } else if (error == http::error::bad_content_length) {
        auto bytes = static_cast<const char*>(input_.data().data());
        status = HugeContentLength(std::string_view(bytes, input_.size())) ? 413 : 400;
    }
    // No request was read whole, so the log line gets dashes in place of the last request's
    // values, and HANDLING is set because Answer ignores any other phase. The connection cannot go
    // on, since where the next request starts is unknown.
    method_ = "-";
    path_ = "-";
    started_ = SteadyClock::now();
    keepAlive_ = false;
    phase_ = Phase::HANDLING;
    Answer(loop_.Routes().Error(status));
}

void HttpConnection::Dispatch() {
    phase_ = Phase::HANDLING;
    // Taken before the handler runs, because no socket operation is pending from here until Answer
    // or BeginStream: the guard alone keeps a stopping loop running.
    awaitingAnswer_.emplace(socket_.get_executor());
    timer_.cancel();
    started_ = SteadyClock::now();
    auto message = parser_->release();
    parser_.reset();
    keepAlive_ = message.keep_alive();

    HttpRequest request;
    request.method = std::string(message.method_string());
    std::string_view target = message.target();
    // Split before decoding, so an escaped "%3F" stays in the path instead of starting the query.
    std::size_t mark = target.find('?');
    request.path = DecodePath(target.substr(0, mark));
    if (mark != std::string_view::npos)
        request.query = std::string(target.substr(mark + 1));
    request.remoteAddress = remoteAddress_;
    method_ = request.method;
    path_ = request.path;
    if (target.size() > MAX_TARGET_BYTES) {
        Answer(loop_.Routes().Error(414));
        return;
    }
    request.headers.reserve(8);
    for (const auto& field : message)
        request.headers.emplace_back(field.name_string(), field.value());
    request.body = std::move(message.body());
    loop_.Routes().Dispatch(request, HttpResponder(shared_from_this()));
}

std::string HttpConnection::Head(const HttpResponse& response, bool withLength) const {
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " ";
    head.append(http::obsolete_reason(static_cast<http::status>(response.status)));
    head += "\r\n";
    for (const auto& [name, value] : response.headers) {
        head.append(name).append(": ").append(value).append("\r\n");
    }
    // A stream has no known length; its end is the close of the connection, which the next header
    // announces.
    if (withLength)
        head.append("Content-Length: ").append(std::to_string(response.BodySize())).append("\r\n");
    if (!keepAlive_ || loop_.Stopping())
        head += "Connection: close\r\n";
    head += "\r\n";
    return head;
}

void HttpConnection::Answer(HttpResponse response) {
    if (phase_ != Phase::HANDLING)
        return;
    awaitingAnswer_.reset();
    if (loop_.Stopping())
        keepAlive_ = false;
    // The length is that of the full body even for HEAD, whose body is then left out by not
    // keeping the response.
    output_ = Head(response, true);
    if (method_ != "HEAD")
        answer_ = std::move(response);

    std::string line = LogLineStart(method_, path_);
    char figures[48];
    char* end = figures;
    *end++ = ' ';
    end = std::to_chars(end, figures + sizeof figures, response.status).ptr;
    *end++ = ' ';
    double milliseconds =
        std::chrono::duration<double, std::milli>(SteadyClock::now() - started_).count();
    end =
        std::to_chars(end, figures + sizeof figures - 2, milliseconds, std::chars_format::fixed, 2)
            .ptr;
    line.append(figures, end).append("ms");
    loop_.Log(std::move(line));

    phase_ = Phase::WRITING;
    Arm(loop_.Settings().writeTimeout);
    Write();
}

void HttpConnection::Write() {
    // Until the completion below, the buffers point into output_ and answer_, so neither may
    // change; events arriving meanwhile go to pending_.
    writing_ = true;
    // Head and body go out in one call, without copying the body behind the head.
    std::array<asio::const_buffer, 4> buffers{
        asio::buffer(output_), asio::buffer(answer_.body),
        answer_.sharedBody ? asio::buffer(*answer_.sharedBody) : asio::const_buffer(),
        asio::buffer(answer_.bodyEnd)};
    asio::async_write(socket_, buffers,
                      [self = shared_from_this()](boost::system::error_code error, std::size_t) {
                          self->writing_ = false;
                          // Freed, not kept: thousands of idle connections would hold them.
                          // (Assigning an empty string would keep the capacity; moving out
                          // and dropping does not.)
                          HttpResponse written = std::move(self->answer_);
                          std::string().swap(self->output_);
                          if (self->phase_ == Phase::CLOSED)
                              return;
                          if (error) {
                              self->Close();
                              return;
                          }
                          self->Written();
                      });
}

void HttpConnection::Written() {
    // Events queued during the write now go out together. The stream's end is taken up only when
    // none are left, so the last events are not cut off.
    if (phase_ == Phase::STREAMING) {
        if (!pending_.empty()) {
            output_ = std::move(pending_);
            pending_.clear();
            Write();
        } else if (streamEnding_) {
            Close();
        }
        return;
    }
    if (!keepAlive_) {
        Close();
        return;
    }
    NextRequest();
}

void HttpConnection::BeginStream(std::shared_ptr<EventStream> stream, HttpResponse head,
                                 std::function<void()> closed) {
    stream_ = std::move(stream);
    streamClosed_ = std::move(closed);
    awaitingAnswer_.reset();
    if (phase_ != Phase::HANDLING) {
        Close();
        return;
    }
    keepAlive_ = false;
    phase_ = Phase::STREAMING;
    output_ = Head(head, false);
    loop_.Log(LogLineStart(method_, path_) + " " + std::to_string(head.status) + " stream");
    Arm(loop_.Settings().eventKeepAlive);
    Write();
    WatchStreamClient();
    // Stop has already passed this connection while its handler ran, so the stream is ended here,
    // once its head is written.
    if (loop_.Stopping())
        QueueEvent({});
}

void HttpConnection::WatchStreamClient() {
    // Anything the client sends on a stream is ignored; its end ends the stream.
    socket_.async_read_some(
        input_.prepare(READ_CHUNK),
        [self = shared_from_this()](boost::system::error_code error, std::size_t) {
            if (self->phase_ != Phase::STREAMING)
                return;
            self->input_.clear();
            if (error) {
                self->Close();
                return;
            }
            self->WatchStreamClient();
        });
}

void HttpConnection::QueueEvent(std::string event) {
    if (phase_ != Phase::STREAMING || streamEnding_)
        return;
    if (event.empty()) {
        streamEnding_ = true;
        if (!writing_)
            Close();
        return;
    }
    Arm(loop_.Settings().eventKeepAlive);
    if (writing_) {
        pending_ += event;
        return;
    }
    output_ = std::move(event);
    Write();
}

void HttpConnection::Stop() {
    switch (phase_) {
        case Phase::IDLE:
        case Phase::READING:
            Close();
            break;
        case Phase::STREAMING:
            QueueEvent({});
            break;
        default:
            keepAlive_ = false;  // closes once the answer is out
            break;
    }
}

// Setting a new expiry cancels the earlier wait, but a callback already queued still reports
// success. The expiry it then finds lies in the future, which keeps it from ending the new phase
// early.
void HttpConnection::Arm(std::chrono::milliseconds timeout) {
    timer_.expires_after(timeout);
    timer_.async_wait([self = shared_from_this()](boost::system::error_code error) {
        if (!error && self->timer_.expiry() <= SteadyClock::now())
            self->TimedOut();
    });
}

void HttpConnection::TimedOut() {
    // A line starting with a colon is a comment in an event stream, which clients ignore. A write
    // in progress makes it needless.
    if (phase_ == Phase::STREAMING) {
        if (!writing_) {
            output_ = ":\n\n";
            Write();
        }
        Arm(loop_.Settings().eventKeepAlive);
        return;
    }
    // A handler has no deadline here; this also covers a timeout already queued when Dispatch
    // cancelled the timer.
    if (phase_ != Phase::HANDLING)
        Close();
}

void HttpConnection::Close() {
    if (phase_ == Phase::CLOSED)
        return;
    // Set first, so a callback that leads back here returns at once.
    phase_ = Phase::CLOSED;
    awaitingAnswer_.reset();
    boost::system::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    timer_.cancel();
    if (stream_)
        stream_->open_ = false;
    if (streamClosed_)
        streamClosed_();
    streamClosed_ = nullptr;
    // Last, because it drops the loop's reference; the caller's own keeps the object alive until
    // it returns.
    loop_.Forget(*this);
}

}  // namespace server
