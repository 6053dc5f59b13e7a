/*
 * Checks the reduction of a word to one digit, by adding letter numbers and then the digits of
 * each sum. The full root takes letters of either case, Latin letters and digits, and is also
 * split into a vowel and a consonant root. The search variant counts fewer letters but also
 * matches the sums on the way.
 */
#include "article/Numerology.h"

#include <gtest/gtest.h>

#include "store/Literal.h"

using namespace article;
using store::operator""_cp;

TEST(Numerology, WorkedExamples) {
    // Russian letters count by their place in the alphabet, with Ё as 7: ИВАН is 10 + 3 + 1 + 15 =
    // 29, then 2 + 9 = 11, then 1 + 1 = 2. Ы counts with the consonants; Latin letters and digits
    // enter the whole root alone.
    struct Case {
        std::string word;
        const char* whole;
        const char* chain;
        const char* vowels;
        const char* consonants;
    } cases[] = {
        {"АННА"_cp, "5", "<b>32=5</b>", "2", "3"},
        {"анна"_cp, "5", "<b>32=5</b>", "2", "3"},
        {"ИВАН"_cp, "2", "<b>29=11=2</b>", "2", "9"},
        {"ВЛАДИМИР"_cp, "2", "<b>74=11=2</b>", "3", "8"},
        {"Анна-Мария"_cp, "9", "<b>108=9</b>", "1", "8"},
        {"ЯЯЯ"_cp, "9", "<b>99=18=9</b>", "9", "0"},
        {"ЫЫ"_cp, "4", "<b>58=13=4</b>", "0", "4"},
        {"ANNA", "3", "<b>30=3</b>", "0", "0"},
        {"19.12.2026", "5", "<b>23=5</b>", "0", "0"},
        {"", "0", "<b>0=0</b>", "0", "0"},
        {" - -", "0", "<b>0=0</b>", "0", "0"},
        {"А"_cp, "1", "<b>1=1</b>", "1", "0"},
        {"ё"_cp, "7", "<b>7=7</b>", "7", "0"},
        {"Ё"_cp, "7", "<b>7=7</b>", "7", "0"},
        {"ЙЪЬ"_cp, "6", "<b>69=15=6</b>", "0", "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        auto r = TheosophicalRoot(c.word);
        EXPECT_EQ(r.wholeRoot(), c.whole);
        EXPECT_EQ(r.rootChain(), c.chain);
        EXPECT_EQ(r.vowelRoot(), c.vowels);
        EXPECT_EQ(r.consonantRoot(), c.consonants);
    }
}

TEST(Numerology, SearchVariantCountsCapitalsOnlyAndEveryStep) {
    // The 9 of ИВАН is its consonant root, which the search does not match. A word without counted
    // letters sums to 0 and so matches 0.
    struct Case {
        std::string word;
        long long number;
        bool matches;
    } cases[] = {
        {"ИВАН"_cp, 29, true}, {"ИВАН"_cp, 11, true}, {"ИВАН"_cp, 2, true},
        {"ИВАН"_cp, 9, false}, {"ИВАН"_cp, 3, false}, {"АННА"_cp, 5, true},
        {"АННА"_cp, 32, true}, {"Анна"_cp, 1, true},  // only the capital А counts: 1=1
        {"Анна"_cp, 5, false}, {"ANNA", 0, true},     {"ANNA", 3, false},  // no Latin letters
        {"ЯЯЯ"_cp, 18, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.number));
        EXPECT_EQ(searchRootMatches(c.word, c.number), c.matches);
    }
}
