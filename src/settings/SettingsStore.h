#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

struct sqlite3;

// The persisted key-value store "quveraSettings": one row per key, each value
// with its type (Boolean, real with NaN, int, text, list of numbers and
// date-times). A file that is not a readable store of this shape, or a path that
// is not a regular file at all, is moved aside and a fresh one is started, so the
// application always starts. Nothing here waits on another process for longer
// than busyTimeoutMs: a write that cannot be made now is kept in memory and made
// by a later write or flush.
class SettingsStore
{
public:
    static constexpr const char* storeName = "quveraSettings";
    // Two frames: the interface thread never waits longer on a store held by another process.
    static constexpr int busyTimeoutMs = 30;
    using Entries = QList<QPair<QString, QVariant>>;
    using Values = QHash<QString, QVariant>;
    // A change made from what the store holds at the moment it is written, so that
    // another process's writes in between are kept: apply gets the stored entries named
    // by keys (an absent one is missing) and leaves what is to be stored under those
    // names; written then hears what the store holds under them.
    struct Change {
        QStringList keys;
        std::function<void(Values&)> apply;
        std::function<void(const Values&)> written;
    };

    // The store's file in the application's data directory.
    static QString defaultPath();

    explicit SettingsStore(const QString& path = defaultPath());
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The entry's value (one kept in memory first), or nothing when it was never
    // written, cannot be decoded or the store cannot be read now.
    std::optional<QVariant> read(const QString& key);
    // Every entry that decodes, in one query, with the entries kept in memory over
    // them unless withKept is false; nothing when the store cannot be read now (held
    // by another process, unreadable). A missing store reads as empty.
    std::optional<Values> readAll(bool withKept = true);
    // What the last readAll of this process found, with what it wrote since over it and,
    // unless withKept is false, what is kept; nothing before the first readAll.
    std::optional<Values> lastRead(bool withKept = true) const;
    // Writes the entries, with any kept from earlier, in one transaction. False when
    // nothing was written: the entries are then kept in memory for a later write.
    // A list is kept by its values, never as the object the caller goes on changing.
    bool write(const Entries& entries);
    // Reads what the change names and writes what it makes of it, with anything kept
    // from earlier, in one transaction. False when nothing was written: the change is
    // then kept and made on what the store holds at a later write.
    bool update(const Change& change);
    // Keeps the entries in memory without writing them yet.
    void keep(const Entries& entries);
    // Writes what is kept in memory; true when nothing is left to write.
    bool flush();
    bool hasKept() const;

    // Where the last damaged file was moved, if any (for tests and support).
    static QString lastQuarantinedPath();

    // The type-keeping encoding, exposed for tests.
    static QByteArray encode(const QVariant& value, QString* typeTag);
    static std::optional<QVariant> decode(const QString& typeTag, const QByteArray& blob);

private:
    enum class Open { Ready, Missing, Unavailable };
    bool openForWrite();
    Open openForRead();
    // Ready: a store of ours; Missing: moved aside as damaged; Unavailable: not now.
    Open checkHealth();
    bool pathIsUsable();
    bool writeKept();
    void close();
    void quarantine(const char* why);
    void failed(const QString& why);

    QString m_path;
    sqlite3* m_db = nullptr;
    bool m_empty = false; // a database without the table yet
    QString m_error;
};
