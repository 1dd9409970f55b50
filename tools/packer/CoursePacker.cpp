#include "CoursePacker.h"

#include "ReferenceTables.h"
#include "platform/AssetCipher.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QSet>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QXmlStreamReader>

#include <zip.h>

#include <atomic>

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

QByteArray readWhole(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(CourseFault, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), f.errorString()));
    return f.readAll();
}

// A name that becomes part of a path must stay one plain path segment.
bool plainSegment(const QString& s)
{
    return !s.isEmpty() && s != QLatin1String(".") && s != QLatin1String("..")
        && !s.contains(QLatin1Char('/')) && !s.contains(QLatin1Char('\\'));
}

bool isJpeg(const QByteArray& b)
{
    return b.size() >= 3 && uchar(b[0]) == 0xFF && uchar(b[1]) == 0xD8 && uchar(b[2]) == 0xFF;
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

class Tree
{
public:
    explicit Tree(QString root) : m_root(std::move(root)) {}
    void write(const QString& rel, const QByteArray& data) const
    {
        const QString path = m_root + QLatin1Char('/') + rel;
        if (!QDir().mkpath(QFileInfo(path).path()))
            fail(ToolFault, QStringLiteral("cannot make the folder of %1").arg(QDir::toNativeSeparators(path)));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
            fail(ToolFault, QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(path), f.errorString()));
    }

private:
    QString m_root;
};

struct PictureSource {
    QString name;
    QString emoji;     // drawn when no ready picture exists
    QByteArray ready;  // a picture file of the course folder
};

