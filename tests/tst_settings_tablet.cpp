#include "AirProjectPhone.h"
#include "screens/NativeLanguageLogic.h"
#include "Settings.h"
#include "screens/SettingsScreenLogic.h"
#include "settings/SettingsStore.h"
#include "screens/StoreLinks.h"
#include "TestSupport.h"
#include "models/ContentLoader.h"
#include "ui/Navigator.h"
#include "ui/Screenshot.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QtTest>
#include <memory>

namespace {

// Opens a store of its own on each call, so the answer comes from what was persisted and not from
// the live Settings. A key that was not written gives an invalid QVariant, which the tests use to
// prove that nothing was stored.
QVariant stored(const QString& key)
{
    SettingsStore store(SettingsStore::defaultPath());
    return store.read(key).value_or(QVariant());
}

// Fails the test on any QML warning while it lives.
struct QmlWarnings {
    // Static because a Qt message handler is a plain function pointer and has no object to reach.
    // Only one QmlWarnings may live at a time: a second one would save this same handler in
    // previous, and the handler would then call itself without end.
    static inline QStringList seen;
    static inline QtMessageHandler previous = nullptr;
    QmlWarnings()
    {
        seen.clear();
        // The lambda captures nothing, or it would not convert to a function pointer. Debug and
        // info messages are not collected; warnings and anything more severe are, whether they
        // come from QML or from C++.
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                seen << msg;
            // Passing the message on keeps it in the normal test log as well.
            if (previous)
                previous(type, ctx, msg);
        });
    }
    ~QmlWarnings() { qInstallMessageHandler(previous); }
};

// The start screen is another branch's: a stand-in with the two buttons
// that lead here, counting its activations.
const char* startStandIn = R"(
import QtQuick
import QtQuick.Controls.Basic
import Quvera
ScreenView {
    id: screen
    objectName: "startScreenTablet"
    property int activations: 0
    onViewActivate: activations++
    Rectangle { anchors.fill: parent; color: "#EEEEEE" }
    Column {
        anchors.centerIn: parent
        Button { objectName: "settingsButton"; text: "Settings"; onClicked: Navigator.pushView(screen, "settingsTablet") }
        Button { objectName: "aboutUsButton"; text: "About"; onClicked: Navigator.pushView(screen, "aboutUsTablet") }
    }
}
)";

// Searches depth first along the visual tree, testing an item before its children. When a name
// occurs twice, the first in child order wins. A null root gives null, so the result of a failed
// cast can be passed in directly.
QQuickItem* findIn(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findIn(child, name))
            return found;
    return nullptr;
}

// The application's scene in the tablet interface (the stored orientation
// asks for it) with the packed demo course as the application directory.
struct TabletScene {
    TestRuntime rt;
    QTemporaryDir qmlDir;
    AirProjectPhone app{nullptr};
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;

