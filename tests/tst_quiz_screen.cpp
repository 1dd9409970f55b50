/*
 * Runs the quiz screen's controller through whole quizzes on a virtual clock and checks what the
 * learner would meet: view states, touch bar, jokers, sounds, counts and the screens that follow.
 * ScreenRig prepares the state shared through Settings, ContentLoader, Quiz and Navigator, plays
 * the part of the stage and records each screen the navigator asks for. A test makes the rig
 * first, then changes settings, and then calls begin(), because the rig's constructor sets several
 * of them itself. From there it taps, advances the clock by the exact length of a wait and looks
 * at the result. A screen requested from the navigator becomes live only when the test says so
 * through showNow().
 */
#include "EngineFixture.h"
#include "FakeGeneral.h"
#include "Settings.h"
#include "TestSupport.h"
#include "screens/QuizScreenController.h"
#include "ui/Navigator.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <random>

namespace {

// The screens the quiz screen leads to, as files the navigator finds.
const QStringList otherScreens = {QStringLiteral("quizSelectorPhone"), QStringLiteral("startScreen"),
                                  QStringLiteral("endOfQuizPhone"), QStringLiteral("settingsPhone"),
                                  QStringLiteral("aboutPhone")};

// One quiz screen's controller on the virtual clock, as the live screen of a
// navigator without a scene: every push it makes is recorded, and a second
// push would be taken as well, so doubles show.
struct ScreenRig {
    // The clock and the sounds the controller runs on. Being declared ahead of the screen they
    // outlive it, so a controller being destroyed can still reach them.
    TestRuntime rt;
    FakeGeneral::Install gen;
    std::mt19937 rng;
    QTemporaryDir standIns;
    // One request of the navigator to show a screen. For the end screen viewData carries the list
    // of mistakes, and operation tells whether the covered screen is kept.
    struct Push {
        QString screen;
        QVariant viewData;
        int fadeMs;
        int operation;
    };
    QList<Push> pushes;
    // Context object of the connection to the navigator, which outlives the rig. It is declared
    // after pushes and so destroyed before it, which cuts the connection while the list still
    // exists.
    QObject listening;
    // Handed over with each tap; the glow signal must name this same object as the control to
    // light up.
    QObject tile;     // stands for a tapped control
    QObject elsewhere; // stands for a screen pushed over the quiz
    // Parent, and so owner, of the controller. The pointer c below does not own it and dangles
    // once screen is reset.
    std::unique_ptr<QObject> screen = std::make_unique<QObject>();
    QuizScreenController* c = nullptr;

    // The default seed is fixed, so the questions come in the same order in each run and a failure
    // can be repeated. The delay is in milliseconds; 0 offers the answers without a wait.
    explicit ScreenRig(QuizFlow flow, double delay = 0, quint32 seed = 7) : rng(seed)
    {
        resetEngineSettings();
        Settings::setQuizViewActive(false);
        Settings::setNativeISO(QStringLiteral("en"));
        ContentLoader::setItems(makeCourseItems());
        ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("1"));
        Settings::activeSequenceArray = std::move(flow);
        Settings::setAnswerGroupDelay(delay);
        // The source captures this rig, so the destructor has to replace it before the generator
        // is gone.
        Quiz::setRandomSource([this] { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); });
        for (const QString& name : otherScreens) {
            // The navigator refuses a screen whose file does not exist, as
            // refusedWayBackLeavesTheScreenWorking() shows. Each name therefore needs a real file,
            // however little is in it.
            QFile f(standIns.filePath(name + QStringLiteral(".qml")));
            if (f.open(QIODevice::WriteOnly))
                f.write("import QtQuick\nItem {}\n");
            Navigator::registerScreen(name, QUrl::fromLocalFile(f.fileName()));
        }
        Navigator* nav = Navigator::instance();
        nav->reset();
        // The test stands in for the stage, which has no fades to wait for.
        nav->setFadeFactor(0);
        nav->start(QStringLiteral("pickerQuizPhone"));
        // Connected only after start(), so the first showing of the quiz screen is not recorded.
        // Later returns to it are, because a pop arrives through this same signal. chopped(4)
        // removes ".qml", which leaves the screen's name.
        QObject::connect(nav, &Navigator::showRequested, &listening,
                         [this](const QUrl& url, const QVariantMap& p, int op, int fade) {
                             pushes.append({url.fileName().chopped(4), p.value(QStringLiteral("viewData")), fade, op});
                         });
        c = new QuizScreenController(screen.get());
        showNow(screen.get());
    }
    // What the stage does once a requested screen is live and its fade has ended.
    static void showNow(QObject* live)
    {
        // The live screen is set before the busy state ends, because ending it can release an end
        // screen that was held back, and by then the right screen should be the live one.
        Navigator::instance()->setLiveScreen(live);
        Navigator::instance()->setBusy(false);
    }
    ~ScreenRig()
    {
        // Destroys the controller while the navigator, the clock and the sounds are still there.
        // Only then are the shared objects put back for the next rig, including the fade factor,
        // which the constructor had set to 0.
        screen.reset();
        Navigator::instance()->reset();
        Navigator::instance()->setFadeFactor(1);
        Quiz::setRandomSource({});
    }

    Quiz* quiz() const { return c->quiz(); }
    // The first activation and the step's announcement: the first question is asked.
    void begin()
    {
        c->activate();
        // 10 ms pass after the activation and 500 ms for the announcement. stateTable() pins this
        // down: at 509 ms there is still no state, at 510 ms the question is there.
        rt.scheduler.advance(10 + 500);
    }
    // The answer set holds indexes into the item list, and so does questionItem(). The position
    // found is the slot to tap; it would be -1 if the asked item were missing from the set.
    int correctSlot() const { return int(quiz()->rArrayAnswerSetA().indexOf(quiz()->questionItem())); }
    // Takes the first slot that does not hold the asked item, so repeated calls on one question
    // tap the same wrong tile.
    int wrongSlot() const
    {
        const QList<int> answers = quiz()->rArrayAnswerSetA();
        for (int k = 0; k < answers.size(); ++k)
            if (answers.at(k) != quiz()->questionItem())
                return k;
        return -1;
    }
    void tapCorrect() { c->answerTapped(correctSlot(), &tile); }
    void tapWrong() { c->answerTapped(wrongSlot(), &tile); }
    // With a delay of 0: a correct tap and the chain up to the next question.
    void answerCorrectly()
    {
        tapCorrect();
        // 980 ms lead from the tap to the next question of the same step. After a step's fifth
        // question the following step needs 500 ms more for its announcement, which the caller has
        // to add.
        rt.scheduler.advance(980);
    }
    QStringList pushedScreens() const
    {
        QStringList out;
        for (const Push& p : pushes)
            out << p.screen;
        return out;
    }
    // The settings or about screen on top: the quiz screen is not live.
    void coverWith(const QString& screenName)
    {
        // A failed QVERIFY in a helper returns from the helper only; the calling test is marked as
        // failed but runs on.
        QVERIFY(Navigator::instance()->pushView(c, screenName));
        // Deactivating comes between the request and the other screen going live, the order
        // settingsOverTheQuiz() also follows when it does this by hand.
        c->deactivate();
        showNow(&elsewhere);
    }
    void uncover()
    {
        // The pop is asked for by the screen on top, which is the live one. The activation comes
        // last and restarts the current step, so callers advance 510 ms before they expect a
        // question.
        QVERIFY(Navigator::instance()->popView(&elsewhere));
        showNow(screen.get());
        c->activate();
    }
};

