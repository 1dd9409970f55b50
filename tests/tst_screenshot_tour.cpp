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
#include <QtTest>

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
    QList<qint64> arrivalTimes;
    QObject listening;

    Scene(bool tablet, const QStringList& screens, const QStringList& missing = {})
    {
        if (tablet) {
            rt.platform.resX = 1280;
            rt.platform.resY = 800;
            rt.platform.dpi = 160;
        }
        addStandIns(screens, standInQml);
        addMissing(missing);
        begin(0.05, false);
        QObject::connect(Navigator::instance(), &Navigator::liveScreenChanged, &listening, [this] {
            if (Navigator::instance()->liveScreen()) {
                arrivals << Navigator::instance()->currentScreen();
                arrivalTimes << rt.scheduler.now();
            }
        });
        loadScene(false);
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
    // The start screen waits 5 s, the quiz 2 s; the new pair's start screen
    // comes only once its items are rebuilt (here: the reload gives up).
    QVERIFY(s.arrivalTimes.at(1) - s.arrivalTimes.at(0) >= 5000);
    QVERIFY(s.arrivalTimes.at(3) - s.arrivalTimes.at(2) >= 2010);
    QVERIFY(s.arrivalTimes.at(9) - s.arrivalTimes.at(8) >= NativeLanguageLogic::reloadGiveUpMs);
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
    const QStringList head = {"startScreenTablet", "pickerQuizTablet",  "startScreenTablet", "pickerQuizTablet",
                              "startScreenTablet", "explorerTablet", "startScreenTablet"};
    QTest::addRow("the grammar notes missing")
        << QStringList{"grammarTablet"} << head + QStringList{"settingsTablet", "startScreenTablet"}
        << QStringList{"grammarTablet"};
    QTest::addRow("the grammar notes and settings missing")
        << QStringList{"grammarTablet", "settingsTablet"} << head + QStringList{"startScreenTablet"}
        << QStringList{"grammarTablet", "settingsTablet"};
}

void TestScreenshotTour::tabletWalk()
{
    QFETCH(QStringList, missing);
    QFETCH(QStringList, walk);
    QFETCH(QStringList, refused);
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
    const qint64 arrived = s.rt.scheduler.now();
    s.runUntil([&s] { return s.arrivals.last() != QLatin1String("pickerQuizPhone"); }, 10000);
    QCOMPARE(s.arrivals.last(), QStringLiteral("quizSelectorPhone"));
    QVERIFY(s.arrivalTimes.last() - arrived >= 2010);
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
    picture.save(QStringLiteral("/tmp/quvera-shots/tour-capture.png"));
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

QTEST_MAIN(TestScreenshotTour)
#include "tst_screenshot_tour.moc"
