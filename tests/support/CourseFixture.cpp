/*
 * Builds a small synthetic course in memory and lays it out on disk. A Course turns its settings
 * into lists of Row, toXml turns the rows into XML, and writeContent passes that XML through zip,
 * encipher and writeFile. Texts are built from item ids, lesson numbers and language codes, so a
 * test can work out the expected content by itself. Course::write and writePlain take their rows
 * from the same methods, so the enciphered and the plain content files hold the same XML.
 */
#include "CourseFixture.h"

#include "settings/ReferenceTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>
#include <stdexcept>
#include <zip.h>

namespace CourseFixture {

namespace {

// Code after a call runs only if the condition held, so it may use the pointer or index just
// tested.
void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(what);
}

// CRC-32 as ZIP uses it. Empty data skips the last loop and gives 0xFFFFFFFF ^ 0xFFFFFFFF = 0, the
// value stored for directories.
quint32 crc32(const QByteArray& data)
{
    static quint32 table[256] = {};
    // Entry 0 is 0 even in a filled table, so entry 1, non-zero once computed, tells whether the
    // table is built.
    if (!table[1]) {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    }
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data)
        c = table[(c ^ quint8(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

// Low half first, so 0x04034b50 comes out as the bytes 50 4b 03 04, the order ZIP requires.
void put32(QByteArray& out, quint32 v)
{
    put16(out, quint16(v & 0xFFFF));
    put16(out, quint16(v >> 16));
}

} // namespace

// Writes the archive into a libzip buffer source and reads that back, so no temporary file is
// needed. A second file of the same name fails at the "zip add" check, because no overwrite flag
// is passed.
QByteArray zip(const QList<ZipEntry>& entries)
{
    if (entries.isEmpty())
        return storedZip({}); // libzip writes no file for an empty archive
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &error);
    check(src, "zip source");
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &error);
    check(za, "zip open");
    // zip_close releases the archive's reference to src. This extra one keeps the buffer alive for
    // reading back, until zip_source_free drops it.
    zip_source_keep(src);
    QList<QByteArray> keep; // libzip reads the data when the archive is closed
    for (const ZipEntry& e : entries) {
        const QByteArray name = e.name.toUtf8();
        if (e.directory) {
            check(zip_dir_add(za, name.constData(), ZIP_FL_ENC_UTF_8) >= 0, "zip dir");
            continue;
        }
        // The source gets a bare pointer and a free flag of 0, so libzip does not take over the
        // bytes. Growing the list moves the QByteArray handles but not their heap data, so earlier
        // pointers stay valid.
        keep.append(e.data);
        zip_source_t* s = zip_source_buffer(za, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        check(s, "zip entry source");
        const zip_int64_t idx = zip_file_add(za, name.constData(), s, ZIP_FL_ENC_UTF_8);
        check(idx >= 0, "zip add");
        zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 9);
    }
    check(zip_close(za) == 0, "zip close");
    QByteArray out;
    check(zip_source_open(src) == 0, "zip reopen");
    // The position at the end is the archive's size; without the seek back to the start the read
    // would find nothing.
    zip_source_seek(src, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(src);
    zip_source_seek(src, 0, SEEK_SET);
    out.resize(qsizetype(size));
    if (size > 0)
        check(zip_source_read(src, out.data(), zip_uint64_t(size)) == size, "zip read back");
    zip_source_close(src);
    zip_source_free(src);
    zip_error_fini(&error);
    return out;
}

// Local headers and data go to `out` while the directory records gather in `central`, since the
// directory follows the last entry. Name lengths and the entry count are 16-bit fields, sizes and
// offsets 32-bit. An empty list gives just the 22-byte end record, which is a valid empty ZIP.
QByteArray storedZip(const QList<ZipEntry>& entries)
{
    QByteArray out, central;
    for (const ZipEntry& e : entries) {
        const QByteArray name = e.name.toUtf8();
        const QByteArray data = e.directory ? QByteArray() : e.data;
        const quint32 crc = crc32(data);
        // Taken before the header is written, since the directory must point at the header's first
        // byte. A first entry "a.xml" with 10 bytes of data takes 30 + 5 + 10 = 45 bytes, so the
        // second entry's offset is 45.
        const quint32 offset = quint32(out.size());
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0x0800);
        put16(out, 0); // stored
        put16(out, 0);
        put16(out, 0x21);
        put32(out, crc);
        // Stored data has equal compressed and uncompressed sizes, so the same number is written
        // twice.
        put32(out, quint32(data.size()));
        put32(out, quint32(data.size()));
        put16(out, quint16(name.size()));
        put16(out, 0);
        out.append(name);
        out.append(data);

        put32(central, 0x02014b50);
        put16(central, 20);
        put16(central, 20);
        put16(central, 0x0800);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, quint32(data.size()));
        put32(central, quint32(data.size()));
        put16(central, quint16(name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, e.directory ? 0x10 : 0);
        put32(central, offset);
        central.append(name);
    }
    // Must be read before `central` is appended: the size of `out` at this point is where the
    // directory starts.
    const quint32 cdOffset = quint32(out.size());
    out.append(central);
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(central.size()));
    put32(out, cdOffset);
    put16(out, 0);
    return out;
}

