#include "models/Quiz.h"

#include "GeneralFactory.h"
#include "Settings.h"
#include "models/ContentLoader.h"
#include "platform/Contain.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"

#include <QRandomGenerator>
#include <cmath>

namespace {

Quiz::RandomSource& randomSource()
{
    static Quiz::RandomSource source;
    return source;
}

double nextRandom()
{
    const Quiz::RandomSource& source = randomSource();
    const double r = source ? source() : QRandomGenerator::global()->generateDouble();
    // A source that strays outside [0, 1) must not pick a position outside the list.
    return (r >= 0.0 && r < 1.0) ? r : 0.0;
}

QVariant toVariant(const QList<int>& v) { return QVariant::fromValue(v); }

} // namespace

Quiz::Quiz(QObject* parent)
    : EventDispatcher(parent), PlayAudioZ(new PlayAudio(this)), statisticsX(new Statistics(this))
{
    connect(PlayAudioZ, &EventDispatcher::namedEvent, this, [this](const QString& type) {
        if (type == QLatin1String("soundComplete") && m_listeningForSound)
            soundComplete();
    });
}

Quiz::~Quiz() = default;

void Quiz::setRandomSource(RandomSource source)
{
    randomSource() = std::move(source);
}

QList<int>& Quiz::shuffleArray(QList<int>& list)
{
    const qsizetype n = list.size();
    for (qsizetype i = 0; i + 1 < n; ++i) {
        // Nearest whole number, halves up: both ends come half as often as inner positions.
        const auto j = qsizetype(std::floor(nextRandom() * double(n - 1) + 0.5));
        if (j != i && j >= 0 && j < n)
            list.swapItemsAt(i, j);
    }
    return list;
}

// Bindable members announce every change on the engine.

void Quiz::setJokerSet(const QList<int>& v)
{
    const QList<int> old = m_rArrayJokerSetA;
    m_rArrayJokerSetA = v;
    emit propertyChange(QStringLiteral("rArrayJokerSetA"), toVariant(old), toVariant(v));
    emit rArrayJokerSetAChanged();
}

void Quiz::setAnswerSet(const QList<int>& v)
{
    const QList<int> old = m_rArrayAnswerSetA;
    m_rArrayAnswerSetA = v;
    emit propertyChange(QStringLiteral("rArrayAnswerSetA"), toVariant(old), toVariant(v));
    emit rArrayAnswerSetAChanged();
}

void Quiz::setCorrectOrder(const QList<int>& v)
{
    const QList<int> old = m_rArrayCorrectA;
    m_rArrayCorrectA = v;
    emit propertyChange(QStringLiteral("rArrayCorrectA"), toVariant(old), toVariant(v));
    emit rArrayCorrectAChanged();
}

void Quiz::setShowAnswerLabelNow(bool v)
{
    if (m_showAnswerLabelNow == v)
        return;
    m_showAnswerLabelNow = v;
    emit propertyChange(QStringLiteral("showAnswerLabelNow"), !v, v);
    emit showAnswerLabelNowChanged();
}

void Quiz::setVisibility(int slot, bool v)
{
    if (slot < 0 || slot >= 6 || m_visibility[slot] == v)
        return;
    m_visibility[slot] = v;
    emit propertyChange(QStringLiteral("item%1Visibility").arg(slot + 1), !v, v);
    switch (slot) {
    case 0: emit item1VisibilityChanged(); break;
    case 1: emit item2VisibilityChanged(); break;
    case 2: emit item3VisibilityChanged(); break;
    case 3: emit item4VisibilityChanged(); break;
    case 4: emit item5VisibilityChanged(); break;
    default: emit item6VisibilityChanged(); break;
    }
}

void Quiz::setQuestionNr(int v)
{
    if (m_questionNr == v)
        return;
    const int old = m_questionNr;
    m_questionNr = v;
    emit propertyChange(QStringLiteral("questionNr"), old, v);
    emit questionNrChanged();
}

void Quiz::setCountdownNumber(double v)
{
    // NaN is unequal to everything, itself included.
    if (m_countdownNumber == v)
        return;
    const double old = m_countdownNumber;
    m_countdownNumber = v;
    emit propertyChange(QStringLiteral("countdownNumber"), old, v);
    emit countdownNumberChanged();
}

