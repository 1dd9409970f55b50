#include "EngineFixture.h"
#include "SceneRig.h"
#include "Settings.h"
#include "TestSupport.h"
#include "screens/QuizScreenController.h"
#include "ui/Navigator.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

// What the learner's window draws, frame by frame: every frame of a change
// is recorded as it is drawn (the state of the watched controls right after
// the frame's animations ran), and what a control shows may change only
// through a frame in which it is not drawn. The real screens of both
// interfaces on the packed demo course, real fade lengths, the virtual clock
// for the engines.
namespace {

// A control as one frame draws it.
struct Drawn {
    double opacity = 0; // as drawn: its own and every ancestor's, 0 when hidden
    QString content;    // what it shows: its text, picture or value
    QPointF at;         // where, in the window
};
using Frame = QHash<QString, Drawn>;

double drawnOpacity(QQuickItem* item)
{
    if (!item->isVisible())
        return 0;
    double o = 1;
    for (QQuickItem* i = item; i; i = i->parentItem())
        o *= i->opacity();
    return o;
}

QString contentOf(QQuickItem* item)
{
    for (const char* name : {"labelText", "labelNativeText", "itemFileName", "text", "value"}) {
        const QVariant v = item->property(name);
        if (v.isValid())
            return v.toString();
    }
    return {};
}

void collect(QQuickItem* root, const QRegularExpression& names, Frame& frame)
{
    if (!root)
        return;
    if (names.match(root->objectName()).hasMatch() && !frame.contains(root->objectName()))
        frame.insert(root->objectName(), {drawnOpacity(root), contentOf(root), root->mapToScene(QPointF())});
    for (QQuickItem* child : root->childItems())
        collect(child, names, frame);
}

// Records, for every frame the window draws, the controls of `screen` whose
// names match.
class FrameLog
{
public:
    FrameLog(QQuickWindow* window, QQuickItem* screen, const QString& names)
        : m_screen(screen), m_names(QStringLiteral("^(%1)$").arg(names))
    {
        m_connection = QObject::connect(window, &QQuickWindow::afterAnimating, window, [this] {
            Frame frame;
            collect(m_screen, m_names, frame);
            if (m_screen)
                frame.insert(QStringLiteral("#screen"), {drawnOpacity(m_screen), {}, {}});
            frames << frame;
        }, Qt::DirectConnection);
    }
    ~FrameLog() { QObject::disconnect(m_connection); }

    QList<Frame> frames;

    // A control drawn in two frames in a row shows the same thing at the same place.
    QString changedWhileDrawn() const
    {
        for (int f = 1; f < frames.size(); ++f) {
            for (auto it = frames[f].cbegin(); it != frames[f].cend(); ++it) {
                const Drawn before = frames[f - 1].value(it.key());
                const Drawn& now = it.value();
                if (before.opacity > 0 && now.opacity > 0 && (before.content != now.content || before.at != now.at))
                    return QStringLiteral("frame %1: %2 went from \"%3\" at (%4, %5) to \"%6\" at (%7, %8), drawn at %9")
                        .arg(f).arg(it.key(), before.content).arg(before.at.x()).arg(before.at.y())
                        .arg(now.content).arg(now.at.x()).arg(now.at.y()).arg(now.opacity);
            }
        }
        return {};
    }

