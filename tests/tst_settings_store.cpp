/*
 * Tests that stored settings come back intact after restarts, locked or damaged stores, killed
 * writers and two instances writing at once. The same executable is both test runner and helper:
 * main() looks at the first argument and runs one of three child modes, which the tests start
 * through QProcess and talk to over pipes. A typical test sets members through the static Settings
 * functions, writes them with flushNow() or updateStatistics(), puts the members back to their
 * defaults and restores them with checkForSavedSettings(). Settings is shared by the whole
 * process, so init() resets it before each test, and a TestRuntime has to exist before the first
 * write because it supplies the data folder. Where the file itself matters, helpers read or write
 * it through an SQLite connection of their own, so that values held in memory cannot hide what is
 * on disk.
 */
#include "AppScene.h"
#include "Settings.h"
#include "settings/SettingsStore.h"
#include "TestSupport.h"
#include "models/ApplicationManagement.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Restores every stored member to its default, so each test starts alike.
void resetStoredMembers()
{
    // Changes the members in memory only. Tests therefore also call this between a write and a
    // restore, so that a value found afterwards must have come from the store.
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::setSlowAudio(false);
    Settings::setSlideshowDelay(2);
    Settings::setTargetScriptType(QStringLiteral("text_target_0"));
    Settings::setCurrentLesson(1);
    Settings::setDoNotShow1stUse(false);
    Settings::setPreferredGQ(0);
    Settings::setShowNativeLabel(true);
    Settings::setLessonScrollPosition(qQNaN());
    // The three lists get a makeZeros() result each because updateStatistics() changes them in
    // place. With one list between them, counts, scores and dates would overwrite each other.
    Settings::setNumberRuns(Settings::makeZeros());
    Settings::setVeryFirstLaunch(true);
    Settings::setLatestScore(Settings::makeZeros());
    Settings::setLatestDate(Settings::makeZeros());
    Settings::setDisabledFontSizeMultiplier(1);
    Settings::setAnswerGroupDelay(3000);
    Settings::setForceOrientation(QStringLiteral("auto"));
    Settings::setNumberCorrectAnswers(0);
    Settings::setNumberWrongAnswers(0);
}

int countRows(const QString& path)
{
    // Opened read-only, so that counting cannot create the file. The result stays -1 if the table
    // cannot be read, which keeps a failure apart from an empty table's 0.
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM entries", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    // The statement has to go first, since sqlite3_close() refuses to close a connection that
    // still has one. Finalizing a null statement does nothing, so a failed prepare needs no branch
    // of its own.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// Child mode of the kill test: updates statistics of one lesson forever.
int runStatisticsChild(const QString& dataDir)
{
    // The folder must be set before the restore below, because the store's location depends on it.
    Directories d;
    d.dataDir = dataDir;
    Runtime::setDirectories(d);
    // Takes over the counts that earlier rounds left, so the runs add up over all rounds of the
    // parent test.
    Settings::checkForSavedSettings();
    // The parent checks index 7 of the stored lists, so the two numbers belong together.
    Settings::setCurrentLesson(7);
    ::write(STDOUT_FILENO, "ready\n", 6);
    // "b" before each update and "e" after it: the parent sees where its kill landed.
    for (quint64 i = 0;; ++i) {
        // The answers cycle through 0 to 4 right and 0 to 2 wrong, so the score keeps changing. At
        // i = 0, 15, 30 and so on both are 0, which puts the no-answer case into the mix.
        Settings::setNumberCorrectAnswers(double(i % 5));
        Settings::setNumberWrongAnswers(double(i % 3));
        ::write(STDOUT_FILENO, "b", 1);
        // The marks around this call use write() and not stdio: a mark waiting in a buffer would
        // be lost with SIGKILL, and the parent would misjudge which updates had finished.
        Settings::updateStatistics();
        ::write(STDOUT_FILENO, "e", 1);
    }
}

// Child mode of the two-instance test: one application's run on a shared data folder. It
// restores, says "ready", then for each line "quiz CORRECT WRONG COUNT" finishes COUNT quizzes
// of lesson 3, waits until the store has taken them, and answers "done RUNS LASTDATE": the runs
// of lesson 3 its lists hold then and the date of its last run in milliseconds.
int runInstanceChild(const QString& dataDir)
{
    Directories d;
    d.dataDir = dataDir;
    Runtime::setDirectories(d);
    Settings::checkForSavedSettings();
    std::printf("ready\n");
    // Standard output is a pipe here and so fully buffered. Without the flush the parent would
    // wait for "ready" until its time-out.
    std::fflush(stdout);
    char line[128];
    // Ends when the parent closes its write channel, which is the normal way out with exit code 0.
    while (std::fgets(line, sizeof line, stdin)) {
        int correct = 0, wrong = 0, count = 0;
        // Exit code 2 stands for a malformed command and 3 for a store that stayed busy for 30
        // seconds. The parent accepts only 0.
        if (std::sscanf(line, "quiz %d %d %d", &correct, &wrong, &count) != 3)
            return 2;
        QDateTime last;
        for (int i = 0; i < count; ++i) {
            Settings::setCurrentLesson(3);
            Settings::setNumberCorrectAnswers(correct);
            Settings::setNumberWrongAnswers(wrong);
            // Taken here and passed on, rather than left to updateStatistics(), so that the date
            // reported to the parent is the very one given to the store, to the millisecond.
            last = QDateTime::currentDateTime();
            Settings::updateStatistics(last);
        }
        // The other instance may hold the store for a moment: try again as the retry timer would.
        QElapsedTimer waited;
        waited.start();
        while (!Settings::retryStoreWrites()) {
            if (waited.elapsed() > 30000)
                return 3;
            // The short sleep leaves the other instance time to finish its own transaction instead
            // of competing with it in a tight loop.
            QThread::msleep(5);
        }
        // %g prints up to six significant digits, which is plenty for these counts: the largest
        // run of the test ends at 82.
        std::printf("done %g %lld\n", Settings::numberRuns()->at(3).toDouble(), qlonglong(last.toMSecsSinceEpoch()));
        std::fflush(stdout);
    }
    return 0;
}

// Child mode of the locked-store tests: holds an exclusive lock on the store until its
// standard input closes.
int runLockChild(const QString& path)
{
    sqlite3* db = nullptr;
    // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would put it off until the first
    // access. The file must exist already, as the open flags do not create it. On failure "locked"
    // is not printed and the parent's held() returns false.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return 1;
    ::write(STDOUT_FILENO, "locked\n", 7);
    char c;
    // Blocks until end of file and throws away what it reads. The pipe also closes if the parent
    // dies, so the lock cannot outlive the test run.
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    // Nothing was written, so the commit only gives up the lock.
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
}

// Another process holding the store, as long as the object lives.
struct StoreLock {
    QProcess child;
    // Only starts the process. The store is not locked yet when the constructor returns, so tests
    // must see held() return true before they rely on it.
    explicit StoreLock(const QString& path)
    {
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QStringLiteral("--lock-child"), path});
        child.start();
    }
    // Call this once per object: it consumes the child's line, so a second call would wait ten
    // seconds for more output and return false.
    bool held() { return child.waitForReadyRead(10000) && child.readAllStandardOutput() == "locked\n"; }
    // Closing the pipe ends the child's read loop. Waiting for the exit matters, because until
    // then the store may still be locked. When the destructor calls this again after an explicit
    // release, the process is gone and the wait returns at once.
    void release()
    {
        child.closeWriteChannel();
        child.waitForFinished(10000);
    }
    ~StoreLock() { release(); }
};

