#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The name days of a record as the collection writes them: old-style dates with the new style in
// brackets, "30 августа (12 сентября), 23 ноября (6 декабря)". The new style is the old one plus
// 13 days (the gap of the two calendars in the 20th and 21st centuries), February counted with
// 28 days; the old-style leap day 29 февраля falls on 13 марта and is kept only in leap years.
namespace article {

// A day of the year without a year: day 1–31, month 1–12.
struct DayMonth {
    int day = 0;
    int month = 0;

    bool operator==(const DayMonth&) const = default;
};

// The date exists in some year: 29 February counts, 30 February does not.
bool isRealDate(DayMonth date);
bool isLeapYear(int year);

// The new-style date of an old-style one; nullopt when the old one does not exist.
std::optional<DayMonth> newStyleOf(DayMonth oldStyle);

// "января" … "декабря" (Windows-1251), the month as the cells write it.
std::string_view monthGenitive(int month);

// "30 августа" (Windows-1251).
std::string dateText(DayMonth date);

// One pair of a cell whose two dates exist.
struct NameDay {
    DayMonth oldStyle;
    DayMonth newStyle;  // as written, which may differ from newStyleOf(oldStyle)
    std::string text;   // the pair as written in the cell
    int line = 0;       // the line of the cell it starts on, from 0

    // A name day of 29 февраля (old style) is kept only in leap years.
    bool leapYearsOnly() const;
    bool keptIn(int year) const { return !leapYearsOnly() || isLeapYear(year); }
};

enum class NameDayFault {
    NoSuchDate,         // "31 февраля": the pair is left out of the days
    NotThirteenDaysOn,  // the new style is not the old style + 13 days: the pair is kept
};

struct NameDayProblem {
    NameDayFault fault;
    std::string text;  // the pair as written
    int line = 0;      // the line of the cell, from 0
    // NotThirteenDaysOn: the new-style date the old one gives.
    DayMonth expectedNewStyle;
};

// A piece of the cell that is no "D месяца (D месяца)" pair.
struct UnreadPiece {
    std::string text;
    int line = 0;
};

struct NameDayReading {
    std::vector<NameDay> days;  // in the cell's order
    std::vector<NameDayProblem> problems;
    std::vector<UnreadPiece> unread;
};

// Reads a name-day cell (Windows-1251) forgivingly: pairs may be separated by commas,
// semicolons, "и" and line breaks, with any spacing, months in any case and a full stop at the
// end. Never fails; what it cannot read is returned as pieces.
NameDayReading readNameDays(std::string_view cell);

// The same reading with the dates alone: the pairs whose two dates exist, and whether a piece
// could not be read. For the calendar, which reads every cell of the table.
struct NameDayDates {
    std::vector<std::pair<DayMonth, DayMonth>> pairs;  // old style, new style as written
    bool unreadPieces = false;
};
NameDayDates readNameDayDates(std::string_view cell);

}  // namespace article
