#include "AirProjectPhone.h"
#include "screens/EndOfQuizLogic.h"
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

namespace {

const QDateTime kNow(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC);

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
    auto runsL = std::make_shared<QVariantList>(size, QVariant(0.0));
    auto scoreL = std::make_shared<QVariantList>(size, QVariant(0.0));
    auto dateL = std::make_shared<QVariantList>(size, QVariant(0.0));
    if (lesson >= 0 && lesson < size) {
        (*runsL)[lesson] = runs;
        (*scoreL)[lesson] = score;
        (*dateL)[lesson] = date;
    }
    Settings::setNumberRuns(runsL);
    Settings::setLatestScore(scoreL);
    Settings::setLatestDate(dateL);
}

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
    Settings::playAudio = true;
    Settings::activeSequenceArray = QuizFlow();
    Settings::activeSequenceName.clear();
    Settings::mistakesList = ItemList();
    Settings::setNumberRuns(Settings::makeZeros());
    Settings::setLatestScore(Settings::makeZeros());
    Settings::setLatestDate(Settings::makeZeros());
    ContentLoader::setLessonListA(nullptr);
    ContentLoader::setGrammarContentA(nullptr);
    LessonListModel::setClock([] { return kNow; });
}

// A screen another part of the application provides. The quiz stand-in
// answers BACK with a fresh start screen.
const char* standInQml = R"(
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

// The application's scene on the packed demo course, with stand-ins for the
// screens other parts of the application provide.
struct Scene : SceneRig {
    QSignalSpy* shown = nullptr;

    explicit Scene(QSize size = QSize(480, 800))
    {
        const QString courseDir = QDir(buildDir()).filePath(QStringLiteral("course"));
        Directories d = rt.dirs;
        d.applicationDir = courseDir;
        Runtime::setDirectories(d);
        rt.platform.appId = QStringLiteral("com.quvera.tha_d01_demo");
        rt.platform.resX = size.width();
        rt.platform.resY = size.height();
        addStandIns({QStringLiteral("pickerQuizPhone"), QStringLiteral("slideshowPhone"), QStringLiteral("grammarPhone"),
                     QStringLiteral("settingsPhone"), QStringLiteral("aboutPhone")},
                    standInQml);
        begin(0.05, false);
        shown = new QSignalSpy(Navigator::instance(), &Navigator::showRequested);
        loadScene(); // past the splash screen and the content chain
    }
    ~Scene()
    {
        delete shown;
        engine.reset();
        ContentLoader::setLanguagesListA(nullptr);
    }
    QQuickItem* find(const QString& name) const { return findVisible(live(), name); }
    QQuickItem* findInWindow(const QString& name) const
    {
        return window ? findVisible(window->contentItem(), name) : nullptr;
    }
    [[nodiscard]] bool resize(QSize size) { return SceneRig::resize(size, 50, false); }
    void shot(const QString& name) { SceneRig::shot(name, 500); } // past the logo's fade-in
};

} // namespace

class TestPhoneScreens : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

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
    void mainMenuMenuSwipesKeys_data();
    void mainMenuMenuSwipesKeys();
    void endOfQuizCountsEachRunOnce();
    void endOfQuizRepeatAndBack();
    void mistakesTaps_data();
    void mistakesTaps();
    void mistakesKeepRecordedTranslation_data();
    void mistakesKeepRecordedTranslation();

    void sceneLessonTapReachesMainMenu();
    void sceneActionMenu();
    void sceneStartScreenAfterQuizBack();
    void sceneEndOfQuiz();
    void sceneBackgrounds_data();
    void sceneBackgrounds();
    void screenshots_data();
    void screenshots();
};

void TestPhoneScreens::init()
{
    resetState();
}

void TestPhoneScreens::cleanup()
{
    LessonListModel::setClock({});
}

