#include "ui/AddN.h"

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
#include "ui/Cp1251.h"
#include "ui/FindN.h"
#include "ui/Name.h"
#include "ui/NameInput.h"
#include "ui/NameList.h"
#include "ui/platform/Dialogs.h"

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

TAddNF::TAddNF(TNameF& nameF) : QDialog(&nameF), m_nameF(nameF) {
    setObjectName(QStringLiteral("TAddNF"));
    setWindowTitle(QStringLiteral("AddNF"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    buildWindow();
    FormCreate();
}

TAddNF::~TAddNF() = default;

void TAddNF::buildWindow() {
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
    m_speedButton1 = tool("SpeedButton1", "Копировать (Ctrl+C)", svgIcon(CopySvg));
    m_speedButton2 = tool("SpeedButton2", "Вставить (Ctrl+V)", svgIcon(PasteSvg));
    m_speedButton5 = tool("SpeedButton5", "Вырезать (Ctrl+X)", svgIcon(CutSvg));
    m_speedButton6 =
        tool("SpeedButton6", "Найти текст", QIcon(QStringLiteral(":/icons/search.svg")));
    m_speedButton3 = tool("SpeedButton3", "Найти далее (F3)", svgIcon(FindNextSvg));
    tools->addStretch(1);
    outer->addLayout(tools);

    m_groupBox1 = new QGroupBox(this);
    m_groupBox1->setObjectName(QStringLiteral("GroupBox1"));
    m_groupBox1->setMouseTracking(true);
    outer->addWidget(m_groupBox1);
    auto* grid = new QGridLayout(m_groupBox1);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);

    m_label1 = new QLabel(text("Имя"), m_groupBox1);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_edit1 = new QLineEdit(m_groupBox1);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setValidator(new NameValidator(m_edit1));
    m_edit1->setMinimumWidth(220);
    m_label1->setBuddy(m_edit1);

    m_label2 = new QLabel(text("Происхождение"), m_groupBox1);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setCursor(Qt::PointingHandCursor);
    m_label2->setToolTip(text("Кликни, чтобы обновить список"));
    m_label2->setMouseTracking(true);
    m_comboBox1 = new QComboBox(m_groupBox1);
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_comboBox1->setEditable(true);
    m_comboBox1->setInsertPolicy(QComboBox::NoInsert);
    m_comboBox1->setCompleter(nullptr);  // the program completes by its own rule
    m_comboBox1->setValidator(new FieldValidator(FieldValidator::Rule::NoDigits, m_comboBox1));
    m_comboBox1->setMaxVisibleItems(16);
    m_comboBox1->setMinimumWidth(220);

    auto* label3 = new QLabel(text("Значение"), m_groupBox1);
    label3->setObjectName(QStringLiteral("Label3"));
    m_memo1 = new TextField(m_groupBox1);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo1->setTabChangesFocus(true);
    QFont meaningFont = m_memo1->font();
    meaningFont.setPixelSize(13);
    m_memo1->setFont(meaningFont);
    m_memo1->setFixedHeight(230);
    m_memo1->viewport()->setMouseTracking(true);
    label3->setBuddy(m_memo1);

    auto* label4 = new QLabel(text("Именины"), m_groupBox1);
    label4->setObjectName(QStringLiteral("Label4"));
    m_memo2 = new TextField(m_groupBox1);
    m_memo2->setObjectName(QStringLiteral("Memo2"));
    m_memo2->setTabChangesFocus(true);
    m_memo2->setFixedHeight(60);
    label4->setBuddy(m_memo2);

    m_memo3 = new TextField(m_groupBox1);
    m_memo3->setObjectName(QStringLiteral("Memo3"));
    m_memo3->setTabChangesFocus(true);
    m_memo3->hide();  // the mark: set by the program only

    m_bitBtn1 = new QPushButton(text("Ок"), m_groupBox1);
    m_bitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    m_bitBtn2 = new QPushButton(text("Отмена"), m_groupBox1);
    m_bitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton* button : {m_bitBtn1, m_bitBtn2}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(96);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_bitBtn1);
    buttons->addWidget(m_bitBtn2);

    grid->addWidget(m_label1, 0, 0);
    grid->addWidget(m_label2, 0, 1);
    grid->addWidget(m_edit1, 1, 0);
    grid->addWidget(m_comboBox1, 1, 1);
    grid->addWidget(label3, 2, 0, 1, 2);
    grid->addWidget(m_memo1, 3, 0, 1, 2);
    grid->addWidget(label4, 4, 0, 1, 2);
    grid->addWidget(m_memo2, 5, 0, 1, 2);
    grid->addWidget(m_memo3, 6, 0, 1, 2);
    grid->setRowMinimumHeight(6, 4);
    grid->addLayout(buttons, 7, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    setTabOrder(m_edit1, m_comboBox1);
    setTabOrder(m_comboBox1, m_memo1);
    setTabOrder(m_memo1, m_memo2);
    setTabOrder(m_memo2, m_memo3);
    setTabOrder(m_memo3, m_bitBtn1);
    setTabOrder(m_bitBtn1, m_bitBtn2);

    m_popupMenu1 = new QMenu(this);
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_n4 = m_popupMenu1->addAction(text("Предыдущее значение"));
    m_n4->setObjectName(QStringLiteral("N4"));
    m_popupMenu1->addSeparator();
    m_n1 = m_popupMenu1->addAction(text("Пополнить список"));
    m_n1->setObjectName(QStringLiteral("N1"));
    m_n2 = m_popupMenu1->addAction(QIcon(QStringLiteral(":/icons/reload.svg")),
                                   text("Перезагрузить список"));
    m_n2->setObjectName(QStringLiteral("N2"));
    connect(m_n4, &QAction::triggered, this, &TAddNF::N4Click);
    connect(m_n1, &QAction::triggered, this, &TAddNF::N1Click);
    connect(m_n2, &QAction::triggered, this, &TAddNF::N2Click);

    connect(m_bitBtn1, &QPushButton::clicked, this, &TAddNF::BitBtn1Click);
    connect(m_bitBtn2, &QPushButton::clicked, this, &TAddNF::BitBtn2Click);
    connect(m_speedButton1, &QToolButton::clicked, this, &TAddNF::SpeedButton1Click);
    connect(m_speedButton2, &QToolButton::clicked, this, &TAddNF::SpeedButton2Click);
    connect(m_speedButton5, &QToolButton::clicked, this, &TAddNF::SpeedButton5Click);
    connect(m_speedButton6, &QToolButton::clicked, this, &TAddNF::SpeedButton6Click);
    connect(m_speedButton3, &QToolButton::clicked, this, &TAddNF::SpeedButton3Click);
    connect(m_comboBox1->lineEdit(), &QLineEdit::textEdited, this, &TAddNF::ComboBox1Change);

    for (QObject* watched : std::initializer_list<QObject*>{
             m_edit1, m_comboBox1, m_memo1, m_memo2, m_memo3, m_bitBtn1, m_bitBtn2, m_label2,
             m_groupBox1, m_memo1->viewport(), m_memo2->viewport()}) {
        watched->installEventFilter(this);
    }
}

// ---- Creation and opening ----

void TAddNF::FormCreate() {
    auto loaded = store::loadListFile(m_nameF.programFolder().file(store::OriginListFile));
    // A Box.txt that is there but could not be read is never written over with a shorter list.
    m_originFileIntact = loaded || loaded.error().kind == store::ErrorKind::Missing;
    if (!loaded) {
        m_nameF.showError(loaded.error());
        setOriginItems({});
    } else {
        std::vector<std::string> items = std::move(loaded.value());
        store::sortList(items);
        setOriginItems(std::move(items));
    }
    m_completionSuppressed = false;
}

void TAddNF::showAgain() {
    hide();
    if (!m_placed) {
        // Centred on the screen the first time; afterwards where the user left it.
        m_placed = true;
        adjustSize();
        if (const QScreen* screen = m_nameF.screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}

void TAddNF::openForNew() {
    showAgain();
    m_mode = forms::EditorMode::New;
    m_edit1->setFocus();
    setFields({});
    setWindowTitle(text(NewCaption));
}

void TAddNF::openForEdit(const article::ShownRecord& shown) {
    showAgain();
    m_mode = forms::EditorMode::Edit;
    m_edit1->setFocus();
    setFields({shown.name, shown.meaning, shown.nameDays, shown.origin, shown.mark});
    setWindowTitle(text(EditCaption));
}

forms::EditorFields TAddNF::fields() const {
    return forms::EditorFields{toCp1251Lossy(m_edit1->text()), memoText(m_memo1), memoText(m_memo2),
                               toCp1251Lossy(m_comboBox1->currentText()), memoText(m_memo3)};
}

void TAddNF::setFields(const forms::EditorFields& fields) {
    m_edit1->setText(toQString(fields.name));
    setMemoText(m_memo1, fields.meaning);
    setMemoText(m_memo2, fields.nameDays);
    setMemoText(m_memo3, fields.mark);
    setOriginText(toQString(fields.origin));
}

void TAddNF::setOriginText(const QString& origin) {
    m_comboBox1->setCurrentIndex(-1);
    m_comboBox1->setEditText(origin);
}

// ---- Confirm ----

void TAddNF::BitBtn1Click() {
    setMemoText(m_memo3, std::string(store::NewMark));
    m_nameF.setShownMark(std::string(store::NewMark));
    const forms::EditorFields typed = fields();
    store::NameTable& table = m_nameF.nameTable();
    const forms::ConfirmStep step =
        forms::decideConfirm(m_mode, typed, table, m_nameF.currentRow());
    using Kind = forms::ConfirmStep::Kind;
    switch (step.kind) {
        case Kind::Nothing:
            return;
        case Kind::Refuse:
            m_nameF.dialogs().message(this, toQString(step.text));
            return;
        case Kind::AskToEdit:
            if (!m_nameF.dialogs().askYesNo(this, toQString(step.text)))
                return;
            m_nameF.setCurrentRow(step.row);
            setFields(forms::fieldsFromRecord(table.row(step.row)));
            setWindowTitle(text(EditCaption));
            m_mode = forms::EditorMode::Edit;
            return;
        case Kind::Append:
            table.appendRow(step.record);
            m_nameF.setCurrentRow(step.row);
            m_nameF.nameAdded(step.record.name);
            if (!m_nameF.SpeedButton7Click()) {
                keepAfterFailedSave();
                return;
            }
            m_nameF.afterNameAdded();
            break;
        case Kind::Rewrite:
            table.setRow(step.row, step.record);
            // The list and the history follow the table before the file does, so that a failed
            // write leaves the window consistent with the table in memory.
            m_nameF.renameEntries(step.oldName, step.record.name);
            if (!m_nameF.SpeedButton7Click()) {
                keepAfterFailedSave();
                return;
            }
            hide();
            break;
    }
    if (!updateOrigins(typed.origin)) {
        // The record itself is saved: the article and the holders follow it before the editor
        // stays open for another try.
        if (isHidden() && !m_nameF.nameList().empty())
            m_nameF.ListBox1Click();
        keepAfterFailedSave();
        return;
    }
    hide();
    if (!m_nameF.nameList().empty())
        m_nameF.ListBox1Click();
}

// The record is in the table now; the dialog stays open with the user's text, and a second
// "Ок" rewrites that row.
void TAddNF::keepAfterFailedSave() {
    m_mode = forms::EditorMode::Edit;
    setWindowTitle(text(EditCaption));
}

bool TAddNF::updateOrigins(const std::string& typed) {
    if (!forms::confirmAddsOrigin(m_origins, typed))
        return true;
    std::vector<std::string> items = m_origins;
    forms::insertSorted(items, typed);
    setOriginItems(std::move(items));
    if (m_nameF.medium().writable() && !saveOrigins())
        return false;
    if (TFindNam* findNam = m_nameF.findNam())
        findNam->addOrigin(typed);
    return true;
}

void TAddNF::BitBtn2Click() {
    hide();
}

// ---- The origin list ----

void TAddNF::setOriginItems(std::vector<std::string> items) {
    m_origins = std::move(items);
    // Refilling the list must not touch the typed text.
    const QString typed = m_comboBox1->currentText();
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(m_origins.size()));
    for (const std::string& item : m_origins)
        shown.push_back(toQString(item));
    m_comboBox1->clear();
    m_comboBox1->addItems(shown);
    setOriginText(typed);
}

bool TAddNF::saveOrigins() {
    if (!m_originFileIntact)
        return true;
    if (auto saved =
            store::saveListFile(m_nameF.programFolder().file(store::OriginListFile), m_origins);
        !saved) {
        m_nameF.showError(saved.error());
        return false;
    }
    return true;
}

void TAddNF::Label2Click() {
    m_popupMenu1->popup(m_label2->mapToGlobal(QPoint(0, m_label2->height())));
}

void TAddNF::N4Click() {
    if (auto origin = forms::previousOrigin(m_nameF.nameTable()))
        setOriginText(toQString(*origin));
}

void TAddNF::extendOrigins(std::vector<std::string> start) {
    setOriginItems(forms::extendOrigins(std::move(start), m_nameF.nameTable()));
    if (m_nameF.medium().writable() && !saveOrigins())
        return;
    if (TFindNam* findNam = m_nameF.findNam()) {
        if (auto reloaded = findNam->reloadOrigins(); !reloaded) {
            m_nameF.showError(reloaded.error());
            return;
        }
    }
    m_nameF.dialogs().message(this, text(OriginsUpdatedText));
}

void TAddNF::N1Click() {
    extendOrigins(m_origins);
}

void TAddNF::N2Click() {
    extendOrigins({});
}

void TAddNF::ComboBox1Change() {
    QLineEdit* edit = m_comboBox1->lineEdit();
    const forms::Completion completion =
        forms::completeOrigin(toCp1251Lossy(edit->text()), m_origins, m_completionSuppressed);
    m_completionSuppressed = completion.suppressed;
    if (!completion.text)
        return;
    const QString completed = toQString(*completion.text);
    edit->setText(completed);
    // The caret stays after the typed part; the added tail is selected, so typing on replaces it.
    edit->setSelection(completion.selectionStart + completion.selectionLength,
                       -completion.selectionLength);
}

// ---- The text tools ----

QWidget* TAddNF::focusedTextField() const {
    QWidget* focused = focusWidget();
    if (focused == m_comboBox1->lineEdit())
        return m_comboBox1;
    for (QWidget* field : std::initializer_list<QWidget*>{m_edit1, m_comboBox1, m_memo1, m_memo2}) {
        if (focused == field)
            return field;
    }
    return nullptr;
}

QString TAddNF::selectedText(QWidget* field) const {
    if (field == m_edit1)
        return m_edit1->selectedText();
    if (field == m_comboBox1)
        return m_comboBox1->lineEdit()->selectedText();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        return memo->textCursor().selection().toPlainText();
    return {};
}

void TAddNF::replaceSelection(QWidget* field, const QString& replacement) {
    // The fields' own input rule takes the text, as it takes a Ctrl+V.
    if (field == m_edit1) {
        m_edit1->insert(replacement);
    } else if (field == m_comboBox1) {
        m_comboBox1->lineEdit()->insert(replacement);
    } else if (auto* memo = qobject_cast<TextField*>(field)) {
        memo->insertText(replacement);
    }
}

void TAddNF::SpeedButton1Click() {
    if (QWidget* field = focusedTextField())
        QGuiApplication::clipboard()->setText(selectedText(field));
}

void TAddNF::SpeedButton2Click() {
    if (QWidget* field = focusedTextField())
        replaceSelection(field, QGuiApplication::clipboard()->text());
    m_speedButton1->setEnabled(false);
    m_speedButton5->setEnabled(false);
}

void TAddNF::SpeedButton5Click() {
    SpeedButton1Click();
    if (QWidget* field = focusedTextField())
        replaceSelection(field, QString());
    m_speedButton1->setEnabled(false);
    m_speedButton5->setEnabled(false);
}

void TAddNF::SpeedButton6Click() {
    if (m_searchText.empty())
        m_searchText = forms::searchTextFrom(toCp1251Lossy(QGuiApplication::clipboard()->text()));
    const QString answer = m_nameF.dialogs().inputBox(this, text(FindCaption), text(FindPrompt),
                                                      toQString(m_searchText));
    m_searchText = forms::searchTextFrom(toCp1251Lossy(answer));
    m_lastMatch = 0;
    if (!m_searchText.empty()) {
        const int found = forms::findIgnoringCase(memoText(m_memo1), m_searchText);
        if (found == 0) {
            m_nameF.dialogs().message(
                this, text("Строка: \"") + toQString(m_searchText) + text("\" не найдена!"));
        } else {
            selectInMeaning(found, static_cast<int>(m_searchText.size()));
            m_lastMatch = found;
        }
    }
    findNextRule();
}

void TAddNF::SpeedButton3Click() {
    const forms::NextMatch match = forms::findNext(memoText(m_memo1), m_searchText, m_lastMatch);
    m_lastMatch = match.position;
    if (match.found)
        selectInMeaning(match.position, static_cast<int>(m_searchText.size()));
}

// Positions count a line break as CR LF, two characters; the field counts it as one.
void TAddNF::selectInMeaning(int position, int length) {
    const std::string held = memoText(m_memo1);
    const auto fieldPosition = [&held](int heldPosition) {
        const auto end = held.begin() + std::min<std::ptrdiff_t>(heldPosition, std::ssize(held));
        return heldPosition - static_cast<int>(std::count(held.begin(), end, '\r'));
    };
    m_memo1->setFocus();
    QTextCursor cursor = m_memo1->textCursor();
    cursor.setPosition(fieldPosition(position - 1));
    cursor.setPosition(fieldPosition(position - 1 + length), QTextCursor::KeepAnchor);
    m_memo1->setTextCursor(cursor);
}

void TAddNF::pasteRule() {
    m_speedButton2->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
}

void TAddNF::findNextRule() {
    m_speedButton3->setEnabled(!m_searchText.empty());
}

void TAddNF::copyCutFrom(QWidget* field) {
    const bool selected = !selectedText(field).isEmpty();
    m_speedButton1->setEnabled(selected);
    m_speedButton5->setEnabled(selected);
}

void TAddNF::copyCutOffWhenEmpty(QWidget* field) {
    if (selectedText(field).isEmpty()) {
        m_speedButton1->setEnabled(false);
        m_speedButton5->setEnabled(false);
    }
}

void TAddNF::FormActivate() {
    pasteRule();
    findNextRule();
}

void TAddNF::ComboBox1Exit() {
    m_speedButton2->setEnabled(
        !store::isBlank(toCp1251Lossy(QGuiApplication::clipboard()->text())));
}

// Label2MouseMove, GroupBox1MouseMove and Memo1MouseMove.
void TAddNF::labelMouseMove(bool overLabel) {
    if (overLabel != m_labelLit) {
        m_labelLit = overLabel;
        QFont font = m_label2->font();
        font.setUnderline(overLabel);
        m_label2->setFont(font);
        QPalette palette = m_label2->palette();
        palette.setColor(QPalette::WindowText,
                         overLabel ? QColor(QString::fromLatin1(LinkColour))
                                   : m_groupBox1->palette().color(QPalette::WindowText));
        m_label2->setPalette(palette);
    }
    pasteRule();
    if (focusedTextField() == m_comboBox1)
        copyCutFrom(m_comboBox1);
}

// ---- Keys and the events of the fields ----

bool TAddNF::Edit1KeyPress(QKeyEvent* key) {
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

bool TAddNF::Edit1KeyDown(QKeyEvent* key) {
    if (key->key() == Qt::Key_F1) {
        m_nameF.SpeedButton8Click();
        return true;
    }
    if (key->key() == Qt::Key_F3) {
        SpeedButton3Click();
        return true;
    }
    return false;
}

bool TAddNF::ComboBox1KeyDown(QKeyEvent* key) {
    if (key->key() == Qt::Key_F1) {
        m_nameF.SpeedButton8Click();
        return true;
    }
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace)
        m_completionSuppressed = true;
    return key->key() == Qt::Key_F3;  // F3 does nothing here
}

bool TAddNF::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

bool TAddNF::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    auto* key = type == QEvent::KeyPress || type == QEvent::KeyRelease
                    ? static_cast<QKeyEvent*>(event)
                    : nullptr;
    QWidget* field = nullptr;
    if (watched == m_edit1 || watched == m_comboBox1 || watched == m_memo1 || watched == m_memo2) {
        field = static_cast<QWidget*>(watched);
    } else if (watched == m_memo1->viewport()) {
        field = m_memo1;
    } else if (watched == m_memo2->viewport()) {
        field = m_memo2;
    }

    if (type == QEvent::KeyPress) {
        if (watched == m_comboBox1)
            return ComboBox1KeyDown(key) || Edit1KeyPress(key);
        if (watched == m_edit1 || watched == m_memo1 || watched == m_memo2 || watched == m_memo3 ||
            watched == m_bitBtn1 || watched == m_bitBtn2) {
            if (Edit1KeyDown(key))
                return true;
            if (watched == m_edit1)
                return Edit1KeyPress(key);
            if (watched != m_bitBtn1 && watched != m_bitBtn2 && key->key() == Qt::Key_Escape) {
                hide();  // Memo1KeyPress
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    if (type == QEvent::KeyRelease && field != nullptr && watched == field) {
        // Edit1KeyUp, ComboBox1KeyUp, Memo1KeyUp, Memo2KeyUp.
        pasteRule();
        copyCutFrom(field);
    } else if (type == QEvent::MouseButtonRelease && field != nullptr && field != m_comboBox1) {
        // Edit1MouseUp, Memo1MouseUp, Memo2MouseUp.
        pasteRule();
        copyCutFrom(field);
    } else if (type == QEvent::FocusIn && field != nullptr && watched == field) {
        // Edit1Enter, ComboBox1Enter, Memo1Enter, Memo2Enter.
        copyCutOffWhenEmpty(field);
    } else if (type == QEvent::FocusOut && watched == m_comboBox1) {
        ComboBox1Exit();
    } else if (type == QEvent::MouseMove) {
        if (watched == m_label2) {
            labelMouseMove(true);
            return true;  // not passed on to the background under the label
        } else if (watched == m_groupBox1 || watched == m_memo1->viewport()) {
            labelMouseMove(false);
        }
    } else if (type == QEvent::Leave && watched == m_label2 && m_labelLit) {
        labelMouseMove(false);
    } else if (type == QEvent::MouseButtonRelease && watched == m_label2) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton) {
            Label2Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ui