// A flow of a single step, so the fifth correct answer, or one forward, already completes the
// quiz.
QuizFlow oneStep(const QString& quiz, int tiles, const QString& direction, bool audio = true, bool text = true)
{
    return makeFlow({flowRow(1, quiz, tiles, audio, text, direction)});
}

// Six tiles, then four, so the view state tells which step is showing. With secondAudio off the
// second step is silent and its countdown cannot wait for the end of a sound.
QuizFlow twoSteps(bool secondAudio = true)
{
    return makeFlow({flowRow(1, QStringLiteral("PP"), 6, true, true, QStringLiteral("0")),
                     flowRow(2, QStringLiteral("PP"), 4, secondAudio, true, QStringLiteral("0"))});
}

} // namespace

// The slots that need a screen each build their own ScreenRig, which sets the shared state anew,
// so they do not depend on the order they run in.
class TestQuizScreen : public QObject
{
    Q_OBJECT
private slots:
    void stateTable_data();
    void stateTable();
    void slotsShowTheAnswerSet();
    void wholePictureQuiz();
    void answerDelay_data();
    void answerDelay();
    void touchBarOpensAnswersAtOnce();
    void forward_data();
    void forward();
    void leftScreenNeverActsAgain_data();
    void leftScreenNeverActsAgain();
    void refusedWayBackLeavesTheScreenWorking();
    void settingsOverTheQuiz();
    void quizCompleteWhileCovered();
    void madeAgainWhileRunMarkedActive();
    void mistakesKeepTheirTranslation();
    void replayAfterLastCorrectTapOfASpokenStep();
    void menuRows_data();
    void menuRows();
    void keys();
    void labelEventsAndJoker();
    void questionHeight_data();
    void questionHeight();
    void tabletParameters_data();
    void tabletParameters();
    void completeDuringATransition();
};

// The state name follows from the three parts of the event. TR, 3 and ← give
// "translationQuiz_3bt2n", and → turns the ending into "bn2t". Only the → rows ask in the native
// language.
void TestQuizScreen::stateTable_data()
{
    QTest::addColumn<QString>("quiz");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("nativeQuestion");
    QTest::addRow("PP30") << "PP" << 3 << "0" << "pictureQuiz_3p" << false;
    QTest::addRow("PP40") << "PP" << 4 << "0" << "pictureQuiz_4p" << false;
    QTest::addRow("PP60") << "PP" << 6 << "0" << "pictureQuiz_6p" << false;
    QTest::addRow("TR3←") << "TR" << 3 << "←" << "translationQuiz_3bt2n" << false;
    QTest::addRow("TR4←") << "TR" << 4 << "←" << "translationQuiz_4bt2n" << false;
    QTest::addRow("TR6←") << "TR" << 6 << "←" << "translationQuiz_6bt2n" << false;
    QTest::addRow("TR3→") << "TR" << 3 << "→" << "translationQuiz_3bn2t" << true;
    QTest::addRow("TR4→") << "TR" << 4 << "→" << "translationQuiz_4bn2t" << true;
    QTest::addRow("TR6→") << "TR" << 6 << "→" << "translationQuiz_6bn2t" << true;
}

void TestQuizScreen::stateTable()
{
    QFETCH(QString, quiz);
    QFETCH(int, tiles);
    QFETCH(QString, direction);
    QFETCH(QString, state);
    QFETCH(bool, nativeQuestion);
    ScreenRig rig(oneStep(quiz, tiles, direction));
    // Activates directly instead of through begin(), in order to stop one millisecond before the
    // question appears.
    rig.c->activate();
    QCOMPARE(rig.c->viewState(), QStringLiteral("noState"));
    rig.rt.scheduler.advance(10 + 499);
    QCOMPARE(rig.c->viewState(), QStringLiteral("noState"));
    rig.rt.scheduler.advance(1);
    QCOMPARE(rig.c->viewState(), state);
    QCOMPARE(rig.c->nativeQuestion(), nativeQuestion);
    QCOMPARE(QuizScreenController::stateForEvent(quiz + QString::number(tiles) + direction), state);

    // A "→" step followed by a picture step: "←" brings the target label back.
    if (nativeQuestion) {
        // The flow is exchanged under the running quiz. With the old flow of one step, forward()
        // would end the quiz; with this one it moves on to a picture step.
        Settings::activeSequenceArray = makeFlow({flowRow(1, quiz, tiles, true, true, direction),
                                                  flowRow(2, QStringLiteral("PP"), 6, true, true, QStringLiteral("0"))});
        rig.c->forward();
        rig.rt.scheduler.advance(500);
        QCOMPARE(rig.c->viewState(), QStringLiteral("pictureQuiz_6p"));
        QVERIFY(!rig.c->nativeQuestion());
    }
}

