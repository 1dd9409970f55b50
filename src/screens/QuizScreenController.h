#pragma once

#include "models/Quiz.h"
#include "ui/OneShotTimer.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

// What a quiz screen decides: it owns the screen's quiz engine, wires its
// events once per screen, starts the current step 10 ms after every
// activation, turns the engine's state events into the screen's view state
// and question label, and carries out the ways out (forward, main menu,
// lessons, settings, about, end of quiz). The screen names differ between
// the phone and the tablet; they are properties with the phone's defaults.
//
// Once the screen has been left (a way back, the end of the quiz) it never
// acts again: the engine is halted and every later request is ignored.
class QuizScreenController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Quiz* quiz READ quiz CONSTANT)
    Q_PROPERTY(QString viewState READ viewState NOTIFY viewStateChanged)
    // What the view state shows: "pictures", "native" or "target" answers (empty
    // for none), and how many.
    Q_PROPERTY(QString answerKind READ answerKind NOTIFY viewStateChanged)
    Q_PROPERTY(int answerCount READ answerCount NOTIFY viewStateChanged)
    // How many answer controls of each kind exist: each is made the first time
    // a state that shows it is entered, and kept for the life of the screen.
    Q_PROPERTY(int cardsMade READ cardsMade NOTIFY viewStateChanged)
    Q_PROPERTY(int nativeMade READ nativeMade NOTIFY viewStateChanged)
    Q_PROPERTY(int targetMade READ targetMade NOTIFY viewStateChanged)
    // The question is in the native language ("→"): t2n shows, n2t is hidden.
    Q_PROPERTY(bool nativeQuestion READ nativeQuestion NOTIFY nativeQuestionChanged)
    Q_PROPERTY(bool touchBarVisible READ touchBarVisible NOTIFY touchBarChanged)
    Q_PROPERTY(bool jokerEnabled READ jokerEnabled NOTIFY jokerEnabledChanged)
    // The question item and the six answer slots as records (empty maps where
    // none). No question item before a step's first question is asked.
    Q_PROPERTY(QVariantMap questionItem READ questionItem NOTIFY itemsChanged)
    Q_PROPERTY(QVariantList answerItems READ answerItems NOTIFY itemsChanged)
    Q_PROPERTY(QVariantList slotVisible READ slotVisible NOTIFY slotVisibleChanged)
    // The question area is drawn only while a question of the step is asked.
    Q_PROPERTY(bool questionShown READ questionShown NOTIFY itemsChanged)
    // What the question label shows of the step's flags; held once the screen is left.
    Q_PROPERTY(bool textShown READ textShown NOTIFY itemsChanged)
    Q_PROPERTY(bool loudspeakerShown READ loudspeakerShown NOTIFY itemsChanged)
    // The screen tells whether its answers are drawn (their opacity above 0):
    // what they show changes only while they are not, so an outgoing answer
    // set never turns into the next one on the screen.
    Q_PROPERTY(bool answersDrawn READ answersDrawn WRITE setAnswersDrawn NOTIFY answersDrawnChanged)
    Q_PROPERTY(double questionHeight READ questionHeight NOTIFY questionHeightChanged)
    Q_PROPERTY(bool left READ left NOTIFY leftChanged)
    Q_PROPERTY(QString mainMenuScreen MEMBER m_mainMenuScreen NOTIFY screensChanged)
    Q_PROPERTY(QString lessonsScreen MEMBER m_lessonsScreen NOTIFY screensChanged)
    Q_PROPERTY(QString endScreen MEMBER m_endScreen NOTIFY screensChanged)
    Q_PROPERTY(QString settingsScreen MEMBER m_settingsScreen NOTIFY screensChanged)
    Q_PROPERTY(QString aboutScreen MEMBER m_aboutScreen NOTIFY screensChanged)
    // The tablet's jokers are off from each activation until the first
    // question's answers are offered; the phone's stay as they were.
    Q_PROPERTY(bool jokersOffOnActivation MEMBER m_jokersOffOnActivation NOTIFY screensChanged)

