#include "AppShell.h"
#include "FontSetup.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/Scheduler.h"
#include "platform/Sound.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QStandardPaths>

#ifndef QUVERA_APP_ID
#define QUVERA_APP_ID "com.quvera.tha_d01_demo"
#endif
#ifndef QUVERA_ASSET_DIR
#define QUVERA_ASSET_DIR ""
#endif

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Quvera"));
    QGuiApplication::setApplicationName(QStringLiteral("Quvera"));
    QGuiApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    // Before any label exists: the tables name fonts by family alias.
    FontSetup::install();

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption device(QStringLiteral("device"),
                              QStringLiteral("Act as this device: %1.").arg(DeviceProfile::names().join(", ")),
                              QStringLiteral("profile"));
    QCommandLineOption assets(QStringLiteral("assets"), QStringLiteral("Folder of the course's assets."),
                              QStringLiteral("dir"), QStringLiteral(QUVERA_ASSET_DIR));
    QCommandLineOption appId(QStringLiteral("app-id"), QStringLiteral("Application identifier of the course."),
                             QStringLiteral("id"), QStringLiteral(QUVERA_APP_ID));
    QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("Folder of the settings store."),
                               QStringLiteral("dir"));
    parser.addOptions({device, assets, appId, dataDir});
    parser.process(app);

    const QString data = parser.isSet(dataDir)
        ? parser.value(dataDir)
        : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    Directories dirs;
    dirs.applicationDir = parser.value(assets);
    dirs.dataDir = data;
    dirs.storageDir = QDir(data).filePath(QStringLiteral("scratch"));
    dirs.documentsDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(dirs.dataDir);
    QDir().mkpath(dirs.storageDir);
    Runtime::setDirectories(dirs);

    QtScheduler scheduler;
    QtSound sound;
    DesktopPlatform platform(parser.value(appId), parser.value(device));
    Runtime::setScheduler(&scheduler);
    Runtime::setSound(&sound);
    Runtime::setPlatform(&platform);

    QQmlApplicationEngine engine;
    if (!AppShell::loadScene(engine))
        return 1;
    const int rc = QGuiApplication::exec();
    sound.stopAll();
    return rc;
}