    // The first frame in which `fault` holds, described by it.
    QString firstFrame(const std::function<QString(const Frame&)>& fault) const
    {
        for (int f = 0; f < frames.size(); ++f) {
            const QString what = fault(frames[f]);
            if (!what.isEmpty())
                return QStringLiteral("frame %1: %2").arg(f).arg(what);
        }
        return {};
    }

private:
    QPointer<QQuickItem> m_screen;
    QRegularExpression m_names;
    QMetaObject::Connection m_connection;
};

const QString answerNames = QStringLiteral("card\\d+|testPic2|nativeLabel\\d|b\\d+n2t");
const QString questionNames = QStringLiteral("n2t|t2n");

// Real frames for a while, the virtual clock standing still.
void drawFor(int ms)
{
    QTest::qWait(ms);
}

// One more frame of a scene that has nothing to animate.
void drawAFrame(QQuickWindow* window)
{
    (void)waitForFrames(window, 1, 2000);
}

struct Scene : SceneRig {
    const bool tablet;
    // "phone" or "tablet", with " ios" for the iOS look.
    explicit Scene(const QString& device) : tablet(device.startsWith(QLatin1String("tablet")))
    {
        if (tablet) {
            standInTablet();
        }
        loadDemoCourse();
        // The fades at their own lengths: the frames in between are the point.
        begin(1.0);
        Settings::setIsIOS(device.endsWith(QLatin1String(" ios")));
        if (Settings::isIOS())
            Settings::setFontSizeMultiplier(1.4);
        loadScene();
        if (tablet)
            Settings::setIsSmallTablet(false);
    }
    ~Scene()
    {
        engine.reset();
        Settings::setIsIOS(false);
        Settings::setFontSizeMultiplier(1);
    }
    QString quizScreen() const { return tablet ? QStringLiteral("pickerQuizTablet") : QStringLiteral("pickerQuizPhone"); }
    QString endScreen() const { return tablet ? QStringLiteral("endOfQuizTablet") : QStringLiteral("endOfQuizPhone"); }
    QuizScreenController* quizLogic() const { return logic<QuizScreenController>(); }
};

void addDeviceRows()
{
    QTest::addColumn<QString>("device");
    for (const char* device : {"phone", "phone ios", "tablet", "tablet ios"})
        QTest::newRow(device) << QString::fromLatin1(device);
}

// Answers drawn while no question is: a frame before the question is asked.
QString answersWithoutQuestion(const Frame& frame)
{
    bool question = false;
    for (const QString& q : {QStringLiteral("n2t"), QStringLiteral("t2n")}) {
        const Drawn d = frame.value(q);
        if (d.opacity > 0 && !d.content.isEmpty())
            question = true;
    }
    for (auto it = frame.cbegin(); it != frame.cend(); ++it)
        if (!it.key().startsWith(QLatin1Char('#')) && !questionNames.split(QLatin1Char('|')).contains(it.key())
            && it.value().opacity > 0 && !question)
            return QStringLiteral("%1 (\"%2\") drawn at %3 with no question drawn")
                .arg(it.key(), it.value().content).arg(it.value().opacity);
    return {};
}

// A question label drawn empty: it has no question to show.
QString blankQuestion(const Frame& frame)
{
    for (const QString& q : {QStringLiteral("n2t"), QStringLiteral("t2n")}) {
        const Drawn d = frame.value(q);
        if (d.opacity > 0 && d.content.isEmpty())
            return QStringLiteral("%1 drawn empty at %2, at y %3").arg(q).arg(d.opacity).arg(d.at.y());
    }
    return {};
}


} // namespace

class TestDrawnFrames : public QObject
{
    Q_OBJECT
private slots:
    void quizStart_data();
    void quizStart();
    void forwardKeepsTheOutgoingAnswers_data() { addDeviceRows(); }
    void forwardKeepsTheOutgoingAnswers();
    void repeatKeepsTheOutgoingResult_data() { addDeviceRows(); }
    void repeatKeepsTheOutgoingResult();
    void logoDrawnOnce_data() { addDeviceRows(); }
    void logoDrawnOnce();
    void outgoingScreenFadesAsOnePicture_data() { addDeviceRows(); }
    void outgoingScreenFadesAsOnePicture();
    void outgoingScreensKeepTheirTexts_data() { addDeviceRows(); }
    void outgoingScreensKeepTheirTexts();
};

void TestDrawnFrames::quizStart_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("quiz");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<double>("delay");
    for (const char* device : {"phone", "tablet", "phone ios", "tablet ios"}) {
        QTest::addRow("%s pictures", device) << QString::fromLatin1(device) << QStringLiteral("PP") << 6 << QStringLiteral("0") << 0.0;
        QTest::addRow("%s native answers", device) << QString::fromLatin1(device) << QStringLiteral("TR") << 4 << QStringLiteral("←") << 0.0;
        QTest::addRow("%s target answers, delay", device) << QString::fromLatin1(device) << QStringLiteral("TR") << 3 << QStringLiteral("→") << 1000.0;
    }
}

