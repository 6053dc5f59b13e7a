// The pieces under the windows: the progress pointer, the name field, the sorted name list, what
// of a clicked link goes to the shell, the web engine's flags.
#include <QBitmap>
#include <QImage>
#include <QTest>

#include "Fixture.h"
#include "ui/platform/EngineProcess.h"
#include "ui/platform/ProgressPointer.h"
#include "ui/platform/Shell.h"
#include "ui/widgets/FieldValidator.h"
#include "ui/widgets/NameListModel.h"

using namespace uitest;

namespace {

bool white(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) > 127;
}

// One row of a picture as "w" and "b".
QString row(const QImage& image, int y) {
    QString text;
    for (int x = 0; x < image.width(); ++x)
        text += white(image, x, y) ? QLatin1Char('w') : QLatin1Char('b');
    return text;
}

}  // namespace

class PlatformTest final : public QObject {
    Q_OBJECT

private slots:
    // The engine refuses to start without its zygote while the sandbox is on.
    void engineFlags_data() {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<bool>("sandboxDisabled");
        QTest::addColumn<QByteArray>("flags");
        QTest::newRow("sandbox on") << QByteArray() << false << QByteArray("--disable-gpu");
        QTest::newRow("sandbox off")
            << QByteArray() << true << QByteArray("--disable-gpu --no-zygote");
        QTest::newRow("the user's flags kept") << QByteArray("  --lang=ru   --disable-gpu ")
                                               << false << QByteArray("--lang=ru --disable-gpu");
        QTest::newRow("sandbox off by the user's flag")
            << QByteArray("--no-sandbox") << false
            << QByteArray("--no-sandbox --disable-gpu --no-zygote");
        QTest::newRow("nothing twice")
            << QByteArray("--no-zygote") << true << QByteArray("--no-zygote --disable-gpu");
    }
    void engineFlags() {
        QFETCH(QByteArray, user);
        QFETCH(bool, sandboxDisabled);
        QFETCH(QByteArray, flags);
        QCOMPARE(ui::engineFlags(user, sandboxDisabled), flags);
    }

    void progressPointerPictures_data() {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("done");  // black columns of the bar from column 1

        QTest::newRow("0%") << 0 << 100 << 0 << 0;
        QTest::newRow("50%") << 0 << 100 << 50 << 15;
        QTest::newRow("10% of 30 pixels") << 0 << 10 << 1 << 3;
        QTest::newRow("100%") << 0 << 100 << 100 << 30;
        QTest::newRow("past the end") << 0 << 10 << 12 << 30;
        QTest::newRow("low above position") << 5 << 10 << 1 << 0;
    }

    void progressPointerPictures() {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, position);
        QFETCH(int, done);
        const ui::PointerImages images = ui::drawProgressPointer(low, high, position);
        const QImage mask = images.mask.toImage();
        const QImage colour = images.colour.toImage();
        QCOMPARE(mask.size(), QSize(32, 32));
        QCOMPARE(colour.size(), QSize(32, 32));

