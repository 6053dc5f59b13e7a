// Every data file missing, empty, damaged or odd in turn: a clear message or a page, never a
// crash or a hang, and nothing written.
#include <gtest/gtest.h>

#include <random>

#include "store/Literal.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/TempDir.h"

using store::operator""_cp;
using testing_support::runCli;
using testing_support::TempDir;

namespace {

const std::vector<std::pair<std::string, std::string>>& goodFiles() {
    static const std::vector<std::pair<std::string, std::string>> files = {
        {"Nast.txt",
         "Tk\r\n1\r\n1\r\n10000\r\n1\r\n1\r\n0\r\n0\r\n1\r\n1\r\n1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r"
         "\n1\r\n\r\n\r\n"},
        {"SI.txt", "лев\r\n"_cp},
        {"Snum.txt", "(1) Солнце\r\n(2) Луна\r\n(3) Сатурн\r\n(4) Юпитер\r\n(5) Венера\r\n"_cp},
        {"Txt/NewImia.txt",
         "5\r\n3\r\nИмя\r\n\r\n\r\n\r\n\r\nАННА\r\nБлагодать. Лев.\r\n9 "
         "декабря\r\nГреческое\r\n\r\n"
         "ЛЕВ\r\nСила\r\n\r\n\r\n\r\n"_cp},
        {"Txt/Vchi.txt", "[5]\r\nПять.\r\n"_cp},
        {"Txt/Sign.txt", "[Венера]\r\nМедь\r\n"_cp},
        {"Txt/Azb.txt", "[А]\r\nАз\r\n"_cp},
        {"Txt/Borzyanko.txt", "[Н]\r\nволя\r\n"_cp},
        {"Txt/Vchr.txt", "[8]\r\nВосемь\r\n"_cp},
        {"Txt/Slovar.txt", "НАНА\r\n"_cp},
    };
    return files;
}

void writeFolder(const TempDir& dir, const std::string& replaced = {},
                 const std::string* content = nullptr) {
    for (const auto& [name, bytes] : goodFiles()) {
        if (name == replaced) {
            if (content != nullptr)
                dir.write(name, *content);
        } else {
            dir.write(name, bytes);
        }
    }
}

struct Outcome {
    int article;
    int report;
};

Outcome runBoth(const TempDir& dir) {
    auto a = runCli({"--folder", dir.path().string(), "article", "АННА"});
    auto r = runCli({"--folder", dir.path().string(), "report", "АННА", "--birth", "19.12.1975"});
    for (const auto* x : {&a, &r}) {
        EXPECT_TRUE(x->status == 0 || x->status == 1) << x->status;
        if (x->status == 1) {
            EXPECT_FALSE(x->err.empty());
        }
    }
    return {a.status, r.status};
}

std::string garbage(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(size, '\0');
    for (auto& c : s)
        c = static_cast<char>(rng());
    return s;
}

}  // namespace

TEST(DamagedInput, EachFileMissingInTurnGivesAMessageNamingIt) {
    for (const auto& [name, bytes] : goodFiles()) {
        SCOPED_TRACE(name);
        TempDir dir;
        writeFolder(dir, name, nullptr);
        auto a = runCli({"--folder", dir.path().string(), "article", "АННА"});
        auto r =
            runCli({"--folder", dir.path().string(), "report", "АННА", "--birth", "19.12.1975"});
        bool usedByArticle = name != "Txt/Vchr.txt" && name != "Txt/Slovar.txt";
        EXPECT_EQ(a.status, usedByArticle ? 1 : 0);
        EXPECT_EQ(r.status, 1);
        std::string file = name.substr(name.find('/') + 1);
        EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
        if (usedByArticle) {
            EXPECT_NE(a.err.find(file), std::string::npos) << a.err;
        }
    }
}

TEST(DamagedInput, OddContentsNeverCrashOrHang) {
    const std::vector<std::pair<const char*, std::string>> contents = {
        {"empty", ""},
        {"binary garbage", garbage(4096, 1)},
        {"one line of several megabytes", std::string(3 << 20, 'A') + "\r\n"},
        {"the byte 0x98 and CR-only line ends", "[5]\r\x98\rx\r[8]\r\x98\r"},
        {"a header as the last line", "[5]\r\n[8]\r\n[А]"_cp},
        {"Ctrl-Z inside", "[5]\r\nПя\x1Aть\r\n"_cp},
        {"no last line end", "[5]\r\nПять"_cp},
    };
    for (const auto& [name, _] : goodFiles()) {
        for (const auto& [what, bytes] : contents) {
            SCOPED_TRACE(name + ": " + what);
            TempDir dir;
            writeFolder(dir, name, &bytes);
            runBoth(dir);
        }
    }
}

