#include "TestSupport.h"

#include "ToneMp3.h"

#include <QtTest>

#include <cstdio>
#include <cstdlib>

namespace {

// A sound server of the test's own, with one null sink that nothing else
// plays into, for as long as the object lives.
struct PrivateSoundServer {
    QString dir;
    QProcess server;
    explicit PrivateSoundServer(const QString& folder) : dir(folder) {}
    QString address() const { return QStringLiteral("unix:") + dir + QStringLiteral("/socket"); }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), address());
        return env;
    }
    bool start()
    {
        QDir().mkpath(dir + QStringLiteral("/runtime"));
        QFile::setPermissions(dir + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("HOME"), dir);
        env.remove(QStringLiteral("PULSE_SERVER"));
        server.setProcessEnvironment(env);
        server.start(QStringLiteral("pulseaudio"),
                     {"-n", "--daemonize=no", "--exit-idle-time=-1", "--system=false", "--disallow-exit",
                      "--use-pid-file=false", "--load=module-null-sink sink_name=heard",
                      "--load=module-native-protocol-unix socket=" + dir + "/socket"});
        if (!server.waitForStarted(10000))
            return false;
        return QTest::qWaitFor(
            [this] {
                QProcess info;
                info.setProcessEnvironment(environment());
                info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
                return info.waitForFinished(5000) && info.exitCode() == 0;
            },
            10000);
    }
    ~PrivateSoundServer()
    {
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
        server.waitForFinished(5000);
    }
};

// What a sink plays, as its monitor records it (parec, in a process of its
// own): the frames that arrived and how many of them carried sound.
struct SinkRecorder {
    static constexpr int rate = 44100;
    QProcess parec;
    QByteArray rest;
    qint64 frames = 0;
    qint64 loud = 0;
    bool start(const QProcessEnvironment& env, const QString& sink)
    {
        parec.setProcessEnvironment(env);
        QObject::connect(&parec, &QProcess::readyReadStandardOutput, &parec, [this] { read(); });
        parec.start(QStringLiteral("parec"), {"-d", sink + ".monitor", "--raw", "--format=s16le", "--rate=44100",
                                              "--channels=2", "--latency-msec=10"});
        // Ready once it delivers.
        return parec.waitForStarted(10000) && QTest::qWaitFor([this] { return frames > rate / 10; }, 10000);
    }
    void read()
    {
        rest += parec.readAllStandardOutput();
        const qsizetype whole = rest.size() / 4 * 4;
        const auto* samples = reinterpret_cast<const qint16*>(rest.constData());
        for (qsizetype i = 0; i < whole / 2; i += 2)
            loud += std::abs(samples[i]) > 300 || std::abs(samples[i + 1]) > 300;
        frames += whole / 4;
        rest.remove(0, whole);
    }
    ~SinkRecorder()
    {
        parec.kill();
        parec.waitForFinished(5000);
    }
};

} // namespace

// Plays real MP3 files through Qt Multimedia into the sound server (a null sink in CI).
class TestRealSound : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void playsToItsEnd();
    void stopAllSilencesAndSendsNoEnd();
    void missingFileSendsNothing();
    void startedAtOnceAfterMade();
    void cutBeforeItIsHeard();
    void cutSounds(); // the child of cutBeforeItIsHeard
    void notAnMp3SendsNothing();
    void withServerFindsAnOutput();
    void withoutServerSaysSoOnce();
    void soundsWithoutServer(); // the child of withoutServerSaysSoOnce
    void destroyedBeforeItsSinksAreFreed();

private:
    QTemporaryDir m_dir;
};

void TestRealSound::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("lame")).isEmpty())
        QFAIL("sox and lame are needed to make test sounds");
}

