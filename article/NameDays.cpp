#include "article/NameDays.h"

#include <array>

#include "store/Literal.h"
#include "store/Text.h"

namespace article {
namespace {

using store::operator""_cpv;

constexpr std::array<std::string_view, 12> MonthNames = {
    "января"_cpv, "февраля"_cpv, "марта"_cpv,    "апреля"_cpv,  "мая"_cpv,    "июня"_cpv,
    "июля"_cpv,   "августа"_cpv, "сентября"_cpv, "октября"_cpv, "ноября"_cpv, "декабря"_cpv,
};
// February with its leap day: the dates that exist in some year.
constexpr std::array<int, 12> LongestMonth = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// The calendars count the 13 days on in a common year: 16 февраля (1 марта).
constexpr std::array<int, 12> CommonMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int CalendarGap = 13;
constexpr DayMonth LeapDay = {29, 2};
constexpr DayMonth LeapDayNewStyle = {13, 3};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0';
}

// A letter of either alphabet: what a month word is made of. A table, since the calendar reads
// every cell of the table.
bool isLetter(char c) {
    static const std::array<bool, 256> letters = [] {
        std::array<bool, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[static_cast<size_t>(b)] =
                store::toUpper(static_cast<char>(b)) != store::toLower(static_cast<char>(b));
        return t;
    }();
    return letters[static_cast<unsigned char>(c)];
}

// What may stand between two pairs.
bool isSeparator(char c) {
    return isSpace(c) || c == ',' || c == ';' || c == '.';
}

// A cursor over the cell that keeps the line it is on.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    size_t position() const { return m_pos; }
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
    std::string_view text() const { return m_text; }

    void advance() {
        if (m_text[m_pos] == '\n')
            ++m_line;
        ++m_pos;
    }
    int line() const { return m_line; }

    void skipSpaces() {
        while (!atEnd() && isSpace(peek()))
            advance();
    }

    std::optional<int> number() {
        if (!isDigit(peek()))
            return std::nullopt;
        int value = 0;
        int digits = 0;
        while (!atEnd() && isDigit(peek())) {
            if (++digits <= 3)
                value = value * 10 + (peek() - '0');
            advance();
        }
        return digits <= 3 ? std::optional<int>(value) : std::nullopt;
    }

    // The letters from here on, as a view of the cell: no copy, the calendar reads every cell.
    std::string_view word() {
        const size_t start = m_pos;
        while (!atEnd() && isLetter(peek()))
            advance();
        return m_text.substr(start, m_pos - start);
    }

    bool take(char c) {
        if (peek() != c)
            return false;
        advance();
        return true;
    }

