#pragma once

#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Fakes.h"
#include "store/NameTable.h"
#include "store/SettingsList.h"

#include "app/ProgramWindows.h"

namespace uitest {

// Builds "Ы" from a UTF-8 literal as the core holds it (Windows-1251).
std::string cp(const char* utf8);
QString qs(const std::string& cp1251);

// A program folder in a temporary directory, with the files the main window reads.
class ProgramFolder {
public:
    ProgramFolder();

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path file(const std::string& relative) const { return m_path / relative; }

    // A settings list with every article reading off, so no section file is needed.
    static store::SettingsList quietSettings();
    void writeSettings(const store::SettingsList& settings) const;
    // Names as UTF-8; the meaning and origin of each is a short text without other names.
    void writeNames(const std::vector<std::string>& utf8Names) const;
    void writeTable(const store::NameTable& table) const;
    void writeSideLists() const;
    void writeBytes(const std::string& relative, const std::string& bytes) const;
    std::string readBytes(const std::string& relative) const;

private:
    QTemporaryDir m_dir;
    std::filesystem::path m_path;
};

// The session and the five windows over fake collaborators, owned as the program owns them.
struct Program {
    explicit Program(const std::filesystem::path& folder, std::int64_t freeSpace = 1'000'000'000);

    // Shows the main window and lets the first blank page complete: the first article appears.
    void start();

    FakeWebView* view = nullptr;  // owned by the main window
    FakeDialogs dialogs;
    FakeShell shell;
    std::unique_ptr<app::ProgramWindows> windows;
    ui::Session* session = nullptr;
    ui::MainWindow* mainWindow = nullptr;
    ui::SearchDialog* searchDialog = nullptr;
    ui::NameEditor* nameEditor = nullptr;
    ui::AboutBox* aboutBox = nullptr;
    ui::SettingsDialog* settingsDialog = nullptr;
};

// The widget of that object name below `parent`; a test without it cannot go on.
template <class T>
T* child(QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr)
        qFatal("no child %s", name);
    return found;
}

// The names of the list in its order, as UTF-8.
std::vector<std::string> listNames(ui::MainWindow& mainWindow);
std::string selectedUtf8(ui::MainWindow& mainWindow);
std::vector<std::string> utf8(const std::vector<std::string>& cp1251);

}  // namespace uitest
