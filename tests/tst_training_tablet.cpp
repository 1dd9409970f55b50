/*
 * Drives the tablet training screens in a loaded scene: grammar notes, slideshow, explorer and the
 * step on to the quiz. Each test builds a Scene, which sets the window, the static settings and
 * the course content. The test then loads the scene, opens a screen, moves the virtual clock or
 * taps, drags and presses keys, and reads back the shown screen, the sounds asked for and the live
 * items. Settings must be changed after the Scene is constructed, because its constructor resets
 * them, and before load() where the screens are to be built with them. The last test uses the
 * packed demo course and saves pictures.
 */
#include "AirProjectPhone.h"
#include "EngineFixture.h"
#include "screens/ExplorerScreenController.h"
#include "FakeGeneral.h"
#include "screens/GrammarScreenController.h"
#include "SceneRig.h"
#include "Settings.h"
#include "screens/SlideshowScreenController.h"
#include "TestSupport.h"
#include "TrainingWidgetChecks.h"
#include "screens/TrainingScreenText.h"
#include "models/ContentLoader.h"
#include "platform/Runtime.h"
#include "ui/Navigator.h"
#include "ui/Screenshot.h"
#include "ui/Ui.h"

#include <QDir>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

// The tablet training screens in the application's scene: a 10-inch tablet
// (1280 x 800 at 160 dpi), the virtual clock and the fake sound.
namespace {

// The screens around the training that this build may lack or that start more than the road needs.
const char* standInQml = R"(
import QtQuick
import Quvera
ScreenView {
    objectName: "%1"
    keyHandler: function(key) { return key === Qt.Key_Back }
}
)";

// The two ends of the training road. Tests start on and go back to the first and arrive at the
// second, so a plain view that answers to its name is enough for both.
const QStringList standIns = {QStringLiteral("startScreenTablet"), QStringLiteral("pickerQuizTablet")};

// Copies the course with its translations replaced by native + "-" + id, so tests can predict
// them: id 3 in "en" reads "en-3". firstCluster limits lesson 1, cluster 1 alone: 6 keeps ids 1 to
// 6, 1 keeps a single item, 0 leaves that cluster empty. Items of other lessons and clusters stay
// in whatever the limit.
QList<ContentItem> itemsIn(const QString& native, int firstCluster = 6)
{
    QList<ContentItem> items;
    for (ContentItem item : makeCourseItems()) {
        // The id is text, so it is compared as a number; as text "10" would sort before "6".
        if (item.lesson_id == QLatin1String("1") && item.cluster_id == QLatin1String("1")
            && item.id.toInt() > firstCluster)
            continue;
        item.nativeCode = native;
        item.text_native = native + QLatin1Char('-') + item.id;
        items << item;
    }
    return items;
}

// One record per lesson, counted from 1. Each has four blocks in the order h1, p, h2, p, and the
// expected size lists in the grammar tests follow that order. The text carries the lesson's
// number, so "Notes 2." proves that lesson 2 is shown.
GrammarList grammarRows(int lessons)
{
    QList<GrammarRecord> rows;
    for (int n = 1; n <= lessons; ++n) {
        GrammarRecord r;
        // arg() replaces every %1 in the string, so one call numbers all four blocks.
        r.html.insert(QStringLiteral("en"),
                      QStringLiteral("<h1>Lesson %1</h1><p>Notes %1.</p><h2>More %1</h2><p>Body %1.</p>").arg(n));
        rows << r;
    }
    return std::make_shared<const QList<GrammarRecord>>(rows);
}

// The rig for one test. The constructor prepares the platform, settings and content but loads no
// QML; load() does that. The gap between the two is where a test sets a scaling factor or a lesson
// that the screens should find when they are built.
struct Scene : SceneRig {
    explicit Scene(bool ios = false, QList<ContentItem> items = itemsIn(QStringLiteral("en")), bool fakeServices = true)
    {
        rt.platform.resX = 1280;
        rt.platform.resY = 800;
        rt.platform.dpi = 160;
        tapInsideWindowOnly = true;
        // plays() reads the call log of this install, so it belongs to scenes built with
        // fakeServices on.
        if (fakeServices)
            gen = std::make_unique<FakeGeneral::Install>();
        addStandIns(standIns, standInQml);
        // The reset comes before the setters below; after them it could undo the values they set.
        resetEngineSettings();
        Settings::setIsIOS(ios);
        Settings::setIsBB(false);
        Settings::setDeviceType(QString());
        Settings::setNativeISO(QStringLiteral("en"));
        Settings::setShowNativeLabel(true);
        Settings::setFontSizeMultiplier(1);
        Settings::setDisabledFontSizeMultiplier(1);
        Settings::setScalingFactiorUI(1);
        Settings::setLoudspeakerVisible(false);
        Settings::activeSequenceName = QStringLiteral("guidedTrainingFlow");
        // Without the fake services the items argument is not used; the caller loads its own
        // course before load().
        if (fakeServices) {
            ContentLoader::setItems(items);
            // Three lessons let a test choose lesson 2 and tell it from its neighbours.
            ContentLoader::setGrammarContentA(grammarRows(3));
        }
        begin();
    }
    // Succeeds only if the scene loads, the window takes its size and the start screen is the one
    // showing. Every test therefore begins in landscape, and a portrait test has to resize after
    // this call, not before it.
    bool load()
    {
        if (!loadScene())
            return false;
        return resize(QSize(1280, 800)) && screen() == QLatin1String("startScreenTablet");
    }
    // Also runs when a failed check returns early from a test. The factor is a static setting that
    // outlives the scene, so a test run at 1.5 must not leave it behind.
    ~Scene()
    {
        engine.reset(); // before the scaling returns to 1
        Settings::setScalingFactiorUI(1);
    }

    // The ids of the sounds asked for, in order and with repeats. It counts requests for an audio
    // path, not sounds still playing; playingCount() on the fake sound answers that.
    QStringList plays() const
    {
        QStringList ids;
        // Takes what follows the first dash and cuts it at the first dot: a name such as t0-3.mp3
        // gives "3". A name without a dash gives an empty string, which would show up as a
        // mismatch in the compared list.
        for (const QString& name : gen->log.callsOf(QStringLiteral("getAudioPath")))
            ids << name.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0);
        return ids;
    }
    // The look's control for a role of the scripts.
    static QString control(const QString& role, bool ios)
    {
        // For each role the android control comes first and the ios control second.
        const QHash<QString, QPair<QString, QString>> names = {
            {QStringLiteral("PAUSE"), {QStringLiteral("pauseButton1"), QStringLiteral("pauseButton2")}},
            {QStringLiteral("PLAY"), {QStringLiteral("playButton1"), QStringLiteral("playButton2")}},
            {QStringLiteral("FORWARD"), {QStringLiteral("forwardButton1"), QStringLiteral("forwardButton2")}},
            {QStringLiteral("BACK"), {QStringLiteral("homeButton"), QStringLiteral("backButton2")}},
        };
        // A name that is not a role passes through unchanged, which is how a script can write
        // tap:loudspeaker directly.
        if (!names.contains(role))
            return role;
        return ios ? names.value(role).second : names.value(role).first;
    }
};

