/*
 * Derives the course's language and version from the application id, and loads its enciphered
 * content, pictures and sounds. The version read from the id is kept in Settings and becomes part
 * of the picture paths, so it must be set before pictures are loaded. Enciphered files pass
 * through one reader that maps the name, tries a fallback and deciphers; the callers keep the
 * result in memory or write it to storage. On iOS, sounds and the six pictures are instead plain
 * files of the application, and the pictures load one after another through the scheduler.
 */
#include "AirGeneralImplementation.h"

#include "platform/QuveraError.h"
#include "Settings.h"
#include "models/ContentLoader.h"
#include "platform/AppFiles.h"
#include "platform/AssetCipher.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/Scheduler.h"
#include "platform/ZipArchive.h"

// The chain exists from the start, so pictureChain() is not null before the first loadSixPack().
AirGeneralImplementation::AirGeneralImplementation() : m_chain(std::make_shared<PictureChain>()) {}
AirGeneralImplementation::~AirGeneralImplementation() = default;

void AirGeneralImplementation::exitAirApplication()
{
    Runtime::platform()->exitApplication(0);
}

// More than a getter: it also marks the run as mobile and stores the code that getAudioPath() puts
// into its iOS paths.
QString AirGeneralImplementation::getApplicationParameters()
{
    // Nothing checks short identifiers.
    const QString code = targetCodeOf(Runtime::platform()->applicationId());
    Settings::isMobileVersion = true;
    Settings::setTargetISO(code);
    return code;
}

QString AirGeneralImplementation::getApplicationParametersLessonsType()
{
    // In "com.quvera.tha_d01_demo" the three characters from index 15 are "d01". An id too short
    // for that gives an empty version.
    const QString version = Runtime::platform()->applicationId().mid(15, 3);
    Settings::setLessonVersion(version);
    return version;
}

// The lower bound matters because left() with a negative count returns the whole string: "abc"
// becomes ".qva", not "abc.qva".
QString AirGeneralImplementation::encipheredName(const QString& path)
{
    // Four characters go, whatever they are: "a.jpeg" becomes "a..qva".
    return path.left(qMax<qsizetype>(0, path.size() - 4)) + QLatin1String(".qva");
}

// Only path goes through encipheredName(); fallback is used as it stands and must already name an
// enciphered file. If the fallback cannot be read either, its own error reaches the caller and
// readFrom stays unset.
QByteArray AirGeneralImplementation::readEnciphered(const QString& path, const QString& fallback, QString* readFrom)
{
    QByteArray data;
    QString from = encipheredName(path);
    try {
        data = AppFiles::readAppFile(from);
    } catch (const QuveraError&) {
        if (fallback.isEmpty())
            throw;
        // The assignment inside the call makes from name the fallback, so readFrom reports the
        // file whose bytes are returned.
        data = AppFiles::readAppFile(from = fallback);
    }
    if (readFrom)
        *readFrom = from;
    // A fresh key stream for every file.
    AssetCipher::applyInPlace(AssetCipher::keyFromText(AssetCipher::buildKeyText()), data);
    return data;
}

QByteArray AirGeneralImplementation::decrAsset(const QString& fileName)
{
    return readEnciphered(fileName, QStringLiteral("assets/pics/") + Settings::lessonVersion()
                                        + QStringLiteral("pro/missing.qva"));
}

namespace {

const QString contentFallback = QStringLiteral("assets/content/missingmp3.qva");


} // namespace

// The read comes first and may throw, so the output file is not touched when neither input nor
// fallback can be read.
void AirGeneralImplementation::decFile(const QString& fileInput, const QString& fileOutput)
{
    const QByteArray plain = readEnciphered(fileInput, contentFallback);
    AppFiles::writeStorageFile(fileOutput, plain);
}