// From the launch until question 1 stands with its answers: no answer is drawn
// before its question, no question label is drawn empty, and nothing drawn
// changes or moves.
void TestDrawnFrames::quizStart()
{
    QFETCH(QString, device);
    QFETCH(QString, quiz);
    QFETCH(int, tiles);
    QFETCH(QString, direction);
    QFETCH(double, delay);
    Scene s(device);
    Settings::activeSequenceArray = makeFlow({flowRow(1, quiz, tiles, true, true, direction)});
    Settings::setAnswerGroupDelay(delay);
    Settings::setQuizViewActive(false);
    QVERIFY(s.nav()->pushView(s.live(), s.quizScreen(), {}, Navigator::launchFade));
    QQuickItem* screen = s.live();
    QVERIFY(screen && screen->objectName() == s.quizScreen());
    FrameLog log(s.window, screen, answerNames + QLatin1Char('|') + questionNames);
    s.settle();
    s.rt.scheduler.advance(10);
    drawFor(100);
    s.rt.scheduler.advance(500);
    drawFor(600);
    if (delay > 0) {
        // The question's sound ends, the countdown runs out.
        s.rt.sound.finishCurrent();
        s.rt.scheduler.advance(int(delay) + 10);
        drawFor(600);
    }
    QCOMPARE(s.quizLogic()->quiz()->questionNr(), 1);
    QVERIFY(log.frames.size() > 10);
    QVERIFY2(log.frames.last().value(QStringLiteral("#screen")).opacity == 1, "the screen never stood");
    QString fault = log.firstFrame(answersWithoutQuestion);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    fault = log.firstFrame(blankQuestion);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    fault = log.changedWhileDrawn();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // And in the end the question and its answers do stand.
    int answersDrawn = 0;
    for (const Drawn& d : log.frames.last())
        answersDrawn += d.opacity == 1 && !d.content.isEmpty();
    QVERIFY2(answersDrawn >= tiles, qPrintable(QString::number(answersDrawn)));
    QVERIFY(SceneRig::noWarningsButStartPolishLoop());
}

// Forward fades the answers out: they show their own words until they are
// gone, although the next step's answers are chosen at once.
void TestDrawnFrames::forwardKeepsTheOutgoingAnswers()
{
    QFETCH(QString, device);
    Scene s(device);
    // Another cluster, so that the answers the step leaves are no longer in the filtered list.
    QQuickItem* screen = s.launchQuiz(makeFlow({flowRow(1, QStringLiteral("TR"), 4, true, true, QStringLiteral("←")),
                                                flowRow(2, QStringLiteral("TR"), 4, true, true, QStringLiteral("←"))}),
                                      0, s.quizScreen());
    QVERIFY(screen);
    drawFor(500);
    FrameLog log(s.window, screen, answerNames + QLatin1Char('|') + questionNames);
    drawAFrame(s.window);
    s.quizLogic()->forward();
    drawFor(400);
    s.rt.scheduler.advance(510);
    drawFor(500);
    QCOMPARE(Settings::activeSequenceNr(), 1);
    QCOMPARE(s.quizLogic()->quiz()->questionNr(), 1);
    QString fault = log.changedWhileDrawn();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    fault = log.firstFrame(blankQuestion);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The answers went: some frame drew none of them.
    const bool gone = std::any_of(log.frames.cbegin(), log.frames.cend(), [](const Frame& f) {
        return std::none_of(f.cbegin(), f.cend(), [](const Drawn& d) { return d.opacity > 0 && !d.content.isEmpty(); });
    });
    QVERIFY(gone);
    QVERIFY(SceneRig::noWarningsButStartPolishLoop());
}

// Repeat starts a new run at once (its counters at 0); the end-of-quiz screen
// on its way out still shows the run it ended.
void TestDrawnFrames::repeatKeepsTheOutgoingResult()
{
    QFETCH(QString, device);
    Scene s(device);
    Settings::setNumberCorrectAnswers(4);
    Settings::setNumberWrongAnswers(1);
    Settings::mistakesList = SceneRig::someMistakes(1);
    QVERIFY(s.go(s.endScreen(), QVariant::fromValue(Settings::mistakesList)));
    QQuickItem* end = s.live();
    QVERIFY(end && end->objectName() == s.endScreen());
    drawFor(200);
    const QString score = SceneRig::findIn(end, QStringLiteral("scoreLabel"))->property("text").toString();
    QCOMPARE(score, QStringLiteral("80%"));
    FrameLog log(s.window, end, QStringLiteral("scoreLabel|correctLine|wrongLine"));
    drawAFrame(s.window);
    QVERIFY(s.tap(Settings::isIOS() ? QStringLiteral("repeatButtonIOS") : QStringLiteral("repeatButton")));
    QCOMPARE(s.screen(), s.quizScreen());
    QCOMPARE(Settings::numberCorrectAnswers(), 0.0);
    int drawn = 0;
    for (const Frame& f : log.frames) {
        const Drawn d = f.value(QStringLiteral("scoreLabel"));
        if (d.opacity <= 0)
            continue;
        ++drawn;
        QCOMPARE(d.content, score);
        QCOMPARE(f.value(QStringLiteral("correctLine")).content, QStringLiteral("4"));
        QCOMPARE(f.value(QStringLiteral("wrongLine")).content, QStringLiteral("1"));
    }
    QVERIFY2(drawn >= 1, qPrintable(QString::number(drawn)));
    QVERIFY(SceneRig::noWarningsButStartPolishLoop());
}

