#include "AirProjectPhone.h"
#include "EngineFixture.h"
#include "GeneralFactory.h"
#include "IGeneral.h"
#include "QuizStepChecks.h"
#include "SceneRig.h"
#include "Settings.h"
#include "TestSupport.h"
#include "models/ContentLoader.h"
#include "screens/QuizScreenController.h"
#include "screens/TabletQuizGrid.h"
#include "settings/ReferenceTables.h"
#include "settings/SettingsStore.h"
#include "ui/Navigator.h"
#include "ui/Ui.h"

#include <QDir>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QJSValue>
#include <QtTest>
#include <memory>

// The phone and the tablet quiz screens under the real scene of their
// interface, on the packed demo course, the virtual clock and the fake sound.
// They share their controller: what both show is one test with the interface
// as a column of its table.
namespace {

// The screens the quiz screen leads to, built by others: stand-ins here.
const char* standInQml = R"(
import QtQuick
import Quvera
ScreenView {
    objectName: "%1"
    property int activations: 0
    onViewActivate: activations++
}
)";
const QStringList phoneStandIns = {QStringLiteral("startScreen"), QStringLiteral("quizSelectorPhone"),
                                   QStringLiteral("endOfQuizPhone"), QStringLiteral("settingsPhone"),
                                   QStringLiteral("aboutPhone")};
// The tablet returns to startScreenTablet, not to a selector. Its about and settings screens are
// not in this list, though aboutAndSettingsOpen expects to reach them by name.
const QStringList tabletStandIns = {QStringLiteral("startScreenTablet"), QStringLiteral("endOfQuizTablet")};

// Shared by the message handler, which appends, and cleanup, which reads and empties it. A
// function-local static is made at first use, so the handler may run at any time without depending
// on the order of global initialisation.
QStringList& qmlWarnings()
{
    static QStringList list;
    return list;
}
// Keeps the handler that was installed before, so messages still reach it. It stays null until
// initTestCase has stored the return value, which is why the handler checks it.
QtMessageHandler previousHandler = nullptr;
// Stores the message instead of failing on the spot: a QVERIFY here would return from the handler
// and not from the running test. The verdict falls in cleanup.
void failOnQmlWarnings(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    // A message counts as QML's when its source file or its text names a .qml file. The context
    // may hold no file name, so a null pointer is turned into an empty text first.
    const bool fromQml = QString::fromLatin1(ctx.file ? ctx.file : "").contains(QLatin1String(".qml"))
                         || msg.contains(QLatin1String(".qml"));
    // Debug and info output from QML is allowed; warnings and anything graver are collected.
    if (type != QtDebugMsg && type != QtInfoMsg && fromQml)
        qmlWarnings() << msg;
    // Passing the message on keeps the normal test log and the handling of fatal messages as they
    // were.
    if (previousHandler)
        previousHandler(type, ctx, msg);
}

// The quiz, the tile count and the direction together give the event name that selects the state:
// PP, 6 and 0 make PP60, while TR, 4 and ← make TR4←. With a single row there is no second step to
// move on to.
QuizFlow oneStep(const QString& quiz, int tiles, const QString& direction, bool audio = true)
{
    return makeFlow({flowRow(1, quiz, tiles, audio, true, direction)});
}

// Walks the visual tree depth first through childItems, so it reaches items whatever their QObject
// parent is, and hidden ones too. The root itself is tested as well: a root with two childless
// children and a predicate that is always true gives 3.
int countItems(QQuickItem* root, const std::function<bool(QQuickItem*)>& pred)
{
    // Null counts as an empty tree, so a screen that was not found gives 0.
    if (!root)
        return 0;
    int n = pred(root) ? 1 : 0;
    for (QQuickItem* child : root->childItems())
        n += countItems(child, pred);
    return n;
}

// Saves the choice through the settings store, not through Settings, and so must run before the
// scene is loaded. Returns what the store reports for the write.
bool writeTabletChoice()
{
    return SettingsStore().write({{QStringLiteral("forceOrientation"), QStringLiteral("tablet")}});
}

// The phone's picture cards by slot.
QString cardName(int slot)
{
    // Slots count from 0 and card names from 1, with slot 1 as the exception: slots 0, 1 and 2 are
    // card1, testPic2 and card3.
    return slot == 1 ? QStringLiteral("testPic2") : QStringLiteral("card%1").arg(slot + 1);
}

enum class Device { Phone, Tablet };

// The packed demo course, loaded through the real pipeline, under the real
// scene of one interface with stand-ins for the neighbouring screens.
struct Scene : SceneRig {
    const Device device;

    // A fixture course in place of the demo course, where given.
    explicit Scene(Device d, const CourseFixture::Course* course = nullptr)
        : device(d)
    {
        // The stored choice and the screen measures must be in place before loadScene, because the
        // stage picks its size class from them while it loads.
        if (tablet()) {
            writeTabletChoice();
            // A 1280 by 800 stage, one stage unit a window pixel.
            rt.platform.resX = 1280;
            rt.platform.resY = 800;
            rt.platform.dpi = 240;
        }
        if (course)
            loadFixtureCourse(*course);
        else
            loadDemoCourse();
        // The neighbours are added before the scene loads, so that navigation has somewhere to go
        // from the first launch on.
        addStandIns(tablet() ? tabletStandIns : phoneStandIns, standInQml);
        begin(0.05, false);
        loadScene();
        // The stage decided the size class from its 5-inch density; the tests choose.
        if (tablet())
            Settings::setIsSmallTablet(false);
    }
    // A table's "device" column: "phone" or "tablet".
    explicit Scene(const QString& name)
        : Scene(name == QLatin1String("tablet") ? Device::Tablet : Device::Phone)
    {
    }
    // Takes the scene down before the settings change. The engine belongs to the base class and
    // would otherwise live on past this body, so its bindings would still react to the new size
    // class.
    ~Scene()
    {
        engine.reset();
        // The size class is static and would carry over into the next Scene; labelSizes and
        // screenshots switch it to small.
        if (tablet())
            Settings::setIsSmallTablet(false);
    }

    bool tablet() const { return device == Device::Tablet; }
    QString quizScreen() const { return tablet() ? QStringLiteral("pickerQuizTablet") : QStringLiteral("pickerQuizPhone"); }
    // A launch as the launcher makes it: a fresh run of `flow` on a new quiz screen.
    QQuickItem* launch(const QuizFlow& flow, double delay) { return launchQuiz(flow, delay, quizScreen()); }
    // Gives null for a null screen, and also when the screen has no such property or it holds
    // another type, so callers can check one pointer.
    QuizScreenController* logic(QQuickItem* screen) const
    {
        return screen ? screen->property("logic").value<QuizScreenController*>() : nullptr;
    }
    void shot(const QString& name) { SceneRig::shot(name, 450); }
    // Asks the window for the size and waits up to 2000 ms of real time, since a window system may
    // apply it later or not at all. The result is false when the size was never reached, and must
    // not be ignored.
    [[nodiscard]] bool resize(int w, int h)
    {
        window->resize(w, h);
        const bool reached = QTest::qWaitFor([&] { return window->width() == w && window->height() == h; }, 2000);
        // Runs the event loop a little longer so that bindings and layout which follow the window
        // size can catch up before items are measured or clicked.
        QTest::qWait(100);
        return reached;
    }
    // The control that answers for `slot` in the live screen's state.
    QQuickItem* answerControl(QuizScreenController* logic, int slot) const
    {
        // The state decides which kind of control answers: picture states use cards, states ending
        // in bt2n use native labels, the rest use the b…n2t labels. Slots count from 0 and label
        // names from 1, so slot 0 is nativeLabel1 or b1n2t.
        const QString state = logic->viewState();
        if (state.startsWith(QLatin1String("pictureQuiz_"))) {
            // The phone has one fixed card for a slot, whatever the state and the orientation.
            if (!tablet())
                return item(cardName(slot));
            // On the tablet the card depends on the state and on how the stage lies: six tiles use
            // cards 1 to 3 and 5 to 7 in landscape, but 8 to 13 in portrait. The orientation is
            // read at the time of the call, so look the control up again after a resize.
            for (const QList<int>& row : TabletQuizGrid::rows(state, Ui::instance()->landscape()))
                for (int card : row)
                    if (TabletQuizGrid::slotOf(card) == slot)
                        return item(QStringLiteral("card%1").arg(card));
            // A slot beyond the state's grid has no card.
            return nullptr;
        }
        if (state.endsWith(QLatin1String("bt2n")))
            return item(QStringLiteral("nativeLabel%1").arg(slot + 1));
        return item(QStringLiteral("b%1n2t").arg(slot + 1));
    }
    // The tablet's picture cards shown, by number.
    QStringList visibleCards() const
    {
        // Asks for card1 to card13 in rising order, so the result can be compared directly with a
        // table's list. isVisible also takes hidden parents into account, so the cards of the grid
        // that is not in use drop out, as do cards that were never made.
        QStringList out;
        for (int card = 1; card <= 13; ++card) {
            QQuickItem* c = item(QStringLiteral("card%1").arg(card));
            if (c && c->isVisible())
                out << QString::number(card);
        }
        return out;
    }
    // Counts the cards that exist, shown or hidden, in the whole window. The test for cardImage is
    // needed because that name starts with card too.
    int cardCount() const
    {
        return countItems(window->contentItem(), [](QQuickItem* i) {
            return i->objectName().startsWith(QLatin1String("card")) && i->objectName() != QLatin1String("cardImage");
        });
    }
};

