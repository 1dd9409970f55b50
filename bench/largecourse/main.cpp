// Writes a course folder of any number of lessons for the packer and the
// benchmarks: the demo course's lessons repeated (lesson L is demo lesson
// (L - 1) % 4 + 1 under its own number and ids), with ready pictures and
// sounds, so packing needs neither the emoji font nor espeak-ng.
//
//   quvera-make-course LESSONS OUT [--picture-kb N]
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Ends the program with status 3 when the file can't be opened, so callers use the result without
// checking it.
QByteArray readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(3);
    }
    return f.readAll();
}

// Creates the parent folders first, so callers can name files under pictures/ or sounds/slow/
// without preparing them. A short write counts as a failure and ends the program with status 3.
void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(3);
    }
}

// The rows of one element name, whole, in file order.
QStringList rows(const QString& xml, const QString& element)
{
    QStringList out;
    // The lazy match stops at the first closing tag, so neighbouring rows stay separate, and the
    // dot must match line breaks because a row may span lines. Only an opening tag without
    // attributes is found.
    const QRegularExpression re(QStringLiteral("<%1>.*?</%1>").arg(element), QRegularExpression::DotMatchesEverythingOption);
    for (auto it = re.globalMatch(xml); it.hasNext();)
        out << it.next().captured(0);
    return out;
}

// An id "a-d-c-n" of demo lesson d becomes "a-L-c-n", wherever it stands in a name.
QString renumber(QString text, int lesson)
{
    // Only the second of the four numbers is replaced: for lesson 7, "1-2-3-4.jpg" becomes
    // "1-7-3-4.jpg". Text without such an id comes back unchanged.
    static const QRegularExpression id(QStringLiteral("\\b(\\d+)-\\d+(-\\d+-\\d+)\\b"));
    return text.replace(id, QStringLiteral("\\1-") + QString::number(lesson) + QStringLiteral("\\2"));
}

QString wrap(const QString& root, const QStringList& body)
{
    // The root name is filled into the head and the tail separately, before the body is joined in,
    // so a "%1" inside a row's text is left alone.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<%1>\n  ").arg(root)
        + body.join(QStringLiteral("\n  ")) + QStringLiteral("\n</%1>\n").arg(root);
}

// A picture of about kb kilobytes: noise compresses poorly, as photographs do.
QByteArray makeJpeg(int kb)
{
    // The side grows by half each round (64, 96, 144, 216, 324, 486, 729, 1093) until the file is
    // big enough. The first side of 1024 or more ends the search, so a very large kb gives a
    // smaller picture than asked.
    int side = 64;
    QByteArray jpeg;
    for (;;) {
        QImage image(side, side, QImage::Format_RGB32);
        auto* rng = QRandomGenerator::global();
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                image.setPixel(x, y, qRgb(x * 255 / side, y * 255 / side, int(rng->bounded(256))));
        // Each round encodes into an emptied array, so the size tested below is that of this
        // round's picture alone.
        jpeg.clear();
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 90);
        if (jpeg.size() >= kb * 1024 || side >= 1024)
            return jpeg;
        side = side * 3 / 2;
    }
}

