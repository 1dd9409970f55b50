#include "settings/SettingsStore.h"

#include "settings/SettingsCodec.h"
#include "platform/Runtime.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLoggingCategory>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <utility>

Q_LOGGING_CATEGORY(lcStore, "quvera.store")

namespace {

QString g_lastQuarantined;

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS entries("
                                "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value BLOB NOT NULL)";

// What the process knows of one store file beyond a single open.
struct StoreState {
    SettingsStore::Entries kept; // written once the store takes them
    bool checked = false;        // the full health check ran on this file
    bool warned = false;         // the failure to write was logged
    bool warnedRead = false;     // the failure to read was logged
};

StoreState& stateOf(const QString& path)
{
    static QHash<QString, StoreState> states;
    return states[path];
}

void merge(SettingsStore::Entries& into, const SettingsStore::Entries& entries)
{
    for (const auto& entry : entries) {
        auto it = std::find_if(into.begin(), into.end(), [&](const auto& e) { return e.first == entry.first; });
        if (it != into.end())
            it->second = entry.second;
        else
            into.append(entry);
    }
}

bool exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool isDamage(int err)
{
    return err == SQLITE_NOTADB || err == SQLITE_CORRUPT;
}

QString columnText(sqlite3_stmt* stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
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

void SettingsStore::quarantine(const char* why)
{
    close();
    const QString aside = m_path + QLatin1String(".damaged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    // std::rename moves folders and dangling links too, which QFile::rename refuses.
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(aside).constData()) == 0) {
        g_lastQuarantined = aside;
        qCWarning(lcStore, "The settings store %s %s; it is kept as %s and a fresh store starts", qPrintable(m_path),
                  why, qPrintable(aside));
    }
    QFile::remove(m_path + QLatin1String("-journal"));
    QFile::remove(m_path + QLatin1String("-wal"));
    QFile::remove(m_path + QLatin1String("-shm"));
    stateOf(m_path).checked = false;
}

// A file that sqlite cannot read as a store of ours is moved aside. The full check
// runs once per process: a page cut short passes a plain query and breaks the key index.
SettingsStore::Open SettingsStore::checkHealth()
{
    StoreState& state = stateOf(m_path);
    // A query that failed: damage moves the file aside, anything else is for now only.
    const auto failedQuery = [this](int err) {
        if (isDamage(err)) {
            quarantine("is damaged");
            return Open::Missing;
        }
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        close();
        return Open::Unavailable;
    };
    sqlite3_stmt* stmt = nullptr;
    if (!state.checked) {
        QString verdict;
        int rc = sqlite3_prepare_v2(m_db, "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
            verdict = columnText(stmt, 0);
        const int err = sqlite3_errcode(m_db);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW)
            return failedQuery(err);
        if (verdict != QLatin1String("ok")) {
            quarantine("fails its integrity check");
            return Open::Missing;
        }
    }

    // The shape: the one table with exactly our columns, or an empty database.
    struct Column {
        const char* name;
        const char* type;
        int pk;
    };
    static constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"type", "TEXT", 0}, {"value", "BLOB", 0}};
    int rc = sqlite3_prepare_v2(m_db, "PRAGMA table_info(entries)", -1, &stmt, nullptr);
    const bool prepared = rc == SQLITE_OK;
    int columns = 0;
    bool shaped = true;
    while (prepared && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const bool fits = columns < 3 && columnText(stmt, 1) == QLatin1String(kColumns[columns].name)
            && columnText(stmt, 2).compare(QLatin1String(kColumns[columns].type), Qt::CaseInsensitive) == 0
            && sqlite3_column_int(stmt, 3) == 1 && sqlite3_column_int(stmt, 5) == kColumns[columns].pk;
        shaped = shaped && fits;
        ++columns;
    }
    int err = sqlite3_errcode(m_db);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return failedQuery(err);
    if (columns == 0) {
        rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr);
        const bool counted = rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW;
        const int objects = counted ? sqlite3_column_int(stmt, 0) : -1;
        err = sqlite3_errcode(m_db);
        sqlite3_finalize(stmt);
        if (!counted)
            return failedQuery(err);
        shaped = objects == 0; // a new, empty file: no table yet
        m_empty = shaped;
    } else {
        shaped = shaped && columns == 3;
        m_empty = false;
    }
    if (!shaped) {
        quarantine("is a database of another kind");
        return Open::Missing;
    }
    state.checked = true;
    return Open::Ready;
}

// Anything at the path that is not a regular file (a folder, a dangling link, a pipe)
// would make every open fail for good: it is moved aside like a damaged file.
bool SettingsStore::pathIsUsable()
{
    const auto free = [this] {
        const QFileInfo fi(m_path);
        return fi.isFile() || (!fi.exists() && !fi.isSymLink());
    };
    if (free())
        return true;
    quarantine("is not a file");
    return free();
}

