#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/Result.h"

namespace store {

constexpr std::string_view OriginListFile = "Box.txt";
constexpr std::string_view ExceptionWordListFile = "SI.txt";
constexpr std::string_view PlanetListFile = "Snum.txt";

// Cuts the next line off `content`: CR LF, a lone CR and a lone LF all end a line.
std::string_view takeLine(std::string_view& content);

// The lines of a list file; a line end after the last line gives no extra empty entry.
std::vector<std::string> splitListLines(std::string_view content);
// Each entry followed by CR LF.
std::string joinListLines(const std::vector<std::string>& lines);

Result<std::vector<std::string>> loadListFile(const std::filesystem::path& path);
Status saveListFile(const std::filesystem::path& path, const std::vector<std::string>& lines);

// The order of the program's sorted lists: by the alphabet, Ё right after Е, case ignored,
// then by the bytes so that the order is total.
bool collateLess(std::string_view a, std::string_view b);
void sortList(std::vector<std::string>& list);

// The built-in planet list; the first nine carry their number as "(n) ".
const std::vector<std::string>& builtInPlanets();

}  // namespace store
