// Screen changes on the real road of the phone (start screen -> main menu ->
// picture quiz -> main menu -> start screen), tapped as a learner does on the
// packed demo course with the real sound, read from the pixels of every frame.
// Each process of the scene makes the road a few rounds: its first round is
// the first visit of every screen (the first change of the process, the first
// quiz), the second round the second visit. The floor is a process of its
// own, a bare Qt Quick window paced by the same render loop, that cross-fades
// the two pictures the scene showed before and after the change over the same
// duration, read the same way. Floor and scene alternate change by change.
//  1. tap -> first changed frame: the swap of the first frame in which a fifth
//     of the window differs from the frame before the tap;
//  2. tap -> the new screen complete: the swap of the last frame that still
//     differs from the one before it (in 0.5 % of the window or more, by more
//     than rounding), its
//     fade ended and the window still for 300 ms after it (on the quiz screen
//     that includes its first question);
//  3. the longest frame of the change: the longest gap between swaps from the
//     tap until the first frame after the fade ended;
//  4. the longest frame's own time (synchronisation to swap) until complete.
//
// bench_scene_fade [processes] [rounds]
#include "AirProjectPhone.h"
#include "AppShell.h"
#include "BenchSupport.h"
#include "SceneTaps.h"
#include "models/ContentLoader.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/Scheduler.h"
#include "platform/Sound.h"
#include "ui/Navigator.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <map>
#include <memory>

#ifndef QUVERA_BENCH_APP_ID
#define QUVERA_BENCH_APP_ID "com.quvera.tha_d01_demo"
#endif
#ifndef QUVERA_BENCH_DEMO_DIR
#define QUVERA_BENCH_DEMO_DIR "course"
#endif

namespace {

constexpr int restMs = 500;
constexpr int settleMs = 300;
constexpr double firstChange = 0.2;  // of the window, against the frame before the tap
constexpr double stillBelow = 0.005; // of the window, against the frame before

// Every frame of a window: when its synchronisation began, when it was
// swapped, and how much of it differs from the reference picture and from
// the frame before. Read on the render thread from the frame buffer.
class PixelClock
{
public:
    struct Frame {
        double sync = -1, swap = -1, rendered = -1;
        double againstRef = 0, againstPrevious = 0;
    };

    explicit PixelClock(QQuickWindow* w) : m_window(w)
    {
        QObject::connect(w, &QQuickWindow::beforeSynchronizing, w, [this] {
            QMutexLocker lock(&m_mutex);
            m_frames.push_back({});
            m_frames.back().sync = benchNowMs();
        }, Qt::DirectConnection);
        QObject::connect(w, &QQuickWindow::afterRendering, w, [this] { read(); }, Qt::DirectConnection);
        QObject::connect(w, &QQuickWindow::frameSwapped, w, [this] {
            const double t = benchNowMs();
            QMutexLocker lock(&m_mutex);
            if (!m_frames.empty() && m_frames.back().swap < 0)
                m_frames.back().swap = t;
        }, Qt::DirectConnection);
    }
    // The last frame drawn becomes the reference; earlier frames are forgotten.
    void arm()
    {
        QMutexLocker lock(&m_mutex);
        m_ref = m_last;
        m_frames.clear();
    }
    std::vector<Frame> frames() const
    {
        QMutexLocker lock(&m_mutex);
        std::vector<Frame> done;
        for (const Frame& f : m_frames)
            if (f.swap >= 0)
                done.push_back(f);
        return done;
    }
    QImage reference() const
    {
        QMutexLocker lock(&m_mutex);
        return m_ref;
    }
    QImage last() const
    {
        QMutexLocker lock(&m_mutex);
        return m_last;
    }

private:
    // The share of the window (every second pixel each way) in which a colour
    // channel differs by more than `by`.
    static double differs(const QImage& a, const QImage& b, int by)
    {
        if (a.size() != b.size() || a.isNull())
            return 1;
        long changed = 0, all = 0;
        for (int y = 0; y < a.height(); y += 2) {
            const uchar* p = a.constScanLine(y);
            const uchar* q = b.constScanLine(y);
            for (int x = 0; x < a.width(); x += 2, ++all) {
                const uchar* u = p + 4 * x;
                const uchar* v = q + 4 * x;
                changed += std::abs(u[0] - v[0]) > by || std::abs(u[1] - v[1]) > by || std::abs(u[2] - v[2]) > by;
            }
        }
        return all ? double(changed) / all : 0;
    }
    void read()
    {
        QOpenGLContext* gl = QOpenGLContext::currentContext();
        if (!gl)
            return;
        const QSize size = m_window->size() * m_window->devicePixelRatio();
        QImage image(size, QImage::Format_RGBA8888);
        m_window->beginExternalCommands();
        QOpenGLFunctions* f = gl->functions();
        f->glBindFramebuffer(GL_FRAMEBUFFER, gl->defaultFramebufferObject());
        f->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
        m_window->endExternalCommands();
        image = std::move(image).mirrored();
        QMutexLocker lock(&m_mutex);
        if (m_frames.empty())
            return;
        Frame& frame = m_frames.back();
        frame.rendered = benchNowMs();
        // Seen as changed: a step of a tenth of the range; moving at all: more than rounding.
        frame.againstRef = differs(image, m_ref, 24);
        frame.againstPrevious = differs(image, m_last, 2);
        m_last = std::move(image);
    }

