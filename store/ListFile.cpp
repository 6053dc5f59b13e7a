#include "store/ListFile.h"

#include <algorithm>

#include "store/Files.h"
#include "store/Literal.h"
#include "store/Text.h"

namespace store {
namespace {

// Sort weight of a byte: letters by the alphabet with Ё after Е, case folded.
int collationWeight(char c) {
    auto b = static_cast<unsigned char>(toUpper(c));
    if (b == 0xA8) return 0xC5 * 2 + 1;
    return b * 2;
}

}  // namespace

std::vector<std::string> splitListLines(std::string_view content) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\r' && content[i] != '\n') continue;
        lines.emplace_back(content.substr(start, i - start));
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < content.size()) lines.emplace_back(content.substr(start));
    return lines;
}

std::string joinListLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += CrLf;
    }
    return out;
}

Result<std::vector<std::string>> loadListFile(const std::filesystem::path& path) {
    auto content = readWholeFile(path);
    if (!content) return content.error();
    return splitListLines(content.value());
}

Status saveListFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    return writeFileAtomic(path, joinListLines(lines));
}

bool collateLess(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int wa = collationWeight(a[i]);
        int wb = collationWeight(b[i]);
        if (wa != wb) return wa < wb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

void sortList(std::vector<std::string>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const std::string& a, const std::string& b) { return collateLess(a, b); });
}

const std::vector<std::string>& builtInPlanets() {
    static const std::vector<std::string> planets = {
        std::string("(1) Солнце"_cp), std::string("(2) Луна"_cp),  std::string("(3) Сатурн"_cp),
        std::string("(4) Юпитер"_cp), std::string("(5) Венера"_cp), std::string("(6) Марс"_cp),
        std::string("(7) Меркурий"_cp), std::string("(8) Уран"_cp), std::string("(9) Нептун"_cp),
        std::string("Плутон"_cp),     std::string("Раху"_cp),       std::string("Кету"_cp),
    };
    return planets;
}

}  // namespace store
