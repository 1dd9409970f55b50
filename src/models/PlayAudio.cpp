#include "models/PlayAudio.h"

#include "GeneralFactory.h"
#include "Settings.h"
#include "models/ContentLoader.h"
#include "platform/Contain.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"

#include <QDir>
#include <QPointer>
#include <QUrl>

namespace {

// The platform service names the play file as an address or as a path
// inside the application folder (the plain packaged copy on iOS).
QString localPlayFile(const QString& playPath)
{
    if (playPath.startsWith(QLatin1String("file:")))
        return QUrl(playPath).toLocalFile();
    if (QDir::isRelativePath(playPath) && !Runtime::directories().applicationDir.isEmpty())
        return QDir(Runtime::directories().applicationDir).filePath(playPath);
    return playPath;
}

void deleteScratchSound()
{
    GeneralFactory::getGeneralInstance()->deleteSoundItem();
}

} // namespace

PlayAudio::PlayAudio(QObject* parent) : EventDispatcher(parent) {}

QString PlayAudio::soundAssetPath(const QString& name, bool iosVariant)
{
    const QString target = Settings::targetISO();
    const QString speed = Settings::slowAudio() ? QStringLiteral("pro/qvasl/") : QStringLiteral("pro/qvanm/");
    if (iosVariant)
        return QStringLiteral("assets/") + target + QStringLiteral("/mp3") + Settings::lessonVersion() + speed + name;
    if (Settings::isAirApplication)
        return QStringLiteral("assets/") + target + QLatin1Char('/') + Settings::lessonVersion() + speed + name;
    return QStringLiteral("assets/") + target
        + (Settings::slowAudio() ? QStringLiteral("/mp3/slow/") : QStringLiteral("/mp3/")) + name;
}

void PlayAudio::PlayAudioX(int index, const QString&)
{
    quvera::contain([&] {
        const auto items = ContentLoader::itemListA();
        const ContentItem* item = items ? items->at(index) : nullptr;
        // A row outside the list (a cluster short of items) has no sound.
        if (!item)
            return;
        PlayAudioNow(item->audio_url);
    });
}

void PlayAudio::PlayAudioExample(const QString& file)
{
    quvera::contain([&] {
        const QString stem = file.left(qMax(0, int(file.size()) - 3));
        if (Settings::isIOS() || Settings::isBB())
            PlayAudioNowIOS(stem + QStringLiteral("mp3"));
        else
            PlayAudioNow(stem + QStringLiteral("qva"));
    });
}

void PlayAudio::PlayAudioNow(const QString& name)
{
    quvera::contain([&] { play(name, false); });
}

void PlayAudio::PlayAudioNowIOS(const QString& name)
{
    quvera::contain([&] { play(name, true); });
}

void PlayAudio::play(const QString& name, bool iosVariant)
{
    if (Settings::makeScreenshot || !Settings::playAudio)
        return;
    ISound* sound = Runtime::sound();
    sound->stopAll();
    // The speed is read now: a later switch leaves a playing sound as it is.
    const QString path = soundAssetPath(name, iosVariant);
    try {
        GeneralFactory::getGeneralInstance()->decrSoundAsset(path);
        const QString playFile = localPlayFile(GeneralFactory::getGeneralInstance()->getAudioPath(name));
        QPointer<PlayAudio> self(this);
        sound->play(playFile, [self] {
            if (self)
                self->audio_complete();
            else
                deleteScratchSound();
        });
    } catch (...) {
        // A missing or unreadable sound is silence, not an error.
    }
}

void PlayAudio::audio_complete()
{
    quvera::contain([&] {
        // Listeners run while the scratch file still exists.
        dispatchEvent(QStringLiteral("soundComplete"));
        deleteScratchSound();
    });
}
