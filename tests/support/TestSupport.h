#pragma once

#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/Scheduler.h"
#include "platform/Sound.h"

#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// Fresh fakes for every seam, in temporary folders; restores nothing on exit
// because each test process installs its own.
struct TestRuntime {
    TestRuntime();
    ~TestRuntime();

    QTemporaryDir root;
    VirtualScheduler scheduler;
    FakeSound sound;
    FakePlatform platform;
    Directories dirs;

    QString storePath() const;
};

// Gives the fake the screen and system facts the desktop application has
// with `--device profile`, or without it (an empty name) the desktop's own
// screen; false for a name that is no profile.
bool actAsDevice(FakePlatform& platform, const QString& profile);

// The window the application opens on the installed platform, in that
// orientation: the other one is the same window turned, at the same scale, as
// a device turning swaps the stage's sides.
QSize applicationWindow(bool landscape);
// The same for a device profile ("" the desktop's own screen), from anywhere.
QSize applicationWindow(const QString& profile, bool landscape);

class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

// Asks the window for `frames` more frames and waits until they are on
// screen; false when one does not come in time. The frames are counted on
// this thread: a spy on the render thread's signal could be called there
// after it was gone.
bool waitForFrames(QQuickWindow* window, int frames, int timeoutMs);

// Loads the application's scene and waits for the navigator's first view;
// nullptr when the scene or its first view does not appear.
QQuickItem* loadSceneFirstView(QQmlApplicationEngine& engine);

// The source tree and the build tree, from CTest's environment.
QString sourceDir();
QString buildDir();