// The answer set holds item numbers by slot, and the right slot is where the question's own number
// stands: a set of 7, 3, 9 with question item 3 gives 1. If the number is not in the set the
// result is -1. Read it anew for a new question, as the set belongs to the current one.
int rightSlot(QuizScreenController* logic)
{
    return int(logic->quiz()->rArrayAnswerSetA().indexOf(logic->quiz()->questionItem()));
}

// One row per interface, its quiz screen beside it.
void addDeviceRows()
{
    // Column names and types must match the QFETCH calls of the tests that use these rows; both
    // are fetched as QString.
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("screen");
    QTest::newRow("phone") << QStringLiteral("phone") << QStringLiteral("pickerQuizPhone");
    QTest::newRow("tablet") << QStringLiteral("tablet") << QStringLiteral("pickerQuizTablet");
}

} // namespace

// Qt Test calls the private slots by name: a test with a matching _data function runs once for
// each row, and cleanup follows each run, so a QML warning is charged to the row that caused it.
class TestQuizScreenScene : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    // Both interfaces.
    void wholeQuizByTaps_data();
    void wholeQuizByTaps();
    // The shared rows serve as the data function, so the test below runs once on the phone and
    // once on the tablet.
    void questionOnlyOnceAsked_data() { addDeviceRows(); }
    void questionOnlyOnceAsked();
    void answerLabelsAtAStepStart_data() { addDeviceRows(); }
    void answerLabelsAtAStepStart();
    void stateMakesOnlyWhatItShows_data() { addDeviceRows(); }
    void stateMakesOnlyWhatItShows();
    void screenshots_data();
    void screenshots();
    // The phone.
    void statesShowTheirControls_data();
    void statesShowTheirControls();
    void settingsOverTheQuizByTheMenu();
    void glowWarmUpOutsideTheView();
    // The tablet.
    void statesAndSlots_data();
    void statesAndSlots();
    void rotationKeepsTheQuestion();
    void labelSizes_data();
    void labelSizes();
    void touchBar_data();
    void touchBar();
    void forwardOnTheLastStepTwice();
    void backLeavesNothingPending_data();
    void backLeavesNothingPending();
    void aboutAndSettingsOpen_data();
    void aboutAndSettingsOpen();
    void scriptSwitchesFollowThePhonetics_data();
    void scriptSwitchesFollowThePhonetics();
};

void TestQuizScreenScene::initTestCase()
{
    // A Scene without a fixture loads this course. Failing here stops the whole run with one clear
    // message, where otherwise the tests would fail one after another.
    if (!QFile::exists(QDir(buildDir()).filePath(QStringLiteral("course/assets/content/qv_content.qva"))))
        QFAIL("the packed demo course is missing from the build tree");
    previousHandler = qInstallMessageHandler(failOnQmlWarnings);
}

void TestQuizScreenScene::cleanup()
{
    // The list is copied and emptied before the check, because QVERIFY2 returns on failure and the
    // old warnings would then fail the next test as well.
    const QStringList warnings = qmlWarnings();
    qmlWarnings().clear();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void TestQuizScreenScene::wholeQuizByTaps_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("end");
    // The phone runs the picture quiz, every step a picture state; the tablet
    // runs the guided quiz and turns the stage every other step.
    QTest::addColumn<bool>("guided");
    QTest::newRow("phone") << QStringLiteral("phone") << QStringLiteral("pickerQuizPhone")
                           << QStringLiteral("endOfQuizPhone") << false;
    QTest::newRow("tablet") << QStringLiteral("tablet") << QStringLiteral("pickerQuizTablet")
                            << QStringLiteral("endOfQuizTablet") << true;
}

// Plays a complete quiz with one wrong tap per step, then checks that the counts, the mistakes
// list and the data handed to the end screen agree.
void TestQuizScreenScene::wholeQuizByTaps()
{
    QFETCH(QString, device);
    QFETCH(QString, screen);
    QFETCH(QString, end);
    QFETCH(bool, guided);
    Scene s(device);
    QVERIFY(s.window);
    const QuizFlow flow = guided ? ReferenceTables::guidedQuizFlowNormal() : Settings::PPQuizFlow();
    QVERIFY(flow && !flow->isEmpty());
    const int steps = int(flow->size());
    // With five questions a step the run has 25 questions, so the final counts are 25 correct
    // answers and 5 wrong ones, and the mistakes list has 5 entries.
    QCOMPARE(steps, 5);
    QQuickItem* quizScreen = s.launch(flow, 0);
    QVERIFY(quizScreen);
    QCOMPARE(quizScreen->objectName(), screen);
    QuizScreenController* logic = s.logic(quizScreen);
    QVERIFY(logic);
    QStringList wrongIds;
    QSet<QString> statesSeen;
    int quizCompletes = 0;
    // Adds 1 for quizComplete and 0 for other events. The count is compared with 1 at the end, so
    // a quiz that completes twice is noticed too.
    connect(logic->quiz(), &EventDispatcher::namedEvent, this, [&](const QString& e) {
        quizCompletes += e == QLatin1String("quizComplete");
    });
    for (int step = 0; step < steps; ++step) {
        // Every other step in portrait: the grids change with the stage.
        if (guided)
            QVERIFY(s.resize(step % 2 ? 800 : 1280, step % 2 ? 1280 : 800));
        // The loop goes by question number, not by taps: the first question of a step takes two
        // taps, a wrong one and the right one, and the number must not move on after the wrong
        // one.
        for (int q = 1; q <= 5; ++q) {
            Quiz* quiz = logic->quiz();
            // Polls with the event loop running, so a question that is set a moment later is still
            // met.
            QTRY_COMPARE(quiz->questionNr(), q);
            statesSeen << quizScreen->state();
            // Must be read for each question, as the right answer's place changes with the answer
            // set.
            const int right = rightSlot(logic);
            QVERIFY(right >= 0);
            if (!guided)
                QCOMPARE(quizScreen->state().startsWith(QLatin1String("pictureQuiz_")), true);
            if (q == 1) {
                // A mistake is filed under the item that was asked, not under the item that was
                // tapped, so the question's id is noted here for the comparison at the end.
                wrongIds << ContentLoader::itemListA()->at(quiz->questionItem())->id;
                // Picks a slot that is certainly wrong: slot 0, or slot 1 when 0 is the right one.
                QVERIFY(s.click(s.answerControl(logic, right == 0 ? 1 : 0)));
            }
            QVERIFY2(s.click(s.answerControl(logic, right)), qPrintable(quizScreen->state()));
            // Carries the clock past the correct tap's chain, after which the next question
            // stands.
            s.rt.scheduler.advance(980);
        }
        // Moving to the next step takes another 500 beyond the last question's 980. After the
        // final step there is nothing to move to, and settle waits for the end screen instead.
        if (step < steps - 1)
            s.rt.scheduler.advance(500);
    }
    s.settle();
    // The taps alone would also pass if the screen never left its first state; two different
    // states show that the steps really change it.
    QVERIFY(statesSeen.size() >= 2);
    QCOMPARE(quizCompletes, 1);
    QCOMPARE(Settings::numberCorrectAnswers(), 5.0 * steps);
    QCOMPARE(Settings::numberWrongAnswers(), double(steps));
    QCOMPARE(s.live()->objectName(), end);
    QCOMPARE(s.nav()->currentScreen(), end);
    QCOMPARE(s.nav()->history().count(), 3); // start, quiz, end: one push
    // The end screen receives the mistakes as viewData. Both this list and Settings::mistakesList
    // must hold one entry per step, in the order the mistakes were made.
    const QVariantList viewData = s.live()->property("viewData").toList();
    QCOMPARE(viewData.size(), steps);
    QCOMPARE(Settings::mistakesList->size(), steps);
    for (int i = 0; i < steps; ++i) {
        QCOMPARE(viewData.at(i).toMap().value(QStringLiteral("id")).toString(), wrongIds.at(i));
        QCOMPARE(Settings::mistakesList->at(i).id, wrongIds.at(i));
    }
}

