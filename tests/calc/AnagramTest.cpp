#include "calc/Anagram.h"

#include <gtest/gtest.h>

#include <random>

#include "store/ListFile.h"
#include "store/Literal.h"
#include "store/Text.h"
#include "tests/support/TempDir.h"

using namespace calc;
using store::operator""_cp;

namespace {

store::LiveSettings settings(bool anagram, bool vowels) {
    store::LiveSettings live;
    live.anagram = anagram;
    live.vowelReplacement = vowels;
    return live;
}

std::string open(const std::string& heading) {
    return "<p align=\"justify\" margin-top: 0; margin-bottom: 0\"><b>" + heading;
}

}  // namespace

TEST(Anagram, VowelSkeleton) {
    struct Case {
        std::string word, skeleton;
    } cases[] = {
        {"ЕГОР"_cp, "ГР"_cp}, {"ИГОРЬ"_cp, "ГР"_cp}, {"ЕЛЕНА"_cp, "ЛН"_cp},  {"АЛЁНА"_cp, "ЛН"_cp},
        {"АННА"_cp, "НН"_cp}, {"ИННА"_cp, "НН"_cp},  {"АЛИИ"_cp, "ЛИ"_cp},   {"А"_cp, "А"_cp},
        {"ИИ"_cp, "И"_cp},    {"ЫЬЪ"_cp, "Ъ"_cp},    {"анна"_cp, "анна"_cp}, {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(vowelSkeleton(c.word), c.skeleton);
    }
}

TEST(Anagram, BlockFromADictionary) {
    const std::string dictionary = "ВЕЛ\r\nВЕЛЕЛ\r\nЛЕВ\r\nЛЕВЬ\r\nЛАВ\r\n\r\nЛИВ\r\nВОЛ\r\n"_cp;
    struct Case {
        const char* what;
        std::string word;
        bool anagram, vowels;
        std::optional<std::string> block;
    } cases[] = {
        {"anagram, nearest and replacements", "ЛЕВ"_cp, true, true,
         open("Анаграмма имени: </b>"_cp) + "вел"_cp +
             open("Ближайшее к анаграмме имени: </b>"_cp) + "велел, левь"_cp +
             open("Замена гласных имени: </b>"_cp) + "левь, лав, лив"_cp},
        {"anagram alone", "ЛЕВ"_cp, true, false,
         open("Анаграмма имени: </b>"_cp) + "вел"_cp +
             open("Ближайшее к анаграмме имени: </b>"_cp) + "велел, левь"_cp},
        {"replacements alone", "ЛЕВ"_cp, false, true,
         open("Замена гласных имени: </b>"_cp) + "левь, лав, лив"_cp},
        {"a word in lower case finds anagrams but no replacements", "лев"_cp, true, true,
         open("Анаграмма имени: </b>"_cp) + "вел"_cp +
             open("Ближайшее к анаграмме имени: </b>"_cp) + "велел, левь"_cp},
        {"nothing found is an empty block", "ЯЯ"_cp, true, true, std::string()},
        {"both settings off: no result", "ЛЕВ"_cp, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(anagramBlockOf(c.word, "имени"_cp, settings(c.anagram, c.vowels), dictionary),
                  c.block);
    }
}

TEST(Anagram, HyphensAndSpacesCountForNothing) {
    auto block = anagramBlockOf("АННА"_cp, "имени"_cp, settings(true, false),
                                "АН-НА\r\nАННА\r\nНАНА\r\n"_cp);
    EXPECT_EQ(block, open("Анаграмма имени: </b>"_cp) + "ан-на, нана"_cp);
}

TEST(Anagram, ProgressAndAbort) {
    const std::string dictionary = "АБ\r\nАВ\r\nБА\r\nВА\r\nВЯ\r\n1X\r\nГА\r\n"_cp;
    int progress = 0;
    int events = 0;
    SearchHooks hooks;
    hooks.advanceProgress = [&](int step) { progress += step; };
    hooks.handleEvents = [&] { ++events; };
    EXPECT_TRUE(anagramBlockOf("АБ"_cp, "имени"_cp, settings(true, true), dictionary, hooks));
    EXPECT_EQ(progress, 3 * 4);  // А, Б, В, then Г after a line of no letter
    EXPECT_GE(events, 1);

    bool aborted = false;
    bool hidden = false;
    hooks.aborted = [&] { return aborted; };
    hooks.hideAbort = [&] { hidden = true; };
    hooks.eventBudget = std::chrono::milliseconds(0);  // handle events at every line
    hooks.handleEvents = [&] { aborted = events++ >= 2; };
    EXPECT_EQ(anagramBlockOf("АБ"_cp, "имени"_cp, settings(true, true), dictionary, hooks),
              std::nullopt);
    EXPECT_TRUE(hidden);
}

// In a worker no event handling is given: the flag is tested at the first line and then every
// 64 lines, whatever the clock says, so a press stops the search within 64 lines.
TEST(Anagram, WithoutEventHandlingTheFlagIsTestedEveryFewLines) {
    std::string dictionary;
    for (int i = 0; i < 64 * 100; ++i)
        dictionary += "ЯЩЕР"_cp + std::to_string(i) + "\r\n";
    dictionary += "НАНА\r\n"_cp;
    int tests = 0;
    SearchHooks hooks;
    hooks.eventBudget = std::chrono::hours(1);  // no clock is waited for
    hooks.aborted = [&] {
        ++tests;
        return false;
    };
    EXPECT_EQ(anagramBlockOf("АННА"_cp, "имени"_cp, settings(true, false), dictionary, hooks),
              open("Анаграмма имени: </b>"_cp) + "нана"_cp);
    EXPECT_EQ(tests, 101);

    // Pressed after the first test: the next test, 64 lines on, stops the search.
    tests = 0;
    bool hidden = false;
    hooks.aborted = [&] { return ++tests > 1; };
    hooks.hideAbort = [&] { hidden = true; };
    EXPECT_EQ(anagramBlockOf("АННА"_cp, "имени"_cp, settings(true, false), dictionary, hooks),
              std::nullopt);
    EXPECT_EQ(tests, 2);
    EXPECT_TRUE(hidden);
}

// A search that starts after the press stops at once, without reading the dictionary; a file that
// cannot be read still gives its error, as the read would.
TEST(Anagram, ASearchAfterThePressStopsAtOnce) {
    testing_support::TempDir dir;
    const auto file = dir.write("Slovar.txt", "НАНА\r\n"_cp);
    bool hidden = false;
    SearchHooks hooks;
    hooks.aborted = [] { return true; };
    hooks.hideAbort = [&] { hidden = true; };
    auto stopped = anagramBlock("АННА"_cp, "имени"_cp, settings(true, false), file, hooks);
    ASSERT_TRUE(stopped.ok());
    EXPECT_EQ(stopped.value(), std::nullopt);
    EXPECT_TRUE(hidden);

    for (const char* what : {"missing", "folder"}) {
        SCOPED_TRACE(what);
        const auto other = dir.path() / what;
        if (std::string_view(what) == "folder")
            std::filesystem::create_directory(other);
        auto failed = anagramBlock("АННА"_cp, "имени"_cp, settings(true, false), other, hooks);
        EXPECT_FALSE(failed.ok());
    }
}

TEST(Anagram, MissingDictionaryIsAnError) {
    testing_support::TempDir dir;
    auto r = anagramBlock("ЛЕВ"_cp, "имени"_cp, settings(true, false), dir.path() / "Slovar.txt");
    ASSERT_FALSE(r.ok());
    auto off =
        anagramBlock("ЛЕВ"_cp, "имени"_cp, settings(false, false), dir.path() / "Slovar.txt");
    ASSERT_TRUE(off.ok());  // both settings off: no file is opened
    EXPECT_EQ(off.value(), std::nullopt);
}

namespace {

// The rules of the block written out plainly, line by line, for comparison with the fast search.
std::string plainBlock(std::string_view word, std::string_view dictionary) {
    const std::string key = vowelSkeleton(word);
    const LetterCounts wordCounts = countLetters(word);
    std::string anagrams, nearest, replacements;
    auto add = [](std::string& list, std::string_view w) {
        list += list.empty() ? "" : ", ";
        list += w;
    };
    for (const std::string& line : store::splitListLines(dictionary)) {
        if (store::isBlank(line))
            continue;
        if (line != word && vowelSkeleton(line) == key)
            add(replacements, line);
        const LetterCounts counts = countLetters(line);
        bool sameLetters = true;
        for (size_t k = 0; k < counts.size(); ++k) {
            if (k != 27 && k != 29 && (counts[k] > 0) != (wordCounts[k] > 0))
                sameLetters = false;  // the signs Ъ and Ь (letters 28 and 30) aside
        }
        if (line == word)
            continue;
        if (counts == wordCounts)
            add(anagrams, line);
        else if (sameLetters)
            add(nearest, line);
    }
    auto paragraph = [](const std::string& heading, const std::string& list) {
        return list.empty() ? std::string() : open(heading) + store::lower(list);
    };
    return paragraph("Анаграмма имени: </b>"_cp, anagrams) +
           paragraph("Ближайшее к анаграмме имени: </b>"_cp, nearest) +
           paragraph("Замена гласных имени: </b>"_cp, replacements);
}

}  // namespace

// The search cuts the list into lines 64 bytes at a time and rules most lines out by their set
// of letters; from the file it reads the list in pieces. On a list of several pieces with every
// kind of line end, CR LFs across block boundaries and no end after the last line, it finds
// exactly what the plain rules find, in memory and from the file.
TEST(Anagram, FastSearchFindsWhatThePlainRulesFind) {
    const std::string letters = "АЕЁИОЛНВРСТЬЪ"_cp;
    std::mt19937 rng(20261220);
    std::uniform_int_distribution<size_t> length(1, 7), letter(0, letters.size() - 1), end(0, 9);
    const std::string ends[] = {"\r\n", "\n", "\r", "\r\n\r\n", " \r\n"};
    std::string dictionary;
    for (int i = 0; i < 40000; ++i) {
        for (size_t n = length(rng); n > 0; --n)
            dictionary += letters[letter(rng)];
        size_t e = end(rng);
        dictionary += ends[e < 5 ? 0 : e - 5];
    }
    dictionary += "ЛЕВ"_cp;  // the last line has no end
    testing_support::TempDir dir;
    dir.write("Slovar.txt", dictionary);
    for (const std::string& word : {"ЛЕВ"_cp, "ОЛЕНЬ"_cp, "АЛЁНА"_cp, "ИРА"_cp, "СТЪ"_cp}) {
        SCOPED_TRACE(word);
        const std::string plain = plainBlock(word, dictionary);
        auto block = anagramBlockOf(word, "имени"_cp, settings(true, true), dictionary);
        ASSERT_TRUE(block);
        EXPECT_EQ(*block, plain);
        EXPECT_NE(*block, "");
        auto fromFile =
            anagramBlock(word, "имени"_cp, settings(true, true), dir.path() / "Slovar.txt");
        ASSERT_TRUE(fromFile.ok());
        EXPECT_EQ(fromFile.value(), plain);
    }
}
