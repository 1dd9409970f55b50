/*
 * Keeps settings as typed rows in one sqlite file and moves that file aside when sqlite reports it
 * damaged. A read or write first gets a connection from openForRead() or openForWrite(), which
 * check the path, open the file and probe it with ensureHealthy(). A failed open leaves m_db null,
 * so the next call starts from scratch. Later reads reuse an open connection, while each write
 * closes and reopens the file.
 */
#include "SettingsStore.h"

#include "SettingsCodec.h"
#include "platform/Runtime.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <sqlite3.h>

#include <cstdio>

namespace {

QString g_lastQuarantined;

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS entries("
                                "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value BLOB NOT NULL)";

bool exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

QString SettingsStore::defaultPath()
{
    QString dir = Runtime::directories().dataDir;
    if (dir.isEmpty())
        dir = QDir::currentPath();
    return QDir(dir).filePath(QLatin1String(storeName) + QLatin1String(".sqlite"));
}

QString SettingsStore::lastQuarantinedPath()
{
    return g_lastQuarantined;
}

SettingsStore::SettingsStore(const QString& path) : m_path(path) {}

SettingsStore::~SettingsStore()
{
    close();
}

void SettingsStore::close()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void SettingsStore::quarantine()
{
    // The file must be released before it is renamed. Statements have to be finalized by now,
    // because sqlite3_close_v2 keeps a connection alive while one is open.
    close();
    const QString aside = m_path + QLatin1String(".damaged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    // std::rename moves folders and dangling links too, which QFile::rename refuses.
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(aside).constData()) == 0)
        g_lastQuarantined = aside;
    // A journal left behind would be taken as belonging to the next database at m_path, and sqlite
    // could replay its old pages into the fresh file.
    QFile::remove(m_path + QLatin1String("-journal"));
    QFile::remove(m_path + QLatin1String("-wal"));
    QFile::remove(m_path + QLatin1String("-shm"));
}

// A file that sqlite cannot read as a store of ours is moved aside.
bool SettingsStore::ensureHealthy()
{
    sqlite3_stmt* stmt = nullptr;
    // Preparing reads the schema and one step reaches for the first row, so the check is cheap but
    // finds only damage met on that way. A table without rows gives SQLITE_DONE and is healthy
    // too.
    int rc = sqlite3_prepare_v2(m_db, "SELECT type FROM entries LIMIT 1", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            return true;
    } else {
        sqlite3_finalize(stmt);
        // An empty database (a new file) has no table yet.
        if (sqlite3_errcode(m_db) == SQLITE_ERROR) {
            sqlite3_stmt* probe = nullptr;
            int prc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
            bool readable = prc == SQLITE_OK && sqlite3_step(probe) == SQLITE_ROW;
            const bool empty = readable && sqlite3_column_int(probe, 0) == 0;
            sqlite3_finalize(probe);
            if (empty)
                return true;
        }
    }
    // Finalizing a failed statement reports its error again, so the code from a failed step is
    // still here. A lock held elsewhere gives SQLITE_BUSY, for example, and must not cost the user
    // a good file.
    const int err = sqlite3_errcode(m_db);
    if (err != SQLITE_NOTADB && err != SQLITE_CORRUPT) {
        close();
        return false; // not damaged, only unavailable now
    }
    quarantine();
    return false;
}

// Anything at the path that is not a regular file (a folder, a dangling link, a pipe)
// would make every open fail for good: it is moved aside like a damaged file.
bool SettingsStore::pathIsUsable()
{
    const auto free = [this] {
        // isFile() follows links, so a link to a regular file is accepted. For a dangling link
        // exists() is false, and only isSymLink() tells it from an unused path.
        const QFileInfo fi(m_path);
        return fi.isFile() || (!fi.exists() && !fi.isSymLink());
    };
    if (free())
        return true;
    quarantine();
    return free();
}

bool SettingsStore::openForRead()
{
    if (m_db)
        return true;
    if (!pathIsUsable() || !QFileInfo::exists(m_path))
        return false;
    // Read-write when we may, so that a transaction cut short by a crash is rolled back.
    if (sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 usually hands back a handle even when it fails, and it must be released
        // before the next open overwrites m_db.
        close();
        if (sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            close();
            return false;
        }
    }
    sqlite3_busy_timeout(m_db, 2000);
    return ensureHealthy();
}

bool SettingsStore::openForWrite()
{
    close();
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (!pathIsUsable())
        return false;
    // With a damaged file, pass 0 moves it aside and pass 1 creates an empty one at the same path.
    // A second failure gives up.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr)
            != SQLITE_OK) {
            close();
            return false;
        }
        sqlite3_busy_timeout(m_db, 2000);
        if (!ensureHealthy())
            continue; // moved aside: start again on a fresh file
        exec(m_db, "PRAGMA synchronous=FULL");
        if (exec(m_db, kSchema))
            return true;
        close();
        return false;
    }
    return false;
}

QByteArray SettingsStore::encode(const QVariant& value, QString* typeTag)
{
    return SettingsCodec::encode(value, typeTag);
}

std::optional<QVariant> SettingsStore::decode(const QString& typeTag, const QByteArray& blob)
{
    return SettingsCodec::decode(typeTag, blob);
}

std::optional<QVariant> SettingsStore::read(const QString& key)
{
    if (!openForRead())
        return std::nullopt;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT type, value FROM entries WHERE key = ?1", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    const QByteArray k = key.toUtf8();
    sqlite3_bind_text(stmt, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
    std::optional<QVariant> result;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const void* data = sqlite3_column_blob(stmt, 1);
        const int size = sqlite3_column_bytes(stmt, 1);
        if (type && sqlite3_column_type(stmt, 1) == SQLITE_BLOB)
            result = decode(QString::fromUtf8(type),
                            QByteArray(static_cast<const char*>(data), size));
    }
    sqlite3_finalize(stmt);
    return result;
}

bool SettingsStore::write(const QList<QPair<QString, QVariant>>& entries)
{
    if (!openForWrite())
        return false;
    // IMMEDIATE takes the write lock now, waiting up to the 2000 ms busy timeout, so a competing
    // writer is met before the first insert.
    if (!exec(m_db, "BEGIN IMMEDIATE"))
        return false;
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)", -1,
                                 &stmt, nullptr)
        == SQLITE_OK;
    for (const auto& [key, value] : entries) {
        if (!ok)
            break;
        QString tag;
        const QByteArray blob = encode(value, &tag);
        const QByteArray k = key.toUtf8();
        const QByteArray t = tag.toUtf8();
        // A stepped statement accepts new values only after a reset; on the first pass this does
        // nothing. A key that occurs twice in entries keeps its last value.
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(stmt, 3, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
    if (ok && exec(m_db, "COMMIT"))
        return true;
    // Also reached when COMMIT fails, for instance on a lock; otherwise the transaction would stay
    // open on the connection that later reads use.
    exec(m_db, "ROLLBACK");
    return false;
}

bool SettingsStore::flush()
{
    // Reopens the store, creating the file and table if they are missing, and reports whether that
    // worked.
    return openForWrite();
}
