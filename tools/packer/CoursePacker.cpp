#include "CoursePacker.h"

#include "settings/ReferenceTables.h"
#include "platform/AssetCipher.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QSet>
#include <QThreadPool>
#include <QXmlStreamReader>

#include <zip.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace packer {

namespace {

// Items whose picture carries the target code in its name.
const QSet<QString>& ownPictureIds()
{
    static const QSet<QString> ids{
        QStringLiteral("1-2-1-2"), QStringLiteral("1-2-2-3"), QStringLiteral("1-2-2-4"),
        QStringLiteral("1-2-3-2"), QStringLiteral("1-2-3-3"), QStringLiteral("1-3-3-3"),
        QStringLiteral("1-4-1-1"), QStringLiteral("1-4-1-2"), QStringLiteral("1-4-1-3"),
        QStringLiteral("1-4-1-4"), QStringLiteral("1-4-2-5")};
    return ids;
}

// The only items in which the application fills in the placeholders.
const QSet<QString>& languageIds()
{
    static const QSet<QString> ids{QStringLiteral("1-2-1-2"), QStringLiteral("1-2-2-3"),
                                   QStringLiteral("1-2-3-2"), QStringLiteral("1-2-3-3")};
    return ids;
}
const QSet<QString>& countryIds()
{
    static const QSet<QString> ids{QStringLiteral("1-3-3-3"), QStringLiteral("1-4-1-1"),
                                   QStringLiteral("1-4-1-3"), QStringLiteral("1-4-1-4")};
    return ids;
}

const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");
const QString kFallbackPicture = QStringLiteral("missing.jpg");

// What a content file missing from the package deciphers to: a valid archive without the
// entry the application looks for, so the step that wanted the file ends quietly.
const QByteArray kMissingContentXml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<missing/>\n";

[[noreturn]] void fail(ExitCode code, const QString& what)
{
    throw PackError(code, what);
}

// A test hook on the steps of the swap: QUVERA_PACK_TEST_STEP=<step>:fail makes that step
// fail, <step>:kill ends the process there as a kill would.
bool stepFails(const char* step)
{
    static const QByteArray hook = qgetenv("QUVERA_PACK_TEST_STEP");
    if (hook.isEmpty())
        return false;
    if (hook == QByteArray(step) + ":kill")
        ::raise(SIGKILL);
    return hook == QByteArray(step) + ":fail";
}

// The whole file, or its first `limit` bytes (enough to tell its kind).
QByteArray readWhole(const QString& path, qint64 limit = -1)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(CourseFault, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), f.errorString()));
    return limit < 0 ? f.readAll() : f.read(limit);
}

// A name that becomes part of a path must stay one plain path segment.
bool plainSegment(const QString& s)
{
    return !s.isEmpty() && s != QLatin1String(".") && s != QLatin1String("..")
        && !s.contains(QLatin1Char('/')) && !s.contains(QLatin1Char('\\'));
}

// A picture counts as a JPEG only when it decodes as one: the marker alone proves nothing.
bool isJpeg(const QByteArray& b)
{
    if (b.size() < 3 || uchar(b[0]) != 0xFF || uchar(b[1]) != 0xD8 || uchar(b[2]) != 0xFF)
        return false;
    QBuffer buf;
    buf.setData(b);
    QImageReader reader(&buf, "jpeg");
    // The decoder's own complaints about a broken file would only repeat our fault line.
    const QtMessageHandler earlier = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const bool decoded = !reader.read().isNull();
    qInstallMessageHandler(earlier);
    return decoded;
}

bool isMp3(const QByteArray& b)
{
    if (b.startsWith("ID3"))
        return true;
    return b.size() >= 2 && uchar(b[0]) == 0xFF && (uchar(b[1]) & 0xE0) == 0xE0;
}

// Checks that the file is well-formed XML; the message names the line.
void checkWellFormed(const QString& name, const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    bool root = false;
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement)
            root = true;
    }
    if (r.hasError())
        fail(CourseFault, QStringLiteral("%1:%2: %3").arg(name).arg(r.lineNumber()).arg(r.errorString()));
    if (!root)
        fail(CourseFault, QStringLiteral("%1: no root element").arg(name));
}

// Non-empty audio_example values anywhere in the languages file.
QStringList audioExamples(const QByteArray& xml)
{
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("audio_example")) {
            const QString v = r.readElementText().trimmed();
            if (!v.isEmpty())
                out << v;
        }
    }
    return out;
}

quint32 fnv1a(const QByteArray& b)
{
    quint32 h = 2166136261u;
    for (char c : b) {
        h ^= uchar(c);
        h *= 16777619u;
    }
    return h;
}

QString reason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

bool isDiskFull(int err)
{
    return err == ENOSPC || err == EDQUOT;
}

