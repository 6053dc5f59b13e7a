#include "store/SettingsList.h"

#include <array>

#include "store/Files.h"
#include "store/ListFile.h"

namespace store {
namespace {

constexpr std::array<std::string_view, 15> BuiltIn = {"Tk", "1", "1", "10000", "1", "1", "0", "0",
                                                      "1",  "1", "1", "0",     "1", "1", "1"};

}  // namespace

SettingsList::SettingsList() : m_lines(BuiltIn.begin(), BuiltIn.end()) {}

std::string SettingsList::builtInLine(int n) {
    if (n >= 0 && n < static_cast<int>(BuiltIn.size()))
        return std::string(BuiltIn[static_cast<size_t>(n)]);
    if (n >= SettingsLine::VowelReplacement && n <= SettingsLine::SearchName)
        return "1";
    return {};
}

SettingsList SettingsList::complete() {
    SettingsList list;
    for (int n = static_cast<int>(BuiltIn.size()); n < SettingsLine::MaintainerEmail; ++n)
        list.setLine(n, builtInLine(n));
    list.setLine(SettingsLine::MaintainerEmail, std::string(DeliveredMaintainerEmail));
    list.setLine(SettingsLine::WebAddress, std::string(DeliveredWebAddress));
    return list;
}

std::string SettingsList::line(int n) const {
    if (n >= 0 && n < static_cast<int>(m_lines.size()))
        return m_lines[static_cast<size_t>(n)];
    return builtInLine(n);
}

void SettingsList::setLine(int n, std::string text) {
    if (n < 0)
        return;
    while (static_cast<int>(m_lines.size()) <= n) {
        m_lines.push_back(builtInLine(static_cast<int>(m_lines.size())));
    }
    m_lines[static_cast<size_t>(n)] = std::move(text);
}

Status SettingsList::load(const std::filesystem::path& path) {
    auto lines = loadListFile(path);
    if (!lines)
        return lines.error();
    m_lines = std::move(lines.value());
    return success();
}

Status SettingsList::save(const std::filesystem::path& path) const {
    resetAttributes(path);
    return saveListFile(path, m_lines);
}

}  // namespace store
