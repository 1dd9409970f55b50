/*
 * Checks the tablet's layout tables as plain functions, with no scene and no clock. An event name
 * such as PP60 becomes a state through stateForEvent(), the state and the orientation become rows
 * of card numbers through rows(), and slotOf() turns a card into the answer it stands for. The
 * expected values are written out as literals, and the object that QML uses is compared with the
 * same ones. No test leaves anything behind for another.
 */
#include "TestSupport.h"
#include "screens/QuizScreenController.h"
#include "screens/TabletQuizGrid.h"

#include <QtTest>
#include <algorithm>
#include <numeric>

// The tablet quiz screen's grids: cards per state and orientation, the slot
// each card answers for, and the question labels' height.
class TestTabletQuizGrid : public QObject
{
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void readingOrderIsSlotOrder();
    void cardSlots_data();
    void cardSlots();
    void questionHeight_data();
    void questionHeight();
};

using Rows = QList<QList<int>>;

void TestTabletQuizGrid::rows_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<Rows>("landscape");
    QTest::addColumn<Rows>("portrait");
    // Landscape lays six cards out as two rows of three, portrait as three rows of two, with card
    // numbers of its own.
    QTest::addRow("PP60") << "PP60" << Rows{{1, 2, 3}, {5, 6, 7}} << Rows{{8, 9}, {10, 11}, {12, 13}};
    QTest::addRow("PP40: card 4, not 3") << "PP40" << Rows{{1, 2}, {4, 5}} << Rows{{8, 9}, {10, 11}};
    QTest::addRow("PP30: one landscape row") << "PP30" << Rows{{1, 2, 3}} << Rows{{8, 9}, {10}};
    // Translation events have a state but no cards. The arrows are UTF-8 in the source, hence
    // fromUtf8() for the event.
    for (const char* tr : {"TR3→", "TR4→", "TR6→", "TR3←", "TR4←", "TR6←"})
        QTest::addRow("%s: no cards", tr) << QString::fromUtf8(tr) << Rows{} << Rows{};
}

void TestTabletQuizGrid::rows()
{
    QFETCH(QString, event);
    QFETCH(Rows, landscape);
    QFETCH(Rows, portrait);
    const QString state = QuizScreenController::stateForEvent(event);
    // An unknown state gives no rows either, so without this check a TR event that mapped to no
    // state would pass unnoticed.
    QVERIFY(!state.isEmpty());
    QCOMPARE(TabletQuizGrid::rows(state, true), landscape);
    QCOMPARE(TabletQuizGrid::rows(state, false), portrait);
    // QML sees the same rows.
    const QVariantList asList = TabletQuizGrid::instance()->gridRows(state, true);
    // The QML form is compared by shape: the number of rows and the cards in each.
    QCOMPARE(asList.size(), landscape.size());
    for (int r = 0; r < landscape.size(); ++r)
        QCOMPARE(asList.at(r).toList().size(), landscape.at(r).size());
    QCOMPARE(TabletQuizGrid::rows(QStringLiteral("noState"), true), Rows{});
    QCOMPARE(TabletQuizGrid::rows(QStringLiteral("unknown"), false), Rows{});
}

void TestTabletQuizGrid::readingOrderIsSlotOrder()
{
    for (const QString& event : {QStringLiteral("PP30"), QStringLiteral("PP40"), QStringLiteral("PP60")}) {
        const QString state = QuizScreenController::stateForEvent(event);
        // The third character is the number of cards: "PP40" gives 4, so the slots read must be 0,
        // 1, 2, 3. In landscape they come from cards 1, 2, 4 and 5.
        const int n = event.mid(2, 1).toInt();
        for (bool landscape : {true, false}) {
            QList<int> slotsRead;
            for (const QList<int>& row : TabletQuizGrid::rows(state, landscape)) {
                for (int card : row) {
                    // Landscape cards are 1 to 7, portrait cards 8 to 13.
                    QVERIFY(landscape ? card <= 7 : card >= 8);
                    slotsRead << TabletQuizGrid::slotOf(card);
                }
            }
            QList<int> expected(n);
            std::iota(expected.begin(), expected.end(), 0);
            QCOMPARE(slotsRead, expected);
        }
    }
}

void TestTabletQuizGrid::cardSlots_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("slot");
    // Cards 3 and 4 share slot 2: one ends a row of three, the other begins the second row of two.
    // 0 and 14 lie just outside the cards and answer -1.
    const int table[][2] = {{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 4}, {7, 5},
                            {8, 0}, {9, 1}, {10, 2}, {11, 3}, {12, 4}, {13, 5}, {0, -1}, {14, -1}};
    for (const auto& row : table)
        QTest::addRow("card %d", row[0]) << row[0] << row[1];
}

void TestTabletQuizGrid::cardSlots()
{
    QFETCH(int, card);
    QFETCH(int, slot);
    QCOMPARE(TabletQuizGrid::slotOf(card), slot);
    QCOMPARE(TabletQuizGrid::instance()->cardSlot(card), slot);
}

void TestTabletQuizGrid::questionHeight_data()
{
    QTest::addColumn<bool>("small");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<double>("scaling");
    QTest::addColumn<double>("height");
    QTest::addRow("tablet landscape") << false << true << 1.0 << 140.0;
    QTest::addRow("tablet portrait") << false << false << 1.0 << 140.0;
    // Scaling multiplies the height, 140 × 1.5 = 210 and 230 × 1.5 = 345, except on a small tablet
    // in landscape, which keeps 150.
    QTest::addRow("tablet, scaled") << false << true << 1.5 << 210.0;
    QTest::addRow("small landscape") << true << true << 1.0 << 150.0;
    QTest::addRow("small landscape is not scaled") << true << true << 1.5 << 150.0;
    QTest::addRow("small portrait") << true << false << 1.0 << 230.0;
    QTest::addRow("small portrait, scaled") << true << false << 1.5 << 345.0;
}

void TestTabletQuizGrid::questionHeight()
{
    QFETCH(bool, small);
    QFETCH(bool, landscape);
    QFETCH(double, scaling);
    QFETCH(double, height);
    QCOMPARE(TabletQuizGrid::questionHeight(small, landscape, scaling), height);
}

// The grid's functions need no window, so a core application is enough.
QTEST_GUILESS_MAIN(TestTabletQuizGrid)
#include "tst_tablet_quiz_grid.moc"
