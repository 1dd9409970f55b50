/*
 * Tests the settings and about screens on two levels: the logic classes alone, and whole scenes
 * loaded from QML and worked with simulated clicks and keys. init() gives each test a fresh
 * TestRuntime and resets the process-wide Settings; a scene test then builds a SettingsScene on
 * it, inside the life of a QmlWarnings collector, so that messages logged while the scene is torn
 * down count too. Two clocks are in play: rt->scheduler is moved by advance(), while fades,
 * layouts and pop-ups run on the real event loop and have to be waited for. Results are checked
 * both in Settings and, through stored(), in the settings store.
 */
#include "AirProjectPhone.h"
#include "AppShell.h"
#include "CourseFixture.h"
#include "FakeGeneral.h"
#include "screens/NativeLanguageLogic.h"
#include "Settings.h"
#include "screens/SettingsScreenLogic.h"
#include "settings/LocalisationTable.h"
#include "settings/ReferenceTables.h"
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
#include <algorithm>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace CourseFixture;

// The settings and about screens of both interfaces, their controllers and
// the store links they share. A scene test takes the interface as the
// "interface" column of its table ("phone" or "tablet").

namespace {

// The phone quiz and start screens are another branch's: stand-ins that
// count activations.
const char* quizStandIn = R"(
import QtQuick
import Quvera
ScreenView {
    objectName: "pickerQuizPhone"
    property int activations: 0
    onViewActivate: activations++
}
)";

// The tablet start screen is another branch's: a stand-in with the two
// buttons that lead here, counting its activations.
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

// Opens the store anew on each call, so the answer is what was written out and not what Settings
// holds in memory. A key without an entry gives an invalid QVariant, which the tests use to show
// that nothing was stored.
QVariant stored(const QString& key)
{
    SettingsStore store(SettingsStore::defaultPath());
    return store.read(key).value_or(QVariant());
}

// Records every warning logged while it lives.
struct QmlWarnings {
    // Static because a Qt message handler is a plain function pointer, so the lambda below can
    // capture nothing. It follows that one collector may live at a time: a second would take this
    // handler for its own previous one and then call itself without end.
    static inline QStringList seen;
    static inline QtMessageHandler previous = nullptr;
    QmlWarnings()
    {
        // The list outlives the collector that filled it, so messages from an earlier test have to
        // go before this one starts.
        seen.clear();
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                seen << msg;
            // Passed on as well, so that the messages still reach the test's output and a failure
            // can be read there.
            if (previous)
                previous(type, ctx, msg);
        });
    }
    ~QmlWarnings() { qInstallMessageHandler(previous); }
};

// Goes depth first through the visual children, not the QObject children, so it also reaches
// delegates, whose visual parent is the list's content. The first match wins and hidden items
// match too. A list view creates delegates only near its visible part, which is why callers poll
// for a row instead of asking once.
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