void Quiz::setWrongAnswers(ItemList v)
{
    const ItemList old = m_wrongAnswersArray;
    m_wrongAnswersArray = std::move(v);
    emit propertyChange(QStringLiteral("wrongAnswersArray"), QVariant::fromValue(old),
                        QVariant::fromValue(m_wrongAnswersArray));
    emit wrongAnswersArrayChanged();
}

QVariantList Quiz::wrongAnswersVariant() const
{
    QVariantList out;
    if (!m_wrongAnswersArray)
        return out;
    for (const ContentItem& item : *m_wrongAnswersArray)
        out.append(item.toVariantMap());
    return out;
}

// Steps.

void Quiz::halt()
{
    m_halted = true;
    m_correctTimer.stop();
    m_correctTimer2.stop();
    m_stepStartTimer.stop();
    cntTimer.stop();
    TimerFadeAnswersIn.stop();
    m_listeningForSound = false;
    touchEnabled = false;
}

void Quiz::initQuiz()
{
    quvera::contain([&] {
        if (m_halted)
            return;
        const QuizFlow flow = Settings::activeSequenceArray;
        const int nr = Settings::activeSequenceNr();
        // No flow, an empty one, or a run that has ended: no row to start.
        if (!flow || nr < 0 || nr >= flow->size())
            return;
        // A step started again (the quiz screen shown again after the settings)
        // leaves nothing of its earlier run pending: no correct-answer chain
        // skips one of its questions, no countdown releases its answers.
        m_correctTimer.stop();
        m_correctTimer2.stop();
        cntTimer.stop();
        TimerFadeAnswersIn.stop();
        // Until the step's first question is asked, no tap is judged.
        touchEnabled = false;
        const int announcementDelay = Settings::isDesktopWeb ? 1000 : 500;
        setQuestionNr(0);
        Settings::setQuestionNumber(0);
        setQuizType();
        QList<int> order = m_rArrayCorrectA;
        setCorrectOrder(shuffleArray(order));
        getAnswerArray(activeTileSize);
        m_stepStartTimer.startOnce(announcementDelay, [this] { fadeInHandler(); });
    });
}

void Quiz::setQuizType()
{
    m_data = Settings::activeSequenceArray->at(Settings::activeSequenceNr());
    m_haveStep = true;
    activeTileSize = m_data.TileSize;
    Settings::setLoudspeakerVisible(m_data.Audio);
    Settings::playAudio = m_data.Audio;
    Settings::setTextVisible(m_data.Text);
    Settings::setTransDirection(m_data.Direction);
    ContentLoader::setFilterCondition(QString::number(Settings::currentLesson()), QString::number(m_data.Cluster));
}

void Quiz::resetQuiz()
{
    quvera::contain([&] {
        // A new list: the one an end-of-quiz screen holds stays as it is.
        setWrongAnswers(std::make_shared<const QList<ContentItem>>());
        Settings::setActiveSequenceNr(0);
        statisticsX->resetStatistics();
    });
}

void Quiz::fadeInHandler()
{
    if (m_data.Direction == QLatin1String("0"))
        dispatchEvent(QStringLiteral("←"));
    dispatchEvent(m_data.Direction);
    dispatchEvent(m_data.eventName());
    nextQuestion();
}

void Quiz::nextQuestion()
{
    quvera::contain([&] {
        if (!m_haveStep || m_halted)
            return;
        if (m_questionNr >= 5) {
            checkEndofQuiz();
            return;
        }
        // A countdown or release left over from the question before (a sound
        // that ended after its correct tap) must not release this one.
        cntTimer.stop();
        TimerFadeAnswersIn.stop();
        // The first wrong tap of every question is recorded.
        wrongAnswerFlag = false;
        setShowAnswerLabelNow(false);
        // A joker used on an earlier answer set (during a step's announcement)
        // must not hide slots of this one, the correct answer among them.
        removeJoker();
        emit glowsEnded();

        setQuestionNr(m_questionNr + 1);
        setCountdownNumber(qQNaN());
        Settings::setQuestionNumber(m_questionNr);
        getAnswerArray(activeTileSize);
        repeatAudio();
        dispatchEvent(m_data.eventName());
        touchEnabled = false;
        touchContainerVisible = true;
        dispatchEvent(QStringLiteral("showTabHelpContainer"));
        dispatchEvent(QStringLiteral("fadeInQBar"));
        if (Settings::answerGroupDelay() == 0) {
            touchContainerVisible = false;
            touchEnabled = true;
            dispatchEvent(QStringLiteral("playSectionLaunchEffect"));
            cntTimer.stop();
        }
    });
}

