#include "SceneRig.h"
#include "Settings.h"
#include "TestSupport.h"
#include "models/ContentLoader.h"
#include "ui/Navigator.h"
#include "ui/ScrollKeys.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>
#include <QtTest>

// The desktop scrolls the lists by the mouse wheel and by the keys as a
// learner's finger does by dragging: the settings, the lesson lists, the
// language callout and the grammar notes, on both interfaces. Real wheel and
// key events go to the application's window.
namespace {

struct Scene : SceneRig {
    const bool tablet;
    explicit Scene(const QString& device) : tablet(device == QLatin1String("tablet"))
    {
        if (tablet) {
            standInTablet();
        }
        loadDemoCourse();
        // Notes longer than any screen.
        GrammarRecord notes;
        QString html = QStringLiteral("<h1>Notes</h1>");
        for (int i = 1; i <= 60; ++i)
            html += QStringLiteral("<p>Paragraph %1 of the notes, long enough to take a line of its own.</p>").arg(i);
        notes.html.insert(QStringLiteral("en"), html);
        ContentLoader::setGrammarContentA(std::make_shared<const QList<GrammarRecord>>(QList<GrammarRecord>{notes}));
        begin();
        loadScene();
        if (tablet)
            Settings::setIsSmallTablet(false);
    }
    ~Scene() { engine.reset(); }

