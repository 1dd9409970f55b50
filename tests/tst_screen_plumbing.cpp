/*
 * Checks the screen helpers on two levels: Ui, SwipeArea and OneShotTimer called straight from
 * C++, and QML snippets shown in a real window. One runtime and one QML engine are made before the
 * first test and shared by the rest. The timer tests move the runtime's scheduler by hand and so
 * need no real waiting, while the window tests wait on the event loop for frames and input.
 * Settings and Ui outlive each test, so tests set the state they start from, and some put the old
 * value back.
 */
#include "AppShell.h"
#include "Settings.h"
#include "TestSupport.h"
#include "ui/OneShotTimer.h"
#include "ui/SwipeArea.h"
#include "ui/Ui.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// A view on a QML snippet that imports the module.
std::unique_ptr<QQuickView> showQml(QQmlEngine* engine, const QByteArray& qml, QSize size = {480, 800})
{
    auto view = std::make_unique<QQuickView>(engine, nullptr);
    QQmlComponent c(engine);
    // The text comes from the byte array; the URL gives it a base from which relative names are
    // resolved.
    c.setData(qml, QUrl(QStringLiteral("qrc:/qt/qml/Quvera/snippet.qml")));
    if (!c.isReady()) {
        qWarning() << c.errors();
        return nullptr;
    }
    auto* root = qobject_cast<QQuickItem*>(c.create());
    if (!root)
        return nullptr;
    view->setContent(c.url(), &c, root);
    // Comes after setContent, because a view by default takes the size of its root item. The 100 x
    // 100 snippet below thus still gets a 480 x 800 window.
    view->resize(size);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    return view;
}

} // namespace

class TestScreenPlumbing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pixelConversion_data();
    void pixelConversion();
    void fontSizes_data();
    void fontSizes();
    void densityClasses_data();
    void densityClasses();
    void orientationFollowsStage();
    void swipeClassification_data();
    void swipeClassification();
    void swipeOverList();
    void oneShotTimer();
    void oneShotTimerDiesWithItsScreen();
    void afterNextUpdate();
    void lookPairs_data();
    void lookPairs();

private:
    // Declared before the engine, so it is destroyed after it: QML objects that go down with the
    // engine still find the runtime.
    std::unique_ptr<TestRuntime> m_rt;
    std::unique_ptr<QQmlEngine> m_engine;
};

void TestScreenPlumbing::initTestCase()
{
    m_rt = std::make_unique<TestRuntime>();
    m_engine = std::make_unique<QQmlEngine>();
    AppShell::addModuleImportPath(*m_engine);
}

void TestScreenPlumbing::pixelConversion_data()
{
    QTest::addColumn<double>("scaling");
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("px");
    QTest::addColumn<double>("tpx");
    QTest::addRow("unscaled") << 1.0 << 48.0 << 48.0 << 48.0;
    // tpx multiplies by the factor, 48 x 1.5 = 72, while px returns its input whatever the factor
    // is.
    QTest::addRow("tablet factor 1.5") << 1.5 << 48.0 << 48.0 << 72.0;
    QTest::addRow("fraction kept") << 1.25 << 15.0 << 15.0 << 18.75;
}

void TestScreenPlumbing::pixelConversion()
{
    QFETCH(double, scaling);
    QFETCH(double, in);
    QFETCH(double, px);
    QFETCH(double, tpx);
    const double was = Settings::scalingFactiorUI();
    Settings::setScalingFactiorUI(scaling);
    QCOMPARE(Ui::px(in), px);
    QCOMPARE(Ui::tpx(in), tpx);
    Settings::setScalingFactiorUI(was);
}

void TestScreenPlumbing::fontSizes_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("px");
    QTest::addRow("whole") << 30.0 << 30;
    QTest::addRow("half rounds up") << 22.5 << 23;
    QTest::addRow("below half") << 22.4 << 22;
    // Plain rounding would turn 0.3 into 0, so 1 is the floor. NaN and infinity have no nearest
    // integer and end at the same floor.
    QTest::addRow("never zero") << 0.3 << 1;
    QTest::addRow("not a number") << qQNaN() << 1;
    QTest::addRow("infinite") << qInf() << 1;
}

void TestScreenPlumbing::fontSizes()
{
    QFETCH(double, size);
    QFETCH(int, px);
    QCOMPARE(Ui::fontPx(size), px);
}

