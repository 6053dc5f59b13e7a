#include "ui/platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStyle>
#include <algorithm>

#include "ui/widgets/FieldValidator.h"

namespace ui {
namespace {

// The program writes a line break inside a message as a CR; a label wants a line feed.
QString messageText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The editor and the dialogs stay on top of the other windows: a box that did not would open
// behind them, and the program would look frozen. Every box is above every window of the
// program and takes the input, whichever window asked.
void putAboveEveryWindow(QDialog& box) {
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setWindowModality(Qt::ApplicationModal);
}

int showAboveEveryWindow(QDialog& box) {
    putAboveEveryWindow(box);
    return box.exec();
}

// The title bar shows the caption followed by the program's name; the box is made wide enough
// for both, and for the prompt, with room for the title bar's buttons.
void fitCaption(QDialog& box) {
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QString title =
        box.windowTitle() + QStringLiteral(" — ") + QApplication::applicationDisplayName();
    const int buttons = 4 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int width = QFontMetrics(titleFont).horizontalAdvance(title) + buttons;
    box.adjustSize();
    box.resize(std::max(box.width(), width), box.height());
}

}  // namespace

QtDialogs::QtDialogs() {
    // Qt's file dialog keeps its history in a settings file of its own (QtProject.conf in the
    // user's configuration folder). The program writes no file but its own, so Qt's user settings
    // point where no file can ever be created.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

void QtDialogs::message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(),
                    messageText(text), QMessageBox::Ok, parent);
    showAboveEveryWindow(box);
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), messageText(text),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return showAboveEveryWindow(box) == QMessageBox::Yes;
}

QString QtDialogs::inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                            const QString& proposal) {
    QInputDialog box(parent);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    // The answer reaches the core: the box takes what the program's fields take.
    if (auto* edit = box.findChild<QLineEdit*>())
        edit->setValidator(new FieldValidator(InputRule::CodePage, edit));
    box.setTextValue(proposal);
    fitCaption(box);
    return showAboveEveryWindow(box) == QDialog::Accepted ? box.textValue() : proposal;
}

std::optional<QString> QtDialogs::saveFileName(QWidget* parent, const SaveRequest& request) {
    QFileDialog dialog(parent, request.title, request.directory);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    if (request.selectedFilter >= 0 && request.selectedFilter < request.filters.size()) {
        dialog.selectNameFilter(request.filters.at(request.selectedFilter));
    }
    dialog.selectFile(request.proposedName);
    if (showAboveEveryWindow(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace ui