void TestQuizScreen::slotsShowTheAnswerSet()
{
    // Four tiles but always six slots: the two slots beyond the answer set must be empty maps and
    // not leftovers.
    ScreenRig rig(oneStep(QStringLiteral("TR"), 4, QStringLiteral("→")));
    rig.begin();
    const QVariantList answers = rig.c->answerItems();
    QCOMPARE(answers.size(), 6);
    const QList<int> set = rig.quiz()->rArrayAnswerSetA();
    QCOMPARE(set.size(), 4);
    for (int k = 0; k < 6; ++k) {
        const QVariantMap m = answers.at(k).toMap();
        if (k >= set.size()) {
            QVERIFY(m.isEmpty());
            continue;
        }
        // Slot k must show the item whose index stands at position k of the answer set. Under the
        // script set at the start, the target text comes from text_target_0.
        const ContentItem* item = ContentLoader::itemListA()->at(set.at(k));
        QCOMPARE(m.value(QStringLiteral("image_url")).toString(), item->image_url);
        QCOMPARE(m.value(QStringLiteral("text_native")).toString(), item->text_native);
        QCOMPARE(m.value(QStringLiteral("text_target")).toString(), item->text_target_0);
    }
    const ContentItem* asked = ContentLoader::itemListA()->at(rig.quiz()->questionItem());
    QCOMPARE(rig.c->questionItem().value(QStringLiteral("text_native")).toString(), asked->text_native);

    // The target texts follow the script at once.
    QSignalSpy items(rig.c, &QuizScreenController::itemsChanged);
    // Changes the script without asking a new question, so the same items have to come back with
    // their text_target_1.
    Settings::setTargetScriptType(QStringLiteral("text_target_1"));
    QVERIFY(items.size() >= 1);
    const ContentItem* first = ContentLoader::itemListA()->at(set.at(0));
    QCOMPARE(rig.c->answerItems().at(0).toMap().value(QStringLiteral("text_target")).toString(), first->text_target_1);

    // A tap on slot k is judged as slot k.
    rig.c->answerTapped(rig.correctSlot(), &rig.tile);
    QCOMPARE(Settings::numberCorrectAnswers(), 1.0);
}

void TestQuizScreen::wholePictureQuiz()
{
    ScreenRig rig(Settings::PPQuizFlow(), 0);
    const int steps = int(Settings::PPQuizFlow()->size());
    QCOMPARE(steps, 5);
    QSignalSpy glows(rig.c, &QuizScreenController::glowRequested);
    rig.begin();
    QVERIFY(Settings::quizViewActive());
    QStringList wrongIds;
    for (int step = 0; step < steps; ++step) {
        for (int q = 1; q <= 5; ++q) {
            QCOMPARE(rig.quiz()->questionNr(), q);
            QVERIFY(rig.quiz()->touchEnabled);
            // One question per step is first answered wrongly, twice, so that counted taps and
            // recorded mistakes come out as different numbers.
            if (q == 2) {
                wrongIds << ContentLoader::itemListA()->at(rig.quiz()->questionItem())->id;
                rig.tapWrong();
                rig.tapWrong(); // a second wrong tap counts, but records nothing more
            }
            rig.answerCorrectly();
        }
        if (step + 1 < steps)
            rig.rt.scheduler.advance(500);
    }
    // Five steps of five questions make 25 correct answers. Two wrong taps in each of the five
    // steps make 10, and together that is 35 glows. The mistakes stay at 5, one for each question
    // missed.
    QCOMPARE(Settings::numberCorrectAnswers(), 25.0);
    QCOMPARE(Settings::numberWrongAnswers(), 10.0);
    QCOMPARE(glows.size(), 35);
    // The first question is answered correctly, so the first glow is the green one with 800. A
    // wrong tap gives red with 600, as labelEventsAndJoker() checks.
    QCOMPARE(glows.first().at(1).value<QColor>(), QColor(0x0E, 0xE3, 0x0E));
    QCOMPARE(glows.first().at(2).toInt(), 800);

    QCOMPARE(rig.pushedScreens(), QStringList{QStringLiteral("endOfQuizPhone")});
    QCOMPARE(rig.pushes.first().fadeMs, int(Navigator::defaultFade));
    QVERIFY(Settings::mistakesList);
    QCOMPARE(Settings::mistakesList->size(), 5);
    const QVariantList viewData = rig.pushes.first().viewData.toList();
    QCOMPARE(viewData.size(), 5);
    // Both the kept list and the data given to the end screen hold the mistakes in the order they
    // were made.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(Settings::mistakesList->at(i).id, wrongIds.at(i));
        QCOMPARE(viewData.at(i).toMap().value(QStringLiteral("id")).toString(), wrongIds.at(i));
    }
    QVERIFY(rig.c->left());
    QCOMPARE(Settings::transDirection(), QStringLiteral("0"));

    // Nothing more happens on this screen.
    const int sounds = int(rig.rt.sound.history.size());
    rig.c->forward();
    // Even a fresh activation must not wake a screen that has been left: no further push and no
    // further sound may come.
    rig.c->activate();
    rig.rt.scheduler.advance(10000);
    QCOMPARE(rig.pushes.size(), 1);
    QCOMPARE(int(rig.rt.sound.history.size()), sounds);
}

void TestQuizScreen::answerDelay_data()
{
    QTest::addColumn<double>("delay");
    QTest::addRow("no delay") << 0.0;
    QTest::addRow("3000 ms") << 3000.0;
}

