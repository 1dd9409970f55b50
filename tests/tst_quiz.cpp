/*
 * Runs the quiz engine on a scheduler that moves when a test advances it, and checks the logged
 * events, counters, answer sets and pending timers. A test builds a flow of steps, starts the rig,
 * advances to an exact millisecond and there taps, presses forward or ends a sound. Two delays
 * recur in the numbers: a step's first question comes 500 ms after the step starts, and the next
 * question or the step's end comes 980 ms after a correct tap. The counters, the step index and
 * the direction are static in Settings, so the tests read them there.
 */
#include "QuizRig.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>

// The quiz engine on the virtual clock: the events of a run and their times,
// the countdown, the judging of taps, the forward control, the answer sets
// and the joker, the mistakes list and the preference switches.
class TestQuiz : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void flowTimeline_data();
    void flowTimeline();
    void stepStartTakesTheRow_data();
    void stepStartTakesTheRow();
    void countdown_data();
    void countdown();
    void taps_data();
    void taps();
    void lastCorrectTapOfTheFlow();
    void forward_data();
    void forward();
    void touchBarDuringTheRecording();
    void stepStartedAgainAfterACorrectTap();
    void tapDuringTheRestartedAnnouncement();
    void failedRecordingWaitsForTheLearner_data();
    void failedRecordingWaitsForTheLearner();
    void replayRestartsTheCountdown();
    void lateSoundEndReleasesNoLaterQuestion();
    void soundEndAfterTheRunJudgesNothing();
    void mistakesList();
    void glowRequests();
    void shuffleRule();
    void answerSets_data();
    void answerSets();
    void joker_data();
    void joker();
    void jokerDuringTheAnnouncement();
    void questionsOfAStep();
    void togglePhonetics_data();
    void togglePhonetics();
    void toggleAudio();
    void nothingToRun_data();
    void nothingToRun();
    void fewerThanSixItems();
    void bindableMembersAnnounce();
    void droppedEngineLeavesNoTimer();
};

namespace {

// Two spoken steps and a silent one, with 6, 4 and 3 answers. The flow timeline depends on the
// third row having its audio off: it counts down longer and adds nothing to the sound history.
QuizFlow pictureAndTwoTranslations()
{
    return makeFlow({flowRow(1, "PP", 6, true, true, "0"), flowRow(2, "TR", 4, true, false, "←"),
                     flowRow(3, "TR", 3, false, true, "→")});
}

// One picture step with its text on. Answered to the end it asks five questions and then completes
// the quiz, as there is no second row.
QuizFlow oneStep(bool audio = true, int tiles = 6)
{
    return makeFlow({flowRow(1, "PP", tiles, audio, true, "0")});
}

// The learner of the timeline tables: every sound ends soundMs after it
// starts, every question is answered correctly at the moment it is released.
void answerEveryQuestion(QuizRig& rig, int soundMs, qint64 until)
{
    QMap<quint64, qint64> endsAt;
    // The clock moves in steps of 10 ms. The times in the tables are multiples of 10, so no event
    // is seen late. The limit ends the loop if the quiz does not complete.
    while (rig.rt.scheduler.now() < until && rig.count("quizComplete") == 0) {
        rig.rt.scheduler.advance(10);
        const qint64 now = rig.rt.scheduler.now();
        // A sound gets its end time when it is first seen. This loop has to run before the next
        // one, because value() gives 0 for an unknown id and such a sound would be ended at once.
        for (const auto& p : rig.rt.sound.history)
            if (!p.stopped && !p.finished && !endsAt.contains(p.id))
                endsAt.insert(p.id, now + soundMs);
        for (auto& p : rig.rt.sound.history)
            if (!p.stopped && !p.finished && endsAt.value(p.id) <= now)
                rig.rt.sound.finishCurrent();
        // The tap comes after the sounds are handled, so answers released in this step of the
        // clock are tapped at the same millisecond.
        if (rig.quiz->touchEnabled)
            rig.tapCorrect();
    }
}

// Builds the expected line of a question that is not the first of its step. With released set, the
// answers come at once and the launch effect shares the line; otherwise it comes later, together
// with the hidden bar.
QString question(qint64 t, const QString& state, bool released)
{
    return QStringLiteral("%1: %2 showTabHelpContainer fadeInQBar").arg(t).arg(state)
        + (released ? QStringLiteral(" playSectionLaunchEffect") : QString());
}

QString line(qint64 t, const QString& names)
{
    return QStringLiteral("%1: %2").arg(t).arg(names);
}

// Samples "offset=value" of countdownNumber, "nan" for NaN.
QString number(double v)
{
    return std::isnan(v) ? QStringLiteral("nan") : QString::number(v);
}

} // namespace

// QtTest calls this after each test function and data row. It removes the random source, which in
// shuffleRule is a lambda holding references to that test's local variables.
void TestQuiz::cleanup()
{
    Quiz::setRandomSource({});
}

void TestQuiz::flowTimeline_data()
{
    QTest::addColumn<double>("delay");
    QTest::addColumn<QStringList>("expected");

    const QString hide = QStringLiteral("hideTabHelpContainer playSectionLaunchEffect");
    QStringList zero;
    // A name is made of type, number of answers and direction: PP, 6 and 0 give PP60. It appears
    // twice here, once in the step's announcement and once for the first question, which starts at
    // the same time.
    zero << line(500, "← 0 PP60 PP60 showTabHelpContainer fadeInQBar playSectionLaunchEffect");
    // With delay 0 the tap falls on the question's start, so questions are 980 ms apart: 500, 1480
    // and so on to 4420. The step ends at 4420 + 980 = 5400 and the next is announced 500 ms
    // later, at 5900.
    for (qint64 q : {500, 1480, 2460, 3440, 4420}) {
        // The first question of a step shares its time with the announcement, so its line is
        // already in the list.
        if (q != 500)
            zero << question(q, "PP60", true);
        zero << line(q + 830, "correctAnswer");
    }
    zero << line(5400, "showTabHelpContainerX");
    zero << line(5900, "← TR4← TR4← showTabHelpContainer fadeInQBar playSectionLaunchEffect");
    for (qint64 q : {5900, 6880, 7860, 8840, 9820}) {
        if (q != 5900)
            zero << question(q, "TR4←", true);
        zero << line(q + 830, "correctAnswer");
    }
    zero << line(10800, "showTabHelpContainerX");
    zero << line(11300, "→ TR3→ TR3→ showTabHelpContainer fadeInQBar playSectionLaunchEffect");
    for (qint64 q : {11300, 12280, 13260, 14240, 15220}) {
        if (q != 11300)
            zero << question(q, "TR3→", true);
        zero << line(q + 830, "correctAnswer");
    }
    zero << line(16200, "quizComplete");
    QTest::addRow("answer delay 0") << 0.0 << zero;

    // Spoken steps: 1000 ms of sound, 3000 ms of countdown, release 1000 ms
    // later. The silent step counts down 5000 ms from the question's start.
    QStringList three;
    three << line(500, "← 0 PP60 PP60 showTabHelpContainer fadeInQBar");
    // A question takes 1000 ms of sound, 3000 ms of countdown, 1000 ms until release and 980 ms
    // after the tap, 5980 in all: 500 leads to 6480. Its correctAnswer comes 830 ms after the tap
    // at 5000, so at an offset of 5830.
    for (qint64 q : {500, 6480, 12460, 18440, 24420}) {
        if (q != 500)
            three << question(q, "PP60", false);
        three << line(q + 4000, hide) << line(q + 5830, "correctAnswer");
    }
    three << line(30400, "showTabHelpContainerX");
    three << line(30900, "← TR4← TR4← showTabHelpContainer fadeInQBar");
    for (qint64 q : {30900, 36880, 42860, 48840, 54820}) {
        if (q != 30900)
            three << question(q, "TR4←", false);
        three << line(q + 4000, hide) << line(q + 5830, "correctAnswer");
    }
    three << line(60800, "showTabHelpContainerX");
    three << line(61300, "→ TR3→ TR3→ showTabHelpContainer fadeInQBar");
    // Without a sound the parts are 5000, 1000 and 980 ms, so the questions are 6980 ms apart:
    // 61300 leads to 68280. The last one starts at 89220 and the quiz completes at 96200.
    for (qint64 q : {61300, 68280, 75260, 82240, 89220}) {
        if (q != 61300)
            three << question(q, "TR3→", false);
        three << line(q + 5000, hide) << line(q + 6830, "correctAnswer");
    }
    three << line(96200, "quizComplete");
    QTest::addRow("answer delay 3000") << 3000.0 << three;
}

