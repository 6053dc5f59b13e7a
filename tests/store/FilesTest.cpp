#include "store/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/TempDir.h"

using namespace store;
using testing_support::ReadOnlyFolder;
using testing_support::TempDir;

TEST(Files, ReadWholeFileReportsMissingFile) {
    TempDir dir;
    auto r = readWholeFile(dir.path() / "none.txt");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().kind, ErrorKind::Missing);
    EXPECT_NE(r.error().message.find("none.txt"), std::string::npos);
}

// A FIFO would block the open until a writer comes, a device would never end: only regular
// files are read, and anything else is an unreadable file at once.
TEST(Files, OnlyRegularFilesAreRead) {
    TempDir dir;
    const auto fifo = dir.path() / "fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto device = dir.path() / "zero.txt";
    std::filesystem::create_symlink("/dev/zero", device);
    std::filesystem::create_directories(dir.path() / "folder.txt");
    const auto link = dir.path() / "link.txt";
    dir.write("real.txt", "text");
    std::filesystem::create_symlink(dir.path() / "real.txt", link);
    for (const auto& path : {fifo, device, dir.path() / "folder.txt"}) {
        SCOPED_TRACE(path.string());
        auto r = readWholeFile(path);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().kind, ErrorKind::Io);
        EXPECT_NE(r.error().message.find(path.string()), std::string::npos);
    }
    auto linked = readWholeFile(link);  // a link to a regular file is read through
    ASSERT_TRUE(linked.ok());
    EXPECT_EQ(linked.value(), "text");
}

TEST(Files, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    TempDir dir;
    auto file = dir.write("a.txt", "old");
    ASSERT_TRUE(writeFileAtomic(file, std::string("new\0bytes", 9)).ok());
    EXPECT_EQ(dir.read("a.txt"), std::string("new\0bytes", 9));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Files, FailingWriteStepLeavesOldFileWhole) {
    for (auto failing :
         {WriteStep::Create, WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        TempDir dir;
        auto file = dir.write("a.txt", "old content");
        setWriteFaultForTesting([failing](WriteStep step) { return step == failing; });
        auto status = writeFileAtomic(file, "new content");
        setWriteFaultForTesting(nullptr);
        ASSERT_FALSE(status.ok());
        EXPECT_NE(status.error().message.find("a.txt"), std::string::npos);
        EXPECT_EQ(dir.read("a.txt"), "old content");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

TEST(Files, WriteIntoReadOnlyFolderFailsAndKeepsOldFile) {
    TempDir dir;
    ReadOnlyFolder ro(dir.path(), "a.txt", "old");
    if (!ro.ok())
        GTEST_SKIP() << "no read-only folder can be made here";
    auto status = writeFileAtomic(ro.path() / "a.txt", "new");
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(dir.read("readonly/a.txt"), "old");
}

TEST(Files, ResetAttributesGivesOwnerWriteAndIgnoresMissingFile) {
    TempDir dir;
    auto file = dir.write("ro.txt", "x");
    ::chmod(file.c_str(), 0444);
    resetAttributes(file);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    resetAttributes(dir.path() / "missing.txt");
}
