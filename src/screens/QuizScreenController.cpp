/*
 * Runs one quiz screen between the QML view, the quiz engine and the navigator. activate() hooks
 * the screen up and starts a short timer, the timer starts the engine's step, and the engine
 * answers with named events that onQuizEvent() turns into view state, fades, touch bar and joker
 * changes. What the answers show is a copy of the engine's data, refreshed while they are not
 * drawn, so a set that is fading out keeps its content. Leaving is one-way: once the navigator
 * accepts the next screen, leave() freezes the question, sets m_left and halts the engine, and the
 * handlers and requests test that flag first.
 */
#include "screens/QuizScreenController.h"

#include "GeneralFactory.h"
#include "IGeneral.h"
#include "Settings.h"
#include "models/ContentLoader.h"
#include "platform/Contain.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "ui/Navigator.h"

#include <QHash>
#include <algorithm>

namespace {

// The values are also parsed: answerKindFor() reads their prefix and ending, answerCountFor() the
// digit after the underscore, so a new entry has to keep that shape.
const QHash<QString, QString>& stateTable()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("PP30"), QStringLiteral("pictureQuiz_3p")},
        {QStringLiteral("PP40"), QStringLiteral("pictureQuiz_4p")},
        {QStringLiteral("PP60"), QStringLiteral("pictureQuiz_6p")},
        {QStringLiteral("TR3→"), QStringLiteral("translationQuiz_3bn2t")},
        {QStringLiteral("TR4→"), QStringLiteral("translationQuiz_4bn2t")},
        {QStringLiteral("TR6→"), QStringLiteral("translationQuiz_6bn2t")},
        {QStringLiteral("TR3←"), QStringLiteral("translationQuiz_3bt2n")},
        {QStringLiteral("TR4←"), QStringLiteral("translationQuiz_4bt2n")},
        {QStringLiteral("TR6←"), QStringLiteral("translationQuiz_6bt2n")},
    };
    return table;
}

// A null item gives an empty map, which is how the screen is told that a slot or the question has
// nothing to show.
QVariantMap itemMap(const ContentItem* item)
{
    if (!item)
        return {};
    QVariantMap m = item->toVariantMap();
    // The target text in the script the learner chose.
    m.insert(QStringLiteral("text_target"), item->field(Settings::targetScriptType()));
    return m;
}

// The list handle ends with this call, so the callers turn the returned pointer into a map or a
// copied record at once and never store it.
const ContentItem* filteredItem(int index)
{
    const ItemCollectionPtr items = ContentLoader::itemListA();
    return items ? items->at(index) : nullptr;
}

} // namespace

// Engine and timer are children of the controller, so QObject deletes them with it.
QuizScreenController::QuizScreenController(QObject* parent)
    : QObject(parent), m_quiz(new Quiz(this)), m_timerV(new OneShotTimer(this))
{
    m_quiz->setObjectName(QStringLiteral("pictureQuizX"));
    m_timerV->setObjectName(QStringLiteral("TimerV"));
    m_timerV->setInterval(10);
    // The screen can be left within these 10 ms, so m_left is tested when the timer fires, not
    // when it is started.
    connect(m_timerV, &OneShotTimer::triggered, this, [this] {
        quvera::contain([&] {
            if (!m_left)
                m_quiz->initQuiz();
        });
    });

    // The engine is this screen's own: its events only count once the screen
    // has wired them (its first activation), never after it has been left.
    connect(m_quiz, &EventDispatcher::namedEvent, this, [this](const QString& name) {
        if (m_wired && !m_left)
            quvera::contain([&] { onQuizEvent(name); });
    });
    connect(m_quiz, &Quiz::glowRequested, this, [this](QObject* target, const QColor& color, int period) {
        if (!m_left)
            emit glowRequested(target, color, period);
    });
    // Passed on without the m_left test, unlike the glow requests, so the end of a glow still
    // reaches a screen that has been left.
    connect(m_quiz, &Quiz::glowsEnded, this, &QuizScreenController::glowsEnded);

    // Taken before the connections below, so the first comparison in followLiveAnswers() is
    // against the engine's real starting slots.
    m_shownSlots = liveSlotVisible();
    // The answer set holds indices into the item list, so a change of either one can change the
    // records on show.
    connect(m_quiz, &Quiz::rArrayAnswerSetAChanged, this, &QuizScreenController::followLiveAnswers);
    connect(ContentLists::instance(), &ContentLists::itemListAChanged, this, &QuizScreenController::followLiveAnswers);
    connect(m_quiz, &Quiz::rArrayCorrectAChanged, this, [this] {
        if (!m_left)
            emit itemsChanged();
    });
    connect(m_quiz, &Quiz::questionNrChanged, this, [this] {
        if (m_left)
            return;
        // The answers on show belong to the question that has ended: a step
        // started again fades them out as a correct answer or Forward does.
        if (m_answersOnShow) {
            answersWithdrawn();
            if (m_quiz->questionNr() == 0 && m_answersDrawn)
                emit fadeOutCanvasFast();
        }
        emit itemsChanged();
    });
    // The item maps and the text and loudspeaker flags are worked out from Settings whenever they
    // are read, so announcing a change is enough; no stored record has to be rebuilt.
    for (auto signal : {&Settings::targetScriptTypeChanged, &Settings::nativeISOChanged, &Settings::textVisibleChanged,
                        &Settings::loudspeakerVisibleChanged})
        connect(Settings::instance(), signal, this, [this] {
            if (!m_left)
                emit itemsChanged();
        });
    for (auto signal : {&Quiz::item1VisibilityChanged, &Quiz::item2VisibilityChanged, &Quiz::item3VisibilityChanged,
                        &Quiz::item4VisibilityChanged, &Quiz::item5VisibilityChanged, &Quiz::item6VisibilityChanged})
        connect(m_quiz, signal, this, [this] {
            // The joker hides answers on show at once; answers on their way out keep theirs.
            if (m_left || (m_answersDrawn && !m_answersOnShow))
                return;
            m_shownSlots = liveSlotVisible();
            emit slotVisibleChanged();
        });
    // The height is computed on each read from these three flags, so any of them changing means it
    // must be read again.
    for (auto signal : {&Settings::isIOSChanged, &Settings::isBBChanged, &Settings::isQ10Changed})
        connect(Settings::instance(), signal, this, &QuizScreenController::questionHeightChanged);
}