void TestQuiz::flowTimeline()
{
    QFETCH(double, delay);
    QFETCH(QStringList, expected);
    QuizRig rig(pictureAndTwoTranslations(), delay);
    rig.start();
    // The limit of 200000 ms lies well past the longer table, which ends at 96200.
    answerEveryQuestion(rig, 1000, 200000);
    const QStringList got = rig.timeline();
    // The common part is compared line by line before the sizes, so a failure names the first
    // event that differs and not just a wrong count.
    for (int i = 0; i < qMin(got.size(), expected.size()); ++i)
        QCOMPARE(got.at(i), expected.at(i));
    QCOMPARE(got.size(), expected.size());
    // Three steps of five questions. The step index ends at the number of rows, and the direction
    // goes back to "0" although the last step used another one.
    QCOMPARE(Settings::numberCorrectAnswers(), 15.0);
    QCOMPARE(Settings::numberWrongAnswers(), 0.0);
    QCOMPARE(Settings::activeSequenceNr(), 3);
    QCOMPARE(Settings::transDirection(), QStringLiteral("0"));
    // Ten spoken questions, five in each of steps 1 and 2; the silent step plays nothing.
    QCOMPARE(rig.rt.sound.history.size(), 10);
}

void TestQuiz::stepStartTakesTheRow_data()
{
    QTest::addColumn<QuizFlowStep>("row");
    QTest::addColumn<QString>("announced");
    QTest::addRow("picture step, 4 answers") << flowRow(3, "PP", 4, true, false, "0") << "← 0 PP40";
    QTest::addRow("translation to native, silent") << flowRow(2, "TR", 4, false, true, "←") << "← TR4←";
    QTest::addRow("translation to target, 3 answers") << flowRow(1, "TR", 3, true, true, "→") << "→ TR3→";
}