// A store holding a lesson history and a few preferences, as a learner leaves it.
void writeHistory()
{
    // Leaves "de", lesson 3 and two runs of lesson 3 in the store, the latest with a score of 50
    // (1 right of 2). Several tests check against these exact numbers.
    Settings::setNativeISO(QStringLiteral("de"));
    Settings::flushNow(QStringLiteral("nativeISO"));
    Settings::setCurrentLesson(3);
    Settings::flushNow(QStringLiteral("currentLesson"));
    Settings::setNumberCorrectAnswers(1);
    Settings::setNumberWrongAnswers(1);
    // The statistics need no flushNow(): updateStatistics() writes its three lists itself.
    Settings::updateStatistics();
    Settings::updateStatistics();
    // Comes last, after all writes: memory now shows the defaults while the store keeps the
    // history, as at the start of a new run.
    resetStoredMembers();
}

// QDir::System is needed because AllEntries alone leaves out named pipes and dangling links, and
// both can be moved aside in these tests. The result holds bare file names, not paths.
QStringList damagedCopies(const QString& storePath)
{
    return QDir(QFileInfo(storePath).path())
        .entryList({QFileInfo(storePath).fileName() + ".damaged-*"}, QDir::AllEntries | QDir::System);
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the first row of SQLite's check: "ok" for a sound file, otherwise the first problem
// found. The text stays empty if the check could not run at all.
QString integrityOf(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QString verdict;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return verdict;
}

// What another process reads from the store now: every entry, through a connection of its own.
QHash<QString, QVariant> onDisk(const QString& path)
{
    // An entry that does not decode is left out, so an absent key means either no row or an
    // unreadable one. A store that cannot be opened gives an empty hash.
    QHash<QString, QVariant> all;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM entries", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString key = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            const QString tag = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            // Copies the bytes, because SQLite's column pointers are valid only until the next
            // step.
            const QByteArray blob(static_cast<const char*>(sqlite3_column_blob(st, 2)), sqlite3_column_bytes(st, 2));
            if (const auto value = SettingsStore::decode(tag, blob))
                all.insert(key, *value);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return all;
}

// Another instance's write: one entry, through a connection of its own.
void writeOnDisk(const QString& path, const QString& key, const QVariant& value)
{
    // encode() yields the blob and the type tag together. Both must be written, since decode()
    // needs the tag to read the blob.
    QString tag;
    const QByteArray blob = SettingsStore::encode(value, &tag);
    sqlite3* db = nullptr;
    // The store must already exist: without the create flag SQLite does not make a new file here.
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    // REPLACE works through the table's primary key: a row with the same key gives way to the new
    // one, and other rows stay.
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)", -1, &st, nullptr);
    const QByteArray k = key.toUtf8();
    const QByteArray t = tag.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes, so the bindings do not depend
    // on how long these local arrays live.
    sqlite3_bind_text(st, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 3, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The start-up sequence with its content chain left out: device language, then the second restore.
class StartUpWithoutContent : public ApplicationManagement
{
protected:
    void startContentChain() override {}
};

} // namespace

// Qt Test runs the private slots in the order declared here and takes the rows for a slot from the
// one of the same name ending in _data. A failing QVERIFY or QCOMPARE returns from the function it
// stands in, so locks and processes are held by local objects whose destructors end them. Inside a
// lambda the return leaves only the lambda, and the test itself has to ask currentTestFailed().
class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each data row too, so values set by one row do not reach the next.
    void init() { resetStoredMembers(); }
    void firstStartFindsNothing();
    void roundTrip_data();
    void roundTrip();
    void listsKeepTypes();
    void unknownKeyWritesNothing_data();
    void unknownKeyWritesNothing();
    void restoreAnnouncesChanges();
    void storedFalseZeroAndNaNAreRestored();
    void restoreOrderFollowsList();
    void scores_data();
    void scores();
    void twoRunsOfOneLesson();
    void latestRun_data();
    void latestRun();
    void lessonsOutsideRange_data();
    void lessonsOutsideRange();
    void shortStoredListDoesNotOverflow();
    void readableBeforeRestore();
    void notADatabaseIsMovedAside();
    void storePathNotAFile_data();
    void storePathNotAFile();
    void mismatchedEntryIsSkipped();
    void failedWriteIsReported();
    void emptyStoreFileReadsAsEmpty();
    void damagedStoreIsMovedAside_data();
    void damagedStoreIsMovedAside();
    void lockedStoreStartsAtOnceAndWritesLater();
    void lockedStoreApplicationStartsAtOnce();
    void heldRestoreCountsEachRunOnce_data();
    void heldRestoreCountsEachRunOnce();
    void twoInstancesCountEveryRun_data();
    void twoInstancesCountEveryRun();
    void unwritableStoreSaysSoOnce();
    void unknownNativeLanguageIsNotRestored_data();
    void unknownNativeLanguageIsNotRestored();
    void killedWriterLeavesConsistentStore();
};

void TestSettingsStore::firstStartFindsNothing()
{
    TestRuntime rt;
    Settings::setNativeISO(QStringLiteral("de")); // as the device language set it
    // True although there is no store: having nothing to restore is not a failure.
    QVERIFY(Settings::checkForSavedSettings());
    QCOMPARE(Settings::nativeISO(), QStringLiteral("de"));
    QCOMPARE(Settings::answerGroupDelay(), 3000.0);
    QVERIFY(!QFile::exists(rt.storePath())); // reading creates nothing
}

void TestSettingsStore::roundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addRow("text") << "nativeISO" << QVariant(QStringLiteral("ko"));
    // The interface has texts for these, though the native-language selector does not list them.
    QTest::addRow("Arabic interface") << "nativeISO" << QVariant(QStringLiteral("ar"));
    QTest::addRow("Polish interface") << "nativeISO" << QVariant(QStringLiteral("po"));
    QTest::addRow("empty text") << "forceOrientation" << QVariant(QStringLiteral(""));
    // Thai letters, a no-break space and a check mark take two or three bytes each in UTF-8, so a
    // length counted in characters instead of bytes would cut the text short.
    QTest::addRow("non-latin text") << "targetScriptType" << QVariant(QStringLiteral("ภาษาไทย\u00a0✓"));
    QTest::addRow("Boolean true") << "slowAudio" << QVariant(true);
    QTest::addRow("int") << "currentLesson" << QVariant(109);
    // No lesson has this number, but the store keeps it all the same. The range is checked when
    // statistics are updated, not when the value is stored.
    QTest::addRow("negative int") << "currentLesson" << QVariant(-5);
    QTest::addRow("real") << "answerGroupDelay" << QVariant(1234.5);
    // Shows that the full exponent range of a double is kept. Text with a fixed number of decimals
    // would turn this into 0.
    QTest::addRow("tiny real") << "disabledFontSizeMultiplier" << QVariant(1e-300);
}

void TestSettingsStore::roundTrip()
{
    TestRuntime rt;
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QVERIFY(Settings::setByName(key, value));
    QVERIFY(Settings::flushNow(key));
    resetStoredMembers();
    QVERIFY(Settings::checkForSavedSettings());
    QCOMPARE(Settings::valueByName(key), value);
    const auto raw = SettingsStore().read(key);
    QVERIFY(raw);
    // Checked separately because QVariant compares numbers across types: an int 109 that came back
    // as the double 109.0 would still pass the comparison above.
    QCOMPARE(raw->typeId(), value.typeId());
}

