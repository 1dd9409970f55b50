/*
 * Plays tablet quizzes by clicking the items of a real window, while sound and time are fakes that
 * the tests move by hand. A test builds a Scene, which stores the tablet choice and loads the
 * course and the QML, then launch() starts a flow and logic() gives the controller of the screen.
 * rightSlot() tells which slot is correct and answerControl() finds the item that answers for it
 * in the present orientation. Settings and the list of QML warnings outlive a Scene, so tests put
 * flags back and cleanup() empties the list.
 */
#include "AirProjectPhone.h"
#include "EngineFixture.h"
#include "GeneralFactory.h"
#include "IGeneral.h"
#include "settings/ReferenceTables.h"
#include "QuizStepChecks.h"
#include "SceneRig.h"
#include "Settings.h"
#include "settings/SettingsStore.h"
#include "TestSupport.h"
#include "models/ContentLoader.h"
#include "screens/QuizScreenController.h"
#include "screens/TabletQuizGrid.h"
#include "ui/Navigator.h"
#include "ui/Ui.h"

#include <QDir>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

// The tablet quiz screen under the real scene in the tablet interface, on
// the packed demo course, the virtual clock and the fake sound.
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
// The tests recognise the screen they land on by these object names, and its activations count
// tells a fresh screen from one shown before.
const QStringList standIns = {QStringLiteral("startScreenTablet"), QStringLiteral("endOfQuizTablet")};

// The message handler is a plain function without a test object at hand, so the list is a static
// that is built on first use.
QStringList& qmlWarnings()
{
    static QStringList list;
    return list;
}
QtMessageHandler previousHandler = nullptr;
void failOnQmlWarnings(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    // The context may carry no file name, so the text of the message is searched for ".qml" as
    // well.
    const bool fromQml = QString::fromLatin1(ctx.file ? ctx.file : "").contains(QLatin1String(".qml"))
                         || msg.contains(QLatin1String(".qml"));
    if (type != QtDebugMsg && type != QtInfoMsg && fromQml)
        qmlWarnings() << msg;
    // Passing the message on keeps it in the normal log, whether or not it was noted for
    // cleanup().
    if (previousHandler)
        previousHandler(type, ctx, msg);
}

// With one step the flow ends after that step's questions. The direction is "0" for picture
// quizzes and an arrow for translation quizzes.
QuizFlow oneStep(const QString& quiz, int tiles, const QString& direction, bool audio = true)
{
    return makeFlow({flowRow(1, quiz, tiles, audio, true, direction)});
}

// Walks the visual tree, root included, and counts hidden items as well unless pred rules them
// out. A null root counts as 0.
int countItems(QQuickItem* root, const std::function<bool(QQuickItem*)>& pred)
{
    if (!root)
        return 0;
    int n = pred(root) ? 1 : 0;
    for (QQuickItem* child : root->childItems())
        n += countItems(child, pred);
    return n;
}

bool writeTabletChoice()
{
    return SettingsStore().write({{QStringLiteral("forceOrientation"), QStringLiteral("tablet")}});
}

struct Scene : SceneRig {
    Scene()
    {
        // The choice and the screen's size must be in place before loadScene(), since the
        // interface and the stage are made from them.
        writeTabletChoice();
        // A 1280 by 800 stage, one stage unit a window pixel.
        rt.platform.resX = 1280;
        rt.platform.resY = 800;
        rt.platform.dpi = 240;
        loadDemoCourse();
        addStandIns(standIns, standInQml);
        begin(0.05, false);
        loadScene();
        // The stage decided the size class from its 5-inch density; the tests choose.
        Settings::setIsSmallTablet(false);
    }
    // The engine and its items go first, while the runtime in the base still stands. The size flag
    // is static and would otherwise carry over into the next test.
    ~Scene()
    {
        engine.reset();
        Settings::setIsSmallTablet(false);
    }

