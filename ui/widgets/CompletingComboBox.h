#pragma once

#include <QComboBox>
#include <string>
#include <vector>

namespace ui {

// An editable drop-down field that completes what the user types from its own entries: the
// first entry that begins with the typed text (ignoring case) adds its rest, selected, so typing
// on replaces it. Delete or Backspace let the next change pass without completion. Texts the
// program sets are never completed, and a change of the entries keeps the typed text.
class CompletingComboBox final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CompletingComboBox)

public:
    enum class Rule {
        Origin,  // the added tail as the entry holds it
        Name,    // the tail follows the case of the last typed character
    };
    enum class Caret {
        AfterTypedPart,  // the caret stays where the user typed
        AtEnd,           // the caret goes to the end of the completed text
    };
    enum class EmptyText {
        Completed,  // an emptied field takes the first entry
        LeftEmpty,  // an emptied field (cut, undo) stays empty
    };

    CompletingComboBox(Rule rule, Caret caret, EmptyText emptyText, QWidget* parent = nullptr);

    // The entries, as the core holds them.
    std::vector<std::string> entries() const;
    // Replaces the entries of a box that owns them; the typed text stays.
    void setEntries(const std::vector<std::string>& entries);
    // Offers the entries of a model that other boxes may share.
    void useSharedModel(QAbstractItemModel* model);
    // Sets the typed text, with no entry chosen.
    void setTypedText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void complete();
    void rememberText();
    void restoreText();
    void followModel(QAbstractItemModel* model);

    Rule m_rule;
    Caret m_caret;
    EmptyText m_emptyText;
    bool m_suppressed = false;
    QString m_keptText;
};

}  // namespace ui
