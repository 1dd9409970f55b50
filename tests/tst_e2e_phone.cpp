/*
 * Drives the running phone application through pointer taps and the Escape key, and checks the
 * outcome both on the screens and in the settings store. Two walks share the pattern of tapping an
 * item by its object name, waiting for the next screen, then comparing. One plays a picture quiz
 * to its end and reads back the stored run; the other changes settings, closes the application and
 * opens it again on the same directory. Settings and ContentLoader are static and outlive an
 * AppScene, so the second walk resets them by hand between its two runs.
 */
#include "AppScene.h"
#include "Settings.h"
#include "settings/SettingsStore.h"
#include "TestSupport.h"
#include "models/ContentLoader.h"
#include "models/Quiz.h"
#include "screens/QuizScreenController.h"
#include "screens/NativeLanguageLogic.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Maps a zero-based answer slot to the object name of its card. Slot 0 gives card1 and slot 2
// gives card3, but slot 1 is named testPic2.
QString cardName(int slot)
{
    return slot == 1 ? QStringLiteral("testPic2") : QStringLiteral("card%1").arg(slot + 1);
}

// Reads through a new SettingsStore on each call, so the result comes from the store and not from
// the values held in Settings. A missing key gives an empty list, whose value(i).toInt() is 0.
QVariantList storedList(const QString& key)
{
    const auto v = SettingsStore().read(key);
    return v ? v->toList() : QVariantList();
}

} // namespace

// The phone road as a learner walks it: the real application on the packed
// demo course, real timers and sound, driven by pointer events alone.
class TestE2ePhone : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pictureQuizOfALesson();
    void trainingRoadAndSettingsKeptAcrossARestart();
};

// Qt Test runs this before the test functions, and a failure here skips them all. A build without
// the course thus reports one clear reason instead of a series of timeouts.
void TestE2ePhone::initTestCase()
{
    if (!QFile::exists(QDir(buildDir()).filePath(QStringLiteral("course/assets/content/qv_content.qva"))))
        QFAIL("the packed demo course is missing from the build tree");
}

