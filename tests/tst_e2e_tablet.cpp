/*
 * Drives the whole application through AppScene by taps alone and checks it three ways: by the
 * items on the live screen, by the values in Settings, and by what SettingsStore reads back. One
 * test takes a lesson through the guided quiz to its stored result, and the other walks the
 * training screens, changes settings and starts the application a second time on the same store.
 * Settings and ContentLoader keep their values for the life of the process, past the end of an
 * AppScene, so the tests measure against a starting value or reset that memory first. Screens
 * change over time, so each step waits for its screen or item before going on.
 */
#include "AppScene.h"
#include "Settings.h"
#include "settings/SettingsStore.h"
#include "TestSupport.h"
#include "screens/NativeLanguageLogic.h"
#include "models/ContentLoader.h"
#include "models/Quiz.h"
#include "screens/QuizScreenController.h"
#include "screens/TabletQuizGrid.h"
#include "ui/Ui.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QVariantList storedList(const QString& key)
{
    // Reads the store itself rather than Settings, so a check built on it proves that the value
    // was written. A missing key gives an empty list, from which value(3).toInt() yields 0.
    const auto v = SettingsStore().read(key);
    return v ? v->toList() : QVariantList();
}

// The control of the live quiz screen that answers for `slot`.
QQuickItem* answerControl(const AppScene& app, QuizScreenController* logic, int slot)
{
    // The view state decides which naming scheme the answers use. Slots count from 0 but the label
    // names count from 1, so slot 2 is nativeLabel3 or b3n2t.
    const QString state = logic->viewState();
    if (state.startsWith(QLatin1String("pictureQuiz_"))) {
        // Cards have numbers of their own, so the slot is found by asking slotOf() about each card
        // the current state and orientation lay out.
        for (const QList<int>& row : TabletQuizGrid::rows(state, Ui::instance()->landscape()))
            for (int card : row)
                if (TabletQuizGrid::slotOf(card) == slot)
                    return app.find(QStringLiteral("card%1").arg(card));
        return nullptr;
    }
    if (state.endsWith(QLatin1String("bt2n")))
        return app.find(QStringLiteral("nativeLabel%1").arg(slot + 1));
    return app.find(QStringLiteral("b%1n2t").arg(slot + 1));
}

} // namespace

// The tablet road as a learner walks it on the real application: a lesson,
// the guided quiz to its end, the result back on the start screen.
class TestE2eTablet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void guidedQuizOfALesson_data();
    void guidedQuizOfALesson();
    void trainingRoadAndSettingsKeptAcrossARestart();
};

void TestE2eTablet::initTestCase()
{
    // A failure here keeps Qt Test from running the test functions, so a missing course shows up
    // as one clear message instead of a series of timeouts.
    if (!QFile::exists(QDir(buildDir()).filePath(QStringLiteral("course/assets/content/qv_content.qva"))))
        QFAIL("the packed demo course is missing from the build tree");
}

void TestE2eTablet::guidedQuizOfALesson_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("portrait");
    QTest::addRow("tablet landscape") << "tablet" << false;
    QTest::addRow("tablet portrait") << "tablet" << true;
    QTest::addRow("small tablet") << "small-tablet" << false;
}

