/*
 * Starts the application and, on request, times its own start-up. The command line, the display
 * and the data folder are checked first, so that a bad start ends with a message and an exit code
 * before any window exists. Then the directories, scheduler, sound and platform are handed to
 * Runtime, which has to happen before the QML scene loads, and the event loop runs until the
 * application quits. With the benchmark variable set, one clock started at the top of main stamps
 * the steps, and a probe attached to the loaded window follows the launch through signals from the
 * GUI and render threads.
 */
#include "AppShell.h"
#include "AirProjectPhone.h"
#include "ui/Navigator.h"
#include "settings/FontSetup.h"
#include "screens/ScreenshotTour.h"
#include "Settings.h"
#include "CommandLine.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/Scheduler.h"
#include "platform/Sound.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <QStandardPaths>
#include <atomic>
#include <cstdio>

#ifndef QUVERA_APP_ID
#define QUVERA_APP_ID "com.quvera.tha_d01_demo"
#endif
#ifndef QUVERA_ASSET_DIR
#define QUVERA_ASSET_DIR ""
#endif

namespace {

// Under QUVERA_BENCH_FIRST_FRAME the start-up benchmark reads the times of
// main's steps and the first frame from standard output.
const bool benchSteps = qEnvironmentVariableIsSet("QUVERA_BENCH_FIRST_FRAME");
QElapsedTimer benchClock;

void benchStep(const char* name)
{
    // The comma joins print and flush into one statement, so both depend on the if. The flush lets
    // a reader on a pipe see the step at once. Nanoseconds become milliseconds: 2500000 prints as
    // 2.50.
    if (benchSteps)
        std::printf("quvera-bench step %s %.2f\n", name, benchClock.nsecsElapsed() / 1e6), std::fflush(stdout);
}

void benchFirstFrame(QQmlApplicationEngine& engine)
{
    auto* window = benchSteps && !engine.rootObjects().isEmpty()
        ? qobject_cast<QQuickWindow*>(engine.rootObjects().first())
        : nullptr;
    if (!window)
        return;
    // Emitted on the render thread where there is one.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        // The signal comes with every frame; exchange returns the old value, so only the first
        // swap prints.
        static std::atomic_bool printed = false;
        if (printed.exchange(true))
            return;
        std::printf("quvera-bench first-frame %.2f\n", benchClock.nsecsElapsed() / 1e6);
        std::fflush(stdout);
    }, Qt::DirectConnection);
}