TEST(DamagedInput, DamagedNameTables) {
    const std::vector<std::pair<const char*, std::string>> tables = {
        {"four columns", "4\r\n2\r\na\r\nb\r\nc\r\nd\r\nАННА\r\nx\r\ny\r\nz\r\n"_cp},
        {"negative rows", "5\r\n-3\r\n"},
        {"huge count", "5\r\n999999999\r\nАННА\r\n"_cp},
        {"count line is no number", "five\r\n2\r\n"},
        {"binary garbage", garbage(2048, 7)},
        {"empty", ""},
    };
    for (const auto& [what, bytes] : tables) {
        SCOPED_TRACE(what);
        TempDir dir;
        writeFolder(dir, "Txt/NewImia.txt", &bytes);
        auto a = runCli({"--folder", dir.path().string(), "article", "АННА"});
        EXPECT_EQ(a.status, 1);
        EXPECT_NE(a.err.find("NewImia.txt"), std::string::npos) << a.err;
        EXPECT_EQ(dir.read("Txt/NewImia.txt"), bytes);  // read, never written
    }
    // A table that merely ends early still loads.
    TempDir dir;
    std::string early = "5\r\n4\r\nИмя\r\n\r\n\r\n\r\n\r\nАННА\r\nБлагодать"_cp;
    writeFolder(dir, "Txt/NewImia.txt", &early);
    EXPECT_EQ(runCli({"--folder", dir.path().string(), "article", "АННА"}).status, 0);
}

TEST(DamagedInput, CommandsOnATableThatLoadsDamagedSayItIsDamaged) {
    const std::vector<std::pair<const char*, std::string>> tables = {
        {"ends early", "5\r\n4\r\nИмя\r\n\r\n\r\n\r\n\r\nАННА\r\nБлагодать"_cp},
        {"Ctrl-Z inside",
         "5\r\n3\r\nИмя\r\n\r\n\r\n\r\n\r\nАННА\r\nБлаго\x1A"
         "дать\r\n\r\n\r\n\r\nЛЕВ\r\nСила\r\n\r\n\r\n\r\n"_cp},
        {"more than counted",
         "5\r\n2\r\nИмя\r\n\r\n\r\n\r\n\r\nАННА\r\nБлагодать\r\n\r\n"
         "\r\n\r\nЛЕВ\r\nСила\r\n\r\n\r\n\r\n"_cp},
    };
    const std::vector<std::vector<std::string>> commands = {
        {"article", "АННА"},
        {"search", "--text", "А"},
        {"namedays", "--month", "12"},
        {"report", "АННА", "--birth", "19.12.1975"},
        {"export-new"},
    };
    for (const auto& [what, bytes] : tables) {
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(what) + ": " + command[0]);
            TempDir dir;
            writeFolder(dir, "Txt/NewImia.txt", &bytes);
            std::vector<std::string> args = {"--folder", dir.path().string()};
            args.insert(args.end(), command.begin(), command.end());
            auto r = runCli(args);
            // The names it holds are still printed, but never without a word of the damage.
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_NE(r.err.find("NewImia.txt"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("повреждена"), std::string::npos) << r.err;
            EXPECT_EQ(dir.read("Txt/NewImia.txt"), bytes);
        }
    }
}

TEST(DamagedInput, DictionaryWithBlankAndLowerCaseLines) {
    TempDir dir;
    std::string dictionary = "\r\nнана\r\n  \r\nНАНА\r\n\r\n"_cp;
    writeFolder(dir, "Txt/Slovar.txt", &dictionary);
    auto r = runCli({"--folder", dir.path().string(), "--utf8", "anagrams", "АННА", "имени"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The lower-case line counts no letter: only the upper-case one is an anagram.
    EXPECT_NE(r.out.find("Анаграмма имени: </b>нана<p"), std::string::npos) << r.out;
}