    // Back to an earlier point of the same scan.
    void rewind(size_t pos, int line) {
        m_pos = pos;
        m_line = line;
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
    int m_line = 0;
};

std::optional<int> monthNumber(std::string_view word) {
    constexpr size_t LongestMonthName = 8;  // "сентября"
    if (word.size() > LongestMonthName)
        return std::nullopt;
    std::array<char, LongestMonthName> lowered{};
    for (size_t i = 0; i < word.size(); ++i)
        lowered[i] = store::toLower(word[i]);
    const std::string_view key(lowered.data(), word.size());
    for (size_t i = 0; i < MonthNames.size(); ++i) {
        if (key == MonthNames[i])
            return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

// "D месяца", spaces between the number and the month optional.
std::optional<DayMonth> readDate(Scanner& s) {
    s.skipSpaces();
    auto day = s.number();
    if (!day)
        return std::nullopt;
    s.skipSpaces();
    auto month = monthNumber(s.word());
    if (!month)
        return std::nullopt;
    return DayMonth{*day, *month};
}

// "D месяца (D месяца)".
std::optional<std::pair<DayMonth, DayMonth>> readPair(Scanner& s) {
    auto oldStyle = readDate(s);
    if (!oldStyle)
        return std::nullopt;
    s.skipSpaces();
    if (!s.take('('))
        return std::nullopt;
    auto newStyle = readDate(s);
    if (!newStyle)
        return std::nullopt;
    s.skipSpaces();
    if (!s.take(')'))
        return std::nullopt;
    return std::pair{*oldStyle, *newStyle};
}

// The word "и" between two pairs.
bool atConjunction(const Scanner& s) {
    const std::string_view rest = s.text().substr(s.position());
    const std::string_view and1 = "и"_cpv;
    const std::string_view and2 = "И"_cpv;
    if (!rest.starts_with(and1) && !rest.starts_with(and2))
        return false;
    return rest.size() == 1 || isSpace(rest[1]) || isDigit(rest[1]);
}

void skipSeparators(Scanner& s) {
    for (;;) {
        while (!s.atEnd() && isSeparator(s.peek()))
            s.advance();
        if (!atConjunction(s))
            return;
        s.advance();
    }
}

// An unreadable piece reaches to the next comma, semicolon or line break.
void skipPiece(Scanner& s) {
    while (!s.atEnd() && s.peek() != ',' && s.peek() != ';' && s.peek() != '\n')
        s.advance();
}

int dayOfCommonYear(DayMonth date) {
    int days = 0;
    for (int m = 1; m < date.month; ++m)
        days += CommonMonth[static_cast<size_t>(m - 1)];
    return days + date.day;
}

DayMonth dateOfCommonYear(int dayOfYear) {
    int month = 1;
    while (dayOfYear > CommonMonth[static_cast<size_t>(month - 1)]) {
        dayOfYear -= CommonMonth[static_cast<size_t>(month - 1)];
        ++month;
    }
    return {dayOfYear, month};
}

}  // namespace

bool isRealDate(DayMonth date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= LongestMonth[static_cast<size_t>(date.month - 1)];
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::optional<DayMonth> newStyleOf(DayMonth oldStyle) {
    if (!isRealDate(oldStyle))
        return std::nullopt;
    if (oldStyle == LeapDay)
        return LeapDayNewStyle;
    constexpr int YearDays = 365;
    int day = dayOfCommonYear(oldStyle) + CalendarGap;
    if (day > YearDays)
        day -= YearDays;
    return dateOfCommonYear(day);
}

std::string_view monthGenitive(int month) {
    if (month < 1 || month > 12)
        return {};
    return MonthNames[static_cast<size_t>(month - 1)];
}

std::string dateText(DayMonth date) {
    return std::to_string(date.day) + " " + std::string(monthGenitive(date.month));
}

bool NameDay::leapYearsOnly() const {
    return oldStyle == LeapDay;
}

namespace {

// The one scan of a cell: each pair it reads and each piece it cannot read go to the sink, with
// where they start and the line they start on.
template <class Sink>
void scanNameDays(std::string_view cell, Sink&& sink) {
    Scanner s(cell);
    for (;;) {
        skipSeparators(s);
        if (s.atEnd())
            break;
        const size_t start = s.position();
        const int line = s.line();
        auto pair = readPair(s);
        if (!pair) {
            s.rewind(start, line);
            skipPiece(s);
            sink.unread(cell.substr(start, s.position() - start), line);
            continue;
        }
        sink.pair(cell.substr(start, s.position() - start), line, pair->first, pair->second);
    }
}

}  // namespace

NameDayReading readNameDays(std::string_view cell) {
    struct Reader {
        NameDayReading reading;
        void unread(std::string_view piece, int line) {
            std::string trimmed = store::trim(piece);
            if (!trimmed.empty())
                reading.unread.push_back({std::move(trimmed), line});
        }
        void pair(std::string_view text, int line, DayMonth oldStyle, DayMonth newStyle) {
            if (!isRealDate(oldStyle) || !isRealDate(newStyle)) {
                reading.problems.push_back({NameDayFault::NoSuchDate, std::string(text), line, {}});
                return;
            }
            const DayMonth expected = *newStyleOf(oldStyle);
            if (newStyle != expected)
                reading.problems.push_back(
                    {NameDayFault::NotThirteenDaysOn, std::string(text), line, expected});
            reading.days.push_back({oldStyle, newStyle, std::string(text), line});
        }
    } reader;
    scanNameDays(cell, reader);
    return std::move(reader.reading);
}

NameDayDates readNameDayDates(std::string_view cell) {
    struct Reader {
        NameDayDates dates;
        void unread(std::string_view piece, int) {
            if (!store::isBlank(piece))
                dates.unreadPieces = true;
        }
        void pair(std::string_view, int, DayMonth oldStyle, DayMonth newStyle) {
            if (isRealDate(oldStyle) && isRealDate(newStyle))
                dates.pairs.push_back({oldStyle, newStyle});
        }
    } reader;
    scanNameDays(cell, reader);
    return std::move(reader.dates);
}

}  // namespace article
