#include "AirProjectPhone.h"
#include "SceneRig.h"
#include "Settings.h"
#include "TestSupport.h"
#include "ui/Navigator.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A screen with what real screens own: a timer started on activation and a
// sound player. It takes BACK only when its view data asks it to.
const char* standInQml = R"(
import QtQuick
import Quvera
ScreenView {
    id: screen
    objectName: "%1"
    property int activations: 0
    property int lastKey: 0
    keyHandler: function(key) {
        lastKey = key
        if (key === Qt.Key_Back)
            return !!(viewData && viewData.takeBack)
        return key === Qt.Key_Search
    }
    onViewActivate: { activations++; tick.start() }
    OneShotTimer { id: tick; objectName: "tick"; interval: 100000 }
    PlayAudio { objectName: "player" }
}
)";

// Screens that cannot be made: one does not compile, one fails while it is made.
const char* brokenQml[] = {R"(
import QtQuick
import Quvera
ScreenView { objectName: "%1"; NoSuchType {} }
)",
                           R"(
import QtQuick
import Quvera
ScreenView { objectName: "%1"; required property int neverGiven }
)"};

const QStringList standIns = {QStringLiteral("startScreen"), QStringLiteral("screenA"), QStringLiteral("screenB"),
                              QStringLiteral("pickerQuizPhone"), QStringLiteral("settingsPhone"),
                              QStringLiteral("aboutPhone")};

struct Scene : SceneRig {
    QList<QPointer<QQuickItem>> made;
    QObject listening; // ends the listener below with the scene

    Scene()
    {
        addStandIns(standIns, standInQml);
        begin(0.05, false);
        QObject::connect(Navigator::instance(), &Navigator::liveScreenChanged, &listening, [this] {
            if (auto* item = qobject_cast<QQuickItem*>(Navigator::instance()->liveScreen()))
                if (!made.contains(item))
                    made << item;
        });
        loadScene();
    }

    int aliveScreens() const
    {
        int n = 0;
        for (const auto& p : made)
            n += p ? 1 : 0;
        return n;
    }
};

} // namespace

class TestNavigator : public QObject
{
    Q_OBJECT
private slots:
    void firstViewGoesThroughNavigator();
    void pushReplacesAndPopMakesAnew();
    void quizLivesUnderSettingsAndAbout_data();
    void quizLivesUnderSettingsAndAbout();
    void quizEndsWhenLeftForAnotherScreen();
    void staleAndDoubleRequestsIgnored();
    void busyWhileTheNextScreenIsMade();
    void brokenScreenLeavesTheLiveOne_data();
    void brokenScreenLeavesTheLiveOne();
    void fadeDurations();
    void changeLastsItsFadeOnTheClock();
    void backKey_data();
    void backKey();
    void backDuringTransition();
    void otherKeysReachLiveScreen();
    void walkLeavesNothingBehind();
};

void TestNavigator::firstViewGoesThroughNavigator()
{
    Scene s;
    QVERIFY(s.live());
    QCOMPARE(s.live()->objectName(), QStringLiteral("startScreen"));
    QCOMPARE(s.nav()->depth(), 1);
    QCOMPARE(s.nav()->currentScreen(), QStringLiteral("startScreen"));
    QCOMPARE(s.live()->property("activations").toInt(), 1);
}

void TestNavigator::pushReplacesAndPopMakesAnew()
{
    Scene s;
    QPointer<QQuickItem> start = s.live();
    QVERIFY(s.go(QStringLiteral("screenA"), QVariantMap{{QStringLiteral("n"), 7}}));
    QPointer<QQuickItem> a = s.live();
    QCOMPARE(a->objectName(), QStringLiteral("screenA"));
    QCOMPARE(a->property("viewData").toMap().value(QStringLiteral("n")).toInt(), 7);
    QVERIFY(!start); // covered screens are destroyed
    QVERIFY(s.go(QStringLiteral("screenB")));
    QVERIFY(!a);
    QCOMPARE(s.nav()->depth(), 3);

    QVERIFY(s.nav()->popView(s.live()));
    s.settle();
    QQuickItem* again = s.live();
    QCOMPARE(again->objectName(), QStringLiteral("screenA"));
    // Made anew from its descriptor, with the same view data.
    QCOMPARE(again->property("activations").toInt(), 1);
    QCOMPARE(again->property("viewData").toMap().value(QStringLiteral("n")).toInt(), 7);
    QCOMPARE(s.nav()->depth(), 2);
    QCOMPARE(s.aliveScreens(), 1);
}

