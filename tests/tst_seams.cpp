/*
 * Tests the timing, sound, event and platform layers through small stand-alone cases. Most timer
 * cases use a virtual clock that moves only when a test calls advance, so due times can be checked
 * exactly and without waiting. The Qt scheduler case is the exception and needs a running event
 * loop. Callbacks capture locals by reference, so those locals must outlive the timers that write
 * to them.
 */
#include "TestSupport.h"
#include "platform/Contain.h"
#include "platform/EventDispatcher.h"

#include <QSignalSpy>
#include <QtTest>
#include <stdexcept>

class TestSeams : public QObject
{
    Q_OBJECT
private slots:
    void virtualClockFiresInOrder();
    void tiesRunFirstInFirstOut();
    void timersStartedWhileAdvancingFire();
    void repeatingAndCancel();
    void ownedTimerDiesWithOwner();
    void handlerErrorsAreContained();
    void qtSchedulerRunsAndCancels();
    void fakeSoundEndsOnCommand();
    void namedEventsCarryTheirName();
    void languageCodes_data();
    void languageCodes();
    void fakePlatformKeys();
};

void TestSeams::virtualClockFiresInOrder()
{
    VirtualScheduler s;
    QStringList log;
    s.start(300, false, [&] { log << QStringLiteral("c@%1").arg(s.now()); });
    s.start(100, false, [&] { log << QStringLiteral("a@%1").arg(s.now()); });
    s.start(200, false, [&] { log << QStringLiteral("b@%1").arg(s.now()); });
    s.advance(250);
    // Each callback sees its own due time in now(), not the end of the advance. The timer due at
    // 300 stays pending until the next 50 ms.
    QCOMPARE(log, (QStringList{"a@100", "b@200"}));
    QCOMPARE(s.now(), 250);
    s.advance(50);
    QCOMPARE(log.last(), QStringLiteral("c@300"));
    QCOMPARE(s.pendingCount(), 0);
}

void TestSeams::tiesRunFirstInFirstOut()
{
    VirtualScheduler s;
    QString order;
    for (char c : {'x', 'y', 'z'})
        s.start(10, false, [&, c] { order += QLatin1Char(c); });
    // Started last but due first: due time decides the order, and start order only breaks ties.
    s.start(0, false, [&] { order += QLatin1Char('0'); });
    s.advance(10);
    QCOMPARE(order, QStringLiteral("0xyz"));
}

void TestSeams::timersStartedWhileAdvancingFire()
{
    VirtualScheduler s;
    QList<qint64> at;
    // The inner timers count from 100, the time of the running callback. One falls due at 150,
    // inside this advance; the other at 600, so it stays pending.
    s.start(100, false, [&] {
        at << s.now();
        s.start(50, false, [&] { at << s.now(); });
        s.start(500, false, [&] { at << s.now(); });
    });
    s.advance(200);
    QCOMPARE(at, (QList<qint64>{100, 150}));
    QCOMPARE(s.pendingCount(), 1);
}

void TestSeams::repeatingAndCancel()
{
    VirtualScheduler s;
    int ticks = 0;
    // Declared before start so the callback can capture it by reference and read the assigned id
    // when it runs.
    IScheduler::TimerId id = 0;
    id = s.start(1000, true, [&] {
        if (++ticks == 3)
            s.cancel(id);
    });
    s.advance(10000);
    QCOMPARE(ticks, 3);
    QVERIFY(!s.isActive(id));
    // A zero interval repeats, but not forever within one advance.
    int fast = 0;
    s.start(0, true, [&] { ++fast; });
    s.advance(5);
    // The upper bound leaves room for one run at each of the times 0 to 5.
    QVERIFY(fast >= 1 && fast <= 6);
}

void TestSeams::ownedTimerDiesWithOwner()
{
    // Must exist before any Timer here: timers are given no scheduler, yet they show up in this
    // one's pending count.
    TestRuntime rt;
    bool fired = false;
    {
        Timer t;
        t.startOnce(100, [&] { fired = true; });
        QVERIFY(t.isActive());
        QCOMPARE(rt.scheduler.pendingCount(), 1);
    }
    QCOMPARE(rt.scheduler.pendingCount(), 0);
    rt.scheduler.advance(1000);
    QVERIFY(!fired);

    Timer restart;
    int which = 0;
    restart.startOnce(100, [&] { which = 1; });
    restart.startOnce(200, [&] { which = 2; }); // a restart replaces
    rt.scheduler.advance(1000);
    QCOMPARE(which, 2);
    QVERIFY(!restart.isActive());
}

