/*
 * Runs a spoken slide sequence over the list held in Settings: when a slide's sound ends, a delay
 * timer starts, and when it fires the next slide is shown and spoken, until the last one sends
 * "slideshowComplete". The list has to be filled before initSlideshow, as slideshowContent does.
 * Swiping breaks this chain and speaks the new slide through a second player whose sound end is
 * not listened to, so the show rests there until repeatAndStart.
 */
#include "models/Slideshow.h"

#include "Settings.h"
#include "models/ContentLoader.h"
#include "platform/Contain.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"

Slideshow::Slideshow(QObject* parent)
    : EventDispatcher(parent), PlayAudioZ(new PlayAudio(this)), PlayAudioOnly(new PlayAudio(this))
{
    connect(PlayAudioZ, &EventDispatcher::namedEvent, this, [this](const QString& type) {
        if (type == QLatin1String("soundComplete") && m_listening)
            soundComplete();
    });
}

Slideshow::~Slideshow()
{
    disconnect(m_itemsFilter);
    disconnect(m_itemsReplaced);
}

void Slideshow::setCurrentSlide(int value)
{
    if (m_currentSlide == value)
        return;
    const int old = m_currentSlide;
    m_currentSlide = value;
    emit propertyChange(QStringLiteral("currentSlide"), old, value);
    emit currentSlideChanged();
}

int Slideshow::slideCount() const
{
    const ItemList slides = Settings::slideshowArray();
    return slides ? int(slides->size()) : 0;
}

// The pointer reaches into the list Settings holds, so use it at once and don't keep it across a
// change of slides.
const ContentItem* Slideshow::slide() const
{
    const ItemList slides = Settings::slideshowArray();
    if (!slides || m_currentSlide < 0 || m_currentSlide >= slides->size())
        return nullptr;
    return &slides->at(m_currentSlide);
}

// With 5 slides index 4 is the last. An empty list, or one narrowed below the current index, also
// counts as the end.
bool Slideshow::onLastSlide() const
{
    return m_currentSlide >= slideCount() - 1;
}

void Slideshow::initSlideshow()
{
    quvera::contain([&] {
        // No slides: nothing to show or speak.
        if (slideCount() == 0)
            return;
        m_listening = true;
        Settings::setLoudspeakerVisible(false);
        Settings::setTextVisible(true);
        // PlayAudio skips every sound while this is off; no sound end would come and the show
        // would stay on its first slide.
        Settings::playAudio = true;
        setCurrentSlide(0);
        PlayAudioZ->PlayAudioNow(slide()->audio_url);
    });
}

// The slides of the training are the filtered item list itself: whenever the
// screen narrows that list, the slides follow.
void Slideshow::takeItemList()
{
    const ItemCollectionPtr items = ContentLoader::itemListA();
    Settings::setSlideshowArray(items ? items->snapshot() : ItemList());
}

void Slideshow::followItemList()
{
    // Dropping the old connections first keeps repeated calls from stacking up. A reset refreshes
    // the slides from the same collection; a replaced collection runs this whole method again to
    // connect to the new one.
    disconnect(m_itemsFilter);
    disconnect(m_itemsReplaced);
    takeItemList();
    if (const ItemCollectionPtr items = ContentLoader::itemListA())
        m_itemsFilter = connect(items.get(), &QAbstractItemModel::modelReset, this, [this] {
            quvera::contain([this] { takeItemList(); });
        });
    m_itemsReplaced = connect(ContentLists::instance(), &ContentLists::itemListAChanged, this, [this] {
        quvera::contain([this] { followItemList(); });
    });
}

void Slideshow::slideshowContent()
{
    quvera::contain([&] {
        const QString name = Settings::activeSequenceName;
        if (name == QLatin1String("guidedTrainingFlow")) {
            followItemList();
        } else if (name == QLatin1String("errorFlow")) {
            // Otherwise a later filter change would overwrite the mistakes with the item list.
            disconnect(m_itemsFilter);
            disconnect(m_itemsReplaced);
            Settings::setSlideshowArray(Settings::errorArray);
        }
    });
}

void Slideshow::soundComplete()
{
    SoundTimerF();
}

void Slideshow::SoundTimerF()
{
    // Seconds become milliseconds, so 2.5 gives 2500; negative delays become 0 and the upper bound
    // keeps the value within int.
    quvera::contain([&] {
        // A new slide timer replaces the one before, so one sound end advances once.
        TimerV.startOnce(int(qBound(0.0, Settings::slideshowDelay() * 1000.0, 2.0e9)), [this] { timerHandler(); });
    });
}

void Slideshow::timerHandler()
{
    checkEnd();
}

void Slideshow::checkEnd()
{
    quvera::contain([&] {
        if (endsHere())
            return;
        setCurrentSlide(m_currentSlide + 1);
        playAudio();
    });
}

// Not a pure test: on the last slide it also announces the end. An empty list ends silently.
bool Slideshow::endsHere()
{
    if (slideCount() == 0)
        return true;
    if (onLastSlide()) {
        dispatchEvent(QStringLiteral("slideshowComplete"));
        return true;
    }
    return false;
}

void Slideshow::playAudio()
{
    const ContentItem* current = slide();
    if (!current)
        return;
    PlayAudioZ->PlayAudioNow(current->audio_url);
    dispatchEvent(QStringLiteral("nextSlide"));
}

void Slideshow::repeatAndStart()
{
    quvera::contain([&] {
        if (endsHere())
            return;
        playAudio();
    });
}

void Slideshow::swipeForward()
{
    quvera::contain([&] {
        // A slide timer still running would advance a second time after the swipe.
        pauseSlideshow();
        if (endsHere())
            return;
        setCurrentSlide(m_currentSlide + 1);
        playOnlyAudio();
    });
}

void Slideshow::swipeBackwards()
{
    quvera::contain([&] {
        pauseSlideshow();
        if (m_currentSlide > 0 && slideCount() > 0) {
            // If the list shrank to 4 while the index was 9, this lands on 3, the last slide;
            // index 2 simply goes to 1.
            setCurrentSlide(qMin(m_currentSlide, slideCount()) - 1);
            playOnlyAudio();
        }
    });
}

void Slideshow::playOnlyAudio()
{
    quvera::contain([&] {
        if (const ContentItem* current = slide())
            PlayAudioOnly->PlayAudioNow(current->audio_url);
    });
}

// Both stops are needed, as the show may be waiting on a sound or on the delay after it.
void Slideshow::stopAutoAdvance()
{
    Runtime::sound()->stopAll();
    TimerV.stop();
}

void Slideshow::pauseSlideshow()
{
    quvera::contain([&] { stopAutoAdvance(); });
}

void Slideshow::stopSlideshow()
{
    quvera::contain([&] {
        stopAutoAdvance();
        // Unlike a pause, this also cuts the chain for later sounds until initSlideshow listens
        // again.
        m_listening = false;
    });
}

void Slideshow::toggleNative()
{
    quvera::contain([&] {
        Settings::setShowNativeLabel(!Settings::showNativeLabel());
        Settings::flushNow(QStringLiteral("showNativeLabel"));
    });
}
