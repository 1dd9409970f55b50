/*
 * Checks the tablet's start screen and end-of-quiz screen at two levels: the C++ logic objects
 * driven directly with signal spies, and the QML scene driven by taps, device keys and window
 * resizes. Both levels work on the static Settings and ContentLoader state, so what a launch
 * writes there is what the tests read back. A launch resets the score, chooses a quiz flow and
 * starts a new run; the next end screen's init() counts that run once, and repeating starts
 * another. Slot order matters, because the first test needs a process in which no items were
 * loaded, and the reset between tests does not unload them.
 */
#include "AirProjectPhone.h"
#include "screens/EndOfQuizLogic.h"
#include "EngineFixture.h"
#include "FakeGeneral.h"
#include "screens/LessonList.h"
#include "screens/QuizLauncher.h"
#include "Settings.h"
#include "SceneRig.h"
#include "settings/SettingsStore.h"
#include "screens/StartScreenController.h"
#include "TestSupport.h"
#include "models/ContentLoader.h"
#include "ui/Navigator.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

namespace {

// Puts the process-wide settings back to a known start, so that a flag or flow found set
// afterwards must come from the code under test. The item list is left as it is.
void resetState()
{
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::setCurrentLesson(1);
    Settings::setLessonScrollPosition(qQNaN());
    Settings::setHaveGrammar(false);
    Settings::setIsIOS(false);
    Settings::setDeviceType(QString());
    Settings::setPreferredGQ(0);
    Settings::setQuizViewActive(false);
    Settings::setNeedInit(false);
    Settings::setNumberCorrectAnswers(0);
    Settings::setNumberWrongAnswers(0);
    Settings::setTextVisible(false);
    Settings::setLoudspeakerVisible(true);
    Settings::setScalingFactiorUI(1);
    Settings::playAudio = true;
    // Null flows here let a test tell "no launch has chosen a flow" from a flow left by an earlier
    // test.
    Settings::activeSequenceArray = QuizFlow();
    Settings::guidedQuizFlow = QuizFlow();
    Settings::activeSequenceName.clear();
    Settings::mistakesList = ItemList();
    Settings::setNumberRuns(Settings::makeZeros());
    Settings::setLatestScore(Settings::makeZeros());
    Settings::setLatestDate(Settings::makeZeros());
    ContentLoader::setGrammarContentA(nullptr);
}

// The tablet screens other parts of the application provide. BACK on the
// quiz stand-in goes to a fresh start screen, as every tablet screen does.
const char* standInQml = R"(
import QtQuick
import Quvera
ScreenView {
    id: screen
    objectName: "%1"
    keyHandler: function(key) {
        if (key !== Qt.Key_Back)
            return false
        Navigator.pushView(screen, "startScreenTablet")
        return true
    }
    Rectangle { anchors.fill: parent; color: "#EEEEEE" }
}
)";

// The application's scene with the tablet interface on the packed demo
// course: the stored orientation preference asks for it, on a device of the
// given resolution and density.
struct TabletScene : SceneRig {
    // Owned by this struct and null until the constructor makes it. The tests read argument 3 of
    // the last recorded request, which carries the same 400 that a launch emits.
    QSignalSpy* shown = nullptr;

    // The order counts: directories, application id, resolution, density and the stored
    // orientation are in place before begin() and loadScene(), which start the application on
    // them. The spy is made between those two calls, so it also records the requests made while
    // the scene loads.
    explicit TabletScene(QSize resolution = QSize(1280, 800), double dpi = 160)
    {
        Directories d = rt.dirs;
        d.applicationDir = QDir(buildDir()).filePath(QStringLiteral("course"));
        Runtime::setDirectories(d);
        rt.platform.appId = QStringLiteral("com.quvera.tha_d01_demo");
        rt.platform.resX = resolution.width();
        rt.platform.resY = resolution.height();
        rt.platform.dpi = dpi;
        (void)SettingsStore().write({{QStringLiteral("forceOrientation"), QStringLiteral("tablet")}});
        addStandIns({QStringLiteral("pickerQuizTablet"), QStringLiteral("slideshowTablet"), QStringLiteral("grammarTablet")},
                    standInQml);
        begin(0.05, false);
        shown = new QSignalSpy(Navigator::instance(), &Navigator::showRequested);
        loadScene(); // past the splash screen and the content chain
    }
    // The body runs before the base class's members are destroyed, so the engine and its QML
    // objects go while the rest of the rig still exists. The languages list is static and would
    // otherwise be carried into the next scene.
    ~TabletScene()
    {
        delete shown;
        engine.reset();
        ContentLoader::setLanguagesListA(nullptr);
    }
    // Gives null while the live screen has no such item, which is why the tests poll it for list
    // rows that are still being built. Items belong to one screen object, so look them up again
    // after navigating.
    QQuickItem* find(const QString& name) const { return findVisible(live(), name); }
    [[nodiscard]] bool resize(QSize size) { return SceneRig::resize(size, 50, false); }
    // The window as the device would show it, at the device's resolution.
    void shot(const QString& name, QSize deviceSize) { SceneRig::shot(name, 500, deviceSize); } // past the logo's fade-in
};

