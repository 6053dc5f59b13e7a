#include "store/ProgramLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace store {

ProgramLock::ProgramLock(const std::filesystem::path& programFolder) {
    const std::string path = (programFolder / ProgramLockFile).string();
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        m_fd = ::open(path.c_str(),
                      O_RDONLY | O_CLOEXEC);  // a lock file left by a copy run by another user
        if (m_fd < 0)
            return;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_state = State::Taken;
        std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(m_fd, 0) == 0) {
            ssize_t written = ::pwrite(m_fd, pid.data(), pid.size(), 0);
            (void)written;  // the number is only a hint for a person looking at the file
        }
    } else if (errno == EWOULDBLOCK) {
        m_state = State::HeldElsewhere;
    }
}

ProgramLock::~ProgramLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

}  // namespace store
