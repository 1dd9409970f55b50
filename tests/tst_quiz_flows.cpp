/*
 * Checks the fixed quiz flows: the rows of the tables, the event name made from each row, the flow
 * a stored preference selects, and that passing a flow around shares its table instead of copying
 * it. Expected rows are written as short strings, which row() and rows() turn into steps for a
 * field-by-field comparison with what ReferenceTables returns. The allFlows list lets rules common
 * to the flows be checked in one loop. One slot assigns the active and guided flows held by
 * Settings, and has to clear both before it ends because they outlive it.
 */
#include "settings/QuizFlowStep.h"
#include "settings/ReferenceTables.h"
#include "Settings.h"

#include <QSet>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Built from the code point, so the value does not depend on the encoding the source file is read
// in.
const QString left = QString(QChar(0x2190));  // target to native
const QString right = QString(QChar(0x2192)); // native to target

// One expected row written as "step cluster quiz tiles audio text direction",
// audio and text as A/a and T/t, directions as 0, < or >.
QuizFlowStep row(const char *line)
{
    // split() keeps empty parts, so a doubled space yields an eighth field and trips the assert
    // below. In a build without asserts a short line would index past the list.
    const QStringList f = QString::fromLatin1(line).split(QLatin1Char(' '));
    Q_ASSERT(f.size() == 7);
    QuizFlowStep s;
    // toInt() gives 0 for text that is not a number, so a typing error here shows up as a mismatch
    // in flowRows() and not as a parse error.
    s.Step = f[0].toInt();
    s.Cluster = f[1].toInt();
    s.Quiz = f[2];
    s.TileSize = f[3].toInt();
    // Only the capital letter counts as on; whatever else stands there reads as off. "2 1 PP 4 A t
    // 0" is therefore a step with audio and without text.
    s.Audio = f[4] == QLatin1String("A");
    s.Text = f[5] == QLatin1String("T");
    // "<" and ">" become the arrows and other text passes through unchanged. "3 1 TR 4 A T <"
    // gives step 3, cluster 1, quiz TR, 4 tiles, audio and text on, direction ←, while the "0" of
    // a picture row stays "0".
    s.Direction = f[6] == QLatin1String("<") ? left : f[6] == QLatin1String(">") ? right : f[6];
    return s;
}

QList<QuizFlowStep> rows(std::initializer_list<const char *> lines)
{
    QList<QuizFlowStep> out;
    for (const char *s : lines)
        out.append(row(s));
    return out;
}

// Pairs a flow's accessor with its name. The name serves as failure message inside loops, and
// everyQuizRowNamesAKnownLayout() also uses it to pick out the one flow with other rules. Holding
// the function instead of its result delays the table access until a test runs, clear of static
// initialisation order.
struct Named
{
    const char *name;
    const QuizFlow &(*flow)();
};

const Named allFlows[] = {
    {"PPQuizFlow", &ReferenceTables::PPQuizFlow},
    {"PPQuizFlowIOS", &ReferenceTables::PPQuizFlowIOS},
    {"TRQuizFlow", &ReferenceTables::TRQuizFlow},
    {"guidedQuizFlowExp", &ReferenceTables::guidedQuizFlowExp},
    {"guidedTrainingFlow", &ReferenceTables::guidedTrainingFlow},
    {"guidedQuizFlowOnlyImmersion", &ReferenceTables::guidedQuizFlowOnlyImmersion},
    {"guidedQuizFlowOnlyTL", &ReferenceTables::guidedQuizFlowOnlyTL},
    {"guidedQuizFlowNormal", &ReferenceTables::guidedQuizFlowNormal},
    {"guidedQuizFlowIOS", &ReferenceTables::guidedQuizFlowIOS},
};

} // namespace

