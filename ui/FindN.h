#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "store/Result.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {

class SpinEdit;
class TNameF;

// The search dialog. It is created once, after the main window, and lives until the end;
// closing only hides it. It selects names of the table by a text in chosen fields, an origin and
// a number of the name's reduction, and puts them into the main window's list.
class TFindNam final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFindNam)

public:
    explicit TFindNam(TNameF& nameF);
    ~TFindNam() override;

    // Hidden and shown again, so that it comes to the front; the focus goes to the search text.
    void open();

    // The origin list: the editor adds a new origin to it, and has it read "Box.txt" again when it
    // extends the file.
    void addOrigin(const std::string& origin);
    store::Status reloadOrigins();

    void BitBtn1Click();     // "Найти"
    void ComboBox1Change();  // the origin completion, after each change the user makes

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc and the close box: the stored options come back.
    void reject() override;

private:
    void buildWindow();
    void FormCreate();
    void FormClose();
    void setOptionsFromSettings();
    void storeOptions();
    void SpinEdit1Exit();
    std::vector<std::string> originItems() const;

    TNameF& m_nameF;
    bool m_completionSuppressed = false;

    QGroupBox* m_groupBox1 = nullptr;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_edit1 = nullptr;
    QGroupBox* m_groupBox2 = nullptr;
    QCheckBox* m_checkBox1 = nullptr;
    QCheckBox* m_checkBox2 = nullptr;
    QCheckBox* m_checkBox3 = nullptr;
    QCheckBox* m_checkBox4 = nullptr;
    QGroupBox* m_groupBox3 = nullptr;
    QCheckBox* m_checkBox5 = nullptr;
    QLabel* m_label2 = nullptr;
    QComboBox* m_comboBox1 = nullptr;
    QCheckBox* m_checkBox6 = nullptr;
    SpinEdit* m_spinEdit1 = nullptr;
    QRadioButton* m_radioButton1 = nullptr;
    QRadioButton* m_radioButton2 = nullptr;
    QPushButton* m_bitBtn1 = nullptr;
};

}  // namespace ui