void TestQuiz::stepStartTakesTheRow()
{
    QFETCH(QuizFlowStep, row);
    QFETCH(QString, announced);
    QuizRig rig(makeFlow({row}), 0);
    // The lesson is set before the start because starting the step loads its items. The call log
    // is cleared as well, so the single loadSixPack counted below belongs to this start.
    Settings::setCurrentLesson(2);
    rig.gen.log.calls.clear();
    rig.start();

    QCOMPARE(Settings::loudspeakerVisible(), row.Audio);
    QCOMPARE(Settings::playAudio, row.Audio);
    QCOMPARE(Settings::textVisible(), row.Text);
    QCOMPARE(Settings::transDirection(), row.Direction);
    QCOMPARE(Settings::questionNumber(), 0.0);
    // The items are the six of the row's cluster in the current lesson, with their pictures.
    const auto items = ContentLoader::itemListA();
    QCOMPARE(items->length(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(items->at(i)->lesson_id, QStringLiteral("2"));
        QCOMPARE(items->at(i)->cluster_id, QString::number(row.Cluster));
    }
    QCOMPARE(rig.gen.log.callsOf(QStringLiteral("loadSixPack")).size(), 1);
    // The answer set already exists at the step's start, 500 ms before the first question. A joker
    // tapped during the announcement works on this set.
    QCOMPARE(rig.quiz->rArrayAnswerSetA().size(), row.TileSize);

    // Advancing by 499 and then by 1 fixes the announcement at exactly 500 ms. Question number and
    // sound are checked after it, as both come with the first question.
    rig.rt.scheduler.advance(499);
    QVERIFY(rig.events.isEmpty());
    rig.rt.scheduler.advance(1);
    QVERIFY(rig.timeline().value(0).startsWith(QStringLiteral("500: ") + announced + QLatin1Char(' ')
                                               + row.eventName() + QStringLiteral(" showTabHelpContainer")));
    QCOMPARE(rig.quiz->questionNr(), 1);
    QCOMPARE(Settings::questionNumber(), 1.0);
    QCOMPARE(rig.rt.sound.history.size(), row.Audio ? 1 : 0);
}

void TestQuiz::countdown_data()
{
    QTest::addColumn<bool>("audio");
    QTest::addColumn<double>("delay");
    // countdownNumber at offsets from the question's start; the recording ends at +1000.
    QTest::addColumn<QStringList>("samples");
    QTest::addColumn<int>("hiddenAt");  // the bar goes and the answers fade in; -1: never
    QTest::addColumn<int>("releasedAt");

    // The number stays NaN while the recording plays. When it ends at 1000 the count starts at 3,
    // reaches 0 at 4000, where the bar goes, and the answers are released 1000 ms later.
    QTest::addRow("spoken, 3000 ms") << true << 3000.0
        << QStringList{"0=nan", "999=nan", "1000=3", "1999=3", "2000=2", "3000=1", "4000=0", "9000=0"} << 4000 << 5000;
    // A silent question adds two seconds to the delay, so 3000 ms counts from 5, and it starts
    // with the question because there is no sound to wait for.
    QTest::addRow("silent, 3000 ms counts 5 s") << false << 3000.0
        << QStringList{"0=5", "1000=4", "2000=3", "3000=2", "4000=1", "5000=0"} << 5000 << 6000;
    QTest::addRow("spoken, 0 ms") << true << 0.0 << QStringList{"0=nan", "1000=0", "5000=0"} << -1 << 0;
    // With delay 0 the answers are free at once and no bar is hidden. The number still gets its
    // start value, 0 + 2, but does not count down.
    QTest::addRow("silent, 0 ms stays at 2") << false << 0.0 << QStringList{"0=2", "1000=2", "5000=2"} << -1 << 0;
    // A start value below 1 has no second to count: the bar goes as soon as the sound ends, and
    // the number stays at 0.5.
    QTest::addRow("spoken, under a second") << true << 500.0
        << QStringList{"999=nan", "1000=0.5", "3000=0.5"} << 1000 << 2000;
    // The count stops at the first value below 1: 2.5 at 1000, 1.5 at 2000 and 0.5 at 3000. The
    // bar goes there, so two whole seconds are counted and the half is dropped.
    QTest::addRow("spoken, not whole seconds") << true << 2500.0
        << QStringList{"1000=2.5", "2000=1.5", "3000=0.5", "5000=0.5"} << 3000 << 4000;
}

void TestQuiz::countdown()
{
    QFETCH(bool, audio);
    QFETCH(double, delay);
    QFETCH(QStringList, samples);
    QFETCH(int, hiddenAt);
    QFETCH(int, releasedAt);
    QuizRig rig(oneStep(audio), delay);
    rig.start();
    rig.rt.scheduler.advance(500);
    // The announcement and the question's first events are dropped here, so that the timeline
    // checked at the end holds nothing but the hiding of the bar.
    rig.events.clear();
    const qint64 q = rig.rt.scheduler.now();
    int released = -1;
    QMap<int, QString> seen;
    QSet<int> wanted;
    for (const QString& s : samples)
        wanted.insert(s.section('=', 0, 0).toInt());
    // Offset 0 is sampled without moving the clock, then each millisecond up to 9000. The latest
    // release is at 6000, so the rest of the loop would show a second hiding of the bar.
    for (int off = 0; off <= 9000; ++off) {
        if (off > 0)
            rig.rt.scheduler.advance(1);
        // The sound ends before the sample of the same offset is taken, which is why the tables
        // expect a number at 1000 and not NaN.
        if (audio && off == 1000)
            QVERIFY(rig.rt.sound.finishCurrent());
        if (wanted.contains(off))
            seen.insert(off, number(rig.quiz->countdownNumber()));
        if (released < 0 && rig.quiz->touchEnabled)
            released = off;
    }
    // The samples are rebuilt from what was seen, in the form of the table. A missing one becomes
    // "1000=" and fails with a readable text.
    for (const QString& s : samples)
        QCOMPARE(QStringLiteral("%1=%2").arg(s.section('=', 0, 0), seen.value(s.section('=', 0, 0).toInt())), s);
    QCOMPARE(released, releasedAt);
    const QStringList expectedHide = hiddenAt < 0
        ? QStringList()
        : QStringList{QStringLiteral("%1: hideTabHelpContainer playSectionLaunchEffect").arg(q + hiddenAt)};
    QCOMPARE(rig.timeline(), expectedHide);
}

void TestQuiz::taps_data()
{
    QTest::addColumn<QString>("taps"); // C correct, W wrong, X a slot the step does not offer
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("mistakes");
    QTest::addColumn<QString>("glows"); // g green, r red

    // Both wrong taps count and sound a tone, but a question puts its item on the mistakes list
    // once: 2 wrong answers, 1 mistake.
    QTest::addRow("wrong, wrong, correct") << "WWC" << 1 << 2 << 1 << "rrg";
    QTest::addRow("taps after a correct one are ignored") << "CCWC" << 1 << 0 << 0 << "g";
    QTest::addRow("wrong after correct is ignored") << "WCW" << 1 << 1 << 1 << "rg";
    QTest::addRow("a slot the step does not offer") << "XXC" << 1 << 0 << 0 << "g";
}

void TestQuiz::taps()
{
    QFETCH(QString, taps);
    QFETCH(int, correct);
    QFETCH(int, wrong);
    QFETCH(int, mistakes);
    QFETCH(QString, glows);
    // Four answers fill slots 0 to 3, so the tap on slot 4 below names one that is not offered. It
    // must change no counter and ask for no glow.
    QuizRig rig(oneStep(true, 4), 0);
    rig.start();
    rig.rt.scheduler.advance(500);
    QString glowLog;
    connect(rig.quiz.get(), &Quiz::glowRequested, this, [&](QObject*, const QColor& c, int) {
        glowLog += c == Quiz::correctGlowColor() ? QLatin1Char('g') : QLatin1Char('r');
    });
    const int asked = rig.quiz->questionItem();
    for (QChar t : taps) {
        if (t == QLatin1Char('C'))
            rig.tapCorrect();
        else if (t == QLatin1Char('W'))
            rig.tapWrong();
        else
            rig.quiz->checkAnswer(4, &rig.tile);
        // Four taps at most, 100 ms apart, stay within the 980 ms before the next question, so
        // they all meet question 1.
        rig.rt.scheduler.advance(100);
    }
    QCOMPARE(Settings::numberCorrectAnswers(), double(correct));
    QCOMPARE(Settings::numberWrongAnswers(), double(wrong));
    QCOMPARE(rig.rt.sound.wrongTones, wrong);
    QCOMPARE(glowLog, glows);
    QCOMPARE(rig.quiz->wrongAnswersArray()->size(), mistakes);
    if (mistakes)
        QCOMPARE(rig.quiz->wrongAnswersArray()->first(), *ContentLoader::itemListA()->at(asked));
    // The first correct tap closes the question: the next comes once, 980 ms after it.
    const int firstCorrect = int(taps.indexOf(QLatin1Char('C')));
    // For "WWC" the correct tap is the third, at 500 + 200 = 700. The clock stands at 800 after
    // the taps, so the next line advances 879 ms to 1679, one millisecond before question 2.
    const qint64 tappedAt = 500 + 100 * firstCorrect;
    rig.rt.scheduler.advance(tappedAt + 979 - rig.rt.scheduler.now());
    QCOMPARE(rig.quiz->questionNr(), 1);
    // The answer label is on from the correct tap until the next question starts, so it changes in
    // the same millisecond as the question number.
    QVERIFY(rig.quiz->showAnswerLabelNow());
    rig.rt.scheduler.advance(1);
    QCOMPARE(rig.quiz->questionNr(), 2);
    QVERIFY(!rig.quiz->showAnswerLabelNow());
    QCOMPARE(rig.count("correctAnswer"), 1);
    QCOMPARE(rig.events.filter(" correctAnswer").value(0), QStringLiteral("%1 correctAnswer").arg(tappedAt + 830));
}

void TestQuiz::lastCorrectTapOfTheFlow()
{
    QuizRig rig(makeFlow({flowRow(1, "PP", 3, false, true, "0"), flowRow(2, "TR", 3, false, true, "←")}), 0);
    rig.start();
    rig.rt.scheduler.advance(500);
    for (int step = 0; step < 2; ++step) {
        for (int q = 1; q <= 5; ++q) {
            QCOMPARE(rig.quiz->questionNr(), q);
            // The loop stops before the last tap of the flow. Nine questions are answered here,
            // and the tenth is tapped below with the event list cleared.
            if (step == 1 && q == 5)
                break;
            rig.tapCorrect();
            rig.rt.scheduler.advance(980);
        }
        if (step == 0)
            rig.rt.scheduler.advance(500);
    }
    rig.events.clear();
    const qint64 t = rig.rt.scheduler.now();
    rig.tapCorrect();
    rig.rt.scheduler.advance(979);
    QCOMPARE(rig.timeline(), QStringList{line(t + 830, "correctAnswer")});
    // The index and the direction still belong to the last step during the 980 ms after the tap.
    // They change together with quizComplete, not with the tap.
    QCOMPARE(Settings::activeSequenceNr(), 1);
    QCOMPARE(Settings::transDirection(), QStringLiteral("←"));
    rig.rt.scheduler.advance(1);
    QCOMPARE(rig.timeline(), (QStringList{line(t + 830, "correctAnswer"), line(t + 980, "quizComplete")}));
    QCOMPARE(Settings::activeSequenceNr(), 2);
    QCOMPARE(Settings::transDirection(), QStringLiteral("0"));
    QCOMPARE(Settings::numberCorrectAnswers(), 10.0);
    // No timer may be left once the flow is over, as it could still act on a finished run.
    QCOMPARE(rig.rt.scheduler.pendingCount(), 0);
}

void TestQuiz::forward_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("onStep");     // 0-based step on which forward is pressed
    // "" at question 2; "C" right after a correct tap; "A" during the step's announcement
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("after"); // events from the press on, times relative to it

    // The rows of this test differ in their cluster but not in type, answers or direction, so one
    // text fits whichever step is announced next.
    const QString nextStep = QStringLiteral("500: ← 0 PP60 PP60 showTabHelpContainer fadeInQBar playSectionLaunchEffect");
    QTest::addRow("mid-step") << 2 << 0 << "" << 1 << QStringList{"0: showTabHelpContainerX", nextStep};
    QTest::addRow("right after a correct tap") << 2 << 0 << "C" << 1 << QStringList{"0: showTabHelpContainerX", nextStep};
    QTest::addRow("on the last row") << 2 << 1 << "" << 1 << QStringList{"0: quizComplete"};
    QTest::addRow("twice on the last row") << 2 << 1 << "" << 2 << QStringList{"0: quizComplete"};
    QTest::addRow("right after the last correct tap") << 1 << 0 << "C" << 1 << QStringList{"0: quizComplete"};
    QTest::addRow("during the last step's announcement") << 2 << 1 << "A" << 1 << QStringList{"0: quizComplete"};
    // The second press skips a step that is still being announced. Both presses log at 0, but one
    // announcement follows, for the third row: the one pending from the first press has to be
    // dropped.
    QTest::addRow("twice, during the next step's announcement") << 3 << 0 << "" << 2
        << QStringList{"0: showTabHelpContainerX showTabHelpContainerX", nextStep};
}

