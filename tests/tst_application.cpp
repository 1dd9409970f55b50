/*
 * Checks how the application starts: its fixed display values, the choice between phone and tablet
 * interface, and what happens behind the splash screen. The first tests use an AirProjectPhone
 * alone on a fake platform; the later ones load the whole scene through an engine. Each test makes
 * its own TestRuntime first, and the scene tests then store the preference they need, make the
 * application current and only after that load the scene. Virtual time moves only through
 * rt.scheduler, so the splash stays up however long the real waits take.
 */
#include "AirProjectPhone.h"
#include "AppShell.h"
#include "Settings.h"
#include "settings/SettingsStore.h"
#include "TestSupport.h"
#include "ui/Navigator.h"
#include "ui/ScreenMaker.h"

#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <atomic>

class TestApplication : public QObject
{
    Q_OBJECT
private slots:
    void displaySettings();
    // Qt Test calls a slot ending in _data first, then runs the test of the same name once for
    // each row it added.
    void detectTablet_data();
    void detectTablet();
    void interfaceChoice_data();
    void interfaceChoice();
    void zeroDensityIsNoCrash();
    void sceneOpensChosenStartScreen_data();
    void sceneOpensChosenStartScreen();
    void stageIsBuiltAfterTheSplashFrame();
    void splashTimePreparesTheNextScreens_data();
    void splashTimePreparesTheNextScreens();
    void aRealScreenGoesBeforeThePreparation();
};

void TestApplication::displaySettings()
{
    TestRuntime rt;
    AirProjectPhone app(nullptr);
    QCOMPARE(app.applicationDPI(), 240);
    QCOMPARE(app.splashScreenMinimumDisplayTime(), 4000);
    QCOMPARE(app.backgroundColor(), QColor(0x3B, 0x8C, 0xB6));
    QCOMPARE(app.myFontSize(), 40);
    QCOMPARE(app.firstView(), QStringLiteral("startScreen"));
    QVERIFY(!app.persistNavigatorState());
    // Set to the wrong value beforehand, so that the check below proves creationComplete() cleared
    // it.
    Settings::isDesktopWeb = true;
    app.creationComplete();
    QVERIFY(!Settings::isDesktopWeb);
    app.showSplash();
    QVERIFY(app.splashVisible());
    // One millisecond short of the 4000 ms minimum and then exactly on it, which pins the limit
    // from both sides.
    rt.scheduler.advance(3999);
    QVERIFY(app.splashVisible());
    rt.scheduler.advance(1);
    QVERIFY(!app.splashVisible());
}

void TestApplication::detectTablet_data()
{
    QTest::addColumn<int>("resX");
    QTest::addColumn<int>("resY");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QString>("os");
    QTest::addColumn<bool>("tablet");
    // The longer side alone decides, whichever axis it is on, and the limit of 5 inches is
    // included: 1200 / 240 = 5.0 is a tablet. In the next row 1198 / 240 = 4.99 is not, although
    // its diagonal is about 5.6 inches.
    QTest::addRow("exactly 5.0 inches") << 600 << 1200 << 240.0 << "Linux 6.1" << true;
    QTest::addRow("4.99 inches") << 1198 << 600 << 240.0 << "Linux 6.1" << false;
    QTest::addRow("10 inch tablet") << 2560 << 1600 << 300.0 << "Android" << true;
    // At 100 dpi this is 25.6 inches long, so only the system's name can rule it out. The next row
    // shows that the match depends on case.
    QTest::addRow("Mac at any size") << 2560 << 1600 << 100.0 << "Mac OS 13" << false;
    QTest::addRow("mac in lower case is no Mac") << 2560 << 1600 << 100.0 << "macOS" << true;
    QTest::addRow("iPhone OS large") << 2048 << 1536 << 264.0 << "iPhone OS 16" << true;
}