void TestQuizScreenScene::questionOnlyOnceAsked()
{
    QFETCH(QString, device);
    QFETCH(QString, screen);
    Scene s(device);
    // The check takes the finished scene and the quiz screen's name, so the same code covers both
    // interfaces; the two tests below work in the same way.
    QuizStepChecks::questionOnlyOnceAsked(s, screen);
}

void TestQuizScreenScene::answerLabelsAtAStepStart()
{
    QFETCH(QString, device);
    QFETCH(QString, screen);
    Scene s(device);
    QuizStepChecks::answerLabelsAtAStepStart(s, screen);
}

void TestQuizScreenScene::stateMakesOnlyWhatItShows()
{
    QFETCH(QString, device);
    QFETCH(QString, screen);
    Scene s(device);
    QuizStepChecks::stateMakesOnlyWhatItShows(s, screen);
}

void TestQuizScreenScene::screenshots_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("prefix");
    // Each shot in the interface's first orientation, then turned.
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("turnedName");
    // The touch-for-answer bar's quiz: with a sound to wait for, or none.
    QTest::addColumn<bool>("barAudio");
    QTest::newRow("phone") << QStringLiteral("phone") << QStringLiteral("quiz-") << QSize(480, 800)
                           << QStringLiteral("portrait") << QStringLiteral("landscape") << false;
    QTest::newRow("tablet") << QStringLiteral("tablet") << QStringLiteral("tablet-quiz-") << QSize(1280, 800)
                            << QStringLiteral("landscape") << QStringLiteral("portrait") << true;
}

// Takes pictures, with few checks in between. Three quizzes in two looks and two orientations make
// 12 shots; the glow adds 1 and the touch bar 2, so the phone has 15, and the tablet 19 with 4
// more for its small size.
void TestQuizScreenScene::screenshots()
{
    QFETCH(QString, device);
    QFETCH(QString, prefix);
    QFETCH(QSize, first);
    QFETCH(QString, firstName);
    QFETCH(QString, turnedName);
    QFETCH(bool, barAudio);
    // Width and height change places: the phone's 480 by 800 becomes 800 by 480.
    const QSize turned = first.transposed();
    Scene s(device);
    struct Shot {
        QString name;
        QuizFlow flow;
    };
    // With ← the question is the n2t label and the answers are native labels; with → the question
    // is t2n and the answers are the b…n2t labels. The picture quiz has the direction 0.
    const QList<Shot> shots = {
        {prefix + QStringLiteral("picture"), oneStep(QStringLiteral("PP"), 6, QStringLiteral("0"))},
        {prefix + QStringLiteral("translation"), oneStep(QStringLiteral("TR"), 4, QStringLiteral("←"))},
        {prefix + QStringLiteral("translation-n2t"), oneStep(QStringLiteral("TR"), 3, QStringLiteral("→"))},
    };
    for (const Shot& shot : shots) {
        for (bool ios : {false, true}) {
            // The look is set before the launch, so the new screen is built with it.
            Settings::setIsIOS(ios);
            QVERIFY(s.resize(first.width(), first.height()));
            QQuickItem* screen = s.launch(shot.flow, 0);
            QVERIFY(screen);
            const QString look = ios ? QStringLiteral("ios") : QStringLiteral("android");
            s.shot(shot.name + QLatin1Char('-') + firstName + QLatin1Char('-') + look);
            QVERIFY(s.resize(turned.width(), turned.height()));
            s.shot(shot.name + QLatin1Char('-') + turnedName + QLatin1Char('-') + look);
            // Leave through the main menu for the next launch.
            QVERIFY(s.resize(first.width(), first.height()));
            s.logic(screen)->backToMainMenu();
            s.settle();
        }
    }
    // The look is a static setting; left on, it would change the remaining shots and the tests
    // that follow.
    Settings::setIsIOS(false);
    if (s.tablet()) {
        // The small tablet.
        Settings::setIsSmallTablet(true);
        QVERIFY(s.resize(1024, 600));
        for (bool ios : {false, true}) {
            Settings::setIsIOS(ios);
            // Takes the first two entries, the picture quiz and the ← translation.
            for (const Shot& shot : shots.mid(0, 2)) {
                QQuickItem* screen = s.launch(shot.flow, 0);
                s.shot(shot.name + QStringLiteral("-small-landscape-") + (ios ? QStringLiteral("ios") : QStringLiteral("android")));
                s.logic(screen)->backToMainMenu();
                s.settle();
            }
        }
        Settings::setIsIOS(false);
        Settings::setIsSmallTablet(false);
    }
    // A correct tap's glow, and the touch-for-answer bar.
    QVERIFY(s.resize(first.width(), first.height()));
    QQuickItem* screen = s.launch(oneStep(QStringLiteral("PP"), 4, QStringLiteral("0")), 0);
    QVERIFY(s.click(s.answerControl(s.logic(screen), rightSlot(s.logic(screen)))));
    // The glow is looked for before the clock moves, since the next question takes it away.
    QVERIFY(s.item(QStringLiteral("answerGlow")));
    // The question label names the answer while the correct tap shows.
    QQuickItem* correctLine = SceneRig::findIn(s.item(QStringLiteral("n2t")), QStringLiteral("correctLabel"));
    QVERIFY(correctLine && correctLine->isVisible());
    // The question itself is shown in the target language here, so this line is where the native
    // text of the answer appears.
    QCOMPARE(correctLine->property("text").toString(), s.logic(screen)->questionItem().value(QStringLiteral("text_native")).toString());
    s.shot(prefix + QStringLiteral("correct-glow-") + firstName + QStringLiteral("-android"));
    s.rt.scheduler.advance(980);
    // The next question ends the glow.
    QTRY_VERIFY(!s.item(QStringLiteral("answerGlow")));
    s.logic(screen)->backToMainMenu();
    s.settle();
    // A delay above 0 locks the answers behind the touch-for-answer bar; the launches above use 0
    // and show none.
    screen = s.launch(oneStep(QStringLiteral("PP"), 6, QStringLiteral("0"), barAudio), 3000);
    // With a sound, the countdown starts when the sound has ended. Moving on by 1000 of the 3000
    // takes the picture in the middle of the countdown, with the bar still up.
    if (barAudio) {
        s.rt.sound.finishCurrent();
        s.rt.scheduler.advance(1000);
    }
    s.shot(prefix + QStringLiteral("touchbar-") + firstName + QStringLiteral("-android"));
    QVERIFY(s.resize(turned.width(), turned.height()));
    s.shot(prefix + QStringLiteral("touchbar-") + turnedName + QStringLiteral("-android"));
}

// The phone.
void TestQuizScreenScene::statesShowTheirControls_data()
{
    QTest::addColumn<QString>("quiz");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("prefix");
    // The prefix column names the answer controls in three ways: card goes through cardName,
    // nativeLabel gets the number appended, and b%1n2t has a place for it in the middle.
    QTest::addRow("PP60") << "PP" << 6 << "0" << "n2t" << "card";
    QTest::addRow("PP30") << "PP" << 3 << "0" << "n2t" << "card";
    QTest::addRow("TR4←") << "TR" << 4 << "←" << "n2t" << "nativeLabel";
    QTest::addRow("TR6←") << "TR" << 6 << "←" << "n2t" << "nativeLabel";
    QTest::addRow("TR3→") << "TR" << 3 << "→" << "t2n" << "b%1n2t";
    QTest::addRow("TR4→") << "TR" << 4 << "→" << "t2n" << "b%1n2t";
}

