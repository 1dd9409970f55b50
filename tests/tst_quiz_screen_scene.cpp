#include "AirProjectPhone.h"
#include "EngineFixture.h"
#include "GeneralFactory.h"
#include "IGeneral.h"
#include "QuizStepChecks.h"
#include "SceneRig.h"
#include "Settings.h"
#include "TestSupport.h"
#include "models/ContentLoader.h"
#include "screens/QuizScreenController.h"
#include "ui/Navigator.h"

#include <QDir>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

namespace {

// The screens the quiz screen leads to, built by others: stand-ins here.
const char* standInQml = R"(
import QtQuick
import Quvera
ScreenView {
    objectName: "%1"
    property int activations: 0
    onViewActivate: activations++
}
)";
const QStringList standIns = {QStringLiteral("startScreen"), QStringLiteral("quizSelectorPhone"),
                              QStringLiteral("endOfQuizPhone"), QStringLiteral("settingsPhone"),
                              QStringLiteral("aboutPhone")};

QStringList& qmlWarnings()
{
    static QStringList list;
    return list;
}
QtMessageHandler previousHandler = nullptr;
void failOnQmlWarnings(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    const bool fromQml = QString::fromLatin1(ctx.file ? ctx.file : "").contains(QLatin1String(".qml"))
                         || msg.contains(QLatin1String(".qml"));
    if (type != QtDebugMsg && type != QtInfoMsg && fromQml)
        qmlWarnings() << msg;
    if (previousHandler)
        previousHandler(type, ctx, msg);
}

QuizFlow makeFlowForScene(const QString& quiz, int tiles, const QString& direction, bool audio = true)
{
    return makeFlow({flowRow(1, quiz, tiles, audio, true, direction)});
}

// The packed demo course, loaded through the real pipeline, under the real
// scene with stand-ins for the neighbouring screens.
struct Scene : SceneRig {
    Scene()
    {
        loadDemoCourse();
        addStandIns(standIns, standInQml);
        begin(0.05, false);
        loadScene();
    }

    // A launch: a fresh run of `flow` on a new quiz screen.
    QQuickItem* launch(const QuizFlow& flow, double delay)
    {
        return launchQuiz(flow, delay, QStringLiteral("pickerQuizPhone"));
    }
    QuizScreenController* logic(QQuickItem* screen) const
    {
        return screen ? screen->property("logic").value<QuizScreenController*>() : nullptr;
    }
    void shot(const QString& name) { SceneRig::shot(name, 450); }
    [[nodiscard]] bool resize(int w, int h)
    {
        window->resize(w, h);
        const bool reached = QTest::qWaitFor([&] { return window->width() == w && window->height() == h; }, 2000);
        QTest::qWait(100);
        return reached;
    }
};

QString cardName(int slot)
{
    return slot == 1 ? QStringLiteral("testPic2") : QStringLiteral("card%1").arg(slot + 1);
}

} // namespace

class TestQuizScreenScene : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void wholePictureQuizByTaps();
    void statesShowTheirControls_data();
    void statesShowTheirControls();
    void settingsOverTheQuizByTheMenu();
    void questionOnlyOnceAsked();
    void answerLabelsAtAStepStart();
    void stateMakesOnlyWhatItShows();
    void screenshots();
    void glowWarmUpOutsideTheView();
};

void TestQuizScreenScene::initTestCase()
{
    if (!QFile::exists(QDir(buildDir()).filePath(QStringLiteral("course/assets/content/qv_content.qva"))))
        QFAIL("the packed demo course is missing from the build tree");
    previousHandler = qInstallMessageHandler(failOnQmlWarnings);
}