struct SoundJob {
    QString name;
    bool slow = false;
    QString text;      // spoken when no ready file exists
    QByteArray ready;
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
void checkEmojiFont(const QList<PictureSource>& pictures, QStringList& faults)
{
    bool drawn = false;
    for (const auto& p : pictures)
        drawn = drawn || p.ready.isEmpty();
    if (!drawn)
        return;
    if (!QFontDatabase::families().contains(kEmojiFamily))
        fail(ToolFault, QStringLiteral("the font %1 is not installed (package fonts-noto-color-emoji)").arg(kEmojiFamily));
    QFont font(kEmojiFamily);
    font.setPixelSize(64);
    // The emoji font itself, without the fallback fonts that would draw a plain glyph instead.
    const QRawFont raw = QRawFont::fromFont(font);
    for (const auto& p : pictures) {
        if (!p.ready.isEmpty())
            continue;
        for (char32_t c : p.emoji.toUcs4()) {
            // Joiners, variation selectors and the keycap mark have no glyph of their own.
            if (c == 0x200D || c == 0xFE0E || c == 0xFE0F || c == 0x20E3)
                continue;
            if (!raw.supportsCharacter(uint(c))) {
                faults << QStringLiteral("pictures.tsv: the emoji of %1 has U+%2, which %3 lacks")
                              .arg(p.name)
                              .arg(uint(c), 4, 16, QLatin1Char('0'))
                              .arg(kEmojiFamily);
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
    if (!plainSegment(c.lessonVersion))
        fail(CourseFault, QStringLiteral("course.conf: lesson_version missing or not a plain name"));
    return c;
}

QList<CourseItem> readItems(const QByteArray& xml, const QString& target)
{
    QXmlStreamReader r(xml);
    QList<CourseItem> items;
    QSet<QString> seen;
    if (!r.readNextStartElement())
        fail(CourseFault, QStringLiteral("qv_content.xml: no root element"));
    while (r.readNextStartElement()) {
        const qint64 line = r.lineNumber();
        QHash<QString, QString> fields;
        while (r.readNextStartElement())
            fields.insert(r.name().toString(), r.readElementText(QXmlStreamReader::IncludeChildElements));
        if (r.hasError())
            break;
        CourseItem item;
        item.id = fields.value(QStringLiteral("id"));
        if (!plainSegment(item.id))
            fail(CourseFault, QStringLiteral("qv_content.xml:%1: item without a usable <id>").arg(line));
        if (seen.contains(item.id))
            fail(CourseFault, QStringLiteral("qv_content.xml:%1: item %2 repeated").arg(line).arg(item.id));
        seen.insert(item.id);

        if (ownPictureIds().contains(item.id))
            item.imageUrl = target + QLatin1Char('-') + item.id + QStringLiteral(".jpg");
        else if (fields.value(QStringLiteral("w")) == QLatin1String("1") && ReferenceTables::WESTPICS().value(target))
            item.imageUrl = QLatin1Char('w') + item.id + QStringLiteral(".jpg");
        else
            item.imageUrl = item.id + QStringLiteral(".jpg");
        item.audioUrl = target + QLatin1Char('-') + item.id + QStringLiteral(".mp3");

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
        fail(CourseFault, QStringLiteral("qv_content.xml:%1: %2").arg(r.lineNumber()).arg(r.errorString()));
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

Summary pack(const Options& options)
{
    const QDir course(options.courseDir);
    if (options.courseDir.isEmpty() || !course.exists())
        fail(CourseFault, QStringLiteral("no course folder %1").arg(QDir::toNativeSeparators(options.courseDir)));
    if (options.outDir.isEmpty())
        fail(UsageFault, QStringLiteral("no output folder"));
    const CourseConfig conf = readCourseConfig(options.courseDir);
    const QString keyText = options.keyText.isEmpty() ? conf.assetKey : options.keyText;
    const QByteArray key = AssetCipher::keyFromText(keyText);
    if (key.isEmpty())
        fail(CourseFault, QStringLiteral("no asset key: give one, or set asset_key in course.conf"));
    const AssetLayout layout{conf.target, conf.lessonVersion};

    QStringList faults;

    // Content files: read, checked and kept whole.
    QList<QPair<QString, QByteArray>> contents;
    for (const QString& base : layout.contentBaseNames()) {
        const QString file = base + QStringLiteral(".xml");
        const QString path = course.filePath(file);
        if (!QFileInfo::exists(path)) {
            faults << QStringLiteral("%1: missing").arg(file);
            continue;
        }
        const QByteArray xml = readWhole(path);
        try {
            checkWellFormed(file, xml);
        } catch (const PackError& e) {
            faults << QString::fromUtf8(e.what());
            continue;
        }
        contents.append({base, xml});
    }
    if (!faults.isEmpty())
        fail(CourseFault, faults.join(QLatin1Char('\n')));

    QByteArray itemXml, languagesXml;
    for (const auto& [base, xml] : contents) {
        if (base == QLatin1String("qv_content"))
            itemXml = xml;
        else if (base == QLatin1String("languages"))
            languagesXml = xml;
    }
    const QList<CourseItem> items = readItems(itemXml, conf.target);
    if (items.isEmpty())
        faults << QStringLiteral("qv_content.xml: no items");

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
                faults << QStringLiteral("pictures.tsv:%1: want a picture name and its emoji").arg(n + 1);
                continue;
            }
            emojiOf.insert(parts[0], parts[1].trimmed());
        }
    }
    QList<PictureSource> pictures;
    QSet<QString> pictureNames;
    auto addPicture = [&](const QString& name, const QString& owner) {
        if (pictureNames.contains(name))
            return;
        pictureNames.insert(name);
        PictureSource src{name, emojiOf.value(name), {}};
        const QString readyPath = course.filePath(QStringLiteral("pictures/") + name);
        if (QFileInfo::exists(readyPath)) {
            src.ready = readWhole(readyPath);
            if (!isJpeg(src.ready)) {
                faults << QStringLiteral("pictures/%1: not a JPEG file").arg(name);
                return;
            }
        } else if (src.emoji.isEmpty()) {
            faults << QStringLiteral("%1: no picture %2 (neither pictures/%2 nor a line in pictures.tsv)").arg(owner, name);
            return;
        }
        pictures << src;
    };
    for (const CourseItem& item : items)
        addPicture(item.imageUrl, QStringLiteral("item ") + item.id);
    addPicture(kFallbackPicture, QStringLiteral("the fallback picture"));
    checkEmojiFont(pictures, faults);

    // Sounds: ready files in sounds/ and sounds/slow/, else spoken from the item's text.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        fail(ToolFault, QStringLiteral("no temporary folder: %1").arg(scratch.errorString()));
    QList<SoundJob> sounds;
    QSet<QString> soundNames;
    for (const CourseItem& item : items) {
        soundNames.insert(item.audioUrl);
        for (bool slow : {false, true}) {
            SoundJob job{item.audioUrl, slow, item.spokenText.trimmed(), {}, {}};
            const QString readyPath =
                course.filePath((slow ? QStringLiteral("sounds/slow/") : QStringLiteral("sounds/")) + item.audioUrl);
            if (QFileInfo::exists(readyPath)) {
                job.ready = readWhole(readyPath);
                if (!isMp3(job.ready))
                    faults << QStringLiteral("%1: not an MP3 file").arg(course.relativeFilePath(readyPath));
            } else if (job.text.isEmpty()) {
                faults << QStringLiteral("item %1: no <%2> text to speak and no %3")
                              .arg(item.id, conf.target, course.relativeFilePath(readyPath));
            } else if (conf.espeakVoice.isEmpty()) {
                faults << QStringLiteral("course.conf: espeak_voice missing, and item %1 is to be spoken").arg(item.id);
            }
            job.mp3Path = scratch.filePath(QStringLiteral("%1-%2").arg(sounds.size()).arg(item.audioUrl));
            sounds << job;
        }
    }
    for (const QString& example : audioExamples(languagesXml))
        if (!soundNames.contains(example))
            faults << QStringLiteral("languages.xml: audio_example %1 is not the sound of an item").arg(example);
    faults.removeDuplicates();
    if (!faults.isEmpty())
        fail(CourseFault, faults.join(QLatin1Char('\n')));

    // Speaking runs in a pool while this thread draws and writes the rest.
    QThreadPool pool;
    pool.setMaxThreadCount(qMax(1, options.jobs));
    QMutex errorLock;
    QStringList toolErrors;
    std::atomic<int> spoken{0};
    for (const SoundJob& job : std::as_const(sounds)) {
        if (!job.ready.isEmpty())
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
                QMutexLocker lock(&errorLock);
                toolErrors << QStringLiteral("%1 (%2): %3").arg(job.name, job.slow ? "slow" : "normal", err);
            } else {
                ++spoken;
            }
        });
    }

