// Writes seeds for fuzz_content: the demo course's four XML files in each
// of the three input forms.
#include "FuzzInput.h"
#include "platform/AssetCipher.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <zip.h>

namespace {

QByteArray zipOne(const QString& name, const QByteArray& data)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &error);
    zip_source_keep(src);
    zip_source_t* s = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
    zip_file_add(za, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    zip_close(za);
    QByteArray out;
    zip_source_open(src);
    zip_source_seek(src, 0, SEEK_END);
    out.resize(qsizetype(zip_source_tell(src)));
    zip_source_seek(src, 0, SEEK_SET);
    zip_source_read(src, out.data(), zip_uint64_t(out.size()));
    zip_source_close(src);
    zip_source_free(src);
    return out;
}

bool write(const QString& path, char mode, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(QByteArray(1, mode) + bytes) == bytes.size() + 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds CORPUS_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    const QDir course(QStringLiteral(QUVERA_COURSE_DIR));
    const QByteArray key = AssetCipher::keyFromText(AssetCipher::buildKeyText());
    int n = 0;
    for (const QString& name : FuzzInput::entryNames()) {
        QFile f(course.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "missing %s\n", qPrintable(f.fileName()));
            return 1;
        }
        // A few rows are enough to show the structure; the fuzzer grows the rest.
        QByteArray xml = f.readAll().left(4000);
        const QByteArray archive = zipOne(name, xml);
        const QString stem = QFileInfo(name).completeBaseName();
        bool ok = write(out.filePath(stem + QStringLiteral(".xml.seed")), FuzzInput::Xml, xml)
                  && write(out.filePath(stem + QStringLiteral(".zip.seed")), FuzzInput::Archive, archive)
                  && write(out.filePath(stem + QStringLiteral(".qva.seed")), FuzzInput::Enciphered,
                           AssetCipher::apply(key, archive));
        if (!ok)
            return 1;
        n += 3;
    }
    std::printf("%d seeds in %s\n", n, qPrintable(out.path()));
    return 0;
}
