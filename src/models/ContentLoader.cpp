/*
 * Loads the course as a chain of steps: languages, lesson list, items, grammar. Each step reads
 * and parses its file on a worker, then a handler on the interface thread publishes the records
 * and starts the next step, so later steps can rely on the settings and lists of earlier ones.
 * Meanwhile files needed later are read ahead and wait in m_ahead under their base name until
 * their step claims them. A failing step logs one line and ends the chain, leaving what was
 * already published in place. The chain can also be entered at the items step, when the native
 * language changes.
 */
#include "models/ContentLoader.h"

#include "AirGeneralImplementation.h"
#include "GeneralFactory.h"
#include "platform/QuveraError.h"
#include "Settings.h"
#include "models/ContentParser.h"
#include "platform/AppFiles.h"
#include "platform/Runtime.h"

#include <QDir>
#include <QLoggingCategory>
#include <optional>

ContentLoader::ContentLoader(QObject* parent) : EventDispatcher(parent) {}
ContentLoader::~ContentLoader() = default;

// Declared ahead of its definition below, because reportFailure() already logs to it.
Q_DECLARE_LOGGING_CATEGORY(lcContent)

namespace {

const QString contentFolder = QStringLiteral("assets/content/");

// Every file name the content steps write in private storage.
bool isContentScratchName(const QString& name)
{
    if (!name.endsWith(QLatin1String(".zip")) && !name.endsWith(QLatin1String(".xml")))
        return false;
    // Both endings have four characters, so "grammar_ger.xml" leaves "grammar_ger" and is taken as
    // scratch, while "notes.xml" leaves "notes" and stays.
    const QString base = name.left(name.size() - 4);
    return base == QLatin1String("languages") || base == QLatin1String("qv_content")
           || base.startsWith(QLatin1String("lesson_content_")) || base.startsWith(QLatin1String("grammar_"));
}

// The learner sees nothing of a course that cannot be read; whoever runs the
// application sees one line naming the file and the step.
void reportFailure(const QString& step, const QString& baseName, const char* why)
{
    // A fault of reading names the file it read; a fault of parsing is the file's own.
    if (QString::fromUtf8(why).contains(contentFolder)) {
        qCWarning(lcContent, "The course could not be read, %s step: %s", qPrintable(step), why);
        return;
    }
    const QString file = contentFolder + baseName + (Settings::isIOS() ? QLatin1String(".xml") : QLatin1String(".qva"));
    qCWarning(lcContent, "The course could not be read: %s, %s step: %s", qPrintable(file), qPrintable(step), why);
}

// Taken on the interface thread for a worker's read; none when the platform has none.
std::shared_ptr<IGeneral> platformServices()
{
    // A failure here becomes a null pointer instead of leaving the caller. readContentFile() turns
    // the null into an exception on the worker, so it is reported like any other failed read.
    try {
        return GeneralFactory::getGeneralInstance();
    } catch (...) {
        return nullptr;
    }
}

} // namespace

Q_LOGGING_CATEGORY(lcContent, "quvera.content")

void ContentLoader::sweepScratchFiles()
{
    // QDir takes an empty path for the working directory, so the check below must come before the
    // listing; otherwise files there with matching names would be candidates for removal.
    const QDir storage(Runtime::directories().storageDir);
    if (Runtime::directories().storageDir.isEmpty())
        return;
    for (const QString& name : storage.entryList(QDir::Files | QDir::Hidden))
        if (isContentScratchName(name))
            AppFiles::removeStorageFile(name);
    // A sound left by a run that ended mid-play; on iOS it is kept and rewritten before each sound.
    if (!Settings::isIOS())
        AppFiles::removeStorageFile(AirGeneralImplementation::soundScratchName());
}

QByteArray ContentLoader::readContentFile(const QString& baseName, bool ios, IGeneral* general)
{
    // On iOS the xml is read where it lies: no scratch file is written and general, which is null
    // there, is not used.
    if (ios)
        return AppFiles::readAppFile(contentFolder + baseName + QLatin1String(".xml"));

    const QString zipName = baseName + QLatin1String(".zip");
    const QString xmlName = baseName + QLatin1String(".xml");
    // A stale extract must not stand in for an archive without the entry.
    AppFiles::removeStorageFile(xmlName);
    AppFiles::removeStorageFile(zipName);
    try {
        // Read at once: another load may replace or delete these names
        // before this step's completion runs.
        if (!general)
            throw QuveraError(QStringLiteral("no platform services"));
        return general->readContentXml(contentFolder + xmlName, baseName);
    } catch (...) {
        // No scratch file is to outlast a failed read. The exception goes on to whoever waits for
        // the bytes: the step itself or the future of a read ahead.
        AppFiles::removeStorageFile(xmlName);
        AppFiles::removeStorageFile(zipName);
        throw;
    }
}

