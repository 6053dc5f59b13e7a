#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// What a completing drop-down field does after the user changed its text.
struct Completion {
    std::optional<std::string> text;  // the new text, or nullopt to leave it as typed
    int selectionStart = 0;           // the added tail, selected
    int selectionLength = 0;
    bool suppressed = false;  // the flag after this change
    int entryIndex = -1;      // the entry that completed the text, −1 when none did
};

// The first entry whose beginning equals the text, ignoring case, completes it: the typed part
// keeps its case and the entry's rest is added as it stands. Delete or Backspace set `suppressed`,
// which lets exactly one change pass without completion.
Completion completeOrigin(std::string_view text, const std::vector<std::string>& entries,
                          bool suppressed);

// The name boxes' variant: the tail follows the case of the last typed character (upper case after
// a capital letter, lower case otherwise).
Completion completeName(std::string_view text, const std::vector<std::string>& entries,
                        bool suppressed);

}  // namespace forms
