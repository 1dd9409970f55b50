// From a question's start to its sound's first playing state with the real
// player, against the floor of playing the same plain MP3 directly.
#include "EngineFixture.h"
#include "platform/AppFiles.h"
#include "BenchSupport.h"
#include "CourseFixture.h"
#include "models/Quiz.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"
#include "platform/Sound.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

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

    const QByteArray mp3 = makeToneMp3(root, QStringLiteral("tone"), 1.0);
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

    std::vector<double> engine, direct, directFresh, playerOnly, decipher, handler;
    PlayAudio player;
    QElapsedTimer clock;
    clock.start();
    StartWatch watch(sound, clock);
    // A warm-up play so that the media backend is loaded.
    sound.play(plain, {});
    watch.waitSince(0);
    pump(200);
    sound.stopAll();

    for (int r = 0; r < rounds; ++r) {
        Quiz quiz;
        quiz.resetQuiz();
        quiz.initQuiz();
        pump(700); // the announcement and the first question
        for (int q = 2; q <= 5; ++q) {
            // Direct: the same plain file, straight to the sound facility.
            sound.stopAll();
            pump(30);
            qint64 t0 = clock.nsecsElapsed();
            sound.play(plain, {});
            qint64 t1 = watch.waitSince(t0);
            if (t1 < 0)
                std::fprintf(stderr, "direct play did not start\n");
            direct.push_back((t1 - t0) / 1e6);
            sound.stopAll();
            pump(30);

            // Direct again, from a file written just before (as the scratch file is).
            {
                QFile fresh(root.filePath("fresh.mp3"));
                fresh.open(QIODevice::WriteOnly | QIODevice::Truncate);
                fresh.write(mp3);
            }
            t0 = clock.nsecsElapsed();
            sound.play(root.filePath("fresh.mp3"), {});
            t1 = watch.waitSince(t0);
            directFresh.push_back((t1 - t0) / 1e6);
            sound.stopAll();
            pump(30);

            // The player alone, as the engine calls it.
            t0 = clock.nsecsElapsed();
            player.PlayAudioNow(QStringLiteral("tha-1.mp3"));
            t1 = watch.waitSince(t0);
            playerOnly.push_back((t1 - t0) / 1e6);
            sound.stopAll();
            pump(30);

            // Engine: the next question's start to its sound's playing state.
            t0 = clock.nsecsElapsed();
            quiz.nextQuestion();
            handler.push_back((clock.nsecsElapsed() - t0) / 1e6);
            t1 = watch.waitSince(t0);
            if (t1 < 0)
                std::fprintf(stderr, "question sound did not start\n");
            engine.push_back((t1 - t0) / 1e6);
            pump(30);
        }
        sound.stopAll();
    }
    // Deciphering alone, idle and as at a question's start (right after a
    // sound of the scratch file was stopped, which makes it several times slower).
    std::vector<double> decipherIdle;
    const QString path = QStringLiteral("assets/tha/d01pro/qvanm/tha-1.mp3");
    for (int i = 0; i < 50; ++i) {
        qint64 t0 = clock.nsecsElapsed();
        GeneralFactory::getGeneralInstance()->decrSoundAsset(path);
        decipherIdle.push_back((clock.nsecsElapsed() - t0) / 1e6);
        pump(5);
        t0 = clock.nsecsElapsed();
        sound.play(AppFiles::storagePath(QStringLiteral("123.mp3")), {});
        watch.waitSince(t0);
        sound.stopAll();
        pump(30);
        t0 = clock.nsecsElapsed();
        GeneralFactory::getGeneralInstance()->decrSoundAsset(path);
        decipher.push_back((clock.nsecsElapsed() - t0) / 1e6);
    }

    const double e = median(engine), d = median(direct), z = median(decipher);
    std::printf("sound of %lld bytes, %zu samples each\n", qint64(mp3.size()), engine.size());
    std::printf("question start -> playing (engine): median %.2f ms\n", e);
    std::printf("plain MP3 -> playing (direct):       median %.2f ms\n", d);
    std::printf("the same, from a file just written:  median %.2f ms\n", median(directFresh));
    std::printf("the player alone (PlayAudioNow):     median %.2f ms\n", median(playerOnly));
    std::printf("deciphering one sound, idle:         median %.3f ms\n", median(decipherIdle));
    std::printf("deciphering one sound, after a stop: median %.3f ms\n", z);
    std::printf("ratio engine/direct: %.3f; target engine <= 1.2 x direct + deciphering after a stop = %.2f ms: %s\n", e / d,
                1.2 * d + z, e <= 1.2 * d + z ? "met" : "missed");
    std::printf("question-start handler on the GUI thread: median %.3f ms, longest %.3f ms\n", median(handler),
                maximum(handler));
    // The sound facility starts a player synchronously: its own longest start, for comparison.
    std::printf("direct start on the GUI thread: longest %.3f ms\n", maximum(direct));
    return 0;
}
