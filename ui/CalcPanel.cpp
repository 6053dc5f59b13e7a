/*
 * Builds the calculator panel of the main window and runs its two calculations: the compatibility
 * of two names and the personal report. Keys and focus changes of the text fields pass through the
 * panel's event filter, which completes names, moves on with Enter and upper-cases a field once it
 * is left. Texts are converted to cp1251 before any calculation and back for display. The report
 * runs in the GUI thread and keeps the window alive by processing events from its hooks, so an
 * application-wide filter blocks other input meanwhile. Abort and close requests only raise flags,
 * which are acted on once the search notices them and the report has returned.
 */
#include "ui/CalcPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QVBoxLayout>
#include <QValidator>
#include <functional>
#include <utility>

#include "calc/Compat.h"
#include "calc/Report.h"
#include "forms/Completion.h"
#include "store/SettingsList.h"
#include "store/Text.h"
#include "ui/Cp1251.h"
#include "ui/Name.h"
#include "ui/NameInput.h"
#include "ui/NameList.h"
#include "ui/platform/Dialogs.h"

namespace ui {
namespace {

const QString BlankNameMessage = QStringLiteral("Имя должно быть задано!");

QComboBox* nameBox(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    // With NoInsert, pressing Enter in the box does not add the typed text to its list, so the
    // list holds only the items the program puts there.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The program completes the names by its own rule; Qt's completer would fight it.
    box->setCompleter(nullptr);
    box->setMinimumWidth(150);
    box->setMaxVisibleItems(20);
    // The validator is a child of the box and is destroyed with it.
    box->setValidator(new FieldValidator(FieldValidator::Rule::NoDigits, box));
    return box;
}

QLineEdit* textField(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(150);
    edit->setValidator(new FieldValidator(FieldValidator::Rule::NoDigits, edit));
    return edit;
}

QCheckBox* tickBox(QWidget* parent, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QString& hint, const QIcon& icon) {
    auto* b = new QPushButton(icon, caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIconSize(QSize(20, 20));
    // Enter on a focused button clicks it, as the keyboard user expects of a button.
    b->setAutoDefault(true);
    return b;
}

// Tests the text the key produces rather than its code, so the digits of the numeric keypad count
// too. Keys without text, such as the arrows, give an empty string and are no digits.
bool isDigitKey(const QKeyEvent* key) {
    const QString text = key->text();
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
}

bool isEnterKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The focus left the field for another control; not a popup of its own nor another window.
bool leftForAnotherControl(const QEvent* event) {
    // Without these two exceptions, opening the drop-down list or switching to another program
    // would rewrite the text while the user is still working in the field. The cast relies on the
    // caller having checked that the event is a FocusOut.
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// Writes the text back only when upper-casing changed it, because setText moves the cursor to the
// end and drops the selection and the undo history.
void upperCaseText(QLineEdit* edit) {
    const std::string text = toCp1251Lossy(edit->text());
    const std::string upper = store::upper(text);
    if (upper != text)
        edit->setText(toQString(upper));
}

// The same for the edit line of a box. setEditText does not emit textEdited, so this never starts
// a name completion.
void upperCaseText(QComboBox* box) {
    const std::string text = toCp1251Lossy(box->currentText());
    const std::string upper = store::upper(text);
    if (upper != text)
        box->setEditText(toQString(upper));
}

// While a report runs, no other command may start: every input event of every window is dropped,
// except those of the abort button; closing the main window asks for an abort and a later close.
class ReportLock final : public QObject {
public:
    ReportLock(QWidget* mainWindow, QWidget* abortButton, std::function<void()> closeRequested)
        : m_main(mainWindow), m_abort(abortButton), m_closeRequested(std::move(closeRequested)) {
        // A filter on the application object sees the events of every object in the GUI thread
        // before the object's own filters do. It must live no longer than the report, or the
        // program would stay deaf to input.
        qApp->installEventFilter(this);
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~ReportLock() override {
        // Override cursors form a stack, so each one set needs exactly one restore. Doing it in
        // the destructor covers every way out of the scope, including an exception.
        QGuiApplication::restoreOverrideCursor();
        qApp->removeEventFilter(this);
    }
    ReportLock(const ReportLock&) = delete;
    ReportLock& operator=(const ReportLock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Close: {
                if (watched == m_main) {
                    // A close event starts out accepted. Swallowing it without ignore() would tell
                    // Qt that the window agreed to close.
                    event->ignore();
                    m_closeRequested();
                    return true;
                }
                // A secondary window closing now could open a message box inside the report's
                // event handling that no input can reach; it waits like everything else.
                auto* widget = qobject_cast<QWidget*>(watched);
                // A close event also arrives at the QWindow behind a widget, which is no QWidget.
                // It is let through here and is judged when it reaches the widget itself.
                if (widget == nullptr || !widget->isWindow())
                    return false;
                event->ignore();
                return true;
            }
            case QEvent::Shortcut:
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::ContextMenu:
            case QEvent::InputMethod:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop: {
                // Window-level events are passed on: they reach a widget next, and are judged
                // there.
                const auto* widget = qobject_cast<const QWidget*>(watched);
                // Returning true drops the event. The comparison is with the button alone, so a
                // key press that the button ignores is stopped as soon as Qt offers it to the
                // parent widget.
                return widget != nullptr && widget != m_abort;
            }
            default:
                // Painting, timers and layout still work, so the progress bar is redrawn during
                // the search.
                return false;
        }
    }

private:
    QWidget* m_main;
    QWidget* m_abort;
    std::function<void()> m_closeRequested;
};

}  // namespace

// The panel keeps a reference to nameF, which must outlive it. The child widgets belong to their
// Qt parents and need no deletion here.
CalcPanel::CalcPanel(TNameF& nameF, QWidget* parent) : QWidget(parent), m_nameF(nameF) {
    setObjectName(QStringLiteral("Panel2"));
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);

    // The top row: the compatibility of two names.
    auto* names = new QGroupBox(this);
    auto* namesGrid = new QGridLayout(names);
    namesGrid->setHorizontalSpacing(12);
    auto* label7 = new QLabel(QStringLiteral("Имя"), names);
    label7->setObjectName(QStringLiteral("Label7"));
    ComboBox2 = nameBox(names, QStringLiteral("ComboBox2"));
    auto* label8 = new QLabel(QStringLiteral("Совместимо с:"), names);
    label8->setObjectName(QStringLiteral("Label8"));
    ComboBox3 = nameBox(names, QStringLiteral("ComboBox3"));
    BitBtn1 = button(names, QStringLiteral("BitBtn1"), QString(),
                     QStringLiteral("Рассчитать совместимость"),
                     QIcon(QStringLiteral(":/icons/calc.svg")));
    Label9 = new QLabel(QStringLiteral("НА 0%"), names);
    Label9->setObjectName(QStringLiteral("Label9"));
    QFont resultFont(QStringLiteral("Sans Serif"));
    resultFont.setStyleHint(QFont::SansSerif);
    resultFont.setPixelSize(21);
    resultFont.setBold(true);
    Label9->setFont(resultFont);
    Label9->setAutoFillBackground(false);
    // Reserves the width of the longest result, so that going from "НА 0%" to "НА 100%" does not
    // shift the row.
    Label9->setMinimumWidth(Label9->fontMetrics().horizontalAdvance(QStringLiteral("НА 100%")));
    label7->setBuddy(ComboBox2);
    label8->setBuddy(ComboBox3);
    namesGrid->addWidget(label7, 0, 0);
    namesGrid->addWidget(ComboBox2, 1, 0);
    namesGrid->addWidget(label8, 0, 1);
    namesGrid->addWidget(ComboBox3, 1, 1);
    namesGrid->addWidget(BitBtn1, 1, 2);
    namesGrid->addWidget(Label9, 1, 3);
    namesGrid->setColumnStretch(4, 1);
    layout->addWidget(names);

    // The lower row: the personal report.
    auto* report = new QGroupBox(this);
    auto* reportGrid = new QGridLayout(report);
    reportGrid->setHorizontalSpacing(12);
    CheckBox1 = tickBox(report, QStringLiteral("CheckBox1"), QStringLiteral("Отчество"));
    Edit2 = textField(report, QStringLiteral("Edit2"));
    CheckBox2 = tickBox(report, QStringLiteral("CheckBox2"), QStringLiteral("Фамилия"));
    Edit3 = textField(report, QStringLiteral("Edit3"));
    CheckBox3 = tickBox(report, QStringLiteral("CheckBox3"), QStringLiteral("Дата рождения"));
    DTP1 = new QDateEdit(QDate::currentDate(), report);
    DTP1->setObjectName(QStringLiteral("DTP1"));
    DTP1->setCalendarPopup(true);
    // The program's short date (dd.MM.yyyy), never the desktop's: the report counts its digits.
    DTP1->setLocale(QLocale());
    DTP1->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    BitBtn2 = button(report, QStringLiteral("BitBtn2"), QStringLiteral("  Расчитать    "),
                     QStringLiteral("Общий отчет"),
                     style()->standardIcon(QStyle::SP_FileDialogContentsView));
    BitBtn3 = button(report, QStringLiteral("BitBtn3"), QStringLiteral("  Прервать    "),
                     QStringLiteral("Прервать"), style()->standardIcon(QStyle::SP_BrowserStop));
    // Shown only while a report runs. While hidden it is skipped by the tab order set below.
    BitBtn3->hide();
    reportGrid->addWidget(CheckBox1, 0, 0);
    reportGrid->addWidget(Edit2, 1, 0);
    reportGrid->addWidget(CheckBox2, 0, 1);
    reportGrid->addWidget(Edit3, 1, 1);
    reportGrid->addWidget(CheckBox3, 0, 2);
    reportGrid->addWidget(DTP1, 1, 2);
    // The buttons get a row of their own, so the panel fits the page of the smallest window.
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->setSpacing(12);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    buttons->addStretch(1);
    reportGrid->addLayout(buttons, 2, 0, 1, 4);
    reportGrid->setColumnStretch(3, 1);
    layout->addWidget(report);
    layout->addStretch(1);

    // Enter and Tab walk the panel row by row.
    QWidget::setTabOrder(ComboBox2, ComboBox3);
    // Each call places its second widget right after its first, so the pairs must stay in this
    // order to form one chain. A new field has to be linked in on both sides.
    QWidget::setTabOrder(ComboBox3, BitBtn1);
    QWidget::setTabOrder(BitBtn1, CheckBox1);
    QWidget::setTabOrder(CheckBox1, Edit2);
    QWidget::setTabOrder(Edit2, CheckBox2);
    QWidget::setTabOrder(CheckBox2, Edit3);
    QWidget::setTabOrder(Edit3, CheckBox3);
    QWidget::setTabOrder(CheckBox3, DTP1);
    QWidget::setTabOrder(DTP1, BitBtn2);
    QWidget::setTabOrder(BitBtn2, BitBtn3);

    // Only the user's edits complete a name; texts the program sets do not.
    connect(ComboBox2->lineEdit(), &QLineEdit::textEdited, this, &CalcPanel::ComboBox2Change);
    connect(ComboBox3->lineEdit(), &QLineEdit::textEdited, this, &CalcPanel::ComboBox3Change);
    connect(BitBtn1, &QPushButton::clicked, this, &CalcPanel::SpeedButton14Click);
    connect(BitBtn2, &QPushButton::clicked, this, &CalcPanel::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &CalcPanel::BitBtn3Click);
    // The edit line inside an editable combo box has the box as its focus proxy, so keys and focus
    // changes arrive at the box. That is why the filter goes on the boxes and not on their edit
    // lines.
    for (QObject* watched : {static_cast<QObject*>(ComboBox2), static_cast<QObject*>(ComboBox3),
                             static_cast<QObject*>(Edit2), static_cast<QObject*>(Edit3)}) {
        watched->installEventFilter(this);
    }
}

CalcPanel::~CalcPanel() = default;

// ---- Compatibility and the name boxes ----

void CalcPanel::SpeedButton14Click() {
    const std::string first = toCp1251Lossy(ComboBox2->currentText());
    const std::string second = toCp1251Lossy(ComboBox3->currentText());
    // Without a result, the label keeps its former caption and both boxes keep their text as
    // typed.
    const std::optional<int> percent = calc::compatibilityPercent(first, second);
    if (!percent)
        return;
    upperCaseText(ComboBox2);
    upperCaseText(ComboBox3);
    Label9->setText(toQString(calc::compatibilityCaption(*percent)));
}

void CalcPanel::ComboBox2Change() {
    completeNameBox(ComboBox2);
}

void CalcPanel::ComboBox3Change() {
    completeNameBox(ComboBox3);
}

// Offers the typed text and the current items of the box to the completion rule and shows what it
// returns. The items are read anew at each edit, so changes to the list need no extra bookkeeping.
// Both boxes share one suppression flag.
void CalcPanel::completeNameBox(QComboBox* box) {
    QLineEdit* edit = box->lineEdit();
    const std::string text = toCp1251Lossy(edit->text());
    std::vector<std::string> entries;
    entries.reserve(static_cast<size_t>(box->count()));
    for (int i = 0; i < box->count(); ++i)
        entries.push_back(toCp1251Lossy(box->itemText(i)));
    const forms::Completion completion =
        forms::completeName(text, entries, m_nameCompletionSuppressed);
    // Stored before the early return, so that a call that completes nothing still updates the flag
    // for the next edit.
    m_nameCompletionSuppressed = completion.suppressed;
    if (!completion.text)
        return;
    // The text must be set before the selection, because setText clears it. The next key typed
    // replaces the selected part. setText emits no textEdited, so the completion does not call
    // itself. In cp1251 one byte is one character, so a byte offset is also a position in the edit
    // line.
    edit->setText(toQString(*completion.text));
    edit->setSelection(completion.selectionStart, completion.selectionLength);
}

// Serves both name boxes. The key press comes before the edit it causes, so the flag is already
// set when textEdited starts the completion; otherwise the deleted ending could be filled in again
// at once. Returning false lets the key go on and do its deleting.
bool CalcPanel::ComboBox2KeyDown(QKeyEvent* key) {
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace)
        m_nameCompletionSuppressed = true;
    return false;
}

// Escape closes the main window from the two name boxes only; the patronymic and surname fields go
// straight to fieldKeyPress.
bool CalcPanel::ComboBox2KeyPress(QKeyEvent* key) {
    if (key->key() == Qt::Key_Escape) {
        m_nameF.close();
        return true;
    }
    return fieldKeyPress(key);
}

// Enter moves on as Tab would; digits never reach the text.
bool CalcPanel::fieldKeyPress(QKeyEvent* key) {
    if (isEnterKey(key)) {
        // The focus leaves the field as with Tab, so the resulting FocusOut upper-cases its text.
        // Returning true keeps Enter from the field itself.
        focusNextPrevChild(true);
        return true;
    }
    return isDigitKey(key);
}

void CalcPanel::ComboBox2Exit() {
    upperCaseText(ComboBox2);
}

void CalcPanel::ComboBox3Exit() {
    upperCaseText(ComboBox3);
}

void CalcPanel::Edit2Exit() {
    upperCaseText(Edit2);
}

void CalcPanel::Edit3Exit() {
    upperCaseText(Edit3);
}

bool CalcPanel::eventFilter(QObject* watched, QEvent* event) {
    const bool nameBox = watched == ComboBox2 || watched == ComboBox3;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // ComboBox2KeyDown always returns false, so the second handler always gets its turn.
        if (nameBox)
            return ComboBox2KeyDown(key) || ComboBox2KeyPress(key);
        if (watched == Edit2 || watched == Edit3)
            return fieldKeyPress(key);
    } else if (event->type() == QEvent::FocusOut && leftForAnotherControl(event)) {
        if (watched == ComboBox2)
            ComboBox2Exit();
        else if (watched == ComboBox3)
            ComboBox3Exit();
        else if (watched == Edit2)
            Edit2Exit();
        else if (watched == Edit3)
            Edit3Exit();
    }
    // Focus events are passed on even after the text was changed, since the field needs them for
    // its own state, such as hiding the cursor.
    return QWidget::eventFilter(watched, event);
}