void TestNavigator::quizLivesUnderSettingsAndAbout_data()
{
    QTest::addColumn<QStringList>("over");
    QTest::addRow("settings") << QStringList{QStringLiteral("settingsPhone")};
    QTest::addRow("about") << QStringList{QStringLiteral("aboutPhone")};
    QTest::addRow("settings then about") << QStringList{QStringLiteral("settingsPhone"), QStringLiteral("aboutPhone")};
}

void TestNavigator::quizLivesUnderSettingsAndAbout()
{
    QFETCH(QStringList, over);
    Scene s;
    QVERIFY(s.go(QStringLiteral("pickerQuizPhone")));
    QPointer<QQuickItem> quiz = s.live();
    for (const QString& screen : over)
        QVERIFY(s.go(screen));
    QVERIFY(quiz);
    QVERIFY(s.nav()->keepsScreenBelow());
    QCOMPARE(s.aliveScreens(), 2);
    for (int i = 0; i < over.size(); ++i) {
        QVERIFY(s.nav()->popView(s.live()));
        s.settle();
    }
    // The same quiz screen, activated once more: its run goes on.
    QCOMPARE(s.live(), quiz.data());
    QCOMPARE(quiz->property("activations").toInt(), 2);
    QVERIFY(quiz->isVisible());
    QCOMPARE(quiz->opacity(), 1.0);
    QVERIFY(!s.nav()->keepsScreenBelow());
    QCOMPARE(s.aliveScreens(), 1);
}

void TestNavigator::quizEndsWhenLeftForAnotherScreen()
{
    Scene s;
    QVERIFY(s.go(QStringLiteral("pickerQuizPhone")));
    QPointer<QQuickItem> quiz = s.live();
    QVERIFY(s.go(QStringLiteral("settingsPhone")));
    QVERIFY(s.go(QStringLiteral("startScreen")));
    QVERIFY(!quiz);
    QVERIFY(!s.nav()->keepsScreenBelow());
    QCOMPARE(s.aliveScreens(), 1);
    // A quiz screen not on top keeps nothing under the other screens.
    QVERIFY(s.go(QStringLiteral("aboutPhone")));
    QVERIFY(!s.nav()->keepsScreenBelow());
}

void TestNavigator::staleAndDoubleRequestsIgnored()
{
    Scene s;
    QQuickItem* start = s.live();
    // A double tap: the second push comes while the first change runs.
    QVERIFY(s.nav()->pushView(start, QStringLiteral("screenA")));
    QVERIFY(!s.nav()->pushView(s.nav()->liveScreen(), QStringLiteral("screenB")));
    QVERIFY(!s.nav()->pushView(start, QStringLiteral("screenB")));
    s.settle();
    QCOMPARE(s.nav()->depth(), 2);
    QCOMPARE(s.live()->objectName(), QStringLiteral("screenA"));

    // An object inside the live screen speaks for it; one outside does not.
    QObject* inside = s.live()->findChild<QObject*>(QStringLiteral("player"));
    QVERIFY(inside);
    QObject outside;
    QVERIFY(!s.nav()->pushView(&outside, QStringLiteral("screenB")));
    QVERIFY(!s.nav()->pushView(nullptr, QStringLiteral("screenB")));
    QVERIFY(!s.nav()->pushView(inside, QString()));
    QVERIFY(!s.nav()->pushView(inside, QStringLiteral("noSuchScreenPhone")));
    QVERIFY(s.nav()->pushView(inside, QStringLiteral("screenB")));
    s.settle();
    QCOMPARE(s.nav()->depth(), 3);
}