    TabletScene()
    {
        // Starts from the directories the test runtime set up and replaces one of them, so the
        // rest still point where the runtime put them.
        Directories d = rt.dirs;
        d.applicationDir = QDir(buildDir()).filePath(QStringLiteral("course"));
        Runtime::setDirectories(d);
        rt.platform.appId = QStringLiteral("com.quvera.tha_d01_demo");
        // A landscape tablet: 1280 x 800 at 160 dots per inch makes 8 x 5 inches.
        rt.platform.resX = 1280;
        rt.platform.resY = 800;
        rt.platform.dpi = 160;
        (void)SettingsStore().write({{QStringLiteral("forceOrientation"), QStringLiteral("tablet")}});
        QFile f(qmlDir.filePath(QStringLiteral("startScreenTablet.qml")));
        if (f.open(QIODevice::WriteOnly))
            f.write(startStandIn);
        f.close();
        Navigator::registerScreen(QStringLiteral("startScreenTablet"), QUrl::fromLocalFile(f.fileName()));
        AirProjectPhone::setCurrent(&app);
        // The navigator is shared, so this shorter fade would leak into later tests if the
        // destructor did not put it back to 1.
        Navigator::instance()->setFadeFactor(0.05);
        engine = std::make_unique<QQmlApplicationEngine>();
        QQuickItem* first = loadSceneFirstView(*engine);
        // Stays null when no first view comes up. The helpers below need it set.
        window = first ? first->window() : nullptr;
        // Two kinds of waiting: start-up work queued on the runtime's scheduler is run by moving
        // that scheduler on by hand, while settle() waits in real time for the navigator.
        rt.scheduler.advance(5000);
        settle();
    }
    ~TabletScene()
    {
        // The QML objects go first, while the navigator and the current application object they
        // may refer to are still in place. Only then is the shared state put back.
        engine.reset();
        Navigator::instance()->setFadeFactor(1);
        AirProjectPhone::setCurrent(nullptr);
        ContentLoader::setLanguagesListA(nullptr);
    }
    Navigator* nav() const { return Navigator::instance(); }
    // Null when there is no live screen or it is not an item, so a caller that dereferences it
    // relies on a settled scene.
    QQuickItem* live() const { return qobject_cast<QQuickItem*>(nav()->liveScreen()); }
    // Lets the event loop run until the navigator is idle, for at most 5 s, and returns false if
    // it is still busy then. tap() and key() drop that result, so their callers have to check
    // where they ended up.
    bool settle()
    {
        const bool done = QTest::qWaitFor([this] { return !nav()->busy(); }, 5000);
        // Objects released with deleteLater() are deleted only when their event is delivered,
        // which plain event processing at this level does not ensure. Forcing it removes closed
        // callouts and popped screens, so a QPointer to them turns null and find() does not meet
        // them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return done;
    }
    QQuickItem* find(const QString& name) const { return findIn(window->contentItem(), name); }
    // Scrolls a flickable page so that the item is inside its visible part.
    void showInFlick(QQuickItem* item)
    {
        // Climbs to the nearest ancestor that is a flickable and can be dragged; flickables that
        // are not interactive are passed over. An item without such an ancestor is left where it
        // is.
        for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
            if (!p->inherits("QQuickFlickable") || !p->property("interactive").toBool())
                continue;
            QTest::qWait(30); // layouts settle
            // Measured from the flickable's visible top edge, so the current scroll position is
            // already included: a negative value means the item starts above the view.
            const qreal top = item->mapToItem(p, QPointF(0, 0)).y();
            const qreal contentY = p->property("contentY").toReal();
            // Held at 0 or more because content shorter than the view would make the upper bound
            // negative, and std::clamp needs its bounds in order.
            const qreal maxY = std::max(0.0, p->property("contentHeight").toReal() - p->height());
            // Puts the item a third of the way down the view, as far as the content allows. With a
            // view 600 high, content 1000 high, contentY 0 and top 700, the target is 700 - 200 =
            // 500, clamped to 400, and the item ends up at 300.
            if (top < 0 || top + item->height() > p->height())
                p->setProperty("contentY", std::clamp(contentY + top - p->height() / 3, 0.0, maxY));
            QCoreApplication::processEvents();
            return;
        }
    }
    // Clicks the centre of the item through the window, so whatever lies on top there receives the
    // click. False means the item was missing or invisible; true says only that a click was sent,
    // not that the item was enabled or reacted.
    bool tap(QQuickItem* item)
    {
        if (!item || !item->isVisible())
            return false;
        showInFlick(item);
        QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        settle();
        return true;
    }
    void key(int key)
    {
        QTest::keyClick(window, Qt::Key(key));
        settle();
    }
    // Window resizing is asynchronous and can be refused by the platform, hence the wait of up to
    // 2 s and a result that must be used. The extra 50 ms gives bindings and layouts time to
    // follow the new size.
    [[nodiscard]] bool resize(QSize size)
    {
        window->resize(size);
        const bool reached = QTest::qWaitFor([&] { return window->size() == size; }, 2000);
        QCoreApplication::processEvents();
        QTest::qWait(50);
        return reached;
    }
    // A callout can hang in two places: on the live screen's openCallout property or, when that is
    // empty, on the native-language selector. A missing property also reads as null, so null means
    // no callout was found in either.
    QObject* openCallout() const
    {
        if (QObject* c = live()->property("openCallout").value<QObject*>())
            return c;
        QQuickItem* sel = find(QStringLiteral("nativeLanguageSelectorPhone"));
        return sel ? sel->property("callout").value<QObject*>() : nullptr;
    }
    // True only when the picture was really saved. The folder comes from QUVERA_SHOTS_DIR, or the
    // path under /tmp when that is not set, and is created when needed.
    bool shoot(const QString& name)
    {
        QTest::qWait(300); // popup fades
        const QString dir = qEnvironmentVariable("QUVERA_SHOTS_DIR", QStringLiteral("/tmp/quvera-shots"));
        QDir().mkpath(dir);
        return Screenshot::savePng(Screenshot::grab(window), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

// Takes the first column of each row in the table. An unreadable file gives an empty list, which
// the size check in editionIconsBuilt() turns into a failure.
QStringList targetCodes()
{
    QFile f(QDir(sourceDir()).filePath(QStringLiteral("src/data/target_tables.json")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList codes;
    for (const QJsonValue row : QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("rows")).toArray())
        codes << row.toArray().at(0).toString();
    return codes;
}

} // namespace

class TestSettingsTablet : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void quizStyle_data();
    void quizStyle();
    void keys_data();
    void keys();
    void editionIconsBuilt();

    void calloutChoice_data();
    void calloutChoice();
    void sceneSettingsFromStart();
    void sceneBackNeverLeftDisabled();
    void aboutPanels_data();
    void aboutPanels();
    void aboutWaysBack();
    void aboutHeaders_data();
    void aboutHeaders();
    void screenshots();
};

// Qt Test calls this before every data row, not just once per test. Tests can therefore leave a
// changed target, style or language behind without affecting the next row.
void TestSettingsTablet::init()
{
    Settings::setIsIOS(false);
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::setTargetISO(QStringLiteral("tha"));
    Settings::setPreferredGQ(0);
    // An empty flow marks "not set yet", which lets quizStyle() tell a flow left alone from one
    // that was chosen.
    Settings::guidedQuizFlow = QuizFlow();
    Settings::setTargetScriptType(QStringLiteral("text_target_0"));
    Settings::setSlowAudio(false);
    Settings::setAnswerGroupDelay(3000);
    Settings::setForceOrientation(QStringLiteral("auto"));
    Settings::setHavePhonetics(true);
    Settings::setScalingFactiorUI(1);
}

// The three style buttons and out-of-range styles: what is set, what is
// stored, the flow, and the button shown checked afterwards.
void TestSettingsTablet::quizStyle_data()
{
    QTest::addColumn<double>("before");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("after");
    QTest::addColumn<int>("flow"); // -1: the flow is left as it was
    QTest::addColumn<int>("shown");
    QTest::addRow("mixed") << 2.0 << 0 << 0.0 << 0 << 0;
    QTest::addRow("pictures only") << 0.0 << 1 << 1.0 << 1 << 1;
    QTest::addRow("translations only") << 0.0 << 2 << 2.0 << 2 << 2;
    QTest::addRow("the one already set stores again") << 1.0 << 1 << 1.0 << 1 << 1;
    // Styles run from 0 to 2, so 3 and -1 are the nearest values outside on either side.
    QTest::addRow("past the styles changes nothing") << 1.0 << 3 << 1.0 << -1 << 1;
    QTest::addRow("negative changes nothing") << 2.0 << -1 << 2.0 << -1 << 2;
    // A stored 7 is kept as it is, yet the screen has to show one of its three buttons, so it
    // falls back to button 0.
    QTest::addRow("unknown stored value shows mixed") << 7.0 << 5 << 7.0 << -1 << 0;
}

void TestSettingsTablet::quizStyle()
{
    QFETCH(double, before);
    QFETCH(int, style);
    QFETCH(double, after);
    QFETCH(int, flow);
    QFETCH(int, shown);
    TestRuntime rt;
    Settings::setPreferredGQ(before);
    SettingsScreenLogic logic;
    // Setting the value in memory does not write it. Checking this first proves that the stored
    // value found below was written by toggleQuizStyle().
    QVERIFY(!stored(QStringLiteral("preferredGQ")).isValid());
    logic.toggleQuizStyle(style);
    QCOMPARE(Settings::preferredGQ(), after);
    // Stored in every case, the value it has now.
    QCOMPARE(stored(QStringLiteral("preferredGQ")), QVariant(after));
    // Ordered by style number, so the flow column is a direct index: style 2 must give the
    // translations-only flow.
    const QuizFlow flows[] = {Settings::guidedQuizFlowNormal(), Settings::guidedQuizFlowOnlyImmersion(),
                              Settings::guidedQuizFlowOnlyTL()};
    // For a refused style the flow must still be the empty one from init().
    if (flow < 0)
        QVERIFY(!Settings::guidedQuizFlow);
    else
        QCOMPARE(Settings::guidedQuizFlow, flows[flow]);
    // Only the style number is persisted; the flow that goes with it stays in memory.
    QVERIFY(!stored(QStringLiteral("guidedQuizFlow")).isValid());
    QCOMPARE(logic.quizStyle(), shown);
}

void TestSettingsTablet::keys_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("taken");
    QTest::addRow("tablet BACK") << true << int(Qt::Key_Back) << true;
    QTest::addRow("tablet MENU") << true << int(Qt::Key_Menu) << true;
    QTest::addRow("tablet SEARCH") << true << int(Qt::Key_Search) << true;
    QTest::addRow("tablet other key") << true << int(Qt::Key_A) << false;
    // Here BACK is reported as not taken, which leaves it to the navigation, while MENU is taken
    // with either setting.
    QTest::addRow("phone BACK pops") << false << int(Qt::Key_Back) << false;
    QTest::addRow("phone MENU") << false << int(Qt::Key_Menu) << true;
}