void TestQuizScreen::answerDelay()
{
    QFETCH(double, delay);
    ScreenRig rig(oneStep(QStringLiteral("PP"), 6, QStringLiteral("0")), delay);
    QSignalSpy fadeIn(rig.c, &QuizScreenController::fadeInCanvas);
    QSignalSpy fadeOut(rig.c, &QuizScreenController::fadeOutCanvasFast);
    QSignalSpy bar(rig.c, &QuizScreenController::fadeInTouchBar);
    rig.begin();
    for (int q = 1; q <= 5; ++q) {
        QCOMPARE(rig.quiz()->questionNr(), q);
        if (delay == 0) {
            QVERIFY(!rig.c->touchBarVisible());
            QVERIFY(rig.c->jokerEnabled());
            QVERIFY(rig.quiz()->touchEnabled);
            QCOMPARE(bar.size(), 0);
        } else {
            QVERIFY(rig.c->touchBarVisible());
            QVERIFY(!rig.c->jokerEnabled());
            QVERIFY(!rig.quiz()->touchEnabled);
            QCOMPARE(bar.size(), q);
            // With a delay the countdown begins only when the question's sound has ended. After
            // 3000 ms the touch bar goes and the joker is on, but taps count only 1000 ms later,
            // so the tile count of ready questions rises in two stages.
            QVERIFY(rig.rt.sound.finishCurrent());
            rig.rt.scheduler.advance(3000);
            QVERIFY(!rig.c->touchBarVisible());
            QVERIFY(rig.c->jokerEnabled());
            QVERIFY(!rig.quiz()->touchEnabled);
            rig.rt.scheduler.advance(1000);
            QVERIFY(rig.quiz()->touchEnabled);
        }
        // The quick fade-out of a question always comes before its fade-in.
        QCOMPARE(fadeIn.size(), q);
        QVERIFY(fadeOut.size() >= fadeIn.size());
        // The way from a correct tap to the next question takes 980 ms with either delay; only the
        // wait before the answers differs.
        rig.answerCorrectly();
    }
    QCOMPARE(rig.pushedScreens(), QStringList{QStringLiteral("endOfQuizPhone")});
}

void TestQuizScreen::touchBarOpensAnswersAtOnce()
{
    ScreenRig rig(oneStep(QStringLiteral("PP"), 6, QStringLiteral("0")), 3000);
    rig.begin();
    QVERIFY(rig.c->touchBarVisible());
    QCOMPARE(rig.rt.sound.playingCount(), 1);
    // Tapping the bar skips both the countdown and the extra second: touch, joker and bar change
    // at once, without the clock moving.
    rig.c->openAnswers();
    QVERIFY(rig.quiz()->touchEnabled);
    QVERIFY(!rig.c->touchBarVisible());
    QVERIFY(rig.c->jokerEnabled());
    // The sound plays on; its end starts no countdown.
    QCOMPARE(rig.rt.sound.playingCount(), 1);
    QVERIFY(rig.rt.sound.finishCurrent());
    // NaN stands for no countdown. The end of the sound would normally start one, but the answers
    // are already open.
    QVERIFY(qIsNaN(rig.quiz()->countdownNumber()));
    rig.tapWrong();
    QCOMPARE(Settings::numberWrongAnswers(), 1.0);
}

void TestQuizScreen::forward_data()
{
    QTest::addColumn<QString>("when");
    QTest::addRow("mid-step") << "mid";
    QTest::addRow("last step") << "last";
    QTest::addRow("last step, twice") << "twice";
    QTest::addRow("during the last correct chain") << "chain";
}

void TestQuizScreen::forward()
{
    // All cases begin on question 2 of the first step with one correct answer. "mid" tests the
    // move to the second step and returns early; the other cases go on to the end of the quiz.
    QFETCH(QString, when);
    ScreenRig rig(twoSteps(), 0);
    rig.begin();
    rig.answerCorrectly(); // question 2 of step 1
    QSignalSpy fadeOut(rig.c, &QuizScreenController::fadeOutCanvasFast);
    const int stops = rig.rt.sound.stopAllCalls;
    if (when == QLatin1String("mid")) {
        rig.c->forward();
        QVERIFY(rig.rt.sound.stopAllCalls > stops);
        QCOMPARE(fadeOut.size(), 1);
        QCOMPARE(Settings::activeSequenceNr(), 1);
        rig.rt.scheduler.advance(500);
        QCOMPARE(rig.quiz()->questionNr(), 1);
        QCOMPARE(rig.c->viewState(), QStringLiteral("pictureQuiz_4p"));
        // Skipping counts neither as correct nor as wrong, so only the one answer given before it
        // remains.
        QCOMPARE(Settings::numberCorrectAnswers(), 1.0);
        QCOMPARE(Settings::numberWrongAnswers(), 0.0);
        QVERIFY(rig.pushes.isEmpty());
        return;
    }
    rig.c->forward();
    rig.rt.scheduler.advance(500);
    // Four answers lead to question 5 of the last step. With the one from the first step that
    // makes 5 correct, and the case "chain" adds its own tap for 6.
    for (int q = 1; q < 5; ++q)
        rig.answerCorrectly();
    QCOMPARE(rig.quiz()->questionNr(), 5);
    if (when == QLatin1String("chain")) {
        rig.tapCorrect();
        // 400 ms are inside the 980 ms that follow a correct tap. Both the pending chain and
        // forward() now lead to the end of the quiz, and only one end screen may come of it.
        rig.rt.scheduler.advance(400);
        rig.c->forward();
    } else {
        rig.c->forward();
        if (when == QLatin1String("twice"))
            rig.c->forward();
    }
    rig.rt.scheduler.advance(5000);
    rig.c->forward();
    QCOMPARE(rig.pushedScreens(), QStringList{QStringLiteral("endOfQuizPhone")});
    // After the end the step number is 2, one past the last index of a flow of two steps.
    QCOMPARE(Settings::activeSequenceNr(), 2);
    QCOMPARE(Settings::numberCorrectAnswers(), when == QLatin1String("chain") ? 6.0 : 5.0);
}

void TestQuizScreen::leftScreenNeverActsAgain_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("question");
    // Left within a correct tap's chain: the next question (its sound) or the end screen would follow.
    QTest::addRow("home button, first question") << "home" << "quizSelectorPhone" << 1;
    QTest::addRow("home button, last question") << "home" << "quizSelectorPhone" << 5;
    QTest::addRow("menu home") << "menu:home" << "quizSelectorPhone" << 2;
    QTest::addRow("BACK key, first question") << "back" << "quizSelectorPhone" << 1;
    QTest::addRow("BACK key, last question") << "back" << "quizSelectorPhone" << 5;
    QTest::addRow("menu lessons, first question") << "menu:lessons" << "startScreen" << 1;
    QTest::addRow("menu lessons, last question") << "menu:lessons" << "startScreen" << 5;
}

