#include "engine/RoutineFrameAllocator.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

namespace engine {

namespace {

constexpr std::size_t GRANULE = 64;
constexpr std::size_t CLASSES = 64;  // frames up to 4 KiB are recycled
// Frames of a class are made a slab at a time: a routine started in play reaches the heap only
// when a slab's worth more of its size are alive at once than ever before.
constexpr std::size_t SLAB_BYTES = 16 * 1024;
constexpr std::size_t MIN_FRAMES_PER_SLAB = 4;

struct FreeFrame {
    FreeFrame* next;
};

// Slabs are never given back; the chain keeps them reachable for leak checkers.
struct Slab {
    Slab* next;
};
Slab* slabs = nullptr;

constexpr std::size_t SLAB_HEADER = (sizeof(Slab) + alignof(std::max_align_t) - 1) /
                                    alignof(std::max_align_t) * alignof(std::max_align_t);

std::array<FreeFrame*, CLASSES>& FreeLists() {
    static std::array<FreeFrame*, CLASSES> lists{};
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    return std::max<std::size_t>(1, (size + GRANULE - 1) / GRANULE);
}

}  // namespace

void* RoutineFrameAllocator::Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls >= CLASSES)
        return ::operator new(size);
    FreeFrame*& head = FreeLists()[cls];
    if (!head) {
        const std::size_t frameSize = cls * GRANULE;
        const std::size_t frames = std::max(MIN_FRAMES_PER_SLAB, SLAB_BYTES / frameSize);
        auto* bytes = static_cast<unsigned char*>(::operator new(SLAB_HEADER + frames * frameSize));
        slabs = new (bytes) Slab{slabs};
        for (std::size_t i = frames; i > 0; --i)
            head = new (bytes + SLAB_HEADER + (i - 1) * frameSize) FreeFrame{head};
    }
    FreeFrame* frame = head;
    head = frame->next;
    return frame;
}

void RoutineFrameAllocator::Free(void* frame, std::size_t size) noexcept {
    const std::size_t cls = ClassOf(size);
    if (cls >= CLASSES) {
        ::operator delete(frame);
        return;
    }
    auto* node = static_cast<FreeFrame*>(frame);
    node->next = FreeLists()[cls];
    FreeLists()[cls] = node;
}

}  // namespace engine
