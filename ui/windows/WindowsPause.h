#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class QAction;
class QShortcut;

namespace ui {

// While long work runs, the controls of a window and of its visible secondary windows are
// disabled, except the ones kept (the abort button) and the progress bars, which take no input.
// The windows themselves stay enabled, so that a message box opened meanwhile takes its input.
// Everything disabled here is enabled again, and the focus given back, when the pause ends.
class WindowsPause {
public:
    WindowsPause(QWidget& window, const std::vector<QWidget*>& kept);
    ~WindowsPause();
    WindowsPause(const WindowsPause&) = delete;
    WindowsPause& operator=(const WindowsPause&) = delete;

private:
    void pauseWindow(QWidget& window);
    void disableOutside(QWidget& container);
    bool holdsKept(const QWidget& widget) const;
    void disableKeysOf(QWidget& window);

    std::vector<QWidget*> m_kept;
    std::vector<QPointer<QWidget>> m_widgets;
    std::vector<QPointer<QShortcut>> m_shortcuts;
    std::vector<QPointer<QAction>> m_actions;
    QPointer<QWidget> m_focus;
};

}  // namespace ui
