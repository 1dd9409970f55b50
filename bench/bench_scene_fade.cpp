// Screen changes on the real road of the phone (start screen -> main menu ->
// picture quiz -> main menu -> start screen), tapped as a learner does on the
// packed demo course, against the floor of a cross-fade of two rectangles of
// the same duration in a bare Qt Quick window of the same size, in the same
// process. Floor and scene alternate change by change.
//  1. tap -> first changed frame: the swap of the first frame whose
//     synchronisation began after the change was requested. The outgoing
//     screen starts to fade at the request, while the next one is made, so
//     that frame is its first faded one (earlier frames cannot show the
//     change, and the button's own release is no change of screen). Also
//     given: tap -> the new screen's first frame (the first frame synced
//     after it went live), tap -> live, and the tap's own work (the time
//     the release event took);
//  2. frames of the fade that miss their pace: a gap longer than 1.5 times
//     the floor's median frame, each such frame counted once;
//  3. the longest frame of each fade.
//
// bench_scene_fade [rounds]; a round is the four changes of the road.
#include "AirProjectPhone.h"
#include "AppShell.h"
#include "BenchSupport.h"
#include "SceneTaps.h"
#include "models/ContentLoader.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/Scheduler.h"
#include "ui/Navigator.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <map>
#include <memory>

#ifndef QUVERA_BENCH_APP_ID
#define QUVERA_BENCH_APP_ID "com.quvera.tha_d01_demo"
#endif
#ifndef QUVERA_BENCH_DEMO_DIR
#define QUVERA_BENCH_DEMO_DIR "course"
#endif

namespace {

const char* floorQml = R"(
import QtQuick
Window {
    id: w
    property bool running: fadeOut.running || fadeIn.running
    property Item shown: a
    property Item hidden: b
    function fade(ms) {
        fadeOut.duration = ms; fadeIn.duration = ms
        fadeOut.target = shown; fadeIn.target = hidden
        const s = shown; shown = hidden; hidden = s
        fadeOut.start(); fadeIn.start()
    }
    Rectangle { id: a; anchors.fill: parent; color: "#2060a0" }
    Rectangle { id: b; anchors.fill: parent; color: "#a06020"; opacity: 0 }
    NumberAnimation { id: fadeOut; property: "opacity"; from: 1; to: 0; duration: 400 }
    NumberAnimation { id: fadeIn; property: "opacity"; from: 0; to: 1; duration: 400 }
    MouseArea { anchors.fill: parent; onReleased: w.fade(w.nextMs) }
    property int nextMs: 300
}
)";

constexpr int restMs = 500;

struct Change {
    QString from, control, to;
    int fadeMs;
};

// The road, round and round: what is tapped on which screen, and the fade.
const QList<Change> road = {
    {QStringLiteral("startScreen"), QStringLiteral("lessonRow_0"), QStringLiteral("quizSelectorPhone"),
     Navigator::defaultFade},
    {QStringLiteral("quizSelectorPhone"), QStringLiteral("pictureQuizButton"), QStringLiteral("pickerQuizPhone"),
     Navigator::launchFade},
    {QStringLiteral("pickerQuizPhone"), QStringLiteral("homeButton"), QStringLiteral("quizSelectorPhone"),
     Navigator::defaultFade},
    {QStringLiteral("quizSelectorPhone"), QStringLiteral("backButton"), QStringLiteral("startScreen"),
     Navigator::defaultFade},
};

struct Series {
    std::vector<double> firstFrame; // tap -> first changed frame
    std::vector<double> newFrame;   // tap -> the new screen's first frame
    std::vector<double> live;       // tap -> the new screen live
    std::vector<double> work;       // the tap's own event
    std::vector<double> longest;    // longest frame of each fade
    std::vector<std::vector<double>> fades; // the frame gaps after the first, per fade
    int missed(double pace) const
    {
        int n = 0;
        for (const auto& g : fades)
            for (double d : g)
                n += d > 1.5 * pace;
        return n;
    }
    size_t frames() const
    {
        size_t n = 0;
        for (const auto& g : fades)
            n += g.size();
        return n;
    }
    void add(double tapAt, double tapDone, double firstSwap, double liveAt, double newSwap,
             const std::vector<double>& gaps)
    {
        firstFrame.push_back(firstSwap - tapAt);
        newFrame.push_back(newSwap - tapAt);
        live.push_back(liveAt - tapAt);
        work.push_back(tapDone - tapAt);
        // The first gap runs from the tap: it is the first changed frame, not a frame of the fade.
        std::vector<double> rest(gaps.size() > 1 ? gaps.begin() + 1 : gaps.end(), gaps.end());
        longest.push_back(maximum(rest));
        fades.push_back(rest);
    }
};

