#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "store/LiveSettings.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {

class Dialogs;
class Session;
class Shell;
class SpinEdit;

// The settings dialog `TNastF`. Its controls hold the live settings, which go to the session at
// every change: the article, the name links and the report read them at the moment they run, so
// a change acts at once, before "Ok". The settings list and the two side files are the stored
// copy, written on "Ok" and read again on "Отмена".
class SettingsDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsDialog)

public:
    SettingsDialog(Session& session, Dialogs& dialogs, Shell& shell, QWidget* parent);
    ~SettingsDialog() override;

    // Hidden and shown again, so that it comes to the front; the first exception word is selected
    // when none is, and the focus goes to the exception field.
    void open();

    void confirm();  // "Ok"
    void cancel();   // "Отмена"
    void addExceptionWord();
    void changeSelectedWord();
    void deleteSelectedWord();
    void changeClickedWord();
    void completeExceptionWord();
    void movePlanetUp();
    void movePlanetDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc and the close box cancel.
    void reject() override;

private:
    void buildWindow();
    void connectControls();
    store::LiveSettings controlsLive() const;
    void setControls(const store::LiveSettings& live);

    std::vector<std::string> exceptionWords() const;
    std::vector<std::string> planets() const;
    void setPlanets(const std::vector<std::string>& entries, int selected);
    int selectedException() const;
    // Selecting an entry shows it in the field, as a drop-down field does.
    void selectException(int row);
    void changeException(int row);

    Session& m_session;
    Dialogs& m_dialogs;
    Shell& m_shell;
    bool m_completionSuppressed = false;
    bool m_settingControls = false;  // the controls follow the session, which needs no news

    QGroupBox* m_groupBox1 = nullptr;
    QGroupBox* m_groupBox4 = nullptr;
    QWidget* m_comboBox1 = nullptr;
    QLineEdit* m_comboBox1Edit = nullptr;
    QListWidget* m_comboBox1List = nullptr;
    QPushButton* m_bitBtn3 = nullptr;
    QPushButton* m_bitBtn12 = nullptr;
    QPushButton* m_bitBtn13 = nullptr;
    QGroupBox* m_groupBox2 = nullptr;
    QCheckBox* m_checkBox1 = nullptr;
    QCheckBox* m_checkBox2 = nullptr;
    QCheckBox* m_checkBox4 = nullptr;
    QCheckBox* m_checkBox5 = nullptr;
    QCheckBox* m_checkBox6 = nullptr;
    QCheckBox* m_checkBox7 = nullptr;
    QGroupBox* m_groupBox3 = nullptr;
    QCheckBox* m_checkBox3 = nullptr;
    QLabel* m_label3 = nullptr;
    SpinEdit* m_spinEdit1 = nullptr;
    QPushButton* m_button1 = nullptr;
    QPushButton* m_button2 = nullptr;
    QGroupBox* m_groupBox5 = nullptr;
    QListWidget* m_listBox1 = nullptr;
    QPushButton* m_bitBtn1 = nullptr;
    QPushButton* m_bitBtn2 = nullptr;
};

}  // namespace ui
