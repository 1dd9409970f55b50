/*
 * Plays quizzes to their end with randomly chosen learner actions and compares the engine with a
 * second tally kept by the test. Each data row is one flow, and runs() plays it 500 times on the
 * clock and sound that m_rt owns for the whole test case. Signals from the quiz count questions,
 * steps and completion, while the action loop works out the expected right and wrong taps before
 * handing each tap to the engine. Settings are shared between runs, so the statistics are compared
 * with a value read at the start of the run, and the quiz is destroyed before the clock is checked
 * for leftover timers.
 */
#include "EngineFixture.h"
#include "FakeGeneral.h"
#include "TestSupport.h"
#include "models/Quiz.h"

#include <QtTest>
#include <cmath>
#include <memory>
#include <random>

// Many complete runs of every flow shape through the engine on the virtual
// clock, with a learner who taps at random, skips, replays and opens the
// answers early. Whatever happens, the counters, the mistakes list and the
// statistics agree with the taps that were judged, and no timer outlives
// its engine.
class TestQuizSoak : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void runs_data();
    void runs();

private:
    std::unique_ptr<TestRuntime> m_rt;
    std::unique_ptr<FakeGeneral::Install> m_gen;
};

namespace {

// The nine flows of the course.
QMap<QString, QuizFlow> flowShapes()
{
    return {
        {"PPQuizFlow", Settings::PPQuizFlow()},
        {"PPQuizFlowIOS", Settings::PPQuizFlowIOS()},
        {"TRQuizFlow", Settings::TRQuizFlow()},
        {"guidedQuizFlowExp", Settings::guidedQuizFlowExp()},
        {"guidedTrainingFlow", Settings::guidedTrainingFlow()},
        {"guidedQuizFlowOnlyImmersion", Settings::guidedQuizFlowOnlyImmersion()},
        {"guidedQuizFlowOnlyTL", Settings::guidedQuizFlowOnlyTL()},
        {"guidedQuizFlowNormal", Settings::guidedQuizFlowNormal()},
        {"guidedQuizFlowIOS", Settings::guidedQuizFlowIOS()},
    };
}

} // namespace

void TestQuizSoak::initTestCase()
{
    m_rt = std::make_unique<TestRuntime>();
    m_gen = std::make_unique<FakeGeneral::Install>();
    resetEngineSettings();
    ContentLoader::setItems(makeCourseItems());
    // The lists are filled with zeros so that the first run finds a number to add to.
    Settings::setNumberRuns(Settings::makeZeros());
    Settings::setLatestScore(Settings::makeZeros());
    Settings::setLatestDate(Settings::makeZeros());
}

void TestQuizSoak::cleanupTestCase()
{
    // The random source refers to a generator local to runs(), so it is replaced before teardown
    // goes on.
    Quiz::setRandomSource({});
    m_gen.reset();
    m_rt.reset();
}

void TestQuizSoak::runs_data()
{
    QTest::addColumn<QuizFlow>("flow");
    const auto shapes = flowShapes();
    for (auto it = shapes.begin(); it != shapes.end(); ++it)
        QTest::addRow("%s", qPrintable(it.key())) << it.value();
}

