// From the start of a play call to when its sound is heard (its first loud
// sample on the sink's monitor, less the file's own leading silence) and to
// the player's state flag, with the real player and the packed demo course's
// own voices, against the floor of a minimal player of the same file; and the
// first sound of the process against later ones. A sound heard before its
// play call started is a fault of this bench (a sound left over, a wrong
// leading silence), counted and left out, never a ratio.
//
// bench_audio [rounds]
#include "EngineFixture.h"
#include "platform/AppFiles.h"
#include "BenchSupport.h"
#include "CourseFixture.h"
#include "models/Quiz.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"
#include "platform/Sound.h"
#include "SinkMonitor.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <atomic>
#include <map>
#include <thread>

namespace {

// The time (ns on clock) at which the sound facility last reported a playing
// sound; waits in the event loop when it has not done so since `since`.
struct StartWatch {
    QtSound& sound;
    QElapsedTimer& clock;
    qint64 last = -1;
    StartWatch(QtSound& s, QElapsedTimer& c) : sound(s), clock(c)
    {
        QObject::connect(&sound, &QtSound::started, &sound, [this] { last = clock.nsecsElapsed(); });
    }
    qint64 waitSince(qint64 since, int timeoutMs = 5000)
    {
        QElapsedTimer wait;
        wait.start();
        while (last < since && wait.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return last >= since ? last : -1;
    }
};

// The real sound facility, noting when each play call starts and which file it plays.
class CallWatch : public ISound
{
public:
    explicit CallWatch(QtSound& inner) : m_inner(inner) {}
    SoundId play(const QString& filePath, std::function<void()> onComplete) override
    {
        calledAt = benchNowMs();
        bytes = QFileInfo(filePath).size();
        return m_inner.play(filePath, std::move(onComplete));
    }
    void stopAll() override { m_inner.stopAll(); }
    void playWrongTone() override { m_inner.playWrongTone(); }
    int playingCount() const override { return m_inner.playingCount(); }
    double calledAt = -1;
    qint64 bytes = -1;

private:
    QtSound& m_inner;
};

// Ms of leading silence of an MP3 as the monitor hears it (samples up to its threshold).
double leadingSilenceMs(const QString& plain)
{
    const DecodedSound decoded = decodeMp3File(plain);
    if (!decoded.isValid())
        return 0;
    const auto* samples = reinterpret_cast<const qint16*>(decoded.samples.constData());
    const int n = int(decoded.samples.size() / 2);
    int lead = 0;
    while (lead < n && std::abs(samples[lead]) <= 300)
        ++lead;
    return lead / decoded.channels * 1000.0 / decoded.sampleRate;
}

QString spread(const std::vector<double>& v)
{
    if (v.empty())
        return QStringLiteral("      -");
    return QStringLiteral("%1 [%2..%3]")
        .arg(median(v), 7, 'f', 2)
        .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 2)
        .arg(maximum(v), 0, 'f', 2);
}

void pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10;

    QTemporaryDir root;
    const Directories dirs = installBenchDirectories(root);
    QtScheduler scheduler;
    QtSound sound;
    CallWatch calls(sound);
    FakePlatform platform;
    Runtime::setScheduler(&scheduler);
    Runtime::setSound(&calls);
    Runtime::setPlatform(&platform);