void TestRealSound::playsToItsEnd()
{
    QtSound sound;
    const QString mp3 = makeToneMp3File(m_dir, QStringLiteral("short"), 0.6);
    QElapsedTimer clock;
    bool ended = false;
    bool started = false;
    connect(&sound, &QtSound::started, this, [&] { started = true; });
    clock.start();
    QVERIFY(sound.play(mp3, [&] { ended = true; }) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(ended, 10000);
    QVERIFY(started);
    // The end comes after the sound has been heard, not on a failure to start.
    QVERIFY2(clock.elapsed() >= 450, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(sound.playingCount(), 0);
}

void TestRealSound::stopAllSilencesAndSendsNoEnd()
{
    QtSound sound;
    const QString mp3 = makeToneMp3File(m_dir, QStringLiteral("long"), 3.0);
    bool started = false;
    int ends = 0;
    connect(&sound, &QtSound::started, this, [&] { started = true; });
    sound.play(mp3, [&] { ++ends; });
    QTRY_VERIFY_WITH_TIMEOUT(started, 10000);
    sound.stopAll();
    QCOMPARE(sound.playingCount(), 0);
    QTest::qWait(3500);
    QCOMPARE(ends, 0);

    // A second sound cuts the first when the caller stops all first, as the engines do.
    started = false;
    int firstEnds = 0, secondEnds = 0;
    sound.play(mp3, [&] { ++firstEnds; });
    QTRY_VERIFY_WITH_TIMEOUT(started, 10000);
    sound.stopAll();
    sound.play(makeToneMp3File(m_dir, QStringLiteral("second"), 0.4), [&] { ++secondEnds; });
    QTRY_COMPARE_WITH_TIMEOUT(secondEnds, 1, 10000);
    QTest::qWait(200);
    QCOMPARE(firstEnds, 0);
}

void TestRealSound::missingFileSendsNothing()
{
    QtSound sound;
    int ends = 0;
    QCOMPARE(sound.play(m_dir.filePath(QStringLiteral("absent.mp3")), [&] { ++ends; }), ISound::SoundId(0));
    QTest::qWait(100);
    QCOMPARE(ends, 0);
    sound.playWrongTone(); // must not fail without a sound server either
}

// Before the sound thread has opened its first stream, and before the event
// loop ran at all: still heard whole, and its end comes in its time.
void TestRealSound::startedAtOnceAfterMade()
{
    const QString mp3 = makeToneMp3File(m_dir, QStringLiteral("early"), 0.6);
    QtSound sound;
    QElapsedTimer clock;
    qint64 startedAt = -1, endedAt = -1;
    connect(&sound, &QtSound::started, this, [&] { startedAt = clock.elapsed(); });
    clock.start();
    QVERIFY(sound.play(mp3, [&] { endedAt = clock.elapsed(); }) != 0);
    QCOMPARE(sound.playingCount(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(endedAt >= 0, 10000);
    QVERIFY(startedAt >= 0);
    const qint64 heardFor = endedAt - startedAt;
    // The decoded length is 0.6 s and a little of the encoder's padding.
    QVERIFY2(heardFor >= 580 && heardFor < 1500, qPrintable(QString::number(heardFor)));
    QCOMPARE(sound.playingCount(), 0);
}

// Stopped while the sound thread may still be decoding it: never heard,
// never ended, and the next sound plays as usual.
// Sounds stopped at once, before a sample could be heard: the sink gets none
// of their samples, and the next sound is heard whole. Judged by what reaches
// a sound server of the test's own (the shared one hears other tests too),
// the sounds played by a child process connected to it.
void TestRealSound::cutBeforeItIsHeard()
{
    if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
        QFAIL("parec (pulseaudio-utils) is needed to hear what the sink gets");
    PrivateSoundServer server(m_dir.filePath(QStringLiteral("cut-server")));
    QVERIFY2(server.start(), "a sound server of the test's own starts");
    SinkRecorder sink;
    QVERIFY2(sink.start(server.environment(), QStringLiteral("heard")), "the sink's monitor records");
    QCOMPARE(sink.loud, 0);

    QProcess child;
    QProcessEnvironment env = server.environment();
    env.insert(QStringLiteral("QUVERA_SOUND_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray out;
    connect(&child, &QProcess::readyRead, &child, [&] { out += child.readAll(); });
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("cutSounds")});
    QVERIFY(QTest::qWaitFor([&] { return out.contains("cuts done") || child.state() == QProcess::NotRunning; },
                            60000));
    QVERIFY2(out.contains("cuts done"), out.constData());
    // What the cut sounds might have sent has reached the recorder by now.
    QTest::qWait(300);
    QCOMPARE(sink.loud, 0);

    QVERIFY(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 60000));
    out += child.readAll();
    QVERIFY2(child.exitCode() == 0 && out.contains("PASS   : TestRealSound::cutSounds()"), out.constData());
    // The next sound is heard: a tone of 0.4 s, most of it loud.
    QTest::qWait(300);
    QVERIFY2(sink.loud > SinkRecorder::rate / 5, qPrintable(QString::number(sink.loud)));
}

void TestRealSound::cutSounds()
{
    if (!qEnvironmentVariableIsSet("QUVERA_SOUND_CHILD"))
        QSKIP("runs as the child of cutBeforeItIsHeard");
    const QString mp3 = makeToneMp3File(m_dir, QStringLiteral("cut"), 0.4);
    QtSound sound;
    QVERIFY(QtSound::checkOutput());
    int started = 0, cutEnds = 0, nextEnds = 0;
    connect(&sound, &QtSound::started, this, [&] { ++started; });
    for (int i = 0; i < 3; ++i) {
        QVERIFY(sound.play(mp3, [&] { ++cutEnds; }) != 0);
        sound.stopAll();
    }
    QCOMPARE(sound.playingCount(), 0);
    // Longer than the sound: had any of it started, it would have been heard by now.
    QTest::qWait(800);
    std::printf("cuts done\n");
    std::fflush(stdout);
    QTest::qWait(500);
    QVERIFY(sound.play(mp3, [&] { ++nextEnds; }) != 0);
    QTRY_COMPARE_WITH_TIMEOUT(nextEnds, 1, 10000);
    QTest::qWait(200);
    QCOMPARE(cutEnds, 0);
    QCOMPARE(started, 1);
}

// A file that is there but decodes to nothing is found out on the sound
// thread: it ends nothing and leaves the registry.
void TestRealSound::notAnMp3SendsNothing()
{
    const QString path = m_dir.filePath(QStringLiteral("noise.mp3"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    QtSound sound;
    int ends = 0;
    sound.play(path, [&] { ++ends; });
    QTRY_COMPARE_WITH_TIMEOUT(sound.playingCount(), 0, 5000);
    QTest::qWait(100);
    QCOMPARE(ends, 0);
}

void TestRealSound::withServerFindsAnOutput()
{
    QVERIFY(QtSound::checkOutput());
}

// In a process of its own, as the sound server cannot be taken away from a
// process that has met it.
void TestRealSound::withoutServerSaysSoOnce()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUVERA_SOUND_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + m_dir.filePath(QStringLiteral("no-server")));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("soundsWithoutServer")});
    QVERIFY(child.waitForFinished(60000));
    const QString all = QString::fromLocal8Bit(child.readAllStandardOutput() + child.readAllStandardError());
    QVERIFY2(child.exitCode() == 0, qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("PASS   : TestRealSound::soundsWithoutServer()")), qPrintable(all));
    QCOMPARE(all.count(QStringLiteral("quvera: no sound server or sound device: sounds are off for this run.\n")), 1);
    for (const char* noise : {"PulseAudioService", "Failed to connect", "No audio device"})
        QVERIFY2(!all.contains(QLatin1String(noise)), qPrintable(all));
}

