#pragma once

#include "platform/Scheduler.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

class AirGeneralImplementation;

// The application object: display settings, the choice between the phone and
// the tablet interface, and the orientation policy.
class AirProjectPhone : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString firstView READ firstView NOTIFY firstViewChanged)
    Q_PROPERTY(QUrl firstViewUrl READ firstViewUrl NOTIFY firstViewChanged)
    Q_PROPERTY(int applicationDPI READ applicationDPI CONSTANT)
    Q_PROPERTY(double densityScale READ densityScale CONSTANT)
    Q_PROPERTY(int splashScreenMinimumDisplayTime READ splashScreenMinimumDisplayTime CONSTANT)
    Q_PROPERTY(bool splashVisible READ splashVisible NOTIFY splashVisibleChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor CONSTANT)
    Q_PROPERTY(int myFontSize READ myFontSize CONSTANT)
    Q_PROPERTY(bool persistNavigatorState READ persistNavigatorState CONSTANT)

public:
    // No default constructor: QML must take the instance from create(), not make its own.
    explicit AirProjectPhone(QObject* parent);

    static AirProjectPhone* create(QQmlEngine*, QJSEngine*);
    // The instance QML sees; main() makes it before loading the scene.
    static void setCurrent(AirProjectPhone* app);

    QString firstView() const { return m_firstView; }
    QUrl firstViewUrl() const;
    int applicationDPI() const { return 240; }
    // Device pixels per layout pixel; layouts are drawn for 240 dpi.
    double densityScale() const;
    int splashScreenMinimumDisplayTime() const { return 4000; }
    bool splashVisible() const { return m_splashVisible; }
    QColor backgroundColor() const { return QColor(0x3B8CB6); }
    int myFontSize() const { return m_myFontSize; }
    bool persistNavigatorState() const { return false; }

    // Runs the interface choice; the navigator's first view follows it.
    Q_INVOKABLE void partAdded(const QString& partName, QObject* part);
    bool detectTablet() const;
    // The orientation policy, once the application stands on the stage.
    Q_INVOKABLE void initStage();
    Q_INVOKABLE void creationComplete();
    void checkSmallTablet();
    void startOrientationPhone();

    // The screen's longer side in inches; 0 when the density is unknown.
    double longSideInches() const;
    // Starts the splash screen's minimum time.
    Q_INVOKABLE void showSplash();

    static constexpr const AirGeneralImplementation* neededForCompilation = nullptr;

signals:
    void firstViewChanged();
    void splashVisibleChanged();

private:
    // The stored orientation preference, read straight from the store.
    static QString storedOrientation();
    bool chooseTablet() const;

    QString m_firstView;
    int m_myFontSize;
    bool m_splashVisible = false;
    Timer m_splashTimer;
};
