#include "ui/Name.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "article/PageFrame.h"
#include "forms/Search.h"
#include "store/Files.h"
#include "store/Literal.h"
#include "store/NewNamesExport.h"
#include "store/Text.h"
#include "ui/Ab.h"
#include "ui/AddN.h"
#include "ui/CalcPanel.h"
#include "ui/Cp1251.h"
#include "ui/FindN.h"
#include "ui/NameInput.h"
#include "ui/NameList.h"
#include "ui/Nast.h"
#include "ui/Resources.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/ProgressPointer.h"
#include "ui/platform/Shell.h"
#include "ui/platform/WebView.h"

namespace ui {
namespace {

using store::operator""_cpv;

constexpr std::string_view BlankPage = "about:blank";
constexpr std::string_view HelpPage = "Help/Imena.htm";
constexpr std::string_view ShownCaption = "Имена. Отображено имен: "_cpv;

// The files whose attributes are reset at creation on a writable medium.
constexpr std::string_view AttributeFiles[] = {"Box.txt", "SI.txt", "Nast.txt", "Txt/NewImia.txt"};

QUrl blankUrl() {
    return QUrl(QString::fromLatin1(BlankPage.data(), BlankPage.size()));
}

bool isMovementKey(const QKeyEvent* key) {
    if ((key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) != 0) {
        return false;
    }
    switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
            return true;
        default:
            return false;
    }
}

QFrame* bevel(QWidget* parent, const QString& name) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The items of a name box come from the list once; the typed text stays as it is.
void fillNameBox(QComboBox* box, const std::vector<std::string>& names) {
    if (box->count() > 0)
        return;
    const QString text = box->currentText();
    QStringList items;
    items.reserve(static_cast<qsizetype>(names.size()));
    for (const auto& name : names)
        items.push_back(toQString(name));
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

}  // namespace

TNameF::TNameF(store::Folder programFolder, std::unique_ptr<WebView> webView, Dialogs& dialogs,
               Shell& shell, store::FreeSpaceProbe freeSpace, QWidget* parent)
    : QMainWindow(parent),
      m_programFolder(std::move(programFolder)),
      m_medium(m_programFolder.path, std::move(freeSpace)),
      m_webView(std::move(webView)),
      m_dialogs(dialogs),
      m_shell(shell) {
    initResources();
    setObjectName(QStringLiteral("TNameF"));
    setWindowTitle(QStringLiteral("Имена"));
    setMinimumSize(600, 400);
    buildWindow();
    // The design size is small for today's screens; a larger screen gets a roomier window.
    QSize size(708, 411);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        size = size.expandedTo(QSize(free.width() * 3 / 4, free.height() * 3 / 4))
                   .boundedTo(QSize(1100, 760));
        resize(size);
        move(free.center() - rect().center());
    } else {
        resize(size);
    }
    FormCreate();
}

TNameF::~TNameF() = default;

void TNameF::setSecondaryWindows(TFindNam* findNam, TAddNF* addNF, TForm5* form5, TNastF* nastF) {
    m_findNam = findNam;
    m_addNF = addNF;
    m_form5 = form5;
    m_nastF = nastF;
}

QToolButton* TNameF::addButton(QWidget* bar, const char* name, const QString& hint,
                               const char* icon) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(20, 20));
    if (icon != nullptr) {
        button->setIcon(
            QIcon(QStringLiteral(":/icons/") + QString::fromLatin1(icon) + QStringLiteral(".svg")));
    }
    bar->layout()->addWidget(button);
    return button;
}

