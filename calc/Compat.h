#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// The compatibility of the first name with the second, 5 to 100; nullopt when either is blank.
// The first name is walked and the second searched, so the order matters.
std::optional<int> compatibilityPercent(std::string_view first, std::string_view second);

// "НА N%", the caption of the result label.
std::string compatibilityCaption(int percent);

}  // namespace calc