void TestE2eTablet::guidedQuizOfALesson()
{
    QFETCH(QString, device);
    QFETCH(bool, portrait);
    // Gives each row its own picture names, such as e2e-tablet-portrait-start, so that rows do not
    // overwrite one another.
    const QString tag = QStringLiteral("e2e-%1%2").arg(device, portrait ? QStringLiteral("-portrait") : QString());
    AppScene app(device);
    // Written after the scene is made and before start(), so the application finds the delay in
    // its store as it starts.
    QVERIFY(SettingsStore().write({{QStringLiteral("answerGroupDelay"), 0.0}}));
    QVERIFY(app.start());
    // What this row's store holds: the run is added to it, whatever an earlier row left in memory.
    const int runsBefore = storedList(QStringLiteral("numberRuns")).value(3).toInt();
    if (portrait) {
        // The device turned: the window's sides swap.
        const QSize s = app.window()->size();
        QVERIFY(app.resize(s.height(), s.width()));
        QVERIFY(!Ui::instance()->landscape());
    }
    QVERIFY(app.waitForScreen(QStringLiteral("startScreenTablet")));
    QCOMPARE(Settings::isSmallTablet(), device == QLatin1String("small-tablet"));
    QTRY_VERIFY_WITH_TIMEOUT(app.find(QStringLiteral("lessonRow_2")), 10000);
    app.shoot(tag + QStringLiteral("-start"));

    // Lesson 3, then the guided quiz.
    Settings::setCurrentLesson(1);
    QVERIFY(app.tap(QStringLiteral("lessonRow_2")));
    QTRY_COMPARE(Settings::currentLesson(), 3);
    QTRY_VERIFY(app.find(QStringLiteral("guidedQuizButton"))
                && app.find(QStringLiteral("guidedQuizButton"))->isEnabled());
    QVERIFY(app.tap(QStringLiteral("guidedQuizButton")));
    QVERIFY(app.waitForScreen(QStringLiteral("pickerQuizTablet")));

    // The controller belongs to the live quiz screen, so it can be looked up only once that screen
    // has been reached.
    auto* logic = app.liveScreen()->findChild<QuizScreenController*>();
    QVERIFY(logic);
    Quiz* quiz = logic->quiz();
    // A null sequence counts as no steps and fails on the next check; without it the loop would be
    // skipped and nothing tested.
    const int steps = Settings::activeSequenceArray ? int(Settings::activeSequenceArray->size()) : 0;
    QVERIFY(steps > 0);
    int wrongTaps = 0;
    for (int step = 0; step < steps; ++step) {
        for (int q = 1; q <= 5; ++q) {
            // The step, the question number and touchEnabled must all agree before a tap. The
            // number alone is not enough, as it runs from 1 to 5 again in every step.
            QTRY_VERIFY_WITH_TIMEOUT(Settings::activeSequenceNr() == step && quiz->questionNr() == q
                                         && quiz->touchEnabled,
                                     10000);
            // The position of the asked item among the answers is the slot to tap; indexOf() gives
            // -1 when it is not there.
            const int right = int(quiz->rArrayAnswerSetA().indexOf(quiz->questionItem()));
            QVERIFY(right >= 0);
            if (q == 1) {
                QTest::qWait(600); // past the answers' fade-in
                if (step < 2)
                    app.shoot(tag + QStringLiteral("-quiz-%1").arg(step));
                // One wrong answer is given on purpose at the first question of each step: slot 0,
                // or slot 1 when slot 0 is the right one. The question stays open, and the right
                // answer is tapped straight after.
                QVERIFY(app.tap(answerControl(app, logic, right == 0 ? 1 : 0)));
                ++wrongTaps;
            }
            QVERIFY2(app.tap(answerControl(app, logic, right)), qPrintable(logic->viewState()));
            // The last answer ends the quiz, so no further question comes to wait for; the wait
            // for the end screen takes over.
            if (q == 5 && step == steps - 1)
                break;
            // Either change shows that the quiz has moved on: within a step the question number
            // changes, and after question 5 the step does too. The next round then checks the
            // exact position.
            QTRY_VERIFY_WITH_TIMEOUT(quiz->questionNr() != q || Settings::activeSequenceNr() != step, 10000);
        }
    }
    QVERIFY(app.waitForScreen(QStringLiteral("endOfQuizTablet"), 15000));
    app.shoot(tag + QStringLiteral("-end"));
    QCOMPARE(Settings::numberWrongAnswers(), double(wrongTaps));
    // The score is right answers over all taps, rounded to the nearest whole. With 4 steps that is
    // 20 right of 24, 83.33 percent, so 83; one wrong tap for every five right ones gives 83 for
    // any number of steps.
    const int total = steps * 5 + wrongTaps;
    const int score = int(std::floor(steps * 5 * 100.0 / total + 0.5));
    QCOMPARE(storedList(QStringLiteral("numberRuns")).value(3).toInt(), runsBefore + 1);
    QCOMPARE(storedList(QStringLiteral("latestScore")).value(3).toInt(), score);

    // Back on a fresh start screen, the lesson's row shows the result.
    QVERIFY(app.tap(QStringLiteral("backButton")));
    QVERIFY(app.waitForScreen(QStringLiteral("startScreenTablet")));
    QTRY_VERIFY(app.find(QStringLiteral("lessonRow_2")));
    QQuickItem* details = app.find(QStringLiteral("lessonRow_2"))->findChild<QQuickItem*>(QStringLiteral("lessonDetails"));
    QVERIFY(details);
    const QString line = details->property("text").toString();
    QVERIFY2(line.contains(QString::number(score)), qPrintable(line));
    app.shoot(tag + QStringLiteral("-start-after"));
    // Returning to the start screen must not count the run a second time.
    QCOMPARE(storedList(QStringLiteral("numberRuns")).value(3).toInt(), runsBefore + 1);
}

