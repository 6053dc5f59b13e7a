#include "calc/Anagram.h"

#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdint>
#include <cstring>
#include <fstream>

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

// The skeleton only ever removes skeleton letters, so two words whose other characters differ
// cannot share it: a cheap test that spares most lines the whole rule.
bool sameFrame(std::string_view a, std::string_view b) {
    const auto& skeleton = skeletonLetterTable();
    size_t i = 0;
    size_t j = 0;
    for (;;) {
        while (i < a.size() && skeleton[static_cast<unsigned char>(a[i])])
            ++i;
        while (j < b.size() && skeleton[static_cast<unsigned char>(b[j])])
            ++j;
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        if (a[i++] != b[j++])
            return false;
    }
}

// The first byte of the key that the skeleton rule keeps fixed, or -1 when it has none.
int firstFrameByte(std::string_view key) {
    const auto& skeleton = skeletonLetterTable();
    for (char c : key) {
        if (!skeleton[static_cast<unsigned char>(c)])
            return static_cast<unsigned char>(c);
    }
    return -1;
}

// False when a line starting with this byte cannot have the key's frame: a line that starts
// with a fixed byte must start the frame with it. Spares most lines the whole frame test.
bool mayShareFrame(unsigned char lineFront, int keyFrameStart) {
    return skeletonLetterTable()[lineFront] || lineFront == keyFrameStart;
}

// Which of the 33 letters occur at all, one bit each (bit 0 is А).
using LetterMask = std::uint64_t;

constexpr LetterMask letterBit(int letterNumber) {
    return LetterMask{1} << (letterNumber - 1);
}

// The signs do not count when a word is near to an anagram.
constexpr LetterMask SignBits = letterBit(HardSign) | letterBit(SoftSign);

LetterMask letterMaskOf(const LetterCounts& counts) {
    LetterMask mask = 0;
    for (size_t k = 0; k < counts.size(); ++k) {
        if (counts[k] > 0)
            mask |= letterBit(static_cast<int>(k) + 1);
    }
    return mask;
}

// Letter number (1..33, 0 for anything else) and letter bit of every byte.
struct LetterTables {
    std::array<std::uint8_t, 256> number{};
    std::array<LetterMask, 256> bit{};
};

const LetterTables& letterTables() {
    static const LetterTables tables = [] {
        LetterTables t;
        for (int b = 0; b < 256; ++b) {
            if (int v = article::cyrillicValue(static_cast<char>(b)); v > 0) {
                t.number[static_cast<size_t>(b)] = static_cast<std::uint8_t>(v);
                t.bit[static_cast<size_t>(b)] = letterBit(v);
            }
        }
        return t;
    }();
    return tables;
}

// True when the line holds exactly the letters of the mask, the signs aside: the test both an
// anagram and a nearest word pass. Most lines fail at their first or second letter.
bool sameLetterSet(std::string_view line, LetterMask wordMask, const LetterTables& tables) {
    const LetterMask allowed = wordMask | SignBits;
    LetterMask mask = 0;
    for (char c : line) {
        const LetterMask bit = tables.bit[static_cast<unsigned char>(c)];
        if ((bit & ~allowed) != 0)
            return false;
        mask |= bit;
    }
    return (mask & ~SignBits) == (wordMask & ~SignBits);
}

// The line ends of 64 bytes as one bit each: every LF, and every CR that is not followed by an LF
// of the same block. A block that runs past the end has the bits of its real bytes only.
std::uint64_t lineEndBits(const char* block, size_t size) {
    std::uint64_t lf = 0;
    std::uint64_t cr = 0;
#if defined(__SSE2__)
    if (size >= 64) {
        const __m128i lfs = _mm_set1_epi8('\n');
        const __m128i crs = _mm_set1_epi8('\r');
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
            auto bitsOf = [](__m128i equal) {
                return static_cast<std::uint64_t>(
                    static_cast<std::uint16_t>(_mm_movemask_epi8(equal)));
            };
            lf |= bitsOf(_mm_cmpeq_epi8(v, lfs)) << (16 * k);
            cr |= bitsOf(_mm_cmpeq_epi8(v, crs)) << (16 * k);
        }
        return lf | (cr & ~(lf >> 1));
    }
