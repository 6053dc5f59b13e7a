#include "calc/Anagram.h"

#include <cstdint>

#include "article/Numerology.h"
#include "store/Files.h"
#include "store/ListFile.h"
#include "store/Literal.h"
#include "store/Text.h"

namespace calc {
namespace {

using store::operator""_cpv;

constexpr std::string_view SkeletonLetters = "АЕЁИОУЫЭЮЯЬЪ"_cpv;
constexpr std::string_view BlockOpen =
    "<p align=\"justify\" margin-top: 0; margin-bottom: 0\"><b>"_cpv;
constexpr std::string_view AnagramHeading = "Анаграмма "_cpv;
constexpr std::string_view NearestHeading = "Ближайшее к анаграмме "_cpv;
constexpr std::string_view VowelsHeading = "Замена гласных "_cpv;
constexpr int HardSign = 28;  // letter numbers, counted from 1
constexpr int SoftSign = 30;

const std::array<bool, 256>& skeletonLetterTable() {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (char c : SkeletonLetters)
            t[static_cast<unsigned char>(c)] = true;
        return t;
    }();
    return table;
}

bool isSkeletonLetter(char c) {
    return skeletonLetterTable()[static_cast<unsigned char>(c)];
}

// The skeleton only ever removes skeleton letters, so two words whose other characters differ
// cannot share it: a cheap test that spares most lines the whole rule.
bool sameFrame(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    for (;;) {
        while (i < a.size() && isSkeletonLetter(a[i]))
            ++i;
        while (j < b.size() && isSkeletonLetter(b[j]))
            ++j;
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        if (a[i++] != b[j++])
            return false;
    }
}

bool nearestToAnagram(const LetterCounts& a, const LetterCounts& b) {
    for (int k = 0; k < 33; ++k) {
        if (k + 1 == HardSign || k + 1 == SoftSign)
            continue;
        if ((a[static_cast<size_t>(k)] > 0) != (b[static_cast<size_t>(k)] > 0))
            return false;
    }
    return true;
}

void appendEntry(std::string& list, std::string_view word) {
    if (!list.empty())
        list += ", ";
    list += word;
}

std::string paragraph(std::string_view heading, std::string_view caseWord,
                      const std::string& list) {
    if (list.empty())
        return {};
    return std::string(BlockOpen) + std::string(heading) + std::string(caseWord) + ": </b>" +
           store::lower(list);
}

// Calls the window's event handling at the first line and then whenever the budget is spent.
class EventPacer {
public:
    explicit EventPacer(const SearchHooks& hooks) : m_hooks(hooks) {}

    // False when the user asked to stop. The clock is read every few lines only: a line takes
    // well under a microsecond.
    bool keepGoing() {
        if (!m_first && ++m_lines % 64 != 0 && m_hooks.eventBudget.count() > 0)
            return true;
        auto now = std::chrono::steady_clock::now();
        if (m_first || now - m_last >= m_hooks.eventBudget) {
            m_first = false;
            m_last = now;
            if (m_hooks.handleEvents)
                m_hooks.handleEvents();
            if (m_hooks.aborted && m_hooks.aborted())
                return false;
        }
        return true;
    }

private:
    const SearchHooks& m_hooks;
    bool m_first = true;
    unsigned m_lines = 0;
    std::chrono::steady_clock::time_point m_last{};
};

}  // namespace

LetterCounts countLetters(std::string_view word) {
    static const std::array<std::uint8_t, 256> letterNumber = [] {
        std::array<std::uint8_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[static_cast<size_t>(b)] =
                static_cast<std::uint8_t>(article::cyrillicValue(static_cast<char>(b)));
        return t;
    }();
    LetterCounts counts{};
    for (char c : word) {
        if (int v = letterNumber[static_cast<unsigned char>(c)]; v > 0)
            ++counts[static_cast<size_t>(v - 1)];
    }
    return counts;
}

std::string vowelSkeleton(std::string_view word) {
    std::string w(word);
    for (char v : SkeletonLetters) {
        if (w.find(v) == std::string::npos)
            continue;
        std::string kept;
        std::string_view rest = w;
        size_t p = 0;
        while (rest.size() > 1 && (p = rest.find(v)) != std::string_view::npos) {
            kept.append(rest.substr(0, p));
            rest.remove_prefix(p + 1);
        }
        kept.append(rest);
        w = std::move(kept);
    }
    return w;
}

std::optional<std::string> anagramBlockOf(std::string_view word, std::string_view caseWord,
                                          const store::LiveSettings& live,
                                          std::string_view dictionary, const SearchHooks& hooks) {
    if (!live.vowelReplacement && !live.anagram)
        return std::nullopt;
    const std::string key = live.vowelReplacement ? vowelSkeleton(word) : std::string();
    const LetterCounts wordCounts = countLetters(store::upper(word));
    const std::string self = store::upper(store::trim(word));
    std::string anagrams;
    std::string nearest;
    std::string replacements;
    int lastFirstLetter = 0;
    EventPacer pacer(hooks);
    while (!dictionary.empty()) {
        std::string_view line = store::takeLine(dictionary);
        if (!pacer.keepGoing()) {
            if (hooks.hideAbort)
                hooks.hideAbort();
            return std::nullopt;
        }
        if (store::isBlank(line))
            continue;  // the file should hold none; one is passed over
        int first = article::cyrillicValue(line.front());
        if (first > lastFirstLetter && hooks.advanceProgress)
            hooks.advanceProgress(3);
        lastFirstLetter = first;
        if (live.vowelReplacement && line != word && sameFrame(line, key) &&
            vowelSkeleton(line) == key) {
            appendEntry(replacements, line);
        }
        if (!live.anagram)
            continue;
        const LetterCounts counts = countLetters(line);
        if (line == self)
            continue;
        if (counts == wordCounts) {
            appendEntry(anagrams, line);
        } else if (nearestToAnagram(counts, wordCounts)) {
            appendEntry(nearest, line);
        }
    }
    return paragraph(AnagramHeading, caseWord, anagrams) +
           paragraph(NearestHeading, caseWord, nearest) +
           paragraph(VowelsHeading, caseWord, replacements);
}

store::Result<std::optional<std::string>> anagramBlock(std::string_view word,
                                                       std::string_view caseWord,
                                                       const store::LiveSettings& live,
                                                       const std::filesystem::path& dictionaryFile,
                                                       const SearchHooks& hooks) {
    if (!live.vowelReplacement && !live.anagram)
        return std::optional<std::string>();
    auto content = store::readWholeFile(dictionaryFile);
    if (!content)
        return content.error();
    return anagramBlockOf(word, caseWord, live, content.value(), hooks);
}

}  // namespace calc