    // A launch as the tablet launcher makes it: a fresh run of `flow`.
    QQuickItem* launch(const QuizFlow& flow, double delay)
    {
        // With delay 0 the answers are open as soon as the question starts; with 3000 they stay
        // locked behind the touch bar until it is tapped or the countdown ends.
        return launchQuiz(flow, delay, QStringLiteral("pickerQuizTablet"));
    }
    QuizScreenController* logic(QQuickItem* screen) const
    {
        // A null screen gives null, so a failed launch can be caught by a check on the result.
        return screen ? screen->property("logic").value<QuizScreenController*>() : nullptr;
    }
    void shot(const QString& name) { SceneRig::shot(name, 450); }
    bool resize(int w, int h)
    {
        // The window system may apply the new size late, so the result says whether it arrived
        // within two seconds. Callers check it, because the orientation follows from the real
        // size.
        window->resize(w, h);
        const bool done = QTest::qWaitFor([&] { return window->width() == w && window->height() == h; }, 2000);
        // This waits in real time, not on the virtual clock, and lets the events that follow the
        // resize run before a test measures items.
        QTest::qWait(100);
        return done;
    }
    // The control that answers for `slot` in the live screen's state.
    QQuickItem* answerControl(QuizScreenController* logic, int slot) const
    {
        const QString state = logic->viewState();
        // A slot has a different card in each grid: slot 2 is card 3 in a landscape row of three,
        // card 4 with PP40 and card 10 in portrait. A slot outside the grid gives null.
        if (state.startsWith(QLatin1String("pictureQuiz_"))) {
            for (const QList<int>& row : TabletQuizGrid::rows(state, Ui::instance()->landscape()))
                for (int card : row)
                    if (TabletQuizGrid::slotOf(card) == slot)
                        return item(QStringLiteral("card%1").arg(card));
            return nullptr;
        }
        // The labels are numbered from 1 and the slots from 0: slot 0 is nativeLabel1 in the
        // states that answer in the native language, and b1n2t in the others.
        if (state.endsWith(QLatin1String("bt2n")))
            return item(QStringLiteral("nativeLabel%1").arg(slot + 1));
        return item(QStringLiteral("b%1n2t").arg(slot + 1));
    }
    // isVisible() takes the parents into account, so cards in the grid of the other orientation
    // are left out. The numbers come in ascending order, as the expected lists have them.
    QStringList visibleCards() const
    {
        QStringList out;
        for (int card = 1; card <= 13; ++card) {
            QQuickItem* c = item(QStringLiteral("card%1").arg(card));
            if (c && c->isVisible())
                out << QString::number(card);
        }
        return out;
    }
    int cardCount() const
    {
        // Hidden cards count too, so PP60 gives 12, six in each grid. cardImage shares the prefix
        // but isn't a card.
        return countItems(window->contentItem(), [](QQuickItem* i) {
            return i->objectName().startsWith(QLatin1String("card")) && i->objectName() != QLatin1String("cardImage");
        });
    }
};

// Holds for the current question only, so it has to be read again after each advance. It is -1 if
// the question's item is not among the answers.
int rightSlot(QuizScreenController* logic)
{
    return int(logic->quiz()->rArrayAnswerSetA().indexOf(logic->quiz()->questionItem()));
}

} // namespace

class TestTabletQuizScene : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void statesAndSlots_data();
    void statesAndSlots();
    void rotationKeepsTheQuestion();
    void labelSizes_data();
    void labelSizes();
    void touchBar_data();
    void touchBar();
    void forwardOnTheLastStepTwice();
    void backLeavesNothingPending_data();
    void backLeavesNothingPending();
    void wholeGuidedQuizByTaps();
    void aboutAndSettingsOpen_data();
    void aboutAndSettingsOpen();
    void questionOnlyOnceAsked();
    void answerLabelsAtAStepStart();
    void stateMakesOnlyWhatItShows();
    void screenshots();
};

void TestTabletQuizScene::initTestCase()
{
    // The course is a product of the build. QFAIL here makes QtTest skip the other tests, which
    // could not run without it.
    if (!QFile::exists(QDir(buildDir()).filePath(QStringLiteral("course/assets/content/qv_content.qva"))))
        QFAIL("the packed demo course is missing from the build tree");
    // Installed once for the whole run; the handler that was there before is kept so that messages
    // can be passed on.
    previousHandler = qInstallMessageHandler(failOnQmlWarnings);
}

