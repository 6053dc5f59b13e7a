#include "ui/Ab.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include "store/SettingsList.h"
#include "ui/Cp1251.h"
#include "ui/Name.h"
#include "ui/platform/Shell.h"

namespace ui {
namespace {

constexpr auto Credit = "Составление и программа:";
constexpr auto Author = "Команда Нарекона";
constexpr auto MailQuery = "?subject=Hi&Body=Доброе время суток!";
constexpr auto MailColour = "#008000";
constexpr auto MailLitColour = "#0000ff";
constexpr auto WebColour = "#008080";
constexpr auto WebLitColour = "#d4a000";

QLabel* picture(QWidget* parent, const QString& name, const QString& resource) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(33, 33);
    label->setPixmap(QIcon(resource).pixmap(33, 33));
    return label;
}

}  // namespace

TForm5::TForm5(TNameF& nameF) : QDialog(&nameF), m_nameF(nameF) {
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("О программе"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(false);

    const store::SettingsList& settings = m_nameF.settingsList();
    m_email = toQString(settings.line(store::SettingsLine::MaintainerEmail));
    m_web = toQString(settings.line(store::SettingsLine::WebAddress));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    m_groupBox1 = new QGroupBox(QStringLiteral(" Некие скупые сведения "), this);
    m_groupBox1->setObjectName(QStringLiteral("GroupBox1"));
    m_groupBox1->setMouseTracking(true);
    m_groupBox1->installEventFilter(this);
    outer->addWidget(m_groupBox1);

    auto* grid = new QGridLayout(m_groupBox1);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    auto* label1 = new QLabel(QStringLiteral("Нарекон  v2.1"), m_groupBox1);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setToolTip(QStringLiteral("Библиотека v2.1"));
    QFont titleFont = label1->font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    label1->setFont(titleFont);
    grid->addWidget(label1, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(
        picture(m_groupBox1, QStringLiteral("Image1"), QStringLiteral(":/icons/narekon.svg")), 0, 2,
        Qt::AlignRight | Qt::AlignTop);

    auto* bevel1 = new QFrame(m_groupBox1);
    bevel1->setObjectName(QStringLiteral("Bevel1"));
    bevel1->setFrameShape(QFrame::HLine);
    bevel1->setFrameShadow(QFrame::Sunken);
    grid->addWidget(bevel1, 1, 0, 1, 3);

    const QString developer = QStringLiteral("Разработчик: ") + QString::fromUtf8(Author);
    QFont creditFont = font();
    creditFont.setPixelSize(13);
    auto* label2 = new QLabel(QString::fromUtf8(Credit), m_groupBox1);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setFont(creditFont);
    label2->setToolTip(developer);
    grid->addWidget(label2, 2, 0, 1, 3);
    auto* label3 = new QLabel(QString::fromUtf8(Author), m_groupBox1);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setFont(creditFont);
    label3->setToolTip(developer);
    grid->addWidget(label3, 3, 0, 1, 3);

    auto* label7 = new QLabel(QStringLiteral("Internet:"), m_groupBox1);
    label7->setObjectName(QStringLiteral("Label7"));
    grid->addWidget(label7, 4, 0);
    m_label6 = new QLabel(m_web, m_groupBox1);
    m_label6->setObjectName(QStringLiteral("Label6"));
    m_label6->setToolTip(QStringLiteral("Адрес в интернет: ") + m_web);
    grid->addWidget(m_label6, 4, 1, 1, 2);

    auto* label5 = new QLabel(QStringLiteral("e-mail: "), m_groupBox1);
    label5->setObjectName(QStringLiteral("Label5"));
    grid->addWidget(label5, 5, 0);
    m_label4 = new QLabel(m_email, m_groupBox1);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_label4->setToolTip(QStringLiteral("e-mail: ") + m_email);
    grid->addWidget(m_label4, 5, 1, 1, 2);

    grid->addWidget(
        picture(m_groupBox1, QStringLiteral("Image2"), QStringLiteral(":/icons/feather.svg")), 6, 0,
        Qt::AlignLeft | Qt::AlignBottom);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 150);

    for (QLabel* link : {m_label4, m_label6}) {
        link->setCursor(Qt::PointingHandCursor);
        link->setMouseTracking(true);
        link->installEventFilter(this);
    }
    setLinkLook(m_label4, MailColour, false);
    setLinkLook(m_label6, WebColour, false);

    // The window carries its hints but shows none of them.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TForm5::FormDeactivate);
}

TForm5::~TForm5() = default;

void TForm5::open() {
    hide();
    show();
    raise();
    activateWindow();
}

QString TForm5::mailUrlText() const {
    return QStringLiteral("mailto:") + m_email + QString::fromUtf8(MailQuery);
}

QString TForm5::webUrlText() const {
    return m_web;
}

void TForm5::Label4Click() {
    m_nameF.shell().open(QUrl(mailUrlText(), QUrl::TolerantMode));
}

void TForm5::Label6Click() {
    m_nameF.shell().open(QUrl::fromUserInput(webUrlText()));
}

void TForm5::setLinkLook(QLabel* label, const char* colour, bool underlined) {
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; text-decoration: %2; }")
                             .arg(QString::fromLatin1(colour), underlined
                                                                   ? QStringLiteral("underline")
                                                                   : QStringLiteral("none")));
}

void TForm5::Label4MouseMove() {
    if (!m_linkHighlighted)
        setLinkLook(m_label4, MailLitColour, true);
    m_linkHighlighted = true;
}

void TForm5::Label6MouseMove() {
    if (!m_linkHighlighted)
        setLinkLook(m_label6, WebLitColour, true);
    m_linkHighlighted = true;
}

void TForm5::GroupBox1MouseMove() {
    if (m_linkHighlighted) {
        setLinkLook(m_label4, MailColour, false);
        setLinkLook(m_label6, WebColour, false);
    }
    m_linkHighlighted = false;
}

bool TForm5::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip)
        return true;  // hints are carried, never shown
    if (event->type() == QEvent::MouseMove) {
        auto* move = static_cast<QMouseEvent*>(event);
        if (watched == m_label4) {
            Label4MouseMove();
        } else if (watched == m_label6) {
            Label6MouseMove();
        } else if (watched == m_groupBox1 &&
                   m_groupBox1->childAt(move->position().toPoint()) == nullptr) {
            // Moves over the plain labels and the pictures reach the group box too; only its
            // bare background puts the links back.
            GroupBox1MouseMove();
        }
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_label4) {
            Label4Click();
            return true;
        }
        if (watched == m_label6) {
            Label6Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm5::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        m_nameF.SpeedButton8Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm5::FormDeactivate(QWindow* nowActive) {
    // Only another window of the program closes the box; another program does not.
    if (!isVisible() || nowActive == nullptr || nowActive == windowHandle())
        return;
    hide();
}

}  // namespace ui
