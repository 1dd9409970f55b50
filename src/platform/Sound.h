#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class QAudioSink;
class QIODevice;
class QTimer;
class QSoundEffect;

// Sound playback: one file with an end-of-sound call, a stop of every sound,
// and the short low tone of a wrong answer. A sound that is stopped, or that
// fails to play, never reports an end.
class ISound
{
public:
    using SoundId = quint64;
    virtual ~ISound() = default;
    virtual SoundId play(const QString& filePath, std::function<void()> onComplete) = 0;
    virtual void stopAll() = 0;
    virtual void playWrongTone() = 0;
    // Sounds started and neither ended nor stopped.
    virtual int playingCount() const = 0;
};

// Production form: decodes the MP3 with libmpg123 and plays the samples
// through Qt Multimedia's audio sink. Keeps a registry of live sounds so that
// stopAll() really silences everything the application started.
class QtSound : public QObject, public ISound
{
    Q_OBJECT
public:
    explicit QtSound(QObject* parent = nullptr);
    ~QtSound() override;

    SoundId play(const QString& filePath, std::function<void()> onComplete) override;
    void stopAll() override;
    void playWrongTone() override;
    int playingCount() const override { return int(m_players.size()); }

    // Asks whether a sound device is there. Without one, says once on standard
    // error that sounds are off for this run and keeps Qt's connection
    // warnings (one per player) out of the log; sounds still run and end.
    // False when sounds are off.
    static bool checkOutput();
    // Connects to the sound server, so that the first sound starts as fast
    // as later ones. play() does it itself when nobody did.
    void prepare();

signals:
    // The sink of a sound started taking samples (for measurements).
    void started(quint64 id);

private:
    struct Live {
        QAudioSink* sink;
        QIODevice* feed;
        QTimer* end;
        std::function<void()> onComplete;
    };
    void release(SoundId id);
    void finish(SoundId id);
    std::map<SoundId, Live> m_players;
    // Stopped sinks awaiting their deferred delete.
    std::vector<QPointer<QAudioSink>> m_released;
    SoundId m_next = 1;
    bool m_prepared = false;
    QSoundEffect* m_tone = nullptr;
};

// Test form: records what was played and ends sounds on command.
class FakeSound : public ISound
{
public:
    struct Played {
        SoundId id;
        QString path;
        bool stopped = false;
        bool finished = false;
    };
    SoundId play(const QString& filePath, std::function<void()> onComplete) override;
    void stopAll() override;
    void playWrongTone() override { ++wrongTones; }
    int playingCount() const override;

    // Ends the sound that is playing, as if its last sample had been heard.
    bool finishCurrent();
    QString currentPath() const;

    QList<Played> history;
    int wrongTones = 0;
    int stopAllCalls = 0;

private:
    std::map<SoundId, std::function<void()>> m_live;
    SoundId m_next = 1;
};