// Copies the first n course items as a mistakes list. Asking for more than exist gives all of
// them; with no items loaded, or n at zero or below, the result is an empty list and not a null
// pointer.
ItemList someMistakes(int n)
{
    QList<ContentItem> wrong;
    ItemCollectionPtr items = ContentLoader::itemListA();
    // The null test comes first, so rowCount() is not reached without a list.
    for (int i = 0; items && i < qMin(n, items->rowCount()); ++i)
        wrong << *items->at(i);
    return std::make_shared<const QList<ContentItem>>(wrong);
}

} // namespace

class TestTabletScreens : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot of this name before each test function and before each data row, so
    // rows of one table do not affect each other either.
    void init() { resetState(); }

    // First: it needs the items not to exist yet in this process.
    void activitiesInertBeforeTheItems();
    void launcher_data();
    void launcher();
    void barActionsAndKeys_data();
    void barActionsAndKeys();
    void endOfQuizCountsEachRunOnce();
    void endOfQuizRepeatAndBack();

    void sceneLessonTapAndLaunch();
    void sceneStartCanvasOnReturn();
    void sceneEndOfQuiz();
    void sceneBackground_data();
    void sceneBackground();
    void screenshots_data();
    void screenshots();
};

// Plays a lesson tap that comes before the items, then lets the items arrive on the same logic
// object. A refused launch has to leave no trace: no navigation, no new run, the score as it was
// and no flow chosen.
void TestTabletScreens::activitiesInertBeforeTheItems()
{
    // Holds because Qt Test runs the slots in the order they are declared; a test moved ahead of
    // this one that loads items would make it fail.
    QVERIFY(!ContentLoader::itemListA());
    TestRuntime rt;
    StartScreenTabletLogic logic;
    QSignalSpy nav(&logic, &StartScreenTabletLogic::navigationRequested);
    QSignalSpy enabled(&logic, &StartScreenTabletLogic::activitiesEnabledChanged);
    // A score other than zero, so that a reset by a refused launch would show.
    Settings::setNumberCorrectAnswers(3);

    // A lesson tapped while the pipeline still builds the items.
    logic.allowQuiz();
    // quizAllowed() follows the tap alone, while activitiesEnabled() needs the items as well, so
    // the two differ at this point.
    QVERIFY(logic.quizAllowed());
    QVERIFY(!logic.activitiesEnabled());
    const quint64 runs = QuizRun::started();
    for (const char* kind : {"Training", "GuidedQuiz", "PQuiz", "TRQuiz"})
        QCOMPARE(logic.launchQuiz(QString::fromLatin1(kind)), QString());
    QCOMPARE(nav.count(), 0);
    QCOMPARE(QuizRun::started(), runs);
    QCOMPARE(Settings::numberCorrectAnswers(), 3.0);
    QVERIFY(!Settings::activeSequenceArray);

    // The items arrive: the buttons act.
    enabled.clear();
    // Nothing is called on the logic object here: the change of items itself must make it emit the
    // signal. The spy was cleared just before, so earlier emissions do not count.
    ContentLoader::setItems(makeCourseItems());
    QVERIFY(enabled.count() >= 1);
    QVERIFY(logic.activitiesEnabled());
    QCOMPARE(logic.launchQuiz(QStringLiteral("PQuiz")), QStringLiteral("pickerQuizTablet"));
    QCOMPARE(nav.count(), 1);

    // A screen on which no lesson was tapped keeps its group disabled until
    // its list shows a lesson selected.
    StartScreenTabletLogic fresh;
    // The items are loaded by now, yet a new object starts disabled, because the tap is remembered
    // by the object and not in the shared settings.
    QVERIFY(!fresh.activitiesEnabled());
    fresh.setLessonShown(true);
    QVERIFY(fresh.quizAllowed());
    QVERIFY(fresh.activitiesEnabled());
    fresh.setLessonShown(false); // never undone
    QVERIFY(fresh.activitiesEnabled());
}

