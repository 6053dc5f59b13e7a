#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/support/TempDir.h"

using testing_support::cp;
using testing_support::ReadOnlyFolder;
using testing_support::runCli;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

struct Row {
    std::string name, meaning, nameDays, origin, mark;
};

std::string lines(const std::vector<std::string>& entries) {
    std::string text;
    for (const auto& e : entries)
        text += e + "\r\n";
    return text;
}

// A name table file of a header row and `rows`, from UTF-8 texts.
std::string table(const std::vector<Row>& rows) {
    std::string text = "5\r\n" + std::to_string(rows.size() + 1) + "\r\n";
    text += cp("Имя\r\nЗначение\r\nИменины\r\nПроисхождение\r\nМетка\r\n");
    for (const auto& r : rows) {
        for (const auto* cell : {&r.name, &r.meaning, &r.nameDays, &r.origin, &r.mark})
            text += cp(*cell) + "\r\n";
    }
    return text;
}

// The files a program folder needs for its settings and its table.
void writeProgramFolder(const fs::path& dir, const std::string& nameTable) {
    fs::create_directories(dir / "Txt");
    const auto put = [&dir](const std::string& name, const std::string& bytes) {
        std::FILE* f = std::fopen((dir / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    put("Nast.txt", lines({"Tk",
                           "1",
                           "0",
                           "10000",
                           "1",
                           "1",
                           "0",
                           "0",
                           "1",
                           "1",
                           "1",
                           "0",
                           "1",
                           "1",
                           "1",
                           "1",
                           "1",
                           "1",
                           "names@example.org",
                           ""}));
    put("Box.txt", cp(lines({"Греческое"})));
    put("SI.txt", cp(lines({"лев"})));
    put("Snum.txt",
        cp(lines({"(1) Солнце", "(2) Луна", "(3) Сатурн", "(4) Юпитер", "(5) Венера", "(6) Марс",
                  "(7) Меркурий", "(8) Уран", "(9) Нептун", "Плутон", "Раху", "Кету"})));
    put("Txt/NewImia.txt", nameTable);
}

}  // namespace

TEST(CliExportNew, WritesTheMarkedRecordsAndCountsThem) {
    struct Case {
        const char* what;
        std::vector<Row> rows;
        std::string expectedUtf8;  // the whole file
        std::string out;
    } cases[] = {
        {"no marks: an empty file",
         {{"АННА", "Благодать.", "", "Еврейское", ""}, {"ИВАН", "", "", "", "M"}},
         "",
         "0\n"},
        {"two marks in row order, fields trimmed, inner line feeds kept",
         {{"ЯН", " Ян.\nБог милует. \n", " 7 января ", " Еврейское ", "N"},
          {"АННА", "Благодать.", "", "Еврейское", ""},
          {"ЛЕВ", "Лев.", "", "", " N\t"}},
         "ЯН\rЯн.\nБог милует.\r7 января\rЕврейское\r\r\nЛЕВ\rЛев.\r\r\r\r\n",
         "2\n"},
        {"a lower-case mark is no mark", {{"ОЛЕГ", "", "", "", "n"}}, "", "0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeProgramFolder(dir.path(), table(c.rows));
        dir.write("NewNames.txt", "old content that must go");
        const auto before = dir.read("Txt/NewImia.txt");
        auto r = runCli({"--folder", dir.path().string(), "export-new"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(dir.read("NewNames.txt"), cp(c.expectedUtf8));
        EXPECT_EQ(dir.read("Txt/NewImia.txt"), before);  // the marks stay
    }
}

TEST(CliExportNew, ARepeatedExportWritesTheSameRecords) {
    TempDir dir;
    writeProgramFolder(dir.path(), table({{"ЯН", "Ян.", "", "", "N"}}));
    EXPECT_EQ(runCli({"--folder", dir.path().string(), "export-new"}).out, "1\n");
    const std::string first = dir.read("NewNames.txt");
    EXPECT_EQ(runCli({"--folder", dir.path().string(), "export-new"}).out, "1\n");
    EXPECT_EQ(dir.read("NewNames.txt"), first);
    EXPECT_EQ(first, cp("ЯН\rЯн.\r\r\r\r\n"));
}

TEST(CliExportNew, AReadOnlyExportFileIsReplaced) {
    TempDir dir;
    writeProgramFolder(dir.path(), table({{"ЯН", "Ян.", "", "", "N"}}));
    const fs::path file = dir.write("NewNames.txt", "old");
    fs::permissions(file, fs::perms::owner_read);
    auto r = runCli({"--folder", dir.path().string(), "export-new"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("NewNames.txt"), cp("ЯН\rЯн.\r\r\r\r\n"));
}

TEST(CliExportNew, OnAReadOnlyMediumTheFileGoesToTheHomeFolder) {
    TempDir where;
    TempDir home;
    writeProgramFolder(where.path() / "readonly", table({{"ЯН", "Ян.", "", "", "N"}}));
    ReadOnlyFolder readOnly(where.path(), "Box.txt", cp(lines({"Греческое"})));
    if (!readOnly.ok())
        GTEST_SKIP() << "no read-only folder can be had here";
    const char* oldHome = std::getenv("HOME");
    const std::string saved = oldHome != nullptr ? oldHome : "";
    ::setenv("HOME", home.path().c_str(), 1);
    auto r = runCli({"--folder", readOnly.path().string(), "export-new"});
    ::setenv("HOME", saved.c_str(), 1);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1\n");
    EXPECT_EQ(home.read("NewNames.txt"), cp("ЯН\rЯн.\r\r\r\r\n"));
    EXPECT_FALSE(fs::exists(readOnly.path() / "NewNames.txt"));
}

TEST(CliExportNew, FailuresWriteNothing) {
    struct Case {
        const char* what;
        std::string nameTable;  // empty: no table file
    } cases[] = {
        {"a damaged table", "4\r\n1\r\na\r\nb\r\nc\r\nd\r\n"},
        {"no table", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeProgramFolder(dir.path(), c.nameTable);
        if (c.nameTable.empty())
            fs::remove(dir.path() / "Txt/NewImia.txt");
        auto r = runCli({"--folder", dir.path().string(), "export-new"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("narekon-cli: "), std::string::npos);
        EXPECT_FALSE(fs::exists(dir.path() / "NewNames.txt"));
    }
    // A folder in the way of the file.
    TempDir dir;
    writeProgramFolder(dir.path(), table({{"ЯН", "", "", "", "N"}}));
    fs::create_directories(dir.path() / "NewNames.txt" / "x");
    auto r = runCli({"--folder", dir.path().string(), "export-new"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(runCli({"--folder", dir.path().string(), "export-new", "extra"}).status, 2);
}
