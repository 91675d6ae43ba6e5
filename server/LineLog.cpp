/*
 * Holds one lock across text, newline and flush, keeping lines whole.
 */
#include "server/LineLog.h"

namespace server {

void LineLog::Write(std::string_view line) {
    std::lock_guard lock(mutex_);
    out_ << line << '\n';
    out_.flush();
}

}  // namespace server