void TestE2eTablet::trainingRoadAndSettingsKeptAcrossARestart()
{
    // A run of the same process: what a new one would not have is dropped first.
    ContentLoader::setLanguagesListA(nullptr);
    ContentLoader::setLessonListA(nullptr);
    ContentLoader::setGrammarContentA(nullptr);
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::setAnswerGroupDelay(3000);
    Settings::setPreferredGQ(0);
    // Holds the settings of both application runs. It is declared outside the inner block so that
    // the directory outlives the first AppScene.
    QTemporaryDir store;
    // Screens name their forward button in one of two ways; the second name is tried only when
    // tapping the first fails.
    const auto forward = [](const AppScene& app) {
        return app.tap(QStringLiteral("forwardButton1")) || app.tap(QStringLiteral("forwardButton2"));
    };
    {
        // The enclosing block destroys this scene before the second one opens the same store.
        AppScene app(QStringLiteral("tablet"), store.path());
        QVERIFY(app.start());
        QVERIFY(app.waitForScreen(QStringLiteral("startScreenTablet")));
        QTRY_VERIFY_WITH_TIMEOUT(app.find(QStringLiteral("lessonRow_0")), 10000);
        QVERIFY(app.tap(QStringLiteral("lessonRow_0")));
        QTRY_VERIFY(app.find(QStringLiteral("trainingButton")) && app.find(QStringLiteral("trainingButton"))->isEnabled());

        // Training: grammar notes, slideshow, explorer, into the picture quiz.
        QVERIFY(app.tap(QStringLiteral("trainingButton")));
        QVERIFY(app.waitForScreen(QStringLiteral("grammarTablet")));
        QTRY_VERIFY(!app.find(QStringLiteral("ta1"))->property("text").toString().isEmpty());
        app.shoot(QStringLiteral("e2e-tablet-grammar"));
        QVERIFY(forward(app));
        QVERIFY(app.waitForScreen(QStringLiteral("slideshowTablet")));
        // Waits on no condition; it only gives the slideshow time to run before the picture is
        // taken.
        QTest::qWait(1500);
        app.shoot(QStringLiteral("e2e-tablet-slideshow"));
        QVERIFY(forward(app));
        QVERIFY(app.waitForScreen(QStringLiteral("explorerTablet")));
        QTRY_VERIFY(app.find(QStringLiteral("explRow2")));
        QVERIFY(app.tap(QStringLiteral("explRow2")));
        app.shoot(QStringLiteral("e2e-tablet-explorer"));
        QVERIFY(forward(app));
        QVERIFY(app.waitForScreen(QStringLiteral("pickerQuizTablet")));

        // Back to the start screen, then the settings.
        QVERIFY(app.tap(QStringLiteral("backButton")) || app.tap(QStringLiteral("backButtonIOS")));
        QVERIFY(app.waitForScreen(QStringLiteral("startScreenTablet")));
        QVERIFY(app.tap(QStringLiteral("settingsButton")));
        QVERIFY(app.waitForScreen(QStringLiteral("settingsTablet")));
        QVERIFY(app.tap(QStringLiteral("quizStyle1")));
        QTRY_COMPARE(Settings::preferredGQ(), 1.0);
        QVERIFY(app.tap(QStringLiteral("delayB")));
        QTRY_VERIFY(app.find(QStringLiteral("row0")));
        QVERIFY(app.tap(QStringLiteral("row0")));
        QTRY_COMPARE(Settings::answerGroupDelay(), 0.0);
        // The language list names its rows row0, row1 and so on as well, so the delay list must be
        // gone before a language row is looked up.
        QTRY_VERIFY(!app.find(QStringLiteral("row0")));
        QVERIFY(app.tap(QStringLiteral("langB")));
        const QString germanRow = QStringLiteral("row%1").arg(NativeLanguageLogic::rowOf(QStringLiteral("de")));
        QTRY_VERIFY(app.find(germanRow));
        QVERIFY(app.tap(germanRow));
        // Choosing a language takes effect over time: the setting must have changed and a home
        // button, under either name, must be enabled again before leaving the screen.
        QTRY_VERIFY_WITH_TIMEOUT(Settings::nativeISO() == QLatin1String("de")
                                     && ((app.find(QStringLiteral("homeButton2")) && app.find(QStringLiteral("homeButton2"))->isEnabled())
                                         || (app.find(QStringLiteral("homeButton")) && app.find(QStringLiteral("homeButton"))->isEnabled())),
                                 10000);
        app.shoot(QStringLiteral("e2e-tablet-settings-german"));
        QVERIFY(app.tap(QStringLiteral("homeButton2")) || app.tap(QStringLiteral("homeButton")));
        QVERIFY(app.waitForScreen(QStringLiteral("startScreenTablet")));
        QTRY_VERIFY(app.find(QStringLiteral("lessonRow_0"))
                        ->findChild<QQuickItem*>(QStringLiteral("lessonLabel"))
                        ->property("text").toString().startsWith(QStringLiteral("Lektion")));
    }

    ContentLoader::setLanguagesListA(nullptr);
    ContentLoader::setLessonListA(nullptr);
    ContentLoader::setGrammarContentA(nullptr);
    // Memory is set away from the choices made above (de, 0 and 1), so the values checked below
    // must have been brought in by the second start.
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::setAnswerGroupDelay(3000);
    Settings::setPreferredGQ(0);
    AppScene again(QStringLiteral("tablet"), store.path());
    QVERIFY(again.start());
    QVERIFY(again.waitForScreen(QStringLiteral("startScreenTablet")));
    QTRY_COMPARE(Settings::nativeISO(), QStringLiteral("de"));
    QCOMPARE(Settings::answerGroupDelay(), 0.0);
    QCOMPARE(Settings::preferredGQ(), 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(again.find(QStringLiteral("lessonRow_0")), 10000);
    // The stored language must reach the lesson labels too, not just the setting.
    QTRY_VERIFY(again.find(QStringLiteral("lessonRow_0"))
                    ->findChild<QQuickItem*>(QStringLiteral("lessonLabel"))
                    ->property("text").toString().startsWith(QStringLiteral("Lektion")));
    again.shoot(QStringLiteral("e2e-tablet-start-german"));
}

QTEST_MAIN(TestE2eTablet)
#include "tst_e2e_tablet.moc"
