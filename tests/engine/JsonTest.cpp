/*
 * Checks that records survive the trip to JSON text and back, and which texts the reader turns
 * down. The two nested records list their fields once, in Fields, and that one list serves both
 * writing and parsing. A text that cannot be read gives an empty result, so the tests assert that
 * there is a value before they look inside it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/JsonReader.h"
#include "engine/JsonWriter.h"

namespace {

struct Inner {
    float x = 0;
    std::string name;
    // Self is deduced, so the same list can serve a const record being written and a mutable one
    // being filled.
    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("x", self.x);
        v("name", self.name);
    }
};

struct Outer {
    // Not zero, so a field left alone can be told from one that was reset.
    int count = 7;
    bool on = false;
    std::vector<Inner> items;
    Inner one;
    template <class V, class Self>
    static void Fields(V& v, Self& self) {
        v("count", self.count);
        v("on", self.on);
        v("items", self.items);
        v("one", self.one);
    }
};

}  // namespace

TEST(Json, WritesKeysInDeclarationOrderAndReusesTheWriter) {
    Outer record;
    record.items = {{32.5f, "a\"b"}, {-0.1f, "\n"}};
    record.one = {457, "é"};
    engine::JsonWriter writer;
    const std::string expected =
        R"({"count":7,"on":false,"items":[{"x":32.5,"name":"a\"b"},{"x":-0.1,"name":"\n"}],)"
        R"("one":{"x":457.0,"name":"é"}})";
    EXPECT_EQ(writer.Write(record), expected);
    EXPECT_EQ(writer.Write(record), expected) << "a second write starts afresh";
}

TEST(Json, ReadsWhatItWroteAndToleratesMissingAndUnknownKeys) {
    Outer record;
    record.items = {{1.25f, "x"}};
    engine::JsonWriter writer;
    const auto back = engine::JsonReader::Parse<Outer>(writer.Write(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->items.size(), 1u);
    EXPECT_FLOAT_EQ(back->items[0].x, 1.25f);

    const auto partial =
        engine::JsonReader::Parse<Outer>(R"({"on":true,"zzz":[{},{}],"one":null})");
    ASSERT_TRUE(partial);
    EXPECT_TRUE(partial->on);
    EXPECT_EQ(partial->count, 7) << "a missing key keeps the default";
    EXPECT_TRUE(partial->items.empty());
}

TEST(Json, AValueOfTheWrongTypeMakesTheRecordUnreadable) {
    // The wrong type may sit at the top, in a field or inside a list's element. 99999999999 does
    // not fit a 32-bit int and 1e39 is past the largest float, about 3.4e38; neither may be
    // clamped.
    for (const char* text :
         {R"({"count":"7"})", R"({"items":{}})", R"({"items":[{"x":"1"}]})", R"({"on":1})", R"([])",
          R"(12)", R"({"count":99999999999})", "{", R"({"one":{"x":1e39}})"}) {
        EXPECT_FALSE(engine::JsonReader::Parse<Outer>(text).has_value()) << text;
    }
}

TEST(Json, TextNestedDeeperThanTheLimitIsUnreadableHoweverDeep) {
    // An unknown key is ignored, so only the nesting itself can make these unreadable.
    const auto nested = [](std::size_t depth) {
        // The outer object is one level and the arrays supply the other depth - 1: a depth of 3
        // puts [[]] under zzz.
        return R"({"count":3,"zzz":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') +
               "}";
    };
    const auto atLimit = engine::JsonReader::Parse<Outer>(nested(engine::JsonDocument::MAX_DEPTH));
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->count, 3);
    for (std::size_t depth : {engine::JsonDocument::MAX_DEPTH + 1, std::size_t(100000)}) {
        EXPECT_FALSE(engine::JsonReader::Parse<Outer>(nested(depth)).has_value()) << depth;
        EXPECT_FALSE(engine::JsonDocument::Parse(std::string(depth, '{')).has_value()) << depth;
    }
}