void TestTabletQuizScene::cleanup()
{
    // Copied and cleared before the check: QVERIFY2 returns on failure, and the warnings would
    // then be blamed on the next test as well.
    const QStringList warnings = qmlWarnings();
    qmlWarnings().clear();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void TestTabletQuizScene::statesAndSlots_data()
{
    QTest::addColumn<QString>("quiz");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Cards shown, or the answer labels' name pattern.
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<QString>("labels");
    QTest::addColumn<QString>("question");
    const QStringList none;
    QTest::addRow("PP60 landscape") << "PP" << 6 << "0" << 1280 << 800 << QStringList{"1", "2", "3", "5", "6", "7"} << "" << "n2t";
    QTest::addRow("PP60 portrait") << "PP" << 6 << "0" << 800 << 1280 << QStringList{"8", "9", "10", "11", "12", "13"} << "" << "n2t";
    // Landscape needs width > height, so equal sides take the portrait cards.
    QTest::addRow("PP60 square is portrait") << "PP" << 6 << "0" << 1000 << 1000 << QStringList{"8", "9", "10", "11", "12", "13"} << "" << "n2t";
    QTest::addRow("PP40 landscape") << "PP" << 4 << "0" << 1280 << 800 << QStringList{"1", "2", "4", "5"} << "" << "n2t";
    QTest::addRow("PP40 portrait") << "PP" << 4 << "0" << 800 << 1280 << QStringList{"8", "9", "10", "11"} << "" << "n2t";
    QTest::addRow("PP30 landscape") << "PP" << 3 << "0" << 1280 << 800 << QStringList{"1", "2", "3"} << "" << "n2t";
    QTest::addRow("PP30 portrait") << "PP" << 3 << "0" << 800 << 1280 << QStringList{"8", "9", "10"} << "" << "n2t";
    QTest::addRow("TR4← landscape") << "TR" << 4 << "←" << 1280 << 800 << none << "nativeLabel%1" << "n2t";
    QTest::addRow("TR6← portrait") << "TR" << 6 << "←" << 800 << 1280 << none << "nativeLabel%1" << "n2t";
    QTest::addRow("TR3→ landscape") << "TR" << 3 << "→" << 1280 << 800 << none << "b%1n2t" << "t2n";
    QTest::addRow("TR6→ square") << "TR" << 6 << "→" << 1000 << 1000 << none << "b%1n2t" << "t2n";
}

void TestTabletQuizScene::statesAndSlots()
{
    QFETCH(QString, quiz);
    QFETCH(int, tiles);
    QFETCH(QString, direction);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QStringList, cards);
    QFETCH(QString, labels);
    QFETCH(QString, question);
    Scene s;
    QVERIFY(s.resize(width, height));
    QCOMPARE(Ui::instance()->landscape(), width > height);
    QQuickItem* screen = s.launch(oneStep(quiz, tiles, direction), 0);
    QVERIFY(screen);
    QCOMPARE(screen->objectName(), QStringLiteral("pickerQuizTablet"));
    QuizScreenController* logic = s.logic(screen);
    // Quiz, tiles and direction join to the event name: "PP", 6 and "0" make PP60, while "TR", 4
    // and "←" make TR4←.
    QCOMPARE(screen->state(), QuizScreenController::stateForEvent(quiz + QString::number(tiles) + direction));
    QVERIFY(s.item(question)->isVisible());
    QVERIFY(!s.item(question == QLatin1String("n2t") ? QStringLiteral("t2n") : QStringLiteral("n2t"))->isVisible());
    QCOMPARE(s.item(QStringLiteral("landscapeOrient"))->isVisible(), width > height);
    QCOMPARE(s.item(QStringLiteral("portraitOrient"))->isVisible(), width <= height);

    const QVariantList answers = logic->answerItems();
    // The translation rows expect an empty list here: no card may show beside the labels.
    QCOMPARE(s.visibleCards(), cards);
    for (const QString& c : cards) {
        QQuickItem* card = s.item(QStringLiteral("card") + c);
        // The card's number doesn't index the answers; its slot does. Card 5 shows answers.at(3).
        const int slot = TabletQuizGrid::slotOf(c.toInt());
        QCOMPARE(card->property("itemFileName").toString(), answers.at(slot).toMap().value(QStringLiteral("image_url")).toString());
        // Whole cards inside the window.
        const QRectF r = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        QVERIFY2(r.left() >= 0 && r.top() >= 0 && r.right() <= width && r.bottom() <= height, qPrintable(c));
    }
    // Cards in reading order answer for slots 0 to N - 1.
    QList<QPair<QPointF, int>> order;
    for (const QString& c : cards) {
        QQuickItem* card = s.item(QStringLiteral("card") + c);
        order.append({card->mapToScene(QPointF(0, 0)), TabletQuizGrid::slotOf(c.toInt())});
    }
    // Rows by height, then left to right. The 1 is added because qFuzzyCompare can't compare with
    // zero, which a coordinate may be.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return qFuzzyCompare(a.first.y() + 1, b.first.y() + 1) ? a.first.x() < b.first.x() : a.first.y() < b.first.y();
    });
    for (int k = 0; k < order.size(); ++k)
        QCOMPARE(order.at(k).second, k);

    if (!labels.isEmpty()) {
        const QString field = labels.startsWith(QLatin1String("native")) ? QStringLiteral("text_native") : QStringLiteral("text_target");
        const QString property = labels.startsWith(QLatin1String("native")) ? QStringLiteral("labelNativeText") : QStringLiteral("labelText");
        // Goes through all six labels whatever the number of tiles: one beyond the count may be
        // missing or hidden, but not visible.
        for (int k = 0; k < 6; ++k) {
            QQuickItem* label = s.item(labels.arg(k + 1));
            QCOMPARE(label && label->isVisible(), k < tiles);
            if (k < tiles)
                QCOMPARE(label->property(property.toUtf8()).toString(), answers.at(k).toMap().value(field).toString());
        }
        // Labels of the other kind were never made.
        const QString other = labels.startsWith(QLatin1String("native")) ? QStringLiteral("b1n2t") : QStringLiteral("nativeLabel1");
        QVERIFY(!s.item(other));
    }

    // A tap on the control of the right slot is a correct answer.
    QVERIFY(s.click(s.answerControl(logic, rightSlot(logic))));
    QCOMPARE(Settings::numberCorrectAnswers(), 1.0);
    QCOMPARE(Settings::numberWrongAnswers(), 0.0);
    QVERIFY(s.item(QStringLiteral("answerGlow")));
    // The glow ends at the next question.
    s.rt.scheduler.advance(980);
    // The item goes away through the event loop and not within advance(), hence the wait.
    QTRY_VERIFY(!s.item(QStringLiteral("answerGlow")));
    QCOMPARE(logic->quiz()->questionNr(), 2);
    // A wrong tap is judged as its own slot.
    const int right = rightSlot(logic);
    // Slot 1 if the right one is 0, otherwise slot 0: always a wrong slot that exists, since the
    // smallest quiz has three tiles.
    QVERIFY(s.click(s.answerControl(logic, right == 0 ? 1 : 0)));
    QCOMPARE(Settings::numberWrongAnswers(), 1.0);
}

