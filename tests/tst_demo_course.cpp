/*
 * Loads the packed demo course through the application's own services and loader, and compares the
 * result with the plain XML source, which a small separate reader turns into records. Before each
 * test the runtime is rebuilt and pointed at the build tree's course directory. A shared helper
 * then sets the native language, loads the parameters and the content, and leaves the results in
 * the static Settings and ContentLoader, where the tests read them. One test compares the texts in
 * English and German, the other looks at the bytes of deciphered pictures and sounds.
 */
#include "AirGeneralImplementation.h"
#include "GeneralFactory.h"
#include "Settings.h"
#include "TestSupport.h"
#include "models/ContentLoader.h"
#include "platform/AssetCipher.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The items of the plain source, read independently of the application's parser.
struct SourceItem {
    QString id, lesson, cluster, thai, phonetic, english, german;
};

// The nesting depth tells the parts apart: the root is 1, a row 2 and a field 3. A file that can't
// be opened gives an empty list, which the caller notices by its count.
QList<SourceItem> readSourceItems(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&f);
    QList<SourceItem> items;
    SourceItem current;
    QString field;
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            // Clearing the record at each row start keeps a field missing from one row from
            // inheriting the previous row's text.
            if (depth == 2)
                current = {};
            else if (depth == 3)
                field = xml.name().toString();
        } else if (xml.isCharacters() && depth == 3) {
            // The reader may hand over one text in several pieces, so the pieces are appended.
            // Line breaks between fields arrive at depth 2 and never get here.
            const QString t = xml.text().toString();
            if (field == QLatin1String("id")) current.id += t;
            else if (field == QLatin1String("l")) current.lesson += t;
            else if (field == QLatin1String("c")) current.cluster += t;
            else if (field == QLatin1String("tha")) current.thai += t;
            else if (field == QLatin1String("tha1")) current.phonetic += t;
            else if (field == QLatin1String("eng")) current.english += t;
            else if (field == QLatin1String("ger")) current.german += t;
        } else if (xml.isEndElement()) {
            // The depth is tested before it is lowered, so a row's end tag still sees 2.
            if (depth == 2)
                items.append(current);
            --depth;
        }
    }
    return items;
}

} // namespace

// The packed demo course in the build tree, read back through the real pipeline.
class TestDemoCourse : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void pipelineReadsThePackedCourse();
    void clusterPicturesAndSoundsDecipher();

private:
    void loadIn(const QString& native);
    std::unique_ptr<TestRuntime> rt;
    QString courseDir;
};

// Qt Test calls this before each test function and skips the function if it fails. Settings is
// static and outlives a test, so the values the tests rely on are set again here.
void TestDemoCourse::init()
{
    // The old runtime must go first. With a plain assignment the new one would be built before the
    // old destructor ran, and that destructor would clear what the new one had just set up.
    rt.reset(); // its destructor clears the seams
    rt = std::make_unique<TestRuntime>();
    courseDir = QDir(buildDir()).filePath(QStringLiteral("course"));
    if (!QFile::exists(QDir(courseDir).filePath(QStringLiteral("assets/content/qv_content.qva"))))
        QFAIL("the packed demo course is missing from the build tree");
    // Only the application directory changes. The storage directory stays the runtime's own, which
    // the leftover check in pipelineReadsThePackedCourse relies on.
    Directories d = rt->dirs;
    d.applicationDir = courseDir;
    Runtime::setDirectories(d);
    rt->platform.appId = QStringLiteral("com.quvera.tha_d01_demo");
    Settings::isAirApplication = true;
    Settings::setIsIOS(false);
    Settings::setCurrentLesson(1);
}

// The language is set before anything is loaded. The loader is local, but its lists are reached
// through static functions, so callers can read them after it is gone.
void TestDemoCourse::loadIn(const QString& native)
{
    Settings::setNativeISO(native);
    auto services = GeneralFactory::getGeneralInstance();
    services->getApplicationParameters();
    services->getApplicationParametersLessonsType();
    ContentLoader loader;
    QStringList events;
    // Connected before loadAll so that events sent during the call are recorded too.
    connect(&loader, &EventDispatcher::namedEvent, this, [&](const QString& e) { events << e; });
    loader.loadAll();
    // The scheduler is moved on by hand, so that work put off until later runs before the events
    // are checked, without real waiting.
    rt->scheduler.advance(1000);
    QVERIFY2(events.contains(QStringLiteral("contentXMLandFontXMLloaded")), qPrintable(events.join(',')));
}

