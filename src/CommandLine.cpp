/*
 * Turns the argument list into a CommandLine value that says run, show help or stop with a
 * message. parse() drives the work: it reads one option after another, tests each value as it goes
 * and returns at the first problem, so the fields not reached yet keep their defaults.
 * folderProblem() and displayProblem() share one convention, an empty string for success and a
 * ready sentence otherwise. displayProblem() is not part of parse(); it judges only the strings
 * passed to it.
 */
#include "CommandLine.h"

#include "models/CourseCheck.h"
#include "platform/AssetCipher.h"
#include "platform/Platform.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdlib.h>
#include <unistd.h>

namespace {

// One line per option, never wrapped, under the program's own name.
QString helpText(const QString& program, const QList<QCommandLineOption>& options)
{
    // Two passes: the widest left column must be known before the first line can be padded.
    QList<std::pair<QString, QString>> lines;
    qsizetype width = 0;
    for (const QCommandLineOption& o : options) {
        QStringList names;
        for (const QString& n : o.names())
            names << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
        QString left = names.join(QStringLiteral(", "));
        if (!o.valueName().isEmpty())
            left += QStringLiteral(" <%1>").arg(o.valueName());
        // The longest entry sets the column: --screenshot-tour with its value name takes 23
        // characters, so the 10 of "-h, --help" are padded with 13 spaces.
        width = qMax(width, left.size());
        lines.append({left, o.description()});
    }
    QString text = QStringLiteral("Usage: %1 [options]\nQuvera, a picture-and-audio language course.\n\nOptions:\n")
                       .arg(program);
    for (const auto& [left, description] : lines)
        text += QStringLiteral("  %1  %2\n").arg(left.leftJustified(width), description);
    return text;
}

} // namespace

bool CommandLine::holdsAssetTree(const QString& dir)
{
    // False for a missing path and also for a plain file of that name.
    return QFileInfo(QDir(dir).filePath(QStringLiteral("assets/content"))).isDir();
}

