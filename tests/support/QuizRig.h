#pragma once

#include "EngineFixture.h"
#include "FakeGeneral.h"
#include "TestSupport.h"
#include "models/Quiz.h"
#include "platform/Contain.h"

#include <QMap>
#include <QStringList>
#include <memory>
#include <random>

// One quiz engine on the virtual clock with the fake sound facility, items of
// two lessons, a seeded shuffle and a log of "time name" for every event.
struct QuizRig {
    TestRuntime rt;
    FakeGeneral::Install gen;
    std::mt19937 rng;
    std::unique_ptr<Quiz> quiz;
    QStringList events;
    QObject tile; // stands for a tapped control

    explicit QuizRig(QuizFlow flow, double delay = 0, quint32 seed = 1, int itemsPerCluster = 6) : rng(seed)
    {
        resetEngineSettings();
        ContentLoader::setItems(makeCourseItems(itemsPerCluster));
        ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("1"));
        Settings::activeSequenceArray = std::move(flow);
        Settings::setAnswerGroupDelay(delay);
        Quiz::setRandomSource([this] { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); });
        quiz = std::make_unique<Quiz>();
        QObject::connect(quiz.get(), &EventDispatcher::namedEvent, quiz.get(), [this](const QString& name) {
            events << QStringLiteral("%1 %2").arg(rt.scheduler.now()).arg(name);
        });
    }
    ~QuizRig()
    {
        quiz.reset();
        Quiz::setRandomSource({});
    }

    // What a quiz screen does on its first activation.
    void start()
    {
        quiz->resetQuiz();
        quiz->removeJoker();
        quiz->initQuiz();
    }
    int correctSlot() const { return int(quiz->rArrayAnswerSetA().indexOf(quiz->questionItem())); }
    int wrongSlot() const
    {
        const QList<int> answers = quiz->rArrayAnswerSetA();
        for (int k = 0; k < answers.size(); ++k)
            if (answers.at(k) != quiz->questionItem())
                return k;
        return -1;
    }
    void tapCorrect() { quiz->checkAnswer(correctSlot(), &tile); }
    void tapWrong() { quiz->checkAnswer(wrongSlot(), &tile); }
    // The forward control of a quiz screen.
    void forward()
    {
        rt.sound.stopAll();
        quiz->removeFadeInListener();
        quiz->stopCntTimer();
        quiz->removeJoker();
        quiz->checkEndofQuiz();
    }
    // The touch-for-answer bar of a quiz screen.
    void touchBar()
    {
        quiz->touchContainerVisible = false;
        quiz->touchEnabled = true;
        quiz->removeFadeInListener();
        quiz->removerAudioCompleteListener();
        quiz->stopCntTimer();
    }
    int count(const QString& name) const
    {
        int n = 0;
        for (const QString& e : events)
            if (e.section(QLatin1Char(' '), 1) == name)
                ++n;
        return n;
    }
    // Events joined by time: "500: ← 0 PP60".
    QStringList timeline() const
    {
        QStringList lines;
        QString lastTime;
        for (const QString& e : events) {
            const QString t = e.section(QLatin1Char(' '), 0, 0);
            const QString name = e.section(QLatin1Char(' '), 1);
            if (t == lastTime)
                lines.last() += QLatin1Char(' ') + name;
            else
                lines << t + QStringLiteral(": ") + name;
            lastTime = t;
        }
        return lines;
    }
};
