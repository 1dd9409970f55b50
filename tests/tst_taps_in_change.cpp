#include "EngineFixture.h"
#include "SceneRig.h"
#include "Settings.h"
#include "TestSupport.h"
#include "screens/EndOfQuizLogic.h"
#include "screens/QuizLauncher.h"
#include "screens/QuizScreenController.h"
#include "ui/Navigator.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// Taps that come while one screen gives way to the next, as a quick second
// tap or an impatient finger makes them: the real screens of both interfaces
// on the packed demo course, real fades, taps as pointer events at one spot.
// Whatever stands under the finger, neither the screen giving way nor the one
// coming in takes a tap before the change has ended.
namespace {

// The window system's time of an event: the real clock, never behind
// what QTest last sent.
int stamp()
{
    static QElapsedTimer clock;
    static qint64 offset = 0;
    if (!clock.isValid()) {
        clock.start();
        offset = QTest::lastMouseTimestamp;
    }
    qint64 t = offset + clock.elapsed();
    if (t <= QTest::lastMouseTimestamp) {
        offset += QTest::lastMouseTimestamp + 1 - t;
        t = QTest::lastMouseTimestamp + 1;
    }
    QTest::lastMouseTimestamp = int(t);
    return int(t);
}

// A finger's tap: press, held on the real clock, release, stamped as the window
// system stamps them, so taps in quick succession are double taps as on a device.
void fingerTap(QQuickWindow* window, QPoint at, int holdMs = 30)
{
    const QPointF global = window->mapToGlobal(QPointF(at));
    qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, stamp());
    QTest::qWait(holdMs);
    qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {}, stamp());
    QCoreApplication::processEvents();
}

struct Scene : SceneRig {
    explicit Scene(UiKind ui)
    {
        if (ui == UiKind::Tablet) {
            standInTablet();
        } else {
            rt.platform.resX = 480;
            rt.platform.resY = 800;
        }
        loadDemoCourse();
        // The fades at their own length: the taps land inside them.
        begin(1.0, false);
        loadScene();
        if (ui == UiKind::Tablet)
            Settings::setIsSmallTablet(false);
    }
    ~Scene() { engine.reset(); }

    QQuickItem* shownItem(const QString& name) const { return findVisible(live(), name); }

    static bool covers(QQuickItem* item, QPoint spot)
    {
        return item && QRectF(item->mapToScene(QPointF(0, 0)), item->size()).contains(spot);
    }

    // After the tap that asked for a change: taps at `spot` 80 ms apart, as
    // a quick finger makes them, through the change's first 250 ms (less
    // than any change lasts: a fade runs at least 300 ms after its request)
    // and on while the navigator is busy. Returns how many there were.
    int tapWhileChanging(QPoint spot)
    {
        int landed = 0;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            QTest::qWait(50);
            if (clock.elapsed() >= 250 && !nav()->busy())
                break;
            fingerTap(window, spot);
            ++landed;
        }
        settle();
        // Whatever a tap might have started would run now.
        rt.scheduler.advance(1000);
        settle();
        return landed;
    }

    QStringList history() const
    {
        QStringList out;
        for (const Navigator::Descriptor& d : nav()->history())
            out << d.screen;
        return out;
    }
};

double runsOf(int lesson)
{
    return Settings::numberRuns()->value(lesson).toDouble();
}

} // namespace

class TestTapsInChange : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tabletForwardThenRepeatSpot();
    void phoneLessonRowThenMainMenu();
};

void TestTapsInChange::initTestCase()
{
    resetEngineSettings();
}

