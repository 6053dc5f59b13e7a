#include "store/ProgramLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TempDir.h"

using store::ProgramLock;

namespace {

// A child process that takes the lock, reports through a pipe and waits to be killed.
pid_t holdInChild(const std::filesystem::path& folder) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0) {
        ProgramLock lock(folder);
        char state = lock.state() == ProgramLock::State::Taken ? 'T' : 'N';
        (void)!write(fds[1], &state, 1);
        pause();
        _exit(0);
    }
    char state = 0;
    (void)!read(fds[0], &state, 1);
    close(fds[0]);
    close(fds[1]);
    return state == 'T' ? pid : -1;
}

}  // namespace

TEST(ProgramLock, SecondCopyFindsTheFolderInUseUntilTheFirstEnds) {
    testing_support::TempDir dir;
    pid_t first = holdInChild(dir.path());
    ASSERT_GT(first, 0);
    {
        ProgramLock second(dir.path());
        EXPECT_TRUE(second.heldElsewhere());
    }
    kill(first, SIGKILL);  // a crash: the lock goes with the process
    waitpid(first, nullptr, 0);
    ProgramLock third(dir.path());
    EXPECT_EQ(third.state(), ProgramLock::State::Taken);
}

TEST(ProgramLock, ReadOnlyFolderHasNothingToGuard) {
    testing_support::TempDir dir;
    testing_support::ReadOnlyFolder ro(dir.path(), "Nast.txt", "");
    if (!ro.ok())
        GTEST_SKIP() << "no read-only folder here";
    ProgramLock lock(ro.path());
    EXPECT_EQ(lock.state(), ProgramLock::State::Unavailable);
}
