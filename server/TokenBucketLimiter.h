#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace server {

// Token buckets keyed by name (a device, a client address): each holds up to `rate` tokens and
// refills `rate` a second. Thread-safe; idle buckets are forgotten so memory stays bounded.
class TokenBucketLimiter {
  public:
    // rate 0 lets everything through.
    explicit TokenBucketLimiter(double rate) : rate_(rate) {}

    // Takes one token from every bucket named, or none at all when any of them is empty, so a
    // refused request costs its other buckets nothing.
    bool TryTake(const std::vector<std::string>& keys, std::int64_t nowMilliseconds);

  private:
    struct Bucket {
        double tokens = 0;
        std::int64_t updatedAt = 0;
    };

    static constexpr std::int64_t SWEEP_INTERVAL_MS = 10000;

    double Refilled(const Bucket& bucket, std::int64_t now) const;
    void ForgetFullBuckets(std::int64_t now);

    double rate_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::int64_t sweptAt_ = 0;
};

}  // namespace server
