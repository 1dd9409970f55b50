/*
 * Runs the start-up sequence of ApplicationManagement against the fake platform and hand-driven
 * scheduler of TestRuntime, and checks the static Settings it leaves behind. A subclass replaces
 * the start of the content chain with a snapshot, so the state in mid-sequence can be compared
 * with the state after applicationInit returns. Delayed events are caught with QSignalSpy while
 * the test advances the clock itself. Because settings and addresses are static, init puts them
 * back to known values before each test function and data row. Further tests call the player
 * check, the website launcher and the language switch directly.
 */
#include "platform/QuveraError.h"
#include "Settings.h"
#include "settings/SettingsStore.h"
#include "TestSupport.h"
#include "models/ApplicationManagement.h"
#include "models/ContentLoader.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>

namespace {

// Builds an identifier of the form the sequence parses: target "tha" with the default version
// gives "com.quvera.tha_d01_demo", from which "tha" is expected back as the target.
QString appIdFor(const QString& target, const QString& version = QStringLiteral("d01"))
{
    return QStringLiteral("com.quvera.") + target + QLatin1Char('_') + version + QStringLiteral("_demo");
}

// Records what the sequence has done by the time the content chain starts,
// and can make that start fail.
struct SettingsAtLoad {
    // Stays false until the override has run, which tells a chain that was not reached from one
    // that saw empty settings.
    bool called = false;
    QString targetISO;
    QString lessonVersion;
    QString nativeISO;
    // Holds whatever flow was active at that moment; empty here means that the flow had not been
    // chosen yet.
    QuizFlow activeSequence;
    bool isAirApplication = false;
};

// Stands in for ApplicationManagement with its content chain cut off: the override does not call
// the base version, so applicationInit runs its other steps without loading content.
class WatchedManagement : public ApplicationManagement
{
public:
    SettingsAtLoad seen;
    // Empty by default, in which case the chain start succeeds. A test that wants a failure
    // assigns a callable that throws.
    std::function<void()> failWith;

protected:
    void startContentChain() override
    {
        // The list is positional and must follow the field order of SettingsAtLoad. It is filled
        // before failWith runs, so the snapshot survives even when the start throws.
        seen = {true, Settings::targetISO(), Settings::lessonVersion(), Settings::nativeISO(),
                Settings::activeSequenceArray, Settings::isAirApplication};
        if (failWith)
            failWith();
    }
};

// Counts the emissions whose first argument is the event name "showMobileScreen"; events with
// other names add 0, so they cannot disturb the count.
int showEvents(const QSignalSpy& spy)
{
    int n = 0;
    for (const auto& args : spy)
        n += args.at(0).toString() == QLatin1String("showMobileScreen");
    return n;
}

} // namespace

class TestApplicationManagement : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot before every test function and again before every data row, so rows
    // do not inherit settings from one another.
    void init();
    void makingOneStartsNothing();
    void firstNativeLanguage_data();
    void firstNativeLanguage();
    void sequenceOrder();
    void defaultQuizFlow_data();
    void defaultQuizFlow();
    void showMobileScreenTiming();
    void showMobileScreenOnlyOnItsObject();
    void eachCallSendsItsOwnEvent();
    void destroyedBeforeTimerSendsNothing();
    void failedChainStartStillShows_data();
    void failedChainStartStillShows();
    void checkPlayerType_data();
    void checkPlayerType();
    void launchWebsites_data();
    void launchWebsites();
    void changeNativeLanguage_data();
    void changeNativeLanguage();

private:
    // Needed because launchWebsites overwrites one of these static addresses in some rows; without
    // the reset the changed value would leak into the next row.
    void restoreAddresses();
};

void TestApplicationManagement::init()
{
    Settings::setTargetISO(QString());
    Settings::setLessonVersion(QString());
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::setPreferredGQ(0);
    // An empty flow lets later tests tell that a flow they find was set by the sequence and not
    // left by an earlier test.
    Settings::activeSequenceArray = QuizFlow();
    Settings::isAirApplication = false;
    Settings::isMobileVersion = false;
    // The list is static too; failedChainStartStillShows relies on it being null at the start.
    ContentLoader::setLanguagesListA(nullptr);
    restoreAddresses();
}

