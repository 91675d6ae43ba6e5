// The writer's floats: its quick path for whole and half values must print exactly what the
// general shortest-text rule prints.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "engine/JsonWriter.h"

namespace {

// The rule: the shortest text that reads back to the same float, ".0" added to whole numbers.
std::string Shortest(float value) {
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::string Written(float value) {
    engine::JsonWriter writer;
    writer.Value(value);
    return writer.Text();
}

}  // namespace

TEST(JsonWriter, FloatsPrintAsTheShortestTextThatReadsBackWholeAndHalfValuesIncluded) {
    for (int halves = -20'002; halves <= 20'002; ++halves) {
        const float value = float(halves) / 2;
        ASSERT_EQ(Written(value), Shortest(value)) << halves << " halves";
    }
    for (const float value :
         {-0.0f, 0.0f, 0.1f, -0.25f, 354.0314f, 9999.75f, 1e6f, 123456.5f, 1e-7f, -16777216.0f}) {
        EXPECT_EQ(Written(value), Shortest(value)) << value;
    }
    EXPECT_EQ(Written(-0.0f), "-0.0");
    EXPECT_EQ(Written(-97.5f), "-97.5");

    // One writer, values repeated, alternated and of opposite signs: each still its own text.
    engine::JsonWriter writer;
    writer.BeginArray();
    std::string expected = "[";
    for (const float value :
         {354.0314f, 354.0314f, 1.5f, 354.0314f, -354.0314f, 0.1f, 0.0f, -0.0f, 0.1f, 1e6f, 1e6f}) {
        writer.Value(value);
        expected += (expected.size() > 1 ? "," : "") + Shortest(value);
    }
    writer.EndArray();
    EXPECT_EQ(writer.Text(), expected + "]");
}

TEST(JsonWriter, KeysAndStringsThatNeedEscapingAreEscapedAndOthersCopied) {
    engine::JsonWriter writer;
    writer.BeginObject();
    writer.Key("plain");
    writer.Value("NORMAL");
    writer.Key("quote\"d");
    writer.Value("line\nbreak");
    writer.Key(std::string(70, 'k'));
    writer.Value(1);
    writer.EndObject();
    EXPECT_EQ(writer.Text(),
              R"({"plain":"NORMAL","quote\"d":"line\nbreak",")" + std::string(70, 'k') + R"(":1})");
}