void TestTabletScreens::launcher_data()
{
    QTest::addColumn<QString>("kind");
    // For a guided quiz 0, 1 and 2 choose the normal, immersion and tl flows. The picture and
    // translation rows carry 2 and 1 on purpose, to show that those kinds ignore the preference.
    QTest::addColumn<int>("preferredGQ");
    QTest::addColumn<bool>("haveGrammar");
    QTest::addColumn<int>("grammarRows"); // -1: not loaded yet
    QTest::addColumn<int>("lesson");
    QTest::addColumn<QString>("screen");
    // A key into the table of flows that launcher() builds, not a name the application uses.
    QTest::addColumn<QString>("flow");
    QTest::addRow("guided quiz, mixed style") << "GuidedQuiz" << 0 << false << -1 << 1 << "pickerQuizTablet" << "normal";
    QTest::addRow("guided quiz, pictures only") << "GuidedQuiz" << 1 << false << -1 << 1 << "pickerQuizTablet"
                                                << "immersion";
    QTest::addRow("guided quiz, translations only") << "GuidedQuiz" << 2 << false << -1 << 1 << "pickerQuizTablet"
                                                    << "tl";
    // Grammar opens when it is switched on, its notes are loaded and the lesson is within them.
    // Lesson 5 of 5 notes is the last that qualifies; the rows below break one condition each,
    // such as lesson 6 of 5, and fall back to the slideshow.
    QTest::addRow("training with grammar notes") << "Training" << 0 << true << 5 << 5 << "grammarTablet" << "exp";
    QTest::addRow("training, grammar off") << "Training" << 0 << false << 5 << 2 << "slideshowTablet" << "exp";
    QTest::addRow("training, notes not loaded yet") << "Training" << 0 << true << -1 << 2 << "slideshowTablet"
                                                    << "exp";
    QTest::addRow("training, lesson past the notes") << "Training" << 0 << true << 5 << 6 << "slideshowTablet"
                                                     << "exp";
    QTest::addRow("picture quiz") << "PQuiz" << 2 << false << -1 << 1 << "pickerQuizTablet" << "pp";
    QTest::addRow("translation quiz") << "TRQuiz" << 1 << true << 5 << 1 << "pickerQuizTablet" << "tr";
    // An empty screen name marks a refused launch, for which launcher() takes its early exit.
    QTest::addRow("unknown kind") << "Explorer" << 0 << false << -1 << 1 << "" << "";
}

// Sets up the row's conditions on top of the leftovers of a finished run, launches, and checks
// both the navigation and the state the quiz screen will start from.
void TestTabletScreens::launcher()
{
    QFETCH(QString, kind);
    QFETCH(int, preferredGQ);
    QFETCH(bool, haveGrammar);
    QFETCH(int, grammarRows);
    QFETCH(int, lesson);
    QFETCH(QString, screen);
    QFETCH(QString, flow);
    TestRuntime rt;
    // The flows are compared by address further down, so the test relies on each of these
    // functions handing out the same shared object at every call.
    const QHash<QString, QuizFlow> flows = {{QStringLiteral("exp"), Settings::guidedQuizFlowExp()},
                                            {QStringLiteral("pp"), Settings::PPQuizFlow()},
                                            {QStringLiteral("tr"), Settings::TRQuizFlow()},
                                            {QStringLiteral("normal"), Settings::guidedQuizFlowNormal()},
                                            {QStringLiteral("immersion"), Settings::guidedQuizFlowOnlyImmersion()},
                                            {QStringLiteral("tl"), Settings::guidedQuizFlowOnlyTL()}};
    ContentLoader::setItems(makeCourseItems());
    Settings::setHaveGrammar(haveGrammar);
    // With -1 the content stays null, as resetState() left it, which is the "not loaded yet" case.
    // Otherwise the list holds that many default records, since the rows vary only the number of
    // notes.
    if (grammarRows >= 0)
        ContentLoader::setGrammarContentA(
            std::make_shared<const QList<GrammarRecord>>(QList<GrammarRecord>(grammarRows)));
    Settings::setCurrentLesson(lesson);
    Settings::setPreferredGQ(preferredGQ);
    // An old iPhone's variants never reach the tablet.
    Settings::setDeviceType(QStringLiteral("iphone4"));
    // What the finished run left behind.
    Settings::setQuizViewActive(true);
    // A launch must turn 7 and 3 into zeros, while an unknown kind must leave them standing.
    Settings::setNumberCorrectAnswers(7);
    Settings::setNumberWrongAnswers(3);
    Settings::activeSequenceArray = Settings::TRQuizFlow();

    StartScreenTabletLogic logic;
    // A new logic object starts disabled, so the lesson tap has to be played before a launch can
    // succeed.
    logic.allowQuiz();
    QSignalSpy nav(&logic, &StartScreenTabletLogic::navigationRequested);
    // The run counter is not reset between rows, so the checks compare with this reading and not
    // with a fixed total.
    const quint64 runs = QuizRun::started();
    QCOMPARE(logic.launchQuiz(kind), screen);
    // A refused launch must not have begun clearing anything: the old run's view flag and score
    // are still there.
    if (screen.isEmpty()) {
        QCOMPARE(nav.count(), 0);
        QVERIFY(Settings::quizViewActive());
        QCOMPARE(Settings::numberCorrectAnswers(), 7.0);
        QCOMPARE(QuizRun::started(), runs);
        return;
    }
    QCOMPARE(nav.count(), 1);
    // The second argument is 400 for a launch, where the about and settings buttons and a plain
    // way back carry 300.
    QCOMPARE(nav.at(0), (QVariantList{screen, 400}));
    QVERIFY(!Settings::quizViewActive());
    // resetState() cleared this flag, so finding it set shows that the launch did it.
    QVERIFY(Settings::needInit());
    QCOMPARE(Settings::numberCorrectAnswers(), 0.0);
    QCOMPARE(Settings::numberWrongAnswers(), 0.0);
    QCOMPARE(Settings::activeSequenceArray.get(), flows.value(flow).get());
    QCOMPARE(QuizRun::started(), runs + 1);
    // guidedQuizFlow repeats the chosen flow for a guided quiz only; after any other kind it is
    // null, so code reading it can tell the two apart.
    if (kind == QLatin1String("GuidedQuiz"))
        QCOMPARE(Settings::guidedQuizFlow.get(), flows.value(flow).get());
    else
        QVERIFY(!Settings::guidedQuizFlow);
    // Both values were cleared by resetState(), so they must come from the training launch.
    if (kind == QLatin1String("Training")) {
        QCOMPARE(Settings::activeSequenceName, QStringLiteral("guidedTrainingFlow"));
        QVERIFY(Settings::textVisible());
    }
}

