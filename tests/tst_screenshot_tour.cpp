#include "AirProjectPhone.h"
#include "screens/NativeLanguageLogic.h"
#include "SceneRig.h"
#include "screens/ScreenshotTour.h"
#include "Settings.h"
#include "TestSupport.h"
#include "models/ContentLoader.h"
#include "ui/Navigator.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QStorageInfo>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

namespace {

const QColor standInColour(0x20, 0x40, 0x80);

// A screen that fills the stage with one colour, so a picture shows it.
const char* standInQml = R"(
import QtQuick
import Quvera
ScreenView {
    objectName: "%1"
    Rectangle { anchors.fill: parent; color: "#204080" }
}
)";

QStringList qmlWarnings;

void resetTourState()
{
    Settings::makeScreenshot = false;
    Settings::makeRunningNr = 1;
    Settings::makeScreenshotProOnly = false;
    Settings::makeScreenshotLocalNr = 1;
    Settings::makeScreenshotTargetNr = 1;
    Settings::currentTargetNr = 1;
    Settings::makeScreenshotWidth = 1024;
    Settings::makeScreenshotHeight = 768;
    Settings::playAudio = true;
    Settings::setAnswerGroupDelay(3000);
    Settings::setTargetScriptType(QStringLiteral("text_target_0"));
    Settings::setTargetISO(QStringLiteral("tha"));
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::setHavePhonetics(true);
    Settings::setHaveGrammar(false);
    ContentLoader::setLanguagesListA(nullptr);
}

// The real scene with stand-in screens; `missing` names screens this build
// is made to lack.
struct Scene : SceneRig {
    QStringList arrivals;
    // On the virtual clock: when each change was asked for, and when it had
    // ended (the new screen live and its fade over).
    QList<qint64> requestTimes;
    QList<qint64> readyTimes;
    QObject listening;

    Scene(bool tablet, const QStringList& screens, const QStringList& missing = {}, const char* qml = standInQml)
    {
        if (tablet) {
            rt.platform.resX = 1280;
            rt.platform.resY = 800;
            rt.platform.dpi = 160;
        }
        addStandIns(screens, qml);
        addMissing(missing);
        begin(0.05, false);
        QObject::connect(Navigator::instance(), &Navigator::liveScreenChanged, &listening, [this] {
            if (Navigator::instance()->liveScreen())
                arrivals << Navigator::instance()->currentScreen();
        });
        QObject::connect(Navigator::instance(), &Navigator::showRequested, &listening,
                         [this] { requestTimes << rt.scheduler.now(); });
        QObject::connect(Navigator::instance(), &Navigator::busyChanged, &listening, [this] {
            if (!Navigator::instance()->busy())
                readyTimes << rt.scheduler.now();
        });
        loadScene(false);
    }
    // How long the walk stayed on each screen it reached: from the end of the
    // change that brought it in to the request of the next one.
    QList<qint64> waits() const
    {
        QList<qint64> out;
        for (int i = 0; i + 1 < requestTimes.size() && i < readyTimes.size(); ++i)
            out << requestTimes.at(i + 1) - readyTimes.at(i);
        return out;
    }
    ScreenshotTour* tour() const { return window ? window->findChild<ScreenshotTour*>() : nullptr; }
    // The virtual clock in small steps, each fade run out on the real one.
    void runUntil(const std::function<bool()>& done, qint64 limitMs = 120000)
    {
        const qint64 end = rt.scheduler.now() + limitMs;
        while (!done() && rt.scheduler.now() < end) {
            settle();
            rt.scheduler.advance(50);
        }
        settle();
    }
    QStringList documents() const
    {
        return QDir(rt.dirs.documentsDir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

// A small file system of its own at a folder while the object lives (only
// where mounting is allowed, as root), to be filled up.
struct SmallDisk {
    QString at;
    bool mounted = false;
    explicit SmallDisk(const QString& folder) : at(folder)
    {
        QDir().mkpath(at);
        mounted = ::geteuid() == 0 && ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", 0, "size=8m") == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(at).constData(), MNT_DETACH);
    }
    // Fills the disk up to `leave` bytes or fewer; the filler keeps its name.
    void fill(qint64 leave)
    {
        QFile filler(QDir(at).filePath(QStringLiteral(".filler")));
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray page(4096, 'x');
        while (free() > leave && filler.write(page) == page.size()) {
        }
    }
    qint64 free() const
    {
        QStorageInfo info(at);
        info.refresh();
        return info.bytesAvailable();
    }
};

QStringList names(const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths)
        out << QFileInfo(p).fileName();
    return out;
}

} // namespace

class TestScreenshotTour : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileNames_data();
    void fileNames();
    void composeDrawsStageOnWhite();
    void offByDefault();
    void phoneWalk_data();
    void phoneWalk();
    void tabletWalk_data();
    void tabletWalk();
    void languageSteps_data();
    void languageSteps();
    void shortWalkEndsForEveryEdition_data();
    void shortWalkEndsForEveryEdition();
    void quizAtAnUnlistedStepWaits();
    void capture();
    void captureFailuresWriteNothing_data();
    void captureFailuresWriteNothing();
    void failedSaveSaysSoOnce();
    void fullDiskSavesNoCutPicture_data();
    void fullDiskSavesNoCutPicture();
};

