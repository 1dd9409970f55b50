/*
 * Puts the grammar, slideshow and explorer screens of the phone and the tablet through what a
 * learner does and compares the screen reached, the sounds started and what the live items show. A
 * screen case builds a Scene, which sets the global Settings and the content, then calls load()
 * and go(), acts by tap, drag or key, and moves the screens' timers by advancing the scheduler.
 * Tables name the interface as text, which interfaceNamed() turns back into the record holding
 * that interface's screen names and waits. Settings and ContentLoader are static and outlive each
 * case, so values a row needs are set after the Scene is built and before its screen opens.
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
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

// The training screens of both interfaces (grammar notes, slideshow,
// explorer) in the application's scene, on the virtual clock with the fake
// sound; the tablet is the application's 10-inch one (1280 x 800 at 160 dpi)
// in the window the application gives it. A behaviour both interfaces share
// is one test with the interface as a column of its table.
namespace {

// Takes the size from applicationWindow() instead of spelling it out, so the tables follow the
// window the application would open. The _data slots call it before any Scene exists, so it must
// not depend on one.
QSize tabletWindow(bool landscape)
{
    return applicationWindow(QStringLiteral("tablet"), landscape);
}

// The screens around the training that this build may lack or that start more than the road needs.
const char* standInQml = R"(
import QtQuick
import Quvera
ScreenView {
    objectName: "%1"
    keyHandler: function(key) { return key === Qt.Key_Back }
}
)";

// What the two interfaces' training screens differ in.
struct Interface {
    // Serves both as the start of a row's name and as the text in the "interface" column, so it
    // has to be a word that interfaceNamed() maps back to the same record.
    const char* name;
    // Picks the branch wherever the interfaces behave differently: the size load() sets, the notes
    // grammarRows() makes, and whether going back pushes the start screen.
    bool tablet;
    // From here to start, the object names of the screens. The same text is passed to go() and
    // compared with screen(), so a renamed screen has to be changed here as well.
    QString slideshow;
    QString explorer;
    QString grammar;
    QString quiz;
    QString start;
    QStringList standIns;
    // On the slideshow, which starts after 10 ms, the tablet's 200 ms is also enough, and it stays
    // far below the 2000 ms that pass between the end of a sound and the next slide.
    int startWait; // the explorer's start timer, waited out on either training screen
    // The sign given at the call sets the direction: a positive x goes on to the next slide, a
    // negative one back.
    double swipe;  // a swipe's travel over the card
};

const Interface phoneUi{"phone", false, "slideshowPhone", "explorerPhone", "grammarPhone", "pickerQuizPhone",
                        "startScreen", {"startScreen", "quizSelectorPhone", "pickerQuizPhone"}, 10, 200};
// The explorer here fills its list 200 ms after activation, not 10, and the larger card gets a
// longer swipe, 300 against the phone's 200.
const Interface tabletUi{"tablet", true, "slideshowTablet", "explorerTablet", "grammarTablet", "pickerQuizTablet",
                         "startScreenTablet", {"startScreenTablet", "pickerQuizTablet"}, 200, 300};

// Returns a reference to one of the two constants above, which lets Scene keep it as a reference.
// Any text other than "tablet" gives the phone, so a misspelt name in a table runs the phone's
// case instead of failing here.
const Interface& interfaceNamed(const QString& name)
{
    return name == QLatin1String("tablet") ? tabletUi : phoneUi;
}

// Items with a translation in `native`, lesson 1 cluster 1 holding `firstCluster` items.
QList<ContentItem> itemsIn(const QString& native, int firstCluster = 6)
{
    // Works on copies of the course items, so the edits below stay in the returned list.
    QList<ContentItem> items;
    for (ContentItem item : makeCourseItems()) {
        // Thins out the first cluster of the first lesson and keeps other lessons and clusters.
        // With firstCluster 2, ids 1 and 2 of that cluster remain; with 0 the cluster is empty
        // though the list as a whole need not be, which is what the empty-cluster cases need.
        if (item.lesson_id == QLatin1String("1") && item.cluster_id == QLatin1String("1")
            && item.id.toInt() > firstCluster)
            continue;
        // The language code and the text are set together: the Scene takes its native language
        // from the first item's code, and the cases look for texts like "de-3", the code followed
        // by the item's id.
        item.nativeCode = native;
        item.text_native = native + QLatin1Char('-') + item.id;
        items << item;
    }
    return items;
}

// Notes for each lesson: the phone's in English and German, the tablet's in
// English with a second heading and paragraph.
GrammarList grammarRows(const Interface& ui, int lessons)
{
    // The position in the list stands for the lesson: the notes of lesson n are at index n - 1,
    // and no number is stored in the record. With three rows, lessons 1 to 3 have notes and lesson
    // 4 has none.
    QList<GrammarRecord> rows;
    for (int n = 1; n <= lessons; ++n) {
        GrammarRecord r;
        if (ui.tablet) {
            // The second heading and paragraph give the tablet's cases four blocks to measure, in
            // the order h1, p, h2, p, which is the order of their lists of expected sizes.
            r.html.insert(QStringLiteral("en"),
                          QStringLiteral("<h1>Lesson %1</h1><p>Notes %1.</p><h2>More %1</h2><p>Body %1.</p>").arg(n));
        } else {
            // The phone's notes carry two languages so that a lookup can be tried for English,
            // German and a language that has no entry.
            r.html.insert(QStringLiteral("en"), QStringLiteral("<h1>Lesson %1</h1><p>Notes %1.</p>").arg(n));
            r.html.insert(QStringLiteral("de"), QStringLiteral("<h1>Lektion %1</h1><p>Notizen %1.</p>").arg(n));
        }
        rows << r;
    }
    return std::make_shared<const QList<GrammarRecord>>(rows);
}

// The application's scene with the interface's real training screens and
// stand-ins for the rest, on the virtual clock with the fake sound.
struct Scene : SceneRig {
    // A reference, not a copy: the record must outlive the Scene, as phoneUi and tabletUi do.
    const Interface& ui;

    // Leaves the scene unloaded, so a case can still change font factors, scaling or content
    // before it calls load(). Without fakeServices neither the fake services nor test content is
    // put in place: the case must load a course itself and must not call plays(), which reads the
    // fake's log.
    explicit Scene(const Interface& ui, bool ios = false, QList<ContentItem> items = itemsIn(QStringLiteral("en")),
                   bool fakeServices = true)
        : ui(ui)
    {
        // The device is set up before begin() and before load() asks for the tablet's window, so
        // the platform already reports a tablet when the scene is made.
        if (ui.tablet) {
            (void)actAsDevice(rt.platform, QStringLiteral("tablet"));
            tapInsideWindowOnly = true;
        }
        if (fakeServices)
            gen = std::make_unique<FakeGeneral::Install>();
        // Registered ahead of load(), so that a push to the quiz or the start screen lands on a
        // plain view whose name can be compared. Its key handler takes Back and does nothing with
        // it.
        addStandIns(ui.standIns, standInQml);
        // The reset has to come before the values below, or it would undo them. For the same
        // reason a case sets its own factors after the Scene is constructed.
        resetEngineSettings();
        Settings::setIsIOS(ios);
        Settings::setIsBB(false);
        Settings::setDeviceType(QString());
        // The native language follows the items handed in, so the translations shown match the
        // content. An empty list has no first item to ask, hence the check; it falls back to
        // English.
        Settings::setNativeISO(items.isEmpty() ? QStringLiteral("en") : items.first().nativeCode);
        Settings::setShowNativeLabel(true);
        // With both font factors and the scaling at 1, the sizes on the screens are the base sizes
        // that the expected pixel values are worked out from. A row with other factors sets them
        // afterwards.
        Settings::setFontSizeMultiplier(1);
        Settings::setDisabledFontSizeMultiplier(1);
        Settings::setScalingFactiorUI(1);
        Settings::setLoudspeakerVisible(false);
        Settings::activeSequenceName = QStringLiteral("guidedTrainingFlow");
        // Content goes in together with the fakes. Three lessons of notes are enough for the cases
        // here, which open lesson 2 where the number matters.
        if (fakeServices) {
            ContentLoader::setItems(items);
            ContentLoader::setGrammarContentA(grammarRows(ui, 3));
        }
        begin();
    }
    ~Scene()
    {
        // Settings outlive the scene, so a factor of 1.5 from one row would reach the next case.
        // The engine goes first so that no living screen sees its scaling change while the scene
        // is being taken down.
        engine.reset(); // before the scaling returns to 1
        Settings::setScalingFactiorUI(1);
    }
    // The tablet's scene stands at its screen's size on its start screen.
    bool load()
    {
        // A scene that fails to load ends here, before the resize and the screen name would touch
        // one that isn't there.
        if (!loadScene())
            return false;
        // The phone stays at the size it starts with. The tablet is turned to landscape first and
        // must then stand on its start screen, so a false from load() may also mean a failed
        // resize or a wrong first screen.
        return !ui.tablet || (resize(tabletWindow(true)) && screen() == QLatin1String("startScreenTablet"));
    }
    // The item ids whose sounds started, in order.
    QStringList plays() const
    {
        // Derived from the log of getAudioPath calls, not from the sound player: one lookup counts
        // as one sound started. A name ending in "-3.mp3" is cut at the dash to "3.mp3" and then
        // at the dot to "3". Repeats stay in the list, which is how a replay shows.
        QStringList ids;
        for (const QString& name : gen->log.callsOf(QStringLiteral("getAudioPath")))
            ids << name.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0);
        return ids;
    }
    // "key:back", "key:search" or a tap on the control of that name; false when not taken.
    bool takeWayOn(const QString& action)
    {
        // The result of pressKey() is handed on, so false means that the screen did not take the
        // key. Whether the key also changed the screen is for the caller to check after settle().
        if (action == QLatin1String("key:back"))
            return rt.platform.pressKey(IPlatform::Key::Back);
        if (action == QLatin1String("key:search"))
            return rt.platform.pressKey(IPlatform::Key::Search);
        // Any other text is taken as an object name, so the action column holds the control of the
        // right look, such as "forwardButton1" for Android or "forwardButton2" for iOS.
        return tap(action);
    }
    // The look's control for a role of the scripts.
    static QString control(const QString& role, bool ios)
    {
        // The first of each pair belongs to the Android look, the second to iOS. BACK breaks the
        // numbering: Android has "homeButton", iOS "backButton2".
        const QHash<QString, QPair<QString, QString>> names = {
            {QStringLiteral("PAUSE"), {QStringLiteral("pauseButton1"), QStringLiteral("pauseButton2")}},
            {QStringLiteral("PLAY"), {QStringLiteral("playButton1"), QStringLiteral("playButton2")}},
            {QStringLiteral("FORWARD"), {QStringLiteral("forwardButton1"), QStringLiteral("forwardButton2")}},
            {QStringLiteral("BACK"), {QStringLiteral("homeButton"), QStringLiteral("backButton2")}},
        };
        // Names that are not roles pass through unchanged, so a script can write "tap:loudspeaker"
        // beside "tap:PAUSE".
        if (!names.contains(role))
            return role;
        // Given the opposite look, this yields the control that must stay hidden; the scripts use
        // it that way too.
        return ios ? names.value(role).second : names.value(role).first;
    }
};

// Pixel sizes of the non-empty blocks of a document, in order.
QList<int> blockSizes(const QTextDocument* doc)
{
    // Reads the pixel size stored in the format of each block's first piece of text. Empty blocks
    // are skipped because they have no piece to read, and a block without a pixel size counts as
    // 0. These are the sizes as set; SceneRig::drawnBlockSizes() is compared separately for what
    // is drawn.
    QList<int> sizes;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (!b.text().isEmpty())
            sizes << b.begin().fragment().charFormat().property(QTextFormat::FontPixelSize).toInt();
    return sizes;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a _data twin once
// for each of its rows. There is no init or cleanup slot: a case that shows a screen gets its
// starting state from the Scene constructor, and the others set what they read.
class TestTrainingScreens : public QObject
{
    Q_OBJECT
private slots:
    void slideshowStartsTenMsAfterActivation();
    void slideshowOnlyBackgroundUntilActive();
    void slideshowScripts_data();
    void slideshowScripts();
    void slideShowsItsItem();
    void doubleTapOnPausePauses_data();
    void doubleTapOnPausePauses();
    void quizWidgetsOnTheTrainingScreens_data();
    void quizWidgetsOnTheTrainingScreens();
    void shortAndEmptyClusters_data();
    void shortAndEmptyClusters();
    void explorerEntryAndRows_data();
    void explorerEntryAndRows();
    void explorerTapsPlaySounds();
    void explorerTapOnNoRowChangesNothing();
    void explorerLayout_data();
    void explorerLayout();
    void explorerStartsAfter200ms();
    void explorerLeftWithinItsStart();
    void explorerRowFontSize_data();
    void explorerRowFontSize();
    void explorerWaysOn_data();
    void explorerWaysOn();
    void grammarStyleSheet_data();
    void grammarStyleSheet();
    void qtTakesTheStyleSheet();
    void grammarLookup_data();
    void grammarLookup();
    void grammarSheet_data();
    void grammarSheet();
    void grammarSheetAcrossRotation_data();
    void grammarSheetAcrossRotation();
    void grammarDrawnAtTheSheetsSizes_data();
    void grammarDrawnAtTheSheetsSizes();
    void grammarWaysOn_data();
    void grammarWaysOn();
    void trainingRoadWithPointer_data();
    void trainingRoadWithPointer();
    void barCaptions_data();
    void barCaptions();
    void screenshots_data();
    void screenshots();
};

// Checks both sides of the 10 ms start: at 9 ms neither sound nor canvas, at 10 ms both at once.
// The first slide's text is there before the timer fires, so what the timer starts is the sound
// and the fade in.
void TestTrainingScreens::slideshowStartsTenMsAfterActivation()
{
    Scene s(phoneUi);
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("slideshowPhone")));
    auto* logic = s.logic<SlideshowScreenController>();
    QVERIFY(logic);
    // The spies are attached after go() and before the clock moves. The start timer fires when the
    // scheduler advances, so neither signal is missed.
    QSignalSpy canvasIn(logic, &SlideshowScreenController::canvasIn);
    QSignalSpy fadeIn(logic, &SlideshowScreenController::fadeIn);
    QCOMPARE(logic->slideshowX()->currentSlide(), 0);
    QCOMPARE(logic->slide().value(QStringLiteral("target")).toString(), QStringLiteral("t0-1"));
    s.rt.scheduler.advance(9);
    QVERIFY(s.plays().isEmpty());
    QCOMPARE(canvasIn.size(), 0);
    s.rt.scheduler.advance(1);
    QCOMPARE(s.plays(), QStringList{QStringLiteral("1")});
    QCOMPARE(canvasIn.size(), 1);
    QCOMPARE(fadeIn.size(), 0); // slide 0 is shown by the start fade alone
    QVERIFY(!Settings::loudspeakerVisible());
    // The next slide's fade comes with the auto-advance.
    s.rt.sound.finishCurrent();
    // The two seconds run from the end of the sound, not from its start, so finishCurrent() has to
    // come before this advance.
    s.rt.scheduler.advance(2000);
    QCOMPARE(fadeIn.size(), 1);
    QCOMPARE(logic->slide().value(QStringLiteral("target")).toString(), QStringLiteral("t0-2"));
    QVERIFY(noWarnings());
}

// Uses pushView() directly and checks before settle(), so the screen can be seen while the
// navigator is still busy. The view has to stay in "noState" with the canvas hidden until the fade
// has ended, then switch to "slideShow".
void TestTrainingScreens::slideshowOnlyBackgroundUntilActive()
{
    Scene s(tabletUi);
    QVERIFY(s.load());
    // Fading in, not active yet: the background alone. A whole fade leaves
    // time to look.
    s.nav()->setFadeFactor(1);
    // From here to settle() nothing may wait for the fade, or the busy check and the "noState"
    // check would look at a finished change.
    QVERIFY(s.nav()->pushView(s.live(), QStringLiteral("slideshowTablet")));
    QCOMPARE(s.screen(), QStringLiteral("slideshowTablet"));
    QVERIFY(s.nav()->busy());
    QCOMPARE(s.live()->property("state").toString(), QStringLiteral("noState"));
    QVERIFY(!Scene::shown(s.find(QStringLiteral("slideshowCanvas"))));
    QVERIFY(Scene::shown(s.find(QStringLiteral("backgroundTablet"))));
    s.settle();
    QCOMPARE(s.live()->property("state").toString(), QStringLiteral("slideShow"));
    QVERIFY(Scene::shown(s.find(QStringLiteral("slideshowCanvas"))));
    QVERIFY(Scene::shown(s.find(QStringLiteral("backgroundTablet"))));
    auto* logic = s.logic<SlideshowScreenController>();
    // Attaching the spy after settle() loses nothing: canvasIn comes 10 ms of scheduler time after
    // activation, and that clock has not moved yet.
    QSignalSpy canvasIn(logic, &SlideshowScreenController::canvasIn);
    s.rt.scheduler.advance(10);
    QCOMPARE(canvasIn.size(), 1);
    QCOMPARE(s.find(QStringLiteral("ssTargetLabel"))->property("labelText").toString(), QStringLiteral("t0-1"));
    QCOMPARE(s.find(QStringLiteral("ssNativeLabel"))->property("labelNativeText").toString(), QStringLiteral("en-1"));
    // Target text sizes are tablet sizes: the phone step times the scaling factor.
    QVERIFY(noWarnings());
}

// Scripts of what the learner and the sounds do, through the scene:
// "+N" time, "end" the playing sound ends, "tap:ROLE|NAME" a control (PAUSE,
// PLAY, FORWARD, BACK stand for the control of the running look),
// "swipe:left|right|up" over the card, "key:back" ("key:back-" leaves the fade
// running while the next steps run), "bb" turns the BlackBerry variant on.
void TestTrainingScreens::slideshowScripts_data()
{
    // Each script runs on both looks, and a row states where it ends and what was heard on the
    // way. Pairs of rows mark the limits: "+10 end +1999" is still on slide 0 with one sound, "+10
    // end +2000" is on slide 1 with two.
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("slide");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QStringList>("plays");
    QTest::addColumn<QVariant>("events"); // the engine's events, where the row lists them

    const QString next = QStringLiteral("nextSlide");
    const QString done = QStringLiteral("slideshowComplete");
    // Six sounds and five full delays bring slide 5 up and end its sound; the last wait stops 1 ms
    // short. Adding "+1" opens the explorer, so the same text serves for the limit and for leaving
    // just before it.
    const QString sixSlides = QStringLiteral("+10 end +2000 end +2000 end +2000 end +2000 end +2000 end +1999");
    // Five swipes go from slide 0 to slide 5. A swipe also pauses the show, so a script that
    // begins with this text reaches the last slide paused, with each of the six sounds started
    // once.
    const QString toLast = QStringLiteral("+10 swipe:right swipe:right swipe:right swipe:right swipe:right");
    const QStringList all = {"1", "2", "3", "4", "5", "6"};
    // A local shape for the tables below, so one list can be added for both looks without writing
    // every row twice.
    struct Row {
        const char* name;
        QString script;
        QString screen;
        // Compared while the slideshow is still the screen in front; rows that end elsewhere put
        // -1 here, and their value for paused is not read either.
        int slide;
        bool paused;
        QStringList plays;
        // Filled for the phone. The tablet's rows leave it empty, and addRows() then turns it into
        // "not compared" instead of "no event expected".
        QStringList events;
    };
    // Puts the look's word in front of the script, where slideshowScripts() takes it off again. An
    // invalid QVariant switches the event check off, while an empty list on the phone demands that
    // no event came.
    const auto addRows = [](const Interface& ui, const QList<Row>& rows, bool withEvents) {
        for (const bool ios : {false, true})
            for (const Row& r : rows)
                QTest::addRow("%s: %s, %s", ui.name, r.name, ios ? "ios" : "android")
                    << QString::fromLatin1(ui.name) << (QString::fromLatin1(ios ? "ios " : "android ") + r.script)
                    << r.screen << r.slide << r.paused << r.plays << (withEvents ? QVariant(r.events) : QVariant());
    };

    {
        const QString ss = phoneUi.slideshow;
        const QString ex = phoneUi.explorer;
        // The events tell the ways on apart. Running to the end gives five nextSlide and one
        // slideshowComplete; swiping to the end gives slideshowComplete alone; the forward button
        // reaches the explorer with no event at all. The replay row expects nextSlide twice
        // although the show moves on by one slide.
        addRows(phoneUi,
                {
                    {"moves on 2 s after the sound", "+10 end +1999", ss, 0, false, {"1"}, {}},
                    {"next slide spoken", "+10 end +2000", ss, 1, false, {"1", "2"}, {next}},
                    {"last slide waits its delay", sixSlides, ss, 5, false, all, {next, next, next, next, next}},
                    {"explorer after the last slide", sixSlides + " +1", ex, -1, false, all,
                     {next, next, next, next, next, done}},
                    {"pause during the delay", "+10 end +500 tap:PAUSE +5000", ss, 0, true, {"1"}, {}},
                    {"play replays and moves on", "+10 end +500 tap:PAUSE +5000 tap:PLAY end +2000", ss, 1, false,
                     {"1", "1", "2"}, {next, next}},
                    {"pause while speaking", "+10 tap:PAUSE end +5000", ss, 0, true, {"1"}, {}},
                    {"swipe left on the first slide", "+10 swipe:left end +5000", ss, 0, true, {"1"}, {}},
                    {"swipe right speaks the next once", "+10 swipe:right end +5000", ss, 1, true, {"1", "2"}, {}},
                    {"swipe left after right", "+10 swipe:right swipe:left", ss, 0, true, {"1", "2", "1"}, {}},
                    {"swipe right on the last slide", toLast + " swipe:right", ex, -1, false, all, {done}},
                    {"play on the last slide", toLast + " tap:PLAY", ex, -1, false, all, {done}},
                    {"vertical swipe changes nothing", "+10 swipe:up end +2000", ss, 1, false, {"1", "2"}, {next}},
                    {"swipes ignored on BlackBerry", "bb +10 swipe:right swipe:left end +2000", ss, 1, false,
                     {"1", "2"}, {next}},
                    {"loudspeaker while paused", "+10 tap:PAUSE tap:loudspeaker end +5000", ss, 0, true, {"1", "1"},
                     {}},
                    {"forward button", "+10 tap:FORWARD +10000", ex, -1, false, {"1"}, {}},
                    {"back button to the main menu", "+10 tap:BACK end +10000", "quizSelectorPhone", -1, false,
                     {"1"}, {}},
                    {"BACK to the start screen", "+10 key:back end +10000", "startScreen", -1, false, {"1"}, {}},
                    // Leaving early or mid-sound leaves nothing that sounds or pushes later.
                    {"BACK within the 10 ms start", "+5 key:back +10 +10000", "startScreen", -1, false, {}, {}},
                    {"back button within the start", "tap:BACK +10 +10000", "quizSelectorPhone", -1, false, {}, {}},
                    {"left during the delay", "+10 end key:back +10000", "startScreen", -1, false, {"1"}, {}},
                    // The same with the clock running while the screen still fades out.
                    {"BACK within the start, clock runs in the fade", "+5 key:back- +10 +10000", "startScreen", -1,
                     false, {}, {}},
                    {"left during the delay, clock runs in the fade", "+10 end key:back- +2000 +10000",
                     "startScreen", -1, false, {"1"}, {}},
                    {"left on the last delay, clock runs in the fade", sixSlides + " key:back- +1 +10000",
                     "startScreen", -1, false, all, {next, next, next, next, next}},
                    {"left on the last delay", sixSlides + " key:back +10000", "startScreen", -1, false, all,
                     {next, next, next, next, next}},
                },
                true);
    }
    {
        const QString ss = tabletUi.slideshow;
        const QString ex = tabletUi.explorer;
        const QString start = tabletUi.start;
        // Here the back button and the BACK key both end on the start screen, where the phone
        // tells them apart. The rows with "key:back-" let sound ends and delays fall into the fade
        // out, where a timer still alive would start a sound or push the explorer.
        addRows(tabletUi,
                {
                    {"silent within the 10 ms start", "+9", ss, 0, false, {}, {}},
                    {"first sound 10 ms after activation", "+10", ss, 0, false, {"1"}, {}},
                    {"moves on 2 s after the sound", "+10 end +2000", ss, 1, false, {"1", "2"}, {}},
                    {"last slide waits its delay", sixSlides, ss, 5, false, all, {}},
                    {"explorer after the last slide", sixSlides + " +1", ex, -1, false, all, {}},
                    {"pause during the delay", "+10 end +500 tap:PAUSE +5000", ss, 0, true, {"1"}, {}},
                    {"play replays and moves on", "+10 end +500 tap:PAUSE +500 tap:PLAY end +2000", ss, 1, false,
                     {"1", "1", "2"}, {}},
                    {"swipe left on the first slide", "+10 swipe:left end +5000", ss, 0, true, {"1"}, {}},
                    {"swipe right speaks the next once", "+10 swipe:right end +5000", ss, 1, true, {"1", "2"}, {}},
                    {"vertical swipe changes nothing", "+10 swipe:up end +2000", ss, 1, false, {"1", "2"}, {}},
                    {"loudspeaker while paused", "+10 tap:PAUSE tap:loudspeaker end +5000", ss, 0, true, {"1", "1"},
                     {}},
                    // Paused, the loudspeaker flag is up; the explorer still opens with it down.
                    {"swipe right on the last slide", toLast + " swipe:right", ex, -1, false, all, {}},
                    {"play on the last slide", toLast + " tap:PLAY", ex, -1, false, all, {}},
                    {"forward while paused", "+10 tap:PAUSE tap:FORWARD +10000", ex, -1, false, {"1"}, {}},
                    {"back button", "+10 tap:BACK end +10000", start, -1, false, {"1"}, {}},
                    {"BACK key", "+10 key:back end +10000", start, -1, false, {"1"}, {}},
                    // Left early or mid-sound: nothing sounds or pushes later.
                    {"BACK within the start", "+5 key:back +10 +10000", start, -1, false, {}, {}},
                    {"back button within the start", "tap:BACK +10 +10000", start, -1, false, {}, {}},
                    {"BACK within the start, clock runs in the fade", "+5 key:back- +10 +10000", start, -1, false,
                     {}, {}},
                    {"BACK while speaking, clock runs in the fade", "+10 key:back- end +2000 +10000", start, -1,
                     false, {"1"}, {}},
                    {"left during the delay, clock runs in the fade", "+10 end key:back- +2000 +10000", start, -1,
                     false, {"1"}, {}},
                    {"left on the last delay, clock runs in the fade", sixSlides + " key:back- +1 +10000", start,
                     -1, false, all, {}},
                },
                false);
    }
}

// Plays a script word by word against the live screen and compares once at the end. Each "+N" and
// "end" is followed by settle(), so a screen change that a timer or a sound started is complete
// before the next step, except after "key:back-", where the next step is meant to meet the fade.
void TestTrainingScreens::slideshowScripts()
{
    QFETCH(QString, interface);
    QFETCH(QString, script);
    QFETCH(QString, screen);
    QFETCH(int, slide);
    QFETCH(bool, paused);
    QFETCH(QStringList, plays);
    QFETCH(QVariant, events);

    const Interface& ui = interfaceNamed(interface);
    QStringList steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The look has to be known before the Scene is built, because the constructor takes it.
    // Removing the word also leaves nothing but real steps for the loop.
    const bool ios = steps.takeFirst() == QLatin1String("ios");
    Scene s(ui, ios);
    QVERIFY(s.load());
    QVERIFY(s.go(ui.slideshow));
    // A guarded pointer, since the screen can be destroyed while the script runs. On the tablet
    // the checks below expect it to be null once the slideshow has been left.
    QPointer<SlideshowScreenController> logic = s.logic<SlideshowScreenController>();
    QVERIFY(logic);
    QStringList seen;
    // Connected after go(), so the list holds what happens from the first step on. The controller
    // is the context object, which ends the connection when the controller goes.
    QObject::connect(logic->slideshowX(), &EventDispatcher::namedEvent, logic, [&](const QString& e) { seen << e; });
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1Char('+'))) {
            // For "+500" the text after the sign gives 500. The time is that of the virtual clock,
            // so "+10000" costs no real waiting.
            s.rt.scheduler.advance(step.mid(1).toInt());
            s.settle();
        } else if (step == QLatin1String("end")) {
            s.rt.sound.finishCurrent();
            s.settle();
        } else if (step == QLatin1String("bb")) {
            // Switched while the screen is already up, so the row shows that the swipes go by the
            // flag's value at that moment and not by the one at opening.
            Settings::setIsBB(true);
        } else if (step == QLatin1String("key:back")) {
            s.rt.platform.pressKey(IPlatform::Key::Back);
            s.settle();
        } else if (step == QLatin1String("key:back-")) {
            // The fade out has just begun: the next steps run inside it.
            s.rt.platform.pressKey(IPlatform::Key::Back);
            // Without this check the row could pass with the fade already over, and the steps
            // after it would no longer run inside the change.
            QVERIFY(s.nav()->busy());
        } else if (step.startsWith(QLatin1String("tap:"))) {
            // "PAUSE" becomes the control of the running look. A control that is not shown fails
            // the row here, so a script cannot go on after a tap that hit nothing.
            const QString name = Scene::control(step.mid(4), ios);
            QVERIFY2(s.tap(name), qPrintable(name + QStringLiteral(" is not shown")));
        } else if (step.startsWith(QLatin1String("swipe:"))) {
            QQuickItem* card = s.find(QStringLiteral("slideshowSet"));
            QVERIFY(card);
            const QString way = step.mid(6);
            // Any word other than "left" and "right" is a drag upwards, by the same distance as a
            // sideways swipe, so it is the direction and not the length that must make it count
            // for nothing.
            s.drag(card, way == QLatin1String("left")    ? QPointF(-ui.swipe, 0)
                       : way == QLatin1String("right") ? QPointF(ui.swipe, 0)
                                                       : QPointF(0, -ui.swipe));
        } else {
            // Ends the row on a misspelt step, which would otherwise be passed over and leave a
            // shorter script to succeed.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
    s.settle();
    QCOMPARE(s.screen(), screen);
    QCOMPARE(s.plays(), plays);
    if (events.isValid())
        QCOMPARE(seen, events.toStringList());
    // The slide and the pause state exist for comparison while the slideshow is still in front.
    // The loudspeaker flag must match the pause state, and exactly one control of the pair is
    // visible.
    if (screen == ui.slideshow) {
        QCOMPARE(logic->slideshowX()->currentSlide(), slide);
        QCOMPARE(logic->paused(), paused);
        QCOMPARE(Settings::loudspeakerVisible(), paused);
        // The control of the pair that fits the state, in the running look only.
        QCOMPARE(Scene::shown(s.find(Scene::control(QStringLiteral("PAUSE"), ios))), !paused);
        QCOMPARE(Scene::shown(s.find(Scene::control(QStringLiteral("PLAY"), ios))), paused);
        // The other look's controls are in the scene as well, so their absence from view has to be
        // checked on its own.
        QVERIFY(!Scene::shown(s.find(Scene::control(QStringLiteral("PAUSE"), !ios))));
        QVERIFY(!Scene::shown(s.find(Scene::control(QStringLiteral("PLAY"), !ios))));
        QCOMPARE(Scene::shown(s.find(QStringLiteral("loudspeaker"))), paused);
    } else {
        // Left: nothing plays and nothing waits to play.
        if (ui.tablet)
            QVERIFY(!logic); // the covered screen is gone with its engine
        // The sounds listed above tell what was started; this tells that none of them is still
        // running after the screen was left.
        QCOMPARE(s.rt.sound.playingCount(), 0);
        // The tablet explorer opens with the loudspeaker flag down; it does not clear it itself.
        if (screen == QLatin1String("explorerTablet"))
            QVERIFY(!Settings::loudspeakerVisible());
    }
    QVERIFY(noWarnings());
}

// Follows one slide from the stored item to what is drawn: text, translation and picture file,
// then the settings that may change while it stands. Items in German show that the translation
// comes from the content and not from a default.
void TestTrainingScreens::slideShowsItsItem()
{
    Scene s(phoneUi, false, itemsIn(QStringLiteral("de")));
    // The picture is written under the application's directory before the scene loads, with the
    // name the card is expected to ask for. It has to be a real JPEG, since the case waits until
    // the Image reports Ready.
    const QString picture = QDir(Runtime::directories().applicationDir).filePath(QStringLiteral("assets/pics/jpgd01pro/tha-1.jpg"));
    QDir().mkpath(QFileInfo(picture).path());
    QImage jpeg(40, 30, QImage::Format_RGB32);
    jpeg.fill(Qt::darkCyan);
    QVERIFY(jpeg.save(picture, "JPG"));
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("slideshowPhone")));
    s.rt.scheduler.advance(10);
    auto* logic = s.logic<SlideshowScreenController>();
    QQuickItem* target = s.find(QStringLiteral("ssTargetLabel"));
    QQuickItem* native = s.find(QStringLiteral("ssNativeLabel"));
    QVERIFY(target && native);
    QCOMPARE(target->property("labelText").toString(), QStringLiteral("t0-1"));
    QCOMPARE(native->property("labelNativeText").toString(), QStringLiteral("de-1"));
    QVERIFY(Scene::shown(native));
    QCOMPARE(s.find(QStringLiteral("cardImage"))->property("source").toUrl(), QUrl::fromLocalFile(picture));
    QTRY_COMPARE(s.find(QStringLiteral("cardImage"))->property("status").toInt(), 1); // Image.Ready
    // Slide 2 has no picture file: the card's placeholder, no broken image.
    s.rt.sound.finishCurrent();
    // Moves to the second item, for which no picture was written, to see the card drop the first
    // item's source.
    s.rt.scheduler.advance(2000);
    QVERIFY(s.find(QStringLiteral("cardImage"))->property("source").toUrl().isEmpty());
    // Back to the first slide so that the texts below are those of item 1 again. The script switch
    // then changes "t0-1" to "t1-1", with no new slide in between.
    logic->slideshowX()->setCurrentSlide(0);
    // The script switch and the translation flag follow at once.
    Settings::setTargetScriptType(QStringLiteral("text_target_1"));
    QCOMPARE(target->property("labelText").toString(), QStringLiteral("t1-1"));
    Settings::setShowNativeLabel(false);
    QVERIFY(!Scene::shown(native));
    QCOMPARE(logic->questionHeight(), 140);
    // The question height has to follow the look while the screen is up, from 140 to 200, without
    // a reload.
    Settings::setIsIOS(true);
    QCOMPARE(logic->questionHeight(), 200);
    QVERIFY(noWarnings());
}

void TestTrainingScreens::doubleTapOnPausePauses_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<bool>("ios");
    QTest::addColumn<QSize>("window"); // none: the stage as the scene starts
    QTest::addColumn<int>("slide");
    QTest::addColumn<bool>("platformDoubleClick"); // else two taps as a touch screen sends them
    QTest::addRow("phone: android, last slide") << "phone" << false << QSize() << 5 << true;
    QTest::addRow("phone: android, first slide, two taps") << "phone" << false << QSize() << 0 << false;
    QTest::addRow("phone: ios, last slide") << "phone" << true << QSize() << 5 << true;
    const QSize landscape = tabletWindow(true), portrait = landscape.transposed();
    // The last slide is the one where a stray play shows most, since playing there opens the
    // explorer. Portrait is the landscape size with its sides swapped.
    for (const bool ios : {false, true}) {
        const char* look = ios ? "ios" : "android";
        QTest::addRow("tablet: %s, landscape, first slide", look) << "tablet" << ios << landscape << 0 << true;
        QTest::addRow("tablet: %s, landscape, last slide", look) << "tablet" << ios << landscape << 5 << true;
        QTest::addRow("tablet: %s, portrait, last slide", look) << "tablet" << ios << portrait << 5 << true;
        QTest::addRow("tablet: %s, portrait, last slide, two taps", look) << "tablet" << ios << portrait << 5 << false;
        QTest::addRow("tablet: %s, landscape, middle slide, two taps", look)
            << "tablet" << ios << landscape << 3 << false;
    }
}

// The play control takes the pause control's place: the second tap of a
// double tap on Pause must not play (on the last slide, open the explorer).
void TestTrainingScreens::doubleTapOnPausePauses()
{
    // The sequence of taps is shared by both interfaces and lives in TrainingWidgetChecks; this
    // case hands over the screens, the two controls of the look, the slide to stand on and the
    // kind of double tap.
    QFETCH(QString, interface);
    QFETCH(bool, ios);
    QFETCH(QSize, window);
    QFETCH(int, slide);
    QFETCH(bool, platformDoubleClick);
    const Interface& ui = interfaceNamed(interface);
    Scene s(ui, ios);
    QVERIFY(s.load());
    // A default QSize is invalid, which is how the phone's rows ask to keep the stage as it is.
    if (window.isValid())
        (void)s.resize(window);
    TrainingWidgetChecks::doubleTapOnPause(s, ui.slideshow, ui.explorer, Scene::control(QStringLiteral("PAUSE"), ios),
                                           Scene::control(QStringLiteral("PLAY"), ios), slide, platformDoubleClick);
    // A failed check inside the helper returns from the helper alone, so the failure has to be
    // looked up here before going on.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(noWarnings());
}

// The expected sizes are those of the text line as drawn, after script, font factor and scaling
// have been applied and rounded to whole pixels. Each row carries its factors beside the result,
// so the numbers can be worked out again.
void TestTrainingScreens::quizWidgetsOnTheTrainingScreens_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("ios");
    QTest::addColumn<double>("fontSize"); // the iOS phone's start screen sets 1.4
    QTest::addColumn<double>("scaling");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("px");          // the text line as drawn
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("phoneticPx"); // after the label's script switch; 0: the label has none

    {
        const QSize portrait(480, 800), landscape(800, 480);
        // Thai target "t0-1" (4 units): 70 x 1.1, the phonetic script 70 x 1; the
        // translation "en-1": 60; the iOS look's font factor 1.4 on both.
        QTest::addRow("phone: slideshow target, android, portrait") << "phone" << "slideshowPhone" << "ssTargetLabel" << false << 1.0 << 1.0 << portrait << 77 << "thaFont" << 70;
        // 70 x 1.1 x 1.4 = 107.8, drawn at 108; after the switch to the phonetic script 70 x 1 x
        // 1.4 = 98. The translation two rows on is 60 x 1.4 = 84.
        QTest::addRow("phone: slideshow target, ios, landscape") << "phone" << "slideshowPhone" << "ssTargetLabel" << true << 1.4 << 1.0 << landscape << 108 << "thaFont" << 98;
        QTest::addRow("phone: slideshow translation, android, landscape") << "phone" << "slideshowPhone" << "ssNativeLabel" << false << 1.0 << 1.0 << landscape << 60 << "_sans" << 0;
        QTest::addRow("phone: slideshow translation, ios, portrait") << "phone" << "slideshowPhone" << "ssNativeLabel" << true << 1.4 << 1.0 << portrait << 84 << "_sans" << 0;
        QTest::addRow("phone: explorer target, android, landscape") << "phone" << "explorerPhone" << "explTargetLabel" << false << 1.0 << 1.0 << landscape << 77 << "thaFont" << 70;
        QTest::addRow("phone: explorer target, ios, portrait") << "phone" << "explorerPhone" << "explTargetLabel" << true << 1.4 << 1.0 << portrait << 108 << "thaFont" << 98;
    }
    {
        const QSize landscape = tabletWindow(true), portrait = landscape.transposed();
        // Thai target "t0-1" (4 units): 90 x 1.1 x the tablet factor, the phonetic
        // script 90 x 1 x the factor; the translation "en-1": 90, never scaled.
        QTest::addRow("tablet: slideshow target, android, landscape") << "tablet" << "slideshowTablet" << "ssTargetLabel" << false << 1.0 << 1.0 << landscape << 99 << "thaFont" << 90;
        QTest::addRow("tablet: slideshow target, ios, portrait") << "tablet" << "slideshowTablet" << "ssTargetLabel" << true << 1.0 << 1.0 << portrait << 99 << "thaFont" << 90;
        // 90 x 1.1 x 1.5 = 148.5, drawn at 149; the phonetic script gives 90 x 1.5 = 135. The
        // translation's row with the same factor stays at 90.
        QTest::addRow("tablet: slideshow target, factor 1.5") << "tablet" << "slideshowTablet" << "ssTargetLabel" << false << 1.0 << 1.5 << landscape << 149 << "thaFont" << 135;
        QTest::addRow("tablet: slideshow translation, android, portrait") << "tablet" << "slideshowTablet" << "ssNativeLabel" << false << 1.0 << 1.0 << portrait << 90 << "engFont" << 0;
        QTest::addRow("tablet: slideshow translation, ios, landscape") << "tablet" << "slideshowTablet" << "ssNativeLabel" << true << 1.0 << 1.0 << landscape << 90 << "engFont" << 0;
        QTest::addRow("tablet: slideshow translation, factor 1.5") << "tablet" << "slideshowTablet" << "ssNativeLabel" << false << 1.0 << 1.5 << landscape << 90 << "engFont" << 0;
        QTest::addRow("tablet: explorer target, android, portrait") << "tablet" << "explorerTablet" << "explTargetLabel" << false << 1.0 << 1.0 << portrait << 99 << "thaFont" << 90;
        QTest::addRow("tablet: explorer target, ios, landscape") << "tablet" << "explorerTablet" << "explTargetLabel" << true << 1.0 << 1.0 << landscape << 99 << "thaFont" << 90;
    }
}

// The slideshow and the explorer place the quiz screen's picture card and big
// labels: read from the live items as they draw.
void TestTrainingScreens::quizWidgetsOnTheTrainingScreens()
{
    // One body serves both screens: the card's object name and the wait depend on the screen and
    // the interface, the checks on the label do not.
    QFETCH(QString, interface);
    QFETCH(QString, screen);
    QFETCH(QString, label);
    QFETCH(bool, ios);
    QFETCH(double, fontSize);
    QFETCH(double, scaling);
    QFETCH(QSize, window);
    QFETCH(int, px);
    QFETCH(QString, family);
    QFETCH(int, phoneticPx);
    const Interface& ui = interfaceNamed(interface);
    Scene s(ui, ios);
    Settings::setFontSizeMultiplier(fontSize);
    Settings::setScalingFactiorUI(scaling);
    Settings::setHavePhonetics(true);
    QVERIFY(TrainingWidgetChecks::writeLargePicture());
    QVERIFY(s.load());
    (void)s.resize(window);
    QVERIFY(s.go(screen));
    // Lets the screen's start timer fire, so the card and labels are measured on a started screen.
    s.rt.scheduler.advance(ui.startWait);
    s.settle();

    // The same kind of card has a different name on each screen, and the size checks work on
    // whichever is found.
    QQuickItem* card = s.find(screen == ui.slideshow ? QStringLiteral("slideshowSet") : QStringLiteral("explorerSet"));
    if (ui.tablet)
        TrainingWidgetChecks::tabletCard(card, 300 * scaling);
    else
        TrainingWidgetChecks::quizCard(card, 300 * scaling, 225 * scaling);
    if (QTest::currentTestFailed())
        return;
    // The tablet labels' own height: 140 x the factor.
    if (ui.tablet)
        QCOMPARE(s.find(label)->height(), std::round(140 * scaling));
    // The helper also switches the label's script. A phoneticPx of 0 tells it that the label has
    // no second script, as with the translations.
    TrainingWidgetChecks::bigLabel(s, s.find(label), px, family, phoneticPx, ui.tablet);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(noWarnings());
}

// One item and none are the limits for both interfaces; the phone adds a cluster of three, shorter
// than the six the other cases run through.
void TestTrainingScreens::shortAndEmptyClusters_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<int>("items");
    QTest::addRow("phone: three items") << "phone" << 3;
    QTest::addRow("phone: one item") << "phone" << 1;
    QTest::addRow("phone: no items") << "phone" << 0;
    QTest::addRow("tablet: one item") << "tablet" << 1;
    QTest::addRow("tablet: no items") << "tablet" << 0;
}

// Runs the slideshow through a cluster of the given length into the explorer. With items, the last
// sound and its delay open the explorer; with none, no sound ends, so nothing moves on until the
// forward control is tapped.
void TestTrainingScreens::shortAndEmptyClusters()
{
    QFETCH(QString, interface);
    QFETCH(int, items);
    const Interface& ui = interfaceNamed(interface);
    Scene s(ui, false, itemsIn(QStringLiteral("en"), items));
    QVERIFY(s.load());
    QVERIFY(s.go(ui.slideshow));
    auto* logic = s.logic<SlideshowScreenController>();
    if (!ui.tablet)
        QCOMPARE(logic->slideCount(), items);
    s.rt.scheduler.advance(10);
    s.settle();
    // Each pass ends one sound and waits out its delay. The pass for the last item therefore
    // leaves the slideshow, and with no items the loop does not run and the screen stays.
    for (int i = 1; i <= items; ++i) {
        if (!ui.tablet) {
            QCOMPARE(s.screen(), ui.slideshow);
            QCOMPARE(s.find(QStringLiteral("ssTargetLabel"))->property("labelText").toString(),
                     QStringLiteral("t0-%1").arg(i));
        }
        s.rt.sound.finishCurrent();
        s.rt.scheduler.advance(2000);
        s.settle();
    }
    if (items == 0) {
        // Empty slides, nothing spoken; swipes and play (on the tablet the loudspeaker too) do not fail.
        QCOMPARE(s.find(QStringLiteral("ssTargetLabel"))->property("labelText").toString(), QString());
        if (ui.tablet) {
            QCOMPARE(s.find(QStringLiteral("ssNativeLabel"))->property("labelNativeText").toString(), QString());
            s.drag(s.find(QStringLiteral("slideshowSet")), QPointF(ui.swipe, 0));
            s.drag(s.find(QStringLiteral("slideshowSet")), QPointF(-ui.swipe, 0));
            QVERIFY(s.tap(QStringLiteral("loudspeaker")));
            QVERIFY(s.tap(QStringLiteral("playButton1")));
            // Longer than the 2000 ms delay, so a move that the swipes or the play control had set
            // going would show by now.
            s.rt.scheduler.advance(5000);
            QCOMPARE(s.screen(), ui.slideshow);
            QVERIFY(s.plays().isEmpty());
        } else {
            QVERIFY(s.plays().isEmpty());
            QCOMPARE(s.screen(), ui.slideshow);
            s.drag(s.find(QStringLiteral("slideshowSet")), QPointF(-ui.swipe, 0));
            QVERIFY(s.tap(QStringLiteral("playButton1")));
            // The engine ends nothing without slides: forward is the way on.
            QCOMPARE(s.screen(), ui.slideshow);
        }
        // Reached with no items, where this tap is what leads to the explorer; with items the loop
        // has already arrived there.
        QVERIFY(s.tap(QStringLiteral("forwardButton1")));
    }
    QCOMPARE(s.screen(), ui.explorer);
    if (!ui.tablet)
        QCOMPARE(s.plays().size(), items);

    // The explorer shows as many rows; with none, taps change nothing.
    auto* explorer = s.logic<ExplorerScreenController>();
    s.rt.scheduler.advance(ui.startWait);
    s.settle();
    // The list may be null as well as empty, so a missing one counts as no rows. The selection
    // follows: row 0 if there is one, otherwise -1.
    QCOMPARE(explorer->items() ? explorer->items()->length() : 0, items);
    QCOMPARE(explorer->selectedIndex(), items > 0 ? 0 : -1);
    if (ui.tablet) {
        // A tap in the empty list or past its rows plays nothing.
        QQuickItem* list = s.find(QStringLiteral("explList"));
        // A point 5 pixels above the bottom edge of the list, which with at most one row lies
        // below the last one.
        QTest::mouseClick(s.window, Qt::LeftButton, {}, s.centre(list, QPointF(list->width() / 2, list->height() - 5)));
        s.settle();
        // With one item the valid rows end at 0, so index 1 is the first past the end. The number
        // of sounds has to stay at what the slideshow played.
        explorer->rowTapped(items);
        QCOMPARE(s.plays().size(), items);
    } else {
        // Row 0 plays if it exists, the index after the last does not. With three items that makes
        // 3 + 1 = 4 sounds; with none both calls are out of range and the count stays 0.
        explorer->rowTapped(0);
        explorer->rowTapped(items);
        QCOMPARE(s.plays().size(), items + (items > 0 ? 1 : 0));
    }
    QCOMPARE(explorer->shown().value(QStringLiteral("target")).toString(),
             items > 0 ? QStringLiteral("t0-1") : QString());
    QVERIFY(noWarnings());
}

void TestTrainingScreens::explorerEntryAndRows_data()
{
    QTest::addColumn<QString>("native");
    QTest::addRow("english") << QStringLiteral("en");
    QTest::addRow("german") << QStringLiteral("de");
}

// Checks the phone explorer from the moment it opens to the filled list: the first item is shown
// at once, while the rows wait for the 10 ms timer.
void TestTrainingScreens::explorerEntryAndRows()
{
    QFETCH(QString, native);
    Scene s(phoneUi, false, itemsIn(native));
    QVERIFY(s.load());
    // Raised on purpose so that the check after go() can see the phone's explorer take it down.
    Settings::setLoudspeakerVisible(true);
    QVERIFY(s.go(QStringLiteral("explorerPhone")));
    auto* logic = s.logic<ExplorerScreenController>();
    QVERIFY(logic);
    QVERIFY(!Settings::loudspeakerVisible());
    // Until the start timer the list is empty; item 0 shows from the start.
    QVERIFY(!logic->items());
    QCOMPARE(logic->shown().value(QStringLiteral("target")).toString(), QStringLiteral("t0-1"));
    s.rt.scheduler.advance(10);
    s.settle();
    QCOMPARE(logic->items()->length(), 6);
    QCOMPARE(logic->selectedIndex(), 0);
    QCOMPARE(s.find(QStringLiteral("explList"))->property("currentIndex").toInt(), 0);
    for (int i = 0; i < 3; ++i) { // the rows the portrait list shows at once
        QQuickItem* row = s.find(QStringLiteral("explRow%1").arg(i));
        QVERIFY(row);
        const auto texts = row->findChildren<QQuickItem*>();
        bool found = false;
        // The caption sits somewhere among the row's children, so the search goes through them and
        // accepts the first with the expected text. Row 0 must hold "de-1" in the German run.
        for (QQuickItem* t : texts)
            found = found || t->property("text").toString() == native + QStringLiteral("-%1").arg(i + 1);
        QVERIFY2(found, qPrintable(QString::number(i)));
    }
    // Asks the label function directly for index 4, the fifth item, which the portrait list does
    // not show at once.
    QCOMPARE(logic->list_labelFuncExpl(logic->items()->get(4)), native + QStringLiteral("-5"));
    QVERIFY(s.plays().isEmpty());
    QVERIFY(noWarnings());
}

// Taps rows 2, 2 and 0 and expects sounds 3, 3 and 1. The history tells that each earlier sound
// was stopped by the tap after it, and the playing count that one is left.
void TestTrainingScreens::explorerTapsPlaySounds()
{
    Scene s(phoneUi);
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("explorerPhone")));
    s.rt.scheduler.advance(10);
    s.settle();
    auto* logic = s.logic<ExplorerScreenController>();
    QSignalSpy fades(logic, &ExplorerScreenController::fadeIn);
    QVERIFY(s.tap(QStringLiteral("explRow2")));
    QCOMPARE(s.plays(), QStringList{QStringLiteral("3")});
    QCOMPARE(logic->selectedIndex(), 2);
    QCOMPARE(logic->shown().value(QStringLiteral("target")).toString(), QStringLiteral("t0-3"));
    QCOMPARE(s.find(QStringLiteral("explTargetLabel"))->property("labelText").toString(), QStringLiteral("t0-3"));
    // The same row again plays again from the start.
    QVERIFY(s.tap(QStringLiteral("explRow2")));
    QCOMPARE(s.plays(), (QStringList{QStringLiteral("3"), QStringLiteral("3")}));
    QVERIFY(s.rt.sound.history.at(0).stopped);
    // Another row stops the playing sound first.
    QVERIFY(s.tap(QStringLiteral("explRow0")));
    QCOMPARE(s.plays(), (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("1")}));
    QVERIFY(s.rt.sound.history.at(1).stopped);
    QCOMPARE(s.rt.sound.playingCount(), 1);
    // One fade per tap: the second tap on the same row fades the card in again although its item
    // has not changed.
    QCOMPARE(fades.size(), 3);
    // The label's loudspeaker is not shown here.
    QVERIFY(!Scene::shown(s.find(QStringLiteral("explTargetLabel"))->findChild<QQuickItem*>(QStringLiteral("loudspeaker"))));
    QVERIFY(noWarnings());
}

// Row 1 is chosen first, so a stray tap that fell back to row 0 or cleared the selection would be
// noticed.
void TestTrainingScreens::explorerTapOnNoRowChangesNothing()
{
    Scene s(phoneUi, false, itemsIn(QStringLiteral("en"), 2));
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("explorerPhone")));
    s.rt.scheduler.advance(10);
    s.settle();
    auto* logic = s.logic<ExplorerScreenController>();
    QVERIFY(s.tap(QStringLiteral("explRow1")));
    QCOMPARE(logic->selectedIndex(), 1);
    // Below the two rows of the list.
    QQuickItem* list = s.find(QStringLiteral("explList"));
    QTest::mouseClick(s.window, Qt::LeftButton, {}, s.centre(list, QPointF(list->width() / 2, list->height() - 5)));
    s.settle();
    // With two rows the valid indices are 0 and 1, so -1 and 2 lie just outside on either side.
    // Neither may select, play or change the current slide.
    logic->rowTapped(-1);
    logic->rowTapped(2);
    QCOMPARE(logic->selectedIndex(), 1);
    QCOMPARE(logic->currentSlide(), 1);
    QCOMPARE(s.plays(), QStringList{QStringLiteral("2")});
    QVERIFY(noWarnings());
}

void TestTrainingScreens::explorerLayout_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("groupShare"); // of the content's width
    QTest::addColumn<double>("spacerShare"); // the second spacer, of the content's height
    QTest::addColumn<bool>("sideBySide");
    // In portrait the card and the list take 0.9 of the width each and stand one above the other;
    // in landscape 0.5 each, side by side, with a second spacer of 0.2 of the height.
    QTest::addRow("portrait") << tabletWindow(false) << 0.9 << 0.02 << false;
    QTest::addRow("landscape") << tabletWindow(true) << 0.5 << 0.2 << true;
}

// Measures the laid-out items after the start timer has filled the list. The window is resized
// before the explorer opens, so the layout is the one the screen comes up with.
void TestTrainingScreens::explorerLayout()
{
    QFETCH(QSize, window);
    QFETCH(double, groupShare);
    QFETCH(double, spacerShare);
    QFETCH(bool, sideBySide);
    Scene s(tabletUi);
    QVERIFY(s.load());
    (void)s.resize(window);
    QVERIFY(s.go(QStringLiteral("explorerTablet")));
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
    QVERIFY(whole);
    // The share is taken of the content area, not of the window. The pixel of tolerance covers
    // rounding.
    QVERIFY(qAbs(s.find(QStringLiteral("explorerSpacer2"))->height() - spacerShare * whole->height()) < 1);
    QVERIFY(qAbs(showcase->width() - groupShare * whole->width()) < 2);
    QVERIFY(qAbs(list->width() - groupShare * whole->width()) < 2);
    // Both rectangles are brought into scene coordinates before they are compared, since an item's
    // own position counts from its parent.
    const QRectF a = showcase->mapRectToScene(QRectF(0, 0, showcase->width(), showcase->height()));
    const QRectF b = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    // Side by side, or one above the other; never overlapping.
    QVERIFY(!a.intersects(b));
    // Exactly one of this and the next condition holds in each orientation. The pixel of slack
    // lets edges that touch count as apart.
    QCOMPARE(b.left() >= a.right() - 1, sideBySide);
    QCOMPARE(b.top() >= a.bottom() - 1, !sideBySide);
    QVERIFY(noWarnings());
}

// Checks the limit of the tablet's start timer: at 199 ms the list is missing, nothing is selected
// and no row exists; 1 ms later the six rows, the selection and the canvas fade are there.
void TestTrainingScreens::explorerStartsAfter200ms()
{
    Scene s(tabletUi);
    QVERIFY(s.load());
    // The slideshow cleared the flag before; the tablet explorer does not touch it.
    Settings::setLoudspeakerVisible(true);
    QVERIFY(s.go(QStringLiteral("explorerTablet")));
    auto* logic = s.logic<ExplorerScreenController>();
    QVERIFY(logic);
    // Attached before the clock moves, so an early canvasIn would be counted at 199 ms.
    QSignalSpy canvasIn(logic, &ExplorerScreenController::canvasIn);
    QCOMPARE(logic->startDelay(), 200);
    QVERIFY(Settings::loudspeakerVisible());
    // Item 0 shows from the start; no row is selected and the list is empty until the timer.
    QCOMPARE(logic->shown().value(QStringLiteral("target")).toString(), QStringLiteral("t0-1"));
    QCOMPARE(s.find(QStringLiteral("explTargetLabel"))->property("labelText").toString(), QStringLiteral("t0-1"));
    s.rt.scheduler.advance(199);
    s.settle();
    QVERIFY(!logic->items());
    QCOMPARE(logic->selectedIndex(), -1);
    QVERIFY(!s.find(QStringLiteral("explRow0")));
    QCOMPARE(canvasIn.size(), 0);
    s.rt.scheduler.advance(1);
    s.settle();
    QCOMPARE(logic->items()->length(), 6);
    QCOMPARE(logic->selectedIndex(), 0);
    QCOMPARE(s.find(QStringLiteral("explList"))->property("currentIndex").toInt(), 0);
    QCOMPARE(canvasIn.size(), 1);
    QVERIFY(s.plays().isEmpty());
    // Taps: the row's sound, again on the same row, another row stops the first.
    QVERIFY(s.tap(QStringLiteral("explRow2")));
    // Tapping row 2 again must play item 3 once more, and row 0 must then stop it, which leaves
    // one sound playing.
    QVERIFY(s.tap(QStringLiteral("explRow2")));
    QVERIFY(s.tap(QStringLiteral("explRow0")));
    QCOMPARE(s.plays(), (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("1")}));
    QCOMPARE(s.rt.sound.playingCount(), 1);
    QCOMPARE(logic->currentSlide(), 0);
    QVERIFY(noWarnings());
}

// Leaves after 100 of the 200 ms and then advances another 200 with the fade still running, so the
// start timer falls due while the screen is on its way out.
void TestTrainingScreens::explorerLeftWithinItsStart()
{
    Scene s(tabletUi);
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("explorerTablet")));
    // Guarded, because the controller is expected to be gone at the end; a plain pointer could not
    // show that.
    QPointer<ExplorerScreenController> logic = s.logic<ExplorerScreenController>();
    int fills = 0;
    QObject::connect(logic, &ExplorerScreenController::canvasIn, [&] { ++fills; });
    s.rt.scheduler.advance(100);
    // The start timer's end falls inside the fade out.
    s.rt.platform.pressKey(IPlatform::Key::Back);
    QVERIFY(s.nav()->busy());
    s.rt.scheduler.advance(200);
    s.settle();
    // A further second after the change, so that anything left waiting would have to act before
    // the checks.
    s.rt.scheduler.advance(1000);
    QCOMPARE(s.screen(), QStringLiteral("startScreenTablet"));
    QCOMPARE(fills, 0);
    QVERIFY(!logic);
    QVERIFY(s.plays().isEmpty());
    QVERIFY(noWarnings());
}

// The base size is 40: 40 x 1.5 = 60, and 40 x 1.33 = 53.2 gives 53, since a row's size is a whole
// number of pixels.
void TestTrainingScreens::explorerRowFontSize_data()
{
    QTest::addColumn<double>("scaling");
    QTest::addColumn<int>("size");
    QTest::addRow("factor 1") << 1.0 << 40;
    QTest::addRow("factor 1.5") << 1.5 << 60;
    QTest::addRow("fraction cut") << 1.33 << 53;
}

// Compares the size the row works out with the one its label's font carries, so a label that
// ignored the row's value would be found.
void TestTrainingScreens::explorerRowFontSize()
{
    QFETCH(double, scaling);
    QFETCH(int, size);
    Scene s(tabletUi);
    Settings::setScalingFactiorUI(scaling);
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("explorerTablet")));
    s.rt.scheduler.advance(200);
    s.settle();
    QQuickItem* row = s.find(QStringLiteral("explRow0"));
    QVERIFY(row);
    QCOMPARE(row->property("myFontSize").toInt(), size);
    auto* label = row->findChild<QQuickItem*>(QStringLiteral("rowLabel"));
    QCOMPARE(label->property("text").toString(), QStringLiteral("en-1"));
    QCOMPARE(label->property("font").value<QFont>().pixelSize(), size);
    QVERIFY(noWarnings());
}

void TestTrainingScreens::explorerWaysOn_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<bool>("ios");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("screen");
    // Tells which of the two quiz flows the forward control must set: PPQuizFlowIOS() if true,
    // PPQuizFlow() if false. Rows that do not lead to the quiz put false, and it is not read for
    // them.
    QTest::addColumn<bool>("iosFlow");
    QTest::addRow("phone: forward, android") << "phone" << false << "" << "forwardButton1" << "pickerQuizPhone" << false;
    QTest::addRow("phone: forward, ios") << "phone" << true << "" << "forwardButton2" << "pickerQuizPhone" << false;
    // The iOS look alone does not choose the small flow on the phone: the row above has it too,
    // but with no device type, and gets the usual flow. On the tablet the iOS look is enough.
    QTest::addRow("phone: forward, small iphone") << "phone" << true << "iphone4" << "forwardButton2" << "pickerQuizPhone" << true;
    QTest::addRow("phone: back button, android") << "phone" << false << "" << "homeButton" << "quizSelectorPhone" << false;
    QTest::addRow("phone: back button, ios") << "phone" << true << "" << "backButton2" << "quizSelectorPhone" << false;
    QTest::addRow("phone: BACK key") << "phone" << false << "" << "key:back" << "quizSelectorPhone" << false;
    // The key has to be taken, so that takeWayOn() gives true, and still leave the explorer in
    // front.
    QTest::addRow("phone: SEARCH key") << "phone" << false << "" << "key:search" << "explorerPhone" << false;
    QTest::addRow("tablet: forward, android") << "tablet" << false << "" << "forwardButton1" << "pickerQuizTablet" << false;
    QTest::addRow("tablet: forward, ios: the small tiles") << "tablet" << true << "" << "forwardButton2" << "pickerQuizTablet" << true;
    QTest::addRow("tablet: back button, android") << "tablet" << false << "" << "homeButton" << "startScreenTablet" << false;
    QTest::addRow("tablet: back button, ios") << "tablet" << true << "" << "backButton2" << "startScreenTablet" << false;
    QTest::addRow("tablet: BACK key") << "tablet" << false << "" << "key:back" << "startScreenTablet" << false;
    QTest::addRow("tablet: SEARCH key") << "tablet" << false << "" << "key:search" << "explorerTablet" << false;
}

// Runs each way out of the explorer and checks three things: the screen reached, the quiz flow set
// or left unset, and on the tablet how deep the navigation stack has become.
void TestTrainingScreens::explorerWaysOn()
{
    QFETCH(QString, interface);
    QFETCH(bool, ios);
    QFETCH(QString, device);
    QFETCH(QString, action);
    QFETCH(QString, screen);
    QFETCH(bool, iosFlow);
    const Interface& ui = interfaceNamed(interface);
    Scene s(ui, ios);
    QVERIFY(s.load());
    // Set after the constructor has cleared it and before the explorer opens.
    Settings::setDeviceType(device);
    QVERIFY(s.go(ui.explorer));
    s.rt.scheduler.advance(ui.startWait);
    s.settle();
    const int depth = s.nav()->depth();
    // Emptied first, so a flow found at the end was set by this way on, and a null one shows that
    // going back or searching set none.
    Settings::activeSequenceArray = QuizFlow();
    QVERIFY2(s.takeWayOn(action), qPrintable(action));
    s.settle();
    QCOMPARE(s.screen(), screen);
    if (screen == ui.quiz)
        QCOMPARE(Settings::activeSequenceArray.get(),
                 (iosFlow ? ReferenceTables::PPQuizFlowIOS() : ReferenceTables::PPQuizFlow()).get());
    else
        QVERIFY(!Settings::activeSequenceArray);
    // The tablet's back is a push of a fresh start screen, never a pop.
    if (ui.tablet)
        QCOMPARE(s.nav()->depth(), screen == ui.explorer ? depth : depth + 1);
    QVERIFY(noWarnings());
}

void TestTrainingScreens::grammarStyleSheet_data()
{
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<double>("largeFonts");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QList<int>>("qtSizes"); // h1, p, h2 as Qt takes them
    QTest::addColumn<double>("leading");

    QTest::addRow("both factors 1") << 1.0 << 1.0
        << "h1 { color: #357AA3; font-weight:bold; font-size:40px}p { color: #3f3f3f; leading:10px; font-size:28px}"
           "h2 { color: #357AA3; font-weight:bold; font-size:32px}"
        << QList<int>{40, 28, 32} << 10.0;
    QTest::addRow("ios phone") << 1.4 << 1.0
        << "h1 { color: #357AA3; font-weight:bold; font-size:56px}p { color: #3f3f3f; leading:14px; font-size:39.2px}"
           "h2 { color: #357AA3; font-weight:bold; font-size:44.8px}"
        << QList<int>{56, 39, 45} << 14.0;
    QTest::addRow("large fonts") << 1.0 << 1.4
        << "h1 { color: #357AA3; font-weight:bold; font-size:56px}p { color: #3f3f3f; leading:14px; font-size:39.2px}"
           "h2 { color: #357AA3; font-weight:bold; font-size:44.8px}"
        << QList<int>{56, 39, 45} << 14.0;
    // Both factors multiply: 1.4 x 1.4 = 1.96, so 40 becomes 78.4, 28 becomes 54.88, 32 becomes
    // 62.72 and the leading of 10 becomes 19.6. The text keeps the fractions, while the sizes Qt
    // takes are 78, 55 and 63.
    QTest::addRow("large fonts on an ios phone") << 1.4 << 1.4
        << "h1 { color: #357AA3; font-weight:bold; font-size:78.4px}p { color: #3f3f3f; leading:19.6px; "
           "font-size:54.88px}h2 { color: #357AA3; font-weight:bold; font-size:62.72px}"
        << QList<int>{78, 55, 63} << 19.6;
}

// Checks the sheet in three forms for one factor: the text, the list of rules and what a
// QTextDocument makes of it. It needs no screen, only the two font settings that fontFactor()
// reads.
void TestTrainingScreens::grammarStyleSheet()
{
    QFETCH(double, fontSize);
    QFETCH(double, largeFonts);
    QFETCH(QString, sheet);
    QFETCH(QList<int>, qtSizes);
    QFETCH(double, leading);
    Settings::setFontSizeMultiplier(fontSize);
    Settings::setDisabledFontSizeMultiplier(largeFonts);
    const double m = GrammarScreenController::fontFactor();
    QCOMPARE(GrammarScreenController::styleSheetText(m), sheet);
    const auto rules = GrammarScreenController::rules(m);
    QCOMPARE(rules.size(), 3);
    QCOMPARE(rules[0].selector, QStringLiteral("h1"));
    QVERIFY(rules[0].bold && !rules[1].bold && rules[2].bold);
    // NaN marks a rule without leading, so the headings are told apart from a leading of 0.
    QVERIFY(std::isnan(rules[0].leading) && std::isnan(rules[2].leading));
    QCOMPARE(rules[1].leading, leading);

    // What Qt's rich text makes of the sheet: whole pixels, the leading kept.
    QTextDocument doc;
    doc.setHtml(QStringLiteral("<html><head><style>") + GrammarScreenController::qtStyleSheet(m)
                + QStringLiteral("</style></head><body><h1>A</h1><p>B</p><h2>C</h2></body></html>"));
    QCOMPARE(blockSizes(&doc), qtSizes);
    // There is no Scene here to reset the factors, so they are put back by hand for cases that
    // read them without building one.
    Settings::setFontSizeMultiplier(1);
    Settings::setDisabledFontSizeMultiplier(1);
}

// Looks at the formats Qt makes from the sheet at factor 1.96: colour, weight and line height of
// each block. This holds the sheet to syntax that Qt's rich text understands, which a comparison
// of text cannot do.
void TestTrainingScreens::qtTakesTheStyleSheet()
{
    QTextDocument doc;
    doc.setHtml(QStringLiteral("<html><head><style>") + GrammarScreenController::qtStyleSheet(1.96)
                + QStringLiteral("</style></head><body><h1>Title</h1><p>Body</p><h2>Sub</h2></body></html>"));
    QTextBlock h1 = doc.begin();
    // Looks for the heading by its text instead of trusting the first block, since an HTML import
    // may leave an empty block ahead of it. The two after it must then follow directly.
    while (h1.isValid() && h1.text() != QLatin1String("Title"))
        h1 = h1.next();
    QTextBlock p = h1.next();
    QTextBlock h2 = p.next();
    QVERIFY(h1.isValid() && p.text() == QLatin1String("Body") && h2.text() == QLatin1String("Sub"));
    QCOMPARE(h1.charFormat().foreground().color(), QColor(QStringLiteral("#357AA3")));
    QVERIFY(h1.charFormat().font().bold());
    QCOMPARE(p.charFormat().foreground().color(), QColor(QStringLiteral("#3f3f3f")));
    QVERIFY(!p.charFormat().font().bold());
    // The leading arrives as a distance added between lines: 10 x 1.96 = 19.6. A fixed or
    // proportional line height would have another type and fail here.
    QCOMPARE(p.blockFormat().lineHeightType(), int(QTextBlockFormat::LineDistanceHeight));
    QCOMPARE(p.blockFormat().lineHeight(), 19.6);
    QCOMPARE(h1.blockFormat().lineHeightType(), int(QTextBlockFormat::SingleHeight));
}

void TestTrainingScreens::grammarLookup_data()
{
    // The number of lessons with notes; -1 stands for no list at all, which is not the same as a
    // list without rows.
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<QString>("native");
    QTest::addColumn<QString>("notes");
    QTest::addRow("lesson 1") << 3 << 1 << "en" << "<h1>Lesson 1</h1><p>Notes 1.</p>";
    QTest::addRow("lesson 3") << 3 << 3 << "en" << "<h1>Lesson 3</h1><p>Notes 3.</p>";
    QTest::addRow("german") << 3 << 2 << "de" << "<h1>Lektion 2</h1><p>Notizen 2.</p>";
    QTest::addRow("no field for the language") << 3 << 1 << "fr" << "";
    QTest::addRow("no record for the lesson") << 3 << 4 << "en" << "";
    // With three records the lessons run from 1 to 3, so 0 and 4 lie just outside and must give
    // empty notes.
    QTest::addRow("lesson 0") << 3 << 0 << "en" << "";
    QTest::addRow("no grammar list") << -1 << 1 << "en" << "";
}

// The lookup is a static call, so it is tried without a screen. The content set here stays in
// ContentLoader until the next Scene with fake services replaces it.
void TestTrainingScreens::grammarLookup()
{
    QFETCH(int, records);
    QFETCH(int, lesson);
    QFETCH(QString, native);
    QFETCH(QString, notes);
    ContentLoader::setGrammarContentA(records < 0 ? GrammarList() : grammarRows(phoneUi, records));
    QCOMPARE(GrammarScreenController::notesFor(lesson, native), notes);
}

void TestTrainingScreens::grammarSheet_data()
{
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<double>("largeFonts");
    // The third factor, which the tablet's sheet multiplies in and the phone's does not.
    QTest::addColumn<double>("scaling");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QList<int>>("qtSizes"); // h1, p, h2, p as Qt takes them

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
    // 1.4 x 1.25 = 1.75, so the base sizes 42, 32 and 36 become 73.5, 56 and 63 and the leading
    // 17.5. Qt takes the first as 74.
    QTest::addRow("large fonts, scaling 1.25") << 1.0 << 1.4 << 1.25
        << "h1 { color: #357AA3; font-weight:bold; font-size:73.5px}p { color: #3f3f3f; leading:17.5px; "
           "font-size:56px}h2 { color: #357AA3; font-weight:bold; font-size:63px}"
        << QList<int>{74, 56, 63, 56};
}

// Compares the sheet's text first and then the real screen under the same factors, so a screen
// that used the phone's sizes or left out the scaling would differ from the text already checked.
void TestTrainingScreens::grammarSheet()
{
    QFETCH(double, fontSize);
    QFETCH(double, largeFonts);
    QFETCH(double, scaling);
    QFETCH(QString, sheet);
    QFETCH(QList<int>, qtSizes);
    Scene s(tabletUi);
    Settings::setFontSizeMultiplier(fontSize);
    Settings::setDisabledFontSizeMultiplier(largeFonts);
    Settings::setScalingFactiorUI(scaling);
    // Passing true brings in the scaling: 1 x 1.4 x 1.25 = 1.75 in the last row.
    const double m = GrammarScreenController::fontFactor(true);
    QCOMPARE(GrammarScreenController::styleSheetText(m, GrammarScreenController::tabletSizes), sheet);
    // The phone's factor never takes the tablet scaling.
    QCOMPARE(GrammarScreenController::fontFactor(false), fontSize * largeFonts);

    // On the screen: what the text display holds once the notes are set.
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("grammarTablet")));
    auto* logic = s.logic<GrammarTabletLogic>();
    QVERIFY(logic);
    // Waits in real time, because the document is not necessarily there when go() returns.
    QTRY_VERIFY(logic->shownDocument());
    // The stored and the drawn sizes must both match: a heading step added by Qt would show in the
    // drawn ones while the stored ones still looked right.
    QCOMPARE(blockSizes(logic->shownDocument()), qtSizes);
    QCOMPARE(SceneRig::drawnBlockSizes(logic->shownDocument()), qtSizes);
    QCOMPARE(logic->shownDocument()->defaultStyleSheet(),
             GrammarScreenController::qtStyleSheet(m, GrammarScreenController::tabletSizes));
    QVERIFY(noWarnings());
}

void TestTrainingScreens::grammarSheetAcrossRotation_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addRow("android") << false;
    QTest::addRow("ios") << true;
}

// The sheet formats the notes as they are set; detached (on iOS at once,
// elsewhere when the stage starts to turn), the notes keep that formatting.
void TestTrainingScreens::grammarSheetAcrossRotation()
{
    QFETCH(bool, ios);
    Scene s(tabletUi, ios);
    QVERIFY(s.load());
    Settings::setCurrentLesson(2);
    QVERIFY(s.go(QStringLiteral("grammarTablet")));
    auto* logic = s.logic<GrammarTabletLogic>();
    QTRY_VERIFY(logic->shownDocument());
    // Fetched once and read through both turns, so the case also expects the screen to keep this
    // document when the stage turns.
    QTextDocument* doc = logic->shownDocument();
    QVERIFY(doc->toPlainText().contains(QStringLiteral("Notes 2.")));
    const QList<int> look{42, 32, 36, 32};
    QCOMPARE(blockSizes(doc), look);
    QCOMPARE(SceneRig::drawnBlockSizes(doc), look);
    // This difference between the looks exists before any turn: on iOS the sheet is already
    // detached, elsewhere it is still attached.
    QCOMPARE(logic->sheetAttached(), !ios);
    QCOMPARE(s.find(QStringLiteral("grammarHeader"))->property("panelHeaderText").toString(), QStringLiteral("Lesson 2"));

    QSignalSpy changing(Ui::instance(), &Ui::orientationChanging);
    QVERIFY(s.resize(tabletWindow(false)));
    // One announcement for one turn. The second turn below must bring the count to exactly 2.
    QCOMPARE(changing.size(), 1);
    QVERIFY(!logic->sheetAttached());
    QCOMPARE(blockSizes(doc), look);
    QCOMPARE(SceneRig::drawnBlockSizes(doc), look);
    // Colour comes from the sheet too, so finding it here after the sheet was detached shows that
    // more than the sizes survived.
    QCOMPARE(doc->begin().charFormat().foreground().color(), QColor(QStringLiteral("#357AA3")));
    // Turning back attaches nothing; the look stays.
    QVERIFY(s.resize(tabletWindow(true)));
    QCOMPARE(changing.size(), 2);
    QVERIFY(!logic->sheetAttached());
    QCOMPARE(blockSizes(doc), look);
    QCOMPARE(SceneRig::drawnBlockSizes(doc), look);
    QVERIFY(doc->toPlainText().contains(QStringLiteral("Body 2.")));
    QVERIFY(noWarnings());
}

void TestTrainingScreens::grammarDrawnAtTheSheetsSizes_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addColumn<double>("largeFonts");
    QTest::addColumn<QList<int>>("sizes"); // h1, p, h2, p as drawn
    QTest::addColumn<double>("leading");
    // The phone's base sizes of 40, 28 and 32 with a leading of 10. The next row multiplies by
    // 1.4, which makes 28 into 39.2, drawn at 39, and 32 into 44.8, drawn at 45.
    QTest::addRow("android") << false << 1.0 << QList<int>{40, 28, 32, 28} << 10.0;
    QTest::addRow("ios: fonts x 1.4") << true << 1.0 << QList<int>{56, 39, 45, 39} << 14.0;
    QTest::addRow("ios with large fonts") << true << 1.4 << QList<int>{78, 55, 63, 55} << 19.6;
}

// Qt's own heading step does not come on top of the sheet's sizes, in
// either orientation.
void TestTrainingScreens::grammarDrawnAtTheSheetsSizes()
{
    QFETCH(bool, ios);
    QFETCH(double, largeFonts);
    QFETCH(QList<int>, sizes);
    QFETCH(double, leading);
    Scene s(phoneUi, ios);
    Settings::setFontSizeMultiplier(ios ? 1.4 : 1);
    Settings::setDisabledFontSizeMultiplier(largeFonts);
    GrammarRecord notes;
    // Notes of its own, with each heading followed by a paragraph, so that four sizes can be read
    // in a known order. They replace the rows the Scene put in and are set before load().
    notes.html.insert(QStringLiteral("en"), QStringLiteral("<h1>Title</h1><p>Body one.</p><h2>Sub</h2><p>Body two.</p>"));
    ContentLoader::setGrammarContentA(std::make_shared<const QList<GrammarRecord>>(QList<GrammarRecord>{notes}));
    QVERIFY(s.load());
    (void)s.resize(QSize(480, 800));
    QVERIFY(s.go(QStringLiteral("grammarPhone")));
    // The item hands out a QQuickTextDocument, a wrapper; the QTextDocument to measure is the one
    // inside it.
    auto* display = s.find(QStringLiteral("ta1"))->property("textDocument").value<QQuickTextDocument*>();
    QVERIFY(display);
    QTextDocument* doc = display->textDocument();
    QTRY_VERIFY(doc->toPlainText().contains(QStringLiteral("Body two.")));
    QCOMPARE(SceneRig::drawnBlockSizes(doc), sizes);
    QTextBlock body = doc->begin();
    // Finds the paragraph by its text, so the check does not depend on its place. If the text were
    // missing, the block would end up invalid and the comparison below would fail.
    while (body.isValid() && body.text() != QLatin1String("Body one."))
        body = body.next();
    QCOMPARE(body.blockFormat().lineHeightType(), int(QTextBlockFormat::LineDistanceHeight));
    QCOMPARE(body.blockFormat().lineHeight(), leading);
    (void)s.resize(QSize(800, 480));
    // Measured again after turning to landscape and once more after turning back, on the same
    // document, to catch a size that is scaled a second time by a new layout.
    QCOMPARE(SceneRig::drawnBlockSizes(doc), sizes);
    (void)s.resize(QSize(480, 800));
    QCOMPARE(SceneRig::drawnBlockSizes(doc), sizes);
    Settings::setFontSizeMultiplier(1);
    Settings::setDisabledFontSizeMultiplier(1);
    QVERIFY(noWarnings());
}

// The phone's BACK key and back control lead to the same screen, unlike on its slideshow, where
// the key goes to the start screen.
void TestTrainingScreens::grammarWaysOn_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<bool>("ios");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("screen");
    QTest::addRow("phone: forward, android") << "phone" << false << "forwardButton1" << "slideshowPhone";
    QTest::addRow("phone: forward, ios") << "phone" << true << "forwardButton2" << "slideshowPhone";
    QTest::addRow("phone: back, android") << "phone" << false << "homeButton" << "quizSelectorPhone";
    QTest::addRow("phone: back, ios") << "phone" << true << "backButton2" << "quizSelectorPhone";
    QTest::addRow("phone: BACK key") << "phone" << false << "key:back" << "quizSelectorPhone";
    // Taken without effect: the row ends on the screen it began on.
    QTest::addRow("phone: SEARCH key") << "phone" << false << "key:search" << "grammarPhone";
    QTest::addRow("tablet: forward, android") << "tablet" << false << "forwardButton1" << "slideshowTablet";
    QTest::addRow("tablet: forward, ios") << "tablet" << true << "forwardButton2" << "slideshowTablet";
    QTest::addRow("tablet: back, android") << "tablet" << false << "homeButton" << "startScreenTablet";
    QTest::addRow("tablet: back, ios") << "tablet" << true << "backButton2" << "startScreenTablet";
    QTest::addRow("tablet: BACK key") << "tablet" << false << "key:back" << "startScreenTablet";
    QTest::addRow("tablet: SEARCH key") << "tablet" << false << "key:search" << "grammarTablet";
}

// Opens the notes of lesson 2, takes one way on and compares the screen. The tablet's part checks
// which controls are visible, the phone's that the right lesson's notes are in the text item.
void TestTrainingScreens::grammarWaysOn()
{
    QFETCH(QString, interface);
    QFETCH(bool, ios);
    QFETCH(QString, action);
    QFETCH(QString, screen);
    const Interface& ui = interfaceNamed(interface);
    Scene s(ui, ios);
    QVERIFY(s.load());
    Settings::setCurrentLesson(2);
    QVERIFY(s.go(ui.grammar));
    if (ui.tablet) {
        // Only the look's own pair shows.
        QVERIFY(!Scene::shown(s.find(ios ? QStringLiteral("forwardButton1") : QStringLiteral("forwardButton2"))));
        QVERIFY(!Scene::shown(s.find(ios ? QStringLiteral("homeButton") : QStringLiteral("backButton2"))));
    } else {
        QQuickItem* ta1 = s.find(QStringLiteral("ta1"));
        QVERIFY(ta1);
        // The text may arrive after go(), hence the waiting check. It has to pass before the way
        // on is taken, because the screen is left then.
        QTRY_VERIFY(ta1->property("text").toString().contains(QStringLiteral("Notes 2.")));
    }
    QVERIFY2(s.takeWayOn(action), qPrintable(action));
    s.settle();
    QCOMPARE(s.screen(), screen);
    QVERIFY(noWarnings());
}

void TestTrainingScreens::trainingRoadWithPointer_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<bool>("ios");
    QTest::addColumn<QSize>("window"); // none: the stage as the scene starts
    QTest::addColumn<bool>("iosFlow");
    QTest::addRow("phone: android") << "phone" << false << QSize() << false;
    QTest::addRow("phone: ios") << "phone" << true << QSize() << false;
    QTest::addRow("tablet: android, landscape") << "tablet" << false << tabletWindow(true) << false;
    QTest::addRow("tablet: ios, landscape") << "tablet" << true << tabletWindow(true) << true;
    QTest::addRow("tablet: android, portrait") << "tablet" << false << tabletWindow(false) << false;
}

// Grammar notes, slideshow, explorer, quiz: every step a tap or a swipe on the stage.
void TestTrainingScreens::trainingRoadWithPointer()
{
    // Follows one learner from the notes to the quiz in a single scene, so what one screen leaves
    // behind, such as a sound, the loudspeaker flag or a timer, would show on the next.
    QFETCH(QString, interface);
    QFETCH(bool, ios);
    QFETCH(QSize, window);
    QFETCH(bool, iosFlow);
    const Interface& ui = interfaceNamed(interface);
    Scene s(ui, ios);
    QVERIFY(s.load());
    if (window.isValid())
        QVERIFY(s.resize(window));
    const QString forward = Scene::control(QStringLiteral("FORWARD"), ios);
    QVERIFY(s.go(ui.grammar));
    QVERIFY(s.tap(forward));
    QCOMPARE(s.screen(), ui.slideshow);
    s.rt.scheduler.advance(10);
    QCOMPARE(s.plays(), QStringList{QStringLiteral("1")});
    s.drag(s.find(QStringLiteral("slideshowSet")), QPointF(ui.swipe, 0));
    QCOMPARE(s.plays().last(), QStringLiteral("2"));
    // The swipe has paused the show, which raises the flag on the tablet; after the forward tap
    // the explorer must open with it down.
    if (ui.tablet)
        QVERIFY(Settings::loudspeakerVisible());
    QVERIFY(s.tap(forward));
    QCOMPARE(s.screen(), ui.explorer);
    if (ui.tablet)
        QVERIFY(!Settings::loudspeakerVisible());
    // The second slide's sound was still playing when forward was tapped, so leaving has to stop
    // it.
    QCOMPARE(s.rt.sound.playingCount(), 0);
    s.rt.scheduler.advance(ui.startWait);
    s.settle();
    QVERIFY(s.tap(QStringLiteral("explRow1")));
    QCOMPARE(s.plays().last(), QStringLiteral("2"));
    QVERIFY(s.tap(forward));
    QCOMPARE(s.screen(), ui.quiz);
    QCOMPARE(Settings::activeSequenceArray.get(),
             (iosFlow ? ReferenceTables::PPQuizFlowIOS() : ReferenceTables::PPQuizFlow()).get());
    // Start screen, notes, slideshow, explorer and quiz: five screens, each pushed on the one
    // before.
    QCOMPARE(s.nav()->depth(), 5);
    // Nothing of the road plays on or waits.
    s.rt.scheduler.advance(10000);
    // Slides 1 and 2 and the tapped row make three sounds. Ten seconds more, far beyond the
    // two-second delay, must not add a fourth.
    QCOMPARE(s.plays().size(), 3);
    QVERIFY(noWarnings());
}

void TestTrainingScreens::barCaptions_data()
{
    QTest::addColumn<QString>("native");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("next");
    QTest::addRow("english") << "en" << "Back" << "Next";
    QTest::addRow("german") << "de" << "Zurück" << "Weiter";
    // The language code here is "jp", and the captions are looked up by exactly that text.
    QTest::addRow("japanese, full-width bracket") << "jp" << "戻る" << "次へ";
}

// The captions come from static functions that read the native language at each call, so no screen
// is needed. The language goes back to English at the end because no Scene restores it.
void TestTrainingScreens::barCaptions()
{
    QFETCH(QString, native);
    QFETCH(QString, back);
    QFETCH(QString, next);
    Settings::setNativeISO(native);
    QCOMPARE(TrainingText::backCaption(), back);
    QCOMPARE(TrainingText::nextCaption(), next);
    Settings::setNativeISO(QStringLiteral("en"));
}

// The windows column holds both orientations, so a row makes three screens x two looks x two sizes
// = 12 pictures.
void TestTrainingScreens::screenshots_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<double>("iosFontSize"); // the iOS phone's start screen sets 1.4
    QTest::addColumn<QList<QSize>>("windows");
    QTest::addRow("phone") << "phone" << "train11" << 1.4 << QList<QSize>{QSize(480, 800), QSize(800, 480)};
    QTest::addRow("tablet") << "tablet" << "ttrain13" << 1.0 << QList<QSize>{tabletWindow(true), tabletWindow(false)};
}

// Each screen with the packed demo course, in both looks and orientations,
// into the shots folder.
void TestTrainingScreens::screenshots()
{
    // Makes pictures to look at and checks only that they can be made: the grab is not empty, the
    // file is written and the scene gave no warnings. It does not compare them with anything.
    QFETCH(QString, interface);
    QFETCH(QString, prefix);
    QFETCH(double, iosFontSize);
    QFETCH(QList<QSize>, windows);
    const Interface& ui = interfaceNamed(interface);
    const QString courseDir = QDir(buildDir()).filePath(QStringLiteral("course"));
    // The course comes out of the build, so a tree without it skips the case instead of failing.
    if (!QFile::exists(QDir(courseDir).filePath(QStringLiteral("assets/content/qv_content.qva"))))
        QSKIP("the packed demo course is missing from the build tree");
    const QString shots = qEnvironmentVariable("QUVERA_SHOTS_DIR", QStringLiteral("/tmp/quvera-shots"));
    QDir().mkpath(shots);
    for (const bool ios : {false, true}) {
        // No items and no fakes: the content comes from the demo course loaded next, so plays()
        // must not be used in this case. Each look gets a scene of its own, taken down before the
        // next is built.
        Scene s(ui, ios, {}, false);
        // The iOS pass in German: the captions and translations follow the native language.
        s.loadDemoCourse(ios ? QStringLiteral("de") : QStringLiteral("en"));
        QVERIFY(ContentLoader::itemListA() && ContentLoader::grammarContentA());
        Settings::setIsIOS(ios);
        // Set after the course is loaded and before load(), so the screens are made with it: 1.4
        // on the iOS phone, 1 on the tablet and on Android.
        Settings::setFontSizeMultiplier(ios ? iosFontSize : 1);
        QVERIFY(s.load());
        for (const QString& screen : {ui.grammar, ui.slideshow, ui.explorer}) {
            for (const QSize size : windows) {
                QVERIFY(s.resize(size));
                QVERIFY(s.go(screen));
                s.rt.scheduler.advance(ui.startWait);
                s.settle();
                // Brings the show to the second slide and pauses it there, so the grab shows a
                // standing slide with the play control and the loudspeaker.
                if (screen == ui.slideshow) {
                    s.rt.sound.finishCurrent();
                    s.rt.scheduler.advance(2000);
                    s.tap(Scene::control(QStringLiteral("PAUSE"), ios));
                } else if (screen == ui.explorer) {
                    // Selects the second row, so the picture shows a chosen row and its card and
                    // not just the state at opening.
                    s.tap(QStringLiteral("explRow1"));
                }
                // Real time, unlike the scheduler's advances, because the fades on the screen run
                // on the real clock.
                QTest::qWait(500); // fades
                const QImage image = Screenshot::grab(s.window);
                QVERIFY(!image.isNull());
                // A name reads like "ttrain13-explorerTablet-ios-landscape.png". Look, screen and
                // orientation are all in it, so no picture of a run overwrites another.
                const QString name = QStringLiteral("%1/%2-%3-%4-%5.png")
                                         .arg(shots, prefix, screen, ios ? QStringLiteral("ios") : QStringLiteral("android"),
                                              size.width() > size.height() ? QStringLiteral("landscape")
                                                                           : QStringLiteral("portrait"));
                QVERIFY(Screenshot::savePng(image, name));
                // Returns to the start screen, so that the next go() opens its screen anew in the
                // next window size.
                QVERIFY(s.go(ui.start));
            }
        }
        QVERIFY(noWarnings());
    }
}

// Supplies main() for the test program. The .moc include after it is needed because the class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestTrainingScreens)
#include "tst_training_screens.moc"