void TestPhoneScreens::statisticsLineAndIcon_data()
{
    QTest::addColumn<int>("listSize");
    QTest::addColumn<int>("lesson");   // the row's lesson number
    QTest::addColumn<int>("stored");   // the entry written
    QTest::addColumn<double>("runs");
    QTest::addColumn<double>("score");
    QTest::addColumn<double>("hoursAgo");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("icon");
    const double nan = qQNaN();
    QTest::addRow("never run") << 110 << 3 << 3 << 0.0 << 0.0 << 0.0 << "" << "";
    QTest::addRow("run without answers") << 110 << 3 << 3 << 1.0 << nan << 2.0 << "runs: 1, latest 0 days ago" << "";
    QTest::addRow("36 hours: 2 days") << 110 << 3 << 3 << 2.0 << 87.0 << 36.0
                                      << "runs: 2, latest 2 days ago - correct: 87%" << "joker";
    QTest::addRow("30 hours: 1 day") << 110 << 3 << 3 << 2.0 << 87.0 << 30.0
                                     << "runs: 2, latest 1 days ago - correct: 87%" << "joker";
    QTest::addRow("11 hours: 0 days") << 110 << 3 << 3 << 1.0 << 50.0 << 11.0
                                      << "runs: 1, latest 0 days ago - correct: 50%" << "joker";
    QTest::addRow("clock set back: 0 days") << 110 << 3 << 3 << 1.0 << 50.0 << -72.0
                                            << "runs: 1, latest 0 days ago - correct: 50%" << "joker";
    QTest::addRow("score 89: in progress") << 110 << 5 << 5 << 1.0 << 89.0 << 1.0
                                           << "runs: 1, latest 0 days ago - correct: 89%" << "joker";
    QTest::addRow("score exactly 90: correct") << 110 << 5 << 5 << 1.0 << 90.0 << 1.0
                                               << "runs: 1, latest 0 days ago - correct: 90%" << "correct";
    QTest::addRow("score 91: correct") << 110 << 5 << 5 << 3.0 << 91.0 << 1.0
                                       << "runs: 3, latest 0 days ago - correct: 91%" << "correct";
    QTest::addRow("score 100: correct") << 110 << 109 << 109 << 1.0 << 100.0 << 1.0
                                        << "runs: 1, latest 0 days ago - correct: 100%" << "correct";
    QTest::addRow("lesson 0") << 110 << 0 << 0 << 4.0 << 80.0 << 1.0 << "" << "";
    QTest::addRow("lesson 110") << 200 << 110 << 110 << 4.0 << 80.0 << 1.0 << "" << "";
    QTest::addRow("lesson -3") << 110 << -3 << 0 << 4.0 << 80.0 << 1.0 << "" << "";
    QTest::addRow("short stored list") << 5 << 7 << 4 << 4.0 << 80.0 << 1.0 << "" << "";
    QTest::addRow("short list, lesson inside it") << 5 << 4 << 4 << 4.0 << 80.0 << 1.0
                                                  << "runs: 4, latest 0 days ago - correct: 80%" << "joker";
}

void TestPhoneScreens::statisticsLineAndIcon()
{
    QFETCH(int, listSize);
    QFETCH(int, lesson);
    QFETCH(int, stored);
    QFETCH(double, runs);
    QFETCH(double, score);
    QFETCH(double, hoursAgo);
    QFETCH(QString, line);
    QFETCH(QString, icon);
    setStatistics(listSize, stored, runs, score, kNow.addSecs(qint64(-hoursAgo * 3600)));
    QCOMPARE(LessonListModel::statisticsLine(lesson, kNow, QStringLiteral("en")), line);
    QCOMPARE(LessonListModel::iconName(LessonListModel::progressOf(lesson)), icon);

    // The same through a list row whose lesson_sorting is that number.
    LessonRecord r;
    r.lesson_sorting = double(lesson);
    ContentLoader::setLessonListA(std::make_shared<const QList<LessonRecord>>(QList<LessonRecord>{r}));
    LessonListModel model;
    QCOMPARE(model.details_labelFunc(0), line);
    QCOMPARE(model.iconShow(0), icon);
}

void TestPhoneScreens::lessonRowsFollowTheStore()
{
    TestRuntime rt;
    LessonListModel model;
    QCOMPARE(model.count(), 0);
    QCOMPARE(model.list_labelFunc(0), QString()); // no rows yet: nothing to read

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    ContentLoader::setLessonListA(lessons(4));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.count(), 4);
    QCOMPARE(model.list_labelFunc(2), QStringLiteral("Lesson 3: Name 3"));
    QCOMPARE(model.list_labelFunc(4), QString());
    QCOMPARE(model.list_labelFunc(-1), QString());
    QCOMPARE(model.data(model.index(1), LessonListModel::LabelRole).toString(), QStringLiteral("Lesson 2: Name 2"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    Settings::setNativeISO(QStringLiteral("de"));
    QCOMPARE(model.list_labelFunc(0), QStringLiteral("Lektion 1: Name-de 1"));
    QVERIFY(changed.count() >= 1);

    // The lists restored from the store at start-up are new lists.
    changed.clear();
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::setCurrentLesson(2);
    Settings::setNumberCorrectAnswers(3);
    Settings::setNumberWrongAnswers(1);
    QVERIFY(Settings::updateStatistics(kNow));
    Settings::setNumberRuns(Settings::makeZeros());
    Settings::setLatestScore(Settings::makeZeros());
    Settings::setLatestDate(Settings::makeZeros());
    QCOMPARE(model.details_labelFunc(1), QString());
    changed.clear();
    QVERIFY(Settings::checkForSavedSettings());
    QVERIFY(changed.count() >= 1);
    QCOMPARE(model.details_labelFunc(1), QStringLiteral("runs: 1, latest 0 days ago - correct: 75%"));
    QCOMPARE(model.data(model.index(1), LessonListModel::IconRole).toString(), QStringLiteral("joker"));

    // An update in place is announced to every live list.
    changed.clear();
    QVERIFY(Settings::updateStatistics(kNow));
    LessonListModel::statisticsUpdated();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.details_labelFunc(1), QStringLiteral("runs: 2, latest 0 days ago - correct: 75%"));
}

