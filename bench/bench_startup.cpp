// Launch to the first painted frame and resident memory of the application
// on the packed demo course, against a bare Qt Quick application showing one
// rectangle in a window of the same size. Both are started from here,
// alternately; each prints a line on its first frameSwapped under
// QUVERA_BENCH_FIRST_FRAME, and the application also the times of main's steps.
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
#include <map>
#include <string>

#ifndef QUVERA_BENCH_APP_ID
#define QUVERA_BENCH_APP_ID "com.quvera.tha_d01_demo"
#endif

namespace {

long rssKb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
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
    long rssSettledKb = -1;   // a while after the launch, when start-up work is done
    Loaded settled;
    std::map<std::string, double> steps;
};

Run launch(const QString& exe, const QStringList& args, int settledAtMs)
{
    Run run;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUVERA_BENCH_FIRST_FRAME"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(exe, args);
    QByteArray pending;
    const auto readLines = [&] {
        pending += p.readAllStandardOutput();
        int nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> words = pending.left(nl).split(' ');
            pending.remove(0, nl + 1);
            if (words.size() == 4 && words[0] == "quvera-bench" && words[1] == "step")
                run.steps[words[2].toStdString()] = words[3].toDouble();
            else if (words.size() == 3 && words[0] == "quvera-bench" && words[1] == "first-frame") {
                run.firstFrameMs = t.nsecsElapsed() / 1e6;
                run.inMainMs = words[2].toDouble();
                run.rssFirstKb = rssKb(p.processId());
            }
        }
    };
    while (run.firstFrameMs < 0 && t.elapsed() < 20000 && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(20);
        readLines();
    }
    if (run.firstFrameMs >= 0) {
        while (t.elapsed() < settledAtMs && p.state() != QProcess::NotRunning) {
            p.waitForReadyRead(20);
            readLines();
        }
        run.rssSettledKb = rssKb(p.processId());
        run.settled = loadedBy(p.processId());
    }
    p.kill();
    p.waitForFinished(5000);
    return run;
}

struct Series {
    std::vector<double> first, inMain, rssFirst, rssSettled, libraries;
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
        rssSettled.push_back(r.rssSettledKb / 1024.0);
        libraries.push_back(r.settled.libraries);
        lastLoaded = r.settled;
        for (const auto& [k, v] : r.steps)
            steps[k].push_back(v);
    }
};

double ratio(double a, double b)
{
    return b > 0 ? a / b : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 7;
    // Resident memory is read this long after the launch: past the splash's
    // 4 s, with the start screen up and the course loaded.
    const int settledAtMs = 5000;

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
                             settledAtMs);
        const Run b = launch(emptyExe, {QString::number(w), QString::number(h)}, settledAtMs);
        if (i >= 0) {
            real.add(r);
            bare.add(b);
        }
    }
    if (real.first.empty() || bare.first.empty()) {
        std::printf("no first frame seen (application %d, bare %d failed runs)\n", real.failed, bare.failed);
        return 0;
    }

    const double rf = median(real.first), bf = median(bare.first);
    const double rm = median(real.rssFirst), bm = median(bare.rssFirst);
    const double rs = median(real.rssSettled), bs = median(bare.rssSettled);
    std::printf("start-up, %zu runs each, window %dx%d (medians)\n", real.first.size(), w, h);
    std::printf("  application: first frame %.1f ms (%.1f ms of it in main), VmRSS %.1f MiB at it, %.1f MiB %d ms "
                "after the launch\n",
                rf, median(real.inMain), rm, rs, settledAtMs);
    std::printf("  bare Qt Quick: first frame %.1f ms (%.1f ms of it in main), VmRSS %.1f MiB at it, %.1f MiB %d ms "
                "after the launch\n",
                bf, median(bare.inMain), bm, bs, settledAtMs);
    const Loaded& l = real.lastLoaded;
    std::printf("  loaded %d ms after the launch: application %.0f shared libraries, bare %.0f; Controls styles: %s; "
                "graphical effects %s; multimedia plugins %s\n",
                settledAtMs, median(real.libraries), median(bare.libraries),
                l.styles.isEmpty() ? "none" : qPrintable(l.styles.join(QStringLiteral(", "))),
                l.effects ? "loaded" : "not loaded", l.multimedia ? "loaded" : "not loaded");
    std::printf("  application's steps (ms from the start of main):");
    for (const char* k : {"application", "runtime", "engine", "scene", "splash-shown", "fonts"})
        if (real.steps.count(k))
            std::printf(" %s %.1f", k, median(real.steps[k]));
    std::printf(" first-frame %.1f\n", median(real.inMain));
    std::printf("  ratio application/bare: first frame %.2fx (target <= 1.3x), VmRSS at first frame %.2fx, "
                "settled %.2fx (target <= 1.3x)\n",
                ratio(rf, bf), ratio(rm, bm), ratio(rs, bs));
    if (real.failed || bare.failed)
        std::printf("  (%d and %d runs showed no first frame)\n", real.failed, bare.failed);
    return 0;
}