// The launch as the start-up benchmark sees it, from the splash's first frame:
// the stage loaded, the start screen live, the first frame after the splash
// (a frame synchronised once it had gone), and the longest wait of the event
// loop until then. Under QUVERA_BENCH_ROAD=quiz it then taps, as a finger
// does, a lesson and the picture quiz, and tells when that quiz's first sound
// starts.
class BenchProbe : public QObject
{
public:
    // The window is the parent and deletes the probe, which is why main keeps no pointer to it.
    BenchProbe(QQuickWindow* window, QtSound* sound) : QObject(window), m_window(window)
    {
        // Polled by the tick below: a Loader's signals are not reachable from here.
        m_loader = window->findChild<QObject*>(QStringLiteral("stageLoader"));
        QObject::connect(Navigator::instance(), &Navigator::liveScreenChanged, this, [this] {
            // Only the first live screen is timed, but road() runs on each change, as either this
            // signal or busyChanged may be the last to fulfil its conditions.
            if (!m_startLive && Navigator::instance()->liveScreen()) {
                m_startLive = true;
                benchStep("start-screen");
            }
            road();
        });
        QObject::connect(Navigator::instance(), &Navigator::busyChanged, this, [this] { road(); });
        QObject::connect(AirProjectPhone::create(nullptr, nullptr), &AirProjectPhone::splashVisibleChanged, this,
                         [this] {
                             if (!AirProjectPhone::create(nullptr, nullptr)->splashVisible()) {
                                 benchStep("splash-end");
                                 m_splashGone = true;
                                 // Requests another frame, since an idle scene draws none and the
                                 // frame after the splash might never come.
                                 m_window->update();
                             }
                         });
        QObject::connect(window, &QQuickWindow::beforeSynchronizing, this, [this] {
            // Qt holds the GUI thread during this signal, so the plain m_splashGone can be read
            // from the render thread. The exchange lets only one frame be armed.
            if (m_splashGone && !m_startFrameSynced.exchange(true))
                m_armed = true;
        }, Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::frameSwapped, this, [this] {
            // A swap of a frame synchronised before the splash went finds m_armed false and is
            // ignored.
            if (m_armed.exchange(false)) {
                std::printf("quvera-bench step start-screen-frame %.2f\n", benchClock.nsecsElapsed() / 1e6);
                std::fflush(stdout);
                // Queued to the probe's own thread, because the handler stops a QTimer and that
                // must happen on the thread the timer lives in.
                QMetaObject::invokeMethod(this, [this] { startScreenShown(); }, Qt::QueuedConnection);
            }
        }, Qt::DirectConnection);
        // The event loop's longest wait: a 2 ms timer that comes late.
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(2);
        QObject::connect(&m_tick, &QTimer::timeout, this, [this] {
            const double now = benchClock.nsecsElapsed() / 1e6;
            // The first tick has no predecessor (-1) and is skipped. Ticks at 100 and 118 ms give
            // a wait of 118 - 100 - 2 = 16 ms.
            if (m_lastTick > 0)
                m_stall = std::max(m_stall, now - m_lastTick - 2);
            m_lastTick = now;
            // Status 1 is Loader.Ready. The QPointer turns null if the loader is destroyed, which
            // ends the polling of it.
            if (m_loader && !m_stageSeen && m_loader->property("status").toInt() == 1) {
                m_stageSeen = true;
                benchStep("stage");
            }
        });
        m_tick.start();
        if (sound)
            QObject::connect(sound, &QtSound::started, this, [this] {
                // Sounds before the quiz tap are passed over, and later ones after the first are
                // not reported.
                if (m_quizAsked && !m_soundSeen) {
                    m_soundSeen = true;
                    benchStep("quiz-sound");
                }
            });
    }

private:
    void startScreenShown()
    {
        // Ends both the stall measurement and the polling for the stage, so the printed value is
        // final.
        m_tick.stop();
        std::printf("quvera-bench stall %.2f\n", m_stall);
        std::fflush(stdout);
        m_startShown = true;
        if (qEnvironmentVariable("QUVERA_BENCH_ROAD") == QLatin1String("quiz"))
            QTimer::singleShot(1000, this, [this] { tapNamed(QStringLiteral("lessonRow_0")); });
    }
    void road()
    {
        Navigator* nav = Navigator::instance();
        if (!m_startShown || m_menuTapped || nav->busy() || nav->currentScreen() != QLatin1String("quizSelectorPhone"))
            return;
        // Set before the delay, so that further signals during the 500 ms cannot schedule a second
        // tap.
        m_menuTapped = true;
        QTimer::singleShot(500, this, [this] {
            // Set ahead of the tap, so a sound started directly by its handler already counts.
            m_quizAsked = true;
            tapNamed(QStringLiteral("pictureQuizButton"));
        });
    }
    // Searches depth first and returns the first match in child order. A hidden item rules out its
    // whole subtree.
    static QQuickItem* visibleNamed(QQuickItem* item, const QString& name)
    {
        if (!item || !item->isVisible())
            return nullptr;
        if (item->objectName() == name)
            return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = visibleNamed(child, name))
                return found;
        return nullptr;
    }
    void tapNamed(const QString& name)
    {
        QQuickItem* target = visibleNamed(m_window->contentItem(), name);
        if (!target) {
            std::printf("quvera-bench missing %s\n", qPrintable(name));
            std::fflush(stdout);
            return;
        }
        // The item's centre in window coordinates, with any scaling of its parents included: an
        // unscaled 200 x 80 item at (100, 300) is tapped at (200, 340).
        const QPointF p = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        const QPointF global = m_window->mapToGlobal(p);
        QMouseEvent press(QEvent::MouseButtonPress, p, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &press);
        // The points are captured by value, so the release needs no item and still arrives if the
        // press removed the target.
        QTimer::singleShot(60, this, [this, p, global] {
            QMouseEvent release(QEvent::MouseButtonRelease, p, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m_window, &release);
        });
    }

    QQuickWindow* m_window;
    QPointer<QObject> m_loader;
    QTimer m_tick;
    double m_lastTick = -1;
    double m_stall = 0;
    bool m_stageSeen = false;
    bool m_startLive = false;
    bool m_splashGone = false;
    bool m_startShown = false;
    bool m_menuTapped = false;
    bool m_quizAsked = false;
    bool m_soundSeen = false;
    std::atomic_bool m_startFrameSynced = false;
    std::atomic_bool m_armed = false;
};

} // namespace

