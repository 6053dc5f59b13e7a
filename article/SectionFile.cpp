#include "article/SectionFile.h"

#include "store/Files.h"
#include "store/ListFile.h"

namespace article {
namespace {

std::string section(std::string_view content, std::string_view key, std::string_view afterLine) {
    std::string header = "[" + std::string(key) + "]";
    while (!content.empty()) {
        if (store::takeLine(content).find(header) == std::string_view::npos)
            continue;
        std::string result;
        if (content.empty())
            return result;
        result.append(
            store::takeLine(content));  // the first line belongs to the section whatever it holds
        result.append(afterLine);
        while (!content.empty()) {
            std::string_view line = store::takeLine(content);
            if (line.find('[') != std::string_view::npos)
                break;
            result.append(line);
            result.append(afterLine);
        }
        return result;
    }
    return {};
}

}  // namespace

std::string sectionText(std::string_view content, std::string_view key) {
    return section(content, key, "");
}

std::string sectionLines(std::string_view content, std::string_view key) {
    return section(content, key, "\n");
}

store::Result<std::string> ReadSection(std::string_view key, const std::filesystem::path& file) {
    auto content = store::readWholeFile(file);
    if (!content)
        return content.error();
    return sectionText(content.value(), key);
}

store::Result<std::string> ReadSectionLines(std::string_view key,
                                            const std::filesystem::path& file) {
    auto content = store::readWholeFile(file);
    if (!content)
        return content.error();
    return sectionLines(content.value(), key);
}

std::optional<std::string> SignatureKey(std::string_view wholeRoot,
                                        const std::vector<std::string>& planets) {
    for (const auto& line : planets) {
        if (line.find(wholeRoot) != std::string::npos)
            return line.size() > 4 ? line.substr(4) : std::string();
    }
    return std::nullopt;
}

}  // namespace article