void TestSeams::handlerErrorsAreContained()
{
    VirtualScheduler s;
    bool after = false;
    // The count is not tied to this scheduler, so compare against a starting value rather than
    // zero.
    const int before = quvera::containedErrorCount();
    s.start(1, false, [] { throw std::runtime_error("boom"); });
    s.start(2, false, [&] { after = true; });
    s.advance(5);
    QVERIFY(after);
    QCOMPARE(quvera::containedErrorCount(), before + 1);
    // An int is not a std::exception, so containment must catch other thrown types too.
    QVERIFY(!quvera::contain([] { throw 42; }));
    QVERIFY(quvera::contain([] {}));
}

void TestSeams::qtSchedulerRunsAndCancels()
{
    QtScheduler s;
    bool fired = false, cancelled = false;
    s.start(20, false, [&] { fired = true; });
    const auto id = s.start(30, false, [&] { cancelled = true; });
    s.cancel(id);
    QTRY_VERIFY_WITH_TIMEOUT(fired, 2000);
    // The first timer can fire at 20 ms, before the cancelled one was due at 30, so wait past that
    // point before checking.
    QTest::qWait(60);
    QVERIFY(!cancelled);
    QCOMPARE(s.pendingCount(), 0);
}

void TestSeams::fakeSoundEndsOnCommand()
{
    FakeSound snd;
    int ends = 0;
    snd.play(QStringLiteral("/a.mp3"), [&] { ++ends; });
    snd.stopAll();
    QVERIFY(!snd.finishCurrent()); // a stopped sound sends no end
    snd.play(QStringLiteral("/b.mp3"), [&] { ++ends; });
    QCOMPARE(snd.currentPath(), QStringLiteral("/b.mp3"));
    QVERIFY(snd.finishCurrent());
    QCOMPARE(ends, 1);
    // Stopped sounds keep their place in the history, so /a.mp3 is entry 0 and /b.mp3 entry 1.
    QVERIFY(snd.history[0].stopped);
    QVERIFY(snd.history[1].finished);
}

void TestSeams::namedEventsCarryTheirName()
{
    EventDispatcher d;
    QSignalSpy spy(&d, &EventDispatcher::namedEvent);
    d.dispatchEvent(QStringLiteral("TR4\u2190"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("TR4←"));
}

void TestSeams::languageCodes_data()
{
    // Column names and types must match the QFETCH calls in languageCodes, which runs once per
    // row.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::addRow("Japanese") << "ja_JP" << "jp";
    QTest::addRow("Chinese") << "zh_CN" << "cn";
    QTest::addRow("Chinese tag") << "zh-Hant-TW" << "cn";
    QTest::addRow("German") << "de_DE" << "de";
    QTest::addRow("Portuguese") << "pt_BR" << "pt";
    QTest::addRow("plain") << "fr" << "fr";
    QTest::addRow("C locale") << "C" << "c";
}

void TestSeams::languageCodes()
{
    QFETCH(QString, locale);
    QFETCH(QString, code);
    QCOMPARE(IPlatform::normaliseLanguage(locale), code);
}

void TestSeams::fakePlatformKeys()
{
    FakePlatform p;
    QVERIFY(!p.pressKey(IPlatform::Key::Back));
    // With no context object the connection is direct, so the flag is written before pressKey
    // returns it.
    connect(&p, &IPlatform::hardwareKey, [](IPlatform::Key k, bool* swallow) {
        if (k == IPlatform::Key::Back)
            *swallow = true;
    });
    QVERIFY(p.pressKey(IPlatform::Key::Back));
    QVERIFY(!p.pressKey(IPlatform::Key::Menu));
}

// Supplies the core application, without a GUI, whose event loop the Qt scheduler case relies on.
QTEST_GUILESS_MAIN(TestSeams)
#include "tst_seams.moc"