void TNameF::buildWindow() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The tool bar.
    m_panel1 = new QWidget(central);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    auto* bar = new QHBoxLayout(m_panel1);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(1);
    m_speedButton1 = addButton(m_panel1, "SpeedButton1", QStringLiteral("Добавить имя"), "add");
    m_speedButton2 =
        addButton(m_panel1, "SpeedButton2", QStringLiteral("Отредактировать текущее имя"), "edit");
    m_speedButton3 = addButton(m_panel1, "SpeedButton3", QStringLiteral("Удалить имя"), "delete");
    bar->addSpacing(3);
    bar->addWidget(bevel(m_panel1, QStringLiteral("Bevel2")));
    bar->addSpacing(3);
    m_speedButton4 =
        addButton(m_panel1, "SpeedButton4", QStringLiteral("Поиск нужных имен"), "search");
    m_speedButton5 =
        addButton(m_panel1, "SpeedButton5", QStringLiteral("Загрузить весь список"), "reload");
    bar->addSpacing(24);
    m_speedButton9 = addButton(m_panel1, "SpeedButton9", QStringLiteral("Назад"), "back");
    m_speedButton10 = addButton(m_panel1, "SpeedButton10", QStringLiteral("Вперед"), "forward");
    bar->addSpacing(24);
    m_speedButton6 = addButton(m_panel1, "SpeedButton6", QStringLiteral("Настройки"), "settings");
    bar->addSpacing(3);
    bar->addWidget(bevel(m_panel1, QStringLiteral("Bevel6")));
    bar->addSpacing(3);
    m_speedButton13 =
        addButton(m_panel1, "SpeedButton13", QStringLiteral("Расчеты: показать / скрыть"), "calc");
    m_speedButton13->setCheckable(true);  // pressed while the panel is shown

    // The progress bar takes the free middle of the bar; the holder keeps the space when the
    // bar is hidden, so the right-hand buttons stay at the right edge.
    auto* progressHolder = new QWidget(m_panel1);
    auto* progressLayout = new QHBoxLayout(progressHolder);
    progressLayout->setContentsMargins(8, 0, 8, 0);
    m_progressBar1 = new QProgressBar(progressHolder);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setRange(0, 100);
    m_progressBar1->setTextVisible(false);
    m_progressBar1->setFixedHeight(12);
    m_progressBar1->hide();
    progressLayout->addWidget(m_progressBar1);
    bar->addWidget(progressHolder, 1);

    m_speedButton7 = addButton(m_panel1, "SpeedButton7", QString(), nullptr);
    m_speedButton7->setText(QStringLiteral("Sv"));
    m_speedButton7->hide();
    m_label1 = new QLabel(QStringLiteral("0"), m_panel1);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setToolTip(QStringLiteral("Уникальный код"));
    m_label1->hide();
    m_label6 = new QLabel(QStringLiteral("Tk"), m_panel1);
    m_label6->setObjectName(QStringLiteral("Label6"));
    m_label6->setToolTip(QStringLiteral("Теософский корень включен"));
    m_label6->hide();
    m_speedButton11 = addButton(m_panel1, "SpeedButton11",
                                QStringLiteral("Отправить добавленные имена по e-mail"), "mail");
    m_speedButton8 = addButton(m_panel1, "SpeedButton8", QStringLiteral("Справка (F1)"), "help");
    m_speedButton12 = addButton(m_panel1, "SpeedButton12", QStringLiteral("О программе"), "about");
    column->addWidget(m_panel1);

    auto* rule = new QFrame(central);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    column->addWidget(rule);

    // The name column and the page under the splitter.
    m_splitter1 = new QSplitter(Qt::Horizontal, central);
    m_splitter1->setObjectName(QStringLiteral("Splitter1"));
    m_splitter1->setHandleWidth(5);
    m_splitter1->setChildrenCollapsible(false);

    m_groupBox1 = new QGroupBox(QStringLiteral(" Нарекон "), m_splitter1);
    m_groupBox1->setObjectName(QStringLiteral("GroupBox1"));
    m_groupBox1->setMinimumWidth(120);
    auto* names = new QVBoxLayout(m_groupBox1);
    names->setContentsMargins(6, 6, 6, 6);
    names->setSpacing(4);
    m_edFnd = new QLineEdit(m_groupBox1);
    m_edFnd->setObjectName(QStringLiteral("edFnd"));
    m_edFnd->setValidator(new NameValidator(m_edFnd));
    m_edFnd->setClearButtonEnabled(true);
    names->addWidget(m_edFnd);
    m_names = new NameListModel(this);
    m_listBox1 = new QListView(m_groupBox1);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    m_listBox1->setModel(m_names);
    m_listBox1->setUniformItemSizes(true);
    m_listBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A keyboard user sees where the arrows go: the focused list has a frame in the
    // selection's colour.
    m_listBox1->setStyleSheet(
        QStringLiteral("QListView#ListBox1 { border: 1px solid palette(mid); padding: 1px; }"
                       "QListView#ListBox1:focus { border: 2px solid palette(highlight);"
                       " padding: 0px; }"));
    names->addWidget(m_listBox1, 1);

    m_pageArea = new QStackedWidget(m_splitter1);
    m_pageArea->setObjectName(QStringLiteral("PageArea"));
    QWidget* page = m_webView->widget();
    page->setParent(m_pageArea);
    m_pageArea->addWidget(page);
    m_panel2 = new CalcPanel(*this, m_pageArea);
    m_pageArea->addWidget(m_panel2);
    m_pageArea->setCurrentWidget(page);

    m_splitter1->addWidget(m_groupBox1);
    m_splitter1->addWidget(m_pageArea);
    m_splitter1->setStretchFactor(0, 0);
    m_splitter1->setStretchFactor(1, 1);
    m_splitter1->setSizes({162, 541});
    column->addWidget(m_splitter1, 1);
    setCentralWidget(central);

    // The page's context menu.
    m_popupMenu1 = new QMenu(this);
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_n7 = m_popupMenu1->addAction(QIcon(QStringLiteral(":/icons/calc.svg")),
                                   QStringLiteral("Расчеты"));
    m_n7->setObjectName(QStringLiteral("N7"));
    m_n1 = m_popupMenu1->addAction(QStringLiteral("Копировать"));
    m_n1->setObjectName(QStringLiteral("N1"));
    m_n2 = m_popupMenu1->addAction(QStringLiteral("Печать"));
    m_n2->setObjectName(QStringLiteral("N2"));
    m_n6 = m_popupMenu1->addAction(QStringLiteral("Сохранить"));
    m_n6->setObjectName(QStringLiteral("N6"));
    // The keys are shown in the menu and work in it; the window's own shortcuts below do the rest.
    m_n1->setShortcut(QKeySequence::Copy);
    m_n2->setShortcut(QKeySequence::Print);
    m_n6->setShortcut(QKeySequence::Save);
    for (QAction* action : {m_n1, m_n2, m_n6})
        action->setShortcutContext(Qt::WidgetShortcut);
    connect(m_popupMenu1, &QMenu::aboutToShow, this, &TNameF::PopupMenu1Popup);
    connect(m_n1, &QAction::triggered, this, &TNameF::N1Click);
    connect(m_n2, &QAction::triggered, this, &TNameF::N2Click);
    connect(m_n6, &QAction::triggered, this, &TNameF::N6Click);
    // "Расчеты" clicks the report button, also while the panel is hidden.
    connect(m_n7, &QAction::triggered, m_panel2->BitBtn2, &QAbstractButton::click);

    // Reactions.
    connect(m_speedButton1, &QToolButton::clicked, this, &TNameF::SpeedButton1Click);
    connect(m_speedButton2, &QToolButton::clicked, this, &TNameF::SpeedButton2Click);
    connect(m_speedButton3, &QToolButton::clicked, this, &TNameF::SpeedButton3Click);
    connect(m_speedButton7, &QToolButton::clicked, this, [this] { (void)SpeedButton7Click(); });
    connect(m_speedButton11, &QToolButton::clicked, this, &TNameF::SpeedButton11Click);
    connect(m_speedButton4, &QToolButton::clicked, this, &TNameF::SpeedButton4Click);
    connect(m_speedButton5, &QToolButton::clicked, this, &TNameF::SpeedButton5Click);
    connect(m_speedButton6, &QToolButton::clicked, this, &TNameF::SpeedButton6Click);
    connect(m_speedButton8, &QToolButton::clicked, this, &TNameF::SpeedButton8Click);
    connect(m_speedButton9, &QToolButton::clicked, this, &TNameF::SpeedButton9Click);
    connect(m_speedButton10, &QToolButton::clicked, this, &TNameF::SpeedButton10Click);
    connect(m_speedButton12, &QToolButton::clicked, this, &TNameF::SpeedButton12Click);
    connect(m_speedButton13, &QToolButton::clicked, this, &TNameF::SpeedButton13Click);
    connect(m_edFnd, &QLineEdit::textChanged, this, &TNameF::edFndChange);
    connect(m_listBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_selectingFromCode)
            ListBox1Click();
    });
    m_edFnd->installEventFilter(this);
    m_listBox1->installEventFilter(this);

    connect(m_webView.get(), &WebView::navigateComplete, this,
            &TNameF::WebBrowser1NavigateComplete2);
    connect(m_webView.get(), &WebView::beforeNavigate, this, &TNameF::onLinkClicked);
    connect(m_webView.get(), &WebView::contextMenuRequested, this,
            [this](const QPoint& globalPos) { m_popupMenu1->popup(globalPos); });

    // Keyboard habits of the desktop, where they do not clash with the program's own keys.
    const auto shortcut = [this](const QKeySequence& keys, QWidget* scope, auto handler) {
        auto* s = new QShortcut(keys, scope);
        s->setContext(scope == this ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, handler);
    };
    shortcut(QKeySequence(Qt::Key_F1), this, [this] { SpeedButton8Click(); });
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this, [this] {
        if (m_speedButton9->isEnabled())
            SpeedButton9Click();
    });
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this, [this] {
        if (m_speedButton10->isEnabled())
            SpeedButton10Click();
    });
    shortcut(QKeySequence::Print, this, [this] { N2Click(); });
    shortcut(QKeySequence::Save, this, [this] { N6Click(); });
    shortcut(QKeySequence::Find, this, [this] { SpeedButton4Click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this, [this] { close(); });
    shortcut(QKeySequence::Copy, page, [this] { N1Click(); });
}