// What a failed write or folder says: a full disk is named as such.
[[noreturn]] void writeFault(const QString& what, const QString& path, int err)
{
    const QString where = QDir::toNativeSeparators(path);
    if (isDiskFull(err))
        fail(ToolFault, QStringLiteral("the disk is full: cannot %1 %2 (%3)").arg(what, where, reason(err)));
    fail(ToolFault, QStringLiteral("cannot %1 %2: %3").arg(what, where, reason(err)));
}

// A test hook for disks that cannot be filled for real: QUVERA_PACK_TEST_FULL=<n>:write
// (or :close) makes the n-th file written, and every one after it, meet a full disk there.
int injectedFullDisk(const char* where)
{
    static const QByteArray hook = qgetenv("QUVERA_PACK_TEST_FULL");
    static std::atomic<int> files{0};
    if (hook.isEmpty())
        return 0;
    const int n = qstrcmp(where, "write") == 0 ? ++files : files.load();
    const QList<QByteArray> parts = hook.split(':');
    return parts.size() == 2 && parts[1] == where && n >= parts[0].toInt() ? ENOSPC : 0;
}

// mkdir -p with the system's reason for a folder that cannot be made.
void makeFolder(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    qsizetype from = clean.startsWith(QLatin1Char('/')) ? 1 : 0;
    while (from <= clean.size()) {
        qsizetype slash = clean.indexOf(QLatin1Char('/'), from);
        if (slash < 0)
            slash = clean.size();
        const QByteArray prefix = QFile::encodeName(clean.left(slash));
        if (::mkdir(prefix.constData(), 0777) != 0 && errno != EEXIST)
            writeFault(QStringLiteral("make the folder"), clean.left(slash), errno);
        from = slash + 1;
    }
    if (!QFileInfo(clean).isDir())
        writeFault(QStringLiteral("make the folder"), clean, ENOTDIR);
}

// A file counts as written only once every byte was taken and closing it reported no
// error: a full disk shows at either.
void writeFile(const QString& path, const QByteArray& data)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        writeFault(QStringLiteral("write"), path, errno);
    int err = 0;
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        done += n;
    }
    if (!err)
        err = injectedFullDisk("write");
    if (::close(fd) != 0 && !err)
        err = errno;
    if (!err)
        err = injectedFullDisk("close");
    if (err)
        writeFault(QStringLiteral("write"), path, err);
}

// Less than this is left on the disk of a folder: a tool that failed there met a full disk.
bool diskNearlyFull(const QString& path)
{
    struct statvfs st;
    if (::statvfs(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return quint64(st.f_bavail) * st.f_frsize < 512 * 1024;
}

// The longest file name the disks take (NAME_MAX), in bytes.
constexpr qsizetype kLongestName = 255;

// A ready file of the course folder: there, not there, or in the way of being read.
enum class Ready { Absent, Present, Unreadable };
Ready readyFile(const QString& path, QString* why)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return Ready::Present;
    if (errno == ENOENT)
        return Ready::Absent;
    *why = reason(errno);
    return Ready::Unreadable;
}

// A folder of ready files that is there but cannot be read would let its files
// pass for missing ones, drawn or spoken in their place: a fault of the course.
bool readableFolder(const QDir& course, const QString& name, Faults& faults)
{
    const QByteArray path = QFile::encodeName(course.filePath(name));
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 && errno == ENOENT)
        return true;
    DIR* dir = ::opendir(path.constData());
    if (dir) {
        ::closedir(dir);
        return true;
    }
    faults.add(QStringLiteral("%1: a folder that cannot be read (%2)").arg(name, reason(errno)));
    return false;
}

class Tree
{
public:
    explicit Tree(QString root) : m_root(std::move(root)) {}
    void write(const QString& rel, const QByteArray& data) const
    {
        const QString path = m_root + QLatin1Char('/') + rel;
        makeFolder(QFileInfo(path).path());
        writeFile(path, data);
    }

private:
    QString m_root;
};

struct PictureSource {
    QString name;
    QString emoji;      // drawn when no ready picture exists
    QString readyPath;  // a picture file of the course folder; read again when written, so
                        // a large course is never held in memory whole
};

struct SoundJob {
    QString name;
    bool slow = false;
    QString text;      // spoken when no ready file exists
    QString readyPath; // a sound file of the course folder, read when written
    QString mp3Path;   // where the spoken sound is encoded to
};

// Runs one program to its end; returns an error message, empty on success.
QString runTool(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(30000))
        return QStringLiteral("cannot run %1: %2").arg(program, p.errorString());
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("%1 did not finish").arg(program);
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1 failed (exit %2): %3")
            .arg(program)
            .arg(p.exitCode())
            .arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    return {};
}

