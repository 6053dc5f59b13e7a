#pragma once

namespace ui {

// Registers the pictures of the windows; a static library's resources need it. Safe to repeat.
void initResources();

}  // namespace ui
