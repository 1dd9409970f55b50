#pragma once

#include "platform/Platform.h"

#include <QHash>
#include <QList>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <QVariant>

class QTimer;

// The one view navigator. It owns the history as a list of descriptors; the
// scene's StackView only ever holds the live screen, so a covered screen is
// destroyed with its engines, timers and sounds, and a pop makes the screen
// below anew. The exception: the phone quiz screen stays alive under the
// phone settings and about screens, and a pop returns to it as it was.
//
// A request from a screen that is not the live one, or made while a
// transition runs (from the request until the new screen is live and its
// fade has ended), is ignored: a double tap pushes once.
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currentScreen READ currentScreen NOTIFY historyChanged)
    Q_PROPERTY(int depth READ depth NOTIFY historyChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QObject* liveScreen READ liveScreen NOTIFY liveScreenChanged)
    // Scales every fade's duration; below 1 only in tests that walk many screens.
    Q_PROPERTY(double fadeFactor READ fadeFactor WRITE setFadeFactor NOTIFY fadeFactorChanged)

public:
    // How the scene changes its StackView for one request.
    enum Operation {
        Replace,    // the live screen gives way and is destroyed
        ReplaceAll, // the same, and a kept screen below goes too
        PushKeep,   // the live screen stays alive underneath
        PopKept     // back to the kept screen
    };
    Q_ENUM(Operation)

    static constexpr int defaultFade = 300;
    static constexpr int launchFade = 400;

    struct Descriptor {
        QString screen;
        QVariant viewData;
        int fadeMs = defaultFade;
    };

    static Navigator* instance();
    static Navigator* create(QQmlEngine*, QJSEngine*);

    // The first view; the history starts anew.
    Q_INVOKABLE void start(const QString& screen);
    // `from` is the requesting screen or any object inside it.
    Q_INVOKABLE bool pushView(QObject* from, const QString& screen, const QVariant& viewData = {},
                              int fadeMs = defaultFade);
    Q_INVOKABLE bool popView(QObject* from);
    // Whether pushView(from, screen) would be taken now, so that a caller
    // changes nothing for a push that is refused.
    Q_INVOKABLE bool canPush(QObject* from, const QString& screen) const;

    // The scene reports its StackView's live item, and the end of a change
    // once the new screen is live and its fade has ended.
    Q_INVOKABLE void setLiveScreen(QObject* screen);
    Q_INVOKABLE void setBusy(bool busy);
    // A fade of `ms` starts now: the change it belongs to ends no sooner on
    // the real clock, whatever the animations say (where frames come faster
    // than a display shows them, as on a virtual display, they end early and
    // a screen still coming in would take taps). The request holds for its
    // own fade from the start.
    Q_INVOKABLE void holdFor(int ms);
    // The scene could not make the requested screen: the live one stays and
    // the history is as it was before the request.
    Q_INVOKABLE void showFailed();

    // Hardware keys of this platform reach the live screen as key events.
    // A BACK that no one takes pops; at the bottom of the history it is the
    // platform's.
    void attachPlatform(IPlatform* platform);

    QString currentScreen() const { return m_history.isEmpty() ? QString() : m_history.last().screen; }
    int depth() const { return int(m_history.size()); }
    bool busy() const { return m_busy; }
    // Between a request and its screen going live.
    bool making() const { return m_making; }
    QObject* liveScreen() const { return m_live; }
    const QList<Descriptor>& history() const { return m_history; }
    bool keepsScreenBelow() const { return m_keptIndex >= 0; }
    double fadeFactor() const { return m_fadeFactor; }
    void setFadeFactor(double f);

    // Where a screen's QML file lives; tests may add their own screens.
    static QUrl urlFor(const QString& screen);
    static void registerScreen(const QString& screen, const QUrl& url);
    static bool screenExists(const QString& screen);
    // The screens a first view leads to in a learner's first minutes, made
    // ready while the splash still covers the stage.
    static QStringList screensToPrepare(const QString& firstView);
    // Of those, the ones made once ahead (hidden, never activated) and dropped,
    // so that their first making is as quick as a later one.
    static QStringList screensToRehearse(const QString& firstView);

    // Forgets everything (a new scene, or a test).
    void reset();

signals:
    void showRequested(const QUrl& url, const QVariantMap& properties, int operation, int fadeMs);
    void historyChanged();
    void busyChanged();
    void liveScreenChanged();
    void fadeFactorChanged();

private:
    // No default constructor: QML must take the instance from create(), not make its own.
    explicit Navigator(QObject* parent);
    bool acceptsRequestFrom(QObject* from) const;
    void show(const Descriptor& d, Operation op);
    void popInternal();
    void onKey(IPlatform::Key key, bool* swallow);
    void onKeyNotSwallowed(IPlatform::Key key);

    QList<Descriptor> m_history;
    QPointer<QObject> m_live;
    bool m_busy = false;
    bool m_making = false;
    // What show() replaced, for a screen that fails to be made.
    QList<Descriptor> m_historyBefore;
    qsizetype m_keptBefore = -1;
    // The history index of the screen kept alive under the live one.
    qsizetype m_keptIndex = -1;
    QPointer<IPlatform> m_platform;
    double m_fadeFactor = 1;
    // Until when the change is held busy, and the real-clock timer that ends it.
    QDeadlineTimer m_holdUntil;
    QTimer* m_holdTimer = nullptr;
};
