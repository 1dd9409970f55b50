/*
 * Walks the running application to a given screen, presses one key and checks the screen, the
 * depth of the history and the number of exits that follow. Each table row is one such walk: app()
 * supplies an application with a fresh history, the path is pushed screen by screen, a callout may
 * be opened on top, and only then comes the key under test. Rows of the same device share one
 * AppScene, so counters run on from row to row and are compared by difference. A row of the other
 * device replaces the application.
 */
#include "AppScene.h"
#include "TestSupport.h"
#include "models/ContentLoader.h"
#include "ui/Navigator.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// Where BACK leads from every screen of both interfaces, in the real
// application: the key enters the window as the device sends it and takes
// the platform's key path to the live screen and the navigator.
class TestBackKey : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_app.reset(); }
    void backFromEveryScreen_data();
    void backFromEveryScreen();

private:
    // One application per interface; each row begins a new history on a
    // start screen that runs the start-up, as the first one of a process does.
    AppScene& app(const QString& device);
    // Kept from row to row as long as the device stays the same, which spares a full start for
    // each row.
    std::unique_ptr<AppScene> m_app;
    QString m_device;
};

// A failure here makes Qt Test skip every row, so a missing course gives one clear message and not
// a failure for each screen.
void TestBackKey::initTestCase()
{
    if (!QFile::exists(QDir(buildDir()).filePath(QStringLiteral("course/assets/content/qv_content.qva"))))
        QFAIL("the packed demo course is missing from the build tree");
}

AppScene& TestBackKey::app(const QString& device)
{
    const QString first = device == QLatin1String("phone") ? QStringLiteral("startScreen")
                                                           : QStringLiteral("startScreenTablet");
    // The start-up runs again on the next start screen.
    ContentLoader::setLanguagesListA(nullptr);
    if (device != m_device || !m_app) {
        // The old application is destroyed before the new one is built. The assignment below alone
        // would construct the second while the first still exists.
        m_app.reset();
        m_device = device;
        m_app = std::make_unique<AppScene>(device);
        if (!m_app->start())
            m_app.reset();
    } else {
        // Restarting the navigator on the first screen drops what earlier rows pushed, so the
        // depth is 1 again.
        Navigator::instance()->start(first);
    }
    // Short fades: the rows look at where BACK leads, not at the fades.
    Navigator::instance()->setFadeFactor(0.1);
    return *m_app;
}

