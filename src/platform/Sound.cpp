#include "platform/Sound.h"

#include "platform/Contain.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>
#include <atomic>
#include <cstdio>
#include <cstring>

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

QtSound::QtSound(QObject* parent) : QObject(parent) {}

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
    delete m_spare;
}

QMediaPlayer* QtSound::takePlayer()
{
    QMediaPlayer* player = m_spare;
    m_spare = nullptr;
    if (!player) {
        player = new QMediaPlayer(this);
        player->setAudioOutput(new QAudioOutput(player));
    }
    QMetaObject::invokeMethod(this, [this] { prepareSpare(); }, Qt::QueuedConnection);
    return player;
}

void QtSound::prepareSpare()
{
    if (m_spare)
        return;
    m_spare = new QMediaPlayer(this);
    m_spare->setAudioOutput(new QAudioOutput(m_spare));
}

ISound::SoundId QtSound::play(const QString& filePath, std::function<void()> onComplete)
{
    if (!QFileInfo::exists(filePath))
        return 0;
    const SoundId id = m_next++;
    QMediaPlayer* player = takePlayer();
    m_players.emplace(id, Live{player, player->audioOutput(), std::move(onComplete)});

    connect(player, &QMediaPlayer::mediaStatusChanged, this, [this, id](QMediaPlayer::MediaStatus status) {
        if (status != QMediaPlayer::EndOfMedia && status != QMediaPlayer::InvalidMedia)
            return;
        auto it = m_players.find(id);
        if (it == m_players.end())
            return;
        auto done = status == QMediaPlayer::EndOfMedia ? it->second.onComplete : std::function<void()>();
        release(id);
        if (done)
            quvera::contain(done);
    });
    connect(player, &QMediaPlayer::playbackStateChanged, this, [this, id](QMediaPlayer::PlaybackState s) {
        if (s == QMediaPlayer::PlayingState)
            emit started(id);
    });
    connect(player, &QMediaPlayer::errorOccurred, this, [this, id](QMediaPlayer::Error, const QString&) {
        release(id);
    });
    player->setSource(QUrl::fromLocalFile(filePath));
    player->play();
    return id;
}

void QtSound::release(SoundId id)
{
    auto it = m_players.find(id);
    if (it == m_players.end())
        return;
    QMediaPlayer* player = it->second.player;
    m_players.erase(it);
    player->disconnect(this);
    player->stop();
    player->deleteLater();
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