// Launches one state on the phone and checks it from all sides: which controls show and with what
// content, the question label's buttons, a judged tap, and the joker.
void TestQuizScreenScene::statesShowTheirControls()
{
    QFETCH(QString, quiz);
    QFETCH(int, tiles);
    QFETCH(QString, direction);
    QFETCH(QString, question);
    QFETCH(QString, prefix);
    Scene s(Device::Phone);
    QQuickItem* screen = s.launch(oneStep(quiz, tiles, direction), 0);
    QVERIFY(screen);
    QuizScreenController* logic = s.logic(screen);
    // The expected state comes from the controller's own mapping of the event name, so this checks
    // that the screen follows the mapping, not that the mapping is right.
    QCOMPARE(screen->state(), QuizScreenController::stateForEvent(quiz + QString::number(tiles) + direction));
    const QString other = question == QLatin1String("n2t") ? QStringLiteral("t2n") : QStringLiteral("n2t");
    QVERIFY(s.item(question)->isVisible());
    QVERIFY(!s.item(other)->isVisible());

    const QStringList kinds = {QStringLiteral("card"), QStringLiteral("nativeLabel"), QStringLiteral("b%1n2t")};
    const QVariantList answers = logic->answerItems();
    // Goes through all 18 names, three kinds with six slots, so controls of the wrong kind or
    // beyond the tile count are found as well as missing ones.
    for (const QString& kind : kinds) {
        for (int k = 0; k < 6; ++k) {
            // For k = 2 the three kinds give card3, nativeLabel3 and b3n2t.
            const QString name = kind == QLatin1String("card") ? cardName(k)
                                 : kind.contains(QLatin1String("%1")) ? kind.arg(k + 1)
                                                                       : kind + QString::number(k + 1);
            QQuickItem* control = s.item(name);
            const bool shown = kind == prefix && k < tiles;
            // Controls of other states were never made; those of this state exist up to its size.
            if (kind != prefix || k >= tiles) {
                // A control that was never made and one that is hidden are both accepted here.
                QVERIFY2(!control || !control->isVisible(), qPrintable(name));
                continue;
            }
            QVERIFY2(control && control->isVisible() == shown, qPrintable(name));
            // Answer items are in slot order, and the kind of control decides which field it
            // shows: the picture's address, the native text or the target text.
            const QVariantMap slot = answers.at(k).toMap();
            if (kind == QLatin1String("card"))
                QCOMPARE(control->property("itemFileName").toString(), slot.value(QStringLiteral("image_url")).toString());
            else if (kind == QLatin1String("nativeLabel"))
                QCOMPARE(control->property("labelNativeText").toString(), slot.value(QStringLiteral("text_native")).toString());
            else
                QCOMPARE(control->property("labelText").toString(), slot.value(QStringLiteral("text_target")).toString());
        }
    }

    // The question labels' controls.
    if (question == QLatin1String("n2t")) {
        // The sound may have been played already when the question was asked, so the test counts
        // from here and expects exactly one more.
        const int sounds = int(s.rt.sound.history.size());
        QVERIFY(s.click(SceneRig::findIn(s.item(QStringLiteral("n2t")), QStringLiteral("loudspeaker"))));
        QCOMPARE(int(s.rt.sound.history.size()), sounds + 1);
        const QString before = s.item(QStringLiteral("n2t"))->property("labelText").toString();
        QVERIFY(s.click(SceneRig::findIn(s.item(QStringLiteral("n2t")), QStringLiteral("scriptSwitch"))));
        QCOMPARE(Settings::targetScriptType(), QStringLiteral("text_target_1"));
        QCOMPARE(s.item(QStringLiteral("n2t"))->property("labelText").toString(),
                 logic->questionItem().value(QStringLiteral("text_target_1")).toString());
        // Guards the comparison above it: if both scripts had the same text, an unchanged label
        // would pass as switched.
        QVERIFY(s.item(QStringLiteral("n2t"))->property("labelText").toString() != before);
        QCOMPARE(s.item(QStringLiteral("n2t"))->property("targetFamily").toString(), QStringLiteral("engFont"));
        // A second click returns to the first script, so the rest of the test goes on from the
        // state it began in.
        QVERIFY(s.click(SceneRig::findIn(s.item(QStringLiteral("n2t")), QStringLiteral("scriptSwitch"))));
        QCOMPARE(s.item(QStringLiteral("n2t"))->property("targetFamily").toString(), QStringLiteral("thaFont"));
    } else {
        // The script switch of the native question re-fonts the target answers that exist.
        QCOMPARE(s.item(QStringLiteral("b1n2t"))->property("targetFamily").toString(), QStringLiteral("thaFont"));
        QVERIFY(s.click(SceneRig::findIn(s.item(QStringLiteral("t2n")), QStringLiteral("scriptSwitch"))));
        QCOMPARE(Settings::targetScriptType(), QStringLiteral("text_target_1"));
        // The script is one setting for the whole screen, so a click on the question's switch has
        // to reach all the answer labels, in font and in text.
        for (int k = 0; k < tiles; ++k) {
            QQuickItem* label = s.item(QStringLiteral("b%1n2t").arg(k + 1));
            QCOMPARE(label->property("targetFamily").toString(), QStringLiteral("engFont"));
            QCOMPARE(label->property("labelText").toString(),
                     logic->answerItems().at(k).toMap().value(QStringLiteral("text_target_1")).toString());
        }
        // The switch must not create labels beyond the state's size: with three tiles, b4n2t does
        // not exist.
        QVERIFY(!s.item(QStringLiteral("b%1n2t").arg(tiles + 1)));
        Settings::setTargetScriptType(QStringLiteral("text_target_0"));
    }

    // A tap on the last control of the state is judged as its slot.
    Quiz* engine = logic->quiz();
    // The last slot is the one where a shifted mapping between controls and slots would show.
    const int last = tiles - 1;
    const QString lastName = prefix == QLatin1String("card") ? cardName(last)
                             : prefix.contains(QLatin1String("%1")) ? prefix.arg(last + 1)
                                                                     : prefix + QString::number(last + 1);
    // The last slot may be right or wrong, depending on how the answers fell, so the expected
    // counts are worked out from the engine before the tap.
    const bool right = engine->rArrayAnswerSetA().at(last) == engine->questionItem();
    QVERIFY(s.click(s.item(lastName)));
    QCOMPARE(Settings::numberCorrectAnswers(), right ? 1.0 : 0.0);
    QCOMPARE(Settings::numberWrongAnswers(), right ? 0.0 : 1.0);

    // The joker hides its slots' controls.
    QVERIFY(s.click(s.item(QStringLiteral("jokerB"))));
    int hidden = 0;
    for (int k = 0; k < tiles; ++k) {
        const QString name = prefix == QLatin1String("card") ? cardName(k)
                             : prefix.contains(QLatin1String("%1")) ? prefix.arg(k + 1)
                                                                     : prefix + QString::number(k + 1);
        hidden += s.item(name)->isVisible() ? 0 : 1;
    }
    // Integer division: the joker takes away 1 of 3 answers, 2 of 4 and 3 of 6.
    QCOMPARE(hidden, tiles / 2);
}

