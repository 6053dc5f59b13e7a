#include <gtest/gtest.h>

#include "store/Literal.h"
#include "store/Text.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/TempDir.h"

using store::operator""_cp;
using testing_support::runCli;
using testing_support::TempDir;

namespace {

// Settings: anagram and vowel replacement on, readings off.
struct Folder {
    TempDir dir;
    Folder() {
        dir.write("Nast.txt",
                  "\r\n0\r\n1\r\n10000\r\n0\r\n1\r\n0\r\n0\r\n1\r\n1\r\n1\r\n0\r\n1\r\n1\r\n0\r\n1"
                  "\r\n1\r\n1\r\n\r\n\r\n");
        dir.write("SI.txt", "");
        dir.write("Snum.txt", "(1) Солнце\r\n"_cp);
        dir.write("Txt/Vchr.txt", "[8]\r\nВосьмерка.\r\n"_cp);
        dir.write("Txt/Slovar.txt", "ВЕЛ\r\nЛЕВ\r\nЛЕВЬ\r\nЛИВ\r\n"_cp);
        dir.write("Txt/NewImia.txt",
                  "5\r\n4\r\nИмя\r\n\r\n\r\n\r\n\r\nЛЕВ\r\nСильный\r\n\r\nГреческое\r\n\r\nАННА\r\n"
                  "Благодать\r\n\r\n"
                  "Древнееврейское\r\n\r\nЯН\r\n\r\n\r\nЛитовское\r\n\r\n"_cp);
    }
    std::vector<std::string> args(std::vector<std::string> rest) const {
        std::vector<std::string> all = {"--folder", dir.path().string(), "--utf8"};
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    }
};

}  // namespace

TEST(CliCalc, Compat) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"compat", "ОЛЕГ", "ОЛЬГА"}, "97\n"}, {{"compat", "АННА", "ИВАН"}, "95\n"},
        {{"compat", "ЮРИЙ", "ЭММА"}, "5\n"},   {{"compat", " ИВАН", "ИВАН "}, "100\n"},
        {{"compat", "АННА", "  "}, ""},        {{"compat", "", "АННА"}, ""},
    };
    for (const auto& c : cases) {
        auto r = runCli(c.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out);
    }
    EXPECT_EQ(runCli({"compat", "А"}).status, 2);
}

TEST(CliCalc, Anagrams) {
    Folder f;
    auto r = runCli(f.args({"anagrams", "ЛЕВ", "имени"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "<p align=\"justify\" margin-top: 0; margin-bottom: 0\"><b>Анаграмма имени: </b>вел"
              "<p align=\"justify\" margin-top: 0; margin-bottom: 0\"><b>Ближайшее к анаграмме "
              "имени: </b>левь"
              "<p align=\"justify\" margin-top: 0; margin-bottom: 0\"><b>Замена гласных имени: "
              "</b>левь, лив\n");
    EXPECT_EQ(runCli(f.args({"anagrams", "ЯЯ", "имени"})).out, "\n");
    std::filesystem::remove(f.dir.path() / "Txt/Slovar.txt");
    EXPECT_EQ(runCli(f.args({"anagrams", "ЛЕВ", "имени"})).status, 1);
}

TEST(CliCalc, Report) {
    Folder f;
    auto r = runCli(f.args(
        {"report", "ЛЕВ", "--patronymic", "", "--surname", "ивановна", "--birth", "19.12.1975"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("<title>ЛЕВ</title>"), std::string::npos);
    EXPECT_NE(r.out.find("<b>ЛЕВ  ИВАНОВНА</b></p>"),
              std::string::npos);  // an empty patronymic keeps its space
    EXPECT_NE(r.out.find("Происхождение: </b>Греческое</p>"), std::string::npos);
    EXPECT_NE(r.out.find("<b>Анаграмма имени: </b>вел"), std::string::npos);
    EXPECT_NE(
        r.out.find(
            "<b>Число рождения: </b><p align=\"justify\" style=\"text-indent: 0; margin-top: 0; "
            "margin-bottom: 0\">Восьмерка.</p>"),
        std::string::npos);
    EXPECT_NE(r.out.find("\r\n"), std::string::npos);
    EXPECT_TRUE(r.out.ends_with("</html>"));

    auto blank = runCli(f.args({"report", "  "}));
    EXPECT_EQ(blank.status, 1);
    EXPECT_NE(blank.err.find("Имя должно быть задано!"), std::string::npos);
    EXPECT_EQ(runCli(f.args({"report", "ЛЕВ", "--bogus", "x"})).status, 2);
}

TEST(CliCalc, Search) {
    Folder f;
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"search"}, "ЛЕВ\nАННА\nЯН\n"},
        {{"search", "--any"}, ""},
        {{"search", "--text", "благ"}, ""},
        {{"search", "--text", "благ", "--ignore-case"}, "АННА\n"},
        {{"search", "--text", "Благ", "--in", "meaning"}, "АННА\n"},
        {{"search", "--text", "ЛЕВСИЛ", "--in", "name,meaning", "--ignore-case"}, "ЛЕВ\n"},
        {{"search", "--origin", "лит"}, "ЯН\n"},
        {{"search", "--number", "5"}, "АННА\n"},
        {{"search", "--number", "5", "--origin", "лит", "--any"}, "АННА\nЯН\n"},
    };
    for (const auto& c : cases) {
        auto r = runCli(f.args(c.args));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.size();
    }
    EXPECT_EQ(runCli(f.args({"search", "--number", "x"})).status, 2);
    EXPECT_EQ(runCli(f.args({"search", "--in", "nowhere"})).status, 2);
}
