#include "ui/platform/EngineWebView.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEngineFindTextResult>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "store/Text.h"
#include "ui/platform/EngineProcess.h"

namespace ui {

namespace {

// setContent() hands the page to the engine as a data: URL, which may not exceed 2 MB; every
// byte outside ASCII takes three in it. Larger pages are loaded from a file.
constexpr qsizetype LargestContentPage = 512 * 1024;
// The page text crosses to the engine as one script argument when updated in place; beyond this
// a full load of the file is as quick.
constexpr qsizetype LargestInPlacePage = 4 * 1024 * 1024;
// Without an end of the refused link the deferred navigation starts after this long.
constexpr int RefusedLinkWait = 1000;

const QUrl& blankPage() {
    static const QUrl url(QStringLiteral("about:blank"));
    return url;
}

}  // namespace

// Lets a page read nothing but the files of its own folder and data: images.
class PageRequestGuard final : public QWebEngineUrlRequestInterceptor {
public:
    // `folder` is the folder the page was written for; `pageFile` the file a large page is
    // loaded from (outside that folder).
    void setAllowed(const QString& folder, const QString& pageFile) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        QMutexLocker lock(&m_mutex);
        m_folder = canonical.isEmpty() ? QString() : canonical + QLatin1Char('/');
        m_pageFile = pageFile;
    }
    void setLog(EngineWebView::RequestLog log) {
        QMutexLocker lock(&m_mutex);
        m_log = std::move(log);
    }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        QMutexLocker lock(&m_mutex);
        const bool allowed = allows(url, info.resourceType());
        if (!allowed)
            info.block(true);
        if (m_log)
            m_log(url, allowed);
    }

private:
    bool allows(const QUrl& url, QWebEngineUrlRequestInfo::ResourceType type) const {
        using Info = QWebEngineUrlRequestInfo;
        const QString scheme = url.scheme();
        if (scheme == QLatin1String("about"))
            return type == Info::ResourceTypeMainFrame && url == blankPage();
        if (scheme == QLatin1String("data"))
            return type == Info::ResourceTypeMainFrame || type == Info::ResourceTypeImage;
        if (scheme != QLatin1String("file"))
            return false;
        const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
        if (path.isEmpty())
            return false;
        if (type == Info::ResourceTypeMainFrame)
            return !m_pageFile.isEmpty() && path == QFileInfo(m_pageFile).canonicalFilePath();
        const bool pageMaterial = type == Info::ResourceTypeImage ||
                                  type == Info::ResourceTypeStylesheet ||
                                  type == Info::ResourceTypeFontResource;
        return pageMaterial && !m_folder.isEmpty() && path.startsWith(m_folder);
    }

    mutable QMutex m_mutex;
    QString m_folder;
    QString m_pageFile;
    EngineWebView::RequestLog m_log;
};

// Hands every clicked link to the window instead of following it, and lets the engine go only
// where the program sends it.
class EnginePage final : public QWebEnginePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EnginePage)

public:
    using QWebEnginePage::QWebEnginePage;

    // A refused link still ends its load (as stopped) a moment later.
    bool settlingRefusedLink = false;
    // The main-frame loads the program has asked for.
    QUrl expectedUrl;
    bool expectingContent = false;

signals:
    void linkClicked(const QUrl& url, bool newWindow);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (!isMainFrame)
            return false;
        if (type == NavigationTypeLinkClicked) {
            settlingRefusedLink = true;
            emit linkClicked(url, false);
            return false;
        }
        // Redirects, refreshes, form posts, history moves: none is the program's.
        if (type != NavigationTypeTyped && type != NavigationTypeOther)
            return false;
        if (url.scheme() == QLatin1String("data"))
            return expectingContent;
        return !expectedUrl.isEmpty() && url == expectedUrl;
    }

    // No engine windows: the request is answered by newWindowRequested, which knows the URL.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

EngineWebView::EngineWebView(QObject* parent)
    : WebView(parent), m_guard(std::make_unique<PageRequestGuard>()) {
    chooseEngineDrawing();
    m_view = new QWebEngineView();
    m_view->setObjectName(QStringLiteral("WebBrowser1"));
    m_page = new EnginePage(m_view);
    m_page->setUrlRequestInterceptor(m_guard.get());
    m_view->setPage(m_page);

    QWebEngineSettings* settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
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
    connect(m_page, &QWebEnginePage::loadingChanged, this, &EngineWebView::onLoadingChanged);
    connect(m_page, &QWebEnginePage::pdfPrintingFinished, this,
            [this](const QString&, bool succeeded) { emit printFinished(succeeded); });
    startWarmUp();
}

