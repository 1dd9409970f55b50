/*
 * Builds the engines from QML source held in a string and drives them through QML functions,
 * reading the results back through bound properties. The course, the settings and the active
 * sequence are set before the engines are made. Time moves only when the test advances the
 * runtime's scheduler, so the delays between questions are exact.
 */
#include "EngineFixture.h"
#include "FakeGeneral.h"
#include "TestSupport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

// Screens make their own engines in QML, bind to their members and call
// their operations.
class TestEnginesQml : public QObject
{
    Q_OBJECT
private slots:
    void screensMakeAndDriveEngines();
};

void TestEnginesQml::screensMakeAndDriveEngines()
{
    TestRuntime rt;
    FakeGeneral::Install gen;
    resetEngineSettings();
    ContentLoader::setItems(makeCourseItems());
    ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("1"));
    Settings::activeSequenceArray = makeFlow({flowRow(1, "PP", 4, true, true, "0")});
    Settings::activeSequenceName = QStringLiteral("guidedTrainingFlow");

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    // The asked, answers and slot1 properties are bindings, so they follow an engine only if it
    // announces its changes to QML.
    component.setData(R"(
        import QtQml
        import Quvera
        QtObject {
            property Quiz quiz: Quiz {
                onNamedEvent: (type) => events.push(type)
            }
            property Slideshow show: Slideshow {}
            property PlayAudio player: PlayAudio {}
            property Statistics statistics: Statistics {}
            property var events: []
            property int asked: quiz.questionNr
            property int answers: quiz.rArrayAnswerSetA.length
            property bool slot1: quiz.item1Visibility
            function start() { quiz.resetQuiz(); quiz.removeJoker(); quiz.initQuiz() }
            function tap(k) { quiz.checkAnswer(k, quiz) }
            function bar() { quiz.touchContainerVisible = false; quiz.touchEnabled = true; quiz.stopCntTimer() }
        }
    )", QUrl(QStringLiteral("qrc:/test/engines.qml")));
    // create() returns null when the source has an error, and the component then holds the
    // message. The root is declared after the engine and is therefore destroyed before it.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));

    QMetaObject::invokeMethod(root.get(), "start");
    rt.scheduler.advance(500);
    QCOMPARE(root->property("asked").toInt(), 1);
    QCOMPARE(root->property("answers").toInt(), 4);
    QVERIFY(root->property("events").toStringList().contains(QStringLiteral("PP40")));
    QMetaObject::invokeMethod(root.get(), "bar");
    // The slot of the right answer is not known here, so all four are tapped; exactly one may
    // count as correct.
    for (int k = 0; k < 4; ++k)
        QMetaObject::invokeMethod(root.get(), "tap", Q_ARG(QVariant, k));
    QCOMPARE(Settings::numberCorrectAnswers(), 1.0);
    rt.scheduler.advance(980);
    QCOMPARE(root->property("asked").toInt(), 2);

    auto* show = root->property("show").value<QObject*>();
    QVERIFY(show);
    // The content is loaded and the show initialised before the swipe, which must then land on
    // slide 1.
    QMetaObject::invokeMethod(show, "slideshowContent");
    QMetaObject::invokeMethod(show, "initSlideshow");
    QMetaObject::invokeMethod(show, "swipeForward");
    QCOMPARE(show->property("currentSlide").toInt(), 1);
}

QTEST_GUILESS_MAIN(TestEnginesQml)
#include "tst_engines_qml.moc"
