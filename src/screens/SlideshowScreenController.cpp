/*
 * Runs a slideshow screen on top of a Slideshow engine, turning engine events and user input into
 * signals, control states and navigation. init() loads the slides and opens the screen for input,
 * then continueHandler() starts the show. Two flags gate the handlers: m_active is set by init(),
 * and m_left, once set by leave(), is not cleared again, so late timers, events and taps do
 * nothing. The ways out named in Routes go through leaveFor(), which marks the screen as left only
 * if the navigator accepts the push. The phone and tablet classes differ only in their routes.
 */
#include "screens/SlideshowScreenController.h"

#include "Settings.h"
#include "screens/TrainingScreenText.h"
#include "models/ContentLoader.h"
#include "platform/Contain.h"
#include "platform/Runtime.h"
#include "platform/Scheduler.h"
#include "ui/Navigator.h"

#include <QGuiApplication>
#include <QStyleHints>

SlideshowScreenController::SlideshowScreenController(Routes routes, QObject* parent)
    : QObject(parent), m_routes(std::move(routes)), m_show(new Slideshow(this))
{
    // The slide shown depends on more than the index: a new slide list, script type or native
    // language also makes the view read slide() again.
    connect(m_show, &Slideshow::currentSlideChanged, this, &SlideshowScreenController::slideChanged);
    connect(Settings::instance(), &Settings::slideshowArrayChanged, this, &SlideshowScreenController::slideChanged);
    connect(Settings::instance(), &Settings::targetScriptTypeChanged, this, &SlideshowScreenController::slideChanged);
    connect(Settings::instance(), &Settings::nativeISOChanged, this, &SlideshowScreenController::slideChanged);
    connect(Settings::instance(), &Settings::isIOSChanged, this, &SlideshowScreenController::questionHeightChanged);
    connect(Settings::instance(), &Settings::nativeISOChanged, this, &SlideshowScreenController::titleChanged);
}

// The engine is a child of this object, and QObject deletes children after this body has run, so
// m_show can still be used here.
SlideshowScreenController::~SlideshowScreenController()
{
    // A screen dropped without a deactivation still leaves nothing running.
    if (!m_left)
        quvera::contain([this] { m_show->stopSlideshow(); });
}

QVariantMap SlideshowScreenController::slide() const
{
    const ItemList slides = Settings::slideshowArray();
    const int i = m_show->currentSlide();
    // A missing list or an index outside it yields a null item, and describe() is given that null
    // in place of a slide.
    const ContentItem* item = slides && i >= 0 && i < slides->size() ? &slides->at(i) : nullptr;
    return TrainingText::describe(item);
}

int SlideshowScreenController::slideCount() const
{
    const ItemList slides = Settings::slideshowArray();
    return slides ? int(slides->size()) : 0;
}

int SlideshowScreenController::questionHeight() const
{
    // The checks run in order and the last match wins: with both isBB and isQ10 set the height is
    // 100, and isBB undoes the 200 of isIOS.
    int h = 140;
    if (Settings::isIOS())
        h = 200;
    if (Settings::isBB())
        h = 140;
    if (Settings::isQ10())
        h = 100;
    return h;
}

QString SlideshowScreenController::title() const
{
    return Settings::localisedText(LocalisationTable::trainingRow, Settings::nativeISO());
}

void SlideshowScreenController::init()
{
    quvera::contain([this] {
        // A screen that has been left cannot be opened again; a new visit needs a new controller.
        if (m_left)
            return;
        m_active = true;
        m_show->slideshowContent();
        ContentLoader::setFilterCondition(QString::number(Settings::currentLesson()), QStringLiteral("1"));
        m_show->setCurrentSlide(0);
        // init() may run more than once. A second connection would deliver each engine event
        // twice, and so emit fadeIn twice per slide.
        if (!m_listening) {
            m_listening = true;
            connect(m_show, &EventDispatcher::namedEvent, this, &SlideshowScreenController::onEngineEvent);
        }
        // The slideshow moves on from its start: the pause control shows.
        showPauseButton();
        // Emitted in any case, so the view reads the slide afresh even if the index was 0 before.
        emit slideChanged();
    });
}

void SlideshowScreenController::continueHandler()
{
    quvera::contain([this] {
        // A start timer that outlives the visit starts nothing.
        if (!m_active || m_left)
            return;
        m_show->initSlideshow();
        emit canvasIn();
    });
}

// Engine events arrive by name. "nextSlide" asks the view to fade in, "slideshowComplete" leaves
// for the explorer, and other names are ignored. Events that come before init() or after leaving
// are dropped.
void SlideshowScreenController::onEngineEvent(const QString& type)
{
    if (!m_active || m_left)
        return;
    if (type == QLatin1String("nextSlide"))
        emit fadeIn();
    else if (type == QLatin1String("slideshowComplete"))
        goToExplorer();
}

// Switches the controls to the paused state; it does not pause the engine, which is left to the
// caller. pausedChanged is emitted only on a real change, but the loudspeaker is made visible on
// every call.
void SlideshowScreenController::showPlayButton()
{
    if (!m_paused) {
        m_paused = true;
        emit pausedChanged();
    }
    Settings::setLoudspeakerVisible(true);
}

