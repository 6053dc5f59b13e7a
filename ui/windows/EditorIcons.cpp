/*
 * Turns four SVG drawings held as text into icons for the text tools. The public functions differ
 * only in the drawing they hand to one shared renderer, which paints it at two pixel sizes.
 * Nothing is cached, so a call parses and paints its drawing anew.
 */
#include "ui/windows/EditorIcons.h"

#include <QByteArray>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace ui {
namespace {

constexpr int SmallSize = 20;
constexpr int LargeSize = 40;

// The pictures of the text tools, drawn in the style of the tool bar's icons.
constexpr const char* CopySvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path d="M8.5 2.5h8l3 3v11h-11z" fill="#dfe8f2" stroke="#3a5a80" stroke-width="1.2" stroke-linejoin="round"/>)"
    R"(<path d="M4.5 7.5h8l3 3v11h-11z" fill="#ffffff" stroke="#3a5a80" stroke-width="1.2" stroke-linejoin="round"/>)"
    R"(<path d="M7 13h6M7 15.5h6M7 18h4" stroke="#9fb3c8" stroke-width="1.2" stroke-linecap="round"/></svg>)";
// Shapes are painted in the order of the text, so the white sheet comes last to lie over the board
// and its clip.
constexpr const char* PasteSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<rect x="3.5" y="4" width="13" height="17" rx="1.5" fill="#d9a857" stroke="#8a5a10" stroke-width="1.2"/>)"
    R"(<rect x="7" y="2.5" width="6" height="3.5" rx="1" fill="#c8ced6" stroke="#55606e" stroke-width="1"/>)"
    R"(<path d="M10.5 9.5h7l3 3v9h-10z" fill="#ffffff" stroke="#3a5a80" stroke-width="1.2" stroke-linejoin="round"/>)"
    R"(<path d="M12.5 15h5M12.5 17.5h5" stroke="#9fb3c8" stroke-width="1.2" stroke-linecap="round"/></svg>)";
constexpr const char* CutSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path d="M9.2 15.6L16.8 2.8M14.8 15.6L7.2 2.8" stroke="#55606e" stroke-width="1.7" stroke-linecap="round"/>)"
    R"(<circle cx="7" cy="18" r="3" fill="#ffffff" stroke="#3a5a80" stroke-width="1.8"/>)"
    R"(<circle cx="17" cy="18" r="3" fill="#ffffff" stroke="#3a5a80" stroke-width="1.8"/></svg>)";
// The arrow is an open path and needs fill="none": SVG fills paths in black by default, which
// would close its head into a triangle.
constexpr const char* FindNextSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<circle cx="9" cy="9" r="5.6" fill="#e4f0fb" stroke="#3a5a80" stroke-width="2"/>)"
    R"(<path d="M13.1 13.1l4 4" stroke="#3a5a80" stroke-width="2.6" stroke-linecap="round"/>)"
    R"(<path d="M13 20.5h8M18.5 18l2.5 2.5-2.5 2.5" fill="none" stroke="#2f8a3a" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/></svg>)";

QIcon svgIcon(const char* svg) {
    // The QByteArray selects the constructor that takes SVG text; a QString would be taken as a
    // file name.
    QSvgRenderer renderer{QByteArray(svg)};
    QIcon icon;
    for (int size : {SmallSize, LargeSize}) {
        QPixmap pixmap(size, size);
        // A new pixmap has undefined content, and the drawing leaves parts of its square
        // uncovered.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // Without a target rectangle the drawing fills the whole pixmap: a stroke 1.2 wide in the
        // 24-unit view box becomes 1 pixel at size 20 and 2 pixels at size 40.
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon copyIcon() {
    return svgIcon(CopySvg);
}

QIcon pasteIcon() {
    return svgIcon(PasteSvg);
}

QIcon cutIcon() {
    return svgIcon(CutSvg);
}

QIcon findNextIcon() {
    return svgIcon(FindNextSvg);
}

}  // namespace ui
