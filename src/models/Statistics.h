#pragma once

#include "platform/EventDispatcher.h"

#include <QQmlEngine>

// Resets the answer counters of a quiz run. Sends no events.
class Statistics : public EventDispatcher
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit Statistics(QObject* parent = nullptr) : EventDispatcher(parent) {}

    Q_INVOKABLE void resetStatistics();
};
