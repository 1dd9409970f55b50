// Platform services: identifier facts, factory, sound paths, cluster pictures, hooks.
#include "AirGeneralImplementation.h"
#include "CourseFixture.h"
#include "GeneralFactory.h"
#include "platform/QuveraError.h"
#include "Settings.h"
#include "TestSupport.h"
#include "models/ContentLoader.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using namespace CourseFixture;

namespace {

// Builds rows numbered from 1 for one lesson and cluster, so sixItems(1, 2) runs from 1-1-2-1 to
// 1-1-2-6. The picture name is the id plus .jpg, and writePictures relies on that when it places
// the plain iOS copies.
QList<ContentItem> sixItems(int lesson, int cluster, int count = 6)
{
    QList<ContentItem> items;
    for (int n = 1; n <= count; ++n) {
        ContentItem i;
        i.id = Course::itemId(lesson, cluster, n);
        i.lesson_id = QString::number(lesson);
        i.cluster_id = QString::number(cluster);
        i.image_url = i.id + QStringLiteral(".jpg");
        items.append(i);
    }
    return items;
}

// Flattens the picture list to bytes so that QCOMPARE can show the contents. A null list gives the
// same empty result as an empty one, so tests that must tell "untouched" from "replaced" compare
// the shared pointer instead.
QByteArrayList bytesOf(const SharedList& list)
{
    QByteArrayList out;
    if (list)
        for (const QVariant& v : *list)
            out << v.toByteArray();
    return out;
}

} // namespace

class TestPlatformServices : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestRuntime> rt;
    QString app() const { return rt->dirs.applicationDir; }
    QString scratch(const QString& name) const { return QDir(rt->dirs.storageDir).filePath(name); }

    // Writes a distinct text for each picture, "ios <id>" for plain copies and "pic <id>" for
    // enciphered ones. The bytes that end up in Settings therefore show which item was loaded and
    // from which of the two folders.
    void writePictures(const QList<ContentItem>& items, bool plain)
    {
        for (const ContentItem& i : items) {
            if (plain)
                writeFile(app(), QStringLiteral("assets/pics/") + i.image_url, "ios " + i.id.toUtf8());
            else
                writeEnciphered(app(), QStringLiteral("assets/pics/d01pro/") + i.id + QStringLiteral(".qva"),
                                "pic " + i.id.toUtf8());
        }
    }