void TestApplication::detectTablet()
{
    TestRuntime rt;
    QFETCH(int, resX);
    QFETCH(int, resY);
    QFETCH(double, dpi);
    QFETCH(QString, os);
    QFETCH(bool, tablet);
    rt.platform.resX = resX;
    rt.platform.resY = resY;
    rt.platform.dpi = dpi;
    rt.platform.os = os;
    QCOMPARE(AirProjectPhone(nullptr).detectTablet(), tablet);
}

// Each row pairs a stored preference and a screen size with the expected start screen and stage
// set-up. The stage turns freely when either the tablet interface is chosen or the device measures
// as a tablet; the small and full-screen flags go together in all rows.
void TestApplication::interfaceChoice_data()
{
    // An invalid QVariant means that nothing is stored, which differs from a stored empty text.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("inches"); // long side at 100 dpi
    QTest::addColumn<QString>("os");
    QTest::addColumn<QString>("view");
    QTest::addColumn<bool>("autoOrients");
    QTest::addColumn<bool>("small");
    QTest::addColumn<bool>("fullScreen");

    const QVariant none;
    QTest::addRow("absent, phone size") << none << 4.0 << "Linux" << "startScreen" << false << false << false;
    // Seven inches is the first size that is not small: 700 pixels at 100 dpi give false, while
    // the 699 of the next row give true.
    QTest::addRow("absent, 7.0 tablet") << none << 7.0 << "Linux" << "startScreenTablet" << true << false << false;
    QTest::addRow("auto, 6.99 tablet") << QVariant("auto") << 6.99 << "Linux" << "startScreenTablet" << true << true << true;
    QTest::addRow("auto, 5.0 tablet") << QVariant("auto") << 5.0 << "Linux" << "startScreenTablet" << true << true << true;
    QTest::addRow("auto, Mac") << QVariant("auto") << 12.0 << "Mac OS 13" << "startScreen" << false << false << false;
    // The stored choice beats the measured 4 inches, and the tablet interface then counts as small
    // there.
    QTest::addRow("tablet on phone screen") << QVariant("tablet") << 4.0 << "Linux" << "startScreenTablet" << true << true << true;
    QTest::addRow("tablet on Mac") << QVariant("tablet") << 12.0 << "Mac OS 13" << "startScreenTablet" << true << false << false;
    // The interface follows the preference, but turning follows the device, so the phone screens
    // may rotate here.
    QTest::addRow("phone on tablet screen") << QVariant("phone") << 10.0 << "Linux" << "startScreen" << true << false << false;
    // Only the exact lower-case words count. This row and the two below fall back to the measured
    // size: 4 inches gives the phone, 8 inches the tablet.
    QTest::addRow("Tablet in other case") << QVariant("Tablet") << 4.0 << "Linux" << "startScreen" << false << false << false;
    QTest::addRow("unknown text") << QVariant("landscape") << 8.0 << "Linux" << "startScreenTablet" << true << false << false;
    QTest::addRow("empty text") << QVariant("") << 4.0 << "Linux" << "startScreen" << false << false << false;
}

void TestApplication::interfaceChoice()
{
    TestRuntime rt;
    QFETCH(QVariant, stored);
    QFETCH(double, inches);
    QFETCH(QString, os);
    QFETCH(QString, view);
    QFETCH(bool, autoOrients);
    QFETCH(bool, small);
    QFETCH(bool, fullScreen);
    if (stored.isValid())
        QVERIFY(SettingsStore().write({{QStringLiteral("forceOrientation"), stored}}));
    // The setting is static and would otherwise keep the value of the row before.
    Settings::setIsSmallTablet(false);
    rt.platform.dpi = 100;
    // Rounding matters because 6.99 * 100 may come out just under 699 in floating point.
    rt.platform.resX = qRound(inches * 100);
    rt.platform.resY = 300;
    rt.platform.os = os;
    // Starts from the opposite of the expected value, so the comparison passes only if initStage()
    // really sets it.
    rt.platform.autoOrients = !autoOrients;

    AirProjectPhone app(nullptr);
    // The choice is made when a part is added, so this has to come before firstView() is read.
    app.partAdded(QStringLiteral("navigator"), nullptr);
    app.partAdded(QStringLiteral("actionBar"), nullptr); // every part gives the same choice
    QCOMPARE(app.firstView(), view);
    app.initStage();
    QCOMPARE(rt.platform.autoOrients, autoOrients);
    QCOMPARE(Settings::isSmallTablet(), small);
    QCOMPARE(rt.platform.fullScreen, fullScreen);

    // A preference chosen during the run takes effect at the next start only.
    const bool phone = view == QLatin1String("startScreen");
    Settings::setForceOrientation(phone ? QStringLiteral("tablet") : QStringLiteral("phone"));
    // Written out now, because the second application object below takes the preference from the
    // store.
    QVERIFY(Settings::flushNow(QStringLiteral("forceOrientation")));
    QCOMPARE(app.firstView(), view);
    AirProjectPhone next(nullptr);
    next.partAdded(QStringLiteral("navigator"), nullptr);
    QCOMPARE(next.firstView(), phone ? QStringLiteral("startScreenTablet") : QStringLiteral("startScreen"));
}

