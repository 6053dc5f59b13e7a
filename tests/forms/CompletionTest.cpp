#include "forms/Completion.h"

#include <gtest/gtest.h>

#include <optional>

#include "store/Literal.h"

using namespace forms;
using store::operator""_cp;

TEST(Completion, OriginKeepsTheTypedCaseAndAddsTheRest) {
    std::vector<std::string> items = {"Скандинавское"_cp, "Славянское"_cp};
    auto c = completeOrigin("сл"_cp, items, false);
    ASSERT_TRUE(c.text);
    EXPECT_EQ(*c.text, "славянское"_cp);
    EXPECT_EQ(c.selectionStart, 2);
    EXPECT_EQ(c.selectionLength, 8);
    EXPECT_EQ(c.entryIndex, 1);                               // the entry that completed it
    EXPECT_FALSE(completeOrigin("сл"_cp, items, true).text);  // after Backspace: one change passes
    EXPECT_FALSE(completeOrigin("гр"_cp, items, false).text);
    EXPECT_EQ(completeOrigin("гр"_cp, items, false).entryIndex, -1);
    auto empty = completeOrigin("", items, false);
    ASSERT_TRUE(empty.text);  // an empty text takes the first entry
    EXPECT_EQ(*empty.text, "Скандинавское"_cp);
}

TEST(Completion, NameTailFollowsTheLastTypedCharacter) {
    std::vector<std::string> names = {"АЛЕКСАНДР"_cp, "АННА"_cp, "АННА-МАРИЯ"_cp};
    struct Case {
        std::string typed;
        std::optional<std::string> text;
        int start, length;
    } cases[] = {
        {"ан"_cp, "анна"_cp, 2, 2},
        {"АН"_cp, "АННА"_cp, 2, 2},
        {"Ан"_cp, "Анна"_cp, 2, 2},
        {"АННА-"_cp, "АННА-мария"_cp, 5, 5},  // after a hyphen the tail is lower case
        {"АННАБ"_cp, std::nullopt, 0, 0},
        {"АННА-МАРИЯ-"_cp, std::nullopt, 0, 0},  // an entry shorter than the text is never taken
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto r = completeName(c.typed, names, false);
        EXPECT_EQ(r.text, c.text);
        if (c.text) {
            EXPECT_EQ(r.selectionStart, c.start);
            EXPECT_EQ(r.selectionLength, c.length);
        }
    }
}
