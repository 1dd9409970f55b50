#include "AppShell.h"

#include "AirProjectPhone.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"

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

int AppShell::windowWidth() const
{
    return qRound(layoutWidth() * fitScale());
}

int AppShell::windowHeight() const
{
    return qRound(layoutHeight() * fitScale());
}

bool AppShell::loadScene(QQmlApplicationEngine& engine)
{
    AirProjectPhone* app = AirProjectPhone::create(&engine, &engine);
    app->partAdded(QStringLiteral("navigator"), nullptr);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quvera/Main.qml")));
    return !engine.rootObjects().isEmpty();
}
