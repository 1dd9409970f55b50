/*
 * Puts fakes and temporary folders behind Runtime for one test and loads the application's scene
 * on top of them. Runtime is given the addresses of TestRuntime's members, so the TestRuntime has
 * to be made before the code under test and outlive it. The waiting helpers run the real event
 * loop and leave the virtual clock alone.
 */
#include "TestSupport.h"

#include "AppShell.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

TestRuntime::TestRuntime()
{
    dirs.applicationDir = root.filePath(QStringLiteral("app"));
    dirs.storageDir = root.filePath(QStringLiteral("storage"));
    dirs.dataDir = root.filePath(QStringLiteral("data"));
    dirs.documentsDir = root.filePath(QStringLiteral("documents"));
    for (const QString& d : {dirs.applicationDir, dirs.storageDir, dirs.dataDir, dirs.documentsDir})
        QDir().mkpath(d);
    Runtime::setDirectories(dirs);
    Runtime::setScheduler(&scheduler);
    Runtime::setSound(&sound);
    Runtime::setPlatform(&platform);
}

// The members are destroyed after this body, so Runtime lets go of them first.
TestRuntime::~TestRuntime()
{
    Runtime::setScheduler(nullptr);
    Runtime::setSound(nullptr);
    Runtime::setPlatform(nullptr);
    Runtime::setDirectories({});
}

QString TestRuntime::storePath() const
{
    return QDir(dirs.dataDir).filePath(QStringLiteral("quveraSettings.sqlite"));
}

bool actAsDevice(FakePlatform& platform, const QString& profile)
{
    // An unknown name is refused before anything is written to the fake; an empty one passes.
    if (!profile.isEmpty() && !DeviceProfile::names().contains(profile))
        return false;
    // The application's own platform answers, so the two cannot differ.
    const DesktopPlatform desktop(platform.appId, profile);
    platform.resX = desktop.screenResolutionX();
    platform.resY = desktop.screenResolutionY();
    platform.dpi = desktop.screenDpi();
    platform.os = desktop.osName();
    platform.runtime = desktop.runtimeVersion();
    return true;
}

QSize applicationWindow(bool landscape)
{
    const QSize first(AppShell::instance()->windowWidth(), AppShell::instance()->windowHeight());
    // 1280 by 800 asked for as portrait becomes 800 by 1280. A square counts as portrait, and
    // turning it changes nothing.
    return (first.width() > first.height()) == landscape ? first : first.transposed();
}

QSize applicationWindow(const QString& profile, bool landscape)
{
    // The device is a local object, so the former platform must be back in place before the
    // function returns.
    IPlatform* before = Runtime::platform();
    FakePlatform device;
    (void)actAsDevice(device, profile);
    Runtime::setPlatform(&device);
    const QSize window = applicationWindow(landscape);
    Runtime::setPlatform(before);
    return window;
}

QString sourceDir()
{
    // The environment wins; the path compiled in serves a test started by hand.
    return qEnvironmentVariable("QUVERA_SOURCE_DIR", QStringLiteral(QUVERA_TEST_SOURCE_DIR));
}

QString buildDir()
{
    return qEnvironmentVariable("QUVERA_BUILD_DIR", QStringLiteral(QUVERA_TEST_BUILD_DIR));
}

QQuickItem* loadSceneFirstView(QQmlApplicationEngine& engine)
{
    if (!AppShell::loadScene(engine))
        return nullptr;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return nullptr;
    // The stage is built after the splash's first frame.
    const auto findNavigator = [window] { return window->findChild<QQuickItem*>(QStringLiteral("navigator")); };
    if (!QTest::qWaitFor([&] { return findNavigator() != nullptr; }, 5000))
        return nullptr;
    QQuickItem* navigator = findNavigator();
    const auto first = [navigator] { return navigator->property("currentItem").value<QQuickItem*>(); };
    if (!QTest::qWaitFor([&] { return first() != nullptr; }, 5000))
        return nullptr;
    return first();
}

bool waitForFrames(QQuickWindow* window, int frames, int timeoutMs)
{
    for (int i = 0; i < frames; ++i) {
        // A new receiver for each frame drops signals still queued from the one before. The
        // timeout also applies to each frame: 3 frames at 1000 ms may take 3 seconds.
        QObject counter;
        bool drawn = false;
        QObject::connect(window, &QQuickWindow::frameSwapped, &counter, [&drawn] { drawn = true; },
                         Qt::QueuedConnection);
        // An idle window draws nothing unless asked.
        window->update();
        if (!QTest::qWaitFor([&drawn] { return drawn; }, timeoutMs))
            return false;
    }
    return true;
}