        const QString whiteRow(32, QLatin1Char('w'));
        // The outline of the band is white in both pictures.
        for (int y : {24, 31}) {
            QCOMPARE(row(mask, y), whiteRow);
            QCOMPARE(row(colour, y), whiteRow);
        }
        // Inside the band: the mask black, the colour black for the done share, white after it.
        const QString maskBand =
            QStringLiteral("w") + QString(30, QLatin1Char('b')) + QStringLiteral("w");
        const QString colourBand = QStringLiteral("w") + QString(done, QLatin1Char('b')) +
                                   QString(30 - done, QLatin1Char('w')) + QStringLiteral("w");
        for (int y = 25; y <= 30; ++y) {
            QCOMPARE(row(mask, y), maskBand);
            QCOMPARE(row(colour, y), colourBand);
        }
        // Above the band the mask is white; the colour is black but for the digits from row 8.
        int textPixels = 0;
        int top = 32;
        for (int y = 0; y < 24; ++y) {
            QCOMPARE(row(mask, y), whiteRow);
            for (int x = 0; x < 32; ++x) {
                if (white(colour, x, y)) {
                    ++textPixels;
                    top = std::min(top, y);
                }
            }
        }
        QVERIFY(textPixels > 10);
        QVERIFY(top >= 8);
    }

    void progressPointerShowsItsPercentage() {
        // Different percentages draw different digits; the same draws the same.
        const QImage a = ui::drawProgressPointer(0, 100, 10).colour.toImage();
        const QImage b = ui::drawProgressPointer(0, 100, 90).colour.toImage();
        const QImage c = ui::drawProgressPointer(0, 10, 1).colour.toImage();
        QVERIFY(a.copy(0, 0, 32, 24) != b.copy(0, 0, 32, 24));
        QCOMPARE(a.copy(0, 0, 32, 24), c.copy(0, 0, 32, 24));
    }

    void progressPointerCursor() {
        const QCursor cursor = ui::ProgressPointer(0, 100, 50);
        QCOMPARE(cursor.hotSpot(), QPoint(0, 0));
        const QImage bitmap = cursor.bitmap().toImage();
        const QImage mask = cursor.mask().toImage();
        // Qt's sense: mask black is opaque; bitmap black is black.
        QVERIFY(white(mask, 16, 2));   // transparent above the digits
        QVERIFY(!white(mask, 5, 27));  // the done part: opaque black
        QVERIFY(!white(bitmap, 5, 27));
        QVERIFY(!white(mask, 25, 27));  // the rest: opaque white
        QVERIFY(white(bitmap, 25, 27));
        QVERIFY(!white(mask, 0, 27));  // the outline shows
    }

    void nameField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("shown");

        QTest::newRow("Cyrillic to upper case") << "анна" << true << "АННА";
        QTest::newRow("ё to Ё") << "алёна" << true << "АЛЁНА";
        QTest::newRow("Latin to upper case") << "anna-maria" << true << "ANNA-MARIA";
        QTest::newRow("blanks stay") << " ив " << true << " ИВ ";
        // A change is never refused: what the rule leaves out is dropped, the rest goes in.
        QTest::newRow("a digit is dropped") << "ан1" << true << "АН";
        QTest::newRow("no Windows-1251 code") << "ἀννα" << true << "";
    }

    void nameField() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        ui::NameValidator validator;
        int pos = 0;
        const QValidator::State state = validator.validate(typed, pos);
        QCOMPARE(state == QValidator::Acceptable, accepted);
        if (accepted)
            QTEST(typed, "shown");
    }

    void linksForTheShell_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opened");  // empty: not opened

        const QString help = "file:///opt/Нарекон/Help/";
        QTest::newRow("web") << "https://example.org/a?b=c#d"
                             << "https://example.org/a?b=c#d";
        QTest::newRow("plain web") << "http://example.org/"
                                   << "http://example.org/";
        QTest::newRow("web without a host") << "http:///etc/passwd"
                                            << "";
        QTest::newRow("mail") << "mailto:a@b.ru"
                              << "mailto:a@b.ru";
        QTest::newRow("mail fields kept") << "mailto:a@b.ru?subject=%D0%98%D0%BC%D0%B5%D0%BD%D0%B0&"
                                             "body=x%20y&CC=c@d.ru&bcc=e@f.ru"
                                          << "mailto:a@b.ru?subject=%D0%98%D0%BC%D0%B5%D0%BD%D0%B0&"
                                             "body=x%20y&CC=c@d.ru&bcc=e@f.ru";
        QTest::newRow("mail attachment dropped")
            << "mailto:a@b.ru?attach=/etc/passwd&subject=s&attachment=%2Fetc%2Fshadow"
            << "mailto:a@b.ru?subject=s";
        QTest::newRow("mail with only an attachment") << "mailto:a@b.ru?attach=/etc/passwd"
                                                      << "mailto:a@b.ru";
        QTest::newRow("help page") << help + "Imena.htm" << help + "Imena.htm";
        QTest::newRow("help page with a part") << help + "Ts.htm#two" << help + "Ts.htm#two";
        QTest::newRow("page the program wrote into help")
            << help + "site/index.htm" << help + "site/index.htm";
        QTest::newRow("out of help by dots") << help + "../../../etc/hostname"
                                             << "";
        QTest::newRow("the help folder itself") << help << "";
        QTest::newRow("beside help") << "file:///opt/Нарекон/Help2/x.htm"
                                     << "";
        QTest::newRow("system file") << "file:///etc/passwd"
                                     << "";
        QTest::newRow("program") << "file:///usr/bin/xterm"
                                 << "";
        QTest::newRow("desktop entry") << "file:///usr/share/applications/xterm.desktop"
                                       << "";
        QTest::newRow("file on another host") << "file://server/opt/Нарекон/Help/Imena.htm"
                                              << "";
        QTest::newRow("windows share") << "smb://server/share"
                                       << "";
        QTest::newRow("ssh") << "ssh://root@server"
                             << "";
        QTest::newRow("script") << "javascript:alert(1)"
                                << "";
        QTest::newRow("data") << "data:text/html,<b>x</b>"
                              << "";
        QTest::newRow("about") << "about:blank"
                               << "";
        QTest::newRow("no scheme") << "Help/Imena.htm"
                                   << "";
    }

    void linksForTheShell() {
        QFETCH(QString, link);
        QFETCH(QString, opened);
        const std::optional<QUrl> target =
            ui::shellTarget(QUrl(link), QStringLiteral("/opt/Нарекон/Help"));
        if (opened.isEmpty()) {
            QVERIFY2(!target.has_value(), qPrintable(target ? target->toString() : QString()));
            return;
        }
        QVERIFY(target.has_value());
        QCOMPARE(target->toString(QUrl::FullyEncoded), QUrl(opened).toString(QUrl::FullyEncoded));
    }

    void aLinkNotOpenedIsNamedShortly() {
        QCOMPARE(ui::linkNotOpenedNote(QUrl("file:///etc/passwd")),
                 QStringLiteral("Ссылка не открыта: file:///etc/passwd"));
        const QString note = ui::linkNotOpenedNote(QUrl("smb://server/" + QString(200, 'x')));
        QVERIFY(note.size() < 120);
    }

    void nameListSortsInRussianOrder() {
        ui::NameListModel model;
        model.reset({cp("ЖАННА"), cp("ЁЛКА"), cp("ЕФИМ"), cp("АННА"), cp("ЕВА"), cp("ЯНА")});
        QCOMPARE(utf8(model.names()),
                 (std::vector<std::string>{"АННА", "ЕВА", "ЕФИМ", "ЁЛКА", "ЖАННА", "ЯНА"}));
        QCOMPARE(model.add(cp("ЁЖ")), 3);
        QCOMPARE(model.data(model.index(3)).toString(), QStringLiteral("ЁЖ"));
        QCOMPARE(model.add(cp("АННА")), 1);  // after the equal entry
        QCOMPARE(model.find(cp("АННА")), 0);
        QCOMPARE(model.findLast(cp("АННА")), 1);
        model.remove(0);
        QCOMPARE(model.count(), 7);
        QCOMPARE(model.find(cp("ПЁТР")), -1);
    }
};

QTEST_MAIN(PlatformTest)
#include "PlatformTest.moc"
