/*
 * Chooses between the phone and tablet interface and sets the orientation policy to match. A
 * stored preference comes first, and the screen's physical size decides when there is none.
 * AppShell::loadScene() calls partAdded() before it loads the scene, so the first view is settled
 * by then; initStage() consults the same preference again for the orientation.
 */
#include "AirProjectPhone.h"

#include "Settings.h"
#include "settings/SettingsStore.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"

#include <QJSEngine>

namespace {
AirProjectPhone* g_current = nullptr;
}

// The font size is computed once, so the scaling factor must be set before construction. The cast
// cuts off fractions: a factor of 1.33 gives 53.
AirProjectPhone::AirProjectPhone(QObject* parent)
    : QObject(parent), m_firstView(QStringLiteral("startScreen")), m_myFontSize(int(40 * Settings::scalingFactiorUI()))
{
}

// Makes an instance only if setCurrent() has not supplied one. C++ ownership keeps the QML engine
// from deleting the object that g_current still points to.
AirProjectPhone* AirProjectPhone::create(QQmlEngine*, QJSEngine*)
{
    if (!g_current)
        g_current = new AirProjectPhone(nullptr);
    QJSEngine::setObjectOwnership(g_current, QJSEngine::CppOwnership);
    return g_current;
}

void AirProjectPhone::setCurrent(AirProjectPhone* app)
{
    g_current = app;
}

QUrl AirProjectPhone::firstViewUrl() const
{
    const QString folder = m_firstView == QLatin1String("startScreenTablet") ? QStringLiteral("tabletViews")
                                                                             : QStringLiteral("phoneViews");
    return QUrl(QStringLiteral("qrc:/qt/qml/Quvera/views/%1/%2.qml").arg(folder, m_firstView));
}

// A 480 dpi screen gives 2.0; an unknown density leaves layouts unscaled.
double AirProjectPhone::densityScale() const
{
    const double dpi = Runtime::platform()->screenDpi();
    return dpi > 0 ? dpi / applicationDPI() : 1.0;
}

// An absent entry or one that is not a string gives an empty text, which the callers take as no
// preference.
QString AirProjectPhone::storedOrientation()
{
    SettingsStore store;
    const std::optional<QVariant> entry = store.read(QStringLiteral("forceOrientation"));
    if (!entry || entry->typeId() != QMetaType::QString)
        return {};
    return entry->toString();
}

double AirProjectPhone::longSideInches() const
{
    const IPlatform* p = Runtime::platform();
    const double dpi = p->screenDpi();
    // Without a density the physical size is unknown.
    if (!(dpi > 0))
        return 0;
    // Taking the larger side makes the result independent of rotation: 1920 by 1200 at 240 dpi is
    // 8 inches.
    return qMax(p->screenResolutionX(), p->screenResolutionY()) / dpi;
}

bool AirProjectPhone::detectTablet() const
{
    if (Runtime::platform()->osName().left(3) == QLatin1String("Mac"))
        return false;
    // At 240 dpi, 1280 pixels are 5.33 inches and count as a tablet. An unknown size is 0 and so
    // falls to the phone.
    return longSideInches() >= 5.0;
}

bool AirProjectPhone::chooseTablet() const
{
    const QString stored = storedOrientation();
    if (stored == QLatin1String("tablet"))
        return true;
    if (stored == QLatin1String("phone"))
        return false;
    return detectTablet();
}

void AirProjectPhone::partAdded(const QString&, QObject*)
{
    const QString view = chooseTablet() ? QStringLiteral("startScreenTablet") : QStringLiteral("startScreen");
    if (view != m_firstView) {
        m_firstView = view;
        emit firstViewChanged();
    }
}

// Follows the order of chooseTablet(), but tells two phones apart: a stored "phone" may rotate, a
// detected one may not.
void AirProjectPhone::initStage()
{
    const QString stored = storedOrientation();
    if (stored == QLatin1String("tablet"))
        checkSmallTablet();
    else if (stored == QLatin1String("phone"))
        Runtime::platform()->setAutoOrients(true);
    else if (detectTablet())
        checkSmallTablet();
    else
        startOrientationPhone();
}

void AirProjectPhone::checkSmallTablet()
{
    IPlatform* p = Runtime::platform();
    p->setAutoOrients(true);
    // An unknown density gives no size: such a screen is not taken for a small one.
    const double inches = longSideInches();
    // The exact test for 0 works because longSideInches() returns a literal 0 for an unknown
    // density. A 6-inch screen counts as small and goes full screen.
    if (inches == 0 || inches >= 7.0) {
        Settings::setIsSmallTablet(false);
    } else {
        Settings::setIsSmallTablet(true);
        p->setFullScreen(true);
    }
}

void AirProjectPhone::startOrientationPhone()
{
    Runtime::platform()->setAutoOrients(false);
}

void AirProjectPhone::creationComplete()
{
    Settings::isDesktopWeb = false;
}

void AirProjectPhone::showSplash()
{
    // The flag changes before each signal, so bindings that read it again see the new value.
    m_splashVisible = true;
    emit splashVisibleChanged();
    m_splashTimer.startOnce(splashScreenMinimumDisplayTime(), [this] {
        m_splashVisible = false;
        emit splashVisibleChanged();
    });
}
