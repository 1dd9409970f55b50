#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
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
class ScreenMaker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* stack READ stack WRITE setStack NOTIFY stackChanged)
    Q_PROPERTY(bool making READ making NOTIFY makingChanged)

public:
    explicit ScreenMaker(QObject* parent = nullptr);
    ~ScreenMaker() override;

    QQuickItem* stack() const { return m_stack; }
    void setStack(QQuickItem* stack);
    bool making() const { return bool(m_incubator) || m_waiting; }

    // One screen at a time: a request while one is being made is refused.
    Q_INVOKABLE bool make(const QUrl& url, const QVariantMap& properties, int operation);
    // A screen that has left the stack.
    Q_INVOKABLE void discard(QObject* screen);

signals:
    void made(QQuickItem* screen, int operation);
    void failed(const QUrl& url, const QString& reason);
    void stackChanged();
    void makingChanged();

private:
    friend class ScreenIncubator;
    void componentReady(QQmlComponent* component);
    void incubated();
    void fail(const QUrl& url, const QString& reason);
    void setWaiting(bool waiting);

    QPointer<QQuickItem> m_stack;
    QHash<QUrl, QQmlComponent*> m_components;
    std::unique_ptr<ScreenIncubator> m_incubator;
    // A compilation is under way for this request.
    bool m_waiting = false;
    QUrl m_url;
    QVariantMap m_properties;
    int m_operation = 0;
};
