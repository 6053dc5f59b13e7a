#include "calc/Report.h"

#include <gtest/gtest.h>

#include "article/Fragments.h"
#include "store/Literal.h"
#include "tests/support/TempDir.h"

using namespace calc;
using store::operator""_cp;

namespace {

std::string s(std::string_view v) {
    return std::string(v);
}

struct Fixture {
    testing_support::TempDir dir;
    store::Folder program;
    store::NameTable names;
    store::LiveSettings live;

    Fixture() {
        dir.write("Txt/Vchi.txt", "[8]\r\nВосемь.\r\n[5]\r\nПять.\r\n"_cp);
        dir.write("Txt/Sign.txt", "[Венера]\r\nМедь\r\n"_cp);
        dir.write("Txt/Azb.txt", "[А]\r\nАз\r\n"_cp);
        dir.write("Txt/Borzyanko.txt", "[Н]\r\nволя\r\n"_cp);
        dir.write("Txt/Vchr.txt", "[8]\r\nВосьмерка.\r\n"_cp);
        dir.write("Txt/Slovar.txt", "НАНА\r\nЯН\r\n"_cp);
        program = store::Folder{dir.path(), "/prog/"};
        names.appendRow({"АННА"_cp, "Милость {app}"_cp, "", "Древнееврейское"_cp, "N"});
        live.setRootBox(false);
    }

    std::vector<std::string> build(const ReportInput& input, bool listHasEntries = true) {
        ReportRequest request{names, listHasEntries, input, live, program, {}, {}};
        auto page = buildReport(request);
        EXPECT_TRUE(page.ok()) << (page.ok() ? "" : page.error().message);
        if (!page.ok())
            return {};
        return std::vector<std::string>(page->lines.begin() + 16, page->lines.end());
    }
};

const std::vector<std::string> Tail = {"", "</body>", "", "</html>"};

std::vector<std::string> withTail(std::vector<std::string> lines) {
    lines.insert(lines.end(), Tail.begin(), Tail.end());
    return lines;
}

}  // namespace

TEST(Report, EverythingOff) {
    Fixture f;
    EXPECT_EQ(
        f.build({.name = "АННА"_cp}),
        withTail({s(article::CenterHeadingOpen) + "АННА</b></p>"_cp, s(article::JustifySpacerShort),
                  s(article::OriginOpen) + "Древнееврейское</p>"_cp, s(article::JustifySpacerShort),
                  "", " " + s(article::MeaningOpen) + "Милость /prog/ </p> "_cp, ""}));
    // Not in the table: no origin, no body; the empty anagram block stays.
    EXPECT_EQ(f.build({.name = "ПЁТР"_cp}),
              withTail({s(article::CenterHeadingOpen) + "ПЁТР</b></p>"_cp,
                        s(article::JustifySpacerShort), ""}));
    // An empty name list means no lookup.
    EXPECT_EQ(f.build({.name = "АННА"_cp}, false).size(), 3u + Tail.size());
}

TEST(Report, HeadingAndTickBoxes) {
    Fixture f;
    f.live.wordAsPhrase = true;
    struct Case {
        const char* what;
        ReportInput input;
        std::string heading;
        bool patronymicPhrase;
        int maximum;
    } cases[] = {
        {"ticked with an empty edit: a space, no section",
         {.name = "АННА"_cp, .patronymicTicked = true},
         "АННА "_cp,
         false,
         100},
        {"unticked with a filled edit: only the phrase",
         {.name = "АННА"_cp, .patronymic = "ивановна"_cp},
         "АННА"_cp,
         true,
         100},
        {"both ticked and filled, upper-cased",
         {.name = "АННА"_cp,
          .patronymicTicked = true,
          .patronymic = "ивановна"_cp,
          .surnameTicked = true,
          .surname = "петрова"_cp},
         "АННА ИВАНОВНА ПЕТРОВА"_cp,
         true,
         300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto lines = f.build(c.input);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], s(article::CenterHeadingOpen) + c.heading + "</b></p>");
        bool found = false;
        for (const auto& l : lines)
            found = found || l.starts_with("<b>Отчество как фраза: </b>"_cp);
        EXPECT_EQ(found, c.patronymicPhrase);
        EXPECT_EQ(reportProgressMaximum(c.input), c.maximum);
    }
}

