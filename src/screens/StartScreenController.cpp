/*
 * Activation runs inside quvera::contain: it first hooks up the "showMobileScreen" listener, then
 * runs the start-up if the languages list does not exist yet. The start-up ends in
 * applicationInit() on the screen's own ApplicationManagement, whose event comes back through the
 * listener and makes the screen visible. The phone shows itself through the shared Settings, the
 * tablet through a flag of its own. Both variants announce each navigation by signal and then hand
 * it to PhoneNavigation.
 */
#include "screens/StartScreenController.h"

#include "screens/PhoneNavigation.h"
#include "screens/QuizLauncher.h"
#include "Settings.h"
#include "models/ApplicationManagement.h"
#include "models/ContentLoader.h"
#include "platform/Contain.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "ui/Navigator.h"


StartScreenController::StartScreenController(Kind kind, QObject* parent)
    : QObject(parent), m_kind(kind), m_applMngt(new ApplicationManagement(this))
{
    // screenOn() reads Settings directly and keeps no copy here, so forwarding the change signal
    // is what keeps bindings to the property current.
    connect(Settings::instance(), &Settings::screenOnChanged, this, &StartScreenController::screenOnChanged);
}

StartScreenController::~StartScreenController() = default;

StartScreenLogic::StartScreenLogic(QObject* parent) : StartScreenController(Kind::Phone, parent) {}

void StartScreenLogic::go(const QString& screen)
{
    // The signal goes out before the push and the push result is not looked at, so listeners hear
    // of a request even if it is refused.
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

bool StartScreenLogic::keyDown(int key) const
{
    // Only the first view keeps BACK from the navigator; a later start screen
    // hands it on like any other screen.
    return ranStartUp() && (key == Qt::Key_Back || key == Qt::Key_Search);
}

void StartScreenLogic::swiped(int offsetX)
{
    // The offset must be exactly 1; 0, -1 or a larger value does nothing, and where isBB() holds
    // every swipe is ignored.
    if (!Settings::isBB() && offsetX == 1)
        openMainMenu();
}

StartScreenTabletLogic::StartScreenTabletLogic(QObject* parent) : StartScreenController(Kind::Tablet, parent)
{
    // The label is computed from both settings, so a change of either one must re-announce it.
    for (auto signal : {&Settings::haveGrammarChanged, &Settings::nativeISOChanged})
        connect(Settings::instance(), signal, this, &StartScreenTabletLogic::trainingLabelChanged);
    // activitiesEnabled() joins the tapped flag with the existence of the item list. This covers
    // the list's half; allowQuiz() announces the other.
    connect(ContentLists::instance(), &ContentLists::itemListAChanged, this,
            &StartScreenTabletLogic::activitiesEnabledChanged);
}

QString StartScreenTabletLogic::trainingLabel() const
{
    return LocalisationTable::trainingLabel(Settings::haveGrammar(), Settings::nativeISO());
}

bool StartScreenTabletLogic::activitiesEnabled() const
{
    return m_quizAllowed && ContentLoader::itemListA();
}

void StartScreenTabletLogic::allowQuiz()
{
    if (m_quizAllowed)
        return;
    // The flag is set before the signal, because a handler that reads activitiesEnabled() at once
    // must see the new value.
    m_quizAllowed = true;
    emit activitiesEnabledChanged();
}

void StartScreenTabletLogic::setLessonShown(bool shown)
{
    if (shown == m_lessonShown)
        return;
    m_lessonShown = shown;
    emit lessonShownChanged();
    // A highlighted lesson beside a disabled group that asks for a lesson
    // would contradict itself.
    if (shown)
        allowQuiz();
}

void StartScreenTabletLogic::go(const QString& screen, int fadeMs)
{
    emit navigationRequested(screen, fadeMs);
    PhoneNavigation::push(this, screen, fadeMs);
}

QString StartScreenTabletLogic::launchQuiz(const QString& kind)
{
    // Before the items exist a quiz would have nothing to ask.
    if (!ContentLoader::itemListA())
        return {};
    // Declared outside the lambda so that the name can be returned after the contained work. It
    // stays empty when prepareFor() yields no screen, and then nothing is pushed.
    QString screen;
    quvera::contain([&] {
        screen = QuizLauncher::prepareFor(this, kind, UiKind::Tablet);
        if (!screen.isEmpty())
            go(screen, Navigator::launchFade);
    });
    return screen;
}

void StartScreenTabletLogic::openAbout()
{
    go(QStringLiteral("aboutUsTablet"), Navigator::defaultFade);
}

void StartScreenTabletLogic::openSettings()
{
    go(QStringLiteral("settingsTablet"), Navigator::defaultFade);
}

void StartScreenTabletLogic::exitApplication()
{
    PhoneNavigation::exitApplication();
}

bool StartScreenTabletLogic::keyDown(int key)
{
    return key == Qt::Key_Back || key == Qt::Key_Search;
}

bool StartScreenController::screenOn() const
{
    return Settings::screenOn();
}

void StartScreenController::setCanvasWidth(double width)
{
    // The stored width starts as NaN, which equals nothing, so the first width set is always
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
    // The listener must be in place before startUp(), or an event sent during applicationInit()
    // would be missed.
    listenForShowMobileScreen();
    emit iconFadeIn();
    if (m_kind == Kind::Phone)
        Settings::setCanvasWidth(m_canvasWidth);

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
    // Set ahead of the remaining steps, so the phone's keyDown() already holds BACK and SEARCH
    // while they run.
    m_ranStartUp = true;
    m_applMngt->checkPlayerType();
    // These platform values are set before the saved settings are read and the application is
    // initialised, so both steps run with them in place.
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
    // Activation can happen many times on one object; a second connection would run
    // onShowMobileScreen() twice for each event.
    if (m_listeningForShow)
        return;
    m_listeningForShow = true;
    connect(m_applMngt, &EventDispatcher::namedEvent, this, [this](const QString& type) {
        if (type == QLatin1String("showMobileScreen"))
            onShowMobileScreen();
    });
}

void StartScreenController::onShowMobileScreen()
{
    if (m_kind == Kind::Phone)
        Settings::setScreenOn(true);
    else
        setStartCanvasVisible(true);
    emit shown();
}
