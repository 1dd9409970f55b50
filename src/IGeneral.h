#pragma once

#include <QObject>
#include <QString>
#include <memory>

// Platform services: identifier facts, deciphering and unpacking of the
// packaged assets, sound scratch files, exit, and hooks for a platform's own
// bars. Implementations keep no state between calls.
class IGeneral
{
public:
    virtual ~IGeneral() = default;

    virtual void exitAirApplication() = 0;
    // Target code from the application identifier (also sets Settings.targetISO, isMobileVersion).
    virtual QString getApplicationParameters() = 0;
    // Lesson version from the application identifier (also sets Settings.lessonVersion).
    virtual QString getApplicationParametersLessonsType() = 0;
    // Replaces Settings.picItem with the pictures of the current cluster.
    virtual void loadSixPack() = 0;
    virtual void loadSixPackSlideShow() = 0;
    // Deciphers the sound at the path into the sound scratch file.
    virtual void decrSoundAsset(const QString& soundPath) = 0;
    // Where the sound just prepared plays from, as a local file path for
    // ISound::play: on iOS the plain copy in the application directory, else
    // the sound scratch file (the name is then not used).
    virtual QString getAudioPath(const QString& soundFileName) = 0;
    // Deletes the sound scratch file (raises when it is not there); nothing on iOS.
    virtual void deleteSoundItem() = 0;
    virtual void sendTracker(const QString& page) = 0;
    virtual void addTitle(QObject* view, const QString& title) = 0;
    virtual void addActionbar(QObject* view, bool a = true, bool b = true, bool c = false, bool d = false,
                              bool e = false, bool f = false) = 0;
    virtual void addButton(QObject* button, const QString& label) = 0;
    virtual void addTrainingButton(QObject* button, const QString& label) = 0;
    // Deciphers a packaged content file into a scratch file of private
    // storage; a missing file gives the content fallback's bytes.
    virtual void decFile(const QString& fileInput, const QString& fileOutput) = 0;
    // Extracts filename + ".xml" of the scratch archive filename + ".zip";
    // writes nothing when the archive has no such entry.
    virtual void unzip_file(const QString& filename) = 0;
    // Deletes the scratch file of exactly that name (raises when it is not there).
    virtual void deleteZipFile(const QString& fileName) = 0;

    // The XML of packaged content file fileInput, as decFile and unzip_file extract it under
    // baseName (".zip", ".xml"); raises when there is none. Here through those scratch files,
    // deleted again; an implementation may keep it all in memory.
    virtual QByteArray readContentXml(const QString& fileInput, const QString& baseName);
};