void TestQuizScreen::leftScreenNeverActsAgain()
{
    QFETCH(QString, way);
    QFETCH(QString, screen);
    QFETCH(int, question);
    ScreenRig rig(makeFlow({flowRow(1, QStringLiteral("PP"), 6, true, true, QStringLiteral("0"))}), 0);
    rig.begin();
    // For question 5 this leaves the last question open, so the tap below has the end screen and
    // not another question waiting behind it.
    for (int q = 1; q < question; ++q)
        rig.answerCorrectly();
    // A picture step has the direction "0" anyway. Another value is set by hand, so that the "0"
    // checked later can only come from leaving the screen.
    Settings::setTransDirection(QStringLiteral("←"));
    rig.tapCorrect();
    const int stops = rig.rt.sound.stopAllCalls;
    // The menu cases carry their key after the colon: "menu:lessons" without its first five
    // characters is "lessons".
    if (way == QLatin1String("home"))
        rig.c->backToMainMenu();
    else if (way == QLatin1String("back"))
        QVERIFY(rig.c->keyDown(Qt::Key_Back));
    else
        rig.c->menuChosen(way.mid(5));
    QVERIFY(rig.rt.sound.stopAllCalls > stops);
    QCOMPARE(Settings::transDirection(), QStringLiteral("0"));
    QVERIFY(rig.c->left());
    const int sounds = int(rig.rt.sound.history.size());

    // The screen is still there during its fade; nothing of it may act.
    rig.rt.scheduler.advance(10000);
    rig.c->activate();
    rig.c->forward();
    rig.c->labelEvent(QStringLiteral("AudioButtonClicked"));
    rig.c->answerTapped(0, &rig.tile);
    rig.rt.scheduler.advance(10000);
    QCOMPARE(rig.pushedScreens(), QStringList{screen});
    QCOMPARE(int(rig.rt.sound.history.size()), sounds);
    // An empty scheduler shows that leaving cancelled the tap's chain, and not merely that its
    // effects were suppressed.
    QCOMPARE(rig.rt.scheduler.pendingCount(), 0);
}

void TestQuizScreen::refusedWayBackLeavesTheScreenWorking()
{
    ScreenRig rig(oneStep(QStringLiteral("PP"), 6, QStringLiteral("0")), 0);
    rig.begin();
    // The main menu is not in this build: the navigator refuses it.
    Navigator::registerScreen(QStringLiteral("quizSelectorPhone"), QUrl::fromLocalFile(QStringLiteral("/nonexistent.qml")));
    rig.c->backToMainMenu();
    QVERIFY(!rig.c->left());
    QVERIFY(rig.pushes.isEmpty());
    // The refused request must not have stopped anything: the controller does not count as left,
    // and a correct tap still brings question 2.
    rig.answerCorrectly();
    QCOMPARE(rig.quiz()->questionNr(), 2);
}

void TestQuizScreen::settingsOverTheQuiz()
{
    ScreenRig rig(twoSteps(), 0);
    QSignalSpy qbar(rig.c, &QuizScreenController::fadeInQBar);
    rig.begin();
    rig.answerCorrectly();
    rig.c->forward();
    rig.rt.scheduler.advance(500);
    rig.tapWrong();
    rig.answerCorrectly();
    QCOMPARE(Settings::activeSequenceNr(), 1);
    // One mistake so far, made in the second step. It has to survive the visit to the settings
    // along with the step number and both counts.
    const ItemList mistakes = rig.quiz()->wrongAnswersArray();
    QCOMPARE(mistakes->size(), 1);

    rig.c->menuChosen(QStringLiteral("settings"));
    QCOMPARE(rig.pushedScreens(), QStringList{QStringLiteral("settingsPhone")});
    QCOMPARE(rig.pushes.last().operation, int(Navigator::PushKeep));
    QCOMPARE(rig.pushes.last().fadeMs, int(Navigator::defaultFade));
    rig.c->deactivate();
    ScreenRig::showNow(&rig.elsewhere);
    rig.rt.scheduler.advance(60000); // the learner reads the settings
    rig.uncover();
    QVERIFY(!rig.c->left());

    // The same run: the step restarts from its first question; nothing was reset.
    rig.rt.scheduler.advance(510);
    QCOMPARE(Settings::activeSequenceNr(), 1);
    QCOMPARE(rig.quiz()->questionNr(), 1);
    QCOMPARE(Settings::numberCorrectAnswers(), 2.0);
    QCOMPARE(Settings::numberWrongAnswers(), 1.0);
    QCOMPARE(rig.quiz()->wrongAnswersArray()->size(), 1);
    // Each question announced its bar once: no listener was added twice.
    const int before = int(qbar.size());
    // A listener connected again on return would announce the bar twice for this question, and the
    // count would rise by 2.
    rig.answerCorrectly();
    QCOMPARE(int(qbar.size()), before + 1);

    // About, then on to the end.
    rig.coverWith(QStringLiteral("aboutPhone"));
    rig.uncover();
    rig.rt.scheduler.advance(510);
    // The step has restarted at its first question, so all five have to be answered although one
    // was already answered before the screen was covered.
    for (int q = 1; q <= 5; ++q)
        rig.answerCorrectly();
    // The pops show the kept quiz screen again.
    QCOMPARE(rig.pushedScreens(),
             (QStringList{QStringLiteral("settingsPhone"), QStringLiteral("pickerQuizPhone"), QStringLiteral("aboutPhone"),
                          QStringLiteral("pickerQuizPhone"), QStringLiteral("endOfQuizPhone")}));
    QCOMPARE(Settings::mistakesList->size(), 1);
}