void TestTabletQuizScene::rotationKeepsTheQuestion()
{
    Scene s;
    QQuickItem* screen = s.launch(oneStep(QStringLiteral("PP"), 6, QStringLiteral("0")), 0);
    QuizScreenController* logic = s.logic(screen);
    // The joker hides three of the six answers. It acts on slots and not on cards, which is what
    // lets the choice survive a change of grid.
    QVERIFY(s.click(s.item(QStringLiteral("jokerB"))));
    const QVariantList hidden = logic->slotVisible();
    QCOMPARE(hidden.count(QVariant(false)), 3);
    const int cardsBefore = s.cardCount();
    QCOMPARE(cardsBefore, 12); // both grids, made together
    QTRY_VERIFY(!s.item(QStringLiteral("warmGlow"))); // the activation's warm-up glow is gone
    // The baseline is taken once the warm-up glow is gone; its items would otherwise be counted
    // here and be missing after the first rotation.
    const int itemsBefore = countItems(screen, [](QQuickItem*) { return true; });
    const QString state = screen->state();
    const int question = logic->quiz()->questionItem();
    const QVariantList answers = logic->answerItems();

    // Landscape, portrait, square, landscape: the slots the joker hid stay hidden in each grid.
    const QList<QSize> sizes = {{800, 1280}, {1000, 1000}, {1280, 800}};
    for (const QSize& size : sizes) {
        QVERIFY(s.resize(size.width(), size.height()));
        const bool landscape = size.width() > size.height();
        QCOMPARE(Ui::instance()->landscape(), landscape);
        QCOMPARE(screen->state(), state);
        QCOMPARE(logic->quiz()->questionItem(), question);
        QCOMPARE(logic->quiz()->questionNr(), 1);
        QCOMPARE(logic->answerItems(), answers);
        QCOMPARE(logic->slotVisible(), hidden);
        // If the joker hid slot 2, card 3 must be hidden in landscape and card 10 in portrait.
        for (const QList<int>& row : TabletQuizGrid::rows(state, landscape))
            for (int card : row)
                QCOMPARE(s.item(QStringLiteral("card%1").arg(card))->isVisible(),
                         hidden.at(TabletQuizGrid::slotOf(card)).toBool());
        QCOMPARE(s.cardCount(), cardsBefore);
        // An unchanged total means that turning the stage shows and hides existing items and
        // doesn't build new ones.
        QCOMPARE(countItems(screen, [](QQuickItem*) { return true; }), itemsBefore);
    }
    // The same question is still answered in the new grid.
    QVERIFY(s.click(s.answerControl(logic, rightSlot(logic))));
    QCOMPARE(Settings::numberCorrectAnswers(), 1.0);
}

void TestTabletQuizScene::labelSizes_data()
{
    QTest::addColumn<bool>("small");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("questionHeight");
    QTest::addColumn<int>("nativeAnswerPx");
    QTest::addColumn<int>("targetAnswerPx");
    // Short texts: the native answer 80, the Thai answer 80 × 1.1, each × 0.8 on a small tablet.
    QTest::addRow("tablet landscape") << false << 1280 << 800 << 140.0 << 80 << 88;
    QTest::addRow("tablet portrait") << false << 800 << 1280 << 140.0 << 80 << 88;
    // 80 × 0.8 = 64, and 88 × 0.8 = 70.4, which as a whole pixel size is 70.
    QTest::addRow("small tablet landscape") << true << 1024 << 600 << 150.0 << 64 << 70;
    QTest::addRow("small tablet portrait") << true << 600 << 1024 << 230.0 << 64 << 70;
}

