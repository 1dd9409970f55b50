#pragma once

#include "models/ContentItem.h"
#include "models/PlayAudio.h"
#include "platform/EventDispatcher.h"
#include "platform/Scheduler.h"

#include <QMetaObject>
#include <QQmlEngine>
#include <QVariant>

// The training's slideshow over Settings.slideshowArray: speaks each slide,
// waits Settings.slideshowDelay seconds after its sound and moves on
// ("nextSlide"), and signals "slideshowComplete" after the last one. Pause,
// resume, swipes and single replays come from the screen.
class Slideshow : public EventDispatcher
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentSlide READ currentSlide WRITE setCurrentSlide NOTIFY currentSlideChanged)

public:
    explicit Slideshow(QObject* parent = nullptr);
    ~Slideshow() override;

    Q_INVOKABLE void initSlideshow();
    Q_INVOKABLE void slideshowContent();
    Q_INVOKABLE void SoundTimerF();
    Q_INVOKABLE void playOnlyAudio();
    Q_INVOKABLE void checkEnd();
    Q_INVOKABLE void repeatAndStart();
    Q_INVOKABLE void swipeForward();
    Q_INVOKABLE void swipeBackwards();
    Q_INVOKABLE void pauseSlideshow();
    Q_INVOKABLE void stopSlideshow();
    Q_INVOKABLE void toggleNative();

    int currentSlide() const { return m_currentSlide; }
    void setCurrentSlide(int value);

    // The slide timer armed after the latest end of a slide's sound.
    Timer TimerV;

signals:
    void propertyChange(const QString& property, const QVariant& oldValue, const QVariant& newValue);
    void currentSlideChanged();

private:
    void soundComplete();
    void playAudio();
    void timerHandler();
    void stopAutoAdvance();
    // The current slide, or nullptr when the list has no such slide.
    const ContentItem* slide() const;
    int slideCount() const;
    bool onLastSlide() const;
    // Nothing left to show: sends "slideshowComplete" on the last slide.
    bool endsHere();
    void followItemList();
    void takeItemList();

    int m_currentSlide = 0;
    PlayAudio* PlayAudioZ;
    PlayAudio* PlayAudioOnly;
    bool m_listening = false;
    QMetaObject::Connection m_itemsFilter;
    QMetaObject::Connection m_itemsReplaced;
};
