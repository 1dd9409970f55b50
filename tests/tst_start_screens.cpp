/*
 * Drives the phone's and the tablet's start screen controllers through activation on a fake
 * platform and a hand-moved clock, and at the end through the real QML scene. While the languages
 * list is null, an activation runs the start-up and schedules an event that is due at 1000 on that
 * clock; once the list is set, it no longer does. Settings and ContentLoader are static state
 * shared by the tests, so init() puts the values back before each row. In each test the runtime
 * comes first, then the controller, then activate(), then advance().
 */
#include "AirProjectPhone.h"
#include "AppShell.h"
#include "Settings.h"
#include "settings/SettingsStore.h"
#include "screens/StartScreenController.h"
#include "TestSupport.h"
#include "models/ContentLoader.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// Counts who listens for hardware keys.
class KeyPlatform : public FakePlatform
{
public:
    // receivers() is protected in QObject, so the count needs a subclass. The signature is matched
    // as text and has to agree with the signal's declaration.
    int keyListeners() const { return receivers(SIGNAL(hardwareKey(IPlatform::Key, bool*))); }
};

// The base is built first, then keys, and only then does the body hand over the address. The
// pointer is good while this object lives, so a test declares it before its screens, which are
// then destroyed first.
struct KeyRuntime : TestRuntime {
    KeyPlatform keys;
    KeyRuntime() { Runtime::setPlatform(&keys); }
};

// Each kind other than "tablet" gives the phone's controller. The caller owns it and can end its
// life early with reset().
std::unique_ptr<StartScreenController> makeScreen(const QString& kind)
{
    if (kind == QLatin1String("tablet"))
        return std::make_unique<StartScreenTabletLogic>();
    return std::make_unique<StartScreenLogic>();
}

void languagesParsed()
{
    // One default record is enough: the start-up looks for a list that is there, in contrast to
    // the null that init() sets.
    ContentLoader::setLanguagesListA(std::make_shared<const QList<LanguageRecord>>(QList<LanguageRecord>{{}}));
}

// The screen is shown: the phone through Settings.screenOn, the tablet by its canvas.
bool isShown(const QString& kind, const StartScreenController& s)
{
    // On the phone the controller isn't asked. screenOn is shared, so once it is set every phone
    // screen counts as shown, even one that never heard the event.
    return kind == QLatin1String("tablet") ? s.startCanvasVisible() : Settings::screenOn();
}

} // namespace

class TestStartScreens : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void firstActivationRunsStartUp_data();
    void firstActivationRunsStartUp();
    void startUpOnlyWhileLanguagesAbsent_data();
    void startUpOnlyWhileLanguagesAbsent();
    void laterScreenNeverHearsTheEvent_data();
    void laterScreenNeverHearsTheEvent();
    void listenersConnectedOnce_data();
    void listenersConnectedOnce();
    void iosMark_data();
    void iosMark();
    void hardwareKeys_data();
    void hardwareKeys();
    void canvasWidthRecordedByPhoneOnly();
    void failedChainStartStillShows_data();
    void failedChainStartStillShows();
    void sceneRunsStartUp_data();
    void sceneRunsStartUp();
};

void TestStartScreens::init()
{
    // Null means the languages are absent, so the first activation of a test runs the start-up
    // unless the test calls languagesParsed() before it.
    ContentLoader::setLanguagesListA(nullptr);
    Settings::setScreenOn(false);
    Settings::setIsIOS(false);
    Settings::setFontSizeMultiplier(1);
    // NaN marks a width that nobody has recorded, and the tablet has to leave it so.
    Settings::setCanvasWidth(qQNaN());
    // Left empty so that "tha" in a later check can only come from an activation.
    Settings::setTargetISO(QString());
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::isAirApplication = false;
    Settings::activeSequenceArray = QuizFlow();
}

void TestStartScreens::firstActivationRunsStartUp_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("phone") << "phone";
    QTest::addRow("tablet") << "tablet";
}