void TestApplicationManagement::restoreAddresses()
{
    Settings::manualURL = QStringLiteral("https://quvera.example/manual.pdf");
    Settings::videoURL = QStringLiteral("https://quvera.example/video");
    Settings::homepageURL = QStringLiteral("https://quvera.example/");
    ApplicationManagement::siteURL = QStringLiteral("https://quvera.example");
    ApplicationManagement::newsletterURL = QStringLiteral("https://quvera.example/newsletter");
}

// Construction alone must leave no timer pending and no setting changed; the loader exists already
// and belongs to the object as its QObject child, so it is deleted with it.
void TestApplicationManagement::makingOneStartsNothing()
{
    TestRuntime rt;
    WatchedManagement am;
    QVERIFY(am.cntLoader);
    QCOMPARE(am.cntLoader->parent(), &am);
    QVERIFY(!am.seen.called);
    QCOMPARE(rt.scheduler.pendingCount(), 0);
    QVERIFY(Settings::targetISO().isEmpty());
    QVERIFY(!Settings::activeSequenceArray);
}

// The expected language follows three rules: a stored value wins, a device language equal to the
// course language gives "en", and a device code that is not accepted gives "en" as well.
void TestApplicationManagement::firstNativeLanguage_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
    QTest::addColumn<QString>("expected");

    // An invalid QVariant marks a row without a stored preference; the test then skips the write,
    // which is different from storing an empty string.
    const QVariant none;
    QTest::addRow("de on tha stays de") << "de" << "tha" << none << "de";
    QTest::addRow("de on ger is en") << "de" << "ger" << none << "en";
    QTest::addRow("jp on jpn is en") << "jp" << "jpn" << none << "en";
    QTest::addRow("fr on fra is en") << "fr" << "fra" << none << "en";
    QTest::addRow("pt on por is en") << "pt" << "por" << none << "en";
    QTest::addRow("es on spa is en") << "es" << "spa" << none << "en";
    QTest::addRow("ko on kor is en") << "ko" << "kor" << none << "en";
    QTest::addRow("ru on rus is en") << "ru" << "rus" << none << "en";
    QTest::addRow("it on ita is en") << "it" << "ita" << none << "en";
    // The pair for Spanish is "es" with "spa". With "esp" as the target no pair matches, so the
    // device language is kept.
    QTest::addRow("es on esp has no pair") << "es" << "esp" << none << "es";
    QTest::addRow("cn on cma has no pair") << "cn" << "cma" << none << "cn";
    QTest::addRow("jp on tha") << "jp" << "tha" << none << "jp";
    QTest::addRow("en on eng stays en") << "en" << "eng" << none << "en";
    QTest::addRow("ar is never chosen from the device") << "ar" << "tha" << none << "en";
    QTest::addRow("po is never chosen from the device") << "po" << "tha" << none << "en";
    QTest::addRow("unknown code") << "nl" << "tha" << none << "en";
    // The device code is matched as a whole and with its case: "de-DE" and "DE" both fall back to
    // "en" although "de" is accepted.
    QTest::addRow("country part included") << "de-DE" << "tha" << none << "en";
    QTest::addRow("upper case") << "DE" << "tha" << none << "en";
    QTest::addRow("empty device language") << "" << "tha" << none << "en";
    // The pair rule applies only to the device language. A stored "de" on a "ger" course is kept,
    // where the device's "de" would have become "en".
    QTest::addRow("stored de on ger wins over the pair") << "en" << "ger" << QVariant("de") << "de";
    QTest::addRow("stored es wins over device fr") << "fr" << "tha" << QVariant("es") << "es";
    QTest::addRow("stored en wins over device de") << "de" << "tha" << QVariant("en") << "en";
}

void TestApplicationManagement::firstNativeLanguage()
{
    QFETCH(QString, device);
    QFETCH(QString, target);
    QFETCH(QVariant, stored);
    QFETCH(QString, expected);
    TestRuntime rt;
    // The identifier and device language have to be in place before applicationInit, which derives
    // the target and native language from them.
    rt.platform.appId = appIdFor(target);
    rt.platform.language = device;
    if (stored.isValid())
        QVERIFY(SettingsStore().write({{QStringLiteral("nativeISO"), stored}}));
    // A value left over from an earlier run of the sequence must not matter.
    Settings::setNativeISO(QStringLiteral("ko"));

    WatchedManagement am;
    am.applicationInit();
    QCOMPARE(Settings::targetISO(), target);
    QCOMPARE(Settings::nativeISO(), expected);
    // Comparing the snapshot as well shows that the language was settled before the content chain
    // started, not corrected afterwards.
    QCOMPARE(am.seen.nativeISO, expected);
}

