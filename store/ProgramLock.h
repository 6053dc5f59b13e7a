#pragma once

#include <filesystem>

namespace store {

constexpr const char* ProgramLockFile = "narekon.lock";

// Marks a program folder as in use by this copy of the program. The lock is the system's file
// lock on a file in the folder: it ends with the process, so a copy that crashed leaves nothing
// that blocks the next one.
class ProgramLock {
public:
    enum class State {
        Taken,          // this copy owns the folder
        HeldElsewhere,  // another running copy owns it: work as on a read-only medium
        Unavailable,    // no lock file can be made (a read-only folder): nothing to guard
    };

    explicit ProgramLock(const std::filesystem::path& programFolder);
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    State state() const { return m_state; }
    bool heldElsewhere() const { return m_state == State::HeldElsewhere; }

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
};

}  // namespace store
