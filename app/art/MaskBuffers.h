#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace art {

// Recycles the float buffers behind masks. Painting a large sprite makes and drops dozens of
// screen-sized masks; handing their memory back to the system and faulting it in again cost more
// than the painting itself. One pool a thread, kept until trimmed.
class MaskBuffers {
  public:
    struct Buffer {
        std::unique_ptr<float[]> data;
        std::size_t capacity = 0;
    };

    static Buffer Acquire(std::size_t size);  // contents unset
    static void Release(Buffer buffer);
    static void Trim();  // frees every pooled buffer

  private:
    static constexpr std::size_t KEPT = 8;
    static std::vector<Buffer>& Pool();
};

}  // namespace art