// Pins the order of the steps by comparing the snapshot with the state after the call. The device
// says "fr" and the store says "ru", so the result reveals which source won.
void TestApplicationManagement::sequenceOrder()
{
    TestRuntime rt;
    // The version is the part between the two underscores, here "x42", and the suffix after it is
    // ignored.
    rt.platform.appId = QStringLiteral("com.quvera.ger_x42_suffix");
    rt.platform.language = QStringLiteral("fr");
    QVERIFY(SettingsStore().write({{QStringLiteral("nativeISO"), QStringLiteral("ru")},
                                   {QStringLiteral("preferredGQ"), 2.0}}));
    WatchedManagement am;
    QSignalSpy events(&am, &EventDispatcher::namedEvent);
    am.applicationInit();

    // By the time the chain starts: identifier read, preferences restored
    // (the stored language over the device's), flow and player type not yet.
    QVERIFY(am.seen.called);
    QCOMPARE(am.seen.targetISO, QStringLiteral("ger"));
    QCOMPARE(am.seen.lessonVersion, QStringLiteral("x42"));
    QCOMPARE(am.seen.nativeISO, QStringLiteral("ru"));
    QVERIFY(!am.seen.activeSequence);
    QVERIFY(!am.seen.isAirApplication);

    // After the call: the flow of the restored preference, the player type,
    // and nothing sent yet.
    QCOMPARE(Settings::activeSequenceArray.get(), Settings::guidedQuizFlowOnlyTL().get());
    QVERIFY(Settings::isAirApplication);
    // init set this flag to false, so a true value here comes from the sequence.
    QVERIFY(Settings::isMobileVersion);
    QCOMPARE(Settings::lessonVersion(), QStringLiteral("x42"));
    QCOMPARE(events.count(), 0);
    QCOMPARE(rt.scheduler.pendingCount(), 1);
}

// Only the exact values 0, 1 and 2 select a row of the table; numbers outside it, between two rows
// or NaN end in the normal flow.
void TestApplicationManagement::defaultQuizFlow_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
    QTest::addColumn<QString>("flow");
    QTest::addRow("nothing stored") << QVariant() << "normal";
    QTest::addRow("0 mixed") << QVariant(0.0) << "normal";
    QTest::addRow("1 pictures only") << QVariant(1.0) << "immersion";
    QTest::addRow("2 translations only") << QVariant(2.0) << "target";
    QTest::addRow("3 outside the table") << QVariant(3.0) << "normal";
    QTest::addRow("-1 outside the table") << QVariant(-1.0) << "normal";
    QTest::addRow("1.5 between rows") << QVariant(1.5) << "normal";
    QTest::addRow("NaN") << QVariant(qQNaN()) << "normal";
}

void TestApplicationManagement::defaultQuizFlow()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, flow);
    TestRuntime rt;
    if (stored.isValid())
        QVERIFY(SettingsStore().write({{QStringLiteral("preferredGQ"), stored}}));
    // Something other than the stored value is in place before the restore.
    Settings::setPreferredGQ(!stored.isValid() ? 0 : stored.toDouble() == 1 ? 2 : 1);

    WatchedManagement am;
    am.applicationInit();
    const QuizFlow expected = flow == QLatin1String("immersion") ? Settings::guidedQuizFlowOnlyImmersion()
        : flow == QLatin1String("target")                       ? Settings::guidedQuizFlowOnlyTL()
                                                                : Settings::guidedQuizFlowNormal();
    // Two null flows would compare equal below, so the expected one is first shown to exist and
    // have content.
    QVERIFY(expected && !expected->isEmpty());
    // The table itself, not a copy of it.
    QCOMPARE(Settings::activeSequenceArray.get(), expected.get());
}

