#include "article/ArticleParts.h"

#include "article/Fragments.h"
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

}  // namespace article