// ---- Creation, first showing, closing ----

void TNameF::FormCreate() {
    m_LastFilterName.clear();
    const auto copyReportBoxes = [this] {
        m_panel2->CheckBox1->setChecked(m_ListBox3.flag(store::SettingsLine::ReportPatronymic));
        m_panel2->CheckBox2->setChecked(m_ListBox3.flag(store::SettingsLine::ReportSurname));
        m_panel2->CheckBox3->setChecked(m_ListBox3.flag(store::SettingsLine::ReportBirthDate));
    };
    if (auto loaded = m_ListBox3.load(m_programFolder.file(store::SettingsListFile)); !loaded) {
        // A file that is there but could not be read is never written over with the built-in lines.
        m_settingsFileWritable = loaded.error().kind == store::ErrorKind::Missing;
        if (m_settingsFileWritable) {
            // Closing writes every built-in line then, changed only by what this run changes.
            m_ListBox3 = store::SettingsList::complete();
            copyReportBoxes();
        }
        // The creation ends before the name table is read: a table file that is there must not be
        // replaced by the empty table in memory.
        m_nameTableWritable = !std::filesystem::exists(m_programFolder.file(store::NameTableFile));
        showError(loaded.error());
        finishCreation();
        return;
    }
    setRootSwitchCaption(m_ListBox3.line(store::SettingsLine::RootSwitch));
    copyReportBoxes();
    m_panel2->DTP1->setDate(QDate::currentDate());

    auto table = store::loadNameTable(m_programFolder.file(store::NameTableFile));
    if (!table) {
        // A damaged or unreadable table is never saved over in this run; a missing one may be made.
        m_nameTableWritable = table.error().kind == store::ErrorKind::Missing;
        showError(table.error());
        finishCreation();
        return;
    }
    m_sgName = std::move(table.value());
    fillNameList();
    setCaptionText(store::countCaption(m_names->count()));
    m_label1->setText(QStringLiteral("0"));
    if (m_sgName.damage()) {
        // Shown as far as it was read, and never written back over the file in this run.
        m_nameTableWritable = false;
        showError(*m_sgName.damage());
    }
    finishCreation();
}

