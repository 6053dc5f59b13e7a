/*
 * Works as a scope guard: the constructor disables and records, the destructor enables what was
 * recorded. Only things found enabled are recorded, so whatever was disabled before the pause
 * stays so after it. The records are guarded pointers, since widgets, shortcuts and actions may be
 * destroyed while the work runs.
 */
#include "ui/windows/WindowsPause.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QShortcut>
#include <algorithm>

namespace ui {

WindowsPause::WindowsPause(QWidget& window, const std::vector<QWidget*>& kept) : m_kept(kept) {
    // Taken before anything is disabled, because a widget loses the focus when it is disabled.
    m_focus = QApplication::focusWidget();
    for (auto* bar : window.findChildren<QProgressBar*>())
        m_kept.push_back(bar);
    pauseWindow(window);
    for (QWidget* secondary : window.findChildren<QWidget*>()) {
        if (secondary->isWindow() && secondary->isVisible())
            pauseWindow(*secondary);
    }
}

WindowsPause::~WindowsPause() {
    for (const auto& action : m_actions) {
        if (action)
            action->setEnabled(true);
    }
    for (const auto& shortcut : m_shortcuts) {
        if (shortcut)
            shortcut->setEnabled(true);
    }
    for (const auto& widget : m_widgets) {
        if (widget)
            widget->setEnabled(true);
    }
    // Comes last, since a widget that is still disabled cannot take the focus.
    if (m_focus && m_focus->isEnabled() && m_focus->isVisible())
        m_focus->setFocus(Qt::OtherFocusReason);
}

void WindowsPause::pauseWindow(QWidget& window) {
    // Goes first, so that the `isEnabled` tests in `disableKeysOf` see only what is left enabled.
    disableOutside(window);
    disableKeysOf(window);
}

// Disables every child of `container` that holds no kept control; a child that holds one is
// walked in turn. Windows of their own are left to themselves.
void WindowsPause::disableOutside(QWidget& container) {
    for (QObject* object : container.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow())
            continue;
        // A kept widget is walked too, so its own child widgets stay enabled only if they are kept
        // as well.
        if (holdsKept(*child)) {
            disableOutside(*child);
        } else if (child->isEnabled()) {
            child->setEnabled(false);
            m_widgets.emplace_back(child);
        }
    }
}

bool WindowsPause::holdsKept(const QWidget& widget) const {
    return std::any_of(m_kept.begin(), m_kept.end(), [&widget](const QWidget* kept) {
        // `isAncestorOf` stops at window borders, so a control kept in a dialog does not spare the
        // branch of the main window that owns the dialog.
        return kept == &widget || widget.isAncestorOf(kept);
    });
}

// The shortcuts and actions that still answer keys: those of the window itself and of the
// containers of kept controls, which stay enabled.
void WindowsPause::disableKeysOf(QWidget& window) {
    for (QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        const auto* owner = qobject_cast<const QWidget*>(shortcut->parent());
        // `findChildren` also reaches into secondary windows, whose shortcuts are left to their
        // own pass.
        if (shortcut->isEnabled() && owner != nullptr && owner->window() == &window &&
            owner->isEnabled()) {
            shortcut->setEnabled(false);
            m_shortcuts.emplace_back(shortcut);
        }
    }
    for (QAction* action : window.findChildren<QAction*>()) {
        if (!action->isEnabled())
            continue;
        const QList<QObject*> users = action->associatedObjects();
        // One enabled user in this window is enough, since the action can be reached through it.
        const bool answersKeys = std::any_of(users.begin(), users.end(), [&window](QObject* user) {
            auto* widget = qobject_cast<QWidget*>(user);
            return widget != nullptr && widget->window() == &window && widget->isEnabled();
        });
        if (answersKeys) {
            action->setEnabled(false);
            m_actions.emplace_back(action);
        }
    }
}

}  // namespace ui
