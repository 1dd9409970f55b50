/*
 * Turns the argument list into a CommandLine value: either the settings to start with, or an
 * outcome and a message for the caller to show. parse declares the options, then checks them in a
 * fixed order and returns at the first problem, so the fields after it keep their defaults. On
 * success outcome is left at its initial value. The disk is only looked at here; no folder is
 * created.
 */
#include "platform/CommandLine.h"

#include "platform/Platform.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

bool CommandLine::holdsAssetTree(const QString& dir)
{
    // The folder above assets is wanted: "course" passes when "course/assets/content" is a folder,
    // while "course/assets" itself fails.
    return QFileInfo(QDir(dir).filePath(QStringLiteral("assets/content"))).isDir();
}

CommandLine CommandLine::parse(const QStringList& arguments, const QString& defaultAssets, const QString& defaultAppId)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quvera, a picture-and-audio language course."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption device(QStringLiteral("device"),
                                    QStringLiteral("Act as this device: %1.").arg(DeviceProfile::names().join(", ")),
                                    QStringLiteral("profile"));
    const QCommandLineOption assets(QStringLiteral("assets"),
                                    QStringLiteral("Folder of the packed course (it holds assets/)."),
                                    QStringLiteral("dir"), defaultAssets);
    const QCommandLineOption appId(QStringLiteral("app-id"), QStringLiteral("Application identifier of the course."),
                                   QStringLiteral("id"), defaultAppId);
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("Folder of the settings store."),
                                     QStringLiteral("dir"));
    const QCommandLineOption tour(QStringLiteral("screenshot-tour"),
                                  QStringLiteral("Walk every screen in every language pair and save a picture of each "
                                                 "into this folder (a developer mode)."),
                                  QStringLiteral("dir"));
    parser.addOptions({help, device, assets, appId, dataDir, tour});

    CommandLine c;
    // Fills the result under construction and returns a copy of it, so that a check can fail in
    // one statement.
    const auto fail = [&c](const QString& what) {
        c.outcome = Outcome::Error;
        c.message = what + QStringLiteral("\nTry --help.");
        return c;
    };
    // parse, unlike QCommandLineParser::process, reports errors back instead of ending the
    // program. It skips the first argument as the program's name.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    // Comes ahead of the value checks, so help is shown even with a bad device or a missing course
    // folder. An unknown option still fails first.
    if (parser.isSet(help)) {
        c.outcome = Outcome::Help;
        c.message = parser.helpText();
        return c;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first()));
    c.device = parser.value(device);
    // Without the option the name stays empty, which DesktopPlatform takes as the real screen. The
    // isSet test lets that through, while an empty name given explicitly is refused.
    if (parser.isSet(device) && !DeviceProfile::names().contains(c.device))
        return fail(QStringLiteral("Unknown device '%1'; choose one of: %2.")
                        .arg(c.device, DeviceProfile::names().join(QStringLiteral(", "))));
    // value falls back to defaultAssets, so the default folder has to pass the same two checks as
    // a given one.
    c.assetsDir = parser.value(assets);
    if (!QFileInfo(c.assetsDir).isDir())
        return fail(QStringLiteral("The course folder '%1' does not exist.").arg(c.assetsDir));
    if (!holdsAssetTree(c.assetsDir))
        return fail(QStringLiteral("The folder '%1' holds no packed course (no assets/content in it).").arg(c.assetsDir));
    c.appId = parser.value(appId);
    c.dataDir = parser.value(dataDir);
    if (parser.isSet(tour)) {
        c.documentsDir = parser.value(tour);
        if (c.documentsDir.isEmpty())
            return fail(QStringLiteral("--screenshot-tour needs a folder."));
        const QFileInfo info(c.documentsDir);
        // A folder that does not exist yet is accepted; only an existing path of another kind is
        // refused.
        if (info.exists() && !info.isDir())
            return fail(QStringLiteral("'%1' is not a folder.").arg(c.documentsDir));
        // Set last, so the tour is on only with an accepted folder.
        c.screenshotTour = true;
    }
    return c;
}