// The history buttons and the medium's decisions hold however far the loading came, so a
// read-only medium never offers editing and never gets written.
void TNameF::finishCreation() {
    m_ShowArticle = false;
    m_speedButton9->setEnabled(false);
    m_speedButton10->setEnabled(false);
    const bool readOnly = m_medium.readOnly();
    m_workFolder = store::workFolder(m_programFolder, readOnly);
    if (!readOnly) {
        for (std::string_view file : AttributeFiles)
            store::resetAttributes(m_programFolder.file(file));
        store::removeStrayTemporaries(m_programFolder);
    } else {
        m_speedButton1->setEnabled(false);
        m_speedButton2->setEnabled(false);
        m_speedButton3->setEnabled(false);
        m_speedButton11->setEnabled(false);
    }
}

void TNameF::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    FormShow();
}

void TNameF::FormShow() {
    m_webView->navigate(blankUrl());
    if (m_names->empty()) {
        setEditDeleteEnabled(false);
    } else {
        selectRow(0);
        ListBox1Click();
        if (m_medium.writable())
            setEditDeleteEnabled(true);
    }
    m_edFnd->setFocus();
}

bool TNameF::FormClose() {
    m_ListBox3.setLine(store::SettingsLine::RootSwitch, rootSwitchCaption());
    if (m_medium.readOnly())
        return true;
    m_ListBox3.setFlag(store::SettingsLine::ReportPatronymic, m_panel2->CheckBox1->isChecked());
    m_ListBox3.setFlag(store::SettingsLine::ReportSurname, m_panel2->CheckBox2->isChecked());
    m_ListBox3.setFlag(store::SettingsLine::ReportBirthDate, m_panel2->CheckBox3->isChecked());
    if (!m_settingsFileWritable)
        return true;
    if (auto saved = m_ListBox3.save(m_programFolder.file(store::SettingsListFile)); !saved) {
        showError(saved.error());
        return false;
    }
    return true;
}