// The engine still exists here, because the QObject base destructor deletes the children after
// this body has run.
QuizScreenController::~QuizScreenController()
{
    // Nothing of a dropped screen may act: no sound end, no timer.
    m_quiz->halt();
}

// An unlisted name gives an empty string; onQuizEvent() relies on that to tell state events from
// the rest.
QString QuizScreenController::stateForEvent(const QString& event)
{
    return stateTable().value(event);
}

// The ending names the direction: "translationQuiz_3bt2n" ends in "bt2n" and gives "native",
// "translationQuiz_3bn2t" gives "target".
QString QuizScreenController::answerKindFor(const QString& state)
{
    if (state.startsWith(QLatin1String("pictureQuiz_")))
        return QStringLiteral("pictures");
    if (state.startsWith(QLatin1String("translationQuiz_")) && state.endsWith(QLatin1String("bt2n")))
        return QStringLiteral("native");
    if (state.startsWith(QLatin1String("translationQuiz_")) && state.endsWith(QLatin1String("bn2t")))
        return QStringLiteral("target");
    return {};
}

int QuizScreenController::answerCountFor(const QString& state)
{
    if (answerKindFor(state).isEmpty())
        return 0;
    // For "translationQuiz_4bn2t" the part after the underscore is "4bn2t", its first character
    // "4", so the count is 4. Text that is no number converts to 0, and a digit other than 3, 4 or
    // 6 also ends as 0.
    const int count = state.section(QLatin1Char('_'), 1).left(1).toInt();
    return count == 3 || count == 4 || count == 6 ? count : 0;
}

// The narrower test comes first: with isQ10 and isBB both true the result is 100, not 140.
double QuizScreenController::questionHeightFor(bool isIOS, bool isBB, bool isQ10)
{
    if (isQ10)
        return 100;
    if (isBB)
        return 140;
    return isIOS ? 200 : 110;
}

double QuizScreenController::questionHeight() const
{
    return questionHeightFor(Settings::isIOS(), Settings::isBB(), Settings::isQ10());
}

void QuizScreenController::activate()
{
    quvera::contain([&] {
        if (m_left)
            return;
        // The quiz is already over and its end screen was refused earlier, so this activation only
        // tries that push again and does not start another step.
        if (m_completePending) {
            onQuizComplete();
            return;
        }
        // Listeners belong to this screen, whatever the flag says: a screen
        // made again while a run is marked active is never left deaf.
        if (!m_wired)
            wire();
        // Comes after wire() and before the timer, so the jokers are off before the step's first
        // events can turn them on again.
        if (m_jokersOffOnActivation)
            setJokerEnabled(false);
        // The flag is kept in Settings and so outlives the screen. When it is already set, the
        // reset is skipped and the timer below carries on the run in progress.
        if (!Settings::quizViewActive()) {
            // A new run begins.
            Settings::setQuizViewActive(true);
            m_quiz->resetQuiz();
            m_quiz->removeJoker();
            // The platform's own action bar of BlackBerry is never built here.
        }
        m_timerV->start();
    });
}