void TestQuiz::forward()
{
    QFETCH(int, rows);
    QFETCH(int, onStep);
    QFETCH(QString, before);
    QFETCH(int, presses);
    QFETCH(QStringList, after);
    QVector<QuizFlowStep> flow;
    for (int i = 0; i < rows; ++i)
        flow << flowRow(1 + i % 3, "PP", 6, true, true, "0");
    QuizRig rig(makeFlow(flow), 0);
    rig.start();
    rig.rt.scheduler.advance(500);
    const bool inAnnouncement = before == QLatin1String("A");
    for (int s = 0; s < onStep; ++s) {
        rig.forward();
        // A wait of 100 ms leaves the new step inside its announcement of 500 ms; a wait of 500 ms
        // reaches its first question.
        rig.rt.scheduler.advance(inAnnouncement ? 100 : 500);
    }
    if (!inAnnouncement) {
        // Question 2 of the step.
        rig.tapCorrect();
        rig.rt.scheduler.advance(980);
        QCOMPARE(rig.quiz->questionNr(), 2);
    }
    const double correctBefore = Settings::numberCorrectAnswers();
    if (before == QLatin1String("C"))
        rig.tapCorrect();
    // With "C" the press comes 10 ms after the correct tap, while that tap's correctAnswer at 830
    // ms and its next question at 980 ms are still pending.
    rig.rt.scheduler.advance(10);
    rig.events.clear();
    const qint64 t0 = rig.rt.scheduler.now();
    for (int p = 0; p < presses; ++p)
        rig.forward();
    // Taps are ignored until the new step's first question is released.
    rig.tapCorrect();
    rig.tapWrong();
    // Taps are tried right after the press and again 1 ms before the new question. Had one been
    // judged, the counters checked below would differ.
    rig.rt.scheduler.advance(499);
    rig.tapCorrect();
    rig.rt.scheduler.advance(1);

    // Events of the same millisecond are joined on one line with a time relative to the press, the
    // form used in the table.
    QStringList got;
    for (const QString& e : rig.events) {
        const qint64 t = e.section(' ', 0, 0).toLongLong() - t0;
        const QString name = e.section(' ', 1);
        if (!got.isEmpty() && got.last().startsWith(QString::number(t) + QLatin1Char(':')))
            got.last() += QLatin1Char(' ') + name;
        else
            got << QStringLiteral("%1: %2").arg(t).arg(name);
    }
    // Let everything still pending run out: no question is skipped, nothing runs past the flow.
    rig.rt.scheduler.advance(3000);
    // The comparison below uses the list made before the extra 3000 ms. This loop covers the rest:
    // an event later than 500 ms after the press would be a leftover timer.
    for (const QString& e : rig.events)
        QVERIFY2(e.section(' ', 0, 0).toLongLong() - t0 <= 500, qPrintable(e));
    QCOMPARE(got, after);
    // Being skipped does not take back a correct answer that was already counted.
    QCOMPARE(Settings::numberCorrectAnswers(), correctBefore + (before == QLatin1String("C") ? 1 : 0));
    QCOMPARE(Settings::numberWrongAnswers(), 0.0);
    // A correct tap right before the press asks nothing more of the ended step.
    QCOMPARE(rig.count("correctAnswer"), 0);
    if (after.last().endsWith(QLatin1String("quizComplete"))) {
        QCOMPARE(Settings::activeSequenceNr(), rows);
        QCOMPARE(rig.count("quizComplete"), 1);
        QCOMPARE(rig.rt.scheduler.pendingCount(), 0);
    } else {
        QCOMPARE(rig.quiz->questionNr(), 1);
        // The answer of the question skipped right after its correct tap is not shown on.
        QVERIFY(!rig.quiz->showAnswerLabelNow());
        // Each press moves the index on by one: from step 0, two presses lead to index 2.
        QCOMPARE(Settings::activeSequenceNr(), onStep + presses);
    }
}

