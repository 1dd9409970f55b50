#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QThread;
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
// through Qt Multimedia's audio sink, both on a sound thread of its own, so
// that a start costs the interface thread only a message. Keeps a registry of
// live sounds so that stopAll() really silences everything the application
// started; ends are reported on the interface thread.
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
    // Connects to the sound server and has the sound thread open and close
    // one stream, so that the first sound starts as fast as later ones.
    // play() does it itself when nobody did.
    void prepare();

signals:
    // The sink of a sound started taking samples (for measurements).
    void started(quint64 id);

private:
    struct Live {
        QTimer* end;
        std::function<void()> onComplete;
    };
    // Reports of the sound thread. A sound no longer live ignores them.
    void heard(SoundId id, qint64 durationMs, qint64 sinceNs);
    void unheard(SoundId id, qint64 durationMs, qint64 sinceNs);
    void failed(SoundId id);
    void endIn(Live& live, qint64 durationMs, qint64 sinceNs);
    void release(SoundId id);
    void finish(SoundId id);
    std::map<SoundId, Live> m_players;
    SoundId m_next = 1;
    bool m_prepared = false;
    QThread* m_thread = nullptr;
    QObject* m_voices = nullptr; // lives on m_thread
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