void TestScreenshotTour::init()
{
    resetTourState();
    qmlWarnings.clear();
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        // The stand-in scenes have no course: its reloads fail, as they should.
        if (type != QtDebugMsg && type != QtInfoMsg && !msg.startsWith(QLatin1String("The course could not be read")))
            qmlWarnings << msg;
    });
}

void TestScreenshotTour::cleanup()
{
    qInstallMessageHandler(nullptr);
    resetTourState();
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
}

void TestScreenshotTour::fileNames_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("native");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addRow("plain codes") << "tha" << "en" << 2 << "shot-tha-en-2.png";
    QTest::addRow("shot five") << "kor" << "jp" << 5 << "shot-kor-jp-5.png";
    QTest::addRow("capital letters") << "THA" << "en" << 2 << "";
    QTest::addRow("a digit") << "tha" << "e1" << 2 << "";
    QTest::addRow("a path") << "../x" << "en" << 2 << "";
    QTest::addRow("a slash") << "tha" << "en/.." << 2 << "";
    QTest::addRow("a space") << "tha" << "en " << 2 << "";
    QTest::addRow("a letter beyond ASCII") << QString::fromUtf8("thä") << "en" << 2 << "";
    QTest::addRow("no target") << "" << "en" << 2 << "";
    QTest::addRow("no number") << "tha" << "en" << 0 << "";
}

void TestScreenshotTour::fileNames()
{
    QFETCH(QString, target);
    QFETCH(QString, native);
    QFETCH(int, number);
    QFETCH(QString, name);
    QCOMPARE(ScreenshotTour::fileName(target, native, number), name);
}

void TestScreenshotTour::composeDrawsStageOnWhite()
{
    QImage window(100, 200, QImage::Format_RGB32);
    window.fill(Qt::red);
    // A stage of 50 × 100 picture pixels in an 80 × 60 picture: cut below, white beside.
    const QImage picture = ScreenshotTour::compose(window, QSizeF(50, 100), QSize(80, 60));
    QCOMPARE(picture.size(), QSize(80, 60));
    QCOMPARE(picture.pixelColor(10, 10), QColor(Qt::red));
    QCOMPARE(picture.pixelColor(49, 59), QColor(Qt::red));
    QCOMPARE(picture.pixelColor(51, 10), QColor(Qt::white));
    QCOMPARE(picture.pixelColor(79, 59), QColor(Qt::white));
    // Nothing to draw: white all over, never a failure.
    const QImage blank = ScreenshotTour::compose(QImage(), QSizeF(50, 100), QSize(8, 6));
    QCOMPARE(blank.size(), QSize(8, 6));
    QCOMPARE(blank.pixelColor(0, 0), QColor(Qt::white));
}

