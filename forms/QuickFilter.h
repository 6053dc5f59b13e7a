#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace forms {

// The entry the quick filter selects for the box's text `typed` (untrimmed): the first entry
// whose first typed.size() characters equal the trimmed text, an entry shorter than that taking
// part whole. When no entry matches so, the same is tried again with Е and Ё counted as one
// letter, so "ПЕТР" finds ПЁТР; an exact match always wins. −1 when none matches either way.
int quickFilterMatch(const std::vector<std::string>& entries, std::string_view typed);

}  // namespace forms
