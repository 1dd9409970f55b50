#include "AirProjectPhone.h"
#include "EngineFixture.h"
#include "screens/ExplorerScreenController.h"
#include "FakeGeneral.h"
#include "screens/GrammarScreenController.h"
#include "SceneRig.h"
#include "Settings.h"
#include "screens/SlideshowScreenController.h"
#include "TestSupport.h"
#include "TrainingWidgetChecks.h"
#include "screens/TrainingScreenText.h"
#include "models/ContentLoader.h"
#include "ui/Navigator.h"
#include "ui/Screenshot.h"

#include <QDir>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

// The screens the training road leads to, which this build may lack.
const char* standInQml = R"(
import QtQuick
import Quvera
ScreenView {
    objectName: "%1"
    keyHandler: function(key) { return key === Qt.Key_Back }
}
)";

const QStringList standIns = {QStringLiteral("startScreen"), QStringLiteral("quizSelectorPhone"),
                              QStringLiteral("pickerQuizPhone")};

// Items with a translation in `native`, lesson 1 cluster 1 holding `firstCluster` items.
QList<ContentItem> itemsIn(const QString& native, int firstCluster = 6)
{
    QList<ContentItem> items;
    for (ContentItem item : makeCourseItems()) {
        if (item.lesson_id == QLatin1String("1") && item.cluster_id == QLatin1String("1")
            && item.id.toInt() > firstCluster)
            continue;
        item.nativeCode = native;
        item.text_native = native + QLatin1Char('-') + item.id;
        items << item;
    }
    return items;
}

GrammarList grammarRows(int lessons)
{
    QList<GrammarRecord> rows;
    for (int n = 1; n <= lessons; ++n) {
        GrammarRecord r;
        r.html.insert(QStringLiteral("en"), QStringLiteral("<h1>Lesson %1</h1><p>Notes %1.</p>").arg(n));
        r.html.insert(QStringLiteral("de"), QStringLiteral("<h1>Lektion %1</h1><p>Notizen %1.</p>").arg(n));
        rows << r;
    }
    return std::make_shared<const QList<GrammarRecord>>(rows);
}

// The application's scene with the real training screens and stand-ins for
// the rest, on the virtual clock with the fake sound.
struct Scene : SceneRig {
    explicit Scene(bool ios = false, QList<ContentItem> items = itemsIn(QStringLiteral("en")),
                   bool fakeServices = true)
    {
        if (fakeServices)
            gen = std::make_unique<FakeGeneral::Install>();
        addStandIns(standIns, standInQml);
        resetEngineSettings();
        Settings::setIsIOS(ios);
        Settings::setIsBB(false);
        Settings::setDeviceType(QString());
        Settings::setNativeISO(items.isEmpty() ? QStringLiteral("en") : items.first().nativeCode);
        Settings::setShowNativeLabel(true);
        Settings::setFontSizeMultiplier(1);
        Settings::setDisabledFontSizeMultiplier(1);
        Settings::setLoudspeakerVisible(false);
        Settings::activeSequenceName = QStringLiteral("guidedTrainingFlow");
        if (fakeServices) {
            ContentLoader::setItems(items);
            ContentLoader::setGrammarContentA(grammarRows(3));
        }
        begin();
    }
    bool load() { return loadScene(); }
    // The item ids whose sounds started, in order.
    QStringList plays() const
    {
        QStringList ids;
        for (const QString& name : gen->log.callsOf(QStringLiteral("getAudioPath")))
            ids << name.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0);
        return ids;
    }
};

} // namespace

class TestTrainingScreens : public QObject
{
    Q_OBJECT
private slots:
    void slideshowStartsTenMsAfterActivation();
    void slideshowScripts_data();
    void slideshowScripts();
    void slideShowsItsItem();
    void doubleTapOnPausePauses_data();
    void doubleTapOnPausePauses();
    void quizWidgetsOnTheTrainingScreens_data();
    void quizWidgetsOnTheTrainingScreens();
    void shortAndEmptyClusters_data();
    void shortAndEmptyClusters();
    void explorerEntryAndRows_data();
    void explorerEntryAndRows();
    void explorerTapsPlaySounds();
    void explorerTapOnNoRowChangesNothing();
    void explorerWaysOn_data();
    void explorerWaysOn();
    void grammarStyleSheet_data();
    void grammarStyleSheet();
    void qtTakesTheStyleSheet();
    void grammarLookup_data();
    void grammarLookup();
    void grammarScreen_data();
    void grammarScreen();
    void grammarDrawnAtTheSheetsSizes_data();
    void grammarDrawnAtTheSheetsSizes();
    void trainingRoadWithPointer_data();
    void trainingRoadWithPointer();
    void barCaptions_data();
    void barCaptions();
    void screenshots();
};

void TestTrainingScreens::slideshowStartsTenMsAfterActivation()
{
    Scene s;
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("slideshowPhone")));
    auto* logic = s.logic<SlideshowScreenController>();
    QVERIFY(logic);
    QSignalSpy canvasIn(logic, &SlideshowScreenController::canvasIn);
    QSignalSpy fadeIn(logic, &SlideshowScreenController::fadeIn);
    QCOMPARE(logic->slideshowX()->currentSlide(), 0);
    QCOMPARE(logic->slide().value(QStringLiteral("target")).toString(), QStringLiteral("t0-1"));
    s.rt.scheduler.advance(9);
    QVERIFY(s.plays().isEmpty());
    QCOMPARE(canvasIn.size(), 0);
    s.rt.scheduler.advance(1);
    QCOMPARE(s.plays(), QStringList{QStringLiteral("1")});
    QCOMPARE(canvasIn.size(), 1);
    QCOMPARE(fadeIn.size(), 0); // slide 0 is shown by the start fade alone
    QVERIFY(!Settings::loudspeakerVisible());
    // The next slide's fade comes with the auto-advance.
    s.rt.sound.finishCurrent();
    s.rt.scheduler.advance(2000);
    QCOMPARE(fadeIn.size(), 1);
    QCOMPARE(logic->slide().value(QStringLiteral("target")).toString(), QStringLiteral("t0-2"));
    QVERIFY(noWarnings());
}

// Scripts of what the learner and the sounds do, through the scene:
// "+N" time, "end" the playing sound ends, "tap:NAME" a control (PAUSE, PLAY
// stand for the control of the running look), "swipe:left|right|up" over the
// card, "key:back" ("key:back-" leaves the fade running), "bb" turns the BlackBerry variant on.
void TestTrainingScreens::slideshowScripts_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("slide");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QStringList>("plays");
    QTest::addColumn<QStringList>("events");

    const QString ss = QStringLiteral("slideshowPhone");
    const QString ex = QStringLiteral("explorerPhone");
    const QString next = QStringLiteral("nextSlide");
    const QString done = QStringLiteral("slideshowComplete");
    const QString sixSlides = QStringLiteral("+10 end +2000 end +2000 end +2000 end +2000 end +2000 end +1999");
    const QString toLast = QStringLiteral("+10 swipe:right swipe:right swipe:right swipe:right swipe:right");
    struct Row {
        const char* name;
        QString script;
        QString screen;
        int slide;
        bool paused;
        QStringList plays;
        QStringList events;
    };
    const QList<Row> rows = {
        {"moves on 2 s after the sound", "+10 end +1999", ss, 0, false, {"1"}, {}},
        {"next slide spoken", "+10 end +2000", ss, 1, false, {"1", "2"}, {next}},
        {"last slide waits its delay", sixSlides, ss, 5, false, {"1", "2", "3", "4", "5", "6"},
         {next, next, next, next, next}},
        {"explorer after the last slide", sixSlides + " +1", ex, -1, false, {"1", "2", "3", "4", "5", "6"},
         {next, next, next, next, next, done}},
        {"pause during the delay", "+10 end +500 tap:PAUSE +5000", ss, 0, true, {"1"}, {}},
        {"play replays and moves on", "+10 end +500 tap:PAUSE +5000 tap:PLAY end +2000", ss, 1, false,
         {"1", "1", "2"}, {next, next}},
        {"pause while speaking", "+10 tap:PAUSE end +5000", ss, 0, true, {"1"}, {}},
        {"swipe left on the first slide", "+10 swipe:left end +5000", ss, 0, true, {"1"}, {}},
        {"swipe right speaks the next once", "+10 swipe:right end +5000", ss, 1, true, {"1", "2"}, {}},
        {"swipe left after right", "+10 swipe:right swipe:left", ss, 0, true, {"1", "2", "1"}, {}},
        {"swipe right on the last slide", toLast + " swipe:right", ex, -1, false, {"1", "2", "3", "4", "5", "6"},
         {done}},
        {"play on the last slide", toLast + " tap:PLAY", ex, -1, false, {"1", "2", "3", "4", "5", "6"}, {done}},
        {"vertical swipe changes nothing", "+10 swipe:up end +2000", ss, 1, false, {"1", "2"}, {next}},
        {"swipes ignored on BlackBerry", "bb +10 swipe:right swipe:left end +2000", ss, 1, false, {"1", "2"}, {next}},
        {"loudspeaker while paused", "+10 tap:PAUSE tap:loudspeaker end +5000", ss, 0, true, {"1", "1"}, {}},
        {"forward button", "+10 tap:FORWARD +10000", ex, -1, false, {"1"}, {}},
        {"back button to the main menu", "+10 tap:BACK end +10000", "quizSelectorPhone", -1, false, {"1"}, {}},
        {"BACK to the start screen", "+10 key:back end +10000", "startScreen", -1, false, {"1"}, {}},
        // Leaving early or mid-sound leaves nothing that sounds or pushes later.
        {"BACK within the 10 ms start", "+5 key:back +10 +10000", "startScreen", -1, false, {}, {}},
        {"back button within the start", "tap:BACK +10 +10000", "quizSelectorPhone", -1, false, {}, {}},
        {"left during the delay", "+10 end key:back +10000", "startScreen", -1, false, {"1"}, {}},
        // The same with the clock running while the screen still fades out.
        {"BACK within the start, clock runs in the fade", "+5 key:back- +10 +10000", "startScreen", -1, false, {}, {}},
        {"left during the delay, clock runs in the fade", "+10 end key:back- +2000 +10000", "startScreen", -1, false,
         {"1"}, {}},
        {"left on the last delay, clock runs in the fade", sixSlides + " key:back- +1 +10000", "startScreen", -1, false,
         {"1", "2", "3", "4", "5", "6"}, {next, next, next, next, next}},
        {"left on the last delay", sixSlides + " key:back +10000", "startScreen", -1, false,
         {"1", "2", "3", "4", "5", "6"}, {next, next, next, next, next}},
    };
    for (const bool ios : {false, true})
        for (const Row& r : rows)
            QTest::addRow("%s, %s", r.name, ios ? "ios" : "android")
                << (QString::fromLatin1(ios ? "ios " : "android ") + r.script) << r.screen << r.slide << r.paused
                << r.plays << r.events;
}

void TestTrainingScreens::slideshowScripts()
{
    QFETCH(QString, script);
    QFETCH(QString, screen);
    QFETCH(int, slide);
    QFETCH(bool, paused);
    QFETCH(QStringList, plays);
    QFETCH(QStringList, events);

    QStringList steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool ios = steps.takeFirst() == QLatin1String("ios");
    Scene s(ios);
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("slideshowPhone")));
    auto* logic = s.logic<SlideshowScreenController>();
    QVERIFY(logic);
    QStringList seen;
    QObject::connect(logic->slideshowX(), &EventDispatcher::namedEvent, logic, [&](const QString& e) { seen << e; });
    const QHash<QString, QString> names = {
        {QStringLiteral("PAUSE"), ios ? QStringLiteral("pauseButton2") : QStringLiteral("pauseButton1")},
        {QStringLiteral("PLAY"), ios ? QStringLiteral("playButton2") : QStringLiteral("playButton1")},
        {QStringLiteral("FORWARD"), ios ? QStringLiteral("forwardButton2") : QStringLiteral("forwardButton1")},
        {QStringLiteral("BACK"), ios ? QStringLiteral("backButton2") : QStringLiteral("homeButton")},
    };
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1Char('+'))) {
            s.rt.scheduler.advance(step.mid(1).toInt());
            s.settle();
        } else if (step == QLatin1String("end")) {
            s.rt.sound.finishCurrent();
            s.settle();
        } else if (step == QLatin1String("bb")) {
            Settings::setIsBB(true);
        } else if (step == QLatin1String("key:back")) {
            s.rt.platform.pressKey(IPlatform::Key::Back);
            s.settle();
        } else if (step == QLatin1String("key:back-")) {
            // The fade out has just begun: the next steps run inside it.
            s.rt.platform.pressKey(IPlatform::Key::Back);
            QVERIFY(s.nav()->busy());
        } else if (step.startsWith(QLatin1String("tap:"))) {
            const QString control = names.value(step.mid(4), step.mid(4));
            QVERIFY2(s.tap(control), qPrintable(control + QStringLiteral(" is not shown")));
        } else if (step.startsWith(QLatin1String("swipe:"))) {
            QQuickItem* card = s.find(QStringLiteral("slideshowSet"));
            QVERIFY(card);
            const QString way = step.mid(6);
            s.drag(card, way == QLatin1String("left")    ? QPointF(-200, 0)
                       : way == QLatin1String("right") ? QPointF(200, 0)
                                                       : QPointF(0, -200));
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
    QCOMPARE(s.screen(), screen);
    QCOMPARE(s.plays(), plays);
    QCOMPARE(seen, events);
    if (screen == QLatin1String("slideshowPhone")) {
        QCOMPARE(logic->slideshowX()->currentSlide(), slide);
        QCOMPARE(logic->paused(), paused);
        QCOMPARE(Settings::loudspeakerVisible(), paused);
        // The control of the pair that fits the state, in the running look only.
        const QString pauseName = ios ? QStringLiteral("pauseButton2") : QStringLiteral("pauseButton1");
        const QString playName = ios ? QStringLiteral("playButton2") : QStringLiteral("playButton1");
        QCOMPARE(Scene::shown(s.find(pauseName)), !paused);
        QCOMPARE(Scene::shown(s.find(playName)), paused);
        for (const QString& other : {QStringLiteral("pauseButton1"), QStringLiteral("playButton1"),
                                     QStringLiteral("pauseButton2"), QStringLiteral("playButton2")})
            if (other != pauseName && other != playName)
                QVERIFY2(!Scene::shown(s.find(other)), qPrintable(other));
        QCOMPARE(Scene::shown(s.find(QStringLiteral("loudspeaker"))), paused);
    } else {
        // Left: nothing plays and nothing waits to play.
        QCOMPARE(s.rt.sound.playingCount(), 0);
    }
    QVERIFY(noWarnings());
}

void TestTrainingScreens::slideShowsItsItem()
{
    Scene s(false, itemsIn(QStringLiteral("de")));
    const QString picture = QDir(Runtime::directories().applicationDir).filePath(QStringLiteral("assets/pics/jpgd01pro/tha-1.jpg"));
    QDir().mkpath(QFileInfo(picture).path());
    QImage jpeg(40, 30, QImage::Format_RGB32);
    jpeg.fill(Qt::darkCyan);
    QVERIFY(jpeg.save(picture, "JPG"));
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("slideshowPhone")));
    s.rt.scheduler.advance(10);
    auto* logic = s.logic<SlideshowScreenController>();
    QQuickItem* target = s.find(QStringLiteral("ssTargetLabel"));
    QQuickItem* native = s.find(QStringLiteral("ssNativeLabel"));
    QVERIFY(target && native);
    QCOMPARE(target->property("labelText").toString(), QStringLiteral("t0-1"));
    QCOMPARE(native->property("labelNativeText").toString(), QStringLiteral("de-1"));
    QVERIFY(Scene::shown(native));
    QCOMPARE(s.find(QStringLiteral("cardImage"))->property("source").toUrl(), QUrl::fromLocalFile(picture));
    QTRY_COMPARE(s.find(QStringLiteral("cardImage"))->property("status").toInt(), 1); // Image.Ready
    // Slide 2 has no picture file: the card's placeholder, no broken image.
    s.rt.sound.finishCurrent();
    s.rt.scheduler.advance(2000);
    QVERIFY(s.find(QStringLiteral("cardImage"))->property("source").toUrl().isEmpty());
    logic->slideshowX()->setCurrentSlide(0);
    // The script switch and the translation flag follow at once.
    Settings::setTargetScriptType(QStringLiteral("text_target_1"));
    QCOMPARE(target->property("labelText").toString(), QStringLiteral("t1-1"));
    Settings::setShowNativeLabel(false);
    QVERIFY(!Scene::shown(native));
    QCOMPARE(logic->questionHeight(), 140);
    Settings::setIsIOS(true);
    QCOMPARE(logic->questionHeight(), 200);
    QVERIFY(noWarnings());
}

void TestTrainingScreens::doubleTapOnPausePauses_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addColumn<int>("slide");
    QTest::addColumn<bool>("platformDoubleClick");
    QTest::addRow("android, last slide") << false << 5 << true;
    QTest::addRow("android, first slide, two taps") << false << 0 << false;
    QTest::addRow("ios, last slide") << true << 5 << true;
}

// The pause and play controls share their place on the phone too.
void TestTrainingScreens::doubleTapOnPausePauses()
{
    QFETCH(bool, ios);
    QFETCH(int, slide);
    QFETCH(bool, platformDoubleClick);
    Scene s(ios);
    QVERIFY(s.load());
    TrainingWidgetChecks::doubleTapOnPause(s, QStringLiteral("slideshowPhone"), QStringLiteral("explorerPhone"),
                                           ios ? QStringLiteral("pauseButton2") : QStringLiteral("pauseButton1"),
                                           ios ? QStringLiteral("playButton2") : QStringLiteral("playButton1"), slide,
                                           platformDoubleClick);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(noWarnings());
}

void TestTrainingScreens::quizWidgetsOnTheTrainingScreens_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("ios");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("px");          // the text line as drawn
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("phoneticPx"); // after the label's script switch; 0: the label has none

    const QSize portrait(480, 800), landscape(800, 480);
    // Thai target "t0-1" (4 units): 70 x 1.1, the phonetic script 70 x 1; the
    // translation "en-1": 60; the iOS look's font factor 1.4 on both.
    QTest::addRow("slideshow target, android, portrait") << "slideshowPhone" << "ssTargetLabel" << false << portrait << 77 << "thaFont" << 70;
    QTest::addRow("slideshow target, ios, landscape") << "slideshowPhone" << "ssTargetLabel" << true << landscape << 108 << "thaFont" << 98;
    QTest::addRow("slideshow translation, android, landscape") << "slideshowPhone" << "ssNativeLabel" << false << landscape << 60 << "_sans" << 0;
    QTest::addRow("slideshow translation, ios, portrait") << "slideshowPhone" << "ssNativeLabel" << true << portrait << 84 << "_sans" << 0;
    QTest::addRow("explorer target, android, landscape") << "explorerPhone" << "explTargetLabel" << false << landscape << 77 << "thaFont" << 70;
    QTest::addRow("explorer target, ios, portrait") << "explorerPhone" << "explTargetLabel" << true << portrait << 108 << "thaFont" << 98;
}

// The slideshow and the explorer place the quiz screen's picture card and big
// labels: read from the live items as they draw.
void TestTrainingScreens::quizWidgetsOnTheTrainingScreens()
{
    QFETCH(QString, screen);
    QFETCH(QString, label);
    QFETCH(bool, ios);
    QFETCH(QSize, window);
    QFETCH(int, px);
    QFETCH(QString, family);
    QFETCH(int, phoneticPx);
    Scene s(ios);
    // The iOS phone's start screen sets the font factor.
    Settings::setFontSizeMultiplier(ios ? 1.4 : 1);
    Settings::setHavePhonetics(true);
    QVERIFY(TrainingWidgetChecks::writeLargePicture());
    QVERIFY(s.load());
    s.resize(window);
    QVERIFY(s.go(screen));
    s.rt.scheduler.advance(10);
    s.settle();

    TrainingWidgetChecks::quizCard(s.find(screen == QLatin1String("slideshowPhone") ? QStringLiteral("slideshowSet")
                                                                                   : QStringLiteral("explorerSet")),
                                   300, 225);
    if (QTest::currentTestFailed())
        return;
    TrainingWidgetChecks::bigLabel(s, s.find(label), px, family, phoneticPx);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(noWarnings());
}

void TestTrainingScreens::shortAndEmptyClusters_data()
{
    QTest::addColumn<int>("items");
    QTest::addRow("three items") << 3;
    QTest::addRow("one item") << 1;
    QTest::addRow("no items") << 0;
}

void TestTrainingScreens::shortAndEmptyClusters()
{
    QFETCH(int, items);
    Scene s(false, itemsIn(QStringLiteral("en"), items));
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("slideshowPhone")));
    auto* logic = s.logic<SlideshowScreenController>();
    QCOMPARE(logic->slideCount(), items);
    s.rt.scheduler.advance(10);
    s.settle();
    for (int i = 1; i <= items; ++i) {
        QCOMPARE(s.screen(), QStringLiteral("slideshowPhone"));
        QCOMPARE(s.find(QStringLiteral("ssTargetLabel"))->property("labelText").toString(),
                 QStringLiteral("t0-%1").arg(i));
        s.rt.sound.finishCurrent();
        s.rt.scheduler.advance(2000);
        s.settle();
    }
    if (items == 0) {
        // Empty slides, nothing spoken; swipes and play do not fail.
        QCOMPARE(s.find(QStringLiteral("ssTargetLabel"))->property("labelText").toString(), QString());
        QVERIFY(s.plays().isEmpty());
        QCOMPARE(s.screen(), QStringLiteral("slideshowPhone"));
        s.drag(s.find(QStringLiteral("slideshowSet")), QPointF(-200, 0));
        QVERIFY(s.tap(QStringLiteral("playButton1")));
        // The engine ends nothing without slides: forward is the way on.
        QCOMPARE(s.screen(), QStringLiteral("slideshowPhone"));
        QVERIFY(s.tap(QStringLiteral("forwardButton1")));
    }
    QCOMPARE(s.screen(), QStringLiteral("explorerPhone"));
    QCOMPARE(s.plays().size(), items);

    // The explorer shows as many rows; with none, taps change nothing.
    auto* explorer = s.logic<ExplorerScreenController>();
    s.rt.scheduler.advance(10);
    s.settle();
    QCOMPARE(explorer->items() ? explorer->items()->length() : 0, items);
    QCOMPARE(explorer->selectedIndex(), items > 0 ? 0 : -1);
    explorer->rowTapped(0);
    explorer->rowTapped(items);
    QCOMPARE(s.plays().size(), items + (items > 0 ? 1 : 0));
    QCOMPARE(explorer->shown().value(QStringLiteral("target")).toString(),
             items > 0 ? QStringLiteral("t0-1") : QString());
    QVERIFY(noWarnings());
}

void TestTrainingScreens::explorerEntryAndRows_data()
{
    QTest::addColumn<QString>("native");
    QTest::addRow("english") << QStringLiteral("en");
    QTest::addRow("german") << QStringLiteral("de");
}

void TestTrainingScreens::explorerEntryAndRows()
{
    QFETCH(QString, native);
    Scene s(false, itemsIn(native));
    QVERIFY(s.load());
    Settings::setLoudspeakerVisible(true);
    QVERIFY(s.go(QStringLiteral("explorerPhone")));
    auto* logic = s.logic<ExplorerScreenController>();
    QVERIFY(logic);
    QVERIFY(!Settings::loudspeakerVisible());
    // Until the start timer the list is empty; item 0 shows from the start.
    QVERIFY(!logic->items());
    QCOMPARE(logic->shown().value(QStringLiteral("target")).toString(), QStringLiteral("t0-1"));
    s.rt.scheduler.advance(10);
    s.settle();
    QCOMPARE(logic->items()->length(), 6);
    QCOMPARE(logic->selectedIndex(), 0);
    QCOMPARE(s.find(QStringLiteral("explList"))->property("currentIndex").toInt(), 0);
    for (int i = 0; i < 3; ++i) { // the rows the portrait list shows at once
        QQuickItem* row = s.find(QStringLiteral("explRow%1").arg(i));
        QVERIFY(row);
        const auto texts = row->findChildren<QQuickItem*>();
        bool found = false;
        for (QQuickItem* t : texts)
            found = found || t->property("text").toString() == native + QStringLiteral("-%1").arg(i + 1);
        QVERIFY2(found, qPrintable(QString::number(i)));
    }
    QCOMPARE(logic->list_labelFuncExpl(logic->items()->get(4)), native + QStringLiteral("-5"));
    QVERIFY(s.plays().isEmpty());
    QVERIFY(noWarnings());
}

void TestTrainingScreens::explorerTapsPlaySounds()
{
    Scene s;
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("explorerPhone")));
    s.rt.scheduler.advance(10);
    s.settle();
    auto* logic = s.logic<ExplorerScreenController>();
    QSignalSpy fades(logic, &ExplorerScreenController::fadeIn);
    QVERIFY(s.tap(QStringLiteral("explRow2")));
    QCOMPARE(s.plays(), QStringList{QStringLiteral("3")});
    QCOMPARE(logic->selectedIndex(), 2);
    QCOMPARE(logic->shown().value(QStringLiteral("target")).toString(), QStringLiteral("t0-3"));
    QCOMPARE(s.find(QStringLiteral("explTargetLabel"))->property("labelText").toString(), QStringLiteral("t0-3"));
    // The same row again plays again from the start.
    QVERIFY(s.tap(QStringLiteral("explRow2")));
    QCOMPARE(s.plays(), (QStringList{QStringLiteral("3"), QStringLiteral("3")}));
    QVERIFY(s.rt.sound.history.at(0).stopped);
    // Another row stops the playing sound first.
    QVERIFY(s.tap(QStringLiteral("explRow0")));
    QCOMPARE(s.plays(), (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("1")}));
    QVERIFY(s.rt.sound.history.at(1).stopped);
    QCOMPARE(s.rt.sound.playingCount(), 1);
    QCOMPARE(fades.size(), 3);
    // The label's loudspeaker is not shown here.
    QVERIFY(!Scene::shown(s.find(QStringLiteral("explTargetLabel"))->findChild<QQuickItem*>(QStringLiteral("loudspeaker"))));
    QVERIFY(noWarnings());
}

void TestTrainingScreens::explorerTapOnNoRowChangesNothing()
{
    Scene s(false, itemsIn(QStringLiteral("en"), 2));
    QVERIFY(s.load());
    QVERIFY(s.go(QStringLiteral("explorerPhone")));
    s.rt.scheduler.advance(10);
    s.settle();
    auto* logic = s.logic<ExplorerScreenController>();
    QVERIFY(s.tap(QStringLiteral("explRow1")));
    QCOMPARE(logic->selectedIndex(), 1);
    // Below the two rows of the list.
    QQuickItem* list = s.find(QStringLiteral("explList"));
    QTest::mouseClick(s.window, Qt::LeftButton, {}, s.centre(list, QPointF(list->width() / 2, list->height() - 5)));
    s.settle();
    logic->rowTapped(-1);
    logic->rowTapped(2);
    QCOMPARE(logic->selectedIndex(), 1);
    QCOMPARE(logic->currentSlide(), 1);
    QCOMPARE(s.plays(), QStringList{QStringLiteral("2")});
    QVERIFY(noWarnings());
}

void TestTrainingScreens::explorerWaysOn_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("iosFlow");
    QTest::addRow("forward, android") << false << "" << "forwardButton1" << "pickerQuizPhone" << false;
    QTest::addRow("forward, ios") << true << "" << "forwardButton2" << "pickerQuizPhone" << false;
    QTest::addRow("forward, small iphone") << true << "iphone4" << "forwardButton2" << "pickerQuizPhone" << true;
    QTest::addRow("back button, android") << false << "" << "homeButton" << "quizSelectorPhone" << false;
    QTest::addRow("back button, ios") << true << "" << "backButton2" << "quizSelectorPhone" << false;
    QTest::addRow("BACK key") << false << "" << "key:back" << "quizSelectorPhone" << false;
    QTest::addRow("SEARCH key") << false << "" << "key:search" << "explorerPhone" << false;
}

void TestTrainingScreens::explorerWaysOn()
{
    QFETCH(bool, ios);
    QFETCH(QString, device);
    QFETCH(QString, action);
    QFETCH(QString, screen);
    QFETCH(bool, iosFlow);
    Scene s(ios);
    QVERIFY(s.load());
    Settings::setDeviceType(device);
    QVERIFY(s.go(QStringLiteral("explorerPhone")));
    s.rt.scheduler.advance(10);
    s.settle();
    Settings::activeSequenceArray = QuizFlow();
    if (action == QLatin1String("key:back")) {
        QVERIFY(s.rt.platform.pressKey(IPlatform::Key::Back));
    } else if (action == QLatin1String("key:search")) {
        QVERIFY(s.rt.platform.pressKey(IPlatform::Key::Search));
    } else {
        QVERIFY2(s.tap(action), qPrintable(action));
    }
    s.settle();
    QCOMPARE(s.screen(), screen);
    if (screen == QLatin1String("pickerQuizPhone"))
        QCOMPARE(Settings::activeSequenceArray.get(),
                 (iosFlow ? ReferenceTables::PPQuizFlowIOS() : ReferenceTables::PPQuizFlow()).get());
    else
        QVERIFY(!Settings::activeSequenceArray);
    QVERIFY(noWarnings());
}

void TestTrainingScreens::grammarStyleSheet_data()
{
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<double>("largeFonts");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QList<int>>("qtSizes"); // h1, p, h2 as Qt takes them
    QTest::addColumn<double>("leading");

    QTest::addRow("both factors 1") << 1.0 << 1.0
        << "h1 { color: #357AA3; font-weight:bold; font-size:40px}p { color: #3f3f3f; leading:10px; font-size:28px}"
           "h2 { color: #357AA3; font-weight:bold; font-size:32px}"
        << QList<int>{40, 28, 32} << 10.0;
    QTest::addRow("ios phone") << 1.4 << 1.0
        << "h1 { color: #357AA3; font-weight:bold; font-size:56px}p { color: #3f3f3f; leading:14px; font-size:39.2px}"
           "h2 { color: #357AA3; font-weight:bold; font-size:44.8px}"
        << QList<int>{56, 39, 45} << 14.0;
    QTest::addRow("large fonts") << 1.0 << 1.4
        << "h1 { color: #357AA3; font-weight:bold; font-size:56px}p { color: #3f3f3f; leading:14px; font-size:39.2px}"
           "h2 { color: #357AA3; font-weight:bold; font-size:44.8px}"
        << QList<int>{56, 39, 45} << 14.0;
    QTest::addRow("large fonts on an ios phone") << 1.4 << 1.4
        << "h1 { color: #357AA3; font-weight:bold; font-size:78.4px}p { color: #3f3f3f; leading:19.6px; "
           "font-size:54.88px}h2 { color: #357AA3; font-weight:bold; font-size:62.72px}"
        << QList<int>{78, 55, 63} << 19.6;
}

void TestTrainingScreens::grammarStyleSheet()
{
    QFETCH(double, fontSize);
    QFETCH(double, largeFonts);
    QFETCH(QString, sheet);
    QFETCH(QList<int>, qtSizes);
    QFETCH(double, leading);
    Settings::setFontSizeMultiplier(fontSize);
    Settings::setDisabledFontSizeMultiplier(largeFonts);
    const double m = GrammarScreenController::fontFactor();
    QCOMPARE(GrammarScreenController::styleSheetText(m), sheet);
    const auto rules = GrammarScreenController::rules(m);
    QCOMPARE(rules.size(), 3);
    QCOMPARE(rules[0].selector, QStringLiteral("h1"));
    QVERIFY(rules[0].bold && !rules[1].bold && rules[2].bold);
    QVERIFY(std::isnan(rules[0].leading) && std::isnan(rules[2].leading));
    QCOMPARE(rules[1].leading, leading);

    // What Qt's rich text makes of the sheet: whole pixels, the leading kept.
    QTextDocument doc;
    doc.setHtml(QStringLiteral("<html><head><style>") + GrammarScreenController::qtStyleSheet(m)
                + QStringLiteral("</style></head><body><h1>A</h1><p>B</p><h2>C</h2></body></html>"));
    QList<int> sizes;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (!b.text().isEmpty())
            sizes << b.begin().fragment().charFormat().property(QTextFormat::FontPixelSize).toInt();
    QCOMPARE(sizes, qtSizes);
    Settings::setFontSizeMultiplier(1);
    Settings::setDisabledFontSizeMultiplier(1);
}

void TestTrainingScreens::qtTakesTheStyleSheet()
{
    QTextDocument doc;
    doc.setHtml(QStringLiteral("<html><head><style>") + GrammarScreenController::qtStyleSheet(1.96)
                + QStringLiteral("</style></head><body><h1>Title</h1><p>Body</p><h2>Sub</h2></body></html>"));
    QTextBlock h1 = doc.begin();
    while (h1.isValid() && h1.text() != QLatin1String("Title"))
        h1 = h1.next();
    QTextBlock p = h1.next();
    QTextBlock h2 = p.next();
    QVERIFY(h1.isValid() && p.text() == QLatin1String("Body") && h2.text() == QLatin1String("Sub"));
    QCOMPARE(h1.charFormat().foreground().color(), QColor(QStringLiteral("#357AA3")));
    QVERIFY(h1.charFormat().font().bold());
    QCOMPARE(p.charFormat().foreground().color(), QColor(QStringLiteral("#3f3f3f")));
    QVERIFY(!p.charFormat().font().bold());
    QCOMPARE(p.blockFormat().lineHeightType(), int(QTextBlockFormat::LineDistanceHeight));
    QCOMPARE(p.blockFormat().lineHeight(), 19.6);
    QCOMPARE(h1.blockFormat().lineHeightType(), int(QTextBlockFormat::SingleHeight));
}

void TestTrainingScreens::grammarLookup_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<QString>("native");
    QTest::addColumn<QString>("notes");
    QTest::addRow("lesson 1") << 3 << 1 << "en" << "<h1>Lesson 1</h1><p>Notes 1.</p>";
    QTest::addRow("lesson 3") << 3 << 3 << "en" << "<h1>Lesson 3</h1><p>Notes 3.</p>";
    QTest::addRow("german") << 3 << 2 << "de" << "<h1>Lektion 2</h1><p>Notizen 2.</p>";
    QTest::addRow("no field for the language") << 3 << 1 << "fr" << "";
    QTest::addRow("no record for the lesson") << 3 << 4 << "en" << "";
    QTest::addRow("lesson 0") << 3 << 0 << "en" << "";
    QTest::addRow("no grammar list") << -1 << 1 << "en" << "";
}

void TestTrainingScreens::grammarLookup()
{
    QFETCH(int, records);
    QFETCH(int, lesson);
    QFETCH(QString, native);
    QFETCH(QString, notes);
    ContentLoader::setGrammarContentA(records < 0 ? GrammarList() : grammarRows(records));
    QCOMPARE(GrammarScreenController::notesFor(lesson, native), notes);
}

void TestTrainingScreens::grammarScreen_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("screen");
    QTest::addRow("forward, android") << false << "forwardButton1" << "slideshowPhone";
    QTest::addRow("forward, ios") << true << "forwardButton2" << "slideshowPhone";
    QTest::addRow("back, android") << false << "homeButton" << "quizSelectorPhone";
    QTest::addRow("back, ios") << true << "backButton2" << "quizSelectorPhone";
    QTest::addRow("BACK key") << false << "key:back" << "quizSelectorPhone";
    QTest::addRow("SEARCH key") << false << "key:search" << "grammarPhone";
}

void TestTrainingScreens::grammarScreen()
{
    QFETCH(bool, ios);
    QFETCH(QString, action);
    QFETCH(QString, screen);
    Scene s(ios);
    QVERIFY(s.load());
    Settings::setCurrentLesson(2);
    QVERIFY(s.go(QStringLiteral("grammarPhone")));
    QQuickItem* ta1 = s.find(QStringLiteral("ta1"));
    QVERIFY(ta1);
    QTRY_VERIFY(ta1->property("text").toString().contains(QStringLiteral("Notes 2.")));
    if (action == QLatin1String("key:back"))
        QVERIFY(s.rt.platform.pressKey(IPlatform::Key::Back));
    else if (action == QLatin1String("key:search"))
        QVERIFY(s.rt.platform.pressKey(IPlatform::Key::Search));
    else
        QVERIFY2(s.tap(action), qPrintable(action));
    s.settle();
    QCOMPARE(s.screen(), screen);
    QVERIFY(noWarnings());
}

void TestTrainingScreens::grammarDrawnAtTheSheetsSizes_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addColumn<double>("largeFonts");
    QTest::addColumn<QList<int>>("sizes"); // h1, p, h2, p as drawn
    QTest::addColumn<double>("leading");
    QTest::addRow("android") << false << 1.0 << QList<int>{40, 28, 32, 28} << 10.0;
    QTest::addRow("ios: fonts x 1.4") << true << 1.0 << QList<int>{56, 39, 45, 39} << 14.0;
    QTest::addRow("ios with large fonts") << true << 1.4 << QList<int>{78, 55, 63, 55} << 19.6;
}

// Qt's own heading step does not come on top of the sheet's sizes, in
// either orientation.
void TestTrainingScreens::grammarDrawnAtTheSheetsSizes()
{
    QFETCH(bool, ios);
    QFETCH(double, largeFonts);
    QFETCH(QList<int>, sizes);
    QFETCH(double, leading);
    Scene s(ios);
    Settings::setFontSizeMultiplier(ios ? 1.4 : 1);
    Settings::setDisabledFontSizeMultiplier(largeFonts);
    GrammarRecord notes;
    notes.html.insert(QStringLiteral("en"), QStringLiteral("<h1>Title</h1><p>Body one.</p><h2>Sub</h2><p>Body two.</p>"));
    ContentLoader::setGrammarContentA(std::make_shared<const QList<GrammarRecord>>(QList<GrammarRecord>{notes}));
    QVERIFY(s.load());
    s.resize(QSize(480, 800));
    QVERIFY(s.go(QStringLiteral("grammarPhone")));
    auto* display = s.find(QStringLiteral("ta1"))->property("textDocument").value<QQuickTextDocument*>();
    QVERIFY(display);
    QTextDocument* doc = display->textDocument();
    QTRY_VERIFY(doc->toPlainText().contains(QStringLiteral("Body two.")));
    QCOMPARE(SceneRig::drawnBlockSizes(doc), sizes);
    QTextBlock body = doc->begin();
    while (body.isValid() && body.text() != QLatin1String("Body one."))
        body = body.next();
    QCOMPARE(body.blockFormat().lineHeightType(), int(QTextBlockFormat::LineDistanceHeight));
    QCOMPARE(body.blockFormat().lineHeight(), leading);
    s.resize(QSize(800, 480));
    QCOMPARE(SceneRig::drawnBlockSizes(doc), sizes);
    s.resize(QSize(480, 800));
    QCOMPARE(SceneRig::drawnBlockSizes(doc), sizes);
    Settings::setFontSizeMultiplier(1);
    Settings::setDisabledFontSizeMultiplier(1);
    QVERIFY(noWarnings());
}