// Pixel sizes of the non-empty blocks of a document, in order.
QList<int> blockSizes(const QTextDocument* doc)
{
    // Reads the formats stored in the document, not what is painted; the tests check the painted
    // sizes separately with drawnBlockSizes().
    QList<int> sizes;
    // Empty blocks have no fragment to read, so they are passed over. The size is taken from the
    // first fragment of a block; a block whose format carries no pixel size gives 0 and so fails
    // the comparison.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (!b.text().isEmpty())
            sizes << b.begin().fragment().charFormat().property(QTextFormat::FontPixelSize).toInt();
    return sizes;
}

} // namespace

// Qt Test runs these slots in the order declared and feeds each test from the slot of the same
// name with _data added. Tests share nothing but the static settings and content, which every new
// Scene sets up again.
class TestTrainingTablet : public QObject
{
    Q_OBJECT
private slots:
    void slideshowScripts_data();
    void slideshowScripts();
    void slideshowOnlyBackgroundUntilActive();
    void doubleTapOnPausePauses_data();
    void doubleTapOnPausePauses();
    void quizWidgetsOnTheTrainingScreens_data();
    void quizWidgetsOnTheTrainingScreens();
    void explorerLayout_data();
    void explorerLayout();
    void shortAndEmptyClusters_data();
    void shortAndEmptyClusters();
    void explorerStartsAfter200ms();
    void explorerLeftWithinItsStart();
    void explorerWaysOn_data();
    void explorerWaysOn();
    void explorerRowFontSize_data();
    void explorerRowFontSize();
    void grammarSheet_data();
    void grammarSheet();
    void grammarSheetAcrossRotation_data();
    void grammarSheetAcrossRotation();
    void grammarWaysOn_data();
    void grammarWaysOn();
    void trainingRoadWithPointer_data();
    void trainingRoadWithPointer();
    void screenshots();
};

// Scripts as in the phone's test: "+N" time, "end" the playing sound ends,
// "tap:ROLE|NAME", "swipe:left|right|up" over the card, "key:back" ("key:back-"
// leaves the fade running while the next steps run).
void TestTrainingTablet::slideshowScripts_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("screen");
    // Counted from 0, while the sound ids count from 1, so slide 1 speaks "2". Rows that end on
    // another screen hold -1, because slide and paused are compared on the slideshow only.
    QTest::addColumn<int>("slide");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QStringList>("plays");

    const QString ss = QStringLiteral("slideshowTablet");
    const QString ex = QStringLiteral("explorerTablet");
    const QString start = QStringLiteral("startScreenTablet");
    // The first sound starts at 10 ms. Each of the five "end +2000" pairs moves one slide on, from
    // slide 0 to slide 5. The last sound then ends and 1999 of its 2000 ms pass, so the slideshow
    // is still up; the row that adds "+1" reaches the explorer.
    const QString sixSlides = QStringLiteral("+10 end +2000 end +2000 end +2000 end +2000 end +2000 end +1999");
    // Five swipes lead from slide 0 to slide 5. Each speaks the slide it arrives at and leaves the
    // show paused, so the list of plays is complete and the play control is showing.
    const QString toLast = QStringLiteral("+10 swipe:right swipe:right swipe:right swipe:right swipe:right");
    const QStringList all = {"1", "2", "3", "4", "5", "6"};
    struct Row {
        const char* name;
        QString script;
        QString screen;
        int slide;
        bool paused;
        QStringList plays;
    };
    // Most rows end with far more time than the step needs, such as +5000 against a delay of 2000,
    // so a timer left running would show as an extra sound or a wrong screen. In the replay row,
    // sound 1 ends, Pause stops the delay after 500 ms, Play speaks 1 again, and 2000 ms after
    // that ends slide 1 speaks: "1", "1", "2".
    const QList<Row> rows = {
        {"silent within the 10 ms start", "+9", ss, 0, false, {}},
        {"first sound 10 ms after activation", "+10", ss, 0, false, {"1"}},
        {"moves on 2 s after the sound", "+10 end +2000", ss, 1, false, {"1", "2"}},
        {"last slide waits its delay", sixSlides, ss, 5, false, all},
        {"explorer after the last slide", sixSlides + " +1", ex, -1, false, all},
        {"pause during the delay", "+10 end +500 tap:PAUSE +5000", ss, 0, true, {"1"}},
        {"play replays and moves on", "+10 end +500 tap:PAUSE +500 tap:PLAY end +2000", ss, 1, false, {"1", "1", "2"}},
        {"swipe left on the first slide", "+10 swipe:left end +5000", ss, 0, true, {"1"}},
        {"swipe right speaks the next once", "+10 swipe:right end +5000", ss, 1, true, {"1", "2"}},
        {"vertical swipe changes nothing", "+10 swipe:up end +2000", ss, 1, false, {"1", "2"}},
        {"loudspeaker while paused", "+10 tap:PAUSE tap:loudspeaker end +5000", ss, 0, true, {"1", "1"}},
        // Paused, the loudspeaker flag is up; the explorer still opens with it down.
        {"swipe right on the last slide", toLast + " swipe:right", ex, -1, false, all},
        {"play on the last slide", toLast + " tap:PLAY", ex, -1, false, all},
        {"forward while paused", "+10 tap:PAUSE tap:FORWARD +10000", ex, -1, false, {"1"}},
        {"back button", "+10 tap:BACK end +10000", start, -1, false, {"1"}},
        {"BACK key", "+10 key:back end +10000", start, -1, false, {"1"}},
        // Left early or mid-sound: nothing sounds or pushes later.
        {"BACK within the start", "+5 key:back +10 +10000", start, -1, false, {}},
        {"back button within the start", "tap:BACK +10 +10000", start, -1, false, {}},
        {"BACK within the start, clock runs in the fade", "+5 key:back- +10 +10000", start, -1, false, {}},
        {"BACK while speaking, clock runs in the fade", "+10 key:back- end +2000 +10000", start, -1, false, {"1"}},
        {"left during the delay, clock runs in the fade", "+10 end key:back- +2000 +10000", start, -1, false, {"1"}},
        {"left on the last delay, clock runs in the fade", sixSlides + " key:back- +1 +10000", start, -1, false, all},
    };
    // Every row runs in both looks. The look travels as the first word of the script, and the test
    // takes it off before the steps.
    for (const bool ios : {false, true})
        for (const Row& r : rows)
            QTest::addRow("%s, %s", r.name, ios ? "ios" : "android")
                << (QString::fromLatin1(ios ? "ios " : "android ") + r.script) << r.screen << r.slide << r.paused
                << r.plays;
}

