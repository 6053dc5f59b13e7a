#include "forms/Completion.h"

#include "article/Numerology.h"
#include "store/Text.h"

namespace forms {
namespace {

const std::string* firstMatch(std::string_view text, const std::vector<std::string>& entries) {
    const std::string typed = store::upper(text);
    for (const auto& e : entries) {
        if (e.size() >= text.size() &&
            store::upper(std::string_view(e).substr(0, text.size())) == typed)
            return &e;
    }
    return nullptr;
}

bool isCapitalLetter(char c) {
    return article::cyrillicValue(c) > 0 || (c >= 'A' && c <= 'Z');
}

Completion complete(std::string_view text, const std::vector<std::string>& entries, bool suppressed,
                    bool nameRule) {
    Completion result;
    const std::string* entry = suppressed ? nullptr : firstMatch(text, entries);
    if (entry == nullptr)
        return result;  // the flag is cleared by a change that takes nothing
    std::string tail = entry->substr(text.size());
    if (nameRule && !text.empty())
        tail = isCapitalLetter(text.back()) ? store::upper(tail) : store::lower(tail);
    result.text = std::string(text) + tail;
    result.selectionStart = static_cast<int>(text.size());
    result.selectionLength = static_cast<int>(tail.size());
    result.entryIndex = static_cast<int>(entry - entries.data());
    return result;
}

}  // namespace

Completion completeOrigin(std::string_view text, const std::vector<std::string>& entries,
                          bool suppressed) {
    return complete(text, entries, suppressed, false);
}

Completion completeName(std::string_view text, const std::vector<std::string>& entries,
                        bool suppressed) {
    return complete(text, entries, suppressed, true);
}

}  // namespace forms
