#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace ui {

// A save dialog's request: title, proposed file name, filters (shown text, pattern) and the one
// preselected.
struct SaveRequest {
    QString title;
    QString directory;
    QString proposedName;
    QStringList filters;  // as QFileDialog writes them: "*.htm (*.htm)"
    int selectedFilter = 0;
};

// The program's message boxes, questions and input boxes. Tests script the answers.
class Dialogs {
public:
    Dialogs() = default;
    virtual ~Dialogs() = default;
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    // Information with one OK button.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // A warning with Yes and No; only Yes answers true.
    virtual bool askYesNo(QWidget* parent, const QString& text) = 0;
    // Free input; a cancelled box answers the proposal.
    virtual QString inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                             const QString& proposal) = 0;
    // The chosen file name, or nothing when the user cancels.
    virtual std::optional<QString> saveFileName(QWidget* parent, const SaveRequest& request) = 0;
};

// The real boxes, over QMessageBox, QInputDialog and QFileDialog.
class QtDialogs final : public Dialogs {
public:
    QtDialogs();
    void message(QWidget* parent, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& text) override;
    QString inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                     const QString& proposal) override;
    std::optional<QString> saveFileName(QWidget* parent, const SaveRequest& request) override;
};

}  // namespace ui
