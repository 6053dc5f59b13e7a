#include "ui/widgets/Cp1251.h"

namespace ui {

std::string toCp1251Lossy(const QString& text) {
    std::string result;
    result.reserve(static_cast<size_t>(text.size()));
    const std::u32string codePoints = text.toStdU32String();
    for (char32_t cp : codePoints) {
        if (auto c = store::encodeChar(cp))
            result.push_back(*c);
    }
    return result;
}

}  // namespace ui