void TestTrainingTablet::slideshowScripts()
{
    QFETCH(QString, script);
    QFETCH(QString, screen);
    QFETCH(int, slide);
    QFETCH(bool, paused);
    QFETCH(QStringList, plays);

    QStringList steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Must come before the loop, which would otherwise fail on the look's name as an unknown step.
    const bool ios = steps.takeFirst() == QLatin1String("ios");
    Scene s(ios);
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("slideshowTablet")));
    // The controller is destroyed when its screen is left. The QPointer turns null then, which the
    // checks at the end rely on; a plain pointer would dangle.
    QPointer<SlideshowScreenController> logic = s.logic<SlideshowScreenController>();
    QVERIFY(logic);
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1Char('+'))) {
            // Time passes on the virtual clock only here. settle() then lets the scene finish what
            // the timers started, such as a change of screen.
            s.rt.scheduler.advance(step.mid(1).toInt());
            s.settle();
        } else if (step == QLatin1String("end")) {
            s.rt.sound.finishCurrent();
            s.settle();
        } else if (step == QLatin1String("key:back")) {
            s.rt.platform.pressKey(IPlatform::Key::Back);
            s.settle();
        } else if (step == QLatin1String("key:back-")) {
            s.rt.platform.pressKey(IPlatform::Key::Back);
            // No settle() here. The check makes sure the fade is really under way, so that the
            // next "+N" or "end" of the script lands inside it.
            QVERIFY(s.nav()->busy());
        } else if (step.startsWith(QLatin1String("tap:"))) {
            const QString name = Scene::control(step.mid(4), ios);
            // A control that is not shown fails the test here by name, rather than later as a
            // wrong screen.
            QVERIFY2(s.tap(name), qPrintable(name + QStringLiteral(" is not shown")));
        } else if (step.startsWith(QLatin1String("swipe:"))) {
            QQuickItem* card = s.find(QStringLiteral("slideshowSet"));
            QVERIFY(card);
            // Only left and right are told apart; any other word drags the card upward.
            const QString way = step.mid(6);
            s.drag(card, way == QLatin1String("left")    ? QPointF(-300, 0)
                       : way == QLatin1String("right") ? QPointF(300, 0)
                                                       : QPointF(0, -300));
        } else {
            // Stops a mistyped step from being skipped and the row from passing without it.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
    // Needed by the scripts that used key:back-, whose fade may still be running after the last
    // step.
    s.settle();
    QCOMPARE(s.screen(), screen);
    QCOMPARE(s.plays(), plays);
    if (screen == QLatin1String("slideshowTablet")) {
        QCOMPARE(logic->slideshowX()->currentSlide(), slide);
        QCOMPARE(logic->paused(), paused);
        // On the slideshow the loudspeaker flag follows the pause state: up while paused, down
        // while the show runs.
        QCOMPARE(Settings::loudspeakerVisible(), paused);
        QCOMPARE(Scene::shown(s.find(Scene::control(QStringLiteral("PAUSE"), ios))), !paused);
        QCOMPARE(Scene::shown(s.find(Scene::control(QStringLiteral("PLAY"), ios))), paused);
        // The other look's pair is hidden whatever the state.
        QVERIFY(!Scene::shown(s.find(Scene::control(QStringLiteral("PAUSE"), !ios))));
        QVERIFY(!Scene::shown(s.find(Scene::control(QStringLiteral("PLAY"), !ios))));
        QCOMPARE(Scene::shown(s.find(QStringLiteral("loudspeaker"))), paused);
    } else {
        QVERIFY(!logic); // the covered screen is gone with its engine
        // Leaving must also stop a sound that was in mid-play, as in the rows that press BACK
        // while slide 0 speaks.
        QCOMPARE(s.rt.sound.playingCount(), 0);
        // The tablet explorer opens with the loudspeaker flag down; it does not clear it itself.
        if (screen == QLatin1String("explorerTablet"))
            QVERIFY(!Settings::loudspeakerVisible());
    }
    QVERIFY(noWarnings());
}

void TestTrainingTablet::slideshowOnlyBackgroundUntilActive()
{
    Scene s;
    QVERIFY(s.load());
    // Fading in, not active yet: the background alone. A whole fade leaves
    // time to look.
    s.nav()->setFadeFactor(1);
    // Pushed through the navigator directly and not settled, so the screen can be examined in the
    // middle of its fade.
    QVERIFY(s.nav()->pushView(s.live(), QStringLiteral("slideshowTablet")));
    QCOMPARE(s.screen(), QStringLiteral("slideshowTablet"));
    QVERIFY(s.nav()->busy());
    // The state stays at noState through the fade and turns to slideShow once the screen is
    // active. The canvas is tied to that change, the background is not.
    QCOMPARE(s.live()->property("state").toString(), QStringLiteral("noState"));
    QVERIFY(!Scene::shown(s.find(QStringLiteral("slideshowCanvas"))));
    QVERIFY(Scene::shown(s.find(QStringLiteral("backgroundTablet"))));
    s.settle();
    QCOMPARE(s.live()->property("state").toString(), QStringLiteral("slideShow"));
    QVERIFY(Scene::shown(s.find(QStringLiteral("slideshowCanvas"))));
    QVERIFY(Scene::shown(s.find(QStringLiteral("backgroundTablet"))));
    auto* logic = s.logic<SlideshowScreenController>();
    // Connected after the fade and before the clock moves. settle() does not advance the virtual
    // clock, so the 10 ms start still lies ahead and the signal cannot be missed.
    QSignalSpy canvasIn(logic, &SlideshowScreenController::canvasIn);
    s.rt.scheduler.advance(10);
    QCOMPARE(canvasIn.size(), 1);
    // The first item of the cluster: its target text comes from the course, its translation from
    // itemsIn().
    QCOMPARE(s.find(QStringLiteral("ssTargetLabel"))->property("labelText").toString(), QStringLiteral("t0-1"));
    QCOMPARE(s.find(QStringLiteral("ssNativeLabel"))->property("labelNativeText").toString(), QStringLiteral("en-1"));
    // Target text sizes are tablet sizes: the phone step times the scaling factor.
    QVERIFY(noWarnings());
}

