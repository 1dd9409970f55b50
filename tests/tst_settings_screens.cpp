#include "AirProjectPhone.h"
#include "AppShell.h"
#include "CourseFixture.h"
#include "FakeGeneral.h"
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
#include <algorithm>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace CourseFixture;

namespace {

// The quiz screen is another branch's: a stand-in that counts activations.
const char* quizStandIn = R"(
import QtQuick
import Quvera
ScreenView {
    objectName: "pickerQuizPhone"
    property int activations: 0
    onViewActivate: activations++
}
)";

QStringList g_warnings;
void failOnWarnings(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << msg;
}

QVariant stored(const QString& key)
{
    SettingsStore store(SettingsStore::defaultPath());
    return store.read(key).value_or(QVariant());
}

QPointF centreOf(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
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
    void deviceSpecTexts_data();
    void deviceSpecTexts();
    void keys();

    void selectorCaption_data();
    void selectorCaption();
    void selectorTiming();
    void selectorFailingReloadCompletes();
    void selectorIgnoresOverlappingAndNoRow();
    void selectorCompletionAfterScreenGone();

    void linkVisibility_data();
    void linkVisibility();
    void storeAddresses_data();
    void storeAddresses();
    void editionRowsAndIcons();

    void sceneDelayFromQuizAndBack();
    void sceneBackDisabledWhileReloading();
    void screenshots();

private:
    std::unique_ptr<TestRuntime> rt;
    QString app() const { return rt->dirs.applicationDir; }
    void loadCourse();
};

void TestSettingsScreens::init()
{
    rt = std::make_unique<TestRuntime>();
    Settings::setIsIOS(false);
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::setTargetISO(QStringLiteral("tha"));
    Settings::setLessonVersion(QStringLiteral("d01"));
    Settings::setCurrentLesson(1);
    Settings::setTargetScriptType(QStringLiteral("text_target_0"));
    Settings::setSlowAudio(false);
    Settings::setDisabledFontSizeMultiplier(1);
    Settings::setAnswerGroupDelay(3000);
    Settings::setForceOrientation(QStringLiteral("auto"));
    Settings::setAudio_example(QStringLiteral("tha-1-1-1-1.mp3"));
    Settings::playAudio = true;
    g_warnings.clear();
}

void TestSettingsScreens::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rt.reset();
}

void TestSettingsScreens::loadCourse()
{
    Course().write(app());
    rt->platform.appId = QStringLiteral("com.quvera.tha_d01_test");
    Settings::isAirApplication = true;
    ContentLoader loader;
    loader.loadAll();
    rt->scheduler.advance(1000);
    QVERIFY(ContentLoader::itemListA());
}

