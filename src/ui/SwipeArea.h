#pragma once

#include <QPointF>
#include <QQuickItem>

class QPointerEvent;

// Reports swipes over itself and its children without taking their events:
// a list inside still flicks vertically and buttons still click. A swipe is
// a press-to-release travel of at least `threshold` units that is clearly
// horizontal (+1 towards the right, -1 towards the left) or clearly vertical
// (offsetX 0).
class SwipeArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double threshold READ threshold WRITE setThreshold NOTIFY thresholdChanged)

public:
    explicit SwipeArea(QQuickItem* parent = nullptr);

    double threshold() const { return m_threshold; }
    void setThreshold(double t);

    // The judgement of one travel, in scene units: {offsetX, offsetY}, or
    // {0, 0} when it is no swipe.
    static QPoint classify(QPointF travel, double threshold);

signals:
    void swiped(int offsetX, int offsetY);
    void thresholdChanged();

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;

private:
    void observe(QEvent* event);

    double m_threshold = 60;
    bool m_tracking = false;
    QPointF m_start;
};