// FakeGeneral deciphers sounds with this same AssetCipher::apply call, so one function with one
// key works in both directions.
QByteArray encipher(const QByteArray& plain, const QString& keyText)
{
    return AssetCipher::apply(AssetCipher::keyFromText(keyText), plain);
}

// Parent directories are made first, as QFile::open does not create them. An existing file is
// replaced, so a test can write a whole course and then overwrite single files.
void writeFile(const QString& appDir, const QString& relativePath, const QByteArray& data)
{
    const QString path = QDir(appDir).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    check(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "fixture write");
    check(f.write(data) == data.size(), "fixture write");
}

void writeEnciphered(const QString& appDir, const QString& qvaPath, const QByteArray& plain)
{
    writeFile(appDir, qvaPath, encipher(plain));
}

void writeContent(const QString& appDir, const QString& baseName, const QByteArray& xml)
{
    writeEnciphered(appDir, QStringLiteral("assets/content/") + baseName + QStringLiteral(".qva"),
                    zip({{baseName + QStringLiteral(".xml"), xml}}));
}

// The first match counts; a missing field and an empty one both give an empty string.
QString Row::value(const QString& name) const
{
    for (const auto& f : fields)
        if (f.first == name)
            return f.second;
    return {};
}

// A replaced field keeps its place, so the element order in the XML stays the same.
void Row::set(const QString& name, const QString& value)
{
    for (auto& f : fields)
        if (f.first == name) {
            f.second = value;
            return;
        }
    fields.append({name, value});
}

// Drops every field of that name, where set changes just the first.
void Row::remove(const QString& name)
{
    fields.removeIf([&](const auto& f) { return f.first == name; });
}