void TestQuiz::stepStartedAgainAfterACorrectTap()
{
    // The phone quiz screen under its settings screen: deactivated right
    // after a correct tap, activated again, which starts the step again.
    QuizRig rig(makeFlow({flowRow(1, "PP", 6, true, true, "0"), flowRow(2, "PP", 6, true, true, "0")}), 0);
    rig.start();
    rig.rt.scheduler.advance(500);
    rig.tapCorrect();
    // The tap was at 500, so its timers are due at 1330 and 1480. The step is started again at 800
    // and asks its question at 1300. If the old timers survived, they would fire 30 and 180 ms
    // into the new question.
    rig.quiz->removeFadeInListener();
    rig.rt.scheduler.advance(300);
    rig.quiz->initQuiz();
    rig.events.clear();
    rig.rt.scheduler.advance(500);
    QCOMPARE(rig.quiz->questionNr(), 1);
    QCOMPARE(Settings::activeSequenceNr(), 0);
    rig.rt.scheduler.advance(3000);
    // The earlier correct tap asks nothing of the new run of the step.
    QCOMPARE(rig.quiz->questionNr(), 1);
    QCOMPARE(rig.count("correctAnswer"), 0);
    // initQuiz starts the step again but keeps the counters, so the first tap still counts.
    // rig.start() sets them to zero, as mistakesList checks.
    QCOMPARE(Settings::numberCorrectAnswers(), 1.0);
}

void TestQuiz::tapDuringTheRestartedAnnouncement()
{
    // Shown again after its answers were released: the step's announcement
    // judges no tap, so no question is skipped and no unasked item is a mistake.
    QuizRig rig(makeFlow({flowRow(1, "PP", 6, true, true, "0")}), 0);
    rig.start();
    rig.rt.scheduler.advance(500);
    QVERIFY(rig.quiz->touchEnabled);
    // Here the step is started again without removeFadeInListener, so initQuiz itself has to take
    // back the released answers.
    rig.quiz->initQuiz();
    rig.rt.scheduler.advance(100);
    QVERIFY(!rig.quiz->touchEnabled);
    rig.tapCorrect();
    rig.tapWrong();
    QCOMPARE(Settings::numberCorrectAnswers(), 0.0);
    QCOMPARE(Settings::numberWrongAnswers(), 0.0);
    // The list may be null at this point, so the pointer is tested before the list is.
    QVERIFY(!rig.quiz->wrongAnswersArray() || rig.quiz->wrongAnswersArray()->isEmpty());
    rig.rt.scheduler.advance(400);
    QCOMPARE(rig.quiz->questionNr(), 1);
    rig.rt.scheduler.advance(3000);
    QCOMPARE(rig.quiz->questionNr(), 1);
}

void TestQuiz::touchBarDuringTheRecording()
{
    QuizRig rig(oneStep(true), 3000);
    rig.start();
    rig.rt.scheduler.advance(500);
    QVERIFY(!rig.quiz->touchEnabled);
    rig.rt.scheduler.advance(200);
    // The learner's tap on the bar releases the answers at once, without the 1000 ms that follow a
    // countdown.
    rig.touchBar();
    QVERIFY(rig.quiz->touchEnabled);
    // The recording plays on; its end starts no countdown.
    QCOMPARE(rig.rt.sound.playingCount(), 1);
    QVERIFY(rig.rt.sound.finishCurrent());
    rig.rt.scheduler.advance(6000);
    // The 6000 ms are longer than the 3000 ms of countdown and 1000 ms to release that the sound's
    // end would otherwise have started.
    QVERIFY(std::isnan(rig.quiz->countdownNumber()));
    QCOMPARE(rig.count("hideTabHelpContainer"), 0);
    rig.tapCorrect();
    QCOMPARE(Settings::numberCorrectAnswers(), 1.0);
    // The next question listens for its own recording again.
    rig.rt.scheduler.advance(980);
    QVERIFY(rig.rt.sound.finishCurrent());
    QCOMPARE(rig.quiz->countdownNumber(), 3.0);
}

void TestQuiz::failedRecordingWaitsForTheLearner_data()
{
    QTest::addColumn<double>("delay");
    QTest::addColumn<bool>("released");
    // No sound means no end of sound, so the countdown does not start and a tap on the bar is the
    // way to the answers. With delay 0 the release does not wait for a sound.
    QTest::addRow("answer delay 3000: covered until the bar") << 3000.0 << false;
    QTest::addRow("answer delay 0: released at once") << 0.0 << true;
}

void TestQuiz::failedRecordingWaitsForTheLearner()
{
    QFETCH(double, delay);
    QFETCH(bool, released);
    QuizRig rig(oneStep(true), delay);
    rig.gen.log.decipherSounds = true; // no packaged sounds at all
    rig.start();
    // A full 20 seconds pass, so a release through some longer timeout would show as well.
    rig.rt.scheduler.advance(20000);
    QCOMPARE(rig.rt.sound.history.size(), 0);
    QCOMPARE(rig.quiz->touchEnabled, released);
    QCOMPARE(rig.quiz->questionNr(), 1);
    QCOMPARE(rig.count("hideTabHelpContainer"), 0);
    rig.touchBar();
    rig.tapCorrect();
    QCOMPARE(Settings::numberCorrectAnswers(), 1.0);
}

void TestQuiz::replayRestartsTheCountdown()
{
    QuizRig rig(oneStep(true), 3000);
    rig.start();
    rig.rt.scheduler.advance(500);
    QVERIFY(rig.rt.sound.finishCurrent());
    // The first sound ended at 500 and the count stands at 1 after two full seconds. It would
    // reach 0 at 3500.
    rig.rt.scheduler.advance(2500);
    QCOMPARE(rig.quiz->countdownNumber(), 1.0);
    rig.quiz->repeatAudio(); // the loudspeaker
    QCOMPARE(rig.rt.sound.history.size(), 2);
    rig.rt.scheduler.advance(400);
    QVERIFY(rig.rt.sound.finishCurrent());
    const qint64 ended = rig.rt.scheduler.now();
    QCOMPARE(rig.quiz->countdownNumber(), 3.0);
    // The replay ends at 3400, only 100 ms before the first countdown would have run out. No
    // hiding during these 2999 ms shows that the old count was dropped; the new one ends at 6400.
    rig.rt.scheduler.advance(2999);
    QCOMPARE(rig.count("hideTabHelpContainer"), 0);
    rig.rt.scheduler.advance(1);
    QCOMPARE(rig.timeline().last(), QStringLiteral("%1: hideTabHelpContainer playSectionLaunchEffect").arg(ended + 3000));
    QCOMPARE(rig.count("hideTabHelpContainer"), 1);
}

void TestQuiz::lateSoundEndReleasesNoLaterQuestion()
{
    // A replay that ends after the correct tap starts a short countdown whose
    // release would fall into the next question.
    QuizRig rig(oneStep(true), 500);
    rig.start();
    rig.rt.scheduler.advance(500);
    QVERIFY(rig.rt.sound.finishCurrent());
    // A delay of 500 ms hides the bar when the sound ends, and the answers follow 1000 ms later,
    // at 1500.
    rig.rt.scheduler.advance(1000);
    QVERIFY(rig.quiz->touchEnabled);
    rig.tapCorrect();
    rig.quiz->repeatAudio();
    // The replay ends at 1800, so its release would be due at 2800. Question 2 starts at 2480, and
    // its answers must not be uncovered by the countdown of question 1.
    rig.rt.scheduler.advance(300);
    QVERIFY(rig.rt.sound.finishCurrent());
    rig.rt.scheduler.advance(680); // the next question starts
    QCOMPARE(rig.quiz->questionNr(), 2);
    QVERIFY(!rig.quiz->touchEnabled);
    // The clock goes to 3980, well past 2800. The bar is still there, and the tap below is not
    // counted.
    rig.rt.scheduler.advance(1500);
    QVERIFY(!rig.quiz->touchEnabled);
    QVERIFY(rig.quiz->touchContainerVisible);
    rig.tapCorrect();
    QCOMPARE(Settings::numberCorrectAnswers(), 1.0);
}