void TestPhoneScreens::tapOrder()
{
    TestRuntime rt;
    ContentLoader::setLessonListA(lessons(8));
    QList<ContentItem> records;
    for (int lesson = 1; lesson <= 8; ++lesson)
        for (int cluster = 1; cluster <= 3; ++cluster)
            for (int n = 1; n <= 6; ++n)
                records << item(QString::number(lesson), QString::number(cluster),
                                QStringLiteral("%1-%2-%3").arg(lesson).arg(cluster).arg(n));
    ContentLoader::setItems(records);

    LessonSelectorLogic logic;
    QStringList order;
    QObject listening; // ends the listeners with the test
    connect(Settings::instance(), &Settings::lessonScrollPositionChanged, &listening, [&] { order << "scroll"; });
    connect(Settings::instance(), &Settings::currentLessonChanged, &listening, [&] {
        order << QStringLiteral("lesson");
        // The scroll offset is stored before the lesson changes.
        QCOMPARE(SettingsStore().read(QStringLiteral("lessonScrollPosition")).value_or(QVariant()).toDouble(), 312.0);
    });
    connect(&logic, &LessonSelectorLogic::allowQuiz, &listening, [&] {
        order << QStringLiteral("allowQuiz");
        // By then the lesson is stored and the items narrowed to its first cluster.
        QCOMPARE(SettingsStore().read(QStringLiteral("currentLesson")).value_or(QVariant()).toInt(), 5);
        ItemCollectionPtr a = ContentLoader::itemListA();
        QCOMPARE(a->rowCount(), 6);
        QCOMPARE(a->get(0).value(QStringLiteral("lesson_id")).toString(), QStringLiteral("5"));
        QCOMPARE(a->get(0).value(QStringLiteral("cluster_id")).toString(), QStringLiteral("1"));
    });
    QSignalSpy allow(&logic, &LessonSelectorLogic::allowQuiz);
    QSignalSpy selected(&logic, &LessonSelectorLogic::selectedRowChanged);

    QVERIFY(logic.changeLessonList(4, 312));
    QCOMPARE(order, (QStringList{"scroll", "lesson", "allowQuiz"}));
    QCOMPARE(Settings::currentLesson(), 5);
    QCOMPARE(logic.selectedRow(), 4);
    QVERIFY(selected.count() >= 1);

    // The row already chosen is chosen again.
    QVERIFY(logic.changeLessonList(4, 312));
    QCOMPARE(allow.count(), 2);
}

void TestPhoneScreens::tapThatChoosesNothing_data()
{
    QTest::addColumn<int>("lessonCount");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("chosen");
    QTest::addRow("before the lesson rows exist") << 0 << 0 << false;
    QTest::addRow("no row selected") << 5 << -1 << false;
    QTest::addRow("past the last row") << 5 << 5 << false;
    QTest::addRow("rows but no items yet") << 5 << 2 << true;
}

void TestPhoneScreens::tapThatChoosesNothing()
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
    const int errors = quvera::containedErrorCount();
    QCOMPARE(logic.changeLessonList(row, 10), chosen);
    QCOMPARE(allow.count(), chosen ? 1 : 0);
    QCOMPARE(quvera::containedErrorCount(), errors);
    QCOMPARE(Settings::currentLesson(), chosen ? row + 1 : 1);
    QCOMPARE(SettingsStore().read(QStringLiteral("currentLesson")).has_value(), chosen);
}

void TestPhoneScreens::scrollMemoryAcrossRestart_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("restored");
    QTest::addRow("scrolled") << 640.0 << 640.0;
    QTest::addRow("at the top") << 0.0 << qQNaN();
}