// Scene coordinates are those of the window, which is what QTest::mouseClick takes once the point
// is rounded.
QPointF centreOf(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

// The application's scene in one interface. The phone starts on stand-ins
// for its start and quiz screens, in the test's application folder; the
// tablet (the stored orientation asks for it) starts on the stand-in start
// screen, with the packed demo course as the application folder.
struct SettingsScene {
    TestRuntime& rt;
    const bool tablet;
    QTemporaryDir qmlDir;
    AirProjectPhone app{nullptr};
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Belongs to the loaded scene, not to this struct: it stays null when no first view came up,
    // and must not be used once the engine is gone.
    QQuickWindow* window = nullptr;

    SettingsScene(TestRuntime& r, const QString& interface) : rt(r), tablet(interface == QLatin1String("tablet"))
    {
        if (tablet) {
            // A copy with one folder exchanged. rt.dirs keeps its own application folder, so app()
            // in a tablet test still names the runtime's temporary folder and not the packed
            // course.
            Directories d = rt.dirs;
            d.applicationDir = QDir(buildDir()).filePath(QStringLiteral("course"));
            Runtime::setDirectories(d);
            rt.platform.appId = QStringLiteral("com.quvera.tha_d01_demo");
            // The application's 10-inch tablet.
            (void)actAsDevice(rt.platform, QStringLiteral("tablet"));
            (void)SettingsStore().write({{QStringLiteral("forceOrientation"), QStringLiteral("tablet")}});
            standIn(QStringLiteral("startScreenTablet"), startStandIn);
        } else {
            // One QML text serves both phone screens. The object name inside it is replaced by the
            // name it is registered under, since the tests recognise the live screen by its
            // objectName.
            for (const QString& name : {QStringLiteral("startScreen"), QStringLiteral("pickerQuizPhone")})
                standIn(name, QString::fromLatin1(quizStandIn).replace("pickerQuizPhone", name).toUtf8());
        }
        AirProjectPhone::setCurrent(&app);
        // The factor belongs to the one Navigator of the process, so it would slip into later
        // tests if the destructor did not put 1 back.
        Navigator::instance()->setFadeFactor(0.05);
        engine = std::make_unique<QQmlApplicationEngine>();
        QQuickItem* first = loadSceneFirstView(*engine);
        window = first ? first->window() : nullptr;
        // Runs what was scheduled for the start, up to 5000 ms of it, without real waiting.
        // settle() then gives the real event loop its turn, so that a test begins with the first
        // screen live and the navigator idle.
        rt.scheduler.advance(5000);
        settle();
    }
    ~SettingsScene()
    {
        // The engine goes first: its items may still use the phone object and the Navigator while
        // they are destroyed, and the lines after it take these settings away. The language list
        // is dropped last, so that the next scene does not start on this one's course.
        engine.reset();
        Navigator::instance()->setFadeFactor(1);
        AirProjectPhone::setCurrent(nullptr);
        ContentLoader::setLanguagesListA(nullptr);
    }
    void standIn(const QString& name, const QByteArray& qml)
    {
        QFile f(qmlDir.filePath(name + QStringLiteral(".qml")));
        if (f.open(QIODevice::WriteOnly))
            f.write(qml);
        f.close();
        Navigator::registerScreen(name, QUrl::fromLocalFile(f.fileName()));
    }
    Navigator* nav() const { return Navigator::instance(); }
    QQuickItem* live() const { return qobject_cast<QQuickItem*>(nav()->liveScreen()); }
    bool settle()
    {
        // Waits in real time for the navigator, up to 5 seconds, and reports whether it came to
        // rest.
        const bool done = QTest::qWaitFor([this] { return !nav()->busy(); }, 5000);
        // A plain processEvents() leaves deferred deletes queued when no event loop is running, so
        // they are delivered by hand. Without this, screens and callouts already given up would
        // still be found, and a QPointer to them would not turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return done;
    }
    // The result says whether the navigator accepted the push, not that the screen has arrived;
    // tests that depend on it look at the live screen's objectName afterwards.
    bool go(const QString& screen)
    {
        const bool taken = nav()->pushView(live(), screen);
        settle();
        return taken;
    }
    // Searches the whole window and not just the live screen, so an item of a screen underneath
    // can be met first if it bears the same name. Hidden items are returned too, which lets a test
    // check that something is not visible.
    QQuickItem* find(const QString& name) const { return findIn(window->contentItem(), name); }
    // Scrolls the flickable page the item lies in so that it is inside the
    // visible part.
    void showInFlick(QQuickItem* item)
    {
        // Climbs to the nearest flickable that can be scrolled and stops there. Lists are
        // flickables as well, so for a row in a callout this is the list itself. An item outside
        // any flickable is left where it is.
        for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
            if (!p->inherits("QQuickFlickable") || !p->property("interactive").toBool())
                continue;
            window->contentItem()->polish();
            QTest::qWait(50); // layouts settle
            // Measured against the visible part of the flickable, so a negative value means that
            // the item starts above it.
            const qreal top = item->mapToItem(p, QPointF(0, 0)).y();
            const qreal contentY = p->property("contentY").toReal();
            // Kept at 0 or above, as a page shorter than its view would give std::clamp an upper
            // bound below the lower one. For a view of 600, a content of 1400 and an item at 900
            // with contentY 0, the limit is 800 and the target 0 + 900 - 200 = 700, which puts the
            // item a third of the way down the view.
            const qreal maxY = std::max(0.0, p->property("contentHeight").toReal() - p->height());
            if (top < 0 || top + item->height() > p->height())
                p->setProperty("contentY", std::clamp(contentY + top - p->height() / 3, 0.0, maxY));
            QCoreApplication::processEvents();
            return;
        }
    }
    // False means that the item is missing or hidden. True means that a click was sent to its
    // centre, not that anything reacted: a disabled button also gives true. Tests therefore check
    // the effect of a tap on its own.
    bool tap(QQuickItem* item)
    {
        if (!item || !item->isVisible())
            return false;
        showInFlick(item);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item).toPoint());
        settle();
        return true;
    }
    void key(int key)
    {
        // The key goes to the window, which hands it to whatever item has the focus, as a real key
        // press would.
        QTest::keyClick(window, Qt::Key(key));
        settle();
    }
    [[nodiscard]] bool resize(QSize size)
    {
        window->resize(size);
        // A window is resized asynchronously and the platform may refuse the size, so the result
        // has to be looked at; the layout checks that follow would otherwise measure the old size.
        // The extra 50 ms let the layouts catch up.
        const bool reached = QTest::qWaitFor([&] { return window->size() == size; }, 2000);
        QCoreApplication::processEvents();
        QTest::qWait(50);
        return reached;
    }
    QObject* openCallout() const
    {
        // A callout is held in one of two places: by the screen in its openCallout property, or by
        // the language selector, which keeps its own. The result may be null, and the object is
        // destroyed after closing, so callers hold it in a QPointer.
        if (QObject* c = live()->property("openCallout").value<QObject*>())
            return c;
        QQuickItem* sel = find(QStringLiteral("nativeLanguageSelectorPhone"));
        return sel ? sel->property("callout").value<QObject*>() : nullptr;
    }
    // The settings screen, reached as the learner reaches it: on the phone
    // pushed from the live screen, on the tablet by the start screen's button.
    bool openSettings()
    {
        if (!tablet)
            return go(QStringLiteral("settingsPhone"));
        // Works from the start screen alone, since its button has to be visible to be tapped. The
        // name check is needed because tap() says nothing about where the tap led.
        return tap(find(QStringLiteral("settingsButton")))
            && live()->objectName() == QLatin1String("settingsTablet");
    }
    // The about screen, reached the same ways.
    bool openAbout()
    {
        if (!tablet)
            return go(QStringLiteral("aboutPhone"));
        return tap(find(QStringLiteral("aboutUsButton"))) && live()->objectName() == QLatin1String("aboutUsTablet");
    }
    bool shoot(const QString& name)
    {
        // Lets the fades finish in real time, so that the picture does not show a half-transparent
        // pop-up.
        QTest::qWait(300); // popup fades
        const QString dir = qEnvironmentVariable("QUVERA_SHOTS_DIR", QStringLiteral("/tmp/quvera-shots"));
        QDir().mkpath(dir);
        return Screenshot::savePng(Screenshot::grab(window), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

// The texts shown in the window now: every visible item's non-empty text,
// pop-ups included.
void collectTexts(QQuickItem* root, QStringList& out)
{
    // A hidden or fully transparent item cuts off its whole branch. Opacity has to be checked at
    // each level, because a child of a transparent parent still reports its own value.
    if (!root || !root->isVisible() || root->opacity() <= 0)
        return;
    // Read from any item that has a "text" property, so a button and the label inside it can both
    // add the same caption. Duplicates do no harm, as the lists are only searched. Results are
    // appended and the list is not emptied, which lets a caller gather several states of a screen.
    const QVariant text = root->property("text");
    if (text.metaType().id() == QMetaType::QString && !text.toString().isEmpty())
        out << text.toString();
    for (QQuickItem* child : root->childItems())
        collectTexts(child, out);
}

// The visible texts that are cut short (elided) in the window now.
void collectCutTexts(QQuickItem* root, QStringList& out)
{
    if (!root || !root->isVisible() || root->opacity() <= 0)
        return;
    // Text items report "truncated" when they were elided. The parent's name goes with the text,
    // so that a failure tells where the cut caption sits.
    if (root->inherits("QQuickText") && root->property("truncated").toBool())
        out << root->property("text").toString() + QStringLiteral(" (in ")
                   + (root->parentItem() ? root->parentItem()->objectName() : QString()) + QLatin1Char(')');
    for (QQuickItem* child : root->childItems())
        collectCutTexts(child, out);
}

// A caption shown as it is, or leading a line ("Version 1.0", "Density (dpi): 160").
bool shows(const QStringList& texts, const QString& caption)
{
    // The space or colon after the caption keeps longer words out: "Version" matches "Version 1.0"
    // and "Version: 1.0" but not "Versions".
    return std::any_of(texts.begin(), texts.end(), [&](const QString& t) {
        return t == caption || t.startsWith(caption + QLatin1Char(' ')) || t.startsWith(caption + QLatin1Char(':'));
    });
}

// English texts in a window that should speak `code`: a caption or a row
// whose English text shows where the language's own differs.
QStringList englishIn(const QStringList& texts, const QString& code)
{
    QStringList found;
    if (code == QLatin1String("en"))
        return found;
    // Rows whose text in this language is spelled like the English one are passed over, since
    // seeing it proves nothing. Captions may lead a line and are matched by shows(); the
    // localisation rows below are matched as whole texts, because a short English word could well
    // begin a line that is not its own.
    for (const CaptionRow& row : InterfaceCaptions::captions())
        if (row.texts.text(code) != row.texts.en && shows(texts, row.texts.en))
            found << row.texts.en;
    for (const LocalisationRow& row : LocalisationTable::localisationsTable())
        if (row.en != QLatin1String("xxx") && row.text(code) != row.en && texts.contains(row.en))
            found << row.en;
    return found;
}

QStringList targetCodes()
{
    // Taken from the source tree, so a language added to the table is covered without a change
    // here. If the file cannot be read the list is empty, which the caller's check on its size
    // turns into a failure.
    QFile f(QDir(sourceDir()).filePath(QStringLiteral("src/data/target_tables.json")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList codes;
    for (const QJsonValue row : QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("rows")).toArray())
        codes << row.toArray().at(0).toString();
    return codes;
}

} // namespace

class TestSettingsScreens : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsStoreAndPlay_data();
    void controlsStoreAndPlay();
    void calloutChoices_data();
    void calloutChoices();
    void quizStyle_data();
    void quizStyle();
    void deviceSpecTexts_data();
    void deviceSpecTexts();
    void keys_data();
    void keys();

    void selectorCaption_data();
    void selectorCaption();
    void selectorOffersEveryLanguage();
    void sceneLanguageChoice_data();
    void sceneLanguageChoice();
    void selectorTiming();
    void selectorFailingReloadCompletes();
    void selectorIgnoresOverlappingAndNoRow();
    void selectorCompletionAfterScreenGone();

    void linkVisibility_data();
    void linkVisibility();
    void storeAddresses_data();
    void storeAddresses();
    void editionRowsAndIcons();
    void editionIconsBuilt();

    void sceneDelayAndWayBack_data();
    void sceneDelayAndWayBack();
    void sceneSettingsFromStart();
    void calloutChoice_data();
    void calloutChoice();
    void sceneBackDisabledWhileReloading_data();
    void sceneBackDisabledWhileReloading();
    void aboutPanels_data();
    void aboutPanels();
    void aboutWaysBack();
    void aboutHeaders_data();
    void aboutHeaders();
    void aboutHomeAndWayBack();
    void screenshots_data();
    void screenshots();
    void captionsInTheLearnersLanguage_data();
    void captionsInTheLearnersLanguage();

private:
    // Created in init() and dropped in cleanup(), so each test, and each row of a table, starts on
    // folders, scheduler and platform of its own.
    std::unique_ptr<TestRuntime> rt;
    QString app() const { return rt->dirs.applicationDir; }
    void loadCourse();
};

// Settings outlives a single test, so the values that the tests build on are set again here.
// Several expectations lean on them: a delay of 3000 is what a tap beside the rows must leave, and
// style 0 is what the quiz style buttons show at first. The runtime comes first, so that the
// writes already happen in the new surroundings.
void TestSettingsScreens::init()
{
    rt = std::make_unique<TestRuntime>();
    Settings::setIsIOS(false);
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::setTargetISO(QStringLiteral("tha"));
    Settings::setLessonVersion(QStringLiteral("d01"));
    Settings::setCurrentLesson(1);
    Settings::setPreferredGQ(0);
    // Emptied so that quizStyle() can tell a flow left alone from one that was set.
    Settings::guidedQuizFlow = QuizFlow();
    Settings::setTargetScriptType(QStringLiteral("text_target_0"));
    Settings::setSlowAudio(false);
    Settings::setDisabledFontSizeMultiplier(1);
    Settings::setAnswerGroupDelay(3000);
    Settings::setForceOrientation(QStringLiteral("auto"));
    Settings::setHavePhonetics(true);
    Settings::setScalingFactiorUI(1);
    // controlsStoreAndPlay() looks for this name, without its extension, in the request for the
    // sound.
    Settings::setAudio_example(QStringLiteral("tha-1-1-1-1.mp3"));
    Settings::playAudio = true;
    // A course loaded by an earlier test is not this one's.
    ContentLoader::setLanguagesListA(nullptr);
}

void TestSettingsScreens::cleanup()
{
    // Objects given up with deleteLater() go while the runtime still exists, as their destructors
    // may still reach for its scheduler or platform.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rt.reset();
}

// Writes the small test course into the runtime's folder and loads it. The loading is spread over
// the scheduler, so the time has to be moved on before the items are there.
void TestSettingsScreens::loadCourse()
{
    Course().write(app());
    rt->platform.appId = QStringLiteral("com.quvera.tha_d01_test");
    Settings::isAirApplication = true;
    ContentLoader loader;
    loader.loadAll();
    rt->scheduler.advance(1000);
    // A failing check marks the test as failed but returns from this helper only; the calling test
    // goes on.
    QVERIFY(ContentLoader::itemListA());
}

void TestSettingsScreens::controlsStoreAndPlay_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<bool>("playAudio");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("after");
    QTest::addColumn<bool>("checkedAfter");
    QTest::addColumn<int>("sounds");
    QTest::addRow("phonetics on") << "phonetics" << QVariant("text_target_0") << true << "targetScriptType"
                                  << QVariant("text_target_1") << true << 0;
    QTest::addRow("phonetics off") << "phonetics" << QVariant("text_target_1") << true << "targetScriptType"
                                   << QVariant("text_target_0") << false << 0;
    QTest::addRow("large fonts on") << "largeFonts" << QVariant(1.0) << true << "disabledFontSizeMultiplier"
                                    << QVariant(1.4) << true << 0;
    QTest::addRow("large fonts off") << "largeFonts" << QVariant(1.4) << true << "disabledFontSizeMultiplier"
                                     << QVariant(1.0) << false << 0;
    // 1.2 is neither the plain size nor the large one. The switch counts it as off and goes to 1.4
    // instead of back to 1.0.
    QTest::addRow("large fonts from another factor") << "largeFonts" << QVariant(1.2) << true
                                                     << "disabledFontSizeMultiplier" << QVariant(1.4) << true << 0;
    QTest::addRow("slow speed, example plays") << "audio" << QVariant(false) << true << "slowAudio" << QVariant(true)
                                               << true << 1;
    QTest::addRow("normal speed, example plays") << "audio" << QVariant(true) << true << "slowAudio"
                                                 << QVariant(false) << false << 1;
    QTest::addRow("step without sound: silent, still stored") << "audio" << QVariant(false) << false << "slowAudio"
                                                              << QVariant(true) << true << 0;
}

