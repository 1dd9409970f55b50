#pragma once

#include <QJSValue>
#include <QObject>
#include <QQmlEngine>

class QQuickItem;

// Sizes, the stage and its orientation, for every screen.
//
// The stage is laid out in interface pixels of the 240-dpi class and scaled
// to the window as a whole, so one interface pixel is one stage unit; px()
// is the one place that says so. Tablet sizes go through tpx(), which applies
// Settings.scalingFactiorUI.
class Ui : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double stageWidth READ stageWidth NOTIFY stageSizeChanged)
    Q_PROPERTY(double stageHeight READ stageHeight NOTIFY stageSizeChanged)
    Q_PROPERTY(bool landscape READ landscape NOTIFY orientationChanged)
    Q_PROPERTY(int densityClass READ densityClass CONSTANT)
    // The interface reads from right to left (the native language's script
    // does); the stage mirrors its layouts and the arrows turn.
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY rightToLeftChanged)

public:
    static Ui* instance();
    static Ui* create(QQmlEngine*, QJSEngine*);

    // Interface pixels to stage units.
    Q_INVOKABLE static double px(double interfacePixels) { return interfacePixels; }
    // Tablet interface pixels, scaled by Settings.scalingFactiorUI.
    Q_INVOKABLE static double tpx(double interfacePixels);
    // A font size computed as a real, rounded only here, never below 1.
    Q_INVOKABLE static int fontPx(double size);

    double stageWidth() const { return m_width; }
    double stageHeight() const { return m_height; }
    // Landscape when wider than high; a square stage is portrait.
    bool landscape() const { return m_width > m_height; }
    // The device's density class (160, 240, 320 or 480 dpi).
    int densityClass() const;
    static int densityClassFor(double dpi);
    // Whether the interface texts of this native code read from right to left.
    static bool isRightToLeft(const QString& nativeIso);
    bool rightToLeft() const;

    // Called by the scene whenever the stage's size changes. A change of
    // aspect is announced before (orientationChanging) and after
    // (orientationChanged) the new size takes effect.
    Q_INVOKABLE void setStageSize(double width, double height);

    // Runs fn once after the next frame of item's window has been drawn
    // (without a window: on the next turn of the scheduler). A call for an
    // item destroyed before then is dropped.
    Q_INVOKABLE void afterNextUpdate(QQuickItem* item, const QJSValue& fn);

signals:
    void stageSizeChanged();
    void orientationChanging();
    void orientationChanged();
    void rightToLeftChanged();

private:
    // No default constructor: QML must take the instance from create(), not make its own.
    explicit Ui(QObject* parent);
    double m_width = 0;
    double m_height = 0;
};
