#include "AppShell.h"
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
#include <QQuickWindow>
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
        static std::atomic_bool printed = false;
        if (printed.exchange(true))
            return;
        std::printf("quvera-bench first-frame %.2f\n", benchClock.nsecsElapsed() / 1e6);
        std::fflush(stdout);
    }, Qt::DirectConnection);
}

} // namespace

int main(int argc, char* argv[])
{
    benchClock.start();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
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
    sound.stopAll();
    return rc;
}