void TNameF::closeEvent(QCloseEvent* event) {
    if (!FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

// ---- Stores and helpers ----

std::string TNameF::rootSwitchCaption() const {
    return toCp1251Lossy(m_label6->text());
}

void TNameF::setRootSwitchCaption(const std::string& caption) {
    m_label6->setText(toQString(caption));
}

void TNameF::setRootSwitchHint(const QString& hint) {
    m_label6->setToolTip(hint);
}

store::LiveSettings TNameF::liveSettings() const {
    store::LiveSettings live = m_nastF != nullptr ? m_nastF->liveSettings() : store::LiveSettings();
    live.rootSwitch = rootSwitchCaption();
    return live;
}

void TNameF::showError(const store::Error& error) {
    m_dialogs.message(this, QString::fromStdString(error.message));
}

int TNameF::selectedRow() const {
    const QModelIndexList selected = m_listBox1->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

std::optional<std::string> TNameF::selectedName() const {
    const int row = selectedRow();
    if (row < 0)
        return std::nullopt;
    return m_names->at(row);
}

void TNameF::selectRow(int row) {
    selectRow(row, Scroll::Nearest);
}

void TNameF::selectRow(int row, Scroll scroll) {
    QScopedValueRollback<bool> guard(m_selectingFromCode, true);
    QItemSelectionModel* selection = m_listBox1->selectionModel();
    if (row < 0 || row >= m_names->count()) {
        selection->clearSelection();
        return;
    }
    const QModelIndex index = m_names->index(row);
    // A name found far away is shown among its neighbours, not at the list's edge. Whether it
    // was in sight is decided before it becomes current: the list scrolls to a new current entry
    // at once.
    const bool visible = m_listBox1->viewport()->rect().contains(m_listBox1->visualRect(index));
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_listBox1->scrollTo(index, scroll == Scroll::Centre && !visible
                                    ? QAbstractItemView::PositionAtCenter
                                    : QAbstractItemView::EnsureVisible);
}

void TNameF::fillNameList() {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(std::max(0, m_sgName.recordCount())));
    for (int r = 1; r < m_sgName.rowCount(); ++r)
        names.push_back(m_sgName.row(r).name);
    setListEntries(std::move(names));
}

void TNameF::setListEntries(std::vector<std::string> names) {
    QScopedValueRollback<bool> guard(m_selectingFromCode, true);
    m_names->reset(std::move(names));
}

void TNameF::showSearchResult(std::vector<std::string> names, std::optional<long long> number) {
    setListEntries(std::move(names));
    std::string caption = forms::selectedCaption(m_names->count());
    if (number)
        caption += std::string(" (с числом "_cpv) + std::to_string(*number) + ")";
    setCaptionText(caption);
    if (m_names->empty()) {
        // The current row number stays as it was.
        const int row = m_shown.row;
        m_shown = article::ShownRecord{};
        m_shown.row = row;
        m_webView->navigate(blankUrl());
        setEditDeleteEnabled(false);
        return;
    }
    selectRow(0);
    ListBox1Click();
    if (m_medium.writable())
        setEditDeleteEnabled(true);
}

void TNameF::setCaptionText(const std::string& cp1251) {
    setWindowTitle(toQString(cp1251));
}

void TNameF::setEditDeleteEnabled(bool enabled) {
    m_speedButton2->setEnabled(enabled);
    m_speedButton3->setEnabled(enabled);
}

void TNameF::clearShownRecord() {
    m_shown = article::ShownRecord{};
    m_label1->setText(QStringLiteral("0"));
}

QUrl TNameF::pageBaseUrl() const {
    return QUrl::fromLocalFile(QString::fromStdString(m_programFolder.path.string()));
}

// ---- The name list and the quick filter ----

void TNameF::ListBox1Click() {
    if (m_names->empty()) {
        clearShownRecord();
        m_webView->navigate(blankUrl());
        return;
    }
    const std::optional<std::string> selected = selectedName();
    if (!selected)
        return;
    m_panel2->ComboBox2->setEditText(toQString(*selected));
    if ((m_addNF != nullptr && m_addNF->isVisible()) || !m_ShowArticle)
        return;
    historyBookkeeping(*selected);
    showSelectedArticle(*selected);
}

void TNameF::showSelectedArticle(const std::string& selected) {
    const store::LiveSettings live = liveSettings();
    PointerShow pointer;
    article::ArticleRequest request{
        m_sgName,
        selected,
        live,
        m_programFolder,
        m_workFolder,
        m_shown,
        &m_linkIndex,
        [&pointer](const article::ProgressStep& step) {
            pointer.show(ProgressPointer(step.low, step.high, step.position));
        }};
    auto page = article::buildArticle(request);
    if (!page) {
        pointer.reset();
        showError(page.error());
        return;
    }
    m_shown = page.value().shown;
    m_label1->setText(QString::number(m_shown.row));
    m_ListHTM = std::move(page.value().lines);
    ShowPage(article::joinPage(m_ListHTM));
}

void TNameF::ShowPage(const std::string& pageText) {
    m_webView->writePage(pageText, pageBaseUrl());
}

void TNameF::showReport(std::vector<std::string> pageLines, const article::ShownRecord& shown) {
    // The open editor writes back the shown record's row, so a report then shows its page only.
    if (m_addNF == nullptr || !m_addNF->isVisible()) {
        m_shown = shown;
        m_label1->setText(QString::number(m_shown.row));
    }
    m_ListHTM = std::move(pageLines);
    ShowPage(article::joinPage(m_ListHTM));
}

void TNameF::hideCalcPanel() {
    m_pageArea->setCurrentWidget(m_webView->widget());
    m_speedButton13->setChecked(false);
    m_edFnd->setFocus();
}

void TNameF::edFndChange() {
    const std::string typed = toCp1251Lossy(m_edFnd->text());
    const std::string key = store::trim(typed);
    const std::vector<std::string>& names = m_names->names();
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& entry = names[i];
        if (std::string_view(entry).substr(0, typed.size()) != key)
            continue;
        selectRow(static_cast<int>(i), Scroll::Centre);
        if (entry == m_LastFilterName && key == typed)
            return;
        m_LastFilterName = entry;
        m_ShowArticle = true;
        ListBox1Click();
        return;
    }
}

void TNameF::listRemoval() {
    const int row = selectedRow();
    if (row < 0)
        return;
    {
        QScopedValueRollback<bool> guard(m_selectingFromCode, true);
        m_names->remove(row);
    }
    selectRow(row == 0 ? 0 : row - 1);
    ListBox1Click();
    setCaptionText(std::string(ShownCaption) + std::to_string(m_names->count()) + ".");
}

void TNameF::SpeedButton5Click() {
    const std::optional<std::string> remembered = selectedName();
    fillNameList();
    setCaptionText(store::countCaption(m_names->count()));
    if (!m_names->empty() && remembered)
        selectRow(m_names->findLast(*remembered));
    if (!m_names->empty() && selectedRow() < 0) {
        selectRow(0);
        ListBox1Click();
    }
    if (m_medium.writable())
        setEditDeleteEnabled(true);
}

bool TNameF::edFndKeyDown(QKeyEvent* event) {
    if (!isMovementKey(event))
        return false;
    m_ShowArticle = false;
    const int i = selectedRow();
    const int n = m_names->count();
    switch (event->key()) {
        case Qt::Key_Down:
            if (i < n - 1)
                selectRow(i + 1);
            ListBox1Click();
            break;
        case Qt::Key_Up:
            if (i > 0) {
                selectRow(i - 1);
                ListBox1Click();
            }
            break;
        case Qt::Key_PageDown:
            selectRow(i + 31 <= n ? i + 15 : n - 1);
            ListBox1Click();
            break;
        case Qt::Key_PageUp:
            if (i > 0) {
                selectRow(i - 15 >= 15 ? i - 15 : 0);
                ListBox1Click();
            }
            break;
        default:
            break;
    }
    return true;
}

bool TNameF::ListBox1KeyDown(QKeyEvent* event) {
    // The list moves its selection by its own rules afterwards; the reaction shows no article.
    if (isMovementKey(event))
        m_ShowArticle = false;
    return false;
}

bool TNameF::ListBox1KeyUp(QKeyEvent* event) {
    // A held key repeats its release too; only the last, real release shows the article.
    if (!isMovementKey(event) || event->isAutoRepeat())
        return false;
    if (selectedRow() >= 0) {
        m_ShowArticle = true;
        ListBox1Click();
    }
    return false;
}

bool TNameF::edFndKeyPress(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        edFndChange();
        ListBox1Click();
        return true;
    }
    const QString text = event->text();
    if (text == QLatin1String("-")) {
        listRemoval();
        return true;
    }
    if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')) {
        return true;
    }
    return false;
}