void EngineWebView::startWarmUp() {
    // The engine's helper process for local pages takes longer to start than the name table and
    // the windows take to load: it starts now, on an empty local page, which then serves as the
    // window's first blank page.
    const QUrl local(QStringLiteral("file:///"));
    beginStep(Step::Kind::Navigation, local);
    m_step.reportWanted = false;
    m_step.started = true;
    m_page->expectedUrl.clear();
    m_page->expectingContent = true;
    m_page->setContent(QByteArray(), QStringLiteral("text/html;charset=windows-1251"), local);
}

EngineWebView::~EngineWebView() {
    m_page->setUrlRequestInterceptor(nullptr);
    if (m_view != nullptr && m_view->parent() == nullptr)
        delete m_view.data();
}

QWidget* EngineWebView::widget() {
    return m_view;
}

void EngineWebView::setRequestLog(RequestLog log) {
    m_guard->setLog(std::move(log));
}

quint64 EngineWebView::beginStep(Step::Kind kind, const QUrl& url) {
    m_step = Step{};
    m_step.kind = kind;
    m_step.number = ++m_lastNumber;
    m_step.url = url;
    return m_step.number;
}

void EngineWebView::navigate(const QUrl& url) {
    m_inPlaceBase.clear();
    if (!m_step.reportWanted && url == blankPage() && !m_page->settlingRefusedLink) {
        // The empty page of the start is this blank page: the view shows nothing yet either way,
        // and the first article need not wait for the empty page to finish loading.
        const quint64 number = beginStep(Step::Kind::None, url);
        QTimer::singleShot(0, this, [this, number] {
            if (m_step.number == number)
                emit navigateComplete();
        });
        return;
    }
    const quint64 number = beginStep(Step::Kind::Navigation, url);
    // A navigation started while a refused link is still ending would end with it, unreported;
    // it waits for that end (or, should the engine not report one, a while).
    if (m_page->settlingRefusedLink) {
        QTimer::singleShot(RefusedLinkWait, this, [this, number] {
            if (m_step.number != number || m_step.started)
                return;
            m_page->settlingRefusedLink = false;
            startNavigation(number);
        });
        return;
    }
    startNavigation(number);
}

void EngineWebView::startNavigation(quint64 number) {
    if (m_step.number != number || m_step.kind != Step::Kind::Navigation || m_step.started)
        return;
    m_step.started = true;
    m_page->expectedUrl = m_step.url;
    m_page->expectingContent = false;
    m_page->setUrl(m_step.url);
}

void EngineWebView::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
    // A written page reports its end under its base URL (or its file), a navigation under its own.
    const bool ofStep = m_step.started && !m_step.finished && info.url() == m_step.url;
    if (m_page->settlingRefusedLink && !ofStep) {
        // The refused link has ended: a navigation that waited for it may start now.
        m_page->settlingRefusedLink = false;
        startNavigation(m_step.number);
        return;
    }
    if (ofStep && m_step.kind == Step::Kind::Navigation &&
        info.status() == QWebEngineLoadingInfo::LoadStoppedStatus && m_step.restarts < 2) {
        // Something cut the program's own navigation short: it starts again, or it would never
        // be reported and the article never shown.
        ++m_step.restarts;
        m_page->setUrl(m_step.url);
        return;
    }
    const bool succeeded = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
    // The engine sometimes ends a blank page it has shown as failed, without an error, and
    // reports its success later as well: each navigation is reported once, at the first end.
    const bool shown = info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
                       info.errorCode() == 0 && m_step.kind == Step::Kind::Navigation &&
                       info.url() == m_step.url;
    if (!succeeded && !shown)
        return;
    m_hasDocument = true;
    if (!ofStep)
        return;
    m_step.finished = true;
    if (m_step.kind == Step::Kind::WrittenPage) {
        if (m_lastRoute == PageRoute::Content)
            m_inPlaceBase = m_step.url;
        return;
    }
    if (m_step.reportWanted)
        emit navigateComplete();
}

void EngineWebView::writePage(std::string_view cp1251Page, const QUrl& baseUrl) {
    // The page replaces whatever was to be loaded; a navigation it cuts short is not reported.
    const bool documentReady = !m_inPlaceBase.isEmpty() && m_inPlaceBase == baseUrl &&
                               (m_step.kind != Step::Kind::Navigation || m_step.finished);
    if (documentReady && replaceInPlace(cp1251Page, baseUrl))
        return;
    loadWrittenPage(QByteArray(cp1251Page.data(), static_cast<qsizetype>(cp1251Page.size())),
                    baseUrl);
}