    QQuickWindow* m_window;
    mutable QMutex m_mutex;
    std::vector<Frame> m_frames;
    QImage m_ref, m_last;
};

// What one change showed, from the tap (or the floor's start) at t0.
struct Measure {
    double first = -1, complete = -1, longest = -1, ownLongest = -1;
};

Measure measure(const std::vector<PixelClock::Frame>& frames, double t0, double fadeEnd)
{
    Measure m;
    for (const auto& f : frames)
        if (f.swap > t0 && f.againstRef >= firstChange) {
            m.first = f.swap - t0;
            break;
        }
    double completeAt = -1;
    for (const auto& f : frames)
        if (f.swap > t0 && f.againstPrevious >= stillBelow)
            completeAt = f.swap;
    m.complete = completeAt > 0 ? completeAt - t0 : -1;
    // Frame gaps until the first frame synchronised after the fade ended.
    double last = t0;
    for (const auto& f : frames) {
        if (f.swap <= t0)
            continue;
        m.longest = std::max(m.longest, f.swap - last);
        last = f.swap;
        if (f.sync >= fadeEnd)
            break;
    }
    for (const auto& f : frames)
        if (f.swap > t0 && (completeAt < 0 || f.swap <= completeAt))
            m.ownLongest = std::max(m.ownLongest, f.swap - f.sync);
    return m;
}

QString line(const char* kind, const Measure& m)
{
    return QStringLiteral("fade-bench %1 %2 %3 %4 %5")
        .arg(QLatin1String(kind))
        .arg(m.first, 0, 'f', 2)
        .arg(m.complete, 0, 'f', 2)
        .arg(m.longest, 0, 'f', 2)
        .arg(m.ownLongest, 0, 'f', 2);
}

void say(const QString& text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

QString readCommand()
{
    char buf[4096];
    if (!std::fgets(buf, sizeof buf, stdin))
        return {};
    return QString::fromLocal8Bit(buf).trimmed();
}

// ---- the floor process -----------------------------------------------------

const char* floorQml = R"(
import QtQuick
Window {
    id: w
    color: "#3B8CB6"
    property bool running: fadeOut.running || fadeIn.running
    function fade(ms) {
        fadeOut.duration = ms; fadeIn.duration = ms
        fadeOut.start(); fadeIn.start()
    }
    function show(from, to) {
        a.source = from; b.source = to; a.opacity = 1; b.opacity = 0
    }
    Image { id: a; anchors.fill: parent; asynchronous: false; cache: false }
    Image { id: b; anchors.fill: parent; asynchronous: false; cache: false; opacity: 0 }
    NumberAnimation { id: fadeOut; target: a; property: "opacity"; from: 1; to: 0 }
    NumberAnimation { id: fadeIn; target: b; property: "opacity"; from: 0; to: 1 }
}
)";

int runFloor(int w, int h)
{
    QQmlApplicationEngine engine;
    QQmlComponent component(&engine);
    component.setData(floorQml, QUrl());
    std::unique_ptr<QObject> object(component.create());
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    if (!window) {
        say(QStringLiteral("fade-bench floor-failed"));
        return 0;
    }
    window->resize(w, h);
    window->setPosition(0, 0);
    window->show();
    PixelClock clock(window);
    say(QStringLiteral("fade-bench floor-ready"));
    for (;;) {
        const QStringList words = readCommand().split(QLatin1Char(' '));
        if (words.size() != 4 || words[0] != QLatin1String("fade"))
            return 0;
        const int ms = words[1].toInt();
        QMetaObject::invokeMethod(window, "show", Q_ARG(QVariant, QUrl::fromLocalFile(words[2])),
                                  Q_ARG(QVariant, QUrl::fromLocalFile(words[3])));
        window->update();
        pause(restMs);
        clock.arm();
        const double t0 = benchNowMs();
        QMetaObject::invokeMethod(window, "fade", Q_ARG(QVariant, ms));
        waitFor([&] { return !window->property("running").toBool() && benchNowMs() > t0 + ms; }, 5000);
        const double fadeEnd = benchNowMs();
        pause(settleMs);
        say(line("floor", measure(clock.frames(), t0, fadeEnd)));
    }
}

// ---- a scene process ---------------------------------------------------------

struct Change {
    QString from, control, to;
    int fadeMs;
};

// The road, round and round: what is tapped on which screen, and the fade.
const QList<Change> road = {
    {QStringLiteral("startScreen"), QStringLiteral("lessonRow_0"), QStringLiteral("quizSelectorPhone"),
     Navigator::defaultFade},
    {QStringLiteral("quizSelectorPhone"), QStringLiteral("pictureQuizButton"), QStringLiteral("pickerQuizPhone"),
     Navigator::launchFade},
    {QStringLiteral("pickerQuizPhone"), QStringLiteral("homeButton"), QStringLiteral("quizSelectorPhone"),
     Navigator::defaultFade},
    {QStringLiteral("quizSelectorPhone"), QStringLiteral("backButton"), QStringLiteral("startScreen"),
     Navigator::defaultFade},
};

int runScene(int rounds, const QString& pictures)
{
    installWarningCounter();
    QTemporaryDir root;
    Directories dirs = installBenchDirectories(root);
    dirs.applicationDir = QStringLiteral(QUVERA_BENCH_DEMO_DIR);
    Runtime::setDirectories(dirs);
    if (!QFile::exists(dirs.applicationDir + QStringLiteral("/assets/content/qv_content.qva"))) {
        say(QStringLiteral("fade-bench fault the build has not packed the demo course"));
        return 0;
    }
    QtScheduler scheduler;
    QtSound sound;
    DesktopPlatform platform(QStringLiteral(QUVERA_BENCH_APP_ID), QStringLiteral("phone"));
    Runtime::setScheduler(&scheduler);
    Runtime::setSound(&sound);
    Runtime::setPlatform(&platform);

    AirProjectPhone shell(nullptr);
    AirProjectPhone::setCurrent(&shell);
    QQmlApplicationEngine engine;
    if (!AppShell::loadScene(engine)) {
        say(QStringLiteral("fade-bench fault the scene did not load"));
        return 0;
    }
    auto* scene = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    Navigator* nav = Navigator::instance();
    scene->setPosition(0, 0);
    PixelClock clock(scene);
    // The start screen runs the real start-up: the course loads, the splash goes.
    if (!waitFor([&] { return nav->liveScreen() && !shell.splashVisible() && ContentLoader::itemListA(); }, 15000)) {
        say(QStringLiteral("fade-bench fault the first screen did not come up"));
        return 0;
    }
    pause(restMs);
    auto live = [&] { return qobject_cast<QQuickItem*>(nav->liveScreen()); };
    int n = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const Change& c : road) {
            if (readCommand() != QLatin1String("go"))
                return 0;
            if (nav->currentScreen() != c.from || !live()) {
                say(QStringLiteral("fade-bench fault the road lost its way: %1, not %2").arg(nav->currentScreen(), c.from));
                return 0;
            }
            QQuickItem* control = byName(live(), c.control);
            if (!control) {
                say(QStringLiteral("fade-bench fault %1 has no %2").arg(c.from, c.control));
                return 0;
            }
            scene->update();
            pause(100);
            double liveAt = -1;
            const QMetaObject::Connection seen = QObject::connect(nav, &Navigator::liveScreenChanged, nav, [&] {
                if (liveAt < 0)
                    liveAt = benchNowMs();
            });
            // Pressed first: the press's own frame is no change of screen.
            const QPoint p = control->mapToScene(QPointF(control->width() / 2, control->height() / 2)).toPoint();
            QTest::mousePress(scene, Qt::LeftButton, {}, p);
            pause(60);
            clock.arm();
            const double t0 = benchNowMs();
            QTest::mouseRelease(scene, Qt::LeftButton, {}, p);
            if (!waitFor([&] { return nav->currentScreen() == c.to && !nav->busy() && benchNowMs() > t0 + c.fadeMs; },
                         8000)) {
                say(QStringLiteral("fade-bench fault the tap on %1 of %2 led to %3")
                        .arg(c.control, c.from, nav->currentScreen()));
                return 0;
            }
            const double fadeEnd = benchNowMs();
            pause(settleMs);
            QObject::disconnect(seen);
            const Measure m = measure(clock.frames(), t0, fadeEnd);
            const QString from = QStringLiteral("%1/from-%2.png").arg(pictures).arg(n);
            const QString to = QStringLiteral("%1/to-%2.png").arg(pictures).arg(n);
            clock.reference().save(from);
            clock.last().save(to);
            ++n;
            say(line("scene", m) + QStringLiteral(" %1 %2 %3 %4 %5 %6")
                                       .arg(round)
                                       .arg(c.fadeMs)
                                       .arg(liveAt > 0 ? liveAt - t0 : -1, 0, 'f', 2)
                                       .arg(c.from + QStringLiteral("->") + c.to, from, to));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            pause(restMs);
        }
    }
    if (benchWarnings())
        say(QStringLiteral("fade-bench warnings %1").arg(benchWarnings()));
    AirProjectPhone::setCurrent(nullptr);
    return 0;
}