// Opens the settings in the middle of a question, lets much time pass, returns, and checks that
// the question and the wrong answer are as they were.
void TestQuizScreenScene::settingsOverTheQuizByTheMenu()
{
    Scene s(Device::Phone);
    QQuickItem* screen = s.launch(Settings::PPQuizFlow(), 3000);
    // A QPointer turns null when its item is destroyed. It tells a quiz that is kept under the
    // settings from one that has been left for good.
    QPointer<QQuickItem> quiz = screen;
    QuizScreenController* logic = s.logic(screen);
    // With a delay of 3000 the question starts locked: the bar is up and the joker is off until
    // the answers open.
    QVERIFY(s.item(QStringLiteral("touchForAnswer"))->isVisible());
    QVERIFY(!s.item(QStringLiteral("jokerB"))->isEnabled());
    // The bar opens the answers at once.
    QVERIFY(s.click(s.item(QStringLiteral("touchForAnswer"))));
    QVERIFY(!s.item(QStringLiteral("touchForAnswer"))->isVisible());
    QVERIFY(logic->quiz()->touchEnabled);
    QVERIFY(s.item(QStringLiteral("jokerB"))->isEnabled());
    Quiz* engine = logic->quiz();
    const int wrong = engine->rArrayAnswerSetA().at(0) == engine->questionItem() ? 1 : 0;
    QVERIFY(s.click(s.item(cardName(wrong))));
    QCOMPARE(Settings::numberWrongAnswers(), 1.0);

    QVERIFY(s.click(s.item(QStringLiteral("actionBarButton"))));
    QTRY_VERIFY(s.item(QStringLiteral("menuRow_settings")) && s.item(QStringLiteral("menuRow_settings"))->isVisible());
    QTest::qWait(200);
    QVERIFY(s.click(s.item(QStringLiteral("menuRow_settings"))));
    QTRY_COMPARE(s.nav()->currentScreen(), QStringLiteral("settingsPhone"));
    s.settle();
    QVERIFY(quiz); // kept alive under the settings
    // Gives timers left over from the quiz ample time to fire under the settings; the checks after
    // the return would show a question or a count that had moved.
    s.rt.scheduler.advance(20000);
    QVERIFY(s.nav()->popView(s.live()));
    s.settle();
    QCOMPARE(s.live(), quiz.data());
    // Enough time for a step change that the return might have set off; question, counts and
    // sequence number must still be the old ones.
    s.rt.scheduler.advance(510);
    QCOMPARE(engine->questionNr(), 1);
    QCOMPARE(Settings::numberWrongAnswers(), 1.0);
    QCOMPARE(engine->wrongAnswersArray()->size(), 1);
    QCOMPARE(Settings::activeSequenceNr(), 0);

    // BACK leads to the main menu.
    QTest::keyClick(s.window, Qt::Key_Escape);
    s.settle();
    QCOMPARE(s.nav()->currentScreen(), QStringLiteral("quizSelectorPhone"));
    // Leaving by BACK destroys the quiz screen, in contrast to opening the settings over it.
    QVERIFY(!quiz);
}

// The warm-up glow that prepares the effect before the first correct tap is
// drawn where the window shows nothing, is no answer glow, and goes after its
// frames; asked again while it is drawn, it makes no second one.
void TestQuizScreenScene::glowWarmUpOutsideTheView()
{
    Scene s(Device::Phone);
    QQuickItem* screen = s.launch(oneStep(QStringLiteral("PP"), 4, QStringLiteral("0")), 0);
    QVERIFY(screen);
    QQuickItem* glows = s.item(QStringLiteral("glows"));
    QVERIFY(glows);
    QTRY_VERIFY(!glows->property("warming").value<QQuickItem*>()); // the activation's own
    // The QML function is called by its name; the call returns false if there is no such function,
    // so a renamed one fails here.
    QVERIFY(QMetaObject::invokeMethod(glows, "warmUp"));
    auto* warm = glows->property("warming").value<QQuickItem*>();
    QVERIFY(warm);
    QCOMPARE(warm->objectName(), QStringLiteral("warmGlow"));
    QVERIFY(warm->isVisible() && warm->width() > 0);
    // The item's own coordinates do not tell where it is drawn, so its rectangle is mapped into
    // the scene before it is compared with the window.
    const QRectF onWindow = warm->mapRectToScene(QRectF(0, 0, warm->width(), warm->height()));
    QVERIFY2(!onWindow.intersects(QRectF(0, 0, s.window->width(), s.window->height())),
             qPrintable(QStringLiteral("%1,%2").arg(onWindow.x()).arg(onWindow.right())));
    // The warm-up must not be counted among the glows, nor be found under the name that tests use
    // for an answer's glow.
    QCOMPARE(glows->property("count").toInt(), 0);
    QVERIFY(!s.item(QStringLiteral("answerGlow")));
    QVERIFY(QMetaObject::invokeMethod(glows, "warmUp"));
    // The same pointer after the second call shows that the running warm-up was kept and not
    // replaced.
    QCOMPARE(glows->property("warming").value<QQuickItem*>(), warm);
    QTRY_VERIFY(!glows->property("warming").value<QQuickItem*>());
    // The property may be cleared before the item itself has left the tree, so the two are waited
    // for separately.
    QTRY_VERIFY(!s.item(QStringLiteral("warmGlow")));
    // The answers glow as before.
    Quiz* engine = s.logic(screen)->quiz();
    // The answers can be tapped once the first question stands; the right slot is read after that.
    QTRY_VERIFY(engine->questionNr() == 1);
    const int right = int(engine->rArrayAnswerSetA().indexOf(engine->questionItem()));
    QVERIFY(s.click(s.item(cardName(right))));
    QVERIFY(s.item(QStringLiteral("answerGlow")));
}

// The tablet.
void TestQuizScreenScene::statesAndSlots_data()
{
    QTest::addColumn<QString>("quiz");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Cards shown, or the answer labels' name pattern.
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<QString>("labels");
    QTest::addColumn<QString>("question");
    const QStringList none;
    // The tablet has separate cards for the two orientations: the landscape rows use numbers from
    // 1 to 7, the portrait rows from 8 to 13. A row lists exactly the cards that may be visible.
    QTest::addRow("PP60 landscape") << "PP" << 6 << "0" << 1280 << 800 << QStringList{"1", "2", "3", "5", "6", "7"} << "" << "n2t";
    QTest::addRow("PP60 portrait") << "PP" << 6 << "0" << 800 << 1280 << QStringList{"8", "9", "10", "11", "12", "13"} << "" << "n2t";
    // Landscape means wider than high. At 1000 by 1000 that is false, so a square stage gets the
    // portrait grid.
    QTest::addRow("PP60 square is portrait") << "PP" << 6 << "0" << 1000 << 1000 << QStringList{"8", "9", "10", "11", "12", "13"} << "" << "n2t";
    QTest::addRow("PP40 landscape") << "PP" << 4 << "0" << 1280 << 800 << QStringList{"1", "2", "4", "5"} << "" << "n2t";
    QTest::addRow("PP40 portrait") << "PP" << 4 << "0" << 800 << 1280 << QStringList{"8", "9", "10", "11"} << "" << "n2t";
    QTest::addRow("PP30 landscape") << "PP" << 3 << "0" << 1280 << 800 << QStringList{"1", "2", "3"} << "" << "n2t";
    QTest::addRow("PP30 portrait") << "PP" << 3 << "0" << 800 << 1280 << QStringList{"8", "9", "10"} << "" << "n2t";
    QTest::addRow("TR4← landscape") << "TR" << 4 << "←" << 1280 << 800 << none << "nativeLabel%1" << "n2t";
    QTest::addRow("TR6← portrait") << "TR" << 6 << "←" << 800 << 1280 << none << "nativeLabel%1" << "n2t";
    QTest::addRow("TR3→ landscape") << "TR" << 3 << "→" << 1280 << 800 << none << "b%1n2t" << "t2n";
    QTest::addRow("TR6→ square") << "TR" << 6 << "→" << 1000 << 1000 << none << "b%1n2t" << "t2n";
}

