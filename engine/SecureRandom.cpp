/*
 * Fills a buffer with random bytes, from the replacement source if one is set, otherwise from the
 * system.
 */
#include "engine/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace engine {

void SecureRandom::Fill(std::uint8_t* out, std::size_t count) const {
    if (source_) {
        source_(out, count);
        return;
    }
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = getrandom(out + done, count - done, 0);
        if (got < 0) {
            // A signal interrupted the wait; nothing was written, so ask again.
            if (errno == EINTR)
                continue;
            throw std::runtime_error("the system's secure random source failed");
        }
        // getrandom may return fewer bytes than asked.
        done += std::size_t(got);
    }
}

}  // namespace engine
