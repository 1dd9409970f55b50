// The launch of the application on the packed demo course, against a bare Qt
// Quick application showing one rectangle in a window of the same size, both
// started from here, alternately, a process per run. Each prints a line on its
// first frameSwapped under QUVERA_BENCH_FIRST_FRAME, and the application also
// the times of main's steps: when the stage and the start screen are ready
// behind the splash, the first frame of the start screen itself (a frame
// synchronised after the splash went), and the longest wait of its event loop
// until then (the stall of the launch, against the bare application's over
// the same splash time). Under QUVERA_BENCH_ROAD=quiz the application then taps
// a lesson and the picture quiz, so memory is read at the start screen and on
// the quiz screen after its first sound, each against the bare application
// read at the same time after its launch.
//
// bench_startup [runs] [application executable]
#include "AppShell.h"
#include "BenchSupport.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#ifndef QUVERA_BENCH_APP_ID
#define QUVERA_BENCH_APP_ID "com.quvera.tha_d01_demo"
#endif

namespace {

long fieldKb(const QString& file, const QByteArray& key)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return -1;
}

long rssKb(qint64 pid)
{
    return fieldKb(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS:");
}

// Resident memory, private dirty memory (smaps_rollup), threads.
struct Memory {
    double rss = -1, dirty = -1, threads = -1;
};

Memory memoryOf(qint64 pid)
{
    Memory m;
    m.rss = rssKb(pid) / 1024.0;
    m.dirty = fieldKb(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Private_Dirty:") / 1024.0;
    m.threads = fieldKb(QStringLiteral("/proc/%1/status").arg(pid), "Threads:");
    return m;
}

// What the process has mapped: shared libraries, and the Qt Quick Controls
// styles and effect plugins among them.
struct Loaded {
    int libraries = 0;
    QStringList styles;
    bool effects = false;
    bool multimedia = false;
};

Loaded loadedBy(qint64 pid)
{
    Loaded l;
    QFile f(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return l;
    QSet<QByteArray> files;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash >= 0 && line.contains(".so"))
            files.insert(line.mid(slash));
    }
    l.libraries = int(files.size());
    static const QRegularExpression style(QStringLiteral("/QtQuick/Controls/([A-Za-z]+)/"));
    for (const QByteArray& file : files) {
        const QString path = QString::fromLocal8Bit(file);
        const QRegularExpressionMatch m = style.match(path);
        if (m.hasMatch() && m.captured(1) != QLatin1String("impl") && !l.styles.contains(m.captured(1)))
            l.styles << m.captured(1);
        l.effects = l.effects || path.contains(QLatin1String("GraphicalEffects"));
        l.multimedia = l.multimedia || path.contains(QLatin1String("libQt6MultimediaQuick"))
            || path.contains(QLatin1String("gstreamer"));
    }
    l.styles.sort();
    return l;
}

struct Run {
    double firstFrameMs = -1; // from the start of the process, seen from here
    double inMainMs = -1;     // from the start of main, as the process saw it
    long rssFirstKb = -1;     // at the first frame
    double stall = -1;        // the longest wait of the event loop until the start screen showed
    Memory atStart;           // at the start screen (or, for the bare application, as long after the launch)
    Memory onQuiz;            // on the quiz screen after its first sound (likewise)
    double startAtMs = -1, quizAtMs = -1; // when those were read, from the launch
    Loaded settled;
    std::map<std::string, double> steps;
};

// A launch; `readAt` are the times after the launch at which the bare
// application is read (the application is read at its own moments).
Run launch(const QString& exe, const QStringList& args, bool application, double startAt, double quizAt)
{
    Run run;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUVERA_BENCH_FIRST_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("QUVERA_BENCH_ROAD"), QStringLiteral("quiz"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(exe, args);
    QByteArray pending;
    double startShownAt = -1, soundAt = -1;
    const auto readLines = [&] {
        pending += p.readAllStandardOutput();
        int nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> words = pending.left(nl).split(' ');
            pending.remove(0, nl + 1);
            if (words.size() == 4 && words[0] == "quvera-bench" && words[1] == "step") {
                run.steps[words[2].toStdString()] = words[3].toDouble();
                if (words[2] == "start-screen-frame")
                    startShownAt = t.nsecsElapsed() / 1e6;
                if (words[2] == "quiz-sound")
                    soundAt = t.nsecsElapsed() / 1e6;
            } else if (words.size() == 3 && words[0] == "quvera-bench" && words[1] == "stall")
                run.stall = words[2].toDouble();
            else if (words.size() == 3 && words[0] == "quvera-bench" && words[1] == "missing")
                std::printf("  (the road found no %s)\n", words[2].constData());
            else if (words.size() == 3 && words[0] == "quvera-bench" && words[1] == "first-frame") {
                run.firstFrameMs = t.nsecsElapsed() / 1e6;
                run.inMainMs = words[2].toDouble();
                run.rssFirstKb = rssKb(p.processId());
            }
        }
    };
    const auto until = [&](const std::function<bool()>& done, double limitMs) {
        while (!done() && t.elapsed() < limitMs && p.state() != QProcess::NotRunning) {
            p.waitForReadyRead(5);
            readLines();
        }
        return done();
    };
    // The start screen is read 800 ms after its first frame (the road taps a
    // lesson 1000 ms after it), the quiz screen 1000 ms after its first sound.
    if (until([&] { return run.firstFrameMs >= 0; }, 20000)) {
        if (application) {
            if (until([&] { return startShownAt >= 0; }, 20000)) {
                until([] { return false; }, startShownAt + 800);
                run.atStart = memoryOf(p.processId());
                run.startAtMs = t.nsecsElapsed() / 1e6;
                run.settled = loadedBy(p.processId());
            }
            if (until([&] { return soundAt >= 0; }, 30000)) {
                until([] { return false; }, soundAt + 1000);
                run.onQuiz = memoryOf(p.processId());
                run.quizAtMs = t.nsecsElapsed() / 1e6;
            }
        } else {
            until([&] { return run.stall >= 0; }, 20000);
            until([] { return false; }, startAt);
            run.atStart = memoryOf(p.processId());
            run.startAtMs = t.nsecsElapsed() / 1e6;
            run.settled = loadedBy(p.processId());
            until([] { return false; }, quizAt);
            run.onQuiz = memoryOf(p.processId());
            run.quizAtMs = t.nsecsElapsed() / 1e6;
        }
    }
    p.kill();
    p.waitForFinished(5000);
    return run;
}

struct Series {
    std::vector<double> first, inMain, rssFirst, libraries, stall;
    std::vector<double> startRss, startDirty, startThreads, quizRss, quizDirty, quizThreads;
    Loaded lastLoaded;
    std::map<std::string, std::vector<double>> steps;
    int failed = 0;
    void add(const Run& r)
    {
        if (r.firstFrameMs < 0) {
            ++failed;
            return;
        }
        first.push_back(r.firstFrameMs);
        inMain.push_back(r.inMainMs);
        rssFirst.push_back(r.rssFirstKb / 1024.0);
        libraries.push_back(r.settled.libraries);
        if (r.stall >= 0)
            stall.push_back(r.stall);
        if (r.atStart.rss > 0) {
            startRss.push_back(r.atStart.rss);
            startDirty.push_back(r.atStart.dirty);
            startThreads.push_back(r.atStart.threads);
        }
        if (r.onQuiz.rss > 0) {
            quizRss.push_back(r.onQuiz.rss);
            quizDirty.push_back(r.onQuiz.dirty);
            quizThreads.push_back(r.onQuiz.threads);
        }
        lastLoaded = r.settled;
        for (const auto& [k, v] : r.steps)
            steps[k].push_back(v);
    }
};

QString spread(const std::vector<double>& v, const char* unit = "ms")
{
    if (v.empty())
        return QStringLiteral("none");
    return QStringLiteral("median %1 %4 (min %2, max %3)")
        .arg(median(v), 0, 'f', 1)
        .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 1)
        .arg(maximum(v), 0, 'f', 1)
        .arg(QLatin1String(unit));
}