// What each tap stores and plays, and what the controls show afterwards.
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
    QCOMPARE(stored(key), after);
    QVERIFY(changed.count() >= 1);
    const bool shown = control == QLatin1String("phonetics") ? logic.phoneticChecked()
        : control == QLatin1String("largeFonts")             ? logic.largeFontsChecked()
                                                             : logic.slowAudio();
    QCOMPARE(shown, checkedAfter);
    QCOMPARE(int(general.log.callsOf(QStringLiteral("decrSoundAsset")).size()), sounds);
    if (sounds) {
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
    QTest::addRow("delay same as set") << "delay" << 3 << true << QVariant(3000.0);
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
    const bool closed = callout == QLatin1String("delay") ? logic.delaySelected(index) : logic.orientSelected(index);
    QCOMPARE(closed, closes);
    if (closes) {
        QCOMPARE(Settings::valueByName(key), value);
        QCOMPARE(stored(key), value);
    } else {
        QCOMPARE(Settings::valueByName(key), before);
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
    QTest::addRow("portrait") << 480 << 800 << 240.0 << QStringList{"3.3333333333333335", "2", "240"};
    QTest::addRow("landscape") << 800 << 480 << 240.0 << QStringList{"3.3333333333333335", "2", "240"};
    QTest::addRow("fractional density") << 1080 << 1920 << 440.5
                                        << QStringList{"4.358683314415437", "2.4517593643586832", "440.5"};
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

void TestSettingsScreens::keys()
{
    SettingsScreenLogic logic;
    QVERIFY(logic.keyDown(Qt::Key_Menu));
    QVERIFY(logic.keyDown(Qt::Key_Search));
    QVERIFY(!logic.keyDown(Qt::Key_Back));
}

void TestSettingsScreens::selectorCaption_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::addRow("offered: German") << "de" << "Deutsch";
    QTest::addRow("offered: Japanese") << "jp" << "日本語";
    QTest::addRow("not offered: Arabic") << "ar" << "العربية";
    QTest::addRow("not offered: Polish") << "po" << "Polski";
    QTest::addRow("no interface language: the code") << "xx" << "xx";
}

// The language button names every interface language by its name, offered in the list or not.
void TestSettingsScreens::selectorCaption()
{
    QFETCH(QString, code);
    QFETCH(QString, caption);
    NativeLanguageLogic logic;
    QSignalSpy changed(&logic, &NativeLanguageLogic::captionChanged);
    Settings::setNativeISO(code);
    QCOMPARE(logic.caption(), caption);
    QCOMPARE(changed.count(), code == QLatin1String("en") ? 0 : 1);
}

void TestSettingsScreens::selectorTiming()
{
    loadCourse();
    QCOMPARE(ContentLoader::itemListA()->at(0)->field(QStringLiteral("text_en")), QStringLiteral("eng 1-1-1-1"));
    ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("2"));
    NativeLanguageLogic logic;
    QStringList events;
    connect(&logic, &EventDispatcher::namedEvent, this, [&](const QString& e) { events << e; });
    const int de = NativeLanguageLogic::rowOf(QStringLiteral("de"));
    QVERIFY(logic.langSelected(de));
    QCOMPARE(events, QStringList{"loadingNewNative"});
    QVERIFY(logic.loading());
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
    QCOMPARE(ContentLoader::itemListA()->at(0)->field(QStringLiteral("text_de")), QStringLiteral("ger 1-1-1-1"));
    QCOMPARE(ContentLoader::itemListA()->at(0)->cluster_id, QStringLiteral("1"));
    // Exactly one completion, and nothing of the reload is left pending.
    rt->scheduler.advance(NativeLanguageLogic::reloadGiveUpMs * 2);
    QCOMPARE(events.size(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(rt->scheduler.pendingCount(), 0);

    // A language without grammar notes: the flag goes false before the reload ends.
    events.clear();
    QVERIFY(logic.langSelected(NativeLanguageLogic::rowOf(QStringLiteral("fr"))));
    rt->scheduler.advance(500);
    QVERIFY(!Settings::haveGrammar());
    rt->scheduler.advance(100);
    QCOMPARE(events, (QStringList{"loadingNewNative", "loadingNewNativeCompleted"}));
}

void TestSettingsScreens::selectorFailingReloadCompletes()
{
    loadCourse();
    QVERIFY(QFile::remove(QDir(app()).filePath(QStringLiteral("assets/content/qv_content.qva"))));
    NativeLanguageLogic logic;
    QSignalSpy events(&logic, &EventDispatcher::namedEvent);
    QVERIFY(logic.langSelected(NativeLanguageLogic::rowOf(QStringLiteral("de"))));
    rt->scheduler.advance(500);
    QCOMPARE(Settings::nativeISO(), QStringLiteral("de"));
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
    QVERIFY(!logic.langSelected(int(NativeLanguageLogic::lang().size())));
    QCOMPARE(events.count(), 0);
    QVERIFY(!logic.loading());

    QVERIFY(logic.langSelected(NativeLanguageLogic::rowOf(QStringLiteral("de"))));
    rt->scheduler.advance(200);
    QVERIFY(!logic.langSelected(NativeLanguageLogic::rowOf(QStringLiteral("fr")))); // during the wait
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
    auto logic = std::make_unique<NativeLanguageLogic>();
    QSignalSpy events(logic.get(), &EventDispatcher::namedEvent);
    QVERIFY(logic->langSelected(NativeLanguageLogic::rowOf(QStringLiteral("de"))));
    rt->scheduler.advance(500);
    logic.reset(); // the settings screen is left while the items reload
    rt->scheduler.advance(NativeLanguageLogic::reloadGiveUpMs * 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The items still follow the stored language; nothing is left behind.
    QCOMPARE(ContentLoader::itemListA()->at(0)->field(QStringLiteral("text_de")), QStringLiteral("ger 1-1-1-1"));
    QCOMPARE(rt->scheduler.pendingCount(), 0);
    QCOMPARE(g_warnings, QStringList());

    // Left during the 500 ms wait: nothing changes at all.
    auto early = std::make_unique<NativeLanguageLogic>();
    QVERIFY(early->langSelected(NativeLanguageLogic::rowOf(QStringLiteral("fr"))));
    rt->scheduler.advance(200);
    early.reset();
    rt->scheduler.advance(1000);
    QCOMPARE(Settings::nativeISO(), QStringLiteral("de"));
}

void TestSettingsScreens::linkVisibility_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("dn");
    QTest::addColumn<bool>("ks");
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
    QTest::addRow("dn fra iOS") << "dn" << "fra" << true << -1 << ios + QString::number(StoreLinks::apple_dn()["fra"]);
    QTest::addRow("dn fra Android") << "dn" << "fra" << false << -1
                                    << android + QStringLiteral(QUVERA_DN_PACKAGE_PREFIX) + "fra";
    QTest::addRow("ks kor iOS") << "ks" << "kor" << true << -1 << ios + QString::number(StoreLinks::apple_ks()["kor"]);
    QTest::addRow("ks kor Android") << "ks" << "kor" << false << -1
                                    << android + QStringLiteral(QUVERA_KS_PACKAGE_PREFIX) + "kor";
    QTest::addRow("qv Thai row from the Thai edition, iOS") << "qv" << "tha" << true << 17 << ios + "900000318";
    QTest::addRow("qv Arabic row, Android") << "qv" << "tha" << false << 0
                                            << android + QStringLiteral(QUVERA_QV_PACKAGE_PREFIX) + "ara"
            + QStringLiteral(QUVERA_QV_PACKAGE_SUFFIX);
    QTest::addRow("qv no row") << "qv" << "tha" << false << -1 << QString();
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
    QCOMPARE(order, (QStringList{"ara", "eng", "cma", "hin", "fra", "ger", "ids", "ita", "jpn", "kor", "mly", "mya",
                                 "pol", "por", "rus", "srp", "spa", "tha", "tga", "ukr", "vie"}));
    QCOMPARE(rows.at(17).toMap().value("name").toString(), QStringLiteral("Thai"));
    QCOMPARE(StoreLinks::apple_dn().size(), 13);
    QCOMPARE(StoreLinks::apple_ks().size(), 17);
    QCOMPARE(StoreLinks::iconShow(0), QStringLiteral("assets/artwork/links/qv/ara72.png"));
    QVERIFY(StoreLinks::iconSource(0).isEmpty()); // not drawn yet: the placeholder shows
    writeFile(app(), QStringLiteral("assets/artwork/links/qv/ara72.png"), QByteArray("png"));
    QCOMPARE(StoreLinks::iconSource(0), QUrl::fromLocalFile(QDir(app()).filePath("assets/artwork/links/qv/ara72.png")));
}

namespace {

struct Scene {
    TestRuntime& rt;
    QTemporaryDir qmlDir;
    AirProjectPhone app{nullptr};
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;

    explicit Scene(TestRuntime& r) : rt(r)
    {
        for (const QString& name : {QStringLiteral("startScreen"), QStringLiteral("pickerQuizPhone")}) {
            QFile f(qmlDir.filePath(name + QStringLiteral(".qml")));
            if (f.open(QIODevice::WriteOnly))
                f.write(QString::fromLatin1(quizStandIn).replace("pickerQuizPhone", name).toUtf8());
            Navigator::registerScreen(name, QUrl::fromLocalFile(f.fileName()));
        }
        AirProjectPhone::setCurrent(&app);
        Navigator::instance()->setFadeFactor(0.05);
        engine = std::make_unique<QQmlApplicationEngine>();
        QQuickItem* first = loadSceneFirstView(*engine);
        window = first ? first->window() : nullptr;
        rt.scheduler.advance(5000);
        settle();
    }
    ~Scene()
    {
        engine.reset();
        Navigator::instance()->setFadeFactor(1);
        AirProjectPhone::setCurrent(nullptr);
    }
    Navigator* nav() const { return Navigator::instance(); }
    QQuickItem* live() const { return qobject_cast<QQuickItem*>(nav()->liveScreen()); }
    bool settle()
    {
        const bool done = QTest::qWaitFor([this] { return !nav()->busy(); }, 5000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return done;
    }
    bool go(const QString& screen)
    {
        const bool taken = nav()->pushView(live(), screen);
        settle();
        return taken;
    }
    static QQuickItem* findIn(QQuickItem* item, const QString& name)
    {
        if (!item)
            return nullptr;
        if (item->objectName() == name)
            return item;
        for (QQuickItem* c : item->childItems())
            if (QQuickItem* f = findIn(c, name))
                return f;
        return nullptr;
    }
    QQuickItem* find(const QString& name) const { return findIn(window->contentItem(), name); }
    void tap(QQuickItem* item)
    {
        showInFlick(item);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(item).toPoint());
        QCoreApplication::processEvents();
    }
    [[nodiscard]] bool resize(int w, int h)
    {
        window->resize(w, h);
        const bool reached = QTest::qWaitFor([&] { return window->width() == w && window->height() == h; }, 2000);
        QCoreApplication::processEvents();
        return reached;
    }
    // Scrolls the settings list so that the item lies inside the visible part.
    void showInFlick(QQuickItem* item)
    {
        QQuickItem* flick = find(QStringLiteral("settingsFlick"));
        if (!flick || !flick->isAncestorOf(item))
            return;
        window->contentItem()->polish();
        QTest::qWait(50); // layouts settle
        const qreal top = item->mapToItem(flick, QPointF(0, 0)).y();
        const qreal contentY = flick->property("contentY").toReal();
        const qreal maxY = std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
        qreal y = contentY;
        if (top < 0 || top + item->height() > flick->height())
            y = std::clamp(contentY + top - flick->height() / 3, 0.0, maxY);
        flick->setProperty("contentY", y);
        QCoreApplication::processEvents();
    }
    QObject* openCallout() const
    {
        if (QObject* c = live()->property("openCallout").value<QObject*>())
            return c;
        QQuickItem* sel = find(QStringLiteral("nativeLanguageSelectorPhone"));
        return sel ? sel->property("callout").value<QObject*>() : nullptr;
    }
    bool shoot(const QString& name)
    {
        QTest::qWait(250); // fades of popups
        const QString dir = qEnvironmentVariable("QUVERA_SHOTS_DIR", QStringLiteral("/tmp/quvera-shots"));
        QDir().mkpath(dir);
        return Screenshot::savePng(Screenshot::grab(window), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

} // namespace

void TestSettingsScreens::sceneDelayFromQuizAndBack()
{
    qInstallMessageHandler(failOnWarnings);
    {
        Scene s(*rt);
        QVERIFY(s.window);
        QVERIFY(s.go(QStringLiteral("pickerQuizPhone")));
        QPointer<QQuickItem> quiz = s.live();
        QVERIFY(s.go(QStringLiteral("settingsPhone")));
        for (const QString& w : g_warnings) fprintf(stderr, "W: %s\n", qPrintable(w));
        QCOMPARE(g_warnings, QStringList());
        QCOMPARE(s.live()->objectName(), QStringLiteral("settingsPhone"));
        QVERIFY(quiz);

        auto* delayB = s.find(QStringLiteral("delayB"));
        QVERIFY(delayB);
        s.tap(delayB);
        QObject* callout = s.live()->property("openCallout").value<QObject*>();
        QTRY_VERIFY(callout && callout->property("opened").toBool());
        // A tap in the list's margin selects no row: nothing changes, it stays open.
        auto* list = qobject_cast<QQuickItem*>(callout->property("scriptList3").value<QObject*>());
        QVERIFY(list);
        QTest::mouseClick(s.window, Qt::LeftButton, Qt::NoModifier,
                          list->mapToScene(QPointF(list->width() / 2, 2)).toPoint());
        QVERIFY(callout->property("opened").toBool());
        QCOMPARE(Settings::answerGroupDelay(), 3000.0);
        QPointer<QObject> gone = callout;
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = Scene::findIn(list, QStringLiteral("row4"))));
        s.tap(row);
        QCOMPARE(Settings::answerGroupDelay(), 5000.0);
        QCOMPARE(stored(QStringLiteral("answerGroupDelay")), QVariant(5000.0));
        QTRY_VERIFY(!gone); // closed and dropped
        QCOMPARE(delayB->property("text").toString(), QStringLiteral("5 Sec."));

        s.tap(s.find(QStringLiteral("homeButton")));
        s.settle();
        QCOMPARE(s.live(), quiz.data());
        QCOMPARE(quiz->property("activations").toInt(), 2);
        QCOMPARE(stored(QStringLiteral("answerGroupDelay")), QVariant(5000.0));
    }
    qInstallMessageHandler(nullptr);
    QCOMPARE(g_warnings, QStringList());
}

void TestSettingsScreens::sceneBackDisabledWhileReloading()
{
    loadCourse();
    qInstallMessageHandler(failOnWarnings);
    {
        Scene s(*rt);
        QVERIFY(s.go(QStringLiteral("settingsPhone")));
        auto* home = s.find(QStringLiteral("homeButton"));
        auto* home2 = s.find(QStringLiteral("homeButton2"));
        s.tap(s.find(QStringLiteral("langB")));
        QObject* callout = s.find(QStringLiteral("nativeLanguageSelectorPhone"))->property("callout").value<QObject*>();
        QTRY_VERIFY(callout && callout->property("opened").toBool());
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = Scene::findIn(qobject_cast<QQuickItem*>(callout->property("scriptList3").value<QObject*>()), QStringLiteral("row1"))));
        s.tap(row);
        QVERIFY(!home->isEnabled());
        QVERIFY(!home2->isEnabled());
        rt->scheduler.advance(500);
        QCOMPARE(Settings::nativeISO(), QStringLiteral("de"));
        rt->scheduler.advance(100);
        QVERIFY(home->isEnabled());
        QVERIFY(home2->isEnabled());
        QCOMPARE(s.live()->property("title").toString(), Settings::localisedText(115, QStringLiteral("de")));
    }
    qInstallMessageHandler(nullptr);
    QCOMPARE(g_warnings, QStringList());
}

void TestSettingsScreens::screenshots()
{
    loadCourse();
    qInstallMessageHandler(failOnWarnings);
    {
        Scene s(*rt);
        for (bool ios : {false, true}) {
            Settings::setIsIOS(ios);
            const QString look = ios ? QStringLiteral("ios") : QStringLiteral("android");
            for (const QSize size : {QSize(480, 800), QSize(800, 480)}) {
                QVERIFY(s.resize(size.width(), size.height()));
                const QString o = size.width() > size.height() ? QStringLiteral("landscape") : QStringLiteral("portrait");
                QVERIFY(s.go(QStringLiteral("settingsPhone")));
                QVERIFY(s.shoot(QStringLiteral("settings-%1-%2").arg(o, look)));
                // Each callout opened by a tap on its button, scrolled into view first.
                const auto shootCallout = [&](const QString& button, const QString& shot) {
                    QQuickItem* b = s.find(button);
                    QVERIFY2(b, qPrintable(button));
                    s.tap(b);
                    QObject* c = s.openCallout();
                    QTRY_VERIFY2(c && c->property("opened").toBool(), qPrintable(button));
                    QVERIFY(s.shoot(shot.arg(o, look)));
                    QPointer<QObject> gone = c;
                    // A press outside closes it (Escape would leave the screen).
                    QTest::mouseClick(s.window, Qt::LeftButton, Qt::NoModifier, QPoint(s.window->width() / 2, 10));
                    QTRY_VERIFY(!gone);
                    QCOMPARE(s.live()->objectName(), QStringLiteral("settingsPhone"));
                };
                shootCallout(QStringLiteral("delayB"), QStringLiteral("settings-delay-%1-%2"));
                if (QTest::currentTestFailed())
                    return;
                shootCallout(QStringLiteral("langB"), QStringLiteral("settings-lang-%1-%2"));
                if (QTest::currentTestFailed())
                    return;
                QQuickItem* more = s.find(QStringLiteral("expSettingsButton"));
                QVERIFY(more);
                s.tap(more);
                QTRY_VERIFY(s.find(QStringLiteral("orientB"))->isVisible());
                shootCallout(QStringLiteral("orientB"), QStringLiteral("settings-orient-%1-%2"));
                if (QTest::currentTestFailed())
                    return;
                QVERIFY(s.nav()->popView(s.live()));
                s.settle();
                QVERIFY(s.go(QStringLiteral("aboutPhone")));
                QVERIFY(s.shoot(QStringLiteral("about-%1-%2").arg(o, look)));
                QVERIFY(s.find(QStringLiteral("actionBar"))->isVisible());
                QVERIFY(s.nav()->popView(s.live()));
                s.settle();
            }
        }
        Settings::setIsIOS(false);
    }
    qInstallMessageHandler(nullptr);
    for (const QString& w : g_warnings) fprintf(stderr, "W: %s\n", qPrintable(w));
    QCOMPARE(g_warnings, QStringList());
}

QTEST_MAIN(TestSettingsScreens)
#include "tst_settings_screens.moc"
