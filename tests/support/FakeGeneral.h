/*
 * Lets engine tests check which platform calls were made and in what order. Install overrides the
 * factory, and each FakeGeneral it then makes writes to the one FakeGeneralLog that Install owns,
 * so the log outlives the single objects. With decipherSounds set, a sound off iOS goes through
 * decrSoundAsset, getAudioPath and deleteSoundItem in that order, joined by one scratch file.
 */
#pragma once

#include "GeneralFactory.h"
#include "IGeneral.h"
#include "platform/QuveraError.h"
#include "Settings.h"
#include "platform/AssetCipher.h"
#include "platform/Runtime.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QUrl>
#include <memory>

// Platform services for engine tests: every call is logged as "name:argument".
// With decipherSounds the sound calls work on real files: the enciphered
// sound is read from the application folder and deciphered into the scratch
// file "123.mp3" of private storage, which deleteSoundItem removes (off iOS).
struct FakeGeneralLog {
    QStringList calls;
    bool decipherSounds = false;

    QStringList callsOf(const QString& name) const
    {
        QStringList out;
        // The colon keeps "loadSixPack" from also matching "loadSixPackSlideShow:". A call without
        // an argument yields an empty string, so the size of the result is still the number of
        // calls.
        for (const QString& c : calls)
            if (c.startsWith(name + QLatin1Char(':')))
                out << c.mid(name.size() + 1);
        return out;
    }
    static QString scratchSound() { return QDir(Runtime::directories().storageDir).filePath(QStringLiteral("123.mp3")); }
};

class FakeGeneral : public IGeneral
{
public:
    explicit FakeGeneral(FakeGeneralLog* log) : m_log(log) {}

    // Puts FakeGeneral behind the factory for the life of the object.
    struct Install {
        FakeGeneralLog log;
        Install()
        {
            // The lambda holds this object's address, so an Install must stay where it was built
            // until its destructor clears the override.
            GeneralFactory::setFactoryOverride([this] { return std::make_unique<FakeGeneral>(&log); });
        }
        ~Install() { GeneralFactory::setFactoryOverride({}); }
    };

    void exitAirApplication() override { note(QStringLiteral("exitAirApplication")); }
    // Answers from Settings and leaves no entry in the log.
    QString getApplicationParameters() override { return Settings::targetISO(); }
    QString getApplicationParametersLessonsType() override { return Settings::lessonVersion(); }
    void loadSixPack() override { note(QStringLiteral("loadSixPack")); }
    void loadSixPackSlideShow() override { note(QStringLiteral("loadSixPackSlideShow")); }
    void decrSoundAsset(const QString& soundPath) override
    {
        note(QStringLiteral("decrSoundAsset"), soundPath);
        if (!m_log->decipherSounds)
            return;
        // Swaps a four-character ending such as ".mp3" for ".qva", so soundPath needs at least
        // four characters.
        const QString packaged = QDir(Runtime::directories().applicationDir).filePath(soundPath.chopped(4) + ".qva");
        // The asset is read before the scratch file is opened, so a missing asset leaves an
        // earlier scratch file as it was.
        QFile in(packaged);
        if (!in.open(QIODevice::ReadOnly))
            throw QuveraError(QStringLiteral("no sound asset"));
        const QByteArray plain =
            AssetCipher::apply(AssetCipher::keyFromText(AssetCipher::buildKeyText()), in.readAll());
        QFile out(FakeGeneralLog::scratchSound());
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(plain) != plain.size())
            throw QuveraError(QStringLiteral("scratch file not written"));
    }
    QString getAudioPath(const QString& soundFileName) override
    {
        note(QStringLiteral("getAudioPath"), soundFileName);
        if (Settings::isIOS())
            return QStringLiteral("assets/") + Settings::targetISO()
                + (Settings::slowAudio() ? QStringLiteral("/mp3/slow/") : QStringLiteral("/mp3/")) + soundFileName;
        // The URL is the scratch file's whatever name was asked for, so it leads to the sound
        // decrSoundAsset wrote last.
        return QUrl::fromLocalFile(FakeGeneralLog::scratchSound()).toString();
    }
    void deleteSoundItem() override
    {
        note(QStringLiteral("deleteSoundItem"));
        if (!m_log->decipherSounds || Settings::isIOS())
            return;
        // A second delete with no decrSoundAsset in between finds no file and throws, which brings
        // unpaired calls to light.
        if (!QFile::remove(FakeGeneralLog::scratchSound()))
            throw QuveraError(QStringLiteral("no scratch sound"));
    }
    void sendTracker(const QString& page) override { note(QStringLiteral("sendTracker"), page); }
    void addTitle(QObject*, const QString&) override {}
    void addActionbar(QObject*, bool, bool, bool, bool, bool, bool) override {}
    void addButton(QObject*, const QString&) override {}
    void addTrainingButton(QObject*, const QString&) override {}
    void decFile(const QString& in, const QString&) override { note(QStringLiteral("decFile"), in); }
    void unzip_file(const QString& f) override { note(QStringLiteral("unzip_file"), f); }
    void deleteZipFile(const QString& f) override { note(QStringLiteral("deleteZipFile"), f); }

private:
    // The colon is written even without an argument, as callsOf searches for it.
    void note(const QString& name, const QString& arg = QString()) { m_log->calls << name + QLatin1Char(':') + arg; }
    FakeGeneralLog* m_log;
};