void TestPhoneScreens::scrollMemoryAcrossRestart()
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
    Settings::setCurrentLesson(1);
    QVERIFY(Settings::checkForSavedSettings());
    LessonSelectorLogic again;
    QCOMPARE(again.selectedRow(), 11);
    const double r = again.scrollPositionToRestore();
    QVERIFY2(std::isnan(restored) ? std::isnan(r) : r == restored, qPrintable(QString::number(r)));
}

void TestPhoneScreens::launcher_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("haveGrammar");
    QTest::addColumn<int>("grammarRows"); // -1: not loaded yet
    QTest::addColumn<int>("lesson");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("flow");
    QTest::addRow("training with grammar notes") << "Training" << true << 5 << 5 << "grammarPhone" << "exp";
    QTest::addRow("training, grammar off") << "Training" << false << 5 << 2 << "slideshowPhone" << "exp";
    QTest::addRow("training, notes not loaded yet") << "Training" << true << -1 << 2 << "slideshowPhone" << "exp";
    QTest::addRow("training, lesson past the notes") << "Training" << true << 5 << 6 << "slideshowPhone" << "exp";
    QTest::addRow("picture quiz") << "PQuiz" << false << -1 << 1 << "pickerQuizPhone" << "pp";
    QTest::addRow("translation quiz") << "TRQuiz" << true << 5 << 1 << "pickerQuizPhone" << "tr";
    QTest::addRow("guided quiz ignores the learning style") << "GuidedQuiz" << false << -1 << 1 << "pickerQuizPhone"
                                                            << "normal";
    QTest::addRow("unknown kind") << "Explorer" << false << -1 << 1 << "" << "";
}

void TestPhoneScreens::launcher()
{
    QFETCH(QString, kind);
    QFETCH(bool, haveGrammar);
    QFETCH(int, grammarRows);
    QFETCH(int, lesson);
    QFETCH(QString, screen);
    QFETCH(QString, flow);
    TestRuntime rt;
    const QHash<QString, QuizFlow> flows = {{QStringLiteral("exp"), Settings::guidedQuizFlowExp()},
                                            {QStringLiteral("pp"), Settings::PPQuizFlow()},
                                            {QStringLiteral("tr"), Settings::TRQuizFlow()},
                                            {QStringLiteral("normal"), Settings::guidedQuizFlowNormal()}};
    Settings::setHaveGrammar(haveGrammar);
    if (grammarRows >= 0)
        ContentLoader::setGrammarContentA(
            std::make_shared<const QList<GrammarRecord>>(QList<GrammarRecord>(grammarRows)));
    Settings::setCurrentLesson(lesson);
    Settings::setPreferredGQ(2);
    // What the finished run left behind.
    Settings::setQuizViewActive(true);
    Settings::setNumberCorrectAnswers(7);
    Settings::setNumberWrongAnswers(3);
    Settings::activeSequenceArray = Settings::guidedQuizFlowOnlyTL();

    MainMenuLogic logic;
    QSignalSpy nav(&logic, &MainMenuLogic::navigationRequested);
    const quint64 runs = QuizRun::started();
    QCOMPARE(logic.launchQuiz(kind), screen);
    if (screen.isEmpty()) {
        QCOMPARE(nav.count(), 0);
        QVERIFY(Settings::quizViewActive());
        QCOMPARE(Settings::numberCorrectAnswers(), 7.0);
        QCOMPARE(QuizRun::started(), runs);
        return;
    }
    QCOMPARE(nav.count(), 1);
    QCOMPARE(nav.at(0).at(0).toString(), screen);
    QCOMPARE(nav.at(0).at(1).toInt(), 400);
    QVERIFY(!Settings::quizViewActive());
    QVERIFY(Settings::needInit());
    QCOMPARE(Settings::numberCorrectAnswers(), 0.0);
    QCOMPARE(Settings::numberWrongAnswers(), 0.0);
    QCOMPARE(Settings::activeSequenceArray.get(), flows.value(flow).get());
    QCOMPARE(QuizRun::started(), runs + 1);
    if (kind == QLatin1String("Training")) {
        QCOMPARE(Settings::activeSequenceName, QStringLiteral("guidedTrainingFlow"));
        QVERIFY(Settings::textVisible());
    }
}

void TestPhoneScreens::startScreenMenuAndSwipes_data()
{
    QTest::addColumn<QString>("action"); // "menu:<key>" or "swipe:<dx>"
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("exits");
    QTest::addRow("settings row") << "menu:settings" << "settingsPhone" << false;
    QTest::addRow("about row") << "menu:about" << "aboutPhone" << false;
    QTest::addRow("exit row") << "menu:exit" << "" << true;
    QTest::addRow("closed with nothing chosen") << "menu:" << "" << false;
    QTest::addRow("a key it does not know") << "menu:lessons" << "" << false;
    QTest::addRow("swipe right") << "swipe:1" << "quizSelectorPhone" << false;
    QTest::addRow("swipe left") << "swipe:-1" << "" << false;
    QTest::addRow("vertical swipe") << "swipe:0" << "" << false;
}