TEST(Report, EverySectionInOrder) {
    Fixture f;
    f.live.setRootBox(true);
    f.live.signatures = f.live.letters = f.live.wordAsPhrase = f.live.anagram = true;
    bool cleared = false;
    ReportRequest request{f.names,
                          true,
                          {.name = "АННА"_cp,
                           .patronymicTicked = true,
                           .patronymic = "ЯН"_cp,
                           .birthDateTicked = true,
                           .birthDate = "19.12.1975"},
                          f.live,
                          f.program,
                          {},
                          [&] { cleared = true; }};
    auto page = buildReport(request);
    ASSERT_TRUE(page.ok());
    std::vector<std::string> lines(page->lines.begin() + 22, page->lines.end());
    std::vector<std::string> expected = {
        "<p align=\"justify\" margin-top: 0; margin-bottom: 0\"><b>Анаграмма имени: </b>нана"_cp,
        s(article::RootNameOpen) + "<b>32=5</b> Пять."_cp,
        s(article::RootVowelsOpen) + "2 </b>",
        s(article::RootConsonantsOpen) + "3 </b>",
        s(article::JustifySpacer),
        s(article::SignaturesOpen) + "5: </b>" + s(article::JustifyOpen) + s(article::JustifyOpen) +
            "Медь "_cp + s(article::SignatureBreak) + " </p>",
        s(article::JustifySpacer),
        s(article::PhraseOpen) + s(article::JustifyOpen) + "Аз"_cp + s(article::JustifyOpen) +
            "Аз</p>"_cp,
        s(article::JustifySpacer),
        "<b>Интерпретация значения букв имени: </b>"_cp + s(article::JustifyOpen) + "воля"_cp +
            s(article::JustifyOpen) +
            "воля<br>Интерпретация букв предоставлена Борзянко О. Л., статья: \"Что в имени тебе моем?\".</p>"_cp,
        "",  // the patronymic's empty anagram block
        "<p align=\"justify\" margin-top: 0; margin-bottom: 0\"><b>Теософский корень отчества </b>(отражает Душу): <b>48=12=3</b> "_cp,
        s(article::RootVowelsOpen) + "6 </b>",
        s(article::RootConsonantsOpen) + "6 </b>",
        s(article::JustifySpacer),
        "<b>Отчество как фраза: </b></p>"_cp,
        s(article::JustifySpacer),
        "<b>Интерпретация значения букв отчества: </b>"_cp + s(article::JustifyOpen) +
            "воля</p>"_cp,
        s(article::JustifySpacer),
        "<b>Число рождения: </b>"_cp + s(article::JustifyOpen) + "Восьмерка.</p>"_cp,
        "",
        "</body>",
        "",
        "</html>"};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(cleared);
    EXPECT_EQ(page->shown.row, 1);
    EXPECT_EQ(page->shown.mark, "N");
}

TEST(Report, AbortEmptiesEveryLaterSearch) {
    Fixture f;
    f.live.anagram = true;
    bool flag = true;  // pressed before the first search
    ReportRequest request{f.names,
                          true,
                          {.name = "АННА"_cp, .surnameTicked = true, .surname = "НАНА"_cp},
                          f.live,
                          f.program,
                          {},
                          [&] { flag = false; }};
    request.hooks.aborted = [&] { return flag; };
    auto page = buildReport(request);
    ASSERT_TRUE(page.ok());
    std::vector<std::string> lines(page->lines.begin() + 22, page->lines.end() - 4);
    EXPECT_EQ(lines, (std::vector<std::string>{"", ""}));
    EXPECT_FALSE(flag);  // cleared after the surname's search
}

TEST(Report, MissingFileStopsTheReport) {
    Fixture f;
    f.live.anagram = true;
    std::filesystem::remove(f.dir.path() / "Txt/Slovar.txt");
    ReportRequest request{f.names, true, {.name = "АННА"_cp}, f.live, f.program, {}, {}};
    auto page = buildReport(request);
    ASSERT_FALSE(page.ok());
    EXPECT_NE(page.error().message.find("Slovar.txt"), std::string::npos);
}