void TestScreenshotTour::offByDefault()
{
    Scene s(false, {"startScreen", "quizSelectorPhone", "pickerQuizPhone", "settingsPhone"});
    QVERIFY(s.window);
    QVERIFY(!s.tour());
    QVERIFY(!ScreenshotTour::begin(s.window, UiKind::Phone));
    s.rt.scheduler.advance(6000);
    s.settle();
    const QString screens[] = {"quizSelectorPhone", "pickerQuizPhone", "quizSelectorPhone", "settingsPhone"};
    for (const QString& screen : screens) {
        QVERIFY(Navigator::instance()->pushView(Navigator::instance()->liveScreen(), screen));
        s.settle();
        s.rt.scheduler.advance(10000);
        s.settle();
        QCOMPARE(Navigator::instance()->currentScreen(), screen);
    }
    QCOMPARE(s.arrivals, (QStringList{"startScreen", "quizSelectorPhone", "pickerQuizPhone", "quizSelectorPhone",
                                      "settingsPhone"}));
    QCOMPARE(s.rt.scheduler.pendingCount(), 0);
    QVERIFY(s.documents().isEmpty());
    QCOMPARE(Settings::makeRunningNr, 1.0);
    QCOMPARE(Settings::makeScreenshotLocalNr, 1.0);
    QCOMPARE(Settings::makeScreenshotTargetNr, 1.0);
    QVERIFY(Settings::playAudio);
    QCOMPARE(Settings::answerGroupDelay(), 3000.0);
    QCOMPARE(Settings::nativeISO(), QStringLiteral("en"));
}

void TestScreenshotTour::phoneWalk_data()
{
    QTest::addColumn<bool>("grammar");
    QTest::addColumn<bool>("phonetics");
    QTest::addColumn<QString>("training");
    QTest::addRow("no grammar notes: the explorer") << false << true << "explorerPhone";
    QTest::addRow("grammar notes") << true << true << "grammarPhone";
    QTest::addRow("no phonetic script") << false << false << "explorerPhone";
}

void TestScreenshotTour::phoneWalk()
{
    QFETCH(bool, grammar);
    QFETCH(bool, phonetics);
    QFETCH(QString, training);
    Settings::setHaveGrammar(grammar);
    Settings::setHavePhonetics(phonetics);
    Settings::makeScreenshot = true;
    Scene s(false, {"startScreen", "quizSelectorPhone", "pickerQuizPhone", "grammarPhone", "explorerPhone",
                    "settingsPhone"});
    QVERIFY(s.tour());
    QStringList shots;
    connect(s.tour(), &ScreenshotTour::shotSaved, s.tour(), [&shots](const QString& p) { shots << p; });
    QStringList quizScripts;
    connect(Navigator::instance(), &Navigator::liveScreenChanged, s.tour(), [&quizScripts] {
        if (Navigator::instance()->currentScreen() == QLatin1String("pickerQuizPhone"))
            quizScripts << Settings::targetScriptType();
    });

    s.runUntil([&s] { return s.arrivals.count(QStringLiteral("startScreen")) == 2; });

    const QStringList walk = {"startScreen",   "quizSelectorPhone", "pickerQuizPhone", "quizSelectorPhone",
                              "pickerQuizPhone", "quizSelectorPhone", training,         "quizSelectorPhone",
                              "settingsPhone", "startScreen"};
    QCOMPARE(s.arrivals, walk);
    // The launcher's 400 ms fade for the quizzes, the default everywhere else
    // (the main menu that pushes the notes or the explorer launched nothing).
    QList<int> fades;
    for (const Navigator::Descriptor& d : Navigator::instance()->history())
        fades << d.fadeMs;
    QCOMPARE(fades, (QList<int>{0, 300, 400, 300, 400, 300, 300, 300, 300, 300}));
    QCOMPARE(names(shots), (QStringList{"shot-tha-en-2.png", "shot-tha-en-4.png", "shot-tha-en-1.png",
                                        "shot-tha-en-3.png", "shot-tha-en-5.png"}));
    QCOMPARE(s.documents(), (QStringList{"shot-tha-en-1.png", "shot-tha-en-2.png", "shot-tha-en-3.png",
                                         "shot-tha-en-4.png", "shot-tha-en-5.png"}));
    // The translation quiz in the phonetic script where there is one, then back.
    QCOMPARE(quizScripts, (QStringList{"text_target_0", phonetics ? "text_target_1" : "text_target_0"}));
    QCOMPARE(Settings::targetScriptType(), QStringLiteral("text_target_0"));
    QVERIFY(!Settings::playAudio);
    QCOMPARE(Settings::answerGroupDelay(), 0.0);
    // The start screen waits 5 s, the main menu 2 s, the quiz 2 s from its
    // start 10 ms after its activation, the notes 2 s and the explorer 2 s
    // from its list filled 10 ms after its activation; a screen without a
    // picture goes on at once, and the new pair's start screen comes only
    // once its items are rebuilt (here: the reload gives up).
    QCOMPARE(s.waits(), (QList<qint64>{5000, 2000, 2010, 0, 2010, 0, grammar ? 2000 : 2010, 0,
                                       NativeLanguageLogic::reloadGiveUpMs}));
    QCOMPARE(Settings::nativeISO(), QStringLiteral("de"));
    QCOMPARE(Settings::makeRunningNr, 1.0);
    QCOMPARE(Settings::makeScreenshotLocalNr, 2.0);

    // The next pair begins with its start screen's picture.
    s.runUntil([&shots] { return shots.size() == 6; }, 10000);
    QCOMPARE(names(shots).value(5), QStringLiteral("shot-tha-de-2.png"));
}