    // The course's own voices: six of the packed demo course, enciphered as
    // the course ships them, as the sounds of the six items of the fixture.
    const QDir course(QStringLiteral(QUVERA_BENCH_DEMO_DIR "/assets/tha"));
    const QStringList voices = QDir(course.filePath(QStringLiteral("mp3")))
                                   .entryList({QStringLiteral("tha-*.mp3")}, QDir::Files, QDir::Name)
                                   .mid(0, 6);
    if (voices.size() < 6) {
        std::printf("skipped: the build has not packed the demo course's sounds\n");
        return 0;
    }
    std::map<qint64, double> leadBySize; // a voice is known by its size
    QStringList plains;
    for (int id = 1; id <= 6; ++id) {
        const QString voice = voices[id - 1];
        const QString plain = course.filePath(QStringLiteral("mp3/") + voice);
        const QString packed = course.filePath(QStringLiteral("d01pro/qvanm/") + QString(voice).replace(
                                                   QLatin1String(".mp3"), QLatin1String(".qva")));
        const QString path =
            QDir(dirs.applicationDir).filePath(QStringLiteral("assets/tha/d01pro/qvanm/tha-%1.qva").arg(id));
        QDir().mkpath(QFileInfo(path).path());
        if (!QFile::copy(packed, path)) {
            std::printf("skipped: %s is missing\n", qPrintable(packed));
            return 0;
        }
        plains << plain;
        leadBySize[QFileInfo(plain).size()] = leadingSilenceMs(plain);
    }
    const auto leadOf = [&](qint64 bytes) {
        const auto it = leadBySize.find(bytes);
        return it == leadBySize.end() ? -1.0 : it->second;
    };
    // The pictures of a cluster are prepared at every step start: the fallback serves them all.
    CourseFixture::writeEnciphered(dirs.applicationDir, QStringLiteral("assets/pics/d01pro/missing.qva"),
                                   QByteArray(10000, 'j'));
    resetEngineSettings();
    ContentLoader::setItems(makeCourseItems());
    Settings::activeSequenceArray = makeFlow({flowRow(1, "PP", 6, true, true, "0")});
    Settings::setAnswerGroupDelay(0);

    SinkMonitor monitor;
    if (!monitor.ok())
        std::fprintf(stderr, "no sound server to listen to: only the state flags are measured\n");

    PlayAudio player;
    QElapsedTimer clock;
    clock.start();
    StartWatch watch(sound, clock);
    int faults = 0;
    std::vector<double> faultMs;
    // One measured play: ms from the start of the play call to the state flag
    // and to the first loud sample heard, and from `start` to the play call.
    struct Sample {
        double flag = -1, heard = -1, toCall = -1;
    };
    auto measure = [&](const std::function<void()>& start) {
        monitor.arm();
        calls.calledAt = -1;
        calls.bytes = -1;
        const qint64 t0 = clock.nsecsElapsed();
        const double h0 = benchNowMs();
        start();
        Sample s;
        const qint64 t1 = watch.waitSince(t0, 3000);
        if (calls.calledAt < 0)
            return s;
        const double zero = calls.calledAt;
        s.toCall = zero - h0;
        s.flag = t1 < 0 ? -1 : (t1 - t0) / 1e6 - s.toCall;
        const double lead = leadOf(calls.bytes);
        if (monitor.ok() && lead >= 0) {
            const double h = monitor.waitHeard(10000);
            if (h >= 0) {
                s.heard = h - zero - lead;
                if (s.heard < 0) {
                    ++faults;
                    faultMs.push_back(s.heard);
                    s.heard = -1;
                }
            }
        }
        return s;
    };
    auto quiet = [&] {
        sound.stopAll();
        pump(60);
    };
    const auto keep = [](std::vector<double>& v, double x) {
        if (x >= 0)
            v.push_back(x);
    };

    // The first sound of this process, after the idle moment an application
    // has before anyone can ask for a sound.
    pump(300);
    const Sample first = measure([&] { player.PlayAudioNow(QStringLiteral("tha-1.mp3")); });
    quiet();

