#include "engine/RoutineFrameAllocator.h"

#include <array>
#include <new>

namespace engine {

namespace {

constexpr std::size_t GRANULE = 64;
constexpr std::size_t CLASSES = 64;  // frames up to 4 KiB are recycled

struct FreeFrame {
    FreeFrame* next;
};

std::array<FreeFrame*, CLASSES>& FreeLists() {
    static std::array<FreeFrame*, CLASSES> lists{};
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + GRANULE - 1) / GRANULE;
}

}  // namespace

void* RoutineFrameAllocator::Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls >= CLASSES)
        return ::operator new(size);
    FreeFrame*& head = FreeLists()[cls];
    if (head) {
        FreeFrame* frame = head;
        head = frame->next;
        return frame;
    }
    return ::operator new(cls* GRANULE);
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