void TestQuizScreen::quizCompleteWhileCovered()
{
    ScreenRig rig(oneStep(QStringLiteral("PP"), 6, QStringLiteral("0")), 0);
    rig.begin();
    for (int q = 1; q < 5; ++q)
        rig.answerCorrectly();
    rig.tapCorrect();
    // Settings opened within the last correct tap's chain.
    rig.coverWith(QStringLiteral("settingsPhone"));
    // The chain runs to its end under the settings screen. The fifth answer is counted, but the
    // end screen is held back as long as the quiz screen is not the live one.
    rig.rt.scheduler.advance(980);
    QCOMPARE(rig.pushedScreens(), QStringList{QStringLiteral("settingsPhone")});
    QVERIFY(!rig.c->left());
    rig.uncover();
    // Back on the quiz screen: the run's end screen follows, once.
    QCOMPARE(rig.pushedScreens().count(QStringLiteral("endOfQuizPhone")), 1);
    // Activating once more must not ask for the end screen a second time.
    rig.c->activate();
    rig.rt.scheduler.advance(5000);
    QCOMPARE(rig.pushedScreens().count(QStringLiteral("endOfQuizPhone")), 1);
    QCOMPARE(Settings::numberCorrectAnswers(), 5.0);
}

void TestQuizScreen::madeAgainWhileRunMarkedActive()
{
    ScreenRig rig(oneStep(QStringLiteral("TR"), 4, QStringLiteral("→")), 0);
    // A run left marked active by an earlier quiz screen.
    Settings::setQuizViewActive(true);
    // The count of the earlier run makes the difference visible: 3 plus the five answers below is
    // 8, while a run begun anew would end with 5.
    Settings::setNumberCorrectAnswers(3);
    rig.begin();
    QVERIFY(rig.c->wired());
    QCOMPARE(rig.c->viewState(), QStringLiteral("translationQuiz_4bn2t"));
    QVERIFY(rig.c->nativeQuestion());
    // The search key is claimed only after the controller has been set up, see keys(). Together
    // with wired() this shows that the setup is done even when the run is not started anew.
    QVERIFY(rig.c->keyDown(Qt::Key_Search));
    for (int q = 1; q <= 5; ++q)
        rig.answerCorrectly();
    QCOMPARE(rig.pushedScreens(), QStringList{QStringLiteral("endOfQuizPhone")});
    // The run was not begun anew here.
    QCOMPARE(Settings::numberCorrectAnswers(), 8.0);
}

void TestQuizScreen::mistakesKeepTheirTranslation()
{
    // One mistake is made before the change of language and one after it. Each has to keep the
    // text the learner saw at that moment.
    ScreenRig rig(twoSteps(), 0);
    rig.begin();
    const QString askedEn = ContentLoader::itemListA()->at(rig.quiz()->questionItem())->text_native;
    QVERIFY(askedEn.startsWith(QLatin1String("en-")));
    rig.tapWrong();
    rig.answerCorrectly();

    // The learner changes the native language in the settings over the quiz:
    // the items are rebuilt with German translations.
    rig.coverWith(QStringLiteral("settingsPhone"));
    Settings::setNativeISO(QStringLiteral("de"));
    QList<ContentItem> german = makeCourseItems();
    // The ids stay the same and only the translation changes, so a mistake stored as a mere
    // reference to the list would now show the German text.
    for (ContentItem& item : german) {
        item.nativeCode = QStringLiteral("de");
        item.text_native = QStringLiteral("de-") + item.id;
    }
    ContentLoader::setItems(german);
    ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("1"));
    rig.uncover();
    rig.rt.scheduler.advance(510);
    const QString askedDe = ContentLoader::itemListA()->at(rig.quiz()->questionItem())->text_native;
    QVERIFY(askedDe.startsWith(QLatin1String("de-")));
    QCOMPARE(rig.c->questionItem().value(QStringLiteral("text_native")).toString(), askedDe);
    rig.tapWrong();
    // The first forward() leads to the second step. Once that is announced, the second one
    // completes the quiz without another answer.
    rig.c->forward();
    rig.rt.scheduler.advance(500);
    rig.c->forward();

    QCOMPARE(Settings::mistakesList->size(), 2);
    // The first mistake still has its English text and language code, although the items it came
    // from have been replaced. The data given to the end screen must agree.
    QCOMPARE(Settings::mistakesList->at(0).text_native, askedEn);
    QCOMPARE(Settings::mistakesList->at(0).nativeCode, QStringLiteral("en"));
    QCOMPARE(Settings::mistakesList->at(1).text_native, askedDe);
    const QVariantList viewData = rig.pushes.last().viewData.toList();
    QCOMPARE(rig.pushes.last().screen, QStringLiteral("endOfQuizPhone"));
    QCOMPARE(viewData.at(0).toMap().value(QStringLiteral("text_native")).toString(), askedEn);
    QCOMPARE(viewData.at(1).toMap().value(QStringLiteral("text_native")).toString(), askedDe);
}

void TestQuizScreen::replayAfterLastCorrectTapOfASpokenStep()
{
    // A spoken step, then a silent one, with the answer delay.
    ScreenRig rig(twoSteps(false), 3000);
    rig.begin();
    for (int q = 1; q <= 5; ++q) {
        QVERIFY(rig.rt.sound.finishCurrent());
        // 3000 ms of countdown after the sound has ended, then 1000 ms until taps count.
        rig.rt.scheduler.advance(4000);
        QVERIFY(rig.quiz()->touchEnabled);
        rig.tapCorrect();
        // The replay starts inside the chain of the step's last correct tap, so its sound could
        // run on into the silent step.
        if (q == 5)
            rig.c->labelEvent(QStringLiteral("AudioButtonClicked")); // the loudspeaker, right after
        rig.rt.scheduler.advance(980);
    }
    QCOMPARE(Settings::activeSequenceNr(), 1);
    rig.rt.scheduler.advance(500);
    QCOMPARE(rig.quiz()->questionNr(), 1);
    // The silent step counts 3000 + 2000 ms down.
    rig.rt.scheduler.advance(1000);
    // One second of the 5000 ms is gone, which leaves 4. If the replay's sound were still there,
    // its end could set the countdown going again.
    QCOMPARE(rig.quiz()->countdownNumber(), 4.0);
    // The replay ended with its step: no sound is left to restart the countdown.
    QCOMPARE(rig.rt.sound.playingCount(), 0);
    QVERIFY(!rig.rt.sound.finishCurrent());
    QCOMPARE(rig.quiz()->countdownNumber(), 4.0);
    // 1000 and 3000 ms make 4000 of 5000, so the bar must still be up. The next 1000 ms complete
    // the countdown and take it away.
    rig.rt.scheduler.advance(3000);
    QVERIFY(rig.c->touchBarVisible());
    QVERIFY(!rig.quiz()->touchEnabled);
    rig.rt.scheduler.advance(1000);
    QVERIFY(!rig.c->touchBarVisible());
}