// Neither flag is cleared again: a later activation finds the screen wired, and leaving is tracked
// by m_left instead.
void QuizScreenController::wire()
{
    m_wired = true;
    m_keysOn = true;
}

void QuizScreenController::deactivate()
{
    m_quiz->removeFadeInListener();
}

// Back counts as taken even if the navigator refuses the push, and Search is swallowed without any
// action. Before the first activation both are returned to the caller as not handled.
bool QuizScreenController::keyDown(int key)
{
    if (!m_keysOn)
        return false;
    if (key == Qt::Key_Back) {
        backToMainMenu();
        return true;
    }
    return key == Qt::Key_Search;
}

// State names are tried first and end the call; the remaining names are matched one by one, and an
// unknown name changes nothing.
void QuizScreenController::onQuizEvent(const QString& name)
{
    const QString state = stateForEvent(name);
    if (!state.isEmpty()) {
        setViewState(state);
        // A step starts (its state comes before its first question): labels
        // made in an earlier step take the script they show now.
        if (m_quiz->questionNr() == 0)
            emit refontTargetAnswers();
        return;
    }
    if (name == QLatin1String("playSectionLaunchEffect")) {
        // Runs before the fade starts, so the slots are up to date when the answers begin to
        // appear.
        answersOffered();
        emit fadeInCanvas();
    } else if (name == QLatin1String("quizComplete")) {
        onQuizComplete();
    } else if (name == QLatin1String("correctAnswer")) {
        // The flag drops before the fade, so slot changes the engine makes for the next question
        // do not alter the answers still fading out.
        answersWithdrawn();
        emit fadeOutCanvasFast();
    } else if (name == QLatin1String("fadeInQBar")) {
        emit fadeInQBar();
    } else if (name == QStringLiteral("→")) {
        setNativeQuestion(true);
    } else if (name == QStringLiteral("←")) {
        setNativeQuestion(false);
    } else if (name == QLatin1String("showTabHelpContainer")) {
        answersWithdrawn();
        emit fadeOutCanvasFast();
        // With a delay the learner gets the touch bar and no joker until hideTabHelpContainer or
        // openAnswers() turns it on again; with a delay of 0 the joker is available at once.
        if (Settings::answerGroupDelay() > 0) {
            setTouchBar(true);
            emit fadeInTouchBar();
            setJokerEnabled(false);
        } else {
            setJokerEnabled(true);
        }
    } else if (name == QLatin1String("hideTabHelpContainer")) {
        setTouchBar(false);
        setJokerEnabled(true);
    }
}

// May be called several times for one quiz: by the engine's event, by activate() and by the retry
// below. m_completePending marks an end that still needs its screen, m_completed one that has been
// shown, which makes further calls do nothing.
void QuizScreenController::onQuizComplete()
{
    if (m_completed)
        return;
    m_completePending = true;
    // The records themselves: a later change of native language rebuilds the
    // items, and the mistakes keep the translation they were asked in.
    Settings::mistakesList = m_quiz->wrongAnswersArray();
    if (push(m_endScreen, m_quiz->wrongAnswersVariant())) {
        m_completePending = false;
        m_completed = true;
        leave();
    } else if (Navigator::instance()->busy()) {
        // Refused during a transition (Forward tapped while the screen fades
        // in): tried again once the transition ends, as the tablet screen is
        // never activated again.
        auto* once = new QObject(this);
        // The helper object is the context of the connection, so deleting it ends the retry, and
        // as a child of the controller it goes with the screen. Deletion is deferred because its
        // own handler is running.
        connect(Navigator::instance(), &Navigator::busyChanged, once, [this, once] {
            if (Navigator::instance()->busy())
                return;
            once->deleteLater();
            // activate() may have pushed the end screen in the meantime, hence the second look at
            // the flags. If the navigator is busy again, onQuizComplete() sets up a new helper.
            quvera::contain([&] {
                if (m_completePending && !m_left)
                    onQuizComplete();
            });
        });
    }
}