// A density of 0 makes a size in inches impossible to work out. The device then counts as neither
// a tablet nor a small one and the scale falls back to 1, yet the stored preference still picks
// the tablet interface.
void TestApplication::zeroDensityIsNoCrash()
{
    TestRuntime rt;
    rt.platform.dpi = 0;
    SettingsStore().write({{QStringLiteral("forceOrientation"), QStringLiteral("tablet")}});
    AirProjectPhone app(nullptr);
    QVERIFY(!app.detectTablet());
    app.partAdded({}, nullptr);
    app.initStage();
    QCOMPARE(app.firstView(), QStringLiteral("startScreenTablet"));
    QVERIFY(!Settings::isSmallTablet());
    QCOMPARE(app.densityScale(), 1.0);
}

void TestApplication::sceneOpensChosenStartScreen_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("view");
    QTest::addRow("phone") << "phone" << "startScreen";
    QTest::addRow("tablet") << "tablet" << "startScreenTablet";
}

void TestApplication::sceneOpensChosenStartScreen()
{
    TestRuntime rt;
    QFETCH(QString, stored);
    QFETCH(QString, view);
    SettingsStore().write({{QStringLiteral("forceOrientation"), stored}});
    AirProjectPhone app(nullptr);
    // The scene needs the current application while it loads, so this comes before the engine does
    // any work.
    AirProjectPhone::setCurrent(&app);
    QQmlApplicationEngine engine;
    QQuickItem* first = loadSceneFirstView(engine);
    QVERIFY(first);
    QCOMPARE(first->objectName(), view);
    QVERIFY(first->width() > 0);
    // Standing on the stage runs the orientation policy.
    QTRY_VERIFY(rt.platform.autoOrientsCalls > 0);
    QVERIFY(rt.platform.autoOrients);
    // The application object is local, so the shared pointer is cleared before it goes out of
    // scope.
    AirProjectPhone::setCurrent(nullptr);
}

