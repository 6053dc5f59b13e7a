#include "forms/QuickFilter.h"

#include <gtest/gtest.h>

#include "store/Literal.h"

using namespace forms;
using store::operator""_cp;

TEST(QuickFilter, ExactFirstThenYoAsYe) {
    const std::vector<std::string> entries = {
        "АЛЕКСЕЙ"_cp, "АЛЁНА"_cp, "АННА"_cp, "АННАБЕЛЬ"_cp, "ЕГОР"_cp,
        "ЁЛКА"_cp,    "ПЕТРА"_cp, "ПЁТР"_cp, "СЕМЁН"_cp,    "ФЁДОР"_cp,
    };
    struct Case {
        const char* what;
        std::string typed;
        int selected;
    } cases[] = {
        {"empty selects the first", "", 0},
        {"a beginning", "АН"_cp, 2},
        {"a trailing blank wants the whole name", "АННА "_cp, 2},
        {"Е typed for Ё", "АЛЕНА"_cp, 1},
        {"Ё typed for Е finds the Е", "АЛЁК"_cp, 0},
        {"an exact match wins over an earlier folded one", "ПЕТР"_cp, 6},
        {"a whole name with a blank, folded", "ПЕТР "_cp, 7},
        {"Ё at the start", "ЕЛ"_cp, 5},
        {"Е at the start stays exact", "ЕГ"_cp, 4},
        {"Ё inside", "СЕМЕН"_cp, 8},
        {"Е for Ё in the middle", "ФЕД"_cp, 9},
        {"nothing either way", "ЖАН"_cp, -1},
        {"no fold for other letters", "АЛИНА"_cp, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(quickFilterMatch(entries, c.typed), c.selected);
    }
}

TEST(QuickFilter, EmptyList) {
    EXPECT_EQ(quickFilterMatch({}, ""), -1);
    EXPECT_EQ(quickFilterMatch({}, "ПЕТР"_cp), -1);
}