void TestTabletScreens::barActionsAndKeys_data()
{
    QTest::addColumn<QString>("action"); // "about", "settings", "exit" or "key:<code>"
    QTest::addColumn<QString>("screen");
    // The value keyDown() should return, true meaning the key goes no further. The three button
    // actions do not pass through keyDown() and expect false.
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("exits");
    QTest::addRow("about") << "about" << "aboutUsTablet" << false << false;
    QTest::addRow("settings") << "settings" << "settingsTablet" << false << false;
    QTest::addRow("exit") << "exit" << "" << false << true;
    QTest::addRow("BACK swallowed") << "key:" + QString::number(Qt::Key_Back) << "" << true << false;
    QTest::addRow("SEARCH swallowed") << "key:" + QString::number(Qt::Key_Search) << "" << true << false;
    QTest::addRow("MENU left alone") << "key:" + QString::number(Qt::Key_Menu) << "" << false << false;
}

void TestTabletScreens::barActionsAndKeys()
{
    QFETCH(QString, action);
    QFETCH(QString, screen);
    QFETCH(bool, taken);
    QFETCH(bool, exits);
    TestRuntime rt;
    // Records the calls made through it, which lets the exit button be checked by looking for
    // exitAirApplication in the log.
    FakeGeneral::Install general;
    StartScreenTabletLogic logic;
    QSignalSpy nav(&logic, &StartScreenTabletLogic::navigationRequested);
    bool took = false;
    // Whatever is not one of the three names is taken as a key, its code being the text after the
    // colon: "key:42" would give 42.
    if (action == QLatin1String("about"))
        logic.openAbout();
    else if (action == QLatin1String("settings"))
        logic.openSettings();
    else if (action == QLatin1String("exit"))
        logic.exitApplication();
    else
        took = logic.keyDown(action.section(QLatin1Char(':'), 1).toInt());
    QCOMPARE(took, taken);
    // An empty screen name means that nothing may navigate, which covers both the keys and the
    // exit button.
    QCOMPARE(nav.count(), screen.isEmpty() ? 0 : 1);
    if (!screen.isEmpty())
        QCOMPARE(nav.at(0), (QVariantList{screen, 300}));
    QCOMPARE(general.log.callsOf(QStringLiteral("exitAirApplication")).size(), exits ? 1 : 0);
}

// Takes one run through several end screens and then repeats it. The count for lesson 4 may rise
// only when a new run has been started, however many screens are made or initialised.
void TestTabletScreens::endOfQuizCountsEachRunOnce()
{
    TestRuntime rt;
    FakeGeneral::Install general;
    Settings::setCurrentLesson(4);
    // Fetches the array at each call, so it sees the present count even if the array was replaced
    // meanwhile.
    const auto runsOf4 = [] { return Settings::numberRuns()->at(4).toDouble(); };

    QCOMPARE(QuizLauncher::prepare(QStringLiteral("GuidedQuiz"), UiKind::Tablet), QStringLiteral("pickerQuizTablet"));
    Settings::setNumberCorrectAnswers(3);
    Settings::setNumberWrongAnswers(1);
    Settings::playAudio = false; // the run's last step played no sound
    {
        // This object dies at the end of the block, so a second count can be prevented only by
        // something that outlives it: the run itself, not the screen.
        EndOfQuizTabletLogic first;
        first.init();
        first.init();
        QVERIFY(first.counted());
        // Three right and one wrong: 3 of 4 answers make 75.
        QCOMPARE(first.score(), 75.0);
        // The tablet leaves the sounds off until a mistake is tapped.
        QVERIFY(!Settings::playAudio);
        QVERIFY(Settings::textVisible());
        QVERIFY(!Settings::loudspeakerVisible());
        // A tap on the empty list plays nothing and turns nothing on.
        first.playAudio(0);
        first.playAudio(-1);
        QVERIFY(!Settings::playAudio);
    }
    QCOMPARE(runsOf4(), 1.0);
    QCOMPARE(Settings::latestScore()->at(4).toDouble(), 75.0);
    // Reads the stored copy too, so a count kept just in memory would fail. A missing entry reads
    // as zero and fails the comparison without a crash.
    QCOMPARE(SettingsStore().read(QStringLiteral("numberRuns")).value_or(QVariant()).toList().value(4).toDouble(), 1.0);

    // The same run's end screen made again, on either interface.
    EndOfQuizTabletLogic again;
    again.init();
    EndOfQuizLogic phone;
    phone.init();
    // counted() tells whether this very object counted the run, so it is false here although the
    // run is already in the totals.
    QVERIFY(!again.counted() && !phone.counted());
    QCOMPARE(runsOf4(), 1.0);

    // Repeat at once: the next end screen counts the new run.
    again.repeatQuiz();
    EndOfQuizTabletLogic next;
    next.init();
    QVERIFY(next.counted());
    QCOMPARE(runsOf4(), 2.0);
    // The repeat set right and wrong answers to zero and none were given since, so the score is 0
    // / 0, which is NaN and needs isnan.
    QVERIFY(std::isnan(Settings::latestScore()->at(4).toDouble()));
    QVERIFY(general.log.callsOf(QStringLiteral("decrSoundAsset")).isEmpty());
}