int main(int argc, char* argv[])
{
    benchClock.start();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Parsed before QGuiApplication exists, so help and usage errors work without a display.
    const CommandLine cli =
        CommandLine::parse(arguments, QStringLiteral(QUVERA_ASSET_DIR), QStringLiteral(QUVERA_APP_ID));
    if (cli.outcome == CommandLine::Outcome::Help) {
        std::fputs(qPrintable(cli.message), stdout);
        return 0;
    }
    if (cli.outcome == CommandLine::Outcome::Error) {
        std::fprintf(stderr, "quvera: %s\n", qPrintable(cli.message));
        return 2;
    }

    // Without a display Qt aborts with advice that does not fit this case.
    const QString noDisplay = CommandLine::displayProblem(qEnvironmentVariable("QT_QPA_PLATFORM"),
                                                          qEnvironmentVariable("DISPLAY"),
                                                          qEnvironmentVariable("WAYLAND_DISPLAY"));
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "quvera: %s\n", qPrintable(noDisplay));
        return 2;
    }
    // AppDataLocation is built from these names, so they must be set before the path is asked for;
    // on Linux it usually ends in Quvera/Quvera.
    QGuiApplication::setOrganizationName(QStringLiteral("Quvera"));
    QGuiApplication::setApplicationName(QStringLiteral("Quvera"));
    QGuiApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    const QString data = !cli.dataDir.isEmpty()
        ? cli.dataDir
        : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A --data-dir was checked with the command line; the default is checked here.
    if (const QString why = cli.dataDir.isEmpty() ? CommandLine::folderProblem(QStringLiteral("data folder"), data)
                                                  : QString();
        !why.isEmpty()) {
        std::fprintf(stderr, "quvera: %s\n", qPrintable(why));
        return 2;
    }

    QGuiApplication app(argc, argv);
    benchStep("application");

    Directories dirs;
    dirs.applicationDir = cli.assetsDir;
    dirs.dataDir = data;
    dirs.storageDir = QDir(data).filePath(QStringLiteral("scratch"));
    dirs.documentsDir = cli.screenshotTour ? cli.documentsDir
                                           : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (cli.screenshotTour) {
        QDir().mkpath(dirs.documentsDir);
        Settings::makeScreenshot = true;
    }
    QDir().mkpath(dirs.dataDir);
    QDir().mkpath(dirs.storageDir);
    Runtime::setDirectories(dirs);

    // Runtime receives the addresses of these locals. Being declared before the engine, they are
    // destroyed after it, so QML objects can still reach them while the engine is torn down.
    QtScheduler scheduler;
    QtSound sound;
    DesktopPlatform platform(cli.appId, cli.device);
    Runtime::setScheduler(&scheduler);
    Runtime::setSound(&sound);
    Runtime::setPlatform(&platform);
    benchStep("runtime");

    QQmlApplicationEngine engine;
    benchStep("engine");
    // The splash needs no fonts; every label of the stage does, as the
    // tables name fonts by family alias.
    if (!AppShell::loadScene(engine, [] {
            benchStep("splash-shown");
            FontSetup::install();
            benchStep("fonts");
        }))
        return 1;
    benchStep("scene");
    benchFirstFrame(engine);
    if (benchSteps)
        if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first()))
            new BenchProbe(window, &sound);
    // Null when the scene holds no tour. Taking first() relies on loadScene having succeeded.
    if (auto* tour = engine.rootObjects().first()->findChild<ScreenshotTour*>()) {
        QObject::connect(tour, &ScreenshotTour::shotSaved, [](const QString& path) {
            std::printf("screenshot tour: %s\n", qPrintable(path));
            std::fflush(stdout);
        });
        QObject::connect(tour, &ScreenshotTour::tourFinished, [] {
            std::printf("screenshot tour: finished\n");
            std::fflush(stdout);
        });
    }
    const int rc = QGuiApplication::exec();
    // Sounds are stopped while the engine and the Runtime services still exist, before main's
    // locals are destroyed.
    sound.stopAll();
    return rc;
}