// Sound and countdown.

void Quiz::repeatAudio()
{
    quvera::contain([&] {
        if (m_halted)
            return;
        if (Settings::playAudio) {
            m_listeningForSound = true;
            PlayAudioZ->PlayAudioX(questionItem(), Settings::targetISO());
        } else {
            // A sound of an earlier step must not start this countdown anew.
            m_listeningForSound = false;
            startCountDownTimer(2000);
        }
    });
}

void Quiz::removerAudioCompleteListener()
{
    m_listeningForSound = false;
}

void Quiz::soundComplete()
{
    startCountDownTimer(0);
}

void Quiz::startCountDownTimer(double extraMs)
{
    cntTimer.stop();
    const double total = Settings::answerGroupDelay() + extraMs;
    setCountdownNumber(total / 1000.0);
    const double ticks = std::trunc(total / 1000.0);
    // Under a second (or no usable delay at all): the answers come at once.
    if (!(ticks >= 1)) {
        fadeInAnswers();
        return;
    }
    m_ticksLeft = int(std::min(ticks, 1.0e6));
    cntTimer.startRepeating(1000, [this] {
        onTick();
        if (--m_ticksLeft <= 0) {
            cntTimer.stop();
            fadeInAnswers();
        }
    });
}

void Quiz::onTick()
{
    setCountdownNumber(m_countdownNumber - 1);
}

void Quiz::fadeInAnswers()
{
    TimerFadeAnswersIn.startOnce(1000, [this] { enableTouch(); });
    if (touchContainerVisible) {
        touchContainerVisible = false;
        dispatchEvent(QStringLiteral("hideTabHelpContainer"));
        dispatchEvent(QStringLiteral("playSectionLaunchEffect"));
    }
}

void Quiz::removeFadeInListener()
{
    TimerFadeAnswersIn.stop();
}

void Quiz::enableTouch()
{
    touchEnabled = true;
    cntTimer.stop();
}

// Answers.

void Quiz::getAnswerArray(int tileSize)
{
    // Only 3, 4 and 6 occur; anything else keeps within one to six answers.
    const int t = qBound(1, tileSize, 6);
    const int q = questionItem();
    setJokerSet({});
    QList<int> answers{0, 1, 2, 3, 4, 5};
    answers.removeAll(q);
    shuffleArray(answers);
    QList<int> joker = answers;
    // Both keep their first entries: the joker set is a front part of the offered wrong answers.
    joker.resize(qMin(joker.size(), qsizetype(t / 2)));
    answers.resize(qMin(answers.size(), qsizetype(t - 1)));
    answers.append(q);
    shuffleArray(answers);
    shuffleArray(answers);
    shuffleArray(joker);
    setAnswerSet(answers);
    setJokerSet(joker);
}

void Quiz::applyJoker()
{
    quvera::contain([&] {
        const int slotCount = qMin(int(m_rArrayAnswerSetA.size()), qBound(0, activeTileSize, 6));
        for (int v : m_rArrayJokerSetA) {
            for (int k = 0; k < slotCount; ++k) {
                if (m_rArrayAnswerSetA.at(k) == v) {
                    setVisibility(k, false);
                    break;
                }
            }
        }
    });
}

void Quiz::removeJoker()
{
    quvera::contain([&] {
        for (int k = 0; k < 6; ++k)
            setVisibility(k, true);
    });
}

