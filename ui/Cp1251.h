#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "store/Text.h"

// The widget edge: QString in the widgets, Windows-1251 bytes in the core.
namespace ui {

inline QString toQString(std::string_view cp1251) {
    return QString::fromStdU16String(store::toUtf16(cp1251));
}

// nullopt when the text holds a character without a Windows-1251 code.
inline std::optional<std::string> toCp1251(const QString& text) {
    return store::fromUtf16(text.toStdU16String());
}

// The same, dropping characters without a code (for texts that come from outside, like URLs).
std::string toCp1251Lossy(const QString& text);

}  // namespace ui
