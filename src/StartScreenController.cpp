/*
 * Runs what a phone or tablet start screen does when it is activated, and handles the phone
 * screen's menu and swipe. An activation connects the event listener, then runs the start-up if no
 * languages list is loaded yet; otherwise a tablet shows its canvas at once. Start-up ends in
 * applicationInit(), and a "showMobileScreen" event from the screen's own ApplicationManagement
 * leads to onShowMobileScreen(), which makes the screen visible and emits shown().
 */
#include "StartScreenController.h"

#include "PhoneNavigation.h"
#include "Settings.h"
#include "models/ApplicationManagement.h"
#include "models/ContentLoader.h"
#include "platform/Contain.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "ui/Navigator.h"

#include <QPointer>

StartScreenController::StartScreenController(Kind kind, QObject* parent)
    : QObject(parent), m_kind(kind), m_applMngt(new ApplicationManagement(this))
{
    connect(Settings::instance(), &Settings::screenOnChanged, this, &StartScreenController::screenOnChanged);
}

StartScreenController::~StartScreenController() = default;

StartScreenLogic::StartScreenLogic(QObject* parent) : StartScreenController(Kind::Phone, parent) {}

void StartScreenLogic::go(const QString& screen)
{
    emit navigationRequested(screen, Navigator::defaultFade);
    PhoneNavigation::push(this, screen, Navigator::defaultFade);
}

void StartScreenLogic::openMainMenu()
{
    go(QStringLiteral("quizSelectorPhone"));
}

void StartScreenLogic::menuChosen(const QString& subKey)
{
    const QString target = PhoneNavigation::menuTarget(subKey, false);
    if (target == QLatin1String("exit"))
        PhoneNavigation::exitApplication();
    else if (!target.isEmpty())
        go(target);
}

void StartScreenLogic::swiped(int offsetX)
{
    if (!Settings::isBB() && offsetX == 1)
        openMainMenu();
}

StartScreenTabletLogic::StartScreenTabletLogic(QObject* parent) : StartScreenController(Kind::Tablet, parent) {}

bool StartScreenController::screenOn() const
{
    return Settings::screenOn();
}

void StartScreenController::setCanvasWidth(double width)
{
    // m_canvasWidth starts as NaN, which equals nothing, so the first width is always stored and
    // announced, even 0.
    if (width == m_canvasWidth)
        return;
    m_canvasWidth = width;
    emit canvasWidthChanged();
}

void StartScreenController::setStartCanvasVisible(bool visible)
{
    if (visible == m_startCanvasVisible)
        return;
    m_startCanvasVisible = visible;
    emit startCanvasVisibleChanged();
}

void StartScreenController::activate()
{
    quvera::contain([this] { runActivation(); });
}

void StartScreenController::runActivation()
{
    // Connected before start-up, so an event sent while applicationInit() is still running is not
    // lost.
    listenForShowMobileScreen();
    emit iconFadeIn();
    if (m_kind == Kind::Phone)
        Settings::setCanvasWidth(m_canvasWidth);
    else
        listenForKeys();

    if (!ContentLoader::languagesListA()) {
        startUp();
    } else if (m_kind == Kind::Tablet) {
        // A tablet start screen made after start-up never hears
        // "showMobileScreen", yet every tablet screen returns to it.
        setStartCanvasVisible(true);
    }
}

void StartScreenController::startUp()
{
    if (m_kind == Kind::Phone)
        listenForKeys();
    m_applMngt->checkPlayerType();
    // Both iOS values are in Settings before the saved settings are checked and before
    // applicationInit() runs.
    if (Runtime::platform()->runtimeVersion().startsWith(QLatin1String("IOS"))) {
        Settings::setIsIOS(true);
        if (m_kind == Kind::Phone)
            Settings::setFontSizeMultiplier(1.4);
    }
    Settings::checkForSavedSettings();
    m_applMngt->applicationInit();
}

void StartScreenController::listenForShowMobileScreen()
{
    // Each activation comes through here. A second connection of the lambda would make one event
    // emit shown() twice.
    if (m_listeningForShow)
        return;
    m_listeningForShow = true;
    connect(m_applMngt, &EventDispatcher::namedEvent, this, [this](const QString& type) {
        if (type == QLatin1String("showMobileScreen"))
            onShowMobileScreen();
    });
}

void StartScreenController::listenForKeys()
{
    // The stage listens from then on, for the rest of the run, whatever screen
    // covers this one: one listener per platform object.
    static QPointer<IPlatform> listening;
    IPlatform* platform = Runtime::platform();
    // The QPointer turns null when the platform object is destroyed, so a new one gets its own
    // listener even at the same address. The connection's context is the platform, not this
    // controller, so it outlives the screen.
    if (!platform || listening == platform)
        return;
    listening = platform;
    // BACK would leave the lesson list for the screen below or the system.
    connect(platform, &IPlatform::hardwareKey, platform, [](IPlatform::Key key, bool* swallow) {
        if (swallow && (key == IPlatform::Key::Back || key == IPlatform::Key::Search))
            *swallow = true;
    });
}

void StartScreenController::onShowMobileScreen()
{
    // The phone's flag lives in Settings, where screenOn() reads it for every controller; the
    // tablet's canvas flag belongs to this controller alone.
    if (m_kind == Kind::Phone)
        Settings::setScreenOn(true);
    else
        setStartCanvasVisible(true);
    emit shown();
}
