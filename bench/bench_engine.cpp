// How long each handler of the quiz and slideshow engines holds the GUI
// thread, with the real platform services (every sound and every cluster's
// pictures deciphered), on the virtual clock: first with the fake sound, then
// a quiz run with the real sound facility playing into the sound server. The
// floor is deciphering one sound alone, taken in the same run.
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

// An unreadable file gives an empty array, the same as an empty file.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One clock for all measurements, started once in main before the first handler is timed; spans
// are differences between two of its readings.
QElapsedTimer g_clock;
// Samples in milliseconds under the label that the report prints. The map sorts by label, so the
// report comes out in alphabetical order and not in the order of the runs.
std::map<std::string, std::vector<double>> g_times;

// Calls may nest: a sound started inside a tap is filed under its own label and also counts in the
// tap's time. The sample is stored after the second clock reading, so storing it does not lengthen
// its own span.
void timed(const std::string& kind, const std::function<void()>& handler)
{
    const qint64 t0 = g_clock.nsecsElapsed();
    handler();
    g_times[kind].push_back((g_clock.nsecsElapsed() - t0) / 1e6);
}

// The real facility, with the start of each sound and each end-of-sound
// handler timed as the engines' handlers are.
class TimedRealSound : public ISound
{
public:
    // Passes the call on to the real facility and puts a timed wrapper around the completion. The
    // wrapper owns the callback, because it runs after play has returned, and it accepts an empty
    // one, so a sound without a completion still gives a sample.
    SoundId play(const QString& path, std::function<void()> onComplete) override
    {
        SoundId id = 0;
        // timed runs its handler before it returns, so id is set by the time it is returned.
        timed("real sound: starting a sound (inside the handlers above)", [&] {
            id = m_sound.play(path, [done = std::move(onComplete)] {
                timed("real sound: end of a sound's handler", [&] {
                    if (done)
                        done();
                });
            });
        });
        return id;
    }
    // The remaining calls are passed on without a sample of their own; their cost shows just in
    // the handler that makes them.
    void stopAll() override { m_sound.stopAll(); }
    void playWrongTone() override { m_sound.playWrongTone(); }
    int playingCount() const override { return m_sound.playingCount(); }

private:
    QtSound m_sound;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::printf("the engines' handlers alone: no screens and no window; a fake sound on the virtual clock, except "
                "the last quiz runs, which play real sounds; min/median/max over the handlers\n");
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    // toInt gives 0 for text that is no number, and 0 here leaves out the quizzes with real sound.
    const int realRuns = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1;
    g_clock.start();

