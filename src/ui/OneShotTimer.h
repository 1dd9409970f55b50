#pragma once

#include "platform/Scheduler.h"

#include <QObject>
#include <QQmlEngine>

// A screen's one-shot timer (the 10 ms and 200 ms starts, the selector's
// 500 ms) on the scheduler, so whole screens run on the virtual clock.
// It dies with its screen and takes its pending deadline with it.
class OneShotTimer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    explicit OneShotTimer(QObject* parent = nullptr) : QObject(parent) {}

    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool running() const { return m_timer.isActive(); }

    // Starts anew: an earlier pending deadline is dropped.
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

signals:
    void triggered();
    void intervalChanged();
    void runningChanged();

private:
    int m_interval = 0;
    Timer m_timer;
};