// Follows the ways out of the end screen: keys, the way back, repeating, and going back after a
// repeat.
void TestTabletScreens::endOfQuizRepeatAndBack()
{
    TestRuntime rt;
    Settings::setCurrentLesson(3);
    QuizLauncher::prepare(QStringLiteral("TRQuiz"), UiKind::Tablet);
    Settings::setNumberCorrectAnswers(4);
    Settings::setNumberWrongAnswers(2);
    // The repeat must clear this flag, and must pay no attention to the device type set next.
    Settings::setQuizViewActive(true);
    Settings::setDeviceType(QStringLiteral("iphone4"));
    EndOfQuizTabletLogic logic;
    logic.init();
    QCOMPARE(logic.rowFontSize(), 34);
    Settings::setScalingFactiorUI(1.27);
    // 34 times 1.27 is 43.18, given as the whole number 43. The scale changed after init(), so it
    // must be read at each call and not kept.
    QCOMPARE(logic.rowFontSize(), 43);

    // The signal is declared in EndOfQuizLogic, from which the tablet class derives.
    QSignalSpy nav(&logic, &EndOfQuizLogic::navigationRequested);
    // SEARCH is taken without effect, MENU is passed on, and BACK below is taken and navigates
    // just as backMainMenu() does, which makes two navigations.
    QVERIFY(logic.keyDown(Qt::Key_Search));
    QVERIFY(!logic.keyDown(Qt::Key_Menu));
    QCOMPARE(nav.count(), 0);
    QVERIFY(logic.keyDown(Qt::Key_Back));
    logic.backMainMenu();
    QCOMPARE(nav.count(), 2);
    for (const auto& call : nav)
        QCOMPARE(call, (QVariantList{QStringLiteral("startScreenTablet"), 300}));
    QCOMPARE(Settings::numberCorrectAnswers(), 4.0); // back resets nothing

    nav.clear();
    logic.repeatQuiz();
    QCOMPARE(nav.count(), 1);
    QCOMPARE(nav.at(0), (QVariantList{QStringLiteral("pickerQuizTablet"), 400}));
    QVERIFY(!Settings::quizViewActive());
    QVERIFY(Settings::needInit());
    QCOMPARE(Settings::numberCorrectAnswers(), 0.0);
    QCOMPARE(Settings::numberWrongAnswers(), 0.0);
    // The picture quiz whatever the finished run was, and no device variant.
    QCOMPARE(Settings::activeSequenceArray.get(), Settings::PPQuizFlow().get());
    QCOMPARE(Settings::currentLesson(), 3);
    // Back after a repeat keeps the launch fade.
    logic.backMainMenu();
    QCOMPARE(nav.last(), (QVariantList{QStringLiteral("startScreenTablet"), 400}));
}