// The first frame holds the splash alone: the stage, its navigator and the
// first screen are made only once that frame is on screen, and the splash's
// minimum time still counts from the scene's load.
void TestApplication::stageIsBuiltAfterTheSplashFrame()
{
    TestRuntime rt;
    AirProjectPhone app(nullptr);
    AirProjectPhone::setCurrent(&app);
    QQmlApplicationEngine engine;
    QVERIFY(AppShell::loadScene(engine));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    QVERIFY(window);
    // With a direct connection the lambda runs on the thread that emits the signal, which can be
    // the render thread, hence the atomic flag.
    std::atomic_bool swapped = false;
    connect(window, &QQuickWindow::frameSwapped, window, [&swapped] { swapped = true; }, Qt::DirectConnection);
    const auto navigator = [window] { return window->findChild<QQuickItem*>(QStringLiteral("navigator")); };
    // The event loop has not run since the load, so no frame can have been drawn and the stage
    // must still be absent.
    QVERIFY(!navigator());
    QVERIFY(!window->findChild<QQuickItem*>(QStringLiteral("stage")));
    auto* splash = window->findChild<QQuickItem*>(QStringLiteral("splash"));
    QVERIFY(splash && splash->isVisible());
    QVERIFY(app.splashVisible());

    QTRY_VERIFY(navigator());
    // The navigator exists by now, so a frame must have reached the screen before it.
    QVERIFY(swapped);
    QTRY_VERIFY(navigator()->property("currentItem").value<QQuickItem*>());
    QCOMPARE(navigator()->property("currentItem").value<QQuickItem*>()->objectName(), QStringLiteral("startScreen"));
    // Drawn over the stage until its time, which began before the stage existed.
    QVERIFY(splash->isVisible() && splash->z() > window->findChild<QQuickItem*>(QStringLiteral("stage"))->z());
    // The virtual clock has not moved until here, in spite of the real waiting above; the full
    // 4000 ms therefore count from the load.
    rt.scheduler.advance(3999);
    QVERIFY(splash->isVisible());
    rt.scheduler.advance(1);
    QVERIFY(!splash->isVisible());
    AirProjectPhone::setCurrent(nullptr);
}

void TestApplication::splashTimePreparesTheNextScreens_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("prepared");
    // Fewer screens are rehearsed than compiled: two against five for the phone, one against four
    // for the tablet.
    QTest::addColumn<int>("rehearsed");
    QTest::addRow("phone") << "phone"
                           << QStringList{"quizSelectorPhone", "pickerQuizPhone", "endOfQuizPhone", "settingsPhone",
                                          "aboutPhone"}
                           << 2;
    QTest::addRow("tablet") << "tablet"
                            << QStringList{"pickerQuizTablet", "endOfQuizTablet", "settingsTablet", "aboutUsTablet"}
                            << 1;
}

// While the splash covers the stage, the screens the start screen leads to are
// compiled and the answer glow's effect is drawn once outside the window; the
// splash still ends at its minimum time, and nothing prepared is shown, plays,
// stores or changes the history.
void TestApplication::splashTimePreparesTheNextScreens()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, prepared);
    QFETCH(int, rehearsed);
    TestRuntime rt;
    SettingsStore().write({{QStringLiteral("forceOrientation"), stored}});
    AirProjectPhone app(nullptr);
    AirProjectPhone::setCurrent(&app);
    QQmlApplicationEngine engine;
    QQuickItem* first = loadSceneFirstView(engine);
    QVERIFY(first);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    auto* maker = window->findChild<ScreenMaker*>();
    QVERIFY(maker);
    // The preference written above has already created the store, so it can be opened. Comparing
    // all its bytes later catches any write, whichever key it touches.
    QFile store(rt.storePath());
    QVERIFY(store.open(QIODevice::ReadOnly));
    const QByteArray storedBefore = store.readAll();
    store.close();
    const qsizetype soundsBefore = rt.sound.history.size();
    const QStringList historyBefore = [] {
        QStringList h;
        for (const auto& d : Navigator::instance()->history())
            h << d.screen;
        return h;
    }();
    // Whatever is made ahead stays hidden in every frame drawn meanwhile.
    int shownAhead = 0;
    // This signal comes on the GUI thread before each frame is rendered, so the lambda may read
    // items directly and misses no frame.
    connect(window, &QQuickWindow::afterAnimating, this, [&] {
        if (auto* screen = window->findChild<QQuickItem*>(QStringLiteral("rehearsedScreen")); screen && screen->isVisible())
            ++shownAhead;
        // The glow has to be drawn to warm its effect, so its place is checked rather than its
        // visibility: its rectangle on the scene must not touch the window. A hit adds 1 to the
        // count.
        if (auto* glow = window->findChild<QQuickItem*>(QStringLiteral("warmGlow"))) {
            const QRectF drawn = glow->mapRectToScene(QRectF(0, 0, glow->width(), glow->height()));
            shownAhead += drawn.intersects(QRectF(QPointF(0, 0), window->size()));
        }
    });
    // Up to 20 seconds of real time, during which the virtual clock stands still; that is why the
    // splash must still be up on the next line.
    QTRY_VERIFY_WITH_TIMEOUT(maker->prepared(), 20000);
    QVERIFY(app.splashVisible());
    QVERIFY(maker->effectsWarmed());
    QCOMPARE(maker->rehearsed(), rehearsed);
    QCOMPARE(shownAhead, 0);
    for (const QString& screen : prepared)
        QVERIFY2(maker->compiled(Navigator::urlFor(screen)), qPrintable(screen));

    // Nothing of it remains, is shown or acted.
    QTRY_VERIFY(!window->findChild<QQuickItem*>(QStringLiteral("preparedGlows")));
    QVERIFY(!window->findChild<QQuickItem*>(QStringLiteral("warmGlow")));
    QTRY_VERIFY(!window->findChild<QQuickItem*>(QStringLiteral("rehearsedScreen")));
    for (const QString& screen : prepared)
        QVERIFY2(!window->findChild<QObject*>(screen), qPrintable(screen));
    auto* navigator = window->findChild<QQuickItem*>(QStringLiteral("navigator"));
    // A depth of 1 means that the start screen is still alone on the navigator's stack.
    QCOMPARE(navigator->property("depth").toInt(), 1);
    QCOMPARE(navigator->property("currentItem").value<QQuickItem*>(), first);
    QStringList history;
    for (const auto& d : Navigator::instance()->history())
        history << d.screen;
    QCOMPARE(history, historyBefore);
    QCOMPARE(rt.sound.history.size(), soundsBefore);
    QCOMPARE(rt.sound.wrongTones, 0);
    QVERIFY(store.open(QIODevice::ReadOnly));
    QCOMPARE(store.readAll(), storedBefore);
    store.close();

    // The start screen shows at the splash's minimum, no later.
    rt.scheduler.advance(3999);
    QVERIFY(app.splashVisible());
    rt.scheduler.advance(1);
    QVERIFY(!app.splashVisible());
    QVERIFY(first->isVisible());
    AirProjectPhone::setCurrent(nullptr);
}