// ---- The personal report ----

void CalcPanel::BitBtn3Click() {
    // Only raises the flag. The search reads it through the aborted hook, and the click itself can
    // arrive only while handleEvents processes events.
    m_abort = true;
}

// Called by ReportLock when the main window is asked to close. Closing at once would pull the
// window away under a running report, so BitBtn2Click does it after runReport has returned.
void CalcPanel::requestCloseDuringReport() {
    m_abort = true;
    m_closeAfterReport = true;
}

void CalcPanel::BitBtn2Click() {
    // The search lets the event loop run; a second report must not start inside the first.
    if (m_reportRunning)
        return;
    runReport();
    if (m_closeAfterReport) {
        // Cleared before close(), so that if the window stays open, the next report does not end
        // by closing it.
        m_closeAfterReport = false;
        m_nameF.close();
    }
}

// Collects the input, runs the report under the lock and shows the page or the error. It does not
// reset m_abort at the start: that is left to the clearAbort callback and to the error branch.
void CalcPanel::runReport() {
    const std::string name = toCp1251Lossy(ComboBox2->currentText());
    // Checked before anything else, so a blank name leaves the settings, the progress bar and the
    // abort button untouched.
    if (store::isBlank(name)) {
        m_nameF.dialogs().message(&m_nameF, BlankNameMessage);
        return;
    }
    // On a medium that cannot be written the ticks are not stored, yet the report still honours
    // them, because the input below reads the check boxes directly.
    if (m_nameF.medium().writable()) {
        store::SettingsList& settings = m_nameF.settingsList();
        settings.setFlag(store::SettingsLine::ReportPatronymic, CheckBox1->isChecked());
        settings.setFlag(store::SettingsLine::ReportSurname, CheckBox2->isChecked());
        settings.setFlag(store::SettingsLine::ReportBirthDate, CheckBox3->isChecked());
    }

    // A copy of the fields taken before the search starts, so the report works on one fixed set of
    // values.
    calc::ReportInput input;
    input.name = name;
    input.patronymicTicked = CheckBox1->isChecked();
    input.patronymic = toCp1251Lossy(Edit2->text());
    input.surnameTicked = CheckBox2->isChecked();
    input.surname = toCp1251Lossy(Edit3->text());
    input.birthDateTicked = CheckBox3->isChecked();
    // Uses the same locale and short format as the display of DTP1, so the report gets the date as
    // the user sees it: 5 March 1990 becomes "05.03.1990".
    input.birthDate = toCp1251Lossy(QLocale().toString(DTP1->date(), QLocale::ShortFormat));
    const store::LiveSettings live = m_nameF.liveSettings();

    QProgressBar& bar = m_nameF.progressBar();
    // The maximum depends on the ticks and texts, so the input must be complete by now.
    bar.setRange(0, calc::reportProgressMaximum(input));
    bar.setValue(0);
    bar.show();
    BitBtn3->show();

    calc::SearchHooks hooks;
    // Steps are added to the current value: at 3, a step of 2 gives 5. QProgressBar ignores a
    // value beyond its maximum, so a step too far leaves the bar where it was.
    hooks.advanceProgress = [&bar](int step) { bar.setValue(bar.value() + step); };
    // This is what lets the abort click and the repainting through during the search, and also why
    // the running flag and ReportLock are needed.
    hooks.handleEvents = [] { QCoreApplication::processEvents(); };
    hooks.aborted = [this] { return m_abort; };
    hooks.hideAbort = [this] { BitBtn3->hide(); };
    // Designated initializers must follow the order in which the members are declared.
    calc::ReportRequest request{.names = m_nameF.nameTable(),
                                .nameListHasEntries = !m_nameF.nameList().empty(),
                                .input = input,
                                .live = live,
                                .program = m_nameF.programFolder(),
                                .hooks = std::move(hooks),
                                .clearAbort = [this] { m_abort = false; }};

    // The lambda limits the life of the lock and of the running flag to the search. Both are gone
    // before the result is looked at; otherwise a message box opened by showError would get no
    // input.
    store::Result<calc::ReportPage> page = [&] {
        QScopedValueRollback<bool> running(m_reportRunning, true);
        const ReportLock lock(&m_nameF, BitBtn3, [this] { requestCloseDuringReport(); });
        return calc::buildReport(request);
    }();

    bar.hide();
    if (!page) {
        BitBtn3->hide();
        // A report cut short by an error may not have reached the point where the flag is
        // cleared; the next report must search again.
        m_abort = false;
        m_nameF.showError(page.error());
        // BitBtn2Click goes on from here as well, so a close requested during a failed report is
        // still carried out.
        return;
    }
    m_nameF.showReport(std::move(page.value().lines), page.value().shown);
    // Hides the button even when the report never called the hideAbort hook; hiding it twice does
    // no harm.
    BitBtn3->hide();
    m_nameF.hideCalcPanel();
}

}  // namespace ui
