/*
 * Checks the prefix that Logger puts before a message: first through a real call heard by a
 * listener on the runtime's log, then by giving signatures straight to SplitFunctionName.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Logger.h"
#include "support/HeadlessRuntime.h"

namespace {

struct Bar {
    // Foo() stores its own line number here. The store and the log call must share one source
    // line, or the number expected would differ from the one logged.
    static inline int line = 0;
    // clang-format off
    static void Foo() { line = __LINE__; TROX::Logger::Info("x"); }
    // clang-format on
};

}  // namespace

TEST(Logger, NamesTheCallingClassMethodAndLine) {
    testing_support::HeadlessRuntime rt;
    std::vector<std::string> lines;
    rt.Runtime().GetLog().AddListener(
        [&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    Bar::Foo();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "TROX -----> [Bar] [Foo] [Line " + std::to_string(Bar::line) + "] x");
}

TEST(Logger, SplitsCompilerSignatures) {
    struct Case {
        const char* signature;
        const char* className;
        const char* method;
    };
    // A single qualifier, as in GAME::Helper, counts as a namespace, so no class is reported. The
    // :: inside Pool<GAME::Ball> must not split the class name.
    const Case cases[] = {
        {"void GAME::GameManager::InitData()", "GameManager", "InitData"},
        {"static bool TROX::Common::IsEndTimeDelayInter()", "Common", "IsEndTimeDelayInter"},
        {"int main(int, char**)", "Unknown Class", "main"},
        {"void GAME::Helper()", "Unknown Class", "Helper"},
        {"std::vector<int> GAME::Pool<GAME::Ball>::Take(int)", "Pool<GAME::Ball>", "Take"},
    };
    for (const Case& c : cases) {
        std::string cls, method;
        TROX::Logger::SplitFunctionName(c.signature, cls, method);
        EXPECT_EQ(cls, c.className) << c.signature;
        EXPECT_EQ(method, c.method) << c.signature;
    }
}
