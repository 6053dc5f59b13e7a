/*
 * Fills a history menu afresh each time it is about to open, so it shows the list as it is then,
 * and reports a choice as a number of steps.
 */
#include "ui/windows/HistoryMenu.h"

#include "ui/widgets/Cp1251.h"

namespace ui {

HistoryMenu::HistoryMenu(std::function<std::vector<std::string>()> targets, QWidget* parent)
    : QMenu(parent), m_targets(std::move(targets)) {
    connect(this, &QMenu::aboutToShow, this, &HistoryMenu::fill);
}

HistoryMenu::~HistoryMenu() = default;

void HistoryMenu::fill() {
    clear();
    const std::vector<std::string> names = m_targets();
    const int shown = std::min(static_cast<int>(names.size()), MostNames);
    for (int i = 0; i < shown; ++i) {
        QAction* action = addAction(toQString(names[static_cast<size_t>(i)]));
        // The nearest name, at index 0, is one step away; the entry at index 4 emits 5.
        const int steps = i + 1;
        connect(action, &QAction::triggered, this, [this, steps] { emit stepsChosen(steps); });
    }
}

}  // namespace ui