void Quiz::checkAnswer(int slot, QObject* target)
{
    quvera::contain([&] {
        if (m_halted || !touchEnabled || slot < 0 || slot >= m_rArrayAnswerSetA.size())
            return;
        const int q = questionItem();
        const int a = m_rArrayAnswerSetA.at(slot);
        if (a == q) {
            // The question closes: nothing is judged again until the next one is released.
            touchEnabled = false;
            cntTimer.stop();
            TimerFadeAnswersIn.stop();
            setShowAnswerLabelNow(true);
            emit glowRequested(target, correctGlowColor(), correctGlowPeriod);
            wrongAnswerFlag = false;
            Settings::setNumberCorrectAnswers(Settings::numberCorrectAnswers() + 1);
            m_correctTimer.startOnce(830, [this] { correctTimerHandling(); });
            return;
        }
        Runtime::sound()->playWrongTone();
        emit glowRequested(target, wrongGlowColor(), wrongGlowPeriod);
        Settings::setNumberWrongAnswers(Settings::numberWrongAnswers() + 1);
        if (!wrongAnswerFlag) {
            const auto items = ContentLoader::itemListA();
            if (const ContentItem* item = items ? items->at(q) : nullptr) {
                auto list = m_wrongAnswersArray ? QList<ContentItem>(*m_wrongAnswersArray) : QList<ContentItem>();
                list.append(*item);
                setWrongAnswers(std::make_shared<const QList<ContentItem>>(std::move(list)));
            }
            wrongAnswerFlag = true;
        }
    });
}

void Quiz::correctTimerHandling()
{
    dispatchEvent(QStringLiteral("correctAnswer"));
    m_correctTimer2.startOnce(150, [this] { correctTimerHandling2(); });
}

void Quiz::correctTimerHandling2()
{
    setShowAnswerLabelNow(false);
    removeJoker();
    nextQuestion();
}

void Quiz::checkEndofQuiz()
{
    quvera::contain([&] {
        touchEnabled = false;
        TimerFadeAnswersIn.stop();
        // Whatever a correct tap or a step start still has pending belongs to
        // the step that ends here: Forward right after a correct tap must not
        // skip a question of the next step or run past the flow.
        m_correctTimer.stop();
        m_correctTimer2.stop();
        m_stepStartTimer.stop();
        const QuizFlow flow = Settings::activeSequenceArray;
        const int nr = Settings::activeSequenceNr();
        // A second end after the last step: the run has ended already.
        if (m_halted || !flow || nr < 0 || nr >= flow->size())
            return;

        Settings::setActiveSequenceNr(nr + 1);
        if (nr + 1 == flow->size()) {
            Settings::setTransDirection(QStringLiteral("0"));
            cntTimer.stop();
            // A sound still playing must not release answers after the end.
            removerAudioCompleteListener();
            dispatchEvent(QStringLiteral("quizComplete"));
        } else {
            // A sound of this step still playing (a replay after the last
            // correct tap) must not restart the next step's countdown.
            if (m_listeningForSound) {
                removerAudioCompleteListener();
                Runtime::sound()->stopAll();
            }
            dispatchEvent(QStringLiteral("showTabHelpContainerX"));
            cntTimer.stop();
            initQuiz();
        }
    });
}

// Preference switches.

void Quiz::togglePhonetics()
{
    quvera::contain([&] {
        const QString script = Settings::targetScriptType();
        if (script == QLatin1String("text_target_0")) {
            Settings::setTargetScriptType(QStringLiteral("text_target_1"));
            dispatchEvent(QStringLiteral("text_target_1"));
        } else if (script == QLatin1String("text_target_1")) {
            Settings::setTargetScriptType(QStringLiteral("text_target_0"));
            dispatchEvent(QStringLiteral("text_target_0"));
        }
        Settings::flushNow(QStringLiteral("targetScriptType"));
    });
}

void Quiz::toggleAudio()
{
    quvera::contain([&] {
        Settings::setSlowAudio(!Settings::slowAudio());
        Settings::flushNow(QStringLiteral("slowAudio"));
        GeneralFactory::getGeneralInstance()->sendTracker(QStringLiteral("/app/toggle_slowaudio"));
    });
}
