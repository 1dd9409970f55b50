#pragma once

#include "BenchSupport.h"

#include <QPoint>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>

// Finding visible items of a scene by name and tapping them as a finger does,
// for the benchmarks that drive the real screens.

inline void walk(QQuickItem* root, const std::function<void(QQuickItem*)>& visit)
{
    if (!root || !root->isVisible())
        return;
    visit(root);
    for (QQuickItem* child : root->childItems())
        walk(child, visit);
}

inline QQuickItem* findVisible(QQuickItem* root, const std::function<bool(QQuickItem*)>& match)
{
    QQuickItem* found = nullptr;
    walk(root, [&](QQuickItem* i) {
        if (!found && match(i))
            found = i;
    });
    return found;
}

inline QQuickItem* byName(QQuickItem* root, const QString& name)
{
    return findVisible(root, [&](QQuickItem* i) { return i->objectName() == name; });
}

// Press, hold as a finger does, release; returns the time of the release.
inline double tap(QQuickWindow* window, QQuickItem* target, int fingerDownMs = 60)
{
    const QPoint p = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, p);
    pause(fingerDownMs);
    const double t = benchNowMs();
    QTest::mouseRelease(window, Qt::LeftButton, {}, p);
    return t;
}