void TestSettingsScreens::controlsStoreAndPlay()
{
    QFETCH(QString, control);
    QFETCH(QVariant, before);
    QFETCH(bool, playAudio);
    QFETCH(QString, key);
    QFETCH(QVariant, after);
    QFETCH(bool, checkedAfter);
    QFETCH(int, sounds);
    Course().write(app());
    // Stands in for the general services while this test runs and logs the calls made to them, so
    // a sound can be counted without being played. It has to be in place before the logic acts.
    FakeGeneral::Install general;
    general.log.decipherSounds = true;
    Settings::setByName(key, before);
    Settings::playAudio = playAudio;
    SettingsScreenLogic logic;
    QSignalSpy changed(&logic, &SettingsScreenLogic::preferencesChanged);
    if (control == QLatin1String("phonetics"))
        logic.togglePhonetics();
    else if (control == QLatin1String("largeFonts"))
        logic.toggleLargeFonts();
    else
        logic.setAudioSpeed();
    QCOMPARE(Settings::valueByName(key), after);
    // Checked apart from the value in memory, because a Settings setter alone does not store:
    // quizStyle() shows this for preferredGQ. An entry here means that the logic wrote it.
    QCOMPARE(stored(key), after);
    QVERIFY(changed.count() >= 1);
    const bool shown = control == QLatin1String("phonetics") ? logic.phoneticChecked()
        : control == QLatin1String("largeFonts")             ? logic.largeFontsChecked()
                                                             : logic.slowAudio();
    QCOMPARE(shown, checkedAfter);
    QCOMPARE(int(general.log.callsOf(QStringLiteral("decrSoundAsset")).size()), sounds);
    if (sounds) {
        // Going from normal to slow, the one request must already name the slow folder. The logic
        // therefore has to set the new speed before it asks for the example; in the other order
        // the sound would lag one choice behind.
        const QStringList asked = general.log.callsOf(QStringLiteral("decrSoundAsset"));
        QCOMPARE(asked.size(), 1);
        // The speed just chosen picks the folder.
        QCOMPARE(asked.first().contains(QStringLiteral("slow")), after.toBool());
        QVERIFY(asked.first().contains(QStringLiteral("tha-1-1-1-1")));
    }
}

void TestSettingsScreens::calloutChoices_data()
{
    QTest::addColumn<QString>("callout");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QVariant>("value");
    QTest::addRow("delay none") << "delay" << 0 << true << QVariant(0.0);
    QTest::addRow("delay 5 s") << "delay" << 4 << true << QVariant(5000.0);
    // Choosing the value already set is still a choice: the callout closes and the value is
    // stored.
    QTest::addRow("delay same as set") << "delay" << 3 << true << QVariant(3000.0);
    // -1 is what a list reports for no row, and 6 is the first index after the six delays. Both
    // leave the callout open and change nothing.
    QTest::addRow("delay no row") << "delay" << -1 << false << QVariant();
    QTest::addRow("delay past the rows") << "delay" << 6 << false << QVariant();
    QTest::addRow("orientation phone") << "orientation" << 1 << true << QVariant("phone");
    QTest::addRow("orientation tablet") << "orientation" << 2 << true << QVariant("tablet");
    QTest::addRow("orientation no row") << "orientation" << -1 << false << QVariant();
}

void TestSettingsScreens::calloutChoices()
{
    QFETCH(QString, callout);
    QFETCH(int, index);
    QFETCH(bool, closes);
    QFETCH(QVariant, value);
    SettingsScreenLogic logic;
    const QString key = callout == QLatin1String("delay") ? QStringLiteral("answerGroupDelay")
                                                          : QStringLiteral("forceOrientation");
    const QVariant before = Settings::valueByName(key);
    // The logic returns whether the callout should close, and that is the same as whether the row
    // was valid.
    const bool closed = callout == QLatin1String("delay") ? logic.delaySelected(index) : logic.orientSelected(index);
    QCOMPARE(closed, closes);
    if (closes) {
        QCOMPARE(Settings::valueByName(key), value);
        QCOMPARE(stored(key), value);
    } else {
        QCOMPARE(Settings::valueByName(key), before);
        // Holds because init() sets its values in memory and the runtime's store begins without
        // these keys; an entry would have come from the refused choice.
        QVERIFY(!stored(key).isValid());
    }
    // The running interface is never touched by the choice.
    QCOMPARE(rt->platform.autoOrientsCalls, 0);
}

void TestSettingsScreens::deviceSpecTexts_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QStringList>("texts");
    // Pixels divided by density give inches: 800 / 240 = 3.33 and 480 / 240 = 2. The longer side
    // comes first whichever way the device is held, so the landscape row expects the same texts.
    QTest::addRow("portrait") << 480 << 800 << 240.0 << QStringList{"3.3333333333333335", "2", "240"};
    QTest::addRow("landscape") << 800 << 480 << 240.0 << QStringList{"3.3333333333333335", "2", "240"};
    QTest::addRow("fractional density") << 1080 << 1920 << 440.5
                                        << QStringList{"4.358683314415437", "2.4517593643586832", "440.5"};
    // With a density of 0 there is nothing to divide by: both lengths stay empty, instead of
    // showing an infinite number, while the density itself is shown.
    QTest::addRow("no density") << 480 << 800 << 0.0 << QStringList{"", "", "0"};
}

void TestSettingsScreens::deviceSpecTexts()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(double, dpi);
    QFETCH(QStringList, texts);
    const auto t = DeviceSpecsLogic::compute(x, y, dpi);
    QCOMPARE((QStringList{t.width, t.height, t.dpi}), texts);
}

// The three style buttons and out-of-range styles: what is set, what is
// stored, the flow, and the button shown checked afterwards.
void TestSettingsScreens::quizStyle_data()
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
    QTest::addRow("past the styles changes nothing") << 1.0 << 3 << 1.0 << -1 << 1;
    QTest::addRow("negative changes nothing") << 2.0 << -1 << 2.0 << -1 << 2;
    // Shows two rules at once: the invalid style 5 leaves the 7.0 as it is, and a stored value
    // that matches no button is shown as the first one without being corrected.
    QTest::addRow("unknown stored value shows mixed") << 7.0 << 5 << 7.0 << -1 << 0;
}

void TestSettingsScreens::quizStyle()
{
    QFETCH(double, before);
    QFETCH(int, style);
    QFETCH(double, after);
    QFETCH(int, flow);
    QFETCH(int, shown);
    Settings::setPreferredGQ(before);
    SettingsScreenLogic logic;
    // The setter above wrote to memory and not to the store, so an entry found later comes from
    // toggleQuizStyle().
    QVERIFY(!stored(QStringLiteral("preferredGQ")).isValid());
    logic.toggleQuizStyle(style);
    QCOMPARE(Settings::preferredGQ(), after);
    // Stored in every case, the value it has now.
    QCOMPARE(stored(QStringLiteral("preferredGQ")), QVariant(after));
    // In the order of the style numbers, so the table's flow column can serve as the index.
    const QuizFlow flows[] = {Settings::guidedQuizFlowNormal(), Settings::guidedQuizFlowOnlyImmersion(),
                              Settings::guidedQuizFlowOnlyTL()};
    if (flow < 0)
        QVERIFY(!Settings::guidedQuizFlow);
    else
        QCOMPARE(Settings::guidedQuizFlow, flows[flow]);
    // The flow is kept in memory only; what goes to the store is the number of the style.
    QVERIFY(!stored(QStringLiteral("guidedQuizFlow")).isValid());
    QCOMPARE(logic.quizStyle(), shown);
}

// MENU and SEARCH are always taken; BACK only where the screen takes it, as
// the tablet screen does (its home buttons are the only way out).
void TestSettingsScreens::keys_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("taken");
    QTest::addRow("phone: MENU") << "phone" << int(Qt::Key_Menu) << true;
    QTest::addRow("phone: SEARCH") << "phone" << int(Qt::Key_Search) << true;
    // Not taken means that the logic leaves the key to whatever handles it next, which on the
    // phone is the way back.
    QTest::addRow("phone: BACK pops") << "phone" << int(Qt::Key_Back) << false;
    QTest::addRow("tablet: BACK") << "tablet" << int(Qt::Key_Back) << true;
    QTest::addRow("tablet: MENU") << "tablet" << int(Qt::Key_Menu) << true;
    QTest::addRow("tablet: SEARCH") << "tablet" << int(Qt::Key_Search) << true;
    QTest::addRow("tablet: other key") << "tablet" << int(Qt::Key_A) << false;
}

void TestSettingsScreens::keys()
{
    QFETCH(QString, interface);
    QFETCH(int, key);
    QFETCH(bool, taken);
    // The logic as each screen makes it: only the tablet screen sets the flag.
    SettingsScreenLogic logic;
    // The flag starts out false, which is what the phone rows test: BACK is refused unless the
    // screen asks for it, while MENU and SEARCH are taken without it.
    if (interface == QLatin1String("tablet"))
        logic.setBackKeyTaken(true);
    QCOMPARE(logic.keyDown(key), taken);
}

void TestSettingsScreens::selectorCaption_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::addRow("offered: German") << "de" << "Deutsch";
    // The program's own codes are in use here, jp and po, not the ja and pl of the ISO list. A
    // code outside the table is shown as it is.
    QTest::addRow("offered: Japanese") << "jp" << "日本語";
    QTest::addRow("offered: Arabic") << "ar" << "العربية";
    QTest::addRow("offered: Polish") << "po" << "Polski";
    QTest::addRow("no interface language: the code") << "xx" << "xx";
}

// The language button names every interface language by its own name.
void TestSettingsScreens::selectorCaption()
{
    QFETCH(QString, code);
    QFETCH(QString, caption);
    NativeLanguageLogic logic;
    QSignalSpy changed(&logic, &NativeLanguageLogic::captionChanged);
    // Nothing is called on the logic: it has to notice the change in Settings by itself, send its
    // signal once and give the new caption.
    Settings::setNativeISO(code);
    QCOMPARE(logic.caption(), caption);
    QCOMPARE(changed.count(), code == QLatin1String("en") ? 0 : 1);
}

// Every native language that the interface texts and the item file both
// know, each under its own name, in the table's order.
void TestSettingsScreens::selectorOffersEveryLanguage()
{
    const QHash<QString, QString> own{
        {"en", "English"}, {"de", "Deutsch"},  {"fr", "Français"}, {"es", "Español"},
        {"jp", "日本語"},  {"ko", "한국어"},   {"cn", "中文"},     {"it", "Italiano"},
        {"ar", "العربية"}, {"ru", "Русский"}, {"pt", "Português"}, {"po", "Polski"},
    };
    const QVariantList rows = NativeLanguageLogic::lang();
    QStringList codes;
    for (const QVariant& r : rows) {
        const QVariantMap row = r.toMap();
        const QString code = row.value(QStringLiteral("nativeIso")).toString();
        codes << code;
        // An unknown code gives an empty name from the table above, so a language added to the
        // list fails here until its own name is entered.
        QCOMPARE(row.value(QStringLiteral("caption")).toString(), own.value(code));
        // The code was appended just before, so its index is the size less one. The scene tests
        // rely on this match when they turn a code into the row to tap.
        QCOMPARE(NativeLanguageLogic::rowOf(code), int(codes.size()) - 1);
        // The item file has a column of translations for it.
        QVERIFY2(!ReferenceTables::ISOCONVERT().value(code).isEmpty(), qPrintable(code));
    }
    QCOMPARE(codes, LocalisationTable::localisationCodes());
    QCOMPARE(NativeLanguageLogic::rowOf(QStringLiteral("ja")), -1);
}

