#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/LiveSettings.h"
#include "store/ProgramFolder.h"
#include "store/Result.h"

// The readings of a word that the article and the personal report both show: the theosophical
// roots with the planet's signatures, the word as a phrase and the letters. Each block is
// appended to the page's lines; the caller decides which blocks its page shows.
namespace article {

// The three root lines (when the root is on) and, when `signaturesJoint` is given and the
// signatures are on, the signatures of the root's planet after a spacer. The root commentary is
// read whenever the root or the signatures are on, so a missing file fails alike in both pages.
store::Status appendRootBlocks(std::vector<std::string>& lines, std::string_view word,
                               std::string_view rootOpen,
                               std::optional<std::string_view> signaturesJoint,
                               const store::LiveSettings& live, const store::Folder& program);

// A spacer and one line: `open`, one paragraph per letter of `word` that has a section in
// `file`, and `close`.
store::Status appendLetterBlock(std::vector<std::string>& lines, std::string_view word,
                                const std::filesystem::path& file, std::string_view open,
                                std::string_view close);

// One JustifyOpen paragraph per character of the word that has a section in the file.
store::Result<std::string> letterParagraphs(std::string_view word,
                                            const std::filesystem::path& file);

// The signatures of the planet a root names, as paragraphs, trimmed; nullopt when no planet
// line holds the root.
store::Result<std::optional<std::string>> signaturesText(std::string_view wholeRoot,
                                                         const std::vector<std::string>& planets,
                                                         const std::filesystem::path& file);

}  // namespace article