// Checks the decision alone, without a scene; sceneSettingsFromStart() sends real key presses
// through the window.
void TestSettingsTablet::keys()
{
    QFETCH(bool, tablet);
    QFETCH(int, key);
    QFETCH(bool, taken);
    SettingsScreenLogic logic;
    logic.setBackKeyTaken(tablet);
    QCOMPARE(logic.keyDown(key), taken);
}

// Every target language has its own drawn edition icon in the packed tree,
// and the edition list finds one for each of its rows.
void TestSettingsTablet::editionIconsBuilt()
{
    TestRuntime rt;
    Directories d = rt.dirs;
    // The icons are read from the course folder in the build directory, so that folder has to be
    // built before this test runs.
    d.applicationDir = QDir(buildDir()).filePath(QStringLiteral("course"));
    Runtime::setDirectories(d);
    QStringList codes = targetCodes();
    // Without this lower limit an empty list would skip the loop below and pass.
    QVERIFY(codes.size() >= 21);
    for (const QVariant& row : StoreLinks::qvApps())
        codes << row.toMap().value(QStringLiteral("iso")).toString();
    // The table and the store list overlap. A code counted twice would still add one colour, and
    // the comparison of the two counts after the loop would fail.
    codes.removeDuplicates();
    QSet<QRgb> colours;
    for (const QString& code : codes) {
        const QString path = QDir(d.applicationDir).filePath(QStringLiteral("assets/artwork/links/qv/") + code + QStringLiteral("72.png"));
        QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), QSize(72, 72));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0); // rounded corners
        // A point near the left edge at half height, clear of the transparent corners, stands for
        // the tile's background colour.
        colours << image.pixel(4, 36);
    }
    // Each tile keeps a colour of its own.
    QCOMPARE(colours.size(), int(codes.size()));
    for (int row = 0; row < StoreLinks::qvApps().size(); ++row)
        QVERIFY2(!StoreLinks::iconSource(row).isEmpty(), qPrintable(StoreLinks::iconShow(row)));
}

