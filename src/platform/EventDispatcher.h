#pragma once

#include <QObject>
#include <QString>

// Models tell screens what happens through events named by plain strings
// ("quizComplete", "PP60", "soundComplete"); they never call a screen.
class EventDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit EventDispatcher(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE void dispatchEvent(const QString& type) { emit namedEvent(type); }

signals:
    void namedEvent(const QString& type);
};
