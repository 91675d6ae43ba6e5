/*
 * Takes the lock on a data folder several times within one process to stand in for several running
 * copies. Acquire returns the holder or null, with the reason in the outcome and, for a failure, a
 * text. The lock lasts as long as the holder object, and a refused attempt leaves it a call that
 * TakeCallToFront returns once.
 */
#include "engine/InstanceLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

using engine::InstanceLock;
using Outcome = InstanceLock::Outcome;

TEST(InstanceLock, ASecondCopyOnTheSameFolderIsRefusedAndCallsTheFirstForward) {
    testing_support::TempDir dir;
    const std::string folder = dir.Str() + "/data";
    Outcome outcome;
    std::string error;
    auto first = InstanceLock::Acquire(folder, outcome, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(outcome, Outcome::Acquired);
    EXPECT_FALSE(first->TakeCallToFront());

    // The refused attempt has a side effect: it is what sends the call checked below.
    EXPECT_FALSE(InstanceLock::Acquire(folder, outcome, error));
    EXPECT_EQ(outcome, Outcome::HeldElsewhere);
    EXPECT_TRUE(first->TakeCallToFront());
    EXPECT_FALSE(first->TakeCallToFront()) << "one call, taken once";

    testing_support::TempDir other;
    EXPECT_TRUE(InstanceLock::Acquire(other.Str(), outcome, error)) << "another folder is free";

    // The holder has to go first; otherwise the next attempt on this folder would be refused too.
    first.reset();
    auto next = InstanceLock::Acquire(folder, outcome, error);
    ASSERT_TRUE(next) << "the lock goes with its holder";
    EXPECT_FALSE(InstanceLock::Acquire(folder, outcome, error));
    EXPECT_TRUE(next->TakeCallToFront()) << "the new holder listens";
}

TEST(InstanceLock, AFolderThatCannotBeMadeIsAnError) {
    testing_support::TempDir dir;
    const std::string file = dir.Str() + "/plain";
    // Opening a file for writing does not create its parent folders.
    std::filesystem::create_directories(dir.Str());
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    Outcome outcome;
    std::string error;
    // A plain file stands where a parent folder is needed, so the data folder cannot be made. This
    // must be reported as Failed, not as held by another copy.
    EXPECT_FALSE(InstanceLock::Acquire(file + "/data", outcome, error));
    EXPECT_EQ(outcome, Outcome::Failed);
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}