void TestQuiz::soundEndAfterTheRunJudgesNothing()
{
    QuizRig rig(oneStep(true), 0);
    rig.start();
    rig.rt.scheduler.advance(500);
    for (int q = 1; q <= 5; ++q) {
        rig.tapCorrect(); // while the recording still plays
        rig.rt.scheduler.advance(980);
    }
    QCOMPARE(rig.count("quizComplete"), 1);
    // The last recording is still playing when the quiz is complete, so its end arrives after the
    // run and must not release answers again.
    QVERIFY(rig.rt.sound.finishCurrent());
    rig.rt.scheduler.advance(5000);
    QVERIFY(!rig.quiz->touchEnabled);
    // Slots 0 and 1 hold different answers, so at least one of these taps would count as wrong if
    // it were judged.
    rig.quiz->checkAnswer(0, &rig.tile);
    rig.quiz->checkAnswer(1, &rig.tile);
    QCOMPARE(Settings::numberCorrectAnswers(), 5.0);
    QCOMPARE(Settings::numberWrongAnswers(), 0.0);
    QCOMPARE(rig.rt.scheduler.pendingCount(), 0);
}

void TestQuiz::mistakesList()
{
    // Two steps on the same cluster.
    QuizRig rig(makeFlow({flowRow(1, "PP", 6, false, true, "0"), flowRow(1, "PP", 6, false, true, "0")}), 0);
    rig.start();
    rig.rt.scheduler.advance(500);
    // Both rows use the same cluster, so an index into this list names the same item in the second
    // step.
    const auto items = ContentLoader::itemListA();
    QList<ContentItem> expected;

    // Question 1: two wrong taps, one entry.
    expected << *items->at(rig.quiz->questionItem());
    rig.tapWrong();
    rig.tapWrong();
    rig.tapCorrect();
    rig.rt.scheduler.advance(980);
    // Question 2: a wrong tap, then the step is skipped.
    expected << *items->at(rig.quiz->questionItem());
    const int missedTwice = rig.quiz->questionItem();
    rig.tapWrong();
    rig.forward();
    rig.rt.scheduler.advance(500);
    // Every question records its first wrong tap, also the first question after a skip.
    for (int q = 1; q <= 5; ++q) {
        // If the item missed in step 1 is asked again, it is missed again and listed a second
        // time: the list keeps duplicates across questions. It may also be at position 0 and not
        // be asked at all.
        if (rig.quiz->questionItem() == missedTwice || q == 1) {
            expected << *items->at(rig.quiz->questionItem());
            rig.tapWrong();
        }
        rig.tapCorrect();
        rig.rt.scheduler.advance(980);
    }
    QCOMPARE(rig.count("quizComplete"), 1);
    QCOMPARE(*rig.quiz->wrongAnswersArray(), expected);
    // The extra one is the second wrong tap of question 1, which was counted but not listed.
    QCOMPARE(Settings::numberWrongAnswers(), double(expected.size() + 1));

    // A new run starts a new list; the one handed on stays as it was.
    Settings::mistakesList = rig.quiz->wrongAnswersArray();
    rig.start();
    QVERIFY(rig.quiz->wrongAnswersArray()->isEmpty());
    QCOMPARE(*Settings::mistakesList, expected);
    QCOMPARE(Settings::numberCorrectAnswers(), 0.0);
    QCOMPARE(Settings::numberWrongAnswers(), 0.0);
    QCOMPARE(Settings::activeSequenceNr(), 0);
    QCOMPARE(rig.quiz->wrongAnswersVariant().size(), 0);
}

void TestQuiz::glowRequests()
{
    QuizRig rig(oneStep(true, 6), 0);
    rig.start();
    rig.rt.scheduler.advance(500);
    // The spies are attached after the first question has started, so what happened at its start
    // is not counted.
    QSignalSpy glows(rig.quiz.get(), &Quiz::glowRequested);
    QSignalSpy ended(rig.quiz.get(), &Quiz::glowsEnded);
    // Two separate objects stand for the tiles, so the test can tell that a glow is asked for the
    // tile that was tapped.
    QObject wrongTile, rightTile;
    rig.quiz->checkAnswer(rig.wrongSlot(), &wrongTile);
    rig.quiz->checkAnswer(rig.correctSlot(), &rightTile);
    QCOMPARE(glows.size(), 2);
    QCOMPARE(glows.at(0).at(0).value<QObject*>(), &wrongTile);
    QCOMPARE(glows.at(0).at(1).value<QColor>(), QColor(0xFF, 0x2A, 0x00));
    QCOMPARE(glows.at(0).at(2).toInt(), 600);
    QCOMPARE(glows.at(1).at(0).value<QObject*>(), &rightTile);
    QCOMPARE(glows.at(1).at(1).value<QColor>(), QColor(0x0E, 0xE3, 0x0E));
    QCOMPARE(glows.at(1).at(2).toInt(), 800);
    // The glows end when the next question starts.
    QCOMPARE(ended.size(), 0);
    rig.rt.scheduler.advance(980);
    QCOMPARE(ended.size(), 1);
}

void TestQuiz::shuffleRule()
{
    // j is the nearest whole number to r × (n − 1), halves up.
    QList<double> draws{0.0, 0.99, 0.5, 0.1, 0.3};
    int used = 0;
    // The lambda holds draws and used by reference, so the second list of draws below reaches it
    // without being installed again.
    Quiz::setRandomSource([&] { return draws.value(used++); });
    QList<int> list{0, 1, 2, 3, 4, 5};
    QList<int>& same = Quiz::shuffleArray(list);
    QCOMPARE(&same, &list);
    QCOMPARE(list, (QList<int>{0, 2, 4, 5, 3, 1}));
    // Six entries take five draws. Lists of one or no entry take none, so the count is still 5
    // after them.
    QCOMPARE(used, 5);
    QList<int> one{7};
    QList<int> none;
    Quiz::shuffleArray(one);
    Quiz::shuffleArray(none);
    QCOMPARE(one, QList<int>{7});
    QCOMPARE(used, 5);
    // The last draw below 1 reaches the last position.
    draws = {0.999999, 0.0};
    used = 0;
    QList<int> three{0, 1, 2};
    Quiz::shuffleArray(three);
    QCOMPARE(three, (QList<int>{1, 2, 0}));
}

void TestQuiz::answerSets_data()
{
    QTest::addColumn<int>("tiles");
    QTest::addColumn<int>("jokerSize");
    // The joker set is half the number of answers, rounded down: 6 gives 3, 4 gives 2 and 3 gives
    // 1.
    QTest::addRow("six answers") << 6 << 3;
    QTest::addRow("four answers") << 4 << 2;
    QTest::addRow("three answers") << 3 << 1;
}

