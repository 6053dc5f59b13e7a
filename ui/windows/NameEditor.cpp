#include "ui/windows/NameEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <iterator>

#include "forms/Completion.h"
#include "store/ListFile.h"
#include "store/Text.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Shell.h"
#include "ui/session/Session.h"
#include "ui/widgets/CompletingComboBox.h"
#include "ui/widgets/Cp1251.h"
#include "ui/widgets/FieldValidator.h"

namespace ui {
namespace {

constexpr auto NewCaption = "Новое имя";
constexpr auto EditCaption = "Редактирование имени";
constexpr auto OriginsUpdatedText = "Список происхождений обновлен!";
constexpr auto FindCaption = "Найти в тексте";
constexpr auto FindPrompt = "Что ищем";
constexpr auto LinkColour = "#008000";

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

bool isDigitKey(const QKeyEvent* key) {
    const QString typed = key->text();
    return typed.size() == 1 && typed.at(0) >= QLatin1Char('0') && typed.at(0) <= QLatin1Char('9');
}

bool isEnterKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A multi-line field's text as the program holds it: Windows-1251, lines broken by CR LF.
std::string memoText(const QPlainTextEdit* memo) {
    QString raw = memo->document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return store::replaceAll(toCp1251Lossy(raw), "\n", store::CrLf);
}

// Every line break of the text (CR LF, or a lone LF or CR) becomes a line of the field.
void setMemoText(QPlainTextEdit* memo, const std::string& cp1251) {
    QString shown = toQString(cp1251);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    memo->setPlainText(shown);
}

// The pictures of the text tools, drawn in the style of the tool bar's icons.
constexpr const char* CopySvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path d="M8.5 2.5h8l3 3v11h-11z" fill="#dfe8f2" stroke="#3a5a80" stroke-width="1.2" stroke-linejoin="round"/>)"
    R"(<path d="M4.5 7.5h8l3 3v11h-11z" fill="#ffffff" stroke="#3a5a80" stroke-width="1.2" stroke-linejoin="round"/>)"
    R"(<path d="M7 13h6M7 15.5h6M7 18h4" stroke="#9fb3c8" stroke-width="1.2" stroke-linecap="round"/></svg>)";
constexpr const char* PasteSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<rect x="3.5" y="4" width="13" height="17" rx="1.5" fill="#d9a857" stroke="#8a5a10" stroke-width="1.2"/>)"
    R"(<rect x="7" y="2.5" width="6" height="3.5" rx="1" fill="#c8ced6" stroke="#55606e" stroke-width="1"/>)"
    R"(<path d="M10.5 9.5h7l3 3v9h-10z" fill="#ffffff" stroke="#3a5a80" stroke-width="1.2" stroke-linejoin="round"/>)"
    R"(<path d="M12.5 15h5M12.5 17.5h5" stroke="#9fb3c8" stroke-width="1.2" stroke-linecap="round"/></svg>)";
constexpr const char* CutSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path d="M9.2 15.6L16.8 2.8M14.8 15.6L7.2 2.8" stroke="#55606e" stroke-width="1.7" stroke-linecap="round"/>)"
    R"(<circle cx="7" cy="18" r="3" fill="#ffffff" stroke="#3a5a80" stroke-width="1.8"/>)"
    R"(<circle cx="17" cy="18" r="3" fill="#ffffff" stroke="#3a5a80" stroke-width="1.8"/></svg>)";
constexpr const char* FindNextSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<circle cx="9" cy="9" r="5.6" fill="#e4f0fb" stroke="#3a5a80" stroke-width="2"/>)"
    R"(<path d="M13.1 13.1l4 4" stroke="#3a5a80" stroke-width="2.6" stroke-linecap="round"/>)"
    R"(<path d="M13 20.5h8M18.5 18l2.5 2.5-2.5 2.5" fill="none" stroke="#2f8a3a" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/></svg>)";

