#pragma once

#include "ToneMp3.h"
#include "platform/Runtime.h"

#include "platform/Sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QQuickWindow>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

// Folders of a benchmark run, made under root and installed.
inline Directories installBenchDirectories(const QTemporaryDir& root)
{
    Directories dirs{root.filePath("app"), root.filePath("storage"), root.filePath("data"), root.filePath("docs")};
    for (const QString& d : {dirs.applicationDir, dirs.storageDir, dirs.dataDir, dirs.documentsDir})
        QDir().mkpath(d);
    Runtime::setDirectories(dirs);
    return dirs;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double maximum(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

inline double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = size_t(std::ceil(p * v.size())) - 1;
    return v[std::min(i, v.size() - 1)];
}

// Milliseconds on one clock shared by every window and thread of the run.
inline double benchNowMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed() / 1e6;
}

// Warnings and criticals printed while a benchmark runs.
inline int& benchWarnings()
{
    static int count = 0;
    return count;
}
inline void installWarningCounter()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            ++benchWarnings();
        if (previous)
            previous(type, ctx, msg);
    });
}

// The frames of one window: when each synchronisation began and when its
// frame was swapped. The render thread may emit, hence the lock.
class FrameClock
{
public:
    explicit FrameClock(QQuickWindow* w)
    {
        QObject::connect(w, &QQuickWindow::beforeSynchronizing, w, [this] {
            QMutexLocker lock(&m_mutex);
            m_frames.push_back({benchNowMs(), -1});
        }, Qt::DirectConnection);
        QObject::connect(w, &QQuickWindow::frameSwapped, w, [this] {
            const double t = benchNowMs();
            QMutexLocker lock(&m_mutex);
            if (!m_frames.empty() && m_frames.back().swap < 0)
                m_frames.back().swap = t;
            if (m_on)
                m_swaps.push_back(t);
        }, Qt::DirectConnection);
    }
    void begin()
    {
        QMutexLocker lock(&m_mutex);
        m_swaps.clear();
        m_start = benchNowMs();
        m_on = true;
    }
    // Frame gaps from begin() on.
    std::vector<double> end()
    {
        QMutexLocker lock(&m_mutex);
        m_on = false;
        return gapsFrom(m_start, m_swaps);
    }
    // The swap of the first frame whose synchronisation began at or after t
    // (the first frame that can hold a change made by then); -1 while none.
    double swapOfFrameSyncedAfter(double t) const
    {
        QMutexLocker lock(&m_mutex);
        auto f = std::find_if(m_frames.begin(), m_frames.end(), [t](const Frame& x) { return x.sync >= t; });
        for (; f != m_frames.end(); ++f)
            if (f->swap >= 0)
                return f->swap;
        return -1;
    }
    // Gaps between the swaps in (from, to], the first counted from `from`.
    std::vector<double> gapsBetween(double from, double to) const
    {
        QMutexLocker lock(&m_mutex);
        std::vector<double> swaps;
        for (const Frame& f : m_frames)
            if (f.swap > from && f.swap <= to)
                swaps.push_back(f.swap);
        return gapsFrom(from, swaps);
    }
    // Frames before `t` are no longer asked about.
    void forgetBefore(double t)
    {
        QMutexLocker lock(&m_mutex);
        while (m_frames.size() > 1 && m_frames.front().sync < t && m_frames.front().swap >= 0)
            m_frames.erase(m_frames.begin());
    }

private:
    struct Frame {
        double sync;
        double swap;
    };
    static std::vector<double> gapsFrom(double start, const std::vector<double>& swaps)
    {
        std::vector<double> gaps;
        double last = start;
        for (double t : swaps) {
            gaps.push_back(t - last);
            last = t;
        }
        return gaps;
    }
    mutable QMutex m_mutex;
    std::vector<Frame> m_frames;
    std::vector<double> m_swaps;
    double m_start = 0;
    bool m_on = false;
};

// Runs the event loop until done() or ms have passed. It sleeps between
// events rather than spinning, so the render threads keep their cores.
inline bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    QTimer tick;
    tick.setInterval(2);
    tick.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

inline void pause(int ms)
{
    QElapsedTimer t;
    t.start();
    waitFor([&] { return t.elapsed() >= ms; }, ms + 1000);
}

// A sound that ends by itself after a fixed real time (0: in the next event).
class TimedSound : public ISound
{
public:
    explicit TimedSound(int durationMs) : m_duration(durationMs) {}
    SoundId play(const QString&, std::function<void()> onComplete) override
    {
        const SoundId id = m_next++;
        m_live[id] = std::move(onComplete);
        QTimer::singleShot(m_duration, &m_context, [this, id] {
            const auto it = m_live.find(id);
            if (it == m_live.end())
                return;
            auto done = std::move(it->second);
            m_live.erase(it);
            if (done)
                done();
        });
        return id;
    }
    void stopAll() override { m_live.clear(); }
    void playWrongTone() override {}
    int playingCount() const override { return int(m_live.size()); }

private:
    int m_duration;
    QObject m_context;
    std::map<SoundId, std::function<void()>> m_live;
    SoundId m_next = 1;
};
