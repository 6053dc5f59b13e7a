#include "article/ArticleParts.h"

#include "article/Fragments.h"
#include "article/SectionFile.h"
#include "store/Text.h"

namespace article {
namespace {

constexpr std::string_view AppPlaceholder = "{app}";

}  // namespace

std::string bodyText(const store::NameRecord& record) {
    std::string body;
    if (!store::isBlank(record.meaning)) {
        body = std::string(MeaningOpen) + record.meaning;
        if (!store::isBlank(record.nameDays))
            body += std::string(NameDaysJoint) + record.nameDays;
    } else if (!store::isBlank(record.nameDays)) {
        body = std::string(NameDaysOpen) + record.nameDays;
    }
    body = store::convertLineBreaks(body, " " + std::string(BodyBreak));
    return " " + body + " </p> ";
}

std::string replaceAppPlaceholder(std::string body, std::string_view programFolder) {
    size_t pos = 0;
    while (body.size() > 10 && (pos = body.find(AppPlaceholder, pos)) != std::string::npos) {
        body.replace(pos, AppPlaceholder.size(), programFolder);
        pos += programFolder.size();
    }
    return body;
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