// Forward on the tablet's last step and Repeat on its end screen stand in the
// same spot: taps after Forward while the end screen comes in repeat nothing,
// and the run is counted once, with its score and its mistake.
void TestTapsInChange::tabletForwardThenRepeatSpot()
{
    Scene s(UiKind::Tablet);
    QCOMPARE(s.screen(), QStringLiteral("startScreenTablet"));
    const int lesson = Settings::currentLesson();
    const double runsBefore = runsOf(lesson);

    // A one-step translation quiz, launched as the start screen launches it.
    QVERIFY(!QuizLauncher::prepare(QStringLiteral("PQuiz"), UiKind::Tablet).isEmpty());
    Settings::activeSequenceArray = makeFlow({flowRow(1, QStringLiteral("TR"), 4, true, true, QStringLiteral("←"))});
    Settings::setAnswerGroupDelay(0);
    QVERIFY(s.nav()->pushView(s.live(), QStringLiteral("pickerQuizTablet"), {}, Navigator::launchFade));
    s.settle();
    s.rt.scheduler.advance(510);
    s.settle();
    const quint64 started = QuizRun::started();
    auto* quiz = s.live()->property("logic").value<QuizScreenController*>();
    QVERIFY(quiz);
    QCOMPARE(s.live()->state(), QStringLiteral("translationQuiz_4bt2n"));
    // One wrong answer: a mistake to list.
    const int right = int(quiz->quiz()->rArrayAnswerSetA().indexOf(quiz->quiz()->questionItem()));
    QVERIFY(right >= 0);
    QVERIFY(s.click(s.item(QStringLiteral("nativeLabel%1").arg(right == 0 ? 2 : 1))));
    s.settle();
    QCOMPARE(Settings::numberWrongAnswers(), 1.0);

    QQuickItem* forward = s.shownItem(QStringLiteral("forwardButton"));
    QVERIFY(forward);
    const QPoint spot = s.centre(forward);
    fingerTap(s.window, spot);
    const int landed = s.tapWhileChanging(spot);
    QVERIFY2(landed >= 2, qPrintable(QString::number(landed)));

    QCOMPARE(s.history(), (QStringList{"startScreenTablet", "pickerQuizTablet", "endOfQuizTablet"}));
    QCOMPARE(QuizRun::started(), started);
    QCOMPARE(runsOf(lesson), runsBefore + 1);
    QCOMPARE(Settings::numberWrongAnswers(), 1.0);
    QVERIFY(!qIsNaN(Settings::latestScore()->value(lesson).toDouble()));
    auto* end = s.live()->property("logic").value<EndOfQuizLogic*>();
    QVERIFY(end);
    QCOMPARE(end->mistakes()->count(), 1);

    // The spot is Repeat's: a tap once the end screen is in repeats.
    QVERIFY(Scene::covers(s.shownItem(QStringLiteral("repeatButton")), spot));
    QTest::qWait(600); // a tap of its own, not the second of a double tap
    fingerTap(s.window, spot);
    s.settle();
    QCOMPARE(s.screen(), QStringLiteral("pickerQuizTablet"));
    QCOMPARE(QuizRun::started(), started + 1);
    QCOMPARE(Settings::numberWrongAnswers(), 0.0);
}

// The taps that follow a tap on a lesson row reach neither the start screen
// giving way nor the main menu's activity under the finger.
void TestTapsInChange::phoneLessonRowThenMainMenu()
{
    Scene s(UiKind::Phone);
    QCOMPARE(s.screen(), QStringLiteral("startScreen"));
    // Where the guided quiz stands on the main menu.
    QVERIFY(s.go(QStringLiteral("quizSelectorPhone")));
    QQuickItem* guided = s.shownItem(QStringLiteral("guidedQuizButton"));
    QVERIFY(guided);
    const QPoint spot = s.centre(guided);
    QVERIFY(s.go(QStringLiteral("startScreen")));
    // The lesson row under that spot on the start screen.
    QQuickItem* row = nullptr;
    QTRY_VERIFY(s.shownItem(QStringLiteral("lessonRow_0")));
    for (int i = 0; i < 40 && !row; ++i)
        if (QQuickItem* r = s.shownItem(QStringLiteral("lessonRow_%1").arg(i)); Scene::covers(r, spot))
            row = r;
    QVERIFY2(row, "no lesson row under the guided quiz button");
    const quint64 started = QuizRun::started();
    const int depth = s.nav()->depth();

    fingerTap(s.window, spot);
    const int landed = s.tapWhileChanging(spot);
    QVERIFY2(landed >= 2, qPrintable(QString::number(landed)));

    QCOMPARE(s.screen(), QStringLiteral("quizSelectorPhone"));
    QCOMPARE(s.nav()->depth(), depth + 1);
    QCOMPARE(QuizRun::started(), started);

    // Once the main menu is in, the same spot launches the guided quiz.
    QTest::qWait(600); // a tap of its own, not the second of a double tap
    fingerTap(s.window, spot);
    s.settle();
    QCOMPARE(s.screen(), QStringLiteral("pickerQuizPhone"));
    QCOMPARE(QuizRun::started(), started + 1);
}

QTEST_MAIN(TestTapsInChange)
#include "tst_taps_in_change.moc"
