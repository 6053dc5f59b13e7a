#include "forms/QuickFilter.h"

#include "store/Text.h"

namespace forms {

namespace {

int firstBeginningWith(const std::vector<std::string>& entries, size_t length, std::string_view key,
                       bool foldingYo) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string_view head = std::string_view(entries[i]).substr(0, length);
        if (foldingYo ? store::foldYo(head) == key : head == key)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int quickFilterMatch(const std::vector<std::string>& entries, std::string_view typed) {
    const std::string key = store::trim(typed);
    const int exact = firstBeginningWith(entries, typed.size(), key, false);
    if (exact >= 0)
        return exact;
    const std::string foldedKey = store::foldYo(key);
    return firstBeginningWith(entries, typed.size(), foldedKey, true);
}

}  // namespace forms
