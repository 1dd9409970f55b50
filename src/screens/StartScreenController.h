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
    // This screen object's activation ran the start-up.
    bool ranStartUp() const { return m_ranStartUp; }

private:
    void runActivation();
    void startUp();
    void listenForShowMobileScreen();
    void onShowMobileScreen();
    void setStartCanvasVisible(bool visible);

    const Kind m_kind;
    ApplicationManagement* const m_applMngt;
    double m_canvasWidth = qQNaN();
    bool m_startCanvasVisible = false;
    bool m_listeningForShow = false;
    bool m_ranStartUp = false;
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
    // BACK and SEARCH are taken on the screen that ran the start-up only.
    Q_INVOKABLE bool keyDown(int key) const;

signals:
    // Every navigation the screen asks for, granted or not.
    void navigationRequested(const QString& screen, int fadeMs);

private:
    void go(const QString& screen);
};

// The tablet start screen (startScreenTablet), the tablet's hub: the lesson
// list and the activity group on one screen. Keys are swallowed on every
// tablet start screen; it shows itself by making its start canvas visible.
class StartScreenTabletLogic : public StartScreenController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString trainingLabel READ trainingLabel NOTIFY trainingLabelChanged)
    // A lesson was tapped on this screen ("allowQuiz"); never undone.
    Q_PROPERTY(bool quizAllowed READ quizAllowed NOTIFY activitiesEnabledChanged)
    // The activity buttons act: a lesson was tapped and the items exist.
    Q_PROPERTY(bool activitiesEnabled READ activitiesEnabled NOTIFY activitiesEnabledChanged)
    // The lesson list shows a lesson selected (the current one, from its
    // creation on): the activities are for that lesson, so the group is
    // enabled as if it had been tapped.
    Q_PROPERTY(bool lessonShown READ lessonShown WRITE setLessonShown NOTIFY lessonShownChanged)

public:
    explicit StartScreenTabletLogic(QObject* parent = nullptr);

    QString trainingLabel() const;
    bool quizAllowed() const { return m_quizAllowed; }
    bool activitiesEnabled() const;
    bool lessonShown() const { return m_lessonShown; }
    void setLessonShown(bool shown);

    // The lesson list sent "allowQuiz".
    Q_INVOKABLE void allowQuiz();
    // Starts an activity (the shared reset and the flow, then its first
    // screen with the 400 ms fade) and returns that screen; "" for an unknown
    // kind or while the items do not exist yet.
    Q_INVOKABLE QString launchQuiz(const QString& kind);
    Q_INVOKABLE void openAbout();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void exitApplication();
    // BACK and SEARCH are taken (and do nothing); other keys are not.
    Q_INVOKABLE bool keyDown(int key);

signals:
    // Every navigation the screen asks for, granted or not.
    void navigationRequested(const QString& screen, int fadeMs);
    void trainingLabelChanged();
    void activitiesEnabledChanged();
    void lessonShownChanged();

private:
    void go(const QString& screen, int fadeMs);
    bool m_quizAllowed = false;
    bool m_lessonShown = false;
};
