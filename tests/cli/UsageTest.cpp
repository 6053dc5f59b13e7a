#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/Literal.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/TempDir.h"

using store::operator""_cp;
using testing_support::runCli;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// A program folder of three names, enough for the search and the site.
struct SmallFolder {
    TempDir dir;
    SmallFolder() {
        dir.write("Nast.txt",
                  "\r\n0\r\n0\r\n10000\r\n0\r\n1\r\n1\r\n0\r\n0\r\n1\r\n0\r\n1\r\n"
                  "\r\n\r\n0\r\n0\r\n0\r\n\r\n\r\n\r\n");
        dir.write("Txt/NewImia.txt",
                  "5\r\n4\r\nИмя\r\n\r\n\r\n\r\n\r\nЛЕВ\r\nСильный\r\n\r\nГреческое\r\n\r\nАННА\r\n"
                  "Благодать\r\n\r\nДревнееврейское\r\n\r\nЯН\r\n\r\n\r\nЛитовское\r\n\r\n"_cp);
        dir.write("SI.txt", "");
        dir.write("Snum.txt", "(1) Солнце\r\n"_cp);
        dir.write("Help/Imena.htm", "<html></html>");
    }
    std::vector<std::string> args(std::vector<std::string> rest) const {
        std::vector<std::string> all = {"--folder", dir.path().string(), "--utf8"};
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    }
};

size_t lineCount(const std::string& text) {
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

}  // namespace

TEST(CliUsage, EveryUsageErrorIsOneLineWithTheWayToHelp) {
    SmallFolder f;
    struct Case {
        std::vector<std::string> args;
        std::string says;  // part of the line
        std::string help;  // the help command the line names
    } cases[] = {
        {{"--bogus", "root", "x"}, "unknown option --bogus", "narekon-cli root --help"},
        {{"root", "x", "--bogus"}, "unknown option --bogus", "narekon-cli root --help"},
        {{"search", "--textt", "a"}, "unknown option --textt", "narekon-cli search --help"},
        {{"nosuch"}, "unknown command \"nosuch\"", "narekon-cli --help"},
        {{}, "no command given", "narekon-cli --help"},
        {{"root"}, "WORD is required", "narekon-cli root --help"},
        {{"root", "a", "b"}, "not expected: b", "narekon-cli root --help"},
        {{"--folder"}, "--folder needs a value", "narekon-cli --help"},
        {{"search", "--text"}, "--text needs a value", "narekon-cli search --help"},
        {{"search", "--in"}, "--in needs a value", "narekon-cli search --help"},
        {{"search", "--in", "nowhere"}, "unknown field \"nowhere\"", "narekon-cli search --help"},
        {{"search", "--in", "name,,days"}, "unknown field \"\"", "narekon-cli search --help"},
        {{"search", "--number", "500"},
         "--number: Укажите целое число от 1 до 300.",
         "narekon-cli search --help"},
        {{"search", "--number", "0"}, "Укажите целое число от 1 до 300.", "search --help"},
        {{"search", "--number", "abc"}, "Укажите целое число от 1 до 300.", "search --help"},
        {{"search", "--number", "2.5"}, "Укажите целое число от 1 до 300.", "search --help"},
        {{"search", "--number", "-3"}, "Укажите целое число от 1 до 300.", "search --help"},
        {{"report", "ЛЕВ", "--bogus", "x"}, "unknown option --bogus", "report --help"},
        {{"report", "ЛЕВ", "--birth"}, "--birth needs a value", "report --help"},
        {{"compat", "日本", "АННА"}, "without a Windows-1251 code", "compat --help"},
        {{"check", "extra"}, "not expected: extra", "check --help"},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const auto& a : c.args)
            trace += a + " ";
        SCOPED_TRACE(trace);
        auto r = runCli(f.args(c.args));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(lineCount(r.err), 1u) << r.err;
        EXPECT_TRUE(r.err.starts_with("narekon-cli: ")) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.help), std::string::npos) << r.err;
    }
}

TEST(CliUsage, HelpBeforeOrAfterTheCommandGoesToStandardOutput) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> shows;
    } cases[] = {
        {{"--help"},
         {"Usage: narekon-cli [OPTIONS] COMMAND", "--folder DIR", "--utf8", "--version", "root",
          "article", "search", "compat", "anagrams", "report", "export-new", "check",
          "export-site"}},
        {{"-h"}, {"Usage: narekon-cli [OPTIONS] COMMAND"}},
        {{"search", "--help"},
         {"Usage: narekon-cli search [OPTIONS]", "--text T", "--in FIELDS",
          "name, meaning, days, "
          "origin",
          "--ignore-case", "--origin O", "--number N", "1 to 300", "--any"}},
        {{"--help", "search"}, {"Usage: narekon-cli search [OPTIONS]", "--in FIELDS"}},
        {{"search", "--number", "5", "-h"}, {"Usage: narekon-cli search [OPTIONS]"}},
        {{"report", "-h"},
         {"Usage: narekon-cli report [OPTIONS] NAME", "--patronymic P", "--surname S",
          "--birth DD.MM.YYYY"}},
        {{"root", "--help"}, {"Usage: narekon-cli root", "WORD"}},
        {{"export-site", "--help"}, {"Usage: narekon-cli export-site", "DIR"}},
        {{"check", "--help"}, {"Usage: narekon-cli check", "Exit status"}},
        {{"--folder", "/nonexistent", "compat", "--help"}, {"FIRST", "SECOND"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        auto r = runCli(c.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        for (const auto& text : c.shows)
            EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
    }
    auto version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("narekon-cli (Нарекон) ")) << version.out;
    EXPECT_EQ(lineCount(version.out), 1u);
}

TEST(CliUsage, SearchInNoFieldTestsTheTextAgainstAnEmptyText) {
    SmallFolder f;
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        // "и": an empty text holds; any other text is not found in no field.
        {{"search", "--in", ""}, "ЛЕВ\nАННА\nЯН\n"},
        {{"search", "--in", "", "--text", "ЛЕВ"}, ""},
        {{"search", "--in", "", "--text", "лев", "--ignore-case"}, ""},
        {{"search", "--in", "", "--origin", "лит"}, "ЯН\n"},
        // "или": an empty text counts as no, the origin still selects.
        {{"search", "--in", "", "--any"}, ""},
        {{"search", "--in", "", "--any", "--origin", "греч"}, "ЛЕВ\n"},
        {{"search", "--in", "days", "--text", "ЛЕВ"}, ""},
        {{"search", "--in", "name,days", "--text", "ЛЕВ"}, "ЛЕВ\n"},
        {{"search", "--number", "+5"}, "АННА\n"},
        {{"search", "--number", "300"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size());
        auto r = runCli(f.args(c.args));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

TEST(CliUsage, PathsStayUtf8WhileNamesAreConverted) {
    SmallFolder f;
    TempDir out;
    const fs::path site = out.path() / "сайт_日本";
    auto r = runCli({"--folder", f.dir.path().string(), "export-site", site.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(site / "index.htm"));
    EXPECT_TRUE(fs::is_regular_file(site / "АННА.htm"));
    EXPECT_TRUE(fs::is_regular_file(site / "Help/Imena.htm"));

    // A program folder of such a name works for every command, the names in it still converted.
    TempDir parent;
    const fs::path program = parent.path() / "Нарекон 日本";
    fs::copy(f.dir.path(), program, fs::copy_options::recursive);
    auto found = runCli({"--folder", program.string(), "--utf8", "search", "--text", "лит", "--in",
                         "origin", "--ignore-case"});
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out, "ЯН\n");
}
