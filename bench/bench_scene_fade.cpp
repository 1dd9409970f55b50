// Frame times of the 400 ms cross-fade between two screens through the real
// scene (Main.qml, the Navigator, screens of real widgets), against the floor
// of the same opacity fade of two plain rectangles in a bare Qt Quick window
// of the same size, in the same process. The two alternate round by round.
// Frame times are the gaps between frameSwapped, the first one counted from
// the request (it holds the making of the new screen).
#include "AirProjectPhone.h"
#include "AppShell.h"
#include "BenchSupport.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/Scheduler.h"
#include "platform/Sound.h"
#include "ui/Navigator.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#ifndef QUVERA_BENCH_APP_ID
#define QUVERA_BENCH_APP_ID "com.quvera.tha_d01_demo"
#endif

namespace {

// A screen of the widgets real screens are made of.
const char* screenQml = R"(
import QtQuick
import Quvera
ScreenView {
    objectName: "%1"
    BackgroundPhone {}
    Column {
        anchors.fill: parent
        AppMainMenuLogo { anchors.horizontalCenter: parent.horizontalCenter }
        ListView {
            width: parent.width
            height: parent.height - y
            clip: true
            model: 20
            delegate: Rectangle {
                required property int index
                width: ListView.view.width
                height: Theme.spacingXL * 2
                color: index % 2 ? Theme.borderBlue : "transparent"
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: Theme.spacingL
                    text: "Lesson " + (index + 1) + " \u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35"
                    font.family: "thaFont"
                    color: Theme.textPrimary
                    font.pixelSize: Ui.fontPx(Theme.phoneFontBody)
                }
            }
        }
    }
}
)";

const char* floorQml = R"(
import QtQuick
Window {
    id: w
    property bool running: fadeOut.running || fadeIn.running
    property Item shown: a
    property Item hidden: b
    function fade() {
        fadeOut.target = shown; fadeIn.target = hidden
        const s = shown; shown = hidden; hidden = s
        fadeOut.start(); fadeIn.start()
    }
    Rectangle { id: a; anchors.fill: parent; color: "#2060a0" }
    Rectangle { id: b; anchors.fill: parent; color: "#a06020"; opacity: 0 }
    NumberAnimation { id: fadeOut; property: "opacity"; from: 1; to: 0; duration: 400 }
    NumberAnimation { id: fadeIn; property: "opacity"; from: 0; to: 1; duration: 400 }
}
)";

struct Series {
    std::vector<double> gaps;    // every frame gap of every round
    std::vector<double> longest; // the longest of each round
    std::vector<double> frames;  // frames per round
    void add(const std::vector<double>& g)
    {
        gaps.insert(gaps.end(), g.begin(), g.end());
        longest.push_back(maximum(g));
        frames.push_back(double(g.size()));
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 15;
    installWarningCounter();

    QTemporaryDir root;
    installBenchDirectories(root);
    QtScheduler scheduler;
    FakeSound sound;
    DesktopPlatform platform(QStringLiteral(QUVERA_BENCH_APP_ID), QStringLiteral("phone"));
    Runtime::setScheduler(&scheduler);
    Runtime::setSound(&sound);
    Runtime::setPlatform(&platform);

    QTemporaryDir qmlDir;
    for (const QString& name : {QStringLiteral("startScreen"), QStringLiteral("screenA"), QStringLiteral("screenB")}) {
        QFile f(qmlDir.filePath(name + QStringLiteral(".qml")));
        if (f.open(QIODevice::WriteOnly))
            f.write(QString::fromLatin1(screenQml).arg(name).toUtf8());
        Navigator::registerScreen(name, QUrl::fromLocalFile(f.fileName()));
    }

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

    if (!waitFor([&] { return nav->liveScreen() && !AirProjectPhone::create(nullptr, nullptr)->splashVisible(); },
                 10000)) {
        std::printf("the first screen did not come up\n");
        return 0;
    }
    pause(300);

    FrameClock sceneClock(scene);
    FrameClock floorClock(floor);
    Series real, bare;
    bool stuck = false;
    for (int i = 0; i < rounds * 2 + 2 && !stuck; ++i) {
        const bool warmUp = i < 2;
        if (i % 2 == 0) {
            floorClock.begin();
            QMetaObject::invokeMethod(floor, "fade");
            stuck = !waitFor([&] { return !floor->property("running").toBool(); }, 5000);
            pause(50); // the last frame's swap
            const auto g = floorClock.end();
            if (!warmUp)
                bare.add(g);
        } else {
            const QString next = (i / 2) % 2 ? QStringLiteral("screenA") : QStringLiteral("screenB");
            sceneClock.begin();
            if (!nav->pushView(nav->liveScreen(), next, {}, Navigator::launchFade)) {
                std::printf("the push to %s was refused\n", qPrintable(next));
                return 0;
            }
            stuck = !waitFor([&] { return !nav->busy(); }, 5000);
            pause(50);
            const auto g = sceneClock.end();
            if (!warmUp)
                real.add(g);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pause(100);
    }
    if (stuck) {
        std::printf("a fade did not end\n");
        return 0;
    }

    const QSize size = scene->size();
    std::printf("cross-fade of %d ms, %d rounds each, window %dx%d, render loop frames per fade: scene %.0f, floor %.0f\n",
                Navigator::launchFade, rounds, size.width(), size.height(), median(real.frames), median(bare.frames));
    if (benchWarnings())
        std::printf("  (%d warnings printed by the scene)\n", benchWarnings());
    const double rMax = maximum(real.gaps), bMax = maximum(bare.gaps);
    const double rP95 = percentile(real.gaps, 0.95), bP95 = percentile(bare.gaps, 0.95);
    const double rLong = median(real.longest), bLong = median(bare.longest);
    std::printf("  scene: longest frame %.1f ms, median longest per fade %.1f ms, 95th percentile %.1f ms\n", rMax,
                rLong, rP95);
    std::printf("  floor: longest frame %.1f ms, median longest per fade %.1f ms, 95th percentile %.1f ms\n", bMax,
                bLong, bP95);
    std::printf("  ratio scene/floor: longest %.2fx, median longest per fade %.2fx, 95th percentile %.2fx\n",
                bMax > 0 ? rMax / bMax : 0.0, bLong > 0 ? rLong / bLong : 0.0, bP95 > 0 ? rP95 / bP95 : 0.0);
    return 0;
}
