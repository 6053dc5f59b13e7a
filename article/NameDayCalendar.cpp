#include "article/NameDayCalendar.h"

#include <charconv>

#include "article/Fragments.h"
#include "article/LinkNames.h"
#include "article/PageFrame.h"
#include "store/Literal.h"

namespace article {
namespace {

using store::operator""_cp;
using store::operator""_cpv;

constexpr std::string_view PageTitle = "Именины"_cpv;
constexpr std::string_view DayHeading = "Именины "_cpv;
constexpr std::string_view StyleNote = " (по новому стилю)"_cpv;
constexpr std::string_view OldStyleSuffix = " по старому стилю"_cpv;
constexpr std::string_view FromOldLeapDay = " (в невисокосный год вместо 29 февраля)"_cpv;
constexpr std::string_view FromNewLeapDay = " (в високосный год — 29 февраля)"_cpv;
constexpr std::string_view NothingThatDay = "В этот день в собрании нет именин."_cpv;
constexpr std::string_view NothingThatMonth = "В этом месяце в собрании нет именин."_cpv;
constexpr std::string_view WholeMonth = "Весь месяц"_cpv;
constexpr std::string_view PickDate = "Выбрать дату"_cpv;
constexpr std::string_view MonthHeading = "Именины в "_cpv;
constexpr std::string_view Dash = " — "_cpv;
constexpr std::string_view LinkPrefix = "namedays-";
constexpr std::string_view PickFile = "namedays-date.htm";
constexpr std::string_view CenterOpen =
    "<p align=\"center\" style=\"text-indent: 0; margin-top: 0; margin-bottom: 0\">"_cpv;
constexpr std::array<std::string_view, 12> MonthNominative = {
    "январь"_cpv, "февраль"_cpv, "март"_cpv,     "апрель"_cpv,  "май"_cpv,    "июнь"_cpv,
    "июль"_cpv,   "август"_cpv,  "сентябрь"_cpv, "октябрь"_cpv, "ноябрь"_cpv, "декабрь"_cpv,
};
constexpr std::array<std::string_view, 12> MonthPrepositional = {
    "январе"_cpv, "феврале"_cpv, "марте"_cpv,    "апреле"_cpv,  "мае"_cpv,    "июне"_cpv,
    "июле"_cpv,   "августе"_cpv, "сентябре"_cpv, "октябре"_cpv, "ноябре"_cpv, "декабре"_cpv,
};
constexpr DayMonth LeapDay = {29, 2};
constexpr DayMonth EveOfLeapDay = {28, 2};

size_t slotOf(DayMonth date) {
    return static_cast<size_t>((date.month - 1) * 31 + (date.day - 1));
}

bool inCalendar(DayMonth date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31;
}

// A table's text inside a page: markup characters written as references.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string link(std::string_view workFolder, std::string_view file, std::string_view text) {
    return std::string(LinkOpen) + escaped(workFolder) + escaped(file) + "\">" + std::string(text) +
           std::string(LinkClose);
}

std::string nameLink(const CalendarPageRequest& request, const std::string& name) {
    return link(request.workFolder, name + ".htm", escaped(name));
}

DayMonth nextDay(DayMonth date, int year) {
    if (date.day < daysInMonth(date.month, year))
        return {date.day + 1, date.month};
    return {1, date.month % 12 + 1};
}

DayMonth previousDay(DayMonth date, int year) {
    if (date.day > 1)
        return {date.day - 1, date.month};
    const int month = date.month == 1 ? 12 : date.month - 1;
    return {daysInMonth(month, year), month};
}

std::string paragraph(std::string_view open, std::string_view body) {
    return std::string(open) + std::string(body) + "</p>";
}

std::vector<std::string> framed(std::vector<std::string> body) {
    std::vector<std::string> page = PageHead(PageTitle);
    appendLines(page, body);
    appendLines(page, PageTail());
    return page;
}

std::string dayEntryText(const CalendarPageRequest& request, const ShownNameDay& day) {
    std::string text = nameLink(request, day.name) + std::string(Dash) + dateText(day.oldStyle) +
                       std::string(OldStyleSuffix);
    if (day.movedFromLeapDay)
        text += day.oldStyle == EveOfLeapDay ? FromOldLeapDay : FromNewLeapDay;
    return text;
}

}  // namespace

NameDayCalendar::NameDayCalendar(const store::NameTable& names) {
    for (int row = 1; row < names.rowCount(); ++row) {
        const NameDayDates dates = readNameDayDates(names.row(row).nameDays);
        if (dates.unreadPieces)
            ++m_unreadCells;
        if (!dates.pairs.empty())
            ++m_recordsWithDays;
        for (const auto& [oldStyle, newStyle] : dates.pairs) {
            if (inCalendar(newStyle))
                m_days[slotOf(newStyle)].push_back({row, oldStyle, newStyle});
        }
    }
}

const std::vector<CalendarEntry>& NameDayCalendar::writtenOn(DayMonth newStyle) const {
    static const std::vector<CalendarEntry> none;
    return inCalendar(newStyle) ? m_days[slotOf(newStyle)] : none;
}

