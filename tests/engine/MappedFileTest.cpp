/*
 * Checks that a mapped file shows exactly the bytes on disk, that a path with nothing to map gives
 * a null, zero-sized mapping, and that a move hands the mapping over.
 */
#include "engine/MappedFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <utility>

#include "support/TempDir.h"

namespace {

TEST(MappedFile, HoldsTheFilesBytesAndIsEmptyWhereThereAreNone) {
    testing_support::TempDir dir;
    // The length is given because the text holds a zero byte: without it the string would stop
    // after "glyf", 4 bytes and not 10.
    const std::string bytes("glyf\0loca\xff", 10);
    std::ofstream(dir.Path() / "font.ttf", std::ios::binary) << bytes;
    std::ofstream(dir.Path() / "empty.ttf");

    const engine::MappedFile font((dir.Path() / "font.ttf").string());
    ASSERT_NE(font.Data(), nullptr);
    ASSERT_EQ(font.Size(), bytes.size());
    EXPECT_EQ(std::memcmp(font.Data(), bytes.data(), bytes.size()), 0);

    // The last name is the directory itself, which exists but has no bytes to map.
    for (const char* name : {"missing.ttf", "empty.ttf", "."}) {
        const engine::MappedFile none((dir.Path() / name).string());
        EXPECT_EQ(none.Data(), nullptr) << name;
        EXPECT_EQ(none.Size(), 0u) << name;
    }
}

TEST(MappedFile, AMovedMappingStaysMappedOnceAndTheOldOneIsEmpty) {
    testing_support::TempDir dir;
    std::ofstream(dir.Path() / "font.ttf") << "outline";
    engine::MappedFile first((dir.Path() / "font.ttf").string());
    const void* data = first.Data();
    const engine::MappedFile moved(std::move(first));
    EXPECT_EQ(first.Data(), nullptr);  // NOLINT(bugprone-use-after-move): what a move leaves
    // The same address shows that the mapping was handed over, not made again.
    EXPECT_EQ(moved.Data(), data);
    EXPECT_EQ(std::memcmp(moved.Data(), "outline", 7), 0);
}

}  // namespace