// Checks one state in one orientation: the cards or labels shown, their content and place, and
// that a tap on a control counts for the slot it shows.
void TestQuizScreenScene::statesAndSlots()
{
    QFETCH(QString, quiz);
    QFETCH(int, tiles);
    QFETCH(QString, direction);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QStringList, cards);
    QFETCH(QString, labels);
    QFETCH(QString, question);
    Scene s(Device::Tablet);
    // The window is turned before the launch, so the screen is created in this orientation;
    // turning a running quiz is the matter of rotationKeepsTheQuestion.
    QVERIFY(s.resize(width, height));
    QCOMPARE(Ui::instance()->landscape(), width > height);
    QQuickItem* screen = s.launch(oneStep(quiz, tiles, direction), 0);
    QVERIFY(screen);
    QCOMPARE(screen->objectName(), QStringLiteral("pickerQuizTablet"));
    QuizScreenController* logic = s.logic(screen);
    QCOMPARE(screen->state(), QuizScreenController::stateForEvent(quiz + QString::number(tiles) + direction));
    QVERIFY(s.item(question)->isVisible());
    QVERIFY(!s.item(question == QLatin1String("n2t") ? QStringLiteral("t2n") : QStringLiteral("n2t"))->isVisible());
    QCOMPARE(s.item(QStringLiteral("landscapeOrient"))->isVisible(), width > height);
    QCOMPARE(s.item(QStringLiteral("portraitOrient"))->isVisible(), width <= height);

    const QVariantList answers = logic->answerItems();
    // For the translation rows the expected list is empty, so this also checks that no card shows
    // there.
    QCOMPARE(s.visibleCards(), cards);
    for (const QString& c : cards) {
        QQuickItem* card = s.item(QStringLiteral("card") + c);
        // Card numbers are not slot numbers: the first portrait card is 8, yet it answers for a
        // slot below the tile count.
        const int slot = TabletQuizGrid::slotOf(c.toInt());
        QCOMPARE(card->property("itemFileName").toString(), answers.at(slot).toMap().value(QStringLiteral("image_url")).toString());
        // Whole cards inside the window.
        const QRectF r = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        QVERIFY2(r.left() >= 0 && r.top() >= 0 && r.right() <= width && r.bottom() <= height, qPrintable(c));
    }
    // Cards in reading order answer for slots 0 to N - 1.
    QList<QPair<QPointF, int>> order;
    for (const QString& c : cards) {
        QQuickItem* card = s.item(QStringLiteral("card") + c);
        order.append({card->mapToScene(QPointF(0, 0)), TabletQuizGrid::slotOf(c.toInt())});
    }
    // Cards of about the same height count as one row and are ordered by x, the others by y. The 1
    // is added because qFuzzyCompare does not work for values at or near 0, which a card at the
    // top edge may have.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return qFuzzyCompare(a.first.y() + 1, b.first.y() + 1) ? a.first.x() < b.first.x() : a.first.y() < b.first.y();
    });
    // After sorting by place, the slots must read 0, 1, 2 and so on; a card in the wrong place
    // breaks the sequence.
    for (int k = 0; k < order.size(); ++k)
        QCOMPARE(order.at(k).second, k);

    if (!labels.isEmpty()) {
        const QString field = labels.startsWith(QLatin1String("native")) ? QStringLiteral("text_native") : QStringLiteral("text_target");
        const QString property = labels.startsWith(QLatin1String("native")) ? QStringLiteral("labelNativeText") : QStringLiteral("labelText");
        for (int k = 0; k < 6; ++k) {
            // A label beyond the tile count may be missing altogether, and the null check makes
            // that count as not visible.
            QQuickItem* label = s.item(labels.arg(k + 1));
            QCOMPARE(label && label->isVisible(), k < tiles);
            if (k < tiles)
                QCOMPARE(label->property(property.toUtf8()).toString(), answers.at(k).toMap().value(field).toString());
        }
        // Labels of the other kind were never made.
        const QString other = labels.startsWith(QLatin1String("native")) ? QStringLiteral("b1n2t") : QStringLiteral("nativeLabel1");
        QVERIFY(!s.item(other));
    }

    // A tap on the control of the right slot is a correct answer.
    QVERIFY(s.click(s.answerControl(logic, rightSlot(logic))));
    QCOMPARE(Settings::numberCorrectAnswers(), 1.0);
    QCOMPARE(Settings::numberWrongAnswers(), 0.0);
    QVERIFY(s.item(QStringLiteral("answerGlow")));
    // The glow ends at the next question.
    s.rt.scheduler.advance(980);
    QTRY_VERIFY(!s.item(QStringLiteral("answerGlow")));
    QCOMPARE(logic->quiz()->questionNr(), 2);
    // A wrong tap is judged as its own slot.
    const int right = rightSlot(logic);
    QVERIFY(s.click(s.answerControl(logic, right == 0 ? 1 : 0)));
    QCOMPARE(Settings::numberWrongAnswers(), 1.0);
}

// Uses the joker and then turns the stage three times; the question, the answers, the hidden slots
// and the number of items must all stay the same.
void TestQuizScreenScene::rotationKeepsTheQuestion()
{
    Scene s(Device::Tablet);
    QQuickItem* screen = s.launch(oneStep(QStringLiteral("PP"), 6, QStringLiteral("0")), 0);
    QuizScreenController* logic = s.logic(screen);
    QVERIFY(s.click(s.item(QStringLiteral("jokerB"))));
    const QVariantList hidden = logic->slotVisible();
    // The joker hides half of the six slots. The list is kept by slot and not by card, which is
    // what lets it hold for both grids.
    QCOMPARE(hidden.count(QVariant(false)), 3);
    const int cardsBefore = s.cardCount();
    // Six landscape cards and six portrait cards.
    QCOMPARE(cardsBefore, 12); // both grids, made together
    QTRY_VERIFY(!s.item(QStringLiteral("warmGlow"))); // the activation's warm-up glow is gone
    // Counted after the warm-up glow has gone; its item would otherwise be in this number and its
    // removal would look like a change caused by turning.
    const int itemsBefore = countItems(screen, [](QQuickItem*) { return true; });
    const QString state = screen->state();
    const int question = logic->quiz()->questionItem();
    const QVariantList answers = logic->answerItems();

    // Landscape, portrait, square, landscape: the slots the joker hid stay hidden in each grid.
    const QList<QSize> sizes = {{800, 1280}, {1000, 1000}, {1280, 800}};
    for (const QSize& size : sizes) {
        QVERIFY(s.resize(size.width(), size.height()));
        const bool landscape = size.width() > size.height();
        QCOMPARE(Ui::instance()->landscape(), landscape);
        QCOMPARE(screen->state(), state);
        QCOMPARE(logic->quiz()->questionItem(), question);
        QCOMPARE(logic->quiz()->questionNr(), 1);
        QCOMPARE(logic->answerItems(), answers);
        QCOMPARE(logic->slotVisible(), hidden);
        // Walks the cards of the grid now in use and compares each with the joker's entry for its
        // slot, so a slot hidden in landscape must be hidden in portrait too.
        for (const QList<int>& row : TabletQuizGrid::rows(state, landscape))
            for (int card : row)
                QCOMPARE(s.item(QStringLiteral("card%1").arg(card))->isVisible(),
                         hidden.at(TabletQuizGrid::slotOf(card)).toBool());
        QCOMPARE(s.cardCount(), cardsBefore);
        // Equal numbers after each turn show that turning only swaps which grid is visible and
        // neither makes nor leaves behind items.
        QCOMPARE(countItems(screen, [](QQuickItem*) { return true; }), itemsBefore);
    }
    // The same question is still answered in the new grid.
    QVERIFY(s.click(s.answerControl(logic, rightSlot(logic))));
    QCOMPARE(Settings::numberCorrectAnswers(), 1.0);
}

void TestQuizScreenScene::labelSizes_data()
{
    QTest::addColumn<bool>("small");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("questionHeight");
    QTest::addColumn<int>("nativeAnswerPx");
    QTest::addColumn<int>("targetAnswerPx");
    // Short texts: the native answer 80, the Thai answer 80 × 1.1, each × 0.8 on a small tablet.
    QTest::addRow("tablet landscape") << false << 1280 << 800 << 140.0 << 80 << 88;
    QTest::addRow("tablet portrait") << false << 800 << 1280 << 140.0 << 80 << 88;
    // The Thai size is 88 × 0.8 = 70.4, which becomes 70 whole pixels; the native one is 80 × 0.8
    // = 64.
    QTest::addRow("small tablet landscape") << true << 1024 << 600 << 150.0 << 64 << 70;
    QTest::addRow("small tablet portrait") << true << 600 << 1024 << 230.0 << 64 << 70;
}

