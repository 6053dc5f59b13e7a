#include "store/ListFile.h"

#include <gtest/gtest.h>

#include "store/Literal.h"

using namespace store;

TEST(ListFile, EveryKindOfLineEndEndsALine) {
    struct Case {
        const char* content;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\n", {"a", "b", "c"}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\r\n", {"a", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(splitListLines(c.content), c.lines);
    }
    EXPECT_EQ(joinListLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(ListFile, SortsByTheAlphabetWithYoAfterYe) {
    std::vector<std::string> list = {"ЁЖИК"_cp, "ЕЛЬ"_cp,  "жук"_cp, "ЕЖ"_cp,
                                     "Ель"_cp,  "АИСТ"_cp, "ABC"};
    sortList(list);
    std::vector<std::string> expected = {"ABC",    "АИСТ"_cp, "ЕЖ"_cp, "ЕЛЬ"_cp,
                                         "Ель"_cp, "ЁЖИК"_cp, "жук"_cp};
    EXPECT_EQ(list, expected);
}

TEST(ListFile, BuiltInPlanetsCarryTheirNumbers) {
    const auto& p = builtInPlanets();
    ASSERT_EQ(p.size(), 12u);
    EXPECT_EQ(p[0], "(1) Солнце"_cp);
    EXPECT_EQ(p[8], "(9) Нептун"_cp);
    EXPECT_EQ(p[9], "Плутон"_cp);
    EXPECT_EQ(p[11], "Кету"_cp);
}