void TestPhoneScreens::startScreenMenuAndSwipes()
{
    QFETCH(QString, action);
    QFETCH(QString, screen);
    QFETCH(bool, exits);
    TestRuntime rt;
    FakeGeneral::Install general;
    StartScreenLogic logic;
    QSignalSpy nav(&logic, &StartScreenLogic::navigationRequested);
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

void TestPhoneScreens::mainMenuMenuSwipesKeys_data()
{
    QTest::addColumn<QString>("action"); // "menu:<key>", "swipe:<dx>", "key:<code>"
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("exits");
    QTest::addRow("lessons row") << "menu:lessons" << "startScreen" << false << false;
    QTest::addRow("settings row") << "menu:settings" << "settingsPhone" << false << false;
    QTest::addRow("about row") << "menu:about" << "aboutPhone" << false << false;
    QTest::addRow("exit row") << "menu:exit" << "" << false << true;
    QTest::addRow("closed with nothing chosen") << "menu:" << "" << false << false;
    QTest::addRow("swipe left") << "swipe:-1" << "startScreen" << false << false;
    QTest::addRow("swipe right") << "swipe:1" << "" << false << false;
    QTest::addRow("BACK pushes the lessons") << "key:" + QString::number(Qt::Key_Back) << "startScreen" << true
                                             << false;
    QTest::addRow("SEARCH swallowed") << "key:" + QString::number(Qt::Key_Search) << "" << true << false;
    QTest::addRow("MENU left alone") << "key:" + QString::number(Qt::Key_Menu) << "" << false << false;
}

void TestPhoneScreens::mainMenuMenuSwipesKeys()
{
    QFETCH(QString, action);
    QFETCH(QString, screen);
    QFETCH(bool, taken);
    QFETCH(bool, exits);
    TestRuntime rt;
    FakeGeneral::Install general;
    MainMenuLogic logic;
    QSignalSpy nav(&logic, &MainMenuLogic::navigationRequested);
    const QString arg = action.section(QLatin1Char(':'), 1);
    bool took = false;
    if (action.startsWith(QLatin1String("menu")))
        logic.menuChosen(arg);
    else if (action.startsWith(QLatin1String("swipe")))
        logic.swiped(arg.toInt());
    else
        took = logic.keyDown(arg.toInt());
    QCOMPARE(took, taken);
    QCOMPARE(nav.count(), screen.isEmpty() ? 0 : 1);
    if (!screen.isEmpty()) {
        QCOMPARE(nav.at(0).at(0).toString(), screen);
        QCOMPARE(nav.at(0).at(1).toInt(), 300);
    }
    QCOMPARE(general.log.callsOf(QStringLiteral("exitAirApplication")).size(), exits ? 1 : 0);
}

void TestPhoneScreens::endOfQuizCountsEachRunOnce()
{
    TestRuntime rt;
    Settings::setCurrentLesson(4);
    const auto runsOf4 = [] { return Settings::numberRuns()->at(4).toDouble(); };

    QCOMPARE(QuizLauncher::prepare(QStringLiteral("PQuiz")), QStringLiteral("pickerQuizPhone"));
    Settings::setNumberCorrectAnswers(5);
    {
        EndOfQuizLogic first;
        first.init();
        first.init(); // a second creation step of the same screen
        QVERIFY(first.counted());
        QCOMPARE(first.score(), 100.0);
    }
    QCOMPARE(runsOf4(), 1.0);
    QCOMPARE(Settings::latestScore()->at(4).toDouble(), 100.0);
    QCOMPARE(SettingsStore().read(QStringLiteral("numberRuns")).value_or(QVariant()).toList().value(4).toDouble(), 1.0);

    // The same run's end screen made again, or reached once more.
    for (int i = 0; i < 2; ++i) {
        EndOfQuizLogic again;
        again.init();
        QVERIFY(!again.counted());
    }
    QCOMPARE(runsOf4(), 1.0);

    // A run without any answer: counted, with no score.
    EndOfQuizLogic repeat;
    repeat.init();
    repeat.repeatQuiz();
    {
        EndOfQuizLogic next;
        next.init();
        QVERIFY(next.counted());
        QVERIFY(std::isnan(next.score()));
    }
    QCOMPARE(runsOf4(), 2.0);
    QVERIFY(std::isnan(Settings::latestScore()->at(4).toDouble()));
    QCOMPARE(LessonListModel::statisticsLine(4, kNow.addDays(1), QStringLiteral("en")).left(16),
             QStringLiteral("runs: 2, latest "));
    // The creation shows the label's text, hides the loudspeaker, lets sounds play.
    QVERIFY(Settings::textVisible());
    QVERIFY(!Settings::loudspeakerVisible());
    QVERIFY(Settings::playAudio);
}

void TestPhoneScreens::endOfQuizRepeatAndBack()
{
    TestRuntime rt;
    Settings::setCurrentLesson(3);
    QuizLauncher::prepare(QStringLiteral("TRQuiz"));
    Settings::setNumberCorrectAnswers(4);
    Settings::setNumberWrongAnswers(2);
    Settings::setQuizViewActive(true);
    EndOfQuizLogic logic;
    logic.init();
    QSignalSpy nav(&logic, &EndOfQuizLogic::navigationRequested);
    QVERIFY(logic.keyDown(Qt::Key_Search));
    QVERIFY(!logic.keyDown(Qt::Key_Menu));
    QCOMPARE(nav.count(), 0);
    QVERIFY(logic.keyDown(Qt::Key_Back));
    logic.backMainMenu();
    QCOMPARE(nav.count(), 2);
    for (const auto& call : nav)
        QCOMPARE(call, (QVariantList{QStringLiteral("quizSelectorPhone"), 300}));
    QCOMPARE(Settings::numberCorrectAnswers(), 4.0); // back resets nothing

    nav.clear();
    logic.repeatQuiz();
    QCOMPARE(nav.count(), 1);
    QCOMPARE(nav.at(0), (QVariantList{QStringLiteral("pickerQuizPhone"), 400}));
    QVERIFY(!Settings::quizViewActive());
    QVERIFY(Settings::needInit());
    QCOMPARE(Settings::numberCorrectAnswers(), 0.0);
    QCOMPARE(Settings::numberWrongAnswers(), 0.0);
    QCOMPARE(Settings::activeSequenceArray.get(), Settings::PPQuizFlow().get());
    QCOMPARE(Settings::currentLesson(), 3);
}

void TestPhoneScreens::mistakesTaps_data()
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

void TestPhoneScreens::mistakesTaps()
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
    QCOMPARE(logic.list_labelFunc2(1), QStringLiteral("Hund"));
    QCOMPARE(logic.list_labelFunc2(5), QString());
    Settings::playAudio = false;

    for (int row : taps)
        logic.playAudio(row);
    QStringList asked;
    for (const QString& path : general.log.callsOf(QStringLiteral("decrSoundAsset")))
        asked << QFileInfo(path).completeBaseName();
    QCOMPARE(asked, played);
    for (const QString& path : general.log.callsOf(QStringLiteral("decrSoundAsset")))
        QVERIFY2(path.endsWith(QLatin1String(".qva")), qPrintable(path));
    QCOMPARE(Settings::playAudio, !played.isEmpty());
}

