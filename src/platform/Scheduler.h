#pragma once

#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>
#include <set>

class QObject;
class QThreadPool;
class QTimer;

// One-shot and repeating timers. Every engine and screen timer goes through
// this seam so that tests can run whole quizzes on a virtual clock.
class IScheduler
{
public:
    using TimerId = quint64;
    virtual ~IScheduler() = default;

    // Runs fn after ms milliseconds (repeating: every ms). Ids are never 0.
    virtual TimerId start(int ms, bool repeating, std::function<void()> fn) = 0;
    virtual void cancel(TimerId id) = 0;
    virtual bool isActive(TimerId id) const = 0;
    // Milliseconds on this scheduler's clock.
    virtual qint64 now() const = 0;
    // Timers not yet fired or cancelled.
    virtual int pendingCount() const = 0;
    // Runs work away from the interface thread, then done on it; the id
    // cancels done like a timer's. This form runs work at once and done as a
    // timer of 0 ms, so a virtual clock keeps every completion in order.
    // Without done nothing follows on the interface thread (id 0).
    virtual TimerId startBackground(std::function<void()> work, std::function<void()> done);
};

// Production form, on QTimer.
class QtScheduler : public IScheduler
{
public:
    QtScheduler();
    ~QtScheduler() override;
    TimerId start(int ms, bool repeating, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;
    qint64 now() const override;
    int pendingCount() const override;
    // Work with a completion runs on one worker thread, jobs in the order
    // they were started; work without one (freeing replaced lists) on a
    // second, so it never delays a completion.
    TimerId startBackground(std::function<void()> work, std::function<void()> done) override;

private:
    std::map<TimerId, QTimer*> m_timers;
    std::set<TimerId> m_background;
    TimerId m_next = 1;
    std::unique_ptr<QThreadPool> m_pool;
    std::unique_ptr<QThreadPool> m_sidePool;
    std::unique_ptr<QObject> m_context;
};

// Test form: time moves only through advance(). Deadlines fire in order,
// ties first in, first out; a timer started while advancing fires in the same
// advance when its deadline falls inside it.
class VirtualScheduler : public IScheduler
{
public:
    TimerId start(int ms, bool repeating, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;
    qint64 now() const override { return m_now; }
    int pendingCount() const override { return int(m_timers.size()); }

    void advance(qint64 ms);
    // Advances to the next deadline and fires it; false when nothing is pending.
    bool runNext();

private:
    struct Entry {
        qint64 deadline;
        quint64 seq;
        int interval;
        bool repeating;
        std::shared_ptr<std::function<void()>> fn;
    };
    bool fireNextUpTo(qint64 limit);
    std::map<TimerId, Entry> m_timers;
    qint64 m_now = 0;
    quint64 m_seq = 0;
    TimerId m_next = 1;
};

// A timer owned by its user: stopping or destroying the owner cancels it, so
// no timer outlives the engine or screen that started it.
class Timer
{
public:
    Timer() = default;
    ~Timer() { stop(); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void startOnce(int ms, std::function<void()> fn);
    void startRepeating(int ms, std::function<void()> fn);
    // work away from the interface thread, then done on it unless stopped.
    void startBackground(std::function<void()> work, std::function<void()> done);
    void stop();
    bool isActive() const;

private:
    IScheduler* m_scheduler = nullptr;
    IScheduler::TimerId m_id = 0;
};
