#include "store/SettingsList.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

using namespace store;

TEST(SettingsList, BuiltInLinesAndLinesBeyondTheEnd) {
    SettingsList s;
    std::vector<std::string> builtIn = {"Tk", "1", "1", "10000", "1", "1", "0", "0",
                                        "1",  "1", "1", "0",     "1", "1", "1"};
    EXPECT_EQ(s.lines(), builtIn);
    EXPECT_EQ(s.line(15), "1");
    EXPECT_EQ(s.line(16), "1");
    EXPECT_EQ(s.line(17), "1");
    EXPECT_EQ(s.line(18), "");
    EXPECT_EQ(s.line(19), "");
    EXPECT_EQ(s.line(500), "");
    s.setLine(18, "me@example.org");
    EXPECT_EQ(s.lines().size(), 19u);
    EXPECT_EQ(s.line(15), "1");  // the lines filled in on the way read as before
    EXPECT_EQ(s.line(18), "me@example.org");
}

TEST(SettingsList, TheCompleteListHasEveryLineAndTheDeliveredAddresses) {
    const std::vector<std::string> complete = {"Tk",
                                               "1",
                                               "1",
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
                                               "narekon@example.org",
                                               "https://narekon.example.org/"};
    EXPECT_EQ(SettingsList::complete().lines(), complete);
    testing_support::TempDir dir;
    auto file = dir.path() / "Nast.txt";
    ASSERT_TRUE(SettingsList::complete().save(file).ok());
    SettingsList back;
    ASSERT_TRUE(back.load(file).ok());
    EXPECT_EQ(back.lines(), complete);
}

TEST(SettingsList, ShortFileReadsTheRestAsBuiltIn) {
    testing_support::TempDir dir;
    auto file = dir.write("Nast.txt", "\r\n0\r\n0\r\n");
    SettingsList s;
    ASSERT_TRUE(s.load(file).ok());
    EXPECT_EQ(s.line(0), "");
    EXPECT_FALSE(s.flag(1));
    EXPECT_EQ(s.line(3), "10000");
    EXPECT_TRUE(s.flag(16));
}

TEST(SettingsList, SaveWritesCrLfLinesAndMakesReadOnlyFileWritable) {
    testing_support::TempDir dir;
    auto file = dir.write("Nast.txt", "old");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    SettingsList s;
    s.setLine(0, "");
    ASSERT_TRUE(s.save(file).ok());
    EXPECT_EQ(dir.read("Nast.txt"),
              "\r\n1\r\n1\r\n10000\r\n1\r\n1\r\n0\r\n0\r\n1\r\n1\r\n1\r\n0\r\n1\r\n1\r\n1\r\n");
    SettingsList back;
    ASSERT_TRUE(back.load(file).ok());
    EXPECT_EQ(back.lines(), s.lines());
}

TEST(SettingsList, MissingFileKeepsBuiltInLines) {
    testing_support::TempDir dir;
    SettingsList s;
    auto status = s.load(dir.path() / "Nast.txt");
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(s.line(0), "Tk");
}