// The result tells whether the navigator took the request; the ways out call leave() only on true,
// so after a refusal the screen stays usable.
bool QuizScreenController::push(const QString& screen, const QVariant& data)
{
    return Navigator::instance()->pushView(this, screen, data, Navigator::defaultFade);
}

void QuizScreenController::leave()
{
    if (m_left)
        return;
    // An outgoing screen keeps what it showed while it fades, whatever the
    // next screen sets or loads.
    m_heldQuestion = questionItem();
    // These values must be read before m_left is set: from then on the getters return the held
    // members, which would still be empty or false.
    m_heldText = textShown();
    m_heldLoudspeaker = loudspeakerShown();
    answersWithdrawn();
    // Set before the engine is halted, so signals it may send while stopping are already ignored
    // by the handlers.
    m_left = true;
    m_quiz->halt();
    m_timerV->stop();
    emit leftChanged();
}

void QuizScreenController::answerTapped(int slot, QObject* control)
{
    if (!m_left)
        m_quiz->checkAnswer(slot, control);
}

void QuizScreenController::joker()
{
    if (!m_left)
        m_quiz->applyJoker();
}

// Refused once the quiz has ended, even if the end screen is still waiting. Otherwise the
// listener, timer and sound of the current question are stopped before checkEndofQuiz() moves on,
// so none of them can act on what follows.
void QuizScreenController::forward()
{
    quvera::contain([&] {
        if (m_left || m_completed || m_completePending)
            return;
        m_quiz->removeFadeInListener();
        m_quiz->stopCntTimer();
        Runtime::sound()->stopAll();
        answersWithdrawn();
        emit fadeOutCanvasFast();
        m_quiz->removeJoker();
        m_quiz->checkEndofQuiz();
    });
}

// Does by hand what would otherwise follow the delay. The listeners and the count timer are
// removed first, so they cannot offer the same answers a second time.
void QuizScreenController::openAnswers()
{
    if (m_left)
        return;
    m_quiz->touchContainerVisible = false;
    m_quiz->touchEnabled = true;
    m_quiz->removeFadeInListener();
    m_quiz->removerAudioCompleteListener();
    m_quiz->stopCntTimer();
    setTouchBar(false);
    answersOffered();
    emit fadeInCanvas();
    setJokerEnabled(true);
}

// Sound stops and the transition direction is set even if the push is then refused; only an
// accepted push ends the quiz for this screen.
void QuizScreenController::backToMainMenu()
{
    quvera::contain([&] {
        if (m_left)
            return;
        Runtime::sound()->stopAll();
        Settings::setTransDirection(QStringLiteral("0"));
        if (push(m_mainMenuScreen))
            leave();
    });
}

void QuizScreenController::backToLessons()
{
    quvera::contain([&] {
        if (m_left)
            return;
        Runtime::sound()->stopAll();
        m_quiz->removeFadeInListener();
        Settings::setTransDirection(QStringLiteral("0"));
        if (push(m_lessonsScreen))
            leave();
    });
}

// No leave() here or in showAbout(): the quiz screen is merely covered, keeps its state and can be
// activated again.
void QuizScreenController::showSettings()
{
    if (!m_left)
        push(m_settingsScreen);
}

void QuizScreenController::showAbout()
{
    if (!m_left)
        push(m_aboutScreen);
}

void QuizScreenController::exitApplication()
{
    if (!m_left)
        quvera::contain([&] { GeneralFactory::getGeneralInstance()->exitAirApplication(); });
}

// No m_left test is needed here, as each function called makes its own.
void QuizScreenController::menuChosen(const QString& subKey)
{
    if (subKey == QLatin1String("lessons"))
        backToLessons();
    else if (subKey == QLatin1String("settings"))
        showSettings();
    else if (subKey == QLatin1String("about"))
        showAbout();
    else if (subKey == QLatin1String("exit"))
        exitApplication();
    else if (subKey == QLatin1String("home"))
        backToMainMenu();
    else if (subKey == QLatin1String("forward"))
        forward();
    else if (subKey == QLatin1String("joker"))
        joker();
}

void QuizScreenController::labelEvent(const QString& name)
{
    if (m_left)
        return;
    if (name == QLatin1String("JokerButtonClicked"))
        m_quiz->applyJoker();
    else if (name == QLatin1String("AudioButtonClicked"))
        m_quiz->repeatAudio();
    else if (name == QLatin1String("PhoneticsClicked"))
        emit refontTargetAnswers();
}

QString QuizScreenController::caption(int row) const
{
    return Settings::localisedText(row, Settings::nativeISO());
}

