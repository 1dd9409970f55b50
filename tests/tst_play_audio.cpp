/*
 * Drives PlayAudio against recorded calls instead of real audio. Two logs carry the evidence: the
 * fake services note which path was deciphered and which play path was asked for, and the fake
 * sound keeps a history of what was started or stopped. A sound ends only when a test calls
 * finishCurrent(), which lets the tests check what happens before, during and after the end event.
 * The closing data test removes the fake services and runs the same player on the platform ones.
 */
#include "EngineFixture.h"
#include "FakeGeneral.h"
#include "TestSupport.h"
#include "models/PlayAudio.h"
#include "platform/AssetCipher.h"
#include "platform/Contain.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

// The audio player on the fake sound facility: where each sound is taken
// from, one course sound at a time, the scratch file's life, silence on failure.
class TestPlayAudio : public QObject
{
    Q_OBJECT
private slots:
    // The runtime has to exist before the fake services are installed. Setting the filter already
    // calls into those services, so the log is cleared last and holds only what the test itself
    // causes.
    void init();
    // Undoes init() in reverse order, so the fake services are taken out while the runtime is
    // still there.
    void cleanup();
    // Each row gives the path handed to the deciphering step, the name passed to getAudioPath and
    // the path finally played. The last two can differ: an example on iOS still asks for a play
    // path but plays the plain copy from the package.
    void soundPaths_data();
    void soundPaths();
    void nothingWhileSoundIsOff_data();
    void nothingWhileSoundIsOff();
    void everyStartStopsAllSounds();
    void oneSoundAtATimeAcrossPlayers();
    void twoStartsOnOnePlayerEndOnce();
    void scratchFileOutlivesTheListeners();
    void missingSoundIsSilence();
    void rowOutsideTheListPlaysNothing();
    void playerDroppedWhileItsSoundPlays();
    void withThePlatformServices_data();
    void withThePlatformServices();

private:
    std::unique_ptr<TestRuntime> m_rt;
    std::unique_ptr<FakeGeneral::Install> m_gen;
};

void TestPlayAudio::init()
{
    m_rt = std::make_unique<TestRuntime>();
    m_gen = std::make_unique<FakeGeneral::Install>();
    resetEngineSettings();
    ContentLoader::setItems(makeCourseItems());
    ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("2"));
    m_gen->log.calls.clear();
}

void TestPlayAudio::cleanup()
{
    m_gen.reset();
    m_rt.reset();
}

void TestPlayAudio::soundPaths_data()
{
    QTest::addColumn<QString>("call");  // Now, NowIOS, Example or X
    QTest::addColumn<QString>("arg");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("slow");
    QTest::addColumn<bool>("ios");
    QTest::addColumn<QString>("deciphered");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("played");

    const QString scratch = QStringLiteral("<scratch>");
    // For PlayAudioNow the installed flag chooses the folder family: d01pro/qvanm or d01pro/qvasl
    // when installed, mp3 or mp3/slow otherwise.
    QTest::addRow("installed, normal speed") << "Now" << "tha-7.mp3" << true << false << false
        << "assets/tha/d01pro/qvanm/tha-7.mp3" << "tha-7.mp3" << scratch;
    QTest::addRow("installed, slow speed") << "Now" << "tha-7.mp3" << true << true << false
        << "assets/tha/d01pro/qvasl/tha-7.mp3" << "tha-7.mp3" << scratch;
    QTest::addRow("other player, normal speed") << "Now" << "tha-7.mp3" << false << false << false
        << "assets/tha/mp3/tha-7.mp3" << "tha-7.mp3" << scratch;
    QTest::addRow("other player, slow speed") << "Now" << "tha-7.mp3" << false << true << false
        << "assets/tha/mp3/slow/tha-7.mp3" << "tha-7.mp3" << scratch;
    // PlayAudioNowIOS ignores the installed flag and takes the mp3d01pro folders in both rows. The
    // speed alone decides between qvanm and qvasl.
    QTest::addRow("iOS variant, normal speed") << "NowIOS" << "tha-7.mp3" << true << false << false
        << "assets/tha/mp3d01pro/qvanm/tha-7.mp3" << "tha-7.mp3" << scratch;
    QTest::addRow("iOS variant, slow, other player") << "NowIOS" << "tha-7.mp3" << false << true << false
        << "assets/tha/mp3d01pro/qvasl/tha-7.mp3" << "tha-7.mp3" << scratch;
    // The example call adapts the file ending to the system: tha-ex.mp3 becomes tha-ex.qva off
    // iOS, and in the slow iOS row tha-ex.qva becomes tha-ex.mp3.
    QTest::addRow("example off iOS takes the qva name") << "Example" << "tha-ex.mp3" << true << false << false
        << "assets/tha/d01pro/qvanm/tha-ex.qva" << "tha-ex.qva" << scratch;
    QTest::addRow("example on iOS plays the plain copy") << "Example" << "tha-ex.mp3" << true << false << true
        << "assets/tha/mp3d01pro/qvanm/tha-ex.mp3" << "tha-ex.mp3" << "assets/tha/mp3/tha-ex.mp3";
    QTest::addRow("example on iOS, slow") << "Example" << "tha-ex.qva" << true << true << true
        << "assets/tha/mp3d01pro/qvasl/tha-ex.mp3" << "tha-ex.mp3" << "assets/tha/mp3/slow/tha-ex.mp3";
    // Row 1 of the list filtered to lesson 1, cluster 2 is item 8.
    QTest::addRow("row of the filtered list") << "X" << "1" << true << false << false
        << "assets/tha/d01pro/qvanm/tha-8.mp3" << "tha-8.mp3" << scratch;
}