void TestTabletScreens::sceneLessonTapAndLaunch()
{
    // Declared before the scene, so it is already collecting while the QML loads and is destroyed
    // after the scene.
    QmlWarnings warnings;
    TabletScene s;
    QVERIFY(s.live());
    QCOMPARE(s.live()->objectName(), QStringLiteral("startScreenTablet"));
    QVERIFY(s.find(QStringLiteral("startCanvas")));
    auto* group = s.find(QStringLiteral("QuizSelector"));
    QVERIFY(group);
    // The list shows the current lesson selected: its activities are ready
    // and the line above them names it rather than asking for a lesson.
    QTRY_VERIFY(group->isEnabled());
    QVERIFY(s.find(QStringLiteral("chosenLessonLabel"))->property("text").toString().startsWith(QLatin1String("Lesson 1: ")));

    // BACK and SEARCH stay on the screen.
    s.rt.platform.pressKey(IPlatform::Key::Back);
    s.rt.platform.pressKey(IPlatform::Key::Search);
    // Lets pending events run, so that a navigation wrongly started by a key would have shown
    // before the comparison.
    s.settle();
    QCOMPARE(s.nav()->currentScreen(), QStringLiteral("startScreenTablet"));

    // Row names count from zero, so lessonRow_2 is lesson 3. The lookup sits inside the polling
    // check because the list may build its rows later than the screen appears.
    QQuickItem* row = nullptr;
    QTRY_VERIFY((row = s.find(QStringLiteral("lessonRow_2"))) != nullptr);
    QVERIFY(s.tap(row));
    QCOMPARE(Settings::currentLesson(), 3);
    QTRY_VERIFY(group->isEnabled());
    auto* chosen = s.find(QStringLiteral("chosenLessonLabel"));
    QVERIFY(chosen && chosen->property("text").toString().startsWith(QLatin1String("Lesson 3: ")));

    // The about screen opens; the device's BACK pops it back to a start
    // screen made anew, ready for the lesson it shows selected.
    QVERIFY(s.tap(s.find(QStringLiteral("aboutUsButton"))));
    QCOMPARE(s.nav()->currentScreen(), QStringLiteral("aboutUsTablet"));
    s.rt.platform.pressKey(IPlatform::Key::Back);
    s.settle();
    QCOMPARE(s.nav()->currentScreen(), QStringLiteral("startScreenTablet"));
    // The group is looked up again because the old pointer belongs to the screen that was left and
    // may no longer be valid.
    QTRY_VERIFY((group = s.find(QStringLiteral("QuizSelector"))) && group->isEnabled());
    QVERIFY(s.find(QStringLiteral("chosenLessonLabel"))->property("text").toString().startsWith(QLatin1String("Lesson 3: ")));

    Settings::setPreferredGQ(1);
    // Cleared so that last() below can only be the request made by this launch.
    s.shown->clear();
    QVERIFY(s.tap(s.find(QStringLiteral("guidedQuizButton"))));
    QTRY_COMPARE(s.nav()->currentScreen(), QStringLiteral("pickerQuizTablet"));
    QCOMPARE(s.shown->last().at(3).toInt(), 400);
    QCOMPARE(Settings::activeSequenceArray.get(), Settings::guidedQuizFlowOnlyImmersion().get());
    QCOMPARE(Settings::guidedQuizFlow.get(), Settings::guidedQuizFlowOnlyImmersion().get());
    QVERIFY2(warnings.seen.isEmpty(), qPrintable(warnings.seen.join('\n')));
}

void TestTabletScreens::sceneStartCanvasOnReturn()
{
    QmlWarnings warnings;
    TabletScene s;
    // With grammar off, training leads to the slideshow whatever notes the course holds.
    Settings::setHaveGrammar(false);
    QQuickItem* row = nullptr;
    QTRY_VERIFY((row = s.find(QStringLiteral("lessonRow_0"))) != nullptr);
    QVERIFY(s.tap(row));
    QVERIFY(s.tap(s.find(QStringLiteral("trainingButton"))));
    QTRY_COMPARE(s.nav()->currentScreen(), QStringLiteral("slideshowTablet"));

    // Back to a fresh start screen, which never hears "showMobileScreen".
    s.rt.platform.pressKey(IPlatform::Key::Back);
    s.settle();
    QCOMPARE(s.nav()->currentScreen(), QStringLiteral("startScreenTablet"));
    // findChild ignores visibility, so a canvas that exists but stays hidden is found here and
    // fails the visibility check by itself.
    auto* canvas = s.live()->findChild<QQuickItem*>(QStringLiteral("startCanvas"));
    QVERIFY(canvas && canvas->isVisible());
    // Its group is ready for the lesson it shows; another tap chooses another.
    auto* group = s.find(QStringLiteral("QuizSelector"));
    QVERIFY(group && group->isEnabled());
    QTRY_VERIFY((row = s.find(QStringLiteral("lessonRow_1"))) != nullptr);
    QVERIFY(s.tap(row));
    QVERIFY(group->isEnabled());
    QVERIFY(s.tap(s.find(QStringLiteral("translationQuizButton"))));
    QTRY_COMPARE(s.nav()->currentScreen(), QStringLiteral("pickerQuizTablet"));
    QCOMPARE(Settings::activeSequenceArray.get(), Settings::TRQuizFlow().get());
    QCOMPARE(Settings::currentLesson(), 2);
    QVERIFY2(warnings.seen.isEmpty(), qPrintable(warnings.seen.join('\n')));
}