void TestScreenshotTour::tabletWalk_data()
{
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QStringList>("walk");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QList<qint64>>("waits");
    // The start screen 5 s, each quiz 2 s from its start 10 ms after its
    // activation, the explorer 2 s from its list filled 200 ms after its
    // activation; a skipped screen's changes are made at once; the new
    // pair's start screen waits for the reload (here it gives up).
    const qint64 giveUp = NativeLanguageLogic::reloadGiveUpMs;
    const QList<qint64> headWaits = {5000, 2010, 0, 2010, 0, 2200};
    const QStringList head = {"startScreenTablet", "pickerQuizTablet",  "startScreenTablet", "pickerQuizTablet",
                              "startScreenTablet", "explorerTablet", "startScreenTablet"};
    QTest::addRow("the grammar notes missing")
        << QStringList{"grammarTablet"} << head + QStringList{"settingsTablet", "startScreenTablet"}
        << QStringList{"grammarTablet"} << headWaits + QList<qint64>{0, giveUp};
    QTest::addRow("the grammar notes and settings missing")
        << QStringList{"grammarTablet", "settingsTablet"} << head + QStringList{"startScreenTablet"}
        << QStringList{"grammarTablet", "settingsTablet"} << headWaits + QList<qint64>{giveUp};
}

void TestScreenshotTour::tabletWalk()
{
    QFETCH(QStringList, missing);
    QFETCH(QStringList, walk);
    QFETCH(QStringList, refused);
    QFETCH(QList<qint64>, waits);
    Settings::setHaveGrammar(true);
    Settings::makeScreenshot = true;
    QStringList screens = {"startScreenTablet", "pickerQuizTablet", "explorerTablet", "grammarTablet",
                           "settingsTablet"};
    for (const QString& m : missing)
        screens.removeAll(m);
    Scene s(true, screens, missing);
    QVERIFY(s.tour());
    QCOMPARE(s.tour()->ui(), UiKind::Tablet);
    QStringList shots, skipped;
    connect(s.tour(), &ScreenshotTour::shotSaved, s.tour(), [&shots](const QString& p) { shots << p; });
    connect(s.tour(), &ScreenshotTour::stepRefused, s.tour(), [&skipped](const QString& p) { skipped << p; });

    s.runUntil([&s, &walk] { return s.arrivals.size() >= walk.size(); });

    QCOMPARE(s.arrivals, walk);
    QCOMPARE(skipped, refused);
    // The launcher's 400 ms fade for the quizzes, the default everywhere else.
    QList<int> fades;
    for (const Navigator::Descriptor& d : Navigator::instance()->history())
        fades << d.fadeMs;
    QCOMPARE(fades.mid(0, 7), (QList<int>{0, 400, 300, 400, 300, 300, 300}));
    // No grammar notes to be seen, so no shot 5.
    QCOMPARE(names(shots), (QStringList{"shot-tha-en-2.png", "shot-tha-en-1.png", "shot-tha-en-3.png",
                                        "shot-tha-en-4.png"}));
    QCOMPARE(s.waits(), waits);
    QCOMPARE(Settings::nativeISO(), QStringLiteral("de"));
    QCOMPARE(Settings::makeRunningNr, 1.0);
    QVERIFY(!s.tour()->finished());
}