// The depth tells a push from a pop where the screen name cannot. In the phone quiz row the start
// screen, the menu and the quiz make 3; BACK shows the menu at depth 4, so a new one was pushed,
// while going back to the old one would give 2.
void TestBackKey::backFromEveryScreen_data()
{
    QTest::addColumn<QString>("device");
    // Screens pushed after the first, each from the screen before it;
    // "BACK" is a press of the key on the way.
    QTest::addColumn<QStringList>("path");
    // A control that opens a callout or action menu before BACK, and an item
    // shown only while it is open ("" for none).
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("depth");
    // Times the key went on to the system, which ends the application.
    QTest::addColumn<int>("exits");

    const QString menu = QStringLiteral("quizSelectorPhone");
    const int back = Qt::Key_Back;
    // A swallowed key shows as no change at all: same screen, same depth and no exit.
    QTest::addRow("phone first start screen swallows") << "phone" << QStringList{} << "" << "" << back << "startScreen" << 1 << 0;
    QTest::addRow("phone first start screen, Escape") << "phone" << QStringList{} << "" << "" << int(Qt::Key_Escape) << "startScreen" << 1 << 0;
    QTest::addRow("phone main menu pushes the lessons") << "phone" << QStringList{menu} << "" << "" << back << "startScreen" << 3 << 0;
    // A start screen that is not the first gives way to the screen below it: depth 3 becomes 2.
    QTest::addRow("phone later start screen pops") << "phone" << QStringList{menu, "startScreen"} << "" << "" << back << menu << 2 << 0;
    QTest::addRow("phone quiz pushes the main menu") << "phone" << QStringList{menu, "pickerQuizPhone"} << "" << "" << back << menu << 4 << 0;
    QTest::addRow("phone end of quiz pushes the main menu") << "phone" << QStringList{menu, "endOfQuizPhone"} << "" << "" << back << menu << 4 << 0;
    QTest::addRow("phone grammar pushes the main menu") << "phone" << QStringList{menu, "grammarPhone"} << "" << "" << back << menu << 4 << 0;
    QTest::addRow("phone slideshow pushes the lessons") << "phone" << QStringList{menu, "slideshowPhone"} << "" << "" << back << "startScreen" << 4 << 0;
    QTest::addRow("phone explorer pushes the main menu") << "phone" << QStringList{menu, "explorerPhone"} << "" << "" << back << menu << 4 << 0;
    // The walk goes to settings and back, so the start screen is alone at depth 1 as in the first
    // row, yet this time BACK reaches the system and counts as one exit.
    QTest::addRow("phone start screen made by a pop hands BACK on") << "phone" << QStringList{"settingsPhone", "BACK"} << "" << "" << back << "startScreen" << 1 << 1;
    QTest::addRow("phone settings pops to the start screen") << "phone" << QStringList{"settingsPhone"} << "" << "" << back << "startScreen" << 1 << 0;
    QTest::addRow("phone settings by Escape") << "phone" << QStringList{menu, "settingsPhone"} << "" << "" << int(Qt::Key_Escape) << menu << 2 << 0;
    QTest::addRow("phone about pops to the main menu") << "phone" << QStringList{menu, "aboutPhone"} << "" << "" << back << menu << 2 << 0;
    QTest::addRow("phone settings pops to the quiz") << "phone" << QStringList{menu, "pickerQuizPhone", "settingsPhone"} << "" << "" << back << "pickerQuizPhone" << 3 << 0;
    QTest::addRow("phone about pops to the quiz") << "phone" << QStringList{menu, "pickerQuizPhone", "aboutPhone"} << "" << "" << back << "pickerQuizPhone" << 3 << 0;
    // With a menu or callout open, BACK closes just that. The row expects the screen it started
    // on, not the one BACK leads to otherwise.
    QTest::addRow("phone start screen, action menu open") << "phone" << QStringList{} << "actionBarButton" << "actMenu" << back << "startScreen" << 1 << 0;
    QTest::addRow("phone main menu, action menu open") << "phone" << QStringList{menu} << "actionBarButton" << "actMenu" << back << menu << 2 << 0;
    QTest::addRow("phone later start screen, action menu open") << "phone" << QStringList{menu, "startScreen"} << "actionBarButton" << "actMenu" << back << "startScreen" << 3 << 0;
    QTest::addRow("phone quiz, action menu open") << "phone" << QStringList{menu, "pickerQuizPhone"} << "actionBarButton" << "actMenu" << back << "pickerQuizPhone" << 3 << 0;
    QTest::addRow("phone settings, delay callout open") << "phone" << QStringList{"settingsPhone"} << "delayB" << "row0" << back << "settingsPhone" << 2 << 0;

    const QString start = QStringLiteral("startScreenTablet");
    QTest::addRow("tablet first start screen swallows") << "tablet" << QStringList{} << "" << "" << back << start << 1 << 0;
    // Unlike the phone's, a later start screen on the tablet keeps BACK to itself, so the depth
    // stays 2.
    QTest::addRow("tablet later start screen swallows") << "tablet" << QStringList{start} << "" << "" << back << start << 2 << 0;
    QTest::addRow("tablet quiz pushes the start screen") << "tablet" << QStringList{"pickerQuizTablet"} << "" << "" << back << start << 3 << 0;
    QTest::addRow("tablet end of quiz pushes the start screen") << "tablet" << QStringList{"endOfQuizTablet"} << "" << "" << back << start << 3 << 0;
    QTest::addRow("tablet grammar pushes the start screen") << "tablet" << QStringList{"grammarTablet"} << "" << "" << back << start << 3 << 0;
    QTest::addRow("tablet slideshow pushes the start screen") << "tablet" << QStringList{"slideshowTablet"} << "" << "" << back << start << 3 << 0;
    QTest::addRow("tablet explorer pushes the start screen") << "tablet" << QStringList{"explorerTablet"} << "" << "" << back << start << 3 << 0;
    // The tablet's settings ignore BACK, where the phone's settings pop.
    QTest::addRow("tablet settings swallows") << "tablet" << QStringList{"settingsTablet"} << "" << "" << back << "settingsTablet" << 2 << 0;
    QTest::addRow("tablet about pops") << "tablet" << QStringList{"aboutUsTablet"} << "" << "" << back << start << 1 << 0;
    QTest::addRow("tablet start screen made by a pop swallows") << "tablet" << QStringList{"aboutUsTablet", "BACK"} << "" << "" << back << start << 1 << 0;
    QTest::addRow("tablet about by Escape") << "tablet" << QStringList{start, "aboutUsTablet"} << "" << "" << int(Qt::Key_Escape) << start << 2 << 0;
    QTest::addRow("tablet settings, delay callout open") << "tablet" << QStringList{"settingsTablet"} << "delayB" << "row0" << back << "settingsTablet" << 2 << 0;
}

