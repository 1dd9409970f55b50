/*
 * Runs a one-shot deadline on a scheduler Timer and signals its changes; a new interval counts
 * from the next start().
 */
#include "ui/OneShotTimer.h"

#include "platform/Contain.h"

void OneShotTimer::setInterval(int ms)
{
    if (ms == m_interval)
        return;
    m_interval = ms;
    emit intervalChanged();
}

void OneShotTimer::start()
{
    const bool was = running();
    m_timer.startOnce(qMax(0, m_interval), [this] {
        emit runningChanged();
        quvera::contain([this] { emit triggered(); });
    });
    // A restart while running leaves the property true, so nothing is announced.
    if (!was)
        emit runningChanged();
}

void OneShotTimer::stop()
{
    if (!running())
        return;
    m_timer.stop();
    emit runningChanged();
}