void TestTabletQuizScene::labelSizes()
{
    QFETCH(bool, small);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, questionHeight);
    QFETCH(int, nativeAnswerPx);
    QFETCH(int, targetAnswerPx);
    Scene s;
    // Comes after the Scene, whose constructor sets the flag to false, and before the launch that
    // makes the labels.
    Settings::setIsSmallTablet(small);
    QVERIFY(s.resize(width, height));
    for (const QString& direction : {QStringLiteral("←"), QStringLiteral("→")}) {
        QQuickItem* screen = s.launch(oneStep(QStringLiteral("TR"), 3, direction), 0);
        QVERIFY(screen);
        const QString question = direction == QStringLiteral("←") ? QStringLiteral("n2t") : QStringLiteral("t2n");
        QCOMPARE(s.item(question)->height(), questionHeight);
        QQuickItem* answer = s.item(direction == QStringLiteral("←") ? QStringLiteral("nativeLabel1") : QStringLiteral("b1n2t"));
        QVERIFY(answer);
        QQuickItem* text = SceneRig::findIn(answer, QStringLiteral("labelX"));
        const QString shown = text->property("text").toString();
        // The expected pixel sizes are those of short texts, so the test first makes sure that the
        // course gave it one.
        QVERIFY(shown.size() <= 30);
        QCOMPARE(text->property("font").value<QFont>().pixelSize(),
                 direction == QStringLiteral("←") ? nativeAnswerPx : targetAnswerPx);
        // The other orientation: the small tablet's labels follow it, the large tablet's keep their height.
        QVERIFY(s.resize(height, width));
        // The sides are swapped here, so a row that began in landscape now expects portrait: 230
        // on the small tablet. One that began in portrait expects 150.
        const double rotated = small ? (width > height ? 230.0 : 150.0) : 140.0;
        QCOMPARE(s.item(question)->height(), rotated);
        QVERIFY(s.resize(width, height));
        // Leaves the quiz so that the second direction starts from the menu with a new screen.
        s.logic(screen)->backToMainMenu();
        s.settle();
    }
}

void TestTabletQuizScene::touchBar_data()
{
    QTest::addColumn<double>("delay");
    QTest::addRow("delay 0") << 0.0;
    QTest::addRow("delay 3000") << 3000.0;
}

void TestTabletQuizScene::touchBar()
{
    QFETCH(double, delay);
    for (bool ios : {false, true}) {
        Scene s;
        Settings::setIsIOS(ios);
        // Each look has a joker item of its own, and only the one that fits the platform may be
        // visible.
        const QString joker = ios ? QStringLiteral("jokerB1") : QStringLiteral("jokerB");
        QQuickItem* screen = s.launch(oneStep(QStringLiteral("PP"), 6, QStringLiteral("0")), delay);
        QuizScreenController* logic = s.logic(screen);
        Quiz* engine = logic->quiz();
        QVERIFY(s.item(joker)->isVisible());
        QVERIFY(!s.item(ios ? QStringLiteral("jokerB") : QStringLiteral("jokerB1"))->isVisible());
        if (delay == 0) {
            // No bar, the jokers on and the answers open as soon as the question starts.
            QVERIFY(!s.item(QStringLiteral("touchForAnswer"))->isVisible());
            QVERIFY(s.item(joker)->isEnabled());
            QVERIFY(engine->touchEnabled);
        } else {
            QVERIFY(s.item(QStringLiteral("touchForAnswer"))->isVisible());
            QVERIFY(!s.item(joker)->isEnabled());
            QVERIFY(!engine->touchEnabled);
            // A tap on a card while the answers are locked is not judged.
            const int locked = rightSlot(logic);
            QVERIFY(s.click(s.answerControl(logic, locked)));
            QVERIFY(s.click(s.answerControl(logic, locked == 0 ? 1 : 0)));
            QCOMPARE(Settings::numberCorrectAnswers(), 0.0);
            QCOMPARE(Settings::numberWrongAnswers(), 0.0);
            QCOMPARE(engine->questionNr(), 1);
            QVERIFY(!s.item(QStringLiteral("answerGlow")));
            // The sound ends, the delay counts down, the bar goes and the answers open.
            QVERIFY(s.rt.sound.finishCurrent());
            s.rt.scheduler.advance(3000);
            QVERIFY(!s.item(QStringLiteral("touchForAnswer"))->isVisible());
            QVERIFY(s.item(joker)->isEnabled());
            // The bar and the jokers change at the end of the 3000; the engine's own lock is
            // looked at another 1000 later.
            s.rt.scheduler.advance(1000);
            QVERIFY(engine->touchEnabled);
            QVERIFY(s.click(s.answerControl(logic, rightSlot(logic))));
            s.rt.scheduler.advance(980);
            QCOMPARE(engine->questionNr(), 2);
            // Tapped while the sound still plays: the answers open at once, and no countdown follows the sound.
            QVERIFY(s.item(QStringLiteral("touchForAnswer"))->isVisible());
            QVERIFY(!s.item(joker)->isEnabled());
            QVERIFY(s.click(s.item(QStringLiteral("touchForAnswer"))));
            QVERIFY(!s.item(QStringLiteral("touchForAnswer"))->isVisible());
            QVERIFY(s.item(joker)->isEnabled());
            QVERIFY(engine->touchEnabled);
            // 5000 is longer than the delay of 3000, so a countdown that started after the sound
            // would have run by now. NaN means that none is counting.
            s.rt.sound.finishCurrent();
            s.rt.scheduler.advance(5000);
            QVERIFY(std::isnan(engine->countdownNumber()));
            QVERIFY(!s.item(QStringLiteral("touchForAnswer"))->isVisible());
        }
        QVERIFY(s.click(s.item(joker)));
        // Reached with either delay: three of the six slots are hidden, and as many cards stay
        // visible in the one grid on show.
        QCOMPARE(logic->slotVisible().count(QVariant(false)), 3);
        QCOMPARE(s.visibleCards().size(), 3);
        QVERIFY(s.click(s.answerControl(logic, rightSlot(logic))));
        // The flag is static and ~Scene() doesn't put it back, so the test has to.
        Settings::setIsIOS(false);
    }
}