class TstQuizFlows : public QObject
{
    Q_OBJECT

private slots:
    // The column names must match the QFETCH names in flowRows(). The events are written out by
    // hand, parallel to the rows, so that eventName() is checked against fixed text and not
    // against itself.
    void flowRows_data()
    {
        QTest::addColumn<QuizFlow>("flow");
        QTest::addColumn<QList<QuizFlowStep>>("expected");
        QTest::addColumn<QStringList>("events");

        // The first row, "1 2 PP 6 A T 0", pairs with "PP60": quiz, tile count, direction. Step,
        // cluster, audio and text leave no trace in the event name, which is why the second and
        // third rows both give "PP40".
        QTest::addRow("PPQuizFlow") << ReferenceTables::PPQuizFlow()
            << rows({"1 2 PP 6 A T 0", "2 1 PP 4 A t 0", "2 3 PP 4 A T 0", "3 1 PP 3 a T 0", "4 2 PP 6 A t 0"})
            << QStringList{"PP60", "PP40", "PP40", "PP30", "PP60"};
        QTest::addRow("PPQuizFlowIOS") << ReferenceTables::PPQuizFlowIOS()
            << rows({"1 2 PP 4 A T 0", "2 1 PP 3 A t 0", "2 3 PP 4 A T 0", "3 1 PP 3 a T 0", "4 2 PP 4 A t 0"})
            << QStringList{"PP40", "PP30", "PP40", "PP30", "PP40"};
        QTest::addRow("TRQuizFlow") << ReferenceTables::TRQuizFlow()
            << rows({"1 2 TR 4 A T <", "2 2 TR 3 a T >", "3 3 TR 4 A t <", "4 3 TR 3 a T >", "5 1 TR 4 A T <"})
            << QStringList{"TR4" + left, "TR3" + right, "TR4" + left, "TR3" + right, "TR4" + left};
        QTest::addRow("guidedQuizFlowExp") << ReferenceTables::guidedQuizFlowExp()
            << rows({"1 2 PP 6 A T 0", "2 3 PP 6 A T 0"})
            << QStringList{"PP60", "PP60"};
        QTest::addRow("guidedTrainingFlow") << ReferenceTables::guidedTrainingFlow()
            << rows({"1 1 SS 4 A t 0", "2 1 EXP 6 A T 0"})
            << QStringList{"SS40", "EXP60"};
        QTest::addRow("guidedQuizFlowOnlyImmersion") << ReferenceTables::guidedQuizFlowOnlyImmersion()
            << rows({"1 2 PP 3 A T 0", "2 3 PP 4 A T 0", "3 1 PP 6 A T 0", "4 3 PP 6 A T 0", "5 3 PP 4 a T 0"})
            << QStringList{"PP30", "PP40", "PP60", "PP60", "PP40"};
        QTest::addRow("guidedQuizFlowOnlyTL") << ReferenceTables::guidedQuizFlowOnlyTL()
            << rows({"1 2 TR 4 A T <", "2 2 TR 4 A t <", "3 3 TR 3 a T >", "4 1 TR 4 A T <", "5 3 TR 4 a T >"})
            << QStringList{"TR4" + left, "TR4" + left, "TR3" + right, "TR4" + left, "TR4" + right};
        QTest::addRow("guidedQuizFlowNormal") << ReferenceTables::guidedQuizFlowNormal()
            << rows({"1 2 PP 4 A T 0", "2 3 PP 6 A T 0", "3 1 TR 4 A T <", "4 1 PP 6 A T 0", "5 2 TR 3 a T >"})
            << QStringList{"PP40", "PP60", "TR4" + left, "PP60", "TR3" + right};
        QTest::addRow("guidedQuizFlowIOS") << ReferenceTables::guidedQuizFlowIOS()
            << rows({"1 2 PP 3 A T 0", "2 3 PP 4 A t 0", "3 1 TR 3 A T <", "4 1 PP 4 A t 0", "5 2 TR 4 a T >"})
            << QStringList{"PP30", "PP40", "TR3" + left, "PP40", "TR4" + right};
    }
    void flowRows()
    {
        QFETCH(QuizFlow, flow);
        QFETCH(QList<QuizFlowStep>, expected);
        QFETCH(QStringList, events);
        // A failed check returns from the slot, so an empty flow is never dereferenced, and the
        // size check that follows keeps at(i) within both lists.
        QVERIFY(flow);
        QCOMPARE(flow->size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const QuizFlowStep &got = flow->at(i);
            const QuizFlowStep &want = expected.at(i);
            QCOMPARE(got.Step, want.Step);
            QCOMPARE(got.Cluster, want.Cluster);
            QCOMPARE(got.Quiz, want.Quiz);
            QCOMPARE(got.TileSize, want.TileSize);
            QCOMPARE(got.Audio, want.Audio);
            QCOMPARE(got.Text, want.Text);
            QCOMPARE(got.Direction, want.Direction);
            // The single fields come first because their failures name the differing value. This
            // line then shows that the step's own comparison agrees once these seven fields match.
            QVERIFY(got == want);
            QCOMPARE(got.eventName(), events.at(i));
        }
    }