void TestSettingsStore::listsKeepTypes()
{
    TestRuntime rt;
    // One list mixes a NaN with ordinary doubles, the other mixes a date with doubles, so each
    // element must keep a type of its own. Index 109 is the last of the 110 entries.
    auto scores = Settings::makeZeros();
    (*scores)[1] = qQNaN();
    (*scores)[2] = 67.0;
    (*scores)[109] = 100.0;
    // The 250 ms are there to show that dates are stored to the millisecond, not just to the
    // second.
    const QDateTime when = QDateTime(QDate(2026, 3, 1), QTime(8, 30, 15, 250), Qt::UTC);
    auto dates = Settings::makeZeros();
    (*dates)[2] = when;
    Settings::setLatestScore(scores);
    Settings::setLatestDate(dates);
    QVERIFY(Settings::flushNow(QStringLiteral("latestScore")));
    QVERIFY(Settings::flushNow(QStringLiteral("latestDate")));
    resetStoredMembers();
    Settings::checkForSavedSettings();
    const SharedList s = Settings::latestScore();
    const SharedList d = Settings::latestDate();
    QCOMPARE(s->size(), 110);
    QCOMPARE(d->size(), 110);
    QVERIFY(std::isnan(s->at(1).toDouble()));
    QCOMPARE(s->at(2).toDouble(), 67.0);
    QCOMPARE(s->at(109).toDouble(), 100.0);
    QCOMPARE(d->at(2).typeId(), int(QMetaType::QDateTime));
    QCOMPARE(d->at(2).toDateTime().toMSecsSinceEpoch(), when.toMSecsSinceEpoch());
    // A lesson without a run keeps a plain 0.0 in the date list. Its type is what tells it from a
    // lesson that has a date.
    QCOMPARE(d->at(3).typeId(), int(QMetaType::Double));
}

void TestSettingsStore::unknownKeyWritesNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addRow("member that is not stored") << "appWidth";
    QTest::addRow("empty text") << "";
    QTest::addRow("misspelling") << "nativeIso";
    // The quote would end a text literal if the key were pasted into SQL. That the rows can still
    // be counted afterwards shows that the table survived.
    QTest::addRow("injection attempt") << "nativeISO'; DROP TABLE entries; --";
}

void TestSettingsStore::unknownKeyWritesNothing()
{
    TestRuntime rt;
    QFETCH(QString, key);
    // Creates the store, which the lock child needs because it opens only an existing file. This
    // is also the first of the two rows counted at the end.
    QVERIFY(Settings::flushNow(QStringLiteral("currentLesson")));
    {
        // A change the held store could not take waits for the next flush.
        StoreLock lock(rt.storePath());
        QVERIFY(lock.held());
        Settings::setNativeISO(QStringLiteral("ko"));
        QVERIFY(!Settings::flushNow(QStringLiteral("nativeISO")));
    }
    // The key writes no entry of its own, and still flushes what is waiting.
    QVERIFY(Settings::flushNow(key));
    // The rows are currentLesson and nativeISO. A third one would mean that the unknown key had
    // been written.
    QCOMPARE(countRows(rt.storePath()), 2);
    QCOMPARE(onDisk(rt.storePath()).value(QStringLiteral("nativeISO")), QVariant(QStringLiteral("ko")));
    QCOMPARE(rt.scheduler.pendingCount(), 1); // the retry has not run: the flush did it
}

void TestSettingsStore::restoreAnnouncesChanges()
{
    TestRuntime rt;
    Settings::setNativeISO(QStringLiteral("de"));
    Settings::flushNow(QStringLiteral("nativeISO"));
    // Memory must differ from the store here, or the restore would have nothing to announce.
    Settings::setNativeISO(QStringLiteral("en"));
    QStringList names;
    // The lambda refers to a local list while Settings::instance() lives on, so the connection is
    // cut before the test ends. Otherwise a change in a later test would write to a list that no
    // longer exists.
    auto c = connect(Settings::instance(), &Settings::propertyChange,
                     [&](const QString& n, const QVariant&, const QVariant&) { names << n; });
    Settings::checkForSavedSettings();
    QCOMPARE(names, QStringList{QStringLiteral("nativeISO")});
    names.clear();
    Settings::checkForSavedSettings(); // holds the stored value already
    QVERIFY(names.isEmpty());
    disconnect(c);
}

void TestSettingsStore::storedFalseZeroAndNaNAreRestored()
{
    TestRuntime rt;
    // False and 0 are the values that a restore would lose if it tested them for truth instead of
    // asking whether an entry exists.
    Settings::setSlowAudio(false);
    Settings::setLessonScrollPosition(0);
    Settings::setPreferredGQ(0);
    for (auto k : {"slowAudio", "lessonScrollPosition", "preferredGQ"})
        Settings::flushNow(QString::fromLatin1(k));
    // Each member moves away from its stored value, so the checks below cannot pass on what memory
    // already held.
    Settings::setSlowAudio(true);
    Settings::setLessonScrollPosition(55);
    Settings::setPreferredGQ(2);
    Settings::checkForSavedSettings();
    QCOMPARE(Settings::slowAudio(), false);
    QCOMPARE(Settings::lessonScrollPosition(), 0.0);
    QCOMPARE(Settings::preferredGQ(), 0.0);

    Settings::setLessonScrollPosition(qQNaN());
    Settings::flushNow(QStringLiteral("lessonScrollPosition"));
    Settings::setLessonScrollPosition(10);
    Settings::checkForSavedSettings();
    // NaN is unequal even to itself, so an ordinary comparison could not confirm it.
    QVERIFY(std::isnan(Settings::lessonScrollPosition()));
}

void TestSettingsStore::restoreOrderFollowsList()
{
    TestRuntime rt;
    // The values are flushed in a different order from the one expected at the end:
    // forceOrientation is written first and must be announced last. All four differ from their
    // defaults, so each gives one announcement after the reset.
    Settings::setForceOrientation(QStringLiteral("phone"));
    Settings::setNativeISO(QStringLiteral("it"));
    Settings::setAnswerGroupDelay(0);
    Settings::setSlowAudio(true);
    for (auto k : {"forceOrientation", "nativeISO", "answerGroupDelay", "slowAudio"})
        Settings::flushNow(QString::fromLatin1(k));
    resetStoredMembers();
    QStringList names;
    auto c = connect(Settings::instance(), &Settings::propertyChange,
                     [&](const QString& n, const QVariant&, const QVariant&) { names << n; });
    Settings::checkForSavedSettings();
    disconnect(c);
    QCOMPARE(names, (QStringList{QStringLiteral("nativeISO"), QStringLiteral("slowAudio"),
                                 QStringLiteral("answerGroupDelay"), QStringLiteral("forceOrientation")}));
}

void TestSettingsStore::scores_data()
{
    QTest::addColumn<double>("correct");
    QTest::addColumn<double>("wrong");
    QTest::addColumn<double>("score");
    // The score is the percentage of right answers, rounded to a whole number: 2 of 3 is 66.67 and
    // gives 67.
    QTest::addRow("2/1") << 2.0 << 1.0 << 67.0;
    QTest::addRow("1/2") << 1.0 << 2.0 << 33.0;
    // 1 of 8 is exactly 12.5 and must go up to 13. Rounding halves to the even neighbour would
    // give 12.
    QTest::addRow("1/7 half up") << 1.0 << 7.0 << 13.0;
    QTest::addRow("3/5 half up") << 3.0 << 5.0 << 38.0;
    QTest::addRow("9/1") << 9.0 << 1.0 << 90.0;
    QTest::addRow("5/0") << 5.0 << 0.0 << 100.0;
    // 23 of 40 is exactly 57.5, but 0.575 has no exact binary form: dividing first and then
    // multiplying by 100 gives 57.49999999999999, which rounds to 57. Multiplying first, 2300 /
    // 40, gives 57.5 and so 58.
    QTest::addRow("23/17 exact half") << 23.0 << 17.0 << 58.0;
    QTest::addRow("0/3") << 0.0 << 3.0 << 0.0;
    // Without an answer there is no percentage. The score is NaN, which keeps it apart from the
    // real 0 of the row above.
    QTest::addRow("0/0 no answer") << 0.0 << 0.0 << qQNaN();
}

void TestSettingsStore::scores()
{
    TestRuntime rt;
    QFETCH(double, correct);
    QFETCH(double, wrong);
    QFETCH(double, score);
    Settings::setCurrentLesson(3);
    Settings::setNumberCorrectAnswers(correct);
    Settings::setNumberWrongAnswers(wrong);
    QVERIFY(Settings::updateStatistics());
    const double got = Settings::latestScore()->at(3).toDouble();
    if (std::isnan(score))
        QVERIFY(std::isnan(got));
    else
        QCOMPARE(got, score);
}