void TestQuizScreenScene::cleanup()
{
    const QStringList warnings = qmlWarnings();
    qmlWarnings().clear();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void TestQuizScreenScene::wholePictureQuizByTaps()
{
    Scene s;
    QVERIFY(s.window);
    QQuickItem* screen = s.launch(Settings::PPQuizFlow(), 0);
    QVERIFY(screen);
    QCOMPARE(screen->objectName(), QStringLiteral("pickerQuizPhone"));
    QuizScreenController* logic = s.logic(screen);
    QVERIFY(logic);
    QStringList wrongIds;
    int quizCompletes = 0;
    connect(logic->quiz(), &EventDispatcher::namedEvent, this, [&](const QString& e) {
        quizCompletes += e == QLatin1String("quizComplete");
    });
    for (int step = 0; step < 5; ++step) {
        for (int q = 1; q <= 5; ++q) {
            Quiz* quiz = logic->quiz();
            QTRY_COMPARE(quiz->questionNr(), q);
            const int right = int(quiz->rArrayAnswerSetA().indexOf(quiz->questionItem()));
            QVERIFY(right >= 0);
            QCOMPARE(screen->state().startsWith(QLatin1String("pictureQuiz_")), true);
            if (q == 1) {
                const int wrong = right == 0 ? 1 : 0;
                wrongIds << ContentLoader::itemListA()->at(quiz->questionItem())->id;
                QVERIFY(s.click(s.item(cardName(wrong))));
            }
            QVERIFY2(s.click(s.item(cardName(right))), qPrintable(cardName(right)));
            s.rt.scheduler.advance(980);
        }
        if (step < 4)
            s.rt.scheduler.advance(500);
    }
    s.settle();
    QCOMPARE(quizCompletes, 1);
    QCOMPARE(Settings::numberCorrectAnswers(), 25.0);
    QCOMPARE(Settings::numberWrongAnswers(), 5.0);
    QCOMPARE(s.live()->objectName(), QStringLiteral("endOfQuizPhone"));
    QCOMPARE(s.nav()->currentScreen(), QStringLiteral("endOfQuizPhone"));
    QCOMPARE(s.nav()->history().count(), 3); // start, quiz, end: one push
    const QVariantList viewData = s.live()->property("viewData").toList();
    QCOMPARE(viewData.size(), 5);
    QCOMPARE(Settings::mistakesList->size(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(viewData.at(i).toMap().value(QStringLiteral("id")).toString(), wrongIds.at(i));
        QCOMPARE(Settings::mistakesList->at(i).id, wrongIds.at(i));
    }
}

// The warm-up glow that prepares the effect before the first correct tap is
// drawn where the window shows nothing, is no answer glow, and goes after its
// frames; asked again while it is drawn, it makes no second one.
void TestQuizScreenScene::glowWarmUpOutsideTheView()
{
    Scene s;
    QQuickItem* screen = s.launch(makeFlowForScene(QStringLiteral("PP"), 4, QStringLiteral("0")), 0);
    QVERIFY(screen);
    QQuickItem* glows = s.item(QStringLiteral("glows"));
    QVERIFY(glows);
    QTRY_VERIFY(!glows->property("warming").value<QQuickItem*>()); // the activation's own
    QVERIFY(QMetaObject::invokeMethod(glows, "warmUp"));
    auto* warm = glows->property("warming").value<QQuickItem*>();
    QVERIFY(warm);
    QCOMPARE(warm->objectName(), QStringLiteral("warmGlow"));
    QVERIFY(warm->isVisible() && warm->width() > 0);
    const QRectF onWindow = warm->mapRectToScene(QRectF(0, 0, warm->width(), warm->height()));
    QVERIFY2(!onWindow.intersects(QRectF(0, 0, s.window->width(), s.window->height())),
             qPrintable(QStringLiteral("%1,%2").arg(onWindow.x()).arg(onWindow.right())));
    QCOMPARE(glows->property("count").toInt(), 0);
    QVERIFY(!s.item(QStringLiteral("answerGlow")));
    QVERIFY(QMetaObject::invokeMethod(glows, "warmUp"));
    QCOMPARE(glows->property("warming").value<QQuickItem*>(), warm);
    QTRY_VERIFY(!glows->property("warming").value<QQuickItem*>());
    QTRY_VERIFY(!s.item(QStringLiteral("warmGlow")));
    // The answers glow as before.
    Quiz* engine = s.logic(screen)->quiz();
    QTRY_VERIFY(engine->questionNr() == 1);
    const int right = int(engine->rArrayAnswerSetA().indexOf(engine->questionItem()));
    QVERIFY(s.click(s.item(cardName(right))));
    QVERIFY(s.item(QStringLiteral("answerGlow")));
}

void TestQuizScreenScene::statesShowTheirControls_data()
{
    QTest::addColumn<QString>("quiz");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("prefix");
    QTest::addRow("PP60") << "PP" << 6 << "0" << "n2t" << "card";
    QTest::addRow("PP30") << "PP" << 3 << "0" << "n2t" << "card";
    QTest::addRow("TR4←") << "TR" << 4 << "←" << "n2t" << "nativeLabel";
    QTest::addRow("TR6←") << "TR" << 6 << "←" << "n2t" << "nativeLabel";
    QTest::addRow("TR3→") << "TR" << 3 << "→" << "t2n" << "b%1n2t";
    QTest::addRow("TR4→") << "TR" << 4 << "→" << "t2n" << "b%1n2t";
}

void TestQuizScreenScene::statesShowTheirControls()
{
    QFETCH(QString, quiz);
    QFETCH(int, tiles);
    QFETCH(QString, direction);
    QFETCH(QString, question);
    QFETCH(QString, prefix);
    Scene s;
    QQuickItem* screen = s.launch(makeFlowForScene(quiz, tiles, direction), 0);
    QVERIFY(screen);
    QuizScreenController* logic = s.logic(screen);
    QCOMPARE(screen->state(), QuizScreenController::stateForEvent(quiz + QString::number(tiles) + direction));
    const QString other = question == QLatin1String("n2t") ? QStringLiteral("t2n") : QStringLiteral("n2t");
    QVERIFY(s.item(question)->isVisible());
    QVERIFY(!s.item(other)->isVisible());

    const QStringList kinds = {QStringLiteral("card"), QStringLiteral("nativeLabel"), QStringLiteral("b%1n2t")};
    const QVariantList answers = logic->answerItems();
    for (const QString& kind : kinds) {
        for (int k = 0; k < 6; ++k) {
            const QString name = kind == QLatin1String("card") ? cardName(k)
                                 : kind.contains(QLatin1String("%1")) ? kind.arg(k + 1)
                                                                       : kind + QString::number(k + 1);
            QQuickItem* control = s.item(name);
            const bool shown = kind == prefix && k < tiles;
            // Controls of other states were never made; those of this state exist up to its size.
            if (kind != prefix || k >= tiles) {
                QVERIFY2(!control || !control->isVisible(), qPrintable(name));
                continue;
            }
            QVERIFY2(control && control->isVisible() == shown, qPrintable(name));
            const QVariantMap slot = answers.at(k).toMap();
            if (kind == QLatin1String("card"))
                QCOMPARE(control->property("itemFileName").toString(), slot.value(QStringLiteral("image_url")).toString());
            else if (kind == QLatin1String("nativeLabel"))
                QCOMPARE(control->property("labelNativeText").toString(), slot.value(QStringLiteral("text_native")).toString());
            else
                QCOMPARE(control->property("labelText").toString(), slot.value(QStringLiteral("text_target")).toString());
        }
    }

    // The question labels' controls.
    if (question == QLatin1String("n2t")) {
        const int sounds = int(s.rt.sound.history.size());
        QVERIFY(s.click(SceneRig::findIn(s.item(QStringLiteral("n2t")), QStringLiteral("loudspeaker"))));
        QCOMPARE(int(s.rt.sound.history.size()), sounds + 1);
        const QString before = s.item(QStringLiteral("n2t"))->property("labelText").toString();
        QVERIFY(s.click(SceneRig::findIn(s.item(QStringLiteral("n2t")), QStringLiteral("scriptSwitch"))));
        QCOMPARE(Settings::targetScriptType(), QStringLiteral("text_target_1"));
        QCOMPARE(s.item(QStringLiteral("n2t"))->property("labelText").toString(),
                 logic->questionItem().value(QStringLiteral("text_target_1")).toString());
        QVERIFY(s.item(QStringLiteral("n2t"))->property("labelText").toString() != before);
        QCOMPARE(s.item(QStringLiteral("n2t"))->property("targetFamily").toString(), QStringLiteral("engFont"));
        QVERIFY(s.click(SceneRig::findIn(s.item(QStringLiteral("n2t")), QStringLiteral("scriptSwitch"))));
        QCOMPARE(s.item(QStringLiteral("n2t"))->property("targetFamily").toString(), QStringLiteral("thaFont"));
    } else {
        // The script switch of the native question re-fonts the target answers that exist.
        QCOMPARE(s.item(QStringLiteral("b1n2t"))->property("targetFamily").toString(), QStringLiteral("thaFont"));
        QVERIFY(s.click(SceneRig::findIn(s.item(QStringLiteral("t2n")), QStringLiteral("scriptSwitch"))));
        QCOMPARE(Settings::targetScriptType(), QStringLiteral("text_target_1"));
        for (int k = 0; k < tiles; ++k) {
            QQuickItem* label = s.item(QStringLiteral("b%1n2t").arg(k + 1));
            QCOMPARE(label->property("targetFamily").toString(), QStringLiteral("engFont"));
            QCOMPARE(label->property("labelText").toString(),
                     logic->answerItems().at(k).toMap().value(QStringLiteral("text_target_1")).toString());
        }
        QVERIFY(!s.item(QStringLiteral("b%1n2t").arg(tiles + 1)));
        Settings::setTargetScriptType(QStringLiteral("text_target_0"));
    }

    // A tap on the last control of the state is judged as its slot.
    Quiz* engine = logic->quiz();
    const int last = tiles - 1;
    const QString lastName = prefix == QLatin1String("card") ? cardName(last)
                             : prefix.contains(QLatin1String("%1")) ? prefix.arg(last + 1)
                                                                     : prefix + QString::number(last + 1);
    const bool right = engine->rArrayAnswerSetA().at(last) == engine->questionItem();
    QVERIFY(s.click(s.item(lastName)));
    QCOMPARE(Settings::numberCorrectAnswers(), right ? 1.0 : 0.0);
    QCOMPARE(Settings::numberWrongAnswers(), right ? 0.0 : 1.0);

    // The joker hides its slots' controls.
    QVERIFY(s.click(s.item(QStringLiteral("jokerB"))));
    int hidden = 0;
    for (int k = 0; k < tiles; ++k) {
        const QString name = prefix == QLatin1String("card") ? cardName(k)
                             : prefix.contains(QLatin1String("%1")) ? prefix.arg(k + 1)
                                                                     : prefix + QString::number(k + 1);
        hidden += s.item(name)->isVisible() ? 0 : 1;
    }
    QCOMPARE(hidden, tiles / 2);
}

void TestQuizScreenScene::settingsOverTheQuizByTheMenu()
{
    Scene s;
    QQuickItem* screen = s.launch(Settings::PPQuizFlow(), 3000);
    QPointer<QQuickItem> quiz = screen;
    QuizScreenController* logic = s.logic(screen);
    QVERIFY(s.item(QStringLiteral("touchForAnswer"))->isVisible());
    QVERIFY(!s.item(QStringLiteral("jokerB"))->isEnabled());
    // The bar opens the answers at once.
    QVERIFY(s.click(s.item(QStringLiteral("touchForAnswer"))));
    QVERIFY(!s.item(QStringLiteral("touchForAnswer"))->isVisible());
    QVERIFY(logic->quiz()->touchEnabled);
    QVERIFY(s.item(QStringLiteral("jokerB"))->isEnabled());
    Quiz* engine = logic->quiz();
    const int wrong = engine->rArrayAnswerSetA().at(0) == engine->questionItem() ? 1 : 0;
    QVERIFY(s.click(s.item(cardName(wrong))));
    QCOMPARE(Settings::numberWrongAnswers(), 1.0);

    QVERIFY(s.click(s.item(QStringLiteral("actionBarButton"))));
    QTRY_VERIFY(s.item(QStringLiteral("menuRow_settings")) && s.item(QStringLiteral("menuRow_settings"))->isVisible());
    QTest::qWait(200);
    QVERIFY(s.click(s.item(QStringLiteral("menuRow_settings"))));
    QTRY_COMPARE(s.nav()->currentScreen(), QStringLiteral("settingsPhone"));
    s.settle();
    QVERIFY(quiz); // kept alive under the settings
    s.rt.scheduler.advance(20000);
    QVERIFY(s.nav()->popView(s.live()));
    s.settle();
    QCOMPARE(s.live(), quiz.data());
    s.rt.scheduler.advance(510);
    QCOMPARE(engine->questionNr(), 1);
    QCOMPARE(Settings::numberWrongAnswers(), 1.0);
    QCOMPARE(engine->wrongAnswersArray()->size(), 1);
    QCOMPARE(Settings::activeSequenceNr(), 0);

    // BACK leads to the main menu.
    QTest::keyClick(s.window, Qt::Key_Escape);
    s.settle();
    QCOMPARE(s.nav()->currentScreen(), QStringLiteral("quizSelectorPhone"));
    QVERIFY(!quiz);
}

void TestQuizScreenScene::screenshots()
{
    Scene s;
    struct Shot {
        QString name;
        QuizFlow flow;
    };
    const QList<Shot> shots = {
        {QStringLiteral("quiz-picture"), makeFlowForScene(QStringLiteral("PP"), 6, QStringLiteral("0"))},
        {QStringLiteral("quiz-translation"), makeFlowForScene(QStringLiteral("TR"), 4, QStringLiteral("←"))},
        {QStringLiteral("quiz-translation-n2t"), makeFlowForScene(QStringLiteral("TR"), 3, QStringLiteral("→"))},
    };
    for (const Shot& shot : shots) {
        for (bool ios : {false, true}) {
            Settings::setIsIOS(ios);
            QVERIFY(s.resize(480, 800));
            QQuickItem* screen = s.launch(shot.flow, 0);
            QVERIFY(screen);
            const QString look = ios ? QStringLiteral("ios") : QStringLiteral("android");
            s.shot(shot.name + QStringLiteral("-portrait-") + look);
            QVERIFY(s.resize(800, 480));
            s.shot(shot.name + QStringLiteral("-landscape-") + look);
            // Leave through the main menu for the next launch.
            QVERIFY(s.resize(480, 800));
            s.logic(screen)->backToMainMenu();
            s.settle();
        }
    }
    // A correct tap's glow, and the touch-for-answer bar.
    Settings::setIsIOS(false);
    QQuickItem* screen = s.launch(makeFlowForScene(QStringLiteral("PP"), 4, QStringLiteral("0")), 0);
    Quiz* engine = s.logic(screen)->quiz();
    const int right = int(engine->rArrayAnswerSetA().indexOf(engine->questionItem()));
    QVERIFY(s.click(s.item(cardName(right))));
    QVERIFY(s.item(QStringLiteral("answerGlow")));
    // The question label names the answer while the correct tap shows.
    QQuickItem* correctLine = SceneRig::findIn(s.item(QStringLiteral("n2t")), QStringLiteral("correctLabel"));
    QVERIFY(correctLine && correctLine->isVisible());
    QCOMPARE(correctLine->property("text").toString(), s.logic(screen)->questionItem().value(QStringLiteral("text_native")).toString());
    s.shot(QStringLiteral("quiz-correct-glow-portrait-android"));
    s.rt.scheduler.advance(980);
    // The next question ends the glow.
    QTRY_VERIFY(!s.item(QStringLiteral("answerGlow")));
    s.logic(screen)->backToMainMenu();
    s.settle();
    screen = s.launch(makeFlowForScene(QStringLiteral("PP"), 6, QStringLiteral("0"), false), 3000);
    s.shot(QStringLiteral("quiz-touchbar-portrait-android"));
    QVERIFY(s.resize(800, 480));
    s.shot(QStringLiteral("quiz-touchbar-landscape-android"));
}

void TestQuizScreenScene::questionOnlyOnceAsked()
{
    Scene s;
    QuizStepChecks::questionOnlyOnceAsked(s, QStringLiteral("pickerQuizPhone"));
}

void TestQuizScreenScene::answerLabelsAtAStepStart()
{
    Scene s;
    QuizStepChecks::answerLabelsAtAStepStart(s, QStringLiteral("pickerQuizPhone"));
}

void TestQuizScreenScene::stateMakesOnlyWhatItShows()
{
    Scene s;
    QuizStepChecks::stateMakesOnlyWhatItShows(s, QStringLiteral("pickerQuizPhone"));
}

QTEST_MAIN(TestQuizScreenScene)
#include "tst_quiz_screen_scene.moc"
