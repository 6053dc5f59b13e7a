#include "ui/windows/SettingsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/Completion.h"
#include "store/ListFile.h"
#include "store/Text.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Shell.h"
#include "ui/session/Session.h"
#include "ui/widgets/Cp1251.h"
#include "ui/widgets/FieldValidator.h"
#include "ui/widgets/SpinEdit.h"

namespace ui {
namespace {

constexpr qint64 LinkLimitMinimum = 100;
constexpr qint64 LinkLimitMaximum = 1'000'000;
constexpr qint64 LinkLimitStep = 100;
// The first nine planets carry their number: "(n) " and the name.
constexpr int NumberedPlanets = 9;

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(hint);
    return box;
}

QPushButton* pictureButton(QWidget* parent, const char* name, const QIcon& icon,
                           const QString& hint) {
    auto* button = new QPushButton(icon, QString(), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(32, 28);
    return button;
}

QIcon resourceIcon(const char* name) {
    return QIcon(QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg"));
}

std::vector<std::string> entriesOf(const QListWidget* list) {
    std::vector<std::string> entries;
    entries.reserve(static_cast<size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i)
        entries.push_back(toCp1251Lossy(list->item(i)->text()));
    return entries;
}

void fill(QListWidget* list, const std::vector<std::string>& entries) {
    list->clear();
    for (const std::string& entry : entries)
        list->addItem(toQString(entry));
}

// The text of an entry from its fourth character on: for a numbered planet the blank and the name.
std::string tail(const std::string& entry) {
    return entry.size() > 3 ? entry.substr(3) : std::string();
}

std::string numbered(int number, const std::string& text) {
    return "(" + std::to_string(number) + ")" + text;
}

}  // namespace

SettingsDialog::SettingsDialog(Session& session, Dialogs& dialogs, Shell& shell, QWidget* parent)
    : QDialog(parent), m_session(session), m_dialogs(dialogs), m_shell(shell) {
    setObjectName(QStringLiteral("TNastF"));
    setWindowTitle(QStringLiteral("Настройки"));
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    buildWindow();

    // As designed, before the load.
    m_spinEdit1->setText(QStringLiteral("1000"));
    fill(m_listBox1, store::builtInPlanets());
    m_completionSuppressed = false;
    setControls(m_session.liveSettings());
    if (auto error = m_session.takeSettingsStartError())
        m_session.reportError(*error);
    connectControls();

    adjustSize();
    const QScreen* parentScreen = parent != nullptr ? parent->screen() : nullptr;
    if (const QScreen* screen =
            parentScreen != nullptr ? parentScreen : QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

SettingsDialog::~SettingsDialog() {
    // The lists empty themselves as they go; that is no change of the settings.
    for (QListWidget* list : {m_comboBox1List, m_listBox1})
        list->model()->disconnect(this);
}

void SettingsDialog::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    m_groupBox1 = new QGroupBox(QStringLiteral("    Общие настройки    "), this);
    m_groupBox1->setObjectName(QStringLiteral("GroupBox1"));
    outer->addWidget(m_groupBox1);
    auto* grid = new QGridLayout(m_groupBox1);

    // The exception words: the field with its list always open below it, and three buttons.
    m_groupBox4 = new QGroupBox(QStringLiteral(" Слова-исключения "), m_groupBox1);
    m_groupBox4->setObjectName(QStringLiteral("GroupBox4"));
    m_groupBox4->setToolTip(QStringLiteral("Слова-исключения не выделяются как гиперссылки"));
    auto* words = new QHBoxLayout(m_groupBox4);
    m_comboBox1 = new QWidget(m_groupBox4);
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    auto* field = new QVBoxLayout(m_comboBox1);
    field->setContentsMargins(0, 0, 0, 0);
    field->setSpacing(0);
    m_comboBox1Edit = new QLineEdit(m_comboBox1);
    m_comboBox1Edit->setObjectName(QStringLiteral("ComboBox1Edit"));
    m_comboBox1Edit->setValidator(
        new FieldValidator(FieldValidator::Rule::CodePage, m_comboBox1Edit));
    m_comboBox1List = new QListWidget(m_comboBox1);
    m_comboBox1List->setObjectName(QStringLiteral("ComboBox1List"));
    m_comboBox1List->setSelectionMode(QAbstractItemView::SingleSelection);
    // One stop in the tab order, as a drop-down field: the keys of the field move in the list.
    m_comboBox1List->setFocusPolicy(Qt::NoFocus);
    field->addWidget(m_comboBox1Edit);
    field->addWidget(m_comboBox1List, 1);
    m_comboBox1->setFocusProxy(m_comboBox1Edit);
    m_comboBox1->setFixedWidth(200);
    words->addWidget(m_comboBox1, 1);
    auto* wordButtons = new QVBoxLayout;
    m_bitBtn3 =
        pictureButton(m_groupBox4, "BitBtn3", resourceIcon("add"), QStringLiteral("Добавить"));
    m_bitBtn12 =
        pictureButton(m_groupBox4, "BitBtn12", resourceIcon("edit"), QStringLiteral("Изменить"));
    m_bitBtn13 =
        pictureButton(m_groupBox4, "BitBtn13", resourceIcon("delete"), QStringLiteral("Удалить"));
    wordButtons->addWidget(m_bitBtn3);
    wordButtons->addWidget(m_bitBtn12);
    wordButtons->addWidget(m_bitBtn13);
    wordButtons->addStretch(1);
    words->addLayout(wordButtons);
    grid->addWidget(m_groupBox4, 0, 0, 3, 1);

    // The sections of the article.
    m_groupBox2 = new QGroupBox(QStringLiteral(" К значению имени добавлять "), m_groupBox1);
    m_groupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* sections = new QVBoxLayout(m_groupBox2);
    m_checkBox1 = checkBox(m_groupBox2, "CheckBox1", QStringLiteral("Теос. корень"),
                           QStringLiteral("Числовой корень имени"));
    m_checkBox2 = checkBox(m_groupBox2, "CheckBox2", QStringLiteral("Сигнатуры"),
                           QStringLiteral("Символы относимые к планете, связываемой с числом"));
    m_checkBox4 = checkBox(m_groupBox2, "CheckBox4", QStringLiteral("Буквы по Б."),
                           QStringLiteral("Интерпретация букв Борзянко О. Л."));
    m_checkBox5 = checkBox(m_groupBox2, "CheckBox5", QStringLiteral("Слово = фраза"),
                           QStringLiteral("Каждой букве предлагается слово, так образуется фраза"));
    m_checkBox6 =
        checkBox(m_groupBox2, "CheckBox6", QStringLiteral("Замена гласных"),
                 QStringLiteral(
                     "При нажатии \"расчитать\" будут найдены слова с тем же порядком согласных"));
    m_checkBox7 =
        checkBox(m_groupBox2, "CheckBox7", QStringLiteral("Анаграмма"),
                 QStringLiteral("При нажатии \"расчитать\" будет искаться анаграмма имени"));
    for (QCheckBox* box :
         {m_checkBox1, m_checkBox2, m_checkBox4, m_checkBox5, m_checkBox6, m_checkBox7})
        sections->addWidget(box);
    grid->addWidget(m_groupBox2, 0, 1);

    // The limit of the name links: the caption and the label read as one phrase.
    m_groupBox3 = new QGroupBox(QStringLiteral(" Гиперссылки "), m_groupBox1);
    m_groupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* links = new QVBoxLayout(m_groupBox3);
    links->setSpacing(2);
    m_checkBox3 =
        checkBox(m_groupBox3, "CheckBox3", QStringLiteral("Отключить поиск гипер-"), QString());
    m_label3 = new QLabel(QStringLiteral("ссылок после символа по счету:"), m_groupBox3);
    m_label3->setObjectName(QStringLiteral("Label3"));
    // Under the box's caption, not under its tick.
    m_label3->setIndent(style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                        style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
    m_spinEdit1 = new SpinEdit(m_groupBox3);
    m_spinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    m_spinEdit1->setRange(LinkLimitMinimum, LinkLimitMaximum);
    m_spinEdit1->setSingleStep(LinkLimitStep);
    m_label3->setBuddy(m_spinEdit1);
    links->addWidget(m_checkBox3);
    links->addWidget(m_label3);
    auto* number = new QHBoxLayout;
    number->addSpacing(m_label3->indent());
    number->addWidget(m_spinEdit1);
    number->addStretch(1);
    links->addLayout(number);
    grid->addWidget(m_groupBox3, 1, 1);

    // The planets of the numbers.
    m_groupBox5 = new QGroupBox(QStringLiteral(" Соответствия числам "), m_groupBox1);
    m_groupBox5->setObjectName(QStringLiteral("GroupBox5"));
    auto* planetsRow = new QHBoxLayout(m_groupBox5);
    m_listBox1 = new QListWidget(m_groupBox5);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    m_listBox1->setToolTip(QStringLiteral("Первые девять планет соответствуют числам от 1 до 9"));
    m_listBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listBox1->setFixedWidth(160);
    planetsRow->addWidget(m_listBox1, 1);
    auto* moves = new QVBoxLayout;
    m_bitBtn1 =
        pictureButton(m_groupBox5, "BitBtn1", style()->standardIcon(QStyle::SP_ArrowUp), QString());
    m_bitBtn2 = pictureButton(m_groupBox5, "BitBtn2", style()->standardIcon(QStyle::SP_ArrowDown),
                              QString());
    moves->addStretch(1);
    moves->addWidget(m_bitBtn1);
    moves->addWidget(m_bitBtn2);
    moves->addStretch(1);
    planetsRow->addLayout(moves);
    grid->addWidget(m_groupBox5, 0, 2, 3, 1);

    auto* buttons = new QHBoxLayout;
    m_button1 = new QPushButton(QStringLiteral("Ok"), m_groupBox1);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button2 = new QPushButton(QStringLiteral("Отмена"), m_groupBox1);
    m_button2->setObjectName(QStringLiteral("Button2"));
    buttons->addStretch(1);
    buttons->addWidget(m_button1);
    buttons->addWidget(m_button2);
    grid->addLayout(buttons, 2, 1, Qt::AlignBottom);
    grid->setRowStretch(2, 1);

    // Room for the twelve planets, and for as many words.
    const int rows = 12;
    const int rowHeight = m_listBox1->fontMetrics().height() + 2;
    m_listBox1->setMinimumHeight(rows * rowHeight + 2 * m_listBox1->frameWidth() + 4);
    m_comboBox1List->setMinimumHeight((rows - 1) * rowHeight);

    setTabOrder(m_comboBox1Edit, m_bitBtn3);
    setTabOrder(m_bitBtn3, m_bitBtn12);
    setTabOrder(m_bitBtn12, m_bitBtn13);
    setTabOrder(m_bitBtn13, m_checkBox1);
    setTabOrder(m_checkBox1, m_checkBox2);
    setTabOrder(m_checkBox2, m_checkBox4);
    setTabOrder(m_checkBox4, m_checkBox5);
    setTabOrder(m_checkBox5, m_checkBox6);
    setTabOrder(m_checkBox6, m_checkBox7);
    setTabOrder(m_checkBox7, m_checkBox3);
    setTabOrder(m_checkBox3, m_spinEdit1);
    setTabOrder(m_spinEdit1, m_button1);
    setTabOrder(m_button1, m_button2);
    setTabOrder(m_button2, m_listBox1);
    setTabOrder(m_listBox1, m_bitBtn1);
    setTabOrder(m_bitBtn1, m_bitBtn2);

    connect(m_button1, &QPushButton::clicked, this, &SettingsDialog::confirm);
    connect(m_button2, &QPushButton::clicked, this, &SettingsDialog::cancel);
    connect(m_bitBtn3, &QPushButton::clicked, this, &SettingsDialog::addExceptionWord);
    connect(m_bitBtn12, &QPushButton::clicked, this, &SettingsDialog::changeSelectedWord);
    connect(m_bitBtn13, &QPushButton::clicked, this, &SettingsDialog::deleteSelectedWord);
    connect(m_bitBtn1, &QPushButton::clicked, this, &SettingsDialog::movePlanetUp);
    connect(m_bitBtn2, &QPushButton::clicked, this, &SettingsDialog::movePlanetDown);
    connect(m_comboBox1Edit, &QLineEdit::textEdited, this, &SettingsDialog::completeExceptionWord);
    connect(m_comboBox1List, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        selectException(m_comboBox1List->row(item));
        m_comboBox1Edit->setFocus();
    });
    connect(m_comboBox1List, &QListWidget::itemDoubleClicked, this,
            &SettingsDialog::changeClickedWord);
    m_comboBox1Edit->installEventFilter(this);
}

// ---- The live settings, their load and their store ----

store::LiveSettings SettingsDialog::controlsLive() const {
    store::LiveSettings live = m_session.liveSettings();
    live.rootBox = m_checkBox1->isChecked();
    live.signatures = m_checkBox2->isChecked();
    live.linkLimitSwitch = m_checkBox3->isChecked();
    live.linkLimit = toCp1251Lossy(m_spinEdit1->text());
    live.letters = m_checkBox4->isChecked();
    live.wordAsPhrase = m_checkBox5->isChecked();
    live.vowelReplacement = m_checkBox6->isChecked();
    live.anagram = m_checkBox7->isChecked();
    live.exceptionWords = exceptionWords();
    live.planets = planets();
    return live;
}

// The controls hold the live settings: the article, the name links and the report read them
// at the moment they run, so every change goes to the session at once, before "Ok".
void SettingsDialog::connectControls() {
    const auto publish = [this] {
        if (!m_settingControls)
            m_session.setLiveSettings(controlsLive());
    };
    for (QCheckBox* box :
         {m_checkBox2, m_checkBox3, m_checkBox4, m_checkBox5, m_checkBox6, m_checkBox7})
        connect(box, &QCheckBox::toggled, this, publish);
    connect(m_checkBox1, &QCheckBox::toggled, this, [this, publish](bool on) {
        if (m_settingControls)
            return;
        publish();
        m_session.setRootBox(on);
    });
    connect(m_spinEdit1, &SpinEdit::textChanged, this, publish);
    for (QListWidget* list : {m_comboBox1List, m_listBox1}) {
        QAbstractItemModel* model = list->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, publish);
        connect(model, &QAbstractItemModel::rowsRemoved, this, publish);
        connect(model, &QAbstractItemModel::dataChanged, this, publish);
        connect(model, &QAbstractItemModel::modelReset, this, publish);
    }
    connect(&m_session, &Session::liveSettingsReloaded, this,
            [this] { setControls(m_session.liveSettings()); });
    connect(&m_session, &Session::settingsDialogRequested, this, &SettingsDialog::open);
}

void SettingsDialog::setControls(const store::LiveSettings& live) {
    QScopedValueRollback<bool> guard(m_settingControls, true);
    m_checkBox1->setChecked(live.rootBox);
    m_checkBox2->setChecked(live.signatures);
    m_checkBox3->setChecked(live.linkLimitSwitch);
    m_spinEdit1->setText(toQString(live.linkLimit));
    m_checkBox4->setChecked(live.letters);
    m_checkBox5->setChecked(live.wordAsPhrase);
    m_checkBox6->setChecked(live.vowelReplacement);
    m_checkBox7->setChecked(live.anagram);
    // The typed text of the exception field stays.
    fill(m_comboBox1List, live.exceptionWords);
    fill(m_listBox1, live.planets);
}

void SettingsDialog::confirm() {
    m_session.setLiveSettings(controlsLive());
    const bool stored = m_session.storeSettings();
    // An empty number field has become the default.
    {
        QScopedValueRollback<bool> guard(m_settingControls, true);
        m_spinEdit1->setText(toQString(m_session.liveSettings().linkLimit));
    }
    if (!stored)
        return;
    hide();
    m_session.announceStoredSettings();
}

void SettingsDialog::cancel() {
    if (!m_session.reloadLiveSettings())
        return;
    hide();
}

void SettingsDialog::reject() {
    cancel();
}

void SettingsDialog::open() {
    hide();
    show();
    raise();
    activateWindow();
    if (m_comboBox1List->count() > 0 && selectedException() < 0)
        selectException(0);
    m_comboBox1Edit->setFocus();
}

// ---- The exception words ----

std::vector<std::string> SettingsDialog::exceptionWords() const {
    return entriesOf(m_comboBox1List);
}

int SettingsDialog::selectedException() const {
    const QList<QListWidgetItem*> selected = m_comboBox1List->selectedItems();
    return selected.isEmpty() ? -1 : m_comboBox1List->row(selected.constFirst());
}

void SettingsDialog::selectException(int row) {
    QListWidgetItem* item = m_comboBox1List->item(row);
    if (item == nullptr)
        return;
    m_comboBox1List->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    m_comboBox1List->scrollToItem(item);
    m_comboBox1Edit->setText(item->text());
}

void SettingsDialog::addExceptionWord() {
    const std::string text = toCp1251Lossy(m_comboBox1Edit->text());
    const std::vector<std::string> words = exceptionWords();
    if (text.empty() || std::find(words.begin(), words.end(), text) != words.end())
        return;
    const auto place = std::upper_bound(words.begin(), words.end(), text, store::collateLess);
    const int row = static_cast<int>(place - words.begin());
    m_comboBox1List->insertItem(row, toQString(text));
    selectException(row);
}

void SettingsDialog::changeException(int row) {
    QListWidgetItem* item = m_comboBox1List->item(row);
    const QString answer =
        m_dialogs.inputBox(this, QStringLiteral("Редактирование слова-исключения"),
                           QStringLiteral("Измените слово:"), item->text());
    const std::string word = store::trim(toCp1251Lossy(answer));
    // In place: the list is sorted again only when it is next loaded.
    if (!word.empty())
        item->setText(toQString(word));
}

void SettingsDialog::changeSelectedWord() {
    if (m_comboBox1List->count() == 0)
        return;
    int row = selectedException();
    if (row < 0) {
        row = 0;
        selectException(row);
    }
    changeException(row);
    selectException(row);
}

void SettingsDialog::changeClickedWord() {
    const int row = selectedException();
    if (row < 0)
        return;
    changeException(row);
}

void SettingsDialog::deleteSelectedWord() {
    const int row = selectedException();
    if (row >= 0)
        delete m_comboBox1List->takeItem(row);
    if (m_comboBox1List->count() > 0)
        selectException(row <= 0 ? 0 : row - 1);
}

void SettingsDialog::completeExceptionWord() {
    const std::string typed = toCp1251Lossy(m_comboBox1Edit->text());
    const std::vector<std::string> words = exceptionWords();
    // An emptied field (cut, undo) is left empty rather than filled with the first word.
    if (typed.empty()) {
        m_completionSuppressed = false;
        return;
    }
    const forms::Completion completion =
        forms::completeOrigin(typed, words, m_completionSuppressed);
    m_completionSuppressed = completion.suppressed;
    if (!completion.text)
        return;
    const std::string key = store::upper(typed);
    const auto match = std::find_if(words.begin(), words.end(), [&](const std::string& word) {
        return word.size() >= typed.size() && store::upper(word.substr(0, typed.size())) == key;
    });
    if (match != words.end())
        selectException(static_cast<int>(match - words.begin()));
    m_comboBox1Edit->setText(toQString(*completion.text));
    m_comboBox1Edit->setSelection(completion.selectionStart, completion.selectionLength);
}

// ---- The planets ----

std::vector<std::string> SettingsDialog::planets() const {
    return entriesOf(m_listBox1);
}

void SettingsDialog::setPlanets(const std::vector<std::string>& entries, int selected) {
    for (int i = 0; i < m_listBox1->count() && i < static_cast<int>(entries.size()); ++i)
        m_listBox1->item(i)->setText(toQString(entries[static_cast<size_t>(i)]));
    m_listBox1->setCurrentRow(selected, QItemSelectionModel::ClearAndSelect);
}

void SettingsDialog::movePlanetUp() {
    const int i = m_listBox1->selectedItems().isEmpty() ? -1 : m_listBox1->currentRow();
    if (i <= 0)
        return;
    std::vector<std::string> p = planets();
    const size_t k = static_cast<size_t>(i);
    if (i < NumberedPlanets) {
        const std::string above = p[k - 1];
        p[k - 1] = numbered(i, tail(p[k]));
        p[k] = numbered(i + 1, tail(above));
    } else if (i == NumberedPlanets) {
        const std::string above = p[k - 1];
        p[k - 1] = numbered(NumberedPlanets, " " + p[k]);
        p[k] = store::trim(tail(above));
    } else {
        std::swap(p[k - 1], p[k]);
    }
    setPlanets(p, i - 1);
}

void SettingsDialog::movePlanetDown() {
    const int i = m_listBox1->selectedItems().isEmpty() ? -1 : m_listBox1->currentRow();
    const int n = m_listBox1->count();
    if (i < 0 || i >= n - 1)
        return;
    std::vector<std::string> p = planets();
    const size_t k = static_cast<size_t>(i);
    if (i < NumberedPlanets - 1) {
        const std::string below = p[k + 1];
        p[k + 1] = numbered(i + 2, tail(p[k]));
        p[k] = numbered(i + 1, tail(below));
    } else if (i == NumberedPlanets - 1) {
        const std::string below = p[k + 1];
        p[k + 1] = store::trim(tail(p[k]));
        p[k] = numbered(NumberedPlanets, " " + store::trim(below));
    } else {
        std::swap(p[k], p[k + 1]);
    }
    setPlanets(p, i + 1);
}

// ---- Keys ----

void SettingsDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            reject();
            return;
        case Qt::Key_F1:
            m_shell.open(m_session.helpUrl());
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Buttons take their own Enter, the number field discards it and the exception
            // field adds its word.
            focusNextChild();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_comboBox1Edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Delete:
            case Qt::Key_Backspace:
                m_completionSuppressed = true;
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                addExceptionWord();
                return true;
            case Qt::Key_Up:
            case Qt::Key_Down: {
                // The field's arrows move in its list, as a drop-down field's do.
                const int row = selectedException();
                const int next = key->key() == Qt::Key_Up ? std::max(0, row - 1) : row + 1;
                if (next < m_comboBox1List->count())
                    selectException(next);
                return true;
            }
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ui