bool TNameF::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edFnd || watched == m_listBox1) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool done = watched == m_edFnd ? edFndKeyDown(key) : ListBox1KeyDown(key);
            if (done || edFndKeyPress(key))
                return true;
        } else if (event->type() == QEvent::KeyRelease) {
            if (ListBox1KeyUp(static_cast<QKeyEvent*>(event)))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- History and link navigation ----

void TNameF::historyBookkeeping(const std::string& selected) {
    auto& back = m_ListBox2;
    auto& forward = m_ListBox5;
    if (!back.empty() && !forward.empty() && selected != forward.back() &&
        selected != back.back()) {
        forward.clear();
        m_speedButton10->setEnabled(false);
    }
    if (back.empty() || back.back() != selected)
        back.push_back(selected);
    m_speedButton9->setEnabled(back.size() >= 2);
}

void TNameF::SpeedButton9Click() {
    auto& back = m_ListBox2;
    auto& forward = m_ListBox5;
    if (back.size() < 2 || m_names->find(back[back.size() - 2]) < 0)
        SpeedButton5Click();
    if (back.size() >= 2) {
        const std::string target = back[back.size() - 2];
        if (const int row = m_names->find(target); row >= 0) {
            selectRow(row);
            if (forward.empty() || forward.back() != back.back())
                forward.push_back(back.back());
            m_speedButton10->setEnabled(true);
            back.pop_back();
            ListBox1Click();
        }
    }
    m_speedButton9->setEnabled(back.size() >= 2);
}

void TNameF::SpeedButton10Click() {
    auto& back = m_ListBox2;
    auto& forward = m_ListBox5;
    if (!forward.empty() && m_names->find(forward.back()) < 0)
        SpeedButton5Click();
    if (!forward.empty()) {
        const std::string target = forward.back();
        if (const int row = m_names->find(target); row >= 0) {
            selectRow(row);
            if ((back.empty() || back.back() != target) && !store::isBlank(target)) {
                back.push_back(target);
                m_speedButton9->setEnabled(true);
            }
            forward.pop_back();
            ListBox1Click();
        }
    }
    m_speedButton10->setEnabled(!forward.empty());
}

bool TNameF::WebBrowser1BeforeNavigate2(const QString& url) {
    const std::string target = toCp1251Lossy(url);
    const size_t cut = target.find_last_of("\\/:");
    const std::string last = cut == std::string::npos ? target : target.substr(cut + 1);
    // The target is the name followed by ".htm".
    const std::string name = last.size() > 4 ? last.substr(0, last.size() - 4) : std::string();
    if (target != BlankPage && m_names->find(name) < 0)
        SpeedButton5Click();
    const int row = m_names->find(name);
    if (row < 0)
        return false;
    m_listBox1->setFocus();
    selectRow(row, Scroll::Centre);
    m_webView->navigate(blankUrl());
    return true;
}

void TNameF::onLinkClicked(const QUrl& url, bool) {
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString();
    // A link that names no entry is no article: the desktop opens what is safe to open (help
    // pages, the web, mail); a page is not to start programs or show the user's files.
    if (WebBrowser1BeforeNavigate2(target))
        return;
    const QString help = QString::fromStdString(m_programFolder.file("Help").string());
    if (const std::optional<QUrl> safe = shellTarget(url, help))
        m_shell.open(*safe);
    else
        statusBar()->showMessage(linkNotOpenedNote(url), 10000);
}

void TNameF::WebBrowser1NavigateComplete2() {
    m_ShowArticle = true;
    if (selectedRow() >= 0)
        ListBox1Click();
}

// ---- Page commands and the other windows ----

void TNameF::PopupMenu1Popup() {
    if (m_webView->hasDocument())
        m_n1->setEnabled(!m_webView->selectedText().isEmpty());
}

void TNameF::N1Click() {
    if (!m_webView->hasDocument())
        return;
    // Nothing selected leaves the clipboard as it was (Ctrl+C with no selection).
    const QString selected = m_webView->selectedText();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected);
}

