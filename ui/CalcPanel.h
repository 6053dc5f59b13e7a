#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;

namespace ui {

// The calculation panel `Panel2` of the main window: two name boxes for the compatibility of two
// names, and the inputs of the personal report.
class CalcPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CalcPanel)

public:
    explicit CalcPanel(QWidget* parent = nullptr);

    QComboBox* ComboBox2 = nullptr;  // "Имя": the first name, the selected name follows it
    QComboBox* ComboBox3 = nullptr;  // "Совместимо с:"
    QCheckBox* CheckBox1 = nullptr;  // "Отчество"
    QCheckBox* CheckBox2 = nullptr;  // "Фамилия"
    QCheckBox* CheckBox3 = nullptr;  // "Дата рождения"
    QDateEdit* DTP1 = nullptr;       // the birth date
};

}  // namespace ui