std::function<QByteArray()> ContentLoader::contentReader(const QString& baseName)
{
    // The settings and services are taken now and held by value, so the worker does not consult
    // Settings. The shared pointer keeps the services alive until the read is over, and the
    // function does not hold the loader itself.
    const bool ios = Settings::isIOS();
    std::shared_ptr<IGeneral> general = ios ? nullptr : platformServices();
    return [baseName, ios, general] { return readContentFile(baseName, ios, general.get()); };
}

// Runs one step of the chain: the bytes come from a read ahead if there is one, else from the
// file; parse runs on the worker and done gets the records on the interface thread. done is called
// only after a successful parse and may move the records out. An exception from reading or parsing
// ends the chain with one logged line.
template <class Records>
void ContentLoader::runStep(Timer& timer, const QString& step, const QString& baseName,
                           std::function<Records(const QByteArray&)> parse, std::function<void(Records&)> done)
{
    // Everything the worker needs is taken here, on the interface thread.
    auto read = contentReader(baseName);
    // Carries the result from the worker to the completion. Empty records mean failure, and only
    // then does error hold a text; a file that parses to an empty list still counts as success.
    struct Outcome {
        std::optional<Records> records;
        QByteArray error;
    };
    auto outcome = std::make_shared<Outcome>();
    std::optional<std::shared_future<QByteArray>> ahead;
    // A read ahead is used once. Removing the entry makes a later run of the same step, as after a
    // change of native language, read the file itself.
    if (const auto it = m_ahead.find(baseName); it != m_ahead.end()) {
        ahead = it->second;
        m_ahead.erase(it);
    }
    timer.startBackground(
        [outcome, read = std::move(read), ahead, parse = std::move(parse)] {
            try {
                // get() waits on the worker, not on the interface thread, until the read ahead is
                // done, and throws again whatever that read threw, so both ways of reading fail
                // through the handlers below.
                outcome->records = parse(ahead ? ahead->get() : read());
            } catch (const std::exception& e) {
                outcome->error = e.what();
            } catch (...) {
                outcome->error = "unknown failure";
            }
        },
        [this, outcome, step, baseName, done = std::move(done)] {
            if (!outcome->records) {
                reportFailure(step, baseName, outcome->error.constData());
                endReadingAhead();
                return; // the chain ends here
            }
            done(*outcome->records);
        });
}

// --- languages --------------------------------------------------------------

void ContentLoader::readAhead(const QString& baseName)
{
    // Does nothing outside a chain begun by loadAll(), or when this file is already being read
    // ahead.
    if (!m_readingAhead || m_ahead.count(baseName))
        return;
    // The worker shares the promise, so clearing m_ahead does not disturb a read under way; its
    // bytes are simply dropped at the end.
    auto read = std::make_shared<std::promise<QByteArray>>();
    m_ahead.emplace(baseName, read->get_future().share());
    // A failure is the step's to report, when it parses.
    Runtime::scheduler()->startBackground(
        [read, reader = contentReader(baseName)] {
            try {
                read->set_value(reader());
            } catch (...) {
                // Keeps the real cause for the step. A promise given up without a result would
                // show it only as broken.
                read->set_exception(std::current_exception());
            }
        },
        {});
}

void ContentLoader::endReadingAhead()
{
    // Called wherever the chain ends, in success or failure, so that unclaimed file contents are
    // not kept in memory. Reading ahead then stays off until the next loadAll().
    m_ahead.clear();
    m_readingAhead = false;
}

void ContentLoader::loadAll()
{
    // Must precede the first read, since the sweep removes the very names the reads write.
    sweepScratchFiles();
    // A restarted chain must not take bytes that were read for the previous one.
    m_ahead.clear();
    m_readingAhead = true;
    languagesHttpService();
    // Each step's reading costs two hops between the threads: the later
    // files are read meanwhile.
    readAhead(QStringLiteral("lesson_content_") + Settings::lessonVersion());
    // Only an AIR application goes on from the lesson list to the items, so elsewhere this read
    // would be wasted.
    if (Settings::isAirApplication)
        readAhead(QStringLiteral("qv_content"));
}

void ContentLoader::languagesHttpService()
{
    runStep<QList<LanguageRecord>>(m_service, QStringLiteral("languages"), QStringLiteral("languages"),
                                   &ContentParser::parseLanguages,
                                   [this](QList<LanguageRecord>& rows) { languagesHttpServiceResultHandler(rows); });
}

