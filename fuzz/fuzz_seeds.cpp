// Writes seeds for fuzz_content: the demo course's four XML files whole, and a
// small well-formed file of each kind, each in the three input forms. Whole
// files start the fuzzer on every parser's success path.
#include "FuzzInput.h"
#include "settings/SettingsCodec.h"
#include "platform/AssetCipher.h"

#include <QDateTime>

#include <QDir>
#include <QFile>
#include <cstdio>
#include <zip.h>

namespace {

// Builds a ZIP archive with a single entry in memory and returns its bytes. libzip writes the
// finished archive into the source it was opened on, so the result is read back from src after the
// close.
QByteArray zipOne(const QString& name, const QByteArray& data)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &error);
    // zip_close() gives up the archive's reference to src. This extra one keeps the buffer alive
    // for the reading below, and zip_source_free() returns it at the end.
    zip_source_keep(src);
    // The last argument 0 leaves the bytes owned by the caller. libzip reads them only while
    // closing, so data must stay unchanged until zip_close() returns.
    zip_source_t* s = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
    zip_file_add(za, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    zip_close(za);
    QByteArray out;
    zip_source_open(src);
    // The position at the end of the source is the archive's size; the second seek goes back to
    // the start for the read.
    zip_source_seek(src, 0, SEEK_END);
    out.resize(qsizetype(zip_source_tell(src)));
    zip_source_seek(src, 0, SEEK_SET);
    zip_source_read(src, out.data(), zip_uint64_t(out.size()));
    zip_source_close(src);
    zip_source_free(src);
    return out;
}

// Puts the mode byte in front of the payload, where the fuzz target looks for it. The count to
// match includes that byte: a payload of 10 bytes must report 11 written.
bool write(const QString& path, char mode, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(QByteArray(1, mode) + bytes) == bytes.size() + 1;
}

// One row of each kind, in the order of FuzzInput::entryNames().
const char* const kSmall[] = {
    "<languages><language><language_name_en>Thai</language_name_en><phonetics>true</phonetics>"
    "<grammar_en>true</grammar_en><script_example>x</script_example><phonetic_example>y</phonetic_example>"
    "<audio_example>tha-1-1-1-1.mp3</audio_example></language></languages>",
    "<lessons><lesson><lesson_sorting>1</lesson_sorting><lesson_Name_en>One</lesson_Name_en></lesson></lessons>",
    "<items><item><id>1-2-1-2</id><l>1</l><c>1</c><w>1</w><tha>@LANGUAGE@</tha><tha1>p</tha1><eng>e</eng></item>"
    "<item><id>1-4-1-1</id><l>1</l><c>2</c><tha>@COUNTRY@</tha><eng>@COUNTRY@</eng></item></items>",
    "<languages><item><grammar_en><![CDATA[<h1>One</h1><p>x</p>]]></grammar_en></item></languages>",
};

// The stem changes only the seed's file name; the entry inside the archive keeps the full name,
// also for the "-small" seeds. The first failed write ends the chain, so later forms are not
// written.
bool writeForms(const QDir& out, const QString& name, const QString& stem, const QByteArray& xml, const QByteArray& key)
{
    const QByteArray archive = zipOne(name, xml);
    return write(out.filePath(stem + QStringLiteral(".xml.seed")), FuzzInput::Xml, xml)
        && write(out.filePath(stem + QStringLiteral(".zip.seed")), FuzzInput::Archive, archive)
        && write(out.filePath(stem + QStringLiteral(".qva.seed")), FuzzInput::Enciphered, AssetCipher::apply(key, archive));
}

} // namespace

// Seeds for fuzz_settings: one stored value of each type the store keeps.
bool writeSettingsSeeds(const QDir& out)
{
    // Besides plain values this covers NaN, which never equals itself, a null string, and a list
    // that nests a NaN and a date.
    const QVariantList values = {true, -7, qQNaN(), 2.5, QStringLiteral("jp"), QString(),
                                 QVariantList{0.0, qQNaN(), 3.0, QDateTime::fromMSecsSinceEpoch(1700000000000)}};
    // The position in this list becomes the seed's first byte, which fuzz_settings uses as an
    // index into its kTags. Both lists must keep the same order: "real" is 2 in each.
    static const QStringList tags = {"bool", "int", "real", "text", "list"};
    for (qsizetype i = 0; i < values.size(); ++i) {
        QString tag;
        const QByteArray blob = SettingsCodec::encode(values.at(i), &tag);
        if (!write(out.filePath(QStringLiteral("value-%1.seed").arg(i)), char(tags.indexOf(tag)), blob))
            return false;
    }
    return true;
}

// Returns 2 for wrong usage and 1 for a failed read or write. The settings seeds come first, so a
// failure there leaves the content corpus untouched.
int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds CONTENT_CORPUS_DIR [SETTINGS_CORPUS_DIR]\n");
        return 2;
    }
    if (argc == 3) {
        const QDir settings(QString::fromLocal8Bit(argv[2]));
        QDir().mkpath(settings.path());
        if (!writeSettingsSeeds(settings))
            return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    const QDir course(QStringLiteral(QUVERA_COURSE_DIR));
    // Made from the same key text that AirGeneralImplementation::readEnciphered() uses.
    const QByteArray key = AssetCipher::keyFromText(AssetCipher::buildKeyText());
    int n = 0;
    // k also indexes kSmall, so a name added to entryNames() needs its row there at the same
    // position.
    for (qsizetype k = 0; k < FuzzInput::entryNames().size(); ++k) {
        const QString& name = FuzzInput::entryNames().at(k);
        QFile f(course.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "missing %s\n", qPrintable(f.fileName()));
            return 1;
        }
        const QString stem = QFileInfo(name).completeBaseName();
        if (!writeForms(out, name, stem, f.readAll(), key)
            || !writeForms(out, name, stem + QStringLiteral("-small"), QByteArray(kSmall[k]), key))
            return 1;
        // Two calls of three forms each: four names give 24. Settings seeds are not counted.
        n += 6;
    }
    std::printf("%d seeds in %s\n", n, qPrintable(out.path()));
    return 0;
}