void TestRealSound::soundsWithoutServer()
{
    if (!qEnvironmentVariableIsSet("QUVERA_SOUND_CHILD"))
        QSKIP("runs as the child of withoutServerSaysSoOnce");
    // As the application starts: the facility first, its probe at the first turn of the loop.
    QtSound sound;
    QTest::qWait(50);
    QVERIFY(!QtSound::checkOutput());
    bool ended = false;
    QVERIFY(sound.play(makeToneMp3File(m_dir, QStringLiteral("unheard"), 0.3), [&] { ended = true; }) != 0);
    sound.playWrongTone();
    // Nothing else changes: a sound still ends.
    QTRY_VERIFY_WITH_TIMEOUT(ended, 10000);
    sound.play(makeToneMp3File(m_dir, QStringLiteral("unheard2"), 0.3), [] {});
    QTest::qWait(300);
    QVERIFY(!QtSound::checkOutput());
}

// Ended sounds' sinks wait for a deferred delete that a caller's own loop
// (processEvents only) may never run before it drops the facility, and each
// sink's teardown runs events itself.
void TestRealSound::destroyedBeforeItsSinksAreFreed()
{
    const QString mp3 = makeToneMp3File(m_dir, QStringLiteral("brief"), 0.2);
    auto sound = std::make_unique<QtSound>();
    int ends = 0;
    QTimer tick;
    tick.start(2);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(sound->play(mp3, [&] { ++ends; }) != 0);
        QElapsedTimer t;
        t.start();
        while (ends <= i && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    QCOMPARE(ends, 4);
    QVERIFY(sound->play(mp3, [] {}) != 0); // one still playing as well
    sound.reset();
}

QTEST_MAIN(TestRealSound)
#include "tst_real_sound.moc"
