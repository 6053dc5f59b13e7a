// The browsing history of the shown names, without a window.
#include <QTest>

#include "ui/session/History.h"

namespace {

using Names = std::vector<std::string>;

}  // namespace

class HistoryTest final : public QObject {
    Q_OBJECT

private slots:
    void aShownNameJoinsTheBackListOnce() {
        ui::History history;
        QVERIFY(!history.recordShown("А"));
        QVERIFY(!history.recordShown("А"));
        QVERIFY(!history.recordShown("Б"));
        QCOMPARE(history.back(), (Names{"А", "Б"}));
        QVERIFY(history.canGoBack());
        QVERIFY(!history.canGoForward());
    }

    void backAndForwardWalkTheLists() {
        ui::History history;
        for (const char* name : {"А", "Б", "В"})
            history.recordShown(name);
        QCOMPARE(history.backTarget(), std::optional<std::string>("Б"));
        history.stepBack();
        QCOMPARE(history.back(), (Names{"А", "Б"}));
        QCOMPARE(history.forward(), (Names{"В"}));
        // Showing the target of the step changes nothing.
        QVERIFY(!history.recordShown("Б"));
        QCOMPARE(history.forwardTarget(), std::optional<std::string>("В"));
        QVERIFY(history.stepForward());
        QCOMPARE(history.back(), (Names{"А", "Б", "В"}));
        QVERIFY(history.forward().empty());
        QCOMPARE(history.forwardTarget(), std::nullopt);
    }

    void anotherNameEndsTheForwardList() {
        ui::History history;
        for (const char* name : {"А", "Б", "В"})
            history.recordShown(name);
        history.stepBack();
        history.stepBack();
        QCOMPARE(history.forward(), (Names{"В", "Б"}));
        // The next forward target keeps the list; any other name ends it.
        QVERIFY(!history.recordShown("Б"));
        QCOMPARE(history.forward(), (Names{"В", "Б"}));
        QVERIFY(history.recordShown("Г"));
        QVERIFY(history.forward().empty());
        QCOMPARE(history.back(), (Names{"А", "Б", "Г"}));
    }

    void aBlankTargetNeverJoinsTheBackList() {
        ui::History history;
        history.recordShown(" ");
        history.recordShown("А");
        history.stepBack();
        QCOMPARE(history.back(), (Names{" "}));
        QCOMPARE(history.forward(), (Names{"А"}));
        history.stepBack();
        QVERIFY(history.back().empty());
        QCOMPARE(history.forward(), (Names{"А", " "}));
        QVERIFY(!history.stepForward());
        QVERIFY(history.back().empty());
    }

    void deletedAndRenamedNamesFollow() {
        ui::History history;
        for (const char* name : {"А", "Б", "А", "В"})
            history.recordShown(name);
        history.stepBack();
        history.rename("А", "Я");
        QCOMPARE(history.back(), (Names{"Я", "Б", "Я"}));
        QCOMPARE(history.forward(), (Names{"В"}));
        history.erase("Я");
        history.erase("В");
        QCOMPARE(history.back(), (Names{"Б"}));
        QVERIFY(history.forward().empty());
        QVERIFY(!history.canGoBack());
    }
};

QTEST_GUILESS_MAIN(HistoryTest)
#include "HistoryTest.moc"