    std::vector<double> engine, engineFlag, engineToCall, direct, directFlag, floorHeard, playerOnly, playerFlag,
        decipher, handler;
    int voice = 0;
    for (int r = 0; r < rounds; ++r) {
        Quiz quiz;
        quiz.resetQuiz();
        quiz.initQuiz();
        pump(700); // the announcement and the first question
        for (int q = 2; q <= 5; ++q) {
            quiet();
            const QString plain = plains[voice++ % plains.size()];
            const double lead = leadOf(QFileInfo(plain).size());
            // Floor: the minimal player of the same file, from the start of its call.
            if (monitor.ok()) {
                monitor.arm();
                std::atomic<double> zero{-1};
                std::thread floorPlayer([&] {
                    zero = benchNowMs();
                    playMinimal(plain);
                });
                const double h = monitor.waitHeard(3000);
                floorPlayer.join();
                if (h >= 0) {
                    if (h - zero - lead < 0) {
                        ++faults;
                        faultMs.push_back(h - zero - lead);
                    } else
                        floorHeard.push_back(h - zero - lead);
                }
                pump(60);
            }
            // Direct: the same plain file, straight to the sound facility.
            Sample s = measure([&] { calls.play(plain, {}); });
            keep(direct, s.heard);
            keep(directFlag, s.flag);
            quiet();

            // The player alone, as the engine calls it.
            s = measure([&] { player.PlayAudioNow(QStringLiteral("tha-%1.mp3").arg(1 + voice % 6)); });
            keep(playerOnly, s.heard);
            keep(playerFlag, s.flag);
            quiet();

            // Engine: the next question's start, and its sound from its play call.
            s = measure([&] {
                const qint64 t0 = clock.nsecsElapsed();
                quiz.nextQuestion();
                handler.push_back((clock.nsecsElapsed() - t0) / 1e6);
            });
            keep(engine, s.heard);
            keep(engineFlag, s.flag);
            keep(engineToCall, s.toCall);
        }
        quiet();
    }
    for (int i = 0; i < 50; ++i) {
        const qint64 t0 = clock.nsecsElapsed();
        GeneralFactory::getGeneralInstance()->decrSoundAsset(QStringLiteral("assets/tha/d01pro/qvanm/tha-1.mp3"));
        decipher.push_back((clock.nsecsElapsed() - t0) / 1e6);
    }

    const double e = median(engine), f = median(floorHeard), later = median(playerOnly);
    std::printf("the demo course's own voices (%s ...), %zu question sounds, interleaved; ms from the start of the "
                "play call, less each file's leading silence; median [min..max]\n",
                qPrintable(voices.first()), engine.size());
    std::printf("                                   heard (sink monitor)           state flag\n");
    std::printf("first sound of the process:        %-30s %8.2f\n",
                first.heard >= 0 ? qPrintable(QString::number(first.heard, 'f', 2)) : "-", first.flag);
    std::printf("later sounds (PlayAudioNow):       %-30s %s\n", qPrintable(spread(playerOnly)),
                qPrintable(spread(playerFlag)));
    std::printf("question's sound (engine):         %-30s %s\n", qPrintable(spread(engine)),
                qPrintable(spread(engineFlag)));
    std::printf("plain MP3 through the facility:    %-30s %s\n", qPrintable(spread(direct)),
                qPrintable(spread(directFlag)));
    std::printf("floor, a minimal player:           %-30s\n", qPrintable(spread(floorHeard)));
    std::printf("question start to its play call:   %s ms\n", qPrintable(spread(engineToCall)));
    std::printf("deciphering one sound:             %8.3f ms\n", median(decipher));
    if (f > 0)
        std::printf("ratio question's sound/floor (heard): %.3f; target <= 1.2: %s\n", e / f,
                    e <= 1.2 * f ? "met" : "missed");
    if (later > 0 && first.heard >= 0)
        std::printf("ratio first/later sound (heard): %.3f; target <= 1.2: %s\n", first.heard / later,
                    first.heard <= 1.2 * later ? "met" : "missed");
    std::printf("question-start handler on the GUI thread: median %.3f ms, longest %.3f ms\n", median(handler),
                maximum(handler));
    if (faults)
        std::printf("bench fault: %d sounds were heard before their play call started (by up to %.1f ms); left out\n",
                    faults, -*std::min_element(faultMs.begin(), faultMs.end()));
    return 0;
}