QVariantMap QuizScreenController::questionItem() const
{
    // Until the step's first question is asked the label shows nothing: the
    // engine's order already holds items that are not asked yet.
    if (m_left)
        return m_heldQuestion;
    if (m_quiz->questionNr() < 1)
        return {};
    return itemMap(filteredItem(m_quiz->questionItem()));
}

bool QuizScreenController::textShown() const
{
    return m_left ? m_heldText : Settings::textVisible();
}

bool QuizScreenController::loudspeakerShown() const
{
    return m_left ? m_heldLoudspeaker : Settings::loudspeakerVisible();
}

// The list has six entries whatever the size of the set: with 3 answers, entries 3 to 5 are empty
// maps. The script is applied here rather than when the records are copied, so a script switch
// shows even on answers already drawn.
QVariantList QuizScreenController::answerItems() const
{
    QVariantList out;
    for (int k = 0; k < 6; ++k)
        out.append(k < m_shownAnswers.size() && !m_shownAnswers.at(k).id.isEmpty() ? itemMap(&m_shownAnswers.at(k))
                                                                                    : QVariantMap());
    return out;
}

QVariantList QuizScreenController::slotVisible() const
{
    return m_shownSlots;
}

QVariantList QuizScreenController::liveSlotVisible() const
{
    QVariantList out;
    for (int k = 0; k < 6; ++k)
        out.append(m_quiz->itemVisibility(k));
    return out;
}

// Changes of the answer set are ignored while the answers are drawn, so the moment they are gone
// the copy has to catch up.
void QuizScreenController::setAnswersDrawn(bool drawn)
{
    if (m_answersDrawn == drawn)
        return;
    m_answersDrawn = drawn;
    emit answersDrawnChanged();
    if (!drawn)
        followLiveAnswers();
}

// Copies the records by value, so a later rebuild of the item list leaves the answers on show as
// they are.
void QuizScreenController::followLiveAnswers()
{
    if (m_left || m_answersDrawn)
        return;
    QList<ContentItem> records;
    // An index without an item still adds a blank record, which keeps the later answers in their
    // own slots; answerItems() shows a blank id as an empty map.
    for (int index : m_quiz->rArrayAnswerSetA()) {
        const ContentItem* item = filteredItem(index);
        records.append(item ? *item : ContentItem());
    }
    m_shownAnswers = records;
    emit itemsChanged();
    const QVariantList shown = liveSlotVisible();
    if (shown != m_shownSlots) {
        m_shownSlots = shown;
        emit slotVisibleChanged();
    }
}

// Slot changes that came while the old answers were fading out were skipped, so the current ones
// are fetched here even if the answers are still drawn.
void QuizScreenController::answersOffered()
{
    m_answersOnShow = true;
    const QVariantList shown = liveSlotVisible();
    if (shown != m_shownSlots) {
        m_shownSlots = shown;
        emit slotVisibleChanged();
    }
}

// Leaves m_shownSlots alone on purpose: the outgoing answers keep the slots they had.
void QuizScreenController::answersWithdrawn()
{
    m_answersOnShow = false;
}

void QuizScreenController::setViewState(const QString& state)
{
    if (m_viewState == state)
        return;
    m_viewState = state;
    // Kind and count come together from the state, so a change of state
    // never makes controls of the new kind for the old count.
    const QString kind = answerKindFor(state);
    // An unknown kind also lands on m_targetMade, but the test below then leaves the counter
    // unchanged.
    int& made = kind == QLatin1String("pictures") ? m_cardsMade : kind == QLatin1String("native") ? m_nativeMade : m_targetMade;
    // The number made never falls: going from 4 answers to 3 keeps 4 controls, and a later 6
    // raises it to 6.
    if (!kind.isEmpty())
        made = std::max(made, answerCountFor(state));
    // Sent after the counter is updated, because the properties for kind, count and controls made
    // share this signal.
    emit viewStateChanged();
}

void QuizScreenController::setNativeQuestion(bool v)
{
    if (m_nativeQuestion == v)
        return;
    m_nativeQuestion = v;
    emit nativeQuestionChanged();
}

void QuizScreenController::setTouchBar(bool visible)
{
    if (m_touchBarVisible == visible)
        return;
    m_touchBarVisible = visible;
    emit touchBarChanged();
}

// Repeating the current value sends no signal, so callers may set it on every activation or event
// without checking first.
void QuizScreenController::setJokerEnabled(bool v)
{
    if (m_jokerEnabled == v)
        return;
    m_jokerEnabled = v;
    emit jokerEnabledChanged();
}