// Back to the start screen: its logo comes once and stays; it never shows with
// the screen and then vanishes to fade in anew.
void TestDrawnFrames::logoDrawnOnce()
{
    QFETCH(QString, device);
    Scene s(device);
    const QString start = s.tablet ? QStringLiteral("startScreenTablet") : QStringLiteral("startScreen");
    // The tablet's landscape stage of 1280 by 800 leaves its logo no room; a taller one shows it.
    if (s.tablet)
        QVERIFY(s.resize(QSize(1280, 1150)));
    // The phone comes back from its main menu, the tablet from its settings.
    QVERIFY(s.go(s.tablet ? QStringLiteral("settingsTablet") : QStringLiteral("quizSelectorPhone")));
    drawFor(100);
    QVERIFY(s.nav()->pushView(s.live(), start));
    QQuickItem* screen = s.live();
    QVERIFY(screen && screen->objectName() == start);
    FrameLog log(s.window, screen, QStringLiteral("languageIcon"));
    s.settle();
    drawFor(800);
    QStringList seen;
    bool shown = false;
    for (const Frame& f : log.frames) {
        const double o = f.value(QStringLiteral("languageIcon")).opacity;
        seen << QString::number(o, 'g', 2);
        if (o > 0)
            shown = true;
        else
            QVERIFY2(!shown, qPrintable(QStringLiteral("the logo vanished after it was drawn; its opacities: %1")
                                            .arg(seen.join(QLatin1Char(' ')))));
    }
    QVERIFY2(shown, qPrintable(seen.join(QLatin1Char(' '))));
    QCOMPARE(log.frames.last().value(QStringLiteral("languageIcon")).opacity, 1.0);
    QVERIFY(SceneRig::noWarningsButStartPolishLoop());
}

// Every frame of a change draws the outgoing screen as one picture (its
// layer); once the change has ended no screen keeps a layer.
void TestDrawnFrames::outgoingScreenFadesAsOnePicture()
{
    QFETCH(QString, device);
    Scene s(device);
    QQuickItem* navigator = s.item(QStringLiteral("navigator"));
    QVERIFY(navigator);
    struct Seen {
        int fading = 0;
        QString fault;
    } seen;
    QPointer<QQuickItem> outgoing = s.live();
    const auto check = [&] {
        if (!outgoing || (outgoing == s.nav()->liveScreen() && !s.nav()->busy()))
            return;
        const double o = outgoing->opacity();
        if (!outgoing->isVisible() || o <= 0 || o >= 1)
            return;
        ++seen.fading;
        if (seen.fault.isEmpty() && !outgoing->property("layer").value<QObject*>()->property("enabled").toBool())
            seen.fault = QStringLiteral("%1 fades at %2 as separate items").arg(outgoing->objectName()).arg(o);
    };
    const QMetaObject::Connection c =
        QObject::connect(s.window, &QQuickWindow::afterAnimating, s.window, check, Qt::DirectConnection);
    const QStringList walk = s.tablet ? QStringList{QStringLiteral("settingsTablet"), QStringLiteral("startScreenTablet"),
                                                    QStringLiteral("aboutUsTablet")}
                                      : QStringList{QStringLiteral("quizSelectorPhone"), QStringLiteral("settingsPhone"),
                                                    QStringLiteral("startScreen")};
    for (const QString& next : walk) {
        outgoing = s.live();
        QVERIFY(s.go(next));
        QCOMPARE(s.screen(), next);
        for (QQuickItem* child : navigator->childItems()) {
            auto* layer = child->property("layer").value<QObject*>();
            QVERIFY2(!layer || !layer->property("enabled").toBool(), qPrintable(child->objectName() + " keeps its layer"));
        }
    }
    QObject::disconnect(c);
    QVERIFY2(seen.fault.isEmpty(), qPrintable(seen.fault));
    // A loaded machine draws few frames of a fade, but some.
    QVERIFY2(seen.fading >= 1, qPrintable(QString::number(seen.fading)));
    QVERIFY(SceneRig::noWarningsButStartPolishLoop());
}

