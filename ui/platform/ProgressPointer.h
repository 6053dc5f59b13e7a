#pragma once

#include <QBitmap>
#include <QCursor>

namespace ui {

// The two pictures of the progress pointer, in the classic mask-and-colour sense: where the mask
// is white the colour inverts the screen (white) or leaves it (black); where the mask is black
// the colour is painted as it is.
struct PointerImages {
    QBitmap mask;
    QBitmap colour;
};

// The system's standard pointer size on this platform.
constexpr int PointerSize = 32;

// Draws the pointer that shows the progress from `low` to `high` at `position`: a bar across the
// bottom eight rows, the done share black from the left, and the percentage above it.
PointerImages drawProgressPointer(int low, int high, int position, int width = PointerSize,
                                  int height = PointerSize);

// The pointer made of those pictures, hot spot (0, 0). Qt's bitmap cursors cannot invert the
// screen, so the inverted pixels (the bar's outline and the digits) are painted black.
QCursor ProgressPointer(int low, int high, int position);

// Shows progress pointers while it lives and puts the default pointer back when it ends.
class PointerShow {
public:
    PointerShow() = default;
    ~PointerShow();
    PointerShow(const PointerShow&) = delete;
    PointerShow& operator=(const PointerShow&) = delete;

    void show(const QCursor& cursor);
    void reset();

private:
    bool m_active = false;
};

}  // namespace ui