// The pairs the walk takes after the start-up's, for an edition of `start`:
// the rest of the native list, then every target after the first entry of
// the table (the edition's own target met there again) with every native code.
QStringList laterPairs(UiKind ui, const QString& start)
{
    const QStringList& natives = ScreenshotTour::nativeCodes(ui);
    QStringList out;
    for (const QString& n : natives.mid(1))
        out << start + '-' + n;
    for (const QString& t : ScreenshotTour::targetCodes().mid(1))
        for (const QString& n : natives)
            out << t + '-' + n;
    return out;
}

void TestScreenshotTour::languageSteps_data()
{
    QTest::addColumn<UiKind>("ui");
    QTest::addColumn<QString>("target");
    for (const QString& t : ScreenshotTour::targetCodes()) {
        QTest::addRow("phone, %s edition", qPrintable(t)) << UiKind::Phone << t;
        QTest::addRow("tablet, %s edition", qPrintable(t)) << UiKind::Tablet << t;
    }
}

void TestScreenshotTour::languageSteps()
{
    QFETCH(UiKind, ui);
    QFETCH(QString, target);
    TestRuntime rt;
    Settings::setTargetISO(target);
    // Each target's own flags: only Thai and Korean have a phonetic script,
    // only Spanish has notes in German.
    QList<LanguageRecord> rows(qMax(1, int(Settings::LANGUAGES().size())) + 40);
    for (const QString& t : ScreenshotTour::targetCodes()) {
        const int row = Settings::LANGUAGES().value(t) - 1;
        QVERIFY2(row >= 0 && row < rows.size(), qPrintable(t));
        rows[row].phonetics = t == QLatin1String("tha") || t == QLatin1String("kor");
        if (t == QLatin1String("spa"))
            rows[row].grammar.insert(QStringLiteral("de"), true);
    }
    ContentLoader::setLanguagesListA(std::make_shared<const QList<LanguageRecord>>(rows));
    Settings::makeScreenshot = true;
    ScreenshotTour tour(nullptr, ui);

    const QStringList& natives = ScreenshotTour::nativeCodes(ui);
    QCOMPARE(natives.size(), ui == UiKind::Phone ? 12 : 10);
    const QStringList expected = laterPairs(ui, target);

    QStringList pairs;
    int loaded = 0;
    while (pairs.size() <= expected.size()) {
        Settings::makeRunningNr = 99;
        if (!tour.languageStep([&loaded] { ++loaded; }))
            break;
        pairs << Settings::targetISO() + '-' + Settings::nativeISO();
        QCOMPARE(Settings::makeRunningNr, 1.0);
        QCOMPARE(Settings::havePhonetics(),
                 Settings::targetISO() == QLatin1String("tha") || Settings::targetISO() == QLatin1String("kor"));
        QCOMPARE(Settings::haveGrammar(), pairs.last() == QLatin1String("spa-de"));
    }
    QCOMPARE(pairs, expected);
    // Past the last pair nothing changes.
    QCOMPARE(Settings::targetISO(), QStringLiteral("ita"));
    QCOMPARE(Settings::nativeISO(), natives.last());
    QCOMPARE(Settings::makeScreenshotLocalNr, double(natives.size()));
    QCOMPARE(Settings::makeRunningNr, 99.0);
    // Each interface counts the target in its own member.
    QCOMPARE(Settings::makeScreenshotTargetNr, ui == UiKind::Phone ? 4.0 : 1.0);
    QCOMPARE(Settings::currentTargetNr, ui == UiKind::Tablet ? 4.0 : 1.0);
    // Every reload reports once, here by giving up (no course files).
    rt.scheduler.advance(NativeLanguageLogic::reloadGiveUpMs + 100);
    QCOMPARE(loaded, expected.size());
}

void TestScreenshotTour::shortWalkEndsForEveryEdition_data()
{
    languageSteps_data();
}