void TestTabletQuizScene::forwardOnTheLastStepTwice()
{
    for (bool ios : {false, true}) {
        Scene s;
        Settings::setIsIOS(ios);
        const QString forward = ios ? QStringLiteral("forwardButtonIOS") : QStringLiteral("forwardButton");
        QQuickItem* screen = s.launch(makeFlow({flowRow(1, QStringLiteral("PP"), 6, true, true, QStringLiteral("0")),
                                                flowRow(2, QStringLiteral("TR"), 4, true, true, QStringLiteral("←"))}),
                                      0);
        QuizScreenController* logic = s.logic(screen);
        int completes = 0;
        // The comparison adds 1 for quizComplete and 0 for other events, so a second completion
        // would show as 2.
        connect(logic->quiz(), &EventDispatcher::namedEvent, this,
                [&](const QString& e) { completes += e == QLatin1String("quizComplete"); });
        // A wrong tap in the first step is on the mistakes list.
        const int right = rightSlot(logic);
        // This one mistake in the first step has to survive into the end screen's data and the
        // mistakes list, both checked below for size 1.
        QVERIFY(s.click(s.answerControl(logic, right == 0 ? 1 : 0)));
        QVERIFY(s.click(s.item(forward)));
        // Forward changes the step after a pause, so the new state is read only once the clock has
        // passed it.
        s.rt.scheduler.advance(510);
        QCOMPARE(screen->state(), QStringLiteral("translationQuiz_4bt2n"));
        QCOMPARE(s.visibleCards(), QStringList());
        // A correct tap's chain is pending when Forward ends the last step, twice.
        QVERIFY(s.click(s.answerControl(logic, rightSlot(logic))));
        QVERIFY(s.click(s.item(forward)));
        // The result of this click isn't checked, because the first one may already have taken the
        // button out of use. The direct call below adds a third request, and still one
        // quizComplete may follow.
        s.click(s.item(forward));
        logic->forward();
        s.settle();
        // Runs far past the delays used here and then ends any sound, so that a chain left over
        // from the correct tap would have its chance to push a second screen.
        s.rt.scheduler.advance(20000);
        s.rt.sound.finishCurrent();
        s.settle();
        QCOMPARE(completes, 1);
        QCOMPARE(s.live()->objectName(), QStringLiteral("endOfQuizTablet"));
        QCOMPARE(s.nav()->history().count(), 3); // start, quiz, end: one push
        QCOMPARE(s.live()->property("viewData").toList().size(), 1);
        QCOMPARE(Settings::mistakesList->size(), 1);
        QCOMPARE(Settings::numberCorrectAnswers(), 1.0);
        QCOMPARE(Settings::transDirection(), QStringLiteral("0"));
        Settings::setIsIOS(false);
    }
}

void TestTabletQuizScene::backLeavesNothingPending_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("moment");
    // Three ways out at three moments make nine rows.
    for (const char* way : {"backButton", "backButtonIOS", "BACK key"})
        for (const char* moment : {"sound playing", "countdown", "correct tap"})
            QTest::addRow("%s, %s", way, moment) << way << moment;
}