void TestPlayAudio::soundPaths()
{
    QFETCH(QString, call);
    QFETCH(QString, arg);
    QFETCH(bool, installed);
    QFETCH(bool, slow);
    QFETCH(bool, ios);
    QFETCH(QString, deciphered);
    QFETCH(QString, asked);
    QFETCH(QString, played);
    Settings::isAirApplication = installed;
    Settings::setSlowAudio(slow);
    Settings::setIsIOS(ios);

    // No sound files are created here. With decipherSounds left off, the fake records the path
    // without needing a file behind it.
    PlayAudio player;
    if (call == QLatin1String("Now"))
        player.PlayAudioNow(arg);
    else if (call == QLatin1String("NowIOS"))
        player.PlayAudioNowIOS(arg);
    else if (call == QLatin1String("Example"))
        player.PlayAudioExample(arg);
    else
        player.PlayAudioX(arg.toInt(), QStringLiteral("tha"));

    const FakeGeneralLog& log = m_gen->log;
    // Comparing whole lists also proves that each service was called exactly once.
    QCOMPARE(log.callsOf(QStringLiteral("decrSoundAsset")), QStringList{deciphered});
    QCOMPARE(log.callsOf(QStringLiteral("getAudioPath")), QStringList{asked});
    // Deciphered before the play path is asked for.
    QVERIFY(log.calls.indexOf(QStringLiteral("decrSoundAsset:") + deciphered)
            < log.calls.indexOf(QStringLiteral("getAudioPath:") + asked));
    QCOMPARE(m_rt->sound.history.size(), 1);
    // The <scratch> marker stands for the fake's scratch path; other expected paths are relative
    // to the application directory, which differs for each runtime.
    const QString expected = played == QLatin1String("<scratch>")
        ? FakeGeneralLog::scratchSound()
        : QDir(m_rt->dirs.applicationDir).filePath(played);
    QCOMPARE(m_rt->sound.history.first().path, expected);
}

// Either setting is enough to mute: in the second row playAudio is still on and the screenshot
// tour alone keeps the player quiet.
void TestPlayAudio::nothingWhileSoundIsOff_data()
{
    QTest::addColumn<bool>("playAudio");
    QTest::addColumn<bool>("screenshotTour");
    QTest::addRow("sound switched off") << false << false;
    QTest::addRow("screenshot tour") << true << true;
}

void TestPlayAudio::nothingWhileSoundIsOff()
{
    QFETCH(bool, playAudio);
    QFETCH(bool, screenshotTour);
    // A sound is started while playing is still allowed, so the test can show that a muted call
    // returns before it stops anything. Its own stop-all call is why the counter is read
    // afterwards and compared, not expected to be zero.
    PlayAudio earlier;
    earlier.PlayAudioNow(QStringLiteral("tha-1.mp3"));
    m_gen->log.calls.clear();
    const int stopsBefore = m_rt->sound.stopAllCalls;

    Settings::playAudio = playAudio;
    Settings::makeScreenshot = screenshotTour;
    PlayAudio player;
    int ends = 0;
    connect(&player, &EventDispatcher::namedEvent, this, [&] { ++ends; });
    player.PlayAudioNow(QStringLiteral("tha-2.mp3"));
    player.PlayAudioExample(QStringLiteral("tha-3.mp3"));
    player.PlayAudioX(0);

    // The sound already playing goes on; nothing is deciphered or played.
    QCOMPARE(m_rt->sound.stopAllCalls, stopsBefore);
    QCOMPARE(m_rt->sound.history.size(), 1);
    QCOMPARE(m_rt->sound.playingCount(), 1);
    QVERIFY(m_gen->log.calls.isEmpty());
    QCOMPARE(ends, 0);
}