void TestSettingsStore::twoRunsOfOneLesson()
{
    TestRuntime rt;
    // Kept for the address comparison below: the update must change this very list and not put a
    // new one in its place.
    const SharedList runs = Settings::numberRuns();
    QStringList announced;
    auto c = connect(Settings::instance(), &Settings::propertyChange,
                     [&](const QString& n, const QVariant&, const QVariant&) { announced << n; });
    Settings::setCurrentLesson(4);
    Settings::setNumberCorrectAnswers(1);
    Settings::setNumberWrongAnswers(1);
    // Fixed dates instead of the current time, so the order of the two runs does not depend on the
    // clock.
    const QDateTime first(QDate(2026, 1, 1), QTime(10, 0), Qt::UTC);
    const QDateTime second(QDate(2026, 1, 2), QTime(11, 0), Qt::UTC);
    Settings::updateStatistics(first);
    // The wrong count is still 1 from the first run, so the second score is 9 of 10, or 90.
    Settings::setNumberCorrectAnswers(9);
    Settings::updateStatistics(second);
    disconnect(c);
    // As the list object stays the same, an update gives no change signal for it. Code that shows
    // the runs cannot rely on propertyChange to learn of them.
    QVERIFY(!announced.contains(QStringLiteral("numberRuns")));
    QCOMPARE(Settings::numberRuns().get(), runs.get()); // changed in place
    resetStoredMembers();
    Settings::checkForSavedSettings();
    QCOMPARE(Settings::numberRuns()->at(4).toDouble(), 2.0);
    QCOMPARE(Settings::latestScore()->at(4).toDouble(), 90.0);
    QCOMPARE(Settings::latestDate()->at(4).toDateTime(), second);
    // The other 109 entries must be untouched, which would catch a write to the wrong index.
    for (int i = 0; i < 110; ++i) {
        if (i == 4)
            continue;
        QCOMPARE(Settings::numberRuns()->at(i).toDouble(), 0.0);
        QCOMPARE(Settings::latestDate()->at(i).toDouble(), 0.0);
    }
}

void TestSettingsStore::latestRun_data()
{
    QTest::addColumn<int>("otherRunHours"); // another instance's run of the lesson, from now; 0: none
    QTest::addColumn<int>("ownSecondRunHours"); // this run's second quiz, from its first
    QTest::addColumn<double>("latestScore");
    // Two rules meet here. Among this run's own quizzes the last one finished counts, even if the
    // clock has gone back 24 hours. Against another instance the later date counts: its run at +3
    // hours beats the own one at +1, while its run at -2 hours does not.
    QTest::addRow("a clock set back still shows this run's last quiz") << 0 << -24 << 75.0;
    QTest::addRow("another instance's earlier run gives way") << -2 << 1 << 75.0;
    QTest::addRow("another instance's later run stays the latest") << 3 << 1 << 20.0;
}

void TestSettingsStore::latestRun()
{
    QFETCH(int, otherRunHours);
    QFETCH(int, ownSecondRunHours);
    QFETCH(double, latestScore);
    TestRuntime rt;
    const QDateTime start = QDateTime::currentDateTime();
    Settings::setCurrentLesson(6);
    Settings::setNumberCorrectAnswers(1);
    Settings::setNumberWrongAnswers(1);
    QVERIFY(Settings::updateStatistics(start));
    if (otherRunHours != 0) {
        // Another instance on the same data folder finishes a quiz of the lesson.
        QVariantList runs = onDisk(rt.storePath()).value(QStringLiteral("numberRuns")).toList();
        QVariantList scores = Settings::makeZeros()->toList();
        QVariantList dates = Settings::makeZeros()->toList();
        // Raises the stored count from 1 to 2, as the other instance would. The own second quiz
        // must then arrive at 3. A result of 2 would mean that it overwrote the other's run with
        // its own count.
        runs[6] = runs.at(6).toDouble() + 1;
        // Neither own quiz can score 20 (they give 50 and 75), so the stored score tells whose run
        // was kept.
        scores[6] = 20.0;
        dates[6] = start.addSecs(otherRunHours * 3600);
        writeOnDisk(rt.storePath(), QStringLiteral("numberRuns"), runs);
        writeOnDisk(rt.storePath(), QStringLiteral("latestScore"), scores);
        writeOnDisk(rt.storePath(), QStringLiteral("latestDate"), dates);
    }
    Settings::setNumberCorrectAnswers(3);
    Settings::setNumberWrongAnswers(1);
    const QDateTime second = start.addSecs(ownSecondRunHours * 3600);
    QVERIFY(Settings::updateStatistics(second));

    // Read back through a separate connection first, then compared with the lists in memory, since
    // the two could differ.
    const QHash<QString, QVariant> stored = onDisk(rt.storePath());
    QCOMPARE(stored.value(QStringLiteral("numberRuns")).toList().at(6).toDouble(), otherRunHours ? 3.0 : 2.0);
    QCOMPARE(stored.value(QStringLiteral("latestScore")).toList().at(6).toDouble(), latestScore);
    QCOMPARE(stored.value(QStringLiteral("latestDate")).toList().at(6).toDateTime(),
             latestScore == 20.0 ? start.addSecs(otherRunHours * 3600) : second);
    // The lesson list shows the same.
    QCOMPARE(Settings::numberRuns()->at(6).toDouble(), otherRunHours ? 3.0 : 2.0);
    QCOMPARE(Settings::latestScore()->at(6).toDouble(), latestScore);
}

void TestSettingsStore::lessonsOutsideRange_data()
{
    QTest::addColumn<int>("lesson");
    // Index 0 exists in the lists, but it is no lesson: the valid numbers run from 1 to 109.
    QTest::addRow("zero") << 0;
    // The first number past the end of the 110 entries.
    QTest::addRow("110") << 110;
    QTest::addRow("negative") << -3;
    QTest::addRow("huge") << 1000000;
}

void TestSettingsStore::lessonsOutsideRange()
{
    TestRuntime rt;
    QFETCH(int, lesson);
    Settings::setCurrentLesson(lesson);
    Settings::setNumberCorrectAnswers(1);
    QVERIFY(!Settings::updateStatistics());
    // The list must not grow to make room for a number such as 1000000.
    QCOMPARE(Settings::numberRuns()->size(), 110);
}

void TestSettingsStore::shortStoredListDoesNotOverflow()
{
    TestRuntime rt;
    // Written directly through SettingsStore, because the lists made by Settings have 110 entries.
    SettingsStore().write({{QStringLiteral("numberRuns"), QVariantList{0.0, 1.0}}});
    Settings::checkForSavedSettings();
    // The restore takes the short list as it is. It is the update below that fills it up to 110
    // entries, without which index 50 would lie past the end.
    QCOMPARE(Settings::numberRuns()->size(), 2);
    Settings::setCurrentLesson(50);
    QVERIFY(Settings::updateStatistics());
    QCOMPARE(Settings::numberRuns()->size(), 110);
    QCOMPARE(Settings::numberRuns()->at(50).toDouble(), 1.0);
}

void TestSettingsStore::readableBeforeRestore()
{
    TestRuntime rt;
    Settings::setForceOrientation(QStringLiteral("tablet"));
    Settings::flushNow(QStringLiteral("forceOrientation"));
    Settings::setForceOrientation(QStringLiteral("auto"));
    // The member already says "auto" again, so "tablet" can only come from the store. A reader may
    // ask for a single value before any restore has run.
    QCOMPARE(SettingsStore().read(QStringLiteral("forceOrientation")), QVariant(QStringLiteral("tablet")));
    // A key without an entry gives an empty result, not the member's default.
    QVERIFY(!SettingsStore().read(QStringLiteral("slowAudio")));
}