// Checks the emoji font before anything is drawn, so a missing font is one clear message.
void checkEmojiFont(const QList<PictureSource>& pictures, Faults& faults)
{
    bool drawn = false;
    for (const auto& p : pictures)
        drawn = drawn || p.readyPath.isEmpty();
    if (!drawn)
        return;
    if (!QFontDatabase::families().contains(kEmojiFamily))
        fail(ToolFault, QStringLiteral("the font %1 is not installed (package fonts-noto-color-emoji)").arg(kEmojiFamily));
    QFont font(kEmojiFamily);
    font.setPixelSize(64);
    // The emoji font itself, without the fallback fonts that would draw a plain glyph instead.
    const QRawFont raw = QRawFont::fromFont(font);
    for (const auto& p : pictures) {
        if (!p.readyPath.isEmpty())
            continue;
        for (char32_t c : p.emoji.toUcs4()) {
            // Joiners, variation selectors and the keycap mark have no glyph of their own.
            if (c == 0x200D || c == 0xFE0E || c == 0xFE0F || c == 0x20E3)
                continue;
            if (!raw.supportsCharacter(uint(c))) {
                faults.add(QStringLiteral("pictures.tsv: an emoji has a character that %1 lacks").arg(kEmojiFamily),
                           p.name,
                           QStringLiteral("pictures.tsv: the emoji of %1 has U+%2, which %3 lacks")
                               .arg(cut(p.name))
                               .arg(uint(c), 4, 16, QLatin1Char('0'))
                               .arg(kEmojiFamily));
                break;
            }
        }
    }
}

} // namespace

CourseConfig readCourseConfig(const QString& courseDir)
{
    const QString path = QDir(courseDir).filePath(QStringLiteral("course.conf"));
    const QStringList lines = QString::fromUtf8(readWhole(path)).split(QLatin1Char('\n'));
    QHash<QString, QString> values;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            fail(CourseFault, QStringLiteral("course.conf: not key=value: %1").arg(line.left(40)));
        values.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    CourseConfig c;
    c.appId = values.value(QStringLiteral("app_id"));
    c.target = values.value(QStringLiteral("target"));
    c.lessonVersion = values.value(QStringLiteral("lesson_version"));
    c.espeakVoice = values.value(QStringLiteral("espeak_voice"));
    c.assetKey = values.value(QStringLiteral("asset_key"));
    if (!plainSegment(c.target))
        fail(CourseFault, QStringLiteral("course.conf: target missing or not a plain name"));
    // The files named after the target and the items' texts all follow from it.
    if (!ReferenceTables::LANGUAGES().contains(c.target)) {
        QStringList known = ReferenceTables::LANGUAGES().keys();
        known.sort();
        fail(CourseFault, QStringLiteral("course.conf: target %1 is not a language the application knows (it knows %2)")
                              .arg(cut(c.target), known.join(QStringLiteral(", "))));
    }
    if (!plainSegment(c.lessonVersion))
        fail(CourseFault, QStringLiteral("course.conf: lesson_version missing or not a plain name"));
    return c;
}

QString cut(const QString& text, qsizetype keep)
{
    if (text.size() <= keep + 16)
        return text;
    return text.left(keep) + QStringLiteral("… (%1 characters)").arg(text.size());
}

void Faults::add(const QString& line)
{
    m_groups.append({line, {}, {}, 1});
}

void Faults::add(const QString& kind, const QString& subject, const QString& single)
{
    for (Group& g : m_groups) {
        if (g.kind == kind && !g.subjects.isEmpty()) {
            if (g.subjects.size() < 3)
                g.subjects << cut(subject);
            ++g.count;
            return;
        }
    }
    m_groups.append({single, kind, {cut(subject)}, 1});
}

QString Faults::text() const
{
    QStringList lines;
    for (const Group& g : m_groups) {
        if (g.count == 1)
            lines << g.single;
        else
            lines << QStringLiteral("%1: %2 times (%3%4)")
                         .arg(g.kind)
                         .arg(g.count)
                         .arg(g.subjects.join(QStringLiteral(", ")), g.count > g.subjects.size() ? QStringLiteral(", …") : QString());
    }
    lines.removeDuplicates();
    return lines.join(QLatin1Char('\n'));
}

QList<CourseItem> readItems(const QByteArray& xml, const QString& target)
{
    Faults faults;
    const QList<CourseItem> items = readItems(xml, target, faults);
    if (!faults.isEmpty())
        fail(CourseFault, faults.text());
    return items;
}

