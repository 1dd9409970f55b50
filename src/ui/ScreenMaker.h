#pragma once

#include "platform/Scheduler.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QTimer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>
#include <memory>

class ScreenIncubator;

// Makes the stage's next screen without blocking: its file is compiled
// asynchronously (one component per address, kept), and the screen is
// incubated in the window's idle time between frames. It is made hidden,
// as a child of `stack`, so the stack may take it in; screens made here are
// destroyed here too, since a StackView only destroys what it made itself.
//
// Once it has made the first screen, it prepares in the idle time that the
// splash leaves what the learner's first minutes need: the files of the
// screens the first view leads to are compiled (kept as above); the main menu
// (phone) and the quiz screen are made once, hidden and never activated, and
// dropped, so that their types and bindings are ready too; and one answer
// glow is drawn outside the window, so its effect and shaders are built.
// Screens are made ahead only while `aheadAllowed` holds (the stage ties it
// to the splash), and any real request goes first. Nothing prepared is
// shown, plays or acts.
class ScreenMaker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* stack READ stack WRITE setStack NOTIFY stackChanged)
    Q_PROPERTY(bool making READ making NOTIFY makingChanged)
    // Screens are made ahead only while this holds (the splash covers the stage).
    Q_PROPERTY(bool aheadAllowed READ aheadAllowed WRITE setAheadAllowed NOTIFY aheadAllowedChanged)

public:
    explicit ScreenMaker(QObject* parent = nullptr);
    ~ScreenMaker() override;

    QQuickItem* stack() const { return m_stack; }
    void setStack(QQuickItem* stack);
    bool making() const { return bool(m_incubator) || m_waiting; }
    bool aheadAllowed() const { return m_aheadAllowed; }
    void setAheadAllowed(bool allowed);

    // One screen at a time: a request while one is being made is refused.
    Q_INVOKABLE bool make(const QUrl& url, const QVariantMap& properties, int operation);
    // A screen that has left the stack.
    Q_INVOKABLE void discard(QObject* screen);

    // The addresses still to be compiled ahead; empty once preparation ended.
    QList<QUrl> preparing() const { return m_toPrepare; }
    bool prepared() const { return m_preparationEnded; }
    // Screens made ahead and dropped.
    int rehearsed() const { return m_rehearsed; }
    // The glow was drawn for its frames (not given up after its time).
    bool effectsWarmed() const { return m_effectsWarmed; }
    // The file of `url` is compiled and kept, so a screen of it is made at once.
    bool compiled(const QUrl& url) const
    {
        const QQmlComponent* c = m_components.value(url);
        return c && c->isReady();
    }

signals:
    void made(QQuickItem* screen, int operation);
    void failed(const QUrl& url, const QString& reason);
    void stackChanged();
    void makingChanged();
    void aheadAllowedChanged();
    // Everything prepared ahead is ready (or could not be made).
    void preparationEnded();

private slots:
    void onWarmingChanged();

private:
    void rehearsalDone();
    void componentReady(QQmlComponent* component);
    void incubated();
    void fail(const QUrl& url, const QString& reason);
    void setWaiting(bool waiting);
    void startPreparation();
    void prepareNext();
    void warmEffects();
    void endWarmEffects();
    void rehearseNext();
    void releaseLater();
    void endRehearsal();

    QPointer<QQuickItem> m_stack;
    QHash<QUrl, QQmlComponent*> m_components;
    std::unique_ptr<ScreenIncubator> m_incubator;
    // A compilation is under way for this request.
    bool m_waiting = false;
    QUrl m_url;
    QVariantMap m_properties;
    int m_operation = 0;
    bool m_preparationStarted = false;
    QList<QUrl> m_toPrepare;
    QPointer<QObject> m_warmGlows;
    Timer m_warmTimeout;
    static constexpr int releaseDelayMs = 1000;
    // On the real clock: it is no behaviour of a screen, and has no place on
    // the screens' clock.
    QTimer m_release;
    bool m_effectsWarmed = false;
    int m_rehearsed = 0;
    bool m_preparationEnded = false;
    bool m_aheadAllowed = false;
    bool m_releaseWired = false;
    QList<QUrl> m_toRehearse;
    std::unique_ptr<ScreenIncubator> m_rehearsal;
};
