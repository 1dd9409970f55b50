#pragma once

#include "settings/QuizFlowStep.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The quiz runs started and counted. Every launch starts a run; the first end
// screen of a run counts it, so a run is recorded once however often its end
// screen is reached or made again.
class QuizRun
{
public:
    static void start() { ++s_started; }
    // True once per started run.
    static bool countOnce()
    {
        if (s_counted == s_started)
            return false;
        s_counted = s_started;
        return true;
    }
    static quint64 started() { return s_started; }

private:
    static inline quint64 s_started = 0;
    static inline quint64 s_counted = 0;
};

// Which interface a shared screen controller serves.
enum class UiKind { Phone, Tablet };

// The activity launcher of the phone main menu, the tablet start screen and
// the end-of-quiz repeats: the shared reset, the flow, the first screen.
class QuizLauncher
{
public:
    struct Plan {
        QString screen; // the first screen; empty for an unknown kind
        QuizFlow flow;
    };
    // What kind ("Training", "GuidedQuiz", "PQuiz", "TRQuiz") starts with,
    // as the settings and the loaded grammar notes stand now. The phone's
    // guided quiz is always the mixed flow and its picture quiz has a device
    // variant; the tablet's guided quiz follows Settings.preferredGQ.
    static Plan planFor(const QString& kind, UiKind ui = UiKind::Phone);
    // The state writes of a launch, in order; returns the first screen, empty
    // (and nothing written) for an unknown kind. The tablet's guided quiz
    // also leaves its flow in Settings.guidedQuizFlow.
    static QString prepare(const QString& kind, UiKind ui = UiKind::Phone);
    // A launch on behalf of `from` (a screen or an object inside it): the
    // first screen of kind, prepared only when the navigator takes that push
    // now (`taken`); a launch it refuses, while a change runs or from a
    // screen no longer live, writes nothing.
    static QString prepareFor(QObject* from, const QString& kind, UiKind ui, bool* taken = nullptr);
};

// The phone main menu (quizSelectorPhone).
class MainMenuLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString trainingLabel READ trainingLabel NOTIFY trainingLabelChanged)
    // The current lesson's name in the native language ("" before the lessons load).
    Q_PROPERTY(QString lessonName READ lessonName NOTIFY lessonNameChanged)

public:
    explicit MainMenuLogic(QObject* parent = nullptr);

    QString trainingLabel() const;
    QString lessonName() const;

    // Starts an activity: the shared reset and the flow, then its first
    // screen with the 400 ms fade. Returns that screen ("" for an unknown kind).
    Q_INVOKABLE QString launchQuiz(const QString& kind);
    Q_INVOKABLE void goTransQClicked() { launchQuiz(QStringLiteral("TRQuiz")); }
    Q_INVOKABLE void backToLessons();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void openAbout();
    // The row chosen in the action menu when it closed ("" for none).
    Q_INVOKABLE void menuChosen(const QString& subKey);
    Q_INVOKABLE void swiped(int offsetX);
    // Hardware keys (Qt key codes); true for a key the screen takes.
    Q_INVOKABLE bool keyDown(int key);

signals:
    // Every navigation the screen asks for, granted or not.
    void navigationRequested(const QString& screen, int fadeMs);
    void trainingLabelChanged();
    void lessonNameChanged();

private:
    void go(const QString& screen, int fadeMs);
};
