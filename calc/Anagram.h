#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "store/LiveSettings.h"
#include "store/Result.h"

namespace calc {

constexpr std::string_view DictionaryFile = "Txt/Slovar.txt";

// How often each of the 33 capital letters occurs; other characters are not counted.
using LetterCounts = std::array<int, 33>;
LetterCounts countLetters(std::string_view word);

// The word with the vowels and the signs taken out, letter by letter in the order
// "АЕЁИОУЫЭЮЯЬЪ"; a letter left as the only remaining character stays.
std::string vowelSkeleton(std::string_view word);

// What the long search needs of the window. Every member may be empty.
//
// On the window's own thread the search lets the window handle its events through
// `handleEvents` whenever `eventBudget` is spent, and tests `aborted` right after. In a worker
// `handleEvents` stays empty: `aborted` is then tested every few lines, so it must be safe to call
// from the worker's thread, and so must the other members.
struct SearchHooks {
    std::function<void(int)> advanceProgress;  // by the given amount
    std::function<void()> handleEvents;        // let the window handle pending events
    std::function<bool()> aborted;             // the "Прервать" flag
    std::function<void()> hideAbort;           // an aborted search hides the button
    // How much work may pass between two event handlings.
    std::chrono::milliseconds eventBudget{15};
};

// The anagram block of one word: anagrams, nearest words and vowel replacements found in the
// dictionary content, as up to three paragraphs. nullopt when both settings are off or the search
// was aborted.
std::optional<std::string> anagramBlockOf(std::string_view word, std::string_view caseWord,
                                          const store::LiveSettings& live,
                                          std::string_view dictionary,
                                          const SearchHooks& hooks = {});

// The same over the program folder's dictionary file, read anew.
store::Result<std::optional<std::string>> anagramBlock(std::string_view word,
                                                       std::string_view caseWord,
                                                       const store::LiveSettings& live,
                                                       const std::filesystem::path& dictionaryFile,
                                                       const SearchHooks& hooks = {});

}  // namespace calc