void TestScreenshotTour::shortWalkEndsForEveryEdition()
{
    QFETCH(UiKind, ui);
    QFETCH(QString, target);
    const bool tablet = ui == UiKind::Tablet;
    Settings::setTargetISO(target);
    Settings::makeScreenshot = true;
    Settings::makeScreenshotProOnly = true;
    const QString start = tablet ? QStringLiteral("startScreenTablet") : QStringLiteral("startScreen");
    const QString settings = tablet ? QStringLiteral("settingsTablet") : QStringLiteral("settingsPhone");
    Scene s(tablet, tablet ? QStringList{start, settings} : QStringList{start, "quizSelectorPhone", settings});
    QVERIFY(s.tour());
    s.nav()->setFadeFactor(0); // some hundred screens: no fades to wait for
    QStringList pairs;
    connect(s.tour(), &ScreenshotTour::shotSaved, s.tour(), [&pairs](const QString& p) {
        const QStringList parts = QFileInfo(p).completeBaseName().split('-');
        if (parts.value(3) == QLatin1String("2"))
            pairs << parts.value(1) + '-' + parts.value(2);
    });

    // Each pair: the start screen's 5 s, the main menu's 2 s, the reload's give-up.
    const int perPair = 5000 + (tablet ? 0 : 2000) + NativeLanguageLogic::reloadGiveUpMs + 1000;
    const QStringList expected = QStringList{target + "-en"} + laterPairs(ui, target);
    const qint64 end = s.rt.scheduler.now() + qint64(perPair) * (expected.size() + 2);
    // Long steps: this walk checks where it goes, not when.
    while (!s.tour()->finished() && s.rt.scheduler.now() < end) {
        s.settle();
        s.rt.scheduler.advance(250);
    }
    s.settle();

    QVERIFY(s.tour()->finished());
    QCOMPARE(pairs, expected);
    QCOMPARE(s.screen(), settings);
    QCOMPARE(Settings::targetISO(), QStringLiteral("ita"));
}

// A quiz screen met at a step the table does not name still waits its 2 s
// from the quiz start, then raises the step and goes on.
void TestScreenshotTour::quizAtAnUnlistedStepWaits()
{
    Settings::makeScreenshot = true;
    Scene s(false, {"startScreen", "quizSelectorPhone", "pickerQuizPhone"});
    QVERIFY(s.tour());
    s.rt.scheduler.advance(4500); // past the splash screen, before the start screen's picture
    s.settle();
    QCOMPARE(s.screen(), QStringLiteral("startScreen"));
    Settings::makeRunningNr = 5;
    QVERIFY(s.go(QStringLiteral("pickerQuizPhone")));
    s.runUntil([&s] { return s.arrivals.last() != QLatin1String("pickerQuizPhone"); }, 10000);
    QCOMPARE(s.arrivals.last(), QStringLiteral("quizSelectorPhone"));
    // From the end of its fade: the 10 ms of its start and the 2 s.
    QCOMPARE(s.waits().value(s.waits().size() - 1), 2010);
    QCOMPARE(Settings::makeRunningNr, 6.0);
    QVERIFY(s.documents().isEmpty());
}

void TestScreenshotTour::capture()
{
    Settings::makeScreenshot = true;
    Scene s(false, {"startScreen"});
    QVERIFY(s.tour());
    s.rt.scheduler.advance(4500); // past the splash screen, before the tour's first picture
    s.settle();
    QVERIFY(s.documents().isEmpty());
    // An earlier file of the same name is replaced whole.
    const QString path = QDir(s.rt.dirs.documentsDir).filePath(QStringLiteral("shot-tha-en-2.png"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000000, 'x'));
    }
    QVERIFY(s.tour()->shoot(2));
    QImage picture(path);
    // For a look by eye, where the test pictures go.
    const QString shots = qEnvironmentVariable("QUVERA_SHOTS_DIR", QStringLiteral("/tmp/quvera-shots"));
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(picture.save(QDir(shots).filePath(QStringLiteral("tour-capture.png"))));
    QCOMPARE(picture.size(), QSize(1024, 768));
    QVERIFY(QFileInfo(path).size() < 5000000);
    // The 480 × 800 stage from the top-left corner, white beside it.
    QCOMPARE(picture.pixelColor(240, 400), standInColour);
    QCOMPARE(picture.pixelColor(470, 760), standInColour);
    QCOMPARE(picture.pixelColor(600, 100), QColor(Qt::white));
    QCOMPARE(picture.pixelColor(1023, 767), QColor(Qt::white));
    QCOMPARE(s.documents(), QStringList{"shot-tha-en-2.png"});

    Settings::makeScreenshotWidth = 320;
    Settings::makeScreenshotHeight = 200;
    QVERIFY(s.tour()->shoot(2));
    QCOMPARE(QImage(path).size(), QSize(320, 200));
    QCOMPARE(QImage(path).pixelColor(300, 190), standInColour);
}