// Measures the question's height and the answer's font size in both directions, then turns the
// stage and measures the question again.
void TestQuizScreenScene::labelSizes()
{
    QFETCH(bool, small);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, questionHeight);
    QFETCH(int, nativeAnswerPx);
    QFETCH(int, targetAnswerPx);
    Scene s(Device::Tablet);
    // Set after the Scene is built, because its constructor puts the size class of a tablet back
    // to large.
    Settings::setIsSmallTablet(small);
    QVERIFY(s.resize(width, height));
    for (const QString& direction : {QStringLiteral("←"), QStringLiteral("→")}) {
        QQuickItem* screen = s.launch(oneStep(QStringLiteral("TR"), 3, direction), 0);
        QVERIFY(screen);
        const QString question = direction == QStringLiteral("←") ? QStringLiteral("n2t") : QStringLiteral("t2n");
        QCOMPARE(s.item(question)->height(), questionHeight);
        // A short question is drawn at its rule's size, not shrunk to the label's height.
        QQuickItem* questionText = SceneRig::findIn(s.item(question), QStringLiteral("labelX"));
        QVERIFY(questionText);
        const QString asked = questionText->property("text").toString();
        QVERIFY(!asked.isEmpty());
        // The font property holds the size asked for, fontInfo the size really used after fitting.
        // They need to agree for a short text; a question of more than 15 characters is left out,
        // as it may be shrunk.
        if (asked.size() <= 15)
            QCOMPARE(questionText->property("fontInfo").value<QJSValue>().property("pixelSize").toInt(),
                     questionText->property("font").value<QFont>().pixelSize());
        QQuickItem* answer = s.item(direction == QStringLiteral("←") ? QStringLiteral("nativeLabel1") : QStringLiteral("b1n2t"));
        QVERIFY(answer);
        QQuickItem* text = SceneRig::findIn(answer, QStringLiteral("labelX"));
        const QString shown = text->property("text").toString();
        // The table's pixel sizes are for short texts, so a longer answer stops the test here and
        // does not show up as a wrong size.
        QVERIFY(shown.size() <= 30);
        QCOMPARE(text->property("font").value<QFont>().pixelSize(),
                 direction == QStringLiteral("←") ? nativeAnswerPx : targetAnswerPx);
        // The other orientation: the small tablet's labels follow it, the large tablet's keep their height.
        QVERIFY(s.resize(height, width));
        // For a small tablet that starts at 1024 by 600 the turned stage is portrait and the
        // height 230; one that starts at 600 by 1024 ends at 150. A large tablet keeps 140.
        const double rotated = small ? (width > height ? 230.0 : 150.0) : 140.0;
        QCOMPARE(s.item(question)->height(), rotated);
        // Turned back so that the second direction starts in the row's own orientation.
        QVERIFY(s.resize(width, height));
        s.logic(screen)->backToMainMenu();
        s.settle();
    }
}

void TestQuizScreenScene::touchBar_data()
{
    QTest::addColumn<double>("delay");
    QTest::addRow("delay 0") << 0.0;
    QTest::addRow("delay 3000") << 3000.0;
}

// Follows the lock on the answers with and without a delay, in both looks; each look has a Scene
// of its own, so counts and sounds start afresh.
void TestQuizScreenScene::touchBar()
{
    QFETCH(double, delay);
    for (bool ios : {false, true}) {
        Scene s(Device::Tablet);
        Settings::setIsIOS(ios);
        // Both jokers exist in the scene under different names, and the look decides which one is
        // visible.
        const QString joker = ios ? QStringLiteral("jokerB1") : QStringLiteral("jokerB");
        QQuickItem* screen = s.launch(oneStep(QStringLiteral("PP"), 6, QStringLiteral("0")), delay);
        QuizScreenController* logic = s.logic(screen);
        Quiz* engine = logic->quiz();
        QVERIFY(s.item(joker)->isVisible());
        QVERIFY(!s.item(ios ? QStringLiteral("jokerB") : QStringLiteral("jokerB1"))->isVisible());
        if (delay == 0) {
            // No bar, the jokers on and the answers open as soon as the question starts.
            QVERIFY(!s.item(QStringLiteral("touchForAnswer"))->isVisible());
            QVERIFY(s.item(joker)->isEnabled());
            QVERIFY(engine->touchEnabled);
        } else {
            QVERIFY(s.item(QStringLiteral("touchForAnswer"))->isVisible());
            QVERIFY(!s.item(joker)->isEnabled());
            QVERIFY(!engine->touchEnabled);
            // A tap on a card while the answers are locked is not judged.
            const int locked = rightSlot(logic);
            QVERIFY(s.click(s.answerControl(logic, locked)));
            QVERIFY(s.click(s.answerControl(logic, locked == 0 ? 1 : 0)));
            QCOMPARE(Settings::numberCorrectAnswers(), 0.0);
            QCOMPARE(Settings::numberWrongAnswers(), 0.0);
            QCOMPARE(engine->questionNr(), 1);
            QVERIFY(!s.item(QStringLiteral("answerGlow")));
            // The sound ends, the delay counts down, the bar goes and the answers open.
            QVERIFY(s.rt.sound.finishCurrent());
            s.rt.scheduler.advance(3000);
            QVERIFY(!s.item(QStringLiteral("touchForAnswer"))->isVisible());
            QVERIFY(s.item(joker)->isEnabled());
            // The bar goes at the end of the countdown; the engine's own switch is checked after
            // another 1000.
            s.rt.scheduler.advance(1000);
            QVERIFY(engine->touchEnabled);
            QVERIFY(s.click(s.answerControl(logic, rightSlot(logic))));
            s.rt.scheduler.advance(980);
            QCOMPARE(engine->questionNr(), 2);
            // Tapped while the sound still plays: the answers open at once, and no countdown follows the sound.
            QVERIFY(s.item(QStringLiteral("touchForAnswer"))->isVisible());
            QVERIFY(!s.item(joker)->isEnabled());
            QVERIFY(s.click(s.item(QStringLiteral("touchForAnswer"))));
            QVERIFY(!s.item(QStringLiteral("touchForAnswer"))->isVisible());
            QVERIFY(s.item(joker)->isEnabled());
            QVERIFY(engine->touchEnabled);
            // The sound now ends after the bar was tapped. Were the countdown still tied to the
            // sound's end, it would start here and lock the question again.
            s.rt.sound.finishCurrent();
            s.rt.scheduler.advance(5000);
            // NaN stands for no countdown running; it equals no number, itself included, so it has
            // to be tested with isnan.
            QVERIFY(std::isnan(engine->countdownNumber()));
            QVERIFY(!s.item(QStringLiteral("touchForAnswer"))->isVisible());
        }
        QVERIFY(s.click(s.item(joker)));
        QCOMPARE(logic->slotVisible().count(QVariant(false)), 3);
        QCOMPARE(s.visibleCards().size(), 3);
        // The joker must leave the right answer in place, so its card still takes a click.
        QVERIFY(s.click(s.answerControl(logic, rightSlot(logic))));
        Settings::setIsIOS(false);
    }
}

// Ends the last step by Forward while a correct tap is still pending, and asks for it several
// times; the quiz must complete once and push one end screen.
void TestQuizScreenScene::forwardOnTheLastStepTwice()
{
    for (bool ios : {false, true}) {
        Scene s(Device::Tablet);
        Settings::setIsIOS(ios);
        const QString forward = ios ? QStringLiteral("forwardButtonIOS") : QStringLiteral("forwardButton");
        QQuickItem* screen = s.launch(makeFlow({flowRow(1, QStringLiteral("PP"), 6, true, true, QStringLiteral("0")),
                                                flowRow(2, QStringLiteral("TR"), 4, true, true, QStringLiteral("←"))}),
                                      0);
        QuizScreenController* logic = s.logic(screen);
        int completes = 0;
        connect(logic->quiz(), &EventDispatcher::namedEvent, this,
                [&](const QString& e) { completes += e == QLatin1String("quizComplete"); });
        // A wrong tap in the first step is on the mistakes list.
        const int right = rightSlot(logic);
        QVERIFY(s.click(s.answerControl(logic, right == 0 ? 1 : 0)));
        QVERIFY(s.click(s.item(forward)));
        // Time enough for Forward to bring up the second step, whose state is checked next.
        s.rt.scheduler.advance(510);
        QCOMPARE(screen->state(), QStringLiteral("translationQuiz_4bt2n"));
        QCOMPARE(s.visibleCards(), QStringList());
        // A correct tap's chain is pending when Forward ends the last step, twice.
        QVERIFY(s.click(s.answerControl(logic, rightSlot(logic))));
        QVERIFY(s.click(s.item(forward)));
        // The result is not checked, as the button may already have gone with its screen. The
        // direct call after it covers a forward that reaches the controller regardless.
        s.click(s.item(forward));
        logic->forward();
        s.settle();
        // Lets the correct tap's chain and any delayed step fire, then ends the sound as well, so
        // a second completion would have happened by the time it is counted.
        s.rt.scheduler.advance(20000);
        s.rt.sound.finishCurrent();
        s.settle();
        QCOMPARE(completes, 1);
        QCOMPARE(s.live()->objectName(), QStringLiteral("endOfQuizTablet"));
        QCOMPARE(s.nav()->history().count(), 3); // start, quiz, end: one push
        // One mistake, from the first step; the correct tap in the second adds nothing to the
        // list.
        QCOMPARE(s.live()->property("viewData").toList().size(), 1);
        QCOMPARE(Settings::mistakesList->size(), 1);
        QCOMPARE(Settings::numberCorrectAnswers(), 1.0);
        // The second step ran with ←, so the 0 shows that the direction is put back when the quiz
        // ends.
        QCOMPARE(Settings::transDirection(), QStringLiteral("0"));
        Settings::setIsIOS(false);
    }
}