QString CommandLine::folderProblem(const QString& what, const QString& dir)
{
    const QFileInfo info(dir);
    // A missing folder passes this test and is made below; only an existing entry of another kind
    // is refused here.
    if (info.exists() && !info.isDir())
        return QStringLiteral("The %1 '%2' is a file, not a folder.").arg(what, dir);
    std::error_code ec;
    // Makes missing parents too. A folder that is already there is no error, so ec decides and not
    // the return value.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(dir).toStdString()), ec);
    if (ec)
        return QStringLiteral("The %1 '%2' cannot be made: %3.")
            .arg(what, dir, QString::fromLocal8Bit(ec.message().c_str()));
    // Permission bits do not tell (root writes anyway, a read-only mount refuses
    // everyone): only a file really made there does.
    QByteArray probe = QFile::encodeName(QDir(dir).filePath(QStringLiteral(".quvera-probe-XXXXXX")));
    // mkstemp replaces the six X in place, so probe must be a writable buffer; afterwards it holds
    // the real name that unlink needs.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return QStringLiteral("The %1 '%2' cannot be written: %3.")
            .arg(what, dir, QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
    ::unlink(probe.constData());
    return {};
}

QString CommandLine::displayProblem(const QString& qpaPlatform, const QString& display, const QString& waylandDisplay)
{
    QStringList platforms = qpaPlatform.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (platforms.isEmpty())
        platforms = {QStringLiteral("xcb"), QStringLiteral("wayland")};
    for (const QString& p : platforms) {
        // Arguments after a colon do not count: "xcb:something" is judged as xcb.
        const QString name = p.section(QLatin1Char(':'), 0, 0).trimmed();
        const bool xcb = name == QLatin1String("xcb");
        const bool wayland = name.startsWith(QLatin1String("wayland"));
        // One usable entry is enough. With no platform named and only waylandDisplay set, xcb
        // fails, wayland passes and the result is empty; with "wayland" named and only display
        // set, the message is returned.
        if ((xcb && !display.isEmpty()) || (wayland && !waylandDisplay.isEmpty()) || (!xcb && !wayland))
            return {};
    }
    return QStringLiteral("A display is needed to show the window: set DISPLAY (or run it under xvfb-run), "
                          "or set QT_QPA_PLATFORM=offscreen to run without one.");
}

CommandLine CommandLine::parse(const QStringList& arguments, const QString& defaultAssets, const QString& defaultAppId)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption device(QStringLiteral("device"),
                                    QStringLiteral("Act as this device: %1.").arg(DeviceProfile::names().join(", ")),
                                    QStringLiteral("profile"));
    const QCommandLineOption assets(QStringLiteral("assets"),
                                    QStringLiteral("Folder of the packed course (it holds assets/); by default the "
                                                   "course the build packed."),
                                    QStringLiteral("dir"), defaultAssets);
    const QCommandLineOption appId(QStringLiteral("app-id"),
                                   QStringLiteral("Application identifier of the course (default %1).").arg(defaultAppId),
                                   QStringLiteral("id"), defaultAppId);
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Folder of the settings store (made when missing)."),
                                     QStringLiteral("dir"));
    const QCommandLineOption tour(QStringLiteral("screenshot-tour"),
                                  QStringLiteral("Developer mode: walk every screen in every language pair and save a "
                                                 "picture of each into this folder."),
                                  QStringLiteral("dir"));
    const QList<QCommandLineOption> options{help, device, assets, appId, dataDir, tour};
    parser.addOptions(options);

    CommandLine c;
    // A mistake in the command line points to the help; a folder or course
    // that cannot serve is one line of its own.
    const auto refuse = [&c](const QString& what) {
        // c is captured by reference and returned as a copy, so the result also carries the fields
        // read before the mistake.
        c.outcome = Outcome::Error;
        c.message = what;
        return c;
    };
    const auto fail = [&refuse](const QString& what) { return refuse(what + QStringLiteral("\nTry --help.")); };
    // parse() reports a mistake through its return value, where process() would end the program
    // itself.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    // Stands after the parse and before the other checks: --help beside an unknown option is an
    // error, but beside a wrong folder it still shows the help.
    if (parser.isSet(help)) {
        c.outcome = Outcome::Help;
        const QString program = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
        c.message = helpText(program.isEmpty() ? QStringLiteral("quvera") : program, options);
        return c;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first()));
    // Empty when the option is absent, since it has no default; only a name really given is
    // compared with the known ones.
    c.device = parser.value(device);
    if (parser.isSet(device) && !DeviceProfile::names().contains(c.device))
        return fail(QStringLiteral("Unknown device '%1'; choose one of: %2.")
                        .arg(c.device, DeviceProfile::names().join(QStringLiteral(", "))));
    c.assetsDir = parser.value(assets);
    // The default folder goes through the same checks as a given one.
    if (!QFileInfo(c.assetsDir).isDir())
        return fail(QStringLiteral("The course folder '%1' does not exist.").arg(c.assetsDir));
    if (!holdsAssetTree(c.assetsDir))
        return fail(QStringLiteral("The folder '%1' holds no packed course (no assets/content in it).").arg(c.assetsDir));
    c.appId = parser.value(appId);
    if (const QString why = CourseCheck::problem(c.assetsDir, c.appId, AssetCipher::buildKeyText()); !why.isEmpty())
        return refuse(why);
    c.dataDir = parser.value(dataDir);
    if (parser.isSet(dataDir)) {
        // An option can be given with an empty value. When it is absent the field is empty as
        // well, and no folder is made.
        if (c.dataDir.isEmpty())
            return fail(QStringLiteral("--data-dir needs a folder."));
        // The check makes the folder, which stays even when the tour folder is refused afterwards.
        if (const QString why = folderProblem(QStringLiteral("data folder"), c.dataDir); !why.isEmpty())
            return refuse(why);
    }
    if (parser.isSet(tour)) {
        c.documentsDir = parser.value(tour);
        if (c.documentsDir.isEmpty())
            return fail(QStringLiteral("--screenshot-tour needs a folder."));
        if (const QString why = folderProblem(QStringLiteral("screenshot folder"), c.documentsDir); !why.isEmpty())
            return refuse(why);
        // Set last, so it is true only together with a documentsDir that took a probe file.
        c.screenshotTour = true;
    }
    return c;
}
