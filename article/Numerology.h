#pragma once

#include <array>
#include <string>
#include <string_view>

namespace article {

// The reading of a word: the whole root, its reduction chain in bold, the vowel root and the
// consonant root, also addressed by position.
struct RootReading {
    std::array<std::string, 4> texts;

    const std::string& wholeRoot() const { return texts[0]; }
    const std::string& rootChain() const { return texts[1]; }
    const std::string& vowelRoot() const { return texts[2]; }
    const std::string& consonantRoot() const { return texts[3]; }
};

// The positions the compatibility walks.
constexpr int WholeRoot = 0;
constexpr int VowelRoot = 2;
constexpr int ConsonantRoot = 3;

// The theosophical root of a Windows-1251 word in any case: Cyrillic letters count 1 to 33,
// Latin letters 1 to 26, digits their value; everything else nothing. Never fails.
RootReading TheosophicalRoot(std::string_view word);

// The value of one upper-case Cyrillic letter (1 to 33), or 0.
int cyrillicValue(char c);
bool isVowel(char c);

// The search dialog's number test: true when `number` equals the total of the word's Cyrillic
// capitals (nothing is upper-cased) or the result of any reduction step of that total.
bool searchRootMatches(std::string_view word, long long number);

}  // namespace article