void TestNavigator::busyWhileTheNextScreenIsMade()
{
    Scene s;
    QPointer<QQuickItem> start = s.live();
    QSignalSpy liveChanges(s.nav(), &Navigator::liveScreenChanged);
    QVERIFY(s.nav()->pushView(start, QStringLiteral("screenA")));
    // The request is taken at once; the screen goes live once it is made.
    QVERIFY(s.nav()->busy());
    QVERIFY(s.nav()->making());
    QCOMPARE(s.nav()->liveScreen(), start.data());
    QCOMPARE(liveChanges.size(), 0);
    // A second tap, BACK and a request from elsewhere while it is made change nothing.
    QVERIFY(!s.nav()->pushView(start, QStringLiteral("screenB")));
    QVERIFY(!s.rt.platform.pressKey(IPlatform::Key::Back));
    QVERIFY(start);
    QCOMPARE(start->property("lastKey").toInt(), 0);
    QVERIFY(!s.nav()->popView(start));
    QCOMPARE(s.nav()->depth(), 2);

    QVERIFY(QTest::qWaitFor([&] { return !s.nav()->making(); }, 5000));
    QCOMPARE(s.live()->objectName(), QStringLiteral("screenA"));
    QCOMPARE(liveChanges.size(), 1);
    QVERIFY(s.settle());
    QVERIFY(!s.nav()->busy());
    QVERIFY(!start); // destroyed by the stage once its fade ended
    QCOMPARE(s.live()->property("activations").toInt(), 1);
    QCOMPARE(s.live()->opacity(), 1.0);
    QCOMPARE(s.aliveScreens(), 1);
    QCOMPARE(s.rt.platform.exitCalls, 0);
}

void TestNavigator::brokenScreenLeavesTheLiveOne_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("said");
    QTest::addRow("does not compile") << 0 << QStringLiteral("NoSuchType");
    QTest::addRow("fails while made") << 1 << QStringLiteral("neverGiven");
}

void TestNavigator::brokenScreenLeavesTheLiveOne()
{
    QFETCH(int, kind);
    QFETCH(QString, said);
    Scene s;
    s.addStandIns({QStringLiteral("brokenPhone")}, brokenQml[kind]);
    QVERIFY(s.go(QStringLiteral("screenA"), QVariantMap{{QStringLiteral("n"), 3}}));
    QPointer<QQuickItem> a = s.live();
    QStringList logged;
    static QStringList* sink = nullptr;
    sink = &logged;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
        if (type == QtWarningMsg && sink)
            *sink << m;
    });
    QVERIFY(s.nav()->pushView(a, QStringLiteral("brokenPhone")));
    QVERIFY(s.settle());
    qInstallMessageHandler(previous);
    sink = nullptr;

    // The screen that was live stays, whole, with the history as it was.
    QCOMPARE(s.live(), a.data());
    QVERIFY(!s.nav()->busy());
    QCOMPARE(s.nav()->depth(), 2);
    QCOMPARE(s.nav()->currentScreen(), QStringLiteral("screenA"));
    QCOMPARE(a->opacity(), 1.0);
    QVERIFY(a->isVisible());
    const QString log = logged.join(QLatin1Char('\n'));
    QVERIFY2(log.contains(QLatin1String("brokenPhone")) && log.contains(said), qPrintable(log));
    // And it still leads on, and back.
    QVERIFY(s.go(QStringLiteral("screenB")));
    QCOMPARE(s.nav()->depth(), 3);
    QVERIFY(s.nav()->popView(s.live()));
    s.settle();
    QCOMPARE(s.live()->objectName(), QStringLiteral("screenA"));
    QCOMPARE(s.live()->property("viewData").toMap().value(QStringLiteral("n")).toInt(), 3);
    QCOMPARE(s.aliveScreens(), 1);
}

void TestNavigator::fadeDurations()
{
    Scene s;
    QSignalSpy shown(s.nav(), &Navigator::showRequested);
    QVERIFY(s.go(QStringLiteral("screenA"), {}, Navigator::launchFade));
    QVERIFY(s.go(QStringLiteral("screenB")));
    QVERIFY(s.nav()->popView(s.live()));
    s.settle();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(0).at(3).toInt(), 400);
    QCOMPARE(shown.at(1).at(3).toInt(), 300);
    QCOMPARE(shown.at(2).at(3).toInt(), 300); // a pop fades by the default, whatever the push took
}

