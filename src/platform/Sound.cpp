#include "platform/Sound.h"

#include "platform/Contain.h"
#include "platform/Mp3Decoder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFileInfo>
#include <QMediaDevices>
#include <QThread>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace {

std::atomic_bool probing = false;
std::atomic_bool soundOff = false;
QtMessageHandler previousHandler = nullptr;

// What Qt says, again and again, when there is no sound server to connect to.
bool isNoServerWarning(const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("PulseAudioService:")))
        return true;
    if (message.startsWith(QLatin1String("No audio device detected")))
        return true;
    return context.category && std::strcmp(context.category, "qt.multimedia.player") == 0
        && message.contains(QLatin1String("Failed to connect"));
}

void filterNoServerWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && (probing || soundOff) && isNoServerWarning(context, message))
        return;
    previousHandler(type, context, message);
}

} // namespace

namespace {

// The decoded samples, then silence for as long as the sink asks: the sink
// never runs dry before the sound's own end timer, so its last samples are
// heard even when they are fewer than the sink's buffer.
class SampleFeed : public QIODevice
{
public:
    SampleFeed(QByteArray samples, QObject* parent) : QIODevice(parent), m_samples(std::move(samples))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return std::numeric_limits<int>::max(); }

protected:
    qint64 readData(char* data, qint64 maxlen) override
    {
        const qint64 left = m_samples.size() - m_pos;
        const qint64 n = qMin(maxlen, qMax<qint64>(left, 0));
        if (n > 0)
            std::memcpy(data, m_samples.constData() + m_pos, size_t(n));
        std::memset(data + n, 0, size_t(maxlen - n));
        m_pos += n;
        return maxlen;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_samples;
    qint64 m_pos = 0;
};

} // namespace

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The sound thread's side: decodes each sound, opens a sink for it, feeds it
// and closes it. Tells the interface thread when a sound is heard (or will
// not be) through the reports, each with the moment it happened.
class Voices : public QObject
{
public:
    struct Reports {
        std::function<void(quint64 id, qint64 durationMs, qint64 sinceNs)> heard, unheard;
        std::function<void(quint64 id)> failed;
    };
    Voices(QObject* owner, Reports reports) : m_owner(owner), m_reports(std::move(reports)) {}

    // The first stream of a process costs several milliseconds more than
    // later ones (the client's first stream on the server): paid here, once.
    void warmUp(bool haveOutput)
    {
        prepareMp3Decoder();
        if (!haveOutput)
            return;
        QAudioFormat format;
        format.setSampleRate(22050);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        QAudioSink sink(format);
        if (sink.start())
            sink.stop();
    }

    void start(quint64 id, const QString& path)
    {
        DecodedSound decoded = decodeMp3File(path);
        if (!decoded.isValid()) {
            report([f = m_reports.failed, id] { f(id); });
            return;
        }
        QAudioFormat format;
        format.setSampleRate(decoded.sampleRate);
        format.setChannelCount(decoded.channels);
        format.setSampleFormat(QAudioFormat::Int16);
        const qint64 durationMs = decoded.durationMs();
        const qint64 t0 = nowNs();
        auto* sink = new QAudioSink(format, this);
        auto* feed = new SampleFeed(std::move(decoded.samples), sink);
        m_sinks.emplace(id, sink);
        auto told = std::make_shared<bool>(false);
        connect(sink, &QAudioSink::stateChanged, this, [this, id, sink, durationMs, told](QAudio::State state) {
            if (*told)
                return;
            if (state == QAudio::ActiveState) {
                // The end is timed from the first samples the sink takes.
                *told = true;
                report([f = m_reports.heard, id, durationMs, t = nowNs()] { f(id, durationMs, t); });
            } else if (state == QAudio::StoppedState && sink->error() != QAudio::NoError) {
                // The sound server went away: the sound ends silently in its
                // time, so a quiz waiting for it goes on.
                *told = true;
                report([f = m_reports.unheard, id, durationMs, t = nowNs()] { f(id, durationMs, t); });
            }
        });
        // Pushed, not pulled: the first samples reach the server within this
        // call instead of at the sink's first period, about 20 ms later.
        QIODevice* out = sink->start();
        if (!out || sink->error() == QAudio::OpenError) {
            // No sound device: nothing is heard, but the sound still ends in
            // its time, as everything waiting for its end expects.
            if (!std::exchange(*told, true))
                report([f = m_reports.unheard, id, durationMs, t0] { f(id, durationMs, t0); });
            return;
        }
        auto push = [sink, feed, out] {
            const qint64 room = sink->bytesFree();
            if (room <= 0)
                return;
            QByteArray chunk(room, Qt::Uninitialized);
            feed->read(chunk.data(), room);
            out->write(chunk);
        };
        push();
        auto* pump = new QTimer(sink);
        pump->setTimerType(Qt::PreciseTimer);
        connect(pump, &QTimer::timeout, sink, push);
        pump->start(10);
    }