// A mistake shows the translation it was asked with, whatever native
// language is set when the end screen is made or while it is shown.
void TestPhoneScreens::mistakesKeepRecordedTranslation_data()
{
    QTest::addColumn<QVariant>("handedOver");
    ContentItem b = item("1", "2", "b");
    b.nativeCode = QStringLiteral("de");
    b.text_native = QStringLiteral("Hund");
    const auto list = std::make_shared<const QList<ContentItem>>(QList<ContentItem>{b});
    QTest::addRow("records") << QVariant::fromValue(ItemList(list));
    QTest::addRow("record maps as the quiz hands them over") << QVariant(QVariantList{b.toVariantMap()});
    QTest::addRow("map with only its own translation field")
        << QVariant(QVariantList{QVariantMap{{"id", "2"}, {"text_target_0", "b"}, {"text_de", "Hund"}}});
    QTest::addRow("map naming its code")
        << QVariant(QVariantList{QVariantMap{{"id", "2"}, {"nativeCode", "de"}, {"text_native", "Hund"}}});
    QTest::addRow("from the settings when no view data") << QVariant();
}

void TestPhoneScreens::mistakesKeepRecordedTranslation()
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
    Settings::setNativeISO(QStringLiteral("fr"));
    QCOMPARE(logic.list_labelFunc2(0), QStringLiteral("Hund"));
    const QModelIndex first = logic.mistakes()->index(0);
    QCOMPARE(logic.mistakes()->data(first, MistakesModel::LabelRole).toString(), QStringLiteral("Hund"));
    Settings::mistakesList = {};
}

