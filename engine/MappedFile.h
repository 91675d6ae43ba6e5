#pragma once

#include <cstddef>
#include <string>

namespace engine {

// A whole file mapped read-only into memory, for readers that jump about in it (a font's
// glyphs): each access is a plain memory read, not a seek and a read of the system's, and only
// the pages touched take memory (pages the system can drop again, the file being their copy).
class MappedFile {
  public:
    // Empty (Data() null) when the file cannot be opened or mapped, or is empty.
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&&) = delete;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const void* Data() const { return data_; }
    std::size_t Size() const { return size_; }

  private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine
