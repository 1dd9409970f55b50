// The quiz screen as a learner feels it, in the real scene (Main.qml, the
// Navigator, the real quiz screen on the packed demo course, real timers):
//  1. tap on the correct answer -> first frame that shows its glow,
//  2. the engine's next question (questionNr changes) -> first frame that
//     shows it with every picture loaded,
//  3. the frames from the correct tap to the next question shown.
// Each against the floor of a bare Qt Quick window of the same size in the
// same process: a tap recolours a rectangle and starts the same pulse, and
// 980 ms later (the engine's 830 + 150) a property swaps a text and as many
// pictures as the screen shows. Floor and scene alternate sample by sample.
// A "shown" frame is the first one whose synchronisation began after the
// change was in the items: earlier frames cannot hold it.
//
// bench_quiz_screen [samples] [screen]; without a screen both quiz screens
// run, each in a process of its own, and a screen the build lacks is skipped.
#include "AirProjectPhone.h"
#include "AppShell.h"
#include "BenchSupport.h"
#include "SceneTaps.h"
#include "GeneralFactory.h"
#include "IGeneral.h"
#include "Settings.h"
#include "models/ContentLoader.h"
#include "screens/QuizScreenController.h"
#include "screens/TabletQuizGrid.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/Scheduler.h"
#include "ui/Navigator.h"
#include "ui/Ui.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>

#ifndef QUVERA_BENCH_APP_ID
#define QUVERA_BENCH_APP_ID "com.quvera.tha_d01_demo"
#endif
#ifndef QUVERA_BENCH_DEMO_DIR
#define QUVERA_BENCH_DEMO_DIR "course"
#endif

namespace {

// The screens a quiz screen leads to, for both devices: stand-ins.
const char* standInQml = R"(
import QtQuick
import Quvera
ScreenView { objectName: "%1" }
)";

const char* floorQml = R"(
import QtQuick
Window {
    id: w
    color: "white"
    property var pictures: []
    property int count: 1
    property int question: 0
    property bool tapped: false
    function showQuestion(n) { question = n; tapped = false; answer.opacity = 1 }
    Text {
        x: 20; y: 20
        text: "Question " + w.question + " \u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35"
        font.pixelSize: 28
    }
    Grid {
        objectName: "floorPictures"
        x: 20; y: 80
        columns: 2; spacing: 12
        Repeater {
            model: w.count
            Image {
                required property int index
                width: (w.width - 52) / 2
                height: width * 3 / 4
                source: w.pictures.length ? w.pictures[(w.question + index) % w.pictures.length] : ""
                sourceSize.width: 400
                sourceSize.height: 400
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
        }
    }
    Rectangle {
        id: answer
        objectName: "floorAnswer"
        x: 20; width: w.width - 40; height: 100
        anchors.bottom: parent.bottom; anchors.bottomMargin: 20
        radius: 12
        color: w.tapped ? "#0ee30e" : "#2060a0"
        SequentialAnimation on opacity {
            running: w.tapped
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0.3; duration: 400; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 0.3; to: 1; duration: 400; easing.type: Easing.InOutQuad }
        }
        MouseArea { anchors.fill: parent; onClicked: w.tapped = true }
    }
}
)";

// What the engine waits between a correct tap and the next question.
constexpr int correctToNext = 830 + 150;
// Between a question shown and the tap on it: the sound has ended by then.
constexpr int soundMs = 250;
constexpr int thinkMs = 400;

// Every visible picture under root has come (none still loading).
bool picturesLoaded(QQuickItem* root)
{
    return !findVisible(root, [](QQuickItem* i) {
        return i->inherits("QQuickImageBase") && i->property("status").toInt() == 2; // Image.Loading
    });
}

// The picture card that answers for `slot` on the live screen: the phone's
// fixed names, or the tablet grid's card for its state and orientation.
QString answerName(int slot)
{
    auto* live = qobject_cast<QQuickItem*>(Navigator::instance()->liveScreen());
    if (live && live->objectName().endsWith(QLatin1String("Tablet"))) {
        const QString state = live->state();
        for (const QList<int>& row : TabletQuizGrid::rows(state, Ui::instance()->landscape()))
            for (int card : row)
                if (TabletQuizGrid::slotOf(card) == slot)
                    return QStringLiteral("card%1").arg(card);
    }
    return slot == 1 ? QStringLiteral("testPic2") : QStringLiteral("card%1").arg(slot + 1);
}

