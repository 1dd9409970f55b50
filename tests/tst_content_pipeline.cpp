// The content chain: languages, lesson list, items, grammar notes.
#include "AirGeneralImplementation.h"
#include "CourseFixture.h"
#include "GeneralFactory.h"
#include "Settings.h"
#include "TestSupport.h"
#include "models/ContentLoader.h"
#include "platform/Contain.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QPointer>
#include <QtTest>
#include <QMutex>
#include <QThread>

using namespace CourseFixture;

// Drives ContentLoader's chain of four steps (languages, lessons, items, grammar notes) against
// course files written to a test directory, and checks the lists, settings, events and leftover
// files that result. Each test writes a Course, starts a loader, lets a scheduler deliver the
// completions and then reads ContentLoader's static lists. Those lists outlive a test, so init()
// clears three of them, while the item list carries over and is compared by pointer. Most tests
// step a virtual scheduler by hand; two install a QtScheduler and wait on the real event loop, and
// one holds background work back until it chooses to run it.
class TestContentPipeline : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestRuntime> rt;
    // The course as data, reset to its defaults by init(). A test changes fields such as target,
    // lessons or grammarLanguages first and then calls write(), because the files are made from
    // the values held at that moment.
    Course course;

    QString app() const { return rt->dirs.applicationDir; }
    // Names of the plain files in the storage directory, hidden ones included, so a scratch file
    // with a leading dot would show up too. Many tests expect this list to be empty once a chain
    // has ended.
    QStringList storageFiles() const { return QDir(rt->dirs.storageDir).entryList(QDir::Files | QDir::Hidden); }

    // Runs one chain to its end and returns its events.
    QStringList runChain(ContentLoader& loader, void (ContentLoader::*start)() = &ContentLoader::loadAll)
    {
        QStringList events;
        // The lambda writes into the local events list, so this connection must not outlive the
        // call. The handle is kept for the disconnect below, which lets one loader be passed to
        // runChain several times without stacking up listeners.
        auto c = connect(&loader, &EventDispatcher::namedEvent, this, [&](const QString& e) { events << e; });
        (loader.*start)();
        // Completions never arrive within the call that starts a step.
        if (!events.isEmpty())
            qWarning() << "events inside the starting call" << events;
        rt->scheduler.advance(1000);
        disconnect(c);
        return events;
    }

    // Replaces just the item file of a course that is already on disk. Call it after
    // course.write(), as the tests here do, so that the changed rows are the ones the loader
    // finds.
    void writeItems(const QList<Row>& items)
    {
        writeContent(app(), QStringLiteral("qv_content"), toXml(QStringLiteral("items"), items));
    }

    static QList<LanguageRecord> someLanguages() { return {LanguageRecord{}}; }

