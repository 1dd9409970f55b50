#pragma once

#include <QString>
#include <QStringList>

// The desktop run's command line, checked before any window exists, so that
// --help and every mistake answer without a display.
struct CommandLine {
    enum class Outcome { Run, Help, Error };

    Outcome outcome = Outcome::Run;
    QString message; // the help text, or what is wrong
    QString device;
    QString assetsDir;
    QString appId;
    QString dataDir;
    // --screenshot-tour DIR: the developer's tour, its pictures in DIR.
    bool screenshotTour = false;
    QString documentsDir;

    static CommandLine parse(const QStringList& arguments, const QString& defaultAssets, const QString& defaultAppId);
    // The folder holds a packed course (its content folder).
    static bool holdsAssetTree(const QString& dir);
    // Makes the folder when it is missing and tries a file in it. Empty when
    // that works; otherwise one line naming the folder (as `what`) and why.
    static QString folderProblem(const QString& what, const QString& dir);
    // Empty when Qt has somewhere to draw: a display for xcb or wayland, or a
    // platform such as offscreen that needs none; otherwise how to give one.
    static QString displayProblem(const QString& qpaPlatform, const QString& display, const QString& waylandDisplay);
};