// ---- the parent: runs both and prints ------------------------------------------

struct Series {
    std::vector<double> first, complete, longest, own, live;
    void add(const Measure& m, double liveMs = -1)
    {
        if (m.first >= 0)
            first.push_back(m.first);
        if (m.complete >= 0)
            complete.push_back(m.complete);
        if (m.longest >= 0)
            longest.push_back(m.longest);
        if (m.ownLongest >= 0)
            own.push_back(m.ownLongest);
        if (liveMs >= 0)
            live.push_back(liveMs);
    }
};

Measure parse(const QStringList& w)
{
    Measure m;
    m.first = w.value(2).toDouble();
    m.complete = w.value(3).toDouble();
    m.longest = w.value(4).toDouble();
    m.ownLongest = w.value(5).toDouble();
    return m;
}

QString spread(const std::vector<double>& v)
{
    if (v.empty())
        return QStringLiteral("-");
    return QStringLiteral("%1 [%2..%3]")
        .arg(median(v), 0, 'f', 1)
        .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 1)
        .arg(maximum(v), 0, 'f', 1);
}

double ratio(double a, double b)
{
    return b > 0 ? a / b : 0.0;
}

QString readReply(QProcess& p, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (p.canReadLine()) {
            const QString l = QString::fromLocal8Bit(p.readLine()).trimmed();
            if (l.startsWith(QLatin1String("fade-bench ")))
                return l;
            continue;
        }
        if (p.state() == QProcess::NotRunning)
            return {};
        p.waitForReadyRead(50);
    }
    return {};
}