// The event is due 1000 ms after the call, not at an absolute time: the call comes at 250, nothing
// is sent at 1249, and the event arrives at 1250. The later jump of 60000 shows that the timer
// does not repeat.
void TestApplicationManagement::showMobileScreenTiming()
{
    TestRuntime rt;
    rt.scheduler.advance(250); // the clock need not start at 0
    WatchedManagement am;
    QSignalSpy events(&am, &EventDispatcher::namedEvent);
    am.applicationInit();
    rt.scheduler.advance(999);
    QCOMPARE(events.count(), 0);
    rt.scheduler.advance(1);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at(0).at(0).toString(), QStringLiteral("showMobileScreen"));
    rt.scheduler.advance(60000);
    QCOMPARE(events.count(), 1);
    QCOMPARE(rt.scheduler.pendingCount(), 0);
}

// Only the object whose sequence ran may emit. The second object and its loader are watched too,
// so an event sent through a shared dispatcher or the wrong object would be noticed.
void TestApplicationManagement::showMobileScreenOnlyOnItsObject()
{
    TestRuntime rt;
    WatchedManagement ran;
    WatchedManagement other;
    QSignalSpy onRan(&ran, &EventDispatcher::namedEvent);
    QSignalSpy onOther(&other, &EventDispatcher::namedEvent);
    QSignalSpy onOtherLoader(other.cntLoader, &EventDispatcher::namedEvent);
    ran.applicationInit();
    rt.scheduler.advance(1000);
    QCOMPARE(showEvents(onRan), 1);
    QCOMPARE(onOther.count(), 0);
    QCOMPARE(onOtherLoader.count(), 0);
}

// With calls at 0 and 400 the events are due at 1000 and 1400. The clock stops at 1000, 1399 and
// 1400, giving counts of 1, 1 and 2, so a second call neither cancels nor restarts the first
// timer.
void TestApplicationManagement::eachCallSendsItsOwnEvent()
{
    // While the languages never arrive, every activation runs the sequence
    // again on the same object; each run has its own timer.
    TestRuntime rt;
    WatchedManagement am;
    QSignalSpy events(&am, &EventDispatcher::namedEvent);
    am.applicationInit();
    rt.scheduler.advance(400);
    am.applicationInit();
    rt.scheduler.advance(600);
    QCOMPARE(showEvents(events), 1);
    rt.scheduler.advance(399);
    QCOMPARE(showEvents(events), 1);
    rt.scheduler.advance(1);
    QCOMPARE(showEvents(events), 2);
    // A third run after both fired: still one event per call.
    am.applicationInit();
    // The third call is made at 1400, so its event is due at 2400, exactly at the end of this
    // step.
    rt.scheduler.advance(1000);
    QCOMPARE(showEvents(events), 3);
    QCOMPARE(rt.scheduler.pendingCount(), 0);
}

void TestApplicationManagement::destroyedBeforeTimerSendsNothing()
{
    TestRuntime rt;
    // Allocated on the heap so that the test can destroy it between the call and the moment the
    // timer is due.
    auto* am = new WatchedManagement;
    int received = 0;
    connect(am, &EventDispatcher::namedEvent, this, [&] { ++received; });
    am->applicationInit();
    QCOMPARE(rt.scheduler.pendingCount(), 1);
    delete am;
    // Destroying the object must remove its scheduled entry, not merely silence it; a callback
    // left behind would run on a deleted object.
    QCOMPARE(rt.scheduler.pendingCount(), 0);
    rt.scheduler.advance(2000);
    QCOMPARE(received, 0);
}

// Two exception types are thrown, because the sequence has to survive a QuveraError as well as a
// standard library exception.
void TestApplicationManagement::failedChainStartStillShows_data()
{
    QTest::addColumn<QString>("error");
    QTest::addRow("project error") << "quvera";
    QTest::addRow("standard error") << "std";
}

