/*
 * Wraps a libzip handle so that an archive's entries can be listed and inflated into byte arrays,
 * with failures raised as QuveraError. An archive is opened from a path or from memory, and the
 * object then owns the handle until it is destroyed. Listing and reading share one zero-based
 * index: a position in the list from entries() is what read() expects, and readLastNamed() relies
 * on this to turn a name into bytes.
 */
#include "platform/ZipArchive.h"

#include "platform/QuveraError.h"

#include <QFile>
#include <zip.h>

namespace {

[[noreturn]] void fail(const char* what, zip_error_t* error)
{
    const QString text = QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromUtf8(zip_error_strerror(error));
    // The message belongs to the error object, so it is copied into text before the object is
    // released.
    zip_error_fini(error);
    throw QuveraError(text);
}

} // namespace

ZipArchive::ZipArchive(zip* archive, QByteArray data) : m_zip(archive), m_data(std::move(data)) {}

ZipArchive::~ZipArchive()
{
    // Closes without writing anything back. Members are destroyed after this body, so m_data still
    // backs the source here.
    zip_discard(m_zip);
}

std::unique_ptr<ZipArchive> ZipArchive::openFile(const QString& path)
{
    const QByteArray local = QFile::encodeName(path);
    int code = 0;
    zip_t* za = zip_open(local.constData(), ZIP_RDONLY, &code);
    if (!za) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        fail("cannot open archive", &error);
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(za, {}));
}

std::unique_ptr<ZipArchive> ZipArchive::openBuffer(QByteArray data)
{
    zip_error_t error;
    zip_error_init(&error);
    // libzip takes no empty buffer pointer; the data outlives the archive.
    static const char empty = 0;
    const void* bytes = data.isEmpty() ? static_cast<const void*>(&empty) : data.constData();
    // The 0 tells libzip not to free the bytes. It does not copy them either, so they must stay in
    // place as long as the archive is open.
    zip_source_t* src = zip_source_buffer_create(bytes, zip_uint64_t(data.size()), 0, &error);
    if (!src)
        fail("cannot read archive", &error);
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &error);
    if (!za) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it.
        zip_source_free(src);
        fail("cannot open archive", &error);
    }
    zip_error_fini(&error);
    // Moving the byte array hands over its block without copying, so the pointer libzip holds
    // stays valid inside m_data.
    return std::unique_ptr<ZipArchive>(new ZipArchive(za, std::move(data)));
}

QList<ZipArchive::Entry> ZipArchive::entries() const
{
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    if (n < 0)
        throw QuveraError(QStringLiteral("cannot list archive"));
    QList<Entry> list;
    list.reserve(qsizetype(n));
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name)
            throw QuveraError(QStringLiteral("cannot list archive"));
        Entry e;
        e.name = QString::fromUtf8(name);
        e.isDirectory = e.name.endsWith(QLatin1Char('/'));
        list.append(std::move(e));
    }
    return list;
}

QByteArray ZipArchive::read(int index, qint64 limit) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    // A negative index is refused before the cast, which would turn -1 into a huge unsigned
    // number.
    if (index < 0 || zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0)
        throw QuveraError(QStringLiteral("no such entry"));
    zip_file_t* f = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!f)
        throw QuveraError(QStringLiteral("cannot inflate entry: ") + QString::fromUtf8(zip_strerror(m_zip)));
    QByteArray out;
    // The stored size is a hint only; a damaged archive may state anything.
    if ((st.valid & ZIP_STAT_SIZE) && st.size <= zip_uint64_t(limit))
        out.reserve(qsizetype(st.size));
    char buf[64 * 1024];
    for (;;) {
        const zip_int64_t got = zip_fread(f, buf, sizeof buf);
        if (got < 0) {
            const QString why = QString::fromUtf8(zip_file_strerror(f));
            zip_fclose(f);
            throw QuveraError(QStringLiteral("cannot inflate entry: ") + why);
        }
        if (got == 0)
            break;
        // Tested before the append, so out never exceeds the limit: with a limit of 100 and 90
        // bytes read, 10 more pass and 11 raise.
        if (out.size() + got > limit) {
            zip_fclose(f);
            throw QuveraError(QStringLiteral("entry too large"));
        }
        out.append(buf, qsizetype(got));
    }
    // Reading to the end checks the CRC; closing reports what reading left.
    if (zip_fclose(f) != 0)
        throw QuveraError(QStringLiteral("cannot inflate entry"));
    return out;
}

bool ZipArchive::readLastNamed(const QString& name, QByteArray* found) const
{
    const auto all = entries();
    // From the end: the last entry that reads wins, and earlier ones need no inflating.
    for (qsizetype i = all.size() - 1; i >= 0; --i) {
        if (all.at(i).isDirectory || all.at(i).name != name)
            continue;
        // Only a failed read is passed over; an error from entries() above still reaches the
        // caller. *found is assigned after a complete read, so it stays untouched when nothing
        // matches.
        try {
            *found = read(int(i));
            return true;
        } catch (const QuveraError&) {
            // A damaged entry gives nothing; an earlier one may still be good.
        }
    }
    return false;
}