void TestTrainingTablet::doubleTapOnPausePauses_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addColumn<QSize>("window");
    // Counted from 0, so 5 is the last of the six. There Play would open the explorer instead of
    // replaying, which makes a wrongly taken second tap easy to see.
    QTest::addColumn<int>("slide");
    QTest::addColumn<bool>("platformDoubleClick"); // else two taps as a touch screen sends them
    const QSize landscape(1280, 800), portrait(800, 1280);
    for (const bool ios : {false, true}) {
        const char* look = ios ? "ios" : "android";
        QTest::addRow("%s, landscape, first slide", look) << ios << landscape << 0 << true;
        QTest::addRow("%s, landscape, last slide", look) << ios << landscape << 5 << true;
        QTest::addRow("%s, portrait, last slide", look) << ios << portrait << 5 << true;
        QTest::addRow("%s, portrait, last slide, two taps", look) << ios << portrait << 5 << false;
        QTest::addRow("%s, landscape, middle slide, two taps", look) << ios << landscape << 3 << false;
    }
}

// The play control takes the pause control's place: the second tap of a
// double tap on Pause must not play (on the last slide, open the explorer).
void TestTrainingTablet::doubleTapOnPausePauses()
{
    QFETCH(bool, ios);
    QFETCH(QSize, window);
    QFETCH(int, slide);
    QFETCH(bool, platformDoubleClick);
    Scene s(ios);
    QVERIFY(s.load());
    // load() has put the window in landscape, so the row's own size is applied afterwards.
    s.resize(window);
    TrainingWidgetChecks::doubleTapOnPause(s, QStringLiteral("slideshowTablet"), QStringLiteral("explorerTablet"),
                                           Scene::control(QStringLiteral("PAUSE"), ios),
                                           Scene::control(QStringLiteral("PLAY"), ios), slide, platformDoubleClick);
    // A failed check inside the helper returns from the helper only. Without this test the slot
    // would carry on after the failure.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(noWarnings());
}

void TestTrainingTablet::quizWidgetsOnTheTrainingScreens_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("ios");
    QTest::addColumn<double>("scaling");
    QTest::addColumn<QSize>("window");
    // Pixel sizes are whole numbers, so a fraction is rounded into this column.
    QTest::addColumn<int>("px");          // the text line as drawn
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("phoneticPx"); // after the label's script switch; 0: the label has none

    const QSize landscape(1280, 800), portrait(800, 1280);
    // Thai target "t0-1" (4 units): 90 x 1.1 x the tablet factor, the phonetic
    // script 90 x 1 x the factor; the translation "en-1": 90, never scaled.
    QTest::addRow("slideshow target, android, landscape") << "slideshowTablet" << "ssTargetLabel" << false << 1.0 << landscape << 99 << "thaFont" << 90;
    QTest::addRow("slideshow target, ios, portrait") << "slideshowTablet" << "ssTargetLabel" << true << 1.0 << portrait << 99 << "thaFont" << 90;
    // 90 x 1.1 x 1.5 is 148.5, drawn as 149; the phonetic script gives 90 x 1.5 = 135.
    QTest::addRow("slideshow target, factor 1.5") << "slideshowTablet" << "ssTargetLabel" << false << 1.5 << landscape << 149 << "thaFont" << 135;
    QTest::addRow("slideshow translation, android, portrait") << "slideshowTablet" << "ssNativeLabel" << false << 1.0 << portrait << 90 << "engFont" << 0;
    QTest::addRow("slideshow translation, ios, landscape") << "slideshowTablet" << "ssNativeLabel" << true << 1.0 << landscape << 90 << "engFont" << 0;
    // The factor enlarges the card and the label's height here too, but the translation's text
    // keeps its 90.
    QTest::addRow("slideshow translation, factor 1.5") << "slideshowTablet" << "ssNativeLabel" << false << 1.5 << landscape << 90 << "engFont" << 0;
    QTest::addRow("explorer target, android, portrait") << "explorerTablet" << "explTargetLabel" << false << 1.0 << portrait << 99 << "thaFont" << 90;
    QTest::addRow("explorer target, ios, landscape") << "explorerTablet" << "explTargetLabel" << true << 1.0 << landscape << 99 << "thaFont" << 90;
}

// The slideshow and the explorer place the tablet quiz screen's picture card
// and big labels: read from the live items as they draw.
void TestTrainingTablet::quizWidgetsOnTheTrainingScreens()
{
    QFETCH(QString, screen);
    QFETCH(QString, label);
    QFETCH(bool, ios);
    QFETCH(double, scaling);
    QFETCH(QSize, window);
    QFETCH(int, px);
    QFETCH(QString, family);
    QFETCH(int, phoneticPx);
    Scene s(ios);
    // After the constructor, which sets the factor to 1, and before load(), so the scene is built
    // with the row's factor.
    Settings::setScalingFactiorUI(scaling);
    Settings::setHavePhonetics(true);
    QVERIFY(TrainingWidgetChecks::writeLargePicture());
    QVERIFY(s.load());
    s.resize(window);
    QVERIFY(s.go(screen));
    // Long enough for either screen: the slideshow starts after 10 ms and the explorer after 200.
    s.rt.scheduler.advance(200);
    s.settle();

    // The same card sits under a different name on each screen. Its expected size is 300 x 225
    // times the factor, so 450 x 337.5 at 1.5.
    TrainingWidgetChecks::quizCard(s.find(screen == QLatin1String("slideshowTablet") ? QStringLiteral("slideshowSet")
                                                                                    : QStringLiteral("explorerSet")),
                                   300 * scaling, 225 * scaling);
    if (QTest::currentTestFailed())
        return;
    // The labels' own height: 140 x the factor.
    QCOMPARE(s.find(label)->height(), std::round(140 * scaling));
    TrainingWidgetChecks::bigLabel(s, s.find(label), px, family, phoneticPx);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(noWarnings());
}

void TestTrainingTablet::explorerLayout_data()
{
    QTest::addColumn<QSize>("window");
    // Applies to the showcase and to the list alike. In landscape two halves fill the width; in
    // portrait each takes nine tenths and they stand one above the other.
    QTest::addColumn<double>("groupShare"); // of the content's width
    QTest::addColumn<double>("spacerShare"); // the second spacer, of the content's height
    QTest::addColumn<bool>("sideBySide");
    QTest::addRow("portrait") << QSize(800, 1280) << 0.9 << 0.02 << false;
    QTest::addRow("landscape") << QSize(1280, 800) << 0.5 << 0.2 << true;
}