void TestApplicationManagement::failedChainStartStillShows()
{
    QFETCH(QString, error);
    TestRuntime rt;
    // Preference 1 leads to the immersion flow, which differs from the normal fallback, so finding
    // it shows that the restored preference was still used after the failure.
    QVERIFY(SettingsStore().write({{QStringLiteral("preferredGQ"), 1.0}}));
    WatchedManagement am;
    am.failWith = [error] {
        if (error == QLatin1String("quvera"))
            throw QuveraError(QStringLiteral("languages archive unreadable"));
        throw std::runtime_error("out of space");
    };
    QSignalSpy events(&am, &EventDispatcher::namedEvent);
    am.applicationInit(); // must not raise
    QVERIFY(am.seen.called);
    // The flow and player type are set after the chain start, so these checks prove that the
    // sequence went on past the exception.
    QCOMPARE(Settings::activeSequenceArray.get(), Settings::guidedQuizFlowOnlyImmersion().get());
    QVERIFY(Settings::isAirApplication);
    QVERIFY(!ContentLoader::languagesListA());
    rt.scheduler.advance(1000);
    QCOMPARE(showEvents(events), 1);
}

// "Desktop" sets the flag, "PlugIn" and "ActiveX" clear it, and the other names listed leave it as
// it was. That is why such names are tried with a starting value whose change would show.
void TestApplicationManagement::checkPlayerType_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::addRow("Desktop sets") << "Desktop" << false << true;
    QTest::addRow("Desktop keeps") << "Desktop" << true << true;
    QTest::addRow("PlugIn clears") << "PlugIn" << true << false;
    QTest::addRow("ActiveX clears") << "ActiveX" << true << false;
    QTest::addRow("External leaves true") << "External" << true << true;
    QTest::addRow("External leaves false") << "External" << false << false;
    QTest::addRow("desktop in lower case leaves false") << "desktop" << false << false;
    QTest::addRow("empty leaves true") << "" << true << true;
}

void TestApplicationManagement::checkPlayerType()
{
    QFETCH(QString, player);
    QFETCH(bool, before);
    QFETCH(bool, after);
    TestRuntime rt;
    rt.platform.player = player;
    Settings::isAirApplication = before;
    // A temporary object is enough, since the result is written to a static setting that outlives
    // it.
    ApplicationManagement().checkPlayerType();
    QCOMPARE(Settings::isAirApplication, after);
}

// Known kinds open in "_blank", while an unknown kind falls back to the home page in "_self".
// Either way an address is opened only if it is http or https, in any letter case, and has a host.
void TestApplicationManagement::launchWebsites_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("setting"); // address setting to change first, or empty
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("url"); // empty: nothing is opened
    QTest::addColumn<QString>("window");

    QTest::addRow("manual") << "manual" << "" << "" << "https://quvera.example/manual.pdf" << "_blank";
    QTest::addRow("video tutorial") << "videoTutorial" << "" << "" << "https://quvera.example/video" << "_blank";
    QTest::addRow("home page") << "quvera" << "" << "" << "https://quvera.example/" << "_blank";
    QTest::addRow("newsletter") << "nlSignup" << "" << "" << "https://quvera.example/newsletter" << "_blank";
    // The landing page is built from the site address, the target and the native language: "tha"
    // and "de" give "/lp/tha-1-r1-de.html".
    QTest::addRow("landing page") << "landingPage" << "" << "" << "https://quvera.example/lp/tha-1-r1-de.html"
                                  << "_blank";
    QTest::addRow("licence") << "desktopLicenseEn" << "" << "" << "https://quvera.example/license.html" << "_blank";
    QTest::addRow("unknown kind") << "shop" << "" << "" << "https://quvera.example/" << "_self";
    QTest::addRow("empty kind") << "" << "" << "" << "https://quvera.example/" << "_self";
    QTest::addRow("kind in other case") << "Manual" << "" << "" << "https://quvera.example/" << "_self";
    QTest::addRow("plain http opened") << "manual" << "manual" << "http://quvera.example/m.pdf"
                                       << "http://quvera.example/m.pdf" << "_blank";
    QTest::addRow("scheme in upper case opened") << "quvera" << "home" << "HTTPS://quvera.example/"
                                                 << "HTTPS://quvera.example/" << "_blank";
    QTest::addRow("ftp dropped") << "manual" << "manual" << "ftp://quvera.example/m.pdf" << "" << "";
    QTest::addRow("file dropped") << "videoTutorial" << "video" << "file:///etc/passwd" << "" << "";
    QTest::addRow("script dropped") << "quvera" << "home" << "javascript:alert(1)" << "" << "";
    QTest::addRow("store link dropped") << "nlSignup" << "newsletter" << "market://details?id=x" << "" << "";
    QTest::addRow("empty address dropped") << "manual" << "manual" << "" << "" << "";
    QTest::addRow("no host dropped") << "quvera" << "home" << "https:///path" << "" << "";
    QTest::addRow("relative address dropped") << "quvera" << "home" << "quvera.example" << "" << "";
    // The fallback to the home page goes through the same address check, so a mailto home page
    // opens nothing.
    QTest::addRow("unknown kind, bad home page") << "other" << "home" << "mailto:a@quvera.example" << "" << "";
    QTest::addRow("site not web, landing dropped") << "landingPage" << "site" << "file:///tmp" << "" << "";
    // Slash, question mark and hash in the native code are percent-encoded, which keeps them
    // inside the file name instead of starting a new path segment, query or fragment.
    QTest::addRow("native code cannot leave the path") << "landingPage" << "native" << "../x?y#z"
                                                       << "https://quvera.example/lp/tha-1-r1-..%2Fx%3Fy%23z.html"
                                                       << "_blank";
}

