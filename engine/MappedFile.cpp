/*
 * Maps a regular file for the lifetime of one owning object; failure leaves it empty instead of
 * throwing.
 */
#include "engine/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace engine {

MappedFile::MappedFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat file {};
    // mmap refuses a length of zero, so an empty file stays unmapped.
    if (fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && file.st_size > 0) {
        void* mapped = mmap(nullptr, std::size_t(file.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            data_ = mapped;
            size_ = std::size_t(file.st_size);
        }
    }
    close(fd);  // the mapping stays without it
}

MappedFile::~MappedFile() {
    if (data_)
        munmap(data_, size_);
}

// The source is left null, so its destructor does not unmap the same memory again.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

}  // namespace engine