QList<CourseItem> readItems(const QByteArray& xml, const QString& target, Faults& faults)
{
    QXmlStreamReader r(xml);
    QList<CourseItem> items;
    QHash<QString, qint64> seen; // the line of each id's first item
    if (!r.readNextStartElement()) {
        faults.add(QStringLiteral("qv_content.xml: no root element"));
        return items;
    }
    while (r.readNextStartElement()) {
        const qint64 line = r.lineNumber();
        QHash<QString, QString> fields;
        while (r.readNextStartElement())
            fields.insert(r.name().toString(), r.readElementText(QXmlStreamReader::IncludeChildElements));
        if (r.hasError())
            break;
        CourseItem item;
        item.id = fields.value(QStringLiteral("id"));
        if (!plainSegment(item.id)) {
            faults.add(QStringLiteral("item without a usable <id>"), QStringLiteral("line %1").arg(line),
                       QStringLiteral("qv_content.xml:%1: item without a usable <id>").arg(line));
            continue;
        }
        if (const auto first = seen.constFind(item.id); first != seen.cend()) {
            faults.add(QStringLiteral("qv_content.xml: items repeated"),
                       QStringLiteral("%1 at line %2 (first at line %3)").arg(cut(item.id)).arg(line).arg(*first),
                       QStringLiteral("qv_content.xml:%1: item %2 repeated (first at line %3)")
                           .arg(line)
                           .arg(cut(item.id))
                           .arg(*first));
            continue;
        }
        seen.insert(item.id, line);

        if (ownPictureIds().contains(item.id))
            item.imageUrl = target + QLatin1Char('-') + item.id + QStringLiteral(".jpg");
        else if (fields.value(QStringLiteral("w")) == QLatin1String("1") && ReferenceTables::WESTPICS().value(target))
            item.imageUrl = QLatin1Char('w') + item.id + QStringLiteral(".jpg");
        else
            item.imageUrl = item.id + QStringLiteral(".jpg");
        item.audioUrl = target + QLatin1Char('-') + item.id + QStringLiteral(".mp3");
        // Every file made for the item is named after its id: one too long for
        // a file name is the course's fault, not the disk's.
        const qsizetype soundBytes = QFile::encodeName(item.audioUrl).size();
        const qsizetype pictureBytes = QFile::encodeName(item.imageUrl).size();
        const QString& longer = soundBytes >= pictureBytes ? item.audioUrl : item.imageUrl;
        if (const qsizetype bytes = qMax(soundBytes, pictureBytes); bytes > kLongestName) {
            faults.add(QStringLiteral("qv_content.xml: item ids too long for a file name"),
                       QStringLiteral("%1 at line %2").arg(cut(item.id)).arg(line),
                       QStringLiteral("qv_content.xml:%1: item %2: the id is too long for a file name "
                                      "(%3 would be %4 bytes, at most %5)")
                           .arg(line)
                           .arg(cut(item.id), cut(longer))
                           .arg(bytes)
                           .arg(kLongestName));
            continue;
        }

        // The sound says what the learner reads: the raw text with the application's name
        // filled in; a target without a name keeps its placeholder, as on screen.
        item.spokenText = fields.value(target);
        if (languageIds().contains(item.id) && ReferenceTables::LANGUAGETARGET().contains(target))
            item.spokenText.replace(QStringLiteral("@LANGUAGE@"), ReferenceTables::LANGUAGETARGET().value(target));
        if (countryIds().contains(item.id) && ReferenceTables::COUNTRYTARGET().contains(target))
            item.spokenText.replace(QStringLiteral("@COUNTRY@"), ReferenceTables::COUNTRYTARGET().value(target));
        items << item;
    }
    if (r.hasError())
        faults.add(QStringLiteral("qv_content.xml:%1: %2").arg(r.lineNumber()).arg(r.errorString()));
    return items;
}

QString AssetLayout::contentDir() const
{
    return QStringLiteral("assets/content/");
}
QString AssetLayout::pictureCipherDir() const
{
    return QStringLiteral("assets/pics/") + lessonVersion + QStringLiteral("pro/");
}
QString AssetLayout::picturePlainDir() const
{
    return QStringLiteral("assets/pics/jpg") + lessonVersion + QStringLiteral("pro/");
}
QString AssetLayout::pictureIosDir() const
{
    return QStringLiteral("assets/pics/");
}
QString AssetLayout::soundCipherDir(bool slow) const
{
    return QStringLiteral("assets/") + target + QLatin1Char('/') + lessonVersion
        + (slow ? QStringLiteral("pro/qvasl/") : QStringLiteral("pro/qvanm/"));
}
QString AssetLayout::soundIosCipherDir(bool slow) const
{
    // No "/" between "mp3" and the lesson version: the iOS player asks for exactly this.
    return QStringLiteral("assets/") + target + QStringLiteral("/mp3") + lessonVersion
        + (slow ? QStringLiteral("pro/qvasl/") : QStringLiteral("pro/qvanm/"));
}
QString AssetLayout::soundIosPlainDir(bool slow) const
{
    return QStringLiteral("assets/") + target + (slow ? QStringLiteral("/mp3/slow/") : QStringLiteral("/mp3/"));
}
QStringList AssetLayout::contentBaseNames() const
{
    return {QStringLiteral("languages"), QStringLiteral("lesson_content_") + lessonVersion,
            QStringLiteral("qv_content"), QStringLiteral("grammar_") + target};
}

QString cipheredName(const QString& plainName)
{
    return plainName.left(qMax<qsizetype>(0, plainName.size() - 4)) + QStringLiteral(".qva");
}

