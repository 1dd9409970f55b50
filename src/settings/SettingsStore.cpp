#include "settings/SettingsStore.h"

#include "settings/SettingsCodec.h"
#include "settings/SharedList.h"
#include "platform/Runtime.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLoggingCategory>
#include <QSet>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

Q_LOGGING_CATEGORY(lcStore, "quvera.store")

namespace {

QString g_lastQuarantined;

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS entries("
                                "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value BLOB NOT NULL)";

// One thing kept for a later write: an entry's value, or a change made on what is
// stored then. Kept in the order they came, so a change sees the values set before it.
struct KeptWrite {
    QString key; // an entry's (no change)
    QVariant value;
    std::shared_ptr<const SettingsStore::Change> change;

    bool touches(const QString& k) const { return change ? change->keys.contains(k) : key == k; }
};

// What the process knows of one store file beyond a single open.
struct StoreState {
    QList<KeptWrite> kept;                     // written once the store takes them
    std::optional<SettingsStore::Values> seen; // the last full read, with later writes over it
    bool checked = false;                      // the full health check ran on this file
    bool warned = false;                       // the failure to write was logged
    bool warnedRead = false;                   // the failure to read was logged
};

StoreState& stateOf(const QString& path)
{
    static QHash<QString, StoreState> states;
    return states[path];
}

// A statistics list is one object that its owner goes on changing: what is kept is its values now.
QVariant byValue(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<SharedList>())
        return value;
    const SharedList list = value.value<SharedList>();
    return list ? QVariant(QVariantList(*list)) : QVariant(QVariantList());
}

// Applies what is kept, in order, to entries; names the entries it set in *touched.
void applyKept(SettingsStore::Values& entries, const QList<KeptWrite>& kept, QSet<QString>* touched = nullptr)
{
    for (const KeptWrite& w : kept) {
        if (w.change) {
            w.change->apply(entries);
            if (touched)
                for (const QString& k : w.change->keys)
                    touched->insert(k);
        } else {
            entries.insert(w.key, w.value);
            if (touched)
                touched->insert(w.key);
        }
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
    const QList<KeptWrite>& kept = stateOf(m_path).kept;
    const auto last = std::find_if(kept.crbegin(), kept.crend(), [&](const KeptWrite& w) { return w.touches(key); });
    if (last != kept.crend()) {
        // A value kept last is the value; a change needs what is stored to be made on.
        if (!last->change)
            return last->value;
        auto all = readAll();
        if (!all)
            all = lastRead();
        if (!all || !all->contains(key))
            return std::nullopt;
        return all->value(key);
    }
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

std::optional<SettingsStore::Values> SettingsStore::readAll(bool withKept)
{
    Values all;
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
    StoreState& state = stateOf(m_path);
    state.seen = all;
    if (withKept)
        applyKept(all, state.kept);
    return all;
}

std::optional<SettingsStore::Values> SettingsStore::lastRead(bool withKept) const
{
    const StoreState& state = stateOf(m_path);
    std::optional<Values> all = state.seen;
    if (all && withKept)
        applyKept(*all, state.kept);
    return all;
}

void SettingsStore::keep(const Entries& entries)
{
    QList<KeptWrite>& kept = stateOf(m_path).kept;
    for (const auto& [key, value] : entries) {
        // A newer value replaces the kept one, unless a change kept in between reads it.
        const bool read = std::any_of(kept.cbegin(), kept.cend(),
                                      [&](const KeptWrite& w) { return w.change && w.touches(key); });
        if (!read)
            kept.removeIf([&](const KeptWrite& w) { return !w.change && w.key == key; });
        kept.append({key, byValue(value), nullptr});
    }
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

namespace {

// The stored values of keys, read inside the caller's transaction; false on a failed read.
bool readKeys(sqlite3* db, const QSet<QString>& keys, SettingsStore::Values& into)
{
    if (keys.isEmpty())
        return true;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, value FROM entries WHERE key = ?1", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    bool ok = true;
    for (const QString& key : keys) {
        const QByteArray k = key.toUtf8();
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const QByteArray blob(static_cast<const char*>(sqlite3_column_blob(stmt, 1)), sqlite3_column_bytes(stmt, 1));
            // A value that does not decode counts as absent: the change starts afresh.
            if (type && sqlite3_column_type(stmt, 1) == SQLITE_BLOB)
                if (const auto value = SettingsCodec::decode(QString::fromUtf8(type), blob))
                    into.insert(key, *value);
        } else if (rc != SQLITE_DONE) {
            ok = false;
            break;
        }
    }
    sqlite3_finalize(stmt);
    return ok;
}

} // namespace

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
    // Inside the transaction no other process writes: a change is made on what is stored now.
    QSet<QString> changed;
    for (const KeptWrite& w : std::as_const(state.kept))
        if (w.change)
            for (const QString& k : w.change->keys)
                changed.insert(k);
    Values values;
    bool ok = readKeys(m_db, changed, values);
    QSet<QString> touched;
    if (ok)
        applyKept(values, state.kept, &touched);
    sqlite3_stmt* stmt = nullptr;
    ok = ok
        && sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)", -1,
                              &stmt, nullptr)
            == SQLITE_OK;
    for (const QString& key : std::as_const(touched)) {
        const auto value = values.constFind(key);
        if (!ok)
            break;
        if (value == values.cend())
            continue;
        QString tag;
        const QByteArray blob = encode(*value, &tag);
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
        const QList<KeptWrite> done = std::exchange(state.kept, {});
        state.warned = false;
        if (state.seen)
            for (const QString& key : std::as_const(touched))
                if (values.contains(key))
                    state.seen->insert(key, values.value(key));
        for (const KeptWrite& w : done)
            if (w.change && w.change->written)
                w.change->written(values);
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

bool SettingsStore::update(const Change& change)
{
    stateOf(m_path).kept.append({QString(), QVariant(), std::make_shared<const Change>(change)});
    return writeKept();
}

bool SettingsStore::flush()
{
    if (!hasKept())
        return openForWrite();
    return writeKept();
}