// A learner who reads Arabic switches to German by the list and back again,
// on both interfaces; the list holds every language and fits its callout in
// both looks and orientations, scrolling where the rows need more room.
void TestSettingsScreens::sceneLanguageChoice_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<bool>("ios");
    QTest::addColumn<QSize>("size");
    QTest::addRow("phone, android, portrait") << "phone" << false << QSize(480, 800);
    QTest::addRow("phone, ios, landscape") << "phone" << true << QSize(800, 480);
    QTest::addRow("tablet, android, landscape") << "tablet" << false << QSize(1280, 800);
    QTest::addRow("tablet, ios, portrait") << "tablet" << true << QSize(800, 1280);
    QTest::addRow("tablet, ios, landscape") << "tablet" << true << QSize(1280, 800);
}

void TestSettingsScreens::sceneLanguageChoice()
{
    QFETCH(QString, interface);
    QFETCH(bool, ios);
    QFETCH(QSize, size);
    const bool tablet = interface == QLatin1String("tablet");
    // The phone needs a course of its own in the runtime's folder, and it has to be loaded before
    // the scene starts. The tablet scene points the application folder at the packed course
    // instead.
    if (!tablet)
        loadCourse();
    QmlWarnings warnings;
    {
        // The iOS look reads the course's plain copies.
        if (!tablet && ios)
            Course().writePlain(app());
        SettingsScene s(*rt, interface);
        Settings::setIsIOS(ios);
        Settings::setNativeISO(QStringLiteral("ar"));
        QVERIFY(s.resize(size));
        QVERIFY(s.openSettings());
        // Makes one complete choice, from the button to the finished reload, and can be repeated
        // at once. It reports failure by its result, with a warning to explain it, because QVERIFY
        // returns without a value and so cannot be used in a lambda that returns a bool.
        auto choose = [&](const QString& code) {
            QQuickItem* langB = s.find(QStringLiteral("langB"));
            if (!langB || !s.tap(langB)) {
                qWarning() << "no language button" << langB << (langB ? langB->isEnabled() : false);
                return false;
            }
            // The callout is destroyed after it closes, and this pointer turns null then; the wait
            // further down depends on it.
            QPointer<QObject> callout = s.openCallout();
            if (!QTest::qWaitFor([&] { return callout && callout->property("opened").toBool(); }, 2000)) {
                qWarning() << "no callout" << callout;
                return false;
            }
            auto* list = qobject_cast<QQuickItem*>(callout->property("scriptList3").value<QObject*>());
            if (!list || list->property("count").toInt() != LocalisationTable::localisationCodes().size())
                return false;
            QTest::qWait(300); // the pop-up's fade
            // The list lies inside the window, and scrolls where it is cut short.
            const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
            const QRectF window(0, 0, s.window->width(), s.window->height());
            // Shrunk by a pixel on each side, so that rounding in the layout does not count as
            // reaching out of the window.
            if (!window.contains(shown.adjusted(1, 1, -1, -1))) {
                qWarning() << "list outside the window" << shown << window;
                return false;
            }
            const qreal content = list->property("contentHeight").toReal();
            if (content > list->height() && !list->property("interactive").toBool())
                return false;
            const int row = NativeLanguageLogic::rowOf(code);
            // A list view creates delegates only around its visible part, so a row further down
            // does not exist until the list is moved to it. The wait that follows gives the
            // delegate time to appear.
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 2 /* Contain */));
            QCoreApplication::processEvents();
            QQuickItem* item = nullptr;
            if (!QTest::qWaitFor([&] { return (item = findIn(list, QStringLiteral("row%1").arg(row))); }, 2000))
                return false;
            const QRectF rowRect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            // The row has to be visible in full: a click on the centre of a row that is cut off
            // could land on a neighbour or outside the list.
            if (!shown.adjusted(-1, -1, 1, 1).contains(rowRect)) {
                qWarning() << "row" << row << "not shown" << rowRect << shown;
                return false;
            }
            if (code == QLatin1String("de") && ios && size.width() > size.height())
                s.shoot(QStringLiteral("%1-language-callout-landscape-ios").arg(interface));
            // The row was placed by the list itself just now, so the click goes straight to it,
            // without the scrolling that tap() may do.
            QTest::mouseClick(s.window, Qt::LeftButton, {}, centreOf(item).toPoint());
            // The callout closes and is gone before anything else is tapped.
            if (!QTest::qWaitFor([&] { return !callout; }, 2000))
                return false;
            // The first step carries out the change of language, the second gives the reload its
            // full limit. The logic refuses a new choice while a reload is running, so without the
            // second step the next call could fail, above all on the tablet, where no course is
            // loaded and the reload ends by its time limit.
            rt->scheduler.advance(NativeLanguageLogic::changeDelayMs);
            rt->scheduler.advance(NativeLanguageLogic::reloadGiveUpMs);
            QCoreApplication::processEvents();
            if (Settings::nativeISO() != code)
                qWarning() << "chose" << Settings::nativeISO() << "by a tap at" << centreOf(item) << "on row" << row
                           << rowRect << "of" << shown;
            return Settings::nativeISO() == code;
        };
        QVERIFY(choose(QStringLiteral("de")));
        QCOMPARE(s.find(QStringLiteral("langB"))->property("text").toString(), QStringLiteral("Deutsch"));
        // Back to the language the scene began with, and then to a third one, so that the switch
        // is seen to work repeatedly and not just from the first state.
        QVERIFY(choose(QStringLiteral("ar")));
        QCOMPARE(stored(QStringLiteral("nativeISO")), QVariant("ar"));
        QCOMPARE(s.find(QStringLiteral("langB"))->property("text").toString(), QString::fromUtf8("العربية"));
        QVERIFY(choose(QStringLiteral("po")));
        Settings::setIsIOS(false);
        Settings::setNativeISO(QStringLiteral("en"));
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

void TestSettingsScreens::selectorTiming()
{
    loadCourse();
    QCOMPARE(ContentLoader::itemListA()->at(0)->field(QStringLiteral("text_en")), QStringLiteral("eng 1-1-1-1"));
    ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("2"));
    NativeLanguageLogic logic;
    QStringList events;
    // Gathers the event names in order. The first must be sent by langSelected() itself, before
    // the scheduler moves, because the screen disables its buttons on the strength of it.
    connect(&logic, &EventDispatcher::namedEvent, this, [&](const QString& e) { events << e; });
    const int de = NativeLanguageLogic::rowOf(QStringLiteral("de"));
    QVERIFY(logic.langSelected(de));
    QCOMPARE(events, QStringList{"loadingNewNative"});
    QVERIFY(logic.loading());
    // One millisecond short of the delay nothing may have changed yet; the next step of 1 ms
    // reaches 500 exactly. Together the two pin the delay from both sides.
    rt->scheduler.advance(499);
    QCOMPARE(Settings::nativeISO(), QStringLiteral("en"));
    QCOMPARE(events, QStringList{"loadingNewNative"});
    rt->scheduler.advance(1);
    // The language and the store at 500 ms, then the rebuilt items.
    QCOMPARE(Settings::nativeISO(), QStringLiteral("de"));
    QCOMPARE(stored(QStringLiteral("nativeISO")), QVariant("de"));
    QVERIFY(Settings::haveGrammar());
    QCOMPARE(events, (QStringList{"loadingNewNative", "loadingNewNativeCompleted"}));
    QVERIFY(!logic.loading());
    // The text of the new language is in the items by the time the completion is sent, so whoever
    // waits for that event can read them at once.
    QCOMPARE(ContentLoader::itemListA()->at(0)->field(QStringLiteral("text_de")), QStringLiteral("ger 1-1-1-1"));
    QCOMPARE(ContentLoader::itemListA()->at(0)->cluster_id, QStringLiteral("1"));
    // Exactly one completion, and nothing of the reload is left pending.
    rt->scheduler.advance(NativeLanguageLogic::reloadGiveUpMs * 2);
    // Twice the limit has passed, so a give-up timer left running after the successful reload
    // would have sent a second completion by now.
    QCOMPARE(events.size(), 2);
    // Objects released during the reload are destroyed first, so that the count below shows what
    // is really left waiting in the scheduler.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(rt->scheduler.pendingCount(), 0);

    // A language without grammar notes: the flag goes false before the reload ends.
    events.clear();
    QVERIFY(logic.langSelected(NativeLanguageLogic::rowOf(QStringLiteral("fr"))));
    rt->scheduler.advance(500);
    // Checked at 500 ms, before the time for the rest of the reload is granted: the flag follows
    // the language and not the end of the reload.
    QVERIFY(!Settings::haveGrammar());
    rt->scheduler.advance(100);
    QCOMPARE(events, (QStringList{"loadingNewNative", "loadingNewNativeCompleted"}));
}

void TestSettingsScreens::selectorFailingReloadCompletes()
{
    loadCourse();
    // Without the content file the reload cannot finish, so the completion has to come from the
    // time limit.
    QVERIFY(QFile::remove(QDir(app()).filePath(QStringLiteral("assets/content/qv_content.qva"))));
    NativeLanguageLogic logic;
    QSignalSpy events(&logic, &EventDispatcher::namedEvent);
    QVERIFY(logic.langSelected(NativeLanguageLogic::rowOf(QStringLiteral("de"))));
    rt->scheduler.advance(500);
    QCOMPARE(Settings::nativeISO(), QStringLiteral("de"));
    // The limit counts from the moment the language changed, not from the choice. One millisecond
    // before it there is still the first event alone; with the next one the completion arrives.
    // The language stays German although the items could not be rebuilt.
    rt->scheduler.advance(NativeLanguageLogic::reloadGiveUpMs - 1);
    QCOMPARE(events.count(), 1);
    rt->scheduler.advance(1);
    QCOMPARE(events.count(), 2);
    QCOMPARE(events.last().first().toString(), QStringLiteral("loadingNewNativeCompleted"));
    QVERIFY(!logic.loading());
    // A new change can run after it.
    QVERIFY(logic.langSelected(0));
}