int runParent(int processes, int rounds)
{
    const QString self = QCoreApplication::applicationFilePath();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("opengl"));
    // A virtual display's swap does not wait for a vertical blank. Qt's render
    // loop finds that out only some frames in (until then it advances its
    // animations a refresh per frame, faster than the clock, and it may stop
    // drawing while it switches), so both processes are told from the start:
    // they then pace their frames alike, by the clock.
    env.insert(QStringLiteral("QSG_NO_VSYNC"), QStringLiteral("1"));
    QTemporaryDir pictures;
    QSize size;
    {
        DesktopPlatform platform(QStringLiteral(QUVERA_BENCH_APP_ID), QStringLiteral("phone"));
        Runtime::setPlatform(&platform);
        size = QSize(AppShell::instance()->windowWidth(), AppShell::instance()->windowHeight());
        Runtime::setPlatform(nullptr);
    }
    QProcess floor;
    floor.setProcessEnvironment(env);
    floor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    floor.start(self, {QStringLiteral("--floor"), QString::number(size.width()), QString::number(size.height())});
    if (readReply(floor, 20000) != QLatin1String("fade-bench floor-ready")) {
        std::printf("the floor did not start\n");
        return 0;
    }
    // By change and visit (0 first, 1 second, 2 any later).
    std::map<QString, std::map<int, Series>> scene, bare;
    QStringList order;
    int warnings = 0;
    for (int proc = 0; proc < processes; ++proc) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(self, {QStringLiteral("--scene"), QString::number(rounds), pictures.path()});
        for (int i = 0; i < rounds * int(road.size()); ++i) {
            p.write("go\n");
            const QString reply = readReply(p, 60000);
            const QStringList w = reply.split(QLatin1Char(' '));
            if (w.value(1) != QLatin1String("scene") || w.size() < 12) {
                std::printf("the scene stopped: %s\n", reply.isEmpty() ? "no reply" : qPrintable(reply));
                return 0;
            }
            const int visit = std::min(w[6].toInt(), 2);
            const QString name = w[9];
            if (!order.contains(name))
                order << name;
            scene[name][visit].add(parse(w), w[8].toDouble());
            if (visit >= 1)
                scene[name][3].add(parse(w), w[8].toDouble()); // every later visit
            floor.write(QStringLiteral("fade %1 %2 %3\n").arg(w[7], w[10], w[11]).toLocal8Bit());
            const QStringList f = readReply(floor, 20000).split(QLatin1Char(' '));
            if (f.value(1) != QLatin1String("floor")) {
                std::printf("the floor stopped\n");
                return 0;
            }
            bare[name][0].add(parse(f));
        }
        const QString tail = readReply(p, 3000);
        if (tail.startsWith(QLatin1String("fade-bench warnings ")))
            warnings += tail.split(QLatin1Char(' ')).value(2).toInt();
        p.closeWriteChannel();
        p.waitForFinished(10000);
    }
    floor.closeWriteChannel();
    floor.waitForFinished(5000);

    std::printf("screen changes on the phone road, read from the pixels: %d processes of %d rounds, window %dx%d; "
                "floor: a bare Qt Quick window in a process of its own cross-fading the same two pictures for the same "
                "time; figures in ms as median [min..max]\n",
                processes, rounds, size.width(), size.height());
    if (warnings)
        std::printf("  (%d warnings printed by the scene)\n", warnings);
    std::printf("  tap to first frame with a fifth changed | to the new screen complete | longest frame of the fade | "
                "longest frame's own time\n");
    for (const QString& name : order) {
        const Series& f = bare[name][0];
        std::printf("  %s\n", qPrintable(name));
        const auto row = [&](const char* label, const Series& s) {
            std::printf("    %-13s %-22s %-22s %-22s %-22s", label, qPrintable(spread(s.first)),
                        qPrintable(spread(s.complete)), qPrintable(spread(s.longest)), qPrintable(spread(s.own)));
            if (&s != &f)
                std::printf(" ratios %.2fx %.2fx %.2fx; live after %.1f ms", ratio(median(s.first), median(f.first)),
                            ratio(median(s.complete), median(f.complete)), ratio(median(s.longest), median(f.longest)),
                            median(s.live));
            std::printf("\n");
        };
        row("first visit", scene[name][0]);
        row("second visit", scene[name][1]);
        row("all later", scene[name][3]);
        row("floor", f);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Both the scene and the floor are read back through OpenGL.
    qputenv("QSG_RHI_BACKEND", "opengl");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--floor"))
        return runFloor(args.value(2).toInt(), args.value(3).toInt());
    if (args.value(1) == QLatin1String("--scene"))
        return runScene(std::max(1, args.value(2).toInt()), args.value(3));
    const int processes = std::max(1, args.size() > 1 ? args[1].toInt() : 5);
    const int rounds = std::max(2, args.size() > 2 ? args[2].toInt() : 3);
    return runParent(processes, rounds);
}