void TestScreenshotTour::captureFailuresWriteNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("native");
    QTest::addColumn<QString>("folder"); // "file": a file stands where the folder should
    QTest::addColumn<double>("width");
    QTest::addRow("target in capitals") << "THA" << "en" << "" << 1024.0;
    QTest::addRow("native code with a path") << "tha" << "../../x" << "" << 1024.0;
    QTest::addRow("native code with a digit") << "tha" << "e2" << "" << 1024.0;
    QTest::addRow("no target code") << "" << "en" << "" << 1024.0;
    QTest::addRow("folder missing") << "tha" << "en" << "missing" << 1024.0;
    QTest::addRow("a file in place of the folder") << "tha" << "en" << "file" << 1024.0;
    QTest::addRow("no width") << "tha" << "en" << "" << qQNaN();
    QTest::addRow("an absurd width") << "tha" << "en" << "" << 1e9;
}

void TestScreenshotTour::captureFailuresWriteNothing()
{
    QFETCH(QString, target);
    QFETCH(QString, native);
    QFETCH(QString, folder);
    QFETCH(double, width);
    Settings::makeScreenshot = true;
    Scene s(false, {"startScreen"});
    QVERIFY(s.tour());
    Directories dirs = s.rt.dirs;
    if (folder == QLatin1String("missing")) {
        dirs.documentsDir = s.rt.root.filePath(QStringLiteral("nowhere"));
    } else if (folder == QLatin1String("file")) {
        dirs.documentsDir = s.rt.root.filePath(QStringLiteral("plain-file"));
        QFile f(dirs.documentsDir);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Runtime::setDirectories(dirs);
    Settings::setTargetISO(target);
    Settings::setNativeISO(native);
    Settings::makeScreenshotWidth = width;
    QSignalSpy saved(s.tour(), &ScreenshotTour::shotSaved);
    QVERIFY(!s.tour()->shoot(2));
    QCOMPARE(saved.count(), 0);
    QVERIFY(s.documents().isEmpty());
    // A folder that cannot take the picture is named, once; a refused name or size says nothing.
    QCOMPARE(qmlWarnings.size(), folder.isEmpty() ? 0 : 1);
    if (!folder.isEmpty())
        QVERIFY2(qmlWarnings.first().startsWith(QStringLiteral("The screenshot tour cannot save ") + dirs.documentsDir),
                 qPrintable(qmlWarnings.first()));
    qmlWarnings.clear();
    // Nothing landed beside the folder either.
    QCOMPARE(QDir(s.rt.root.path()).entryList(QDir::Files).size(), folder == QLatin1String("file") ? 1 : 0);
    QVERIFY(!QFileInfo::exists(s.rt.root.filePath(QStringLiteral("nowhere"))));
    QVERIFY(!QFileInfo::exists(s.rt.root.filePath(QStringLiteral("x"))));
}

void TestScreenshotTour::failedSaveSaysSoOnce()
{
    Settings::makeScreenshot = true;
    Scene s(false, {"startScreen"});
    QVERIFY(s.tour());
    // The folder goes and a file takes its place while the tour runs.
    QVERIFY(QDir(s.rt.dirs.documentsDir).removeRecursively());
    QFile blocker(s.rt.dirs.documentsDir);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!s.tour()->shoot(2));
    QVERIFY(!s.tour()->shoot(3));
    QVERIFY(!s.tour()->shoot(2));
    QCOMPARE(qmlWarnings.size(), 1);
    QVERIFY2(qmlWarnings.first().contains(QStringLiteral("cannot save ") + s.rt.dirs.documentsDir + "/shot-tha-en-2.png ("),
             qPrintable(qmlWarnings.first()));
    qmlWarnings.clear();
    // The folder is back: the tour saves again.
    QVERIFY(QFile::remove(s.rt.dirs.documentsDir));
    QVERIFY(QDir().mkpath(s.rt.dirs.documentsDir));
    QVERIFY(s.tour()->shoot(4));
    QCOMPARE(s.documents(), QStringList{"shot-tha-en-4.png"});
}

