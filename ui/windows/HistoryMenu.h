#pragma once

#include <QMenu>
#include <functional>
#include <string>
#include <vector>

namespace ui {

// The drop-down of "Назад" or "Вперед": the names of that history list, the nearest first, at
// most twenty. Choosing one asks for as many steps of the button as it lies away.
class HistoryMenu final : public QMenu {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryMenu)

public:
    static constexpr int MostNames = 20;

    // `targets` answers the names the button's steps reach, the nearest first.
    HistoryMenu(std::function<std::vector<std::string>()> targets, QWidget* parent);
    ~HistoryMenu() override;

signals:
    void stepsChosen(int steps);

private:
    void fill();

    std::function<std::vector<std::string>()> m_targets;
};

}  // namespace ui