namespace {

// Every text of the screens on their way out, frame by frame: from the request
// that sends a screen away until it is gone, no text it draws changes; nor
// does the incoming screen's while its change runs.
class OutgoingTexts
{
public:
    explicit OutgoingTexts(QQuickWindow* window)
    {
        m_busy = QObject::connect(Navigator::instance(), &Navigator::busyChanged, window, [this] {
            if (Navigator::instance()->busy())
                if (auto* live = qobject_cast<QQuickItem*>(Navigator::instance()->liveScreen()))
                    m_outgoing << QPointer<QQuickItem>(live);
        });
        m_frames = QObject::connect(window, &QQuickWindow::afterAnimating, window, [this] { record(); },
                                    Qt::DirectConnection);
    }
    ~OutgoingTexts()
    {
        QObject::disconnect(m_busy);
        QObject::disconnect(m_frames);
    }
    QStringList faults;
    int framesSeen = 0;

private:
    struct Shown {
        QString text;
        bool drawn = false;
    };
    void visit(QQuickItem* item, const QString& screen, bool outgoing)
    {
        if (!item->isVisible())
            return;
        if (item->inherits("QQuickText")) {
            const bool drawn = drawnOpacity(item) > 0;
            const QString text = item->property("text").toString();
            Shown& before = m_last[item];
            if (outgoing && before.drawn && drawn && before.text != text && faults.size() < 5)
                faults << QStringLiteral("%1: %2 went from \"%3\" to \"%4\"")
                              .arg(screen, item->objectName().isEmpty() ? QStringLiteral("a text") : item->objectName(),
                                   before.text, text);
            before = {text, drawn};
        }
        for (QQuickItem* child : item->childItems())
            visit(child, screen, outgoing);
    }
    // The live screen too: what it drew last before it was sent away counts,
    // and while it comes in, it changes no text either.
    void record()
    {
        if (auto* live = qobject_cast<QQuickItem*>(Navigator::instance()->liveScreen()); live && !m_outgoing.contains(live))
            visit(live, QStringLiteral("incoming ") + live->objectName(), Navigator::instance()->busy());
        for (const QPointer<QQuickItem>& screen : std::as_const(m_outgoing)) {
            if (!screen)
                continue;
            ++framesSeen;
            visit(screen, screen->objectName(), true);
        }
    }
    QList<QPointer<QQuickItem>> m_outgoing;
    QHash<QQuickItem*, Shown> m_last;
    QMetaObject::Connection m_busy;
    QMetaObject::Connection m_frames;
};

} // namespace

// A walk through both interfaces' screens, as a learner takes it: start,
// main menu, a picture quiz to its end, a repeat, back, the training, the
// settings. No screen on its way out, or on its way in, changes a text it draws.
void TestDrawnFrames::outgoingScreensKeepTheirTexts()
{
    QFETCH(QString, device);
    Scene s(device);
    OutgoingTexts texts(s.window);
    const auto tapped = [&](const QString& name) {
        QQuickItem* item = SceneRig::findVisible(s.live(), name);
        return item && s.tap(item);
    };
    const QString ios = Settings::isIOS() ? QStringLiteral("IOS") : QString();
    if (!s.tablet)
        QVERIFY(s.go(QStringLiteral("quizSelectorPhone")));
    QVERIFY(tapped(QStringLiteral("pictureQuizButton")));
    QCOMPARE(s.screen(), s.quizScreen());
    for (int step = 0; step < 5; ++step) {
        s.rt.scheduler.advance(510);
        drawFor(350);
        s.quizLogic()->forward();
        s.settle();
    }
    QCOMPARE(s.screen(), s.endScreen());
    // A run with a result, which the repeat sets back to nothing.
    Settings::setNumberCorrectAnswers(3);
    Settings::setNumberWrongAnswers(1);
    drawFor(100);
    QVERIFY(tapped(QStringLiteral("repeatButton") + ios));
    QCOMPARE(s.screen(), s.quizScreen());
    s.rt.scheduler.advance(510);
    drawFor(350);
    s.quizLogic()->backToMainMenu();
    s.settle();
    QVERIFY(tapped(QStringLiteral("trainingButton")));
    s.rt.scheduler.advance(600);
    drawFor(300);
    QTest::keyClick(s.window, Qt::Key_Escape);
    s.settle();
    QVERIFY(s.go(s.tablet ? QStringLiteral("settingsTablet") : QStringLiteral("settingsPhone")));
    QTest::keyClick(s.window, Qt::Key_Escape);
    s.settle();
    QVERIFY2(texts.framesSeen > 5, qPrintable(QString::number(texts.framesSeen)));
    QVERIFY2(texts.faults.isEmpty(), qPrintable(texts.faults.join(QLatin1Char('\n'))));
    QVERIFY(SceneRig::noWarningsButStartPolishLoop());
}

QTEST_MAIN(TestDrawnFrames)
#include "tst_drawn_frames.moc"
