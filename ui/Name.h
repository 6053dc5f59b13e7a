#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "article/Article.h"
#include "article/LinkNames.h"
#include "store/NameTable.h"
#include "store/ProgramFolder.h"
#include "store/Result.h"
#include "store/SettingsList.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QProgressBar;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QWidget;

namespace ui {

class CalcPanel;
class Dialogs;
class NameListModel;
class Shell;
class TAddNF;
class TFindNam;
class TForm5;
class TNastF;
class WebView;

// The main window: the tool bar, the name column with the quick filter and the name list, and
// the article in the web view. It owns the stores the other windows share.
class TNameF final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TNameF)

public:
    // Creation loads the settings list and the name table from `programFolder` and decides the
    // medium with `freeSpace`.
    TNameF(store::Folder programFolder, std::unique_ptr<WebView> webView, Dialogs& dialogs,
           Shell& shell, store::FreeSpaceProbe freeSpace = store::systemFreeSpace,
           QWidget* parent = nullptr);
    ~TNameF() override;

    // The windows created after this one, in their order.
    void setSecondaryWindows(TFindNam* findNam, TAddNF* addNF, TForm5* form5, TNastF* nastF);

    // The stores.
    const store::Folder& programFolder() const { return m_programFolder; }
    const store::Folder& workFolder() const { return m_workFolder; }
    const store::Medium& medium() const { return m_medium; }
    store::SettingsList& settingsList() { return m_ListBox3; }
    const store::SettingsList& settingsList() const { return m_ListBox3; }
    store::NameTable& nameTable() { return m_sgName; }
    // False when the name table file was there but damaged or unreadable: it is then never saved.
    bool nameTableWritable() const { return m_nameTableWritable; }
    const std::vector<std::string>& backList() const { return m_ListBox2; }
    const std::vector<std::string>& forwardList() const { return m_ListBox5; }
    const std::vector<std::string>& pageBuffer() const { return m_ListHTM; }
    const article::ShownRecord& shownRecord() const { return m_shown; }
    bool showArticle() const { return m_ShowArticle; }
    const std::string& lastFilterName() const { return m_LastFilterName; }
    NameListModel& nameList() { return *m_names; }
    // The root switch `Label6`: "Tk" when on, empty when off.
    std::string rootSwitchCaption() const;
    void setRootSwitchCaption(const std::string& caption);
    // The indicator's hint, which says whether the root is on.
    void setRootSwitchHint(const QString& hint);
    // The live settings the article obeys now.
    store::LiveSettings liveSettings() const;

    Dialogs& dialogs() { return m_dialogs; }
    Shell& shell() { return m_shell; }
    WebView& webView() { return *m_webView; }
    CalcPanel& calcPanel() { return *m_panel2; }

    // The selected entry of the name list; −1 or nullopt when none.
    int selectedRow() const;
    std::optional<std::string> selectedName() const;
    // Selects an entry without running the selection reaction (−1 clears the selection).
    void selectRow(int row);
    enum class Scroll { Nearest, Centre };
    void selectRow(int row, Scroll scroll);
    // Replaces the entries of the name list (a search does), without running the reaction.
    void setListEntries(std::vector<std::string> names);
    // A search's result: the list holds `names` and the caption counts them; the first name is
    // shown, or, with none, the page is blank and edit and delete are off.
    // `number`: the number condition the search used, named in the caption so that a short
    // result explains itself.
    void showSearchResult(std::vector<std::string> names,
                          std::optional<long long> number = std::nullopt);

    // Shows a core error in the one message box.
    void showError(const store::Error& error);

    // The selection reaction: every way of showing a name ends here.
    void ListBox1Click();
    // The quick filter, run on every change of the box's text.
    void edFndChange();
    // Takes the selected entry out of the list (not out of the table).
    void listRemoval();
    // Puts a generated page into the web view.
    void ShowPage(const std::string& pageText);
    // The calculation panel's report: its page replaces the shown one and stays the last page
    // (for copy, print and save); the holders describe the reported name.
    void showReport(std::vector<std::string> pageLines, const article::ShownRecord& shown);
    // Hides the calculation panel without a new article; the focus goes to the quick filter.
    void hideCalcPanel();
    // The progress bar of the tool bar, which the report runs.
    QProgressBar& progressBar() { return *m_progressBar1; }

    void SpeedButton4Click();   // the search dialog
    void SpeedButton5Click();   // the full-list reload
    void SpeedButton6Click();   // the settings dialog
    void SpeedButton8Click();   // help
    void SpeedButton9Click();   // back
    void SpeedButton10Click();  // forward
    void SpeedButton12Click();  // the about box
    void SpeedButton13Click();  // show or hide the calculation panel

    // The name maintenance: add, edit and delete, the hidden save command "Sv" and the export.
    void SpeedButton1Click();   // add a name
    void SpeedButton2Click();   // edit the shown name
    void SpeedButton3Click();   // delete the selected name
    bool SpeedButton7Click();   // save the name table; false when its file could not be written
    void SpeedButton11Click();  // export the marked names for the maintainer

    // What the name editor changes in the main window.
    TFindNam* findNam() const { return m_findNam; }
    int currentRow() const { return m_shown.row; }
    void setCurrentRow(int row);
    void setShownMark(const std::string& mark);
    // A new name: its list entry at its sorted place, selected without the reaction.
    void nameAdded(const std::string& name);
    // After an addition was saved: the count caption, the focus in the list, edit and delete on.
    void afterNameAdded();
    // A record renamed: every entry of the list and of both history lists follows.
    void renameEntries(const std::string& oldName, const std::string& newName);

    // Link navigation for a target given as text; answers whether it named a list entry.
    bool WebBrowser1BeforeNavigate2(const QString& url);
    void WebBrowser1NavigateComplete2();

    void PopupMenu1Popup();
    void N1Click();  // copy
    void N2Click();  // print
    void N6Click();  // save
    // Writes the last page to the confirmed file name; answers whether the dialog may close.
    bool SaveDialog1CanClose(const QString& fileName);

    // The closing steps; false when "Nast.txt" could not be written (the window stays open).
    bool FormClose();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QToolButton* addButton(QWidget* bar, const char* name, const QString& hint, const char* icon);
    void FormCreate();
    void finishCreation();
    void FormShow();
    void fillNameList();
    void setCaptionText(const std::string& cp1251);
    void historyBookkeeping(const std::string& selected);
    void showSelectedArticle(const std::string& selected);
    void clearShownRecord();
    void setEditDeleteEnabled(bool enabled);
    void onLinkClicked(const QUrl& url, bool newWindow);
    QUrl pageBaseUrl() const;

    bool edFndKeyDown(QKeyEvent* event);
    bool ListBox1KeyDown(QKeyEvent* event);
    bool ListBox1KeyUp(QKeyEvent* event);
    bool edFndKeyPress(QKeyEvent* event);

    store::Folder m_programFolder;
    store::Medium m_medium;
    store::Folder m_workFolder;
    std::unique_ptr<WebView> m_webView;
    Dialogs& m_dialogs;
    Shell& m_shell;

    TFindNam* m_findNam = nullptr;
    TAddNF* m_addNF = nullptr;
    TForm5* m_form5 = nullptr;
    TNastF* m_nastF = nullptr;

    // Hidden stores.
    store::NameTable m_sgName;
    store::SettingsList m_ListBox3;
    std::vector<std::string> m_ListBox2;  // history back, the shown name last
    std::vector<std::string> m_ListBox5;  // history forward, the next target last
    std::vector<std::string> m_ListHTM;   // the lines of the last generated page
    article::ShownRecord m_shown;         // Edit1, Memo1, Memo2, ComboBox1, Memo3 and Label1
    article::LinkIndex m_linkIndex;

    bool m_ShowArticle = false;
    std::string m_LastFilterName;
    QString m_lastSaveFolder;  // where a page was saved last in this run
    bool m_selectingFromCode = false;
    bool m_shownOnce = false;
    bool m_settingsFileWritable = true;  // false when Nast.txt was there but could not be read
    bool m_nameTableWritable = true;     // false when the name table was read damaged

    // Controls.
    QWidget* m_panel1 = nullptr;
    QToolButton* m_speedButton1 = nullptr;
    QToolButton* m_speedButton2 = nullptr;
    QToolButton* m_speedButton3 = nullptr;
    QToolButton* m_speedButton4 = nullptr;
    QToolButton* m_speedButton5 = nullptr;
    QToolButton* m_speedButton9 = nullptr;
    QToolButton* m_speedButton10 = nullptr;
    QToolButton* m_speedButton6 = nullptr;
    QToolButton* m_speedButton13 = nullptr;
    QProgressBar* m_progressBar1 = nullptr;
    QToolButton* m_speedButton7 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label6 = nullptr;
    QToolButton* m_speedButton11 = nullptr;
    QToolButton* m_speedButton8 = nullptr;
    QToolButton* m_speedButton12 = nullptr;
    QSplitter* m_splitter1 = nullptr;
    QGroupBox* m_groupBox1 = nullptr;
    QLineEdit* m_edFnd = nullptr;
    QListView* m_listBox1 = nullptr;
    NameListModel* m_names = nullptr;
    QStackedWidget* m_pageArea = nullptr;
    CalcPanel* m_panel2 = nullptr;
    QMenu* m_popupMenu1 = nullptr;
    QAction* m_n7 = nullptr;
    QAction* m_n1 = nullptr;
    QAction* m_n2 = nullptr;
    QAction* m_n6 = nullptr;
};

}  // namespace ui
