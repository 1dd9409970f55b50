/*
 * Plays generated tones through QtSound and checks timing that a fake can't show. The tones are
 * made once for the whole run; before each test a fresh runtime gets the real sound object, a
 * fallback picture and two enciphered sounds, a short one for row 0 and a long one for row 1. The
 * tests then start sounds by row or name and let the event loop run until end events arrive or
 * enough time has passed to rule them out.
 */
#include "EngineFixture.h"
#include "platform/AppFiles.h"
#include "platform/AssetCipher.h"
#include "TestSupport.h"
#include "ToneMp3.h"
#include "models/PlayAudio.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <QtTest>
#include <memory>

// The audio player with the real sound facility and the real platform
// services, into the sound server (a null sink in CI): course sounds
// enciphered as the package holds them.
class TestPlayAudioReal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void courseSoundPlaysToItsEnd();
    void secondSoundCutsTheFirst();
    void missingSoundPlaysNothing();

private:
    void package(const QString& soundName, const QByteArray& mp3);
    QTemporaryDir m_work;
    QByteArray m_short;
    QByteArray m_long;
    std::unique_ptr<TestRuntime> m_rt;
    std::unique_ptr<QtSound> m_sound;
};

void TestPlayAudioReal::package(const QString& soundName, const QByteArray& mp3)
{
    // Where the player reads an item's sound at normal speed, enciphered.
    const QString path = QDir(m_rt->dirs.applicationDir)
                             .filePath(QStringLiteral("assets/tha/d01pro/qvanm/") + soundName.chopped(4) + ".qva");
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(AssetCipher::apply(AssetCipher::keyFromText(AssetCipher::buildKeyText()), mp3));
}

void TestPlayAudioReal::initTestCase()
{
    // A failure here keeps the test functions from running, so a machine without these tools
    // reports an error instead of passing silently.
    if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("lame")).isEmpty())
        QFAIL("sox and lame are needed to make test sounds");
    m_short = makeToneMp3(m_work, QStringLiteral("short"), 0.6);
    m_long = makeToneMp3(m_work, QStringLiteral("long"), 3.0);
    QVERIFY(!m_short.isEmpty() && !m_long.isEmpty());
}

void TestPlayAudioReal::init()
{
    m_rt = std::make_unique<TestRuntime>();
    m_sound = std::make_unique<QtSound>();
    Runtime::setSound(m_sound.get());
    resetEngineSettings();
    // The pictures a filter change prepares: the fallback serves them all.
    const QString missing = QDir(m_rt->dirs.applicationDir).filePath(QStringLiteral("assets/pics/d01pro/missing.qva"));
    QDir().mkpath(QFileInfo(missing).path());
    // Must be on disk before setFilterCondition() below, which loads the pictures of the chosen
    // cluster.
    QFile pic(missing);
    QVERIFY(pic.open(QIODevice::WriteOnly));
    pic.write(AssetCipher::apply(AssetCipher::keyFromText(AssetCipher::buildKeyText()), QByteArray("picture")));
    pic.close();
    ContentLoader::setItems(makeCourseItems());
    ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("1"));
    package(QStringLiteral("tha-1.mp3"), m_short);
    package(QStringLiteral("tha-2.mp3"), m_long);
}

void TestPlayAudioReal::cleanup()
{
    // The runtime's own fake goes back in first, so Runtime never points at a destroyed QtSound.
    // The runtime goes last because it owns that fake.
    Runtime::setSound(&m_rt->sound);
    m_sound.reset();
    m_rt.reset();
}

void TestPlayAudioReal::courseSoundPlaysToItsEnd()
{
    PlayAudio player;
    QElapsedTimer clock;
    // Minus one means "not yet", since 0 is a valid elapsed time.
    qint64 startedAt = -1;
    qint64 endedAt = -1;
    bool scratchDuringListener = false;
    connect(m_sound.get(), &QtSound::started, this, [&] { startedAt = clock.elapsed(); });
    connect(&player, &EventDispatcher::namedEvent, this, [&](const QString& e) {
        if (e == QLatin1String("soundComplete")) {
            endedAt = clock.elapsed();
            scratchDuringListener = QFile::exists(AppFiles::storagePath(QStringLiteral("123.mp3")));
        }
    });
    clock.start();
    player.PlayAudioX(0, QStringLiteral("tha"));
    // Runs the event loop while waiting. The tone lasts 0.6 s, so the check below for at least 500
    // ms allows 100 ms of slack yet catches an end reported too early.
    QTRY_VERIFY_WITH_TIMEOUT(endedAt >= 0, 10000);
    QVERIFY(startedAt >= 0);
    // The end comes once the sound has been heard to its last sample.
    QVERIFY2(endedAt - startedAt >= 500, qPrintable(QStringLiteral("%1 ms").arg(endedAt - startedAt)));
    QVERIFY(scratchDuringListener);
    QVERIFY(!QFile::exists(AppFiles::storagePath(QStringLiteral("123.mp3"))));
    QCOMPARE(m_sound->playingCount(), 0);
}

void TestPlayAudioReal::secondSoundCutsTheFirst()
{
    PlayAudio first, second;
    int firstEnds = 0, secondEnds = 0;
    bool started = false;
    connect(m_sound.get(), &QtSound::started, this, [&] { started = true; });
    connect(&first, &EventDispatcher::namedEvent, this, [&] { ++firstEnds; });
    connect(&second, &EventDispatcher::namedEvent, this, [&] { ++secondEnds; });
    // Started before the first sound, so the final wait covers its 3.0 s plus 800 ms of margin. If
    // the short sound ends at 1500 ms, the test waits another 2300 ms.
    QElapsedTimer clock;
    clock.start();
    first.PlayAudioX(1); // the long sound
    QTRY_VERIFY_WITH_TIMEOUT(started, 10000);
    // Lets the long sound get under way, so that it is cut in the middle.
    QTest::qWait(300);
    second.PlayAudioNow(QStringLiteral("tha-1.mp3"));
    QCOMPARE(m_sound->playingCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(secondEnds, 1, 10000);
    // Past the time the first sound would have ended.
    QTest::qWait(int(qMax<qint64>(0, 3800 - clock.elapsed())));
    QCOMPARE(firstEnds, 0);
    QCOMPARE(secondEnds, 1);
}

void TestPlayAudioReal::missingSoundPlaysNothing()
{
    PlayAudio player;
    int ends = 0;
    connect(&player, &EventDispatcher::namedEvent, this, [&] { ++ends; });
    // Row 4 is tha-5, and init() packages only tha-1 and tha-2.
    player.PlayAudioX(4); // no packaged file
    QCOMPARE(m_sound->playingCount(), 0);
    // Leaves time for a late end event to show up before the count is checked.
    QTest::qWait(300);
    QCOMPARE(ends, 0);
}

QTEST_MAIN(TestPlayAudioReal)
#include "tst_play_audio_real.moc"