QByteArray zipSingleEntry(const QString& entryName, const QByteArray& data)
{
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* mem = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!mem)
        fail(ToolFault, QStringLiteral("zip: %1").arg(QString::fromUtf8(zip_error_strerror(&err))));
    zip_source_keep(mem);
    zip_t* za = zip_open_from_source(mem, ZIP_TRUNCATE, &err);
    if (!za) {
        zip_source_free(mem);
        fail(ToolFault, QStringLiteral("zip: %1").arg(QString::fromUtf8(zip_error_strerror(&err))));
    }
    const QByteArray name = entryName.toUtf8();
    zip_source_t* entry = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
    const zip_int64_t index = entry ? zip_file_add(za, name.constData(), entry, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        if (entry)
            zip_source_free(entry);
        const QString why = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        zip_source_free(mem);
        fail(ToolFault, QStringLiteral("zip: %1").arg(why));
    }
    zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(za, zip_uint64_t(index), time_t(1577836800), 0); // 2020-01-01
    if (zip_close(za) != 0) {
        const QString why = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        zip_source_free(mem);
        fail(ToolFault, QStringLiteral("zip: %1").arg(why));
    }
    QByteArray out;
    if (zip_source_open(mem) == 0) {
        zip_source_seek(mem, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(mem);
        zip_source_seek(mem, 0, SEEK_SET);
        if (size > 0) {
            out.resize(size);
            if (zip_source_read(mem, out.data(), zip_uint64_t(size)) != size)
                out.clear();
        }
        zip_source_close(mem);
    }
    zip_source_free(mem);
    if (out.isEmpty())
        fail(ToolFault, QStringLiteral("zip: the archive of %1 came out empty").arg(entryName));
    return out;
}

QByteArray renderPicture(const QString& emoji, const QString& name, int size)
{
    // A soft background whose hue follows the name, so neighbouring cards differ and
    // every build draws the same picture.
    const int hue = int(fnv1a(name.toUtf8()) % 360);
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient bg(0, 0, 0, size);
    bg.setColorAt(0, QColor::fromHsv(hue, 28, 252));
    bg.setColorAt(1, QColor::fromHsv(hue, 60, 232));
    p.fillRect(image.rect(), bg);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);

    QFont font(kEmojiFamily);
    font.setPixelSize(qMax(1, size * 62 / 100));
    const qreal advance = QFontMetricsF(font).horizontalAdvance(emoji);
    const qreal room = size * 0.86;
    if (advance > room)
        font.setPixelSize(qMax(1, int(font.pixelSize() * room / advance)));
    p.setFont(font);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, emoji);
    p.end();

    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    if (!image.save(&buf, "JPG", 88))
        fail(ToolFault, QStringLiteral("cannot encode %1 as JPEG (Qt's JPEG plugin missing?)").arg(name));
    return jpeg;
}