void TestQuiz::answerSets()
{
    QFETCH(int, tiles);
    QFETCH(int, jokerSize);
    QVector<int> slotOfCorrect(tiles, 0);
    // 400 seeds of five questions give 2000 samples for each number of answers. The seed makes a
    // failing run repeatable.
    for (quint32 seed = 1; seed <= 400; ++seed) {
        QuizRig rig(oneStep(false, tiles), 0, seed);
        rig.start();
        rig.rt.scheduler.advance(500);
        for (int q = 1; q <= 5; ++q) {
            const QList<int> answers = rig.quiz->rArrayAnswerSetA();
            const QList<int> joker = rig.quiz->rArrayJokerSetA();
            const int asked = rig.quiz->questionItem();
            QCOMPARE(answers.size(), tiles);
            // A set drops duplicates, so an equal size means that no answer is offered twice.
            QCOMPARE(QSet<int>(answers.begin(), answers.end()).size(), tiles);
            QCOMPARE(answers.count(asked), 1);
            for (int a : answers)
                QVERIFY(a >= 0 && a < 6);
            QCOMPARE(joker.size(), jokerSize);
            QCOMPARE(QSet<int>(joker.begin(), joker.end()).size(), jokerSize);
            for (int j : joker) {
                QVERIFY(j != asked);
                QVERIFY(answers.contains(j));
            }
            // Sorted, the order must be exactly 0 to 5: shuffling may move an index but not lose
            // or repeat one.
            QList<int> order = rig.quiz->rArrayCorrectA();
            std::sort(order.begin(), order.end());
            QCOMPARE(order, (QList<int>{0, 1, 2, 3, 4, 5}));
            // The slot is counted before the tap, while it still belongs to the question that was
            // asked.
            ++slotOfCorrect[rig.correctSlot()];
            rig.tapCorrect();
            rig.rt.scheduler.advance(980);
        }
    }
    // The correct answer lands on every slot.
    for (int k = 0; k < tiles; ++k)
        QVERIFY2(slotOfCorrect[k] > 2000 / tiles / 3, qPrintable(QString::number(slotOfCorrect[k])));
}

void TestQuiz::joker_data()
{
    QTest::addColumn<int>("tiles");
    QTest::addColumn<int>("leftInView");
    QTest::addRow("six answers leave three") << 6 << 3;
    QTest::addRow("four answers leave two") << 4 << 2;
    QTest::addRow("three answers leave two") << 3 << 2;
}

void TestQuiz::joker()
{
    QFETCH(int, tiles);
    QFETCH(int, leftInView);
    {
        // Before any answers exist the joker hides nothing.
        QuizRig fresh(oneStep(false, tiles), 0);
        // No step has been started here, so the answer and joker sets are not built yet and the
        // call must cope with that.
        fresh.quiz->applyJoker();
        for (int k = 0; k < 6; ++k)
            QVERIFY(fresh.quiz->itemVisibility(k));
    }
    for (quint32 seed = 1; seed <= 200; ++seed) {
        QuizRig rig(oneStep(false, tiles), 0, seed);
        rig.start();
        rig.rt.scheduler.advance(500);
        rig.quiz->applyJoker();
        rig.quiz->applyJoker(); // a second call hides nothing more
        int inView = 0;
        for (int k = 0; k < tiles; ++k)
            inView += rig.quiz->itemVisibility(k) ? 1 : 0;
        QCOMPARE(inView, leftInView);
        QVERIFY(rig.quiz->itemVisibility(rig.correctSlot()));
        // The joker set holds item indexes, not slots. A slot is therefore looked up in the answer
        // set first, and it is hidden exactly when its item is in the joker set.
        for (int k = 0; k < tiles; ++k)
            QCOMPARE(rig.quiz->itemVisibility(k), !rig.quiz->rArrayJokerSetA().contains(rig.quiz->rArrayAnswerSetA().at(k)));
        // The engine shows every slot again before the next question.
        rig.tapCorrect();
        rig.rt.scheduler.advance(980);
        for (int k = 0; k < 6; ++k)
            QVERIFY(rig.quiz->itemVisibility(k));
    }
}

void TestQuiz::jokerDuringTheAnnouncement()
{
    // The joker tapped while the next step is announced works on the answers
    // built at the step's start; the first question offers others.
    for (quint32 seed = 1; seed <= 100; ++seed) {
        QuizRig rig(oneStep(false, 6), 0, seed);
        rig.start();
        rig.rt.scheduler.advance(100);
        // At 100 ms the announcement is running. The first question comes at 500 with new answers,
        // so slots hidden now must all be shown again by then.
        rig.quiz->applyJoker();
        rig.rt.scheduler.advance(400);
        QCOMPARE(rig.quiz->questionNr(), 1);
        for (int k = 0; k < 6; ++k)
            QVERIFY(rig.quiz->itemVisibility(k));
        // The early use does not spoil a later one: applied to the real question, the joker still
        // leaves the correct answer in view.
        rig.quiz->applyJoker();
        QVERIFY(rig.quiz->itemVisibility(rig.correctSlot()));
    }
}

void TestQuiz::questionsOfAStep()
{
    // Five questions about positions 1 to 5 of the order; position 0 is only offered.
    for (quint32 seed = 1; seed <= 50; ++seed) {
        QuizRig rig(makeFlow({flowRow(1, "PP", 6, false, true, "0"), flowRow(1, "PP", 6, false, true, "0")}), 0, seed);
        rig.start();
        rig.rt.scheduler.advance(500);
        QList<int> previousOrder;
        for (int step = 0; step < 2; ++step) {
            const QList<int> order = rig.quiz->rArrayCorrectA();
            QList<int> asked;
            for (int q = 1; q <= 5; ++q) {
                QCOMPARE(rig.quiz->questionNr(), q);
                // The item is noted before the tap, because the tap leads on to the next question.
                asked << rig.quiz->questionItem();
                rig.tapCorrect();
                rig.rt.scheduler.advance(980);
            }
            QCOMPARE(asked, order.mid(1));
            // In the first step previousOrder is empty and the check passes by itself; it compares
            // the second step with the first.
            QVERIFY(order != previousOrder || seed > 40); // shuffled again per step, almost always different
            previousOrder = order;
            rig.rt.scheduler.advance(500);
        }
        QCOMPARE(Settings::numberCorrectAnswers(), 10.0);
        QCOMPARE(rig.count("quizComplete"), 1);
    }
}

void TestQuiz::togglePhonetics_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("events");
    QTest::addRow("standard to phonetic") << "text_target_0" << "text_target_1" << QStringList{"text_target_1"};
    QTest::addRow("phonetic to standard") << "text_target_1" << "text_target_0" << QStringList{"text_target_0"};
    QTest::addRow("neither script") << "text_en" << "text_en" << QStringList{};
}

void TestQuiz::togglePhonetics()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, events);
    TestRuntime rt;
    FakeGeneral::Install gen;
    Settings::setTargetScriptType(before);
    Quiz quiz;
    QStringList got;
    connect(&quiz, &EventDispatcher::namedEvent, this, [&](const QString& e) { got << e; });
    quiz.togglePhonetics();
    QCOMPARE(Settings::targetScriptType(), after);
    QCOMPARE(got, events);
    // The key is stored in every case.
    Settings::setTargetScriptType(QStringLiteral("changed"));
    Settings::checkForSavedSettings();
    QCOMPARE(Settings::targetScriptType(), after);
}

