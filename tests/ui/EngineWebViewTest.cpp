// The web view over the real engine on its own: what a page may read, printing, large pages and
// the update of the shown document in place.

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <mutex>

#include "store/Text.h"
#include "ui/platform/EngineProcess.h"
#include "ui/platform/EngineWebView.h"

namespace {

// In milliseconds, and an upper limit only: a wait ends as soon as its condition holds.
constexpr int EngineTimeout = 60000;

// Takes the conversion's success for granted, so pass only text that Windows-1251 can hold.
std::string cp(const char* utf8) {
    return store::fromUtf8(utf8).value();
}

// A page as the program writes one: its head with the style sheet, then `body`, all
// Windows-1251.
std::string page(const std::string& titleUtf8, const std::string& bodyUtf8) {
    // The parts are joined as UTF-8 and converted in one go, so callers pass title and body in
    // UTF-8. The stray angle brackets inside STYLE belong to the page as it is written. The title
    // matters to the tests: they recognize by it which page is shown.
    return cp(("<html>\r\n\r\n<head>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
               "charset=windows-1251\">\r\n<title>" +
               titleUtf8 +
               "</title>\r\n<STYLE><\r\na:link { color: blue; text-decoration:  none }\r\n"
               "a:active { color: #0099FF; text-decoration: none }\r\n"
               "a:visited { color: #0099FF; text-decoration: none }\r\n"
               "a:hover { color: #0000CC; text-decoration: underline }\r\n"
               "BODY {SCROLLBAR-ARROW-COLOR: #006400; SCROLLBAR-DARKSHADOW-COLOR: #000000; "
               "SCROLLBAR-BASE-COLOR: #ffffff}\r\n></STYLE>\r\n</head>\r\n\r\n<body>\r\n\r\n" +
               bodyUtf8 + "\r\n</body>\r\n\r\n</html>")
                  .c_str());
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The size is compared because a short write would leave a damaged picture or secret, and the
    // tests would then check something else.
    QCOMPARE(file.write(bytes), bytes.size());
}

// A 1x1 PNG.
QByteArray tinyPng() {
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The buffer writes straight into `bytes`, so the array holds the whole picture when save()
    // returns.
    image.save(&buffer, "PNG");
    return bytes;
}

// Needs the pdftotext program on the path; the dash sends the text to its standard output. If the
// program cannot be started or takes longer than 30 seconds, the result is an empty string.
QString pdfText(const QString& pdfFile) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdfFile, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString documentHtml(QWebEnginePage* page) {
    QString html;
    bool done = false;
    // The engine answers through this callback some time later. The function must not return
    // before that in the normal case, as the callback writes to its local variables.
    page->toHtml([&](const QString& text) {
        html = text;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, EngineTimeout))
        return QStringLiteral("(no answer from the engine)");
    return html;
}

// Works like documentHtml, but gives the text a reader would see, without markup.
QString plainText(QWebEnginePage* page) {
    QString text;
    bool done = false;
    page->toPlainText([&](const QString& t) {
        text = t;
        done = true;
    });
    // On a timeout a visible sentence is returned and not an empty string: one test expects an
    // empty page, and a silent engine must not pass for that.
    if (!QTest::qWaitFor([&] { return done; }, EngineTimeout))
        return QStringLiteral("(no answer from the engine)");
    return text;
}

// Records what the view reports for each request: the address and whether it was let through. The
// mutex guards the list, so it does not matter from which thread the view calls.
struct RequestLog {
    std::mutex mutex;
    std::vector<std::pair<QUrl, bool>> requests;

    void attach(ui::EngineWebView& view) {
        view.setRequestLog([this](const QUrl& url, bool allowed) {
            const std::lock_guard lock(mutex);
            requests.emplace_back(url, allowed);
        });
    }
    // File URLs the engine was let read outside `folder`.
    QStringList readOutside(const QString& folder) {
        // `folder` must be a canonical path without a slash at its end, because it is compared as
        // text with canonical paths.
        const std::lock_guard lock(mutex);
        QStringList outside;
        for (const auto& [url, allowed] : requests) {
            // Refused requests are left out, and so are data: addresses and the blank page, which
            // read no file.
            if (!allowed || url.scheme() == QLatin1String("data") ||
                url == QUrl(QStringLiteral("about:blank")))
                continue;
            // The canonical path resolves links and "..", so a detour out of the folder is seen.
            // For a file that does not exist it is empty, and such a request counts as outside.
            const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
            // The added slash keeps a neighbour apart: with the folder /t/program, the file
            // /t/program2/a is outside. An allowed address that is no local file counts as outside
            // too.
            if (!url.isLocalFile() || !path.startsWith(folder + QLatin1Char('/')))
                outside << url.toString();
        }
        return outside;
    }
    // Compares the whole address, so `wanted` must be written exactly as the engine asks for it.
    // Requests that were refused do not count.
    bool allowedRequest(const QUrl& wanted) {
        const std::lock_guard lock(mutex);
        for (const auto& [url, allowed] : requests)
            if (allowed && url == wanted)
                return true;
        return false;
    }
};

}  // namespace