void TestE2ePhone::pictureQuizOfALesson()
{
    AppScene app(QStringLiteral("phone"));
    // Answers unlock as soon as a question is asked, so the walk takes a minute.
    QVERIFY(SettingsStore().write({{QStringLiteral("answerGroupDelay"), 0.0}}));
    // The delay has to be in the store before this call, because the application takes its
    // settings from there when it starts.
    QVERIFY(app.start());
    QVERIFY(app.waitForScreen(QStringLiteral("startScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(app.find(QStringLiteral("lessonRow_1")), 10000);
    app.shoot(QStringLiteral("e2e-phone-start"));

    // Lesson 2, then the picture quiz.
    QVERIFY(app.tap(QStringLiteral("lessonRow_1")));
    QVERIFY(app.waitForScreen(QStringLiteral("quizSelectorPhone")));
    // Row names count from 0 and lessons from 1, so lessonRow_1 is lesson 2.
    QCOMPARE(Settings::currentLesson(), 2);
    app.shoot(QStringLiteral("e2e-phone-menu"));
    QVERIFY(app.tap(QStringLiteral("pictureQuizButton")));
    QVERIFY(app.waitForScreen(QStringLiteral("pickerQuizPhone")));

    auto* logic = app.liveScreen()->findChild<QuizScreenController*>();
    QVERIFY(logic);
    // Fetched once and used for all five steps, so this walk relies on the quiz screen keeping the
    // same Quiz from step to step.
    Quiz* quiz = logic->quiz();
    int wrongTaps = 0;
    for (int step = 0; step < 5; ++step) {
        for (int q = 1; q <= 5; ++q) {
            // The question number starts again at 1 in each step, so it identifies a question only
            // together with the step. Waiting for touchEnabled as well keeps the tap from coming
            // before answers are accepted.
            QTRY_VERIFY_WITH_TIMEOUT(Settings::activeSequenceNr() == step && quiz->questionNr() == q
                                         && quiz->touchEnabled,
                                     10000);
            // The position in the answer set is also the slot on screen: 0 leads to card1, 1 to
            // testPic2. indexOf gives -1 when the question's item is not among the answers, hence
            // the check that follows.
            const int right = int(quiz->rArrayAnswerSetA().indexOf(quiz->questionItem()));
            QVERIFY(right >= 0);
            if (q == 1 && step == 0) {
                QTest::qWait(800); // past the answers' fade-in
                app.shoot(QStringLiteral("e2e-phone-quiz"));
            }
            // The first question of each step is answered wrongly once.
            if (q == 1) {
                // Picks slot 1 if the right answer is in slot 0, and slot 0 otherwise, so it can't
                // hit the right card. The question must stay open afterwards, since the right card
                // is tapped next.
                QVERIFY(app.tap(cardName(right == 0 ? 1 : 0)));
                ++wrongTaps;
            }
            QVERIFY2(app.tap(cardName(right)), qPrintable(cardName(right)));
            // No question follows the last one, so the wait below might never be met. Leaving the
            // inner loop ends the outer one too, as step is already 4.
            if (q == 5 && step == 4)
                break;
            // Within a step the number moves on, say from 2 to 3; after question 5 the step
            // changes as well. Either one shows that the answer was taken.
            QTRY_VERIFY_WITH_TIMEOUT(quiz->questionNr() != q || Settings::activeSequenceNr() != step, 10000);
        }
    }
    QVERIFY(app.waitForScreen(QStringLiteral("endOfQuizPhone"), 15000));
    app.shoot(QStringLiteral("e2e-phone-end"));
    QCOMPARE(Settings::numberCorrectAnswers(), 25.0);
    // One wrong tap in each of the five steps makes 5, beside 5 x 5 = 25 right ones.
    QCOMPARE(Settings::numberWrongAnswers(), double(wrongTaps));

    // Stored once: one run, 25 of 30 answers right.
    QCOMPARE(storedList(QStringLiteral("numberRuns")).value(2).toInt(), 1);
    // 25 of 30 is 83.3 percent, read back as 83. The lists are indexed by lesson number, so entry
    // 2 belongs to the lesson played.
    QCOMPARE(storedList(QStringLiteral("latestScore")).value(2).toInt(), 83);
    // Lesson 1 was not played, so its count must still be 0.
    QCOMPARE(storedList(QStringLiteral("numberRuns")).value(1).toInt(), 0);

    // Back to the lessons: the row shows the stored result.
    QVERIFY(app.tap(QStringLiteral("backButton")));
    QVERIFY(app.waitForScreen(QStringLiteral("quizSelectorPhone")));
    QVERIFY(app.tap(QStringLiteral("backButton")));
    QVERIFY(app.waitForScreen(QStringLiteral("startScreen")));
    QTRY_VERIFY(app.find(QStringLiteral("lessonRow_1")));
    // Searching inside the row keeps a label of the same name in another row from being picked up.
    QQuickItem* details = app.find(QStringLiteral("lessonRow_1"))->findChild<QQuickItem*>(QStringLiteral("lessonDetails"));
    QVERIFY(details);
    const QString line = details->property("text").toString();
    QVERIFY2(line.contains(QStringLiteral("1")) && line.contains(QStringLiteral("83")), qPrintable(line));
    // The phone turned: the window's sides swap.
    QVERIFY(app.resize(app.window()->height(), app.window()->width()));
    app.shoot(QStringLiteral("e2e-phone-start-landscape"));
    QCOMPARE(storedList(QStringLiteral("numberRuns")).value(2).toInt(), 1); // still once
}

void TestE2ePhone::trainingRoadAndSettingsKeptAcrossARestart()
{
    // Declared outside the block so that the directory outlives the first AppScene; QTemporaryDir
    // deletes it when it goes out of scope.
    QTemporaryDir store;
    {
        AppScene app(QStringLiteral("phone"), store.path());
        QVERIFY(app.start());
        QVERIFY(app.waitForScreen(QStringLiteral("startScreen")));
        QTRY_VERIFY_WITH_TIMEOUT(app.find(QStringLiteral("lessonRow_0")), 10000);
        QVERIFY(app.tap(QStringLiteral("lessonRow_0")));
        QVERIFY(app.waitForScreen(QStringLiteral("quizSelectorPhone")));

        // Training: grammar notes, slideshow, explorer, into the picture quiz.
        QVERIFY(app.tap(QStringLiteral("trainingButton")));
        QVERIFY(app.waitForScreen(QStringLiteral("grammarPhone")));
        QTRY_VERIFY(!app.find(QStringLiteral("ta1"))->property("text").toString().isEmpty());
        app.shoot(QStringLiteral("e2e-phone-grammar"));
        // The second button is tried only if the tap on the first reports failure, so a single
        // forward step is taken.
        QVERIFY(app.tap(QStringLiteral("forwardButton1")) || app.tap(QStringLiteral("forwardButton2")));
        QVERIFY(app.waitForScreen(QStringLiteral("slideshowPhone")));
        QTest::qWait(1500);
        app.shoot(QStringLiteral("e2e-phone-slideshow"));
        QVERIFY(app.tap(QStringLiteral("forwardButton1")) || app.tap(QStringLiteral("forwardButton2")));
        QVERIFY(app.waitForScreen(QStringLiteral("explorerPhone")));
        QTRY_VERIFY(app.find(QStringLiteral("explRow2")));
        QVERIFY(app.tap(QStringLiteral("explRow2")));
        app.shoot(QStringLiteral("e2e-phone-explorer"));
        QVERIFY(app.tap(QStringLiteral("forwardButton1")) || app.tap(QStringLiteral("forwardButton2")));
        QVERIFY(app.waitForScreen(QStringLiteral("pickerQuizPhone")));

        // BACK leaves the quiz for the main menu; from there, the settings.
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QVERIFY(app.waitForScreen(QStringLiteral("quizSelectorPhone")));
        QVERIFY(app.tap(QStringLiteral("settingsButton")));
        QVERIFY(app.waitForScreen(QStringLiteral("settingsPhone")));

        // Answer delay 0 s: the callout's first row.
        QVERIFY(app.tap(QStringLiteral("delayB")));
        QTRY_VERIFY(app.find(QStringLiteral("row0")));
        app.shoot(QStringLiteral("e2e-phone-settings-delay"));
        QVERIFY(app.tap(QStringLiteral("row0")));
        QTRY_COMPARE(Settings::answerGroupDelay(), 0.0);
        // Rows of the language callout follow the same naming, row plus a number. Were this
        // callout still open, the search for the German row could find one of its rows instead.
        QTRY_VERIFY(!app.find(QStringLiteral("row0"))); // the callout has closed
        // The phonetic script.
        QCOMPARE(Settings::targetScriptType(), QStringLiteral("text_target_0"));
        QVERIFY(app.tap(QStringLiteral("phonetics")));
        QTRY_COMPARE(Settings::targetScriptType(), QStringLiteral("text_target_1"));
        // German as the native language.
        QVERIFY(app.tap(QStringLiteral("langB")));
        const QString germanRow = QStringLiteral("row%1").arg(NativeLanguageLogic::rowOf(QStringLiteral("de")));
        QTRY_VERIFY(app.find(germanRow));
        QVERIFY(app.tap(germanRow));
        // The language alone is not enough to wait for: the home button is tapped next, so it must
        // also be present and enabled.
        QTRY_VERIFY_WITH_TIMEOUT(Settings::nativeISO() == QLatin1String("de") && app.find(QStringLiteral("homeButton"))
                                     && app.find(QStringLiteral("homeButton"))->isEnabled(),
                                 10000);
        app.shoot(QStringLiteral("e2e-phone-settings-german"));
        // Seen in the screens: the lesson list speaks German.
        QVERIFY(app.tap(QStringLiteral("homeButton")));
        QVERIFY(app.waitForScreen(QStringLiteral("quizSelectorPhone")));
        QVERIFY(app.tap(QStringLiteral("backButton")));
        QVERIFY(app.waitForScreen(QStringLiteral("startScreen")));
        QTRY_VERIFY(app.find(QStringLiteral("lessonRow_0")));
        // The macro evaluates the whole expression again on each try, so the row is looked up
        // afresh while the list changes its language.
        QTRY_VERIFY(app.find(QStringLiteral("lessonRow_0"))
                        ->findChild<QQuickItem*>(QStringLiteral("lessonLabel"))
                        ->property("text").toString().startsWith(QStringLiteral("Lektion")));
        app.shoot(QStringLiteral("e2e-phone-start-german"));
    }

    // A restart on the same store: everything is as the learner left it. The
    // process stays, so what a new one would not have is dropped first.
    ContentLoader::setLanguagesListA(nullptr);
    ContentLoader::setLessonListA(nullptr);
    ContentLoader::setGrammarContentA(nullptr);
    // These three values differ from the ones expected after the restart, so the comparisons below
    // can pass only if the stored settings were really loaded.
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::setAnswerGroupDelay(3000);
    Settings::setTargetScriptType(QStringLiteral("text_target_0"));
    AppScene again(QStringLiteral("phone"), store.path());
    QVERIFY(again.start());
    QVERIFY(again.waitForScreen(QStringLiteral("startScreen")));
    // Only the language is waited for. The two comparisons after it run at once and rely on the
    // delay and the script being loaded by then.
    QTRY_COMPARE(Settings::nativeISO(), QStringLiteral("de"));
    QCOMPARE(Settings::answerGroupDelay(), 0.0);
    QCOMPARE(Settings::targetScriptType(), QStringLiteral("text_target_1"));
    QTRY_VERIFY_WITH_TIMEOUT(again.find(QStringLiteral("lessonRow_0")), 10000);
    QTRY_VERIFY(again.find(QStringLiteral("lessonRow_0"))
                    ->findChild<QQuickItem*>(QStringLiteral("lessonLabel"))
                    ->property("text").toString().startsWith(QStringLiteral("Lektion")));
}

// Supplies main(), which runs the private slots in the order they are declared. The moc include
// after it is needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestE2ePhone)
#include "tst_e2e_phone.moc"
