#pragma once

#include <QObject>
#include <QPointF>

class QQuickItem;
class QQuickWindow;

// On the desktop the lists scroll by the keys as they do by dragging: the
// up and down arrows by a step, Page Up and Page Down by a page less a step,
// Home and End to either end. The list is the one in the pop-up open on top,
// else the one under the pointer, else the largest of the live screen that
// can scroll; a key with no such list goes on as before.
class ScrollKeys : public QObject
{
    Q_OBJECT

public:
    static void install(QQuickWindow* window);

    // The list that a key scrolls in `window`, the pointer at `pointer`
    // (window coordinates; none when negative); nullptr when there is none.
    static QQuickItem* target(QQuickWindow* window, QPointF pointer);
    // Scrolls `flickable` as `key` asks; false for another key or a list
    // that cannot move.
    static bool scroll(QQuickItem* flickable, int key);
    // True for the keys that scroll.
    static bool scrollKey(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScrollKeys(QObject* parent) : QObject(parent) {}
    QPointF m_pointer{-1, -1};
};
