#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <string_view>

class QWidget;

namespace ui {

// What the windows need of an HTML view. The real one wraps the web engine; tests use a fake
// that records the pages and plays clicks.
class WebView : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebView)

public:
    explicit WebView(QObject* parent = nullptr) : QObject(parent) {}
    ~WebView() override = default;

    // The widget to place in a window.
    virtual QWidget* widget() = 0;

    // Starts a navigation; navigateComplete() follows when it has loaded.
    virtual void navigate(const QUrl& url) = 0;
    // Shows a generated page (Windows-1251 bytes) in place of the current one. Relative links
    // resolve against `baseUrl`. The written page is not a navigation: no signal follows.
    virtual void writePage(std::string_view cp1251Page, const QUrl& baseUrl) = 0;

    // Whether the view holds a document (after its first completed load).
    virtual bool hasDocument() const = 0;
    // The plain text of the current selection.
    virtual QString selectedText() const = 0;
    // Prints the shown document; the platform's print dialog may appear.
    virtual void print() = 0;
    // Highlights the matches of `text` on the shown page and moves to the next one, or to the
    // previous one with `backward`; an empty text takes the highlights off. findFinished follows.
    virtual void find(const QString& text, bool backward) = 0;

signals:
    // A link of the shown page was clicked; the view does not follow it itself. `newWindow` is
    // true for a link that asks for a window of its own (target="_blank").
    void beforeNavigate(const QUrl& url, bool newWindow);
    // A navigation started by navigate() (or by the engine itself) has completed.
    void navigateComplete();
    // The user asked for a context menu over the page, at this screen point.
    void contextMenuRequested(const QPoint& globalPos);
    // The answer to find(): the active match, counted from 1 (0 when none), of `count`.
    void findFinished(int activeMatch, int count);
};

}  // namespace ui