void TestPhoneScreens::sceneLessonTapReachesMainMenu()
{
    QmlWarnings warnings;
    Scene s;
    QVERIFY(s.live());
    QCOMPARE(s.live()->objectName(), QStringLiteral("startScreen"));
    auto* list = s.find(QStringLiteral("lessonList"));
    QVERIFY(list);
    QTRY_VERIFY(list->property("count").toInt() >= 3);
    QQuickItem* row = nullptr;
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
    QCOMPARE(s.shown->last().at(3).toInt(), 400);
    QCOMPARE(Settings::activeSequenceArray.get(), Settings::PPQuizFlow().get());
    QVERIFY2(warnings.seen.isEmpty(), qPrintable(warnings.seen.join('\n')));
}

void TestPhoneScreens::sceneActionMenu()
{
    QmlWarnings warnings;
    Scene s;
    auto* button = s.find(QStringLiteral("actionBarButton"));
    QVERIFY(button);
    auto* callout = button->property("callout").value<QObject*>();
    QVERIFY(callout);
    QVERIFY(s.tap(button));
    QTRY_VERIFY(callout->property("opened").toBool());
    // Closed by a tap outside it: nothing happens.
    QTest::mouseClick(s.window, Qt::LeftButton, {}, s.windowPoint(QPointF(240, 700)));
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

void TestPhoneScreens::sceneStartScreenAfterQuizBack()
{
    QmlWarnings warnings;
    Scene s;
    QVERIFY(s.go(QStringLiteral("pickerQuizPhone")));
    Settings::setQuizViewActive(true); // the quiz wired its run and was left by BACK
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

void TestPhoneScreens::sceneEndOfQuiz()
{
    QmlWarnings warnings;
    Scene s;
    Settings::setCurrentLesson(2);
    QVERIFY(s.go(QStringLiteral("quizSelectorPhone")));
    QVERIFY(s.tap(s.find(QStringLiteral("pictureQuizButton"))));
    QCOMPARE(s.nav()->currentScreen(), QStringLiteral("pickerQuizPhone"));
    // What the quiz screen does on "quizComplete".
    ItemCollectionPtr items = ContentLoader::itemListA();
    QVERIFY(items && items->rowCount() >= 2);
    QList<ContentItem> wrong;
    for (int i : {0, 1})
        wrong << *items->at(i);
    Settings::mistakesList = std::make_shared<const QList<ContentItem>>(wrong);
    Settings::setNumberCorrectAnswers(8);
    Settings::setNumberWrongAnswers(2);
    const double before = Settings::numberRuns()->at(2).toDouble();
    QVERIFY(s.go(QStringLiteral("endOfQuizPhone"), QVariant::fromValue(Settings::mistakesList)));
    QCOMPARE(s.live()->objectName(), QStringLiteral("endOfQuizPhone"));
    QCOMPARE(Settings::numberRuns()->at(2).toDouble(), before + 1);
    QCOMPARE(Settings::latestScore()->at(2).toDouble(), 80.0);

    auto* row = s.find(QStringLiteral("mistakeRow_1"));
    QVERIFY(row);
    const int heard = int(s.rt.sound.history.size());
    QVERIFY(s.tap(row));
    QCOMPARE(int(s.rt.sound.history.size()), heard + 1);
    QVERIFY(s.rt.sound.currentPath().size() > 0);
    // A tap beside the rows selects none and plays nothing.
    auto* list = s.find(QStringLiteral("mistakeL"));
    const QPointF below = list->mapToScene(QPointF(list->width() / 2, list->height() + 4));
    QTest::mouseClick(s.window, Qt::LeftButton, {}, s.windowPoint(below));
    s.settle();
    QCOMPARE(int(s.rt.sound.history.size()), heard + 1);

    // Made again (back from a screen above it): the run stays counted once.
    QVERIFY(s.go(QStringLiteral("settingsPhone")));
    QVERIFY(s.nav()->popView(s.live()));
    s.settle();
    QCOMPARE(s.live()->objectName(), QStringLiteral("endOfQuizPhone"));
    QCOMPARE(Settings::numberRuns()->at(2).toDouble(), before + 1);

    s.shown->clear();
    QVERIFY(s.tap(s.find(QStringLiteral("repeatButton"))));
    QCOMPARE(s.nav()->currentScreen(), QStringLiteral("pickerQuizPhone"));
    QCOMPARE(s.shown->last().at(3).toInt(), 400);
    QCOMPARE(Settings::numberCorrectAnswers(), 0.0);
    QVERIFY2(warnings.seen.isEmpty(), qPrintable(warnings.seen.join('\n')));
}

void TestPhoneScreens::sceneBackgrounds_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QSize>("size");
    QTest::addRow("start screen, portrait") << "startScreen" << QSize(480, 800);
    QTest::addRow("start screen, landscape") << "startScreen" << QSize(800, 480);
    QTest::addRow("main menu, portrait") << "quizSelectorPhone" << QSize(480, 800);
    QTest::addRow("main menu, landscape") << "quizSelectorPhone" << QSize(800, 480);
}

// The screen on the style's blue; the faded picture in a white container in
// the lower right corner, not over the whole screen.
void TestPhoneScreens::sceneBackgrounds()
{
    QFETCH(QString, screen);
    QFETCH(QSize, size);
    Scene s;
    QVERIFY(s.resize(size));
    QVERIFY(s.go(screen));
    QQuickItem* sheet = s.find(QStringLiteral("screenBackground"));
    QVERIFY(sheet);
    QCOMPARE(sheet->property("color").value<QColor>(), QColor(0x3B8CB6));
    const QRectF page = s.live()->mapRectToScene(QRectF(QPointF(0, 0), s.live()->size()));
    const QRectF content = sheet->mapRectToScene(QRectF(QPointF(0, 0), sheet->size()));
    QVERIFY(content.width() >= page.width() - 1 && content.bottom() >= page.bottom() - 1);

    QQuickItem* corner = s.find(QStringLiteral("backgroundPhone"));
    QVERIFY(corner);
    QCOMPARE(corner->property("color").value<QColor>(), QColor(Qt::white));
    const QRectF r = corner->mapRectToScene(QRectF(QPointF(0, 0), corner->size()));
    QVERIFY(qAbs(r.right() - page.right()) < 1 && qAbs(r.bottom() - page.bottom()) < 1);
    QVERIFY(r.width() < page.width() && r.height() < page.height());
    QQuickItem* picture = s.find(QStringLiteral("backgroundPicture"));
    QVERIFY(picture);
    QCOMPARE(picture->opacity(), 0.4);
}

void TestPhoneScreens::screenshots_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addRow("android look") << false;
    QTest::addRow("ios look") << true;
}

