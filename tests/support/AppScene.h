#pragma once

#include "AirProjectPhone.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/Scheduler.h"
#include "platform/Sound.h"

#include <QPointF>
#include <QQmlApplicationEngine>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QQuickItem;
class QQuickWindow;

// The whole application on the demo course the build packed: real timers,
// real sound (into the test sound server), the real scene; the device is a
// stand-in of the named profile and the store starts empty unless kept.
// Driven as a learner would, by pointer events on the controls.
class AppScene
{
public:
    explicit AppScene(const QString& device, const QString& dataDir = {});
    ~AppScene();

    // Loads the scene and waits past the splash screen.
    bool start();
    // Ends the scene, as the learner leaving the application would.
    void stop();

    QQuickWindow* window() const { return m_window; }
    QQuickItem* liveScreen() const;
    QString liveScreenName() const;
    // Waits until `screen` is live and its transition has ended.
    bool waitForScreen(const QString& screen, int timeoutMs = 10000) const;
    // A visible item of the live screen (or of the whole window) by name.
    QQuickItem* find(const QString& objectName) const;
    // Scrolls the list or page holding the item until the item shows.
    void scrollIntoView(QQuickItem* item) const;
    // Clicks the middle of a visible, enabled item (scrolled into view first);
    // false when it is not there.
    bool tap(QQuickItem* item) const;
    bool tap(const QString& objectName) const;
    // Resizes the window (the stage follows its aspect); false when the
    // window never reached the size.
    [[nodiscard]] bool resize(int width, int height) const;
    // A screenshot of the window into /tmp/quvera-shots/<name>.png.
    void shoot(const QString& name) const;

    FakePlatform& platform() { return m_platform; }
    QString dataDir() const { return m_dirs.dataDir; }

private:
    QTemporaryDir m_root;
    QtScheduler m_scheduler;
    QtSound m_sound;
    FakePlatform m_platform;
    Directories m_dirs;
    std::unique_ptr<AirProjectPhone> m_app;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow* m_window = nullptr;
};