void TestScreenshotTour::fullDiskSavesNoCutPicture_data()
{
    QTest::addColumn<bool>("noisy");    // a large picture of noise, else a small one of one colour
    QTest::addColumn<bool>("partRoom"); // room for part of the picture, else for none of it
    // A small picture meets the full disk only as its file is closed.
    QTest::addRow("small picture, no room at all") << false << false;
    QTest::addRow("large picture, no room at all") << true << false;
    QTest::addRow("large picture, room for part of it") << true << true;
}

// A picture counts only once it is written whole: on a full disk nothing is
// saved and nothing reported as saved, and once there is room again it is.
void TestScreenshotTour::fullDiskSavesNoCutPicture()
{
    QFETCH(bool, noisy);
    QFETCH(bool, partRoom);
    Settings::makeScreenshot = true;
    // A screen of noise, so that its picture is large beside the disk's blocks.
    QTemporaryDir noiseDir;
    const QString noise = noiseDir.filePath(QStringLiteral("noise.png"));
    {
        QImage image(256, 256, QImage::Format_RGB32);
        quint32 x = 12345;
        for (int y = 0; y < image.height(); ++y)
            for (int i = 0; i < image.width(); ++i)
                image.setPixel(i, y, (x = x * 1664525u + 1013904223u) >> 8);
        QVERIFY(image.save(noise));
    }
    const QByteArray noiseQml = QStringLiteral(R"(
import QtQuick
import Quvera
ScreenView {
    objectName: "%1"
    Image { anchors.fill: parent; smooth: false; source: "NOISE" }
}
)").replace(QStringLiteral("NOISE"), QUrl::fromLocalFile(noise).toString()).toUtf8();
    Scene s(false, {"startScreen"}, {}, noisy ? noiseQml.constData() : standInQml);
    QVERIFY(s.tour());
    s.rt.scheduler.advance(4500); // past the splash screen, before the tour's first picture
    s.settle();
    SmallDisk disk(s.rt.dirs.documentsDir);
    if (!disk.mounted)
        QSKIP("a full disk needs a file system of its own (a tmpfs mount, as root)");
    // How large the picture comes out, on a disk with room.
    QVERIFY(s.tour()->shoot(2));
    const QString path = QDir(disk.at).filePath(QStringLiteral("shot-tha-en-2.png"));
    const qint64 size = QFileInfo(path).size();
    QVERIFY(size > 0);
    QVERIFY(QFile::remove(path));

    disk.fill(partRoom ? size / 2 : 0);
    QVERIFY(noisy ? size > 64 * 1024 : size < 16 * 1024);
    QVERIFY(disk.free() < (partRoom ? size : 4096));
    QVERIFY(!partRoom || disk.free() > 8192);
    QSignalSpy saved(s.tour(), &ScreenshotTour::shotSaved);
    QVERIFY(!s.tour()->shoot(3));
    QVERIFY(!s.tour()->shoot(3));
    QCOMPARE(saved.count(), 0);
    // Neither the picture nor a part of it, nor a temporary file, stays.
    QCOMPARE(s.documents(), QStringList{".filler"});
    QCOMPARE(qmlWarnings.size(), 1);
    QVERIFY2(qmlWarnings.first().contains(QStringLiteral("cannot save ") + path.left(path.size() - 5) + "3.png ("),
             qPrintable(qmlWarnings.first()));
    qmlWarnings.clear();

    // Room again: the picture is saved whole.
    QVERIFY(QFile::remove(QDir(disk.at).filePath(QStringLiteral(".filler"))));
    QVERIFY(s.tour()->shoot(3));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(QImage(QDir(disk.at).filePath(QStringLiteral("shot-tha-en-3.png"))).size(), QSize(1024, 768));
}

QTEST_MAIN(TestScreenshotTour)
#include "tst_screenshot_tour.moc"
