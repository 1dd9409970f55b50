#pragma once

#include "EngineFixture.h"
#include "SceneRig.h"
#include "Settings.h"
#include "models/ContentLoader.h"
#include "screens/QuizScreenController.h"
#include "ui/Navigator.h"

#include <QQuickItem>
#include <QtTest>

// Step starts as the phone and the tablet quiz screens show them: the two
// share their controller, their layouts differ. Each check runs in the
// caller's test function on its scene (the packed demo course).
namespace QuizStepChecks {

inline QuizScreenController* logicOf(QQuickItem* screen)
{
    return screen ? screen->property("logic").value<QuizScreenController*>() : nullptr;
}

// The texts of both question labels (either may be the one shown), "|" between.
inline QString shownQuestion(SceneRig& s)
{
    QQuickItem* n2t = s.item(QStringLiteral("n2t"));
    QQuickItem* t2n = s.item(QStringLiteral("t2n"));
    return n2t->property("labelText").toString() + QLatin1Char('|') + t2n->property("labelNativeText").toString();
}

// From the push until the step's first question comes, and again through the
// next step's announcement, neither question label shows an item; then the
// one asked.
inline void questionOnlyOnceAsked(SceneRig& s, const QString& screen)
{
    Settings::activeSequenceArray = makeFlow({flowRow(1, QStringLiteral("TR"), 4, true, true, QStringLiteral("←")),
                                              flowRow(2, QStringLiteral("TR"), 4, true, true, QStringLiteral("→"))});
    Settings::setAnswerGroupDelay(0);
    Settings::setQuizViewActive(false);
    QVERIFY(s.nav()->pushView(s.live(), screen, {}, Navigator::launchFade));
    s.settle();
    QuizScreenController* logic = logicOf(s.live());
    QVERIFY(logic);
    const QString nothing = QStringLiteral("|");
    QCOMPARE(shownQuestion(s), nothing);
    // The step starts 10 ms after the activation and asks after its 500 ms announcement.
    for (int step : {10, 240, 249}) {
        s.rt.scheduler.advance(step);
        QVERIFY2(shownQuestion(s) == nothing, qPrintable(shownQuestion(s)));
    }
    s.rt.scheduler.advance(11);
    QCOMPARE(logic->quiz()->questionNr(), 1);
    const ContentItem* asked = ContentLoader::itemListA()->at(logic->quiz()->questionItem());
    QVERIFY(asked);
    QCOMPARE(shownQuestion(s), asked->field(Settings::targetScriptType()) + QLatin1Char('|') + asked->text_native);

    logic->forward();
    for (int step : {0, 250, 249}) {
        s.rt.scheduler.advance(step);
        QVERIFY2(shownQuestion(s) == nothing, qPrintable(QStringLiteral("next step: ") + shownQuestion(s)));
    }
    s.rt.scheduler.advance(1);
    QCOMPARE(logic->quiz()->questionNr(), 1);
    const ContentItem* next = ContentLoader::itemListA()->at(logic->quiz()->questionItem());
    QVERIFY(next);
    QCOMPARE(shownQuestion(s), next->field(Settings::targetScriptType()) + QLatin1Char('|') + next->text_native);
}

// Target answer labels made in an earlier step take the script they show when
// a later step starts; a state makes only the labels it shows.
inline void answerLabelsAtAStepStart(SceneRig& s, const QString& screen)
{
    Settings::setTargetScriptType(QStringLiteral("text_target_0"));
    Settings::setHavePhonetics(true);
    QQuickItem* live = s.launchQuiz(makeFlow({flowRow(1, QStringLiteral("TR"), 4, true, true, QStringLiteral("→")),
                                              flowRow(2, QStringLiteral("TR"), 4, true, true, QStringLiteral("←")),
                                              flowRow(3, QStringLiteral("TR"), 3, true, true, QStringLiteral("→"))}),
                                     0, screen);
    QuizScreenController* logic = logicOf(live);
    QVERIFY(logic);
    QCOMPARE(logic->viewState(), QStringLiteral("translationQuiz_4bn2t"));
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(s.item(QStringLiteral("b%1n2t").arg(k))->property("targetFamily").toString(), QStringLiteral("thaFont"));

    // A step of native answers: the target question's own switch changes the script.
    logic->forward();
    s.rt.scheduler.advance(510);
    QCOMPARE(logic->viewState(), QStringLiteral("translationQuiz_4bt2n"));
    QVERIFY(s.click(SceneRig::findIn(s.item(QStringLiteral("n2t")), QStringLiteral("scriptSwitch"))));
    QCOMPARE(Settings::targetScriptType(), QStringLiteral("text_target_1"));

    // Three target answers: the labels made in the first step show the phonetic
    // script in its font; no fourth label is shown or made.
    logic->forward();
    s.rt.scheduler.advance(510);
    QCOMPARE(logic->viewState(), QStringLiteral("translationQuiz_3bn2t"));
    QCOMPARE(logic->targetMade(), 4);
    for (int k = 1; k <= 3; ++k) {
        QQuickItem* label = s.item(QStringLiteral("b%1n2t").arg(k));
        QVERIFY(label && label->isVisible());
        QCOMPARE(label->property("labelText").toString(),
                 logic->answerItems().at(k - 1).toMap().value(QStringLiteral("text_target_1")).toString());
        QCOMPARE(label->property("targetFamily").toString(), QStringLiteral("engFont"));
    }
    QVERIFY(!s.item(QStringLiteral("b4n2t"))->isVisible());
    Settings::setTargetScriptType(QStringLiteral("text_target_0"));
}

// A state of another kind with fewer answers than the state before makes no
// controls of its own kind beyond its count.
inline void stateMakesOnlyWhatItShows(SceneRig& s, const QString& screen)
{
    QQuickItem* live = s.launchQuiz(makeFlow({flowRow(1, QStringLiteral("TR"), 6, true, true, QStringLiteral("←")),
                                              flowRow(2, QStringLiteral("TR"), 3, true, true, QStringLiteral("→")),
                                              flowRow(3, QStringLiteral("TR"), 4, true, true, QStringLiteral("←"))}),
                                     0, screen);
    QuizScreenController* logic = logicOf(live);
    QVERIFY(logic);
    QCOMPARE(logic->nativeMade(), 6);
    logic->forward();
    s.rt.scheduler.advance(510);
    QCOMPARE(logic->viewState(), QStringLiteral("translationQuiz_3bn2t"));
    QCOMPARE(logic->targetMade(), 3);
    QVERIFY(s.item(QStringLiteral("b3n2t")));
    QVERIFY(!s.item(QStringLiteral("b4n2t")));
    logic->forward();
    s.rt.scheduler.advance(510);
    QCOMPARE(logic->viewState(), QStringLiteral("translationQuiz_4bt2n"));
    QVERIFY(!s.item(QStringLiteral("b4n2t")));
    QCOMPARE(logic->nativeMade(), 6);
}

} // namespace QuizStepChecks
