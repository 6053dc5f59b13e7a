#include "article/NameDayCalendar.h"

#include <gtest/gtest.h>

#include "article/PageFrame.h"
#include "store/Literal.h"
#include "store/Text.h"

using namespace article;
using store::operator""_cp;

namespace {

// Cells as the collection writes them, with the odd ones a table may hold.
store::NameTable calendarTable() {
    store::NameTable t;
    t.appendRow({"АЛЕКСАНДР"_cp, "", "30 августа (12 сентября), 23 ноября (6 декабря)"_cp, "", ""});
    t.appendRow({"АННА"_cp, "", "9 декабря (22 декабря)\n3 февраля (16 февраля)"_cp, "", ""});
    t.appendRow({"КАСЬЯН"_cp, "", "29 февраля (13 марта)"_cp, "", ""});
    t.appendRow({"КИРА"_cp, "", "28 февраля (13 марта)"_cp, "", ""});
    t.appendRow({"НИЛ"_cp, "", "16 февраля (29 февраля)"_cp, "", ""});
    t.appendRow({"ВЕРА"_cp, "", "когда-то осенью"_cp, "", ""});
    t.appendRow({"ЯН"_cp, "", "", "", ""});
    t.appendRow({"<B>"_cp, "", "9 декабря (22 декабря), 9 декабря (22 декабря)"_cp, "", ""});
    return t;
}

std::vector<std::string> namesOf(const std::vector<ShownNameDay>& days) {
    std::vector<std::string> names;
    for (const auto& d : days)
        names.push_back(store::toUtf8(d.name) + " " + std::to_string(d.oldStyle.day) + "." +
                        std::to_string(d.oldStyle.month) + (d.movedFromLeapDay ? " moved" : ""));
    return names;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(NameDayCalendar, FilesEachPairUnderItsNewStyleDate) {
    const auto table = calendarTable();
    const NameDayCalendar calendar(table);
    EXPECT_EQ(calendar.recordsWithDays(), 6);
    EXPECT_EQ(calendar.unreadCells(), 1);  // ВЕРА
    struct Case {
        const char* what;
        DayMonth date;
        int year;
        Names names;
    } cases[] = {
        {"several pairs in a cell", {12, 9}, 2026, {"АЛЕКСАНДР 30.8"}},
        {"the second pair", {6, 12}, 2026, {"АЛЕКСАНДР 23.11"}},
        {"a pair after a line break; a name twice on a day once",
         {22, 12},
         2026,
         {"АННА 9.12", "<B> 9.12"}},
        {"old-style leap day in a leap year", {13, 3}, 2024, {"КАСЬЯН 29.2", "КИРА 28.2"}},
        {"old-style leap day in a common year: kept on the eve",
         {13, 3},
         2026,
         {"КАСЬЯН 28.2 moved", "КИРА 28.2"}},
        {"new-style leap day in a leap year", {29, 2}, 2024, {"НИЛ 16.2"}},
        {"new-style leap day in a common year: shown on 28 February",
         {28, 2},
         2026,
         {"НИЛ 16.2 moved"}},
        {"28 February of a leap year holds no leap day", {28, 2}, 2024, {}},
        {"a day without name days", {1, 1}, 2026, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(namesOf(nameDaysOn(calendar, table, c.date, c.year)), c.names);
    }
}

TEST(NameDayCalendar, LinkTargets) {
    struct Case {
        std::string file;
        std::optional<CalendarTarget> target;
    } cases[] = {
        {"namedays-12-20.htm", CalendarTarget{12, 20}},
        {"namedays-2-29.htm", CalendarTarget{2, 29}},
        {"namedays-5.htm", CalendarTarget{5, 0}},
        {"namedays-date.htm", CalendarTarget{0, 0}},
        {"namedays-2-30.htm", std::nullopt},
        {"namedays-13.htm", std::nullopt},
        {"namedays-1-1x.htm", std::nullopt},
        {"namedays-.htm", std::nullopt},
        {"АННА.htm"_cp, std::nullopt},
        {"namedays-1-1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(calendarTargetOf(c.file), c.target);
        if (c.target) {
            EXPECT_EQ(calendarLinkFile(*c.target), c.file);
        }
    }
}

TEST(NameDayCalendar, DayPageLinksNamesAndNeighbourDays) {
    const auto table = calendarTable();
    const NameDayCalendar calendar(table);
    const CalendarPageRequest request{calendar, table, 2026, "file:///p/"};
    const std::string page = dayPage(request, {22, 12});
    // The article pages' head, title aside.
    const auto head = PageHead("Именины"_cp);
    EXPECT_TRUE(page.starts_with(joinPage(head)));
    EXPECT_TRUE(page.ends_with(joinPage(PageTail())));
    for (const std::string& part : {
             "Именины 22 декабря</b> (по новому стилю)"_cp,
             "<a href=\"file:///p/АННА.htm\">АННА</a> — 9 декабря по старому стилю"_cp,
             "<a href=\"file:///p/&lt;B&gt;.htm\">&lt;B&gt;</a>"_cp,
             "<a href=\"file:///p/namedays-12-21.htm\">&lt; 21 декабря</a>"_cp,
             "<a href=\"file:///p/namedays-12-23.htm\">23 декабря &gt;</a>"_cp,
             "<a href=\"file:///p/namedays-12.htm\">Весь месяц</a>"_cp,
         }) {
        EXPECT_NE(page.find(part), std::string::npos) << store::toUtf8(part);
    }
    EXPECT_EQ(page.find("<B>"), std::string::npos);  // a table's markup is never markup

    // The year wraps; a day without names says so; 29 February of a common year is the 28th.
    EXPECT_NE(dayPage(request, {31, 12}).find("namedays-1-1.htm"), std::string::npos);
    EXPECT_NE(dayPage(request, {1, 1}).find("В этот день в собрании нет именин."_cp),
              std::string::npos);
    const std::string leap = dayPage(request, {29, 2});
    EXPECT_NE(leap.find("Именины 28 февраля"_cp), std::string::npos);
    EXPECT_NE(leap.find("НИЛ</a> — 16 февраля по старому стилю (в високосный год — 29 февраля)"_cp),
              std::string::npos);
}

TEST(NameDayCalendar, MonthPageListsEachDayInOrder) {
    const auto table = calendarTable();
    const NameDayCalendar calendar(table);
    const CalendarPageRequest request{calendar, table, 2026, "file:///p/"};
    const std::string page = monthPage(request, 12);
    const size_t sixth =
        page.find("namedays-12-6.htm\">6 декабря</a>:</b> <a href=\"file:///p/АЛЕКСАНДР.htm\">"_cp);
    const size_t twentySecond = page.find(
        "namedays-12-22.htm\">22 декабря</a>:</b> <a href=\"file:///p/АННА.htm\">АННА</a>, <a"_cp);
    ASSERT_NE(sixth, std::string::npos);
    ASSERT_NE(twentySecond, std::string::npos);
    EXPECT_LT(sixth, twentySecond);
    EXPECT_NE(page.find("Именины в декабре"_cp), std::string::npos);
    EXPECT_NE(page.find("namedays-11.htm\">&lt; ноябрь</a>"_cp), std::string::npos);
    EXPECT_NE(page.find("namedays-1.htm\">январь &gt;</a>"_cp), std::string::npos);
    EXPECT_NE(monthPage(request, 1).find("В этом месяце в собрании нет именин."_cp),
              std::string::npos);
}

// The calendar reads the dates alone; they are the ones the full reading finds.
TEST(NameDayCalendar, DatesAloneAgreeWithTheFullReading) {
    for (const std::string& cell : {
             "30 августа (12 сентября), 23 ноября (6 декабря)"_cp,
             "9 декабря (22 декабря)\n3 февраля (16 февраля)."_cp,
             "31 февраля (13 марта); 1 января (14 января) и 2 января (15 января)"_cp,
             "когда-то осенью, 5 мая (18 мая)"_cp,
             "  \n "_cp,
             "1 Января (1 января)"_cp,
         }) {
        SCOPED_TRACE(store::toUtf8(cell));
        const NameDayReading full = readNameDays(cell);
        const NameDayDates dates = readNameDayDates(cell);
        ASSERT_EQ(dates.pairs.size(), full.days.size());
        for (size_t i = 0; i < full.days.size(); ++i) {
            EXPECT_EQ(dates.pairs[i].first, full.days[i].oldStyle);
            EXPECT_EQ(dates.pairs[i].second, full.days[i].newStyle);
        }
        EXPECT_EQ(dates.unreadPieces, !full.unread.empty());
    }
}