void TNameF::N2Click() {
    if (m_webView->hasDocument())
        m_webView->print();
}

namespace {

constexpr auto ReplaceQuestion = " уже существует.\rЗаменить его?";

// The file a page is saved to: ".htm" is added when the name does not end with "htm".
QString savedPageName(const QString& fileName) {
    if (fileName.endsWith(QLatin1String("htm")))
        return fileName;
    return fileName + QStringLiteral(".htm");
}

}  // namespace

void TNameF::N6Click() {
    SaveRequest request;
    request.title = QStringLiteral("Сохранить как...");
    // Where the user saved last in this run.
    request.directory = m_lastSaveFolder.isEmpty() ? QDir::homePath() : m_lastSaveFolder;
    request.proposedName = m_panel2->ComboBox2->currentText();
    request.filters = {QStringLiteral("*.*"), QStringLiteral("*.htm")};
    request.selectedFilter = 1;
    for (;;) {
        const std::optional<QString> chosen = m_dialogs.saveFileName(this, request);
        if (!chosen)
            return;
        // The dialog asked about the name as typed; a name that gets ".htm" here is asked about
        // as well. No goes back to the dialog, as the dialog's own question does.
        const QFileInfo target(savedPageName(*chosen));
        if (target.fileName() != QFileInfo(*chosen).fileName() && target.exists() &&
            !m_dialogs.askYesNo(this, target.fileName() + QString::fromUtf8(ReplaceQuestion))) {
            request.directory = target.absolutePath();
            request.proposedName = QFileInfo(*chosen).fileName();
            continue;
        }
        if (SaveDialog1CanClose(*chosen))
            m_lastSaveFolder = target.absolutePath();
        return;
    }
}

bool TNameF::SaveDialog1CanClose(const QString& fileName) {
    const QString name = savedPageName(fileName);
    std::string content;
    for (const std::string& line : m_ListHTM) {
        content += line;
        content += store::CrLf;
    }
    if (auto written = store::writeFileAtomic(std::filesystem::path(name.toStdString()), content);
        !written) {
        showError(written.error());
        return false;
    }
    return true;
}

void TNameF::SpeedButton8Click() {
    const std::filesystem::path help = m_programFolder.file(HelpPage);
    m_shell.open(QUrl::fromLocalFile(QString::fromStdString(help.string())));
}

void TNameF::SpeedButton12Click() {
    if (m_form5 != nullptr)
        m_form5->open();
}

void TNameF::SpeedButton6Click() {
    if (m_nastF != nullptr)
        m_nastF->open();
}

void TNameF::SpeedButton4Click() {
    if (m_findNam != nullptr)
        m_findNam->open();
}

void TNameF::SpeedButton13Click() {
    if (m_pageArea->currentWidget() == m_panel2) {
        if (auto selected = selectedName(); selected && m_shown.name != *selected)
            ListBox1Click();
        m_pageArea->setCurrentWidget(m_webView->widget());
        m_speedButton13->setChecked(false);
        return;
    }
    m_pageArea->setCurrentWidget(m_panel2);
    m_speedButton13->setChecked(true);
    fillNameBox(m_panel2->ComboBox2, m_names->names());
    fillNameBox(m_panel2->ComboBox3, m_names->names());
}

// ---- Name maintenance: add, edit, delete, save and the export ----

namespace {

constexpr auto DeleteQuestion = "Удалить имя: ";
constexpr auto TableNotSavedText =
    "Изменения не записаны в файл Txt/NewImia.txt: он не был прочитан при запуске программы, "
    "поэтому не перезаписывается.";
constexpr auto NoNewNamesText = "Новых имен не найдено!\rА за попытку спасибо :)";
constexpr auto ClearMarksQuestion = "Удалить пометки на новых и измененных именах?";

}  // namespace

void TNameF::SpeedButton1Click() {
    if (m_addNF != nullptr)
        m_addNF->openForNew();
}

void TNameF::SpeedButton2Click() {
    if (m_addNF != nullptr)
        m_addNF->openForEdit(m_shown);
}