void TestScreenPlumbing::densityClasses_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("klass");
    QTest::addRow("160") << 160.0 << 160;
    // One below 200, the midpoint of 160 and 240, and still in the lower class. A dpi of 0 gives
    // 240, not the lowest class.
    QTest::addRow("199") << 199.0 << 160;
    QTest::addRow("240") << 240.0 << 240;
    QTest::addRow("320") << 320.0 << 320;
    QTest::addRow("480") << 480.0 << 480;
    QTest::addRow("unknown") << 0.0 << 240;
}

void TestScreenPlumbing::densityClasses()
{
    QFETCH(double, dpi);
    QFETCH(int, klass);
    QCOMPARE(Ui::densityClassFor(dpi), klass);
}

void TestScreenPlumbing::orientationFollowsStage()
{
    Ui* ui = Ui::instance();
    // Sets portrait before the slots are connected, so whatever size the shared Ui had before
    // leaves no entry in the list.
    ui->setStageSize(480, 800);
    QVERIFY(!ui->landscape());
    QStringList order;
    // Context of both connections. It is destroyed before the list that the lambdas capture by
    // reference, so the longer-lived Ui cannot call into a dead one.
    QObject ctx;
    // The value read inside each slot shows the order: the first signal still sees the old
    // orientation (0), the second sees the new one (1).
    connect(ui, &Ui::orientationChanging, &ctx, [&] { order << QStringLiteral("changing %1").arg(ui->landscape()); });
    connect(ui, &Ui::orientationChanged, &ctx, [&] { order << QStringLiteral("changed %1").arg(ui->landscape()); });
    ui->setStageSize(800, 480);
    QCOMPARE(order, (QStringList{QStringLiteral("changing 0"), QStringLiteral("changed 1")}));
    order.clear();
    ui->setStageSize(900, 500); // same aspect: a size change only
    QVERIFY(order.isEmpty());
    ui->setStageSize(600, 600); // a square stage is portrait
    QVERIFY(!ui->landscape());
    QCOMPARE(order.size(), 2);
}

void TestScreenPlumbing::swipeClassification_data()
{
    QTest::addColumn<QPointF>("travel");
    QTest::addColumn<QPoint>("swipe");
    QTest::addRow("right") << QPointF(120, 10) << QPoint(1, 0);
    QTest::addRow("left") << QPointF(-120, -30) << QPoint(-1, 0);
    QTest::addRow("down") << QPointF(10, 150) << QPoint(0, 1);
    QTest::addRow("up") << QPointF(0, -90) << QPoint(0, -1);
    QTest::addRow("too short") << QPointF(40, 0) << QPoint();
    // Both 100 and 80 exceed the limit of 60 passed below, but neither direction leads clearly
    // enough. The left row, 120 against 30, does count.
    QTest::addRow("diagonal") << QPointF(100, 80) << QPoint();
    QTest::addRow("a tap") << QPointF(0, 0) << QPoint();
}

void TestScreenPlumbing::swipeClassification()
{
    QFETCH(QPointF, travel);
    QFETCH(QPoint, swipe);
    QCOMPARE(SwipeArea::classify(travel, 60), swipe);
}

void TestScreenPlumbing::swipeOverList()
{
    auto view = showQml(m_engine.get(), R"(
import QtQuick
import Quvera
SwipeArea {
    width: 480; height: 800
    property var swipes: []
    onSwiped: (x, y) => swipes = swipes.concat([x + "," + y])
    ListView {
        objectName: "list"
        anchors.fill: parent
        model: 100
        delegate: Rectangle { width: 480; height: 80; color: index % 2 ? "white" : "gray" }
    }
}
)");
    QVERIFY(view);
    QQuickItem* root = view->rootObject();
    auto* list = root->findChild<QQuickItem*>(QStringLiteral("list"));
    QVERIFY(list);

    // Moves in ten steps of 10 ms instead of one jump, so the list sees a real gesture. From (240,
    // 600) to (250, 200) the first step lands on (241, 560).
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(view.get(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(view.get(), from + (to - from) * i / 10, 10);
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, to, 10);
    };
    // Travels 400 up, which must both scroll the list and count as a swipe. The two drags after it
    // run sideways, where a vertical list has nothing to scroll.
    drag({240, 600}, {250, 200});
    QTRY_VERIFY(list->property("contentY").toDouble() > 100); // the list flicked
    drag({400, 400}, {80, 420});
    drag({80, 300}, {400, 310});
    QTRY_COMPARE(root->property("swipes").toStringList(),
                 (QStringList{QStringLiteral("0,-1"), QStringLiteral("-1,0"), QStringLiteral("1,0")}));
}