void TestTrainingTablet::explorerLayout()
{
    QFETCH(QSize, window);
    QFETCH(double, groupShare);
    QFETCH(double, spacerShare);
    QFETCH(bool, sideBySide);
    Scene s;
    QVERIFY(s.load());
    s.resize(window);
    QVERIFY(s.go(QStringLiteral("explorerTablet")));
    // The explorer fills its list only after its 200 ms start.
    s.rt.scheduler.advance(200);
    s.settle();
    QQuickItem* canvas = s.find(QStringLiteral("explorerCanvas"));
    QQuickItem* content = s.find(QStringLiteral("explorerContent"));
    QQuickItem* showcase = s.find(QStringLiteral("showcase"));
    QQuickItem* list = s.find(QStringLiteral("explList"));
    QVERIFY(canvas && content && showcase && list);
    QCOMPARE(s.find(QStringLiteral("explorerSpacer1"))->height(), 40.0);
    // Shares of the screen's content.
    const QQuickItem* whole = s.live()->property("contentArea").value<QQuickItem*>();
    // The shares are measured against the screen's content area, not the window, so the item has
    // to exist before its size is read.
    QVERIFY(whole);
    QVERIFY(qAbs(s.find(QStringLiteral("explorerSpacer2"))->height() - spacerShare * whole->height()) < 1);
    QVERIFY(qAbs(showcase->width() - groupShare * whole->width()) < 2);
    QVERIFY(qAbs(list->width() - groupShare * whole->width()) < 2);
    // Both rectangles are brought into scene coordinates, because positions inside two different
    // parents cannot be compared.
    const QRectF a = showcase->mapRectToScene(QRectF(0, 0, showcase->width(), showcase->height()));
    const QRectF b = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    // Side by side, or one above the other; never overlapping.
    QVERIFY(!a.intersects(b));
    // Checked in both directions: a row that expects the groups side by side must not also have
    // them one above the other. The 1 allows for a pixel of rounding at the shared edge.
    QCOMPARE(b.left() >= a.right() - 1, sideBySide);
    QCOMPARE(b.top() >= a.bottom() - 1, !sideBySide);
    QVERIFY(noWarnings());
}

void TestTrainingTablet::shortAndEmptyClusters_data()
{
    // Passed to itemsIn() as its limit, so it is also the number of items left in the cluster.
    QTest::addColumn<int>("items");
    QTest::addRow("one item") << 1;
    QTest::addRow("no items") << 0;
}

void TestTrainingTablet::shortAndEmptyClusters()
{
    QFETCH(int, items);
    // A limit of 1 keeps the item with id 1; a limit of 0 leaves the screens an empty cluster.
    Scene s(false, itemsIn(QStringLiteral("en"), items));
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("slideshowTablet")));
    s.rt.scheduler.advance(10);
    s.settle();
    if (items == 0) {
        // Empty slides, nothing spoken; swipes, play and the loudspeaker do not fail.
        QCOMPARE(s.find(QStringLiteral("ssTargetLabel"))->property("labelText").toString(), QString());
        QCOMPARE(s.find(QStringLiteral("ssNativeLabel"))->property("labelNativeText").toString(), QString());
        // The swipes come first because they pause the show, and the loudspeaker and the play
        // control appear only while it is paused.
        s.drag(s.find(QStringLiteral("slideshowSet")), QPointF(300, 0));
        s.drag(s.find(QStringLiteral("slideshowSet")), QPointF(-300, 0));
        QVERIFY(s.tap(QStringLiteral("loudspeaker")));
        QVERIFY(s.tap(QStringLiteral("playButton1")));
        // Well past the 2 s delay of a normal slide. With nothing spoken there is no end of a
        // sound to move on from, so the slideshow waits until Forward is tapped.
        s.rt.scheduler.advance(5000);
        QCOMPARE(s.screen(), QStringLiteral("slideshowTablet"));
        QVERIFY(s.plays().isEmpty());
        QVERIFY(s.tap(QStringLiteral("forwardButton1")));
    } else {
        // The only slide is also the last: its sound ends, and 2 s later the explorer opens by
        // itself.
        s.rt.sound.finishCurrent();
        s.rt.scheduler.advance(2000);
        s.settle();
    }
    QCOMPARE(s.screen(), QStringLiteral("explorerTablet"));
    auto* explorer = s.logic<ExplorerScreenController>();
    s.rt.scheduler.advance(200);
    s.settle();
    // items() may be null, which counts as an empty list here.
    QCOMPARE(explorer->items() ? explorer->items()->length() : 0, items);
    // Row 0 is selected once the list is filled; -1 means that no row is.
    QCOMPARE(explorer->selectedIndex(), items > 0 ? 0 : -1);
    // A tap in the empty list or past its rows plays nothing.
    QQuickItem* list = s.find(QStringLiteral("explList"));
    // Five pixels above the list's lower edge, which lies below the single row.
    QTest::mouseClick(s.window, Qt::LeftButton, {}, s.centre(list, QPointF(list->width() / 2, list->height() - 5)));
    s.settle();
    // The first index past the end: 1 for one item, 0 for none. There is no row to tap at that
    // place, so the slot is called directly.
    explorer->rowTapped(items);
    // One sound for one item, spoken by the slideshow earlier, and none for the empty cluster. The
    // two taps in the explorer must not have added to it.
    QCOMPARE(s.plays().size(), items);
    QCOMPARE(explorer->shown().value(QStringLiteral("target")).toString(),
             items > 0 ? QStringLiteral("t0-1") : QString());
    QVERIFY(noWarnings());
}

void TestTrainingTablet::explorerStartsAfter200ms()
{
    Scene s;
    QVERIFY(s.load());
    // The slideshow cleared the flag before; the tablet explorer does not touch it.
    Settings::setLoudspeakerVisible(true);
    QVERIFY(s.go(QStringLiteral("explorerTablet")));
    auto* logic = s.logic<ExplorerScreenController>();
    QVERIFY(logic);
    // Connected before the clock moves, so it sees the start whenever it happens and can prove
    // that it has not happened at 199 ms.
    QSignalSpy canvasIn(logic, &ExplorerScreenController::canvasIn);
    QCOMPARE(logic->startDelay(), 200);
    QVERIFY(Settings::loudspeakerVisible());
    // Item 0 shows from the start; no row is selected and the list is empty until the timer.
    QCOMPARE(logic->shown().value(QStringLiteral("target")).toString(), QStringLiteral("t0-1"));
    QCOMPARE(s.find(QStringLiteral("explTargetLabel"))->property("labelText").toString(), QStringLiteral("t0-1"));
    // 199 ms and then 1 ms more pin the start to exactly 200: nothing is filled before it,
    // everything after it.
    s.rt.scheduler.advance(199);
    s.settle();
    QVERIFY(!logic->items());
    QCOMPARE(logic->selectedIndex(), -1);
    QVERIFY(!s.find(QStringLiteral("explRow0")));
    QCOMPARE(canvasIn.size(), 0);
    s.rt.scheduler.advance(1);
    s.settle();
    // All six items of lesson 1, cluster 1.
    QCOMPARE(logic->items()->length(), 6);
    QCOMPARE(logic->selectedIndex(), 0);
    QCOMPARE(s.find(QStringLiteral("explList"))->property("currentIndex").toInt(), 0);
    QCOMPARE(canvasIn.size(), 1);
    // Filling the list selects row 0 without speaking it; only a tap plays a sound.
    QVERIFY(s.plays().isEmpty());
    // Taps: the row's sound, again on the same row, another row stops the first.
    QVERIFY(s.tap(QStringLiteral("explRow2")));
    QVERIFY(s.tap(QStringLiteral("explRow2")));
    QVERIFY(s.tap(QStringLiteral("explRow0")));
    // Rows count from 0 and ids from 1, so row 2 asks for "3" and row 0 for "1".
    QCOMPARE(s.plays(), (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("1")}));
    // None of the three sounds was finished by the test, so a single one playing shows that each
    // tap stopped the one before.
    QCOMPARE(s.rt.sound.playingCount(), 1);
    QCOMPARE(logic->currentSlide(), 0);
    QVERIFY(noWarnings());
}