void TestBackKey::backFromEveryScreen()
{
    QFETCH(QString, device);
    QFETCH(QStringList, path);
    QFETCH(QString, opener);
    QFETCH(QString, opened);
    QFETCH(int, key);
    QFETCH(QString, after);
    QFETCH(int, depth);
    QFETCH(int, exits);

    AppScene& app = this->app(device);
    QVERIFY(m_app);
    Navigator* nav = Navigator::instance();
    QVERIFY(app.waitForScreen(device == QLatin1String("phone") ? QStringLiteral("startScreen")
                                                               : QStringLiteral("startScreenTablet")));
    // All expected depths count from this one start screen, so a leftover history would shift
    // every number in the row.
    QCOMPARE(nav->depth(), 1);
    // The counter belongs to the shared application and may already hold exits of earlier rows.
    const int exits0 = app.platform().exitCalls;
    for (const QString& screen : path) {
        if (screen == QLatin1String("BACK")) {
            const QString from = app.liveScreenName();
            QTest::keyClick(app.window(), Qt::Key_Back);
            // Waits until the key has had an effect. Without this, the wait for an idle navigator
            // below could succeed at once, before the change has even begun.
            QTRY_VERIFY(app.liveScreenName() != from || nav->busy());
            QVERIFY(QTest::qWaitFor([nav] { return !nav->busy(); }, 5000));
            continue;
        }
        // Each screen is pushed from the live one, and the next push waits until this screen is
        // shown.
        QVERIFY2(nav->pushView(app.liveScreen(), screen), qPrintable(screen));
        QVERIFY2(app.waitForScreen(screen), qPrintable(screen));
    }
    if (!opener.isEmpty()) {
        QVERIFY(app.tap(opener));
        QTRY_VERIFY(app.find(opened));
    }
    const int before = nav->depth();

    QTest::keyClick(app.window(), Qt::Key(key));
    // A swallowed key gives no event to wait for, and waitForScreen would accept the unchanged
    // screen immediately. The fixed pause gives an unwanted change time to start and be noticed.
    QTest::qWait(250);
    QVERIFY(app.waitForScreen(after));
    QCOMPARE(nav->depth(), depth);
    if (!opener.isEmpty()) {
        // The callout closed and the screen stayed.
        QTRY_VERIFY(!app.find(opened));
        QCOMPARE(nav->depth(), before);
    }
    QCOMPARE(app.platform().exitCalls - exits0, exits);
}

// The test needs windows and key events, hence the main function that sets up a GUI application.
QTEST_MAIN(TestBackKey)
#include "tst_back_key.moc"