// However fast the frames come, a change ends no sooner than its fade on the
// real clock, and the stage takes no tap until then.
void TestNavigator::changeLastsItsFadeOnTheClock()
{
    Scene s;
    s.nav()->setFadeFactor(1);
    // A mouse area's own "enabled" says whether it takes presses.
    QQuickItem* guard = s.item(QStringLiteral("changeGuard"));
    QVERIFY(guard);
    const auto guarding = [guard] { return guard->property("enabled").toBool(); };
    QVERIFY(!guarding());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(s.nav()->pushView(s.live(), QStringLiteral("screenA")));
    QVERIFY(guarding());
    QVERIFY(QTest::qWaitFor([&s] { return !s.nav()->busy(); }, 10000));
    QVERIFY2(clock.elapsed() >= Navigator::defaultFade, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!guarding());
    QCOMPARE(s.screen(), QStringLiteral("screenA"));
    // The stage reporting the end early changes nothing: the navigator holds
    // until the fade's time is up.
    clock.restart();
    s.nav()->setBusy(true);
    s.nav()->holdFor(200);
    s.nav()->setBusy(false);
    QVERIFY(s.nav()->busy());
    QVERIFY(QTest::qWaitFor([&s] { return !s.nav()->busy(); }, 10000));
    QVERIFY(clock.elapsed() >= 200);
}

void TestNavigator::backKey_data()
{
    QTest::addColumn<bool>("takeBack");
    QTest::addColumn<int>("depthAfter");
    QTest::addRow("screen leaves BACK: pop") << false << 1;
    QTest::addRow("screen takes BACK: stays") << true << 2;
}

void TestNavigator::backKey()
{
    QFETCH(bool, takeBack);
    QFETCH(int, depthAfter);
    Scene s;
    QVERIFY(s.go(QStringLiteral("screenA"), QVariantMap{{QStringLiteral("takeBack"), takeBack}}));
    QCOMPARE(s.rt.platform.pressKey(IPlatform::Key::Back), takeBack);
    s.settle();
    QCOMPARE(s.nav()->depth(), depthAfter);
    QCOMPARE(s.rt.platform.exitCalls, 0);
    if (!takeBack) {
        // At the bottom of the history BACK is the platform's.
        s.rt.platform.pressKey(IPlatform::Key::Back);
        s.settle();
        QCOMPARE(s.nav()->depth(), 1);
        QCOMPARE(s.rt.platform.exitCalls, 1);
    }
}

void TestNavigator::backDuringTransition()
{
    Scene s;
    QVERIFY(s.go(QStringLiteral("screenA")));
    QVERIFY(s.nav()->pushView(s.live(), QStringLiteral("screenB")));
    QVERIFY(s.nav()->busy());
    s.rt.platform.pressKey(IPlatform::Key::Back);
    s.rt.platform.pressKey(IPlatform::Key::Back);
    s.settle();
    QCOMPARE(s.nav()->depth(), 3);
    QCOMPARE(s.live()->objectName(), QStringLiteral("screenB"));
    QCOMPARE(s.aliveScreens(), 1);
}

void TestNavigator::otherKeysReachLiveScreen()
{
    Scene s;
    QVERIFY(s.rt.platform.pressKey(IPlatform::Key::Search));
    QCOMPARE(s.live()->property("lastKey").toInt(), int(Qt::Key_Search));
    QVERIFY(!s.rt.platform.pressKey(IPlatform::Key::Menu));
    QCOMPARE(s.live()->property("lastKey").toInt(), int(Qt::Key_Menu));
    QCOMPARE(s.nav()->depth(), 1);
    // Escape in the window stands for BACK.
    QVERIFY(s.window);
    QVERIFY(s.go(QStringLiteral("screenA")));
    QTest::keyClick(s.window, Qt::Key_Escape);
    s.settle();
    QCOMPARE(s.nav()->depth(), 1);
}

void TestNavigator::walkLeavesNothingBehind()
{
    Scene s;
    const QStringList road = {QStringLiteral("screenA"), QStringLiteral("pickerQuizPhone"),
                              QStringLiteral("settingsPhone"), QStringLiteral("screenB")};
    for (int i = 0; i < 200; ++i) {
        const QString& next = road.at(i % road.size());
        if (i % 3 == 2 && s.nav()->depth() > 1) {
            QVERIFY(s.nav()->popView(s.live()));
            s.settle();
        } else {
            QVERIFY2(s.go(next), qPrintable(next));
        }
        QVERIFY(s.live());
        // The live screen, and the quiz kept under settings: nothing else.
        QCOMPARE(s.aliveScreens(), s.nav()->keepsScreenBelow() ? 2 : 1);
    }
    // Each live screen holds its one activation timer; no sound plays.
    QCOMPARE(s.rt.scheduler.pendingCount(), s.aliveScreens());
    QCOMPARE(s.rt.sound.playingCount(), 0);
}

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
