#pragma once

#include "IGeneral.h"

#include <QByteArray>
#include <QList>
#include <memory>

class ZipArchive;

// Platform services of the mobile runtime, on iOS and Android.
class AirGeneralImplementation : public IGeneral
{
public:
    AirGeneralImplementation();
    ~AirGeneralImplementation() override;

    void exitAirApplication() override;
    QString getApplicationParameters() override;
    // The target language's code in an app id ("com.quvera.tha_d01_demo" gives
    // "tha"); short identifiers give fewer characters or none.
    static QString targetCodeOf(const QString& appId) { return appId.mid(11, 3); }
    QString getApplicationParametersLessonsType() override;
    void loadSixPack() override;
    void loadSixPackSlideShow() override {}
    void decrSoundAsset(const QString& soundPath) override;
    QString getAudioPath(const QString& soundFileName) override;
    void deleteSoundItem() override;
    void sendTracker(const QString&) override {}
    void addTitle(QObject*, const QString&) override {}
    void addActionbar(QObject*, bool, bool, bool, bool, bool, bool) override {}
    void addButton(QObject*, const QString&) override {}
    void addTrainingButton(QObject*, const QString&) override {}
    void decFile(const QString& fileInput, const QString& fileOutput) override;
    void unzip_file(const QString& filename) override;
    void deleteZipFile(const QString& fileName) override;
    // Deciphered and unpacked in memory: no scratch file is written.
    QByteArray readContentXml(const QString& fileInput, const QString& baseName) override;

    // Opens the scratch file of that name as a ZIP archive (QuveraError when it is none).
    std::unique_ptr<ZipArchive> unzip_init(const QString& scratchName);

    // Enciphered file of a path: its last four characters give way to ".qva".
    static QString encipheredName(const QString& path);
    static QString soundScratchName() { return QStringLiteral("123.mp3"); }

    // The iOS picture chain's progress: the row it loads next and the
    // pictures loaded so far. Shared with the chain's pending loads, which
    // keep it alive after this object is gone.
    struct PictureChain {
        int runningItem = 0;
        QList<QByteArray> pics;
    };
    std::shared_ptr<const PictureChain> pictureChain() const { return m_chain; }

private:
    // Reads and deciphers the enciphered file for path; on a failed read,
    // the fallback instead (none when empty).
    // readFrom: the file that was read, the fallback when path is missing.
    static QByteArray readEnciphered(const QString& path, const QString& fallback, QString* readFrom = nullptr);
    static QByteArray decrAsset(const QString& fileName);
    static void loadNextPicture(std::shared_ptr<PictureChain> chain);

    std::shared_ptr<PictureChain> m_chain;
};
