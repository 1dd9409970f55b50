// The floor of the start-up benchmark: a bare Qt Quick application showing
// one rectangle in a window of the application's size. It reports its first
// frame the way the application does under QUVERA_BENCH_FIRST_FRAME.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>

int main(int argc, char* argv[])
{
    QElapsedTimer clock;
    clock.start();
    QGuiApplication app(argc, argv);
    const int w = argc > 2 ? QByteArray(argv[1]).toInt() : 540;
    const int h = argc > 2 ? QByteArray(argv[2]).toInt() : 960;
    QQmlApplicationEngine engine;
    engine.loadData(QStringLiteral("import QtQuick\n"
                                   "Window { width: %1; height: %2; visible: true; color: \"#3B8CB6\"\n"
                                   "  Rectangle { anchors.centerIn: parent; width: 200; height: 100; color: \"white\" } }\n")
                        .arg(w)
                        .arg(h)
                        .toUtf8());
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&clock] {
        static std::atomic_bool printed = false;
        if (printed.exchange(true))
            return;
        std::printf("quvera-bench first-frame %.2f\n", clock.nsecsElapsed() / 1e6);
        std::fflush(stdout);
    }, Qt::DirectConnection);
    // The event loop's longest wait over the application's splash time, as the
    // application's probe measures it: a 2 ms timer that comes late.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(2);
    double last = -1, stall = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        if (last > 0)
            stall = std::max(stall, now - last - 2);
        last = now;
        if (now > 4000) {
            tick.stop();
            std::printf("quvera-bench stall %.2f\n", stall);
            std::fflush(stdout);
        }
    });
    tick.start();
    return QGuiApplication::exec();
}
