#include "server/TokenBucketLimiter.h"

#include <algorithm>

namespace server {

double TokenBucketLimiter::Refilled(const Bucket& bucket, std::int64_t now) const {
    // A wall clock set back must not drain a bucket, so elapsed time never goes negative.
    double elapsed = static_cast<double>(std::max<std::int64_t>(0, now - bucket.updatedAt));
    return std::min(rate_, bucket.tokens + elapsed * rate_ / 1000.0);
}

void TokenBucketLimiter::ForgetFullBuckets(std::int64_t now) {
    // A full bucket is the same as a missing one.
    std::erase_if(buckets_,
                  [&](const auto& entry) { return Refilled(entry.second, now) >= rate_; });
    sweptAt_ = now;
}

bool TokenBucketLimiter::TryTake(const std::vector<std::string>& keys,
                                 std::int64_t nowMilliseconds) {
    if (rate_ <= 0)
        return true;
    std::lock_guard lock(mutex_);
    if (nowMilliseconds - sweptAt_ >= SWEEP_INTERVAL_MS)
        ForgetFullBuckets(nowMilliseconds);
    for (const auto& key : keys) {
        auto found = buckets_.find(key);
        if (found != buckets_.end() && Refilled(found->second, nowMilliseconds) < 1.0) {
            return false;
        }
    }
    for (const auto& key : keys) {
        auto [entry, added] = buckets_.try_emplace(key, Bucket{rate_, nowMilliseconds});
        Bucket& bucket = entry->second;
        bucket.tokens = (added ? rate_ : Refilled(bucket, nowMilliseconds)) - 1.0;
        bucket.updatedAt = nowMilliseconds;
    }
    return true;
}

}  // namespace server