QByteArray makeMp3(double seconds)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("t.wav")), mp3 = dir.filePath(QStringLiteral("t.mp3"));
    // lame reads the file sox wrote, so it runs only after sox returned 0. A tool that can't be
    // started also gives a non-zero result and ends here.
    if (QProcess::execute(QStringLiteral("sox"), {"-n", "-r", "22050", "-c", "1", wav, "synth", QString::number(seconds),
                                                  "sine", "440"}) != 0
        || QProcess::execute(QStringLiteral("lame"), {"--quiet", "-m", "m", "-b", "48", wav, mp3}) != 0) {
        std::fprintf(stderr, "sox and lame are needed\n");
        std::exit(3);
    }
    // The bytes are read before the temporary folder goes out of scope and is deleted with both
    // files.
    return readText(mp3);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int pictureKb = 30;
    const int kb = int(args.indexOf(QStringLiteral("--picture-kb")));
    // The option and its value are taken out wherever they stand, so the lesson count and the
    // folder are then the first two arguments. Without a value the option stays in the list and
    // the count check below rejects it.
    if (kb >= 0 && kb + 1 < args.size()) {
        pictureKb = args.at(kb + 1).toInt();
        args.remove(kb, 2);
    }
    // A missing or non-numeric argument gives 0, which leads to the usage message.
    const int lessons = args.value(0).toInt();
    if (args.size() != 2 || lessons < 1) {
        std::fprintf(stderr, "usage: quvera-make-course LESSONS OUT [--picture-kb N]\n");
        return 2;
    }
    const QDir demo(QStringLiteral(QUVERA_DEMO_COURSE_DIR));
    const QDir out(args.at(1));
    QDir().mkpath(out.path());

    writeFile(out.filePath(QStringLiteral("course.conf")), readText(demo.filePath(QStringLiteral("course.conf"))));
    writeFile(out.filePath(QStringLiteral("languages.xml")), readText(demo.filePath(QStringLiteral("languages.xml"))));
    const QString lessonFile = QStringLiteral("lesson_content_d01.xml");
    const QString target = QStringLiteral("tha");

    const QStringList demoLessons = rows(QString::fromUtf8(readText(demo.filePath(lessonFile))), QStringLiteral("lesson"));
    const QStringList demoItems = rows(QString::fromUtf8(readText(demo.filePath(QStringLiteral("qv_content.xml")))),
                                       QStringLiteral("item"));
    const QStringList demoGrammar = rows(QString::fromUtf8(readText(demo.filePath(QStringLiteral("grammar_tha.xml")))),
                                         QStringLiteral("item"));
    QStringList demoPictures = QString::fromUtf8(readText(demo.filePath(QStringLiteral("pictures.tsv"))))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                   .mid(1);
    // A divisor in both loops below, so the demo course must hold at least one lesson row.
    const int demoCount = int(demoLessons.size());

    QStringList lessonRows, itemRows, grammarRows;
    for (int l = 1; l <= lessons; ++l) {
        // With four demo lessons, lesson 6 gives (6 - 1) % 4 + 1 = 2, which is row 1 of the
        // zero-based list.
        const int d = (l - 1) % demoCount + 1;
        QString lesson = demoLessons.at(d - 1);
        lesson.replace(QRegularExpression(QStringLiteral("<lesson_sorting>\\d+</lesson_sorting>")),
                       QStringLiteral("<lesson_sorting>%1</lesson_sorting>").arg(l));
        lessonRows << lesson;
        for (const QString& item : demoItems) {
            // The tags are part of the comparison, so lesson 1 doesn't also pick up the items of
            // lesson 11.
            if (!item.contains(QStringLiteral("<l>%1</l>").arg(d)))
                continue;
            QString row = renumber(item, l);
            // The bare number in this element isn't a four-part id, so renumber leaves it and it
            // needs its own replacement.
            row.replace(QStringLiteral("<l>%1</l>").arg(d), QStringLiteral("<l>%1</l>").arg(l));
            itemRows << row;
        }
        // Grammar rows cycle by their own count and are copied unchanged: with three rows, lesson
        // 5 takes index 1.
        grammarRows << demoGrammar.at((l - 1) % demoGrammar.size());
    }
    writeFile(out.filePath(lessonFile), wrap(QStringLiteral("lessons"), lessonRows).toUtf8());
    writeFile(out.filePath(QStringLiteral("qv_content.xml")), wrap(QStringLiteral("items"), itemRows).toUtf8());
    writeFile(out.filePath(QStringLiteral("grammar_tha.xml")), wrap(QStringLiteral("languages"), grammarRows).toUtf8());

    // Every picture the demo names, under each lesson's ids; the fallback once.
    const QByteArray jpeg = makeJpeg(pictureKb);
    int pictures = 0;
    for (int l = 1; l <= lessons; ++l) {
        const int d = (l - 1) % demoCount + 1;
        for (const QString& line : std::as_const(demoPictures)) {
            const QString name = line.section(QLatin1Char('\t'), 0, 0);
            static const QRegularExpression ofLesson(QStringLiteral("\\b\\d+-(\\d+)-\\d+-\\d+\\b"));
            const auto m = ofLesson.match(name);
            // Names without an id, or with the id of another demo lesson, are passed over here.
            if (!m.hasMatch() || m.captured(1).toInt() != d)
                continue;
            writeFile(out.filePath(QStringLiteral("pictures/") + renumber(name, l)), jpeg);
            ++pictures;
        }
    }
    writeFile(out.filePath(QStringLiteral("pictures/missing.jpg")), jpeg);

    const QByteArray mp3 = makeMp3(0.8);
    static const QRegularExpression idRe(QStringLiteral("<id>([^<]*)</id>"));
    for (const QString& row : std::as_const(itemRows)) {
        const QString id = idRe.match(row).captured(1);
        // Renumbered ids lose the demo's special picture names: the plain one serves.
        const QString plainPicture = out.filePath(QStringLiteral("pictures/%1.jpg").arg(id));
        // This check relies on the loop above having already written the pictures named by the
        // demo, so only the remaining items get one here.
        if (!QFile::exists(plainPicture)) {
            writeFile(plainPicture, jpeg);
            ++pictures;
        }
        writeFile(out.filePath(QStringLiteral("sounds/%1-%2.mp3").arg(target, id)), mp3);
        // The slow sound has the same bytes as the normal one; only the folder differs.
        writeFile(out.filePath(QStringLiteral("sounds/slow/%1-%2.mp3").arg(target, id)), mp3);
    }
    // The added picture is missing.jpg, which the counter leaves out, and each item has two
    // sounds.
    std::printf("%d lessons, %lld items, %d pictures of %lld bytes, %lld sounds of %lld bytes in %s\n", lessons,
                qint64(itemRows.size()), pictures + 1, qint64(jpeg.size()), qint64(itemRows.size()) * 2,
                qint64(mp3.size()), qPrintable(out.path()));
    return 0;
}
