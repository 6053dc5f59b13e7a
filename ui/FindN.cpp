#include "ui/FindN.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/Completion.h"
#include "forms/Search.h"
#include "store/ListFile.h"
#include "store/SettingsList.h"
#include "ui/Cp1251.h"
#include "ui/Name.h"
#include "ui/NameInput.h"
#include "ui/SpinEdit.h"
#include "ui/platform/Dialogs.h"

namespace ui {
namespace {

constexpr qint64 NumberMinimum = 1;
constexpr qint64 NumberMaximum = 300;

QString numberMessage() {
    return QStringLiteral("Укажите целое число от 1 до 300.");
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

TFindNam::TFindNam(TNameF& nameF) : QDialog(&nameF), m_nameF(nameF) {
    setObjectName(QStringLiteral("TFindNam"));
    setWindowTitle(QStringLiteral("Поиск в базе имен"));
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    buildWindow();
    FormCreate();
}

TFindNam::~TFindNam() = default;

void TFindNam::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    m_groupBox1 = new QGroupBox(QStringLiteral(" Условия поиска "), this);
    m_groupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* conditions = new QVBoxLayout(m_groupBox1);

    m_label1 = new QLabel(QStringLiteral("Искомый текст"), m_groupBox1);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_edit1 = new QLineEdit(m_groupBox1);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setValidator(new FieldValidator(FieldValidator::Rule::CodePage, m_edit1));
    m_edit1->setMinimumWidth(320);
    m_label1->setBuddy(m_edit1);
    conditions->addWidget(m_label1);
    conditions->addWidget(m_edit1);

    auto* groups = new QHBoxLayout;
    m_groupBox2 = new QGroupBox(QStringLiteral(" Искать в полях "), m_groupBox1);
    m_groupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* fields = new QVBoxLayout(m_groupBox2);
    m_checkBox1 = checkBox(m_groupBox2, "CheckBox1", QStringLiteral("Имя"));
    m_checkBox2 = checkBox(m_groupBox2, "CheckBox2", QStringLiteral("Значение"));
    m_checkBox3 = checkBox(m_groupBox2, "CheckBox3", QStringLiteral("Именины"));
    m_checkBox4 = checkBox(m_groupBox2, "CheckBox4", QStringLiteral("Происхождение"));
    for (QCheckBox* box : {m_checkBox1, m_checkBox2, m_checkBox3, m_checkBox4})
        fields->addWidget(box);
    fields->addStretch(1);
    groups->addWidget(m_groupBox2);

    m_groupBox3 = new QGroupBox(QStringLiteral(" Дополнительные условия "), m_groupBox1);
    m_groupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* more = new QVBoxLayout(m_groupBox3);
    m_checkBox5 = checkBox(m_groupBox3, "CheckBox5", QStringLiteral("Без учета регистра"));
    more->addWidget(m_checkBox5);
    m_label2 = new QLabel(QStringLiteral("Только имена с происхождением:"), m_groupBox3);
    m_label2->setObjectName(QStringLiteral("Label2"));
    more->addWidget(m_label2);
    m_comboBox1 = new QComboBox(m_groupBox3);
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_comboBox1->setEditable(true);
    m_comboBox1->setInsertPolicy(QComboBox::NoInsert);
    m_comboBox1->setCompleter(nullptr);  // the dialog completes by its own rule
    m_comboBox1->setValidator(new FieldValidator(FieldValidator::Rule::CodePage, m_comboBox1));
    m_comboBox1->setMaxVisibleItems(15);
    m_label2->setBuddy(m_comboBox1);
    more->addWidget(m_comboBox1);

    auto* number = new QHBoxLayout;
    m_checkBox6 = checkBox(m_groupBox3, "CheckBox6", QStringLiteral("С числом в т. к."));
    m_spinEdit1 = new SpinEdit(m_groupBox3);
    m_spinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    m_spinEdit1->setRange(NumberMinimum, NumberMaximum);
    m_spinEdit1->setSingleStep(1);
    m_spinEdit1->setText(QStringLiteral("1"));
    number->addWidget(m_checkBox6);
    number->addWidget(m_spinEdit1);
    number->addStretch(1);
    more->addLayout(number);

    auto* mode = new QHBoxLayout;
    m_radioButton1 = new QRadioButton(QStringLiteral("и"), m_groupBox3);
    m_radioButton1->setObjectName(QStringLiteral("RadioButton1"));
    m_radioButton2 = new QRadioButton(QStringLiteral("или"), m_groupBox3);
    m_radioButton2->setObjectName(QStringLiteral("RadioButton2"));
    m_radioButton1->setChecked(true);
    mode->addWidget(m_radioButton1);
    mode->addWidget(m_radioButton2);
    mode->addStretch(1);
    more->addLayout(mode);
    groups->addWidget(m_groupBox3, 1);
    conditions->addLayout(groups);
    outer->addWidget(m_groupBox1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_bitBtn1 =
        new QPushButton(QIcon(QStringLiteral(":/icons/search.svg")), QStringLiteral("Найти"), this);
    m_bitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    m_bitBtn1->setAutoDefault(true);
    buttons->addWidget(m_bitBtn1);
    outer->addLayout(buttons);

    // As designed.
    m_checkBox1->setChecked(true);
    m_checkBox2->setChecked(true);
    m_checkBox5->setChecked(true);

    connect(m_bitBtn1, &QPushButton::clicked, this, &TFindNam::BitBtn1Click);
    connect(m_comboBox1->lineEdit(), &QLineEdit::textEdited, this, &TFindNam::ComboBox1Change);
    connect(m_spinEdit1, &SpinEdit::left, this, &TFindNam::SpinEdit1Exit);
    m_comboBox1->installEventFilter(this);
}

// ---- Creation, opening, closing ----

void TFindNam::FormCreate() {
    setOptionsFromSettings();
    // A missing or unreadable "Box.txt" leaves the list empty without a message of its own: the
    // name editor, created right after, reads the same file and reports it, and one message for
    // one file is enough.
    (void)reloadOrigins();
    m_completionSuppressed = false;
}

void TFindNam::setOptionsFromSettings() {
    const store::SettingsList& settings = m_nameF.settingsList();
    namespace line = store::SettingsLine;
    m_checkBox1->setChecked(settings.flag(line::SearchName));
    m_checkBox2->setChecked(settings.flag(line::SearchMeaning));
    m_checkBox3->setChecked(settings.flag(line::SearchNameDays));
    m_checkBox4->setChecked(settings.flag(line::SearchOrigin));
    m_checkBox5->setChecked(settings.flag(line::SearchIgnoreCase));
    m_checkBox6->setChecked(settings.flag(line::SearchNumber));
    if (settings.flag(line::SearchAnd))
        m_radioButton1->setChecked(true);
    else
        m_radioButton2->setChecked(true);
}

void TFindNam::storeOptions() {
    store::SettingsList& settings = m_nameF.settingsList();
    namespace line = store::SettingsLine;
    settings.setFlag(line::SearchName, m_checkBox1->isChecked());
    settings.setFlag(line::SearchMeaning, m_checkBox2->isChecked());
    settings.setFlag(line::SearchNameDays, m_checkBox3->isChecked());
    settings.setFlag(line::SearchOrigin, m_checkBox4->isChecked());
    settings.setFlag(line::SearchIgnoreCase, m_checkBox5->isChecked());
    settings.setFlag(line::SearchNumber, m_checkBox6->isChecked());
    settings.setFlag(line::SearchAnd, m_radioButton1->isChecked());
}

void TFindNam::open() {
    hide();
    show();
    raise();
    activateWindow();
    m_edit1->setFocus();
}

void TFindNam::FormClose() {
    setOptionsFromSettings();
}

void TFindNam::reject() {
    FormClose();
    QDialog::reject();
}

// ---- The origin list ----

store::Status TFindNam::reloadOrigins() {
    auto origins = store::loadListFile(m_nameF.programFolder().file(store::OriginListFile));
    if (!origins)
        return origins.error();
    std::vector<std::string> items = std::move(origins.value());
    store::sortList(items);
    const QString text = m_comboBox1->currentText();
    m_comboBox1->clear();
    for (const std::string& item : items)
        m_comboBox1->addItem(toQString(item));
    m_comboBox1->setCurrentIndex(-1);
    m_comboBox1->setEditText(text);
    return store::success();
}

void TFindNam::addOrigin(const std::string& origin) {
    const std::vector<std::string> items = originItems();
    const auto place = std::upper_bound(items.begin(), items.end(), origin, store::collateLess);
    const QString text = m_comboBox1->currentText();
    m_comboBox1->insertItem(static_cast<int>(place - items.begin()), toQString(origin));
    m_comboBox1->setEditText(text);
}

std::vector<std::string> TFindNam::originItems() const {
    std::vector<std::string> items;
    items.reserve(static_cast<size_t>(m_comboBox1->count()));
    for (int i = 0; i < m_comboBox1->count(); ++i)
        items.push_back(toCp1251Lossy(m_comboBox1->itemText(i)));
    return items;
}

void TFindNam::ComboBox1Change() {
    QLineEdit* edit = m_comboBox1->lineEdit();
    const std::string typed = toCp1251Lossy(edit->text());
    // An emptied field (cut, undo) is left empty rather than filled with the first origin.
    if (typed.empty()) {
        m_completionSuppressed = false;
        return;
    }
    const forms::Completion completion =
        forms::completeOrigin(typed, originItems(), m_completionSuppressed);
    m_completionSuppressed = completion.suppressed;
    if (!completion.text)
        return;
    edit->setText(toQString(*completion.text));
    edit->setSelection(completion.selectionStart, completion.selectionLength);
}

// ---- The search ----

void TFindNam::SpinEdit1Exit() {
    if (m_checkBox6->isChecked() && m_spinEdit1->text().isEmpty())
        m_spinEdit1->setText(QStringLiteral("1"));
}

void TFindNam::BitBtn1Click() {
    forms::SearchOptions options;
    options.numberOn = m_checkBox6->isChecked();
    if (options.numberOn) {
        const std::optional<qint64> number = m_spinEdit1->wholeNumber();
        if (!number || *number < NumberMinimum || *number > NumberMaximum) {
            m_nameF.dialogs().message(this, numberMessage());
            m_spinEdit1->setFocus();
            return;
        }
        options.number = *number;
    }
    if (m_nameF.medium().writable())
        storeOptions();

    options.text = toCp1251Lossy(m_edit1->text());
    options.inName = m_checkBox1->isChecked();
    options.inMeaning = m_checkBox2->isChecked();
    options.inNameDays = m_checkBox3->isChecked();
    options.inOrigin = m_checkBox4->isChecked();
    options.ignoreCase = m_checkBox5->isChecked();
    options.origin = toCp1251Lossy(m_comboBox1->currentText());
    options.all = m_radioButton1->isChecked();

    std::vector<std::string> names = forms::searchNames(m_nameF.nameTable(), options);
    // Hidden, not closed: the options stay as set, also those a read-only medium did not store.
    hide();
    m_nameF.showSearchResult(std::move(names), options.numberOn
                                                   ? std::optional<long long>(options.number)
                                                   : std::nullopt);
}

// ---- Keys ----

void TFindNam::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            reject();
            return;
        case Qt::Key_F1:
            m_nameF.SpeedButton8Click();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Buttons take their own Enter, and the number field discards it.
            BitBtn1Click();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

bool TFindNam::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_comboBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
            m_completionSuppressed = true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ui