public:
    explicit QuizScreenController(QObject* parent = nullptr);
    ~QuizScreenController() override;

    // The view state a quiz state event selects ("PP60" gives
    // "pictureQuiz_6p"); empty for any other name.
    static QString stateForEvent(const QString& event);
    // The kind ("pictures", "native", "target") and number of answers a view
    // state shows; empty and 0 for "noState" or an unknown name.
    static QString answerKindFor(const QString& state);
    static int answerCountFor(const QString& state);
    // Height of the question area: 110; 200 on iOS; 140 on BlackBerry, 100 on a Q10.
    static double questionHeightFor(bool isIOS, bool isBB, bool isQ10);

    Q_INVOKABLE void activate();
    Q_INVOKABLE void deactivate();
    // True for a key the screen takes (BACK, SEARCH), from the first activation on.
    Q_INVOKABLE bool keyDown(int key);

    Q_INVOKABLE void answerTapped(int slot, QObject* control);
    Q_INVOKABLE void joker();
    Q_INVOKABLE void forward();
    // The touch-for-answer bar: the answers open at once.
    Q_INVOKABLE void openAnswers();
    Q_INVOKABLE void backToMainMenu();
    Q_INVOKABLE void backToLessons();
    Q_INVOKABLE void showSettings();
    Q_INVOKABLE void showAbout();
    Q_INVOKABLE void exitApplication();
    // A row of the action menu, by its sub_key; an unknown key does nothing.
    Q_INVOKABLE void menuChosen(const QString& subKey);
    // The question labels' events.
    Q_INVOKABLE void labelEvent(const QString& name);
    // An interface text of the current native language.
    Q_INVOKABLE QString caption(int row) const;

    Quiz* quiz() const { return m_quiz; }
    QString viewState() const { return m_viewState; }
    QString answerKind() const { return answerKindFor(m_viewState); }
    int answerCount() const { return answerCountFor(m_viewState); }
    int cardsMade() const { return m_cardsMade; }
    int nativeMade() const { return m_nativeMade; }
    int targetMade() const { return m_targetMade; }
    bool nativeQuestion() const { return m_nativeQuestion; }
    bool touchBarVisible() const { return m_touchBarVisible; }
    bool jokerEnabled() const { return m_jokerEnabled; }
    QVariantMap questionItem() const;
    QVariantList answerItems() const;
    QVariantList slotVisible() const;
    bool questionShown() const { return m_quiz->questionNr() >= 1; }
    bool textShown() const;
    bool loudspeakerShown() const;
    bool answersDrawn() const { return m_answersDrawn; }
    void setAnswersDrawn(bool drawn);
    double questionHeight() const;
    bool left() const { return m_left; }
    bool wired() const { return m_wired; }
    OneShotTimer* startTimer() const { return m_timerV; }

signals:
    void viewStateChanged();
    void nativeQuestionChanged();
    void touchBarChanged();
    void jokerEnabledChanged();
    void itemsChanged();
    void slotVisibleChanged();
    void answersDrawnChanged();
    void questionHeightChanged();
    void leftChanged();
    void screensChanged();
    // The screen's fades.
    void fadeInCanvas();
    void fadeOutCanvasFast();
    void fadeInQBar();
    void fadeInTouchBar();
    // The engine's glow requests, passed on to the screen.
    void glowRequested(QObject* target, const QColor& color, int periodMs);
    void glowsEnded();
    // The target answer labels that exist choose their fonts again: after the
    // script switch of the native question, and whenever a step starts.
    void refontTargetAnswers();

private:
    void wire();
    void onQuizEvent(const QString& name);
    void onQuizComplete();
    bool push(const QString& screen, const QVariant& data = {});
    void leave();
    void setViewState(const QString& state);
    void setNativeQuestion(bool v);
    void setTouchBar(bool visible);
    void setJokerEnabled(bool v);
    // The slots the engine shows now.
    QVariantList liveSlotVisible() const;
    void answersOffered();
    void answersWithdrawn();
    void followLiveAnswers();

    Quiz* m_quiz;
    OneShotTimer* m_timerV;
    QString m_viewState = QStringLiteral("noState");
    int m_cardsMade = 0;
    int m_nativeMade = 0;
    int m_targetMade = 0;
    bool m_nativeQuestion = false;
    bool m_touchBarVisible = false;
    bool m_jokerEnabled = true;
    bool m_wired = false;
    bool m_keysOn = false;
    bool m_left = false;
    // "quizComplete" came while the screen could not push (covered by the
    // settings or about screen): the end screen follows at the next activation.
    bool m_completePending = false;
    bool m_completed = false;
    QString m_mainMenuScreen = QStringLiteral("quizSelectorPhone");
    QString m_lessonsScreen = QStringLiteral("startScreen");
    QString m_endScreen = QStringLiteral("endOfQuizPhone");
    QString m_settingsScreen = QStringLiteral("settingsPhone");
    QString m_aboutScreen = QStringLiteral("aboutPhone");
    bool m_jokersOffOnActivation = false;
    // What the answers show: the records of their set and the slots shown.
    // They follow the engine while the answers are not drawn; while drawn,
    // the slots follow it only between the fade-in and the question's end.
    QList<ContentItem> m_shownAnswers;
    QVariantList m_shownSlots;
    bool m_answersDrawn = false;
    bool m_answersOnShow = false;
    // The question as it stood when the screen was left.
    QVariantMap m_heldQuestion;
    bool m_heldText = false;
    bool m_heldLoudspeaker = false;
};