void TestSettingsStore::notADatabaseIsMovedAside()
{
    TestRuntime rt;
    QFile f(rt.storePath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("this is not a database, just some text that happens to sit here");
    f.close();
    // A file that is not a database counts as nothing stored: the restore succeeds and leaves the
    // defaults.
    QVERIFY(Settings::checkForSavedSettings());
    QCOMPARE(Settings::nativeISO(), QStringLiteral("en"));
    Settings::setNativeISO(QStringLiteral("ru"));
    QVERIFY(Settings::flushNow(QStringLiteral("nativeISO")));
    // The old file is kept under another name instead of being deleted, and the new store takes
    // over its path.
    QVERIFY(QFile::exists(SettingsStore::lastQuarantinedPath()));
    QFile aside(SettingsStore::lastQuarantinedPath());
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QVERIFY(aside.readAll().startsWith("this is not a database"));
    QCOMPARE(SettingsStore().read(QStringLiteral("nativeISO")), QVariant(QStringLiteral("ru")));
}

void TestSettingsStore::storePathNotAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("empty folder") << "folder";
    QTest::addRow("folder with a file in it") << "full folder";
    QTest::addRow("dangling link") << "link";
    QTest::addRow("named pipe") << "pipe";
}

void TestSettingsStore::storePathNotAFile()
{
    QFETCH(QString, kind);
    TestRuntime rt;
    const QString path = rt.storePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    if (kind == "folder" || kind == "full folder")
        QVERIFY(QDir().mkpath(path));
    if (kind == "full folder") {
        QFile inside(path + "/keep.txt");
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.write("kept");
    }
    // The target's folder does not exist. QFile::exists() follows links and would report nothing
    // at this path, although the name is taken.
    if (kind == "link")
        QVERIFY(QFile::link(rt.root.filePath("nowhere/store"), path));
    // Opening a pipe for reading normally blocks until a writer appears, so a store that simply
    // opened the path could hang the start.
    if (kind == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    QVERIFY(Settings::checkForSavedSettings());
    Settings::setNativeISO(QStringLiteral("ko"));
    QVERIFY(Settings::flushNow(QStringLiteral("nativeISO")));
    Settings::setCurrentLesson(4);
    QVERIFY(Settings::updateStatistics());
    // The path now holds an ordinary file, whatever stood there before.
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(SettingsStore().read(QStringLiteral("nativeISO")), QVariant(QStringLiteral("ko")));
    QCOMPARE(SettingsStore().read(QStringLiteral("numberRuns"))->toList().at(4).toDouble(), 1.0);

    // Moved aside whole, once, under the damaged-file name.
    const QStringList aside = damagedCopies(path);
    // A flush and a statistics update have both written since. More than one copy would mean that
    // the fresh store was itself taken for damaged.
    QCOMPARE(aside.size(), 1);
    QCOMPARE(QFileInfo(SettingsStore::lastQuarantinedPath()).fileName(), aside.first());
    if (kind == "full folder")
        QVERIFY(QFile::exists(SettingsStore::lastQuarantinedPath() + "/keep.txt"));
    // The link itself must have been moved, not followed.
    if (kind == "link")
        QVERIFY(QFileInfo(SettingsStore::lastQuarantinedPath()).isSymLink());
}

void TestSettingsStore::mismatchedEntryIsSkipped()
{
    TestRuntime rt;
    // Text where a Boolean belongs, a Boolean where text belongs, and one good entry to show that
    // the rest is still restored.
    SettingsStore().write({{QStringLiteral("slowAudio"), QStringLiteral("yes")},
                           {QStringLiteral("nativeISO"), true},
                           {QStringLiteral("currentLesson"), 5}});
    // A garbled value blob.
    sqlite3* db = nullptr;
    sqlite3_open(rt.storePath().toUtf8().constData(), &db);
    // Goes in through plain SQL, since encode() is not meant to produce a one-byte real. The entry
    // is expected to be skipped, which leaves the delay at 3000.
    sqlite3_exec(db, "INSERT INTO entries VALUES('answerGroupDelay','real',x'01')", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    Settings::setSlowAudio(true);
    // False reports that something was skipped. It does not mean that nothing was restored, as the
    // lesson below shows.
    QVERIFY(!Settings::checkForSavedSettings());
    QCOMPARE(Settings::slowAudio(), true);
    QCOMPARE(Settings::nativeISO(), QStringLiteral("en"));
    QCOMPARE(Settings::answerGroupDelay(), 3000.0);
    QCOMPARE(Settings::currentLesson(), 5);
}

void TestSettingsStore::failedWriteIsReported()
{
    TestRuntime rt;
    // A data folder that cannot exist: its parent is a file (as good as a full or read-only disk).
    QFile blocker(rt.root.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Copies the runtime's folders and changes only the data folder.
    Directories d = rt.dirs;
    d.dataDir = blocker.fileName() + QStringLiteral("/data");
    Runtime::setDirectories(d);
    Settings::setNativeISO(QStringLiteral("pt"));
    // The return value alone tells of the failure. The member keeps the new value, so the
    // application goes on with it.
    QVERIFY(!Settings::flushNow(QStringLiteral("nativeISO")));
    QCOMPARE(Settings::nativeISO(), QStringLiteral("pt"));
    Settings::setCurrentLesson(2);
    QVERIFY(!Settings::updateStatistics());
    QVERIFY(Settings::checkForSavedSettings()); // nothing to read, nothing breaks
    QCOMPARE(Settings::nativeISO(), QStringLiteral("pt"));
}

void TestSettingsStore::emptyStoreFileReadsAsEmpty()
{
    // What a run killed between creating the file and its first write leaves.
    TestRuntime rt;
    // SQLite takes a file of zero bytes for a valid empty database, so it must be used as it is
    // and not moved aside.
    QFile f(rt.storePath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(Settings::checkForSavedSettings());
    Settings::setCurrentLesson(4);
    QVERIFY(Settings::flushNow(QStringLiteral("currentLesson")));
    QCOMPARE(SettingsStore().read(QStringLiteral("currentLesson")), QVariant(4));
    QVERIFY(damagedCopies(rt.storePath()).isEmpty());
}

void TestSettingsStore::damagedStoreIsMovedAside_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("a database without the store's table") << "foreign";
    QTest::addRow("the store's table with other columns") << "other columns";
    QTest::addRow("the store's columns without a key") << "no key";
    QTest::addRow("a store cut inside its last page") << "cut";
}

void TestSettingsStore::damagedStoreIsMovedAside()
{
    QFETCH(QString, kind);
    TestRuntime rt;
    const QString path = rt.storePath();
    // A failed check in here leaves only the lambda: the test is marked as failed but runs on.
    const auto run = [&](const char* sql) {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    if (kind == "foreign")
        run("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES('kept')");
    if (kind == "other columns")
        run("CREATE TABLE entries(name TEXT, data BLOB); INSERT INTO entries VALUES('nativeISO', x'00')");
    // The columns are right, but without a primary key nothing stops two rows for the same
    // setting. The single row counted after two writes shows that this table was not used.
    if (kind == "no key")
        run("CREATE TABLE entries(key TEXT NOT NULL, type TEXT NOT NULL, value BLOB NOT NULL)");
    if (kind == "cut") {
        // A store of ours as an earlier run left it, with enough rows for several pages;
        // then the file ends inside its last page.
        QString tag;
        // Uses the store's own encoding, so the rows are valid and the cut is the only thing wrong
        // with the file.
        const QByteArray de = SettingsStore::encode(QStringLiteral("de"), &tag);
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value BLOB NOT NULL)",
                     nullptr, nullptr, nullptr);
        const QString insert = QStringLiteral("INSERT INTO entries VALUES('%1','%2',x'%3')");
        sqlite3_exec(db, qPrintable(insert.arg("nativeISO", tag, QString::fromLatin1(de.toHex()))), nullptr, nullptr, nullptr);
        // One transaction around the 300 inserts, since each would otherwise be committed to disk
        // by itself.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < 300; ++i)
            sqlite3_exec(db, qPrintable(insert.arg(QStringLiteral("filler%1").arg(i), tag, QString::fromLatin1(de.toHex()))),
                         nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QFile f(path);
        // With SQLite's usual pages of 4096 bytes the file has more than four of them. Taking off
        // 1000 bytes ends it inside the last page and leaves the first ones whole.
        QVERIFY(f.size() > 4 * 4096);
        QVERIFY(f.resize(f.size() - 1000));
    }
    // Taken before Settings touches the file, so the copy moved aside can be compared byte for
    // byte.
    const QByteArray original = readFile(path);

    resetStoredMembers();
    Settings::checkForSavedSettings();
    // In the cut case the file held a valid row with "de". The default is expected all the same,
    // as a damaged store is given up whole and not read in part.
    QCOMPARE(Settings::nativeISO(), QStringLiteral("en"));
    QCOMPARE(Settings::currentLesson(), 1);
    // Writes go to a fresh store; the original is kept aside whole.
    for (const char* lang : {"ko", "ru"}) {
        // Two writes, because the second must find the fresh store in order and not move it aside
        // again.
        Settings::setNativeISO(QString::fromLatin1(lang));
        QVERIFY(Settings::flushNow(QStringLiteral("nativeISO")));
    }
    QCOMPARE(damagedCopies(path).size(), 1);
    QCOMPARE(readFile(SettingsStore::lastQuarantinedPath()), original);
    QCOMPARE(integrityOf(path), QStringLiteral("ok"));
    QCOMPARE(countRows(path), 1);
    QCOMPARE(SettingsStore().read(QStringLiteral("nativeISO")), QVariant(QStringLiteral("ru")));
}

void TestSettingsStore::lockedStoreStartsAtOnceAndWritesLater()
{
    TestRuntime rt;
    // Has to come before the lock, both to create the file the child opens and because it could
    // not write afterwards.
    writeHistory();
    StoreLock lock(rt.storePath());
    QVERIFY(lock.held());

    // Each look at the held store gives up within a frame or two, not after seconds.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!Settings::checkForSavedSettings());
    QVERIFY(!SettingsStore().read(QStringLiteral("forceOrientation")));
    QCOMPARE(Settings::nativeISO(), QStringLiteral("en"));
    QCOMPARE(Settings::numberRuns()->at(3).toDouble(), 0.0);
    // The learner goes on: a lesson chosen, a quiz finished, all kept in memory.
    Settings::setCurrentLesson(5);
    QVERIFY(!Settings::flushNow(QStringLiteral("currentLesson")));
    Settings::setNumberCorrectAnswers(3);
    Settings::setNumberWrongAnswers(1);
    // The lists in memory lack the stored runs of lesson 3 at this point. Writing them out as they
    // stand would wipe that history, so the later write has to merge this quiz into what the store
    // holds.
    QVERIFY(!Settings::updateStatistics());
    QVERIFY(rt.scheduler.pendingCount() > 0);
    // The scheduler's time is simulated. These 3000 ms cost no waiting, and the real clock checked
    // next must stay below 1500 ms for all the steps since the lock was seen.
    rt.scheduler.advance(3000); // still held: tried and kept
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    QCOMPARE(SettingsStore().read(QStringLiteral("currentLesson")), QVariant(5)); // what the run holds

    lock.release();
    rt.scheduler.advance(1000);
    // Once the waiting changes are written, no further retry may stay scheduled.
    QCOMPARE(rt.scheduler.pendingCount(), 0);
    resetStoredMembers();
    QVERIFY(Settings::checkForSavedSettings());
    QCOMPARE(Settings::currentLesson(), 5);
    QCOMPARE(Settings::nativeISO(), QStringLiteral("de")); // never changed in the held run
    // The stored history of lesson 3 stays, with this run's quiz of lesson 5 beside it.
    QCOMPARE(Settings::numberRuns()->at(3).toDouble(), 2.0);
    QCOMPARE(Settings::latestScore()->at(3).toDouble(), 50.0);
    QCOMPARE(Settings::latestDate()->at(3).typeId(), int(QMetaType::QDateTime));
    QCOMPARE(Settings::numberRuns()->at(5).toDouble(), 1.0);
    // 3 right of 4.
    QCOMPARE(Settings::latestScore()->at(5).toDouble(), 75.0);
}

void TestSettingsStore::lockedStoreApplicationStartsAtOnce()
{
    // Made outside the TestRuntime below, so that the history outlives it and the application can
    // start on the same folder.
    QTemporaryDir data;
    {
        TestRuntime rt;
        Directories d = rt.dirs;
        d.dataDir = data.path();
        Runtime::setDirectories(d);
        writeHistory();
    }
    // The file name is spelled out because the TestRuntime that knew the path is gone. It must
    // match the name the store uses, or the child would find nothing to lock.
    StoreLock lock(data.filePath(QStringLiteral("quveraSettings.sqlite")));
    QVERIFY(lock.held());
    // Held for the whole start: the first screen and its lessons come all the same.
    AppScene app(QStringLiteral("phone"), data.path());
    QVERIFY(app.start());
    QVERIFY(app.waitForScreen(QStringLiteral("startScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(app.find(QStringLiteral("lessonRow_0")), 10000);
    // If the child had ended early, the start would have run on a free store and proved nothing.
    QCOMPARE(lock.child.state(), QProcess::Running);
    app.stop();
}

void TestSettingsStore::heldRestoreCountsEachRunOnce_data()
{
    QTest::addColumn<bool>("firstHeld");   // the start screen's restore
    QTest::addColumn<bool>("secondHeld");  // the start-up sequence's restore
    QTest::addColumn<bool>("thirdRestore"); // a later start screen restores once the store is free
    QTest::addColumn<bool>("quizHeld");    // the quiz ends while the store is held
    const struct {
        const char* name;
        bool first, second, third;
    } outcomes[] = {
        {"both restores succeed", false, false, false},
        {"first restore held", true, false, false},
        {"second restore held", false, true, false},
        {"both restores held", true, true, false},
        {"held, then restored again", true, true, true},
    };
    // Five outcomes, each with the quiz ending held and free, make ten rows.
    for (const auto& o : outcomes)
        for (bool quizHeld : {true, false})
            QTest::addRow("%s, quiz ends %s", o.name, quizHeld ? "held" : "free")
                << o.first << o.second << o.third << quizHeld;
}

void TestSettingsStore::heldRestoreCountsEachRunOnce()
{
    QFETCH(bool, firstHeld);
    QFETCH(bool, secondHeld);
    QFETCH(bool, thirdRestore);
    QFETCH(bool, quizHeld);
    TestRuntime rt;
    // Differs from the stored "de", so the checks can tell the device language set at start-up
    // from the restored one.
    rt.platform.language = QStringLiteral("en");
    writeHistory(); // lesson 3: 2 runs at 50 %; German; lesson 3 chosen
    const QHash<QString, QVariant> before = onDisk(rt.storePath());
    QCOMPARE(before.value(QStringLiteral("numberRuns")).toList().at(3).toDouble(), 2.0);
    // Runs a step with or without the lock. The lock goes when the lambda returns, and its
    // destructor waits for the child, so the next step finds the store free.
    const auto holdWhile = [&](bool hold, const std::function<void()>& step) {
        std::unique_ptr<StoreLock> lock;
        if (hold) {
            lock = std::make_unique<StoreLock>(rt.storePath());
            QVERIFY(lock->held());
        }
        step();
    };

    holdWhile(firstHeld, [] { Settings::checkForSavedSettings(); });
    StartUpWithoutContent startUp;
    holdWhile(secondHeld, [&] { startUp.applicationInit(); });
    if (QTest::currentTestFailed())
        return;
    // Once a restore of this run has read the store, the learner sees the stored language.
    const bool anyRestored = !firstHeld || !secondHeld;
    // Remembered now, because the third restore further down may still change it.
    const QString language = Settings::nativeISO();

    Settings::setCurrentLesson(3);
    Settings::setNumberCorrectAnswers(3);
    Settings::setNumberWrongAnswers(1);
    const QDateTime ended = QDateTime::currentDateTime();
    holdWhile(quizHeld, [&] { QCOMPARE(Settings::updateStatistics(ended), !quizHeld); });
    if (QTest::currentTestFailed())
        return;
    if (thirdRestore)
        QVERIFY(Settings::checkForSavedSettings());
    rt.scheduler.advance(1000); // the retry writes what the held store could not take
    QCOMPARE(rt.scheduler.pendingCount(), 0);

    // On disk: the two stored runs and this one, the latest score and date this run's.
    const QHash<QString, QVariant> after = onDisk(rt.storePath());
    const QVariantList runs = after.value(QStringLiteral("numberRuns")).toList();
    const QVariantList scores = after.value(QStringLiteral("latestScore")).toList();
    const QVariantList dates = after.value(QStringLiteral("latestDate")).toList();
    QCOMPARE(runs.size(), 110);
    // 2 stored runs and 1 new one. A result of 1 would mean that the history was lost, and 4 or
    // more that a list in memory was added to the store a second time.
    QCOMPARE(runs.at(3).toDouble(), 3.0);
    QCOMPARE(scores.at(3).toDouble(), 75.0);
    QCOMPARE(dates.at(3).toDateTime(), ended);
    for (int n = 0; n < 110; ++n) {
        if (n != 3)
            QCOMPARE(runs.at(n).toDouble(), 0.0);
    }
    // The other values stay as stored: nothing this run did not change is written.
    QCOMPARE(after.value(QStringLiteral("nativeISO")), before.value(QStringLiteral("nativeISO")));
    QCOMPARE(after.value(QStringLiteral("currentLesson")), before.value(QStringLiteral("currentLesson")));
    // The set of keys must be the same too, so a value this run merely holds in memory does not
    // turn into a new entry.
    QCOMPARE(QSet<QString>(after.keyBegin(), after.keyEnd()), QSet<QString>(before.keyBegin(), before.keyEnd()));

    QCOMPARE(language, anyRestored ? QStringLiteral("de") : QStringLiteral("en"));
    // With both start-up restores held, English stays until the third restore brings German.
    QCOMPARE(Settings::nativeISO(), anyRestored || thirdRestore ? QStringLiteral("de") : QStringLiteral("en"));
    // The lesson lists read what the store holds.
    QCOMPARE(Settings::numberRuns()->at(3).toDouble(), 3.0);
    QCOMPARE(Settings::latestScore()->at(3).toDouble(), 75.0);
    QCOMPARE(Settings::latestDate()->at(3).toDateTime(), ended);
}

void TestSettingsStore::twoInstancesCountEveryRun_data()
{
    QTest::addColumn<int>("quizzes"); // each instance's
    QTest::addColumn<bool>("atOnce");
    QTest::addRow("one quiz each, one after the other") << 1 << false;
    QTest::addRow("forty quizzes each, both at once") << 40 << true;
}

void TestSettingsStore::twoInstancesCountEveryRun()
{
    QFETCH(int, quizzes);
    QFETCH(bool, atOnce);
    TestRuntime rt;
    writeHistory(); // lesson 3: 2 runs at 50 %
    // The parent's view of one child. The score also identifies it: the first instance answers 1
    // of 2 right and the second 3 of 4.
    struct Instance {
        QProcess process;
        double runs = 0;
        qint64 lastDate = 0;
        double score = 0;
    } instances[2];
    instances[0].score = 50; // 1 of 2
    instances[1].score = 75; // 3 of 4
    // Gives up after 30 seconds without output and returns an empty line, so a stuck child fails
    // the next comparison instead of hanging the test.
    const auto lineOf = [](QProcess& p) {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(30000))
                return QByteArray();
        return p.readLine().trimmed();
    };
    for (Instance& i : instances) {
        i.process.setProgram(QCoreApplication::applicationFilePath());
        i.process.setArguments({QStringLiteral("--instance-child"), rt.dirs.dataDir});
        i.process.start();
    }
    // Both have read the store before either finishes a quiz.
    for (Instance& i : instances)
        QCOMPARE(lineOf(i.process), QByteArray("ready"));
    // Expects the child's answer "done RUNS LASTDATE", three words. The checks leave only this
    // lambda, which is why the test asks for failures further down.
    const auto finish = [&](Instance& i) {
        const QList<QByteArray> done = lineOf(i.process).split(' ');
        QCOMPARE(done.size(), 3);
        QCOMPARE(done.at(0), QByteArray("done"));
        i.runs = done.at(1).toDouble();
        i.lastDate = done.at(2).toLongLong();
    };
    const auto start = [&](Instance& i) {
        // Sends for instance "quiz 3 1 40" to the second instance: 3 right, 1 wrong, forty times.
        i.process.write(QStringLiteral("quiz %1 1 %2\n").arg(i.score == 50 ? 1 : 3).arg(quizzes).toLatin1());
    };
    // At once, both commands are sent before either answer is awaited, so the writes of the two
    // processes overlap. Otherwise the second instance starts only when the first has reported.
    if (atOnce) {
        for (Instance& i : instances)
            start(i);
        for (Instance& i : instances)
            finish(i);
    } else {
        for (Instance& i : instances) {
            start(i);
            finish(i);
        }
    }
    for (Instance& i : instances) {
        i.process.closeWriteChannel();
        QVERIFY(i.process.waitForFinished(30000));
        QCOMPARE(i.process.exitCode(), 0);
    }
    if (QTest::currentTestFailed())
        return;

    const QHash<QString, QVariant> stored = onDisk(rt.storePath());
    const QVariantList runs = stored.value(QStringLiteral("numberRuns")).toList();
    const QVariantList scores = stored.value(QStringLiteral("latestScore")).toList();
    const QVariantList dates = stored.value(QStringLiteral("latestDate")).toList();
    // Two stored runs plus those of both instances: 4 for one quiz each and 82 for forty. A lower
    // number means that one instance overwrote the other's count.
    QCOMPARE(runs.at(3).toDouble(), 2.0 + 2 * quizzes);
    // The latest run is the one whose date is latest, whichever instance wrote last.
    const qint64 latest = std::max(instances[0].lastDate, instances[1].lastDate);
    QCOMPARE(dates.at(3).toDateTime().toMSecsSinceEpoch(), latest);
    // If both last quizzes carry the same millisecond, either score may stand, so the score is
    // compared only for different dates.
    if (instances[0].lastDate != instances[1].lastDate)
        QCOMPARE(scores.at(3).toDouble(), instances[latest == instances[1].lastDate].score);
    QCOMPARE(stored.value(QStringLiteral("nativeISO")), QVariant(QStringLiteral("de")));
    QCOMPARE(runs.size(), 110);
    // What each instance's lesson list shows once its own runs are in: the runs stored by then.
    if (!atOnce) {
        // The first instance sees 2 + 1 = 3. The second sees 4 although it restored before the
        // first one's quiz, so its own update must have taken in the newer stored count.
        QCOMPARE(instances[0].runs, 2.0 + quizzes);
        QCOMPARE(instances[1].runs, 2.0 + 2 * quizzes);
    }
}

void TestSettingsStore::unwritableStoreSaysSoOnce()
{
    TestRuntime rt;
    Settings::setNativeISO(QStringLiteral("it"));
    QVERIFY(Settings::flushNow(QStringLiteral("nativeISO")));
    // The data folder goes away under the running application and a file takes its place.
    QVERIFY(QDir(rt.dirs.dataDir).removeRecursively());
    QFile blocker(rt.dirs.dataDir);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    int lines = 0;
    // A Qt message handler is a plain function pointer, so the lambda cannot capture anything. It
    // reaches the local count through this static pointer, which is set anew on the next line.
    static int* counter = nullptr;
    counter = &lines;
    const QtMessageHandler earlier = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
        if (type == QtWarningMsg && m.contains(QLatin1String("cannot be written")))
            ++*counter;
    });
    Settings::setCurrentLesson(8);
    QVERIFY(!Settings::flushNow(QStringLiteral("currentLesson")));
    Settings::setSlowAudio(true);
    QVERIFY(!Settings::flushNow(QStringLiteral("slowAudio")));
    // Lets the retries fail for 5 simulated seconds. Together with the two flushes above they may
    // give only one warning.
    rt.scheduler.advance(5000);
    qInstallMessageHandler(earlier);
    QCOMPARE(lines, 1);
    QCOMPARE(Settings::currentLesson(), 8);
    QCOMPARE(SettingsStore().read(QStringLiteral("slowAudio")), QVariant(true));

    // The folder is back: what was kept is written, and nothing said again.
    QVERIFY(QFile::remove(rt.dirs.dataDir));
    rt.scheduler.advance(1000);
    QCOMPARE(rt.scheduler.pendingCount(), 0);
    // The rows are currentLesson and slowAudio. The "it" written at the start was lost with the
    // old folder and is not written again, because it was no longer waiting.
    QCOMPARE(countRows(rt.storePath()), 2);
    resetStoredMembers();
    QVERIFY(Settings::checkForSavedSettings());
    QCOMPARE(Settings::currentLesson(), 8);
    QCOMPARE(Settings::slowAudio(), true);
}

void TestSettingsStore::unknownNativeLanguageIsNotRestored_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addRow("unknown code") << QVariant(QStringLiteral("xx"));
    QTest::addRow("empty text") << QVariant(QStringLiteral(""));
    QTest::addRow("a target code") << QVariant(QStringLiteral("tha"));
}

void TestSettingsStore::unknownNativeLanguageIsNotRestored()
{
    QFETCH(QVariant, stored);
    TestRuntime rt;
    // The good entry beside the unusable one shows that only the language is passed over.
    SettingsStore().write({{QStringLiteral("nativeISO"), stored}, {QStringLiteral("currentLesson"), 6}});
    // The raw bytes are compared at the end, which shows a write of any kind and not just a
    // changed value.
    const QByteArray before = readFile(rt.storePath());
    Settings::setNativeISO(QStringLiteral("fr")); // as the device language set it
    QVERIFY(!Settings::checkForSavedSettings());
    QCOMPARE(Settings::nativeISO(), QStringLiteral("fr"));
    QCOMPARE(Settings::currentLesson(), 6);
    QCOMPARE(readFile(rt.storePath()), before); // nothing stored until the learner chooses
}

void TestSettingsStore::killedWriterLeavesConsistentStore()
{
    TestRuntime rt;
    // A fixed seed gives the same series of delays in each run of the test.
    QRandomGenerator rng(20261231);
    const int rounds = 200;
    // The store is carried over from round to round, so the count left by one kill is the starting
    // point of the next.
    double runsBefore = 0;
    int insideWrite = 0;
    for (int round = 0; round < rounds; ++round) {
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QStringLiteral("--statistics-child"), rt.dirs.dataDir});
        child.start();
        QVERIFY(child.waitForStarted());
        // The first output comes after the child's restore, so the delay below is spent in its
        // update loop and not in its start.
        QVERIFY(child.waitForReadyRead(10000));
        // Waits 1 to 24 ms, as the upper bound is not included. The varying delay moves the kill
        // to different points of an update.
        QTest::qSleep(int(rng.bounded(1, 25)));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(10000));
        const QByteArray out = child.readAllStandardOutput();
        QVERIFY2(out.startsWith("ready\n"), out.left(40).constData());
        const QByteArray marks = out.mid(6);
        // With the marks "bebeb", two updates have finished and the third was cut short.
        const qsizetype finished = marks.count('e');
        // Killed between "b" and "e": inside an update, where the transaction is.
        const bool midWrite = marks.endsWith('b');
        insideWrite += midWrite;

        sqlite3* db = nullptr;
        // Opened for writing, because the first connection after a kill may have to roll back a
        // journal left behind, and a read-only one could not do that.
        QCOMPARE(sqlite3_open_v2(rt.storePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(st), SQLITE_ROW);
        const QString verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        QCOMPARE(verdict, QStringLiteral("ok"));
        // Never moved aside or started afresh.
        QCOMPARE(QDir(rt.dirs.dataDir).entryList({QStringLiteral("*.damaged-*")}, QDir::AllEntries | QDir::System),
                 QStringList());

        SettingsStore store;
        const auto runs = store.read(QStringLiteral("numberRuns"));
        const auto scores = store.read(QStringLiteral("latestScore"));
        const auto dates = store.read(QStringLiteral("latestDate"));
        // The three lists are written in one transaction, so they must be there together or not at
        // all.
        QCOMPARE(bool(runs), bool(scores));
        QCOMPARE(bool(runs), bool(dates));
        // An empty store is acceptable only as long as no update has finished.
        if (!runs) {
            QVERIFY2(finished == 0, qPrintable(QStringLiteral("round %1: updates finished but nothing is stored; %2")
                                                   .arg(round)
                                                   .arg(QString::fromLocal8Bit(child.readAllStandardError()))));
            continue;
        }
        const QVariantList r = runs->toList();
        const QVariantList d = dates->toList();
        QCOMPARE(r.size(), 110);
        QCOMPARE(scores->toList().size(), 110);
        // Runs and dates change together: a run count belongs with a date.
        QCOMPARE(r.at(7).toDouble() > 0, d.at(7).typeId() == QMetaType::QDateTime);
        // Every finished update is kept, and the one cut short is kept whole or not at all:
        // the count never goes backwards from one kill to the next.
        const double runsNow = r.at(7).toDouble();
        const double least = runsBefore + double(finished);
        // With 40 runs before and the marks "bebeb", 42 or 43 may be stored: 43 if the kill came
        // after the commit but before the "e". With the marks "bebe", only 42 is right.
        QVERIFY2(runsNow == least || (midWrite && runsNow == least + 1),
                 qPrintable(QStringLiteral("round %1: %2 runs stored, %3 before and %4 updates finished")
                                .arg(round).arg(runsNow).arg(runsBefore).arg(finished)));
        runsBefore = runsNow;
    }
    // Kills that land between updates test little; most must cut one short.
    QVERIFY2(insideWrite >= rounds / 2, qPrintable(QStringLiteral("%1 of %2 kills inside a write").arg(insideWrite).arg(rounds)));
    qInfo("%d of %d kills landed inside a write; %g runs stored", insideWrite, rounds, runsBefore);
}

int main(int argc, char** argv)
{
    // The child modes come before the test application is set up, so a helper process does its one
    // job and does not run the tests again.
    if (argc == 3 && qstrcmp(argv[1], "--statistics-child") == 0) {
        // A child needs no window system, so the core application is enough.
        QCoreApplication app(argc, argv);
        return runStatisticsChild(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && qstrcmp(argv[1], "--instance-child") == 0) {
        QCoreApplication app(argc, argv);
        return runInstanceChild(QString::fromLocal8Bit(argv[2]));
    }
    // Only SQLite calls and pipes are used in this mode, so it needs no Qt application object.
    if (argc == 3 && qstrcmp(argv[1], "--lock-child") == 0)
        return runLockChild(QString::fromLocal8Bit(argv[2]));
    // The locked-store test starts the whole application.
    QGuiApplication app(argc, argv);
    TestSettingsStore t;
    // The result becomes the exit code: 0 when no test failed.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_settings_store.moc"