    void stop(quint64 id)
    {
        auto it = m_sinks.find(id);
        if (it == m_sinks.end())
            return;
        // Out of the registry first: a sink's teardown runs events, and a
        // stop among them must not find it again.
        QAudioSink* sink = it->second;
        m_sinks.erase(it);
        sink->disconnect(this);
        sink->stop();
        delete sink;
    }

    void stopAll()
    {
        while (!m_sinks.empty())
            stop(m_sinks.begin()->first);
    }

private:
    template <class F>
    void report(F f)
    {
        QMetaObject::invokeMethod(m_owner, std::move(f), Qt::QueuedConnection);
    }
    QObject* m_owner;
    Reports m_reports;
    std::map<quint64, QAudioSink*> m_sinks;
};

Voices* voicesOf(QObject* o)
{
    return static_cast<Voices*>(o);
}

} // namespace

QtSound::QtSound(QObject* parent) : QObject(parent)
{
    Voices::Reports reports;
    reports.heard = [this](quint64 id, qint64 durationMs, qint64 sinceNs) { heard(id, durationMs, sinceNs); };
    reports.unheard = [this](quint64 id, qint64 durationMs, qint64 sinceNs) { unheard(id, durationMs, sinceNs); };
    reports.failed = [this](quint64 id) { failed(id); };
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("quvera sound"));
    m_voices = new Voices(this, std::move(reports));
    m_voices->moveToThread(m_thread);
    m_thread->start();
    // Ahead of the first sound, once the event loop runs.
    QMetaObject::invokeMethod(this, [this] { prepare(); }, Qt::QueuedConnection);
}

bool QtSound::checkOutput()
{
    static bool installed = false;
    if (!installed) {
        previousHandler = qInstallMessageHandler(filterNoServerWarnings);
        installed = true;
    }
    probing = true;
    const bool haveOutput = !QMediaDevices::audioOutputs().isEmpty();
    probing = false;
    if (!haveOutput && !soundOff.exchange(true)) {
        std::fputs("quvera: no sound server or sound device: sounds are off for this run.\n", stderr);
        std::fflush(stderr);
    }
    return haveOutput;
}

QtSound::~QtSound()
{
    stopAll();
    // Every start and stop already sent runs first; the sinks are closed on
    // their own thread before it ends.
    Voices* voices = voicesOf(m_voices);
    QMetaObject::invokeMethod(m_voices, [voices] {
        voices->stopAll();
        QThread::currentThread()->quit();
    }, Qt::QueuedConnection);
    m_thread->wait();
    delete m_voices;
    delete m_thread;
}

void QtSound::prepare()
{
    if (m_prepared)
        return;
    m_prepared = true;
    // The probe opens the connection to the sound server, with the server's
    // own warnings kept out of the log when there is none.
    const bool haveOutput = checkOutput();
    Voices* voices = voicesOf(m_voices);
    QMetaObject::invokeMethod(m_voices, [voices, haveOutput] { voices->warmUp(haveOutput); }, Qt::QueuedConnection);
}

