#include "AppShell.h"

#include "AirProjectPhone.h"
#include "screens/ScreenshotTour.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "ui/Navigator.h"
#include "ui/ScrollKeys.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <QQuickItem>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include <QTimer>

#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlApplicationEngine>
#include <QScreen>

AppShell* AppShell::instance()
{
    static AppShell* shell = new AppShell;
    return shell;
}

AppShell* AppShell::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

int AppShell::layoutWidth() const
{
    const IPlatform* p = Runtime::platform();
    const double dpi = p->screenDpi() > 0 ? p->screenDpi() : 240;
    const int w = p->screenResolutionX() > 0 ? p->screenResolutionX() : 480;
    return qRound(w * 240.0 / dpi);
}

int AppShell::layoutHeight() const
{
    const IPlatform* p = Runtime::platform();
    const double dpi = p->screenDpi() > 0 ? p->screenDpi() : 240;
    const int h = p->screenResolutionY() > 0 ? p->screenResolutionY() : 800;
    return qRound(h * 240.0 / dpi);
}

double AppShell::fitScale() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    const QSize avail = screen->availableSize();
    const double s = qMin(0.9 * avail.width() / layoutWidth(), 0.9 * avail.height() / layoutHeight());
    return qMin(1.0, s);
}

double AppShell::viewScale() const
{
    return double(windowWidth()) / layoutWidth();
}

int AppShell::windowWidth() const
{
    return qRound(layoutWidth() * fitScale());
}

int AppShell::windowHeight() const
{
    return qRound(layoutHeight() * fitScale());
}

namespace {

// On the desktop, keys of the window stand for the device's hardware keys.
class HardwareKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !qobject_cast<QQuickWindow*>(watched))
            return false;
        const auto* ke = static_cast<QKeyEvent*>(event);
        std::optional<IPlatform::Key> key;
        switch (ke->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Back:
            key = IPlatform::Key::Back;
            break;
        case Qt::Key_Menu:
            key = IPlatform::Key::Menu;
            break;
        case Qt::Key_Search:
            key = IPlatform::Key::Search;
            break;
        default:
            return false;
        }
        if (IPlatform* p = Runtime::platform())
            p->deliverKey(*key);
        return true;
    }
};

} // namespace

void AppShell::addModuleImportPath(QQmlEngine& engine)
{
    // Qt 6.4 does not look for modules under the resource prefix by itself,
    // so the module's own QML types would be unknown outside its top folder.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

namespace {

// Builds the stage once the splash's first frame is on screen, or after a
// while when no frame comes (a window that is never exposed still starts).
void buildStageAfterFirstFrame(QQuickWindow* window, std::function<void()> beforeStage)
{
    auto built = std::make_shared<bool>(false);
    auto swapped = std::make_shared<QMetaObject::Connection>();
    auto build = [window, built, swapped, beforeStage = std::move(beforeStage)] {
        if (std::exchange(*built, true))
            return;
        QObject::disconnect(*swapped);
        if (beforeStage)
            beforeStage();
        QMetaObject::invokeMethod(window, "buildStage");
    };
    // frameSwapped comes from the render thread where there is one; the
    // stage is built on the window's thread, a turn after the frame.
    *swapped = QObject::connect(window, &QQuickWindow::frameSwapped, window, build, Qt::QueuedConnection);
    QTimer::singleShot(1000, window, build);
}

// Under QUVERA_STAGE_REPORT the developer's tests read, from standard output,
// what each frame draws: the window, the stage (in window pixels and in
// units), the splash, the live screen and its action bar; a line whenever one
// of them changes. The window's own colour is then magenta, so a screenshot
// shows any part of it that neither the splash nor the stage covers.
void reportStage(QQuickWindow* window)
{
    window->setColor(QColor(255, 0, 255));
    auto last = std::make_shared<QString>();
    const WId id = window->winId();
    // Read while the frame's items are handed to the renderer, so the line is what it draws.
    QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [window, last, id] {
        const auto* stage = window->findChild<QQuickItem*>(QStringLiteral("stage"));
        const auto* splash = window->findChild<QQuickItem*>(QStringLiteral("splash"));
        const auto* screen = qobject_cast<QQuickItem*>(Navigator::instance()->liveScreen());
        const QRectF drawn = stage ? stage->mapRectToScene(QRectF(0, 0, stage->width(), stage->height())) : QRectF();
        const QRectF cover = splash && splash->isVisible()
            ? splash->mapRectToScene(QRectF(0, 0, splash->width(), splash->height()))
            : QRectF();
        double bar = 0;
        if (auto* item = screen ? screen->findChild<QQuickItem*>(QStringLiteral("actionBar")) : nullptr;
            item && item->isVisible())
            bar = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).height();
        const QString line = QStringLiteral("quvera-stage window %1x%2 stage %3,%4 %5x%6 units %7x%8 scale %9 "
                                            "splash %10,%11 %12x%13 screen %14 bar %15 id %16")
                                 .arg(window->width()).arg(window->height())
                                 .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                                 .arg(stage ? stage->width() : 0).arg(stage ? stage->height() : 0)
                                 .arg(stage ? stage->scale() : 0)
                                 .arg(cover.x()).arg(cover.y()).arg(cover.width()).arg(cover.height())
                                 .arg(screen && !screen->objectName().isEmpty() ? screen->objectName() : QStringLiteral("-"))
                                 .arg(bar)
                                 .arg(id);
        if (line == *last)
            return;
        *last = line;
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    }, Qt::DirectConnection);
}

} // namespace

bool AppShell::loadScene(QQmlApplicationEngine& engine, std::function<void()> beforeStage)
{
    // The scene graph's atlas of small pictures (the icons) would be made
    // 1024 pixels square for a phone's window, 4 MiB for a few dozen icons;
    // a quarter of it holds them all. Read when the window first draws.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "512");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }
    AirProjectPhone* app = AirProjectPhone::create(&engine, &engine);
    app->partAdded(QStringLiteral("navigator"), nullptr);
    Navigator* navigator = Navigator::instance();
    navigator->reset();
    navigator->attachPlatform(Runtime::platform());
    addModuleImportPath(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quvera/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return false;
    if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first())) {
        window->installEventFilter(new HardwareKeyFilter(window));
        ScrollKeys::install(window);
        if (qEnvironmentVariableIsSet("QUVERA_STAGE_REPORT"))
            reportStage(window);
        // Nothing at all unless the developer switched the tour on.
        ScreenshotTour::begin(window, app->firstView().endsWith(QLatin1String("Tablet")) ? UiKind::Tablet : UiKind::Phone);
        buildStageAfterFirstFrame(window, std::move(beforeStage));
    }
    return true;
}