SettingsStore::Open SettingsStore::openForRead()
{
    if (m_db)
        return Open::Ready;
    if (!pathIsUsable()) {
        m_error = QStringLiteral("cannot move it aside");
        return Open::Unavailable;
    }
    if (!QFileInfo::exists(m_path))
        return Open::Missing;
    // Read-write when we may, so that a transaction cut short by a crash is rolled back.
    if (sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        close();
        if (sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            close();
            return Open::Unavailable;
        }
    }
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    return checkHealth();
}

bool SettingsStore::openForWrite()
{
    close();
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        m_error = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    if (!pathIsUsable()) {
        m_error = QStringLiteral("cannot move it aside");
        return false;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr)
            != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            close();
            return false;
        }
        sqlite3_busy_timeout(m_db, busyTimeoutMs);
        const Open health = checkHealth();
        if (health == Open::Missing)
            continue; // moved aside: start again on a fresh file
        if (health == Open::Unavailable)
            return false;
        exec(m_db, "PRAGMA synchronous=FULL");
        if (exec(m_db, kSchema))
            return true;
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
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
    for (const auto& [k, value] : std::as_const(stateOf(m_path).kept))
        if (k == key)
            return value;
    if (openForRead() != Open::Ready || m_empty)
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
            result = decode(QString::fromUtf8(type), QByteArray(static_cast<const char*>(data), size));
    }
    sqlite3_finalize(stmt);
    return result;
}

std::optional<QHash<QString, QVariant>> SettingsStore::readAll(bool withKept)
{
    QHash<QString, QVariant> all;
    Open open = openForRead();
    if (open == Open::Ready && !m_empty) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM entries", -1, &stmt, nullptr);
        const bool prepared = rc == SQLITE_OK;
        while (prepared && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            if (!type || sqlite3_column_type(stmt, 2) != SQLITE_BLOB)
                continue;
            const QByteArray blob(static_cast<const char*>(sqlite3_column_blob(stmt, 2)), sqlite3_column_bytes(stmt, 2));
            if (const auto value = decode(QString::fromUtf8(type), blob))
                all.insert(columnText(stmt, 0), *value);
        }
        if (rc != SQLITE_DONE) {
            open = Open::Unavailable; // held by another process since the check
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        }
        sqlite3_finalize(stmt);
    }
    if (open == Open::Unavailable) {
        if (!std::exchange(stateOf(m_path).warnedRead, true))
            qCWarning(lcStore, "The settings store %s cannot be read now (%s); the run goes on with what it holds",
                      qPrintable(m_path), qPrintable(m_error));
        return std::nullopt;
    }
    if (withKept)
        for (const auto& [key, value] : std::as_const(stateOf(m_path).kept))
            all.insert(key, value);
    return all;
}

void SettingsStore::keep(const Entries& entries)
{
    merge(stateOf(m_path).kept, entries);
}

bool SettingsStore::hasKept() const
{
    return !stateOf(m_path).kept.isEmpty();
}

void SettingsStore::failed(const QString& why)
{
    StoreState& state = stateOf(m_path);
    if (state.warned)
        return;
    state.warned = true;
    qCWarning(lcStore, "The settings store %s cannot be written now (%s); changes are kept for this run and "
                       "written once it can be",
              qPrintable(m_path), qPrintable(why.isEmpty() ? QStringLiteral("unknown reason") : why));
}

bool SettingsStore::writeKept()
{
    StoreState& state = stateOf(m_path);
    if (!openForWrite()) {
        failed(m_error);
        return false;
    }
    if (!exec(m_db, "BEGIN IMMEDIATE")) {
        failed(QString::fromUtf8(sqlite3_errmsg(m_db)));
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)", -1,
                                 &stmt, nullptr)
        == SQLITE_OK;
    for (const auto& [key, value] : std::as_const(state.kept)) {
        if (!ok)
            break;
        QString tag;
        const QByteArray blob = encode(value, &tag);
        const QByteArray k = key.toUtf8();
        const QByteArray t = tag.toUtf8();
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(stmt, 3, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
    if (ok && exec(m_db, "COMMIT")) {
        state.kept.clear();
        state.warned = false;
        return true;
    }
    const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
    exec(m_db, "ROLLBACK");
    failed(why);
    return false;
}

bool SettingsStore::write(const Entries& entries)
{
    keep(entries);
    return writeKept();
}

bool SettingsStore::flush()
{
    if (!hasKept())
        return openForWrite();
    return writeKept();
}