// The swap of the first frame synchronised after t; -1 when none came.
double shownAfter(const FrameClock& clock, double t)
{
    double swap = -1;
    waitFor([&] { return (swap = clock.swapOfFrameSyncedAfter(t)) >= 0; }, 3000);
    return swap;
}

struct Changes {
    std::vector<double> tap;      // tap -> first frame of its feedback
    std::vector<double> made;     // tap -> the feedback in the items (the event's own work)
    std::vector<double> question; // new question -> first frame showing it
    std::vector<double> longest;  // longest frame of each change
    std::vector<double> gaps;     // every frame of every change
    void addGaps(const std::vector<double>& g)
    {
        gaps.insert(gaps.end(), g.begin(), g.end());
        longest.push_back(maximum(g));
    }
};

double ratio(double a, double b)
{
    return b > 0 ? a / b : 0.0;
}

int runOthers(const QString& self, int samples)
{
    for (const QString& screen : {QStringLiteral("pickerQuizPhone"), QStringLiteral("pickerQuizTablet")}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(self, {QString::number(samples), screen});
        child.waitForFinished(-1);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const int samples = std::max(1, argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 24);
    if (argc < 3)
        return runOthers(QCoreApplication::applicationFilePath(), samples);
    const QString screenName = QString::fromLocal8Bit(argv[2]);
    const bool tablet = screenName.endsWith(QLatin1String("Tablet"));
    if (!Navigator::screenExists(screenName)) {
        std::printf("%s: skipped, the build has no such screen\n", qPrintable(screenName));
        return 0;
    }
    installWarningCounter();

    QTemporaryDir root;
    Directories dirs = installBenchDirectories(root);
    dirs.applicationDir = QStringLiteral(QUVERA_BENCH_DEMO_DIR);
    Runtime::setDirectories(dirs);
    if (!QFile::exists(dirs.applicationDir + QStringLiteral("/assets/content/qv_content.qva"))) {
        std::printf("%s: skipped, the build has not packed the demo course\n", qPrintable(screenName));
        return 0;
    }
    QtScheduler scheduler;
    TimedSound sound(soundMs);
    DesktopPlatform platform(QStringLiteral(QUVERA_BENCH_APP_ID), tablet ? QStringLiteral("tablet") : QStringLiteral("phone"));
    Runtime::setScheduler(&scheduler);
    Runtime::setSound(&sound);
    Runtime::setPlatform(&platform);

    Settings::isAirApplication = true;
    Settings::setIsIOS(false);
    Settings::setCurrentLesson(1);
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::setTargetScriptType(QStringLiteral("text_target_0"));
    auto services = GeneralFactory::getGeneralInstance();
    services->getApplicationParameters();
    services->getApplicationParametersLessonsType();
    ContentLoader loader;
    loader.loadAll();
    if (!waitFor([] { return ContentLoader::itemListA() != nullptr; }, 10000)) {
        std::printf("%s: the demo course did not load\n", qPrintable(screenName));
        return 0;
    }

    QTemporaryDir qmlDir;
    for (const QString& base : {QStringLiteral("startScreen"), QStringLiteral("quizSelector"),
                                QStringLiteral("endOfQuiz"), QStringLiteral("settings"), QStringLiteral("about")}) {
        for (const QString& name : {base == QLatin1String("startScreen") ? base : base + QStringLiteral("Phone"),
                                    base + QStringLiteral("Tablet")}) {
            QFile f(qmlDir.filePath(name + QStringLiteral(".qml")));
            if (f.open(QIODevice::WriteOnly))
                f.write(QString::fromLatin1(standInQml).arg(name).toUtf8());
            Navigator::registerScreen(name, QUrl::fromLocalFile(f.fileName()));
        }
    }

    AirProjectPhone shell(nullptr);
    AirProjectPhone::setCurrent(&shell);
    QQmlApplicationEngine engine;
    if (!AppShell::loadScene(engine)) {
        std::printf("%s: the scene did not load\n", qPrintable(screenName));
        return 0;
    }
    auto* scene = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    Navigator* nav = Navigator::instance();
    QQmlComponent floorComponent(&engine);
    floorComponent.setData(floorQml, QUrl());
    std::unique_ptr<QObject> floorObject(floorComponent.create());
    auto* floor = qobject_cast<QQuickWindow*>(floorObject.get());
    if (!scene || !floor) {
        std::printf("%s: a window is missing\n", qPrintable(screenName));
        return 0;
    }
    scene->setPosition(0, 0);
    floor->resize(scene->size());
    floor->setPosition(scene->width() + 20, 0);
    floor->show();
    if (!waitFor([&] { return nav->liveScreen() && !shell.splashVisible(); }, 10000)) {
        std::printf("%s: the first screen did not come up\n", qPrintable(screenName));
        return 0;
    }
    pause(300);

    // Enough picture steps (five questions each, four changes within a step)
    // that the run never ends while measuring; answers open at once.
    const int steps = (samples + 1) / 4 + 2;
    QList<QuizFlowStep> rows;
    for (int i = 0; i < steps; ++i)
        rows.append({i + 1, 1, QStringLiteral("PP"), 6, true, true, QStringLiteral("0")});
    Settings::activeSequenceArray = std::make_shared<const QList<QuizFlowStep>>(rows);
    Settings::setAnswerGroupDelay(0);
    Settings::setQuizViewActive(false);
    Settings::setNumberCorrectAnswers(0);
    Settings::setNumberWrongAnswers(0);
    const double launchAt = benchNowMs();
    if (!nav->pushView(nav->liveScreen(), screenName, {}, Navigator::launchFade)) {
        std::printf("%s: the push was refused\n", qPrintable(screenName));
        return 0;
    }
    auto live = [&] { return qobject_cast<QQuickItem*>(nav->liveScreen()); };
    QuizScreenController* logic = nullptr;
    waitFor([&] {
        logic = live() && live()->objectName() == screenName && !nav->busy()
                    ? live()->property("logic").value<QuizScreenController*>()
                    : nullptr;
        return logic != nullptr;
    }, 10000);
    if (!logic) {
        std::printf("%s: the screen or its controller did not come up\n", qPrintable(screenName));
        return 0;
    }
    Quiz* quiz = logic->quiz();
    double questionAt = -1;
    QObject::connect(quiz, &Quiz::questionNrChanged, quiz, [&] { questionAt = benchNowMs(); });
    if (!waitFor([&] { return quiz->questionNr() == 1 && picturesLoaded(live()); }, 10000)) {
        std::printf("%s: the first question did not come\n", qPrintable(screenName));
        return 0;
    }
    FrameClock sceneClock(scene);
    FrameClock floorClock(floor);
    const double firstShown = benchNowMs() - launchAt;

    // The floor shows the screen's pictures, as many as it does.
    QStringList pictures;
    int shownPictures = 0;
    for (int k = 0; k < 6; ++k) {
        if (QQuickItem* card = byName(live(), answerName(k))) {
            ++shownPictures;
            if (QQuickItem* image = byName(card, QStringLiteral("cardImage")))
                pictures << image->property("source").toUrl().toString();
        }
    }
    floor->setProperty("pictures", pictures);
    floor->setProperty("count", std::max(1, shownPictures));
    QQuickItem* floorAnswer = byName(floor->contentItem(), QStringLiteral("floorAnswer"));
    waitFor([&] { return picturesLoaded(floor->contentItem()); }, 5000);
    pause(thinkMs);

    Changes real, bare;
    double firstGlow = -1, firstGlowMade = -1, firstQuestion = -1, firstLongest = -1;
    int floorQuestion = 0;
    // One warm-up change first; its numbers are printed on their own.
    for (int change = 0; change <= samples;) {
        // The floor: a tap, the pulse, the swap.
        {
            const double t0 = tap(floor, floorAnswer);
            waitFor([&] { return floor->property("tapped").toBool(); }, 2000);
            const double madeAt = benchNowMs();
            const double seen = shownAfter(floorClock, madeAt);
            pause(int(std::max(0.0, t0 + correctToNext - benchNowMs())));
            const double tq = benchNowMs();
            QMetaObject::invokeMethod(floor, "showQuestion", Q_ARG(QVariant, ++floorQuestion));
            waitFor([&] { return picturesLoaded(floor->contentItem()); }, 5000);
            const double shown = shownAfter(floorClock, benchNowMs());
            if (change > 0 && seen > 0 && shown > 0) {
                bare.tap.push_back(seen - t0);
                bare.made.push_back(madeAt - t0);
                bare.question.push_back(shown - tq);
                bare.addGaps(floorClock.gapsBetween(t0, shown));
            }
            floorClock.forgetBefore(benchNowMs());
            pause(thinkMs);
        }
        // The screen: the correct answer of the question showing.
        const int nr = quiz->questionNr();
        const int slot = int(quiz->rArrayAnswerSetA().indexOf(quiz->questionItem()));
        QQuickItem* control = byName(live(), answerName(slot));
        if (!control) {
            std::printf("%s: no answer control %s\n", qPrintable(screenName), qPrintable(answerName(slot)));
            return 0;
        }
        const double t0 = tap(scene, control);
        QQuickItem* glow = nullptr;
        waitFor([&] {
            glow = findVisible(live(), [&](QQuickItem* i) {
                return i->objectName() == QLatin1String("answerGlow") && i->property("host").value<QQuickItem*>() == control;
            });
            return glow != nullptr;
        }, 2000);
        const double glowAt = benchNowMs();
        const double seen = glow ? shownAfter(sceneClock, glowAt) : -1;
        if (!glow) {
            std::printf("%s: the tap on %s showed no glow\n", qPrintable(screenName), qPrintable(answerName(slot)));
            return 0;
        }
        // The step's last question leads to the next step's first, after its
        // announcement: the glow counts, the change does not.
        const int next = nr == 5 ? 1 : nr + 1;
        if (!waitFor([&] { return quiz->questionNr() == next && questionAt > t0 && picturesLoaded(live()); }, 5000)) {
            std::printf("%s: question %d did not follow\n", qPrintable(screenName), next);
            return 0;
        }
        const double tq = questionAt;
        const double shown = shownAfter(sceneClock, benchNowMs());
        if (change == 0) {
            firstGlow = seen - t0;
            firstGlowMade = glowAt - t0;
            firstQuestion = shown - tq;
            firstLongest = maximum(sceneClock.gapsBetween(t0, shown));
        } else {
            real.tap.push_back(seen - t0);
            real.made.push_back(glowAt - t0);
            if (nr < 5) {
                real.question.push_back(shown - tq);
                real.addGaps(sceneClock.gapsBetween(t0, shown));
            }
        }
        if (nr < 5)
            ++change;
        sceneClock.forgetBefore(benchNowMs());
        pause(soundMs + thinkMs);
    }

    const QSize size = scene->size();
    std::printf("%s: %d question changes (and %d taps) each, window %dx%d, %d pictures, sound %d ms; first question "
                "%.0f ms after the launch\n",
                qPrintable(screenName), int(real.question.size()), int(real.tap.size()), size.width(), size.height(),
                shownPictures, soundMs, firstShown);
    if (benchWarnings())
        std::printf("  (%d warnings printed by the scene)\n", benchWarnings());
    std::printf("  warm-up, the first of the process: tap to glow %.1f ms (glow made after %.1f ms), question to "
                "frame %.1f ms, longest frame %.1f ms\n",
                firstGlow, firstGlowMade, firstQuestion, firstLongest);
    const double rTap = median(real.tap), bTap = median(bare.tap);
    const double rQ = median(real.question), bQ = median(bare.question);
    std::printf("  1. tap to first glowing frame: median %.1f ms (max %.1f), floor %.1f ms (max %.1f), ratio %.2fx; "
                "of which the tap's own work %.1f ms, floor %.1f ms\n",
                rTap, maximum(real.tap), bTap, maximum(bare.tap), ratio(rTap, bTap), median(real.made),
                median(bare.made));
    std::printf("  2. question to first frame showing it: median %.1f ms (max %.1f), floor %.1f ms (max %.1f), "
                "ratio %.2fx\n",
                rQ, maximum(real.question), bQ, maximum(bare.question), ratio(rQ, bQ));
    const double rLong = median(real.longest), bLong = median(bare.longest);
    const double rP95 = percentile(real.gaps, 0.95), bP95 = percentile(bare.gaps, 0.95);
    const double rMax = maximum(real.gaps), bMax = maximum(bare.gaps);
    std::printf("  3. frames of a question change (%zu / %zu frames): median longest %.1f ms, floor %.1f ms, ratio "
                "%.2fx; 95th percentile %.1f ms, floor %.1f ms, ratio %.2fx; longest of all %.1f ms, floor %.1f ms, "
                "ratio %.2fx\n",
                real.gaps.size(), bare.gaps.size(), rLong, bLong, ratio(rLong, bLong), rP95, bP95, ratio(rP95, bP95),
                rMax, bMax, ratio(rMax, bMax));
    std::fflush(stdout);
    AirProjectPhone::setCurrent(nullptr);
    return 0;
}