    QTemporaryDir root;
    const Directories dirs = installBenchDirectories(root);
    // Time on this clock moves when runNext is called, so the engines' waits cost no real time and
    // a quiz runs as fast as its handlers.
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
    // Both lists are indexed modulo their size further down, so neither may be empty. When one is
    // missing, both are replaced.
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
    // Each item gets files under its own name, while the contents are reused in turn: with 5
    // sounds, item 7 receives sound 2.
    for (int i = 0; i < items.size(); ++i) {
        const ContentItem& item = items.at(i);
        CourseFixture::writeFile(dirs.applicationDir, "assets/tha/d01pro/qvanm/" + item.audio_url.chopped(4) + ".qva",
                                 sounds.at(i % sounds.size()));
        CourseFixture::writeFile(dirs.applicationDir, "assets/pics/d01pro/" + item.image_url.chopped(4) + ".qva",
                                 pictures.at(i % pictures.size()));
    }
    CourseFixture::writeFile(dirs.applicationDir, "assets/pics/d01pro/missing.qva", pictures.first());
    // The items are set directly, without loading any XML. The filter comes after them, because it
    // selects lesson 1, cluster 1 from what is there.
    ContentLoader::setItems(items);
    ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("1"));

    const QuizFlow flows[] = {Settings::PPQuizFlow(), Settings::TRQuizFlow(), Settings::guidedQuizFlowNormal(),
                              Settings::guidedQuizFlowOnlyTL()};
    // Takes the place of the tapped control that checkAnswer is given, as there is no screen here.
    QObject tile;
    qint64 quizWall = 0;
    int quizRuns = 0;
    // Runs whole quizzes; endSound lets the sound that plays end.
    auto runQuizzes = [&](const std::string& prefix, int count, const QList<QuizFlow>& flowList,
                          const std::function<void()>& endSound, ISound& sound) {
        for (int r = 0; r < count; ++r) {
            for (const QuizFlow& flow : flowList) {
                Settings::activeSequenceArray = flow;
                // Odd rounds use a delay of 3000 ms and even rounds none, so both ways are
                // measured. A single round, the default for the real sound, runs without the
                // delay.
                Settings::setAnswerGroupDelay(r % 2 ? 3000 : 0);
                const qint64 start = g_clock.nsecsElapsed();
                auto quiz = std::make_unique<Quiz>();
                bool complete = false;
                // The flag stays set once the event has come. It may be sent from a tap, a timer
                // or the end of a sound, so the loop below tests it before each step.
                QObject::connect(quiz.get(), &EventDispatcher::namedEvent, quiz.get(), [&](const QString& e) {
                    complete = complete || e == QLatin1String("quizComplete");
                });
                timed(prefix + "quiz: run start (reset, init)", [&] {
                    quiz->resetQuiz();
                    quiz->removeJoker();
                    quiz->initQuiz();
                });
                bool wrongDone = false;
                // Each turn takes one step, in a fixed order of precedence: a playing sound is
                // ended first, then a tap is made if the quiz accepts one, and otherwise the next
                // timer runs. The order keeps taps and timers from running while a sound is still
                // playing.
                while (!complete) {
                    if (sound.playingCount() > 0) {
                        endSound();
                    } else if (quiz->touchEnabled) {
                        const QList<int> answers = quiz->rArrayAnswerSetA();
                        const int right = int(answers.indexOf(quiz->questionItem()));
                        // The wrong tap takes the slot after the right one and wraps around: with
                        // 4 answers and the right one in slot 3 it taps slot 0. It is wrong only
                        // if there are at least two answers.
                        const int slot = wrongDone ? right : (right + 1) % int(answers.size());
                        timed(prefix + (wrongDone ? "quiz: correct tap" : "quiz: wrong tap"),
                              [&] { quiz->checkAnswer(slot, &tile); });
                        // Makes taps alternate between wrong and right, so both handlers get
                        // samples.
                        wrongDone = !wrongDone;
                    } else {
                        // Which label fits is known only after the timer has run, by whether the
                        // question number moved. The span is therefore measured by hand and not
                        // through timed.
                        const int before = quiz->questionNr();
                        const qint64 t0 = g_clock.nsecsElapsed();
                        clock.runNext();
                        const double ms = (g_clock.nsecsElapsed() - t0) / 1e6;
                        g_times[prefix + (quiz->questionNr() != before
                                              ? "quiz: timer, a question starts"
                                              : "quiz: timer, countdown tick, release or correct answer")]
                            .push_back(ms);
                    }
                }
                // Destroyed before the clock is read, so the quiz's teardown is part of its wall
                // time.
                quiz.reset();
                quizWall += g_clock.nsecsElapsed() - start;
                ++quizRuns;
            }
        }
    };
    runQuizzes("", runs, QList<QuizFlow>(std::begin(flows), std::end(flows)),
               [&] { timed("quiz: end of a question's sound", [&] { sound.finishCurrent(); }); }, sound);
    // Taken here because the real sound runs add to the same two totals. With 20 rounds of four
    // flows it is the average over 80 quizzes.
    const double fakeQuizWall = quizWall / 1e6 / quizRuns;

    // The real sound: one quiz of the picture flow, each sound heard to its end.
    {
        TimedRealSound real;
        // The engines reach the sound through Runtime. The fake one is put back before this block
        // ends, since the pointer would otherwise outlive the object.
        Runtime::setSound(&real);
        pause(300); // the facility prepares itself
        runQuizzes("real sound: ", realRuns, {Settings::PPQuizFlow()},
                   [&] {
                       // Here the sound takes its real time while the timers stay on the virtual
                       // clock. After 10 seconds the wait is given up and the sound stopped.
                       if (!waitFor([&] { return real.playingCount() == 0; }, 10000)) {
                           std::fprintf(stderr, "a real sound did not end\n");
                           real.stopAll();
                       }
                   },
                   real);
        Runtime::setSound(&sound);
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
        // Forward and back share one label, so each round adds two samples: 40 with the default 20
        // rounds.
        timed("slideshow: swipe", [&] { show.swipeForward(); });
        timed("slideshow: swipe", [&] { show.swipeBackwards(); });
        timed("slideshow: resume", [&] { show.repeatAndStart(); });
        // A slide moves on either by its sound or by a timer, so a playing sound is ended first
        // and the clock runs just when nothing plays.
        while (!complete) {
            if (sound.playingCount() > 0)
                timed("slideshow: end of a slide's sound", [&] { sound.finishCurrent(); });
            else
                timed("slideshow: slide timer", [&] { clock.runNext(); });
        }
        timed("slideshow: stop", [&] { show.stopSlideshow(); });
    }

    std::vector<double> floor;
    // Deciphers the same sound 200 times. The samples stay out of g_times, so the floor is not
    // listed as a handler and cannot become the longest one.
    for (int i = 0; i < 200; ++i) {
        const qint64 t0 = g_clock.nsecsElapsed();
        GeneralFactory::getGeneralInstance()->decrSoundAsset(QStringLiteral("assets/tha/d01pro/qvanm/tha-1.mp3"));
        floor.push_back((g_clock.nsecsElapsed() - t0) / 1e6);
    }

    const double floorMedian = median(floor);
    // The average size is a whole-number division and drops the fraction. The sum starts from a
    // qsizetype so that it is not added up in an int.
    std::printf("%lld sounds of %lld bytes on average, pictures of %lld; floor, deciphering one sound alone: median %.3f ms (min %.3f, max %.3f)\n",
                qint64(sounds.size()), qint64(std::accumulate(sounds.begin(), sounds.end(), qsizetype(0),
                                                              [](qsizetype n, const QByteArray& b) { return n + b.size(); })
                                              / sounds.size()),
                qint64(pictures.first().size()), floorMedian, *std::min_element(floor.begin(), floor.end()),
                maximum(floor));
    double longest = 0;
    std::string longestKind;
    // An entry comes into being with its first sample, so v is not empty here and its smallest
    // element can be read.
    for (const auto& [kind, v] : g_times) {
        std::printf("%-58s n=%6zu min %.3f median %.3f ms (%.1fx floor) longest %.3f ms\n", kind.c_str(), v.size(),
                    *std::min_element(v.begin(), v.end()), median(v), median(v) / floorMedian, maximum(v));
        // The comparison is strict, so of two equal maxima the label that sorts first is named.
        if (maximum(v) > longest) {
            longest = maximum(v);
            longestKind = kind;
        }
    }
    // The verdict covers each label in the map, those of the real sound included, and rests on the
    // single longest sample and not on a median.
    std::printf("longest handler: %.3f ms (%s); limit 4 ms: %s\n", longest, longestKind.c_str(),
                longest <= 4.0 ? "met" : "missed");
    std::printf("complete quiz run on the virtual clock (fake sound): %.2f ms on average\n", fakeQuizWall);
    return 0;
}