void TNameF::SpeedButton3Click() {
    const int position = selectedRow();
    const std::optional<std::string> name = selectedName();
    if (!name)
        return;
    if (!m_dialogs.askYesNo(this, QString::fromUtf8(DeleteQuestion) + QLatin1Char('"') +
                                      toQString(*name) + QStringLiteral("\"?")))
        return;
    std::erase(m_ListBox2, *name);
    std::erase(m_ListBox5, *name);
    // The row that holds the selected name goes, whatever the current row number says; the
    // header row never does. A name no row holds leaves only its list entry.
    if (const int row = m_sgName.findRow(*name); row > 0) {
        m_sgName.removeRow(row);
        // The current row number keeps pointing at its record, or at none.
        if (m_shown.row == row)
            setCurrentRow(0);
        else if (m_shown.row > row)
            setCurrentRow(m_shown.row - 1);
    }
    {
        QScopedValueRollback<bool> guard(m_selectingFromCode, true);
        m_names->remove(position);
    }
    selectRow(std::min(position, m_names->count() - 1));
    {
        // The box must not name a record that is gone; emptying it selects nothing else.
        const QSignalBlocker quiet(m_edFnd);
        m_edFnd->clear();
    }
    if (selectedRow() >= 0)
        ListBox1Click();
    if (m_medium.writable())
        (void)SpeedButton7Click();
    setCaptionText(store::countCaption(m_names->count()));
    if (!m_names->empty()) {
        m_speedButton9->setEnabled(true);
        setEditDeleteEnabled(m_medium.writable());
    } else {
        m_speedButton9->setEnabled(false);
        setEditDeleteEnabled(false);
        m_shown.name.clear();
        m_shown.origin.clear();
        m_shown.nameDays.clear();
        m_webView->navigate(blankUrl());
    }
}

bool TNameF::SpeedButton7Click() {
    if (m_medium.readOnly())
        return true;
    if (!m_nameTableWritable) {
        // The file holds more than this run could read: writing it would lose names.
        m_dialogs.message(this, QString::fromUtf8(TableNotSavedText));
        return true;
    }
    if (auto saved = store::saveNameTable(m_programFolder.file(store::NameTableFile), m_sgName);
        !saved) {
        showError(saved.error());
        return false;
    }
    return true;
}

void TNameF::SpeedButton11Click() {
    auto written = store::writeNewNames(m_sgName, m_workFolder, m_medium.writable());
    if (!written) {
        showError(written.error());
        return;
    }
    if (written->records == 0) {
        m_dialogs.message(this, QString::fromUtf8(NoNewNamesText));
        return;
    }
    const std::string& file = written->file.string();
    m_dialogs.message(this, toQString(store::FileCreatedText) + QString::fromStdString(file) +
                                QLatin1Char('\r') + toQString(store::AttachRequestText));
    const std::string link = store::newNamesMailLink(
        m_ListBox3.line(store::SettingsLine::MaintainerEmail), written->file);
    m_shell.open(QUrl::fromEncoded(QByteArray::fromStdString(link), QUrl::StrictMode));
    if (!m_dialogs.askYesNo(this, QString::fromUtf8(ClearMarksQuestion)))
        return;
    store::clearMarks(m_sgName);
    if (m_shown.row > 0 && m_shown.row < m_sgName.rowCount())
        m_shown.mark = m_sgName.row(m_shown.row).mark;
    if (m_medium.writable())
        (void)SpeedButton7Click();
}

void TNameF::setCurrentRow(int row) {
    m_shown.row = row;
    m_label1->setText(QString::number(row));
}

void TNameF::setShownMark(const std::string& mark) {
    m_shown.mark = mark;
}

void TNameF::nameAdded(const std::string& name) {
    int row = 0;
    {
        QScopedValueRollback<bool> guard(m_selectingFromCode, true);
        row = m_names->add(name);
    }
    selectRow(row, Scroll::Centre);
}

void TNameF::afterNameAdded() {
    setCaptionText(store::countCaption(m_names->count()));
    activateWindow();
    m_listBox1->setFocus();
    if (!m_names->empty() && m_medium.writable())
        setEditDeleteEnabled(true);
}

void TNameF::renameEntries(const std::string& oldName, const std::string& newName) {
    std::replace(m_ListBox2.begin(), m_ListBox2.end(), oldName, newName);
    std::replace(m_ListBox5.begin(), m_ListBox5.end(), oldName, newName);
    if (oldName == newName)
        return;
    // The list keeps itself sorted, so a renamed entry takes the sorted place of its new name.
    const std::optional<std::string> selected = selectedName();
    int renamed = 0;
    {
        QScopedValueRollback<bool> guard(m_selectingFromCode, true);
        for (int row = m_names->find(oldName); row >= 0; row = m_names->find(oldName)) {
            m_names->remove(row);
            ++renamed;
        }
        for (int k = 0; k < renamed; ++k)
            m_names->add(newName);
    }
    if (selected)
        selectRow(m_names->find(*selected == oldName ? newName : *selected), Scroll::Centre);
}

}  // namespace ui
