#pragma once

#include "settings/QuizFlowStep.h"
#include "models/ContentItem.h"
#include "models/PlayAudio.h"
#include "models/Statistics.h"
#include "platform/EventDispatcher.h"
#include "platform/Scheduler.h"

#include <QColor>
#include <QList>
#include <QQmlEngine>
#include <QVariant>
#include <functional>

// Runs the quiz flow in Settings.activeSequenceArray from the step at
// Settings.activeSequenceNr: five questions per step about the items of one
// cluster, each with its sound, an answer countdown and the judging of taps.
// Reports every stage to its screen by named events and shows its state
// through bindable members; the counters and the step index live in Settings.
// A glow is a request the screen carries out: the engine never touches a
// control.
class Quiz : public EventDispatcher
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<int> rArrayJokerSetA READ rArrayJokerSetA NOTIFY rArrayJokerSetAChanged)
    Q_PROPERTY(bool showAnswerLabelNow READ showAnswerLabelNow NOTIFY showAnswerLabelNowChanged)
    Q_PROPERTY(bool item1Visibility READ item1Visibility NOTIFY item1VisibilityChanged)
    Q_PROPERTY(bool item2Visibility READ item2Visibility NOTIFY item2VisibilityChanged)
    Q_PROPERTY(bool item3Visibility READ item3Visibility NOTIFY item3VisibilityChanged)
    Q_PROPERTY(bool item4Visibility READ item4Visibility NOTIFY item4VisibilityChanged)
    Q_PROPERTY(bool item5Visibility READ item5Visibility NOTIFY item5VisibilityChanged)
    Q_PROPERTY(bool item6Visibility READ item6Visibility NOTIFY item6VisibilityChanged)
    Q_PROPERTY(int questionNr READ questionNr NOTIFY questionNrChanged)
    Q_PROPERTY(double countdownNumber READ countdownNumber NOTIFY countdownNumberChanged)
    Q_PROPERTY(bool touchEnabled MEMBER touchEnabled)
    Q_PROPERTY(bool touchContainerVisible MEMBER touchContainerVisible)
    Q_PROPERTY(QList<int> rArrayCorrectA READ rArrayCorrectA NOTIFY rArrayCorrectAChanged)
    Q_PROPERTY(QList<int> rArrayAnswerSetA READ rArrayAnswerSetA NOTIFY rArrayAnswerSetAChanged)
    Q_PROPERTY(QVariantList wrongAnswersArray READ wrongAnswersVariant NOTIFY wrongAnswersArrayChanged)

