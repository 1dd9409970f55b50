// How long each handler of the quiz and slideshow engines holds the GUI
// thread, with the real platform services (every sound and every cluster's
// pictures deciphered), on the virtual clock. The floor is deciphering one
// sound alone, taken in the same run.
#include "EngineFixture.h"
#include "platform/AppFiles.h"
#include "BenchSupport.h"
#include "CourseFixture.h"
#include "models/Quiz.h"
#include "models/Slideshow.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"
#include "platform/Sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <string>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QElapsedTimer g_clock;
std::map<std::string, std::vector<double>> g_times;

void timed(const char* kind, const std::function<void()>& handler)
{
    const qint64 t0 = g_clock.nsecsElapsed();
    handler();
    g_times[kind].push_back((g_clock.nsecsElapsed() - t0) / 1e6);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    g_clock.start();

    QTemporaryDir root;
    const Directories dirs = installBenchDirectories(root);
    VirtualScheduler clock;
    FakeSound sound;
    FakePlatform platform;
    Runtime::setScheduler(&clock);
    Runtime::setSound(&sound);
    Runtime::setPlatform(&platform);
    resetEngineSettings();

    // Sounds and pictures of the demo course when the build has packed it,
    // else a two-second tone and pictures of its size.
    QList<QByteArray> sounds, pictures;
    const QString demo = QStringLiteral(QUVERA_BENCH_DEMO_DIR "/assets/");
    for (const QString& name : QDir(demo + "tha/d01pro/qvanm").entryList({"*.qva"}, QDir::Files))
        sounds << readAll(demo + "tha/d01pro/qvanm/" + name);
    for (const QString& name : QDir(demo + "pics/d01pro").entryList({"*.qva"}, QDir::Files))
        pictures << readAll(demo + "pics/d01pro/" + name);
    const QByteArray key = AssetCipher::keyFromText(AssetCipher::buildKeyText());
    if (sounds.isEmpty() || pictures.isEmpty()) {
        const QByteArray mp3 = makeToneMp3(root, QStringLiteral("tone"), 2.0);
        if (mp3.isEmpty()) {
            std::fprintf(stderr, "sox and lame are needed\n");
            return 1;
        }
        sounds = {AssetCipher::apply(key, mp3)};
        pictures = {AssetCipher::apply(key, QByteArray(10000, 'j'))};
    }
    const QList<ContentItem> items = makeCourseItems();
    for (int i = 0; i < items.size(); ++i) {
        const ContentItem& item = items.at(i);
        CourseFixture::writeFile(dirs.applicationDir, "assets/tha/d01pro/qvanm/" + item.audio_url.chopped(4) + ".qva",
                                 sounds.at(i % sounds.size()));
        CourseFixture::writeFile(dirs.applicationDir, "assets/pics/d01pro/" + item.image_url.chopped(4) + ".qva",
                                 pictures.at(i % pictures.size()));
    }
    CourseFixture::writeFile(dirs.applicationDir, "assets/pics/d01pro/missing.qva", pictures.first());
    ContentLoader::setItems(items);
    ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("1"));

    const QuizFlow flows[] = {Settings::PPQuizFlow(), Settings::TRQuizFlow(), Settings::guidedQuizFlowNormal(),
                              Settings::guidedQuizFlowOnlyTL()};
    QObject tile;
    qint64 quizWall = 0;
    int quizRuns = 0;
    for (int r = 0; r < runs; ++r) {
        for (const QuizFlow& flow : flows) {
            Settings::activeSequenceArray = flow;
            Settings::setAnswerGroupDelay(r % 2 ? 3000 : 0);
            const qint64 start = g_clock.nsecsElapsed();
            auto quiz = std::make_unique<Quiz>();
            bool complete = false;
            QObject::connect(quiz.get(), &EventDispatcher::namedEvent, quiz.get(), [&](const QString& e) {
                complete = complete || e == QLatin1String("quizComplete");
            });
            timed("quiz: run start (reset, init)", [&] {
                quiz->resetQuiz();
                quiz->removeJoker();
                quiz->initQuiz();
            });
            bool wrongDone = false;
            while (!complete) {
                if (sound.playingCount() > 0) {
                    timed("quiz: end of a question's sound", [&] { sound.finishCurrent(); });
                } else if (quiz->touchEnabled) {
                    const QList<int> answers = quiz->rArrayAnswerSetA();
                    const int right = int(answers.indexOf(quiz->questionItem()));
                    const int slot = wrongDone ? right : (right + 1) % int(answers.size());
                    timed(wrongDone ? "quiz: correct tap" : "quiz: wrong tap", [&] { quiz->checkAnswer(slot, &tile); });
                    wrongDone = !wrongDone;
                } else {
                    const int before = quiz->questionNr();
                    const qint64 t0 = g_clock.nsecsElapsed();
                    clock.runNext();
                    const double ms = (g_clock.nsecsElapsed() - t0) / 1e6;
                    g_times[quiz->questionNr() != before ? "quiz: timer, a question starts"
                                                         : "quiz: timer, countdown tick, release or correct answer"]
                        .push_back(ms);
                }
            }
            quiz.reset();
            quizWall += g_clock.nsecsElapsed() - start;
            ++quizRuns;
        }
    }

    for (int r = 0; r < runs; ++r) {
        Settings::activeSequenceName = QStringLiteral("guidedTrainingFlow");
        Slideshow show;
        bool complete = false;
        QObject::connect(&show, &EventDispatcher::namedEvent, &show, [&](const QString& e) {
            complete = complete || e == QLatin1String("slideshowComplete");
        });
        timed("slideshow: start", [&] {
            show.slideshowContent();
            show.initSlideshow();
        });
        timed("slideshow: swipe", [&] { show.swipeForward(); });
        timed("slideshow: swipe", [&] { show.swipeBackwards(); });
        timed("slideshow: resume", [&] { show.repeatAndStart(); });
        while (!complete) {
            if (sound.playingCount() > 0)
                timed("slideshow: end of a slide's sound", [&] { sound.finishCurrent(); });
            else
                timed("slideshow: slide timer", [&] { clock.runNext(); });
        }
        timed("slideshow: stop", [&] { show.stopSlideshow(); });
    }

    std::vector<double> floor;
    for (int i = 0; i < 200; ++i) {
        const qint64 t0 = g_clock.nsecsElapsed();
        GeneralFactory::getGeneralInstance()->decrSoundAsset(QStringLiteral("assets/tha/d01pro/qvanm/tha-1.mp3"));
        floor.push_back((g_clock.nsecsElapsed() - t0) / 1e6);
    }

    const double floorMedian = median(floor);
    std::printf("%lld sounds of %lld bytes on average, pictures of %lld; floor, deciphering one sound alone: median %.3f ms\n",
                qint64(sounds.size()), qint64(std::accumulate(sounds.begin(), sounds.end(), qsizetype(0),
                                                              [](qsizetype n, const QByteArray& b) { return n + b.size(); })
                                              / sounds.size()),
                qint64(pictures.first().size()), floorMedian);
    double longest = 0;
    std::string longestKind;
    for (const auto& [kind, v] : g_times) {
        std::printf("%-58s n=%6zu median %.3f ms (%.1fx floor) longest %.3f ms\n", kind.c_str(), v.size(), median(v),
                    median(v) / floorMedian, maximum(v));
        if (maximum(v) > longest) {
            longest = maximum(v);
            longestKind = kind;
        }
    }
    std::printf("longest handler: %.3f ms (%s); limit 4 ms: %s\n", longest, longestKind.c_str(),
                longest <= 4.0 ? "met" : "missed");
    std::printf("complete quiz run on the virtual clock: %.2f ms on average over %d runs\n",
                quizWall / 1e6 / quizRuns, quizRuns);
    return 0;
}