void TestTabletQuizScene::backLeavesNothingPending()
{
    QFETCH(QString, way);
    QFETCH(QString, moment);
    Scene s;
    // Only the iOS button needs the iOS look; the other button and the key run with the Android
    // one.
    Settings::setIsIOS(way == QLatin1String("backButtonIOS"));
    QQuickItem* screen = s.launch(makeFlow({flowRow(1, QStringLiteral("PP"), 6, true, true, QStringLiteral("0")),
                                            flowRow(2, QStringLiteral("PP"), 4, true, true, QStringLiteral("0"))}),
                                  3000);
    // A QPointer turns null when its object is destroyed, so it can tell after settle() whether
    // the old screen is really gone.
    QPointer<QQuickItem> quiz = screen;
    QuizScreenController* logic = s.logic(screen);
    QVERIFY(s.rt.sound.playingCount() > 0);
    // The moments build on each other: the sound is playing, then it has ended with 1000 of the
    // 3000 counted, then the bar is tapped and the right card chosen.
    if (moment != QLatin1String("sound playing")) {
        QVERIFY(s.rt.sound.finishCurrent());
        s.rt.scheduler.advance(1000);
        QVERIFY(s.item(QStringLiteral("touchForAnswer"))->isVisible());
    }
    if (moment == QLatin1String("correct tap")) {
        QVERIFY(s.click(s.item(QStringLiteral("touchForAnswer"))));
        QVERIFY(s.click(s.answerControl(logic, rightSlot(logic))));
        QCOMPARE(Settings::numberCorrectAnswers(), 1.0);
    }
    // Picture steps already have direction "0", so another value is set first. Finding "0"
    // afterwards then shows that leaving the quiz resets it.
    Settings::setTransDirection(QStringLiteral("←"));
    // Launching may have stopped sounds already, so only the increase from here on counts.
    const int stops = s.rt.sound.stopAllCalls;
    // Escape is sent in place of the device's BACK key.
    if (way == QLatin1String("BACK key"))
        QTest::keyClick(s.window, Qt::Key_Escape);
    else
        QVERIFY(s.click(s.item(way)));
    s.settle();
    QVERIFY(!quiz);
    QCOMPARE(s.live()->objectName(), QStringLiteral("startScreenTablet"));
    QCOMPARE(s.live()->property("activations").toInt(), 1); // a fresh one
    // Start, quiz and a new start screen: going back adds an entry to the history and doesn't
    // remove one.
    QCOMPARE(s.nav()->history().count(), 3);
    QVERIFY(s.rt.sound.stopAllCalls > stops);
    QCOMPARE(s.rt.sound.playingCount(), 0);
    QCOMPARE(Settings::transDirection(), QStringLiteral("0"));
    // Nothing of the quiz acts any more: no sound, no question, no push.
    const qsizetype sounds = s.rt.sound.history.size();
    s.rt.scheduler.advance(30000);
    s.settle();
    QCOMPARE(s.rt.sound.history.size(), sounds);
    QCOMPARE(s.rt.sound.wrongTones, 0);
    QCOMPARE(s.live()->objectName(), QStringLiteral("startScreenTablet"));
    QCOMPARE(s.nav()->history().count(), 3);
    // A correct answer given before leaving is still counted, and no other is added.
    QCOMPARE(Settings::numberCorrectAnswers(), moment == QLatin1String("correct tap") ? 1.0 : 0.0);
    Settings::setIsIOS(false);
}

void TestTabletQuizScene::wholeGuidedQuizByTaps()
{
    Scene s;
    const QuizFlow flow = ReferenceTables::guidedQuizFlowNormal();
    QVERIFY(flow && !flow->isEmpty());
    QQuickItem* screen = s.launch(flow, 0);
    QVERIFY(screen);
    QuizScreenController* logic = s.logic(screen);
    int completes = 0;
    connect(logic->quiz(), &EventDispatcher::namedEvent, this,
            [&](const QString& e) { completes += e == QLatin1String("quizComplete"); });
    QStringList wrongIds;
    QSet<QString> statesSeen;
    const int steps = int(flow->size());
    for (int step = 0; step < steps; ++step) {
        // Every other step in portrait: the grids change with the stage.
        QVERIFY(s.resize(step % 2 ? 800 : 1280, step % 2 ? 1280 : 800));
        // Every step has five questions, and the numbers start again at 1 with each step. With the
        // one wrong tap a step, this gives the totals 5 × steps right and 1 × steps wrong.
        for (int q = 1; q <= 5; ++q) {
            Quiz* quiz = logic->quiz();
            QTRY_COMPARE(quiz->questionNr(), q);
            statesSeen << screen->state();
            const int right = rightSlot(logic);
            QVERIFY(right >= 0);
            // A wrong tap leaves the question open, so the right tap below still answers the same
            // one. The id is noted to compare the list of mistakes at the end.
            if (q == 1) {
                wrongIds << ContentLoader::itemListA()->at(quiz->questionItem())->id;
                QVERIFY(s.click(s.answerControl(logic, right == 0 ? 1 : 0)));
            }
            QVERIFY2(s.click(s.answerControl(logic, right)), qPrintable(screen->state()));
            s.rt.scheduler.advance(980);
        }
        // Changing to the next step takes a further pause after the last question. After the final
        // step the quiz is complete and there is no step to wait for.
        if (step < steps - 1)
            s.rt.scheduler.advance(500);
    }
    s.settle();
    // Guards the test itself: a flow with a single kind of step would not exercise the change
    // between states.
    QVERIFY(statesSeen.size() >= 2);
    QCOMPARE(completes, 1);
    QCOMPARE(Settings::numberCorrectAnswers(), 5.0 * steps);
    QCOMPARE(Settings::numberWrongAnswers(), double(steps));
    QCOMPARE(s.live()->objectName(), QStringLiteral("endOfQuizTablet"));
    QCOMPARE(s.nav()->history().count(), 3);
    const QVariantList viewData = s.live()->property("viewData").toList();
    QCOMPARE(viewData.size(), steps);
    // The end screen lists the mistakes in the order in which they were made, one from each step.
    for (int i = 0; i < steps; ++i)
        QCOMPARE(viewData.at(i).toMap().value(QStringLiteral("id")).toString(), wrongIds.at(i));
}

void TestTabletQuizScene::aboutAndSettingsOpen_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("screen");
    QTest::addRow("about") << "about" << "aboutUsTablet";
    QTest::addRow("settings") << "settings" << "settingsTablet";
}

