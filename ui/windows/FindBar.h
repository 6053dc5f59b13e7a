#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {

class WebView;

// The find bar `FindBar` above the page: the matches of the typed text are highlighted as it is
// typed, the count of them shown ("3 из 12"); Enter and F3 go to the next match, Shift with them
// to the previous one, Esc closes the bar.
class FindBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindBar)

public:
    FindBar(WebView& webView, QWidget* parent);
    ~FindBar() override;

    // Shows the bar with its text selected and the focus in it; a text left from before is
    // searched again.
    void open();
    // Hides the bar and takes the highlights off the page.
    void closeBar();
    void findNext();
    void findPrevious();
    // Another page is shown: the count of the one before says nothing about it.
    void pageReplaced();

signals:
    // The bar was closed: the focus goes back to the page.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void find(bool backward);
    void showResult(int activeMatch, int count);

    WebView& m_webView;
    QLineEdit* m_field = nullptr;
    QLabel* m_count = nullptr;
};

}  // namespace ui
