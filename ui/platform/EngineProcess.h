#pragma once

#include <QByteArray>

namespace ui {

// Settles, before the application object exists, how the web engine starts and draws: without
// its sandbox when run as root (it cannot start there), and in software throughout, so that
// neither Qt nor the engine loads the system's OpenGL driver. Call it first thing in main().
void prepareEngineProcess();

// The part every web view needs, which each EngineWebView makes sure of when it is created
// (before the engine starts): pages drawn in software, and the engine's helper processes
// started the quickest way the sandbox allows.
void chooseEngineDrawing();

// The engine's command-line flags: the user's (QTWEBENGINE_CHROMIUM_FLAGS) and the program's.
QByteArray engineFlags(const QByteArray& userFlags, bool sandboxDisabled);

}  // namespace ui
