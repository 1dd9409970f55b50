#pragma once

#include "platform/EventDispatcher.h"

#include <QQmlEngine>
#include <QString>

// Plays the course's recorded sounds. Every play stops all sounds first, so
// one course sound plays at a time; a stopped sound sends nothing. A sound
// that has played to its end sends "soundComplete", after which the sound
// scratch file is deleted. A sound that cannot be found or read plays
// nothing and raises nothing.
class PlayAudio : public EventDispatcher
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit PlayAudio(QObject* parent = nullptr);

    // The sound of row index of the filtered item list; iso is not used.
    Q_INVOKABLE void PlayAudioX(int index, const QString& iso = QString());
    // A sound named by its file name (the example sound, a mistake's sound).
    Q_INVOKABLE void PlayAudioExample(const QString& file);
    Q_INVOKABLE void PlayAudioNow(const QString& name);
    Q_INVOKABLE void PlayAudioNowIOS(const QString& name);

    // The end of a sound this player started.
    void audio_complete();

    // The packaged path of an enciphered sound, by player variant and speed.
    static QString soundAssetPath(const QString& name, bool iosVariant);

private:
    void play(const QString& name, bool iosVariant);
};