private slots:
    // QtTest runs this once, before the first init(), so rt is still null here and nothing may use
    // it. It is the one place where the item lists can be seen absent, because later tests leave
    // them filled.
    void initTestCase()
    {
        // Before any chain has run every list is absent.
        QVERIFY(!ContentLoader::languagesListA());
        QVERIFY(!ContentLoader::lessonListA());
        QVERIFY(!ContentLoader::itemListA() && !ContentLoader::itemListB() && !ContentLoader::itemListC());
        QVERIFY(!ContentLoader::grammarContentA());
        // and setFilterCondition finds nothing to select
        ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("1"));
        QVERIFY(!ContentLoader::itemListA());
    }

    // Runs before each test function and each data row. The settings are static and the loader
    // overwrites several of them, so they are put back to a known start: the tha build, native
    // language en, lesson 1, version d01.
    void init()
    {
        rt = std::make_unique<TestRuntime>();
        course = Course();
        Settings::setIsIOS(false);
        Settings::isAirApplication = true;
        Settings::setNativeISO(QStringLiteral("en"));
        Settings::setCurrentLesson(1);
        Settings::setLessonVersion(QStringLiteral("d01"));
        Settings::setHavePhonetics(true);
        rt->platform.appId = QStringLiteral("com.quvera.tha_d01_test");
        // The three setters take null to mean absent. The item lists are not cleared, so a test
        // that expects no new items saves the pointer from itemListA() first and compares it
        // afterwards.
        ContentLoader::setLanguagesListA(nullptr);
        ContentLoader::setLessonListA(nullptr);
        ContentLoader::setGrammarContentA(nullptr);
    }
    // Ends the runtime before the next init() builds another. Without this, make_unique would
    // construct the new TestRuntime while the old one still existed, since the assignment destroys
    // the old one last.
    void cleanup() { rt.reset(); }

    // The complete run with grammar notes present. It fixes three things together: the order of
    // the events, the order in which the static lists are replaced, and the contents of each list.
    void fullChainInOrder()
    {
        course.write(app());
        QStringList replaced;
        auto c = connect(ContentLoader::staticEventDispatcher(), &ContentLists::propertyChange, this,
                         [&](const QString& name) { replaced << name; });
        ContentLoader loader;
        QCOMPARE(runChain(loader), (QStringList{"lessonContentLoaded", "imagesloaded", "contentXMLandFontXMLloaded",
                                                "openFirstUserPopUp"}));
        disconnect(c);
        // One notification per list, in step order. The item step replaces three lists at once, so
        // itemListA, itemListB and itemListC come together between the lessons and the grammar.
        QCOMPARE(replaced, (QStringList{"languagesListA", "lessonListA", "itemListA", "itemListB", "itemListC",
                                        "grammarContentA"}));
        QCOMPARE(ContentLoader::languagesListA()->size(), 22);
        QCOMPARE(ContentLoader::lessonListA()->size(), 3);
        QCOMPARE(ContentLoader::lessonListA()->at(1).lesson_sorting, QVariant(2));
        QCOMPARE(ContentLoader::lessonListA()->at(1).nameIn(QStringLiteral("de")), QStringLiteral("Lesson 2 de"));
        // records() covers the whole course whatever the filter shows: 3 lessons of 3 clusters
        // with 6 items each give 54. The length() checked further down counts the filtered view,
        // which is 6.
        QCOMPARE(ContentLoader::itemListA()->records()->size(), 54);
        QCOMPARE(ContentLoader::grammarContentA()->size(), 3);
        QCOMPARE(ContentLoader::grammarContentA()->at(2).htmlIn(QStringLiteral("en")),
                 QStringLiteral("<h1>Lesson 3 en</h1><p>notes</p>"));
        // What the languages row sets.
        QCOMPARE(Settings::targetISO(), QStringLiteral("tha"));
        QVERIFY(Settings::isMobileVersion);
        QCOMPARE(Settings::languageName(), QStringLiteral("Language tha"));
        QVERIFY(Settings::havePhonetics());
        QVERIFY(Settings::haveGrammar());
        QCOMPARE(Settings::script_example(), QStringLiteral("script tha"));
        QCOMPARE(Settings::phonetic_example(), QStringLiteral("phonetic tha"));
        QCOMPARE(Settings::audio_example(), QStringLiteral("tha-1-1-1-1.mp3"));
        QCOMPARE(Settings::firstLessonNr(), 1.0);
        // The items: cluster 1 of the current lesson, with their pictures.
        const ContentItem* first = ContentLoader::itemListA()->at(0);
        QVERIFY(first);
        // The parts of an id after the first are lesson, cluster and position within the cluster,
        // the position counted from 1. So 1-1-1-6 is the sixth item of cluster 1 in lesson 1,
        // found at index 5.
        QCOMPARE(first->id, QStringLiteral("1-1-1-1"));
        QCOMPARE(first->text_target_0, QStringLiteral("script 1-1-1-1"));
        QCOMPARE(first->text_target_1, QStringLiteral("phonetic 1-1-1-1"));
        QCOMPARE(first->field(QStringLiteral("text_en")), QStringLiteral("eng 1-1-1-1"));
        QCOMPARE(first->image_url, QStringLiteral("1-1-1-1.jpg"));
        QCOMPARE(first->audio_url, QStringLiteral("tha-1-1-1-1.mp3"));
        QCOMPARE(ContentLoader::itemListA()->length(), 6);
        QCOMPARE(Settings::picItem()->size(), 6);
        QCOMPARE(Settings::picItem()->at(5).toByteArray(), QByteArray("picture 1-1-1-6"));
        // and nothing is left in private storage
        QCOMPARE(storageFiles(), QStringList());
    }

    // The notes exist in de but the native language is en, so there is no grammar step to wait
    // for. The two closing events are then sent from within the item step, ahead of its own
    // lessonContentLoaded, and imagesloaded does not occur.
    void withoutGrammarTheChainEndsInsideTheItemStep()
    {
        course.grammarLanguages = {QStringLiteral("de")};
        course.write(app());
        // An empty list that is not null. Comparing the pointer afterwards shows that the grammar
        // list was left alone, which a check on its size could not tell from a reload that gave no
        // records.
        const GrammarList earlier = std::make_shared<const QList<GrammarRecord>>();
        ContentLoader::setGrammarContentA(earlier);
        ContentLoader loader;
        QCOMPARE(runChain(loader), (QStringList{"contentXMLandFontXMLloaded", "openFirstUserPopUp", "lessonContentLoaded"}));
        QVERIFY(!Settings::haveGrammar());
        QCOMPARE(ContentLoader::grammarContentA(), earlier);
    }

    // With isAirApplication false the languages and lessons still load, but the item step does not
    // follow. No event is expected at all, because the first one of the chain comes from the item
    // step.
    void outsideTheApplicationRuntimeTheChainEndsAtTheLessons()
    {
        course.write(app());
        Settings::isAirApplication = false;
        const ItemCollectionPtr items = ContentLoader::itemListA();
        ContentLoader loader;
        QCOMPARE(runChain(loader), QStringList());
        QVERIFY(ContentLoader::lessonListA());
        QCOMPARE(ContentLoader::itemListA(), items);
        QCOMPARE(storageFiles(), QStringList());
    }

    // Each row names one item and the translation, picture and sound expected for it. The picture
    // rules build on each other: a per-language picture wins over the w mark, and the mark counts
    // just for targets whose pictures have variants.
    void itemRecords_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("native");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("w");          // "<none>": no w child
        QTest::addColumn<QString>("nativeField"); // expected translation
        QTest::addColumn<QString>("picture");
        // spa is a target whose pictures have variants, tha one without.
        QTest::addRow("spa, marked w") << "spa" << "en" << "1-1-1-1" << "1" << "eng 1-1-1-1" << "w1-1-1-1.jpg";
        QTest::addRow("spa, unmarked") << "spa" << "en" << "1-1-1-2" << "<none>" << "eng 1-1-1-2" << "1-1-1-2.jpg";
        // The mark must be exactly the text 1. The value true leaves the plain picture name, the
        // same as having no w child.
        QTest::addRow("spa, w other than 1") << "spa" << "en" << "1-1-1-3" << "true" << "eng 1-1-1-3" << "1-1-1-3.jpg";
        // Marked with w and still no w prefix: for this id the target code is put in front
        // instead, giving spa-1-2-2-4.jpg.
        QTest::addRow("spa, per-language picture")
            << "spa" << "en" << "1-2-2-4" << "1" << "eng 1-2-2-4" << "spa-1-2-2-4.jpg";
        // The same mark that gives w1-1-1-1.jpg for spa leaves the name unchanged for tha.
        QTest::addRow("tha, marked w") << "tha" << "de" << "1-1-1-1" << "1" << "ger 1-1-1-1" << "1-1-1-1.jpg";
        QTest::addRow("tha, per-language picture")
            << "tha" << "jp" << "1-4-2-5" << "<none>" << "jpn 1-4-2-5" << "tha-1-4-2-5.jpg";
        QTest::addRow("English course read in English") << "eng" << "en" << "1-1-1-4" << "<none>"
                                                        << "script 1-1-1-4" << "1-1-1-4.jpg";
    }
    // Sets up the target through the app id, loads the course, then moves the filter to the lesson
    // and cluster named in the id. For 1-4-2-5 that is lesson 4, cluster 2 and index 4 in the
    // view.
    void itemRecords()
    {
        QFETCH(QString, target);
        QFETCH(QString, native);
        QFETCH(QString, id);
        QFETCH(QString, w);
        QFETCH(QString, nativeField);
        QFETCH(QString, picture);
        course.target = target;
        // Four lessons are needed because one of the ids lies in lesson 4.
        course.lessons = 4;
        course.write(app());
        const QStringList parts = id.split(QLatin1Char('-'));
        QList<Row> items = course.items();
        for (Row& r : items) {
            if (r.value(QStringLiteral("id")) == id && w != QLatin1String("<none>"))
                r.set(QStringLiteral("w"), w);
            // With eng as the target, the one eng column supplies both the script and the English
            // translation. Giving each row a known script text there makes the expected
            // translation for that case the same text.
            if (target == QLatin1String("eng"))
                r.set(QStringLiteral("eng"), QStringLiteral("script ") + r.value(QStringLiteral("id")));
        }
        writeItems(items);
        rt->platform.appId = QStringLiteral("com.quvera.") + target + QStringLiteral("_d01_test");
        Settings::setNativeISO(native);
        Settings::setCurrentLesson(parts.at(1).toInt());
        ContentLoader loader;
        runChain(loader);
        ContentLoader::setFilterCondition(parts.at(1), parts.at(2));
        const ContentItem* item = ContentLoader::itemListA()->at(parts.at(3).toInt() - 1);
        QVERIFY(item);
        QCOMPARE(item->id, id);
        QCOMPARE(item->field(QStringLiteral("text_") + native), nativeField);
        QCOMPARE(item->image_url, picture);
        // The sound name follows a single rule, target code and id, with none of the exceptions
        // that pictures have: tha-1-4-2-5.mp3 for the item whose picture is tha-1-4-2-5.jpg, and
        // spa-1-1-1-1.mp3 for the one whose picture is w1-1-1-1.jpg.
        QCOMPARE(item->audio_url, target + QLatin1Char('-') + id + QStringLiteral(".mp3"));
    }

    // Placeholders are replaced depending on the item's id: @LANGUAGE@ for one group of ids,
    // @COUNTRY@ for another. Each of the three text columns takes its name from a different table,
    // so one source text gives three expected results.
    void placeholders_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("phonetics");
        QTest::addColumn<QString>("text");   // put in all three columns
        QTest::addColumn<QString>("script"); // expected standard script
        QTest::addColumn<QString>("phonetic");
        QTest::addColumn<QString>("translation");
        // The expected names are read from the same tables in Settings, so rewording a name there
        // does not break these rows. The native names are looked up by native language first and
        // then by target.
        const QString lt = Settings::LANGUAGETARGET().value(QStringLiteral("tha"));
        const QString lp = Settings::LANGUAGETARPHONETICS().value(QStringLiteral("tha"));
        const QString ln = Settings::LANGUAGENAMESNATIVE().value(QStringLiteral("en")).value(QStringLiteral("tha"));
        const QString ct = Settings::COUNTRYTARGET().value(QStringLiteral("tha"));
        const QString cp = Settings::COUNTRYTARPHONETICS().value(QStringLiteral("tha"));
        const QString cn = Settings::COUNTRYNAMESNATIVE().value(QStringLiteral("en")).value(QStringLiteral("tha"));
        // An empty name would make a row expect the placeholder to vanish, which says nothing
        // about the lookup, so the rows are not built unless all six names are present.
        QVERIFY(!lt.isEmpty() && !lp.isEmpty() && !ln.isEmpty() && !ct.isEmpty() && !cp.isEmpty() && !cn.isEmpty());
        QTest::addRow("language group") << "1-2-1-2" << true << "x @LANGUAGE@" << "x " + lt << "x " + lp << "x " + ln;
        QTest::addRow("country group") << "1-4-1-1" << true << "@COUNTRY@!" << ct + "!" << cp + "!" << cn + "!";
        QTest::addRow("twice replaced twice")
            << "1-2-3-3" << true << "@LANGUAGE@/@LANGUAGE@" << lt + "/" + lt << lp + "/" + lp << ln + "/" + ln;
        // Item 1-2-2-3 belongs to the language group, so @LANGUAGE@ is replaced while @COUNTRY@ in
        // the same text is kept as written, in all three columns.
        QTest::addRow("other placeholder stays")
            << "1-2-2-3" << true << "@COUNTRY@ @LANGUAGE@" << "@COUNTRY@ " + lt << "@COUNTRY@ " + lp << "@COUNTRY@ " + ln;
        // havePhonetics governs the phonetic column alone: the script and the translation still
        // get their country names, while the phonetic text keeps @COUNTRY@.
        QTest::addRow("without phonetics the phonetic text keeps it")
            << "1-4-1-4" << false << "@COUNTRY@" << ct << "@COUNTRY@" << cn;
        // The groups are lists of single ids, not whole clusters: 1-4-1-1 and 1-4-1-4 are
        // replaced, while 1-4-1-2 from the same cluster is not.
        QTest::addRow("id outside the groups") << "1-4-1-2" << true << "@COUNTRY@" << "@COUNTRY@" << "@COUNTRY@"
                                               << "@COUNTRY@";
    }
    void placeholders()
    {
        QFETCH(QString, id);
        QFETCH(bool, phonetics);
        QFETCH(QString, text);
        QFETCH(QString, script);
        QFETCH(QString, phonetic);
        QFETCH(QString, translation);
        course.lessons = 4;
        course.write(app());
        QList<Row> items = course.items();
        for (Row& r : items)
            if (r.value(QStringLiteral("id")) == id) {
                r.set(QStringLiteral("tha"), text);
                r.set(QStringLiteral("tha1"), text);
                r.set(QStringLiteral("eng"), text);
            }
        writeItems(items);
        ContentLoader loader;
        loader.loadAll();
        rt->scheduler.runNext(); // languages: sets havePhonetics from the file
        // The override has to fall between the two steps. Set before loadAll(), it would be
        // overwritten by the languages row; set after advance(), it would come too late, as the
        // item records would already be built.
        Settings::setHavePhonetics(phonetics);
        rt->scheduler.advance(1000);
        const QStringList parts = id.split(QLatin1Char('-'));
        ContentLoader::setFilterCondition(parts.at(1), parts.at(2));
        const ContentItem* item = ContentLoader::itemListA()->at(parts.at(3).toInt() - 1);
        QVERIFY(item && item->id == id);
        QCOMPARE(item->text_target_0, script);
        QCOMPARE(item->text_target_1, phonetic);
        QCOMPARE(item->text_native, translation);
    }

    // When the tables have no name for the target, the placeholder stays in the text and is not
    // replaced by an empty string. Item 1-4-1-1 is in the country group, so it is the missing name
    // and not the id that keeps @COUNTRY@.
    void placeholderWithoutANameStays()
    {
        // esp has no name in the tables.
        course.target = QStringLiteral("esp");
        course.lessons = 4;
        course.write(app());
        QList<Row> items = course.items();
        for (Row& r : items)
            if (r.value(QStringLiteral("id")) == QLatin1String("1-4-1-1"))
                for (const QString& col : {QStringLiteral("esp"), QStringLiteral("eng")})
                    r.set(col, QStringLiteral("@COUNTRY@"));
        writeItems(items);
        rt->platform.appId = QStringLiteral("com.quvera.esp_d01_test");
        ContentLoader loader;
        runChain(loader);
        ContentLoader::setFilterCondition(QStringLiteral("4"), QStringLiteral("1"));
        QCOMPARE(ContentLoader::itemListA()->at(0)->text_target_0, QStringLiteral("@COUNTRY@"));
        QCOMPARE(ContentLoader::itemListA()->at(0)->text_native, QStringLiteral("@COUNTRY@"));
    }

    // Missing children are not an error: the field becomes an empty string and the row still
    // counts as a record. Row 0 lacks two columns and keeps its script, while row 1 lacks
    // everything and still holds its place in the 54.
    void missingChildrenGiveEmptyTexts()
    {
        course.write(app());
        QList<Row> items = course.items();
        items[0].remove(QStringLiteral("eng"));
        items[0].remove(QStringLiteral("tha1"));
        items[1].fields.clear(); // a row with no children at all
        writeItems(items);
        ContentLoader loader;
        runChain(loader);
        const auto records = ContentLoader::itemListA()->records();
        QCOMPARE(records->size(), 54);
        QCOMPARE(records->at(0).text_native, QString());
        QCOMPARE(records->at(0).text_target_1, QString());
        QCOMPARE(records->at(0).text_target_0, QStringLiteral("script 1-1-1-1"));
        QCOMPARE(records->at(1).id, QString());
        // Built from the parts as usual, with the empty id between the hyphen and the extension.
        QCOMPARE(records->at(1).audio_url, QStringLiteral("tha-.mp3"));
        // The empty row belongs to no lesson, so cluster 1 of lesson 1 has five.
        QCOMPARE(ContentLoader::itemListA()->length(), 5);
    }

    // The lesson in an item row is matched as text, so 03 and 3 are different lessons. The rows of
    // lesson 3 are rewritten to 03; asking for 3 then finds none of them and asking for 03 finds
    // the 6 of its first cluster. Normalising either side to a number would change this.
    void lessonsCompareAsTexts()
    {
        course.write(app());
        QList<Row> items = course.items();
        for (Row& r : items)
            if (r.value(QStringLiteral("l")) == QLatin1String("3"))
                r.set(QStringLiteral("l"), QStringLiteral("03"));
        writeItems(items);
        ContentLoader loader;
        runChain(loader);
        ContentLoader::setFilterCondition(QStringLiteral("3"), QStringLiteral("1"));
        QCOMPARE(ContentLoader::itemListA()->length(), 0);
        ContentLoader::setFilterCondition(QStringLiteral("03"), QStringLiteral("1"));
        QCOMPARE(ContentLoader::itemListA()->length(), 6);
    }

    // setFilterCondition works on the lists already loaded. Lists A and B show the cluster asked
    // for and C the one after it: for lesson 3 and cluster 2, A and B hold 1-3-2-x and C holds
    // 1-3-3-x.
    void filterSelectsLessonAndClusters()
    {
        course.write(app());
        ContentLoader loader;
        runChain(loader);
        const ItemCollectionPtr a = ContentLoader::itemListA();
        ContentLoader::setFilterCondition(QStringLiteral("3"), QStringLiteral("2"));
        QCOMPARE(ContentLoader::itemListA(), a); // a view changes, not the list
        auto ids = [](const ItemCollectionPtr& list) {
            QStringList out;
            for (int i = 0; i < list->length(); ++i)
                out << list->at(i)->id;
            return out;
        };
        const QStringList l3c2 = {"1-3-2-1", "1-3-2-2", "1-3-2-3", "1-3-2-4", "1-3-2-5", "1-3-2-6"};
        QCOMPARE(ids(ContentLoader::itemListA()), l3c2);
        QCOMPARE(ids(ContentLoader::itemListB()), l3c2);
        QCOMPARE(ids(ContentLoader::itemListC()),
                 (QStringList{"1-3-3-1", "1-3-3-2", "1-3-3-3", "1-3-3-4", "1-3-3-5", "1-3-3-6"}));
        // The pictures follow the filter as well: picItem now begins with the first item of the
        // new view, not with the 1-1-1-1 picture of the initial load.
        QCOMPARE(Settings::picItem()->at(0).toByteArray(), QByteArray("picture 1-3-2-1"));
        QCOMPARE(ContentLoader::itemListA()->records()->size(), 54);
    }

    // Choosing another native language repeats the item step, and the grammar step if there are
    // notes in that language, and leaves languages and lessons as they are. The test also checks
    // what becomes of holders of the replaced item list.
    void reloadForANewNativeLanguage()
    {
        course.write(app());
        Settings::setCurrentLesson(2);
        ContentLoader startup;
        runChain(startup);
        // Moves the view away from cluster 1, so that the return to cluster 1 after the reload can
        // be seen in the ids: 1-2-3-1 before, 1-2-1-1 afterwards.
        ContentLoader::setFilterCondition(QStringLiteral("2"), QStringLiteral("3"));
        const ItemList explorer = ContentLoader::itemListA()->snapshot();
        // A list control holds the model by plain pointer, as QML does.
        const QPointer<ItemCollection> listControl = ContentLoader::itemListA().get();
        // Kept for comparison by pointer. Equal pointers later mean that the list was not
        // replaced, not just that a new one has the same contents.
        const LanguageList languages = ContentLoader::languagesListA();
        const LessonList lessons = ContentLoader::lessonListA();
        const GrammarList grammar = ContentLoader::grammarContentA();
        // The languages and lesson files are not read again.
        QFile::remove(QDir(app()).filePath(QStringLiteral("assets/content/languages.qva")));
        // With both files gone, a reload that went back to either step would stop there and send
        // none of the expected events.
        QFile::remove(QDir(app()).filePath(QStringLiteral("assets/content/lesson_content_d01.qva")));

        // As the native-language callout does it: new code, reload, then grammar availability.
        ContentLoader callout;
        QStringList events;
        connect(&callout, &EventDispatcher::namedEvent, this, [&](const QString& e) { events << e; });
        // The code has to be set before the reload starts, since the item step reads its texts in
        // the native language of that time. setGrammarAvailable() follows in the same turn, before
        // a completion can run, so the item step already knows whether a grammar step comes next.
        Settings::setNativeISO(QStringLiteral("de"));
        callout.lessonContentLoader();
        callout.setGrammarAvailable();
        rt->scheduler.advance(1000);
        QCOMPARE(events, (QStringList{"lessonContentLoaded", "imagesloaded", "contentXMLandFontXMLloaded",
                                      "openFirstUserPopUp"}));
        QCOMPARE(ContentLoader::languagesListA(), languages);
        QCOMPARE(ContentLoader::lessonListA(), lessons);
        QVERIFY(ContentLoader::grammarContentA() != grammar); // notes exist in de: read again
        // The holder of the earlier list keeps the earlier texts.
        QCOMPARE(explorer->at(0).field(QStringLiteral("text_en")), QStringLiteral("eng 1-2-3-1"));
        // Gives posted events a turn before the old list is checked. A QPointer does not own its
        // object and turns null when that object is deleted, so the next check shows that the
        // replaced collection is still alive for a control that holds it by plain pointer.
        QCoreApplication::processEvents();
        QVERIFY(listControl);
        QVERIFY(listControl.data() != ContentLoader::itemListA().get());
        QCOMPARE(listControl->at(0)->field(QStringLiteral("text_en")), QStringLiteral("eng 1-2-3-1"));
        // The new records carry the new language, from cluster 1 of the current lesson.
        const ContentItem* now = ContentLoader::itemListA()->at(0);
        QCOMPARE(now->id, QStringLiteral("1-2-1-1"));
        QCOMPARE(now->field(QStringLiteral("text_de")), QStringLiteral("ger 1-2-1-1"));
        // A record carries the translation for the language it was loaded with. The en text is
        // gone from the new records, so changing the native language needs a reload and not just a
        // different field name.
        QCOMPARE(now->field(QStringLiteral("text_en")), QString());

        // A language without notes: the grammar file is not read again.
        events.clear();
        const GrammarList before = ContentLoader::grammarContentA();
        // The second reload uses the same loader and connection, with events cleared in between.
        // There are no notes in jp, so the order changes to the one where the chain ends inside
        // the item step, and the grammar list keeps its pointer.
        Settings::setNativeISO(QStringLiteral("jp"));
        callout.lessonContentLoader();
        callout.setGrammarAvailable();
        rt->scheduler.advance(1000);
        QCOMPARE(events, (QStringList{"contentXMLandFontXMLloaded", "openFirstUserPopUp", "lessonContentLoaded"}));
        QCOMPARE(ContentLoader::grammarContentA(), before);
        QCOMPARE(ContentLoader::itemListA()->at(0)->field(QStringLiteral("text_jp")), QStringLiteral("jpn 1-2-1-1"));
        QCOMPARE(storageFiles(), QStringList());
    }

    // Checks which thread does what: the files are read away from the interface thread, and the
    // events arrive on it in the same order as under the virtual scheduler.
    void workerReadsAndTheInterfaceThreadHearsInOrder()
    {
        // The production scheduler: files are read and parsed on its worker.
        course.write(app());
        QtScheduler real;
        Runtime::setScheduler(&real);
        // Notes the calling thread and then reads the file as its base class does, so the load
        // itself is unchanged. The list and the mutex belong to the test function and are reached
        // through plain pointers.
        struct Noting : AirGeneralImplementation {
            QList<QThread*>* threads;
            QMutex* lock;
            QByteArray readContentXml(const QString& file, const QString& base) override
            {
                // The worker appends to the list while the test runs on another thread, so access
                // to it goes through this mutex. The test takes the same mutex before it looks at
                // the readers.
                QMutexLocker l(lock);
                *threads << QThread::currentThread();
                return AirGeneralImplementation::readContentXml(file, base);
            }
        };
        QList<QThread*> readers;
        QMutex lock;
        // Whenever the factory is asked for an implementation it hands out a new Noting that
        // shares the one list and lock. The override refers to locals of this function, so it is
        // cleared below before they go out of scope.
        GeneralFactory::setFactoryOverride([&] {
            auto g = std::make_unique<Noting>();
            g->threads = &readers;
            g->lock = &lock;
            return g;
        });
        QStringList events;
        QList<QThread*> eventThreads;
        ContentLoader loader;
        connect(&loader, &EventDispatcher::namedEvent, this, [&](const QString& e) {
            events << e;
            eventThreads << QThread::currentThread();
        });
        loader.loadAll();
        // Keeps the event loop turning until the fourth event or ten seconds, whichever comes
        // first. The loop is needed because the completions come back to this thread through it.
        QTRY_COMPARE_WITH_TIMEOUT(events.size(), 4, 10000);
        GeneralFactory::setFactoryOverride({});
        // The virtual scheduler is put back while real still exists, because the runtime was given
        // the address of a local object.
        Runtime::setScheduler(&rt->scheduler);
        QCOMPARE(events, (QStringList{"lessonContentLoaded", "imagesloaded", "contentXMLandFontXMLloaded",
                                      "openFirstUserPopUp"}));
        for (QThread* t : std::as_const(eventThreads))
            QCOMPARE(t, QThread::currentThread());
        QMutexLocker l(&lock);
        // One read for each of the four content files: languages, lessons, items and grammar.
        QCOMPARE(readers.size(), 4);
        for (QThread* t : std::as_const(readers))
            QVERIFY(t != QThread::currentThread());
        QCOMPARE(ContentLoader::itemListA()->records()->size(), 54);
    }

    // Freeing a large list takes time, so a replaced list is to be released on the worker. The
    // test holds the background work back: whatever is freed before it is released was freed on
    // the calling thread.
    void replacedListsAreFreedAwayFromTheInterfaceThread()
    {
        // Work handed to the worker waits here until the test runs it.
        struct HeldWork : VirtualScheduler {
            QList<std::function<void()>> held;
            // Keeps the work instead of running it, while the completion is still scheduled as
            // usual at delay 0. Work without a completion returns 0, as there is no timer to name.
            TimerId startBackground(std::function<void()> work, std::function<void()> done) override
            {
                held << std::move(work);
                return done ? start(0, false, std::move(done)) : 0;
            }
        } held;
        Runtime::setScheduler(&held);
        auto records = [](int n) {
            QList<ContentItem> list(n);
            for (int i = 0; i < n; ++i)
                list[i].id = QString::number(i);
            return list;
        };
        ContentLoader::setItems(records(500));
        // A weak pointer watches the records without keeping them alive. A shared pointer here
        // would hold them, and the check for release at the end could not pass.
        const std::weak_ptr<const QList<ContentItem>> first = ContentLoader::itemListA()->records();
        // Enough reloads (a native language chosen again and again) to let go of the first load's lists.
        for (int i = 0; i < 12; ++i)
            ContentLoader::setItems(records(10));
        // and a new lesson list for the old one
        auto lessons = std::make_shared<const QList<LessonRecord>>(QList<LessonRecord>(1000));
        const std::weak_ptr<const QList<LessonRecord>> oldLessons = lessons;
        // Moved and not copied, so that the test gives up its own share. A copy left in lessons
        // would keep oldLessons alive to the end of the function.
        ContentLoader::setLessonListA(std::move(lessons));
        ContentLoader::setLessonListA(std::make_shared<const QList<LessonRecord>>());
        Runtime::setScheduler(&rt->scheduler);
        // No held work has run yet. If the records were gone by now, this thread would have freed
        // them while replacing the lists.
        QVERIFY2(!first.expired(), "the interface thread freed a replaced course's records");
        QVERIFY2(!oldLessons.expired(), "the interface thread freed a replaced lesson list");
        for (auto& work : held.held)
            work();
        // A closure may still own what it captured after it has run. Clearing the list destroys
        // the closures, so the last owners are gone before the two checks.
        held.held.clear();
        QVERIFY(first.expired());
        QVERIFY(oldLessons.expired());
    }

    // Two loaders work at once: a start-up whose item step began in en, and a reload begun after
    // the switch to de. The later start must complete later, otherwise the en items would replace
    // the de ones.
    void aReloadDuringTheStartUpEndsInTheNewLanguage()
    {
        // Completions keep the order of their starts, and the items end in
        // the language chosen last.
        course.write(app());
        QtScheduler real;
        Runtime::setScheduler(&real);
        ContentLoader startUp, reload;
        QStringList events;
        connect(&startUp, &EventDispatcher::namedEvent, this, [&](const QString& e) { events << "start " + e; });
        connect(&reload, &EventDispatcher::namedEvent, this, [&](const QString& e) { events << "reload " + e; });
        startUp.loadAll();
        // init() set the lesson list to null, so a list here means that this start-up has finished
        // its lesson step. Switching the language at this point lands between the start of the
        // item step and its completion.
        QTRY_VERIFY_WITH_TIMEOUT(ContentLoader::lessonListA(), 10000);
        // The start-up's item step is on the worker now, read with "en".
        Settings::setNativeISO(QStringLiteral("de"));
        reload.lessonContentLoader();
        QTRY_VERIFY_WITH_TIMEOUT(events.contains("reload openFirstUserPopUp") && events.contains("start openFirstUserPopUp"),
                                 10000);
        Runtime::setScheduler(&rt->scheduler);
        QVERIFY(events.indexOf("start lessonContentLoaded") < events.indexOf("reload lessonContentLoaded"));
        const ContentItem* item = ContentLoader::itemListA()->at(0);
        QVERIFY(item);
        QCOMPARE(item->nativeCode, QStringLiteral("de"));
    }

    // A load reads its later files ahead; one that ends early leaves none of
    // them behind for a step started on its own later (a native-language reload).
    void aStepAfterAnEndedLoadReadsItsFileAnew_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addRow("languages missing") << "missing";
        QTest::addRow("no row for this build") << "no row";
    }
    // The first run ends at the languages step, after its later files may already have been read
    // ahead. The item file is then exchanged and the item step started alone on the same loader;
    // it must find the new file and not the earlier read.
    void aStepAfterAnEndedLoadReadsItsFileAnew()
    {
        QFETCH(QString, ending);
        course.write(app());
        if (ending == QLatin1String("missing"))
            QFile::remove(QDir(app()).filePath(QStringLiteral("assets/content/languages.qva")));
        else {
            writeEnciphered(app(), QStringLiteral("assets/content/languages.qva"),
                            zip({{"languages.xml",
                                  "<languages><language><language_name_en>only one</language_name_en></language></languages>"}}));
            rt->platform.appId = QStringLiteral("com.quvera.srp_d01_test"); // row 22
        }
        ContentLoader loader;
        QCOMPARE(runChain(loader), QStringList());
        rt->platform.appId = QStringLiteral("com.quvera.tha_d01_test");
        // Set by hand because the first run ended before a languages row could set the target, and
        // the item step started alone does not visit that step.
        Settings::setTargetISO(QStringLiteral("tha"));
        // The first 18 rows are the three clusters of lesson 1. The size tells the sources apart:
        // 18 records come from this file, 54 would come from the one read before.
        writeItems(course.items().mid(0, 18));
        // Just the first event matters here. value(0) gives an empty string when there is none, so
        // a step that fails shows up as a failed comparison and not as an access out of range.
        QCOMPARE(runChain(loader, &ContentLoader::lessonContentLoader).value(0), QStringLiteral("lessonContentLoaded"));
        QCOMPARE(ContentLoader::itemListA()->records()->size(), 18);
    }

    // Two loaders run through the same chain with their steps interleaved. Both must reach the
    // end, so neither may remove or overwrite a file the other still needs, and the scratch files
    // of both must be gone afterwards.
    void overlappingLoadsKeepTheirOwnFiles()
    {
        course.write(app());
        ContentLoader first, second;
        QStringList events;
        connect(&first, &EventDispatcher::namedEvent, this, [&](const QString& e) { events << "first " + e; });
        connect(&second, &EventDispatcher::namedEvent, this, [&](const QString& e) { events << "second " + e; });
        // Both unpack the same scratch names before either completes.
        first.loadAll();
        second.loadAll();
        rt->scheduler.advance(1000);
        QVERIFY(events.contains("first contentXMLandFontXMLloaded"));
        QVERIFY(events.contains("second contentXMLandFontXMLloaded"));
        QCOMPARE(ContentLoader::itemListA()->records()->size(), 54);
        QCOMPARE(storageFiles(), QStringList());
    }

    // The loader is destroyed with its item step still pending. Its completion must then not touch
    // the static lists, leave a timer waiting or leave an unpacked file behind.
    void aDroppedLoaderCompletesNothing()
    {
        course.write(app());
        const ItemCollectionPtr items = ContentLoader::itemListA();
        {
            ContentLoader loader;
            loader.lessonContentLoader();
        }
        // Passes the time at which the completion would have run. Without this step the
        // comparisons below would hold simply because nothing had been due yet.
        rt->scheduler.advance(1000);
        QCOMPARE(ContentLoader::itemListA(), items);
        QCOMPARE(rt->scheduler.pendingCount(), 0);
        QCOMPARE(storageFiles(), QStringList());
    }

    // Covers both ways in which an old extract could do harm: loadAll() removes leftovers before
    // it starts, and a step takes its text from its own archive even if a file of the expected
    // name lies in storage. A stale file that was read would produce an item with the id stale.
    void staleScratchFilesAreSweptAndNeverRead()
    {
        course.write(app());
        // Left by an earlier run, and an item archive without its entry.
        for (const char* name : {"languages.zip", "grammar_tha.xml", "lesson_content_d01.xml", "qv_content.xml", "123.mp3"})
            writeFile(rt->dirs.storageDir, QString::fromLatin1(name), "<items><item><id>stale</id></item></items>");
        // A name outside the loader's own set. It must survive the sweep, so the sweep may not
        // simply empty the directory.
        writeFile(rt->dirs.storageDir, QStringLiteral("keep.txt"), "not ours");
        // The archive opens but does not hold qv_content.xml, so the item step has no text of its
        // own. This is the situation in which falling back to an old extract would show.
        writeEnciphered(app(), QStringLiteral("assets/content/qv_content.qva"), zip({{"other.xml", "<items/>"}}));
        const ItemCollectionPtr items = ContentLoader::itemListA();
        ContentLoader loader;
        loader.loadAll();
        // Checked before the scheduler moves, which shows that the sweep happens within loadAll()
        // itself. The grammar file is a good witness because this chain stops at the items and has
        // no later step that would clear it away.
        QVERIFY(!QFile::exists(QDir(rt->dirs.storageDir).filePath(QStringLiteral("grammar_tha.xml"))));
        rt->scheduler.advance(1000);
        QVERIFY(ContentLoader::lessonListA());
        QCOMPARE(ContentLoader::itemListA(), items);
        QCOMPARE(storageFiles(), QStringList{QStringLiteral("keep.txt")});
        // A reload sweeps nothing first, and still never reads a stale extract.
        writeFile(rt->dirs.storageDir, QStringLiteral("qv_content.xml"), "<items><item><id>stale</id></item></items>");
        loader.lessonContentLoader();
        rt->scheduler.advance(1000);
        QCOMPARE(ContentLoader::itemListA(), items);
        QCOMPARE(storageFiles(), QStringList{QStringLiteral("keep.txt")});
    }

    // With isIOS set, the content comes from plain files and needs no unpacking. The storage
    // directory is checked after each scheduler step and not just at the end, so a scratch file
    // that was written and removed by a later step would still be noticed.
    void iosReadsPlainFilesAndWritesNoScratchFile()
    {
        Settings::setIsIOS(true);
        course.writePlain(app());
        ContentLoader loader;
        QStringList events;
        connect(&loader, &EventDispatcher::namedEvent, this, [&](const QString& e) { events << e; });
        loader.loadAll();
        while (rt->scheduler.runNext())
            QCOMPARE(storageFiles(), QStringList());
        QVERIFY(events.contains("contentXMLandFontXMLloaded"));
        QCOMPARE(ContentLoader::grammarContentA()->size(), 3);
        QCOMPARE(ContentLoader::itemListA()->length(), 6);
        // The plain picture files hold a different text from the packed ones, so this shows which
        // source the picture came from.
        QCOMPARE(Settings::picItem()->at(0).toByteArray(), QByteArray("plain picture 1-1-1-1"));
    }

    // Loads the real course texts instead of generated ones. The counts tie this test to the files
    // in course/demo: 4 lessons of 18 items make 72, with notes for each lesson, so a change to
    // that course needs a change here.
    void demoCourseSource()
    {
        // The shipped course's plain source, packed as the build packs it.
        const QDir demo(sourceDir() + QStringLiteral("/course/demo"));
        for (const QString& base : {QStringLiteral("languages"), QStringLiteral("lesson_content_d01"),
                                    QStringLiteral("qv_content"), QStringLiteral("grammar_tha")}) {
            QFile f(demo.filePath(base + QStringLiteral(".xml")));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
            writeContent(app(), base, f.readAll());
        }
        rt->platform.appId = QStringLiteral("com.quvera.tha_d01_demo");
        Settings::setCurrentLesson(4);
        ContentLoader loader;
        QVERIFY(runChain(loader).contains("contentXMLandFontXMLloaded"));
        QCOMPARE(Settings::languageName(), QStringLiteral("Thai"));
        QCOMPARE(ContentLoader::lessonListA()->size(), 4);
        QCOMPARE(ContentLoader::itemListA()->records()->size(), 72);
        QCOMPARE(ContentLoader::grammarContentA()->size(), 4);
        QVERIFY(ContentLoader::grammarContentA()->at(0).htmlIn(QStringLiteral("en")).startsWith(QStringLiteral("<h1>")));
        const ContentItem* country = ContentLoader::itemListA()->at(0);
        QCOMPARE(country->id, QStringLiteral("1-4-1-1"));
        QCOMPARE(country->text_target_0, QString::fromUtf8("ประเทศไทย"));
        QCOMPARE(country->text_target_1, QStringLiteral("prathet thai"));
        QCOMPARE(country->text_native, QStringLiteral("Thailand"));
        // This item takes the per-language picture name. The test packs the four content files and
        // no pictures, so the name is compared and not the image.
        QCOMPARE(country->image_url, QStringLiteral("tha-1-4-1-1.jpg"));
    }

    // Damaged content: the chain stops at the damaged file, nothing of it is
    // taken, no scratch file stays, and a good file afterwards loads.
    void damagedFiles_data()
    {
        QTest::addColumn<QString>("file"); // base name of the damaged content file
        QTest::addColumn<QString>("damage");
        // The position in this list is the position of the step in the chain, and damagedFiles()
        // uses the same order to work out how far a load gets.
        const QStringList files = {"languages", "lesson_content_d01", "qv_content", "grammar_tha"};
        const QStringList damages = {"missing, no fallback", "missing, fallback without the entry",
                                     "truncated",           "bit flipped",
                                     "wrong key",           "empty file",
                                     "entry in a folder",   "entry in other case",
                                     "truncated XML",       "not XML",
                                     "empty XML entry",     "foreign root",
                                     "nested too deep"};
        // Each file is paired with each kind of damage: 4 times 13 is 52, less the one pair
        // skipped below, and one more row is added after the loop, giving 52 rows.
        for (const QString& f : files)
            for (const QString& d : damages) {
                if (f == QLatin1String("qv_content") && d == QLatin1String("foreign root"))
                    continue; // the item file takes any root
                QTest::addRow("%s: %s", qPrintable(f), qPrintable(d)) << f << d;
            }
        // Exists for the languages file alone, since that is where a row is picked by the build's
        // app id.
        QTest::addRow("languages: no row for this build") << "languages" << "no row";
    }
    // Damages one file, runs the chain and derives from the position of that file which lists must
    // be filled, which must be untouched and which events may occur. It then restores the file and
    // loads again.
    void damagedFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, damage);
        course.write(app());
        const QString qva = QStringLiteral("assets/content/") + file + QStringLiteral(".qva");
        const QString path = QDir(app()).filePath(qva);
        QFile good(path);
        QVERIFY(good.open(QIODevice::ReadOnly));
        // Kept from the start because it serves twice: as material for the truncated and
        // bit-flipped files, and to mend the file at the end.
        const QByteArray goodBytes = good.readAll();
        good.close();
        const QString entry = file + QStringLiteral(".xml");
        // Packs and enciphers a bad text correctly, so that the archive opens and the fault is met
        // by the XML reader and not by an earlier stage.
        auto withXml = [&](const QByteArray& text) { writeEnciphered(app(), qva, zip({{entry, text}})); };
        // The root element differs by file and is checked for three of them. The grammar file uses
        // languages as its root, just like the languages file, though its rows are different.
        const QByteArray goodXml = file == QLatin1String("languages")            ? toXml("languages", course.languages())
                                   : file == QLatin1String("lesson_content_d01") ? toXml("lessons", course.lessonRows())
                                   : file == QLatin1String("qv_content")         ? toXml("items", course.items())
                                                                                 : toXml("languages", course.grammar());
        if (damage == QLatin1String("missing, no fallback")) {
            QFile::remove(path);
        } else if (damage == QLatin1String("missing, fallback without the entry")) {
            QFile::remove(path);
            writeEnciphered(app(), QStringLiteral("assets/content/missingmp3.qva"), zip({{"missing.xml", "<x/>"}}));
        } else if (damage == QLatin1String("truncated")) {
            writeFile(app(), qva, goodBytes.left(goodBytes.size() / 2));
        } else if (damage == QLatin1String("bit flipped")) {
            QByteArray b = goodBytes;
            // Flips a single bit a third of the way in: in a file of 900 bytes that is byte 300,
            // where 0x41 would become 0x51. The size stays the same, so the length gives no hint
            // of the damage.
            b[b.size() / 3] = char(b[b.size() / 3] ^ 0x10); // inside the deflated data
            writeFile(app(), qva, b);
        } else if (damage == QLatin1String("wrong key")) {
            writeFile(app(), qva, encipher(zip({{entry, goodXml}}), QStringLiteral("0123456789abcdef0123456789abcdef")));
        } else if (damage == QLatin1String("empty file")) {
            writeFile(app(), qva, QByteArray());
        } else if (damage == QLatin1String("entry in a folder")) {
            // The entry is found by its full name, so content/languages.xml does not stand in for
            // languages.xml, even though the text inside is good. The next case shows the same for
            // upper and lower case.
            writeEnciphered(app(), qva, zip({{"content/" + entry, goodXml}}));
        } else if (damage == QLatin1String("entry in other case")) {
            writeEnciphered(app(), qva, zip({{entry.toUpper(), goodXml}}));
        } else if (damage == QLatin1String("truncated XML")) {
            withXml(goodXml.left(goodXml.size() * 2 / 3));
        } else if (damage == QLatin1String("not XML")) {
            withXml("this is { not } xml");
        } else if (damage == QLatin1String("empty XML entry")) {
            withXml(QByteArray());
        } else if (damage == QLatin1String("foreign root")) {
            // Well-formed and full of element names the readers look for, so the root is the one
            // thing wrong with it. A reader that merely searched for language, lesson or item
            // elements would take rows from it.
            withXml("<html><body><language>x</language><lesson/><item/></body></html>");
        } else if (damage == QLatin1String("nested too deep")) {
            QByteArray deep;
            for (int i = 0; i < 5000; ++i)
                deep += "<a>";
            // Cuts the text at its last tag, the closing one of the root, and puts 5000 opening
            // tags in its place. The reader meets good rows first and the depth afterwards, so
            // rows already read must be given up as well.
            withXml(goodXml.left(goodXml.lastIndexOf('<')) + deep);
        } else if (damage == QLatin1String("no row")) {
            withXml("<languages><language><language_name_en>only one</language_name_en></language></languages>");
            // The app id asks for row 22 of a file that has a single row. The file itself is
            // readable; it is the selection that fails.
            rt->platform.appId = QStringLiteral("com.quvera.srp_d01_test"); // row 22
        }

        // Earlier tests and rows leave their items behind, so the list cannot be expected to be
        // null. An unchanged pointer is the sign that nothing was taken.
        const ItemCollectionPtr items = ContentLoader::itemListA();
        const int contained = quvera::containedErrorCount();
        ContentLoader loader;
        QStringList reported;
        QStringList events;
        {
            // A Qt message handler is a plain function, so the lambda cannot capture anything. It
            // reaches the list through this static pointer, which is set for the length of one run
            // and then cleared, because reported is a local of this call.
            static QStringList* lines = nullptr;
            lines = &reported;
            const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& c, const QString& m) {
                if (lines && QLatin1String(c.category) == QLatin1String("quvera.content"))
                    *lines << m;
            });
            events = runChain(loader);
            // Put back before the comparisons, so that their output goes to the usual handler.
            // While the test's own handler is installed, messages of other categories are dropped
            // and not passed on.
            qInstallMessageHandler(previous);
            lines = nullptr;
        }
        QCOMPARE(quvera::containedErrorCount(), contained); // handled, not escaped
        // One line for whoever runs the application names the file and the step.
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported.first().contains(qva), qPrintable(reported.first()));
        // 0 for languages up to 3 for grammar. A list is filled when its step comes before the
        // damaged one. For qv_content the step is 2: languages and lessons are present, the items
        // keep their old pointer, the grammar is null and no event was sent.
        const int step = QStringList{"languages", "lesson_content_d01", "qv_content", "grammar_tha"}.indexOf(file);
        QCOMPARE(bool(ContentLoader::languagesListA()), step > 0);
        QCOMPARE(bool(ContentLoader::lessonListA()), step > 1);
        if (step <= 2)
            QCOMPARE(ContentLoader::itemListA(), items);
        else
            QVERIFY(ContentLoader::itemListA() != items);
        QVERIFY(!ContentLoader::grammarContentA());
        // Only damage to the grammar file lets an event through, since the item step has completed
        // by then. The events that close a complete load stay away, so a listener does not take a
        // stopped chain for a finished one.
        QCOMPARE(events, step == 3 ? QStringList{"lessonContentLoaded"} : QStringList());
        QCOMPARE(storageFiles(), QStringList());

        // The application goes on: with the file mended the next run loads it all.
        writeFile(app(), qva, goodBytes);
        // Matters for the row where the app id was changed; for the others it sets the value that
        // init() already gave.
        rt->platform.appId = QStringLiteral("com.quvera.tha_d01_test");
        ContentLoader again;
        QVERIFY(runChain(again).contains("contentXMLandFontXMLloaded"));
        QVERIFY(ContentLoader::grammarContentA());
        QCOMPARE(storageFiles(), QStringList());
    }
};

// Runs with a QCoreApplication, which supplies the event loop that the QtScheduler tests wait on
// and needs no display. The moc file is included below because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestContentPipeline)
#include "tst_content_pipeline.moc"