public:
    // Uniform values in [0, 1).
    using RandomSource = std::function<double()>;

    static constexpr int correctGlowPeriod = 800;
    static constexpr int wrongGlowPeriod = 600;
    static constexpr int glowBlur = 32;
    static constexpr int glowStrength = 5;
    static QColor correctGlowColor() { return QColor(0x0E, 0xE3, 0x0E); }
    static QColor wrongGlowColor() { return QColor(0xFF, 0x2A, 0x00); }

    explicit Quiz(QObject* parent = nullptr);
    ~Quiz() override;

    // Shuffles in place and returns the list.
    static QList<int>& shuffleArray(QList<int>& list);
    // Tests draw from a seeded source; an empty function restores the default.
    static void setRandomSource(RandomSource source);

    Q_INVOKABLE void initQuiz();
    Q_INVOKABLE void resetQuiz();
    Q_INVOKABLE void removeFadeInListener();
    Q_INVOKABLE void removerAudioCompleteListener();
    Q_INVOKABLE void repeatAudio();
    Q_INVOKABLE void nextQuestion();
    // One second of the countdown.
    void onTick();
    // A tap on answer slot 0 to 5; target is the tapped control, which the glow is asked for.
    Q_INVOKABLE void checkAnswer(int slot, QObject* target = nullptr);
    Q_INVOKABLE void checkEndofQuiz();
    Q_INVOKABLE void removeJoker();
    Q_INVOKABLE void applyJoker();
    Q_INVOKABLE void togglePhonetics();
    Q_INVOKABLE void toggleAudio();
    // What the screens do to cntTimer (forward control, touch-for-answer bar).
    Q_INVOKABLE void stopCntTimer() { cntTimer.stop(); }
    // The screen that owns the engine has been left for good: every timer
    // stops, sound ends are no longer heard, and nothing starts or judges again.
    Q_INVOKABLE void halt();
    bool halted() const { return m_halted; }

    QList<int> rArrayJokerSetA() const { return m_rArrayJokerSetA; }
    bool showAnswerLabelNow() const { return m_showAnswerLabelNow; }
    bool item1Visibility() const { return m_visibility[0]; }
    bool item2Visibility() const { return m_visibility[1]; }
    bool item3Visibility() const { return m_visibility[2]; }
    bool item4Visibility() const { return m_visibility[3]; }
    bool item5Visibility() const { return m_visibility[4]; }
    bool item6Visibility() const { return m_visibility[5]; }
    bool itemVisibility(int slot) const { return slot >= 0 && slot < 6 && m_visibility[slot]; }
    int questionNr() const { return m_questionNr; }
    double countdownNumber() const { return m_countdownNumber; }
    QList<int> rArrayCorrectA() const { return m_rArrayCorrectA; }
    QList<int> rArrayAnswerSetA() const { return m_rArrayAnswerSetA; }
    // The mistakes list of the run, in the order of the wrong taps.
    ItemList wrongAnswersArray() const { return m_wrongAnswersArray; }
    QVariantList wrongAnswersVariant() const;
    // The row of the running step.
    const QuizFlowStep& data() const { return m_data; }
    // The item index the current question asks.
    int questionItem() const { return m_rArrayCorrectA.value(m_questionNr, -1); }

    // Public as the screens use them.
    bool touchEnabled = false;
    bool touchContainerVisible = false;
    Timer TimerFadeAnswersIn;
    Timer cntTimer;

signals:
    void propertyChange(const QString& property, const QVariant& oldValue, const QVariant& newValue);
    // Start an endless glow on the tapped control.
    void glowRequested(QObject* target, const QColor& color, int periodMs);
    // Every glow started so far ends: a new question starts.
    void glowsEnded();

    void rArrayJokerSetAChanged();
    void showAnswerLabelNowChanged();
    void item1VisibilityChanged();
    void item2VisibilityChanged();
    void item3VisibilityChanged();
    void item4VisibilityChanged();
    void item5VisibilityChanged();
    void item6VisibilityChanged();
    void questionNrChanged();
    void countdownNumberChanged();
    void rArrayCorrectAChanged();
    void rArrayAnswerSetAChanged();
    void wrongAnswersArrayChanged();

private:
    void fadeInHandler();
    void fadeInAnswers();
    void enableTouch();
    void setQuizType();
    void soundComplete();
    void startCountDownTimer(double extraMs = 0);
    void correctTimerHandling();
    void correctTimerHandling2();
    void getAnswerArray(int tileSize);

    void setJokerSet(const QList<int>& v);
    void setAnswerSet(const QList<int>& v);
    void setCorrectOrder(const QList<int>& v);
    void setShowAnswerLabelNow(bool v);
    void setVisibility(int slot, bool v);
    void setQuestionNr(int v);
    void setCountdownNumber(double v);
    void setWrongAnswers(ItemList v);

    QList<int> m_rArrayJokerSetA;
    bool m_showAnswerLabelNow = false;
    bool m_visibility[6] = {true, true, true, true, true, true};
    int m_questionNr = 0;
    double m_countdownNumber = qQNaN();
    int activeTileSize = 0;
    QuizFlowStep m_data;
    bool m_haveStep = false;
    bool wrongAnswerFlag = false;
    QList<int> m_rArrayCorrectA{0, 1, 2, 3, 4, 5};
    QList<int> m_rArrayAnswerSetA{0, 1, 2, 3, 4, 5};
    ItemList m_wrongAnswersArray;
    PlayAudio* PlayAudioZ;
    Statistics* statisticsX;
    bool m_listeningForSound = false;
    bool m_halted = false;
    int m_ticksLeft = 0;
    Timer m_stepStartTimer;
    Timer m_correctTimer;
    Timer m_correctTimer2;
};