namespace {

const QString kStaging = QStringLiteral(".assets-packing"); // the new tree and the scratch files
const QString kEarlier = QStringLiteral(".assets-earlier"); // the earlier tree while the new one moves in

bool present(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

const QString kStale = QStringLiteral(".assets-stale-");    // a leftover that could not be deleted

// Deletes the tree; on failure the first path that stayed and the system's reason.
QString removeTree(const QString& path)
{
    static thread_local QString failure;
    failure.clear();
    if (!present(path))
        return {};
    const auto remove = [](const char* file, const struct stat*, int, struct FTW*) -> int {
        if (::remove(file) != 0 && failure.isEmpty())
            failure = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(QFile::decodeName(file)), reason(errno));
        return 0; // on with the rest: whatever can go goes
    };
    ::nftw(QFile::encodeName(path).constData(), remove, 16, FTW_DEPTH | FTW_PHYS);
    if (failure.isEmpty() && present(path))
        failure = QDir::toNativeSeparators(path);
    return failure;
}

// A leftover that cannot be deleted moves out of the way, so it never stops a pack.
void setAside(const QDir& out, const QString& path, const QString& why)
{
    QString stale;
    for (int n = 1; present(stale = out.filePath(kStale + QString::number(n))); ++n) {
    }
    if (!QDir().rename(path, stale))
        fail(ToolFault, QStringLiteral("cannot delete the leftover %1 (%2), nor move it out of the way")
                            .arg(QDir::toNativeSeparators(path), why));
    qWarning("quvera-pack: cannot delete the leftover %s (%s); it stays as %s and the pack goes on beside it",
             qPrintable(QDir::toNativeSeparators(path)), qPrintable(why), qPrintable(QDir::toNativeSeparators(stale)));
}

// What a run cut short left in OUT: an earlier tree moved aside goes back when no tree
// took its place, else it goes; the staging folder goes. Each run sweeps what it can.
void sweepLeftovers(const QDir& out)
{
    if (!out.exists())
        return;
    const QString assets = out.filePath(QStringLiteral("assets")), earlier = out.filePath(kEarlier);
    for (const QString& name : out.entryList({kStale + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden | QDir::System)) {
        const QString why = removeTree(out.filePath(name));
        if (!why.isEmpty())
            qWarning("quvera-pack: the leftover %s still cannot be deleted (%s)",
                     qPrintable(QDir::toNativeSeparators(out.filePath(name))), qPrintable(why));
    }
    if (present(earlier)) {
        if (!present(assets))
            QDir().rename(earlier, assets);
        else if (const QString why = removeTree(earlier); !why.isEmpty())
            setAside(out, earlier, why);
    }
    if (const QString why = removeTree(out.filePath(kStaging)); !why.isEmpty())
        setAside(out, out.filePath(kStaging), why);
}

// The new tree takes the place of the earlier one, which is moved aside first and put
// back on any failure, so OUT/assets is always one whole tree.
void swapIn(const QDir& out, const QString& staged)
{
    const QString assets = out.filePath(QStringLiteral("assets")), earlier = out.filePath(kEarlier);
    const bool hadEarlier = present(assets);
    if (hadEarlier && (stepFails("aside") || !QDir().rename(assets, earlier)))
        fail(ToolFault, QStringLiteral("cannot move the earlier tree %1 aside").arg(QDir::toNativeSeparators(assets)));
    stepFails("aside-done");
    if (stepFails("in") || !QDir().rename(staged, assets)) {
        if (hadEarlier && !QDir().rename(earlier, assets))
            fail(ToolFault, QStringLiteral("cannot move the packed tree to %1, nor the earlier tree back from %2 "
                                           "(the next run puts it back)")
                                .arg(QDir::toNativeSeparators(assets), QDir::toNativeSeparators(earlier)));
        fail(ToolFault, QStringLiteral("cannot move the packed tree to %1").arg(QDir::toNativeSeparators(assets)));
    }
    stepFails("in-done");
    // Whatever of the earlier tree cannot be deleted now is swept by the next run.
    if (!hadEarlier)
        return;
    const QString why = stepFails("remove") ? QStringLiteral("the test says so") : removeTree(earlier);
    if (!why.isEmpty())
        qWarning("quvera-pack: part of the earlier tree stays in %s (%s) until the next run",
                 qPrintable(QDir::toNativeSeparators(earlier)), qPrintable(why));
}

} // namespace

Summary pack(const Options& options)
{
    const QDir course(options.courseDir);
    if (options.outDir.isEmpty())
        fail(UsageFault, QStringLiteral("no output folder"));
    const QDir out(options.outDir);
    sweepLeftovers(out);
    if (options.courseDir.isEmpty() || !course.exists())
        fail(CourseFault, QStringLiteral("no course folder %1").arg(QDir::toNativeSeparators(options.courseDir)));
    const CourseConfig conf = readCourseConfig(options.courseDir);
    const QString keyText = options.keyText.isEmpty() ? conf.assetKey : options.keyText;
    const QByteArray key = AssetCipher::keyFromText(keyText);
    Faults faults;
    if (key.isEmpty())
        faults.add(QStringLiteral("no asset key: give one, or set asset_key in course.conf"));
    const AssetLayout layout{conf.target, conf.lessonVersion};

    // Content files: read, checked and kept whole. A faulty one is listed and the checks go
    // on, so one run names every fault.
    QList<QPair<QString, QByteArray>> contents;
    for (const QString& base : layout.contentBaseNames()) {
        const QString file = base + QStringLiteral(".xml");
        const QString path = course.filePath(file);
        if (!QFileInfo::exists(path)) {
            faults.add(QStringLiteral("%1: missing").arg(file));
            continue;
        }
        const QByteArray xml = readWhole(path);
        try {
            checkWellFormed(file, xml);
        } catch (const PackError& e) {
            faults.add(QString::fromUtf8(e.what()));
            continue;
        }
        contents.append({base, xml});
    }

    bool haveItems = false, haveLanguages = false;
    QByteArray itemXml, languagesXml;
    for (const auto& [base, xml] : contents) {
        if (base == QLatin1String("qv_content")) {
            itemXml = xml;
            haveItems = true;
        } else if (base == QLatin1String("languages")) {
            languagesXml = xml;
            haveLanguages = true;
        }
    }
    const QList<CourseItem> items = haveItems ? readItems(itemXml, conf.target, faults) : QList<CourseItem>();
    if (haveItems && items.isEmpty())
        faults.add(QStringLiteral("qv_content.xml: no items"));

    // Pictures: a ready file of the course wins over the emoji of pictures.tsv.
    QHash<QString, QString> emojiOf;
    const QString tsvPath = course.filePath(QStringLiteral("pictures.tsv"));
    if (QFileInfo::exists(tsvPath)) {
        const QStringList lines = QString::fromUtf8(readWhole(tsvPath)).split(QLatin1Char('\n'));
        for (int n = 1; n < lines.size(); ++n) { // line 0 is the header
            QString line = lines[n];
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.trimmed().isEmpty())
                continue;
            const QStringList parts = line.split(QLatin1Char('\t'));
            if (parts.size() != 2 || parts[0].isEmpty() || parts[1].trimmed().isEmpty()) {
                faults.add(QStringLiteral("pictures.tsv: lines without a picture name and its emoji"),
                           QStringLiteral("line %1").arg(n + 1),
                           QStringLiteral("pictures.tsv:%1: want a picture name and its emoji").arg(n + 1));
                continue;
            }
            emojiOf.insert(parts[0], parts[1].trimmed());
        }
    }
    QList<PictureSource> pictures;
    QSet<QString> pictureNames;
    const bool picturesReadable = readableFolder(course, QStringLiteral("pictures"), faults);
    auto addPicture = [&](const QString& name, const QString& owner) {
        if (pictureNames.contains(name))
            return;
        pictureNames.insert(name);
        PictureSource src{name, emojiOf.value(name), {}};
        if (!picturesReadable)
            return;
        const QString readyPath = course.filePath(QStringLiteral("pictures/") + name);
        QString why;
        const Ready ready = readyFile(readyPath, &why);
        if (ready == Ready::Unreadable) {
            faults.add(QStringLiteral("ready files that cannot be read"), QStringLiteral("pictures/") + name,
                       QStringLiteral("pictures/%1: cannot be read (%2)").arg(cut(name), why));
            return;
        }
        if (ready == Ready::Present) {
            src.readyPath = readyPath;
            if (!isJpeg(readWhole(readyPath))) {
                faults.add(QStringLiteral("pictures that are not JPEG files"), QStringLiteral("pictures/") + name,
                           QStringLiteral("pictures/%1: not a JPEG file").arg(cut(name)));
                return;
            }
        } else if (src.emoji.isEmpty()) {
            faults.add(QStringLiteral("no picture (neither in pictures/ nor a line in pictures.tsv)"), owner,
                       QStringLiteral("%1: no picture %2 (neither pictures/%2 nor a line in pictures.tsv)")
                           .arg(cut(owner), cut(name)));
            return;
        }
        pictures << src;
    };
    for (const CourseItem& item : items)
        addPicture(item.imageUrl, QStringLiteral("item ") + item.id);
    addPicture(kFallbackPicture, QStringLiteral("the fallback picture"));
    checkEmojiFont(pictures, faults);