#endif
    for (size_t i = 0; i < size && i < 64; ++i) {
        lf |= std::uint64_t{block[i] == '\n'} << i;
        cr |= std::uint64_t{block[i] == '\r'} << i;
    }
    return lf | (cr & ~(lf >> 1));
}

// The dictionary's non-empty lines as the list-file splitter cuts them (CR, LF or CR LF end a
// line). A CR LF that straddles two blocks is taken as two ends: that differs from the splitter
// by an empty line only, and an empty line is passed over anyway. The ends
// are found 64 bytes at a time, so a line costs a few instructions that do not wait on each
// other: cutting the list into lines is most of a search's time.
class DictionaryLines {
public:
    explicit DictionaryLines(std::string_view content)
        : m_start(content.data()), m_end(content.data() + content.size()), m_block(m_start) {
        m_bits = lineEndBits(m_block, content.size());
    }

    // The next non-empty line, or false at the end.
    bool next(std::string_view& line) {
        for (;;) {
            while (m_bits == 0) {
                if (m_end - m_block <= 64)
                    return lastLine(line);
                m_block += 64;
                m_bits = lineEndBits(m_block, static_cast<size_t>(m_end - m_block));
            }
            const char* lineBreak = m_block + std::countr_zero(m_bits);
            m_bits &= m_bits - 1;
            const char* start = m_start;
            m_start = lineBreak + 1;
            auto length = static_cast<size_t>(lineBreak - start);
            if (length > 0 && *lineBreak == '\n' && lineBreak[-1] == '\r')
                --length;  // the CR of a CR LF in one block
            if (length > 0) {
                line = {start, length};
                return true;
            }
        }
    }

private:
    bool lastLine(std::string_view& line) {
        const char* start = m_start;
        m_start = m_end;
        line = {start, static_cast<size_t>(m_end - start)};
        return start != m_end;
    }

    const char* m_start;
    const char* m_end;
    const char* m_block;
    std::uint64_t m_bits = 0;
};

bool blankLine(std::string_view line) {
    return line.empty() || (static_cast<unsigned char>(line.front()) <= 32 && store::isBlank(line));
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

// Calls the window's event handling at the first line and then whenever the budget is spent; a
// search without event handling (in a worker) tests the abort flag at the first line and then
// every few lines.
class EventPacer {
public:
    explicit EventPacer(const SearchHooks& hooks) : m_hooks(hooks) {}

    // False when the user asked to stop. The clock is read every few lines only: a line takes
    // well under a microsecond.
    bool keepGoing() {
        if (--m_untilClockRead > 0)
            return true;
        if (!m_hooks.handleEvents) {
            m_untilClockRead = LinesPerClockRead;
            return !(m_hooks.aborted && m_hooks.aborted());
        }
        m_untilClockRead = m_hooks.eventBudget.count() > 0 ? LinesPerClockRead : 1;
        auto now = std::chrono::steady_clock::now();
        if (m_first || now - m_last >= m_hooks.eventBudget) {
            m_first = false;
            m_last = now;
            m_hooks.handleEvents();
            if (m_hooks.aborted && m_hooks.aborted())
                return false;
        }
        return true;
    }

private:
    const SearchHooks& m_hooks;
    static constexpr int LinesPerClockRead = 64;
    bool m_first = true;
    int m_untilClockRead = 1;
    std::chrono::steady_clock::time_point m_last{};
};

// True for a file the search could read: a regular file that opens. Nothing is read.
bool readableFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) == 0)
        return false;
    return std::ifstream(file, std::ios::binary).is_open();
}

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

namespace {

// One word's search through the dictionary, fed its lines a piece at a time.
class AnagramSearch {
public:
    AnagramSearch(std::string_view word, std::string_view caseWord, const store::LiveSettings& live,
                  const SearchHooks& hooks)
        : m_word(word),
          m_caseWord(caseWord),
          m_live(live),
          m_hooks(hooks),
          m_key(live.vowelReplacement ? vowelSkeleton(word) : std::string()),
          m_wordCounts(countLetters(store::upper(word))),
          m_wordMask(letterMaskOf(m_wordCounts)),
          m_self(store::upper(store::trim(word))),
          m_frameStart(firstFrameByte(m_key)),
          m_pacer(hooks) {}

