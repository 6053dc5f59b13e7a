#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// A fresh temporary folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Writes raw bytes to a file below the folder, creating its folders.
    std::filesystem::path write(std::string_view relative, std::string_view bytes) const;
    std::string read(std::string_view relative) const;

private:
    std::filesystem::path m_path;
};

// A folder the current user cannot write: a read-only mount when running as root (root ignores
// permissions), a folder without write permission otherwise. Empty path when neither can be had.
class ReadOnlyFolder {
public:
    ReadOnlyFolder(const std::filesystem::path& where, std::string_view fileName,
                   std::string_view content);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ok() const { return m_ok; }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    bool m_ok = false;
    bool m_mounted = false;
};

// Windows-1251 bytes of a UTF-8 test literal.
std::string cp(std::string_view utf8);

}  // namespace testing_support