void TestQuizSoak::runs()
{
    QFETCH(QuizFlow, flow);
    constexpr int runCount = 500;
    VirtualScheduler& clock = m_rt->scheduler;
    FakeSound& sound = m_rt->sound;
    // The seed depends only on the flow, so a failing row repeats with the same draws. Learner and
    // quiz draw from this one generator, so an extra draw in either shifts everything after it.
    std::mt19937 rng(20240601u + quint32(flow->size()) * 7919u + quint32(flow->first().TileSize));
    auto uniform = [&] { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); };
    Quiz::setRandomSource(uniform);
    const double delays[] = {0, 500, 2500, 3000};

    for (int run = 0; run < runCount; ++run) {
        const int lesson = 1 + run % 2;
        Settings::setCurrentLesson(lesson);
        // Lesson and delay change together: run 0 has lesson 1 with delay 0, run 1 lesson 2 with
        // 500, run 2 lesson 1 with 2500, run 3 lesson 2 with 3000.
        Settings::setAnswerGroupDelay(delays[run % 4]);
        Settings::activeSequenceArray = flow;
        sound.stopAll();
        const double runsBefore = Settings::numberRuns()->at(lesson).toDouble();

        auto quiz = std::make_unique<Quiz>();
        int completes = 0;
        int eventsAfterComplete = 0;
        int question = 0;     // serial of the question being asked
        int stepQuestions = 0;
        QList<int> askedPerStep;
        // Completion is tested before it is counted, so the first quizComplete is not an event
        // after the end, but a second one would be.
        connect(quiz.get(), &EventDispatcher::namedEvent, this, [&](const QString& e) {
            if (completes)
                ++eventsAfterComplete;
            if (e == QLatin1String("quizComplete"))
                ++completes;
            // The last step is closed by quizComplete, the earlier ones by the help event.
            if (e == QLatin1String("showTabHelpContainerX") || e == QLatin1String("quizComplete")) {
                askedPerStep << stepQuestions;
                stepQuestions = 0;
            }
        });
        connect(quiz.get(), &Quiz::questionNrChanged, this, [&] {
            if (quiz->questionNr() >= 1) {
                ++question;
                ++stepQuestions;
            }
        });

        // Started after the connections are made, so that signals sent during the start are
        // counted too.
        quiz->resetQuiz();
        quiz->removeJoker();
        quiz->initQuiz();

        double correct = 0, wrong = 0;
        QList<ContentItem> mistakes;
        QSet<int> questionsWithMistake, questionsAnswered;
        QSet<int> forwardedSteps;
        int guard = 0;
        while (!completes) {
            // Many actions move no time forward, so a stuck quiz would loop forever without this
            // limit.
            QVERIFY2(++guard < 20000, "the run does not end");
            const double pick = uniform();
            if (pick < 0.35) {
                // Between 1 and 1200, never 0: a draw of 0.5 gives 601.
                clock.advance(1 + qint64(uniform() * 1200));
            } else if (pick < 0.50) {
                sound.finishCurrent();
            } else if (pick < 0.90) {
                const int slot = int(uniform() * 6);
                // Read before checkAnswer, which may change the state the tap is judged by.
                const QList<int> answers = quiz->rArrayAnswerSetA();
                const int asked = quiz->questionItem();
                if (quiz->touchEnabled && slot < answers.size()) {
                    if (answers.at(slot) == asked) {
                        ++correct;
                        QVERIFY2(!questionsAnswered.contains(question), "a question answered twice");
                        questionsAnswered.insert(question);
                    } else {
                        ++wrong;
                        // Repeated wrong taps each count, but list the item once: two wrong taps
                        // and then the right one give wrong 2, correct 1 and one mistake.
                        if (!questionsWithMistake.contains(question)) {
                            questionsWithMistake.insert(question);
                            mistakes << *ContentLoader::itemListA()->at(asked);
                        }
                    }
                }
                // Also called when touch is off or the slot lies past the answers; such taps must
                // leave the counters alone.
                quiz->checkAnswer(slot, nullptr);
            } else if (pick < 0.92) {
                // Forward.
                forwardedSteps.insert(Settings::activeSequenceNr());
                // The step number is noted before this, as checkEndofQuiz may move on to another
                // step.
                sound.stopAll();
                quiz->removeFadeInListener();
                quiz->stopCntTimer();
                quiz->removeJoker();
                quiz->checkEndofQuiz();
            } else if (pick < 0.95) {
                // The touch-for-answer bar, only while it is up.
                if (quiz->touchContainerVisible) {
                    quiz->touchContainerVisible = false;
                    quiz->touchEnabled = true;
                    quiz->removeFadeInListener();
                    quiz->removerAudioCompleteListener();
                    quiz->stopCntTimer();
                }
            } else if (pick < 0.98) {
                quiz->repeatAudio();
            } else {
                quiz->applyJoker();
            }

            // The answers on offer always fit the running step.
            if (quiz->questionNr() >= 1 && !completes) {
                const QList<int> answers = quiz->rArrayAnswerSetA();
                const QList<int> joker = quiz->rArrayJokerSetA();
                const int tiles = quiz->data().TileSize;
                QCOMPARE(answers.size(), tiles);
                // Equal sizes mean that no answer is offered twice.
                QCOMPARE(QSet<int>(answers.begin(), answers.end()).size(), tiles);
                QCOMPARE(answers.count(quiz->questionItem()), 1);
                // With 4 tiles the joker set holds 2 wrong answers, and the asked one stays
                // visible.
                QCOMPARE(joker.size(), tiles / 2);
                for (int j : joker)
                    QVERIFY(j != quiz->questionItem() && answers.contains(j));
                for (int k = 0; k < tiles; ++k)
                    if (answers.at(k) == quiz->questionItem())
                        QVERIFY(quiz->itemVisibility(k));
            }
        }
        // Nothing more happens after the end, whatever the learner still does.
        sound.finishCurrent();
        // Longer than the largest answer delay, and repeated below for timers the late calls might
        // start.
        clock.advance(10000);
        quiz->checkAnswer(0, nullptr);
        quiz->checkEndofQuiz();
        clock.advance(10000);

        QCOMPARE(completes, 1);
        QCOMPARE(eventsAfterComplete, 0);
        // One past the last step's index.
        QCOMPARE(Settings::activeSequenceNr(), int(flow->size()));
        QCOMPARE(Settings::transDirection(), QStringLiteral("0"));
        QCOMPARE(Settings::numberCorrectAnswers(), correct);
        QCOMPARE(Settings::numberWrongAnswers(), wrong);
        QCOMPARE(*quiz->wrongAnswersArray(), mistakes);
        for (const ContentItem& m : mistakes)
            QCOMPARE(m.lesson_id, QString::number(lesson));
        QCOMPARE(askedPerStep.size(), int(flow->size()));
        for (int s = 0; s < askedPerStep.size(); ++s) {
            QVERIFY(askedPerStep.at(s) <= 5);
            // A skipped step may have asked fewer than five questions.
            if (!forwardedSteps.contains(s))
                QCOMPARE(askedPerStep.at(s), 5);
        }

        // What the end-of-quiz screen stores for the lesson.
        Settings::mistakesList = quiz->wrongAnswersArray();
        QVERIFY(Settings::updateStatistics());
        QCOMPARE(Settings::numberRuns()->at(lesson).toDouble(), runsBefore + 1);
        const double score = Settings::latestScore()->at(lesson).toDouble();
        // Without a judged tap the score is 0/0, hence NaN. Otherwise it is rounded to a whole
        // percent: 1 right and 2 wrong give 33.
        if (correct + wrong == 0)
            QVERIFY(std::isnan(score));
        else
            QCOMPARE(score, std::floor(correct / (correct + wrong) * 100.0 + 0.5));

        // Destroyed first, so that a timer still pending afterwards is one that outlived its quiz.
        quiz.reset();
        QCOMPARE(clock.pendingCount(), 0);
    }
}

QTEST_GUILESS_MAIN(TestQuizSoak)
#include "tst_quiz_soak.moc"