    // Searches the lines of `piece`; false when the user asked to stop.
    bool feed(std::string_view piece) {
        DictionaryLines lines(piece);
        std::string_view line;
        while (lines.next(line)) {
            if (!m_pacer.keepGoing()) {
                if (m_hooks.hideAbort)
                    m_hooks.hideAbort();
                m_aborted = true;
                return false;
            }
            take(line);
        }
        return true;
    }

    std::optional<std::string> block() const {
        if (m_aborted)
            return std::nullopt;
        return paragraph(AnagramHeading, m_caseWord, m_anagrams) +
               paragraph(NearestHeading, m_caseWord, m_nearest) +
               paragraph(VowelsHeading, m_caseWord, m_replacements);
    }

private:
    void take(std::string_view line) {
        if (blankLine(line))
            return;  // the file should hold none; one is passed over
        const auto front = static_cast<unsigned char>(line.front());
        const int first = m_letters.number[front];
        if (first > m_lastFirstLetter && m_hooks.advanceProgress)
            m_hooks.advanceProgress(3);
        m_lastFirstLetter = first;
        if (m_live.vowelReplacement && mayShareFrame(front, m_frameStart) &&
            sameFrame(line, m_key) && line != m_word && vowelSkeleton(line) == m_key) {
            appendEntry(m_replacements, line);
        }
        if (!m_live.anagram)
            return;
        // Both an anagram and a nearest word hold exactly the word's letters, the signs aside;
        // the mask tells that without counting, and most lines fail it.
        if (!sameLetterSet(line, m_wordMask, m_letters) || line == m_self)
            return;
        if (countLetters(line) == m_wordCounts) {
            appendEntry(m_anagrams, line);
        } else {
            appendEntry(m_nearest, line);
        }
    }

    std::string_view m_word;
    std::string_view m_caseWord;
    const store::LiveSettings& m_live;
    const SearchHooks& m_hooks;
    const std::string m_key;
    const LetterCounts m_wordCounts;
    const LetterMask m_wordMask;
    const std::string m_self;
    const int m_frameStart;
    const LetterTables& m_letters = letterTables();
    EventPacer m_pacer;
    int m_lastFirstLetter = 0;
    bool m_aborted = false;
    std::string m_anagrams;
    std::string m_nearest;
    std::string m_replacements;
};

}  // namespace

std::optional<std::string> anagramBlockOf(std::string_view word, std::string_view caseWord,
                                          const store::LiveSettings& live,
                                          std::string_view dictionary, const SearchHooks& hooks) {
    if (!live.vowelReplacement && !live.anagram)
        return std::nullopt;
    AnagramSearch search(word, caseWord, live, hooks);
    search.feed(dictionary);
    return search.block();
}

store::Result<std::optional<std::string>> anagramBlock(std::string_view word,
                                                       std::string_view caseWord,
                                                       const store::LiveSettings& live,
                                                       const std::filesystem::path& dictionaryFile,
                                                       const SearchHooks& hooks) {
    if (!live.vowelReplacement && !live.anagram)
        return std::optional<std::string>();
    // A search after the press would stop at the file's first line: a large dictionary need not
    // be read for that. A file that cannot be read still ends the report with its error.
    if (hooks.aborted && hooks.aborted() && readableFile(dictionaryFile)) {
        if (hooks.hideAbort)
            hooks.hideAbort();
        return std::optional<std::string>();
    }
    // The dictionary is searched as it is read, piece by piece through one buffer that stays in
    // the processor's cache, rather than copied whole into fresh memory first.
    AnagramSearch search(word, caseWord, live, hooks);
    auto read = store::readLinePieces(
        dictionaryFile, [&search](std::string_view piece) { return search.feed(piece); });
    if (!read)
        return read.error();
    return search.block();
}

}  // namespace calc
