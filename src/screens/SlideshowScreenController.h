#pragma once

#include "models/Slideshow.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

// The slideshow screen's behaviour: chooses the slides and starts the
// engine, maps the pause and play controls, swipes, the loudspeaker and keys
// to it, and stops it whenever the screen is left. Once left (deactivated,
// or after its own push) nothing of it plays a sound or pushes a screen.
// Phone and tablet differ in the screens they go to.
class SlideshowScreenController : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(Slideshow* slideshowX READ slideshowX CONSTANT)
    // The play control is shown (paused); the pause control otherwise.
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    // The shown slide as TrainingText::describe gives it.
    Q_PROPERTY(QVariantMap slide READ slide NOTIFY slideChanged)
    Q_PROPERTY(int slideCount READ slideCount NOTIFY slideChanged)
    Q_PROPERTY(int questionHeight READ questionHeight NOTIFY questionHeightChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString backCaption READ backCaption NOTIFY titleChanged)
    Q_PROPERTY(QString nextCaption READ nextCaption NOTIFY titleChanged)
    Q_PROPERTY(QString pauseCaption READ pauseCaption NOTIFY titleChanged)
    Q_PROPERTY(QString playCaption READ playCaption NOTIFY titleChanged)

public:
    struct Routes {
        QString explorer;
        QString backButtons;
        QString backKey;
        // The tablet explorer does not clear the loudspeaker flag itself:
        // the slideshow clears it as it goes there.
        bool loudspeakerOffForExplorer = false;
    };

    ~SlideshowScreenController() override;

    Slideshow* slideshowX() const { return m_show; }
    bool paused() const { return m_paused; }
    QVariantMap slide() const;
    int slideCount() const;
    int questionHeight() const;
    QString title() const;
    static QString backCaption();
    static QString nextCaption();
    static QString pauseCaption();
    static QString playCaption();
    bool isLeft() const { return m_left; }

    // Each activation: slides, filter, slide 0, listeners. The screen then
    // starts its 10 ms timer, whose end is continueHandler().
    Q_INVOKABLE void init();
    Q_INVOKABLE void continueHandler();
    Q_INVOKABLE void ssPause();
    Q_INVOKABLE void ssPlay();
    // offsetX: +1 towards the right (forward), -1 towards the left (back).
    Q_INVOKABLE void onSwipe(int offsetX, int offsetY = 0);
    Q_INVOKABLE void loudspeaker();
    Q_INVOKABLE void goToExplorer();
    Q_INVOKABLE void backMainMenu();
    // True for a key the screen takes (BACK, SEARCH).
    Q_INVOKABLE bool keyDown(int key);
    // Any way the screen stops being the active one.
    Q_INVOKABLE void viewDeact();

signals:
    void pausedChanged();
    void slideChanged();
    void questionHeightChanged();
    void titleChanged();
    // Play the start fade (once, at the start) or the slide fade (auto-advance).
    void canvasIn();
    void fadeIn();

protected:
    SlideshowScreenController(Routes routes, QObject* parent);

private:
    void onEngineEvent(const QString& type);
    void showPlayButton();
    void showPauseButton();
    void leaveFor(const QString& screen);
    void leave();
    // The play control takes the pause control's place (and back): the second
    // tap of a double tap would reach the control the first one put there. A
    // toggle within the platform's double-tap interval of the last one is that
    // second tap.
    bool secondTapOfDouble();

    const Routes m_routes;
    Slideshow* const m_show;
    bool m_paused = false;
    bool m_active = false;
    bool m_left = false;
    bool m_listening = false;
    qint64 m_lastToggle = -1;
};

// slideshowPhone: the explorer, the main menu, and the start screen on BACK.
class SlideshowPhoneLogic : public SlideshowScreenController
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit SlideshowPhoneLogic(QObject* parent = nullptr);
};

// slideshowTablet: the tablet explorer; both ways back push a fresh tablet
// start screen.
class SlideshowTabletLogic : public SlideshowScreenController
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit SlideshowTabletLogic(QObject* parent = nullptr);
};
