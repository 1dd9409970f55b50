/*
 * Runs callbacks later, either on Qt timers and worker threads or on a clock that moves only when
 * told to. Both schedulers keep pending timers in a map keyed by id and take a one-shot out of it
 * before calling its handler. Timer holds one id from whichever scheduler Runtime returns, and
 * cancels it before taking another.
 */
#include "platform/Scheduler.h"

#include "platform/Contain.h"
#include "platform/Runtime.h"

#include <QElapsedTimer>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <limits>

IScheduler::TimerId IScheduler::startBackground(std::function<void()> work, std::function<void()> done)
{
    quvera::contain(work);
    return done ? start(0, false, std::move(done)) : 0;
}

QtScheduler::QtScheduler()
    : m_pool(std::make_unique<QThreadPool>()), m_sidePool(std::make_unique<QThreadPool>()),
      m_context(std::make_unique<QObject>())
{
    m_pool->setMaxThreadCount(1);
    m_sidePool->setMaxThreadCount(1);
}

QtScheduler::~QtScheduler()
{
    // A job still running finishes first; its completion is then dropped with the context.
    m_pool->waitForDone();
    m_sidePool->waitForDone();
    // Must come after both waits: a running job still posts its completion through a raw pointer
    // to this object.
    m_context.reset();
    for (auto& [id, timer] : m_timers)
        delete timer;
}

IScheduler::TimerId QtScheduler::startBackground(std::function<void()> work, std::function<void()> done)
{
    if (!done) {
        // Nobody waits for it: it never holds up a job whose completion is awaited.
        m_sidePool->start([work = std::move(work)] { quvera::contain(work); });
        return 0;
    }
    const TimerId id = m_next++;
    // Entered before the job is queued, so the completion finds its id unless cancel() took it
    // out. The worker itself never touches the set, it only posts to the context's thread.
    m_background.insert(id);
    QObject* context = m_context.get();
    m_pool->start([this, id, context, work = std::move(work), done = std::move(done)]() mutable {
        quvera::contain(work);
        QMetaObject::invokeMethod(context, [this, id, done = std::move(done)] {
            // Cancelled meanwhile: the owner is gone or started anew.
            if (m_background.erase(id) == 0)
                return;
            quvera::contain(done);
        }, Qt::QueuedConnection);
    });
    return id;
}

IScheduler::TimerId QtScheduler::start(int ms, bool repeating, std::function<void()> fn)
{
    const TimerId id = m_next++;
    auto* timer = new QTimer;
    timer->setSingleShot(!repeating);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(qMax(0, ms));
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, repeating, fn = std::move(fn)] {
        if (!repeating) {
            // Forget the timer before the handler runs, so the handler may start a new one.
            auto it = m_timers.find(id);
            if (it != m_timers.end()) {
                // Deleted later because this runs inside the timer's own signal, and the
                // connection being executed holds fn.
                it->second->deleteLater();
                m_timers.erase(it);
            }
        }
        quvera::contain(fn);
    });
    m_timers.emplace(id, timer);
    timer->start();
    return id;
}

void QtScheduler::cancel(TimerId id)
{
    // Drops only the completion: work already handed to the pool still runs. Both kinds of id come
    // from m_next, so an id is never a timer and a job at once.
    m_background.erase(id);
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    it->second->stop();
    it->second->deleteLater();
    m_timers.erase(it);
}

bool QtScheduler::isActive(TimerId id) const
{
    return m_timers.count(id) != 0 || m_background.count(id) != 0;
}

qint64 QtScheduler::now() const
{
    // Shared by all instances and started by the first call, so only differences between two
    // readings mean anything.
    static QElapsedTimer clock = [] { QElapsedTimer t; t.start(); return t; }();
    return clock.elapsed();
}

int QtScheduler::pendingCount() const
{
    return int(m_timers.size() + m_background.size());
}

IScheduler::TimerId VirtualScheduler::start(int ms, bool repeating, std::function<void()> fn)
{
    const TimerId id = m_next++;
    const int interval = qMax(0, ms);
    // At m_now 100, 50 ms gives deadline 150. A negative ms counts as 0 and still waits for the
    // clock to be driven.
    m_timers.emplace(id, Entry{m_now + interval, m_seq++, interval, repeating,
                               std::make_shared<std::function<void()>>(std::move(fn))});
    return id;
}

void VirtualScheduler::cancel(TimerId id)
{
    m_timers.erase(id);
}

bool VirtualScheduler::isActive(TimerId id) const
{
    return m_timers.count(id) != 0;
}

bool VirtualScheduler::fireNextUpTo(qint64 limit)
{
    auto best = m_timers.end();
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->second.deadline > limit)
            continue;
        if (best == m_timers.end() || it->second.deadline < best->second.deadline
            || (it->second.deadline == best->second.deadline && it->second.seq < best->second.seq))
            best = it;
    }
    if (best == m_timers.end())
        return false;
    m_now = qMax(m_now, best->second.deadline);
    // Shares ownership of the callable, which must outlive its entry: a one-shot is erased below,
    // and a repeating handler may cancel itself.
    auto fn = best->second.fn;
    if (best->second.repeating) {
        // A zero interval would fire forever inside one advance.
        best->second.deadline = m_now + qMax(1, best->second.interval);
        // A fresh number puts it behind timers already waiting for the same deadline: a 10 ms
        // repeater started before a 20 ms one-shot fires at 10, then after the one-shot at 20.
        best->second.seq = m_seq++;
    } else {
        m_timers.erase(best);
    }
    quvera::contain(*fn);
    return true;
}

void VirtualScheduler::advance(qint64 ms)
{
    const qint64 target = m_now + qMax<qint64>(0, ms);
    while (fireNextUpTo(target)) {
    }
    // Covers the stretch after the last deadline: from 0, advance(50) with one timer at 30 runs it
    // with now() at 30 and ends at 50.
    m_now = target;
}

bool VirtualScheduler::runNext()
{
    // A repeating timer is always pending, so looping until false ends only once it is cancelled.
    return fireNextUpTo(std::numeric_limits<qint64>::max());
}

void Timer::startOnce(int ms, std::function<void()> fn)
{
    stop();
    m_scheduler = Runtime::scheduler();
    m_id = m_scheduler->start(ms, false, std::move(fn));
}

void Timer::startRepeating(int ms, std::function<void()> fn)
{
    stop();
    m_scheduler = Runtime::scheduler();
    m_id = m_scheduler->start(ms, true, std::move(fn));
}

void Timer::startBackground(std::function<void()> work, std::function<void()> done)
{
    stop();
    m_scheduler = Runtime::scheduler();
    // Without done the id is 0, so isActive() is false and stop() cannot call the work back.
    m_id = m_scheduler->startBackground(std::move(work), std::move(done));
}

void Timer::stop()
{
    // A scheduler no longer installed may be gone with its timers (an owner
    // dropped after its run's scheduler, as a deferred delete at exit).
    if (m_scheduler && m_id && m_scheduler == Runtime::scheduler())
        m_scheduler->cancel(m_id);
    m_scheduler = nullptr;
    m_id = 0;
}

bool Timer::isActive() const
{
    // m_id stays set after a one-shot fires; the scheduler, which has already dropped that id,
    // then gives the false.
    return m_scheduler && m_id && m_scheduler->isActive(m_id);
}