    const QString stagingRoot = QDir(options.outDir).filePath(QStringLiteral(".assets-packing"));
    QDir(stagingRoot).removeRecursively();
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
            const QByteArray jpeg = pic.ready.isEmpty() ? renderPicture(pic.emoji, pic.name) : pic.ready;
            tree.write(layout.pictureCipherDir() + cipheredName(pic.name), AssetCipher::apply(key, jpeg));
            if (pic.name != kFallbackPicture) {
                tree.write(layout.picturePlainDir() + pic.name, jpeg);
                tree.write(layout.pictureIosDir() + pic.name, jpeg);
            }
            ++summary.pictures;
        }

        pool.waitForDone();
        if (!toolErrors.isEmpty()) {
            toolErrors.sort();
            fail(ToolFault, toolErrors.join(QLatin1Char('\n')));
        }
        for (const SoundJob& job : std::as_const(sounds)) {
            QByteArray mp3 = job.ready;
            if (mp3.isEmpty()) {
                QFile f(job.mp3Path);
                if (!f.open(QIODevice::ReadOnly) || !isMp3(mp3 = f.readAll()))
                    fail(ToolFault, QStringLiteral("%1: lame made no MP3").arg(job.name));
            }
            const QByteArray enciphered = AssetCipher::apply(key, mp3);
            tree.write(layout.soundCipherDir(job.slow) + cipheredName(job.name), enciphered);
            tree.write(layout.soundIosCipherDir(job.slow) + cipheredName(job.name), enciphered);
            tree.write(layout.soundIosPlainDir(job.slow) + job.name, mp3);
        }
    } catch (...) {
        pool.waitForDone();
        QDir(stagingRoot).removeRecursively();
        throw;
    }
    summary.sounds = int(soundNames.size());
    summary.spoken = spoken.load();

    // The finished tree replaces the earlier one whole, so nothing stale stays behind.
    const QString finalAssets = QDir(options.outDir).filePath(QStringLiteral("assets"));
    QDir(finalAssets).removeRecursively();
    if (!QDir().rename(QDir(stagingRoot).filePath(QStringLiteral("assets")), finalAssets)) {
        QDir(stagingRoot).removeRecursively();
        fail(ToolFault, QStringLiteral("cannot move the packed tree to %1").arg(QDir::toNativeSeparators(finalAssets)));
    }
    QDir(stagingRoot).removeRecursively();
    return summary;
}

} // namespace packer
