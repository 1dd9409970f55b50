#include "platform/Scheduler.h"

#include "platform/Contain.h"
#include "platform/Runtime.h"

#include <QElapsedTimer>
#include <QTimer>

#include <limits>

QtScheduler::QtScheduler() = default;

QtScheduler::~QtScheduler()
{
    for (auto& [id, timer] : m_timers)
        delete timer;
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
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    it->second->stop();
    it->second->deleteLater();
    m_timers.erase(it);
}

bool QtScheduler::isActive(TimerId id) const
{
    return m_timers.count(id) != 0;
}

qint64 QtScheduler::now() const
{
    static QElapsedTimer clock = [] { QElapsedTimer t; t.start(); return t; }();
    return clock.elapsed();
}

int QtScheduler::pendingCount() const
{
    return int(m_timers.size());
}

IScheduler::TimerId VirtualScheduler::start(int ms, bool repeating, std::function<void()> fn)
{
    const TimerId id = m_next++;
    const int interval = qMax(0, ms);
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
    auto fn = best->second.fn;
    if (best->second.repeating) {
        // A zero interval would fire forever inside one advance.
        best->second.deadline = m_now + qMax(1, best->second.interval);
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
    m_now = target;
}

bool VirtualScheduler::runNext()
{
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

void Timer::stop()
{
    if (m_scheduler && m_id)
        m_scheduler->cancel(m_id);
    m_scheduler = nullptr;
    m_id = 0;
}

bool Timer::isActive() const
{
    return m_scheduler && m_id && m_scheduler->isActive(m_id);
}
