#include "ui/CalcPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "ui/NameInput.h"

namespace ui {
namespace {

QComboBox* nameBox(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(180);
    box->setMaxVisibleItems(20);
    box->setValidator(new NameValidator(box));
    return box;
}

QCheckBox* tickBox(QWidget* parent, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

CalcPanel::CalcPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel2"));
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);

    auto* names = new QGroupBox(this);
    auto* namesGrid = new QGridLayout(names);
    auto* label7 = new QLabel(QStringLiteral("Имя"), names);
    label7->setObjectName(QStringLiteral("Label7"));
    ComboBox2 = nameBox(names, QStringLiteral("ComboBox2"));
    auto* label8 = new QLabel(QStringLiteral("Совместимо с:"), names);
    label8->setObjectName(QStringLiteral("Label8"));
    ComboBox3 = nameBox(names, QStringLiteral("ComboBox3"));
    namesGrid->addWidget(label7, 0, 0);
    namesGrid->addWidget(ComboBox2, 1, 0);
    namesGrid->addWidget(label8, 0, 1);
    namesGrid->addWidget(ComboBox3, 1, 1);
    namesGrid->setColumnStretch(2, 1);
    layout->addWidget(names);

    auto* report = new QGroupBox(this);
    auto* reportGrid = new QGridLayout(report);
    CheckBox1 = tickBox(report, QStringLiteral("CheckBox1"), QStringLiteral("Отчество"));
    CheckBox2 = tickBox(report, QStringLiteral("CheckBox2"), QStringLiteral("Фамилия"));
    CheckBox3 = tickBox(report, QStringLiteral("CheckBox3"), QStringLiteral("Дата рождения"));
    DTP1 = new QDateEdit(QDate::currentDate(), report);
    DTP1->setObjectName(QStringLiteral("DTP1"));
    DTP1->setCalendarPopup(true);
    DTP1->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    reportGrid->addWidget(CheckBox1, 0, 0);
    reportGrid->addWidget(CheckBox2, 0, 1);
    reportGrid->addWidget(CheckBox3, 0, 2);
    reportGrid->addWidget(DTP1, 1, 2);
    reportGrid->setColumnStretch(3, 1);
    layout->addWidget(report);
    layout->addStretch(1);
}

}  // namespace ui
