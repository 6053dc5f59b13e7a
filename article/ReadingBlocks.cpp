#include "article/ReadingBlocks.h"

#include "article/Fragments.h"
#include "article/Numerology.h"
#include "article/SectionFile.h"
#include "store/Text.h"

namespace article {

store::Status appendRootBlocks(std::vector<std::string>& lines, std::string_view word,
                               std::string_view rootOpen,
                               std::optional<std::string_view> signaturesJoint,
                               const store::LiveSettings& live, const store::Folder& program) {
    if (!live.rootOn() && !live.signatures)
        return store::success();
    auto reading = TheosophicalRoot(word);
    auto commentary = ReadSection(reading.wholeRoot(), program.file(RootCommentaryFile));
    if (!commentary)
        return commentary.error();
    if (live.rootOn()) {
        lines.push_back(std::string(rootOpen) + reading.rootChain() + " " + commentary.value());
        lines.push_back(std::string(RootVowelsOpen) + reading.vowelRoot() + " </b>");
        lines.push_back(std::string(RootConsonantsOpen) + reading.consonantRoot() + " </b>");
    }
    if (signaturesJoint && live.signatures) {
        auto signatures =
            signaturesText(reading.wholeRoot(), live.planets, program.file(SignaturesFile));
        if (!signatures)
            return signatures.error();
        // Without a planet for the root there is nothing to sign, so the block is left out.
        if (signatures.value()) {
            lines.emplace_back(JustifySpacer);
            lines.push_back(std::string(SignaturesOpen) + reading.wholeRoot() +
                            std::string(*signaturesJoint) + *signatures.value());
        }
    }
    return store::success();
}

store::Status appendLetterBlock(std::vector<std::string>& lines, std::string_view word,
                                const std::filesystem::path& file, std::string_view open,
                                std::string_view close) {
    auto text = letterParagraphs(word, file);
    if (!text)
        return text.error();
    lines.emplace_back(JustifySpacer);
    lines.push_back(std::string(open) + text.value() + std::string(close));
    return store::success();
}

store::Result<std::string> letterParagraphs(std::string_view word,
                                            const std::filesystem::path& file) {
    std::string text;
    for (char c : word) {
        auto section = ReadSection(std::string_view(&c, 1), file);
        if (!section)
            return section.error();
        if (!section.value().empty())
            text += std::string(JustifyOpen) + section.value();
    }
    return text;
}

store::Result<std::optional<std::string>> signaturesText(std::string_view wholeRoot,
                                                         const std::vector<std::string>& planets,
                                                         const std::filesystem::path& file) {
    auto key = SignatureKey(wholeRoot, planets);
    if (!key)
        return std::optional<std::string>();
    auto lines = ReadSectionLines(*key, file);
    if (!lines)
        return lines.error();
    std::string text = std::string(JustifyOpen) + lines.value();
    text = store::convertLineBreaks(text, " " + std::string(SignatureBreak));
    return std::optional<std::string>(store::trim(" " + text + " </p> "));
}

}  // namespace article
