/*
 * Checks the lesson list, the launching of activities and the end-of-quiz screens at two levels.
 * The logic tests build a controller directly, call it, and compare the navigation signals, the
 * static Settings and the stored values it leaves behind; the scene tests and screenshots() load
 * the QML application through Scene and tap its items. Settings, ContentLoader, Navigator and
 * QuizRun are shared by the whole process, so init() puts the settings back to known values before
 * each run of a test. Launching is the thread through most of them: a launch that the navigator
 * accepts zeroes the counters and starts a run, and the end screen then counts that run once.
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
#include "platform/Contain.h"
#include "ui/Navigator.h"

#include <QDir>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <memory>
#include <optional>
#include <tuple>

// The start screens, the phone's main menu and the end-of-quiz screens of
// both interfaces. A function whose table has a "ui" column runs the same
// checks on the phone ("phone") and on the tablet ("tablet").

namespace {

// A fixed noon in UTC. resetState() hands it to the lesson list as its clock, so that "days ago"
// does not depend on the day or time zone in which the tests run.
const QDateTime kNow(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC);

bool isTablet(const QString& ui)
{
    // The comparison is exact and case-sensitive; every other text means the phone.
    return ui == QLatin1String("tablet");
}

UiKind uiKind(const QString& ui)
{
    return isTablet(ui) ? UiKind::Tablet : UiKind::Phone;
}

// The navigator as it stands between changes, with `screen` the live one, so
// that it takes the screen's next push.
void makeLive(QObject* screen)
{
    // The reset comes first because the navigator is shared and may still be marked busy.
    // launcher() depends on this: after setBusy(true) it calls makeLive() again, and the same
    // launch that was refused is then accepted.
    Navigator::instance()->reset();
    Navigator::instance()->setLiveScreen(screen);
}

// Builds lessons numbered from 1, so a row is its lesson number minus 1: lessons(4) has "Name 3"
// in row 2. Names exist in English and German only, which lets a test switch the native language
// and see the label change. Zero gives an empty list, which is not the same as the null list that
// resetState() leaves.
LessonList lessons(int n)
{
    QList<LessonRecord> list;
    for (int i = 1; i <= n; ++i) {
        LessonRecord r;
        r.lesson_sorting = double(i);
        r.name.insert(QStringLiteral("en"), QStringLiteral("Name %1").arg(i));
        r.name.insert(QStringLiteral("de"), QStringLiteral("Name-de %1").arg(i));
        list << r;
    }
    return std::make_shared<const QList<LessonRecord>>(list);
}

// The texts and the sound name follow from the id, so a result can be traced to its item:
// item("1", "2", "b") has the target text "t-b", the native text "n-b" and the sound "tha-b.mp3".
// The translation is marked English; tests that need another recorded language overwrite
// nativeCode and text_native together.
ContentItem item(const QString& lesson, const QString& cluster, const QString& id)
{
    ContentItem c;
    c.id = id;
    c.lesson_id = lesson;
    c.cluster_id = cluster;
    c.text_target_0 = QStringLiteral("t-") + id;
    c.nativeCode = QStringLiteral("en");
    c.text_native = QStringLiteral("n-") + id;
    c.audio_url = QStringLiteral("tha-%1.mp3").arg(id);
    return c;
}

// Fresh statistics lists; entry `lesson` gets the run given.
void setStatistics(int size, int lesson, double runs, double score, const QVariant& date)
{
    // The lists are indexed by the lesson number itself, not by the row, so lesson 3 is entry 3
    // and entry 0 belongs to no row made by lessons(). An entry of 0.0 in the runs list means
    // never run, and the date list then holds a number where a run would hold a QDateTime.
    auto runsL = std::make_shared<QVariantList>(size, QVariant(0.0));
    auto scoreL = std::make_shared<QVariantList>(size, QVariant(0.0));
    auto dateL = std::make_shared<QVariantList>(size, QVariant(0.0));
    // An index outside the lists writes nothing, which leaves them all zero instead of growing
    // them.
    if (lesson >= 0 && lesson < size) {
        (*runsL)[lesson] = runs;
        (*scoreL)[lesson] = score;
        (*dateL)[lesson] = date;
    }
    Settings::setNumberRuns(runsL);
    Settings::setLatestScore(scoreL);
    Settings::setLatestDate(dateL);
}

// Brings the static state back to the values of a fresh start, since a setting left by one test
// would otherwise decide the next. A new member of Settings that influences these screens needs a
// line here as well.
void resetState()
{
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::setCurrentLesson(1);
    // NaN stands for "no position remembered"; 0 would be a real offset, the top of the list.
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
    // Empty flows test as false, which is how activitiesInertBeforeTheItems() can tell that a
    // refused launch has chosen none.
    Settings::activeSequenceArray = QuizFlow();
    Settings::guidedQuizFlow = QuizFlow();
    Settings::activeSequenceName.clear();
    Settings::mistakesList = ItemList();
    // Each statistic gets a list from its own makeZeros() call. The three are written at the same
    // index, so one list shared between them would have the run count overwritten by the score and
    // the score by the date.
    Settings::setNumberRuns(Settings::makeZeros());
    Settings::setLatestScore(Settings::makeZeros());
    Settings::setLatestDate(Settings::makeZeros());
    // The lesson rows and grammar notes go back to "not loaded". The items are not reset here, so
    // a test that depends on them sets its own, and activitiesInertBeforeTheItems() has to run
    // before any other test creates them.
    ContentLoader::setLessonListA(nullptr);
    ContentLoader::setGrammarContentA(nullptr);
    LessonListModel::setClock([] { return kNow; });
}

// A phone screen another part of the application provides. The quiz
// stand-in answers BACK with a fresh start screen.
const char* phoneStandInQml = R"(
import QtQuick
import Quvera
ScreenView {
    id: screen
    objectName: "%1"
    property int activations: 0
    onViewActivate: activations++
    keyHandler: function(key) {
        if (key !== Qt.Key_Back || objectName !== "pickerQuizPhone")
            return false
        Navigator.pushView(screen, "startScreen")
        return true
    }
    Rectangle { anchors.fill: parent; color: "#EEEEEE" }
}
)";

// The tablet screens other parts of the application provide. BACK on any
// of them goes to a fresh start screen, as every tablet screen does.
const char* tabletStandInQml = R"(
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

// The application's scene on the packed demo course, with stand-ins for the
// screens other parts of the application provide. The tablet interface is
// asked for by the stored orientation preference, on a device of the given
// resolution and density.
struct Scene : SceneRig {
    // Records each request to show a screen. The argument at index 3 is the fade, which the tests
    // compare with 400 for a launch. Owned by the scene and deleted in its destructor.
    QSignalSpy* shown = nullptr;

    explicit Scene(UiKind ui = UiKind::Phone, QSize resolution = {}, double dpi = 160)
    {
        const bool tablet = ui == UiKind::Tablet;
        // A default QSize is empty, so leaving the argument out selects the interface's usual
        // device: 1280 by 800 for the tablet, 480 by 800 for the phone.
        if (resolution.isEmpty())
            resolution = tablet ? QSize(1280, 800) : QSize(480, 800);
        Directories d = rt.dirs;
        d.applicationDir = QDir(buildDir()).filePath(QStringLiteral("course"));
        // Only the application directory is changed, on a copy of the runtime's directories, so
        // that the course is read from the build tree while the other paths stay as the runtime
        // set them.
        Runtime::setDirectories(d);
        rt.platform.appId = QStringLiteral("com.quvera.tha_d01_demo");
        rt.platform.resX = resolution.width();
        rt.platform.resY = resolution.height();
        if (tablet) {
            rt.platform.dpi = dpi;
            (void)SettingsStore().write({{QStringLiteral("forceOrientation"), QStringLiteral("tablet")}});
            // The two interfaces use different screen names, so each gets its own set. A screen
            // opened by a scene test must either be real or be listed here, with its name filled
            // into the template's objectName.
            addStandIns({QStringLiteral("pickerQuizTablet"), QStringLiteral("slideshowTablet"),
                         QStringLiteral("grammarTablet")},
                        tabletStandInQml);
        } else {
            addStandIns({QStringLiteral("pickerQuizPhone"), QStringLiteral("slideshowPhone"),
                         QStringLiteral("grammarPhone"), QStringLiteral("settingsPhone"), QStringLiteral("aboutPhone")},
                        phoneStandInQml);
        }
        begin(0.05, false);
        // The spy is connected before the scene loads, so it may already hold entries from the
        // start-up. Tests call shown->clear() before the step they measure, or read only the last
        // entry.
        shown = new QSignalSpy(Navigator::instance(), &Navigator::showRequested);
        loadScene(); // past the splash screen and the content chain
    }
    // The engine is destroyed before the languages list is set to null, so no QML binding is alive
    // to react to the change. Both happen ahead of the base class's own teardown, because a
    // derived destructor runs first.
    ~Scene()
    {
        delete shown;
        engine.reset();
        ContentLoader::setLanguagesListA(nullptr);
    }
    // Searches the live screen only and returns null for an item that is missing or hidden. The
    // pointer belongs to that screen, so it must be looked up again after the navigator has made a
    // new one.
    QQuickItem* find(const QString& name) const { return findVisible(live(), name); }
    // Searches from the window's content item instead. The rows of the action menu need this,
    // because a popup's content is not a child of the screen that opened it.
    QQuickItem* findInWindow(const QString& name) const
    {
        return window ? findVisible(window->contentItem(), name) : nullptr;
    }
    // The caller has to check the result, since a window that did not take the size would make the
    // layout checks after it meaningless.
    [[nodiscard]] bool resize(QSize size) { return SceneRig::resize(size, 50, false); }
    // Past the logo's fade-in; scaled to the device's resolution when given.
    void shot(const QString& name, QSize deviceSize = {}) { SceneRig::shot(name, 500, deviceSize); }
};

// The screen a lesson's activities start from: the phone's main menu, the
// tablet's start screen. Both ask for their screens by navigationRequested.
struct ActivityScreen {
    // The constructor fills exactly one of the two pointers. The methods below test phone and
    // otherwise use tablet without a further check; tests reach through the pointers directly for
    // what only one interface has, such as menuChosen() or allowQuiz().
    std::unique_ptr<MainMenuLogic> phone;
    std::unique_ptr<StartScreenTabletLogic> tablet;

    explicit ActivityScreen(const QString& ui)
    {
        if (isTablet(ui))
            tablet = std::make_unique<StartScreenTabletLogic>();
        else
            phone = std::make_unique<MainMenuLogic>();
    }
    // The cast gives both branches of the conditional a common type; the tablet pointer then
    // converts to QObject by itself.
    QObject* object() const { return phone ? static_cast<QObject*>(phone.get()) : tablet.get(); }
    QString launchQuiz(const QString& kind) { return phone ? phone->launchQuiz(kind) : tablet->launchQuiz(kind); }
    bool keyDown(int key) { return phone ? phone->keyDown(key) : tablet->keyDown(key); }
};

// Returns the tablet's logic through the base pointer, so one test body serves both interfaces and
// the differences show only through what the tablet class overrides.
std::unique_ptr<EndOfQuizLogic> endOfQuizLogic(const QString& ui)
{
    if (isTablet(ui))
        return std::make_unique<EndOfQuizTabletLogic>();
    return std::make_unique<EndOfQuizLogic>();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, which makes that order part of
// the tests: the first one depends on it.
class TestStartAndEndScreens : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // First: it needs the items not to exist yet in this process.
    void activitiesInertBeforeTheItems();
    // A slot whose name ends in _data fills the table for the test of the same name, which then
    // runs once for each row. The names must match exactly, and the column names must match the
    // QFETCH calls.
    void statisticsLineAndIcon_data();
    void statisticsLineAndIcon();
    void lessonRowsFollowTheStore();
    void tapOrder();
    void tapThatChoosesNothing_data();
    void tapThatChoosesNothing();
    void scrollMemoryAcrossRestart_data();
    void scrollMemoryAcrossRestart();
    void launcher_data();
    void launcher();
    void startScreenMenuAndSwipes_data();
    void startScreenMenuAndSwipes();
    void activityScreenActionsAndKeys_data();
    void activityScreenActionsAndKeys();
    void endOfQuizCountsEachRunOnce_data();
    void endOfQuizCountsEachRunOnce();
    void endOfQuizRepeatAndBack_data();
    void endOfQuizRepeatAndBack();
    void mistakesTaps_data();
    void mistakesTaps();
    void mistakesKeepRecordedTranslation_data();
    void mistakesKeepRecordedTranslation();

    void sceneLessonTapReachesMainMenu();
    void sceneActionMenu();
    void sceneStartScreenAfterQuizBack();
    void sceneLessonTapAndLaunch();
    void sceneStartCanvasOnReturn();
    void sceneEndOfQuiz_data();
    void sceneEndOfQuiz();
    void sceneBackgrounds_data();
    void sceneBackgrounds();
    void screenshots_data();
    void screenshots();
};

// Qt Test calls this before each test function and again before each data row, so rows cannot
// influence one another through the settings.
void TestStartAndEndScreens::init()
{
    resetState();
}

// Takes the clock away again, both the fixed one and the one that screenshots() installs in its
// place.
void TestStartAndEndScreens::cleanup()
{
    LessonListModel::setClock({});
}

// The activity buttons need two things at once: a lesson chosen and the items built. The test
// supplies the first without the second, then the second, and finally shows with a new screen that
// items alone are not enough either.
void TestStartAndEndScreens::activitiesInertBeforeTheItems()
{
    QVERIFY(!ContentLoader::itemListA());
    TestRuntime rt;
    StartScreenTabletLogic logic;
    QSignalSpy nav(&logic, &StartScreenTabletLogic::navigationRequested);
    QSignalSpy enabled(&logic, &StartScreenTabletLogic::activitiesEnabledChanged);
    // A marker: a launch zeroes the counters, so a 3 that is still there afterwards proves that
    // nothing was launched.
    Settings::setNumberCorrectAnswers(3);

    // A lesson tapped while the pipeline still builds the items.
    logic.allowQuiz();
    QVERIFY(logic.quizAllowed());
    QVERIFY(!logic.activitiesEnabled());
    // The count of started runs grows through the whole process, so tests remember it and compare
    // the difference, not an absolute number.
    const quint64 runs = QuizRun::started();
    // A refused launch is told by an empty screen name, for each of the four known kinds.
    for (const char* kind : {"Training", "GuidedQuiz", "PQuiz", "TRQuiz"})
        QCOMPARE(logic.launchQuiz(QString::fromLatin1(kind)), QString());
    QCOMPARE(nav.count(), 0);
    QCOMPARE(QuizRun::started(), runs);
    QCOMPARE(Settings::numberCorrectAnswers(), 3.0);
    QVERIFY(!Settings::activeSequenceArray);

    // The items arrive: the buttons act.
    enabled.clear();
    ContentLoader::setItems(makeCourseItems());
    // At least one signal is required, not exactly one: the number of notifications does not
    // matter as long as a binding hears about the change.
    QVERIFY(enabled.count() >= 1);
    QVERIFY(logic.activitiesEnabled());
    QCOMPARE(logic.launchQuiz(QStringLiteral("PQuiz")), QStringLiteral("pickerQuizTablet"));
    QCOMPARE(nav.count(), 1);

    // A screen on which no lesson was tapped keeps its group disabled until
    // its list shows a lesson selected.
    StartScreenTabletLogic fresh;
    QVERIFY(!fresh.activitiesEnabled());
    fresh.setLessonShown(true);
    QVERIFY(fresh.quizAllowed());
    QVERIFY(fresh.activitiesEnabled());
    fresh.setLessonShown(false); // never undone
    QVERIFY(fresh.activitiesEnabled());
}

// Each row writes one entry into lists of listSize entries and gives the text and icon expected
// for a lesson. "stored" differs from "lesson" where the lesson number has no entry of its own, as
// with -3 or a list that is too short.
void TestStartAndEndScreens::statisticsLineAndIcon_data()
{
    QTest::addColumn<int>("listSize");
    QTest::addColumn<int>("lesson");   // the row's lesson number
    QTest::addColumn<int>("stored");   // the entry written
    QTest::addColumn<double>("runs");
    QTest::addColumn<double>("score");
    QTest::addColumn<double>("hoursAgo");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("icon");
    // A run without answers has no percentage. Its score is NaN, which drops the "correct" part of
    // the line and leaves the row without an icon, while the run itself is still shown.
    const double nan = qQNaN();
    QTest::addRow("never run") << 110 << 3 << 3 << 0.0 << 0.0 << 0.0 << "" << "";
    QTest::addRow("run without answers") << 110 << 3 << 3 << 1.0 << nan << 2.0 << "runs: 1, latest 0 days ago" << "";
    // The age is rounded to the nearest day, not cut off: 36 hours are 1.5 days and show as 2, the
    // 30 hours of the next row are 1.25 and show as 1, and 11 hours are about 0.46 and show as 0.
    QTest::addRow("36 hours: 2 days") << 110 << 3 << 3 << 2.0 << 87.0 << 36.0
                                      << "runs: 2, latest 2 days ago - correct: 87%" << "joker";
    QTest::addRow("30 hours: 1 day") << 110 << 3 << 3 << 2.0 << 87.0 << 30.0
                                     << "runs: 2, latest 1 days ago - correct: 87%" << "joker";
    QTest::addRow("11 hours: 0 days") << 110 << 3 << 3 << 1.0 << 50.0 << 11.0
                                      << "runs: 1, latest 0 days ago - correct: 50%" << "joker";
    // A negative age puts the run three days into the future, as after setting the clock back. The
    // line shows 0 days, not -3.
    QTest::addRow("clock set back: 0 days") << 110 << 3 << 3 << 1.0 << 50.0 << -72.0
                                            << "runs: 1, latest 0 days ago - correct: 50%" << "joker";
    QTest::addRow("score 89: in progress") << 110 << 5 << 5 << 1.0 << 89.0 << 1.0
                                           << "runs: 1, latest 0 days ago - correct: 89%" << "joker";
    // The limit for "correct" includes 90 itself; the rows on either side pin it down, with 89
    // still the joker and 91 correct.
    QTest::addRow("score exactly 90: correct") << 110 << 5 << 5 << 1.0 << 90.0 << 1.0
                                               << "runs: 1, latest 0 days ago - correct: 90%" << "correct";
    QTest::addRow("score 91: correct") << 110 << 5 << 5 << 3.0 << 91.0 << 1.0
                                       << "runs: 3, latest 0 days ago - correct: 91%" << "correct";
    QTest::addRow("score 100: correct") << 110 << 109 << 109 << 1.0 << 100.0 << 1.0
                                        << "runs: 1, latest 0 days ago - correct: 100%" << "correct";
    // Lesson numbers outside 1 to 109 show nothing, even when an entry with a run exists. The list
    // of 200 in the next row is long enough to hold entry 110, so it is the number that is refused
    // there and not the length of the list.
    QTest::addRow("lesson 0") << 110 << 0 << 0 << 4.0 << 80.0 << 1.0 << "" << "";
    QTest::addRow("lesson 110") << 200 << 110 << 110 << 4.0 << 80.0 << 1.0 << "" << "";
    QTest::addRow("lesson -3") << 110 << -3 << 0 << 4.0 << 80.0 << 1.0 << "" << "";
    // Lesson 7 is a valid number but lies beyond the five stored entries, so it counts as never
    // run; the next row shows that a short list still serves the lessons inside it.
    QTest::addRow("short stored list") << 5 << 7 << 4 << 4.0 << 80.0 << 1.0 << "" << "";
    QTest::addRow("short list, lesson inside it") << 5 << 4 << 4 << 4.0 << 80.0 << 1.0
                                                  << "runs: 4, latest 0 days ago - correct: 80%" << "joker";
}

void TestStartAndEndScreens::statisticsLineAndIcon()
{
    QFETCH(int, listSize);
    QFETCH(int, lesson);
    QFETCH(int, stored);
    QFETCH(double, runs);
    QFETCH(double, score);
    QFETCH(double, hoursAgo);
    QFETCH(QString, line);
    QFETCH(QString, icon);
    // The hours are turned into seconds before kNow: 36.0 gives -129600 seconds, and -72.0 gives
    // +259200, a date in the future.
    setStatistics(listSize, stored, runs, score, kNow.addSecs(qint64(-hoursAgo * 3600)));
    QCOMPARE(LessonListModel::statisticsLine(lesson, kNow, QStringLiteral("en")), line);
    QCOMPARE(LessonListModel::iconName(LessonListModel::progressOf(lesson)), icon);

    // The same through a list row whose lesson_sorting is that number.
    LessonRecord r;
    // The row's number comes from lesson_sorting and not from its position, so a list with a
    // single row can stand for lesson 109 or lesson -3.
    r.lesson_sorting = double(lesson);
    ContentLoader::setLessonListA(std::make_shared<const QList<LessonRecord>>(QList<LessonRecord>{r}));
    LessonListModel model;
    QCOMPARE(model.details_labelFunc(0), line);
    QCOMPARE(model.iconShow(0), icon);
}

// The model is made before there are lessons and is kept through each change, since what matters
// here is that a list already on screen hears of new rows, a new language, restored statistics and
// statistics updated in place.
void TestStartAndEndScreens::lessonRowsFollowTheStore()
{
    TestRuntime rt;
    LessonListModel model;
    QCOMPARE(model.count(), 0);
    QCOMPARE(model.list_labelFunc(0), QString()); // no rows yet: nothing to read

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    ContentLoader::setLessonListA(lessons(4));
    // A new lesson list must reset the model exactly once; a second reset would rebuild the rows
    // and lose the view's state for nothing.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.count(), 4);
    QCOMPARE(model.list_labelFunc(2), QStringLiteral("Lesson 3: Name 3"));
    // Row 4 is one past the end and -1 is what a view reports without a selection; both read as
    // empty text instead of reaching outside the list.
    QCOMPARE(model.list_labelFunc(4), QString());
    QCOMPARE(model.list_labelFunc(-1), QString());
    QCOMPARE(model.data(model.index(1), LessonListModel::LabelRole).toString(), QStringLiteral("Lesson 2: Name 2"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    Settings::setNativeISO(QStringLiteral("de"));
    // The native language decides both the word for lesson and the name taken from the record, so
    // rows already shown have to be announced as changed.
    QCOMPARE(model.list_labelFunc(0), QStringLiteral("Lektion 1: Name-de 1"));
    QVERIFY(changed.count() >= 1);

    // The lists restored from the store at start-up are new lists.
    changed.clear();
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::setCurrentLesson(2);
    Settings::setNumberCorrectAnswers(3);
    Settings::setNumberWrongAnswers(1);
    // Writes the statistics of lesson 2 to the store as well: 3 right of 4 answers, which is 75%.
    QVERIFY(Settings::updateStatistics(kNow));
    // Empties the lists in memory while the store keeps the run, the situation right after a
    // start. checkForSavedSettings() then has to bring the run back and announce it.
    Settings::setNumberRuns(Settings::makeZeros());
    Settings::setLatestScore(Settings::makeZeros());
    Settings::setLatestDate(Settings::makeZeros());
    QCOMPARE(model.details_labelFunc(1), QString());
    // Replacing the lists by zeros may itself have been announced, so the spy is emptied again and
    // counts only what the restoring causes.
    changed.clear();
    QVERIFY(Settings::checkForSavedSettings());
    QVERIFY(changed.count() >= 1);
    QCOMPARE(model.details_labelFunc(1), QStringLiteral("runs: 1, latest 0 days ago - correct: 75%"));
    QCOMPARE(model.data(model.index(1), LessonListModel::IconRole).toString(), QStringLiteral("joker"));

    // An update in place is announced to every live list.
    changed.clear();
    QVERIFY(Settings::updateStatistics(kNow));
    // updateStatistics() changes entries inside the existing lists, so no new list is there to be
    // noticed. Without this call a visible row would keep its old text.
    LessonListModel::statisticsUpdated();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.details_labelFunc(1), QStringLiteral("runs: 2, latest 0 days ago - correct: 75%"));
}

// The order inside one tap is a rule that the screens depend on: scroll offset, then lesson, then
// allowQuiz. The listeners check the store at the moment each signal arrives, because by the end
// of the tap a wrong order would no longer be visible.
void TestStartAndEndScreens::tapOrder()
{
    TestRuntime rt;
    ContentLoader::setLessonListA(lessons(8));
    // 8 lessons with 3 clusters of 6 items give 144 records, so that narrowing to one cluster of
    // one lesson leaves a number, 6, that neither a whole lesson (18) nor the whole course would
    // give.
    QList<ContentItem> records;
    for (int lesson = 1; lesson <= 8; ++lesson)
        for (int cluster = 1; cluster <= 3; ++cluster)
            for (int n = 1; n <= 6; ++n)
                records << item(QString::number(lesson), QString::number(cluster),
                                QStringLiteral("%1-%2-%3").arg(lesson).arg(cluster).arg(n));
    ContentLoader::setItems(records);

    LessonSelectorLogic logic;
    QStringList order;
    // The Settings object outlives this function and the lambdas capture locals by reference.
    // Using this object as the context disconnects them when it is destroyed, and since it is
    // declared after order it goes first.
    QObject listening; // ends the listeners with the test
    connect(Settings::instance(), &Settings::lessonScrollPositionChanged, &listening, [&] { order << "scroll"; });
    // A QCOMPARE that fails inside a lambda leaves only the lambda. The test is marked as failed,
    // but the tap and the checks after it still run.
    connect(Settings::instance(), &Settings::currentLessonChanged, &listening, [&] {
        order << QStringLiteral("lesson");
        // The scroll offset is stored before the lesson changes.
        QCOMPARE(SettingsStore().read(QStringLiteral("lessonScrollPosition")).value_or(QVariant()).toDouble(), 312.0);
    });
    connect(&logic, &LessonSelectorLogic::allowQuiz, &listening, [&] {
        order << QStringLiteral("allowQuiz");
        // By then the lesson is stored and the items narrowed to its first cluster.
        QCOMPARE(SettingsStore().read(QStringLiteral("currentLesson")).value_or(QVariant()).toInt(), 5);
        // Read inside the listener on purpose: whoever reacts to allowQuiz may launch a quiz at
        // once, and that quiz must already find the items of lesson 5, cluster 1.
        ItemCollectionPtr a = ContentLoader::itemListA();
        QCOMPARE(a->rowCount(), 6);
        QCOMPARE(a->get(0).value(QStringLiteral("lesson_id")).toString(), QStringLiteral("5"));
        QCOMPARE(a->get(0).value(QStringLiteral("cluster_id")).toString(), QStringLiteral("1"));
    });
    QSignalSpy allow(&logic, &LessonSelectorLogic::allowQuiz);
    QSignalSpy selected(&logic, &LessonSelectorLogic::selectedRowChanged);

    // Row 4 is lesson 5, and 312 is the scroll offset that the first listener expects to find in
    // the store.
    QVERIFY(logic.changeLessonList(4, 312));
    QCOMPARE(order, (QStringList{"scroll", "lesson", "allowQuiz"}));
    QCOMPARE(Settings::currentLesson(), 5);
    QCOMPARE(logic.selectedRow(), 4);
    QVERIFY(selected.count() >= 1);

    // The row already chosen is chosen again.
    QVERIFY(logic.changeLessonList(4, 312));
    // A second tap on the same row must emit allowQuiz again although the lesson stays the same;
    // otherwise tapping the lesson that is already current would lead nowhere.
    QCOMPARE(allow.count(), 2);
}

void TestStartAndEndScreens::tapThatChoosesNothing_data()
{
    QTest::addColumn<int>("lessonCount");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("chosen");
    QTest::addRow("before the lesson rows exist") << 0 << 0 << false;
    QTest::addRow("no row selected") << 5 << -1 << false;
    QTest::addRow("past the last row") << 5 << 5 << false;
    // The lesson can be chosen as soon as its row exists, even while there are no items to narrow
    // down. Only a row that does not exist refuses the tap.
    QTest::addRow("rows but no items yet") << 5 << 2 << true;
}

void TestStartAndEndScreens::tapThatChoosesNothing()
{
    QFETCH(int, lessonCount);
    QFETCH(int, row);
    QFETCH(bool, chosen);
    TestRuntime rt;
    ContentLoader::setItems({});
    if (lessonCount > 0)
        ContentLoader::setLessonListA(lessons(lessonCount));
    LessonSelectorLogic logic;
    QSignalSpy allow(&logic, &LessonSelectorLogic::allowQuiz);
    // The count of errors caught so far belongs to the process, so it is compared before and
    // after. An unchanged count shows that the tap was handled by checks and not by catching a
    // failure.
    const int errors = quvera::containedErrorCount();
    QCOMPARE(logic.changeLessonList(row, 10), chosen);
    QCOMPARE(allow.count(), chosen ? 1 : 0);
    QCOMPARE(quvera::containedErrorCount(), errors);
    // Row 2 chooses lesson 3; a refused tap leaves lesson 1 from resetState().
    QCOMPARE(Settings::currentLesson(), chosen ? row + 1 : 1);
    // A refused tap must not create the stored value either. This needs a store that no earlier
    // test has written to, hence a new TestRuntime for each row.
    QCOMPARE(SettingsStore().read(QStringLiteral("currentLesson")).has_value(), chosen);
}

void TestStartAndEndScreens::scrollMemoryAcrossRestart_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("restored");
    QTest::addRow("scrolled") << 640.0 << 640.0;
    // An offset of 0 comes back as NaN, "nothing to restore", because a new list stands at the top
    // anyway.
    QTest::addRow("at the top") << 0.0 << qQNaN();
}

void TestStartAndEndScreens::scrollMemoryAcrossRestart()
{
    QFETCH(double, offset);
    QFETCH(double, restored);
    TestRuntime rt;
    ContentLoader::setLessonListA(lessons(20));
    {
        LessonSelectorLogic logic;
        QVERIFY(std::isnan(logic.scrollPositionToRestore())); // nothing chosen yet
        QVERIFY(logic.changeLessonList(11, offset));
    }
    // A new start: the members are back to their first values, then restored.
    Settings::setLessonScrollPosition(qQNaN());
    // Resetting the members leaves the stored values alone, so what the next logic object shows
    // can come only from checkForSavedSettings(). Lesson 12 then selects row 11 again.
    Settings::setCurrentLesson(1);
    QVERIFY(Settings::checkForSavedSettings());
    LessonSelectorLogic again;
    QCOMPARE(again.selectedRow(), 11);
    const double r = again.scrollPositionToRestore();
    // NaN is not equal to itself, so the case without a position has to be tested with isnan and
    // cannot use a plain comparison.
    QVERIFY2(std::isnan(restored) ? std::isnan(r) : r == restored, qPrintable(QString::number(r)));
}

// One row for each decision of the launcher: the kind picks the flow, the interface picks the
// screen's suffix, training looks at the grammar notes, and on the tablet the guided quiz looks at
// the learning style.
void TestStartAndEndScreens::launcher_data()
{
    QTest::addColumn<QString>("ui");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("preferredGQ");
    QTest::addColumn<bool>("haveGrammar");
    QTest::addColumn<int>("grammarRows"); // -1: not loaded yet
    QTest::addColumn<int>("lesson");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("flow");
    // Training and the two single quizzes, alike on both interfaces; the
    // learning style stored differs by interface as it always did.
    for (const char* name : {"phone", "tablet"}) {
        const QString ui = QString::fromLatin1(name);
        const bool tablet = isTablet(ui);
        const QString suffix = tablet ? QStringLiteral("Tablet") : QStringLiteral("Phone");
        const int style = tablet ? 0 : 2;
        // The grammar screen comes first only if grammar is on, the notes are loaded and the
        // lesson has one. With 5 notes lesson 5 still gets it, while lesson 6 goes straight to the
        // slideshow, as do the rows with grammar off and with notes not loaded.
        QTest::addRow("%s: training with grammar notes", name)
            << ui << "Training" << style << true << 5 << 5 << "grammar" + suffix << "exp";
        QTest::addRow("%s: training, grammar off", name)
            << ui << "Training" << style << false << 5 << 2 << "slideshow" + suffix << "exp";
        QTest::addRow("%s: training, notes not loaded yet", name)
            << ui << "Training" << style << true << -1 << 2 << "slideshow" + suffix << "exp";
        QTest::addRow("%s: training, lesson past the notes", name)
            << ui << "Training" << style << true << 5 << 6 << "slideshow" + suffix << "exp";
        QTest::addRow("%s: picture quiz", name)
            << ui << "PQuiz" << 2 << false << -1 << 1 << "pickerQuiz" + suffix << "pp";
        QTest::addRow("%s: translation quiz", name)
            << ui << "TRQuiz" << (tablet ? 1 : 2) << true << 5 << 1 << "pickerQuiz" + suffix << "tr";
        // A kind that the launcher does not know gives an empty screen name, and the test then
        // expects that nothing at all has been touched.
        QTest::addRow("%s: unknown kind", name) << ui << "Explorer" << style << false << -1 << 1 << "" << "";
    }
    // The guided quiz follows the learning style on the tablet only.
    QTest::addRow("phone: guided quiz ignores the learning style")
        << "phone" << "GuidedQuiz" << 2 << false << -1 << 1 << "pickerQuizPhone" << "normal";
    // On the tablet style 0 gives the normal flow, 1 the one with pictures only and 2 the one with
    // translations only. The phone row above uses style 2 and still gets the normal flow.
    QTest::addRow("tablet: guided quiz, mixed style")
        << "tablet" << "GuidedQuiz" << 0 << false << -1 << 1 << "pickerQuizTablet" << "normal";
    QTest::addRow("tablet: guided quiz, pictures only")
        << "tablet" << "GuidedQuiz" << 1 << false << -1 << 1 << "pickerQuizTablet" << "immersion";
    QTest::addRow("tablet: guided quiz, translations only")
        << "tablet" << "GuidedQuiz" << 2 << false << -1 << 1 << "pickerQuizTablet" << "tl";
}

// Launches twice from the same leftover state: first while the navigator is busy, which must
// change nothing, then with the navigator free, which must reset the whole run. The refused half
// comes first, because afterwards the leftovers are gone.
void TestStartAndEndScreens::launcher()
{
    QFETCH(QString, ui);
    QFETCH(QString, kind);
    QFETCH(int, preferredGQ);
    QFETCH(bool, haveGrammar);
    QFETCH(int, grammarRows);
    QFETCH(int, lesson);
    QFETCH(QString, screen);
    QFETCH(QString, flow);
    const bool tablet = isTablet(ui);
    TestRuntime rt;
    // Flows are compared by pointer further down, so this relies on each Settings function
    // returning the same shared flow at every call. An equal copy would fail the comparison.
    const QHash<QString, QuizFlow> flows = {{QStringLiteral("exp"), Settings::guidedQuizFlowExp()},
                                            {QStringLiteral("pp"), Settings::PPQuizFlow()},
                                            {QStringLiteral("tr"), Settings::TRQuizFlow()},
                                            {QStringLiteral("normal"), Settings::guidedQuizFlowNormal()},
                                            {QStringLiteral("immersion"), Settings::guidedQuizFlowOnlyImmersion()},
                                            {QStringLiteral("tl"), Settings::guidedQuizFlowOnlyTL()}};
    // The tablet's activities act only once the items exist.
    if (tablet)
        ContentLoader::setItems(makeCourseItems());
    Settings::setHaveGrammar(haveGrammar);
    // With -1 the notes stay null, as resetState() left them. That differs from a loaded list that
    // is too short for the lesson, though both lead to the slideshow.
    if (grammarRows >= 0)
        ContentLoader::setGrammarContentA(
            std::make_shared<const QList<GrammarRecord>>(QList<GrammarRecord>(grammarRows)));
    Settings::setCurrentLesson(lesson);
    Settings::setPreferredGQ(preferredGQ);
    // An old iPhone's variants never reach the tablet.
    if (tablet)
        Settings::setDeviceType(QStringLiteral("iphone4"));
    // What the finished run left behind.
    Settings::setQuizViewActive(true);
    // Values that differ from what a launch writes, so that both "left alone" and "reset" can be
    // recognised afterwards.
    Settings::setNumberCorrectAnswers(7);
    Settings::setNumberWrongAnswers(3);
    Settings::activeSequenceArray = tablet ? Settings::TRQuizFlow() : Settings::guidedQuizFlowOnlyTL();

    ActivityScreen logic(ui);
    if (tablet)
        logic.tablet->allowQuiz();
    // The two logic classes are reached as a plain QObject, so the signal has to be named by text.
    // Such a name is checked only at run time, and isValid() turns a misspelling into a failure
    // instead of a spy that counts nothing.
    QSignalSpy nav(logic.object(), SIGNAL(navigationRequested(QString,int)));
    QVERIFY(nav.isValid());
    const quint64 runs = QuizRun::started();
    // A launch the navigator refuses (a change running) writes nothing.
    makeLive(logic.object());
    Navigator::instance()->setBusy(true);
    // The name of the screen is returned even when the navigator refuses, so the return value
    // tells which screen was asked for, not whether the launch took place. The state checked below
    // tells that.
    QCOMPARE(logic.launchQuiz(kind), screen);
    QVERIFY(Settings::quizViewActive());
    QCOMPARE(Settings::numberCorrectAnswers(), 7.0);
    QCOMPARE(Settings::numberWrongAnswers(), 3.0);
    QCOMPARE(QuizRun::started(), runs);
    // Whatever the refused attempt emitted is dropped, so the count of 1 below belongs to the
    // accepted launch alone.
    nav.clear();

    makeLive(logic.object());
    QCOMPARE(logic.launchQuiz(kind), screen);
    // Ends the change just begun and lets go of the logic object, which is a local and must not
    // stay the navigator's live screen.
    Navigator::instance()->reset();
    if (screen.isEmpty()) {
        QCOMPARE(nav.count(), 0);
        QVERIFY(Settings::quizViewActive());
        QCOMPARE(Settings::numberCorrectAnswers(), 7.0);
        QCOMPARE(QuizRun::started(), runs);
        return;
    }
    QCOMPARE(nav.count(), 1);
    // 400 is the fade of a launch; the moves between menus, tested further down, use 300.
    QCOMPARE(nav.at(0), (QVariantList{screen, 400}));
    QVERIFY(!Settings::quizViewActive());
    // The two flags go together: quizViewActive is cleared and needInit is set, so that the next
    // quiz screen sets itself up from the beginning instead of carrying on with the old run.
    QVERIFY(Settings::needInit());
    QCOMPARE(Settings::numberCorrectAnswers(), 0.0);
    QCOMPARE(Settings::numberWrongAnswers(), 0.0);
    QCOMPARE(Settings::activeSequenceArray.get(), flows.value(flow).get());
    QCOMPARE(QuizRun::started(), runs + 1);
    // On the tablet guidedQuizFlow is filled by the guided quiz alone and stays empty after the
    // other kinds.
    if (tablet) {
        if (kind == QLatin1String("GuidedQuiz"))
            QCOMPARE(Settings::guidedQuizFlow.get(), flows.value(flow).get());
        else
            QVERIFY(!Settings::guidedQuizFlow);
    }
    if (kind == QLatin1String("Training")) {
        QCOMPARE(Settings::activeSequenceName, QStringLiteral("guidedTrainingFlow"));
        QVERIFY(Settings::textVisible());
    }
}

void TestStartAndEndScreens::startScreenMenuAndSwipes_data()
{
    QTest::addColumn<QString>("action"); // "menu:<key>" or "swipe:<dx>"
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("exits");
    QTest::addRow("settings row") << "menu:settings" << "settingsPhone" << false;
    QTest::addRow("about row") << "menu:about" << "aboutPhone" << false;
    QTest::addRow("exit row") << "menu:exit" << "" << true;
    QTest::addRow("closed with nothing chosen") << "menu:" << "" << false;
    QTest::addRow("a key it does not know") << "menu:lessons" << "" << false;
    // Swiping right goes forward to the main menu. Its counterpart is the swipe to the left in
    // activityScreenActionsAndKeys_data(), which leads back; the opposite direction does nothing
    // on either screen.
    QTest::addRow("swipe right") << "swipe:1" << "quizSelectorPhone" << false;
    QTest::addRow("swipe left") << "swipe:-1" << "" << false;
    QTest::addRow("vertical swipe") << "swipe:0" << "" << false;
}

void TestStartAndEndScreens::startScreenMenuAndSwipes()
{
    QFETCH(QString, action);
    QFETCH(QString, screen);
    QFETCH(bool, exits);
    TestRuntime rt;
    // The fake takes the place of the general services and logs the calls made to them, so the
    // exit row can be checked by a log entry while the test process keeps running.
    FakeGeneral::Install general;
    StartScreenLogic logic;
    QSignalSpy nav(&logic, &StartScreenLogic::navigationRequested);
    // Takes what follows the first colon: "menu:exit" gives "exit", "swipe:-1" gives "-1", and
    // "menu:" gives the empty key of a menu closed without a choice.
    const QString arg = action.section(QLatin1Char(':'), 1);
    if (action.startsWith(QLatin1String("menu")))
        logic.menuChosen(arg);
    else
        logic.swiped(arg.toInt());
    QCOMPARE(nav.count(), screen.isEmpty() ? 0 : 1);
    if (!screen.isEmpty()) {
        QCOMPARE(nav.at(0).at(0).toString(), screen);
        QCOMPARE(nav.at(0).at(1).toInt(), 300);
    }
    QCOMPARE(general.log.callsOf(QStringLiteral("exitAirApplication")).size(), exits ? 1 : 0);
}

// "taken" is what keyDown() returns: true keeps the key from going further. It can be true in the
// key rows only, since the other actions do not go through keyDown().
void TestStartAndEndScreens::activityScreenActionsAndKeys_data()
{
    QTest::addColumn<QString>("ui");
    // Phone: "menu:<key>" or "swipe:<dx>"; tablet: "about", "settings" or
    // "exit" from its bar; both: "key:<code>".
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("exits");
    const QString back = "key:" + QString::number(Qt::Key_Back);
    const QString search = "key:" + QString::number(Qt::Key_Search);
    const QString menu = "key:" + QString::number(Qt::Key_Menu);
    QTest::addRow("phone: lessons row") << "phone" << "menu:lessons" << "startScreen" << false << false;
    QTest::addRow("phone: settings row") << "phone" << "menu:settings" << "settingsPhone" << false << false;
    QTest::addRow("phone: about row") << "phone" << "menu:about" << "aboutPhone" << false << false;
    QTest::addRow("phone: exit row") << "phone" << "menu:exit" << "" << false << true;
    QTest::addRow("phone: closed with nothing chosen") << "phone" << "menu:" << "" << false << false;
    QTest::addRow("phone: swipe left") << "phone" << "swipe:-1" << "startScreen" << false << false;
    QTest::addRow("phone: swipe right") << "phone" << "swipe:1" << "" << false << false;
    QTest::addRow("phone: BACK pushes the lessons") << "phone" << back << "startScreen" << true << false;
    QTest::addRow("tablet: about") << "tablet" << "about" << "aboutUsTablet" << false << false;
    QTest::addRow("tablet: settings") << "tablet" << "settings" << "settingsTablet" << false << false;
    QTest::addRow("tablet: exit") << "tablet" << "exit" << "" << false << true;
    // The tablet's start screen is the first screen, so BACK is taken without going anywhere; on
    // the phone the same key leads from the main menu to the lessons.
    QTest::addRow("tablet: BACK swallowed") << "tablet" << back << "" << true << false;
    for (const char* name : {"phone", "tablet"}) {
        const QString ui = QString::fromLatin1(name);
        QTest::addRow("%s: SEARCH swallowed", name) << ui << search << "" << true << false;
        // MENU is reported as not taken, which leaves the key to whoever handles it next, while
        // SEARCH is taken and has no effect.
        QTest::addRow("%s: MENU left alone", name) << ui << menu << "" << false << false;
    }
}

void TestStartAndEndScreens::activityScreenActionsAndKeys()
{
    QFETCH(QString, ui);
    QFETCH(QString, action);
    QFETCH(QString, screen);
    QFETCH(bool, taken);
    QFETCH(bool, exits);
    TestRuntime rt;
    FakeGeneral::Install general;
    ActivityScreen logic(ui);
    QSignalSpy nav(logic.object(), SIGNAL(navigationRequested(QString,int)));
    QVERIFY(nav.isValid());
    const QString arg = action.section(QLatin1Char(':'), 1);
    bool took = false;
    // The menu and swipe branches use the phone pointer and the last three the tablet pointer
    // without testing them. A table row must therefore pair each action with the interface that
    // has it.
    if (action.startsWith(QLatin1String("key:")))
        took = logic.keyDown(arg.toInt());
    else if (action.startsWith(QLatin1String("menu:")))
        logic.phone->menuChosen(arg);
    else if (action.startsWith(QLatin1String("swipe:")))
        logic.phone->swiped(arg.toInt());
    else if (action == QLatin1String("about"))
        logic.tablet->openAbout();
    else if (action == QLatin1String("settings"))
        logic.tablet->openSettings();
    else if (action == QLatin1String("exit"))
        logic.tablet->exitApplication();
    else
        QFAIL(qPrintable(action));
    QCOMPARE(took, taken);
    QCOMPARE(nav.count(), screen.isEmpty() ? 0 : 1);
    if (!screen.isEmpty())
        QCOMPARE(nav.at(0), (QVariantList{screen, 300}));
    QCOMPARE(general.log.callsOf(QStringLiteral("exitAirApplication")).size(), exits ? 1 : 0);
}

// The score is the share of right answers: 5 of 5 gives 100, and 3 of 4 gives 75.
void TestStartAndEndScreens::endOfQuizCountsEachRunOnce_data()
{
    QTest::addColumn<QString>("ui");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<double>("score");
    QTest::addRow("phone") << "phone" << "PQuiz" << "pickerQuizPhone" << 5 << 0 << 100.0;
    QTest::addRow("tablet") << "tablet" << "GuidedQuiz" << "pickerQuizTablet" << 3 << 1 << 75.0;
}

// An end screen can be created several times for one run, by a second init() or by coming back to
// it. The run must enter the statistics once, and only a newly started run may be counted again.
void TestStartAndEndScreens::endOfQuizCountsEachRunOnce()
{
    QFETCH(QString, ui);
    QFETCH(QString, kind);
    QFETCH(QString, screen);
    QFETCH(int, correct);
    QFETCH(int, wrong);
    QFETCH(double, score);
    const bool tablet = isTablet(ui);
    TestRuntime rt;
    // Installed for the tablet only, but declared at this level so that it lives to the end of the
    // function, where its log is read.
    std::optional<FakeGeneral::Install> general;
    if (tablet)
        general.emplace();
    Settings::setCurrentLesson(4);
    const auto runsOf4 = [] { return Settings::numberRuns()->at(4).toDouble(); };

    // The run is started before the answers are set, since starting one zeroes the counters.
    QCOMPARE(QuizLauncher::prepare(kind, uiKind(ui)), screen);
    Settings::setNumberCorrectAnswers(correct);
    Settings::setNumberWrongAnswers(wrong);
    if (tablet)
        Settings::playAudio = false; // the run's last step played no sound
    {
        auto first = endOfQuizLogic(ui);
        first->init();
        first->init(); // a second creation step of the same screen
        QVERIFY(first->counted());
        QCOMPARE(first->score(), score);
        if (tablet) {
            // The tablet leaves the sounds off until a mistake is tapped.
            QVERIFY(!Settings::playAudio);
            QVERIFY(Settings::textVisible());
            QVERIFY(!Settings::loudspeakerVisible());
            // A tap on the empty list plays nothing and turns nothing on.
            first->playAudio(0);
            first->playAudio(-1);
            QVERIFY(!Settings::playAudio);
        }
    }
    QCOMPARE(runsOf4(), 1.0);
    QCOMPARE(Settings::latestScore()->at(4).toDouble(), score);
    // The count is written to the store at the same time, so it survives if the application ends
    // while the end screen is showing.
    QCOMPARE(SettingsStore().read(QStringLiteral("numberRuns")).value_or(QVariant()).toList().value(4).toDouble(), 1.0);

    if (tablet) {
        // The same run's end screen made again, on either interface.
        EndOfQuizTabletLogic again;
        again.init();
        EndOfQuizLogic phone;
        phone.init();
        QVERIFY(!again.counted() && !phone.counted());
        QCOMPARE(runsOf4(), 1.0);

        // Repeat at once: the next end screen counts the new run.
        makeLive(&again);
        // The repeat comes from a screen that did not count its run itself. What decides is the
        // number of the run, so the next end screen counts all the same.
        again.repeatQuiz();
        Navigator::instance()->reset();
        EndOfQuizTabletLogic next;
        next.init();
        QVERIFY(next.counted());
        QCOMPARE(runsOf4(), 2.0);
        // The repeated run has no answers. 0 right of 0 is stored as NaN and replaces the 75 of
        // the run before it.
        QVERIFY(std::isnan(Settings::latestScore()->at(4).toDouble()));
        // The taps on the empty list above must not have asked for a sound, not even for one that
        // would then fail to play.
        QVERIFY(general->log.callsOf(QStringLiteral("decrSoundAsset")).isEmpty());
        return;
    }

    // The same run's end screen made again, or reached once more.
    for (int i = 0; i < 2; ++i) {
        EndOfQuizLogic again;
        again.init();
        QVERIFY(!again.counted());
    }
    QCOMPARE(runsOf4(), 1.0);

    // A run without any answer: counted, with no score.
    EndOfQuizLogic repeat;
    // Made for the old run and therefore not counted; it is needed only to start the next run from
    // a live end screen.
    repeat.init();
    makeLive(&repeat);
    repeat.repeatQuiz();
    Navigator::instance()->reset();
    {
        EndOfQuizLogic next;
        next.init();
        QVERIFY(next.counted());
        QVERIFY(std::isnan(next.score()));
    }
    QCOMPARE(runsOf4(), 2.0);
    QVERIFY(std::isnan(Settings::latestScore()->at(4).toDouble()));
    // Compares the first 16 characters only, up to the word before the number of days. The end
    // screen stamped this run itself, so its age measured from kNow is not fixed.
    QCOMPARE(LessonListModel::statisticsLine(4, kNow.addDays(1), QStringLiteral("en")).left(16),
             QStringLiteral("runs: 2, latest "));
    // The creation shows the label's text, hides the loudspeaker, lets sounds play.
    QVERIFY(Settings::textVisible());
    QVERIFY(!Settings::loudspeakerVisible());
    QVERIFY(Settings::playAudio);
}

void TestStartAndEndScreens::endOfQuizRepeatAndBack_data()
{
    QTest::addColumn<QString>("ui");
    QTest::addColumn<QString>("backTo");
    QTest::addColumn<QString>("quizScreen");
    QTest::addRow("phone") << "phone" << "quizSelectorPhone" << "pickerQuizPhone";
    QTest::addRow("tablet") << "tablet" << "startScreenTablet" << "pickerQuizTablet";
}

void TestStartAndEndScreens::endOfQuizRepeatAndBack()
{
    QFETCH(QString, ui);
    QFETCH(QString, backTo);
    QFETCH(QString, quizScreen);
    const bool tablet = isTablet(ui);
    TestRuntime rt;
    Settings::setCurrentLesson(3);
    QuizLauncher::prepare(QStringLiteral("TRQuiz"), uiKind(ui));
    Settings::setNumberCorrectAnswers(4);
    Settings::setNumberWrongAnswers(2);
    Settings::setQuizViewActive(true);
    if (tablet)
        Settings::setDeviceType(QStringLiteral("iphone4"));
    auto logic = endOfQuizLogic(ui);
    logic->init();
    if (tablet) {
        // The row font is 34 at scale 1. At 1.27 it would be 43.18, and the whole number 43 is
        // expected.
        QCOMPARE(logic->rowFontSize(), 34);
        Settings::setScalingFactiorUI(1.27);
        QCOMPARE(logic->rowFontSize(), 43);
    }

    QSignalSpy nav(logic.get(), &EndOfQuizLogic::navigationRequested);
    QVERIFY(logic->keyDown(Qt::Key_Search));
    QVERIFY(!logic->keyDown(Qt::Key_Menu));
    QCOMPARE(nav.count(), 0);
    // BACK and the back button must do the same, so both are used and two identical requests are
    // expected.
    QVERIFY(logic->keyDown(Qt::Key_Back));
    logic->backMainMenu();
    QCOMPARE(nav.count(), 2);
    for (const auto& call : nav)
        QCOMPARE(call, (QVariantList{backTo, 300}));
    QCOMPARE(Settings::numberCorrectAnswers(), 4.0); // back resets nothing

    // Repeat while the navigator refuses (the end screen still coming in):
    // the finished run's counters and flags stay.
    nav.clear();
    const quint64 runs = QuizRun::started();
    makeLive(logic.get());
    Navigator::instance()->setBusy(true);
    logic->repeatQuiz();
    QVERIFY(Settings::quizViewActive());
    QCOMPARE(Settings::numberCorrectAnswers(), 4.0);
    QCOMPARE(Settings::numberWrongAnswers(), 2.0);
    QCOMPARE(Settings::activeSequenceArray.get(), Settings::TRQuizFlow().get());
    QCOMPARE(QuizRun::started(), runs);
    if (tablet) {
        // Nor does the refused repeat change the way back's fade.
        logic->backMainMenu();
        QCOMPARE(nav.last(), (QVariantList{backTo, 300}));
    }

    nav.clear();
    makeLive(logic.get());
    logic->repeatQuiz();
    Navigator::instance()->reset();
    QCOMPARE(QuizRun::started(), runs + 1);
    QCOMPARE(nav.count(), 1);
    // The repeat counts as a launch and has its fade of 400, unlike the 300 of the way back.
    QCOMPARE(nav.at(0), (QVariantList{quizScreen, 400}));
    QVERIFY(!Settings::quizViewActive());
    QVERIFY(Settings::needInit());
    QCOMPARE(Settings::numberCorrectAnswers(), 0.0);
    QCOMPARE(Settings::numberWrongAnswers(), 0.0);
    // The picture quiz whatever the finished run was, and no device variant.
    QCOMPARE(Settings::activeSequenceArray.get(), Settings::PPQuizFlow().get());
    // Repeating resets the run but keeps the lesson, so the next result is added to the same
    // entry.
    QCOMPARE(Settings::currentLesson(), 3);
    if (tablet) {
        // Back after a repeat keeps the launch fade.
        logic->backMainMenu();
        QCOMPARE(nav.last(), (QVariantList{backTo, 400}));
    }
}

void TestStartAndEndScreens::mistakesTaps_data()
{
    QTest::addColumn<QString>("handedOver"); // "records", "maps", "nothing"
    QTest::addColumn<QList<int>>("taps");
    QTest::addColumn<QStringList>("played");
    QTest::addRow("each row plays its own sound") << "records" << QList<int>{1, 0, 1}
                                                  << QStringList{"tha-b", "tha-a", "tha-b"};
    QTest::addRow("a missed item twice plays the same") << "records" << QList<int>{2, 0}
                                                        << QStringList{"tha-a", "tha-a"};
    QTest::addRow("no row selected") << "records" << QList<int>{-1, 3, 99} << QStringList{};
    QTest::addRow("record maps as view data") << "maps" << QList<int>{1} << QStringList{"tha-b"};
    QTest::addRow("from the settings when no view data") << "nothing" << QList<int>{0} << QStringList{"tha-a"};
}

// The list is a, b, a: one item missed twice has two rows with the same sound. The data can arrive
// as typed records, as maps or not at all, in which case the list in Settings is used, and the
// taps must behave alike.
void TestStartAndEndScreens::mistakesTaps()
{
    QFETCH(QString, handedOver);
    QFETCH(QList<int>, taps);
    QFETCH(QStringList, played);
    TestRuntime rt;
    FakeGeneral::Install general;
    ContentItem a = item("1", "1", "a");
    a.audio_url = QStringLiteral("tha-a.mp3");
    // Recorded before the learner switched to German.
    ContentItem b = item("1", "2", "b");
    b.audio_url = QStringLiteral("tha-b.mp3");
    b.nativeCode = QStringLiteral("de");
    b.text_native = QStringLiteral("Hund");
    const auto list = std::make_shared<const QList<ContentItem>>(QList<ContentItem>{a, b, a});
    Settings::mistakesList = list;
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::playAudio = false; // the run's last step played no sound

    EndOfQuizLogic logic;
    if (handedOver == QLatin1String("records")) {
        logic.setViewData(QVariant::fromValue(ItemList(list)));
    } else if (handedOver == QLatin1String("maps")) {
        QVariantList maps;
        for (const ContentItem& c : *list)
            maps << c.toVariantMap();
        logic.setViewData(maps);
    }
    logic.init();
    QCOMPARE(logic.mistakes()->count(), 3);
    // Row 1 keeps the German text of its record although the native language is now English; row 5
    // does not exist and reads as empty.
    QCOMPARE(logic.list_labelFunc2(1), QStringLiteral("Hund"));
    QCOMPARE(logic.list_labelFunc2(5), QString());
    // Switched off again because init() on the phone allows sounds. Only then does the last check
    // show what the taps themselves have turned on.
    Settings::playAudio = false;

    for (int row : taps)
        logic.playAudio(row);
    QStringList asked;
    // The log holds full paths, and completeBaseName() strips the directory and the last
    // extension, so a path ending in "tha-b.qva" is compared as "tha-b". The items name .mp3 files
    // while .qva files are requested, which the next loop checks.
    for (const QString& path : general.log.callsOf(QStringLiteral("decrSoundAsset")))
        asked << QFileInfo(path).completeBaseName();
    QCOMPARE(asked, played);
    for (const QString& path : general.log.callsOf(QStringLiteral("decrSoundAsset")))
        QVERIFY2(path.endsWith(QLatin1String(".qva")), qPrintable(path));
    // Only a tap that finds a row turns the sounds on; the taps on -1, 3 and 99 leave them off.
    QCOMPARE(Settings::playAudio, !played.isEmpty());
}

// A mistake shows the translation it was asked with, whatever native
// language is set when the end screen is made or while it is shown.
void TestStartAndEndScreens::mistakesKeepRecordedTranslation_data()
{
    QTest::addColumn<QVariant>("handedOver");
    ContentItem b = item("1", "2", "b");
    b.nativeCode = QStringLiteral("de");
    b.text_native = QStringLiteral("Hund");
    const auto list = std::make_shared<const QList<ContentItem>>(QList<ContentItem>{b});
    QTest::addRow("records") << QVariant::fromValue(ItemList(list));
    QTest::addRow("record maps as the quiz hands them over") << QVariant(QVariantList{b.toVariantMap()});
    // This map does not name its language. It has to be read from the field itself: text_de
    // supplies both the code "de" and the text "Hund".
    QTest::addRow("map with only its own translation field")
        << QVariant(QVariantList{QVariantMap{{"id", "2"}, {"text_target_0", "b"}, {"text_de", "Hund"}}});
    QTest::addRow("map naming its code")
        << QVariant(QVariantList{QVariantMap{{"id", "2"}, {"nativeCode", "de"}, {"text_native", "Hund"}}});
    // An invalid QVariant stands for a screen opened without view data; the test then does not
    // call setViewData() at all.
    QTest::addRow("from the settings when no view data") << QVariant();
}

void TestStartAndEndScreens::mistakesKeepRecordedTranslation()
{
    QFETCH(QVariant, handedOver);
    TestRuntime rt;
    ContentItem b = item("1", "2", "b");
    b.nativeCode = QStringLiteral("de");
    b.text_native = QStringLiteral("Hund");
    Settings::mistakesList = std::make_shared<const QList<ContentItem>>(QList<ContentItem>{b});
    // Switched to English after the mistake was recorded in German.
    Settings::setNativeISO(QStringLiteral("en"));

    EndOfQuizLogic logic;
    if (handedOver.isValid())
        logic.setViewData(handedOver);
    logic.init();
    QCOMPARE(logic.mistakes()->count(), 1);
    QCOMPARE(logic.mistakes()->at(0)->nativeCode, QStringLiteral("de"));
    QCOMPARE(logic.list_labelFunc2(0), QStringLiteral("Hund"));
    // The language changes while the screen is showing, and to one for which the record has no
    // text. The row's function and the model's role must both keep the recorded word.
    Settings::setNativeISO(QStringLiteral("fr"));
    QCOMPARE(logic.list_labelFunc2(0), QStringLiteral("Hund"));
    const QModelIndex first = logic.mistakes()->index(0);
    QCOMPARE(logic.mistakes()->data(first, MistakesModel::LabelRole).toString(), QStringLiteral("Hund"));
    Settings::mistakesList = {};
}

void TestStartAndEndScreens::sceneLessonTapReachesMainMenu()
{
    // Made before the scene so that warnings given while the QML is loading are caught too. The
    // check at the end fails on a single one, for example from a binding that reads a null object
    // during a screen change.
    QmlWarnings warnings;
    Scene s;
    QVERIFY(s.live());
    QCOMPARE(s.live()->objectName(), QStringLiteral("startScreen"));
    auto* list = s.find(QStringLiteral("lessonList"));
    QVERIFY(list);
    QTRY_VERIFY(list->property("count").toInt() >= 3);
    QQuickItem* row = nullptr;
    // Rows are created by the list view some time after the count is known, so the lookup is
    // repeated until the row exists.
    QTRY_VERIFY((row = s.find(QStringLiteral("lessonRow_2"))) != nullptr);
    QVERIFY(s.tap(row));
    QTRY_COMPARE(s.nav()->currentScreen(), QStringLiteral("quizSelectorPhone"));
    s.settle();
    QCOMPARE(Settings::currentLesson(), 3);
    QCOMPARE(s.live()->objectName(), QStringLiteral("quizSelectorPhone"));
    auto* name = s.find(QStringLiteral("lessonNameLabel"));
    QVERIFY(name);
    QVERIFY(!name->property("text").toString().isEmpty());

    // An activity from the menu: its first screen with the launch fade.
    s.shown->clear();
    QVERIFY(s.tap(s.find(QStringLiteral("pictureQuizButton"))));
    QTRY_COMPARE(s.nav()->currentScreen(), QStringLiteral("pickerQuizPhone"));
    // Read after the change has been seen, from the last request: the start of a quiz uses the
    // launch fade, also when it comes from a tap.
    QCOMPARE(s.shown->last().at(3).toInt(), 400);
    QCOMPARE(Settings::activeSequenceArray.get(), Settings::PPQuizFlow().get());
    QVERIFY2(warnings.seen.isEmpty(), qPrintable(warnings.seen.join('\n')));
}

void TestStartAndEndScreens::sceneActionMenu()
{
    QmlWarnings warnings;
    Scene s;
    auto* button = s.find(QStringLiteral("actionBarButton"));
    QVERIFY(button);
    auto* callout = button->property("callout").value<QObject*>();
    QVERIFY(callout);
    QVERIFY(s.tap(button));
    // Waits for the end of the opening animation; a click outside while the menu is still opening
    // would not test the closing of an open one.
    QTRY_VERIFY(callout->property("opened").toBool());
    // Closed by a tap outside it: nothing happens.
    QTest::mouseClick(s.window, Qt::LeftButton, {}, s.windowPoint(QPointF(240, 700)));
    // "visible" turns false only when the closing has finished, later than "opened". Tapping the
    // button before that would meet a menu that is still closing.
    QTRY_VERIFY(!callout->property("visible").toBool());
    s.settle();
    QCOMPARE(s.nav()->currentScreen(), QStringLiteral("startScreen"));

    QVERIFY(s.tap(button));
    QTRY_VERIFY(callout->property("opened").toBool());
    QQuickItem* about = nullptr;
    QTRY_VERIFY((about = s.findInWindow(QStringLiteral("actionMenuRow_about")))
                != nullptr);
    QVERIFY(s.tap(about));
    QTRY_COMPARE(s.nav()->currentScreen(), QStringLiteral("aboutPhone"));
    QVERIFY2(warnings.seen.isEmpty(), qPrintable(warnings.seen.join('\n')));
}

void TestStartAndEndScreens::sceneStartScreenAfterQuizBack()
{
    QmlWarnings warnings;
    Scene s;
    QVERIFY(s.go(QStringLiteral("pickerQuizPhone")));
    Settings::setQuizViewActive(true); // the quiz wired its run and was left by BACK
    // Sent through the platform, the way the device delivers it, so the key passes the
    // application's own handling before it reaches the screen.
    s.rt.platform.pressKey(IPlatform::Key::Back);
    s.settle();
    QCOMPARE(s.nav()->currentScreen(), QStringLiteral("startScreen"));
    // The start screen made anew is whole: its rows are there and take taps.
    QQuickItem* row = nullptr;
    QTRY_VERIFY((row = s.find(QStringLiteral("lessonRow_0"))) != nullptr);
    QVERIFY(row->isVisible() && row->height() > 0);
    QVERIFY(s.tap(row));
    QTRY_COMPARE(s.nav()->currentScreen(), QStringLiteral("quizSelectorPhone"));
    s.settle();
    QVERIFY(s.tap(s.find(QStringLiteral("guidedQuizButton"))));
    QTRY_COMPARE(s.nav()->currentScreen(), QStringLiteral("pickerQuizPhone"));
    QVERIFY(!Settings::quizViewActive()); // the next quiz screen wires afresh
    QVERIFY2(warnings.seen.isEmpty(), qPrintable(warnings.seen.join('\n')));
}

void TestStartAndEndScreens::sceneLessonTapAndLaunch()
{
    QmlWarnings warnings;
    Scene s(UiKind::Tablet);
    QVERIFY(s.live());
    QCOMPARE(s.live()->objectName(), QStringLiteral("startScreenTablet"));
    QVERIFY(s.find(QStringLiteral("startCanvas")));
    auto* group = s.find(QStringLiteral("QuizSelector"));
    QVERIFY(group);
    // The list shows the current lesson selected: its activities are ready
    // and the line above them names it rather than asking for a lesson.
    QTRY_VERIFY(group->isEnabled());
    // Row 0 is lesson 1, the value set by resetState(). A list that shows a selected lesson is
    // enough to enable the buttons, without a tap.
    QVERIFY(s.find(QStringLiteral("chosenLessonLabel"))->property("text").toString().startsWith(QLatin1String("Lesson 1: ")));

    // BACK and SEARCH stay on the screen.
    s.rt.platform.pressKey(IPlatform::Key::Back);
    s.rt.platform.pressKey(IPlatform::Key::Search);
    s.settle();
    QCOMPARE(s.nav()->currentScreen(), QStringLiteral("startScreenTablet"));

    QQuickItem* row = nullptr;
    QTRY_VERIFY((row = s.find(QStringLiteral("lessonRow_2"))) != nullptr);
    QVERIFY(s.tap(row));
    // Checked without waiting, because choosing a lesson is finished by the time the tap returns;
    // only the bindings on the screen may follow later.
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
    // The group is looked up again, since the item found earlier belonged to the start screen that
    // was destroyed on the way to the about screen.
    QTRY_VERIFY((group = s.find(QStringLiteral("QuizSelector"))) && group->isEnabled());
    QVERIFY(s.find(QStringLiteral("chosenLessonLabel"))->property("text").toString().startsWith(QLatin1String("Lesson 3: ")));

    // Style 1 asks for pictures only. It is set after the screen was made, so the launch must read
    // the setting at the moment of the tap.
    Settings::setPreferredGQ(1);
    s.shown->clear();
    QVERIFY(s.tap(s.find(QStringLiteral("guidedQuizButton"))));
    QTRY_COMPARE(s.nav()->currentScreen(), QStringLiteral("pickerQuizTablet"));
    QCOMPARE(s.shown->last().at(3).toInt(), 400);
    QCOMPARE(Settings::activeSequenceArray.get(), Settings::guidedQuizFlowOnlyImmersion().get());
    QCOMPARE(Settings::guidedQuizFlow.get(), Settings::guidedQuizFlowOnlyImmersion().get());
    QVERIFY2(warnings.seen.isEmpty(), qPrintable(warnings.seen.join('\n')));
}

void TestStartAndEndScreens::sceneStartCanvasOnReturn()
{
    QmlWarnings warnings;
    Scene s(UiKind::Tablet);
    // With grammar off, training opens the slideshow whatever notes the course contains.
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
    // Uses findChild(), which also returns hidden items, so that a canvas that exists but stays
    // invisible fails on the next check and is not taken for a missing one.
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

void TestStartAndEndScreens::sceneEndOfQuiz_data()
{
    QTest::addColumn<QString>("ui");
    QTest::addColumn<QString>("endScreen");
    QTest::addColumn<QString>("quizScreen");
    // Where a tap that chooses no row lands, from the list's bottom edge: just
    // below the phone's list; inside the tablet's list, below its rows.
    QTest::addColumn<double>("belowList");
    QTest::addRow("phone") << "phone" << "endOfQuizPhone" << "pickerQuizPhone" << 4.0;
    QTest::addRow("tablet") << "tablet" << "endOfQuizTablet" << "pickerQuizTablet" << -4.0;
}

// Plays the end of a run without a real quiz screen: the run is started, the answers and mistakes
// are written into Settings, and the end screen is opened with the mistakes as its data. It then
// goes through rows, layout and repeat.
void TestStartAndEndScreens::sceneEndOfQuiz()
{
    QFETCH(QString, ui);
    QFETCH(QString, endScreen);
    QFETCH(QString, quizScreen);
    QFETCH(double, belowList);
    const bool tablet = isTablet(ui);
    QmlWarnings warnings;
    Scene s(uiKind(ui));
    Settings::setCurrentLesson(2);
    if (tablet) {
        QuizLauncher::prepare(QStringLiteral("PQuiz"), UiKind::Tablet);
    } else {
        QVERIFY(s.go(QStringLiteral("quizSelectorPhone")));
        QVERIFY(s.tap(s.find(QStringLiteral("pictureQuizButton"))));
        QCOMPARE(s.nav()->currentScreen(), quizScreen);
    }
    // What the quiz screen does on "quizComplete".
    QList<ContentItem> wrong = *SceneRig::someMistakes(2);
    QCOMPARE(wrong.size(), 2);
    if (tablet) {
        // The second mistake was recorded in German before a change of native language.
        wrong[1].nativeCode = QStringLiteral("de");
        wrong[1].text_native = QStringLiteral("Hund");
    }
    Settings::mistakesList = std::make_shared<const QList<ContentItem>>(wrong);
    Settings::setNumberCorrectAnswers(8);
    Settings::setNumberWrongAnswers(2);
    if (tablet)
        Settings::playAudio = false;
    // The count is taken relative to its value before, so the test does not depend on lesson 2
    // having no runs yet.
    const double before = Settings::numberRuns()->at(2).toDouble();
    QVERIFY(s.go(endScreen, QVariant::fromValue(Settings::mistakesList)));
    QCOMPARE(s.live()->objectName(), endScreen);
    QCOMPARE(Settings::numberRuns()->at(2).toDouble(), before + 1);
    // 8 right of 10 answers.
    QCOMPARE(Settings::latestScore()->at(2).toDouble(), 80.0);

    QQuickItem* result = nullptr;
    QQuickItem* mistakes = nullptr;
    QQuickItem* panels = nullptr;
    if (tablet) {
        QVERIFY(!Settings::playAudio);
        // The two panels: side by side in landscape, stacked at 90 % in portrait.
        result = s.find(QStringLiteral("resultPanel"));
        mistakes = s.find(QStringLiteral("mistakesPanel"));
        panels = s.find(QStringLiteral("panels"));
        QVERIFY(result && mistakes && panels);
        QVERIFY(qAbs(result->y() - mistakes->y()) < 1);
        QVERIFY(mistakes->x() >= result->x() + result->width());
        // Side by side, each panel gets half of what is left after the gap: the container's width
        // minus one margin, divided by 2. Two pixels of tolerance allow for rounding.
        QVERIFY(qAbs(result->width() - (panels->width() - s.live()->property("margin").toReal()) / 2) < 2);

        auto* label = SceneRig::findVisible(s.find(QStringLiteral("mistakeRow_1")), QStringLiteral("mistakeLabel"));
        QVERIFY(label);
        QCOMPARE(label->property("text").toString(), QStringLiteral("Hund"));
        QCOMPARE(label->property("font").value<QFont>().pixelSize(), 34);
    }

    auto* row = s.find(QStringLiteral("mistakeRow_1"));
    QVERIFY(row);
    // The fake sound output keeps everything it was given, so one tap must add exactly one entry,
    // and a tap beside the rows none.
    const int heard = int(s.rt.sound.history.size());
    QVERIFY(s.tap(row));
    QCOMPARE(int(s.rt.sound.history.size()), heard + 1);
    if (tablet)
        QVERIFY(Settings::playAudio);
    else
        QVERIFY(s.rt.sound.currentPath().size() > 0);
    // A tap beside the rows selects none and plays nothing.
    auto* list = s.find(QStringLiteral("mistakeL"));
    // The point is converted to scene coordinates from the list's own. With 4 it lies just below
    // the phone's list; with -4 it is still inside the tablet's list, where the empty part below
    // the rows takes the tap.
    const QPointF below = list->mapToScene(QPointF(list->width() / 2, list->height() + belowList));
    QTest::mouseClick(s.window, Qt::LeftButton, {}, s.windowPoint(below));
    s.settle();
    QCOMPARE(int(s.rt.sound.history.size()), heard + 1);

    if (tablet) {
        // Swaps width and height to turn the window to portrait; the same call at the end of this
        // block turns it back for the steps that follow.
        QVERIFY(s.resize(QSize(s.window->height(), s.window->width())));
        QTRY_VERIFY(mistakes->y() >= result->y() + result->height());
        QVERIFY(qAbs(result->width() - panels->width() * 0.9) < 2);
        QVERIFY(qAbs(mistakes->x() - result->x()) < 1);
        QVERIFY(s.resize(QSize(s.window->height(), s.window->width())));
    } else {
        // Made again (back from a screen above it): the run stays counted once.
        QVERIFY(s.go(QStringLiteral("settingsPhone")));
        QVERIFY(s.nav()->popView(s.live()));
        s.settle();
        QCOMPARE(s.live()->objectName(), endScreen);
        QCOMPARE(Settings::numberRuns()->at(2).toDouble(), before + 1);
    }

    s.shown->clear();
    QVERIFY(s.tap(s.find(QStringLiteral("repeatButton"))));
    QCOMPARE(s.nav()->currentScreen(), quizScreen);
    // The repeat button uses the launch fade in the full application as well.
    QCOMPARE(s.shown->last().at(3).toInt(), 400);
    QCOMPARE(Settings::numberCorrectAnswers(), 0.0);
    if (tablet) {
        QCOMPARE(Settings::activeSequenceArray.get(), Settings::PPQuizFlow().get());

        // A second run's end screen, left by its back button.
        Settings::mistakesList = std::make_shared<const QList<ContentItem>>();
        QVERIFY(s.go(endScreen, QVariant::fromValue(Settings::mistakesList)));
        // The repeat started a second run, so its end screen is counted although it belongs to the
        // same lesson: before + 2.
        QCOMPARE(Settings::numberRuns()->at(2).toDouble(), before + 2);
        QVERIFY(s.find(QStringLiteral("noMistakesLabel")));
        QVERIFY(s.tap(s.find(QStringLiteral("backButton"))));
        QCOMPARE(s.nav()->currentScreen(), QStringLiteral("startScreenTablet"));
    }
    QVERIFY2(warnings.seen.isEmpty(), qPrintable(warnings.seen.join('\n')));
}

void TestStartAndEndScreens::sceneBackgrounds_data()
{
    QTest::addColumn<QString>("ui");
    QTest::addColumn<QString>("screen"); // "": the screen the scene starts on
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("corner");
    QTest::addRow("phone: start screen, portrait") << "phone" << "startScreen" << QSize(480, 800) << "backgroundPhone";
    QTest::addRow("phone: start screen, landscape") << "phone" << "startScreen" << QSize(800, 480)
                                                    << "backgroundPhone";
    QTest::addRow("phone: main menu, portrait") << "phone" << "quizSelectorPhone" << QSize(480, 800)
                                                << "backgroundPhone";
    QTest::addRow("phone: main menu, landscape") << "phone" << "quizSelectorPhone" << QSize(800, 480)
                                                 << "backgroundPhone";
    QTest::addRow("tablet: landscape") << "tablet" << "" << QSize(1280, 800) << "backgroundTablet";
    QTest::addRow("tablet: portrait") << "tablet" << "" << QSize(800, 1280) << "backgroundTablet";
}

// The screen on the style's blue; the faded picture in a white container
// near the lower right corner, not over the whole screen. On the phone the
// container sits in the corner itself.
void TestStartAndEndScreens::sceneBackgrounds()
{
    QFETCH(QString, ui);
    QFETCH(QString, screen);
    QFETCH(QSize, size);
    QFETCH(QString, corner);
    const bool tablet = isTablet(ui);
    Scene s(uiKind(ui));
    QVERIFY(s.resize(size));
    if (!screen.isEmpty())
        QVERIFY(s.go(screen));
    QQuickItem* sheet = s.find(QStringLiteral("screenBackground"));
    QVERIFY(sheet);
    QCOMPARE(sheet->property("color").value<QColor>(), QColor(0x3B8CB6));
    // Rectangles are compared in scene coordinates, because the items have different parents and
    // their own x and y cannot be compared.
    const QRectF page = s.live()->mapRectToScene(QRectF(QPointF(0, 0), s.live()->size()));
    if (!tablet) {
        const QRectF content = sheet->mapRectToScene(QRectF(QPointF(0, 0), sheet->size()));
        QVERIFY(content.width() >= page.width() - 1 && content.bottom() >= page.bottom() - 1);
    }

    QQuickItem* container = s.find(corner);
    QVERIFY(container);
    QCOMPARE(container->property("color").value<QColor>(), QColor(Qt::white));
    const QRectF r = container->mapRectToScene(QRectF(QPointF(0, 0), container->size()));
    // The right edge must meet the page's on both interfaces; the bottom edge is checked for the
    // phone only, since on the tablet the container is merely near the corner.
    QVERIFY(qAbs(r.right() - page.right()) < 1);
    if (!tablet)
        QVERIFY(qAbs(r.bottom() - page.bottom()) < 1);
    QVERIFY(r.width() < page.width() && r.height() < page.height());
    if (!tablet) {
        QQuickItem* picture = s.find(QStringLiteral("backgroundPicture"));
        QVERIFY(picture);
        QCOMPARE(picture->opacity(), 0.4);
    }
}

void TestStartAndEndScreens::screenshots_data()
{
    QTest::addColumn<QString>("ui");
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("ios");
    QTest::addRow("phone: android look") << "phone" << "phone" << false;
    QTest::addRow("phone: ios look") << "phone" << "phone" << true;
    QTest::addRow("tablet: tablet, android look") << "tablet" << "tablet" << false;
    QTest::addRow("tablet: tablet, ios look") << "tablet" << "tablet" << true;
    QTest::addRow("tablet: small tablet") << "tablet" << "small-tablet" << false;
}

// Takes each picture from a screen made anew for its orientation and look. The checks here are
// few: the screens must open, take their taps and give no QML warnings.
void TestStartAndEndScreens::screenshots()
{
    QFETCH(QString, ui);
    QFETCH(QString, device);
    QFETCH(bool, ios);
    const bool tablet = isTablet(ui);
    QmlWarnings warnings;
    const bool small = device == QLatin1String("small-tablet");
    const QSize resolution = !tablet ? QSize(480, 800) : small ? QSize(1024, 600) : QSize(1280, 800);
    Scene s(uiKind(ui), resolution, small ? 170 : 160);
    // Set once the scene stands, so the first screen may still have the other look. The loop opens
    // each screen again before its picture is taken.
    Settings::setIsIOS(ios);
    const QString look = ios ? QStringLiteral("ios") : QStringLiteral("android");
    const QString tag = tablet ? device + QLatin1Char('-') + look : look;
    // Some history, so that the rows show their statistics.
    const QDateTime now = QDateTime::currentDateTime();
    // Replaces the fixed clock by the present time, held still by capturing it by value. The dates
    // below are counted from the same moment, so the rows read the same on any day.
    LessonListModel::setClock([now] { return now; });
    auto runs = Settings::makeZeros(), scores = Settings::makeZeros(), dates = Settings::makeZeros();
    (*runs)[1] = 3.0; (*scores)[1] = 95.0; (*dates)[1] = now.addDays(-2);
    (*runs)[2] = 1.0; (*scores)[2] = 60.0; (*dates)[2] = now.addSecs(-3600);
    // Lesson 1 has 95% two days ago and appears as correct; lesson 2 has 60% one hour ago and
    // appears as in progress, "0 days ago". The rows after them stay without a line.
    Settings::setNumberRuns(runs);
    Settings::setLatestScore(scores);
    Settings::setLatestDate(dates);
    Settings::setCurrentLesson(2);

    // The window's size in each orientation; the tablet's shots are scaled to
    // the device's resolution, and the small tablet has no portrait.
    QList<std::tuple<QString, QSize, QSize>> sizes;
    if (tablet) {
        // The window may be smaller than the device it represents, so its real size is read here
        // and the device's resolution is used only for scaling the picture.
        const QSize landscapeWindow = s.window->size();
        sizes << std::make_tuple(QStringLiteral("landscape"), landscapeWindow, resolution);
        if (!small)
            sizes << std::make_tuple(QStringLiteral("portrait"), landscapeWindow.transposed(), resolution.transposed());
    } else {
        sizes << std::make_tuple(QStringLiteral("portrait"), QSize(480, 800), QSize())
              << std::make_tuple(QStringLiteral("landscape"), QSize(800, 480), QSize());
    }
    for (const auto& [orientation, windowSize, deviceSize] : sizes) {
        QVERIFY(s.resize(windowSize));
        QVERIFY(s.go(tablet ? QStringLiteral("startScreenTablet") : QStringLiteral("startScreen")));
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = s.find(tablet ? QStringLiteral("lessonRow_1") : QStringLiteral("lessonRow_0"))) != nullptr);
        s.shot(QStringLiteral("%1-start-%2-%3").arg(ui, orientation, tag), deviceSize);
        if (tablet) {
            QVERIFY(s.tap(row));
            s.shot(QStringLiteral("tablet-start-chosen-%1-%2").arg(orientation, tag), deviceSize);
        } else {
            QVERIFY(s.go(QStringLiteral("quizSelectorPhone")));
            s.shot(QStringLiteral("phone-mainmenu-%1-%2").arg(orientation, tag));
        }
        // 12 right and 3 wrong give 80% on the result panel.
        Settings::setNumberCorrectAnswers(12);
        Settings::setNumberWrongAnswers(3);
        // Starts a new run for the tablet, so that its end screen has one to count in each
        // orientation.
        if (tablet)
            QuizRun::start();
        QVERIFY(s.go(tablet ? QStringLiteral("endOfQuizTablet") : QStringLiteral("endOfQuizPhone"),
                     QVariant::fromValue(SceneRig::someMistakes(3))));
        s.shot(QStringLiteral("%1-endofquiz-%2-%3").arg(ui, orientation, tag), deviceSize);
    }
    Settings::setIsIOS(false);
    QVERIFY2(warnings.seen.isEmpty(), qPrintable(warnings.seen.join('\n')));
}

QTEST_MAIN(TestStartAndEndScreens)
#include "tst_phone_screens.moc"