QByteArray toXml(const QString& root, const QList<Row>& rows)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(root);
    for (const Row& r : rows) {
        w.writeStartElement(r.element);
        for (const auto& [name, value] : r.fields) {
            // Markup such as "<h1>Lesson 1 en</h1>" stays readable in the file as CDATA, where
            // writeTextElement would escape it. An XML reader gets the same text either way.
            if (value.contains(QLatin1Char('<'))) {
                w.writeStartElement(name);
                w.writeCDATA(value);
                w.writeEndElement();
            } else {
                w.writeTextElement(name, value);
            }
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

const QStringList& nativeCodes()
{
    static const QStringList codes = {"en", "de", "fr", "es", "jp", "ko", "cn", "it", "ar", "ru", "pt", "po"};
    return codes;
}

const QStringList& itemColumns()
{
    static const QStringList columns = {"eng", "ger", "fra", "spa", "jpn", "kor", "cma", "ita", "ara", "rus", "por", "pol"};
    return columns;
}

// itemId(2, 3, 4) gives "1-2-3-4"; the leading 1 is fixed.
QString Course::itemId(int lesson, int cluster, int n)
{
    return QStringLiteral("1-%1-%2-%3").arg(lesson).arg(cluster).arg(n);
}

// Rows are ordered by each code's value in LANGUAGES. Only the row of `target` can carry "true":
// with the defaults, the "tha" row has grammar_en and grammar_de set and its other ten grammar
// flags "false".
QList<Row> Course::languages() const
{
    QStringList targets = ReferenceTables::targetCodes();
    std::sort(targets.begin(), targets.end(), [](const QString& a, const QString& b) {
        return ReferenceTables::LANGUAGES().value(a) < ReferenceTables::LANGUAGES().value(b);
    });
    QList<Row> rows;
    for (const QString& t : targets) {
        Row r{QStringLiteral("language"), {}};
        r.set(QStringLiteral("language_name_en"), QStringLiteral("Language ") + t);
        r.set(QStringLiteral("phonetics"), t == target && phonetics ? QStringLiteral("true") : QStringLiteral("false"));
        for (const QString& n : nativeCodes())
            r.set(QStringLiteral("grammar_") + n,
                  t == target && grammarLanguages.contains(n) ? QStringLiteral("true") : QStringLiteral("false"));
        r.set(QStringLiteral("script_example"), QStringLiteral("script ") + t);
        r.set(QStringLiteral("phonetic_example"), QStringLiteral("phonetic ") + t);
        r.set(QStringLiteral("audio_example"), t + QStringLiteral("-1-1-1-1.mp3"));
        rows.append(r);
    }
    return rows;
}

QList<Row> Course::lessonRows() const
{
    QList<Row> rows;
    for (int i = 1; i <= lessons; ++i) {
        Row r{QStringLiteral("lesson"), {}};
        r.set(QStringLiteral("lesson_sorting"), QString::number(i));
        for (const QString& n : nativeCodes())
            r.set(QStringLiteral("lesson_Name_") + n, QStringLiteral("Lesson %1 %2").arg(i).arg(n));
        rows.append(r);
    }
    return rows;
}

QList<Row> Course::items() const
{
    QList<Row> rows;
    for (int l = 1; l <= lessons; ++l)
        for (int c = 1; c <= 3; ++c)
            for (int n = 1; n <= 6; ++n) {
                const QString id = itemId(l, c, n);
                Row r{QStringLiteral("item"), {}};
                r.set(QStringLiteral("id"), id);
                r.set(QStringLiteral("l"), QString::number(l));
                r.set(QStringLiteral("c"), QString::number(c));
                // Set before the native columns, which replace it in place if the target is one of
                // them: target "eng" ends up with "eng 1-1-1-1", not "script 1-1-1-1".
                r.set(target, QStringLiteral("script ") + id);
                // Without phonetics the column ("tha1" by default) is absent rather than empty.
                if (phonetics)
                    r.set(target + QStringLiteral("1"), QStringLiteral("phonetic ") + id);
                for (const QString& col : itemColumns())
                    r.set(col, col + QLatin1Char(' ') + id);
                rows.append(r);
            }
    return rows;
}

// Rows carry no lesson field; the lesson shows only in a row's position and heading. For lesson 2,
// "de" and an htmlSize of 3 the note is "<h1>Lesson 2 de</h1><p>notesxxx</p>".
QList<Row> Course::grammar() const
{
    QList<Row> rows;
    const QString filler = QString(htmlSize, QLatin1Char('x'));
    for (int i = 1; i <= grammarRows; ++i) {
        Row r{QStringLiteral("item"), {}};
        for (const QString& n : grammarLanguages)
            r.set(QStringLiteral("grammar_") + n,
                  QStringLiteral("<h1>Lesson %1 %2</h1><p>notes%3</p>").arg(i).arg(n, filler));
        rows.append(r);
    }
    return rows;
}

void Course::write(const QString& appDir) const
{
    writeContent(appDir, QStringLiteral("languages"), toXml(QStringLiteral("languages"), languages()));
    writeContent(appDir, QStringLiteral("lesson_content_") + lessonVersion, toXml(QStringLiteral("lessons"), lessonRows()));
    writeContent(appDir, QStringLiteral("qv_content"), toXml(QStringLiteral("items"), items()));
    writeContent(appDir, QStringLiteral("grammar_") + target, toXml(QStringLiteral("languages"), grammar()));
    // With the defaults a picture is assets/pics/d01pro/1-1-1-1.qva and its sound
    // assets/tha/d01pro/qvanm/tha-1-1-1-1.qva.
    const QString pics = QStringLiteral("assets/pics/") + lessonVersion + QStringLiteral("pro/");
    const QString sounds = QStringLiteral("assets/") + target + QLatin1Char('/') + lessonVersion + QStringLiteral("pro/");
    writeEnciphered(appDir, pics + QStringLiteral("missing.qva"), "picture missing");
    for (const Row& r : items()) {
        const QString id = r.value(QStringLiteral("id"));
        QByteArray picture = "picture " + id.toUtf8();
        // Padding follows the text, so a pictureBytes no larger than the text adds nothing.
        // "picture 1-1-1-1" has 15 bytes; a size of 20 adds five, the first being 15 * 31 + 7 =
        // 472, cut to the byte 216. The bytes are the same on every run.
        for (int i = int(picture.size()); i < pictureBytes; ++i)
            picture.append(char(i * 31 + id.size()));
        writeEnciphered(appDir, pics + id + QStringLiteral(".qva"), picture);
        writeEnciphered(appDir, sounds + QStringLiteral("qvanm/") + target + QLatin1Char('-') + id + QStringLiteral(".qva"),
                        "sound " + id.toUtf8());
    }
}

// Pictures lie directly in assets/pics/, without a lesson version folder, and begin with "plain
// picture", so a test can tell which copy was loaded. No sounds are written and pictureBytes has
// no effect.
void Course::writePlain(const QString& appDir) const
{
    writeFile(appDir, QStringLiteral("assets/content/languages.xml"), toXml(QStringLiteral("languages"), languages()));
    writeFile(appDir, QStringLiteral("assets/content/lesson_content_") + lessonVersion + QStringLiteral(".xml"),
              toXml(QStringLiteral("lessons"), lessonRows()));
    writeFile(appDir, QStringLiteral("assets/content/qv_content.xml"), toXml(QStringLiteral("items"), items()));
    writeFile(appDir, QStringLiteral("assets/content/grammar_") + target + QStringLiteral(".xml"),
              toXml(QStringLiteral("languages"), grammar()));
    for (const Row& r : items()) {
        const QString id = r.value(QStringLiteral("id"));
        writeFile(appDir, QStringLiteral("assets/pics/") + id + QStringLiteral(".jpg"), "plain picture " + id.toUtf8());
    }
}

} // namespace CourseFixture