void ContentLoader::languagesHttpServiceResultHandler(QList<LanguageRecord>& rows)
{
    // A file without this build's row describes some other build: it is not
    // taken, so the list stays absent and start-up runs again.
    const QString target = GeneralFactory::getGeneralInstance()->getApplicationParameters();
    // The table counts rows from 1 and gives 0 for an unknown language: number 3 means index 2,
    // and an unknown one gives -1, which is refused below.
    const int row = Settings::LANGUAGES().value(target) - 1;
    if (row < 0 || row >= rows.size()) {
        reportFailure(QStringLiteral("languages"), QStringLiteral("languages"), "no row for this course's language");
        endReadingAhead();
        return;
    }
    // Published before setLanguage(), which finds its row through languagesListA() and would
    // otherwise return without setting the language's details.
    setLanguagesListA(std::make_shared<const QList<LanguageRecord>>(std::move(rows)));
    setLanguage();
    // The grammar file can be read ahead only from here on, because setLanguage() has just settled
    // whether there is grammar and for which target.
    if (Settings::haveGrammar() && Settings::isAirApplication)
        readAhead(QStringLiteral("grammar_") + Settings::targetISO());
    lessonHttpService();
}

void ContentLoader::setLanguage()
{
    // The target is set even when the list is absent or has no such row; the other settings then
    // keep their values.
    Settings::setTargetISO(GeneralFactory::getGeneralInstance()->getApplicationParameters());
    const auto list = languagesListA();
    const int row = Settings::LANGUAGES().value(Settings::targetISO()) - 1;
    if (!list || row < 0 || row >= list->size())
        return;
    const LanguageRecord& r = list->at(row);
    Settings::setLanguageName(r.language_name_en);
    Settings::setHavePhonetics(r.phonetics);
    setGrammarAvailable();
    Settings::setScript_example(r.script_example);
    Settings::setPhonetic_example(r.phonetic_example);
    Settings::setAudio_example(r.audio_example);
}

void ContentLoader::setGrammarAvailable()
{
    const auto list = languagesListA();
    const int row = Settings::LANGUAGES().value(Settings::targetISO()) - 1;
    if (!list || row < 0 || row >= list->size())
        return;
    // Grammar depends on the pair of languages: the row is the target's, the entry the native
    // language's, and a missing entry counts as no grammar. Without a list the flag stays as it
    // was. It has to be renewed whenever the native language changes.
    Settings::setHaveGrammar(list->at(row).grammar.value(Settings::nativeISO(), false));
}

// --- lesson list --------------------------------------------------------------

void ContentLoader::lessonHttpService()
{
    // Must be the same name that loadAll() read ahead, or the waiting bytes are not found and the
    // file is read a second time.
    const QString base = QStringLiteral("lesson_content_") + Settings::lessonVersion();
    runStep<QList<LessonRecord>>(m_service, QStringLiteral("lesson list"), base, &ContentParser::parseLessons,
                                 [this](QList<LessonRecord>& rows) { lessonHttpServiceResultHandler(rows); });
}

void ContentLoader::lessonHttpServiceResultHandler(QList<LessonRecord>& rows)
{
    // Taken before the rows are moved away on the next line. An empty lesson list gives NaN as its
    // first lesson number.
    const double first = rows.isEmpty() ? qQNaN() : ContentParser::wholeNumber(rows.first().lesson_sorting);
    setLessonListA(std::make_shared<const QList<LessonRecord>>(std::move(rows)));
    Settings::setFirstLessonNr(first);
    // Outside an AIR application the chain stops here, so the events that close the later steps
    // are not sent by this run.
    if (Settings::isAirApplication)
        lessonContentLoader();
    else
        endReadingAhead();
}

// --- items --------------------------------------------------------------------