void TestScreenPlumbing::oneShotTimer()
{
    OneShotTimer t;
    QSignalSpy fired(&t, &OneShotTimer::triggered);
    t.setInterval(10);
    t.start();
    QVERIFY(t.running());
    m_rt->scheduler.advance(9);
    QCOMPARE(fired.size(), 0);
    // Restarts with 1 ms left. Had the first deadline stayed, the next 9 ms would fire it; instead
    // the signal comes 10 ms after this call.
    t.start(); // starts anew from here
    m_rt->scheduler.advance(9);
    QCOMPARE(fired.size(), 0);
    m_rt->scheduler.advance(1);
    QCOMPARE(fired.size(), 1);
    QVERIFY(!t.running());
    m_rt->scheduler.advance(100);
    QCOMPARE(fired.size(), 1); // once only
    t.start();
    t.stop();
    m_rt->scheduler.advance(100);
    QCOMPARE(fired.size(), 1);
}

void TestScreenPlumbing::oneShotTimerDiesWithItsScreen()
{
    // Compared as a difference, since the scheduler is shared and may already hold entries.
    const int before = m_rt->scheduler.pendingCount();
    {
        QQmlComponent c(m_engine.get());
        c.setData("import QtQuick\nimport Quvera\nItem { OneShotTimer { interval: 200; Component.onCompleted: start() } }",
                  QUrl(QStringLiteral("qrc:/qt/qml/Quvera/snippet.qml")));
        std::unique_ptr<QObject> screen(c.create());
        QVERIFY(screen);
        QCOMPARE(m_rt->scheduler.pendingCount(), before + 1);
    }
    // The clock was not advanced, so the entry went because the screen was destroyed, not because
    // its 200 ms ran out.
    QCOMPARE(m_rt->scheduler.pendingCount(), before);
}

void TestScreenPlumbing::afterNextUpdate()
{
    auto view = showQml(m_engine.get(), R"(
import QtQuick
import Quvera
Rectangle {
    id: root
    width: 100; height: 100
    property int calls: 0
    function later() { Ui.afterNextUpdate(root, function() { root.calls++ }) }
}
)");
    QVERIFY(view);
    QQuickItem* root = view->rootObject();
    QMetaObject::invokeMethod(root, "later");
    QCOMPARE(root->property("calls").toInt(), 0); // not before the frame
    QTRY_COMPARE(root->property("calls").toInt(), 1);

    // Dropped when its item is gone first.
    auto* child = new QQuickItem(root);
    // The function throws if it is ever run. The item is deleted before the event loop gets
    // control again, so no frame can come between.
    Ui::instance()->afterNextUpdate(child, m_engine->evaluate(QStringLiteral("(function() { throw 1 })")));
    delete child;
    QTest::qWait(100);
}

void TestScreenPlumbing::lookPairs_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addRow("android") << false;
    QTest::addRow("ios") << true;
}

void TestScreenPlumbing::lookPairs()
{
    QFETCH(bool, ios);
    // Set before the snippet is created, so its visible bindings start out with the right look.
    Settings::setIsIOS(ios);
    auto view = showQml(m_engine.get(), R"(
import QtQuick
import QtQuick.Layouts
import Quvera
RowLayout {
    width: 400; height: 80; spacing: 0
    property int clicks: 0
    function act() { clicks++ }
    Rectangle { objectName: "android"; visible: !Settings.isIOS; Layout.preferredWidth: 100; Layout.fillHeight: true }
    Rectangle { objectName: "ios"; visible: Settings.isIOS; Layout.preferredWidth: 150; Layout.fillHeight: true }
    Rectangle { objectName: "after"; Layout.preferredWidth: 50; Layout.fillHeight: true }
    Item { Layout.fillWidth: true }
}
)");
    QVERIFY(view);
    QQuickItem* root = view->rootObject();
    // With no spacing, its x is the width laid out before it: 100 or 150, and 250 if both controls
    // took room. The last item absorbs the spare width.
    auto* after = root->findChild<QQuickItem*>(QStringLiteral("after"));
    // The hidden control of the pair takes no room.
    QTRY_COMPARE(after->x(), ios ? 150.0 : 100.0);
    Settings::setIsIOS(false);
}

QTEST_MAIN(TestScreenPlumbing)
#include "tst_screen_plumbing.moc"
