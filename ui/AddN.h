#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "article/Article.h"
#include "forms/NameEditing.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace ui {

class TNameF;

// The name editor. It is created once, after the search dialog, and lives until the end; while
// it is visible the main window shows no other article. "Ок" writes the record into the name
// table, saves it and brings the name list, the history and the origin lists up to date.
class TAddNF final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TAddNF)

public:
    explicit TAddNF(TNameF& nameF);
    ~TAddNF() override;

    // The openers of the main window's add and edit commands: hidden and shown again, so that
    // the dialog comes to the front, with the focus in the name field.
    void openForNew();
    void openForEdit(const article::ShownRecord& shown);

    forms::EditorMode mode() const { return m_mode; }
    // The items of the origin list, sorted.
    const std::vector<std::string>& origins() const { return m_origins; }
    // The fields as they hold their texts now.
    forms::EditorFields fields() const;
    // The search of the meaning text: what F3 looks for, and where the last match began (1-based).
    const std::string& searchText() const { return m_searchText; }
    int lastMatchPosition() const { return m_lastMatch; }

    void BitBtn1Click();  // "Ок"
    void BitBtn2Click();  // "Отмена"
    void Label2Click();   // the origin menu
    void N4Click();       // "Предыдущее значение"
    void N1Click();       // "Пополнить список"
    void N2Click();       // "Перезагрузить список"
    void ComboBox1Change();

    void SpeedButton1Click();  // copy
    void SpeedButton2Click();  // paste
    void SpeedButton5Click();  // cut
    void SpeedButton6Click();  // find text
    void SpeedButton3Click();  // find next (F3)
    void FormActivate();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void FormCreate();
    void showAgain();
    void setFields(const forms::EditorFields& fields);
    void setOriginText(const QString& text);
    void setOriginItems(std::vector<std::string> items);
    bool saveOrigins();
    bool updateOrigins(const std::string& typed);
    void extendOrigins(std::vector<std::string> start);
    void keepAfterFailedSave();

    // The field of the clipboard commands that has the focus, or nullptr.
    QWidget* focusedTextField() const;
    QString selectedText(QWidget* field) const;
    void replaceSelection(QWidget* field, const QString& text);
    void selectInMeaning(int position, int length);

    // The enabling rules of the text tools.
    void pasteRule();
    void findNextRule();
    void copyCutFrom(QWidget* field);
    void copyCutOffWhenEmpty(QWidget* field);
    void ComboBox1Exit();
    void labelMouseMove(bool overLabel);

    bool Edit1KeyPress(QKeyEvent* key);
    bool Edit1KeyDown(QKeyEvent* key);
    bool ComboBox1KeyDown(QKeyEvent* key);

    TNameF& m_nameF;
    forms::EditorMode m_mode = forms::EditorMode::New;
    bool m_completionSuppressed = false;
    bool m_originFileIntact = true;  // false when Box.txt was there but could not be read
    std::vector<std::string> m_origins;
    std::string m_searchText;
    int m_lastMatch = 0;
    bool m_labelLit = false;
    bool m_placed = false;

    QToolButton* m_speedButton1 = nullptr;
    QToolButton* m_speedButton2 = nullptr;
    QToolButton* m_speedButton5 = nullptr;
    QToolButton* m_speedButton6 = nullptr;
    QToolButton* m_speedButton3 = nullptr;
    QGroupBox* m_groupBox1 = nullptr;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_edit1 = nullptr;
    QLabel* m_label2 = nullptr;
    QComboBox* m_comboBox1 = nullptr;
    QPlainTextEdit* m_memo1 = nullptr;
    QPlainTextEdit* m_memo2 = nullptr;
    QPlainTextEdit* m_memo3 = nullptr;
    QPushButton* m_bitBtn1 = nullptr;
    QPushButton* m_bitBtn2 = nullptr;
    QMenu* m_popupMenu1 = nullptr;
    QAction* m_n4 = nullptr;
    QAction* m_n1 = nullptr;
    QAction* m_n2 = nullptr;
};

}  // namespace ui