double ratio(double a, double b)
{
    return b > 0 ? a / b : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 7;

    // The window the application makes for a phone on this display.
    DesktopPlatform platform(QStringLiteral(QUVERA_BENCH_APP_ID), QStringLiteral("phone"));
    Runtime::setPlatform(&platform);
    const int w = AppShell::instance()->windowWidth(), h = AppShell::instance()->windowHeight();
    Runtime::setPlatform(nullptr);

    // Another build's application may be named, to compare builds on one floor.
    const QString appExe = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(QUVERA_BENCH_APP_EXE);
    const QString emptyExe = QStringLiteral(QUVERA_BENCH_EMPTY_EXE);
    const QString course = QStringLiteral(QUVERA_BENCH_DEMO_DIR);
    if (!QFile::exists(appExe) || !QFile::exists(emptyExe) || !QFile::exists(course + QStringLiteral("/assets"))) {
        std::printf("the application, the bare application or the packed course is missing\n");
        return 0;
    }

    Series real, bare;
    for (int i = -1; i < runs; ++i) { // the first pair warms the caches
        QTemporaryDir data;
        const Run r = launch(appExe,
                             {QStringLiteral("--device"), QStringLiteral("phone"), QStringLiteral("--data-dir"),
                              data.path(), QStringLiteral("--assets"), course, QStringLiteral("--app-id"),
                              QStringLiteral(QUVERA_BENCH_APP_ID)},
                             true, 0, 0);
        // The bare application is read as long after its launch as the application was.
        const Run b = launch(emptyExe, {QString::number(w), QString::number(h)}, false,
                             r.startAtMs > 0 ? r.startAtMs : 5000, r.quizAtMs > 0 ? r.quizAtMs : 8000);
        if (i >= 0) {
            real.add(r);
            bare.add(b);
        }
    }
    if (real.first.empty() || bare.first.empty()) {
        std::printf("no first frame seen (application %d, bare %d failed runs)\n", real.failed, bare.failed);
        return 0;
    }

    const auto step = [&](const char* k) { return real.steps.count(k) ? real.steps[k] : std::vector<double>(); };
    // A step's time from the start of the splash (the scene loaded).
    const auto sinceSplash = [&](const char* k) {
        std::vector<double> v;
        const auto& a = step(k);
        const auto& s0 = step("scene");
        for (size_t i = 0; i < a.size() && i < s0.size(); ++i)
            v.push_back(a[i] - s0[i]);
        return v;
    };
    const double rf = median(real.first), bf = median(bare.first);
    std::printf("start-up, %zu runs each, window %dx%d; floor: a bare Qt Quick application (min/median/max over the "
                "runs)\n",
                real.first.size(), w, h);
    std::printf("  first frame (the splash) from the launch: application %s; floor %s; ratio %.2fx (aim <= 1.3x)\n",
                qPrintable(spread(real.first)), qPrintable(spread(bare.first)), ratio(rf, bf));
    std::printf("  behind the splash, from its start: stage ready %s; start screen live %s; splash ends %s\n",
                qPrintable(spread(sinceSplash("stage"))), qPrintable(spread(sinceSplash("start-screen"))),
                qPrintable(spread(sinceSplash("splash-end"))));
    const std::vector<double> startFrame = sinceSplash("start-screen-frame");
    std::printf("  first frame of the start screen from the splash's start: %s; floor the splash's minimum 4000 ms; "
                "ratio %.3fx (aim: at the minimum)\n",
                qPrintable(spread(startFrame)), ratio(median(startFrame), 4000));
    std::printf("  launch stall (longest wait of the event loop, first frame to start screen): application %s; "
                "floor %s; ratio %.2fx\n",
                qPrintable(spread(real.stall)), qPrintable(spread(bare.stall)),
                ratio(median(real.stall), median(bare.stall)));
    const auto memoryLine = [&](const char* where, const std::vector<double>& a, const std::vector<double>& b,
                                const char* unit, const char* aim) {
        std::printf("    %s: application %s; floor %s; ratio %.2fx%s\n", where, qPrintable(spread(a, unit)),
                    qPrintable(spread(b, unit)), ratio(median(a), median(b)), aim);
    };
    std::printf("  memory at the start screen (800 ms after its first frame; the floor as long after its launch):\n");
    memoryLine("resident (VmRSS)", real.startRss, bare.startRss, "MiB", " (aim <= 1.3x)");
    memoryLine("private dirty", real.startDirty, bare.startDirty, "MiB", "");
    memoryLine("threads", real.startThreads, bare.startThreads, "", "");
    std::printf("  memory on the quiz screen, 1000 ms after its first sound (the floor as long after its launch):\n");
    memoryLine("resident (VmRSS)", real.quizRss, bare.quizRss, "MiB", " (aim <= 1.5x)");
    memoryLine("private dirty", real.quizDirty, bare.quizDirty, "MiB", "");
    memoryLine("threads", real.quizThreads, bare.quizThreads, "", "");
    std::printf("  VmRSS at the first frame: application %s; floor %s; ratio %.2fx\n",
                qPrintable(spread(real.rssFirst, "MiB")), qPrintable(spread(bare.rssFirst, "MiB")),
                ratio(median(real.rssFirst), median(bare.rssFirst)));
    const Loaded& l = real.lastLoaded;
    std::printf("  loaded at the start screen: application %.0f shared libraries, bare %.0f; Controls styles: %s; "
                "graphical effects %s; multimedia plugins %s\n",
                median(real.libraries), median(bare.libraries),
                l.styles.isEmpty() ? "none" : qPrintable(l.styles.join(QStringLiteral(", "))),
                l.effects ? "loaded" : "not loaded", l.multimedia ? "loaded" : "not loaded");
    std::printf("  application's steps (median ms from the start of main):");
    for (const char* k : {"application", "runtime", "engine", "scene", "splash-shown", "fonts", "stage",
                          "start-screen", "splash-end", "start-screen-frame", "quiz-sound"})
        if (real.steps.count(k))
            std::printf(" %s %.1f", k, median(real.steps[k]));
    std::printf(" first-frame %.1f\n", median(real.inMain));
    if (real.failed || bare.failed)
        std::printf("  (%d and %d runs showed no first frame)\n", real.failed, bare.failed);
    return 0;
}
