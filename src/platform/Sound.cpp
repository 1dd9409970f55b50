#include "platform/Sound.h"

#include "platform/Contain.h"
#include "platform/Mp3Decoder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <limits>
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

QtSound::QtSound(QObject* parent) : QObject(parent)
{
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
    // A sink's teardown runs events: any deferred delete still queued (its
    // own or another's) would free a sink twice, so they are dropped first.
    const auto released = std::exchange(m_released, {});
    for (const QPointer<QAudioSink>& sink : released)
        if (sink)
            QCoreApplication::removePostedEvents(sink.data(), QEvent::DeferredDelete);
    for (const QPointer<QAudioSink>& sink : released)
        delete sink.data();
}

void QtSound::prepare()
{
    if (m_prepared)
        return;
    m_prepared = true;
    // Asking for the default output opens the connection to the sound server.
    (void)QMediaDevices::defaultAudioOutput();
}

ISound::SoundId QtSound::play(const QString& filePath, std::function<void()> onComplete)
{
    if (!QFileInfo::exists(filePath))
        return 0;
    DecodedSound decoded = decodeMp3File(filePath);
    if (!decoded.isValid())
        return 0;
    prepare();
    QAudioFormat format;
    format.setSampleRate(decoded.sampleRate);
    format.setChannelCount(decoded.channels);
    format.setSampleFormat(QAudioFormat::Int16);

    const SoundId id = m_next++;
    const qint64 durationMs = decoded.durationMs();
    auto* sink = new QAudioSink(format, this);
    auto* feed = new SampleFeed(std::move(decoded.samples), sink);
    auto* end = new QTimer(sink);
    end->setSingleShot(true);
    end->setTimerType(Qt::PreciseTimer);
    m_players.emplace(id, Live{sink, feed, end, std::move(onComplete)});

    connect(end, &QTimer::timeout, this, [this, id] { finish(id); });
    connect(sink, &QAudioSink::stateChanged, this, [this, id, end, durationMs](QAudio::State state) {
        auto it = m_players.find(id);
        if (it == m_players.end())
            return;
        if (state == QAudio::ActiveState && !end->isActive()) {
            // The end is timed from the first samples the sink takes.
            end->start(int(durationMs));
            emit started(id);
        } else if (state == QAudio::StoppedState && it->second.sink->error() != QAudio::NoError
                   && !end->isActive()) {
            // The sound server went away: the sound ends silently in its time,
            // so a quiz waiting for it goes on.
            end->start(int(durationMs));
        }
    });
    // Pushed, not pulled: the first samples reach the server within this
    // call instead of at the sink's first period, about 20 ms later.
    QIODevice* out = sink->start();
    if (!out || sink->error() == QAudio::OpenError) {
        // No sound device: nothing is heard, but the sound still ends in its
        // time, as everything waiting for its end expects.
        if (!end->isActive())
            end->start(int(durationMs));
        return id;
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
    return id;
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
    QAudioSink* sink = it->second.sink;
    it->second.end->stop();
    it->second.end->disconnect(this);
    m_players.erase(it);
    sink->disconnect(this);
    sink->stop();
    sink->setParent(nullptr);
    m_released.erase(std::remove_if(m_released.begin(), m_released.end(), [](const auto& p) { return p.isNull(); }),
                     m_released.end());
    m_released.emplace_back(sink);
    sink->deleteLater();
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
