#pragma once

#include <QByteArray>
#include <QString>

// The two places the asset layer touches: the read-only application directory
// and the private storage directory, whose scratch files are plain names at
// its root. Failures raise QuveraError.
namespace AppFiles {

// Absolute path of a file of the application directory. A path that is
// absolute or climbs out of the directory is refused (QuveraError).
QString appPath(const QString& relativePath);
// Absolute path of a scratch file. Only plain names are taken: no folder
// parts, so no name from a content file can reach outside private storage.
QString storagePath(const QString& scratchName);

QByteArray readAppFile(const QString& relativePath);
QByteArray readStorageFile(const QString& scratchName);
// Writes the whole file: creates it, or replaces all of an existing one.
void writeStorageFile(const QString& scratchName, const QByteArray& data);
// Raises when the file does not exist or cannot be deleted.
void deleteStorageFile(const QString& scratchName);
// Deletes when present; false when nothing was deleted.
bool removeStorageFile(const QString& scratchName) noexcept;

} // namespace AppFiles