void TestTrainingScreens::trainingRoadWithPointer_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addRow("android") << false;
    QTest::addRow("ios") << true;
}

// Grammar notes, slideshow, explorer, quiz: every step a tap on the stage.
void TestTrainingScreens::trainingRoadWithPointer()
{
    QFETCH(bool, ios);
    Scene s(ios);
    QVERIFY(s.load());
    const QString forward = ios ? QStringLiteral("forwardButton2") : QStringLiteral("forwardButton1");
    QVERIFY(s.go(QStringLiteral("grammarPhone")));
    QVERIFY(s.tap(forward));
    QCOMPARE(s.screen(), QStringLiteral("slideshowPhone"));
    s.rt.scheduler.advance(10);
    QCOMPARE(s.plays(), QStringList{QStringLiteral("1")});
    s.drag(s.find(QStringLiteral("slideshowSet")), QPointF(200, 0));
    QCOMPARE(s.plays().last(), QStringLiteral("2"));
    QVERIFY(s.tap(forward));
    QCOMPARE(s.screen(), QStringLiteral("explorerPhone"));
    QCOMPARE(s.rt.sound.playingCount(), 0);
    s.rt.scheduler.advance(10);
    s.settle();
    QVERIFY(s.tap(QStringLiteral("explRow1")));
    QCOMPARE(s.plays().last(), QStringLiteral("2"));
    QVERIFY(s.tap(forward));
    QCOMPARE(s.screen(), QStringLiteral("pickerQuizPhone"));
    QCOMPARE(Settings::activeSequenceArray.get(), ReferenceTables::PPQuizFlow().get());
    QCOMPARE(s.nav()->depth(), 5);
    // Nothing of the road plays on or waits.
    s.rt.scheduler.advance(10000);
    QCOMPARE(s.plays().size(), 3);
    QVERIFY(noWarnings());
}

void TestTrainingScreens::barCaptions_data()
{
    QTest::addColumn<QString>("native");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("next");
    QTest::addRow("english") << "en" << "Back" << "Next";
    QTest::addRow("german") << "de" << "Zurück" << "Weiter";
    QTest::addRow("japanese, full-width bracket") << "jp" << "戻る" << "次へ";
}

void TestTrainingScreens::barCaptions()
{
    QFETCH(QString, native);
    QFETCH(QString, back);
    QFETCH(QString, next);
    Settings::setNativeISO(native);
    QCOMPARE(TrainingText::backCaption(), back);
    QCOMPARE(TrainingText::nextCaption(), next);
    Settings::setNativeISO(QStringLiteral("en"));
}

// Each screen with the packed demo course, in both looks and orientations,
// into the shots folder.
void TestTrainingScreens::screenshots()
{
    const QString courseDir = QDir(buildDir()).filePath(QStringLiteral("course"));
    if (!QFile::exists(QDir(courseDir).filePath(QStringLiteral("assets/content/qv_content.qva"))))
        QSKIP("the packed demo course is missing from the build tree");
    const QString shots = qEnvironmentVariable("QUVERA_SHOTS_DIR", QStringLiteral("/tmp/quvera-shots"));
    QDir().mkpath(shots);
    for (const bool ios : {false, true}) {
        Scene s(ios, {}, false);
        // The iOS pass in German: the captions and translations follow the native language.
        s.loadDemoCourse(ios ? QStringLiteral("de") : QStringLiteral("en"));
        QVERIFY(ContentLoader::itemListA() && ContentLoader::grammarContentA());
        Settings::setIsIOS(ios);
        Settings::setFontSizeMultiplier(ios ? 1.4 : 1);
        QVERIFY(s.load());
        for (const QString& screen : {QStringLiteral("grammarPhone"), QStringLiteral("slideshowPhone"),
                                      QStringLiteral("explorerPhone")}) {
            for (const QSize size : {QSize(480, 800), QSize(800, 480)}) {
                s.window->resize(size);
                QVERIFY(s.go(screen));
                s.rt.scheduler.advance(10);
                s.settle();
                if (screen == QLatin1String("slideshowPhone")) {
                    s.rt.sound.finishCurrent();
                    s.rt.scheduler.advance(2000);
                    s.tap(ios ? QStringLiteral("pauseButton2") : QStringLiteral("pauseButton1"));
                } else if (screen == QLatin1String("explorerPhone")) {
                    s.tap(QStringLiteral("explRow1"));
                }
                QTest::qWait(500); // fades
                const QImage image = Screenshot::grab(s.window);
                QVERIFY(!image.isNull());
                const QString name = QStringLiteral("%1/train11-%2-%3-%4.png")
                                         .arg(shots, screen, ios ? QStringLiteral("ios") : QStringLiteral("android"),
                                              size.width() > size.height() ? QStringLiteral("landscape")
                                                                           : QStringLiteral("portrait"));
                QVERIFY(Screenshot::savePng(image, name));
                QVERIFY(s.go(QStringLiteral("startScreen")));
            }
        }
        QVERIFY(noWarnings());
    }
}

QTEST_MAIN(TestTrainingScreens)
#include "tst_training_screens.moc"
