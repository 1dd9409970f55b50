// From a question's start to when its sound is heard (its first loud sample on
// the sink's monitor) and to the player's state flag, with the real player,
// against the floor of a minimal player of the same decoded file; and the
// first sound of the process against later ones.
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
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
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
    FakePlatform platform;
    Runtime::setScheduler(&scheduler);
    Runtime::setSound(&sound);
    Runtime::setPlatform(&platform);

    const QByteArray mp3 = makeToneMp3(root, QStringLiteral("tone"), 0.5);
    if (mp3.isEmpty()) {
        std::fprintf(stderr, "sox and lame are needed\n");
        return 1;
    }
    const QString plain = root.filePath("plain.mp3");
    {
        QFile f(plain);
        f.open(QIODevice::WriteOnly);
        f.write(mp3);
    }
    const QByteArray enciphered = AssetCipher::apply(AssetCipher::keyFromText(AssetCipher::buildKeyText()), mp3);
    resetEngineSettings();
    for (int id = 1; id <= 6; ++id) {
        const QString path = QDir(dirs.applicationDir).filePath(QStringLiteral("assets/tha/d01pro/qvanm/tha-%1.qva").arg(id));
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(enciphered);
    }
    // The pictures of a cluster are prepared at every step start: the fallback serves them all.
    CourseFixture::writeEnciphered(dirs.applicationDir, QStringLiteral("assets/pics/d01pro/missing.qva"),
                                   QByteArray(10000, 'j'));
    ContentLoader::setItems(makeCourseItems());
    Settings::activeSequenceArray = makeFlow({flowRow(1, "PP", 6, true, true, "0")});
    Settings::setAnswerGroupDelay(0);

    SinkMonitor monitor;
    if (!monitor.ok())
        std::fprintf(stderr, "no sound server to listen to: only the state flags are measured\n");
    // Leading silence of the decoded file, taken off every heard time.
    const DecodedSound decoded = decodeMp3File(plain);
    int lead = 0;
    {
        const auto* samples = reinterpret_cast<const qint16*>(decoded.samples.constData());
        const int n = int(decoded.samples.size() / 2);
        while (lead < n && std::abs(samples[lead]) <= 300)
            ++lead;
    }
    const double leadMs = decoded.isValid() ? lead / decoded.channels * 1000.0 / decoded.sampleRate : 0;

    PlayAudio player;
    QElapsedTimer clock;
    clock.start();
    StartWatch watch(sound, clock);
    // One measured play: ms to the state flag and to the first loud sample heard.
    struct Sample {
        double flag = -1, heard = -1;
    };
    auto measure = [&](const std::function<void()>& start) {
        monitor.arm();
        const qint64 t0 = clock.nsecsElapsed();
        const double h0 = benchNowMs();
        start();
        Sample s;
        const qint64 t1 = watch.waitSince(t0, 3000);
        s.flag = t1 < 0 ? -1 : (t1 - t0) / 1e6;
        if (monitor.ok()) {
            const double h = monitor.waitHeard(10000);
            s.heard = h < 0 ? -1 : h - h0 - leadMs;
        }
        return s;
    };
    auto quiet = [&] {
        sound.stopAll();
        pump(60);
    };

    // The first sound of this process, after the idle moment an application
    // has before anyone can ask for a sound.
    pump(300);
    const Sample first = measure([&] { player.PlayAudioNow(QStringLiteral("tha-1.mp3")); });
    quiet();

    std::vector<double> engine, engineFlag, direct, directFlag, floorHeard, playerOnly, playerFlag, decipher, handler;
    for (int r = 0; r < rounds; ++r) {
        Quiz quiz;
        quiz.resetQuiz();
        quiz.initQuiz();
        pump(700); // the announcement and the first question
        for (int q = 2; q <= 5; ++q) {
            quiet();
            // Floor: the minimal player of the same file, heard on the monitor.
            if (monitor.ok()) {
                std::thread floorPlayer;
                monitor.arm();
                const double h0 = benchNowMs();
                floorPlayer = std::thread([&] { playMinimal(plain); });
                const double h = monitor.waitHeard(3000);
                floorPlayer.join();
                if (h >= 0)
                    floorHeard.push_back(h - h0 - leadMs);
                pump(60);
            }
            // Direct: the same plain file, straight to the sound facility.
            Sample s = measure([&] { sound.play(plain, {}); });
            direct.push_back(s.heard);
            directFlag.push_back(s.flag);
            quiet();

            // The player alone, as the engine calls it.
            s = measure([&] { player.PlayAudioNow(QStringLiteral("tha-1.mp3")); });
            playerOnly.push_back(s.heard);
            playerFlag.push_back(s.flag);
            quiet();

            // Engine: the next question's start to its sound.
            s = measure([&] {
                const qint64 t0 = clock.nsecsElapsed();
                quiz.nextQuestion();
                handler.push_back((clock.nsecsElapsed() - t0) / 1e6);
            });
            engine.push_back(s.heard);
            engineFlag.push_back(s.flag);
        }
        quiet();
    }
    for (int i = 0; i < 50; ++i) {
        const qint64 t0 = clock.nsecsElapsed();
        GeneralFactory::getGeneralInstance()->decrSoundAsset(QStringLiteral("assets/tha/d01pro/qvanm/tha-1.mp3"));
        decipher.push_back((clock.nsecsElapsed() - t0) / 1e6);
    }

    const double e = median(engine), f = median(floorHeard), later = median(playerOnly);
    std::printf("sound of %lld bytes (%.1f ms of leading silence taken off), %zu samples each, interleaved\n",
                qint64(mp3.size()), leadMs, engine.size());
    std::printf("                                   heard (sink monitor)   state flag\n");
    std::printf("first sound of the process:        %8.2f ms          %8.2f ms\n", first.heard, first.flag);
    std::printf("later sounds (PlayAudioNow):       %8.2f ms          %8.2f ms   (medians)\n", later, median(playerFlag));
    std::printf("question start (engine):           %8.2f ms          %8.2f ms\n", e, median(engineFlag));
    std::printf("plain MP3 through the facility:    %8.2f ms          %8.2f ms\n", median(direct), median(directFlag));
    std::printf("floor, a minimal player:           %8.2f ms\n", f);
    std::printf("deciphering one sound:             %8.3f ms\n", median(decipher));
    if (f > 0)
        std::printf("ratio question/floor (heard): %.3f; target <= 1.2: %s\n", e / f, e <= 1.2 * f ? "met" : "missed");
    if (later > 0)
        std::printf("ratio first/later sound (heard): %.3f; target <= 1.2: %s\n", first.heard / later,
                    first.heard <= 1.2 * later ? "met" : "missed");
    std::printf("question-start handler on the GUI thread: median %.3f ms, longest %.3f ms\n", median(handler),
                maximum(handler));
    return 0;
}
