/*
 * Checks who holds the single place kept for a component type derived from the singleton template.
 * The first one created keeps it, a later one has its node destroyed, and a lookup with none alive
 * gives null and logs two lines. Each test builds its own HeadlessRuntime before it creates nodes
 * or asks for the instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Singleton.h"
#include "support/HeadlessRuntime.h"

namespace {

class Manager : public TROX::Singleton<Manager> {};

}  // namespace

TEST(Singleton, TheFirstInstanceStaysAndANewcomerDestroysItsNode) {
    testing_support::HeadlessRuntime rt;
    auto* first = rt.Scene().CreateNode("first")->AddComponent<Manager>();
    engine::Node* second = rt.Scene().CreateNode("second");
    second->AddComponent<Manager>();
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(Manager::Instant(), first);
}

TEST(Singleton, AMissingInstanceIsLoggedAndComesBackNone) {
    testing_support::HeadlessRuntime rt;
    std::vector<std::string> lines;
    rt.Runtime().GetLog().AddListener(
        [&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(Manager::Instant(), nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[TROX] -----> Singleton doesnt exist!!! <==");
    EXPECT_NE(lines[1].find("Không tìm thấy đối tượng có"), std::string::npos);
    EXPECT_NE(lines[1].find("Manager"), std::string::npos);
}

TEST(Singleton, ADestroyedInstanceCountsAsNone) {
    testing_support::HeadlessRuntime rt;
    engine::Node* node = rt.Scene().CreateNode("m");
    node->AddComponent<Manager>();
    node->Destroy();
    // One frame runs between Destroy and the lookup, so this test says nothing about a lookup made
    // in the same frame.
    rt.Frames(1);
    EXPECT_EQ(Manager::Instant(), nullptr);
    auto* replacement = rt.Scene().CreateNode("m2")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instant(), replacement);
}
