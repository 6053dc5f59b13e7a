#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

class QCheckBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class CompletingComboBox;
class Dialogs;
class NameColumn;
class Session;
class Shell;

// The calculation panel `Panel2` of the main window: two name boxes for the compatibility of two
// names, and the inputs of the personal report. The report's page replaces the shown one.
class CalcPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CalcPanel)

public:
    // The report looks the name up only while `nameColumn` lists names; the name boxes offer
    // its names.
    CalcPanel(Session& session, Dialogs& dialogs, Shell& shell, const NameColumn& nameColumn,
              QWidget* parent);
    ~CalcPanel() override;

    // The first name box, which the selected name follows.
    QString firstName() const;
    void followSelectedName(const std::string& name);
    // The name boxes offer the names of the list; they are filled once.
    void offerNames();

    // The compatibility of the two name boxes, shown as "НА N%".
    void computeCompatibility();
    // The personal report of the boxes' inputs.
    void startReport();
    // Sets the abort flag that the dictionary search tests.
    void abortReport();

    bool reportRunning() const { return m_reportRunning; }
    bool abortFlag() const { return m_abort; }

signals:
    // The report's progress for the tool bar's progress bar.
    void progressStarted(int maximum);
    void progressAdvanced(int step);
    void progressEnded();
    // A report's page is shown: the panel makes room for it.
    void reportShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel();
    void takeOptionsFromSettings();
    void storeOptions();
    bool fieldKeyPress(QKeyEvent* key);
    void runReport();
    void requestCloseDuringReport();

    Session& m_session;
    Dialogs& m_dialogs;
    Shell& m_shell;
    const NameColumn& m_nameColumn;
    bool m_abort = false;
    bool m_reportRunning = false;
    bool m_closeAfterReport = false;

    CompletingComboBox* m_firstName = nullptr;   // ComboBox2
    CompletingComboBox* m_secondName = nullptr;  // ComboBox3
    QLabel* m_compatibility = nullptr;           // Label9
    QCheckBox* m_patronymicTicked = nullptr;     // CheckBox1
    QLineEdit* m_patronymic = nullptr;           // Edit2
    QCheckBox* m_surnameTicked = nullptr;        // CheckBox2
    QLineEdit* m_surname = nullptr;              // Edit3
    QCheckBox* m_birthDateTicked = nullptr;      // CheckBox3
    QDateEdit* m_birthDate = nullptr;            // DTP1
    QPushButton* m_abortButton = nullptr;        // BitBtn3
};

}  // namespace ui
