/*
 * Creates a uniquely named directory and deletes it with its contents.
 */
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace server::test {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "plindo-server-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace server::test
