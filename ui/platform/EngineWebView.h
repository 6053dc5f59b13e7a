#pragma once

#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>

#include "ui/platform/WebView.h"

#include <QWebEngineView>

class QWebEngineLoadingInfo;

namespace ui {

class EnginePage;
class PageRequestGuard;

// The web view over Qt WebEngine: JavaScript off for the pages, no engine context menu, links
// reported and never followed by the engine. A page may read only files of the folder it was
// written for (its images and style sheets) and data: images; frames, objects, plugins, redirects
// and every other scheme are refused.
class EngineWebView final : public WebView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EngineWebView)

public:
    explicit EngineWebView(QObject* parent = nullptr);
    ~EngineWebView() override;

    QWidget* widget() override;
    void navigate(const QUrl& url) override;
    void writePage(std::string_view cp1251Page, const QUrl& baseUrl) override;
    bool hasDocument() const override { return m_hasDocument; }
    QString selectedText() const override;
    void print() override;
    void find(const QString& text, bool backward) override;

    // Prints the shown document on `printer` with its text kept as text: a PDF printer writes its
    // file, another printer gets the PDF through the print spooler. printFinished() follows.
    void printOn(QPrinter& printer);

    QWebEngineView* view() const { return m_view; }

    // Every resource the engine asks for, with the verdict; for the tests' request log.
    using RequestLog = std::function<void(const QUrl& url, bool allowed)>;
    void setRequestLog(RequestLog log);

    // How the last written page reached the document; for the tests.
    enum class PageRoute { None, Content, File, InPlace };
    PageRoute lastPageRoute() const { return m_lastRoute; }

signals:
    void printFinished(bool succeeded);

private:
    // What the engine is doing for the program; each new step replaces the one before, and
    // whatever still waits of an older step finds its number changed and does nothing.
    struct Step {
        enum class Kind { None, Navigation, WrittenPage };
        Kind kind = Kind::None;
        quint64 number = 0;
        QUrl url;
        bool started = false;   // handed to the engine
        bool finished = false;  // its load has ended (a navigation is reported once)
        int restarts = 0;
        // The empty page the view loads at its creation stands for the window's first blank page;
        // it is reported only once the window has asked for that.
        bool reportWanted = true;
    };

    quint64 beginStep(Step::Kind kind, const QUrl& url);
    void startWarmUp();
    void startNavigation(quint64 number);
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void loadWrittenPage(const QByteArray& page, const QUrl& baseUrl);
    bool replaceInPlace(std::string_view cp1251Page, const QUrl& baseUrl);
    void printPdfOnSpooler(const QByteArray& pdf, const QString& printerName, int copies);

    // Owned by the window it is placed in; a view never placed is deleted with this object.
    QPointer<QWebEngineView> m_view;
    EnginePage* m_page = nullptr;
    std::unique_ptr<PageRequestGuard> m_guard;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QTemporaryDir> m_pageFolder;  // large pages, loaded as files
    QString m_pageFile;
    int m_pageFileNumber = 0;
    bool m_hasDocument = false;
    Step m_step;
    quint64 m_lastNumber = 0;
    // The written page whose document may be updated in place: loaded whole, for this base.
    QUrl m_inPlaceBase;
    PageRoute m_lastRoute = PageRoute::None;
};

}  // namespace ui