void TestTabletScreens::sceneEndOfQuiz()
{
    QmlWarnings warnings;
    TabletScene s;
    // The lesson must be set before the run is prepared and the end screen opened, since the run
    // is counted under the current lesson's index.
    Settings::setCurrentLesson(2);
    QuizLauncher::prepare(QStringLiteral("PQuiz"), UiKind::Tablet);
    // What the quiz screen does on "quizComplete"; the second mistake was
    // recorded in German before a change of native language.
    QList<ContentItem> wrong = *someMistakes(2);
    // Guards the access to wrong[1] that follows, as someMistakes() gives fewer items when the
    // course has fewer.
    QCOMPARE(wrong.size(), 2);
    wrong[1].nativeCode = QStringLiteral("de");
    wrong[1].text_native = QStringLiteral("Hund");
    Settings::mistakesList = std::make_shared<const QList<ContentItem>>(wrong);
    Settings::setNumberCorrectAnswers(8);
    Settings::setNumberWrongAnswers(2);
    Settings::playAudio = false;
    // The count need not be zero once the scene has loaded, so later checks look for a rise of one
    // and then two from here.
    const double before = Settings::numberRuns()->at(2).toDouble();
    QVERIFY(s.go(QStringLiteral("endOfQuizTablet"), QVariant::fromValue(Settings::mistakesList)));
    QCOMPARE(s.live()->objectName(), QStringLiteral("endOfQuizTablet"));
    QCOMPARE(Settings::numberRuns()->at(2).toDouble(), before + 1);
    // Eight right of ten answers make 80.
    QCOMPARE(Settings::latestScore()->at(2).toDouble(), 80.0);
    QVERIFY(!Settings::playAudio);

    // The two panels: side by side in landscape, stacked at 90 % in portrait.
    auto* result = s.find(QStringLiteral("resultPanel"));
    auto* mistakes = s.find(QStringLiteral("mistakesPanel"));
    auto* panels = s.find(QStringLiteral("panels"));
    QVERIFY(result && mistakes && panels);
    // In landscape the tops align and each panel gets half of what one margin leaves: 1000 wide
    // with a margin of 20 would give 490. The tolerances absorb rounding.
    QVERIFY(qAbs(result->y() - mistakes->y()) < 1);
    QVERIFY(mistakes->x() >= result->x() + result->width());
    QVERIFY(qAbs(result->width() - (panels->width() - s.live()->property("margin").toReal()) / 2) < 2);

    // The search starts from the second row, so it finds that row's own label. The label must show
    // the recorded "Hund", although the native language is now English.
    auto* label = SceneRig::findVisible(s.find(QStringLiteral("mistakeRow_1")), QStringLiteral("mistakeLabel"));
    QVERIFY(label);
    QCOMPARE(label->property("text").toString(), QStringLiteral("Hund"));
    QCOMPARE(label->property("font").value<QFont>().pixelSize(), 34);

    // A baseline, so that the tap must add exactly one sound and the tap beside the rows none.
    const int heard = int(s.rt.sound.history.size());
    QVERIFY(s.tap(s.find(QStringLiteral("mistakeRow_1"))));
    QCOMPARE(int(s.rt.sound.history.size()), heard + 1);
    QVERIFY(Settings::playAudio);
    // A tap below the rows selects none and plays nothing.
    auto* list = s.find(QStringLiteral("mistakeL"));
    // Four units above the list's lower edge, which two rows do not reach. There is no item to tap
    // there, so the point is mapped to the scene and then to the window for a plain click.
    const QPointF below = list->mapToScene(QPointF(list->width() / 2, list->height() - 4));
    QTest::mouseClick(s.window, Qt::LeftButton, {}, s.windowPoint(below));
    s.settle();
    QCOMPARE(int(s.rt.sound.history.size()), heard + 1);

    // Swapping width and height turns the window to portrait; the same call further down turns it
    // back before the buttons are used.
    QVERIFY(s.resize(QSize(s.window->height(), s.window->width())));
    QTRY_VERIFY(mistakes->y() >= result->y() + result->height());
    QVERIFY(qAbs(result->width() - panels->width() * 0.9) < 2);
    QVERIFY(qAbs(mistakes->x() - result->x()) < 1);
    QVERIFY(s.resize(QSize(s.window->height(), s.window->width())));

    s.shown->clear();
    QVERIFY(s.tap(s.find(QStringLiteral("repeatButton"))));
    QCOMPARE(s.nav()->currentScreen(), QStringLiteral("pickerQuizTablet"));
    QCOMPARE(s.shown->last().at(3).toInt(), 400);
    QCOMPARE(Settings::numberCorrectAnswers(), 0.0);
    QCOMPARE(Settings::activeSequenceArray.get(), Settings::PPQuizFlow().get());

    // A second run's end screen, left by its back button.
    Settings::mistakesList = std::make_shared<const QList<ContentItem>>();
    // The repeat button already started a new run, so this end screen counts it without another
    // prepare(). The empty list makes the screen show its label for no mistakes.
    QVERIFY(s.go(QStringLiteral("endOfQuizTablet"), QVariant::fromValue(Settings::mistakesList)));
    QCOMPARE(Settings::numberRuns()->at(2).toDouble(), before + 2);
    QVERIFY(s.find(QStringLiteral("noMistakesLabel")));
    QVERIFY(s.tap(s.find(QStringLiteral("backButton"))));
    QCOMPARE(s.nav()->currentScreen(), QStringLiteral("startScreenTablet"));
    QVERIFY2(warnings.seen.isEmpty(), qPrintable(warnings.seen.join('\n')));
}