QIcon svgIcon(const char* svg) {
    QSvgRenderer renderer{QByteArray(svg)};
    QIcon icon;
    for (int size : {20, 40}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

NameEditor::NameEditor(Session& session, Dialogs& dialogs, Shell& shell, QWidget* parent)
    : QDialog(parent), m_session(session), m_dialogs(dialogs), m_shell(shell) {
    setObjectName(QStringLiteral("TAddNF"));
    setWindowTitle(QStringLiteral("AddNF"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    buildWindow();
    takeStartError();
    connect(&m_session, &Session::nameEditorRequested, this, [this](forms::EditorMode mode) {
        if (mode == forms::EditorMode::New)
            openForNew();
        else
            openForEdit(m_session.shownRecord());
    });
}

void NameEditor::showEvent(QShowEvent* event) {
    m_session.setEditing(true);
    QDialog::showEvent(event);
}

void NameEditor::hideEvent(QHideEvent* event) {
    m_session.setEditing(false);
    QDialog::hideEvent(event);
}

NameEditor::~NameEditor() = default;

void NameEditor::buildWindow() {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 6, 6, 6);
    outer->setSpacing(4);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // The text tools, a column of flat buttons that never take the focus.
    auto* tools = new QVBoxLayout;
    tools->setSpacing(1);
    const auto tool = [this, tools](const char* name, const char* hint, const QIcon& icon) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(text(hint));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(20, 20));
        button->setIcon(icon);
        tools->addWidget(button);
        return button;
    };
    m_copyButton = tool("SpeedButton1", "Копировать (Ctrl+C)", svgIcon(CopySvg));
    m_pasteButton = tool("SpeedButton2", "Вставить (Ctrl+V)", svgIcon(PasteSvg));
    m_cutButton = tool("SpeedButton5", "Вырезать (Ctrl+X)", svgIcon(CutSvg));
    m_findButton = tool("SpeedButton6", "Найти текст", QIcon(QStringLiteral(":/icons/search.svg")));
    m_findNextButton = tool("SpeedButton3", "Найти далее (F3)", svgIcon(FindNextSvg));
    tools->addStretch(1);
    outer->addLayout(tools);

    m_fieldsBox = new QGroupBox(this);
    m_fieldsBox->setObjectName(QStringLiteral("GroupBox1"));
    m_fieldsBox->setMouseTracking(true);
    outer->addWidget(m_fieldsBox);
    auto* grid = new QGridLayout(m_fieldsBox);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);

    m_nameLabel = new QLabel(text("Имя"), m_fieldsBox);
    m_nameLabel->setObjectName(QStringLiteral("Label1"));
    m_nameField = new QLineEdit(m_fieldsBox);
    m_nameField->setObjectName(QStringLiteral("Edit1"));
    m_nameField->setValidator(new NameValidator(m_nameField));
    m_nameField->setMinimumWidth(220);
    m_nameLabel->setBuddy(m_nameField);

    m_originLabel = new QLabel(text("Происхождение"), m_fieldsBox);
    m_originLabel->setObjectName(QStringLiteral("Label2"));
    m_originLabel->setCursor(Qt::PointingHandCursor);
    m_originLabel->setToolTip(text("Кликни, чтобы обновить список"));
    m_originLabel->setMouseTracking(true);
    m_originField = new CompletingComboBox(CompletingComboBox::Rule::Origin,
                                           CompletingComboBox::Caret::AfterTypedPart,
                                           CompletingComboBox::EmptyText::Completed, m_fieldsBox);
    m_originField->setObjectName(QStringLiteral("ComboBox1"));
    m_originField->useSharedModel(&m_session.origins());
    m_originField->setValidator(new FieldValidator(FieldValidator::Rule::NoDigits, m_originField));
    m_originField->setMaxVisibleItems(16);
    m_originField->setMinimumWidth(220);

    auto* label3 = new QLabel(text("Значение"), m_fieldsBox);
    label3->setObjectName(QStringLiteral("Label3"));
    m_meaningField = new TextField(m_fieldsBox);
    m_meaningField->setObjectName(QStringLiteral("Memo1"));
    m_meaningField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_meaningField->setTabChangesFocus(true);
    QFont meaningFont = m_meaningField->font();
    meaningFont.setPixelSize(13);
    m_meaningField->setFont(meaningFont);
    m_meaningField->setFixedHeight(230);
    m_meaningField->viewport()->setMouseTracking(true);
    label3->setBuddy(m_meaningField);

    auto* label4 = new QLabel(text("Именины"), m_fieldsBox);
    label4->setObjectName(QStringLiteral("Label4"));
    m_nameDaysField = new TextField(m_fieldsBox);
    m_nameDaysField->setObjectName(QStringLiteral("Memo2"));
    m_nameDaysField->setTabChangesFocus(true);
    m_nameDaysField->setFixedHeight(60);
    label4->setBuddy(m_nameDaysField);

    m_markField = new TextField(m_fieldsBox);
    m_markField->setObjectName(QStringLiteral("Memo3"));
    m_markField->setTabChangesFocus(true);
    m_markField->hide();  // the mark: set by the program only

    m_okButton = new QPushButton(text("Ок"), m_fieldsBox);
    m_okButton->setObjectName(QStringLiteral("BitBtn1"));
    m_cancelButton = new QPushButton(text("Отмена"), m_fieldsBox);
    m_cancelButton->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton* button : {m_okButton, m_cancelButton}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(96);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);

    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_originLabel, 0, 1);
    grid->addWidget(m_nameField, 1, 0);
    grid->addWidget(m_originField, 1, 1);
    grid->addWidget(label3, 2, 0, 1, 2);
    grid->addWidget(m_meaningField, 3, 0, 1, 2);
    grid->addWidget(label4, 4, 0, 1, 2);
    grid->addWidget(m_nameDaysField, 5, 0, 1, 2);
    grid->addWidget(m_markField, 6, 0, 1, 2);
    grid->setRowMinimumHeight(6, 4);
    grid->addLayout(buttons, 7, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    setTabOrder(m_nameField, m_originField);
    setTabOrder(m_originField, m_meaningField);
    setTabOrder(m_meaningField, m_nameDaysField);
    setTabOrder(m_nameDaysField, m_markField);
    setTabOrder(m_markField, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);

    m_originMenu = new QMenu(this);
    m_originMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_previousOrigin = m_originMenu->addAction(text("Предыдущее значение"));
    m_previousOrigin->setObjectName(QStringLiteral("N4"));
    m_originMenu->addSeparator();
    m_extendOrigins = m_originMenu->addAction(text("Пополнить список"));
    m_extendOrigins->setObjectName(QStringLiteral("N1"));
    m_reloadOrigins = m_originMenu->addAction(QIcon(QStringLiteral(":/icons/reload.svg")),
                                              text("Перезагрузить список"));
    m_reloadOrigins->setObjectName(QStringLiteral("N2"));
    connect(m_previousOrigin, &QAction::triggered, this, &NameEditor::takePreviousOrigin);
    connect(m_extendOrigins, &QAction::triggered, this, &NameEditor::extendOriginList);
    connect(m_reloadOrigins, &QAction::triggered, this, &NameEditor::reloadOriginList);

    connect(m_okButton, &QPushButton::clicked, this, &NameEditor::confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &NameEditor::cancel);
    connect(m_copyButton, &QToolButton::clicked, this, &NameEditor::copySelection);
    connect(m_pasteButton, &QToolButton::clicked, this, &NameEditor::paste);
    connect(m_cutButton, &QToolButton::clicked, this, &NameEditor::cut);
    connect(m_findButton, &QToolButton::clicked, this, &NameEditor::findText);
    connect(m_findNextButton, &QToolButton::clicked, this, &NameEditor::findNext);

    for (QObject* watched : std::initializer_list<QObject*>{
             m_nameField, m_originField, m_meaningField, m_nameDaysField, m_markField, m_okButton,
             m_cancelButton, m_originLabel, m_fieldsBox, m_meaningField->viewport(),
             m_nameDaysField->viewport()}) {
        watched->installEventFilter(this);
    }
}

