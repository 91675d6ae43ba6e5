/*
 * Checks how form text is split into keys and values and decoded, and that malformed text is
 * refused with one error code.
 */
#include <gtest/gtest.h>

#include "server/ApiError.h"
#include "server/FormData.h"

namespace server::test {
namespace {

using Plus = FormData::Plus;

TEST(FormData, DecodesPercentEscapesIntoUtf8) {
    FormData form =
        FormData::Parse("new_nickname=C%C3%A1%20Voi&device_id=D&game_name=PLINDO", Plus::LITERAL);
    EXPECT_EQ(*form.Find("new_nickname"), "Cá Voi");
    EXPECT_EQ(*form.Find("device_id"), "D");
    EXPECT_EQ(*form.Find("game_name"), "PLINDO");
    EXPECT_EQ(form.Find("score"), nullptr);
}

TEST(FormData, ReadsPlusAsASpaceOnlyInFormBodies) {
    // An escaped plus, %2B, stays a plus in both modes, so spaces must be replaced before escapes
    // are decoded.
    EXPECT_EQ(*FormData::Parse("a=x+y%2B", Plus::SPACE).Find("a"), "x y+");
    EXPECT_EQ(*FormData::Parse("a=x+y%2B", Plus::LITERAL).Find("a"), "x+y+");
}

TEST(FormData, ToleratesEmptyPairsAndValuesWithoutEquals) {
    // Only the first equals sign separates, so d holds "e=f", and "=c" is stored under an empty
    // key.
    FormData form = FormData::Parse("&&a=&b&=c&d=e=f", Plus::LITERAL);
    EXPECT_EQ(*form.Find("a"), "");
    EXPECT_EQ(*form.Find("b"), "");
    EXPECT_EQ(*form.Find(""), "c");
    EXPECT_EQ(*form.Find("d"), "e=f");
    EXPECT_EQ(FormData::Parse("", Plus::SPACE).Find("a"), nullptr);
}

TEST(FormData, RefusesBadEscapesBadUtf8AndRepeatedKeys) {
    // %F4%90%80%80 lies above U+10FFFF, %C1%81 is an overlong form of "A", and %E2%82 stops before
    // its third byte.
    for (const char* text : {"a=%", "a=%4", "a=%4G", "a=%%41", "%zz=1", "a=%FF", "a=%C3",
                             "a=%E2%82", "a=%F4%90%80%80", "a=%C1%81", "a=1&a=2", "a=1&b=2&a="}) {
        try {
            FormData::Parse(text, Plus::SPACE);
            ADD_FAILURE() << text << " was accepted";
        } catch (const ApiError& error) {
            EXPECT_EQ(error.Status(), 400) << text;
            EXPECT_EQ(error.Code(), MsgCode::MALFORMED_PARAMETERS) << text;
        }
    }
}

}  // namespace
}  // namespace server::test