class EngineWebViewTest final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;

    // Shows the view and writes `cp1251` for `folder`; returns when it has loaded.
    static void showPage(ui::EngineWebView& view, const std::string& cp1251, const QDir& folder) {
        // For pages that go through a load. A page written in place starts none, and the wait
        // below would run out.
        QSignalSpy loaded(view.view()->page(), &QWebEnginePage::loadFinished);
        // The slash at the end makes the address a folder. Without it, a relative address such as
        // pic.png would be looked up beside the folder and not in it.
        view.writePage(cp1251, QUrl::fromLocalFile(folder.absolutePath() + QLatin1Char('/')));
        QTRY_VERIFY_WITH_TIMEOUT(loaded.count() >= 1, EngineTimeout);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
    }

    // The engine starts before the window asks for anything: its first blank page is there as
    // soon as the window wants it, without a load of its own.
    void theFirstBlankPageIsTheOneLoadedAtCreation() {
        ui::EngineWebView view;
        // The load began in the constructor, but its end is reported from the event loop, so a spy
        // attached here still catches it.
        QSignalSpy loads(view.view()->page(), &QWebEnginePage::loadFinished);
        QSignalSpy completed(&view, &ui::WebView::navigateComplete);
        QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, EngineTimeout);
        QCOMPARE(completed.count(), 0);  // nobody asked yet

        view.navigate(QUrl(QStringLiteral("about:blank")));
        QTRY_COMPARE_WITH_TIMEOUT(completed.count(), 1, EngineTimeout);
        // Time for a second load or a second signal to show up; the counts after it must still be
        // 1.
        QTest::qWait(300);
        // The request was answered with the page already there: navigateComplete came, yet no
        // further load ended.
        QCOMPARE(loads.count(), 1);
        QCOMPARE(completed.count(), 1);
        QVERIFY(view.hasDocument());
        QCOMPARE(plainText(view.view()->page()), QString());

        // A later blank page is a navigation of its own again.
        view.navigate(QUrl(QStringLiteral("about:blank")));
        QTRY_COMPARE_WITH_TIMEOUT(completed.count(), 2, EngineTimeout);
        // This time both counts go from 1 to 2, as the page loaded at creation can serve one
        // request only.
        QCOMPARE(loads.count(), 2);
    }

    // Each row is one way a page could pull in something from elsewhere: frames, embedded objects,
    // a redirect, a picture, a style sheet and a web address. The placeholders are filled in by
    // the test, since the temporary folder is not known here.
    void aPageReadsNothingOutsideItsFolder_data() {
        QTest::addColumn<QString>("markup");
        // {secret} is a file beside the folder, {passwd} the system's.
        QTest::newRow("iframe") << "<iframe src=\"{secret}\"></iframe><iframe src=\"{passwd}\">";
        QTest::newRow("object") << "<object data=\"{secret}\" type=\"text/plain\"></object>";
        QTest::newRow("embed") << "<embed src=\"{secret}\" type=\"text/plain\">";
        // The word after the tag has a purpose: it must still be in the printed page, which shows
        // that the redirect did not replace it.
        QTest::newRow("meta refresh")
            << "<meta http-equiv=refresh content=\"0;url={secret}\">Обновление";
        QTest::newRow("meta refresh to passwd")
            << "<meta http-equiv=\"refresh\" content=\"0;url={passwd}\">Обновление";
        QTest::newRow("image beside the folder") << "<img src=\"../secret.png\">";
        QTest::newRow("style sheet beside the folder")
            << "<link rel=\"stylesheet\" href=\"../secret.css\">";
        // The address is on the machine itself, so the row needs no network.
        QTest::newRow("a web address") << "<img src=\"http://127.0.0.1:9/x.png\">";
    }

    void aPageReadsNothingOutsideItsFolder() {
        QFETCH(QString, markup);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // The page's folder is one level below the temporary root, and the secret files lie in the
        // root. That makes "../secret.png" a real file which a page could get at.
        QDir(root.path()).mkdir(QStringLiteral("program"));
        const QDir folder(root.filePath(QStringLiteral("program")));
        const QString secret = root.filePath(QStringLiteral("secret.txt"));
        writeFile(secret, "SECRETWORD\n");
        writeFile(root.filePath(QStringLiteral("secret.png")), tinyPng());
        writeFile(root.filePath(QStringLiteral("secret.css")), "body { color: red }");
        writeFile(folder.filePath(QStringLiteral("inside.png")), tinyPng());
        markup.replace(QStringLiteral("{secret}"), QUrl::fromLocalFile(secret).toString());
        markup.replace(QStringLiteral("{passwd}"), QStringLiteral("file:///etc/passwd"));
        // The folder's own picture and a data: picture are let through.
        const QString allowedParts =
            QStringLiteral("<img src=\"inside.png\"><img src=\"data:image/png;base64,") +
            QString::fromLatin1(tinyPng().toBase64()) + QStringLiteral("\">");

        ui::EngineWebView view;
        RequestLog log;
        // Attached before the page is written, so that its first requests are recorded as well.
        log.attach(view);
        view.view()->resize(600, 400);
        view.view()->show();
        // The allowed pictures stand before the row's markup. The first row leaves its last iframe
        // open, and pictures after it would be taken as the frame's content and not be requested.
        showPage(view, page("Страница", (allowedParts + markup).toStdString()), folder);
        // Time for a refresh, a frame or an object to do its worst.
        QTest::qWait(1500);

        // Comparing with an empty list, and not just testing for emptiness, prints the addresses
        // when the check fails.
        QCOMPARE(log.readOutside(QFileInfo(folder.absolutePath()).canonicalFilePath()),
                 QStringList());
        // The counterpart to the check above: a view that refused every request would pass that
        // one but fail here.
        QVERIFY(log.allowedRequest(QUrl::fromLocalFile(folder.filePath("inside.png"))));
        QCOMPARE(view.view()->title(), QStringLiteral("Страница"));
        QVERIFY(!plainText(view.view()->page()).contains(QStringLiteral("SECRETWORD")));
        // The first line of /etc/passwd on a usual system begins with this word.
        QVERIFY(!plainText(view.view()->page()).contains(QStringLiteral("root:")));
        // What is printed holds the frames and objects too: none shows the file.
        const QString pdf = root.filePath(QStringLiteral("page.pdf"));
        QSignalSpy printed(&view, &ui::EngineWebView::printFinished);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        view.printOn(printer);
        // Printing goes on after printOn has returned, so the file is read only once the signal
        // has come.
        QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, EngineTimeout);
        const QString text = pdfText(pdf);
        // For the two refresh rows the word must be in the print; rows without "refresh" in their
        // markup pass by the second half.
        QVERIFY(text.contains(QStringLiteral("Обновление")) || !markup.contains("refresh"));
        QVERIFY(!text.contains(QStringLiteral("SECRETWORD")));
        QVERIFY(!text.contains(QStringLiteral("root:")));
    }

    // Find in page: the engine's count and active match, forward and backward, and none.
    void findCountsTheMatches() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        ui::EngineWebView view;
        view.view()->resize(800, 600);
        view.view()->show();
        showPage(view, page("ИВАН", "<p>Иван, Ивана, Ивану; и снова иван.</p>"),
                 QDir(folder.path()));
        QSignalSpy found(&view, &ui::WebView::findFinished);
        // The signal's first argument is the number of the active match, counted from 1, the
        // second the number of matches.
        const auto last = [&found] {
            return std::pair(found.last().at(0).toInt(), found.last().at(1).toInt());
        };
        view.find(QStringLiteral("иван"), false);
        QTRY_COMPARE_WITH_TIMEOUT(found.count(), 1, EngineTimeout);
        // Иван, Ивана, Ивану and иван make four: case is ignored and a match may be part of a
        // longer word. The ИВАН of the title is not counted.
        QCOMPARE(last(), std::pair(1, 4));
        view.find(QStringLiteral("иван"), false);
        QTRY_COMPARE_WITH_TIMEOUT(found.count(), 2, EngineTimeout);
        QCOMPARE(last(), std::pair(2, 4));
        view.find(QStringLiteral("иван"), true);
        QTRY_COMPARE_WITH_TIMEOUT(found.count(), 3, EngineTimeout);
        // The backward search steps from match 2 to match 1.
        QCOMPARE(last(), std::pair(1, 4));
        view.find(QStringLiteral("пётр"), false);
        QTRY_COMPARE_WITH_TIMEOUT(found.count(), 4, EngineTimeout);
        // Only the count is compared; which match is active when there is none is left open.
        QCOMPARE(last().second, 0);
    }

    void printingKeepsTheTextAsText() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        std::string body;
        for (int i = 0; i < 12; ++i)
            body += "<p>Значение имени Иван: благодать Божия, милость Божия. Перелистник.</p>";
        ui::EngineWebView view;
        view.view()->resize(800, 600);
        view.view()->show();
        showPage(view, page("ИВАН", "<p align=\"center\"><b>ИВАН</b></p>" + body),
                 QDir(folder.path()));

        const QString pdf = folder.filePath(QStringLiteral("ИВАН.pdf"));
        QSignalSpy printed(&view, &ui::EngineWebView::printFinished);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        view.printOn(printer);
        QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, EngineTimeout);
        // The signal's argument tells whether printing succeeded.
        QCOMPARE(printed.front().front().toBool(), true);

        QVERIFY(QFileInfo(pdf).size() > 0);
        // The limit is 307200 bytes. Together with the text search below it shows that the letters
        // went into the PDF as text: a page drawn as a picture would give pdftotext nothing to
        // find.
        QVERIFY2(QFileInfo(pdf).size() < 300 * 1024,
                 qPrintable(QString::number(QFileInfo(pdf).size())));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Перелистник")), qPrintable(text.left(200)));
        QVERIFY(text.contains(QStringLiteral("ИВАН")));
    }

    void aLargePageIsShown() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        writeFile(folder.filePath(QStringLiteral("pic.png")), tinyPng());
        // The picture has a relative address, used at the end to see which folder the large page
        // was loaded for.
        std::string body = "<img src=\"pic.png\">";
        const std::string paragraph =
            "<p>Длинное значение имени, повторенное много раз, чтобы страница стала "
            "большой.</p>\r\n";
        while (body.size() < 5u * 1024 * 1024)  // in UTF-8; about half of it in Windows-1251
            body += paragraph + paragraph;
        // A word that occurs once, at the very end: when it shows, the whole page has arrived.
        body += "<p>Последнеслово</p>";
        const std::string text = page("БОЛЬШАЯ", body);
        // Makes sure the converted page is past 2 MB (2097152 bytes), the size above which Qt's
        // plain setContent does not show a page. A shorter one would not test the route for large
        // pages.
        QVERIFY(text.size() > 2u * 1024 * 1024);

        ui::EngineWebView view;
        RequestLog log;
        log.attach(view);
        view.view()->resize(800, 600);
        view.view()->show();
        view.writePage(text, QUrl::fromLocalFile(folder.path() + QLatin1Char('/')));
        // The title stands in the head and can arrive long before the rest, so the end of the text
        // is awaited separately.
        QTRY_COMPARE_WITH_TIMEOUT(view.view()->title(), QStringLiteral("БОЛЬШАЯ"), EngineTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(
            plainText(view.view()->page()).endsWith(QStringLiteral("Последнеслово")),
            EngineTimeout);
        // Relative addresses still point into the folder the page was written for.
        QTRY_VERIFY_WITH_TIMEOUT(
            log.allowedRequest(QUrl::fromLocalFile(folder.filePath("pic.png"))), EngineTimeout);

        // A small page after it shows as well.
        view.writePage(page("МАЛАЯ", "<p>Мало</p>"),
                       QUrl::fromLocalFile(folder.path() + QLatin1Char('/')));
        QTRY_COMPARE_WITH_TIMEOUT(view.view()->title(), QStringLiteral("МАЛАЯ"), EngineTimeout);
    }

    void aWrittenPageReplacesTheDocumentInPlace() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QUrl base = QUrl::fromLocalFile(folder.path() + QLatin1Char('/'));
        // 200 paragraphs make the page much taller than the view's 400 pixels; otherwise it could
        // not be scrolled.
        std::string longBody;
        for (int i = 0; i < 200; ++i)
            longBody += "<p>Строка текста</p>";
        const std::string first = page("АВГУСТ", "<p>Август</p>" + longBody);
        // This page holds things that an update in place could treat differently from a load: a
        // second body tag with an attribute inside the body that page() writes, and a noscript
        // part.
        const std::string second =
            page("ИВАН", "<body bgcolor=\"#ffffee\"><p>Сравните с именем <a href=\"" +
                             folder.path().toStdString() + "/АВГУСТ.htm\">Август</a>.</p>" +
                             longBody + "<noscript>без сценариев</noscript>");

        ui::EngineWebView view;
        view.view()->resize(600, 400);
        view.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.view()));
        showPage(view, first, QDir(folder.path()));
        QCOMPARE(view.lastPageRoute(), ui::EngineWebView::PageRoute::Content);

        // Scrolled down, then the next page: the same document, at the top.
        bool scrolled = false;
        // The script runs in a world apart from the page's own scripts. Its last value, true, is
        // what the callback receives.
        view.view()->page()->runJavaScript(QStringLiteral("window.scrollTo(0, 2000); true"),
                                           QWebEngineScript::ApplicationWorld,
                                           [&](const QVariant&) { scrolled = true; });
        // The script's answer and the new scroll position reach the view separately, so both are
        // awaited.
        QTRY_VERIFY_WITH_TIMEOUT(scrolled && view.view()->page()->scrollPosition().y() > 100,
                                 EngineTimeout);
        // Attached after the first page has loaded, so it counts only a load caused by the second
        // one.
        QSignalSpy loads(view.view()->page(), &QWebEnginePage::loadStarted);
        view.writePage(second, base);
        // The route is already settled when writePage returns; the new content shows only later,
        // which is why the title is polled.
        QCOMPARE(view.lastPageRoute(), ui::EngineWebView::PageRoute::InPlace);
        QTRY_COMPARE_WITH_TIMEOUT(view.view()->title(), QStringLiteral("ИВАН"), EngineTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(view.view()->page()->scrollPosition().y(), 0.0, EngineTimeout);
        QCOMPARE(loads.count(), 0);

        // The document is the one a full load of the same page gives.
        ui::EngineWebView fresh;
        // A new view has no page to update in place, so it loads the same text whole and serves as
        // the model for the comparison.
        fresh.view()->resize(600, 400);
        fresh.view()->show();
        showPage(fresh, second, QDir(folder.path()));
        QCOMPARE(documentHtml(view.view()->page()), documentHtml(fresh.view()->page()));

        // Its links still reach the window and are not followed.
        QSignalSpy clicked(&view, &ui::WebView::beforeNavigate);
        QWidget* surface = view.view()->focusProxy();
        QVERIFY(surface != nullptr);
        surface->setFocus();
        QTest::keyClick(surface, Qt::Key_Tab);
        QTest::keyClick(surface, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 1, EngineTimeout);
        // fileName() gives the decoded name, so the Cyrillic letters can be compared although the
        // address may carry them encoded.
        QCOMPARE(clicked.front().front().toUrl().fileName(), QStringLiteral("АВГУСТ.htm"));
        // Time for a navigation that must not happen; the title then still has to be that of the
        // written page.
        QTest::qWait(300);
        QCOMPARE(view.view()->title(), QStringLiteral("ИВАН"));

        // After the blank page of a link, the page loads whole again.
        QSignalSpy completed(&view, &ui::WebView::navigateComplete);
        view.navigate(QUrl(QStringLiteral("about:blank")));
        QTRY_COMPARE_WITH_TIMEOUT(completed.count(), 1, EngineTimeout);
        view.writePage(first, base);
        // Although a page was updated in place before, the blank page in between leaves no written
        // document to update, so the route is Content again.
        QCOMPARE(view.lastPageRoute(), ui::EngineWebView::PageRoute::Content);
        QTRY_COMPARE_WITH_TIMEOUT(view.view()->title(), QStringLiteral("АВГУСТ"), EngineTimeout);
    }
};

int main(int argc, char** argv) {
    // Must run before the application object is made, which is why QTEST_MAIN is not used here.
    ui::prepareEngineProcess();
    QApplication app(argc, argv);
    EngineWebViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EngineWebViewTest.moc"