// All four entry points stop everything first, even when nothing is playing, hence four stop calls
// for four starts and a single sound left.
void TestPlayAudio::everyStartStopsAllSounds()
{
    PlayAudio player;
    player.PlayAudioNow(QStringLiteral("tha-1.mp3"));
    player.PlayAudioNowIOS(QStringLiteral("tha-2.mp3"));
    player.PlayAudioExample(QStringLiteral("tha-3.mp3"));
    player.PlayAudioX(2);
    QCOMPARE(m_rt->sound.stopAllCalls, 4);
    QCOMPARE(m_rt->sound.playingCount(), 1);
}

void TestPlayAudio::oneSoundAtATimeAcrossPlayers()
{
    PlayAudio first, second;
    QStringList heard;
    connect(&first, &EventDispatcher::namedEvent, this, [&](const QString& e) { heard << "first:" + e; });
    connect(&second, &EventDispatcher::namedEvent, this, [&](const QString& e) { heard << "second:" + e; });

    first.PlayAudioNow(QStringLiteral("tha-1.mp3"));
    second.PlayAudioNow(QStringLiteral("tha-2.mp3"));
    // Stopping applies across players: the second player's start cuts the sound of the first, and
    // a cut sound sends no end event.
    QVERIFY(m_rt->sound.history.at(0).stopped);
    QCOMPARE(m_rt->sound.playingCount(), 1);
    QVERIFY(m_rt->sound.finishCurrent());
    QVERIFY(!m_rt->sound.finishCurrent());
    // Only the sound that played to its end is reported, by its own player.
    QCOMPARE(heard, QStringList{"second:soundComplete"});
}

void TestPlayAudio::twoStartsOnOnePlayerEndOnce()
{
    PlayAudio player;
    int ends = 0;
    connect(&player, &EventDispatcher::namedEvent, this, [&] { ++ends; });
    player.PlayAudioNow(QStringLiteral("tha-1.mp3"));
    player.PlayAudioNow(QStringLiteral("tha-1.mp3"));
    // Finishes whatever is still playing until nothing is left, so an end event from the first,
    // cut sound would be counted too.
    while (m_rt->sound.finishCurrent()) {
    }
    QCOMPARE(ends, 1);
}

// At the end of a sound the player tells its listeners first and deletes the scratch file second.
// A listener may therefore still read the file, but must not count on it after returning.
void TestPlayAudio::scratchFileOutlivesTheListeners()
{
    m_gen->log.decipherSounds = true;
    // The package holds tha-4.qva although the player asks for tha-4.mp3. The deciphering step
    // finds the one from the other.
    const QString packaged = QDir(m_rt->dirs.applicationDir).filePath(QStringLiteral("assets/tha/d01pro/qvanm/tha-4.qva"));
    QDir().mkpath(QFileInfo(packaged).path());
    const QByteArray plain("ID3 plain sound bytes");
    QFile f(packaged);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(AssetCipher::apply(AssetCipher::keyFromText(AssetCipher::buildKeyText()), plain));
    // Closing flushes the bytes to disk before the player reads the file.
    f.close();

    PlayAudio player;
    // Both flags start at the failing value, so the test also fails if the listener is never
    // called.
    bool sawFile = false;
    bool deletedBefore = true;
    connect(&player, &EventDispatcher::namedEvent, this, [&] {
        QFile scratch(FakeGeneralLog::scratchSound());
        sawFile = scratch.open(QIODevice::ReadOnly) && scratch.readAll() == plain;
        deletedBefore = !m_gen->log.callsOf(QStringLiteral("deleteSoundItem")).isEmpty();
    });
    player.PlayAudioNow(QStringLiteral("tha-4.mp3"));
    QVERIFY(QFile::exists(FakeGeneralLog::scratchSound()));
    QVERIFY(m_rt->sound.finishCurrent());
    QVERIFY(sawFile);
    QVERIFY(!deletedBefore);
    QCOMPARE(m_gen->log.callsOf(QStringLiteral("deleteSoundItem")).size(), 1);
    QVERIFY(!QFile::exists(FakeGeneralLog::scratchSound()));
}

void TestPlayAudio::missingSoundIsSilence()
{
    // Makes the fake really look for the file, so that an absent sound fails to decipher.
    m_gen->log.decipherSounds = true;
    PlayAudio earlier;
    earlier.PlayAudioNow(QStringLiteral("tha-absent-0.mp3")); // fails as well: nothing plays
    QCOMPARE(m_rt->sound.history.size(), 0);

    FakeSound& sound = m_rt->sound;
    // Started directly on the fake sound, so there is something for the failing call to silence.
    sound.play(QStringLiteral("other.mp3"), {});
    PlayAudio player;
    int ends = 0;
    connect(&player, &EventDispatcher::namedEvent, this, [&] { ++ends; });
    // The failure is handled inside the player and doesn't raise the count of contained errors.
    // The stop comes before deciphering, and the play path is never asked for once deciphering has
    // failed.
    const int contained = quvera::containedErrorCount();
    bool after = false;
    player.PlayAudioNow(QStringLiteral("tha-absent.mp3"));
    after = true; // the caller goes on as usual
    QVERIFY(after);
    // The sound before is silenced, nothing new plays, no end, nothing escapes.
    QVERIFY(sound.history.last().stopped);
    QCOMPARE(sound.history.size(), 1);
    QCOMPARE(sound.playingCount(), 0);
    QCOMPARE(ends, 0);
    QCOMPARE(quvera::containedErrorCount(), contained);
    QVERIFY(m_gen->log.callsOf(QStringLiteral("getAudioPath")).isEmpty());
}