void TestTabletQuizScene::aboutAndSettingsOpen()
{
    QFETCH(QString, way);
    QFETCH(QString, screen);
    Scene s;
    QuizScreenController* logic = s.logic(s.launch(oneStep(QStringLiteral("PP"), 6, QStringLiteral("0")), 0));
    QVERIFY(logic);
    // Calls the controller directly, so this covers the way from its methods to the opened screen
    // and not the buttons.
    if (way == QLatin1String("about"))
        logic->showAbout();
    else
        logic->showSettings();
    QVERIFY(s.settle());
    QCOMPARE(s.screen(), screen);
}

void TestTabletQuizScene::screenshots()
{
    Scene s;
    struct Shot {
        QString name;
        QuizFlow flow;
    };
    const QList<Shot> shots = {
        {QStringLiteral("tablet-quiz-picture"), oneStep(QStringLiteral("PP"), 6, QStringLiteral("0"))},
        {QStringLiteral("tablet-quiz-translation"), oneStep(QStringLiteral("TR"), 4, QStringLiteral("←"))},
        {QStringLiteral("tablet-quiz-translation-n2t"), oneStep(QStringLiteral("TR"), 3, QStringLiteral("→"))},
    };
    for (const Shot& shot : shots) {
        for (bool ios : {false, true}) {
            Settings::setIsIOS(ios);
            QVERIFY(s.resize(1280, 800));
            QQuickItem* screen = s.launch(shot.flow, 0);
            QVERIFY(screen);
            const QString look = ios ? QStringLiteral("ios") : QStringLiteral("android");
            // The parts join to one name for each picture, such as
            // tablet-quiz-picture-landscape-ios, so no shot replaces another.
            s.shot(shot.name + QStringLiteral("-landscape-") + look);
            QVERIFY(s.resize(800, 1280));
            s.shot(shot.name + QStringLiteral("-portrait-") + look);
            // Back to landscape before leaving, so the next launch starts from the same stage.
            QVERIFY(s.resize(1280, 800));
            s.logic(screen)->backToMainMenu();
            s.settle();
        }
    }
    Settings::setIsIOS(false);
    // The small tablet.
    Settings::setIsSmallTablet(true);
    QVERIFY(s.resize(1024, 600));
    for (bool ios : {false, true}) {
        Settings::setIsIOS(ios);
        // Only the first two flows are taken on the small tablet: the pictures and the four native
        // labels.
        for (const Shot& shot : shots.mid(0, 2)) {
            QQuickItem* screen = s.launch(shot.flow, 0);
            s.shot(shot.name + QStringLiteral("-small-landscape-") + (ios ? QStringLiteral("ios") : QStringLiteral("android")));
            s.logic(screen)->backToMainMenu();
            s.settle();
        }
    }
    Settings::setIsIOS(false);
    Settings::setIsSmallTablet(false);
    // A correct tap's glow and the touch-for-answer bar.
    QVERIFY(s.resize(1280, 800));
    QQuickItem* screen = s.launch(oneStep(QStringLiteral("PP"), 4, QStringLiteral("0")), 0);
    QVERIFY(s.click(s.answerControl(s.logic(screen), rightSlot(s.logic(screen)))));
    // Taken before the clock moves, because the glow ends when the next question comes.
    s.shot(QStringLiteral("tablet-quiz-correct-glow-landscape-android"));
    s.logic(screen)->backToMainMenu();
    s.settle();
    screen = s.launch(oneStep(QStringLiteral("PP"), 6, QStringLiteral("0")), 3000);
    s.rt.sound.finishCurrent();
    // The sound has ended and 1000 of the 3000 have passed, so the bar is shown while its
    // countdown runs.
    s.rt.scheduler.advance(1000);
    s.shot(QStringLiteral("tablet-quiz-touchbar-landscape-android"));
    QVERIFY(s.resize(800, 1280));
    s.shot(QStringLiteral("tablet-quiz-touchbar-portrait-android"));
}

void TestTabletQuizScene::questionOnlyOnceAsked()
{
    Scene s;
    // The steps of this check live in QuizStepChecks; the scene and the view's name passed in make
    // it run on the tablet's screen.
    QuizStepChecks::questionOnlyOnceAsked(s, QStringLiteral("pickerQuizTablet"));
}

void TestTabletQuizScene::answerLabelsAtAStepStart()
{
    Scene s;
    QuizStepChecks::answerLabelsAtAStepStart(s, QStringLiteral("pickerQuizTablet"));
}

void TestTabletQuizScene::stateMakesOnlyWhatItShows()
{
    Scene s;
    QuizStepChecks::stateMakesOnlyWhatItShows(s, QStringLiteral("pickerQuizTablet"));
}

// A window and its items need a GUI application, which QTEST_MAIN sets up.
QTEST_MAIN(TestTabletQuizScene)
#include "tst_tablet_quiz_scene.moc"