void EngineWebView::loadWrittenPage(const QByteArray& page, const QUrl& baseUrl) {
    m_inPlaceBase.clear();
    beginStep(Step::Kind::WrittenPage, baseUrl);
    m_step.started = true;
    m_page->settlingRefusedLink = false;
    if (page.size() <= LargestContentPage) {
        m_guard->setAllowed(baseUrl.toLocalFile(), QString());
        m_lastRoute = PageRoute::Content;
        m_page->expectedUrl.clear();
        m_page->expectingContent = true;
        m_page->setContent(page, QStringLiteral("text/html;charset=windows-1251"), baseUrl);
        return;
    }
    // A large page goes through a file of its own; the base element in front keeps its links
    // and pictures relative to the folder it was written for, as setContent's base URL does.
    if (!m_pageFolder)
        m_pageFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                       QStringLiteral("/narekon-page-XXXXXX"));
    const QString previous = m_pageFile;
    m_pageFile = m_pageFolder->filePath(QStringLiteral("page-%1.htm").arg(++m_pageFileNumber));
    QFile file(m_pageFile);
    const QByteArray base = QByteArrayLiteral("<base href=\"") +
                            baseUrl.toString(QUrl::FullyEncoded).toHtmlEscaped().toUtf8() +
                            QByteArrayLiteral("\">");
    const bool written = m_pageFolder->isValid() && file.open(QIODevice::WriteOnly) &&
                         file.write(base) == base.size() && file.write(page) == page.size() &&
                         file.flush();
    file.close();
    if (!previous.isEmpty())
        QFile::remove(previous);
    if (!written) {
        qWarning("The page could not be written to %s", qPrintable(m_pageFile));
        return;
    }
    m_guard->setAllowed(baseUrl.toLocalFile(), m_pageFile);
    m_lastRoute = PageRoute::File;
    const QUrl url = QUrl::fromLocalFile(m_pageFile);
    m_step.url = url;
    m_page->expectedUrl = url;
    m_page->expectingContent = false;
    m_page->setUrl(url);
}

bool EngineWebView::replaceInPlace(std::string_view cp1251Page, const QUrl& baseUrl) {
    if (static_cast<qsizetype>(cp1251Page.size()) > LargestInPlacePage)
        return false;
    const quint64 number = beginStep(Step::Kind::WrittenPage, baseUrl);
    m_step.started = true;
    m_step.finished = true;
    m_lastRoute = PageRoute::InPlace;
    const QString text = QString::fromStdU16String(store::toUtf16(cp1251Page));
    const QByteArray argument = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // Runs in the program's own script world: the page's scripts stay off. The parsed page takes
    // the place of the whole document element, head and body alike, as a new load would.
    const QString script = QStringLiteral(
                               "(function (text) {"
                               "  var parsed = new DOMParser().parseFromString(text, 'text/html');"
                               "  var root = document.adoptNode(parsed.documentElement);"
                               "  document.replaceChild(root, document.documentElement);"
                               "  window.scrollTo(0, 0);"
                               "  return true;"
                               "})(") +
                           QString::fromUtf8(argument) + QStringLiteral("[0])");
    const QByteArray page(cp1251Page.data(), static_cast<qsizetype>(cp1251Page.size()));
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [this, number, page, baseUrl](const QVariant& result) {
                              if (result.toBool() || m_step.number != number)
                                  return;
                              // The document could not take it: the page loads whole.
                              loadWrittenPage(page, baseUrl);
                          });
    return true;
}

QString EngineWebView::selectedText() const {
    return m_view->selectedText();
}

void EngineWebView::find(const QString& text, bool backward) {
    const QWebEnginePage::FindFlags flags =
        backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags();
    m_view->page()->findText(
        text, flags, [self = QPointer<EngineWebView>(this)](const QWebEngineFindTextResult& r) {
            if (self)
                emit self->findFinished(r.activeMatch(), r.numberOfMatches());
        });
}

void EngineWebView::print() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(m_printer.get(), m_view->window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    printOn(*m_printer);
}

void EngineWebView::printOn(QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QPageRanges ranges = printer.pageRanges();
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        m_page->printToPdf(printer.outputFileName(), layout, ranges);
        return;
    }
    const QString printerName = printer.printerName();
    const int copies = printer.copyCount();
    m_page->printToPdf([this, printerName, copies](
                           const QByteArray& pdf) { printPdfOnSpooler(pdf, printerName, copies); },
                       layout, ranges);
}

void EngineWebView::printPdfOnSpooler(const QByteArray& pdf, const QString& printerName,
                                      int copies) {
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (pdf.isEmpty() || lp.isEmpty()) {
        emit printFinished(false);
        return;
    }
    auto* spooler = new QProcess(this);
    QStringList arguments;
    if (!printerName.isEmpty())
        arguments << QStringLiteral("-d") << printerName;
    arguments << QStringLiteral("-n") << QString::number(std::max(1, copies))
              << QStringLiteral("-");
    connect(spooler, &QProcess::finished, this, [this, spooler](int code, QProcess::ExitStatus st) {
        emit printFinished(st == QProcess::NormalExit && code == 0);
        spooler->deleteLater();
    });
    connect(spooler, &QProcess::errorOccurred, this, [this, spooler](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        emit printFinished(false);
        spooler->deleteLater();
    });
    spooler->start(lp, arguments);
    spooler->write(pdf);
    spooler->closeWriteChannel();
}

}  // namespace ui

#include "EngineWebView.moc"