// An empty second column means that no screen may be requested. "settings" and "about" cover the
// quiz without leaving it, while "home" and "lessons" end it.
void TestQuizScreen::menuRows_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("pushed");
    QTest::addColumn<bool>("leaves");
    QTest::addRow("settings") << "settings" << "settingsPhone" << false;
    QTest::addRow("about") << "about" << "aboutPhone" << false;
    QTest::addRow("home") << "home" << "quizSelectorPhone" << true;
    QTest::addRow("lessons") << "lessons" << "startScreen" << true;
    QTest::addRow("forward") << "forward" << "" << false;
    QTest::addRow("joker") << "joker" << "" << false;
    QTest::addRow("exit") << "exit" << "" << false;
    QTest::addRow("unknown key") << "nothing" << "" << false;
    QTest::addRow("no row") << "" << "" << false;
}

void TestQuizScreen::menuRows()
{
    QFETCH(QString, key);
    QFETCH(QString, pushed);
    QFETCH(bool, leaves);
    ScreenRig rig(twoSteps(), 0);
    rig.begin();
    // Every row is held to all of the effects below, so a key that also triggers the action of
    // another row is noticed.
    rig.c->menuChosen(key);
    QCOMPARE(rig.pushedScreens(), pushed.isEmpty() ? QStringList() : QStringList{pushed});
    if (!pushed.isEmpty())
        QCOMPARE(rig.pushes.first().fadeMs, int(Navigator::defaultFade));
    QCOMPARE(rig.c->left(), leaves);
    QCOMPARE(rig.gen.log.callsOf(QStringLiteral("exitAirApplication")).size(), key == QLatin1String("exit") ? 1 : 0);
    QCOMPARE(Settings::activeSequenceNr(), key == QLatin1String("forward") ? 1 : 0);
    int hidden = 0;
    // The step offers six tiles, and a joker hides three of them. For the other keys all six stay
    // visible.
    for (int k = 0; k < 6; ++k)
        hidden += rig.quiz()->itemVisibility(k) ? 0 : 1;
    QCOMPARE(hidden, key == QLatin1String("joker") ? 3 : 0);
}

void TestQuizScreen::keys()
{
    ScreenRig rig(oneStep(QStringLiteral("PP"), 6, QStringLiteral("0")), 0);
    // Before the first activation the keys are the platform's.
    QVERIFY(!rig.c->keyDown(Qt::Key_Back));
    QVERIFY(!rig.c->keyDown(Qt::Key_Search));
    rig.begin();
    // The search key is claimed but changes nothing: no screen is requested and the question's
    // sound plays on. The menu key is passed on to the platform.
    QVERIFY(rig.c->keyDown(Qt::Key_Search));
    QVERIFY(!rig.c->keyDown(Qt::Key_Menu));
    QVERIFY(rig.pushes.isEmpty());
    QCOMPARE(rig.rt.sound.playingCount(), 1);
    // The back key leaves the quiz, and it also stops the sound that was playing.
    QVERIFY(rig.c->keyDown(Qt::Key_Back));
    QCOMPARE(rig.rt.sound.playingCount(), 0);
    QCOMPARE(rig.pushedScreens(), QStringList{QStringLiteral("quizSelectorPhone")});
}

void TestQuizScreen::labelEventsAndJoker()
{
    ScreenRig rig(oneStep(QStringLiteral("TR"), 6, QStringLiteral("→")), 0);
    // A joker before the first answer set: no effect.
    rig.c->activate();
    // No question has been asked yet, so this joker must not be kept for later. All six slots are
    // visible once the question appears.
    rig.c->joker();
    rig.rt.scheduler.advance(510);
    for (int k = 0; k < 6; ++k)
        QVERIFY(rig.quiz()->itemVisibility(k));

    rig.c->joker();
    // Remembers which slots the joker hid. The correct one is never among them, and a second joker
    // on the same question must leave exactly this pattern.
    QList<bool> once;
    for (int k = 0; k < 6; ++k)
        once << rig.quiz()->itemVisibility(k);
    QCOMPARE(once.count(false), 3);
    QVERIFY(once.at(rig.correctSlot()));
    rig.c->labelEvent(QStringLiteral("JokerButtonClicked"));
    QVariantList twice = rig.c->slotVisible();
    for (int k = 0; k < 6; ++k)
        QCOMPARE(twice.at(k).toBool(), once.at(k));

    const int sounds = int(rig.rt.sound.history.size());
    rig.c->labelEvent(QStringLiteral("AudioButtonClicked"));
    // The loudspeaker adds one more entry to the sounds played, which shows that the question is
    // spoken again.
    QCOMPARE(int(rig.rt.sound.history.size()), sounds + 1);

    QSignalSpy refont(rig.c, &QuizScreenController::refontTargetAnswers);
    rig.c->labelEvent(QStringLiteral("PhoneticsClicked"));
    QCOMPARE(refont.size(), 1);
    rig.c->labelEvent(QStringLiteral("somethingElse"));
    QCOMPARE(refont.size(), 1);

    // The next question shows every slot again and ends the glows.
    QSignalSpy ended(rig.c, &QuizScreenController::glowsEnded);
    QSignalSpy glow(rig.c, &QuizScreenController::glowRequested);
    // Brings the red glow for the tapped control. The correct answer after it leads to the next
    // question, where the glows end once and the hidden slots return.
    rig.tapWrong();
    QCOMPARE(glow.size(), 1);
    QCOMPARE(glow.first().at(0).value<QObject*>(), &rig.tile);
    QCOMPARE(glow.first().at(1).value<QColor>(), QColor(0xFF, 0x2A, 0x00));
    QCOMPARE(glow.first().at(2).toInt(), 600);
    rig.answerCorrectly();
    QCOMPARE(ended.size(), 1);
    for (int k = 0; k < 6; ++k)
        QVERIFY(rig.quiz()->itemVisibility(k));
}

