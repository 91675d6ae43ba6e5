/*
 * Lends float buffers from a per-thread list and takes them back; a buffer released on another
 * thread joins that thread's pool.
 */
#include "app/art/MaskBuffers.h"

#include <algorithm>

namespace art {

std::vector<MaskBuffers::Buffer>& MaskBuffers::Pool() {
    thread_local std::vector<Buffer> pool;
    return pool;
}

MaskBuffers::Buffer MaskBuffers::Acquire(std::size_t size) {
    std::vector<Buffer>& pool = Pool();
    // The smallest buffer that fits, so big ones stay free for big masks.
    auto best = pool.end();
    for (auto it = pool.begin(); it != pool.end(); ++it) {
        if (it->capacity >= size && (best == pool.end() || it->capacity < best->capacity)) {
            best = it;
        }
    }
    if (best == pool.end()) {
        // At least one float is allocated, so even a mask of size zero gets non-null data; Release
        // takes null to mean nothing to return.
        return {std::make_unique_for_overwrite<float[]>(std::max<std::size_t>(size, 1)), size};
    }
    Buffer buffer = std::move(*best);
    pool.erase(best);
    return buffer;
}

void MaskBuffers::Release(Buffer buffer) {
    if (!buffer.data) {
        return;
    }
    std::vector<Buffer>& pool = Pool();
    pool.push_back(std::move(buffer));
    // A ninth buffer pushes out the smallest, which may be the one just returned.
    if (pool.size() > KEPT) {
        pool.erase(std::min_element(pool.begin(), pool.end(), [](const Buffer& a, const Buffer& b) {
            return a.capacity < b.capacity;
        }));
    }
}

void MaskBuffers::Trim() {
    Pool().clear();
}

}  // namespace art