void TestApplicationManagement::launchWebsites()
{
    QFETCH(QString, kind);
    QFETCH(QString, setting);
    QFETCH(QString, value);
    QFETCH(QString, url);
    QFETCH(QString, window);
    TestRuntime rt;
    // Both codes are set before the override below, so that a "native" row can replace the "de"
    // given here.
    Settings::setTargetISO(QStringLiteral("tha"));
    Settings::setNativeISO(QStringLiteral("de"));
    if (setting == QLatin1String("manual"))
        Settings::manualURL = value;
    else if (setting == QLatin1String("video"))
        Settings::videoURL = value;
    else if (setting == QLatin1String("home"))
        Settings::homepageURL = value;
    else if (setting == QLatin1String("newsletter"))
        ApplicationManagement::newsletterURL = value;
    else if (setting == QLatin1String("site"))
        ApplicationManagement::siteURL = value;
    else if (setting == QLatin1String("native"))
        Settings::setNativeISO(value);

    ApplicationManagement::launchWebsites(kind);
    if (url.isEmpty()) {
        QVERIFY(rt.platform.openedUrls.isEmpty());
    } else {
        // Comparing the complete lists also proves that exactly one address was opened, in exactly
        // one window.
        QCOMPARE(rt.platform.openedUrls, QStringList{url});
        QCOMPARE(rt.platform.openedWindows, QStringList{window});
    }
}

// Valid rows run from 0 to 9. The out-of-range rows expect "ko", the value set before the call,
// and none of the valid rows chosen here yields "ko".
void TestApplicationManagement::changeNativeLanguage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::addRow("first row") << 0 << "en";
    QTest::addRow("second row") << 1 << "de";
    QTest::addRow("jp row") << 4 << "jp";
    QTest::addRow("last row") << 9 << "pt";
    QTest::addRow("negative index changes nothing") << -1 << "ko";
    QTest::addRow("past the end changes nothing") << 10 << "ko";
}

void TestApplicationManagement::changeNativeLanguage()
{
    QFETCH(int, index);
    QFETCH(QString, expected);
    TestRuntime rt;
    // Fixes the bounds used by the data: if the list grew, index 10 would become a valid row and
    // the last rows would no longer test the edge.
    QCOMPARE(Settings::nativeIsoList().size(), 10);
    Settings::setNativeISO(QStringLiteral("ko"));
    ApplicationManagement am;
    // Only QuveraError is tolerated; any other exception still fails the test. The language is
    // compared after the block, so it must hold whether or not the reload threw.
    try {
        am.changeNativeLanguage(index);
    } catch (const QuveraError&) {
        // This test packs no course: reloading the items may fail, after the switch.
    }
    QCOMPARE(Settings::nativeISO(), expected);
    // The switch is not a stored preference.
    QVERIFY(!SettingsStore().read(QStringLiteral("nativeISO")).has_value());
}

// Supplies main with a QCoreApplication, so no display is needed. The moc output is included after
// it because the Q_OBJECT class is defined in a .cpp file, not a header.
QTEST_GUILESS_MAIN(TestApplicationManagement)
#include "tst_application_management.moc"