// A choice in either tablet callout, by row: stored and closed, or for no
// row nothing at all with the callout still open.
void TestSettingsTablet::calloutChoice_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value"); // invalid: nothing changes
    QTest::addRow("delay no row") << "delayB" << -1 << "answerGroupDelay" << QVariant();
    QTest::addRow("delay past the rows") << "delayB" << 6 << "answerGroupDelay" << QVariant();
    // init() leaves the delay at 3000, so 1000 is a visible change. The value is in milliseconds
    // and held as a double, which is why the expected QVariant is one too.
    QTest::addRow("delay 1 s") << "delayB" << 1 << "answerGroupDelay" << QVariant(1000.0);
    QTest::addRow("orientation no row") << "orientB" << -1 << "forceOrientation" << QVariant();
    QTest::addRow("orientation past the rows") << "orientB" << 3 << "forceOrientation" << QVariant();
    // The scene stores "tablet" before it starts, so "phone" differs from both the live and the
    // persisted value.
    QTest::addRow("orientation phone") << "orientB" << 1 << "forceOrientation" << QVariant("phone");
}

void TestSettingsTablet::calloutChoice()
{
    QFETCH(QString, button);
    QFETCH(int, index);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    // Declared outside the inner block so that it outlives the scene. The list is compared after
    // that block, so warnings raised while the scene is torn down count too. The scene tests below
    // are built the same way.
    QmlWarnings warnings;
    {
        TabletScene s;
        QVERIFY(s.tap(s.find(QStringLiteral("settingsButton"))));
        QCOMPARE(s.live()->objectName(), QStringLiteral("settingsTablet"));
        // Taken once the settings page is up, so anything start-up itself changed is not mistaken
        // for an effect of the callout.
        const QVariant before = Settings::valueByName(key);
        const QVariant storedBefore = stored(key);
        QVERIFY(s.tap(s.find(button)));
        // A closed callout is deleted, so this pointer turning null is the sign that it has gone.
        // Opening is animated, hence the repeated check of opened.
        QPointer<QObject> callout = s.openCallout();
        QTRY_VERIFY(callout && callout->property("opened").toBool());
        // The handler is called directly because rows -1, 3 and 6 do not exist and could not be
        // tapped. QML functions without declared types take QVariant arguments.
        const char* handler = button == QLatin1String("delayB") ? "delaySelected" : "orientSelected";
        QVERIFY(QMetaObject::invokeMethod(callout, handler, Q_ARG(QVariant, index)));
        if (value.isValid()) {
            QCOMPARE(Settings::valueByName(key), value);
            QCOMPARE(stored(key), value);
            QTRY_VERIFY(!callout);
        } else {
            QCOMPARE(Settings::valueByName(key), before);
            QCOMPARE(stored(key), storedBefore);
            // Gives a wrongly started close time to show before the callout is checked to be still
            // open.
            QTest::qWait(50);
            QVERIFY(callout && callout->property("opened").toBool());
        }
        QCOMPARE(s.live()->objectName(), QStringLiteral("settingsTablet"));
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

// From the start screen to settings and back, all by pointer: the delay and
// the guided-quiz style are stored at once; the keys never leave the screen.
void TestSettingsTablet::sceneSettingsFromStart()
{
    QmlWarnings warnings;
    {
        TabletScene s;
        QVERIFY(s.window);
        QCOMPARE(s.live()->objectName(), QStringLiteral("startScreenTablet"));
        QVERIFY(s.tap(s.find(QStringLiteral("settingsButton"))));
        QCOMPARE(s.live()->objectName(), QStringLiteral("settingsTablet"));
        // Counted with the settings page on top, so the same number later means that no key popped
        // or pushed anything.
        const int depth = s.nav()->depth();

        // Delay: a tap on the button, then on the 5 s row.
        auto* delayB = s.find(QStringLiteral("delayB"));
        QVERIFY(s.tap(delayB));
        QPointer<QObject> callout = s.openCallout();
        QTRY_VERIFY(callout && callout->property("opened").toBool());
        auto* list = qobject_cast<QQuickItem*>(callout->property("scriptList3").value<QObject*>());
        QQuickItem* row = nullptr;
        // List rows are created as the list lays itself out, so the row may appear a little after
        // the callout has opened.
        QTRY_VERIFY((row = findIn(list, QStringLiteral("row4"))));
        QVERIFY(s.tap(row));
        // Row 4 stands for 5 s, and the same value must show up in memory, in the store and in the
        // button's text.
        QCOMPARE(Settings::answerGroupDelay(), 5000.0);
        QCOMPARE(stored(QStringLiteral("answerGroupDelay")), QVariant(5000.0));
        QTRY_VERIFY(!callout);
        QCOMPARE(delayB->property("text").toString(), QStringLiteral("5 Sec."));

        // Style: translations only, then pictures only; one button checked each time.
        auto* style2 = s.find(QStringLiteral("quizStyle2"));
        auto* style1 = s.find(QStringLiteral("quizStyle1"));
        auto* style0 = s.find(QStringLiteral("quizStyle0"));
        QVERIFY(style0 && style1 && style2);
        // Style 0 is checked at the start, as init() set it, so each of the two taps below is a
        // real change.
        QVERIFY(style0->property("checked").toBool());
        QVERIFY(s.tap(style2));
        QCOMPARE(stored(QStringLiteral("preferredGQ")), QVariant(2.0));
        QCOMPARE(Settings::guidedQuizFlow, Settings::guidedQuizFlowOnlyTL());
        QVERIFY(s.tap(style1));
        QCOMPARE(stored(QStringLiteral("preferredGQ")), QVariant(1.0));
        QCOMPARE(Settings::guidedQuizFlow, Settings::guidedQuizFlowOnlyImmersion());
        QVERIFY(style1->property("checked").toBool());
        QVERIFY(!style0->property("checked").toBool() && !style2->property("checked").toBool());

        // The slow speed radio shows the stored value it flips.
        auto* slow = s.find(QStringLiteral("slowSpeed"));
        QVERIFY(s.tap(slow));
        QCOMPARE(stored(QStringLiteral("slowAudio")), QVariant(true));
        QVERIFY(slow->property("checked").toBool());

        // BACK, MENU and SEARCH are swallowed.
        for (int key : {int(Qt::Key_Back), int(Qt::Key_Escape), int(Qt::Key_Menu), int(Qt::Key_Search)}) {
            // Each key is followed by a full settle, so a pop that starts late would still be seen
            // by the check after it.
            s.key(key);
            QCOMPARE(s.live()->objectName(), QStringLiteral("settingsTablet"));
        }
        QCOMPARE(s.nav()->depth(), depth);

        // The home button pushes a fresh start screen: the history grows.
        QVERIFY(!s.find(QStringLiteral("homeButton"))->isVisible());
        QVERIFY(s.tap(s.find(QStringLiteral("homeButton2"))));
        QCOMPARE(s.live()->objectName(), QStringLiteral("startScreenTablet"));
        QCOMPARE(s.nav()->depth(), depth + 1);
        // Every start screen counts from 0, so 1 means a new one that was activated once.
        QCOMPARE(s.live()->property("activations").toInt(), 1);
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

// A native-language change disables both home buttons; a reload that never
// finishes (no content here) still gives them back.
void TestSettingsTablet::sceneBackNeverLeftDisabled()
{
    QmlWarnings warnings;
    {
        TabletScene s;
        QVERIFY(s.tap(s.find(QStringLiteral("settingsButton"))));
        auto* home = s.find(QStringLiteral("homeButton"));
        auto* home2 = s.find(QStringLiteral("homeButton2"));
        QVERIFY(s.tap(s.find(QStringLiteral("langB"))));
        QPointer<QObject> callout = s.openCallout();
        QTRY_VERIFY(callout && callout->property("opened").toBool());
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = findIn(qobject_cast<QQuickItem*>(callout->property("scriptList3").value<QObject*>()),
                                  QStringLiteral("row1"))));
        QVERIFY(s.tap(row));
        QTRY_VERIFY(!callout);
        // The language change waits on the scheduler, which the test has not moved yet, so this
        // sees the state between the choice and the change. Both buttons are checked, although
        // only one of them is visible.
        QVERIFY(!home->isEnabled());
        QVERIFY(!home2->isEnabled());
        // A tap on a disabled home button goes nowhere.
        QTest::mouseClick(s.window, Qt::LeftButton, {}, home2->mapToScene(QPointF(home2->width() / 2, home2->height() / 2)).toPoint());
        s.settle();
        QCOMPARE(s.live()->objectName(), QStringLiteral("settingsTablet"));
        // First the delay before the change runs out, then 6000 more pass for the reload to be
        // given up. The second step is separate because it has to reach work that is queued only
        // when the first one runs.
        s.rt.scheduler.advance(NativeLanguageLogic::changeDelayMs);
        s.rt.scheduler.advance(6000);
        QCoreApplication::processEvents();
        QVERIFY(home->isEnabled());
        QVERIFY(home2->isEnabled());
        // Row 1 of the language list is German. The choice is kept in memory and in the store even
        // though the reload did not finish.
        QCOMPARE(Settings::nativeISO(), QStringLiteral("de"));
        QCOMPARE(stored(QStringLiteral("nativeISO")), QVariant("de"));
        QVERIFY(s.tap(home2));
        QCOMPARE(s.live()->objectName(), QStringLiteral("startScreenTablet"));
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

// Which sibling panels show for a target, and the editions with their icons.
void TestSettingsTablet::aboutPanels_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("dn");
    QTest::addColumn<bool>("ks");
    // The four rows cover every on and off pair of the two panels, so their shared label is tested
    // with one panel, with both and with none.
    QTest::addRow("tha: phrase book only") << "tha" << true << false;
    QTest::addRow("ger: both") << "ger" << true << true;
    QTest::addRow("kor: vocabulary trainer only") << "kor" << false << true;
    QTest::addRow("vie: neither") << "vie" << false << false;
}

void TestSettingsTablet::aboutPanels()
{
    QFETCH(QString, target);
    QFETCH(bool, dn);
    QFETCH(bool, ks);
    QmlWarnings warnings;
    {
        TabletScene s;
        // Set after start-up, so that loading cannot replace it, and before the page is pushed, so
        // that the page is built for this target.
        Settings::setTargetISO(target);
        QVERIFY(s.tap(s.find(QStringLiteral("aboutUsButton"))));
        QCOMPARE(s.live()->objectName(), QStringLiteral("aboutUsTablet"));
        QCOMPARE(s.find(QStringLiteral("dn"))->isVisible(), dn);
        QCOMPARE(s.find(QStringLiteral("ks"))->isVisible(), ks);
        // The label above the panels must go when neither is shown, or it would head an empty
        // area.
        QCOMPARE(s.find(QStringLiteral("aboutLabel3"))->isVisible(), dn || ks);
        auto* list = s.find(QStringLiteral("qvList"));
        QCOMPARE(list->property("count").toInt(), 21);
        // Every row shows its drawn icon (the code tile stands in only without one).
        for (int row = 0; row < 21; ++row) {
            // A list creates only the rows in or near its view, so each one is brought there
            // before it is looked up. The last argument, 0, is ListView.Beginning, which puts the
            // row at the top.
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
            QCoreApplication::processEvents();
            QQuickItem* r = nullptr;
            QTRY_VERIFY((r = findIn(list, QStringLiteral("qvRow%1").arg(row))));
            QVERIFY(!r->property("iconUrl").toUrl().isEmpty());
        }
        // The running edition's own icon heads the page.
        const QUrl icon = s.find(QStringLiteral("languageIcon"))->property("source").toUrl();
        QVERIFY2(icon.toString().endsWith(target + QStringLiteral("72.png")), qPrintable(icon.toString()));
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

// The halves in each orientation; the back button pushes a fresh start
// screen, the device's BACK pops back to the one that opened the page.
void TestSettingsTablet::aboutWaysBack()
{
    QmlWarnings warnings;
    {
        TabletScene s;
        QPointer<QQuickItem> start = s.live();
        QVERIFY(s.tap(s.find(QStringLiteral("aboutUsButton"))));
        // Counted with the about page on top: BACK has to give one less, and the home button one
        // more.
        const int depth = s.nav()->depth();
        for (const QSize size : {QSize(1280, 800), QSize(800, 1280)}) {
            QVERIFY(s.resize(size));
            const bool landscape = size.width() > size.height();
            auto* left = s.find(QStringLiteral("leftG"));
            auto* right = s.find(QStringLiteral("rightG"));
            auto* main = s.find(QStringLiteral("mainG"));
            // The state follows the window size through bindings, so it is awaited before any
            // geometry is measured.
            QTRY_COMPARE(s.live()->property("state").toString(),
                         landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
            if (landscape) {
                // Differences below one pixel are allowed for rounding. With a main area 1280
                // wide, the next check wants the left half above 576 and at most 640.
                QVERIFY(qAbs(left->width() - right->width()) < 1);
                QVERIFY(left->width() > main->width() * 0.45 && left->width() <= main->width() * 0.5);
                QVERIFY(right->x() >= left->x() + left->width());
                QCOMPARE(left->y(), right->y());
            } else {
                // In portrait the halves are stacked, each nine tenths of the main width, so 720
                // of 800, with a gap of at least 40 between them.
                QVERIFY(qAbs(left->width() - main->width() * 0.9) < 1);
                QVERIFY(qAbs(right->width() - main->width() * 0.9) < 1);
                QVERIFY(right->y() >= left->y() + left->height() + 40);
            }
            QVERIFY(s.find(QStringLiteral("actionBar"))->isVisible());
            QVERIFY(s.find(QStringLiteral("homeButton2"))->isVisible());
        }
        // BACK pops: the history shrinks and a start screen is live again.
        s.key(Qt::Key_Back);
        QCOMPARE(s.live()->objectName(), QStringLiteral("startScreenTablet"));
        QCOMPARE(s.nav()->depth(), depth - 1);
        // The back button instead pushes a fresh start screen.
        QVERIFY(s.tap(s.find(QStringLiteral("aboutUsButton"))));
        // Turning this on makes homeButton visible. The events have to be processed before the
        // tap, because tap() refuses an invisible item.
        Settings::setIsIOS(true);
        QCoreApplication::processEvents();
        QVERIFY(s.tap(s.find(QStringLiteral("homeButton"))));
        QCOMPARE(s.live()->objectName(), QStringLiteral("startScreenTablet"));
        QCOMPARE(s.nav()->depth(), depth + 1);
        QCOMPARE(s.live()->property("activations").toInt(), 1);
        Settings::setIsIOS(false);
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

void TestSettingsTablet::aboutHeaders_data()
{
    QTest::addColumn<QString>("native");
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("editions");
    QTest::addRow("English") << "en" << "About Us" << "Quvera is also available for other languages.";
    QTest::addRow("German") << "de" << QString::fromUtf8("Über uns") << "Quvera gibt es auch für andere Sprachen.";
}

// The header strips speak the learner's language, from the localisation rows.
void TestSettingsTablet::aboutHeaders()
{
    QFETCH(QString, native);
    QFETCH(QString, course);
    QFETCH(QString, editions);
    QmlWarnings warnings;
    {
        TabletScene s;
        // The language is switched before the page is opened, so the headers are built from that
        // language's rows.
        Settings::setNativeISO(native);
        QVERIFY(s.tap(s.find(QStringLiteral("aboutUsButton"))));
        QCOMPARE(s.live()->objectName(), QStringLiteral("aboutUsTablet"));
        QQuickItem* courseHeader = s.find(QStringLiteral("courseHeader"));
        QQuickItem* editionsHeader = s.find(QStringLiteral("editionsHeader"));
        QVERIFY(courseHeader && editionsHeader);
        QCOMPARE(courseHeader->property("panelHeaderText").toString(), course);
        QCOMPARE(editionsHeader->property("panelHeaderText").toString(), editions);
        Settings::setNativeISO(QStringLiteral("en"));
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

// Compares no pictures: it passes when the pages and callouts open, the files are saved and no
// warning appears. Two looks in two orientations with four shots each make 16 files, such as
// tablet-settings-delayB-portrait-ios.png.
void TestSettingsTablet::screenshots()
{
    QmlWarnings warnings;
    {
        TabletScene s;
        for (bool ios : {false, true}) {
            // Switched while a start screen is live, so the pages opened afterwards are created
            // with the chosen look.
            Settings::setIsIOS(ios);
            const QString look = ios ? QStringLiteral("ios") : QStringLiteral("android");
            for (const QSize size : {QSize(1280, 800), QSize(800, 1280)}) {
                QVERIFY(s.resize(size));
                const QString o = size.width() > size.height() ? QStringLiteral("landscape") : QStringLiteral("portrait");
                QVERIFY(s.tap(s.find(QStringLiteral("settingsButton"))));
                QCOMPARE(s.live()->objectName(), QStringLiteral("settingsTablet"));
                QVERIFY(s.shoot(QStringLiteral("tablet-settings-%1-%2").arg(o, look)));
                for (const QString& button : {QStringLiteral("delayB"), QStringLiteral("orientB")}) {
                    QVERIFY(s.tap(s.find(button)));
                    QPointer<QObject> c = s.openCallout();
                    QTRY_VERIFY(c && c->property("opened").toBool());
                    QVERIFY(s.shoot(QStringLiteral("tablet-settings-%1-%2-%3").arg(button, o, look)));
                    // A click at the bottom centre, 5 pixels above the edge, falls outside the
                    // callout and dismisses it. It must be gone before the next button is tapped,
                    // or it could catch that click.
                    QTest::mouseClick(s.window, Qt::LeftButton, {}, QPoint(s.window->width() / 2, s.window->height() - 5));
                    QTRY_VERIFY(!c);
                }
                // Going home pushes a start screen, which the next tap needs for its about button
                // and, after the about page, the next pass for its settings button.
                QVERIFY(s.tap(s.find(ios ? QStringLiteral("homeButton") : QStringLiteral("homeButton2"))));
                QVERIFY(s.tap(s.find(QStringLiteral("aboutUsButton"))));
                QCOMPARE(s.live()->objectName(), QStringLiteral("aboutUsTablet"));
                QVERIFY(s.shoot(QStringLiteral("tablet-about-%1-%2").arg(o, look)));
                QVERIFY(s.tap(s.find(ios ? QStringLiteral("homeButton") : QStringLiteral("homeButton2"))));
            }
        }
        Settings::setIsIOS(false);
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

// Supplies main() with the application object that the windows need. The moc include below is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestSettingsTablet)
#include "tst_settings_tablet.moc"