void TestTabletScreens::sceneBackground_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addRow("landscape") << QSize(1280, 800);
    QTest::addRow("portrait") << QSize(800, 1280);
}

// The start screen on the style's blue, the faded picture in a white
// container near the lower right corner.
void TestTabletScreens::sceneBackground()
{
    QFETCH(QSize, size);
    TabletScene s;
    QVERIFY(s.resize(size));
    QQuickItem* sheet = s.find(QStringLiteral("screenBackground"));
    QVERIFY(sheet);
    // QColor made from a number like this ignores the alpha part and is opaque, so the sheet must
    // be fully opaque to match.
    QCOMPARE(sheet->property("color").value<QColor>(), QColor(0x3B8CB6));
    QQuickItem* corner = s.find(QStringLiteral("backgroundTablet"));
    QVERIFY(corner);
    QCOMPARE(corner->property("color").value<QColor>(), QColor(Qt::white));
    // Both rectangles are mapped to scene coordinates, because positions relative to different
    // parents could not be compared.
    const QRectF page = s.live()->mapRectToScene(QRectF(QPointF(0, 0), s.live()->size()));
    const QRectF r = corner->mapRectToScene(QRectF(QPointF(0, 0), corner->size()));
    QVERIFY(qAbs(r.right() - page.right()) < 1);
    QVERIFY(r.width() < page.width() && r.height() < page.height());
}

void TestTabletScreens::screenshots_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("ios");
    QTest::addRow("tablet, android look") << "tablet" << false;
    QTest::addRow("tablet, ios look") << "tablet" << true;
    QTest::addRow("small tablet") << "small-tablet" << false;
}

// Produces pictures for a person to look at; what it checks itself is that the screens open, the
// row can be tapped and QML gives no warnings.
void TestTabletScreens::screenshots()
{
    QFETCH(QString, device);
    QFETCH(bool, ios);
    QmlWarnings warnings;
    const bool small = device == QLatin1String("small-tablet");
    const QSize resolution = small ? QSize(1024, 600) : QSize(1280, 800);
    TabletScene s(resolution, small ? 170 : 160);
    Settings::setIsIOS(ios);
    const QString tag = device + (ios ? QStringLiteral("-ios") : QStringLiteral("-android"));
    const QDateTime now = QDateTime::currentDateTime();
    // Three separate arrays, because each is written through its pointer and a shared one would
    // mix runs, scores and dates. The index is the lesson number, so lessons 1 and 2 get a
    // history, dated relative to now.
    auto runs = Settings::makeZeros(), scores = Settings::makeZeros(), dates = Settings::makeZeros();
    (*runs)[1] = 3.0; (*scores)[1] = 95.0; (*dates)[1] = now.addDays(-2);
    (*runs)[2] = 1.0; (*scores)[2] = 60.0; (*dates)[2] = now.addSecs(-3600);
    Settings::setNumberRuns(runs);
    Settings::setLatestScore(scores);
    Settings::setLatestDate(dates);
    Settings::setCurrentLesson(2);

    // Read before the loop resizes the window, as both orientations are derived from it. The
    // window's size and the device's are kept apart: one is what the scene is laid out in, the
    // other what the picture is saved at.
    const QSize landscapeWindow = s.window->size();
    const QList<std::tuple<QString, QSize, QSize>> sizes = {
        {QStringLiteral("landscape"), landscapeWindow, resolution},
        {QStringLiteral("portrait"), landscapeWindow.transposed(), resolution.transposed()}};
    for (const auto& [orientation, windowSize, deviceSize] : sizes) {
        // The small tablet is pictured in landscape alone.
        if (small && orientation == QLatin1String("portrait"))
            continue;
        QVERIFY(s.resize(windowSize));
        // Needed in each pass, since the one before ended on the end screen; it also builds a
        // start screen that reads the history set above.
        QVERIFY(s.go(QStringLiteral("startScreenTablet")));
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = s.find(QStringLiteral("lessonRow_1"))) != nullptr);
        s.shot(QStringLiteral("tablet-start-%1-%2").arg(orientation, tag), deviceSize);
        QVERIFY(s.tap(row));
        s.shot(QStringLiteral("tablet-start-chosen-%1-%2").arg(orientation, tag), deviceSize);
        Settings::setNumberCorrectAnswers(12);
        Settings::setNumberWrongAnswers(3);
        // Starts a run without a launch, which would have zeroed the 12 and 3. Without a new run
        // the second pass would find its run already counted.
        QuizRun::start();
        QVERIFY(s.go(QStringLiteral("endOfQuizTablet"), QVariant::fromValue(someMistakes(3))));
        s.shot(QStringLiteral("tablet-endofquiz-%1-%2").arg(orientation, tag), deviceSize);
    }
    Settings::setIsIOS(false);
    QVERIFY2(warnings.seen.isEmpty(), qPrintable(warnings.seen.join('\n')));
}

// The class is declared in a .cpp file, so the meta-object code generated for it is included
// below, after its definition.
QTEST_MAIN(TestTabletScreens)
#include "tst_tablet_screens.moc"