    // Sounds: ready files in sounds/ and sounds/slow/, else spoken from the item's text.
    QList<SoundJob> sounds;
    QSet<QString> soundNames;
    const bool soundsReadable = readableFolder(course, QStringLiteral("sounds"), faults);
    const bool slowReadable = soundsReadable && readableFolder(course, QStringLiteral("sounds/slow"), faults);
    for (const CourseItem& item : items) {
        soundNames.insert(item.audioUrl);
        QStringList unspoken; // ready sounds this item lacks
        for (bool slow : {false, true}) {
            SoundJob job{item.audioUrl, slow, item.spokenText.trimmed(), {}, {}};
            if (!(slow ? slowReadable : soundsReadable)) {
                sounds << job; // the run fails on the folder's fault before anything is spoken
                continue;
            }
            const QString readyPath =
                course.filePath((slow ? QStringLiteral("sounds/slow/") : QStringLiteral("sounds/")) + item.audioUrl);
            const QString readyName = course.relativeFilePath(readyPath);
            QString why;
            const Ready ready = readyFile(readyPath, &why);
            if (ready == Ready::Unreadable) {
                faults.add(QStringLiteral("ready files that cannot be read"), readyName,
                           QStringLiteral("%1: cannot be read (%2)").arg(cut(readyName), why));
            } else if (ready == Ready::Present) {
                job.readyPath = readyPath;
                // The head tells an MP3; the file is read whole once, when it is written.
                if (!isMp3(readWhole(readyPath, 3)))
                    faults.add(QStringLiteral("sounds that are not MP3 files"), readyName,
                               QStringLiteral("%1: not an MP3 file").arg(cut(readyName)));
            } else {
                unspoken << cut(readyName);
            }
            sounds << job;
        }
        if (unspoken.isEmpty())
            continue;
        if (item.spokenText.trimmed().isEmpty())
            faults.add(QStringLiteral("items with no <%1> text to speak and no ready sound").arg(conf.target), item.id,
                       QStringLiteral("item %1: no <%2> text to speak and no %3")
                           .arg(cut(item.id), conf.target, unspoken.join(QStringLiteral(" nor "))));
        else if (conf.espeakVoice.isEmpty())
            faults.add(QStringLiteral("course.conf: espeak_voice missing, and items are to be spoken"), item.id,
                       QStringLiteral("course.conf: espeak_voice missing, and item %1 is to be spoken").arg(cut(item.id)));
    }
    if (haveLanguages)
        for (const QString& example : audioExamples(languagesXml))
            if (!soundNames.contains(example))
                faults.add(QStringLiteral("languages.xml: audio_example that is not the sound of an item"), example,
                           QStringLiteral("languages.xml: audio_example %1 is not the sound of an item").arg(cut(example)));
    if (!faults.isEmpty())
        fail(CourseFault, faults.text());