// ---- Creation and opening ----

void NameEditor::takeStartError() {
    if (auto error = m_session.takeOriginStartError())
        m_session.reportError(*error);
}

void NameEditor::showAgain() {
    hide();
    if (!m_placed) {
        // Centred on the screen the first time; afterwards where the user left it.
        m_placed = true;
        adjustSize();
        if (const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : nullptr)
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}

void NameEditor::openForNew() {
    showAgain();
    m_mode = forms::EditorMode::New;
    m_nameField->setFocus();
    setFields({});
    setWindowTitle(text(NewCaption));
}

void NameEditor::openForEdit(const article::ShownRecord& shown) {
    showAgain();
    m_mode = forms::EditorMode::Edit;
    m_nameField->setFocus();
    setFields({shown.name, shown.meaning, shown.nameDays, shown.origin, shown.mark});
    setWindowTitle(text(EditCaption));
}

forms::EditorFields NameEditor::fields() const {
    return forms::EditorFields{toCp1251Lossy(m_nameField->text()), memoText(m_meaningField),
                               memoText(m_nameDaysField),
                               toCp1251Lossy(m_originField->currentText()), memoText(m_markField)};
}

void NameEditor::setFields(const forms::EditorFields& fields) {
    m_nameField->setText(toQString(fields.name));
    setMemoText(m_meaningField, fields.meaning);
    setMemoText(m_nameDaysField, fields.nameDays);
    setMemoText(m_markField, fields.mark);
    setOriginText(toQString(fields.origin));
}

void NameEditor::setOriginText(const QString& origin) {
    m_originField->setCurrentIndex(-1);
    m_originField->setEditText(origin);
}

// ---- Confirm ----

void NameEditor::confirm() {
    setMemoText(m_markField, std::string(store::NewMark));
    m_session.setShownMark(std::string(store::NewMark));
    const forms::EditorFields typed = fields();
    const store::NameTable& table = m_session.nameTable();
    const forms::ConfirmStep step =
        forms::decideConfirm(m_mode, typed, table, m_session.currentRow());
    using Kind = forms::ConfirmStep::Kind;
    switch (step.kind) {
        case Kind::Nothing:
            return;
        case Kind::Refuse:
            m_dialogs.message(this, toQString(step.text));
            return;
        case Kind::AskToEdit:
            if (!m_dialogs.askYesNo(this, toQString(step.text)))
                return;
            m_session.setCurrentRow(step.row);
            setFields(forms::fieldsFromRecord(table.row(step.row)));
            setWindowTitle(text(EditCaption));
            m_mode = forms::EditorMode::Edit;
            return;
        case Kind::Append:
            if (!m_session.addName(step.record, step.row)) {
                keepAfterFailedSave();
                return;
            }
            break;
        case Kind::Rewrite:
            if (!m_session.renameName(step.row, step.record, step.oldName)) {
                keepAfterFailedSave();
                return;
            }
            hide();
            break;
    }
    if (!m_session.addOrigin(typed.origin)) {
        // The record itself is saved: the article and the holders follow it before the editor
        // stays open for another try.
        if (isHidden())
            m_session.requestSelectedArticle();
        keepAfterFailedSave();
        return;
    }
    hide();
    m_session.requestSelectedArticle();
}

// The record is in the table now; the dialog stays open with the user's text, and a second
// "Ок" rewrites that row.
void NameEditor::keepAfterFailedSave() {
    m_mode = forms::EditorMode::Edit;
    setWindowTitle(text(EditCaption));
}

void NameEditor::cancel() {
    hide();
}

// ---- The origin list ----

const std::vector<std::string>& NameEditor::origins() const {
    return m_session.origins().entries();
}

void NameEditor::showOriginMenu() {
    m_originMenu->popup(m_originLabel->mapToGlobal(QPoint(0, m_originLabel->height())));
}

void NameEditor::takePreviousOrigin() {
    if (auto origin = forms::previousOrigin(m_session.nameTable()))
        setOriginText(toQString(*origin));
}

void NameEditor::extendOrigins(std::vector<std::string> start) {
    if (!m_session.extendOrigins(std::move(start)))
        return;
    m_dialogs.message(this, text(OriginsUpdatedText));
}

void NameEditor::extendOriginList() {
    extendOrigins(origins());
}

void NameEditor::reloadOriginList() {
    extendOrigins({});
}

// ---- The text tools ----

QWidget* NameEditor::focusedTextField() const {
    QWidget* focused = focusWidget();
    if (focused == m_originField->lineEdit())
        return m_originField;
    for (QWidget* field : std::initializer_list<QWidget*>{m_nameField, m_originField,
                                                          m_meaningField, m_nameDaysField}) {
        if (focused == field)
            return field;
    }
    return nullptr;
}

QString NameEditor::selectedText(QWidget* field) const {
    if (field == m_nameField)
        return m_nameField->selectedText();
    if (field == m_originField)
        return m_originField->lineEdit()->selectedText();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        return memo->textCursor().selection().toPlainText();
    return {};
}

void NameEditor::replaceSelection(QWidget* field, const QString& replacement) {
    // The fields' own input rule takes the text, as it takes a Ctrl+V.
    if (field == m_nameField) {
        m_nameField->insert(replacement);
    } else if (field == m_originField) {
        m_originField->lineEdit()->insert(replacement);
    } else if (auto* memo = qobject_cast<TextField*>(field)) {
        memo->insertText(replacement);
    }
}

void NameEditor::copySelection() {
    if (QWidget* field = focusedTextField())
        QGuiApplication::clipboard()->setText(selectedText(field));
}

void NameEditor::paste() {
    if (QWidget* field = focusedTextField())
        replaceSelection(field, QGuiApplication::clipboard()->text());
    m_copyButton->setEnabled(false);
    m_cutButton->setEnabled(false);
}

void NameEditor::cut() {
    copySelection();
    if (QWidget* field = focusedTextField())
        replaceSelection(field, QString());
    m_copyButton->setEnabled(false);
    m_cutButton->setEnabled(false);
}

void NameEditor::findText() {
    if (m_searchText.empty())
        m_searchText = forms::searchTextFrom(toCp1251Lossy(QGuiApplication::clipboard()->text()));
    const QString answer =
        m_dialogs.inputBox(this, text(FindCaption), text(FindPrompt), toQString(m_searchText));
    m_searchText = forms::searchTextFrom(toCp1251Lossy(answer));
    m_lastMatch = 0;
    if (!m_searchText.empty()) {
        const int found = forms::findIgnoringCase(memoText(m_meaningField), m_searchText);
        if (found == 0) {
            m_dialogs.message(
                this, text("Строка: \"") + toQString(m_searchText) + text("\" не найдена!"));
        } else {
            selectInMeaning(found, static_cast<int>(m_searchText.size()));
            m_lastMatch = found;
        }
    }
    findNextRule();
}

void NameEditor::findNext() {
    const forms::NextMatch match =
        forms::findNext(memoText(m_meaningField), m_searchText, m_lastMatch);
    m_lastMatch = match.position;
    if (match.found)
        selectInMeaning(match.position, static_cast<int>(m_searchText.size()));
}

// Positions count a line break as CR LF, two characters; the field counts it as one.
void NameEditor::selectInMeaning(int position, int length) {
    const std::string held = memoText(m_meaningField);
    const auto fieldPosition = [&held](int heldPosition) {
        const auto end = held.begin() + std::min<std::ptrdiff_t>(heldPosition, std::ssize(held));
        return heldPosition - static_cast<int>(std::count(held.begin(), end, '\r'));
    };
    m_meaningField->setFocus();
    QTextCursor cursor = m_meaningField->textCursor();
    cursor.setPosition(fieldPosition(position - 1));
    cursor.setPosition(fieldPosition(position - 1 + length), QTextCursor::KeepAnchor);
    m_meaningField->setTextCursor(cursor);
}

void NameEditor::pasteRule() {
    m_pasteButton->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
}

void NameEditor::findNextRule() {
    m_findNextButton->setEnabled(!m_searchText.empty());
}

void NameEditor::copyCutFrom(QWidget* field) {
    const bool selected = !selectedText(field).isEmpty();
    m_copyButton->setEnabled(selected);
    m_cutButton->setEnabled(selected);
}

void NameEditor::copyCutOffWhenEmpty(QWidget* field) {
    if (selectedText(field).isEmpty()) {
        m_copyButton->setEnabled(false);
        m_cutButton->setEnabled(false);
    }
}

void NameEditor::updateTools() {
    pasteRule();
    findNextRule();
}

void NameEditor::originFieldLeft() {
    m_pasteButton->setEnabled(!store::isBlank(toCp1251Lossy(QGuiApplication::clipboard()->text())));
}

// The origin label lights up under the mouse, as a link does.
void NameEditor::lightOriginLabel(bool overLabel) {
    if (overLabel != m_labelLit) {
        m_labelLit = overLabel;
        QFont font = m_originLabel->font();
        font.setUnderline(overLabel);
        m_originLabel->setFont(font);
        QPalette palette = m_originLabel->palette();
        palette.setColor(QPalette::WindowText,
                         overLabel ? QColor(QString::fromLatin1(LinkColour))
                                   : m_fieldsBox->palette().color(QPalette::WindowText));
        m_originLabel->setPalette(palette);
    }
    pasteRule();
    if (focusedTextField() == m_originField)
        copyCutFrom(m_originField);
}

// ---- Keys and the events of the fields ----

bool NameEditor::fieldKeyPress(QKeyEvent* key) {
    if (key->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    if (isEnterKey(key)) {
        focusNextChild();
        return true;
    }
    return isDigitKey(key);
}

bool NameEditor::fieldKeyDown(QKeyEvent* key) {
    if (key->key() == Qt::Key_F1) {
        m_shell.open(m_session.helpUrl());
        return true;
    }
    if (key->key() == Qt::Key_F3) {
        findNext();
        return true;
    }
    return false;
}

bool NameEditor::originKeyDown(QKeyEvent* key) {
    if (key->key() == Qt::Key_F1) {
        m_shell.open(m_session.helpUrl());
        return true;
    }
    return key->key() == Qt::Key_F3;  // F3 does nothing here
}

bool NameEditor::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        updateTools();
    return QDialog::event(event);
}

bool NameEditor::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    auto* key = type == QEvent::KeyPress || type == QEvent::KeyRelease
                    ? static_cast<QKeyEvent*>(event)
                    : nullptr;
    QWidget* field = nullptr;
    if (watched == m_nameField || watched == m_originField || watched == m_meaningField ||
        watched == m_nameDaysField) {
        field = static_cast<QWidget*>(watched);
    } else if (watched == m_meaningField->viewport()) {
        field = m_meaningField;
    } else if (watched == m_nameDaysField->viewport()) {
        field = m_nameDaysField;
    }

    if (type == QEvent::KeyPress) {
        if (watched == m_originField)
            return originKeyDown(key) || fieldKeyPress(key);
        if (watched == m_nameField || watched == m_meaningField || watched == m_nameDaysField ||
            watched == m_markField || watched == m_okButton || watched == m_cancelButton) {
            if (fieldKeyDown(key))
                return true;
            if (watched == m_nameField)
                return fieldKeyPress(key);
            if (watched != m_okButton && watched != m_cancelButton &&
                key->key() == Qt::Key_Escape) {
                hide();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    if (type == QEvent::KeyRelease && field != nullptr && watched == field) {
        // A key released in a field: the clipboard tools follow its selection.
        pasteRule();
        copyCutFrom(field);
    } else if (type == QEvent::MouseButtonRelease && field != nullptr && field != m_originField) {
        // So does a mouse button released in a field.
        pasteRule();
        copyCutFrom(field);
    } else if (type == QEvent::FocusIn && field != nullptr && watched == field) {
        // A field that takes the focus without a selection turns copy and cut off.
        copyCutOffWhenEmpty(field);
    } else if (type == QEvent::FocusOut && watched == m_originField) {
        originFieldLeft();
    } else if (type == QEvent::MouseMove) {
        if (watched == m_originLabel) {
            lightOriginLabel(true);
            return true;  // not passed on to the background under the label
        } else if (watched == m_fieldsBox || watched == m_meaningField->viewport()) {
            lightOriginLabel(false);
        }
    } else if (type == QEvent::Leave && watched == m_originLabel && m_labelLit) {
        lightOriginLabel(false);
    } else if (type == QEvent::MouseButtonRelease && watched == m_originLabel) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton) {
            showOriginMenu();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ui
