#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace store {

// A folder as the program uses it: the path on disk, and the text that stands for it inside
// pages (Windows-1251, ending with "/").
struct Folder {
    std::filesystem::path path;
    std::string pageText;

    std::filesystem::path file(std::string_view relativeName) const;
};

// The absolute, symlink-free form of `dir`.
Folder makeFolder(const std::filesystem::path& dir);

// Bytes the file system holding `dir` offers to the user: 0 when the folder cannot be written
// by the user or lies on a read-only mount, −1 when it cannot be queried.
std::int64_t systemFreeSpace(const std::filesystem::path& dir);

using FreeSpaceProbe = std::function<std::int64_t(const std::filesystem::path&)>;

// 10 bytes or less (and −1) is a read-only medium.
constexpr std::int64_t ReadOnlyThreshold = 10;
constexpr bool isReadOnlySpace(std::int64_t freeSpace) {
    return freeSpace <= ReadOnlyThreshold;
}

// The medium of the program folder. The test is made afresh at every call.
class Medium {
public:
    explicit Medium(std::filesystem::path programDir, FreeSpaceProbe probe = systemFreeSpace);
    bool readOnly() const;
    bool writable() const { return !readOnly(); }

private:
    std::filesystem::path m_dir;
    FreeSpaceProbe m_probe;
};

// Removes what atomic writes of the program's own files in `program` (the name table, the
// settings, the side lists, the export) left when they were cut short. Gives the number removed.
int removeStrayTemporaries(const Folder& program);

// The work folder: the program folder on a writable medium, the user's home folder otherwise.
Folder workFolder(const Folder& programFolder, bool readOnlyMedium);

}  // namespace store