void TestStartScreens::firstActivationRunsStartUp()
{
    QFETCH(QString, kind);
    KeyRuntime rt;
    rt.keys.language = QStringLiteral("fr");
    // Stored before activate(), which is expected to leave the immersion-only flow as the active
    // sequence.
    QVERIFY(SettingsStore().write({{QStringLiteral("preferredGQ"), 1.0}}));
    auto screen = makeScreen(kind);
    // The spies must be connected before activate(), because iconFadeIn is emitted while that call
    // runs.
    QSignalSpy fades(screen.get(), &StartScreenController::iconFadeIn);
    QSignalSpy shown(screen.get(), &StartScreenController::shown);

    screen->activate();
    QCOMPARE(fades.count(), 1);
    QVERIFY(Settings::isAirApplication);
    QCOMPARE(Settings::targetISO(), QStringLiteral("tha"));
    QCOMPARE(Settings::nativeISO(), QStringLiteral("fr"));
    // Compares pointers: the active sequence has to be the very table that Settings hands out, not
    // an equal copy.
    QCOMPARE(Settings::activeSequenceArray.get(), Settings::guidedQuizFlowOnlyImmersion().get());
    QVERIFY(!isShown(kind, *screen));

    // The two steps pin the moment: still hidden at 999, shown at 1000.
    rt.scheduler.advance(999);
    QVERIFY(!isShown(kind, *screen));
    rt.scheduler.advance(1);
    QVERIFY(isShown(kind, *screen));
    QCOMPARE(shown.count(), 1);
    // Each interface shows itself its own way only.
    if (kind == QLatin1String("tablet"))
        QVERIFY(!Settings::screenOn());
    else
        QVERIFY(!screen->startCanvasVisible());
}

void TestStartScreens::startUpOnlyWhileLanguagesAbsent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("phone") << "phone";
    QTest::addRow("tablet") << "tablet";
}

void TestStartScreens::startUpOnlyWhileLanguagesAbsent()
{
    QFETCH(QString, kind);
    KeyRuntime rt;
    auto screen = makeScreen(kind);
    QSignalSpy shown(screen.get(), &StartScreenController::shown);
    QSignalSpy fades(screen.get(), &StartScreenController::iconFadeIn);

    // The languages never arrived: the next activation runs it all again.
    screen->activate();
    rt.scheduler.advance(1000);
    // Emptied so that the second run has to write "tha" again; otherwise the first run's value
    // would satisfy the check.
    Settings::setTargetISO(QString());
    screen->activate();
    QCOMPARE(Settings::targetISO(), QStringLiteral("tha"));
    rt.scheduler.advance(1000);
    QCOMPARE(shown.count(), 2);

    // Once they are parsed, activations only fade the logo in.
    languagesParsed();
    // Both values are cleared before the third activation, so finding them unchanged shows that
    // the start-up did not run.
    Settings::setTargetISO(QString());
    Settings::isAirApplication = false;
    screen->activate();
    QVERIFY(Settings::targetISO().isEmpty());
    QVERIFY(!Settings::isAirApplication);
    QCOMPARE(rt.scheduler.pendingCount(), 0);
    // One fade for each of the three activations, although only the first two ran the start-up.
    QCOMPARE(fades.count(), 3);
    rt.scheduler.advance(5000);
    QCOMPARE(shown.count(), 2);
}

void TestStartScreens::laterScreenNeverHearsTheEvent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("phone") << "phone";
    QTest::addRow("tablet") << "tablet";
}

void TestStartScreens::laterScreenNeverHearsTheEvent()
{
    QFETCH(QString, kind);
    KeyRuntime rt;
    auto first = makeScreen(kind);
    first->activate();
    // Stops at 300 of 1000, so the languages arrive and the second screen is activated while the
    // first one's event is still due.
    rt.scheduler.advance(300);
    languagesParsed();

    auto later = makeScreen(kind);
    QSignalSpy laterShown(later.get(), &StartScreenController::shown);
    later->activate();
    QCOMPARE(rt.scheduler.pendingCount(), 1); // only the first screen's timer
    // 300 + 700 reaches the first screen's 1000. A timer of the later screen would not be due
    // before 1300, hence the pending count checked above.
    rt.scheduler.advance(700);
    QCOMPARE(laterShown.count(), 0);
    QVERIFY(isShown(kind, *first));
    // Its content is visible all the same: through the lasting Settings.screenOn
    // on the phone, at activation on the tablet.
    QVERIFY(isShown(kind, *later));
}