    // What the quiz screens rely on: every quiz row names one of the nine
    // layouts they know, and picture rows never carry an arrow.
    void everyQuizRowNamesAKnownLayout()
    {
        // The set is wider than the tables: TR6 is a known layout, yet the check on translation
        // rows further down admits only 3 or 4 tiles.
        const QSet<QString> known = {"PP30", "PP40", "PP60", "TR3" + left, "TR4" + left, "TR6" + left,
                                     "TR3" + right, "TR4" + right, "TR6" + right};
        for (const Named &n : allFlows) {
            for (const QuizFlowStep &s : *n.flow()) {
                QVERIFY2(s.Cluster >= 1 && s.Cluster <= 3, n.name);
                // The training flow has its own kinds of row, and their names "SS40" and "EXP60"
                // are not in the known set. It is held only to the cluster range and to these two
                // quiz names.
                if (QLatin1String(n.name) == QLatin1String("guidedTrainingFlow")) {
                    QVERIFY(s.Quiz == QLatin1String("SS") || s.Quiz == QLatin1String("EXP"));
                    continue;
                }
                QVERIFY2(known.contains(s.eventName()), qPrintable(QLatin1String(n.name) + ": " + s.eventName()));
                if (s.Quiz == QLatin1String("PP")) {
                    QCOMPARE(s.Direction, QStringLiteral("0"));
                    QVERIFY(s.TileSize == 3 || s.TileSize == 4 || s.TileSize == 6);
                } else {
                    QCOMPARE(s.Quiz, QStringLiteral("TR"));
                    QVERIFY(s.Direction == left || s.Direction == right);
                    QVERIFY(s.TileSize == 3 || s.TileSize == 4);
                }
            }
        }
    }

    void eventNameJoinsFieldsAsText_data()
    {
        QTest::addColumn<QString>("quiz");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("expected");
        QTest::addRow("picture: the direction digit follows the tile count") << "PP" << 6 << "0" << "PP60";
        QTest::addRow("picture three") << "PP" << 3 << "0" << "PP30";
        QTest::addRow("translation to native") << "TR" << 4 << left << QStringLiteral(u"TR4\u2190");
        QTest::addRow("translation to target") << "TR" << 3 << right << QStringLiteral(u"TR3\u2192");
    }
    void eventNameJoinsFieldsAsText()
    {
        QFETCH(QString, quiz);
        QFETCH(int, tiles);
        QFETCH(QString, direction);
        QFETCH(QString, expected);
        QuizFlowStep s;
        s.Quiz = quiz;
        s.TileSize = tiles;
        s.Direction = direction;
        QCOMPARE(s.eventName(), expected);
        // Two letters, one digit and one direction character make four. A tile count of two digits
        // would break that length.
        QCOMPARE(s.eventName().size(), 4);
    }