// More than one flag can be set, so the rows fix the precedence: q10 wins over bb, bb over ios,
// and with none set the height is 110.
void TestQuizScreen::questionHeight_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addColumn<bool>("bb");
    QTest::addColumn<bool>("q10");
    QTest::addColumn<double>("height");
    QTest::addRow("Android") << false << false << false << 110.0;
    QTest::addRow("iOS") << true << false << false << 200.0;
    QTest::addRow("BlackBerry over iOS") << true << true << false << 140.0;
    QTest::addRow("Q10 over all") << true << true << true << 100.0;
}

void TestQuizScreen::questionHeight()
{
    QFETCH(bool, ios);
    QFETCH(bool, bb);
    QFETCH(bool, q10);
    QFETCH(double, height);
    QCOMPARE(QuizScreenController::questionHeightFor(ios, bb, q10), height);
}

void TestQuizScreen::tabletParameters_data()
{
    QTest::addColumn<bool>("runActive");
    QTest::addColumn<QString>("way");
    QTest::addRow("new run, BACK key") << false << "back";
    QTest::addRow("new run, forward twice at the end") << false << "forward";
    QTest::addRow("run marked active, BACK key") << true << "back";
    QTest::addRow("run marked active, forward twice at the end") << true << "forward";
}

// The tablet screen's own names and its jokers, off from every activation
// until the answers are offered.
void TestQuizScreen::tabletParameters()
{
    QFETCH(bool, runActive);
    QFETCH(QString, way);
    ScreenRig rig(oneStep(QStringLiteral("PP"), 6, QStringLiteral("0")), 3000);
    // The rig provides only the phone screens. Without these files the navigator would refuse the
    // tablet names.
    for (const QString& name : {QStringLiteral("startScreenTablet"), QStringLiteral("endOfQuizTablet")}) {
        QFile f(rig.standIns.filePath(name + QStringLiteral(".qml")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("import QtQuick\nItem {}\n");
        f.close();
        Navigator::registerScreen(name, QUrl::fromLocalFile(f.fileName()));
    }
    // Set by name, as a screen file would set them. A misspelt name would raise no error here; it
    // would show up as a request for the wrong screen later.
    rig.c->setProperty("mainMenuScreen", QStringLiteral("startScreenTablet"));
    rig.c->setProperty("endScreen", QStringLiteral("endOfQuizTablet"));
    rig.c->setProperty("jokersOffOnActivation", true);
    // Comes after the rig has been made, because its constructor marks the run as not active.
    Settings::setQuizViewActive(runActive);
    rig.c->activate();
    QVERIFY(!rig.c->jokerEnabled());
    rig.rt.scheduler.advance(510);
    // The bar is up: still off; the sound and the countdown end: on.
    QVERIFY(rig.c->touchBarVisible());
    QVERIFY(!rig.c->jokerEnabled());
    QVERIFY(rig.rt.sound.finishCurrent());
    rig.rt.scheduler.advance(3000);
    QVERIFY(rig.c->jokerEnabled());
    rig.rt.scheduler.advance(1000);
    // Leaves a chain pending, so both ways out have something to cancel.
    rig.tapCorrect();
    if (way == QLatin1String("back")) {
        QVERIFY(rig.c->keyDown(Qt::Key_Back));
        QCOMPARE(rig.pushedScreens(), QStringList{QStringLiteral("startScreenTablet")});
    } else {
        // The flow has one step, so the first forward() already completes the quiz and the second
        // must add no further push.
        rig.c->forward();
        rig.c->forward();
        QCOMPARE(rig.pushedScreens(), QStringList{QStringLiteral("endOfQuizTablet")});
    }
    QVERIFY(rig.c->left());
    // Nothing of the left screen is pending, and nothing acts.
    QCOMPARE(rig.rt.scheduler.pendingCount(), 0);
    const int sounds = int(rig.rt.sound.history.size());
    // Ends a sound if one is still playing. The result does not matter; what counts is that the
    // left screen does not react.
    rig.rt.sound.finishCurrent();
    rig.c->forward();
    rig.c->activate();
    rig.rt.scheduler.advance(30000);
    QCOMPARE(int(rig.rt.sound.history.size()), sounds);
    QCOMPARE(rig.pushes.size(), 1);
}

void TestQuizScreen::completeDuringATransition()
{
    ScreenRig rig(oneStep(QStringLiteral("PP"), 6, QStringLiteral("0")), 0);
    rig.begin();
    rig.tapWrong();
    // Forward while a transition runs: the end screen follows once it ends, once.
    Navigator::instance()->setBusy(true);
    rig.c->forward();
    QVERIFY(rig.pushes.isEmpty());
    QVERIFY(!rig.c->left());
    // The quiz is already complete and waiting, so this call must not queue a second end screen.
    rig.c->forward();
    Navigator::instance()->setBusy(false);
    QCOMPARE(rig.pushedScreens(), QStringList{QStringLiteral("endOfQuizPhone")});
    // The wrong tap made at the beginning is the only mistake, and it still reaches the end screen
    // after the wait.
    QCOMPARE(rig.pushes.first().viewData.toList().size(), 1);
    QVERIFY(rig.c->left());
    // Another transition starts and ends. The request that was held back has been used up and must
    // not be repeated.
    Navigator::instance()->setBusy(true);
    Navigator::instance()->setBusy(false);
    rig.c->activate();
    QCOMPARE(rig.pushes.size(), 1);
}

// Runs with a core application and no window system, which is enough because the stage and its
// scene are played by the rig.
QTEST_GUILESS_MAIN(TestQuizScreen)
#include "tst_quiz_screen.moc"
