#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class TNameF;

// The calculation panel `Panel2` of the main window: two name boxes for the compatibility of two
// names, and the inputs of the personal report.
class CalcPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CalcPanel)

public:
    // The panel lives on `nameF`, whose stores the report reads and whose page it replaces.
    explicit CalcPanel(TNameF& nameF, QWidget* parent = nullptr);
    ~CalcPanel() override;

    QComboBox* ComboBox2 = nullptr;  // "Имя": the first name, the selected name follows it
    QComboBox* ComboBox3 = nullptr;  // "Совместимо с:"
    QPushButton* BitBtn1 = nullptr;  // computes the compatibility
    QLabel* Label9 = nullptr;        // "НА N%"
    QCheckBox* CheckBox1 = nullptr;  // "Отчество"
    QLineEdit* Edit2 = nullptr;
    QCheckBox* CheckBox2 = nullptr;  // "Фамилия"
    QLineEdit* Edit3 = nullptr;
    QCheckBox* CheckBox3 = nullptr;  // "Дата рождения"
    QDateEdit* DTP1 = nullptr;       // the birth date
    QPushButton* BitBtn2 = nullptr;  // "  Расчитать    ": the report
    QPushButton* BitBtn3 = nullptr;  // "  Прервать    ": shown while a report runs

    // The compatibility of the two name boxes into `Label9`.
    void SpeedButton14Click();
    // The personal report.
    void BitBtn2Click();
    // Sets the abort flag that the dictionary search tests.
    void BitBtn3Click();

    bool reportRunning() const { return m_reportRunning; }
    bool abortFlag() const { return m_abort; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ComboBox2Change();
    void ComboBox3Change();
    void completeNameBox(QComboBox* box);
    bool ComboBox2KeyDown(QKeyEvent* key);
    bool ComboBox2KeyPress(QKeyEvent* key);
    void ComboBox2Exit();
    void ComboBox3Exit();
    void Edit2Exit();
    void Edit3Exit();
    bool fieldKeyPress(QKeyEvent* key);
    void runReport();
    void requestCloseDuringReport();

    TNameF& m_nameF;
    bool m_nameCompletionSuppressed = false;
    bool m_abort = false;
    bool m_reportRunning = false;
    bool m_closeAfterReport = false;
};

}  // namespace ui