private slots:
    // Runs before each test and each data row. The Settings values are static and would otherwise
    // carry over from the row before, while the new TestRuntime supplies the directories,
    // scheduler and platform that a test reads through rt.
    void init()
    {
        rt = std::make_unique<TestRuntime>();
        Settings::setIsIOS(false);
        Settings::setSlowAudio(false);
        Settings::setLessonVersion(QStringLiteral("d01"));
        Settings::setTargetISO(QStringLiteral("tha"));
        Settings::setCurrentLesson(1);
        Settings::setPicItem(nullptr);
    }
    void cleanup() { rt.reset(); }

    // The prefix "com.quvera." takes 11 characters, so the target is the three from index 11 and
    // the version the three from index 15, after the underscore. In the first row that yields tha
    // and l65; shorter identifiers yield whatever part of each slice exists, down to nothing.
    void identifierSlices_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("version");
        QTest::addRow("full identifier") << "com.quvera.tha_l65_anything" << "tha" << "l65";
        QTest::addRow("no suffix") << "com.quvera.spa_d01_" << "spa" << "d01";
        QTest::addRow("sixteen characters") << "com.quvera.tha_l" << "tha" << "l";
        QTest::addRow("fifteen characters") << "com.quvera.tha_" << "tha" << "";
        QTest::addRow("twelve characters") << "com.quvera.t" << "t" << "";
        QTest::addRow("shorter than the prefix") << "com" << "" << "";
        QTest::addRow("empty") << "" << "" << "";
    }
    void identifierSlices()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, target);
        QFETCH(QString, version);
        rt->platform.appId = identifier;
        // These three start values match no expected result, so the checks below can pass only if
        // the calls wrote the settings themselves. The tha and d01 left by init() would hide a
        // missing write in the rows that expect those same values.
        Settings::isMobileVersion = false;
        Settings::setTargetISO(QStringLiteral("xxx"));
        Settings::setLessonVersion(QStringLiteral("yyy"));
        auto general = GeneralFactory::getGeneralInstance();
        QCOMPARE(general->getApplicationParameters(), target);
        QCOMPARE(Settings::targetISO(), target);
        QVERIFY(Settings::isMobileVersion);
        QCOMPARE(general->getApplicationParametersLessonsType(), version);
        QCOMPARE(Settings::lessonVersion(), version);
    }

    // The factory keeps no shared instance: two calls give two addresses. Once the sandbox reads
    // "remote", isAir() turns false and asking for an instance throws instead of returning null.
    void factoryMakesANewObjectEveryCall()
    {
        auto a = GeneralFactory::getGeneralInstance();
        auto b = GeneralFactory::getGeneralInstance();
        QVERIFY(a && b);
        QVERIFY(a.get() != b.get());
        QVERIFY(dynamic_cast<AirGeneralImplementation*>(a.get()));
        QVERIFY(GeneralFactory::isAir());
        rt->platform.sandbox = QStringLiteral("remote");
        QVERIFY(!GeneralFactory::isAir());
        QVERIFY_THROWS_EXCEPTION(QuveraError, GeneralFactory::getGeneralInstance());
    }

    // Only iOS uses the requested name and the speed, by adding the slow/ folder. Elsewhere the
    // answer is the one scratch file 123.mp3 in storage, whichever sound was asked for.
    void audioPath_data()
    {
        QTest::addColumn<bool>("ios");
        QTest::addColumn<bool>("slow");
        QTest::addColumn<QString>("expected"); // relative to the application dir, or the scratch file
        QTest::addRow("iOS normal") << true << false << "app:assets/tha/mp3/tha-1-2-1-2.mp3";
        QTest::addRow("iOS slow") << true << true << "app:assets/tha/mp3/slow/tha-1-2-1-2.mp3";
        QTest::addRow("elsewhere normal") << false << false << "storage:123.mp3";
        QTest::addRow("elsewhere slow") << false << true << "storage:123.mp3";
    }
    void audioPath()
    {
        QFETCH(bool, ios);
        QFETCH(bool, slow);
        QFETCH(QString, expected);
        Settings::setIsIOS(ios);
        Settings::setSlowAudio(slow);
        // The text before the first colon picks the base directory and the rest is the path below
        // it: "storage:123.mp3" splits into storage and 123.mp3. The real directories belong to
        // the runtime made for each row, so the table can't hold them.
        const QString where = expected.section(QLatin1Char(':'), 0, 0);
        const QString rel = expected.section(QLatin1Char(':'), 1);
        const QString dir = where == QLatin1String("app") ? app() : rt->dirs.storageDir;
        QCOMPARE(AirGeneralImplementation().getAudioPath(QStringLiteral("tha-1-2-1-2.mp3")), QDir(dir).filePath(rel));
        if (!ios) // the name plays no part
            QCOMPARE(AirGeneralImplementation().getAudioPath(QStringLiteral("other.mp3")), QDir(dir).filePath(rel));
    }

    // On iOS the call leaves the file alone, since sounds there play from the package. Elsewhere
    // it removes the file, and a second call throws because there is nothing left to delete, so
    // callers must expect an error when no scratch file exists.
    void deleteSoundItem()
    {
        writeFile(rt->dirs.storageDir, QStringLiteral("123.mp3"), "s");
        Settings::setIsIOS(true);
        AirGeneralImplementation().deleteSoundItem();
        QVERIFY(QFile::exists(scratch(QStringLiteral("123.mp3"))));
        Settings::setIsIOS(false);
        AirGeneralImplementation().deleteSoundItem();
        QVERIFY(!QFile::exists(scratch(QStringLiteral("123.mp3"))));
        QVERIFY_THROWS_EXCEPTION(QuveraError, AirGeneralImplementation().deleteSoundItem());
    }

    void sixPackDecipheresTheClusterWithFallback()
    {
        const auto items = sixItems(1, 1);
        writePictures(items, false);
        writeEnciphered(app(), QStringLiteral("assets/pics/d01pro/missing.qva"), "fallback picture");
        // Removing the third picture makes missing.qva stand in at that position only. The list
        // keeps its six entries and their order, so a picture still matches its row.
        QFile::remove(QDir(app()).filePath(QStringLiteral("assets/pics/d01pro/1-1-1-3.qva")));
        ContentLoader::setItems(items);
        AirGeneralImplementation().loadSixPack();
        // The extra parentheses around the expected list keep its commas from being taken as macro
        // argument separators.
        QCOMPARE(bytesOf(Settings::picItem()),
                 (QByteArrayList{"pic 1-1-1-1", "pic 1-1-1-2", "fallback picture", "pic 1-1-1-4", "pic 1-1-1-5",
                                 "pic 1-1-1-6"}));
    }

    // With neither the fourth picture nor missing.qva present, loadSixPack() throws after three
    // pictures could be read. Settings must still hold the very same list object, so no partial
    // set is ever published.
    void sixPackWithoutFallbackKeepsThePictures()
    {
        const auto items = sixItems(1, 1);
        writePictures(items, false);
        QFile::remove(QDir(app()).filePath(QStringLiteral("assets/pics/d01pro/1-1-1-4.qva")));
        auto before = std::make_shared<QVariantList>(QVariantList{QByteArray("earlier")});
        Settings::setPicItem(before);
        ContentLoader::setItems(items);
        QVERIFY_THROWS_EXCEPTION(QuveraError, AirGeneralImplementation().loadSixPack());
        QCOMPARE(Settings::picItem(), before);
        // Changing the cluster still selects it; only the pictures stay behind.
        ContentLoader::setItems(items + sixItems(1, 2));
        // A filter change loads pictures as well, but here the failure must not reach the caller,
        // unlike the direct loadSixPack() call above.
        ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("2"));
        QCOMPARE(ContentLoader::itemListA()->length(), 6);
        QCOMPARE(ContentLoader::itemListA()->at(0)->id, QStringLiteral("1-1-2-1"));
        QCOMPARE(Settings::picItem(), before);
    }

    void iosChainSetsThePicturesAfterTheSixthLoad()
    {
        Settings::setIsIOS(true);
        const auto items = sixItems(1, 1) + sixItems(1, 2);
        writePictures(items, true);
        ContentLoader::setItems(items);
        auto before = std::make_shared<QVariantList>();
        Settings::setPicItem(before);
        // Created after setPicItem(before), so the spy counts only changes made by the chain.
        QSignalSpy changes(Settings::instance(), &Settings::picItemChanged);
        {
            AirGeneralImplementation general;
            general.loadSixPack();
        } // the chain outlives the object that started it
        // Each runNext() runs one scheduled load. The first five leave the old list in place, and
        // the sixth publishes all pictures in a single change.
        for (int loaded = 0; loaded < 5; ++loaded) {
            QVERIFY(rt->scheduler.runNext());
            QCOMPARE(Settings::picItem(), before);
        }
        QVERIFY(rt->scheduler.runNext());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(bytesOf(Settings::picItem()),
                 (QByteArrayList{"ios 1-1-1-1", "ios 1-1-1-2", "ios 1-1-1-3", "ios 1-1-1-4", "ios 1-1-1-5",
                                 "ios 1-1-1-6"}));
        QCOMPARE(rt->scheduler.pendingCount(), 0);
    }

    // The chain publishes only after six loads. With four rows it runs out at the fifth, and with
    // index 2 missing it stops at picture 1-1-1-3; either way the old list stays and no task
    // remains scheduled.
    void iosChainThatCannotFinishChangesNothing_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("missingPicture"); // -1 for none
        QTest::addRow("no rows") << 0 << -1;
        QTest::addRow("four rows") << 4 << -1;
        QTest::addRow("third picture missing") << 6 << 2;
    }
    void iosChainThatCannotFinishChangesNothing()
    {
        QFETCH(int, rows);
        QFETCH(int, missingPicture);
        Settings::setIsIOS(true);
        const auto items = sixItems(1, 1, rows);
        writePictures(items, true);
        if (missingPicture >= 0)
            QFile::remove(QDir(app()).filePath(QStringLiteral("assets/pics/") + items.at(missingPicture).image_url));
        ContentLoader::setItems(items);
        auto before = std::make_shared<QVariantList>();
        Settings::setPicItem(before);
        AirGeneralImplementation().loadSixPack();
        rt->scheduler.advance(1000);
        QCOMPARE(Settings::picItem(), before);
        QCOMPARE(rt->scheduler.pendingCount(), 0);
    }

    // Starting a new chain doesn't cancel one already under way. Here the first chain has loaded
    // 1-1-1-1 when the filter moves to cluster 2, so its later rows come from there, and its
    // result is then replaced by that of the second chain.
    void iosChainsOverlapAndTheLastToFinishDecides()
    {
        Settings::setIsIOS(true);
        const auto items = sixItems(1, 1) + sixItems(1, 2);
        writePictures(items, true);
        ContentLoader::setItems(items);
        AirGeneralImplementation().loadSixPack(); // cluster 1
        QVERIFY(rt->scheduler.runNext());         // its first picture
        ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("2"));
        rt->scheduler.advance(1000);
        // The first chain reads each row from the list as filtered at that
        // moment and ends first with a mix; the cluster-2 chain ends last and decides.
        QCOMPARE(bytesOf(Settings::picItem()),
                 (QByteArrayList{"ios 1-1-2-1", "ios 1-1-2-2", "ios 1-1-2-3", "ios 1-1-2-4", "ios 1-1-2-5",
                                 "ios 1-1-2-6"}));
    }

    // These calls must stay without visible effect: no property change, no scheduled task and no
    // file in storage. The last check works because init() gives each test a fresh storage
    // directory.
    void hooksChangeNothing()
    {
        QSignalSpy changes(Settings::instance(), &Settings::propertyChange);
        AirGeneralImplementation general;
        QObject view;
        general.loadSixPackSlideShow();
        general.sendTracker(QStringLiteral("/app/toggle_slowaudio"));
        general.addTitle(&view, QStringLiteral("title"));
        general.addActionbar(&view, true, true, false, false, false, false);
        general.addButton(&view, QStringLiteral("label"));
        general.addTrainingButton(&view, QStringLiteral("label"));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(rt->scheduler.pendingCount(), 0);
        QVERIFY(QDir(rt->dirs.storageDir).isEmpty());
    }

    void exitGoesThroughThePlatform()
    {
        // The fake platform only counts the request, so the test process survives the exit call.
        AirGeneralImplementation().exitAirApplication();
        QCOMPARE(rt->platform.exitCalls, 1);
    }
};

// Runs on a core application object without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestPlatformServices)
#include "tst_platform_services.moc"
