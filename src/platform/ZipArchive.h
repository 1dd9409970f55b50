#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

struct zip;

// Reads a ZIP archive: lists its entries in stored order and inflates one.
// Entry names are only reported, never used as paths.
class ZipArchive
{
public:
    struct Entry {
        QString name;
        bool isDirectory = false;
    };

    // No inflated entry is ever larger than this: content files are a few
    // megabytes, and a damaged archive must not exhaust memory.
    static constexpr qint64 maxEntrySize = 64 * 1024 * 1024;

    // Both raise QuveraError when the data is no ZIP archive.
    static std::unique_ptr<ZipArchive> openFile(const QString& path);
    static std::unique_ptr<ZipArchive> openBuffer(QByteArray data);

    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    QList<Entry> entries() const;
    // The inflated bytes of entry index; raises QuveraError for an entry that
    // cannot be inflated (bad data, checksum, unknown method, too large).
    QByteArray read(int index, qint64 limit = maxEntrySize) const;
    // The last readable entry of that whole name, with case and at the root
    // only (a damaged one gives way to an earlier good one). False when none.
    bool readLastNamed(const QString& name, QByteArray* found) const;

private:
    ZipArchive(zip* archive, QByteArray data);
    zip* m_zip;
    QByteArray m_data; // backs an archive opened from memory
};