    // The staging folder (the new tree and the scratch sounds) sits in OUT under a name of
    // its own, so a run cut short leaves nothing that the next run does not sweep.
    const QString stagingRoot = out.filePath(kStaging);
    const QString scratch = stagingRoot + QStringLiteral("/scratch");
    makeFolder(scratch);
    for (qsizetype n = 0; n < sounds.size(); ++n)
        sounds[n].mp3Path = QStringLiteral("%1/%2-%3").arg(scratch).arg(n).arg(sounds[n].name);

    // Speaking runs in a pool while this thread draws and writes the rest.
    QThreadPool pool;
    pool.setMaxThreadCount(qMax(1, options.jobs));
    QMutex errorLock;
    Faults toolErrors;
    std::atomic<int> spoken{0};
    for (const SoundJob& job : std::as_const(sounds)) {
        if (!job.readyPath.isEmpty())
            continue;
        pool.start([&, job] {
            const QString wav = job.mp3Path + QStringLiteral(".wav");
            const QStringList speak{QStringLiteral("-v"), conf.espeakVoice, QStringLiteral("-s"),
                                    QString::number(job.slow ? options.slowSpeed : options.normalSpeed),
                                    QStringLiteral("-w"), wav, QStringLiteral("--stdin")};
            QString err = runTool(options.espeak, speak, job.text.toUtf8());
            if (err.isEmpty())
                err = runTool(options.lame, {QStringLiteral("--quiet"), QStringLiteral("-m"), QStringLiteral("m"),
                                             QStringLiteral("-b"), QStringLiteral("48"), wav, job.mp3Path});
            QFile::remove(wav);
            if (!err.isEmpty()) {
                const QString which = QStringLiteral("%1 (%2)").arg(cut(job.name), job.slow ? "slow" : "normal");
                QMutexLocker lock(&errorLock);
                toolErrors.add(cut(err, 400), which, QStringLiteral("%1: %2").arg(which, cut(err, 400)));
            } else {
                ++spoken;
            }
        });
    }

    const Tree tree(stagingRoot);
    Summary summary;
    try {
        for (const auto& [base, xml] : contents) {
            const QString xmlName = base + QStringLiteral(".xml");
            tree.write(layout.contentDir() + base + QStringLiteral(".qva"),
                       AssetCipher::apply(key, zipSingleEntry(xmlName, xml)));
            tree.write(layout.contentDir() + xmlName, xml);
            ++summary.contentFiles;
        }
        tree.write(layout.contentDir() + QStringLiteral("missingmp3.qva"),
                   AssetCipher::apply(key, zipSingleEntry(QStringLiteral("missingmp3.xml"), kMissingContentXml)));

        for (const PictureSource& pic : std::as_const(pictures)) {
            const QByteArray jpeg = pic.readyPath.isEmpty() ? renderPicture(pic.emoji, pic.name) : readWhole(pic.readyPath);
            tree.write(layout.pictureCipherDir() + cipheredName(pic.name), AssetCipher::apply(key, jpeg));
            if (pic.name != kFallbackPicture) {
                tree.write(layout.picturePlainDir() + pic.name, jpeg);
                tree.write(layout.pictureIosDir() + pic.name, jpeg);
            }
            ++summary.pictures;
        }

        pool.waitForDone();
        stepFails("spoken");
        // A tool that meets a full disk only says that it failed.
        if (!toolErrors.isEmpty() && diskNearlyFull(scratch))
            fail(ToolFault, QStringLiteral("the disk is full: the sounds cannot be made in %1 (%2)")
                                .arg(QDir::toNativeSeparators(scratch), toolErrors.text().section(QLatin1Char('\n'), 0, 0)));
        if (!toolErrors.isEmpty())
            fail(ToolFault, toolErrors.text());
        for (const SoundJob& job : std::as_const(sounds)) {
            QByteArray mp3;
            if (!job.readyPath.isEmpty()) {
                mp3 = readWhole(job.readyPath);
            } else {
                QFile f(job.mp3Path);
                if (!f.open(QIODevice::ReadOnly) || !isMp3(mp3 = f.readAll()))
                    fail(ToolFault, diskNearlyFull(scratch)
                                        ? QStringLiteral("the disk is full: lame made no MP3 of %1").arg(cut(job.name))
                                        : QStringLiteral("%1: lame made no MP3").arg(cut(job.name)));
            }
            const QByteArray enciphered = AssetCipher::apply(key, mp3);
            tree.write(layout.soundCipherDir(job.slow) + cipheredName(job.name), enciphered);
            tree.write(layout.soundIosCipherDir(job.slow) + cipheredName(job.name), enciphered);
            tree.write(layout.soundIosPlainDir(job.slow) + job.name, mp3);
        }
        removeTree(scratch);
        swapIn(out, QDir(stagingRoot).filePath(QStringLiteral("assets")));
    } catch (...) {
        pool.waitForDone();
        removeTree(stagingRoot);
        throw;
    }
    removeTree(stagingRoot);
    summary.sounds = int(soundNames.size());
    summary.spoken = spoken.load();
    return summary;
}

} // namespace packer