void TestDemoCourse::pipelineReadsThePackedCourse()
{
    const QList<SourceItem> source = readSourceItems(sourceDir() + QStringLiteral("/course/demo/qv_content.xml"));
    QCOMPARE(source.size(), 72);

    // The second pass loads again in the same runtime, so the counts below also show that a new
    // load replaces the lists and does not add to them.
    for (const QString& native : {QStringLiteral("en"), QStringLiteral("de")}) {
        loadIn(native);
        QCOMPARE(Settings::targetISO(), QStringLiteral("tha"));
        QCOMPARE(Settings::lessonVersion(), QStringLiteral("d01"));
        QCOMPARE(Settings::languageName(), QStringLiteral("Thai"));
        QVERIFY(Settings::havePhonetics());
        QVERIFY(Settings::haveGrammar());
        QVERIFY(ContentLoader::languagesListA());
        QCOMPARE(ContentLoader::languagesListA()->size(), 22);
        QCOMPARE(ContentLoader::lessonListA()->size(), 4);
        QCOMPARE(ContentLoader::grammarContentA()->size(), 4);
        QVERIFY(!ContentLoader::grammarContentA()->at(0).htmlIn(native).isEmpty());

        // records() holds the whole course, 72 items, while length() and at() further down see
        // only the current selection of 6.
        const auto records = ContentLoader::itemListA()->records();
        QCOMPARE(records->size(), source.size());
        for (int i = 0; i < source.size(); ++i) {
            const ContentItem& item = records->at(i);
            const SourceItem& s = source.at(i);
            QCOMPARE(item.id, s.id);
            QCOMPARE(item.lesson_id, s.lesson);
            QCOMPARE(item.cluster_id, s.cluster);
            QCOMPARE(item.audio_url, QStringLiteral("tha-") + s.id + QStringLiteral(".mp3"));
            QCOMPARE(item.nativeCode, native);
            const QString translation = native == QLatin1String("en") ? s.english : s.german;
            // Texts with an @ hold placeholders that are filled in on loading, so they can't equal
            // the source. For them it is enough that no @ is left in the target text.
            if (!s.thai.contains(QLatin1Char('@'))) {
                QCOMPARE(item.text_target_0, s.thai);
                QCOMPARE(item.text_target_1, s.phonetic);
                QCOMPARE(item.text_native, translation);
            } else {
                QVERIFY2(!item.text_target_0.contains(QLatin1Char('@')), qPrintable(item.text_target_0));
            }
        }
        // Cluster 1 of lesson 1 is selected, six items in file order.
        QCOMPARE(ContentLoader::itemListA()->length(), 6);
        QCOMPARE(ContentLoader::itemListA()->at(0)->id, source.at(0).id);
        // List controls find the translation under its record name too.
        const ItemCollectionPtr model = ContentLoader::itemListA();
        // roleNames() maps numbers to names, so this looks up backwards: for "en" it seeks
        // "text_en" and gets -1 if there is no such role.
        const int role = model->roleNames().key(QByteArrayLiteral("text_") + native.toUtf8(), -1);
        QVERIFY(role >= 0);
        QCOMPARE(model->data(model->index(0), role).toString(), model->at(0)->text_native);
        // Nothing deciphered stays behind.
        QCOMPARE(QDir(rt->dirs.storageDir).entryList(QDir::Files), QStringList());
    }
}

void TestDemoCourse::clusterPicturesAndSoundsDecipher()
{
    loadIn(QStringLiteral("en"));
    ContentLoader::setFilterCondition(QStringLiteral("2"), QStringLiteral("3"));
    const SharedList pictures = Settings::picItem();
    QVERIFY(pictures);
    QCOMPARE(pictures->size(), 6);
    for (const QVariant& p : *pictures)
        QVERIFY(p.toByteArray().startsWith("\xFF\xD8\xFF")); // JPEG

    auto services = GeneralFactory::getGeneralInstance();
    // Each speed has its own folder, chosen here to agree with the setting.
    for (bool slow : {false, true}) {
        Settings::setSlowAudio(slow);
        const ContentItem* item = ContentLoader::itemListA()->at(0);
        QVERIFY(item);
        const QString folder = slow ? QStringLiteral("qvasl/") : QStringLiteral("qvanm/");
        services->decrSoundAsset(QStringLiteral("assets/tha/d01pro/") + folder + item->audio_url);
        QFile sound(services->getAudioPath(item->audio_url));
        QVERIFY(sound.open(QIODevice::ReadOnly));
        const QByteArray head = sound.read(3);
        // An MP3 begins either with an ID3 tag or with a frame whose first 11 bits are set: 0xFF,
        // then a byte whose top three bits are ones. For example, 0xFB & 0xE0 is 0xE0.
        QVERIFY(head == "ID3" || (uchar(head.at(0)) == 0xFF && (uchar(head.at(1)) & 0xE0) == 0xE0));
        // Closed before the deletion, because some systems refuse to remove an open file.
        sound.close();
        services->deleteSoundItem();
        QVERIFY(!sound.exists());
    }
    // init() does not reset this static setting, so it is put back here for whatever test follows.
    Settings::setSlowAudio(false);
}

QTEST_GUILESS_MAIN(TestDemoCourse)
#include "tst_demo_course.moc"