void TestStartScreens::listenersConnectedOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("phone") << "phone";
    QTest::addRow("tablet") << "tablet";
}

void TestStartScreens::listenersConnectedOnce()
{
    QFETCH(QString, kind);
    KeyRuntime rt;
    auto screen = makeScreen(kind);
    QSignalSpy shown(screen.get(), &StartScreenController::shown);
    screen->activate();
    // Were the handler connected again at this second run, the two events would be heard twice
    // each and shown would count 4 instead of 2.
    screen->activate(); // languages still absent: the start-up runs twice
    languagesParsed();
    screen->activate();
    screen->activate();
    rt.scheduler.advance(1000);
    // Two runs of the sequence, one handler: two events heard once each.
    QCOMPARE(shown.count(), 2);
    // Keys are the screens' own: no start screen listens on the platform,
    // so nothing outlives the screen that ran the start-up.
    QCOMPARE(rt.keys.keyListeners(), 0);
    // The first screen is destroyed before the next is made, so a connection left behind on the
    // platform would show up in the count.
    screen.reset();
    auto later = makeScreen(kind);
    later->activate();
    QCOMPARE(rt.keys.keyListeners(), 0);
}

void TestStartScreens::iosMark_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<bool>("languagesThere");
    QTest::addColumn<bool>("ios");
    QTest::addColumn<double>("fontFactor");
    // Both interfaces are marked as iOS, but only the phone enlarges its font, from 1.0 to 1.4.
    QTest::addRow("phone on iOS") << "phone" << "IOS 32,0,0" << false << true << 1.4;
    QTest::addRow("tablet on iOS") << "tablet" << "IOS 32,0,0" << false << true << 1.0;
    QTest::addRow("phone on Android") << "phone" << "AND 32,0,0" << false << false << 1.0;
    QTest::addRow("tablet on Android") << "tablet" << "AND 32,0,0" << false << false << 1.0;
    QTest::addRow("lower-case ios is not iOS") << "phone" << "ios 32,0,0" << false << false << 1.0;
    QTest::addRow("IOS only as prefix counts") << "phone" << "AND IOS" << false << false << 1.0;
    // With the languages there the start-up is skipped, so the mark stays at init()'s false and
    // the factor at 1, even though the platform reports iOS.
    QTest::addRow("phone made after start-up") << "phone" << "IOS 32,0,0" << true << false << 1.0;
    QTest::addRow("tablet made after start-up") << "tablet" << "IOS 32,0,0" << true << false << 1.0;
}

void TestStartScreens::iosMark()
{
    QFETCH(QString, kind);
    QFETCH(QString, runtime);
    QFETCH(bool, languagesThere);
    QFETCH(bool, ios);
    QFETCH(double, fontFactor);
    KeyRuntime rt;
    rt.keys.runtime = runtime;
    if (languagesThere)
        languagesParsed();
    auto screen = makeScreen(kind);
    screen->activate();
    QCOMPARE(Settings::isIOS(), ios);
    QCOMPARE(Settings::fontSizeMultiplier(), fontFactor);
}

void TestStartScreens::hardwareKeys_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("afterStartUp");
    QTest::addColumn<bool>("swallows");
    QTest::addRow("phone that ran the start-up") << "phone" << false << true;
    // The phone takes Back and Search only if its own activation ran the start-up; the tablet
    // takes them in both cases.
    QTest::addRow("phone made after start-up") << "phone" << true << false;
    QTest::addRow("tablet that ran the start-up") << "tablet" << false << true;
    QTest::addRow("tablet made after start-up") << "tablet" << true << true;
}

