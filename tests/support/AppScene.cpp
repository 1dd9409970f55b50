/*
 * Runs the application inside a test, with its directories, scheduler, sound and device installed
 * in Runtime by the constructor. start() must succeed before the helpers can find or tap anything,
 * and stop() takes the scene down again. The helpers look up items in the visual tree and send
 * mouse clicks to the window, waiting in the event loop where the scene needs time to settle.
 */
#include "AppScene.h"

#include "AppShell.h"
#include "TestSupport.h"
#include "ui/Navigator.h"
#include "ui/Screenshot.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>

AppScene::AppScene(const QString& device, const QString& dataDir)
{
    // An unknown name keeps the fake's own small phone.
    (void)actAsDevice(m_platform, device);
    m_dirs.applicationDir = QDir(buildDir()).filePath(QStringLiteral("course"));
    // A given dataDir lies outside the temporary root, so it outlives this object and a second
    // scene can start from the same store.
    m_dirs.dataDir = dataDir.isEmpty() ? m_root.filePath(QStringLiteral("data")) : dataDir;
    m_dirs.storageDir = m_root.filePath(QStringLiteral("storage"));
    m_dirs.documentsDir = m_root.filePath(QStringLiteral("documents"));
    for (const QString& d : {m_dirs.dataDir, m_dirs.storageDir, m_dirs.documentsDir})
        QDir().mkpath(d);
    Runtime::setDirectories(m_dirs);
    Runtime::setScheduler(&m_scheduler);
    Runtime::setSound(&m_sound);
    Runtime::setPlatform(&m_platform);
}

AppScene::~AppScene()
{
    // The application goes first, while the scheduler, sound and platform it uses are still
    // installed.
    stop();
    Runtime::setScheduler(nullptr);
    Runtime::setSound(nullptr);
    Runtime::setPlatform(nullptr);
    Runtime::setDirectories({});
}

bool AppScene::start()
{
    m_app = std::make_unique<AirProjectPhone>(nullptr);
    // Made current before the scene loads, so that code run during loading already finds it.
    AirProjectPhone::setCurrent(m_app.get());
    m_engine = std::make_unique<QQmlApplicationEngine>();
    QQuickItem* first = loadSceneFirstView(*m_engine);
    if (!first)
        return false;
    m_window = first->window();
    if (!QTest::qWaitForWindowExposed(m_window))
        return false;
    // Past the splash screen.
    return QTest::qWaitFor([this] { return !m_app->splashVisible(); }, 8000);
}

void AppScene::stop()
{
    m_sound.stopAll();
    // The engine goes before the application object, so no scene object outlives what it may refer
    // to. The window goes with the scene, hence the pointer is cleared.
    m_engine.reset();
    m_window = nullptr;
    AirProjectPhone::setCurrent(nullptr);
    m_app.reset();
}

QQuickItem* AppScene::liveScreen() const
{
    return qobject_cast<QQuickItem*>(Navigator::instance()->liveScreen());
}

QString AppScene::liveScreenName() const
{
    QQuickItem* s = liveScreen();
    return s ? s->objectName() : QString();
}

bool AppScene::waitForScreen(const QString& screen, int timeoutMs) const
{
    // The name alone is not enough: the screen may already be live while the navigator is still
    // busy with the transition.
    return QTest::qWaitFor([&] { return liveScreenName() == screen && !Navigator::instance()->busy(); },
                           timeoutMs);
}

QQuickItem* AppScene::find(const QString& objectName) const
{
    // By the item tree: list delegates are items of their list, not QObject children.
    std::function<QQuickItem*(QQuickItem*)> visibleIn = [&](QQuickItem* root) -> QQuickItem* {
        // A hidden item ends the search of its whole branch, so a match is always visible. The
        // null check also covers having no live screen.
        if (!root || !root->isVisible())
            return nullptr;
        if (root->objectName() == objectName)
            return root;
        for (QQuickItem* child : root->childItems())
            if (QQuickItem* found = visibleIn(child))
                return found;
        return nullptr;
    };
    if (QQuickItem* item = visibleIn(liveScreen()))
        return item;
    // Pop-ups live on the window's overlay.
    return m_window ? visibleIn(m_window->contentItem()) : nullptr;
}

void AppScene::scrollIntoView(QQuickItem* item) const
{
    for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        // The position relative to the viewport, not to the content: negative means above the
        // visible part.
        const qreal top = item->mapToItem(p, QPointF(0, 0)).y();
        const qreal bottom = top + item->height();
        const qreal contentY = p->property("contentY").toReal();
        const qreal maxY = qMax<qreal>(0, p->property("contentHeight").toReal() - p->height());
        qreal y = contentY;
        if (top < 0)
            y = contentY + top;
        else if (bottom > p->height())
            y = contentY + bottom - p->height();
        // In a list 400 high at contentY 100, an item from 450 to 500 gives 100 + 500 - 400 = 200,
        // which puts it at the lower edge. The bounds keep the list from being pushed past its
        // ends.
        p->setProperty("contentY", qBound<qreal>(0, y, maxY));
        QTest::qWait(30);
        // Only the nearest flickable around the item is moved; outer ones stay as they are.
        return;
    }
}

bool AppScene::tap(QQuickItem* item) const
{
    if (!item || !m_window || !item->isVisible() || !item->isEnabled())
        return false;
    scrollIntoView(item);
    // Taken after scrolling, since that moves the item. A centre still outside the window is
    // refused below.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (!QRectF(QPointF(0, 0), QSizeF(m_window->size())).contains(centre))
        return false;
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    // True means the click was sent, not that the control acted on it.
    return true;
}

bool AppScene::tap(const QString& objectName) const
{
    return tap(find(objectName));
}

bool AppScene::resize(int width, int height) const
{
    if (!m_window)
        return false;
    m_window->resize(width, height);
    const bool reached = QTest::qWaitFor([&] { return m_window->width() == width && m_window->height() == height; }, 2000);
    // Time for the scene to lay itself out after the window has its size.
    QTest::qWait(50);
    return reached;
}

void AppScene::shoot(const QString& name) const
{
    QDir().mkpath(QStringLiteral("/tmp/quvera-shots"));
    // Without a window the image is null and savePng writes nothing. A name used again replaces
    // the earlier picture.
    Screenshot::savePng(Screenshot::grab(m_window), QStringLiteral("/tmp/quvera-shots/%1.png").arg(name));
}