namespace {

// The item rows are read with the languages as they stand when this is called.
ContentParser::ItemContext currentItemContext()
{
    // Gathers everything item parsing needs from Settings into one value. The worker parses from
    // this copy, and the completion compares it with a fresh one to notice a change of language.
    ContentParser::ItemContext c;
    c.target = Settings::targetISO();
    c.nativeCode = Settings::nativeISO();
    c.nativeColumn = Settings::ISOCONVERT().value(c.nativeCode);
    c.westPics = Settings::WESTPICS().value(c.target, false);
    c.havePhonetics = Settings::havePhonetics();
    // Keeps a missing entry apart from an entry with an empty text, which value() would not.
    const auto lookup = [](const QHash<QString, QString>& table, const QString& key) -> std::optional<QString> {
        const auto it = table.constFind(key);
        return it == table.constEnd() ? std::nullopt : std::optional<QString>(*it);
    };
    // These tables are keyed first by native language, then by target: native "de" and target
    // "jpn" look up "de", then "jpn" inside it. It reads c, so both codes must be filled in before
    // it is called.
    const auto lookup2 = [&](const QHash<QString, QHash<QString, QString>>& table) -> std::optional<QString> {
        const auto it = table.constFind(c.nativeCode);
        return it == table.constEnd() ? std::nullopt : lookup(*it, c.target);
    };
    c.languageTarget = lookup(Settings::LANGUAGETARGET(), c.target);
    c.languagePhonetic = lookup(Settings::LANGUAGETARPHONETICS(), c.target);
    c.languageNative = lookup2(Settings::LANGUAGENAMESNATIVE());
    c.countryTarget = lookup(Settings::COUNTRYTARGET(), c.target);
    c.countryPhonetic = lookup(Settings::COUNTRYTARPHONETICS(), c.target);
    c.countryNative = lookup2(Settings::COUNTRYNAMESNATIVE());
    return c;
}

// The xml travels with the records and the context they were parsed in, so the texts can be parsed
// again without another read of the file.
struct ParsedItems {
    QByteArray xml;
    ContentParser::ItemContext context;
    QList<ContentItem> items;
};

} // namespace

void ContentLoader::lessonContentLoader()
{
    const ContentParser::ItemContext context = currentItemContext();
    runStep<ParsedItems>(
        m_loaderLessonContent, QStringLiteral("items"), QStringLiteral("qv_content"),
        [context](const QByteArray& xml) { return ParsedItems{xml, context, ContentParser::parseItems(xml, context)}; },
        [this](ParsedItems& parsed) {
            // The languages changed while the worker read (a native language
            // chosen meanwhile): the texts are read again as they stand now.
            const ContentParser::ItemContext now = currentItemContext();
            // Suppose the step began with "de" and the learner chose "fr" before it finished: the
            // contexts differ, and the records with German texts are replaced before anyone sees
            // them. This second parse runs on the interface thread.
            if (!(now == parsed.context)) {
                try {
                    // This runs in the completion, outside the handlers that guard the worker's
                    // parse, so a failure has to be reported and the chain ended here.
                    parsed.items = ContentParser::parseItems(parsed.xml, now);
                } catch (const QuveraError& e) {
                    reportFailure(QStringLiteral("items"), QStringLiteral("qv_content"), e.what());
                    endReadingAhead();
                    return;
                }
            }
            lessonContentLoaderResultHandler(parsed.items);
        });
}

void ContentLoader::lessonContentLoaderResultHandler(QList<ContentItem>& items)
{
    // The lists must exist before the filter is set, because setFilterCondition() returns at once
    // without them.
    setItems(std::move(items));
    setFilterCondition(QString::number(Settings::currentLesson()), QStringLiteral("1"));
    // When there is no grammar this call runs straight to the end of the chain, so
    // "contentXMLandFontXMLloaded" is sent before "lessonContentLoaded"; with grammar it comes
    // later, once that file is parsed. Listeners should not rely on either order.
    grammarHttpService();
    dispatchEvent(QStringLiteral("lessonContentLoaded"));
}

// --- grammar ------------------------------------------------------------------

void ContentLoader::grammarHttpService()
{
    // Without grammar for this pair of languages the chain goes directly to its end, and the
    // grammar list stays as it was.
    if (!Settings::haveGrammar()) {
        checkFontLoadingAllowance();
        return;
    }
    runStep<QList<GrammarRecord>>(m_service2, QStringLiteral("grammar"), QStringLiteral("grammar_") + Settings::targetISO(),
                                  &ContentParser::parseGrammar,
                                  [this](QList<GrammarRecord>& rows) { grammarHttpServiceResultHandler(rows); });
}

void ContentLoader::grammarHttpServiceResultHandler(QList<GrammarRecord>& rows)
{
    // Set before the events, so a listener to either of them finds the new grammar list.
    setGrammarContentA(std::make_shared<const QList<GrammarRecord>>(std::move(rows)));
    dispatchEvent(QStringLiteral("imagesloaded"));
    checkFontLoadingAllowance();
}

void ContentLoader::checkFontLoadingAllowance()
{
    // The common end of the chain, with or without grammar. A chain that failed earlier does not
    // come here, so its listeners get neither event.
    endReadingAhead();
    dispatchEvent(QStringLiteral("contentXMLandFontXMLloaded"));
    // A change of native language runs the chain to this point again, so the event can arrive more
    // than once in a session.
    if (Settings::isAirApplication)
        dispatchEvent(QStringLiteral("openFirstUserPopUp"));
}
