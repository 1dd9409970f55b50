/*
 * Compares where a press began with where it ended and emits swiped when classify() finds a
 * direction. Events come in two ways, through the child filter and through the item's own
 * handlers, and both feed observe(), which holds the tracking state.
 */
#include "ui/SwipeArea.h"

#include "platform/Contain.h"

#include <QMouseEvent>
#include <QTouchEvent>
#include <cmath>

SwipeArea::SwipeArea(QQuickItem* parent) : QQuickItem(parent)
{
    setFiltersChildMouseEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
}

void SwipeArea::setThreshold(double t)
{
    if (t == m_threshold)
        return;
    m_threshold = t;
    emit thresholdChanged();
}

QPoint SwipeArea::classify(QPointF travel, double threshold)
{
    // With a threshold of 60, a travel of (80, 30) gives {1, 0}; (80, 50) gives {0, 0}, since 80
    // is less than twice 50.
    const double dx = travel.x();
    const double dy = travel.y();
    // Twice as far along one axis as along the other, or it is no swipe.
    if (std::abs(dx) >= threshold && std::abs(dx) >= 2 * std::abs(dy))
        return {dx > 0 ? 1 : -1, 0};
    if (std::abs(dy) >= threshold && std::abs(dy) >= 2 * std::abs(dx))
        return {0, dy > 0 ? 1 : -1};
    return {};
}

void SwipeArea::observe(QEvent* event)
{
    if (!event->isPointerEvent())
        return;
    auto* pe = static_cast<QPointerEvent*>(event);
    if (pe->points().isEmpty())
        return;
    // Scene coordinates, so that positions seen through different children can be compared.
    const QPointF pos = pe->points().first().scenePosition();
    if (pe->isBeginEvent()) {
        m_tracking = true;
        m_start = pos;
    } else if (pe->isEndEvent() && m_tracking) {
        // Cleared before the signal, so the same release arriving again by the other way reports
        // no second swipe.
        m_tracking = false;
        const QPoint s = classify(pos - m_start, m_threshold);
        if (!s.isNull())
            quvera::contain([&] { emit swiped(s.x(), s.y()); });
    }
}

bool SwipeArea::childMouseEventFilter(QQuickItem*, QEvent* event)
{
    observe(event);
    return false; // the child keeps its event
}

void SwipeArea::mousePressEvent(QMouseEvent* event)
{
    observe(event);
    event->accept(); // to hear the release of a travel over empty ground
}

void SwipeArea::mouseReleaseEvent(QMouseEvent* event)
{
    observe(event);
}

void SwipeArea::touchEvent(QTouchEvent* event)
{
    observe(event);
    event->accept();
}