void TestSettingsScreens::selectorIgnoresOverlappingAndNoRow()
{
    loadCourse();
    NativeLanguageLogic logic;
    QSignalSpy events(&logic, &EventDispatcher::namedEvent);
    QVERIFY(!logic.langSelected(-1));
    // Row numbers start at 0, so the size of the list is the first index after its end. A refused
    // row sends no event and does not begin to load.
    QVERIFY(!logic.langSelected(int(NativeLanguageLogic::lang().size())));
    QCOMPARE(events.count(), 0);
    QVERIFY(!logic.loading());

    QVERIFY(logic.langSelected(NativeLanguageLogic::rowOf(QStringLiteral("de"))));
    rt->scheduler.advance(200);
    // The second choice is dropped, not queued: 200 ms in, the first is still waiting, and German
    // is what comes out at the end.
    QVERIFY(!logic.langSelected(NativeLanguageLogic::rowOf(QStringLiteral("fr")))); // during the wait
    // 200 + 400 ms is 100 ms past the change, which is enough for this small course to reload and
    // send the second event.
    rt->scheduler.advance(400);
    QCOMPARE(Settings::nativeISO(), QStringLiteral("de"));
    QCOMPARE(events.count(), 2);
    // The same language again still reloads and sends both events.
    QVERIFY(logic.langSelected(NativeLanguageLogic::rowOf(QStringLiteral("de"))));
    rt->scheduler.advance(600);
    QCOMPARE(events.count(), 4);
}

void TestSettingsScreens::selectorCompletionAfterScreenGone()
{
    loadCourse();
    QmlWarnings warnings;
    auto logic = std::make_unique<NativeLanguageLogic>();
    QSignalSpy events(logic.get(), &EventDispatcher::namedEvent);
    QVERIFY(logic->langSelected(NativeLanguageLogic::rowOf(QStringLiteral("de"))));
    rt->scheduler.advance(500);
    // The logic is destroyed after the language has changed but before the reload has run its
    // time. The reload must be able to go on without it, or the items would be left in the old
    // language while the store already names the new one.
    logic.reset(); // the settings screen is left while the items reload
    rt->scheduler.advance(NativeLanguageLogic::reloadGiveUpMs * 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The items still follow the stored language; nothing is left behind.
    QCOMPARE(ContentLoader::itemListA()->at(0)->field(QStringLiteral("text_de")), QStringLiteral("ger 1-1-1-1"));
    QCOMPARE(rt->scheduler.pendingCount(), 0);
    QCOMPARE(QmlWarnings::seen, QStringList());

    // Left during the 500 ms wait: nothing changes at all.
    auto early = std::make_unique<NativeLanguageLogic>();
    QVERIFY(early->langSelected(NativeLanguageLogic::rowOf(QStringLiteral("fr"))));
    rt->scheduler.advance(200);
    // Here the logic goes 200 ms into the wait, before anything was changed, and takes the pending
    // change with it. The next 1000 ms run far past the 500, so French would have shown if the
    // change were still scheduled.
    early.reset();
    rt->scheduler.advance(1000);
    QCOMPARE(Settings::nativeISO(), QStringLiteral("de"));
}

void TestSettingsScreens::linkVisibility_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("dn");
    QTest::addColumn<bool>("ks");
    // The rows cover the four combinations: one kind of link, the other, both, and none. The empty
    // code belongs to the last group: without a target language there is nothing to offer.
    QTest::addRow("tha") << "tha" << true << false;
    for (const char* c : {"cma", "kor", "ara"})
        QTest::addRow("%s", c) << c << false << true;
    for (const char* c : {"tga", "jpn", "ids", "spa", "ger", "ita", "fra", "por", "rus"})
        QTest::addRow("%s", c) << c << true << true;
    for (const char* c : {"vie", "hin", "mly", "mya", "esp", "eng", "ukr", "pol", "srp", ""})
        QTest::addRow("'%s'", c) << c << false << false;
}

void TestSettingsScreens::linkVisibility()
{
    QFETCH(QString, code);
    QFETCH(bool, dn);
    QFETCH(bool, ks);
    QCOMPARE(StoreLinks::getVisibleDN(code), dn);
    QCOMPARE(StoreLinks::getVisibleKS(code), ks);
    Settings::setTargetISO(code);
    StoreLinks::openDN();
    StoreLinks::openKS();
    // The open functions keep the same rule as the visibility: a link that is not offered opens
    // nothing when called. For tha this gives 1 + 0 = 1 address, for jpn 2, for vie 0.
    QCOMPARE(rt->platform.openedUrls.size(), int(dn) + int(ks));
    for (const QString& w : rt->platform.openedWindows)
        QCOMPARE(w, QStringLiteral("_blank"));
}

void TestSettingsScreens::storeAddresses_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("ios");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("address");
    const QString ios = QStringLiteral(QUVERA_IOS_STORE_URL) + "/app/id";
    const QString android = QStringLiteral(QUVERA_ANDROID_STORE_URL) + "/details?id=";
    // The number is looked up in the table that the code under test uses, so this row checks how
    // the address is put together and not the number itself. The Thai row further down has its
    // number written out.
    QTest::addRow("dn fra iOS") << "dn" << "fra" << true << -1 << ios + QString::number(StoreLinks::apple_dn()["fra"]);
    QTest::addRow("dn fra Android") << "dn" << "fra" << false << -1
                                    << android + QStringLiteral(QUVERA_DN_PACKAGE_PREFIX) + "fra";
    QTest::addRow("ks kor iOS") << "ks" << "kor" << true << -1 << ios + QString::number(StoreLinks::apple_ks()["kor"]);
    QTest::addRow("ks kor Android") << "ks" << "kor" << false << -1
                                    << android + QStringLiteral(QUVERA_KS_PACKAGE_PREFIX) + "kor";
    // Rows count from 0 in the order that editionRowsAndIcons() fixes, where 17 is tha and 0 is
    // ara. The row decides, not the running edition: the target column is tha in both cases.
    QTest::addRow("qv Thai row from the Thai edition, iOS") << "qv" << "tha" << true << 17 << ios + "900000318";
    QTest::addRow("qv Arabic row, Android") << "qv" << "tha" << false << 0
                                            << android + QStringLiteral(QUVERA_QV_PACKAGE_PREFIX) + "ara"
            + QStringLiteral(QUVERA_QV_PACKAGE_SUFFIX);
    QTest::addRow("qv no row") << "qv" << "tha" << false << -1 << QString();
    // There are 21 rows, so 21 is the first index after them. An empty address in this table
    // stands for nothing being opened.
    QTest::addRow("qv past the rows") << "qv" << "tha" << true << 21 << QString();
    QTest::addRow("dn without an edition, iOS") << "dn" << "vie" << true << -1 << QString();
}

void TestSettingsScreens::storeAddresses()
{
    QFETCH(QString, panel);
    QFETCH(QString, target);
    QFETCH(bool, ios);
    QFETCH(int, row);
    QFETCH(QString, address);
    Settings::setTargetISO(target);
    Settings::setIsIOS(ios);
    if (panel == QLatin1String("dn"))
        StoreLinks::openDN();
    else if (panel == QLatin1String("ks"))
        StoreLinks::openKS();
    else
        StoreLinks::openQV(row);
    // The whole list is compared, so a second address opened by mistake would fail as well.
    QCOMPARE(rt->platform.openedUrls, address.isEmpty() ? QStringList() : QStringList{address});
    // Codes placed into an address are percent-encoded.
    QCOMPARE(StoreLinks::shopUrl(StoreLinks::DN, QStringLiteral("a b&c"), -1, false),
             QStringLiteral(QUVERA_ANDROID_STORE_URL) + "/details?id=" + QStringLiteral(QUVERA_DN_PACKAGE_PREFIX)
                 + "a%20b%26c");
}

void TestSettingsScreens::editionRowsAndIcons()
{
    const QVariantList rows = StoreLinks::qvApps();
    QCOMPARE(rows.size(), 21);
    QStringList order;
    for (const QVariant& r : rows)
        order << r.toMap().value("iso").toString();
    // The order is part of the contract, because the links and icons are asked for by row number;
    // a moved entry would open another edition.
    QCOMPARE(order, (QStringList{"ara", "eng", "cma", "hin", "fra", "ger", "ids", "ita", "jpn", "kor", "mly", "mya",
                                 "pol", "por", "rus", "srp", "spa", "tha", "tga", "ukr", "vie"}));
    QCOMPARE(rows.at(17).toMap().value("name").toString(), QStringLiteral("Thai"));
    QCOMPARE(StoreLinks::apple_dn().size(), 13);
    QCOMPARE(StoreLinks::apple_ks().size(), 17);
    // iconShow() gives the relative path whether or not the file exists, while iconSource() gives
    // an address only once it does. The few bytes written below are no real image, so it is the
    // presence of the file that counts.
    QCOMPARE(StoreLinks::iconShow(0), QStringLiteral("assets/artwork/links/qv/ara72.png"));
    QVERIFY(StoreLinks::iconSource(0).isEmpty()); // not drawn yet: the placeholder shows
    writeFile(app(), QStringLiteral("assets/artwork/links/qv/ara72.png"), QByteArray("png"));
    QCOMPARE(StoreLinks::iconSource(0), QUrl::fromLocalFile(QDir(app()).filePath("assets/artwork/links/qv/ara72.png")));
}

// Every target language has its own drawn edition icon in the packed tree,
// and the edition list finds one for each of its rows.
void TestSettingsScreens::editionIconsBuilt()
{
    // Points the program at the course tree made by the build, so the icons checked are the packed
    // ones and not fixtures.
    Directories d = rt->dirs;
    d.applicationDir = QDir(buildDir()).filePath(QStringLiteral("course"));
    Runtime::setDirectories(d);
    QStringList codes = targetCodes();
    // Catches an unreadable or shortened table, which would otherwise leave the loop with little
    // to check and let the test pass.
    QVERIFY(codes.size() >= 21);
    for (const QVariant& row : StoreLinks::qvApps())
        codes << row.toMap().value(QStringLiteral("iso")).toString();
    // Most of the edition codes can appear in both sources. Counted twice they would make the
    // comparison of colours and codes fail, although no two tiles look alike.
    codes.removeDuplicates();
    QSet<QRgb> colours;
    for (const QString& code : codes) {
        const QString path = QDir(d.applicationDir).filePath(QStringLiteral("assets/artwork/links/qv/") + code + QStringLiteral("72.png"));
        QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), QSize(72, 72));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0); // rounded corners
        // A point close to the left edge, at half the height of the 72 pixel tile. The set keeps
        // equal colours once, so two languages with the same colour there make it smaller than the
        // list of codes.
        colours << image.pixel(4, 36);
    }
    // Each tile keeps a colour of its own.
    QCOMPARE(colours.size(), int(codes.size()));
    for (int row = 0; row < StoreLinks::qvApps().size(); ++row)
        QVERIFY2(!StoreLinks::iconSource(row).isEmpty(), qPrintable(StoreLinks::iconShow(row)));
}