void TestPhoneScreens::screenshots()
{
    QFETCH(bool, ios);
    QmlWarnings warnings;
    Scene s;
    Settings::setIsIOS(ios);
    const QString look = ios ? QStringLiteral("ios") : QStringLiteral("android");
    // Some history, so that the rows show their statistics.
    const QDateTime now = QDateTime::currentDateTime();
    LessonListModel::setClock([now] { return now; });
    auto runs = Settings::makeZeros(), scores = Settings::makeZeros(), dates = Settings::makeZeros();
    (*runs)[1] = 3.0; (*scores)[1] = 95.0; (*dates)[1] = now.addDays(-2);
    (*runs)[2] = 1.0; (*scores)[2] = 60.0; (*dates)[2] = now.addSecs(-3600);
    Settings::setNumberRuns(runs);
    Settings::setLatestScore(scores);
    Settings::setLatestDate(dates);
    Settings::setCurrentLesson(2);

    const QList<std::pair<QString, QSize>> sizes = {{QStringLiteral("portrait"), QSize(480, 800)},
                                                    {QStringLiteral("landscape"), QSize(800, 480)}};
    for (const auto& [orientation, size] : sizes) {
        QVERIFY(s.resize(size));
        QVERIFY(s.go(QStringLiteral("startScreen")));
        QTRY_VERIFY(s.find(QStringLiteral("lessonRow_0")));
        s.shot(QStringLiteral("phone-start-%1-%2").arg(orientation, look));
        QVERIFY(s.go(QStringLiteral("quizSelectorPhone")));
        s.shot(QStringLiteral("phone-mainmenu-%1-%2").arg(orientation, look));
        ItemCollectionPtr items = ContentLoader::itemListA();
        QList<ContentItem> wrong;
        for (int i = 0; items && i < qMin(3, items->rowCount()); ++i)
            wrong << *items->at(i);
        Settings::setNumberCorrectAnswers(12);
        Settings::setNumberWrongAnswers(3);
        QVERIFY(s.go(QStringLiteral("endOfQuizPhone"),
                     QVariant::fromValue(ItemList(std::make_shared<const QList<ContentItem>>(wrong)))));
        s.shot(QStringLiteral("phone-endofquiz-%1-%2").arg(orientation, look));
    }
    Settings::setIsIOS(false);
    QVERIFY2(warnings.seen.isEmpty(), qPrintable(warnings.seen.join('\n')));
}

QTEST_MAIN(TestPhoneScreens)
#include "tst_phone_screens.moc"