void TestTrainingTablet::explorerLeftWithinItsStart()
{
    Scene s;
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("explorerTablet")));
    // Held in a QPointer so that the end of the test can see that the controller is gone.
    QPointer<ExplorerScreenController> logic = s.logic<ExplorerScreenController>();
    // Counts the canvasIn signals over the life of the controller. It must still be 0 at the end,
    // or the start timer has filled a screen that was being left.
    int fills = 0;
    QObject::connect(logic, &ExplorerScreenController::canvasIn, [&] { ++fills; });
    // Half of the 200 ms start. The 200 ms that pass after BACK run beyond its end while the
    // screen is still fading out.
    s.rt.scheduler.advance(100);
    // The start timer's end falls inside the fade out.
    s.rt.platform.pressKey(IPlatform::Key::Back);
    QVERIFY(s.nav()->busy());
    s.rt.scheduler.advance(200);
    s.settle();
    // Further time with the controller gone, to show that nothing was left behind to fire.
    s.rt.scheduler.advance(1000);
    QCOMPARE(s.screen(), QStringLiteral("startScreenTablet"));
    QCOMPARE(fills, 0);
    QVERIFY(!logic);
    QVERIFY(s.plays().isEmpty());
    QVERIFY(noWarnings());
}

void TestTrainingTablet::explorerWaysOn_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("screen");
    // Tells which flow table Forward should have chosen; it is read only in rows that end on the
    // quiz.
    QTest::addColumn<bool>("iosFlow");
    QTest::addRow("forward, android") << false << "forwardButton1" << "pickerQuizTablet" << false;
    QTest::addRow("forward, ios: the small tiles") << true << "forwardButton2" << "pickerQuizTablet" << true;
    QTest::addRow("back button, android") << false << "homeButton" << "startScreenTablet" << false;
    QTest::addRow("back button, ios") << true << "backButton2" << "startScreenTablet" << false;
    QTest::addRow("BACK key") << false << "key:back" << "startScreenTablet" << false;
    // The key is taken, since pressKey() must return true, but the explorer stays.
    QTest::addRow("SEARCH key") << false << "key:search" << "explorerTablet" << false;
}

void TestTrainingTablet::explorerWaysOn()
{
    QFETCH(bool, ios);
    QFETCH(QString, action);
    QFETCH(QString, screen);
    QFETCH(bool, iosFlow);
    Scene s(ios);
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("explorerTablet")));
    s.rt.scheduler.advance(200);
    s.settle();
    // Taken after arrival, so the comparison at the end measures this one step.
    const int depth = s.nav()->depth();
    // Cleared to a null flow, so whatever is found afterwards was set by the step under test.
    // Going back or staying must leave it null.
    Settings::activeSequenceArray = QuizFlow();
    if (action == QLatin1String("key:back"))
        QVERIFY(s.rt.platform.pressKey(IPlatform::Key::Back));
    else if (action == QLatin1String("key:search"))
        QVERIFY(s.rt.platform.pressKey(IPlatform::Key::Search));
    else
        QVERIFY2(s.tap(action), qPrintable(action));
    s.settle();
    QCOMPARE(s.screen(), screen);
    if (screen == QLatin1String("pickerQuizTablet"))
        QCOMPARE(Settings::activeSequenceArray.get(),
                 (iosFlow ? ReferenceTables::PPQuizFlowIOS() : ReferenceTables::PPQuizFlow()).get());
    else
        QVERIFY(!Settings::activeSequenceArray);
    // Back is a push of a fresh start screen, never a pop.
    QCOMPARE(s.nav()->depth(), screen == QLatin1String("explorerTablet") ? depth : depth + 1);
    QVERIFY(noWarnings());
}

void TestTrainingTablet::explorerRowFontSize_data()
{
    QTest::addColumn<double>("scaling");
    QTest::addColumn<int>("size");
    QTest::addRow("factor 1") << 1.0 << 40;
    QTest::addRow("factor 1.5") << 1.5 << 60;
    // 40 x 1.33 is 53.2, and the fraction is dropped to give 53.
    QTest::addRow("fraction cut") << 1.33 << 53;
}

void TestTrainingTablet::explorerRowFontSize()
{
    QFETCH(double, scaling);
    QFETCH(int, size);
    Scene s;
    // Set before load(), so the rows are created with this factor.
    Settings::setScalingFactiorUI(scaling);
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("explorerTablet")));
    s.rt.scheduler.advance(200);
    s.settle();
    QQuickItem* row = s.find(QStringLiteral("explRow0"));
    QVERIFY(row);
    // The size is read twice, from the row's own property and from the font the label really uses,
    // so a broken link between the two would show.
    QCOMPARE(row->property("myFontSize").toInt(), size);
    auto* label = row->findChild<QQuickItem*>(QStringLiteral("rowLabel"));
    // The rows list the translations, not the target text.
    QCOMPARE(label->property("text").toString(), QStringLiteral("en-1"));
    QCOMPARE(label->property("font").value<QFont>().pixelSize(), size);
    QVERIFY(noWarnings());
}