void TestPlayAudio::rowOutsideTheListPlaysNothing()
{
    // Three items give rows 0 to 2. Rows 5 and -1 play nothing, while row 2, the last valid one,
    // plays tha-3.mp3.
    ContentLoader::setItems(makeCourseItems(3));
    ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("1"));
    PlayAudio player;
    player.PlayAudioX(5);
    player.PlayAudioX(-1);
    QCOMPARE(m_rt->sound.history.size(), 0);
    player.PlayAudioX(2);
    QCOMPARE(m_rt->sound.history.size(), 1);
    QCOMPARE(m_gen->log.callsOf(QStringLiteral("getAudioPath")), QStringList{"tha-3.mp3"});
}

void TestPlayAudio::playerDroppedWhileItsSoundPlays()
{
    auto player = std::make_unique<PlayAudio>();
    player->PlayAudioNow(QStringLiteral("tha-1.mp3"));
    // The sound outlives its player, so the code that runs at its end must not touch the destroyed
    // object, yet it still has to delete the scratch file.
    player.reset();
    QVERIFY(m_rt->sound.finishCurrent());
    // Nobody is told, and the scratch file is still cleared away.
    QCOMPARE(m_gen->log.callsOf(QStringLiteral("deleteSoundItem")).size(), 1);
}

// On iOS the enciphered copy must decipher even though the plain copy is what gets played; without
// it nothing starts. The scratch file written on the way stays there after the end, while
// elsewhere it is removed.
void TestPlayAudio::withThePlatformServices_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addColumn<bool>("packaged");
    QTest::addRow("packaged sound") << false << true;
    QTest::addRow("missing sound") << false << false;
    QTest::addRow("iOS: plain copy, scratch file kept") << true << true;
    QTest::addRow("iOS: no enciphered copy, nothing plays") << true << false;
}

void TestPlayAudio::withThePlatformServices()
{
    QFETCH(bool, ios);
    QFETCH(bool, packaged);
    // Uninstalls the fake before any sound is requested. The reset in cleanup() then finds an
    // empty pointer and does nothing.
    m_gen.reset(); // the system's own services
    Settings::setIsIOS(ios);
    const QByteArray plain("ID3 the sound");
    const QByteArray key = AssetCipher::keyFromText(AssetCipher::buildKeyText());
    if (packaged) {
        const QString folder = ios ? QStringLiteral("assets/tha/mp3d01pro/qvanm/") : QStringLiteral("assets/tha/d01pro/qvanm/");
        const QString path = QDir(m_rt->dirs.applicationDir).filePath(folder + QStringLiteral("tha-9.qva"));
        QDir().mkpath(QFileInfo(path).path());
        // Local to this block, so the file is closed and its bytes are written out before the
        // player looks for it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(AssetCipher::apply(key, plain));
    }
    const QString scratch = QDir(m_rt->dirs.storageDir).filePath(QStringLiteral("123.mp3"));
    PlayAudio player;
    int ends = 0;
    connect(&player, &EventDispatcher::namedEvent, this, [&] { ++ends; });
    if (ios)
        player.PlayAudioExample(QStringLiteral("tha-9.mp3"));
    else
        player.PlayAudioNow(QStringLiteral("tha-9.mp3"));
    if (!packaged) {
        QCOMPARE(m_rt->sound.history.size(), 0);
        QVERIFY(!QFile::exists(scratch));
        return;
    }
    QCOMPARE(m_rt->sound.history.size(), 1);
    const QString expected = ios ? QDir(m_rt->dirs.applicationDir).filePath(QStringLiteral("assets/tha/mp3/tha-9.mp3"))
                                 : scratch;
    QCOMPARE(QFileInfo(m_rt->sound.history.first().path).absoluteFilePath(), QFileInfo(expected).absoluteFilePath());
    QFile written(scratch);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), plain);
    // Released before the sound ends, because some systems refuse to delete a file that is still
    // open.
    written.close();
    QVERIFY(m_rt->sound.finishCurrent());
    QCOMPARE(ends, 1);
    QCOMPARE(QFile::exists(scratch), ios);
}

QTEST_GUILESS_MAIN(TestPlayAudio)
#include "tst_play_audio.moc"