void SlideshowScreenController::showPauseButton()
{
    if (m_paused) {
        m_paused = false;
        emit pausedChanged();
    }
    Settings::setLoudspeakerVisible(false);
}

// Pause and play share m_lastToggle, so the second tap of a double tap cannot undo the first by
// hitting the control that replaced it. A refused tap is not recorded: with an interval of 400 ms
// and an accepted tap at 1000, a tap at 1300 is refused and one at 1450 is accepted. A negative
// m_lastToggle switches the check off.
bool SlideshowScreenController::secondTapOfDouble()
{
    const qint64 now = Runtime::scheduler()->now();
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    if (m_lastToggle >= 0 && now - m_lastToggle < interval)
        return true;
    m_lastToggle = now;
    return false;
}

void SlideshowScreenController::ssPause()
{
    quvera::contain([this] {
        // The tap test stands last because it records the time: a tap ignored for being outside
        // the visit must not block the next one.
        if (!m_active || m_left || secondTapOfDouble())
            return;
        m_show->pauseSlideshow();
        showPlayButton();
    });
}

void SlideshowScreenController::ssPlay()
{
    quvera::contain([this] {
        if (!m_active || m_left || secondTapOfDouble())
            return;
        m_show->repeatAndStart();
        // repeatAndStart on the last slide has already left for the explorer.
        if (!m_left)
            showPauseButton();
    });
}

void SlideshowScreenController::onSwipe(int offsetX, int)
{
    quvera::contain([&] {
        // Swipes do nothing when isBB is set.
        if (Settings::isBB() || !m_active || m_left)
            return;
        // Only -1 (back) and 1 (forward) count; other offsets leave the show and its controls
        // alone. The controls change to paused before the engine moves, so whatever the move
        // triggers already sees that state.
        if (offsetX == -1) {
            showPlayButton();
            m_show->swipeBackwards();
        } else if (offsetX == 1) {
            showPlayButton();
            m_show->swipeForward();
        }
    });
}

void SlideshowScreenController::loudspeaker()
{
    quvera::contain([this] {
        if (m_active && !m_left)
            m_show->playOnlyAudio();
    });
}

// Ends the visit. The flags are set before the engine is stopped, so an event it might send while
// stopping is dropped by onEngineEvent(). A second call, as when viewDeact() follows leaveFor(),
// sets the same flags and stops the engine again.
void SlideshowScreenController::leave()
{
    m_active = false;
    m_left = true;
    m_show->stopSlideshow();
}

void SlideshowScreenController::leaveFor(const QString& screen)
{
    if (m_left)
        return;
    m_show->stopSlideshow();
    // On a refused push m_left stays false and m_active is untouched, so the controls go on
    // responding.
    if (Navigator::instance()->pushView(this, screen))
        leave();
}

void SlideshowScreenController::goToExplorer()
{
    quvera::contain([this] {
        if (m_left)
            return;
        // Remembered because the value is changed before the push. The change has to come first,
        // so that it is in place while the explorer is being opened; after a refusal the old value
        // is put back.
        const bool speaker = Settings::loudspeakerVisible();
        if (m_routes.loudspeakerOffForExplorer)
            Settings::setLoudspeakerVisible(false);
        leaveFor(m_routes.explorer);
        // A push the navigator refused leaves the screen as it was.
        if (!m_left)
            Settings::setLoudspeakerVisible(speaker);
    });
}

void SlideshowScreenController::backMainMenu()
{
    quvera::contain([this] { leaveFor(m_routes.backButtons); });
}

bool SlideshowScreenController::keyDown(int key)
{
    if (key == Qt::Key_Back) {
        // The key counts as handled even if the push is refused or the screen has already been
        // left. Search is also reported as handled, but does nothing.
        quvera::contain([this] { leaveFor(m_routes.backKey); });
        return true;
    }
    return key == Qt::Key_Search;
}

void SlideshowScreenController::viewDeact()
{
    // Covers a departure that did not start here, where leaveFor() has not marked the screen as
    // left.
    quvera::contain([this] { leave(); });
}

// On the phone the back buttons and the back key lead to different screens, and the loudspeaker
// flag keeps its default.
SlideshowPhoneLogic::SlideshowPhoneLogic(QObject* parent)
    : SlideshowScreenController({QStringLiteral("explorerPhone"), QStringLiteral("quizSelectorPhone"),
                                 QStringLiteral("startScreen")},
                                parent)
{
}

QString SlideshowScreenController::backCaption() { return TrainingText::backCaption(); }
QString SlideshowScreenController::nextCaption() { return TrainingText::nextCaption(); }

QString SlideshowScreenController::pauseCaption() { return Settings::localisedText(147, Settings::nativeISO()); }
QString SlideshowScreenController::playCaption() { return Settings::localisedText(148, Settings::nativeISO()); }

// On the tablet both ways back lead to startScreenTablet. The closing true makes goToExplorer()
// hide the loudspeaker before it pushes the explorer.
SlideshowTabletLogic::SlideshowTabletLogic(QObject* parent)
    : SlideshowScreenController({QStringLiteral("explorerTablet"), QStringLiteral("startScreenTablet"),
                                 QStringLiteral("startScreenTablet"), true},
                                parent)
{
}
