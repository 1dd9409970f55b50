/*
 * Holds the application's settings and run state in static members and announces their changes
 * through one shared Settings object. Each setter goes through writeNotifying(), which stores the
 * value and then emits the signals. memberTable() reaches the same getters and setters by name,
 * and checkForSavedSettings() uses it to put stored values back into the members. Writing goes the
 * other way through SettingsStore; when that fails, a timer tries again until the store has taken
 * what it kept. updateStatistics() is the exception to the setters: it edits the statistics lists
 * in place and merges the run into the stored ones.
 */
#include "Settings.h"

#include "settings/LocalisationTable.h"
#include "settings/SettingsStore.h"
#include "platform/Runtime.h"
#include "platform/Scheduler.h"

#include <QJSEngine>
#include <cmath>

namespace {

// A store that could not take a write is tried again this often.
constexpr int kStoreRetryMs = 1000;
// The scheduler the pending retry was started on. It is kept beside the id because an id means
// something only to the scheduler that gave it; the pointer is compared here, never followed.
IScheduler* g_retryScheduler = nullptr;
// 0 while no retry is pending.
IScheduler::TimerId g_retryId = 0;

// Keeps at most one retry waiting on the current scheduler: while the recorded timer is active,
// further failures add nothing. If the runtime has changed its scheduler since, a new timer is
// started there. Without a scheduler nothing is planned, and the kept writes wait for a later
// call.
void scheduleStoreRetry()
{
    IScheduler* scheduler = Runtime::scheduler();
    if (!scheduler || (scheduler == g_retryScheduler && g_retryId && scheduler->isActive(g_retryId)))
        return;
    g_retryScheduler = scheduler;
    g_retryId = scheduler->start(kStoreRetryMs, false, [] {
        // Cleared before the retry runs: a retry that fails calls scheduleStoreRetry() again,
        // which must not take the timer now firing for one still waiting.
        g_retryId = 0;
        Settings::retryStoreWrites();
    });
}

bool isKnownNative(const QVariant& value)
{
    // The type is tested first because toString() would turn a stored number into text and let it
    // reach the lookup.
    if (value.typeId() != QMetaType::QString || value.toString().isEmpty())
        return false;
    // Every language the interface has texts for, also those the selector does not list.
    return LocalisationTable::localisationCodes().contains(value.toString());
}

// Strict inequality as the bindings expect it: NaN differs from everything,
// absent text differs from empty text, lists differ by identity.
bool same(bool a, bool b) { return a == b; }
bool same(int a, int b) { return a == b; }
bool same(double a, double b) { return a == b; }
// Qt's own == finds a null and an empty string equal, so the null state is compared as well.
bool same(const QString& a, const QString& b) { return a.isNull() == b.isNull() && a == b; }
// Compares the addresses and not the contents. Editing a list in place and setting it again is no
// change and sends no signal; a new list with equal contents is one.
template <typename P>
bool same(const std::shared_ptr<P>& a, const std::shared_ptr<P>& b) { return a.get() == b.get(); }

QVariant toVariant(bool v) { return v; }
QVariant toVariant(int v) { return v; }
QVariant toVariant(double v) { return v; }
QVariant toVariant(const QString& v) { return v; }
// Wraps the shared pointer and not the elements, so whoever receives the variant holds the same
// list object as the member.
QVariant toVariant(const SharedList& v) { return QVariant::fromValue(v); }
QVariant toVariant(const ItemList& v) { return QVariant::fromValue(v); }

// Bool is left out on purpose of the callers below: true is not accepted where a number is wanted,
// and neither is text such as "5".
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// All the fromVariant() overloads keep one rule: on a type that does not fit they return false and
// leave out as it was. Here 0 and 1 do not pass for a bool.
bool fromVariant(const QVariant& v, bool& out)
{
    if (v.typeId() != QMetaType::Bool)
        return false;
    out = v.toBool();
    return true;
}

bool fromVariant(const QVariant& v, double& out)
{
    if (!isNumber(v))
        return false;
    out = v.toDouble();
    return true;
}

// As an assignment converts: the fraction is cut toward zero; NaN and values
// out of range give 0.
bool fromVariant(const QVariant& v, int& out)
{
    if (!isNumber(v))
        return false;
    // Cut before the range test, so 2147483647.5 still gives 2147483647. Likewise 3.9 gives 3 and
    // -3.9 gives -3, while 3000000000 gives 0. Each of these returns true: only a type that is no
    // number is refused.
    const double d = std::trunc(v.toDouble());
    out = (std::isfinite(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
        ? int(d)
        : 0;
    return true;
}

bool fromVariant(const QVariant& v, QString& out)
{
    // No conversion from numbers, so a number under a text setting is refused instead of being
    // stored as its digits.
    if (v.typeId() != QMetaType::QString)
        return false;
    out = v.toString();
    return true;
}

// A statistics list holds numbers and date-times only.
bool fromVariant(const QVariant& v, SharedList& out)
{
    // A list that is already shared is passed on as the same object, so setting a member to the
    // list it holds stays without a signal. A plain list, handled below, becomes a new object each
    // time.
    if (v.metaType() == QMetaType::fromType<SharedList>()) {
        out = v.value<SharedList>();
        return true;
    }
    if (v.typeId() != QMetaType::QVariantList)
        return false;
    const QVariantList list = v.toList();
    // One unfit element refuses the whole list, before out is touched.
    for (const QVariant& e : list)
        if (!isNumber(e) && e.typeId() != QMetaType::QDateTime)
            return false;
    out = std::make_shared<QVariantList>(list);
    return true;
}

bool fromVariant(const QVariant& v, ItemList& out)
{
    // Only the exact type is taken; a plain variant list is not converted into items.
    if (v.metaType() != QMetaType::fromType<ItemList>())
        return false;
    out = v.value<ItemList>();
    return true;
}

} // namespace

// Made on the first call and not deleted here, so the address stays the same for the whole run.
// The signals of all members come from this object, although the values are static.
Settings* Settings::instance()
{
    static Settings* channel = new Settings;
    return channel;
}

// The factory QML calls for the singleton.
Settings* Settings::create(QQmlEngine*, QJSEngine*)
{
    Settings* s = instance();
    // An engine would otherwise take ownership of what the factory returns and delete it with
    // itself, leaving instance() with a dangling pointer.
    QJSEngine::setObjectOwnership(s, QJSEngine::CppOwnership);
    return s;
}

// The common way of every setter. Equal values return without a signal. Otherwise the member is
// changed first and announced second, so a handler that reads the setting already sees the new
// value.
template <typename T>
void Settings::writeNotifying(T& storage, const T& value, const QString& name, void (Settings::*notify)())
{
    if (same(storage, value))
        return;
    // Copied before the overwrite, because propertyChange carries both values. For a list this
    // copies the pointer only.
    const T old = storage;
    storage = value;
    Settings* channel = instance();
    // The general signal with the name comes before the member's own one; handlers of both run in
    // that order.
    emit channel->propertyChange(name, toVariant(old), toVariant(value));
    emit(channel->*notify)();
}

// The names that are restored and that flushNow() writes one by one. Each is also the key in the
// store and must have an entry in memberTable(): without it a stored value could not be applied
// and the restore would return false. Changing a name here loses the value stored under the old
// one.
const QStringList Settings::savedSettingsVariables = {
    QStringLiteral("nativeISO"), QStringLiteral("slowAudio"), QStringLiteral("slideshowDelay"),
    QStringLiteral("targetScriptType"), QStringLiteral("currentLesson"), QStringLiteral("doNotShow1stUse"),
    QStringLiteral("preferredGQ"), QStringLiteral("showNativeLabel"), QStringLiteral("lessonScrollPosition"),
    QStringLiteral("numberRuns"), QStringLiteral("veryFirstLaunch"), QStringLiteral("latestScore"),
    QStringLiteral("latestDate"), QStringLiteral("countDown"), QStringLiteral("printPhonetics"),
    QStringLiteral("printScript"), QStringLiteral("disabledFontSizeMultiplier"), QStringLiteral("answerGroupDelay"),
    QStringLiteral("forceOrientation"),
};

// False for an unknown name or a value of the wrong type, with the member unchanged. True means
// accepted, which includes a value equal to the present one that sends no signal.
bool Settings::setByName(const QString& name, const QVariant& value)
{
    const auto& table = memberTable();
    auto it = table.constFind(name);
    return it != table.constEnd() && it->set(value);
}

QVariant Settings::valueByName(const QString& name)
{
    const auto& table = memberTable();
    auto it = table.constFind(name);
    // An invalid variant stands for an unknown name.
    return it == table.constEnd() ? QVariant() : it->get();
}

// Having an entry is enough of a test, since each setter in the table ends in writeNotifying().
bool Settings::isNotifying(const QString& name)
{
    return memberTable().contains(name);
}

// A saved name writes its present value; any other key only asks the store to flush.
bool Settings::flushNow(const QString& key)
{
    if (!savedSettingsVariables.contains(key))
        return SettingsStore().flush();
    // The value is read at this moment, so a setter must have run before this call for its value
    // to be written.
    return writeStored({{key, valueByName(key)}});
}

// The result tells whether the store took the entries now. On failure a retry is planned that
// passes no entries itself: it relies on what the store kept.
bool Settings::writeStored(const QList<QPair<QString, QVariant>>& entries)
{
    const bool written = SettingsStore().write(entries);
    if (!written)
        scheduleStoreRetry();
    return written;
}

// True when nothing is waiting or the flush worked. After a failure the next try follows
// kStoreRetryMs later, with no limit on the number of tries.
bool Settings::retryStoreWrites()
{
    // Each call makes its own SettingsStore, so what hasKept() reports must outlive the object
    // whose write failed.
    SettingsStore store;
    if (!store.hasKept())
        return true;
    if (store.flush())
        return true;
    scheduleStoreRetry();
    return false;
}

// Copies stored entries into the members by setByName(), so bindings are notified as with any
// other write. True means that the store could be read now and that each entry present was
// applied; a false result can still have changed members.
bool Settings::checkForSavedSettings()
{
    SettingsStore store;
    auto stored = store.readAll();
    const bool read = stored.has_value();
    // Held by another process: what an earlier restore of this run read stands in (the
    // store still holds it, but for another instance's writes); before any, the members
    // keep what they hold. Nothing waits.
    if (!read)
        stored = store.lastRead();
    if (!stored)
        return false;
    // Starts as false when lastRead() stands in, so a restore from older values is never reported
    // as complete.
    bool allApplied = read;
    for (const QString& name : savedSettingsVariables) {
        const auto entry = stored->constFind(name);
        // A missing or null entry leaves the member at its present value and does not count as a
        // failure.
        if (entry == stored->cend() || entry->isNull())
            continue;
        // A native language the interface has no texts for keeps the one chosen from the device.
        // An entry that does not fit its member (only a damaged store holds one) is skipped whole.
        if ((name == QLatin1String("nativeISO") && !isKnownNative(*entry)) || !setByName(name, *entry))
            allApplied = false;
    }
    return allApplied;
}

// Percent of correct answers, rounded to a whole number with halves going up: 2 correct and 1
// wrong give 66.67 and so 67, 23 and 17 give 57.5 and so 58. NaN when there were no answers.
double Settings::scoreOf(double correct, double wrong)
{
    const double total = correct + wrong;
    // NaN needs its own test, since it does not compare equal to 0.
    if (total == 0 || std::isnan(total))
        return qQNaN();
    // Multiplying first keeps exact halves exact (23 of 40 is 57.5, not 57.4999...).
    return std::floor(correct * 100.0 / total + 0.5);
}

namespace {

// These three must match the names in savedSettingsVariables, because the restore looks the same
// entries up by those names.
const QString kNumberRuns = QStringLiteral("numberRuns");
const QString kLatestScore = QStringLiteral("latestScore");
const QString kLatestDate = QStringLiteral("latestDate");

std::optional<qint64> instantOf(const QVariant& v)
{
    // Filler such as the 0.0 of a lesson without a run is no date and gives no instant.
    if (v.typeId() != QMetaType::QDateTime)
        return std::nullopt;
    // Compared as milliseconds since the epoch, so two dates in different time zones are equal
    // when they mean the same moment.
    return v.toDateTime().toMSecsSinceEpoch();
}

// A run's score and date become the lesson's latest unless the store holds a later run
// that this process has not seen: one another instance wrote in the meantime.
bool isLatest(const QVariant& stored, const QVariant& seen, const QDateTime& ran)
{
    // Say this process saw 10:00 and another instance has stored 10:05 since. A run at 10:03 is
    // not the latest and a run at 10:06 is. If the stored date is still the one seen, the run
    // counts even when the clock was set back to before it.
    const auto storedAt = instantOf(stored);
    return !storedAt || storedAt == instantOf(seen) || *storedAt <= ran.toMSecsSinceEpoch();
}

// Gives a list that can be indexed by any valid lesson: a missing or short one is filled up with
// 0.0 to statisticsSize, a longer one stays as it is.
QVariantList statisticsList(const SettingsStore::Values& values, const QString& key)
{
    QVariantList list = values.value(key).toList();
    if (list.size() < Settings::statisticsSize)
        list.resize(Settings::statisticsSize, QVariant(0.0));
    return list;
}

} // namespace

// Records one finished run of the current lesson in three steps: in the lists in memory, then in
// the store by a merge, then back into memory from the stored result. The lists are edited in
// place, so no changed signal is sent from here. False means that nothing was recorded, for a bad
// lesson number or a missing list, or that the store did not take the run yet.
bool Settings::updateStatistics(const QDateTime& now)
{
    const int n = currentLesson();
    // The lesson number is used directly as the index, so slot 0 stays unused and the highest
    // lesson is statisticsSize - 1.
    if (n < 1 || n >= statisticsSize)
        return false;
    // The array copies the pointers only; resizing through them changes the members' own lists.
    SharedList lists[] = {s_latestScore, s_numberRuns, s_latestDate};
    for (const SharedList& list : lists) {
        // A short list (only a damaged store gives one) grows in place, keeping its identity.
        if (list && list->size() < statisticsSize)
            list->resize(statisticsSize, QVariant(0.0));
    }
    if (!s_latestScore || !s_numberRuns || !s_latestDate)
        return false;
    // NaN for a run without answers, which is then recorded as the score like any other value.
    const double score = scoreOf(numberCorrectAnswers(), numberWrongAnswers());
    // Must be read before the date is overwritten below. isLatest() needs the date from before
    // this run to tell an unchanged store from one another instance has written to.
    const QVariant seen = s_latestDate->at(n);
    // The screens show the run at once, whatever the store says.
    (*s_latestScore)[n] = score;
    (*s_numberRuns)[n] = (*s_numberRuns)[n].toDouble() + 1;
    (*s_latestDate)[n] = now;
    // What is written is this run added to what the store holds when it is written, so a run
    // of another instance on the same store, or one stored while this run's restore could not
    // read, is never lost or counted twice.
    SettingsStore::Change change;
    // The same keys that apply reads and fills in again.
    change.keys = QStringList{kLatestScore, kNumberRuns, kLatestDate};
    // Captures by value, so it depends on no local variable and can still run after this function
    // has returned.
    change.apply = [n, score, now, seen](SettingsStore::Values& values) {
        QVariantList runs = statisticsList(values, kNumberRuns);
        QVariantList scores = statisticsList(values, kLatestScore);
        QVariantList dates = statisticsList(values, kLatestDate);
        // Counts on from the stored number and not from the one in memory: with 4 runs stored and
        // 2 in memory, 5 are written.
        runs[n] = runs.at(n).toDouble() + 1;
        // Score and date move together, so the date always belongs to the run that made the score.
        // The run count above rises in either case.
        if (isLatest(dates.at(n), seen, now)) {
            scores[n] = score;
            dates[n] = now;
        }
        // All three go back even when only the count has changed, which also stores any padding
        // added above.
        values.insert(kNumberRuns, runs);
        values.insert(kLatestScore, scores);
        values.insert(kLatestDate, dates);
    };
    // Reads the members when it runs, so a list that was replaced in the meantime is the one that
    // gets filled.
    change.written = [](const SettingsStore::Values& values) {
        // In place: the lists stay the objects the screens hold, and now show what is stored.
        const std::pair<const SharedList&, const QString&> members[] = {
            {s_numberRuns, kNumberRuns}, {s_latestScore, kLatestScore}, {s_latestDate, kLatestDate}};
        // A member without a list and a key without a value are passed over.
        for (const auto& [list, key] : members)
            if (list && values.contains(key))
                *list = values.value(key).toList();
    };
    // On failure the lists in memory already show the run, and the planned retry leaves the rest
    // to what the store kept.
    const bool written = SettingsStore().update(change);
    if (!written)
        scheduleStoreRetry();
    return written;
}

// The later test wins: 65 by default, 180 with isBB, and 0 with isQ10 even when isBB is set as
// well.
double Settings::topSpace()
{
    double space = 65;
    if (isBB())
        space = 180;
    if (isQ10())
        space = 0;
    return space;
}

// In this and each setter below, the storage, the name and the signal must belong to the same
// member. The compiler does not notice a wrong name or another member's signal. The name must also
// equal the key in memberTable().
void Settings::setIsIOS(bool value)
{
    writeNotifying(s_isIOS, value, QStringLiteral("isIOS"), &Settings::isIOSChanged);
}

void Settings::setIsSmallTablet(bool value)
{
    writeNotifying(s_isSmallTablet, value, QStringLiteral("isSmallTablet"), &Settings::isSmallTabletChanged);
}

// topSpace() depends on this and on isQ10, but only the member's own change is announced here.
void Settings::setIsBB(bool value)
{
    writeNotifying(s_isBB, value, QStringLiteral("isBB"), &Settings::isBBChanged);
}

void Settings::setIsQ10(bool value)
{
    writeNotifying(s_isQ10, value, QStringLiteral("isQ10"), &Settings::isQ10Changed);
}

void Settings::setDeviceType(const QString& value)
{
    writeNotifying(s_deviceType, value, QStringLiteral("deviceType"), &Settings::deviceTypeChanged);
}

void Settings::setScreenOn(bool value)
{
    writeNotifying(s_screenOn, value, QStringLiteral("screenOn"), &Settings::screenOnChanged);
}

void Settings::setCanvasWidth(double value)
{
    writeNotifying(s_canvasWidth, value, QStringLiteral("canvasWidth"), &Settings::canvasWidthChanged);
}

void Settings::setAppWidth(double value)
{
    writeNotifying(s_appWidth, value, QStringLiteral("appWidth"), &Settings::appWidthChanged);
}

void Settings::setAppHeight(double value)
{
    writeNotifying(s_appHeight, value, QStringLiteral("appHeight"), &Settings::appHeightChanged);
}

// The name as spelled here is also the key in memberTable(), so callers by name need exactly this
// form.
void Settings::setScalingFactiorUI(double value)
{
    writeNotifying(s_scalingFactiorUI, value, QStringLiteral("scalingFactiorUI"), &Settings::scalingFactiorUIChanged);
}

// Not among the saved names, unlike disabledFontSizeMultiplier below, so it has to be set again in
// each run.
void Settings::setFontSizeMultiplier(double value)
{
    writeNotifying(s_fontSizeMultiplier, value, QStringLiteral("fontSizeMultiplier"), &Settings::fontSizeMultiplierChanged);
}

void Settings::setDisabledFontSizeMultiplier(double value)
{
    writeNotifying(s_disabledFontSizeMultiplier, value, QStringLiteral("disabledFontSizeMultiplier"), &Settings::disabledFontSizeMultiplierChanged);
}

// Takes any text. The test against the known languages is made only when a stored value is
// restored, so a direct caller has to pass a code the interface has texts for.
void Settings::setNativeISO(const QString& value)
{
    writeNotifying(s_nativeISO, value, QStringLiteral("nativeISO"), &Settings::nativeISOChanged);
}

void Settings::setTargetScriptType(const QString& value)
{
    writeNotifying(s_targetScriptType, value, QStringLiteral("targetScriptType"), &Settings::targetScriptTypeChanged);
}

void Settings::setSlowAudio(bool value)
{
    writeNotifying(s_slowAudio, value, QStringLiteral("slowAudio"), &Settings::slowAudioChanged);
}

void Settings::setSlideshowDelay(double value)
{
    writeNotifying(s_slideshowDelay, value, QStringLiteral("slideshowDelay"), &Settings::slideshowDelayChanged);
}

// No range check here; updateStatistics() turns down a number it has no slot for. By name, a value
// such as NaN arrives as 0 and is turned down there too.
void Settings::setCurrentLesson(int value)
{
    writeNotifying(s_currentLesson, value, QStringLiteral("currentLesson"), &Settings::currentLessonChanged);
}

void Settings::setPreferredGQ(double value)
{
    writeNotifying(s_preferredGQ, value, QStringLiteral("preferredGQ"), &Settings::preferredGQChanged);
}

void Settings::setShowNativeLabel(bool value)
{
    writeNotifying(s_showNativeLabel, value, QStringLiteral("showNativeLabel"), &Settings::showNativeLabelChanged);
}

void Settings::setLessonScrollPosition(double value)
{
    writeNotifying(s_lessonScrollPosition, value, QStringLiteral("lessonScrollPosition"), &Settings::lessonScrollPositionChanged);
}

void Settings::setAnswerGroupDelay(double value)
{
    writeNotifying(s_answerGroupDelay, value, QStringLiteral("answerGroupDelay"), &Settings::answerGroupDelayChanged);
}

void Settings::setForceOrientation(const QString& value)
{
    writeNotifying(s_forceOrientation, value, QStringLiteral("forceOrientation"), &Settings::forceOrientationChanged);
}

void Settings::setDoNotShow1stUse(bool value)
{
    writeNotifying(s_doNotShow1stUse, value, QStringLiteral("doNotShow1stUse"), &Settings::doNotShow1stUseChanged);
}

void Settings::setVeryFirstLaunch(bool value)
{
    writeNotifying(s_veryFirstLaunch, value, QStringLiteral("veryFirstLaunch"), &Settings::veryFirstLaunchChanged);
}

void Settings::setCountDown(bool value)
{
    writeNotifying(s_countDown, value, QStringLiteral("countDown"), &Settings::countDownChanged);
}

void Settings::setPrintPhonetics(bool value)
{
    writeNotifying(s_printPhonetics, value, QStringLiteral("printPhonetics"), &Settings::printPhoneticsChanged);
}

void Settings::setPrintScript(bool value)
{
    writeNotifying(s_printScript, value, QStringLiteral("printScript"), &Settings::printScriptChanged);
}

// Replaces the list object, so a holder of the old list no longer follows the member.
// updateStatistics() avoids this by changing the contents and not calling this setter. A null list
// is accepted, and runs are then not recorded.
void Settings::setNumberRuns(const SharedList& value)
{
    writeNotifying(s_numberRuns, value, QStringLiteral("numberRuns"), &Settings::numberRunsChanged);
}

void Settings::setLatestScore(const SharedList& value)
{
    writeNotifying(s_latestScore, value, QStringLiteral("latestScore"), &Settings::latestScoreChanged);
}

// A slot can hold a number instead of a date, as the filler for a lesson without a run; readers
// have to test the type.
void Settings::setLatestDate(const SharedList& value)
{
    writeNotifying(s_latestDate, value, QStringLiteral("latestDate"), &Settings::latestDateChanged);
}

// Not among the saved names: the value comes from the application identifier through
// IGeneral::getApplicationParameters().
void Settings::setTargetISO(const QString& value)
{
    writeNotifying(s_targetISO, value, QStringLiteral("targetISO"), &Settings::targetISOChanged);
}

void Settings::setLessonVersion(const QString& value)
{
    writeNotifying(s_lessonVersion, value, QStringLiteral("lessonVersion"), &Settings::lessonVersionChanged);
}

void Settings::setLanguageName(const QString& value)
{
    writeNotifying(s_languageName, value, QStringLiteral("languageName"), &Settings::languageNameChanged);
}

void Settings::setHavePhonetics(bool value)
{
    writeNotifying(s_havePhonetics, value, QStringLiteral("havePhonetics"), &Settings::havePhoneticsChanged);
}

void Settings::setHaveGrammar(bool value)
{
    writeNotifying(s_haveGrammar, value, QStringLiteral("haveGrammar"), &Settings::haveGrammarChanged);
}

void Settings::setScript_example(const QString& value)
{
    writeNotifying(s_script_example, value, QStringLiteral("script_example"), &Settings::script_exampleChanged);
}

void Settings::setPhonetic_example(const QString& value)
{
    writeNotifying(s_phonetic_example, value, QStringLiteral("phonetic_example"), &Settings::phonetic_exampleChanged);
}

void Settings::setAudio_example(const QString& value)
{
    writeNotifying(s_audio_example, value, QStringLiteral("audio_example"), &Settings::audio_exampleChanged);
}

// A double, so a fraction given by name is kept, where currentLesson would lose it.
void Settings::setFirstLessonNr(double value)
{
    writeNotifying(s_firstLessonNr, value, QStringLiteral("firstLessonNr"), &Settings::firstLessonNrChanged);
}

// Compared by identity: refilling the list in place and setting it again notifies nobody, so new
// pictures need a new list object.
void Settings::setPicItem(const SharedList& value)
{
    writeNotifying(s_picItem, value, QStringLiteral("picItem"), &Settings::picItemChanged);
}

void Settings::setActiveSequenceNr(int value)
{
    writeNotifying(s_activeSequenceNr, value, QStringLiteral("activeSequenceNr"), &Settings::activeSequenceNrChanged);
}

void Settings::setSlideshowArray(const ItemList& value)
{
    writeNotifying(s_slideshowArray, value, QStringLiteral("slideshowArray"), &Settings::slideshowArrayChanged);
}

void Settings::setTransDirection(const QString& value)
{
    writeNotifying(s_transDirection, value, QStringLiteral("transDirection"), &Settings::transDirectionChanged);
}

void Settings::setTextVisible(bool value)
{
    writeNotifying(s_textVisible, value, QStringLiteral("textVisible"), &Settings::textVisibleChanged);
}

void Settings::setLoudspeakerVisible(bool value)
{
    writeNotifying(s_loudspeakerVisible, value, QStringLiteral("loudspeakerVisible"), &Settings::loudspeakerVisibleChanged);
}

void Settings::setQuestionNumber(double value)
{
    writeNotifying(s_questionNumber, value, QStringLiteral("questionNumber"), &Settings::questionNumberChanged);
}

void Settings::setQuizViewActive(bool value)
{
    writeNotifying(s_quizViewActive, value, QStringLiteral("quizViewActive"), &Settings::quizViewActiveChanged);
}

void Settings::setNeedInit(bool value)
{
    writeNotifying(s_needInit, value, QStringLiteral("needInit"), &Settings::needInitChanged);
}

// updateStatistics() reads this and the wrong answers to work out the score, so both must hold the
// final numbers of the run before it is called.
void Settings::setNumberCorrectAnswers(double value)
{
    writeNotifying(s_numberCorrectAnswers, value, QStringLiteral("numberCorrectAnswers"), &Settings::numberCorrectAnswersChanged);
}

// With both counts at 0 the score is NaN and not 0.
void Settings::setNumberWrongAnswers(double value)
{
    writeNotifying(s_numberWrongAnswers, value, QStringLiteral("numberWrongAnswers"), &Settings::numberWrongAnswersChanged);
}

// Going from a null text to an empty one counts as a change here and sends the signals.
void Settings::setMp3ButtonLabel(const QString& value)
{
    writeNotifying(s_mp3ButtonLabel, value, QStringLiteral("mp3ButtonLabel"), &Settings::mp3ButtonLabelChanged);
}

void Settings::setMp3ButtonEnable(bool value)
{
    writeNotifying(s_mp3ButtonEnable, value, QStringLiteral("mp3ButtonEnable"), &Settings::mp3ButtonEnableChanged);
}

void Settings::setMp3ButtonToolTip(const QString& value)
{
    writeNotifying(s_mp3ButtonToolTip, value, QStringLiteral("mp3ButtonToolTip"), &Settings::mp3ButtonToolTipChanged);
}

void Settings::setTmpInfo(const QString& value)
{
    writeNotifying(s_tmpInfo, value, QStringLiteral("tmpInfo"), &Settings::tmpInfoChanged);
}

// Reaches each member by its name. A getter wraps the stored value; a setter converts into a local
// variable, gives up with false when the type does not fit, and otherwise calls the ordinary
// setter, so signals are sent as usual. For example, 4.0 for "currentLesson" becomes the int 4,
// while 1 for "slowAudio" is refused.
const QHash<QString, Settings::MemberAccess>& Settings::memberTable()
{
    // Built once, on the first call. The type of each local x selects the fromVariant() overload
    // and has to match the member's type. A new member needs an entry here to be reachable by
    // name, and one in savedSettingsVariables as well to be restored.
    static const QHash<QString, MemberAccess> table = {
        {QStringLiteral("isIOS"), {[] { return toVariant(s_isIOS); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setIsIOS(x); return true; }}},
        {QStringLiteral("isSmallTablet"), {[] { return toVariant(s_isSmallTablet); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setIsSmallTablet(x); return true; }}},
        {QStringLiteral("isBB"), {[] { return toVariant(s_isBB); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setIsBB(x); return true; }}},
        {QStringLiteral("isQ10"), {[] { return toVariant(s_isQ10); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setIsQ10(x); return true; }}},
        {QStringLiteral("deviceType"), {[] { return toVariant(s_deviceType); }, [](const QVariant& v) { QString x; if (!fromVariant(v, x)) return false; setDeviceType(x); return true; }}},
        {QStringLiteral("screenOn"), {[] { return toVariant(s_screenOn); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setScreenOn(x); return true; }}},
        {QStringLiteral("canvasWidth"), {[] { return toVariant(s_canvasWidth); }, [](const QVariant& v) { double x; if (!fromVariant(v, x)) return false; setCanvasWidth(x); return true; }}},
        {QStringLiteral("appWidth"), {[] { return toVariant(s_appWidth); }, [](const QVariant& v) { double x; if (!fromVariant(v, x)) return false; setAppWidth(x); return true; }}},
        {QStringLiteral("appHeight"), {[] { return toVariant(s_appHeight); }, [](const QVariant& v) { double x; if (!fromVariant(v, x)) return false; setAppHeight(x); return true; }}},
        {QStringLiteral("scalingFactiorUI"), {[] { return toVariant(s_scalingFactiorUI); }, [](const QVariant& v) { double x; if (!fromVariant(v, x)) return false; setScalingFactiorUI(x); return true; }}},
        {QStringLiteral("fontSizeMultiplier"), {[] { return toVariant(s_fontSizeMultiplier); }, [](const QVariant& v) { double x; if (!fromVariant(v, x)) return false; setFontSizeMultiplier(x); return true; }}},
        {QStringLiteral("disabledFontSizeMultiplier"), {[] { return toVariant(s_disabledFontSizeMultiplier); }, [](const QVariant& v) { double x; if (!fromVariant(v, x)) return false; setDisabledFontSizeMultiplier(x); return true; }}},
        {QStringLiteral("nativeISO"), {[] { return toVariant(s_nativeISO); }, [](const QVariant& v) { QString x; if (!fromVariant(v, x)) return false; setNativeISO(x); return true; }}},
        {QStringLiteral("targetScriptType"), {[] { return toVariant(s_targetScriptType); }, [](const QVariant& v) { QString x; if (!fromVariant(v, x)) return false; setTargetScriptType(x); return true; }}},
        {QStringLiteral("slowAudio"), {[] { return toVariant(s_slowAudio); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setSlowAudio(x); return true; }}},
        {QStringLiteral("slideshowDelay"), {[] { return toVariant(s_slideshowDelay); }, [](const QVariant& v) { double x; if (!fromVariant(v, x)) return false; setSlideshowDelay(x); return true; }}},
        {QStringLiteral("currentLesson"), {[] { return toVariant(s_currentLesson); }, [](const QVariant& v) { int x; if (!fromVariant(v, x)) return false; setCurrentLesson(x); return true; }}},
        {QStringLiteral("preferredGQ"), {[] { return toVariant(s_preferredGQ); }, [](const QVariant& v) { double x; if (!fromVariant(v, x)) return false; setPreferredGQ(x); return true; }}},
        {QStringLiteral("showNativeLabel"), {[] { return toVariant(s_showNativeLabel); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setShowNativeLabel(x); return true; }}},
        {QStringLiteral("lessonScrollPosition"), {[] { return toVariant(s_lessonScrollPosition); }, [](const QVariant& v) { double x; if (!fromVariant(v, x)) return false; setLessonScrollPosition(x); return true; }}},
        {QStringLiteral("answerGroupDelay"), {[] { return toVariant(s_answerGroupDelay); }, [](const QVariant& v) { double x; if (!fromVariant(v, x)) return false; setAnswerGroupDelay(x); return true; }}},
        {QStringLiteral("forceOrientation"), {[] { return toVariant(s_forceOrientation); }, [](const QVariant& v) { QString x; if (!fromVariant(v, x)) return false; setForceOrientation(x); return true; }}},
        {QStringLiteral("doNotShow1stUse"), {[] { return toVariant(s_doNotShow1stUse); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setDoNotShow1stUse(x); return true; }}},
        {QStringLiteral("veryFirstLaunch"), {[] { return toVariant(s_veryFirstLaunch); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setVeryFirstLaunch(x); return true; }}},
        {QStringLiteral("countDown"), {[] { return toVariant(s_countDown); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setCountDown(x); return true; }}},
        {QStringLiteral("printPhonetics"), {[] { return toVariant(s_printPhonetics); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setPrintPhonetics(x); return true; }}},
        {QStringLiteral("printScript"), {[] { return toVariant(s_printScript); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setPrintScript(x); return true; }}},
        {QStringLiteral("numberRuns"), {[] { return toVariant(s_numberRuns); }, [](const QVariant& v) { SharedList x; if (!fromVariant(v, x)) return false; setNumberRuns(x); return true; }}},
        {QStringLiteral("latestScore"), {[] { return toVariant(s_latestScore); }, [](const QVariant& v) { SharedList x; if (!fromVariant(v, x)) return false; setLatestScore(x); return true; }}},
        {QStringLiteral("latestDate"), {[] { return toVariant(s_latestDate); }, [](const QVariant& v) { SharedList x; if (!fromVariant(v, x)) return false; setLatestDate(x); return true; }}},
        {QStringLiteral("targetISO"), {[] { return toVariant(s_targetISO); }, [](const QVariant& v) { QString x; if (!fromVariant(v, x)) return false; setTargetISO(x); return true; }}},
        {QStringLiteral("lessonVersion"), {[] { return toVariant(s_lessonVersion); }, [](const QVariant& v) { QString x; if (!fromVariant(v, x)) return false; setLessonVersion(x); return true; }}},
        {QStringLiteral("languageName"), {[] { return toVariant(s_languageName); }, [](const QVariant& v) { QString x; if (!fromVariant(v, x)) return false; setLanguageName(x); return true; }}},
        {QStringLiteral("havePhonetics"), {[] { return toVariant(s_havePhonetics); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setHavePhonetics(x); return true; }}},
        {QStringLiteral("haveGrammar"), {[] { return toVariant(s_haveGrammar); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setHaveGrammar(x); return true; }}},
        {QStringLiteral("script_example"), {[] { return toVariant(s_script_example); }, [](const QVariant& v) { QString x; if (!fromVariant(v, x)) return false; setScript_example(x); return true; }}},
        {QStringLiteral("phonetic_example"), {[] { return toVariant(s_phonetic_example); }, [](const QVariant& v) { QString x; if (!fromVariant(v, x)) return false; setPhonetic_example(x); return true; }}},
        {QStringLiteral("audio_example"), {[] { return toVariant(s_audio_example); }, [](const QVariant& v) { QString x; if (!fromVariant(v, x)) return false; setAudio_example(x); return true; }}},
        {QStringLiteral("firstLessonNr"), {[] { return toVariant(s_firstLessonNr); }, [](const QVariant& v) { double x; if (!fromVariant(v, x)) return false; setFirstLessonNr(x); return true; }}},
        {QStringLiteral("picItem"), {[] { return toVariant(s_picItem); }, [](const QVariant& v) { SharedList x; if (!fromVariant(v, x)) return false; setPicItem(x); return true; }}},
        {QStringLiteral("activeSequenceNr"), {[] { return toVariant(s_activeSequenceNr); }, [](const QVariant& v) { int x; if (!fromVariant(v, x)) return false; setActiveSequenceNr(x); return true; }}},
        {QStringLiteral("slideshowArray"), {[] { return toVariant(s_slideshowArray); }, [](const QVariant& v) { ItemList x; if (!fromVariant(v, x)) return false; setSlideshowArray(x); return true; }}},
        {QStringLiteral("transDirection"), {[] { return toVariant(s_transDirection); }, [](const QVariant& v) { QString x; if (!fromVariant(v, x)) return false; setTransDirection(x); return true; }}},
        {QStringLiteral("textVisible"), {[] { return toVariant(s_textVisible); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setTextVisible(x); return true; }}},
        {QStringLiteral("loudspeakerVisible"), {[] { return toVariant(s_loudspeakerVisible); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setLoudspeakerVisible(x); return true; }}},
        {QStringLiteral("questionNumber"), {[] { return toVariant(s_questionNumber); }, [](const QVariant& v) { double x; if (!fromVariant(v, x)) return false; setQuestionNumber(x); return true; }}},
        {QStringLiteral("quizViewActive"), {[] { return toVariant(s_quizViewActive); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setQuizViewActive(x); return true; }}},
        {QStringLiteral("needInit"), {[] { return toVariant(s_needInit); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setNeedInit(x); return true; }}},
        {QStringLiteral("numberCorrectAnswers"), {[] { return toVariant(s_numberCorrectAnswers); }, [](const QVariant& v) { double x; if (!fromVariant(v, x)) return false; setNumberCorrectAnswers(x); return true; }}},
        {QStringLiteral("numberWrongAnswers"), {[] { return toVariant(s_numberWrongAnswers); }, [](const QVariant& v) { double x; if (!fromVariant(v, x)) return false; setNumberWrongAnswers(x); return true; }}},
        {QStringLiteral("mp3ButtonLabel"), {[] { return toVariant(s_mp3ButtonLabel); }, [](const QVariant& v) { QString x; if (!fromVariant(v, x)) return false; setMp3ButtonLabel(x); return true; }}},
        {QStringLiteral("mp3ButtonEnable"), {[] { return toVariant(s_mp3ButtonEnable); }, [](const QVariant& v) { bool x; if (!fromVariant(v, x)) return false; setMp3ButtonEnable(x); return true; }}},
        {QStringLiteral("mp3ButtonToolTip"), {[] { return toVariant(s_mp3ButtonToolTip); }, [](const QVariant& v) { QString x; if (!fromVariant(v, x)) return false; setMp3ButtonToolTip(x); return true; }}},
        {QStringLiteral("tmpInfo"), {[] { return toVariant(s_tmpInfo); }, [](const QVariant& v) { QString x; if (!fromVariant(v, x)) return false; setTmpInfo(x); return true; }}},
    };
    // The table is static and const, so the reference and iterators into it stay valid for the
    // callers.
    return table;
}

