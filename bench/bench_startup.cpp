// Launch to the first painted frame and resident memory of the application
// on the packed demo course, against a bare Qt Quick application showing one
// rectangle in a window of the same size. Both are started from here,
// alternately; each prints a line on its first frameSwapped under
// QUVERA_BENCH_FIRST_FRAME, and the application also the times of main's steps.
#include "AppShell.h"
#include "BenchSupport.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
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

struct Run {
    double firstFrameMs = -1; // from the start of the process, seen from here
    double inMainMs = -1;     // from the start of main, as the process saw it
    long rssFirstKb = -1;     // at the first frame
    long rssSettledKb = -1;   // a while later, when start-up work is done
    std::map<std::string, double> steps;
};

Run launch(const QString& exe, const QStringList& args, int settleMs)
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
    while (run.firstFrameMs < 0 && t.elapsed() < 20000 && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(20);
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
    }
    if (run.firstFrameMs >= 0) {
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < settleMs && p.state() != QProcess::NotRunning) {
            p.waitForReadyRead(20);
            p.readAllStandardOutput();
        }
        run.rssSettledKb = rssKb(p.processId());
    }
    p.kill();
    p.waitForFinished(5000);
    return run;
}

struct Series {
    std::vector<double> first, inMain, rssFirst, rssSettled;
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
    const int settleMs = 1500;

    // The window the application makes for a phone on this display.
    DesktopPlatform platform(QStringLiteral(QUVERA_BENCH_APP_ID), QStringLiteral("phone"));
    Runtime::setPlatform(&platform);
    const int w = AppShell::instance()->windowWidth(), h = AppShell::instance()->windowHeight();
    Runtime::setPlatform(nullptr);

    const QString appExe = QStringLiteral(QUVERA_BENCH_APP_EXE);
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
                             settleMs);
        const Run b = launch(emptyExe, {QString::number(w), QString::number(h)}, settleMs);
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
    std::printf("  application: first frame %.1f ms (%.1f ms of it in main), VmRSS %.1f MiB at it, %.1f MiB %d ms later\n",
                rf, median(real.inMain), rm, rs, settleMs);
    std::printf("  bare Qt Quick: first frame %.1f ms (%.1f ms of it in main), VmRSS %.1f MiB at it, %.1f MiB %d ms later\n",
                bf, median(bare.inMain), bm, bs, settleMs);
    std::printf("  application's steps (ms from the start of main):");
    for (const char* k : {"application", "fonts", "runtime", "engine", "scene"})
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
