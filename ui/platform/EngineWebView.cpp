#include "ui/platform/EngineWebView.h"

#include <QPrintDialog>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace ui {

// Hands every clicked link to the window instead of following it.
class EnginePage final : public QWebEnginePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EnginePage)

public:
    using QWebEnginePage::QWebEnginePage;

    // A refused link still ends its load (as stopped) a moment later.
    bool settlingRefusedLink = false;

signals:
    void linkClicked(const QUrl& url, bool newWindow);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (type == NavigationTypeLinkClicked && isMainFrame) {
            settlingRefusedLink = true;
            emit linkClicked(url, false);
            return false;
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

    // No engine windows: the request is answered by newWindowRequested, which knows the URL.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

EngineWebView::EngineWebView(QObject* parent) : WebView(parent) {
    m_view = new QWebEngineView();
    m_view->setObjectName(QStringLiteral("WebBrowser1"));
    m_page = new EnginePage(m_view);
    m_view->setPage(m_page);

    QWebEngineSettings* settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setDefaultTextEncoding(QStringLiteral("windows-1251"));

    // The program's own menu replaces the engine's.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { emit contextMenuRequested(m_view->mapToGlobal(pos)); });

    // Queued: the window navigates anew, which the engine would cancel together with the
    // refused link if it were started while the engine is still deciding.
    connect(m_page, &EnginePage::linkClicked, this, &WebView::beforeNavigate, Qt::QueuedConnection);
    connect(m_page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) {
                emit beforeNavigate(request.requestedUrl(), true);
            });
    connect(m_page, &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo& info) {
                // A written page starts as a data: URL but reports its end under the base URL, so
                // the start decides. It is not a navigation of the program and must not be
                // reported.
                if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
                    m_loadingWrittenPage = info.url().scheme() == QLatin1String("data");
                    return;
                }
                if (m_page->settlingRefusedLink) {
                    m_page->settlingRefusedLink = false;
                    startDeferredNavigation();
                    return;
                }
                const bool succeeded = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
                // The engine sometimes ends a blank page it has shown as failed, without an error,
                // and reports its success later as well: each navigation is reported once, at the
                // first end.
                const bool shown = info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
                                   info.errorCode() == 0 && info.url() == m_lastNavigation;
                if (!succeeded && !shown)
                    return;
                m_hasDocument = true;
                if (m_loadingWrittenPage || !m_navigationPending)
                    return;
                m_navigationPending = false;
                emit navigateComplete();
            });
}

EngineWebView::~EngineWebView() {
    if (m_view != nullptr && m_view->parent() == nullptr)
        delete m_view.data();
}

QWidget* EngineWebView::widget() {
    return m_view;
}

void EngineWebView::navigate(const QUrl& url) {
    // A navigation started while a refused link is still ending would end with it, unreported;
    // it waits for that end (or, should the engine not report one, a second).
    if (m_page->settlingRefusedLink) {
        m_deferredNavigation = url;
        QTimer::singleShot(1000, this, [this] {
            m_page->settlingRefusedLink = false;
            startDeferredNavigation();
        });
        return;
    }
    m_lastNavigation = url;
    m_navigationPending = true;
    m_page->setUrl(url);
}

void EngineWebView::startDeferredNavigation() {
    if (m_deferredNavigation.isEmpty())
        return;
    const QUrl url = m_deferredNavigation;
    m_deferredNavigation.clear();
    m_lastNavigation = url;
    m_navigationPending = true;
    m_page->setUrl(url);
}

void EngineWebView::writePage(std::string_view cp1251Page, const QUrl& baseUrl) {
    // The page replaces whatever was to be loaded; a navigation it cuts short is not reported.
    m_deferredNavigation.clear();
    m_navigationPending = false;
    m_page->setContent(QByteArray(cp1251Page.data(), static_cast<qsizetype>(cp1251Page.size())),
                       QStringLiteral("text/html;charset=windows-1251"), baseUrl);
}

QString EngineWebView::selectedText() const {
    return m_view->selectedText();
}

void EngineWebView::print() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(m_printer.get(), m_view->window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_view->print(m_printer.get());
}

}  // namespace ui

#include "EngineWebView.moc"
