#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

struct sqlite3;

// The persisted key-value store "quveraSettings": one row per key, each value
// with its type (Boolean, real with NaN, int, text, list of numbers and
// date-times). A file that is not a readable store, or a path that is not a
// regular file at all, is moved aside and a fresh one is started, so the
// application always starts.
class SettingsStore
{
public:
    static constexpr const char* storeName = "quveraSettings";
    // The store's file in the application's data directory.
    static QString defaultPath();

    explicit SettingsStore(const QString& path = defaultPath());
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The entry's value, or nothing when it was never written or cannot be decoded.
    std::optional<QVariant> read(const QString& key);
    // Writes the entries in one transaction; false when nothing was written.
    bool write(const QList<QPair<QString, QVariant>>& entries);
    // Nothing to write: every write is committed when it returns.
    bool flush();

    // Where the last damaged file was moved, if any (for tests and support).
    static QString lastQuarantinedPath();

    // The type-keeping encoding, exposed for tests.
    static QByteArray encode(const QVariant& value, QString* typeTag);
    static std::optional<QVariant> decode(const QString& typeTag, const QByteArray& blob);

private:
    bool openForWrite();
    bool openForRead();
    bool ensureHealthy();
    bool pathIsUsable();
    void close();
    void quarantine();

    QString m_path;
    sqlite3* m_db = nullptr;
};