    void flowsKeepTheirIdentity()
    {
        // Collects the addresses of the tables. Two accessors returning the same table would leave
        // fewer than nine entries at the end, even if their rows were equal.
        QSet<const void *> distinct;
        for (const Named &n : allFlows) {
            const QuizFlow &a = n.flow();
            QVERIFY2(a, n.name);
            QCOMPARE(&n.flow(), &a);            // the same holder every time
            QuizFlow active = a;                // as Settings.activeSequenceArray holds it
            QVERIFY(active == n.flow());
            QCOMPARE(active.get(), n.flow().get());
            QCOMPARE(&active->at(0), &n.flow()->at(0)); // rows are not copied
            distinct.insert(a.get());
        }
        QCOMPARE(distinct.size(), 9);

        QuizFlow active = ReferenceTables::PPQuizFlow();
        QVERIFY(active != ReferenceTables::PPQuizFlowIOS());
        QVERIFY(active != ReferenceTables::guidedQuizFlowExp());
        // A flow made without a table tests as false and must differ from a real one, so a
        // comparison is usable before any flow has been chosen.
        QuizFlow none;
        QVERIFY(!none);
        QVERIFY(none != ReferenceTables::guidedQuizFlowNormal());
    }

    // The way the application holds a flow: the active flow is the table.
    void activeFlowIsTheTableItself()
    {
        Settings::activeSequenceArray = Settings::guidedQuizFlowFor(2);
        QVERIFY(Settings::activeSequenceArray == Settings::guidedQuizFlowOnlyTL());
        QVERIFY(Settings::activeSequenceArray != Settings::guidedQuizFlowNormal());
        // 7 is no known preference and falls back to the mixed flow, whereas 2 above selects the
        // translation flow.
        Settings::guidedQuizFlow = Settings::guidedQuizFlowFor(7);
        QVERIFY(Settings::guidedQuizFlow == ReferenceTables::guidedQuizFlowNormal());
        Settings::activeSequenceArray = Settings::PPQuizFlow();
        QCOMPARE(Settings::activeSequenceArray.get(), ReferenceTables::PPQuizFlow().get());
        // Both holders outlive this slot, so they are emptied to keep a chosen flow from reaching
        // the tests that run after it.
        Settings::activeSequenceArray.reset();
        Settings::guidedQuizFlow.reset();
    }

    // Only exactly 1 and exactly 2 select a special flow; the other values here end at the mixed
    // one. 1.5 and the next double above 2 would show a rounding or truncating lookup, since
    // cutting 1.5 to 1 would choose pictures only. NaN equals nothing, not even itself, so it has
    // to reach the fallback.
    void guidedFlowOfPreference_data()
    {
        QTest::addColumn<double>("preferredGQ");
        QTest::addColumn<QuizFlow>("expected");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::addRow("0 mixed") << 0.0 << ReferenceTables::guidedQuizFlowNormal();
        QTest::addRow("1 pictures only") << 1.0 << ReferenceTables::guidedQuizFlowOnlyImmersion();
        QTest::addRow("2 translations only") << 2.0 << ReferenceTables::guidedQuizFlowOnlyTL();
        QTest::addRow("-0 mixed") << -0.0 << ReferenceTables::guidedQuizFlowNormal();
        QTest::addRow("3 out of range") << 3.0 << ReferenceTables::guidedQuizFlowNormal();
        QTest::addRow("-1 out of range") << -1.0 << ReferenceTables::guidedQuizFlowNormal();
        QTest::addRow("1.5 between") << 1.5 << ReferenceTables::guidedQuizFlowNormal();
        QTest::addRow("just above 2") << std::nextafter(2.0, 3.0) << ReferenceTables::guidedQuizFlowNormal();
        QTest::addRow("NaN from a damaged store") << nan << ReferenceTables::guidedQuizFlowNormal();
        QTest::addRow("infinity") << inf << ReferenceTables::guidedQuizFlowNormal();
    }
    void guidedFlowOfPreference()
    {
        QFETCH(double, preferredGQ);
        QFETCH(QuizFlow, expected);
        const QuizFlow &got = ReferenceTables::guidedQuizFlowFor(preferredGQ);
        QVERIFY(got == expected);
        // None of these preferences may lead to the iOS flow.
        QVERIFY(got != ReferenceTables::guidedQuizFlowIOS());
    }
};

// No application object is created, so nothing in this class may rely on an event loop.
QTEST_APPLESS_MAIN(TstQuizFlows)
#include "tst_quiz_flows.moc"
