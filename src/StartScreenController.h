#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QtNumeric>

#include "models/ApplicationManagement.h"

// What a start screen does when it becomes the active view: the first one in
// the life of the process runs the start-up and shows itself on
// "showMobileScreen" from its own ApplicationManagement.
class StartScreenController : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ApplicationManagement* applMngt READ applMngt CONSTANT)
    // The width of the screen's start canvas, recorded on activation (phone).
    Q_PROPERTY(double canvasWidth READ canvasWidth WRITE setCanvasWidth NOTIFY canvasWidthChanged)
    Q_PROPERTY(bool screenOn READ screenOn NOTIFY screenOnChanged)
    Q_PROPERTY(bool startCanvasVisible READ startCanvasVisible NOTIFY startCanvasVisibleChanged)

public:
    ~StartScreenController() override;

    // Called by the screen on every activation. Whatever fails inside ends
    // this activation only.
    Q_INVOKABLE void activate();

    ApplicationManagement* applMngt() const { return m_applMngt; }
    double canvasWidth() const { return m_canvasWidth; }
    void setCanvasWidth(double width);
    bool screenOn() const;
    bool startCanvasVisible() const { return m_startCanvasVisible; }

signals:
    // Play the logo's fade-in; sent on every activation.
    void iconFadeIn();
    // The screen has shown itself on "showMobileScreen".
    void shown();
    void canvasWidthChanged();
    void screenOnChanged();
    void startCanvasVisibleChanged();

protected:
    enum class Kind { Phone, Tablet };
    StartScreenController(Kind kind, QObject* parent);

private:
    void runActivation();
    void startUp();
    void listenForShowMobileScreen();
    void listenForKeys();
    void onShowMobileScreen();
    void setStartCanvasVisible(bool visible);

    const Kind m_kind;
    ApplicationManagement* const m_applMngt;
    double m_canvasWidth = qQNaN();
    bool m_startCanvasVisible = false;
    bool m_listeningForShow = false;
};

// The phone start screen (startScreen): keys are swallowed only on the screen
// that ran the start-up; on iOS the font factor becomes 1.4; shows itself
// through Settings.screenOn.
class StartScreenLogic : public StartScreenController
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit StartScreenLogic(QObject* parent = nullptr);

    // The lesson list sent "allowQuiz": the main menu for the chosen lesson.
    Q_INVOKABLE void openMainMenu();
    // The row chosen in the action menu when it closed ("" for none):
    // settings, about, exit; anything else does nothing.
    Q_INVOKABLE void menuChosen(const QString& subKey);
    // A swipe to the right opens the main menu for the current lesson.
    Q_INVOKABLE void swiped(int offsetX);

signals:
    // Every navigation the screen asks for, granted or not.
    void navigationRequested(const QString& screen, int fadeMs);

private:
    void go(const QString& screen);
};

// The tablet start screen (startScreenTablet): keys are swallowed on every
// tablet start screen; shows itself by making its start canvas visible.
class StartScreenTabletLogic : public StartScreenController
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit StartScreenTabletLogic(QObject* parent = nullptr);
};