    QPoint middle(QQuickItem* item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void wheel(QQuickItem* over, int clicks)
    {
        const QPoint at = middle(over);
        for (int i = 0; i < std::abs(clicks); ++i) {
            QWheelEvent e(at, window->mapToGlobal(at), QPoint(), QPoint(0, clicks < 0 ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            // Stamped as the window system stamps them: the list reads its speed from them.
            e.setTimestamp(ulong(m_clock.elapsed()) + 1000);
            QGuiApplication::sendEvent(window, &e);
            QTest::qWait(20);
        }
    }
    void key(int key) { QTest::keyClick(window, Qt::Key(key)); }

private:
    QElapsedTimer m_clock = [] { QElapsedTimer t; t.start(); return t; }();
};

double contentY(QQuickItem* f) { return f->property("contentY").toDouble(); }
double topY(QQuickItem* f) { return f->property("originY").toDouble() - f->property("topMargin").toDouble(); }
double bottomY(QQuickItem* f)
{
    return f->property("originY").toDouble() + f->property("contentHeight").toDouble()
           + f->property("bottomMargin").toDouble() - f->height();
}
// Still, after any flick the wheel started.
bool settled(QQuickItem* f)
{
    return QTest::qWaitFor([f] { return !f->property("moving").toBool(); }, 3000);
}


} // namespace

class TestListScrolling : public QObject
{
    Q_OBJECT
private slots:
    void wheelAndKeys_data();
    void wheelAndKeys();
    void keysWithoutAListGoOn();
};

void TestListScrolling::wheelAndKeys_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("screen"); // pushed from the start screen; empty: the start screen
    QTest::addColumn<QString>("list");
    QTest::addColumn<QSize>("window"); // the window's size, so that the list has more than it shows
    QTest::addColumn<bool>("callout"); // the language callout, opened on the screen
    for (const char* device : {"phone", "tablet"}) {
        const QString d = QString::fromLatin1(device);
        const bool tablet = d == QLatin1String("tablet");
        const QString settings = tablet ? QStringLiteral("settingsTablet") : QStringLiteral("settingsPhone");
        const QSize portrait(540, 960);
        const QSize low = tablet ? QSize(1280, 420) : QSize(960, 300);
        QTest::addRow("%s settings", device) << d << settings << "settingsFlick" << low << false;
        // The tablet's lesson list takes the height of its lessons; its page scrolls.
        QTest::addRow("%s lessons", device) << d << QString() << (tablet ? "startCanvasFlick" : "lessonList") << low << false;
        QTest::addRow("%s language callout", device) << d << settings << "scriptList3" << low << true;
        QTest::addRow("%s grammar notes", device) << d << (tablet ? "grammarTablet" : "grammarPhone")
                                                  << "grammarScroller" << (tablet ? QSize(1280, 800) : portrait) << false;
    }
}

// The wheel moves the list down and back; Down, Page Down and End go down by a
// step, a page and to the end; Up, Page Up and Home come back; no key goes
// past an end.
void TestListScrolling::wheelAndKeys()
{
    QFETCH(QString, device);
    QFETCH(QString, screen);
    QFETCH(QString, list);
    QFETCH(QSize, window);
    QFETCH(bool, callout);
    Scene s(device);
    QVERIFY(s.resize(window));
    if (!screen.isEmpty())
        QVERIFY(s.go(screen));
    if (callout) {
        // The keys bring the selector into the low window first.
        QQuickItem* selector = s.find(QStringLiteral("langB"));
        QVERIFY(selector);
        for (int i = 0; i < 40 && s.middle(selector).y() > s.window->height() - 20; ++i)
            s.key(Qt::Key_Down);
        QVERIFY(s.middle(selector).y() > 0 && s.middle(selector).y() < s.window->height());
        QVERIFY(s.tap(QStringLiteral("langB")));
        QTRY_VERIFY(s.item(list) && s.item(list)->isVisible());
        QTest::qWait(300); // the callout's own fade
    }
    QPointer<QQuickItem> f = callout ? s.item(list) : s.find(list);
    QVERIFY(f && f->isVisible());
    QTRY_VERIFY2(bottomY(f) - topY(f) > 60, qPrintable(QStringLiteral("%1 shows all it has: %2 of %3")
                                                           .arg(list).arg(f->height()).arg(f->property("contentHeight").toDouble())));
    const double top = contentY(f);
    QCOMPARE(top, topY(f));
    QCOMPARE(ScrollKeys::target(s.window, s.middle(f)), f.data());

    s.wheel(f, -3);
    QVERIFY(settled(f));
    const double wheeled = contentY(f);
    QVERIFY2(wheeled > top + 10, qPrintable(QStringLiteral("the wheel moved %1 from %2 to %3").arg(list).arg(top).arg(wheeled)));
    s.wheel(f, 6);
    QVERIFY(settled(f));
    QTRY_COMPARE(contentY(f), top);

    QTest::mouseMove(s.window, s.middle(f));
    s.key(Qt::Key_Up);
    QCOMPARE(contentY(f), top);
    s.key(Qt::Key_Down);
    const double step = contentY(f) - top;
    QVERIFY2(step >= 20 && step < f->height(), qPrintable(QString::number(step)));
    s.key(Qt::Key_PageDown);
    const double paged = contentY(f);
    QVERIFY2(paged > top + step && (paged - top - step > step || paged == bottomY(f)), qPrintable(QString::number(paged)));
    s.key(Qt::Key_End);
    QCOMPARE(contentY(f), bottomY(f));
    s.key(Qt::Key_Down);
    s.key(Qt::Key_PageDown);
    QCOMPARE(contentY(f), bottomY(f));
    s.key(Qt::Key_PageUp);
    QVERIFY(contentY(f) < bottomY(f));
    s.key(Qt::Key_Up);
    s.key(Qt::Key_Home);
    QCOMPARE(contentY(f), top);
    // The keys moved the list, nothing else: the same screen, the callout still open.
    QCOMPARE(s.screen(), screen.isEmpty() ? (s.tablet ? QStringLiteral("startScreenTablet") : QStringLiteral("startScreen")) : screen);
    if (callout)
        QVERIFY(f && f->isVisible());
    QVERIFY(SceneRig::noWarningsButStartPolishLoop());
}

// A screen with nothing to scroll (the phone start screen's four lessons)
// leaves the keys alone; on a screen that scrolls, BACK (Escape) still goes back.
void TestListScrolling::keysWithoutAListGoOn()
{
    Scene s(QStringLiteral("phone"));
    QVERIFY(s.resize(QSize(540, 960)));
    QVERIFY(!ScrollKeys::target(s.window, QPointF(10, 10)));
    for (int key : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown})
        s.key(key);
    QCOMPARE(s.screen(), QStringLiteral("startScreen"));
    QVERIFY(s.resize(QSize(960, 300)));
    QVERIFY(s.go(QStringLiteral("settingsPhone")));
    QVERIFY(ScrollKeys::target(s.window, QPointF(10, 10)));
    s.key(Qt::Key_End);
    s.key(Qt::Key_Escape);
    s.settle();
    QCOMPARE(s.screen(), QStringLiteral("startScreen"));
    QVERIFY(SceneRig::noWarningsButStartPolishLoop());
}

QTEST_MAIN(TestListScrolling)
#include "tst_list_scrolling.moc"
