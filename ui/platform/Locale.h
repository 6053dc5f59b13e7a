#pragma once

namespace ui {

// The program is Russian whatever the desktop's language: every date and number it writes or
// reads (the birth date of the report, the number fields) follows the Russian locale. Set once
// at start, before any window exists.
void useProgramLocale();

}  // namespace ui
