// Writes that are killed or fail half-way never leave a half-written file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "store/Files.h"
#include "store/Literal.h"
#include "store/NameTable.h"
#include "store/SettingsList.h"
#include "tests/support/TempDir.h"

using namespace store;
using testing_support::TempDir;

namespace {

NameTable bigTable(const std::string& marker, int rows) {
    NameTable t;
    for (int i = 0; i < rows; ++i) {
        t.appendRow({"ИМЯ"_cp + std::to_string(i), marker + std::string(2000, 'x') + "\n" + marker,
                     "", "", ""});
    }
    return t;
}

std::string fileText(const std::filesystem::path& p) {
    auto r = readWholeFile(p);
    return r ? r.value() : std::string("<unreadable>");
}

// Runs `write` in a child process and kills it after `delay`.
void killDuring(const std::function<void()>& write, std::chrono::microseconds delay) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        write();
        _exit(0);
    }
    if (delay.count() > 0)
        usleep(static_cast<useconds_t>(delay.count()));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace

TEST(WriteFault, KilledSaveLeavesTheOldOrTheNewTableWhole) {
    TempDir dir;
    auto file = dir.path() / "NewImia.txt";
    const NameTable oldTable = bigTable("old", 300);
    const NameTable newTable = bigTable("new", 600);
    const std::string oldBytes = serializeGridFile(oldTable.toGrid());
    const std::string newBytes = serializeGridFile(newTable.toGrid());

    // How long one save takes here, so that the kill points spread over the whole of it.
    ASSERT_TRUE(saveNameTable(file, newTable).ok());
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(saveNameTable(file, newTable).ok());
    auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);

    int sawOld = 0;
    int sawNew = 0;
    const int points = 300;
    for (int i = 0; i < points; ++i) {
        ASSERT_TRUE(saveNameTable(file, oldTable).ok());
        killDuring([&] { (void)saveNameTable(file, newTable); }, took * (i * 3 / 2) / points);
        std::string now = fileText(file);
        ASSERT_TRUE(now == oldBytes || now == newBytes)
            << "kill point " << i << ": " << now.size() << " bytes";
        (now == oldBytes ? sawOld : sawNew)++;
    }
    // The points must really have fallen on both sides of the rename.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

TEST(WriteFault, KilledSettingsSaveLeavesTheOldOrTheNewFile) {
    TempDir dir;
    auto file = dir.path() / "Nast.txt";
    SettingsList oldList;
    SettingsList newList;
    for (int n = 0; n < 20000; ++n)
        newList.setLine(n, "line " + std::to_string(n));
    ASSERT_TRUE(oldList.save(file).ok());
    const std::string oldBytes = fileText(file);
    ASSERT_TRUE(newList.save(file).ok());
    const std::string newBytes = fileText(file);
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(oldList.save(file).ok());
        killDuring([&] { (void)newList.save(file); }, std::chrono::microseconds(i * 20));
        std::string now = fileText(file);
        ASSERT_TRUE(now == oldBytes || now == newBytes) << "kill point " << i;
    }
}

TEST(WriteFault, FullFileSystemKeepsTheOldFileAndReports) {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    TempDir dir;
    auto mountPoint = dir.path() / "small";
    std::filesystem::create_directories(mountPoint);
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs here";
    auto file = mountPoint / "NewImia.txt";
    NameTable table = bigTable("old", 5);
    ASSERT_TRUE(saveNameTable(file, table).ok());
    const std::string oldBytes = fileText(file);
    table.appendRow(
        {"НОВОЕ"_cp, std::string(100000, 'y'), "", "", "N"});  // more than the disk holds
    auto status = saveNameTable(file, table);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(fileText(file), oldBytes);
    EXPECT_EQ(table.recordCount(), 6);  // the change stays in memory
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mountPoint), {}), 1);
    umount2(mountPoint.c_str(), MNT_DETACH);
}