void TestStartScreens::hardwareKeys()
{
    QFETCH(QString, kind);
    QFETCH(bool, afterStartUp);
    QFETCH(bool, swallows);
    KeyRuntime rt;
    if (afterStartUp)
        languagesParsed();
    auto screen = makeScreen(kind);
    const auto keyDown = [&](int key) {
        bool taken = false;
        // The method is found by name at run time. If the call failed, taken would stay false and
        // read as a key that was not swallowed.
        QMetaObject::invokeMethod(screen.get(), "keyDown", Q_RETURN_ARG(bool, taken), Q_ARG(int, key));
        return taken;
    };
    screen->activate();
    QCOMPARE(keyDown(Qt::Key_Back), swallows);
    QCOMPARE(keyDown(Qt::Key_Search), swallows);
    // Menu is the counter-check: a handler that took any key at all would fail here.
    QVERIFY(!keyDown(Qt::Key_Menu));
    // The screen takes the keys itself: nothing listens on the platform, so
    // the screens that cover it keep their own way back.
    QVERIFY(!rt.keys.pressKey(IPlatform::Key::Back));
    QVERIFY(!rt.keys.pressKey(IPlatform::Key::Search));
}

void TestStartScreens::canvasWidthRecordedByPhoneOnly()
{
    KeyRuntime rt;
    StartScreenTabletLogic tablet;
    // The tablet has to go first: after the phone's activation the width is 480, and the NaN check
    // could no longer tell who wrote it.
    tablet.setCanvasWidth(900);
    tablet.activate();
    QVERIFY(std::isnan(Settings::canvasWidth()));

    StartScreenLogic phone;
    phone.setCanvasWidth(480);
    phone.activate();
    QCOMPARE(Settings::canvasWidth(), 480.0);
    // On every activation, the later ones included.
    languagesParsed();
    // The languages are there now, so 800 replacing 480 shows that the width is recorded apart
    // from the start-up.
    phone.setCanvasWidth(800);
    phone.activate();
    QCOMPARE(Settings::canvasWidth(), 800.0);
}

void TestStartScreens::failedChainStartStillShows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("phone") << "phone";
    QTest::addRow("tablet") << "tablet";
}

void TestStartScreens::failedChainStartStillShows()
{
    // No course in the application directory: whatever the content chain
    // makes of that, the screen shows itself.
    QFETCH(QString, kind);
    KeyRuntime rt;
    auto screen = makeScreen(kind);
    screen->activate();
    rt.scheduler.advance(1000);
    QVERIFY(isShown(kind, *screen));
}

void TestStartScreens::sceneRunsStartUp_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("view");
    QTest::addRow("phone") << "phone" << "startScreen";
    QTest::addRow("tablet") << "tablet" << "startScreenTablet";
}

void TestStartScreens::sceneRunsStartUp()
{
    QFETCH(QString, stored);
    QFETCH(QString, view);
    KeyRuntime rt;
    // The stored choice decides which start view the scene loads, so it has to be written before
    // the engine starts.
    QVERIFY(SettingsStore().write({{QStringLiteral("forceOrientation"), stored}}));
    AirProjectPhone app(nullptr);
    AirProjectPhone::setCurrent(&app);
    {
        // The engine lives in its own block: the scene is torn down before the current app is
        // cleared and before app itself goes out of scope.
        QQmlApplicationEngine engine;
        QQuickItem* screen = loadSceneFirstView(engine);
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), view);
        auto* canvas = screen->findChild<QQuickItem*>(QStringLiteral("startCanvas"));
        QVERIFY(canvas);

        // The activation ran the start-up; the tablet's canvas waits for the
        // event, the phone's shows at once (the event only sets screenOn).
        QTRY_COMPARE(Settings::targetISO(), QStringLiteral("tha"));
        // Before the event the phone's canvas is already visible and the tablet's is not, so the
        // expected visibility equals this flag.
        const bool phone = view == QLatin1String("startScreen");
        QCOMPARE(canvas->isVisible(), phone);
        rt.scheduler.advance(1000);
        QVERIFY(canvas->isVisible());
        if (phone)
            QVERIFY(Settings::screenOn());
        // Only the phone records its width, and here it must be that of the laid-out canvas, not a
        // number set by the test.
        if (view == QLatin1String("startScreen"))
            QCOMPARE(Settings::canvasWidth(), canvas->width());
    }
    AirProjectPhone::setCurrent(nullptr);
}

// The scene test opens a window, so the tests need a GUI application.
QTEST_MAIN(TestStartScreens)
#include "tst_start_screens.moc"
