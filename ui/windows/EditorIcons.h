#pragma once

#include <QIcon>

// The pictures of the name editor's text tools, drawn in the style of the tool bar's icons.
namespace ui {

QIcon copyIcon();
QIcon pasteIcon();
QIcon cutIcon();
QIcon findNextIcon();

}  // namespace ui