// A choice in either tablet callout, by row: stored and closed, or for no
// row nothing at all with the callout still open.
void TestSettingsScreens::calloutChoice_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value"); // invalid: nothing changes
    QTest::addRow("delay no row") << "delayB" << -1 << "answerGroupDelay" << QVariant();
    QTest::addRow("delay past the rows") << "delayB" << 6 << "answerGroupDelay" << QVariant();
    QTest::addRow("delay 1 s") << "delayB" << 1 << "answerGroupDelay" << QVariant(1000.0);
    QTest::addRow("orientation no row") << "orientB" << -1 << "forceOrientation" << QVariant();
    QTest::addRow("orientation past the rows") << "orientB" << 3 << "forceOrientation" << QVariant();
    QTest::addRow("orientation phone") << "orientB" << 1 << "forceOrientation" << QVariant("phone");
}

void TestSettingsScreens::calloutChoice()
{
    QFETCH(QString, button);
    QFETCH(int, index);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QmlWarnings warnings;
    {
        SettingsScene s(*rt, QStringLiteral("tablet"));
        QVERIFY(s.tap(s.find(QStringLiteral("settingsButton"))));
        QCOMPARE(s.live()->objectName(), QStringLiteral("settingsTablet"));
        const QVariant before = Settings::valueByName(key);
        // Remembered instead of expecting no entry: the tablet scene itself stores "tablet" for
        // forceOrientation, so a refused choice has to leave that value and not an empty store.
        const QVariant storedBefore = stored(key);
        QVERIFY(s.tap(s.find(button)));
        QPointer<QObject> callout = s.openCallout();
        QTRY_VERIFY(callout && callout->property("opened").toBool());
        // The handler is called by name on the callout, because a row outside the list cannot be
        // clicked. Functions written in QML take their arguments as QVariant, hence the type of
        // the argument.
        const char* handler = button == QLatin1String("delayB") ? "delaySelected" : "orientSelected";
        QVERIFY(QMetaObject::invokeMethod(callout, handler, Q_ARG(QVariant, index)));
        if (value.isValid()) {
            QCOMPARE(Settings::valueByName(key), value);
            QCOMPARE(stored(key), value);
            // The choice is stored at once, but the callout closes and is destroyed in its own
            // time, so its end is waited for.
            QTRY_VERIFY(!callout);
        } else {
            QCOMPARE(Settings::valueByName(key), before);
            QCOMPARE(stored(key), storedBefore);
            // Gives a callout that wrongly began to close the time to do so; checked at once, it
            // would still look open.
            QTest::qWait(50);
            QVERIFY(callout && callout->property("opened").toBool());
        }
        QCOMPARE(s.live()->objectName(), QStringLiteral("settingsTablet"));
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

// The delay chosen by pointer on the settings screen is stored at once, and
// the screen's home button leads back: on the phone to the quiz that lived on
// underneath, on the tablet to a fresh start screen (the history grows).
void TestSettingsScreens::sceneDelayAndWayBack_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("backTo");
    QTest::addColumn<int>("activations");
    // The quiz is activated when it is pushed and once more when the settings screen above it
    // goes, which makes 2. On the tablet the way home builds a new start screen, whose count
    // begins again and stands at 1.
    QTest::addRow("phone: from the quiz and back") << "phone" << "homeButton" << "pickerQuizPhone" << 2;
    QTest::addRow("tablet: from the start screen and home") << "tablet" << "homeButton2" << "startScreenTablet" << 1;
}

void TestSettingsScreens::sceneDelayAndWayBack()
{
    QFETCH(QString, interface);
    QFETCH(QString, home);
    QFETCH(QString, backTo);
    QFETCH(int, activations);
    const bool tablet = interface == QLatin1String("tablet");
    QmlWarnings warnings;
    {
        SettingsScene s(*rt, interface);
        QVERIFY(s.window);
        // Turns null if the quiz is destroyed, so the checks below show that it lived on under the
        // settings screen.
        QPointer<QQuickItem> quiz;
        if (tablet) {
            QCOMPARE(s.live()->objectName(), QStringLiteral("startScreenTablet"));
        } else {
            QVERIFY(s.go(QStringLiteral("pickerQuizPhone")));
            quiz = s.live();
        }
        QVERIFY(s.openSettings());
        QCOMPARE(QmlWarnings::seen, QStringList());
        QCOMPARE(s.live()->objectName(), tablet ? QStringLiteral("settingsTablet") : QStringLiteral("settingsPhone"));
        if (!tablet)
            QVERIFY(quiz);
        const int depth = s.nav()->depth();

        // A tap on the button, then on the 5 s row.
        auto* delayB = s.find(QStringLiteral("delayB"));
        QVERIFY(delayB);
        QVERIFY(s.tap(delayB));
        QPointer<QObject> callout = s.openCallout();
        QTRY_VERIFY(callout && callout->property("opened").toBool());
        auto* list = qobject_cast<QQuickItem*>(callout->property("scriptList3").value<QObject*>());
        QVERIFY(list);
        // Two pixels below the top edge of the list there is no row. The click is sent directly,
        // as tap() would aim at the centre of an item.
        if (!tablet) {
            // A tap in the list's margin selects no row: nothing changes, it stays open.
            QTest::mouseClick(s.window, Qt::LeftButton, Qt::NoModifier,
                              list->mapToScene(QPointF(list->width() / 2, 2)).toPoint());
            QVERIFY(callout->property("opened").toBool());
            QCOMPARE(Settings::answerGroupDelay(), 3000.0);
        }
        QQuickItem* row = nullptr;
        // The fifth delay, 5000 ms, as rows count from 0. Its delegate may not exist yet when the
        // callout reports that it is open, so it is waited for.
        QTRY_VERIFY((row = findIn(list, QStringLiteral("row4"))));
        QVERIFY(s.tap(row));
        QCOMPARE(Settings::answerGroupDelay(), 5000.0);
        QCOMPARE(stored(QStringLiteral("answerGroupDelay")), QVariant(5000.0));
        QTRY_VERIFY(!callout); // closed and dropped
        QCOMPARE(delayB->property("text").toString(), QStringLiteral("5 Sec."));

        // Both home buttons exist in the scene and the look decides which one shows. init() chose
        // the Android look, so the iOS one has to be hidden here.
        if (tablet)
            QVERIFY(!s.find(QStringLiteral("homeButton"))->isVisible());
        QVERIFY(s.tap(s.find(home)));
        s.settle();
        QCOMPARE(s.live()->objectName(), backTo);
        QCOMPARE(s.live()->property("activations").toInt(), activations);
        if (tablet) {
            // Going home on the tablet pushes a screen and does not pop one, so the history is
            // longer by one than it was on the settings screen.
            QCOMPARE(s.nav()->depth(), depth + 1);
        } else {
            // The same object as before and not merely a screen of the same name.
            QCOMPARE(s.live(), quiz.data());
            QCOMPARE(stored(QStringLiteral("answerGroupDelay")), QVariant(5000.0));
        }
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

// On the tablet settings screen, all by pointer: the guided-quiz style and
// the speed are stored at once; the keys never leave the screen.
void TestSettingsScreens::sceneSettingsFromStart()
{
    QmlWarnings warnings;
    {
        SettingsScene s(*rt, QStringLiteral("tablet"));
        QVERIFY(s.window);
        QCOMPARE(s.live()->objectName(), QStringLiteral("startScreenTablet"));
        QVERIFY(s.tap(s.find(QStringLiteral("settingsButton"))));
        QCOMPARE(s.live()->objectName(), QStringLiteral("settingsTablet"));
        const int depth = s.nav()->depth();

        // Style: translations only, then pictures only; one button checked each time.
        auto* style2 = s.find(QStringLiteral("quizStyle2"));
        auto* style1 = s.find(QStringLiteral("quizStyle1"));
        auto* style0 = s.find(QStringLiteral("quizStyle0"));
        QVERIFY(style0 && style1 && style2);
        // init() set the style to 0, so the first button is checked before anything is tapped.
        QVERIFY(style0->property("checked").toBool());
        QVERIFY(s.tap(style2));
        QCOMPARE(stored(QStringLiteral("preferredGQ")), QVariant(2.0));
        QCOMPARE(Settings::guidedQuizFlow, Settings::guidedQuizFlowOnlyTL());
        QVERIFY(s.tap(style1));
        QCOMPARE(stored(QStringLiteral("preferredGQ")), QVariant(1.0));
        // The flow is compared after each tap as well as the stored number, because the two are
        // set separately and a change to one of them could leave the other behind.
        QCOMPARE(Settings::guidedQuizFlow, Settings::guidedQuizFlowOnlyImmersion());
        QVERIFY(style1->property("checked").toBool());
        // The three buttons exclude one another: the one tapped before has to give up its mark
        // when the next is chosen.
        QVERIFY(!style0->property("checked").toBool() && !style2->property("checked").toBool());

        // The slow speed radio shows the stored value it flips.
        auto* slow = s.find(QStringLiteral("slowSpeed"));
        // The setting was false after init(), so a single tap turns it to true; the mark is
        // checked afterwards, as it has to show the value and not the tap.
        QVERIFY(s.tap(slow));
        QCOMPARE(stored(QStringLiteral("slowAudio")), QVariant(true));
        QVERIFY(slow->property("checked").toBool());

        // BACK, MENU and SEARCH are swallowed.
        for (int key : {int(Qt::Key_Back), int(Qt::Key_Escape), int(Qt::Key_Menu), int(Qt::Key_Search)}) {
            s.key(key);
            // A key that was not swallowed would change the live screen. The depth checked after
            // the loop also catches the case where a second settings screen had been pushed over
            // the first.
            QCOMPARE(s.live()->objectName(), QStringLiteral("settingsTablet"));
        }
        QCOMPARE(s.nav()->depth(), depth);
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

// A native-language change disables both home buttons until its reload has
// ended: on the phone the course's items are rebuilt and the title follows
// the language; on the tablet, with no course loaded, the reload never
// finishes and its wait still gives the buttons back.
void TestSettingsScreens::sceneBackDisabledWhileReloading_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<bool>("course");
    // On the phone 100 ms are enough for the small course. On the tablet the release comes from
    // the time limit, so this number must not be smaller than NativeLanguageLogic::reloadGiveUpMs.
    QTest::addColumn<int>("releaseMs"); // after the change itself
    QTest::addRow("phone: the reload completes") << "phone" << true << 100;
    QTest::addRow("tablet: a reload that never finishes") << "tablet" << false << 6000;
}

void TestSettingsScreens::sceneBackDisabledWhileReloading()
{
    QFETCH(QString, interface);
    QFETCH(bool, course);
    QFETCH(int, releaseMs);
    const bool tablet = interface == QLatin1String("tablet");
    if (course)
        loadCourse();
    QmlWarnings warnings;
    {
        SettingsScene s(*rt, interface);
        QVERIFY(s.openSettings());
        auto* home = s.find(QStringLiteral("homeButton"));
        auto* home2 = s.find(QStringLiteral("homeButton2"));
        QVERIFY(home && home2);
        QVERIFY(s.tap(s.find(QStringLiteral("langB"))));
        QPointer<QObject> callout = s.openCallout();
        QTRY_VERIFY(callout && callout->property("opened").toBool());
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = findIn(qobject_cast<QQuickItem*>(callout->property("scriptList3").value<QObject*>()),
                                  QStringLiteral("row1"))));
        QVERIFY(s.tap(row));
        // The open callout would receive the click meant for the home button further down, so on
        // the tablet it has to be gone first.
        if (tablet)
            QTRY_VERIFY(!callout);
        // Checked before the scheduler moves: the buttons are disabled from the choice onwards,
        // during the wait before the change as well as during the reload. Leaving the screen in
        // that time would destroy the logic that carries out the change.
        QVERIFY(!home->isEnabled());
        QVERIFY(!home2->isEnabled());
        if (tablet) {
            // A tap on a disabled home button goes nowhere.
            QTest::mouseClick(s.window, Qt::LeftButton, {}, centreOf(home2).toPoint());
            s.settle();
            QCOMPARE(s.live()->objectName(), QStringLiteral("settingsTablet"));
        }
        rt->scheduler.advance(NativeLanguageLogic::changeDelayMs);
        // The change itself does not depend on the reload, so it is visible on the tablet too,
        // where the reload cannot finish.
        QCOMPARE(Settings::nativeISO(), QStringLiteral("de"));
        rt->scheduler.advance(releaseMs);
        QCoreApplication::processEvents();
        QVERIFY(home->isEnabled());
        QVERIFY(home2->isEnabled());
        QCOMPARE(Settings::nativeISO(), QStringLiteral("de"));
        QCOMPARE(stored(QStringLiteral("nativeISO")), QVariant("de"));
        if (tablet) {
            QVERIFY(s.tap(home2));
            QCOMPARE(s.live()->objectName(), QStringLiteral("startScreenTablet"));
        } else {
            // The title is compared with the table's text for German, which shows that the live
            // screen followed the change without being opened again.
            QCOMPARE(s.live()->property("title").toString(), Settings::localisedText(115, QStringLiteral("de")));
        }
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

// Which sibling panels show for a target, and the editions with their icons.
void TestSettingsScreens::aboutPanels_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("dn");
    QTest::addColumn<bool>("ks");
    QTest::addRow("tha: phrase book only") << "tha" << true << false;
    QTest::addRow("ger: both") << "ger" << true << true;
    QTest::addRow("kor: vocabulary trainer only") << "kor" << false << true;
    QTest::addRow("vie: neither") << "vie" << false << false;
}

void TestSettingsScreens::aboutPanels()
{
    QFETCH(QString, target);
    QFETCH(bool, dn);
    QFETCH(bool, ks);
    QmlWarnings warnings;
    {
        SettingsScene s(*rt, QStringLiteral("tablet"));
        // Set after the scene has started and before the page is opened, so that the panels are
        // built for this target.
        Settings::setTargetISO(target);
        QVERIFY(s.openAbout());
        QCOMPARE(s.find(QStringLiteral("dn"))->isVisible(), dn);
        QCOMPARE(s.find(QStringLiteral("ks"))->isVisible(), ks);
        // The heading belongs to both panels, so it shows as long as one of them does and goes
        // when neither is there.
        QCOMPARE(s.find(QStringLiteral("aboutLabel3"))->isVisible(), dn || ks);
        auto* list = s.find(QStringLiteral("qvList"));
        QCOMPARE(list->property("count").toInt(), 21);
        // Every row shows its drawn icon (the code tile stands in only without one).
        for (int row = 0; row < 21; ++row) {
            // Each row has to be brought into view first, because the list creates delegates only
            // around its visible part. The wait below then covers the time until the delegate
            // exists.
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
            QCoreApplication::processEvents();
            QQuickItem* r = nullptr;
            QTRY_VERIFY((r = findIn(list, QStringLiteral("qvRow%1").arg(row))));
            QVERIFY(!r->property("iconUrl").toUrl().isEmpty());
        }
        // The running edition's own icon heads the page.
        const QUrl icon = s.find(QStringLiteral("languageIcon"))->property("source").toUrl();
        // The icon is recognised by the end of its address, as the folder in front of it depends
        // on where the build put the course.
        QVERIFY2(icon.toString().endsWith(target + QStringLiteral("72.png")), qPrintable(icon.toString()));
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

// The halves in each orientation; the back button pushes a fresh start
// screen, the device's BACK pops back to the one that opened the page.
void TestSettingsScreens::aboutWaysBack()
{
    QmlWarnings warnings;
    {
        SettingsScene s(*rt, QStringLiteral("tablet"));
        QPointer<QQuickItem> start = s.live();
        QVERIFY(s.tap(s.find(QStringLiteral("aboutUsButton"))));
        const int depth = s.nav()->depth();
        for (const QSize size : {applicationWindow(QStringLiteral("tablet"), true),
                                  applicationWindow(QStringLiteral("tablet"), false)}) {
            QVERIFY(s.resize(size));
            const bool landscape = size.width() > size.height();
            auto* left = s.find(QStringLiteral("leftG"));
            auto* right = s.find(QStringLiteral("rightG"));
            auto* main = s.find(QStringLiteral("mainG"));
            // The state follows the new size after a moment, so it is waited for; the positions
            // checked below belong to the state and would be the old ones before that.
            QTRY_COMPARE(s.live()->property("state").toString(),
                         landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
            if (landscape) {
                // Side by side the halves are equally wide to within a pixel, and each takes
                // between 45 and 50 percent of the page: for a page of 1000 that is more than 450
                // and at most 500.
                QVERIFY(qAbs(left->width() - right->width()) < 1);
                QVERIFY(left->width() > main->width() * 0.45 && left->width() <= main->width() * 0.5);
                QVERIFY(right->x() >= left->x() + left->width());
                QCOMPARE(left->y(), right->y());
            } else {
                // Stacked, each part takes nine tenths of the width, 720 of 800 for example, and
                // the second begins at least 40 below the end of the first.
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
        // depth was taken on the about page, so one less is the start screen that opened it.
        QCOMPARE(s.nav()->depth(), depth - 1);
        // The back button instead pushes a fresh start screen.
        QVERIFY(s.tap(s.find(QStringLiteral("aboutUsButton"))));
        // The iOS look brings its own button into view, so the second way back is tried through
        // homeButton. tap() refuses hidden items, so the look has to change before the tap.
        Settings::setIsIOS(true);
        QCoreApplication::processEvents();
        QVERIFY(s.tap(s.find(QStringLiteral("homeButton"))));
        QCOMPARE(s.live()->objectName(), QStringLiteral("startScreenTablet"));
        // BACK had brought the history to depth - 1; opening the page again makes it depth, and
        // the pushed start screen depth + 1.
        QCOMPARE(s.nav()->depth(), depth + 1);
        QCOMPARE(s.live()->property("activations").toInt(), 1);
        Settings::setIsIOS(false);
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

void TestSettingsScreens::aboutHeaders_data()
{
    QTest::addColumn<QString>("native");
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("editions");
    QTest::addRow("English") << "en" << "About Us" << "Quvera is also available for other languages.";
    QTest::addRow("German") << "de" << QString::fromUtf8("Über uns") << "Quvera gibt es auch für andere Sprachen.";
}

// The header strips speak the learner's language, from the localisation rows.
void TestSettingsScreens::aboutHeaders()
{
    QFETCH(QString, native);
    QFETCH(QString, course);
    QFETCH(QString, editions);
    QmlWarnings warnings;
    {
        SettingsScene s(*rt, QStringLiteral("tablet"));
        // Set before the page is opened. It is put back to English while the scene still exists,
        // so that a warning caused by that change is caught as well.
        Settings::setNativeISO(native);
        QVERIFY(s.openAbout());
        QQuickItem* courseHeader = s.find(QStringLiteral("courseHeader"));
        QQuickItem* editionsHeader = s.find(QStringLiteral("editionsHeader"));
        QVERIFY(courseHeader && editionsHeader);
        QCOMPARE(courseHeader->property("panelHeaderText").toString(), course);
        QCOMPARE(editionsHeader->property("panelHeaderText").toString(), editions);
        Settings::setNativeISO(QStringLiteral("en"));
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

// The tablet about screen's bar button leads back and says so, the content's
// button opens the home page: never one caption for both, in any language
// or look.
void TestSettingsScreens::aboutHomeAndWayBack()
{
    QmlWarnings warnings;
    {
        SettingsScene s(*rt, QStringLiteral("tablet"));
        QVERIFY(s.openAbout());
        QQuickItem* android = s.find(QStringLiteral("homeButton2"));
        QQuickItem* ios = s.find(QStringLiteral("homeButton"));
        QQuickItem* homePage = s.find(QStringLiteral("homePageButton"));
        QVERIFY(android && ios && homePage);
        // The page stays open while the language changes beneath it, so this also tests that its
        // captions are bound to the language and not read once.
        for (const QString& code : LocalisationTable::localisationCodes()) {
            Settings::setNativeISO(code);
            QCoreApplication::processEvents();
            const QString back = Settings::localisedText(161, code);
            const QString home = Settings::localisedText(15, code);
            QVERIFY2(back != home, qPrintable(code));
            QCOMPARE(android->property("text").toString(), back);
            // The iOS button keeps its caption in a property of its own. Both buttons are checked
            // in each round although one of them is hidden, which covers the two looks without
            // switching between them.
            QCOMPARE(ios->property("_label").toString(), back);
            QCOMPARE(homePage->property("text").toString(), home);
        }
        Settings::setNativeISO(QStringLiteral("de"));
        QCoreApplication::processEvents();
        QCOMPARE(android->property("text").toString(), QString::fromUtf8("zurück"));
        QCOMPARE(homePage->property("text").toString(), QStringLiteral("Startseite"));
        // The bar button goes back to a fresh start screen; the content's opens the home page.
        QVERIFY(s.tap(homePage));
        // Still on the about page: the content's button goes to the browser and leaves the history
        // alone, so the bar button can be tried next.
        QCOMPARE(s.live()->objectName(), QStringLiteral("aboutUsTablet"));
        QCOMPARE(rt->platform.openedUrls.size(), 1);
        QVERIFY(s.tap(android));
        QCOMPARE(s.live()->objectName(), QStringLiteral("startScreenTablet"));
        Settings::setNativeISO(QStringLiteral("en"));
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

// The settings screen with each of its callouts and the about screen, in both
// looks and orientations, into $QUVERA_SHOTS_DIR; each callout opens by a tap
// on its button and closes on a press outside it.
void TestSettingsScreens::screenshots_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QSize>("firstSize");
    QTest::addColumn<QSize>("secondSize");
    QTest::addColumn<QStringList>("callouts"); // button=shot name
    QTest::addColumn<QString>("prefix");
    // Each entry joins the button to tap and the name of the picture with an equals sign; the test
    // splits it there.
    QTest::addRow("phone") << "phone" << QSize(480, 800) << QSize(800, 480)
                           << QStringList{"delayB=settings-delay", "langB=settings-lang", "orientB=settings-orient"}
                           << "";
    QTest::addRow("tablet") << "tablet" << applicationWindow(QStringLiteral("tablet"), true)
                            << applicationWindow(QStringLiteral("tablet"), false)
                            << QStringList{"delayB=tablet-settings-delayB", "orientB=tablet-settings-orientB"}
                            << "tablet-";
}

void TestSettingsScreens::screenshots()
{
    QFETCH(QString, interface);
    QFETCH(QSize, firstSize);
    QFETCH(QSize, secondSize);
    QFETCH(QStringList, callouts);
    QFETCH(QString, prefix);
    const bool tablet = interface == QLatin1String("tablet");
    if (!tablet)
        loadCourse();
    QmlWarnings warnings;
    {
        SettingsScene s(*rt, interface);
        const QString settings = s.tablet ? QStringLiteral("settingsTablet") : QStringLiteral("settingsPhone");
        // Every round has to end where it began, on the start screen, because the next one opens
        // the settings from there. Looks and sizes are gone through within one scene, so changing
        // them on a running window is tested along the way.
        for (bool ios : {false, true}) {
            Settings::setIsIOS(ios);
            const QString look = ios ? QStringLiteral("ios") : QStringLiteral("android");
            const QString home = ios ? QStringLiteral("homeButton") : QStringLiteral("homeButton2");
            for (const QSize size : {firstSize, secondSize}) {
                QVERIFY(s.resize(size));
                const QString o = size.width() > size.height() ? QStringLiteral("landscape") : QStringLiteral("portrait");
                QVERIFY(s.openSettings());
                QVERIFY(s.shoot(prefix + QStringLiteral("settings-%1-%2").arg(o, look)));
                for (const QString& callout : callouts) {
                    const QString button = callout.section(QLatin1Char('='), 0, 0);
                    const QString shot = callout.section(QLatin1Char('='), 1);
                    // The screen is opened anew in each round, so the further settings are folded
                    // away again and have to be opened before the orientation button can be
                    // tapped.
                    if (!tablet && button == QLatin1String("orientB")) {
                        // The phone shows the orientation under its further settings.
                        QQuickItem* more = s.find(QStringLiteral("expSettingsButton"));
                        QVERIFY(more);
                        s.tap(more);
                        QTRY_VERIFY(s.find(QStringLiteral("orientB"))->isVisible());
                    }
                    QQuickItem* b = s.find(button);
                    QVERIFY2(b, qPrintable(button));
                    QVERIFY(s.tap(b));
                    QPointer<QObject> c = s.openCallout();
                    QTRY_VERIFY2(c && c->property("opened").toBool(), qPrintable(button));
                    QVERIFY(s.shoot(shot + QStringLiteral("-%1-%2").arg(o, look)));
                    // A press outside closes it (Escape would leave the phone screen):
                    // at the window's edge away from the callout, which may reach either.
                    auto* rows = qobject_cast<QQuickItem*>(c->property("contentItem").value<QObject*>());
                    QVERIFY(rows && rows->parentItem());
                    const QRectF box = rows->parentItem()->mapRectToScene(
                        QRectF(0, 0, rows->parentItem()->width(), rows->parentItem()->height()));
                    // Takes the edge further from the callout's middle: in a window 800 high with
                    // the middle at 300, the press goes to 795. The check below makes sure that
                    // this point is really outside the box before it is used.
                    const bool low = box.center().y() < s.window->height() / 2.0;
                    const int y = low ? s.window->height() - 5 : 5;
                    QVERIFY2(box.bottom() < y || box.top() > y, qPrintable(button));
                    QTest::mouseClick(s.window, Qt::LeftButton, Qt::NoModifier, QPoint(s.window->width() / 2, y));
                    QTRY_VERIFY(!c);
                    // The press that closes the callout must do no more than that; if it reached
                    // the screen below it could lead away from the settings.
                    if (!tablet)
                        QCOMPARE(s.live()->objectName(), settings);
                }
                // The about screen, reached and left as the learner does.
                if (tablet) {
                    // On the tablet the button of the current look leads home, and the other one
                    // is hidden. On the phone the screen is popped, which uncovers the start
                    // screen again.
                    QVERIFY(s.tap(s.find(home)));
                } else {
                    QVERIFY(s.nav()->popView(s.live()));
                    s.settle();
                }
                QVERIFY(s.openAbout());
                QVERIFY(s.shoot(prefix + QStringLiteral("about-%1-%2").arg(o, look)));
                if (tablet) {
                    QVERIFY(s.tap(s.find(home)));
                } else {
                    QVERIFY(s.find(QStringLiteral("actionBar"))->isVisible());
                    QVERIFY(s.nav()->popView(s.live()));
                    s.settle();
                }
            }
        }
        Settings::setIsIOS(false);
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

// Every caption of both settings screens speaks the learner's language, in
// all twelve: read from the live screens, the further settings and the
// orientation callout included.
void TestSettingsScreens::captionsInTheLearnersLanguage_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("code");
    // One row for each pair of interface and language, so that a failure names both. The codes
    // come from the table, so an added language is tested without a change here.
    for (const char* interface : {"phone", "tablet"})
        for (const QString& code : LocalisationTable::localisationCodes())
            QTest::addRow("%s %s", interface, qPrintable(code)) << interface << code;
}

void TestSettingsScreens::captionsInTheLearnersLanguage()
{
    QFETCH(QString, interface);
    QFETCH(QString, code);
    const bool tablet = interface == QLatin1String("tablet");
    // Looks up the expected text in the language under test. The captions are compared with the
    // table and not with texts written out here.
    auto caption = [&](const char* name) { return InterfaceCaptions::caption(QString::fromLatin1(name), code); };
    QmlWarnings warnings;
    {
        SettingsScene s(*rt, interface);
        Settings::setNativeISO(code);
        QVERIFY(s.openSettings());
        QStringList texts;
        collectTexts(s.window->contentItem(), texts);
        QStringList expected{caption("nextStartInterface"), caption("thisDevice"), caption("longerSide"),
                             caption("shorterSide"), caption("density"), caption("version"),
                             caption("automatic")};
        if (!tablet) {
            // The further settings, shown by their button.
            expected << caption("layout");
            QVERIFY2(shows(texts, caption("moreSettings")), qPrintable(texts.join(" | ")));
            QVERIFY(s.tap(s.find(QStringLiteral("expSettingsButton"))));
            QTRY_VERIFY(s.find(QStringLiteral("orientB"))->isVisible());
            // Added to what was gathered before the section was opened. Texts that show both times
            // are then in the list twice, which does not matter for a search.
            collectTexts(s.window->contentItem(), texts);
        }
        QVERIFY(s.tap(s.find(QStringLiteral("orientB"))));
        QPointer<QObject> callout = s.openCallout();
        QTRY_VERIFY(callout && callout->property("opened").toBool());
        QTest::qWait(50);
        // A list of its own, so that the three choices are looked for among what shows while the
        // callout is open. It is joined to the others afterwards, so the checks for missing and
        // for English captions cover all states.
        QStringList rows;
        collectTexts(s.window->contentItem(), rows);
        QVERIFY2(shows(rows, caption("phone")) && shows(rows, caption("tablet")) && shows(rows, caption("automatic")),
                 qPrintable(rows.join(" | ")));
        texts << rows;
        for (const QString& c : expected)
            QVERIFY2(shows(texts, c), qPrintable(c + QStringLiteral(" not among: ") + texts.join(" | ")));
        // The check above proves that the expected captions are there; this one finds what is left
        // in English next to them, for captions nobody listed. For English itself the result is
        // empty.
        const QStringList english = englishIn(texts, code);
        QVERIFY2(english.isEmpty(), qPrintable(QStringLiteral("in English: ") + english.join(" | ")));
        // Nothing is cut: the screen behind the callout and the callout's rows.
        QStringList cut;
        collectCutTexts(s.window->contentItem(), cut);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("cut: ") + cut.join(" | ")));
        // Pictures are taken for four of the languages only, to be looked at by eye; the checks
        // above run for all of them.
        if (QStringList{"de", "ru", "ar", "jp"}.contains(code))
            QVERIFY(s.shoot(QStringLiteral("%1-settings-orient-%2").arg(interface, code)));
        // A press outside the callout closes it: near the bottom edge on the tablet, near the top
        // on the phone.
        QTest::mouseClick(s.window, Qt::LeftButton, Qt::NoModifier,
                          QPoint(s.window->width() / 2, tablet ? s.window->height() - 5 : 10));
        QTRY_VERIFY(!callout);
        Settings::setNativeISO(QStringLiteral("en"));
    }
    QCOMPARE(QmlWarnings::seen, QStringList());
}

// Windows are opened and clicked, so this test needs the full application object and not the one
// without a GUI that the plain Settings test gets by with.
QTEST_MAIN(TestSettingsScreens)
#include "tst_settings_screens.moc"