ISound::SoundId QtSound::play(const QString& filePath, std::function<void()> onComplete)
{
    if (!QFileInfo::exists(filePath))
        return 0;
    prepare();
    const SoundId id = m_next++;
    auto* end = new QTimer(this);
    end->setSingleShot(true);
    end->setTimerType(Qt::PreciseTimer);
    connect(end, &QTimer::timeout, this, [this, id] { finish(id); });
    m_players.emplace(id, Live{end, std::move(onComplete)});
    // Decoding and the sink's start (a round trip to the sound server) run
    // on the sound thread.
    Voices* voices = voicesOf(m_voices);
    QMetaObject::invokeMethod(m_voices, [voices, id, filePath] { voices->start(id, filePath); }, Qt::QueuedConnection);
    return id;
}

void QtSound::endIn(Live& live, qint64 durationMs, qint64 sinceNs)
{
    if (live.end->isActive())
        return;
    // Less the time the report took to get here.
    const qint64 late = (nowNs() - sinceNs) / 1000000;
    live.end->start(int(std::clamp<qint64>(durationMs - late, 0, std::numeric_limits<int>::max())));
}

void QtSound::heard(SoundId id, qint64 durationMs, qint64 sinceNs)
{
    auto it = m_players.find(id);
    if (it == m_players.end())
        return;
    endIn(it->second, durationMs, sinceNs);
    emit started(id);
}

void QtSound::unheard(SoundId id, qint64 durationMs, qint64 sinceNs)
{
    auto it = m_players.find(id);
    if (it != m_players.end())
        endIn(it->second, durationMs, sinceNs);
}

void QtSound::failed(SoundId id)
{
    // Nothing to play: no end, as for a missing file.
    release(id);
}

void QtSound::finish(SoundId id)
{
    auto it = m_players.find(id);
    if (it == m_players.end())
        return;
    auto done = std::move(it->second.onComplete);
    release(id);
    if (done)
        quvera::contain(done);
}

void QtSound::release(SoundId id)
{
    auto it = m_players.find(id);
    if (it == m_players.end())
        return;
    QTimer* end = it->second.end;
    m_players.erase(it);
    end->stop();
    end->disconnect(this);
    end->deleteLater();
    Voices* voices = voicesOf(m_voices);
    QMetaObject::invokeMethod(m_voices, [voices, id] { voices->stop(id); }, Qt::QueuedConnection);
}

void QtSound::stopAll()
{
    while (!m_players.empty())
        release(m_players.begin()->first);
    if (m_tone)
        m_tone->stop();
}

void QtSound::playWrongTone()
{
    if (!m_tone) {
        m_tone = new QSoundEffect(this);
        m_tone->setSource(QUrl(QStringLiteral("qrc:/data/wrongTone.wav")));
    }
    m_tone->play();
}

ISound::SoundId FakeSound::play(const QString& filePath, std::function<void()> onComplete)
{
    const SoundId id = m_next++;
    history.append({id, filePath});
    m_live.emplace(id, std::move(onComplete));
    return id;
}

void FakeSound::stopAll()
{
    ++stopAllCalls;
    for (auto& [id, fn] : m_live) {
        for (auto& p : history)
            if (p.id == id)
                p.stopped = true;
    }
    m_live.clear();
}

int FakeSound::playingCount() const
{
    return int(m_live.size());
}

bool FakeSound::finishCurrent()
{
    if (m_live.empty())
        return false;
    auto it = std::prev(m_live.end());
    const SoundId id = it->first;
    auto fn = std::move(it->second);
    m_live.erase(it);
    for (auto& p : history)
        if (p.id == id)
            p.finished = true;
    if (fn)
        quvera::contain(fn);
    return true;
}

QString FakeSound::currentPath() const
{
    if (m_live.empty())
        return {};
    const SoundId id = std::prev(m_live.end())->first;
    for (const auto& p : history)
        if (p.id == id)
            return p.path;
    return {};
}