// Reads, opens and unpacks in three steps, and each failure is thrown again as a QuveraError that
// names the file concerned.
QByteArray AirGeneralImplementation::readContentXml(const QString& fileInput, const QString& baseName)
{
    // A fault names the file that was read, which is never fileInput itself.
    const QString wanted = encipheredName(fileInput);
    QString readFrom;
    QByteArray data;
    try {
        data = readEnciphered(fileInput, contentFallback, &readFrom);
    } catch (const QuveraError& e) {
        throw QuveraError(wanted + QStringLiteral(" cannot be read, nor its fallback (") + QString::fromUtf8(e.what())
                          + QLatin1Char(')'));
    }
    std::unique_ptr<ZipArchive> archive;
    try {
        archive = ZipArchive::openBuffer(data);
    } catch (const QuveraError& e) {
        throw QuveraError(readFrom + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
    const QString entry = baseName + QLatin1String(".xml");
    QByteArray xml;
    if (!archive->readLastNamed(entry, &xml)) {
        // A differing name means the fallback was read. It can be a sound archive and still lack
        // this entry, so the message must blame the missing file and not the fallback.
        if (readFrom != wanted)
            throw QuveraError(wanted + QStringLiteral(" is missing (") + readFrom + QStringLiteral(", read in its place, holds no ")
                              + entry + QLatin1Char(')'));
        throw QuveraError(readFrom + QStringLiteral(": the archive holds no readable entry ") + entry);
    }
    return xml;
}

// Every sound goes to the same scratch file, replacing the one before. Call this before playing
// the path from getAudioPath().
void AirGeneralImplementation::decrSoundAsset(const QString& soundPath)
{
    // No fallback: a missing sound leaves the scratch file as it was.
    const QByteArray plain = readEnciphered(soundPath, QString());
    AppFiles::writeStorageFile(soundScratchName(), plain);
}

std::unique_ptr<ZipArchive> AirGeneralImplementation::unzip_init(const QString& scratchName)
{
    return ZipArchive::openFile(AppFiles::storagePath(scratchName));
}

// For "x" it opens x.zip in storage and writes x.xml beside it. When the archive lacks that entry
// nothing is written and no error is raised.
void AirGeneralImplementation::unzip_file(const QString& filename)
{
    const auto archive = unzip_init(filename + QLatin1String(".zip"));
    const QString wanted = filename + QLatin1String(".xml");
    QByteArray found;
    if (archive->readLastNamed(wanted, &found))
        AppFiles::writeStorageFile(wanted, found);
}

void AirGeneralImplementation::deleteZipFile(const QString& fileName)
{
    AppFiles::deleteStorageFile(fileName);
}

// On iOS with language "tha" and slow audio, "a.mp3" gives "assets/tha/mp3/slow/a.mp3" under the
// application folder. Elsewhere soundFileName is ignored, and the path is that of the last sound
// deciphered.
QString AirGeneralImplementation::getAudioPath(const QString& soundFileName)
{
    // A local file path, as ISound::play takes it.
    if (Settings::isIOS()) {
        const QString folder = Settings::slowAudio() ? QStringLiteral("/mp3/slow/") : QStringLiteral("/mp3/");
        return AppFiles::appPath(QStringLiteral("assets/") + Settings::targetISO() + folder + soundFileName);
    }
    return AppFiles::storagePath(soundScratchName());
}

void AirGeneralImplementation::deleteSoundItem()
{
    // On iOS the sound plays from the application's own files, so there is no scratch copy to
    // remove.
    if (Settings::isIOS())
        return;
    AppFiles::deleteStorageFile(soundScratchName());
}

// iOS loads the first six rows as plain files in the background; the other branch deciphers a
// picture for every row before it returns. Without an item list the current pictures stay.
void AirGeneralImplementation::loadSixPack()
{
    const ItemCollectionPtr items = ContentLoader::itemListA();
    if (!items)
        return;
    if (Settings::isIOS()) {
        // Each call is a chain of its own; the last to complete decides.
        m_chain = std::make_shared<PictureChain>();
        loadNextPicture(m_chain);
        return;
    }
    const QString folder = QStringLiteral("assets/pics/") + Settings::lessonVersion() + QStringLiteral("pro/");
    auto pictures = std::make_shared<QVariantList>();
    pictures->reserve(items->length());
    // One picture is appended per row, the fallback included, so list positions keep matching the
    // items.
    for (int i = 0; i < items->length(); ++i)
        pictures->append(decrAsset(folder + items->at(i)->image_url));
    Settings::setPicItem(pictures);
}

// Loads one picture and then schedules itself for the next. It is static and takes the chain by
// value, so a pending load needs no live AirGeneralImplementation.
void AirGeneralImplementation::loadNextPicture(std::shared_ptr<PictureChain> chain)
{
    // The row is taken as the list is filtered now; the bytes arrive with the
    // load's completion. Fewer than six rows end the chain without a change.
    const ItemCollectionPtr items = ContentLoader::itemListA();
    const ContentItem* row = items ? items->at(chain->runningItem) : nullptr;
    if (!row)
        return;
    const QString path = QStringLiteral("assets/pics/") + row->image_url;
    Runtime::scheduler()->start(0, false, [chain, path] {
        QByteArray bytes;
        try {
            bytes = AppFiles::readAppFile(path);
        } catch (const QuveraError&) {
            return; // a picture that cannot be loaded ends the chain
        }
        chain->pics.append(bytes);
        ++chain->runningItem;
        // The count has already moved past the stored picture: rows 0 to 5 are loaded, and at 6
        // the chain publishes. Settings therefore gets all six at once or none.
        if (chain->runningItem < 6) {
            loadNextPicture(chain);
            return;
        }
        auto pictures = std::make_shared<QVariantList>();
        for (const QByteArray& p : chain->pics)
            pictures->append(p);
        Settings::setPicItem(pictures);
    });
}