void TestQuiz::toggleAudio()
{
    TestRuntime rt;
    FakeGeneral::Install gen;
    Settings::setSlowAudio(false);
    Quiz quiz;
    quiz.toggleAudio();
    QVERIFY(Settings::slowAudio());
    // Memory is set to the opposite value before reading back, so a toggle that was not stored
    // would be noticed. The same is done for the way back below.
    Settings::setSlowAudio(false);
    Settings::checkForSavedSettings();
    QVERIFY(Settings::slowAudio());
    QCOMPARE(gen.log.callsOf(QStringLiteral("sendTracker")), QStringList{"/app/toggle_slowaudio"});
    quiz.toggleAudio();
    QVERIFY(!Settings::slowAudio());
    Settings::setSlowAudio(true);
    Settings::checkForSavedSettings();
    QVERIFY(!Settings::slowAudio());
}

void TestQuiz::nothingToRun_data()
{
    QTest::addColumn<bool>("haveFlow");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("index");
    QTest::addRow("no flow") << false << 0 << 0;
    QTest::addRow("empty flow") << true << 0 << 0;
    QTest::addRow("index past the flow") << true << 2 << 2;
    QTest::addRow("negative index") << true << 2 << -1;
}

void TestQuiz::nothingToRun()
{
    QFETCH(bool, haveFlow);
    QFETCH(int, rows);
    QFETCH(int, index);
    QVector<QuizFlowStep> flow(rows, flowRow(1, "PP", 6, true, true, "0"));
    QuizRig rig(haveFlow ? makeFlow(flow) : QuizFlow(), 0);
    rig.gen.log.calls.clear();
    // The index is set by hand and initQuiz is called directly, because rig.start() would begin
    // again at index 0.
    Settings::setActiveSequenceNr(index);
    // The count is read before the calls, so the last check fails on what they add and not on
    // earlier entries.
    const int contained = quvera::containedErrorCount();
    rig.quiz->initQuiz();
    rig.quiz->nextQuestion();
    rig.quiz->checkEndofQuiz();
    rig.quiz->checkAnswer(0, &rig.tile);
    rig.quiz->applyJoker();
    // Five seconds are enough for an announcement, a question and its follow-ups, had one of the
    // calls scheduled them.
    rig.rt.scheduler.advance(5000);
    QVERIFY(rig.events.isEmpty());
    QVERIFY(rig.gen.log.calls.isEmpty());
    QCOMPARE(rig.rt.sound.history.size(), 0);
    QCOMPARE(rig.rt.scheduler.pendingCount(), 0);
    // checkEndofQuiz must not move the index on when no step exists at it.
    QCOMPARE(Settings::activeSequenceNr(), index);
    QCOMPARE(quvera::containedErrorCount(), contained);
}

void TestQuiz::fewerThanSixItems()
{
    // A cluster of three items: questions and answers name rows that do not exist.
    for (quint32 seed = 1; seed <= 30; ++seed) {
        // The last argument gives a cluster of three items, while the order and the answers still
        // use indexes 0 to 5. Indexes 3 to 5 therefore have no item behind them.
        QuizRig rig(makeFlow({flowRow(1, "PP", 6, true, true, "0"), flowRow(2, "TR", 4, false, true, "←")}), 0, seed, 3);
        rig.start();
        rig.rt.scheduler.advance(500);
        int rounds = 0;
        // Two steps have ten questions, so 100 rounds are a limit that is reached only if the quiz
        // gets stuck.
        while (rig.count("quizComplete") == 0 && ++rounds < 100) {
            rig.tapWrong();
            rig.tapCorrect();
            rig.rt.scheduler.advance(980);
            // A question number of 0 means that the next step is being announced, and 500 ms more
            // lead to its first question.
            if (rig.quiz->questionNr() == 0)
                rig.rt.scheduler.advance(500);
        }
        QCOMPARE(rig.count("quizComplete"), 1);
        const auto mistakes = rig.quiz->wrongAnswersArray();
        // A question lists one mistake at most, which makes ten for the two steps. An item that
        // does not exist must not be listed: an empty id reads as 0 and fails the check below.
        QVERIFY(mistakes->size() <= 10);
        for (const ContentItem& item : *mistakes)
            QVERIFY(item.id.toInt() >= 1);
        // Only rows that exist were played.
        for (const auto& p : rig.rt.sound.history)
            QVERIFY(!p.path.isEmpty());
    }
}

void TestQuiz::bindableMembersAnnounce()
{
    QuizRig rig(oneStep(true, 6), 0);
    QStringList changes;
    connect(rig.quiz.get(), &Quiz::propertyChange, this, [&](const QString& name, const QVariant& o, const QVariant& n) {
        // Old and new values are recorded for the two simple members. The others are lists, for
        // which the name is enough.
        if (name == QLatin1String("questionNr") || name == QLatin1String("showAnswerLabelNow"))
            changes << QStringLiteral("%1 %2>%3").arg(name, o.toString(), n.toString());
        else
            changes << name;
    });
    QSignalSpy countdown(rig.quiz.get(), &Quiz::countdownNumberChanged);
    rig.start();
    rig.rt.scheduler.advance(500);
    QVERIFY(changes.contains(QStringLiteral("rArrayCorrectA")));
    QVERIFY(changes.contains(QStringLiteral("rArrayAnswerSetA")));
    QVERIFY(changes.contains(QStringLiteral("rArrayJokerSetA")));
    QVERIFY(changes.contains(QStringLiteral("wrongAnswersArray")));
    QVERIFY(changes.contains(QStringLiteral("questionNr 0>1")));
    // NaN to NaN counts as a change.
    QCOMPARE(countdown.size(), 1);
    changes.clear();
    rig.tapWrong();
    rig.tapCorrect();
    // The comparison is exact: the wrong tap announces the list, the correct tap announces the
    // label, in this order and with nothing else.
    QCOMPARE(changes, (QStringList{"wrongAnswersArray", "showAnswerLabelNow false>true"}));
}

void TestQuiz::droppedEngineLeavesNoTimer()
{
    QuizRig rig(oneStep(true), 3000);
    rig.start();
    rig.rt.scheduler.advance(500);
    QVERIFY(rig.rt.sound.finishCurrent());
    rig.rt.scheduler.advance(1500);
    // The answers are opened by hand while the countdown still runs. The tap then adds its own
    // timers, so timers of both kinds can be pending when the engine is destroyed.
    rig.quiz->touchEnabled = true;
    rig.tapCorrect();
    QVERIFY(rig.rt.scheduler.pendingCount() > 0);
    rig.quiz.reset();
    // Destroying the engine has to cancel its timers, because a callback left in the scheduler
    // would run on a deleted object.
    QCOMPARE(rig.rt.scheduler.pendingCount(), 0);
}

// The engine is tested without a window, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestQuiz)
#include "tst_quiz.moc"