double ratio(double a, double b)
{
    return b > 0 ? a / b : 0.0;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const int rounds = std::max(1, argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 6);
    installWarningCounter();

    QTemporaryDir root;
    Directories dirs = installBenchDirectories(root);
    dirs.applicationDir = QStringLiteral(QUVERA_BENCH_DEMO_DIR);
    Runtime::setDirectories(dirs);
    if (!QFile::exists(dirs.applicationDir + QStringLiteral("/assets/content/qv_content.qva"))) {
        std::printf("skipped: the build has not packed the demo course\n");
        return 0;
    }
    QtScheduler scheduler;
    TimedSound sound(250);
    DesktopPlatform platform(QStringLiteral(QUVERA_BENCH_APP_ID), QStringLiteral("phone"));
    Runtime::setScheduler(&scheduler);
    Runtime::setSound(&sound);
    Runtime::setPlatform(&platform);

    AirProjectPhone shell(nullptr);
    AirProjectPhone::setCurrent(&shell);
    QQmlApplicationEngine engine;
    if (!AppShell::loadScene(engine)) {
        std::printf("the scene did not load\n");
        return 0;
    }
    auto* scene = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    Navigator* nav = Navigator::instance();
    QQmlComponent floorComponent(&engine);
    floorComponent.setData(floorQml, QUrl());
    std::unique_ptr<QObject> floorObject(floorComponent.create());
    auto* floor = qobject_cast<QQuickWindow*>(floorObject.get());
    if (!scene || !floor) {
        std::printf("a window is missing\n");
        return 0;
    }
    // Side by side, so neither exposes the other.
    scene->setPosition(0, 0);
    floor->resize(scene->size());
    floor->setPosition(scene->width() + 20, 0);
    floor->show();
    // The start screen runs the real start-up: the course loads, the splash goes.
    if (!waitFor([&] { return nav->liveScreen() && !shell.splashVisible() && ContentLoader::itemListA(); }, 15000)) {
        std::printf("the first screen did not come up\n");
        return 0;
    }
    pause(restMs);

    FrameClock sceneClock(scene);
    FrameClock floorClock(floor);
    std::map<QString, Series> real; // by change
    Series bare, realAll;
    double firstOfProcess = -1;
    auto live = [&] { return qobject_cast<QQuickItem*>(nav->liveScreen()); };
    for (int round = 0; round <= rounds; ++round) { // round 0 warms up
        for (const Change& c : road) {
            // The floor: the same fade, started by a tap.
            {
                floor->setProperty("nextMs", c.fadeMs);
                const double t0 = tap(floor, floor->contentItem());
                if (!waitFor([&] { return !floor->property("running").toBool() && benchNowMs() > t0 + c.fadeMs; },
                             5000)) {
                    std::printf("the floor's fade did not end\n");
                    return 0;
                }
                pause(50); // the last frame's swap
                const double end = benchNowMs();
                // The fade starts in the release itself.
                const double first = floorClock.swapOfFrameSyncedAfter(t0);
                if (round > 0 && first > 0)
                    bare.add(t0, t0, first, t0, first, floorClock.gapsBetween(t0, end));
                floorClock.forgetBefore(end);
                pause(restMs);
            }
            if (nav->currentScreen() != c.from || !live()) {
                std::printf("the road lost its way: %s, not %s\n", qPrintable(nav->currentScreen()),
                            qPrintable(c.from));
                return 0;
            }
            QQuickItem* control = byName(live(), c.control);
            if (!control) {
                std::printf("%s has no %s\n", qPrintable(c.from), qPrintable(c.control));
                return 0;
            }
            double liveAt = -1;
            double requestAt = -1;
            const QMetaObject::Connection seen = QObject::connect(nav, &Navigator::liveScreenChanged, nav, [&] {
                if (liveAt < 0)
                    liveAt = benchNowMs();
            });
            const QMetaObject::Connection asked = QObject::connect(nav, &Navigator::showRequested, nav, [&] {
                if (requestAt < 0)
                    requestAt = benchNowMs();
            });
            const double t0 = tap(scene, control);
            const double tapDone = benchNowMs();
            if (!waitFor([&] { return nav->currentScreen() == c.to && !nav->busy() && benchNowMs() > t0 + c.fadeMs; },
                         8000)) {
                std::printf("the tap on %s of %s led to %s\n", qPrintable(c.control), qPrintable(c.from),
                            qPrintable(nav->currentScreen()));
                return 0;
            }
            pause(50);
            QObject::disconnect(seen);
            QObject::disconnect(asked);
            const double end = benchNowMs();
            const double first = sceneClock.swapOfFrameSyncedAfter(requestAt);
            const double newFirst = sceneClock.swapOfFrameSyncedAfter(liveAt);
            const auto gaps = sceneClock.gapsBetween(t0, end);
            if (round == 0 && firstOfProcess < 0)
                firstOfProcess = first - t0;
            if (round > 0 && first > 0 && newFirst > 0 && liveAt > 0) {
                real[c.from + QStringLiteral(" -> ") + c.to].add(t0, tapDone, first, liveAt, newFirst, gaps);
                realAll.add(t0, tapDone, first, liveAt, newFirst, gaps);
            }
            sceneClock.forgetBefore(end);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            pause(restMs);
        }
    }

    // The pace: the floor's own frame, measured here.
    std::vector<double> floorGaps;
    for (const auto& g : bare.fades)
        floorGaps.insert(floorGaps.end(), g.begin(), g.end());
    const double pace = median(floorGaps);
    const QSize size = scene->size();
    std::printf("screen changes on the phone road, %d rounds of %d changes, window %dx%d; pace %.1f ms (the floor's "
                "median frame), a frame misses it above %.1f ms\n",
                rounds, int(road.size()), size.width(), size.height(), pace, 1.5 * pace);
    if (benchWarnings())
        std::printf("  (%d warnings printed by the scene)\n", benchWarnings());
    std::printf("  warm-up, the first change of the process: tap to first changed frame %.1f ms\n", firstOfProcess);
    const double bFirst = median(bare.firstFrame);
    std::printf("  floor: tap to first changed frame median %.1f ms (max %.1f); frames missing their pace %d of "
                "%zu; median longest per fade %.1f ms\n",
                bFirst, maximum(bare.firstFrame), bare.missed(pace), bare.frames(), median(bare.longest));
    for (const Change& c : road) {
        const QString key = c.from + QStringLiteral(" -> ") + c.to;
        const Series& s = real[key];
        std::printf("  %s (%d ms): tap to first changed frame median %.1f ms (max %.1f; the tap's own work %.1f ms), "
                    "ratio %.2fx (aim <= 2x); to the new screen live %.1f ms, its first frame %.1f ms (%.2fx); "
                    "frames missing their pace %d of %zu; median longest per fade %.1f ms (max %.1f)\n",
                    qPrintable(key), c.fadeMs, median(s.firstFrame), maximum(s.firstFrame), median(s.work),
                    ratio(median(s.firstFrame), bFirst), median(s.live), median(s.newFrame),
                    ratio(median(s.newFrame), bFirst), s.missed(pace), s.frames(), median(s.longest),
                    maximum(s.longest));
    }
    std::printf("  ratio scene/floor, all changes: tap to first changed frame %.2fx (aim <= 2x), to the new screen's "
                "first frame %.2fx, frames missing their pace %d of %zu against the floor's %d of %zu (aim 0), median "
                "longest per fade %.2fx\n",
                ratio(median(realAll.firstFrame), bFirst), ratio(median(realAll.newFrame), bFirst), realAll.missed(pace),
                realAll.frames(), bare.missed(pace), bare.frames(),
                ratio(median(realAll.longest), median(bare.longest)));
    std::fflush(stdout);
    AirProjectPhone::setCurrent(nullptr);
    return 0;
}