int daysInMonth(int month, int year) {
    constexpr std::array<int, 12> Days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return Days[static_cast<size_t>(month - 1)] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

std::vector<ShownNameDay> nameDaysOn(const NameDayCalendar& calendar, const store::NameTable& names,
                                     DayMonth date, int year) {
    std::vector<ShownNameDay> shown;
    auto add = [&](const CalendarEntry& entry, DayMonth oldStyle, bool moved) {
        for (const auto& s : shown) {
            if (s.row == entry.row)
                return;  // two saints of one name on one day: the name once
        }
        shown.push_back({entry.row, names.row(entry.row).name, oldStyle, moved});
    };
    const bool leap = isLeapYear(year);
    for (const CalendarEntry& entry : calendar.writtenOn(date)) {
        // The old-style leap day is kept on its new-style date; in a common year the church
        // keeps it on the eve, 28 февраля of the old style.
        if (entry.oldStyle == LeapDay)
            add(entry, leap ? LeapDay : EveOfLeapDay, !leap);
        else
            add(entry, entry.oldStyle, false);
    }
    if (date == EveOfLeapDay && !leap) {
        for (const CalendarEntry& entry : calendar.writtenOn(LeapDay))
            add(entry, entry.oldStyle, true);
    }
    return shown;
}

std::string calendarLinkFile(CalendarTarget target) {
    if (target.month == 0)
        return std::string(PickFile);
    std::string file(LinkPrefix);
    file += std::to_string(target.month);
    if (target.day > 0)
        file += "-" + std::to_string(target.day);
    return file + ".htm";
}

std::optional<CalendarTarget> calendarTargetOf(std::string_view fileName) {
    if (fileName == PickFile)
        return CalendarTarget{};
    if (!fileName.starts_with(LinkPrefix) || !fileName.ends_with(".htm"))
        return std::nullopt;
    std::string_view rest = fileName.substr(LinkPrefix.size());
    rest.remove_suffix(4);
    auto number = [&](int& value) {
        auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc() || end == rest.data())
            return false;
        rest.remove_prefix(static_cast<size_t>(end - rest.data()));
        return true;
    };
    CalendarTarget target;
    if (!number(target.month) || target.month < 1 || target.month > 12)
        return std::nullopt;
    if (!rest.empty()) {
        if (rest.front() != '-')
            return std::nullopt;
        rest.remove_prefix(1);
        if (!number(target.day) || !rest.empty() || !isRealDate({target.day, target.month}))
            return std::nullopt;
    }
    return target;
}

std::string dayPage(const CalendarPageRequest& request, DayMonth date) {
    if (!isRealDate(date))
        date = {1, 1};
    if (date == LeapDay && !isLeapYear(request.year))
        date = EveOfLeapDay;  // what the leap day holds is shown there in a common year
    const DayMonth before = previousDay(date, request.year);
    const DayMonth after = nextDay(date, request.year);
    std::vector<std::string> body;
    body.push_back(paragraph(CenterHeadingOpen, std::string(DayHeading) + dateText(date) + "</b>" +
                                                    std::string(StyleNote)));
    body.push_back(paragraph(
        CenterOpen,
        link(request.workFolder, calendarLinkFile({before.month, before.day}),
             "&lt; " + dateText(before)) +
            " &nbsp; " + link(request.workFolder, calendarLinkFile({date.month, 0}), WholeMonth) +
            " &nbsp; " + link(request.workFolder, calendarLinkFile({}), PickDate) + " &nbsp; " +
            link(request.workFolder, calendarLinkFile({after.month, after.day}),
                 dateText(after) + " &gt;")));
    body.emplace_back(CenterSpacer);
    const auto days = nameDaysOn(request.calendar, request.names, date, request.year);
    if (days.empty())
        body.push_back(paragraph(JustifyOpen, NothingThatDay));
    for (const ShownNameDay& day : days)
        body.push_back(paragraph(JustifyOpen, dayEntryText(request, day)));
    return joinPage(framed(std::move(body)));
}

std::string monthPage(const CalendarPageRequest& request, int month) {
    if (month < 1 || month > 12)
        month = 1;
    const auto index = static_cast<size_t>(month - 1);
    const int before = month == 1 ? 12 : month - 1;
    const int after = month % 12 + 1;
    std::vector<std::string> body;
    body.push_back(paragraph(CenterHeadingOpen, std::string(MonthHeading) +
                                                    std::string(MonthPrepositional[index]) +
                                                    "</b>" + std::string(StyleNote)));
    body.push_back(paragraph(
        CenterOpen,
        link(request.workFolder, calendarLinkFile({before, 0}),
             "&lt; " + std::string(MonthNominative[static_cast<size_t>(before - 1)])) +
            " &nbsp; " + link(request.workFolder, calendarLinkFile({}), PickDate) + " &nbsp; " +
            link(request.workFolder, calendarLinkFile({after, 0}),
                 std::string(MonthNominative[static_cast<size_t>(after - 1)]) + " &gt;")));
    body.emplace_back(CenterSpacer);
    bool any = false;
    for (int day = 1; day <= daysInMonth(month, request.year); ++day) {
        const auto days = nameDaysOn(request.calendar, request.names, {day, month}, request.year);
        if (days.empty())
            continue;
        any = true;
        std::string line =
            "<b>" +
            link(request.workFolder, calendarLinkFile({month, day}), dateText({day, month})) +
            ":</b> ";
        for (size_t i = 0; i < days.size(); ++i)
            line += (i > 0 ? ", " : "") + nameLink(request, days[i].name);
        body.push_back(paragraph(JustifyOpen, line));
    }
    if (!any)
        body.push_back(paragraph(JustifyOpen, NothingThatMonth));
    return joinPage(framed(std::move(body)));
}

}  // namespace article
