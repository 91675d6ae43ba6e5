/*
 * Compresses a whole buffer into gzip form with a single deflate call, and throws when zlib cannot
 * start or does not finish.
 */
#include "engine/Gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace engine {

std::string Gzip::Compress(std::string_view bytes) {
    z_stream stream{};
    // 15 window bits plus 16: a gzip header and trailer instead of zlib's.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("gzip: cannot start");
    // deflateBound is the worst case for this stream's settings, so one Z_FINISH call suffices
    // without growing the output.
    std::string out(deflateBound(&stream, uLong(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Released before the result is checked, so the throw below leaks nothing.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("gzip: output did not fit");
    return out;
}

}  // namespace engine