void TestQuizScreenScene::backLeavesNothingPending_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("moment");
    // Three ways out at three moments make nine rows, each named after its pair.
    for (const char* way : {"backButton", "backButtonIOS", "BACK key"})
        for (const char* moment : {"sound playing", "countdown", "correct tap"})
            QTest::addRow("%s, %s", way, moment) << way << moment;
}

// Brings the quiz to the chosen moment, leaves it, and then lets the clock run to see that nothing
// of the quiz still acts.
void TestQuizScreenScene::backLeavesNothingPending()
{
    QFETCH(QString, way);
    QFETCH(QString, moment);
    Scene s(Device::Tablet);
    // The iOS back button belongs to the iOS look, so the look is set from the way and before the
    // launch.
    Settings::setIsIOS(way == QLatin1String("backButtonIOS"));
    QQuickItem* screen = s.launch(makeFlow({flowRow(1, QStringLiteral("PP"), 6, true, true, QStringLiteral("0")),
                                            flowRow(2, QStringLiteral("PP"), 4, true, true, QStringLiteral("0"))}),
                                  3000);
    QPointer<QQuickItem> quiz = screen;
    QuizScreenController* logic = s.logic(screen);
    QVERIFY(s.rt.sound.playingCount() > 0);
    // The countdown and the correct tap both start from here: the sound is over, and 1000 of the
    // 3000 have passed with the bar still up.
    if (moment != QLatin1String("sound playing")) {
        QVERIFY(s.rt.sound.finishCurrent());
        s.rt.scheduler.advance(1000);
        QVERIFY(s.item(QStringLiteral("touchForAnswer"))->isVisible());
    }
    if (moment == QLatin1String("correct tap")) {
        // The bar has to be tapped first, as a card does not count while the answers are locked.
        // The correct tap then leaves its chain pending when the quiz is left.
        QVERIFY(s.click(s.item(QStringLiteral("touchForAnswer"))));
        QVERIFY(s.click(s.answerControl(logic, rightSlot(logic))));
        QCOMPARE(Settings::numberCorrectAnswers(), 1.0);
    }
    // The picture steps already have the direction 0, so a different value is set here; otherwise
    // the check for 0 after leaving would pass without any reset.
    Settings::setTransDirection(QStringLiteral("←"));
    const int stops = s.rt.sound.stopAllCalls;
    if (way == QLatin1String("BACK key"))
        QTest::keyClick(s.window, Qt::Key_Escape);
    else
        QVERIFY(s.click(s.item(way)));
    s.settle();
    QVERIFY(!quiz);
    QCOMPARE(s.live()->objectName(), QStringLiteral("startScreenTablet"));
    QCOMPARE(s.live()->property("activations").toInt(), 1); // a fresh one
    // Start, quiz and a new start screen: leaving goes forward to a fresh menu and does not pop
    // back to the first one.
    QCOMPARE(s.nav()->history().count(), 3);
    QVERIFY(s.rt.sound.stopAllCalls > stops);
    QCOMPARE(s.rt.sound.playingCount(), 0);
    QCOMPARE(Settings::transDirection(), QStringLiteral("0"));
    // Nothing of the quiz acts any more: no sound, no question, no push.
    const qsizetype sounds = s.rt.sound.history.size();
    s.rt.scheduler.advance(30000);
    s.settle();
    QCOMPARE(s.rt.sound.history.size(), sounds);
    QCOMPARE(s.rt.sound.wrongTones, 0);
    QCOMPARE(s.live()->objectName(), QStringLiteral("startScreenTablet"));
    QCOMPARE(s.nav()->history().count(), 3);
    QCOMPARE(Settings::numberCorrectAnswers(), moment == QLatin1String("correct tap") ? 1.0 : 0.0);
    Settings::setIsIOS(false);
}

void TestQuizScreenScene::aboutAndSettingsOpen_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("screen");
    QTest::addRow("about") << "about" << "aboutUsTablet";
    QTest::addRow("settings") << "settings" << "settingsTablet";
}

// Calls the controller directly, without a button, and checks that the navigation ends on the
// expected screen.
void TestQuizScreenScene::aboutAndSettingsOpen()
{
    QFETCH(QString, way);
    QFETCH(QString, screen);
    Scene s(Device::Tablet);
    QuizScreenController* logic = s.logic(s.launch(oneStep(QStringLiteral("PP"), 6, QStringLiteral("0")), 0));
    QVERIFY(logic);
    if (way == QLatin1String("about"))
        logic->showAbout();
    else
        logic->showSettings();
    QVERIFY(s.settle());
    QCOMPARE(s.screen(), screen);
}

// A course whose target has no phonetic script shows no script switch on the
// big labels of the quiz screen and of the slideshow; one with it shows them.
void TestQuizScreenScene::scriptSwitchesFollowThePhonetics_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("phonetics");
    for (const char* device : {"phone", "tablet"}) {
        QTest::addRow("%s: course with a phonetic script", device) << device << true;
        QTest::addRow("%s: course without a phonetic column", device) << device << false;
    }
}

// Runs on a small fixture course, where the phonetic script can be switched on or off, and expects
// the script switch to show exactly when the course has one.
void TestQuizScreenScene::scriptSwitchesFollowThePhonetics()
{
    QFETCH(QString, device);
    QFETCH(bool, phonetics);
    CourseFixture::Course course;
    course.phonetics = phonetics;
    // The course is declared before the Scene and passed by address, so it outlives the Scene that
    // reads it.
    Scene s(device == QLatin1String("tablet") ? Device::Tablet : Device::Phone, &course);
    QVERIFY(ContentLoader::itemListA());
    QCOMPARE(Settings::havePhonetics(), phonetics);
    // A missing label, a label without a switch and a hidden switch all give false, so it does not
    // matter whether the switch is left out or hidden.
    auto switchShown = [&](const QString& label) {
        QQuickItem* l = s.item(label);
        QQuickItem* sw = l ? SceneRig::findIn(l, QStringLiteral("scriptSwitch")) : nullptr;
        return sw && sw->isVisible();
    };
    // Both directions of the translation quiz: the native question, then the target one.
    for (const QString& direction : {QStringLiteral("→"), QStringLiteral("←")}) {
        QQuickItem* screen = s.launch(oneStep(QStringLiteral("TR"), 3, direction), 0);
        QVERIFY(screen);
        const QString question = direction == QStringLiteral("→") ? QStringLiteral("t2n") : QStringLiteral("n2t");
        // The question must be visible before the switch is looked at; a hidden label would make
        // its switch invisible too and pass as a course without phonetics.
        QTRY_VERIFY(s.item(question) && s.item(question)->isVisible());
        QVERIFY2(switchShown(question) == phonetics, qPrintable(question));
    }
    // The slideshow's two labels.
    Settings::activeSequenceName = QStringLiteral("guidedTrainingFlow");
    // Both labels are waited for as visible below, so the native label and the text are turned on
    // before the slideshow opens.
    Settings::setShowNativeLabel(true);
    Settings::setTextVisible(true);
    QVERIFY(s.go(s.tablet() ? QStringLiteral("slideshowTablet") : QStringLiteral("slideshowPhone")));
    s.rt.scheduler.advance(300);
    s.settle();
    for (const QString& label : {QStringLiteral("ssNativeLabel"), QStringLiteral("ssTargetLabel")}) {
        QTRY_VERIFY(s.item(label) && s.item(label)->isVisible());
        QVERIFY2(switchShown(label) == phonetics, qPrintable(label));
    }
}

// Supplies main and runs the slots of the class. The .moc include has to follow because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestQuizScreenScene)
#include "tst_quiz_screen_scene.moc"