void TestTrainingTablet::grammarSheet_data()
{
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<double>("largeFonts");
    QTest::addColumn<double>("scaling");
    QTest::addColumn<QString>("sheet");
    // In block order, not sheet order. The sheet keeps fractions while Qt formats in whole pixels,
    // so the two columns can differ: 58.8 becomes 59 and 50.4 becomes 50.
    QTest::addColumn<QList<int>>("qtSizes"); // h1, p, h2, p as Qt takes them

    // The base sizes that the other rows multiply: 42, 32 and 36 pixels, and a leading of 10.
    QTest::addRow("every factor 1") << 1.0 << 1.0 << 1.0
        << "h1 { color: #357AA3; font-weight:bold; font-size:42px}p { color: #3f3f3f; leading:10px; font-size:32px}"
           "h2 { color: #357AA3; font-weight:bold; font-size:36px}"
        << QList<int>{42, 32, 36, 32};
    QTest::addRow("large fonts") << 1.0 << 1.4 << 1.0
        << "h1 { color: #357AA3; font-weight:bold; font-size:58.8px}p { color: #3f3f3f; leading:14px; "
           "font-size:44.8px}h2 { color: #357AA3; font-weight:bold; font-size:50.4px}"
        << QList<int>{59, 45, 50, 45};
    QTest::addRow("scaling 1.5") << 1.0 << 1.0 << 1.5
        << "h1 { color: #357AA3; font-weight:bold; font-size:63px}p { color: #3f3f3f; leading:15px; font-size:48px}"
           "h2 { color: #357AA3; font-weight:bold; font-size:54px}"
        << QList<int>{63, 48, 54, 48};
    // The factors multiply: 1.4 x 1.25 is 1.75. That gives 42 x 1.75 = 73.5, taken as 74, then 32
    // x 1.75 = 56, 36 x 1.75 = 63 and a leading of 17.5.
    QTest::addRow("large fonts, scaling 1.25") << 1.0 << 1.4 << 1.25
        << "h1 { color: #357AA3; font-weight:bold; font-size:73.5px}p { color: #3f3f3f; leading:17.5px; "
           "font-size:56px}h2 { color: #357AA3; font-weight:bold; font-size:63px}"
        << QList<int>{74, 56, 63, 56};
}

void TestTrainingTablet::grammarSheet()
{
    QFETCH(double, fontSize);
    QFETCH(double, largeFonts);
    QFETCH(double, scaling);
    QFETCH(QString, sheet);
    QFETCH(QList<int>, qtSizes);
    Scene s;
    Settings::setFontSizeMultiplier(fontSize);
    Settings::setDisabledFontSizeMultiplier(largeFonts);
    Settings::setScalingFactiorUI(scaling);
    // Works out the factor from the settings just made, so it has to follow them. With true it
    // includes the tablet scaling as well as the two font multipliers.
    const double m = GrammarScreenController::fontFactor(true);
    QCOMPARE(GrammarScreenController::styleSheetText(m, GrammarScreenController::tabletSizes), sheet);
    // The phone's factor never takes the tablet scaling.
    QCOMPARE(GrammarScreenController::fontFactor(false), fontSize * largeFonts);

    // On the screen: what the text display holds once the notes are set.
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("grammarTablet")));
    auto* logic = s.logic<GrammarTabletLogic>();
    QVERIFY(logic);
    // The document may not be there as soon as the screen is, so the check is repeated while
    // events run until it appears or the time is up.
    QTRY_VERIFY(logic->shownDocument());
    // First the sizes stored in the document, then the sizes as drawn. Either could be wrong while
    // the other is right.
    QCOMPARE(blockSizes(logic->shownDocument()), qtSizes);
    QCOMPARE(SceneRig::drawnBlockSizes(logic->shownDocument()), qtSizes);
    QCOMPARE(logic->shownDocument()->defaultStyleSheet(),
             GrammarScreenController::qtStyleSheet(m, GrammarScreenController::tabletSizes));
    QVERIFY(noWarnings());
}

void TestTrainingTablet::grammarSheetAcrossRotation_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addRow("android") << false;
    QTest::addRow("ios") << true;
}

// The sheet formats the notes as they are set; detached (on iOS at once,
// elsewhere when the stage starts to turn), the notes keep that formatting.
void TestTrainingTablet::grammarSheetAcrossRotation()
{
    QFETCH(bool, ios);
    Scene s(ios);
    QVERIFY(s.load());
    // Set before the screen is opened, so that the header and the notes both come from lesson 2.
    Settings::setCurrentLesson(2);
    QVERIFY(s.go(QStringLiteral("grammarTablet")));
    auto* logic = s.logic<GrammarTabletLogic>();
    QTRY_VERIFY(logic->shownDocument());
    // The same document is examined after each turn, so the checks show that its formatting lasted
    // and not that the notes were set anew.
    QTextDocument* doc = logic->shownDocument();
    QVERIFY(doc->toPlainText().contains(QStringLiteral("Notes 2.")));
    // The sizes at factor 1, which must hold before, between and after both turns.
    const QList<int> look{42, 32, 36, 32};
    QCOMPARE(blockSizes(doc), look);
    QCOMPARE(SceneRig::drawnBlockSizes(doc), look);
    QCOMPARE(logic->sheetAttached(), !ios);
    QCOMPARE(s.find(QStringLiteral("grammarHeader"))->property("panelHeaderText").toString(), QStringLiteral("Lesson 2"));

    // Counts one signal per turn: 1 after the turn to portrait and 2 after the turn back.
    QSignalSpy changing(Ui::instance(), &Ui::orientationChanging);
    QVERIFY(s.resize(QSize(800, 1280)));
    QCOMPARE(changing.size(), 1);
    QVERIFY(!logic->sheetAttached());
    QCOMPARE(blockSizes(doc), look);
    QCOMPARE(SceneRig::drawnBlockSizes(doc), look);
    // The heading's colour is checked because it too came from the sheet; sizes alone would not
    // show that the colour was lost.
    QCOMPARE(doc->begin().charFormat().foreground().color(), QColor(QStringLiteral("#357AA3")));
    // Turning back attaches nothing; the look stays.
    QVERIFY(s.resize(QSize(1280, 800)));
    QCOMPARE(changing.size(), 2);
    QVERIFY(!logic->sheetAttached());
    QCOMPARE(blockSizes(doc), look);
    QCOMPARE(SceneRig::drawnBlockSizes(doc), look);
    QVERIFY(doc->toPlainText().contains(QStringLiteral("Body 2.")));
    QVERIFY(noWarnings());
}

void TestTrainingTablet::grammarWaysOn_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("screen");
    QTest::addRow("forward, android") << false << "forwardButton1" << "slideshowTablet";
    QTest::addRow("forward, ios") << true << "forwardButton2" << "slideshowTablet";
    QTest::addRow("back, android") << false << "homeButton" << "startScreenTablet";
    QTest::addRow("back, ios") << true << "backButton2" << "startScreenTablet";
    QTest::addRow("BACK key") << false << "key:back" << "startScreenTablet";
    // As on the explorer, the key is taken but the screen stays.
    QTest::addRow("SEARCH key") << false << "key:search" << "grammarTablet";
}

