/*
 * Resolves names to paths under the application or the storage directory, and reads, writes and
 * deletes whole files there. Each operation goes through appPath or storagePath first, so a
 * refused name never gets as far as the disk. The directories are asked of Runtime on each call
 * and not kept here.
 */
#include "platform/AppFiles.h"

#include "platform/QuveraError.h"
#include "platform/Runtime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace AppFiles {

namespace {

QByteArray readWhole(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw QuveraError(QStringLiteral("cannot read ") + path + QStringLiteral(": ") + f.errorString());
    if (QFileInfo(f).isDir())
        throw QuveraError(QStringLiteral("not a file: ") + path);
    QByteArray data = f.readAll();
    // readAll returns whatever it got before an error, so only the error state tells a short read
    // from a whole file.
    if (f.error() != QFileDevice::NoError)
        throw QuveraError(QStringLiteral("read failed: ") + path);
    return data;
}

} // namespace

QString appPath(const QString& relativePath)
{
    // Cleaning folds inner steps before the test: "a/../b" becomes "b" and passes, "a/../../b"
    // becomes "../b" and is refused.
    const QString clean = QDir::cleanPath(relativePath);
    if (QDir::isAbsolutePath(relativePath) || clean == QLatin1String("..")
        || clean.startsWith(QLatin1String("../")))
        throw QuveraError(QStringLiteral("outside the application directory: ") + relativePath);
    return QDir(Runtime::directories().applicationDir).filePath(relativePath);
}

QString storagePath(const QString& scratchName)
{
    // Both slashes are refused on every system, because a backslash separates folders on Windows.
    if (scratchName.isEmpty() || scratchName == QLatin1String(".") || scratchName == QLatin1String("..")
        || scratchName.contains(QLatin1Char('/')) || scratchName.contains(QLatin1Char('\\')))
        throw QuveraError(QStringLiteral("not a scratch file name: ") + scratchName);
    return QDir(Runtime::directories().storageDir).filePath(scratchName);
}

QByteArray readAppFile(const QString& relativePath)
{
    return readWhole(appPath(relativePath));
}

QByteArray readStorageFile(const QString& scratchName)
{
    return readWhole(storagePath(scratchName));
}

void writeStorageFile(const QString& scratchName, const QByteArray& data)
{
    const QString path = storagePath(scratchName);
    // A fresh file, never one truncated in place: ext4 forces a file truncated and
    // written again to disk at its close, and a sound's start would wait for that.
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw QuveraError(QStringLiteral("cannot write ") + path);
    // QFile buffers its writes, so a full disk may show only at the flush. The partial file is
    // removed, lest a later read take it for a whole one.
    if (f.write(data) != data.size() || !f.flush()) {
        f.close();
        f.remove();
        throw QuveraError(QStringLiteral("write failed: ") + path);
    }
}

void deleteStorageFile(const QString& scratchName)
{
    const QString path = storagePath(scratchName);
    // Asked first so that a missing file and a failed deletion raise different messages.
    if (!QFileInfo::exists(path))
        throw QuveraError(QStringLiteral("no such file: ") + path);
    if (!QFile::remove(path))
        throw QuveraError(QStringLiteral("cannot delete ") + path);
}

bool removeStorageFile(const QString& scratchName) noexcept
{
    // storagePath raises for a bad name, which must not leave a noexcept function; such a name
    // gives false too.
    try {
        const QString path = storagePath(scratchName);
        return QFile::remove(path);
    } catch (...) {
        return false;
    }
}

} // namespace AppFiles