// The splash gone and a screen asked for while the preparation still runs:
// the screen is made at once, nothing more is made ahead, and the
// preparation still comes to its end.
void TestApplication::aRealScreenGoesBeforeThePreparation()
{
    TestRuntime rt;
    SettingsStore().write({{QStringLiteral("forceOrientation"), QStringLiteral("phone")}});
    AirProjectPhone app(nullptr);
    AirProjectPhone::setCurrent(&app);
    QQmlApplicationEngine engine;
    QQuickItem* first = loadSceneFirstView(engine);
    QVERIFY(first);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    auto* maker = window->findChild<ScreenMaker*>();
    // The case exists only while the preparation is still running; if it had already ended, the
    // rest would prove nothing.
    QVERIFY(maker && !maker->prepared());
    rt.scheduler.advance(4000);
    QVERIFY(!app.splashVisible());
    // Taken after the splash has gone and before the push, whatever the number is by then; the
    // same number at the end shows that nothing more was made ahead.
    const int rehearsedUnderTheSplash = maker->rehearsed();
    QVERIFY(Navigator::instance()->pushView(first, QStringLiteral("quizSelectorPhone")));
    // The screen is made after the request, so the live screen is polled until its name changes.
    QTRY_COMPARE(Navigator::instance()->liveScreen()->objectName(), QStringLiteral("quizSelectorPhone"));
    // Being overtaken must not leave the preparation unfinished: prepared() still has to turn
    // true.
    QTRY_VERIFY_WITH_TIMEOUT(maker->prepared(), 20000);
    QCOMPARE(maker->rehearsed(), rehearsedUnderTheSplash);
    QVERIFY(!window->findChild<QQuickItem*>(QStringLiteral("rehearsedScreen")));
    QCOMPARE(rt.sound.history.size(), 0);
    AirProjectPhone::setCurrent(nullptr);
}

// Supplies main() with an application object and runs the slots. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestApplication)
#include "tst_application.moc"
