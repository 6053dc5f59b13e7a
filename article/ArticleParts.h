#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/NameTable.h"
#include "store/Result.h"

// The pieces the article and the personal report share.
namespace article {

// The body of a record: the meaning and the name days with their openers, lines as paragraphs,
// wrapped in a leading space and " </p> ".
std::string bodyText(const store::NameRecord& record);

// Every "{app}" becomes the program folder. The text put in is not searched again, so a folder
// whose own name holds "{app}" cannot make this loop for ever.
std::string replaceAppPlaceholder(std::string body, std::string_view programFolder);

// One JustifyOpen paragraph per character of the word that has a section in the file.
store::Result<std::string> letterParagraphs(std::string_view word,
                                            const std::filesystem::path& file);

// The signatures of the planet a root names, as paragraphs, trimmed; nullopt when no planet
// line holds the root.
store::Result<std::optional<std::string>> signaturesText(std::string_view wholeRoot,
                                                         const std::vector<std::string>& planets,
                                                         const std::filesystem::path& file);

}  // namespace article