void TestTrainingTablet::grammarWaysOn()
{
    QFETCH(bool, ios);
    QFETCH(QString, action);
    QFETCH(QString, screen);
    Scene s(ios);
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("grammarTablet")));
    // Only the look's own pair shows.
    QVERIFY(!Scene::shown(s.find(ios ? QStringLiteral("forwardButton1") : QStringLiteral("forwardButton2"))));
    // Tested before the action, because afterwards the grammar screen may be gone.
    QVERIFY(!Scene::shown(s.find(ios ? QStringLiteral("homeButton") : QStringLiteral("backButton2"))));
    if (action == QLatin1String("key:back"))
        QVERIFY(s.rt.platform.pressKey(IPlatform::Key::Back));
    else if (action == QLatin1String("key:search"))
        QVERIFY(s.rt.platform.pressKey(IPlatform::Key::Search));
    else
        QVERIFY2(s.tap(action), qPrintable(action));
    s.settle();
    QCOMPARE(s.screen(), screen);
    QVERIFY(noWarnings());
}

void TestTrainingTablet::trainingRoadWithPointer_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addColumn<QSize>("window");
    QTest::addRow("android, landscape") << false << QSize(1280, 800);
    QTest::addRow("ios, landscape") << true << QSize(1280, 800);
    QTest::addRow("android, portrait") << false << QSize(800, 1280);
}

// Grammar notes, slideshow, explorer, quiz: every step a tap or a swipe on the stage.
void TestTrainingTablet::trainingRoadWithPointer()
{
    QFETCH(bool, ios);
    QFETCH(QSize, window);
    Scene s(ios);
    QVERIFY(s.load());
    // Done on the start screen, so each screen of the road is created in the row's orientation.
    QVERIFY(s.resize(window));
    // The same forward control leads on from all three training screens, so its name is looked up
    // once per look.
    const QString forward = Scene::control(QStringLiteral("FORWARD"), ios);
    QVERIFY(s.go(QStringLiteral("grammarTablet")));
    QVERIFY(s.tap(forward));
    QCOMPARE(s.screen(), QStringLiteral("slideshowTablet"));
    s.rt.scheduler.advance(10);
    QCOMPARE(s.plays(), QStringList{QStringLiteral("1")});
    // The swipe speaks slide 1, which is sound "2", and pauses the show. That raises the
    // loudspeaker flag, and the explorer must later find it down again.
    s.drag(s.find(QStringLiteral("slideshowSet")), QPointF(300, 0));
    QCOMPARE(s.plays().last(), QStringLiteral("2"));
    QVERIFY(Settings::loudspeakerVisible());
    QVERIFY(s.tap(forward));
    QCOMPARE(s.screen(), QStringLiteral("explorerTablet"));
    QVERIFY(!Settings::loudspeakerVisible());
    QCOMPARE(s.rt.sound.playingCount(), 0);
    s.rt.scheduler.advance(200);
    s.settle();
    // Row 1 holds the item with id 2, so its tap asks for the same sound as the swipe did.
    QVERIFY(s.tap(QStringLiteral("explRow1")));
    QCOMPARE(s.plays().last(), QStringLiteral("2"));
    QVERIFY(s.tap(forward));
    QCOMPARE(s.screen(), QStringLiteral("pickerQuizTablet"));
    QCOMPARE(Settings::activeSequenceArray.get(),
             (ios ? ReferenceTables::PPQuizFlowIOS() : ReferenceTables::PPQuizFlow()).get());
    // Start, grammar, slideshow, explorer and quiz: each step pushed a screen and none was popped.
    QCOMPARE(s.nav()->depth(), 5);
    // Ten seconds on the quiz must add nothing. The three sounds are the first slide, the swiped
    // slide and the tapped row.
    s.rt.scheduler.advance(10000);
    QCOMPARE(s.plays().size(), 3);
    QVERIFY(noWarnings());
}

// Each screen with the packed demo course, in both looks and orientations.
void TestTrainingTablet::screenshots()
{
    const QString courseDir = QDir(buildDir()).filePath(QStringLiteral("course"));
    // Without the packed course there is nothing to picture, so the test is skipped and not
    // failed.
    if (!QFile::exists(QDir(courseDir).filePath(QStringLiteral("assets/content/qv_content.qva"))))
        QSKIP("the packed demo course is missing from the build tree");
    // The variable lets a caller choose where the pictures go; the folder is created if needed.
    const QString shots = qEnvironmentVariable("QUVERA_SHOTS_DIR", QStringLiteral("/tmp/quvera-shots"));
    QDir().mkpath(shots);
    for (const bool ios : {false, true}) {
        // The empty item list is not used, because the real content is loaded next and not
        // replaced by fakes.
        Scene s(ios, {}, false);
        // The iOS pass in German: the captions and translations follow the native language.
        s.loadDemoCourse(ios ? QStringLiteral("de") : QStringLiteral("en"));
        // Stops here if either the items or the grammar notes did not load, before empty screens
        // are pictured.
        QVERIFY(ContentLoader::itemListA() && ContentLoader::grammarContentA());
        Settings::setIsIOS(ios);
        QVERIFY(s.load());
        for (const QString& screen : {QStringLiteral("grammarTablet"), QStringLiteral("slideshowTablet"),
                                      QStringLiteral("explorerTablet")}) {
            for (const QSize size : {QSize(1280, 800), QSize(800, 1280)}) {
                // The window is turned on the start screen, so each training screen opens in the
                // orientation to be shown.
                QVERIFY(s.resize(size));
                QVERIFY(s.go(screen));
                s.rt.scheduler.advance(200);
                s.settle();
                if (screen == QLatin1String("slideshowTablet")) {
                    // Ends the first sound and lets the 2 s delay pass, so the picture shows the
                    // second slide. The pause tap then brings up the play control and the
                    // loudspeaker.
                    s.rt.sound.finishCurrent();
                    s.rt.scheduler.advance(2000);
                    s.tap(Scene::control(QStringLiteral("PAUSE"), ios));
                } else if (screen == QLatin1String("explorerTablet")) {
                    s.tap(QStringLiteral("explRow1"));
                }
                // Real time, unlike the clock above: animations that run on the wall clock need it
                // to finish before the window is grabbed.
                QTest::qWait(500); // fades
                const QImage image = Screenshot::grab(s.window);
                QVERIFY(!image.isNull());
                // Builds names such as ttrain13-grammarTablet-ios-portrait.png, one for each mix
                // of screen, look and orientation, so no picture overwrites another of the same
                // run.
                const QString name = QStringLiteral("%1/ttrain13-%2-%3-%4.png")
                                         .arg(shots, screen, ios ? QStringLiteral("ios") : QStringLiteral("android"),
                                              size.width() > size.height() ? QStringLiteral("landscape")
                                                                           : QStringLiteral("portrait"));
                QVERIFY(Screenshot::savePng(image, name));
                // Back to the start screen, so that the next size opens the training screen
                // afresh.
                QVERIFY(s.go(QStringLiteral("startScreenTablet")));
            }
        }
        QVERIFY(noWarnings());
    }
}

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// below, after the class.
QTEST_MAIN(TestTrainingTablet)
#include "tst_training_tablet.moc"
