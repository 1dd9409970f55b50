/*
 * Checks the course packer from two sides: the tree that the build already packed is deciphered
 * and compared with its sources, and a tiny course is packed in temporary folders. The tiny course
 * goes either through packer::pack in this process, where faults arrive as PackError, or through
 * the quvera-pack program, where they arrive as exit codes and stderr text. Shell scripts take the
 * place of the sound tools, so a packed "sound" is text that can be read back. The tests of
 * failing runs follow one order: pack once, take a snapshot of the assets folder, disturb the next
 * run, then compare the tree and list what else lies in the output folder.
 */
#include "CoursePacker.h"
#include "TestSupport.h"
#include "platform/AssetCipher.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QStorageInfo>
#include <QXmlStreamReader>
#include <QtTest>

#include <zip.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readFile(const QString& path)
{
    // A file that is missing or cannot be opened reads as empty bytes, the same as an empty file.
    // Comparing two reads therefore proves something only when one side is known to hold data,
    // which is why callers check for emptiness or take their sizes first.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& data)
{
    // Parent folders are made on the way, so a test can write sounds/slow/x.mp3 into a course that
    // has no sounds folder yet.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // In a helper, QVERIFY2 marks the running test as failed but returns only from this function;
    // the caller goes on with its next line.
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(data);
}

bool isJpeg(const QByteArray& b)
{
    // Looks at the first three bytes only, so it tells a JPEG from enciphered or other data but
    // does not prove that the picture decodes. The casts matter because a plain char may be
    // signed, and 0xFF would then compare as -1.
    return b.size() > 3 && uchar(b[0]) == 0xFF && uchar(b[1]) == 0xD8 && uchar(b[2]) == 0xFF;
}

bool isMp3(const QByteArray& b)
{
    // Accepts an ID3 tag or the start of a bare MPEG frame, whose first 11 bits are all set: with
    // bytes FF FB, FB & E0 gives E0 and passes. The output of the fake lame passes by its ID3
    // prefix.
    return b.startsWith("ID3") || (b.size() > 2 && uchar(b[0]) == 0xFF && (uchar(b[1]) & 0xE0) == 0xE0);
}

// Every entry of a ZIP archive in memory, in stored order; ok is false when it is no archive.
QList<QPair<QString, QByteArray>> unzipAll(const QByteArray& archive, bool* ok)
{
    QList<QPair<QString, QByteArray>> out;
    *ok = false;
    zip_error_t err;
    zip_error_init(&err);
    // The 0 tells libzip not to free the buffer. It reads straight from the bytes of archive,
    // which must stay alive until zip_close below.
    zip_source_t* src = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &err);
    if (!src)
        return out;
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &err);
    if (!za) {
        // The archive takes over the source only when opening succeeds, so on failure it still has
        // to be freed here.
        zip_source_free(src);
        return out;
    }
    *ok = true;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        QByteArray data(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        // An entry that cannot be opened or read in full turns ok to false but is still appended,
        // padded with zero bytes. Callers have to check ok before they trust the list.
        if (!f || zip_fread(f, data.data(), st.size) != zip_int64_t(st.size))
            *ok = false;
        if (f)
            zip_fclose(f);
        out.append({QString::fromUtf8(st.name), data});
    }
    zip_close(za);
    return out;
}

// The share of the picture's middle that stands out from the background at the left edge
// of the same row: near 0 when nothing was drawn.
double drawnShare(const QImage& image)
{
    // Samples a grid with a step of 10 pixels over the middle three fifths of the picture. For 400
    // x 400 both x and y run from 80 to 310, which makes 24 x 24 = 576 samples.
    int samples = 0, drawn = 0;
    for (int y = image.height() / 5; y < image.height() * 4 / 5; y += 10) {
        // The background is taken anew for each row, so a background that changes from top to
        // bottom does not count as drawing.
        const QColor bg = image.pixelColor(1, y);
        for (int x = image.width() / 5; x < image.width() * 4 / 5; x += 10) {
            const QColor c = image.pixelColor(x, y);
            ++samples;
            // The differences of the three channels are summed, and the sum must exceed 60: a
            // pixel that is off by 20 in each channel still counts as background, which leaves
            // room for JPEG noise.
            if (qAbs(c.red() - bg.red()) + qAbs(c.green() - bg.green()) + qAbs(c.blue() - bg.blue()) > 60)
                ++drawn;
        }
    }
    // A null or very small image gives no samples and counts as nothing drawn, instead of dividing
    // by zero.
    return samples ? double(drawn) / samples : 0;
}

QByteArray buildKey()
{
    // The key compiled into the application. The demo tests decipher the build's tree with it, so
    // they pass only when the build packed that tree with the same key.
    return AssetCipher::keyFromText(AssetCipher::buildKeyText());
}

QByteArray decipher(const QString& path, const QByteArray& key)
{
    // The result carries no sign of success. Callers judge it by what comes out, such as
    // unzipAll's ok flag or the first bytes of a JPEG or MP3.
    return AssetCipher::apply(key, readFile(path));
}

QString packedTree()
{
    // Both folders are fixed when the test is compiled. The tree has to be packed before the test
    // program runs, because the demo tests only read it.
    return QStringLiteral(QUVERA_COURSE_OUT);
}

QString courseSource()
{
    return QStringLiteral(QUVERA_COURSE_SRC);
}

// Item ids of an item file, in file order.
QStringList itemIds(const QByteArray& xml)
{
    // Takes the text of every element named id at any depth. A malformed file ends the loop early
    // with the ids found so far, so the caller checks the count.
    QStringList ids;
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("id"))
            ids << r.readElementText();
    return ids;
}

// Written into course.conf, so it applies when a run is given no other key. Tests also search the
// program's output for this text, to see that the key is not printed.
const char* const kTinyKey = "00112233445566778899aabbccddeeff";

// A course of two items: an ordinary one and one with its own picture and a country placeholder.
void writeTinyCourse(const QString& dir)
{
    // The lesson version t01 recurs in the lesson list's file name and in the packed folders named
    // t01pro, and the target tha in the grammar file and the sound names. A change here has to be
    // carried through to those names and to the tests' paths.
    writeFile(dir + "/course.conf",
              QByteArray("app_id=com.quvera.tha_t01_test\ntarget=tha\nlesson_version=t01\nespeak_voice=th\nasset_key=")
                  + kTinyKey + "\n");
    // The example sound has to be the sound of an item in qv_content.xml; a test that removes item
    // 1-1-1-1 must rewrite this file as well, or the pack fails for that reason instead.
    writeFile(dir + "/languages.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<languages><language><language_name_en>Thai</language_name_en>"
              "<audio_example>tha-1-1-1-1.mp3</audio_example></language></languages>\n");
    writeFile(dir + "/lesson_content_t01.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<lessons><lesson><lesson_sorting>1</lesson_sorting></lesson></lessons>\n");
    writeFile(dir + "/qv_content.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<items>\n"
              "<item><id>1-1-1-1</id><l>1</l><c>1</c><tha>ข้าว</tha><tha1>khao</tha1><eng>rice</eng></item>\n"
              "<item><id>1-4-1-1</id><l>1</l><c>1</c><tha>ประเทศ@COUNTRY@</tha><tha1>prathet @COUNTRY@</tha1></item>\n"
              "</items>\n");
    writeFile(dir + "/grammar_tha.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<languages><item><grammar_en><![CDATA[<h1>One</h1>]]></grammar_en></item></languages>\n");
    writeFile(dir + "/pictures.tsv", "image_url\temoji\n1-1-1-1.jpg\t🍚\ntha-1-4-1-1.jpg\t🇹🇭\nmissing.jpg\t❓\n");
}

// Stand-ins for espeak-ng and lame: the "sound" records what was asked for, so a test
// can read back the voice, the speed and the text that was spoken.
struct FakeTools {
    QString espeak, lame, failingEspeak;
    explicit FakeTools(const QString& dir)
        : espeak(dir + "/espeak"), lame(dir + "/lame"), failingEspeak(dir + "/espeak-broken")
    {
        // Picks the voice, the speed and the output file from the arguments, skips the rest, and
        // writes them to the output file followed by the text from standard input. With -v th -s
        // 175 and the text x the file holds "voice=th speed=175 text=x".
        writeScript(espeak,
                    "voice=; speed=; wav=\n"
                    "while [ $# -gt 0 ]; do case \"$1\" in\n"
                    "  -v) voice=$2; shift 2;; -s) speed=$2; shift 2;; -w) wav=$2; shift 2;; *) shift;;\n"
                    "esac; done\n"
                    "{ printf 'voice=%s speed=%s text=' \"$voice\" \"$speed\"; cat; } > \"$wav\"\n");
        // Treats the last two arguments as input and output, whatever options come before them.
        // The ID3 in front makes the result count as an MP3, and the rest is the speech record
        // unchanged.
        writeScript(lame, "prev=; last=\nfor a; do prev=$last; last=$a; done\n{ printf 'ID3'; cat \"$prev\"; } > \"$last\"\n");
        // Reads its input to the end before failing, so the packer meets the exit code and the
        // stderr text and not a closed pipe while it is still writing.
        writeScript(failingEspeak, "cat >/dev/null\necho 'voice not found' >&2\nexit 1\n");
    }
    static void writeScript(const QString& path, const QByteArray& body)
    {
        writeFile(path, "#!/bin/sh\n" + body);
        // A newly written file has no execute permission, and without it the packer could not
        // start the script.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

// A real JPEG of a few pixels, as a course's ready picture.
QByteArray smallJpeg(QRgb colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "JPG");
    return jpeg;
}

// Every file under dir with its bytes.
QMap<QString, QByteArray> snapshot(const QString& dir)
{
    // Paths relative to dir make trees in different places comparable, and the map's sorted keys
    // make the order in which the disk lists files irrelevant. Empty folders leave no trace, and a
    // missing dir gives an empty map, so tests check that the first snapshot holds more than 10
    // files.
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(dir).relativeFilePath(path), readFile(path));
    }
    return files;
}

// Runs quvera-pack with the fake tools; the hook, when given, goes to QUVERA_PACK_TEST_STEP.
// Temporary files must stay inside OUT: TMPDIR points at a folder the test watches.
struct PackRun {
    // Stays at -1 when the program does not start or does not end within a minute, a value that
    // matches none of the expected exit codes. When crashed is true the code means nothing.
    int code = -1;
    bool crashed = false;
    QString err;
};
// Adds the variables to a copy of the environment, so neither hook is set in this process or
// carried over to the next run. An empty hook or fullDisk leaves its variable out, which gives an
// undisturbed run unless the surrounding environment already sets it.
PackRun runPacker(const FakeTools& tools, const QStringList& args, const QString& hook, const QString& tmpDir,
                  const QString& fullDisk = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!hook.isEmpty())
        env.insert("QUVERA_PACK_TEST_STEP", hook);
    if (!fullDisk.isEmpty())
        env.insert("QUVERA_PACK_TEST_FULL", fullDisk);
    env.insert("TMPDIR", tmpDir);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUVERA_PACK_EXE), QStringList{"--espeak", tools.espeak, "--lame", tools.lame} + args);
    PackRun run;
    if (!p.waitForFinished(60000))
        return run;
    // True when a signal ended the process, which is how the tests tell a run that was killed from
    // one that failed and exited by itself.
    run.crashed = p.exitStatus() != QProcess::NormalExit;
    run.code = p.exitCode();
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// What a packer run may leave in OUT: the tree, nothing else.
QStringList leftovers(const QString& out)
{
    // Hidden entries are listed because the packer's working folders begin with a dot, and system
    // entries so that broken links show up too. An output folder that does not exist counts as
    // having no leftovers.
    QStringList names = QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll("assets");
    return names;
}

// The tiny course in a temporary folder, with the fake tools and a TMPDIR the test watches.
struct TinyPack {
    // Has to stay the first member: the paths and the tools below are initialised from it, in the
    // order of declaration.
    QTemporaryDir tmp;
    const QString course = tmp.filePath("course"), out = tmp.filePath("out"), tmpDir = tmp.filePath("tmp");
    const FakeTools tools{tmp.path()};
    TinyPack()
    {
        // Made in advance because the program gets it as TMPDIR. The scripts lie one level higher,
        // so whatever shows up in this folder was put there by a run.
        QDir().mkpath(tmpDir);
        writeTinyCourse(course);
    }
};

// A small file system of its own at a folder, for as long as the object lives; only
// where mounting is allowed (as root).
struct SmallDisk {
    // Unmounting goes by this path, not by a handle. When a folder above the mount is renamed, the
    // owner has to update it, as undeletableLeftoverNeverStopsAPack does.
    QString at;
    bool mounted = false;
    SmallDisk(const QString& folder, const char* options) : at(folder)
    {
        QDir().mkpath(at);
        // Without the right to mount, the call fails and mounted stays false; the folder then
        // exists as an ordinary one, and the test decides whether to skip.
        mounted = ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", 0, options) == 0;
    }
    bool remountReadOnly()
    {
        return ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    qint64 bytesFree() const { return QStorageInfo(at).bytesAvailable(); }
    ~SmallDisk()
    {
        // MNT_DETACH takes the mount out of the folder tree at once, even when something still
        // uses it, so that the temporary folder around it can be deleted afterwards.
        if (mounted)
            ::umount2(QFile::encodeName(at).constData(), MNT_DETACH);
    }
};

} // namespace

// Each test that packs works in a temporary folder of its own, so the tests do not depend on their
// order. The exit codes expected throughout are 0 for packed, 1 for a fault in the course folder,
// 2 for a wrong command line and 3 for a fault of a tool, the disk or the output folder.
class TestPacker : public QObject
{
    Q_OBJECT
public:
    // The packer draws into images; it needs no display.
    static void initMain() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

private slots:
    // The demo course as the build packed it.
    void demoContentRoundTrip_data();
    void demoContentRoundTrip();
    void demoPicturesAndSounds();
    void demoFallbacks();

    // The packer's reading of the item file.
    void itemNames_data();
    void itemNames();
    void itemFileRejected_data();
    void itemFileRejected();

    // A tiny course packed in a temporary folder.
    void tinyCoursePacks();
    void repackReplacesTheTree();
    void failedPackKeepsEarlierTree();
    void toolRejectsWrongInput_data();
    void toolRejectsWrongInput();
    void toolPacksWithKeyFile();
    void courseFaultsAllListed_data();
    void courseFaultsAllListed();
    void swapStepFails_data();
    void swapStepFails();
    void killedRunLeavesNothing_data();
    void killedRunLeavesNothing();
    void fullDiskKeepsEarlierTree_data();
    void fullDiskKeepsEarlierTree();
    void undeletableLeftoverNeverStopsAPack();
    void clearLines_data();
    void clearLines();
};

void TestPacker::demoContentRoundTrip_data()
{
    // A base name without suffix serves for three files: the source .xml, the enciphered .qva and
    // the plain .xml copy in the packed tree.
    QTest::addColumn<QString>("base");
    QTest::addRow("languages") << "languages";
    QTest::addRow("lesson list") << "lesson_content_d01";
    QTest::addRow("items") << "qv_content";
    QTest::addRow("grammar notes") << "grammar_tha";
}

void TestPacker::demoContentRoundTrip()
{
    QFETCH(QString, base);
    // The check is made for each row with that row's own file, so a course that lacks one of these
    // names skips the row instead of failing it.
    if (!QFileInfo(courseSource() + "/" + base + ".xml").exists())
        QSKIP("the build packs a course other than the demo");
    const QByteArray source = readFile(courseSource() + "/" + base + ".xml");
    // Without this check an unreadable source and an unreadable plain copy would both read as
    // empty, and the last comparison would pass.
    QVERIFY(!source.isEmpty());

    // Deciphered with the application's own key, the file is an archive of exactly one XML
    // file of the same base name, at its root, holding the source byte for byte.
    const QString packed = packedTree() + "/assets/content/" + base + ".qva";
    QVERIFY2(QFileInfo::exists(packed), qPrintable(packed));
    bool ok = false;
    const auto entries = unzipAll(decipher(packed, buildKey()), &ok);
    QVERIFY2(ok, "not a ZIP archive after deciphering");
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].first, base + ".xml");
    QCOMPARE(entries[0].second, source);

    // Enciphered for real: the packed bytes are no archive as they stand.
    bool plainOk = true;
    // This second flag starts as true, so the check below holds only if unzipAll really set it to
    // false.
    unzipAll(readFile(packed), &plainOk);
    QVERIFY(!plainOk);

    // The plain copy that iOS reads.
    QCOMPARE(readFile(packedTree() + "/assets/content/" + base + ".xml"), source);
}

void TestPacker::demoPicturesAndSounds()
{
    // The lesson list carries the demo's version d01 in its name, so it tells the demo from other
    // courses. The count, ids and paths below are the demo's own.
    if (!QFileInfo(courseSource() + "/lesson_content_d01.xml").exists())
        QSKIP("the build packs a course other than the demo");
    const QStringList ids = itemIds(readFile(courseSource() + "/qv_content.xml"));
    QCOMPARE(ids.size(), 72);

    // Items whose picture depends on the target language. Their picture is named tha-1-2-1-2,
    // while 1-1-1-1 has no prefix; sounds carry the prefix for every item.
    const QSet<QString> ownPicture{"1-2-1-2", "1-2-2-3", "1-2-2-4", "1-2-3-2", "1-2-3-3", "1-3-3-3",
                                   "1-4-1-1", "1-4-1-2", "1-4-1-3", "1-4-1-4", "1-4-2-5"};
    const QString assets = packedTree() + "/assets/";
    const QByteArray key = buildKey();
    for (const QString& id : ids) {
        const QString picture = ownPicture.contains(id) ? "tha-" + id : id;
        // Each picture is packed three times, once enciphered and twice as a plain JPEG. The
        // enciphered one is checked for its form, and the plain ones only have to equal it byte
        // for byte.
        const QByteArray jpeg = decipher(assets + "pics/d01pro/" + picture + ".qva", key);
        QVERIFY2(isJpeg(jpeg), qPrintable("picture of " + id));
        QCOMPARE(readFile(assets + "pics/jpgd01pro/" + picture + ".jpg"), jpeg);
        QCOMPARE(readFile(assets + "pics/" + picture + ".jpg"), jpeg);
        const QImage image = QImage::fromData(jpeg);
        QCOMPARE(image.size(), QSize(400, 400));
        // A share of 0.05 of the 576 samples in a 400 x 400 picture is 28.8, so at least 29
        // samples have to differ from the background.
        QVERIFY2(drawnShare(image) > 0.05, qPrintable("no emoji drawn for " + id));

        const QString sound = "tha-" + id;
        const QByteArray normal = decipher(assets + "tha/d01pro/qvanm/" + sound + ".qva", key);
        const QByteArray slow = decipher(assets + "tha/d01pro/qvasl/" + sound + ".qva", key);
        QVERIFY2(isMp3(normal), qPrintable("normal sound of " + id));
        QVERIFY2(isMp3(slow), qPrintable("slow sound of " + id));
        // Compared by size: slower speech lasts longer and so makes a larger MP3. Equal sizes
        // would suggest that one speed was used for both.
        QVERIFY2(slow.size() > normal.size(), qPrintable("slow sound of " + id + " is not slower"));
        QCOMPARE(readFile(assets + "tha/mp3/" + sound + ".mp3"), normal);
        QCOMPARE(readFile(assets + "tha/mp3/slow/" + sound + ".mp3"), slow);
        // Sounds are packed in three places at two speeds, so each item has six files: four
        // enciphered and two plain.
        QCOMPARE(decipher(assets + "tha/mp3d01pro/qvanm/" + sound + ".qva", key), normal);
        QCOMPARE(decipher(assets + "tha/mp3d01pro/qvasl/" + sound + ".qva", key), slow);
    }
    // The example sound of the languages file is packed.
    QVERIFY(readFile(courseSource() + "/languages.xml").contains("<audio_example>tha-1-1-1-1.mp3</audio_example>"));
    QVERIFY(QFileInfo::exists(assets + "tha/d01pro/qvanm/tha-1-1-1-1.qva"));
}

void TestPacker::demoFallbacks()
{
    const QString assets = packedTree() + "/assets/";
    const QByteArray key = buildKey();
    // Read from the course itself and not fixed to d01, so this test needs no skip and holds for
    // whichever course the build packed.
    const QString version = packer::readCourseConfig(courseSource()).lessonVersion;
    QVERIFY(isJpeg(decipher(assets + "pics/" + version + "pro/missing.qva", key)));

    // The content fallback is a valid archive that holds none of the content files, so a
    // step whose file is missing finds no XML and ends quietly.
    bool ok = false;
    const auto entries = unzipAll(decipher(assets + "content/missingmp3.qva", key), &ok);
    QVERIFY(ok);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].first, QString("missingmp3.xml"));
    QXmlStreamReader r(entries[0].second);
    // Reading to the end is needed before hasError means anything, since a fault late in the
    // document shows up only when the reader gets there.
    while (!r.atEnd())
        r.readNext();
    QVERIFY(!r.hasError());
}

void TestPacker::itemNames_data()
{
    // The rows fix how names follow from an item. The sound is always target, dash and id; the
    // picture is the bare id, with the target in front for items with their own picture, or with w
    // in front when the item has the w mark.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<QString>("spoken");
    QTest::addRow("ordinary item") << "tha" << QByteArray("<id>1-1-1-1</id><tha>ข้าว</tha>") << "1-1-1-1.jpg"
                                   << "tha-1-1-1-1.mp3" << "ข้าว";
    QTest::addRow("own picture carries the target") << "tha" << QByteArray("<id>1-4-2-5</id><tha>เรือ</tha>")
                                                    << "tha-1-4-2-5.jpg" << "tha-1-4-2-5.mp3" << "เรือ";
    // Both rules apply to this item, the w mark and the own picture. The own picture goes first,
    // so the name is spa-1-2-2-4.jpg and not w1-2-2-4.jpg.
    QTest::addRow("own picture wins over the w mark") << "spa" << QByteArray("<id>1-2-2-4</id><w>1</w><spa>la vaca</spa>")
                                                      << "spa-1-2-2-4.jpg" << "spa-1-2-2-4.mp3" << "la vaca";
    QTest::addRow("w mark, western target") << "spa" << QByteArray("<id>1-1-1-1</id><w>1</w><spa>el arroz</spa>")
                                            << "w1-1-1-1.jpg" << "spa-1-1-1-1.mp3" << "el arroz";
    // The w mark changes the picture's name for the Spanish target in the row above but has no
    // effect for Thai.
    QTest::addRow("w mark, Thai target") << "tha" << QByteArray("<id>1-1-1-1</id><w>1</w><tha>ข้าว</tha>")
                                         << "1-1-1-1.jpg" << "tha-1-1-1-1.mp3" << "ข้าว";
    QTest::addRow("country filled in") << "tha" << QByteArray("<id>1-4-1-1</id><tha>ประเทศ@COUNTRY@</tha>")
                                       << "tha-1-4-1-1.jpg" << "tha-1-4-1-1.mp3" << "ประเทศไทย";
    QTest::addRow("language filled in twice") << "tha" << QByteArray("<id>1-2-1-2</id><tha>@LANGUAGE@ @LANGUAGE@</tha>")
                                              << "tha-1-2-1-2.jpg" << "tha-1-2-1-2.mp3" << "ไทย ไทย";
    // Item 1-2-1-2 gets the language filled in, not the country, so a country placeholder in it is
    // left as written.
    QTest::addRow("other group's placeholder stays") << "tha" << QByteArray("<id>1-2-1-2</id><tha>@COUNTRY@</tha>")
                                                     << "tha-1-2-1-2.jpg" << "tha-1-2-1-2.mp3" << "@COUNTRY@";
    QTest::addRow("placeholder outside its items stays") << "tha" << QByteArray("<id>1-1-1-1</id><tha>@COUNTRY@</tha>")
                                                         << "1-1-1-1.jpg" << "tha-1-1-1-1.mp3" << "@COUNTRY@";
    // The item belongs to the country group, but no names are known for this target, so the
    // placeholder passes through instead of becoming empty.
    QTest::addRow("target without names keeps it") << "esp" << QByteArray("<id>1-4-1-1</id><esp>@COUNTRY@</esp>")
                                                   << "esp-1-4-1-1.jpg" << "esp-1-4-1-1.mp3" << "@COUNTRY@";
}

void TestPacker::itemNames()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, item);
    QFETCH(QString, image);
    QFETCH(QString, audio);
    QFETCH(QString, spoken);
    const auto items = packer::readItems("<items><item>" + item + "</item></items>", target);
    // A wrong count returns from the test here, before items[0] is read.
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].imageUrl, image);
    QCOMPARE(items[0].audioUrl, audio);
    QCOMPARE(items[0].spokenText, spoken);
}

void TestPacker::itemFileRejected_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");
    QTest::addRow("not well formed") << QByteArray("<items><item><id>1-1-1-1</id></item>") << "qv_content.xml:";
    QTest::addRow("item without id") << QByteArray("<items><item><tha>x</tha></item></items>") << "without a usable <id>";
    // The id becomes part of file names in the packed tree, so one with a slash could lead outside
    // the folder meant for it.
    QTest::addRow("id that is a path") << QByteArray("<items><item><id>../x</id></item></items>") << "without a usable <id>";
    QTest::addRow("repeated id") << QByteArray("<items><item><id>1-1-1-1</id></item><item><id>1-1-1-1</id></item></items>")
                                 << "1-1-1-1 repeated";
    QTest::addRow("empty file") << QByteArray() << "no root element";
}

void TestPacker::itemFileRejected()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    // QFAIL returns from the function and throws nothing, so reaching it means the bad file was
    // accepted. Another exception type is not caught here and fails the test as well.
    try {
        packer::readItems(xml, "tha");
        QFAIL("accepted");
    } catch (const packer::PackError& e) {
        QCOMPARE(e.code(), packer::CourseFault);
        QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
    }
}

void TestPacker::tinyCoursePacks()
{
    QTemporaryDir tmp;
    const QString course = tmp.filePath("course"), out = tmp.filePath("out");
    writeTinyCourse(course);
    FakeTools tools(tmp.path());
    // A ready recording and a ready picture take the place of speech and drawing.
    const QByteArray readySound = "ID3 a recording";
    const QByteArray readyPicture = smallJpeg(qRgb(200, 40, 40));
    // Only the normal speed has a recording. The slow sound of this item still has to be spoken,
    // which shows that the two speeds are looked up separately.
    writeFile(course + "/sounds/tha-1-1-1-1.mp3", readySound);
    writeFile(course + "/pictures/tha-1-4-1-1.jpg", readyPicture);

    packer::Options opt;
    opt.courseDir = course;
    opt.outDir = out;
    opt.espeak = tools.espeak;
    opt.lame = tools.lame;
    opt.keyText = "0f0e0d0c0b0a09080706050403020100"; // wins over course.conf
    const packer::Summary s = packer::pack(opt);
    QCOMPARE(s.contentFiles, 4);
    // Two items and the fallback picture give 3. The ready picture is counted along with the drawn
    // ones.
    QCOMPARE(s.pictures, 3);
    QCOMPARE(s.sounds, 2);
    // Two items at two speeds make four recordings, and one of them was ready, which leaves 3 to
    // speak. The sounds figure above counts items, not files.
    QCOMPARE(s.spoken, 3);

    const QByteArray key = AssetCipher::keyFromText(opt.keyText);
    const QString assets = out + "/assets/";
    bool ok = false;
    const auto entries = unzipAll(decipher(assets + "content/lesson_content_t01.qva", key), &ok);
    QVERIFY(ok);
    QCOMPARE(entries.value(0).first, QString("lesson_content_t01.xml"));
    // Deciphering with the other key has to give something that is no archive; otherwise the check
    // above would not show which key was used.
    unzipAll(decipher(assets + "content/lesson_content_t01.qva", AssetCipher::keyFromText(kTinyKey)), &ok);
    QVERIFY2(!ok, "enciphered with the key of course.conf, not the one given");

    // Spoken from the text the learner reads, at the course's voice and both speeds.
    QCOMPARE(decipher(assets + "tha/t01pro/qvanm/tha-1-4-1-1.qva", key),
             QString("ID3voice=th speed=175 text=ประเทศไทย").toUtf8());
    // ID3 comes from the fake lame and the rest from the fake espeak, so one comparison covers the
    // voice, the slow speed of 110 and the text with @COUNTRY@ already replaced.
    QCOMPARE(decipher(assets + "tha/t01pro/qvasl/tha-1-4-1-1.qva", key),
             QString("ID3voice=th speed=110 text=ประเทศไทย").toUtf8());
    QCOMPARE(decipher(assets + "tha/t01pro/qvanm/tha-1-1-1-1.qva", key), readySound);
    QCOMPARE(decipher(assets + "tha/t01pro/qvasl/tha-1-1-1-1.qva", key),
             QString("ID3voice=th speed=110 text=ข้าว").toUtf8());

    QCOMPARE(decipher(assets + "pics/t01pro/tha-1-4-1-1.qva", key), readyPicture);
    QCOMPARE(readFile(assets + "pics/jpgt01pro/tha-1-4-1-1.jpg"), readyPicture);
    QVERIFY(isJpeg(decipher(assets + "pics/t01pro/1-1-1-1.qva", key)));
    QVERIFY(isJpeg(decipher(assets + "pics/t01pro/missing.qva", key)));
    QVERIFY(QFileInfo::exists(assets + "content/missingmp3.qva"));
    QVERIFY(!QFileInfo::exists(out + "/.assets-packing"));
}

void TestPacker::repackReplacesTheTree()
{
    QTemporaryDir tmp;
    const QString course = tmp.filePath("course"), out = tmp.filePath("out");
    writeTinyCourse(course);
    FakeTools tools(tmp.path());
    // No key is given here, so the asset_key of course.conf is used.
    packer::Options opt{course, out, {}, 2, tools.espeak, tools.lame};
    packer::pack(opt);
    QVERIFY(QFileInfo::exists(out + "/assets/pics/t01pro/1-1-1-1.qva"));

    // Item 1-1-1-1 leaves the course: none of its files stay behind.
    writeFile(course + "/qv_content.xml",
              "<items><item><id>1-4-1-1</id><l>1</l><c>1</c><tha>ประเทศ@COUNTRY@</tha></item></items>");
    // The example sound has to move to the remaining item, because one that belongs to no item is
    // a course fault. The line for 1-1-1-1 in pictures.tsv may stay without an item.
    writeFile(course + "/languages.xml", "<languages><language><audio_example>tha-1-4-1-1.mp3</audio_example></language></languages>");
    packer::pack(opt);
    QVERIFY(!QFileInfo::exists(out + "/assets/pics/t01pro/1-1-1-1.qva"));
    QVERIFY(!QFileInfo::exists(out + "/assets/tha/t01pro/qvanm/tha-1-1-1-1.qva"));
    QVERIFY(QFileInfo::exists(out + "/assets/tha/t01pro/qvanm/tha-1-4-1-1.qva"));
}

void TestPacker::failedPackKeepsEarlierTree()
{
    QTemporaryDir tmp;
    const QString course = tmp.filePath("course"), out = tmp.filePath("out");
    writeTinyCourse(course);
    FakeTools tools(tmp.path());
    packer::Options opt{course, out, {}, 2, tools.espeak, tools.lame};
    packer::pack(opt);
    const QString sound = out + "/assets/tha/t01pro/qvanm/tha-1-1-1-1.qva";
    const QByteArray before = readFile(sound);
    // If the first pack had made no sound, both reads would be empty and the comparison after the
    // failed pack would prove nothing.
    QVERIFY(!before.isEmpty());

    opt.espeak = tools.failingEspeak;
    try {
        packer::pack(opt);
        QFAIL("a failing speech tool went unnoticed");
    } catch (const packer::PackError& e) {
        QCOMPARE(e.code(), packer::ToolFault);
        // The tool's own words from stderr have to reach the message, so that the reader learns
        // why speaking failed and not only that it did.
        QVERIFY2(QString::fromUtf8(e.what()).contains("voice not found"), e.what());
    }
    QCOMPARE(readFile(sound), before);
    QVERIFY(QFileInfo::exists(out + "/assets/content/qv_content.qva"));
    QVERIFY(!QFileInfo::exists(out + "/.assets-packing"));
}

void TestPacker::toolRejectsWrongInput_data()
{
    // A change to the tiny course (a file removed or written), the arguments after the fake
    // tools ("%course" and "%out" stand for the folders), the exit code and part of the message.
    QTest::addColumn<QString>("remove");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // The usual arguments; rows about the command line itself give their own list. Such rows
    // expect exit code 2 for arguments that are wrong in themselves, but 1 when the arguments are
    // fine and the course folder is not.
    const QStringList std{"%course", "%out"};
    const QByteArray tsv = "image_url\temoji\n1-1-1-1.jpg\t🍚\ntha-1-4-1-1.jpg\t🇹🇭\nmissing.jpg\t❓\n";

    QTest::addRow("picture missing for an item")
        << "" << "pictures.tsv" << QByteArray(tsv).replace("1-1-1-1.jpg\t🍚\n", "") << std << 1
        << "item 1-1-1-1: no picture 1-1-1-1.jpg";
    QTest::addRow("fallback picture missing") << "" << "pictures.tsv" << QByteArray(tsv).replace("missing.jpg\t❓\n", "")
                                              << std << 1 << "the fallback picture: no picture missing.jpg";
    QTest::addRow("picture line without emoji") << "" << "pictures.tsv" << tsv + "x.jpg\n" << std << 1
                                                << "pictures.tsv:5: want a picture name and its emoji";
    QTest::addRow("emoji the font lacks") << "" << "pictures.tsv" << QByteArray(tsv).replace("🍚", "\xe2\x80\x8bq")
                                          << std << 1 << "the emoji of 1-1-1-1.jpg";
    QTest::addRow("ready picture not a JPEG") << "" << "pictures/1-1-1-1.jpg" << QByteArray("GIF89a") << std << 1
                                              << "pictures/1-1-1-1.jpg: not a JPEG file";
    // The file begins as a JPEG does, and nothing after the marker is a picture. It shows that the
    // packer looks further than the first bytes.
    QTest::addRow("ready picture with only the JPEG marker")
        << "" << "pictures/1-1-1-1.jpg" << QByteArray::fromHex("ffd8ffe000104a464946") + QByteArray(200, 'x') << std << 1
        << "pictures/1-1-1-1.jpg: not a JPEG file";
    QTest::addRow("ready sound not an MP3") << "" << "sounds/slow/tha-1-1-1-1.mp3" << QByteArray("RIFF") << std << 1
                                            << "sounds/slow/tha-1-1-1-1.mp3: not an MP3 file";
    QTest::addRow("content file missing") << "grammar_tha.xml" << "" << QByteArray() << std << 1
                                          << "grammar_tha.xml: missing";
    QTest::addRow("item file not well formed") << "" << "qv_content.xml" << QByteArray("<items><item><id>1</id>") << std
                                               << 1 << "qv_content.xml:1:";
    QTest::addRow("lesson list not well formed") << "" << "lesson_content_t01.xml" << QByteArray("<lessons><x></lessons>")
                                                 << std << 1 << "lesson_content_t01.xml:1:";
    QTest::addRow("item without text to speak") << "" << "qv_content.xml"
                                                << QByteArray("<items><item><id>1-1-1-1</id></item></items>") << std << 1
                                                << "item 1-1-1-1: no <tha> text to speak";
    QTest::addRow("example sound of no item")
        << "" << "languages.xml" << QByteArray("<languages><language><audio_example>tha-9.mp3</audio_example></language></languages>")
        << std << 1 << "audio_example tha-9.mp3 is not the sound of an item";
    QTest::addRow("no asset key") << "" << "course.conf" << QByteArray("target=tha\nlesson_version=t01\nespeak_voice=th\n")
                                  << std << 1 << "no asset key";
    QTest::addRow("no lesson version") << "" << "course.conf" << QByteArray("target=tha\nasset_key=0011\n") << std << 1
                                       << "lesson_version missing";
    // Like an item id, the target goes into file and folder names, so one with a slash is refused
    // as if it were not there.
    QTest::addRow("target that is a path") << "" << "course.conf" << QByteArray("target=../x\nlesson_version=t01\n") << std
                                           << 1 << "target missing";
    QTest::addRow("no course folder") << "" << "" << QByteArray() << QStringList{"%course/nothing", "%out"} << 1
                                      << "no course folder";
    QTest::addRow("one folder only") << "" << "" << QByteArray() << QStringList{"%course"} << 2 << "want a course folder";
    QTest::addRow("unknown option") << "" << "" << QByteArray() << QStringList{"--fast", "%course", "%out"} << 2
                                    << "Unknown option";
    QTest::addRow("key file missing") << "" << "" << QByteArray() << QStringList{"--key-file", "%course/none", "%course", "%out"}
                                      << 2 << "cannot read the key file";
    // This --espeak comes after the one that toolRejectsWrongInput puts first, and the row relies
    // on the later one being used.
    QTest::addRow("speech fails") << "" << "" << QByteArray() << QStringList{"--espeak", "%broken", "%course", "%out"} << 3
                                  << "voice not found";
    QTest::addRow("speech tool not installed") << "" << "" << QByteArray()
                                               << QStringList{"--espeak", "%course/no-espeak", "%course", "%out"} << 3
                                               << "cannot run";
}

void TestPacker::toolRejectsWrongInput()
{
    QFETCH(QString, remove);
    QFETCH(QString, write);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);

    QTemporaryDir tmp;
    const QString course = tmp.filePath("course"), out = tmp.filePath("out");
    writeTinyCourse(course);
    FakeTools tools(tmp.path());
    if (!remove.isEmpty())
        QVERIFY(QFile::remove(course + "/" + remove));
    if (!write.isEmpty())
        writeFile(course + "/" + write, content);

    QStringList full{"--espeak", tools.espeak, "--lame", tools.lame};
    // Copied by value because replace changes the string in place, and the row's own list is to
    // stay as it is.
    for (QString a : args)
        full << a.replace("%course", course).replace("%out", out).replace("%broken", tools.failingEspeak);
    QProcess p;
    p.start(QStringLiteral(QUVERA_PACK_EXE), full);
    QVERIFY(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(err.contains(message), qPrintable(err));
    QCOMPARE(p.exitCode(), code);
    QVERIFY(!err.contains(kTinyKey));
    // Nothing half-packed is left behind.
    QVERIFY(!QFileInfo::exists(out + "/assets"));
    QVERIFY(!QFileInfo::exists(out + "/.assets-packing"));
}

void TestPacker::toolPacksWithKeyFile()
{
    QTemporaryDir tmp;
    const QString course = tmp.filePath("course"), out = tmp.filePath("out");
    writeTinyCourse(course);
    FakeTools tools(tmp.path());
    const QByteArray keyText = "a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5";
    // The line break at the end is part of the case: deciphering below uses the text without it,
    // so it must not count as part of the key.
    writeFile(tmp.filePath("key.txt"), keyText + "\n");

    QProcess p;
    p.start(QStringLiteral(QUVERA_PACK_EXE), {"--key-file", tmp.filePath("key.txt"), "--espeak", tools.espeak, "--lame",
                                               tools.lame, "--jobs", "3", course, out});
    QVERIFY(p.waitForFinished(60000));
    // Both streams are joined, so the search for the keys covers all that the program printed,
    // whichever stream it used.
    const QByteArray said = p.readAllStandardOutput() + p.readAllStandardError();
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(p.exitCode() == 0, said.constData());
    QVERIFY(said.contains("4 content files, 3 pictures, 2 sounds"));
    QVERIFY(!said.contains(keyText));
    QVERIFY(!said.contains(kTinyKey));

    bool ok = false;
    // Opening with this key also shows that the key file wins over the asset_key in course.conf.
    const auto entries = unzipAll(decipher(out + "/assets/content/qv_content.qva", AssetCipher::keyFromText(keyText)), &ok);
    QVERIFY(ok);
    QCOMPARE(entries.value(0).second, readFile(course + "/qv_content.xml"));
}

void TestPacker::courseFaultsAllListed_data()
{
    // Files written into the tiny course, files removed, what stderr must say, and at most
    // how many lines and characters it may take.
    QTest::addColumn<QStringList>("paths");
    // Paired with paths by position: contents[i] is written to paths[i], so both lists need the
    // same length.
    QTest::addColumn<QByteArrayList>("contents");
    QTest::addColumn<QStringList>("remove");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("maxLines");

    const QByteArray tsv = "image_url\temoji\n1-1-1-1.jpg\t🍚\ntha-1-4-1-1.jpg\t🇹🇭\n";
    // Seven faults are planted and at most 7 lines allowed, so each is reported once, on one line,
    // without extra text. The header and two pictures make the broken line number 4.
    QTest::addRow("bad id, bad picture, missing file and more at once")
        << QStringList{"qv_content.xml", "pictures.tsv", "pictures/tha-1-4-1-1.jpg"}
        << QByteArrayList{"<items><item><id>a/b</id><tha>x</tha></item>"
                          "<item><id>1-1-1-1</id><tha>ข้าว</tha></item>"
                          "<item><id>1-4-1-1</id></item><item><id>1-1-1-1</id></item></items>",
                          tsv + "broken line\n", QByteArray::fromHex("ffd8ffe0") + "not really"}
        << QStringList{"grammar_tha.xml"}
        << QStringList{"grammar_tha.xml: missing", "qv_content.xml:1: item without a usable <id>",
                       "item 1-1-1-1 repeated", "pictures/tha-1-4-1-1.jpg: not a JPEG file",
                       "pictures.tsv:4: want a picture name and its emoji",
                       "the fallback picture: no picture missing.jpg", "item 1-4-1-1: no <tha> text to speak"}
        << 7;
    QTest::addRow("missing XML file hides no missing picture")
        << QStringList{"pictures.tsv"} << QByteArrayList{tsv} << QStringList{"languages.xml", "lesson_content_t01.xml"}
        << QStringList{"languages.xml: missing", "lesson_content_t01.xml: missing",
                       "the fallback picture: no picture missing.jpg"}
        << 3;

    // Sixty items share one fault, and one line has to cover them: the count and the first three
    // names. The languages file is emptied because its example sound would otherwise belong to no
    // item and add a second line.
    QByteArray many = "<items>";
    for (int i = 1; i <= 60; ++i)
        many += "<item><id>9-9-9-" + QByteArray::number(i) + "</id><tha>ข้าว</tha></item>";
    QTest::addRow("one fault for many items is one line")
        << QStringList{"qv_content.xml", "languages.xml"} << QByteArrayList{many + "</items>", "<languages/>"} << QStringList{}
        << QStringList{"no picture (neither in pictures/ nor a line in pictures.tsv): 60 times (item 9-9-9-1, item 9-9-9-2, item 9-9-9-3, …)"}
        << 1;

    // 10 x 1024 x 1024 characters, the 10485760 in the expected text. The limit of 400 characters
    // a line in courseFaultsAllListed is what shows that the id was shortened.
    const QByteArray longId(10 * 1024 * 1024, 'q');
    QTest::addRow("a 10 MB id is cut short")
        << QStringList{"qv_content.xml", "languages.xml"}
        << QByteArrayList{"<items><item><id>" + longId + "</id></item></items>", "<languages/>"} << QStringList{}
        << QStringList{"item qqqqqqqqqqqqqqqq", "… (10485760 characters)", "the id is too long for a file name"} << 2;
}

void TestPacker::courseFaultsAllListed()
{
    QFETCH(QStringList, paths);
    QFETCH(QByteArrayList, contents);
    QFETCH(QStringList, remove);
    QFETCH(QStringList, expected);
    QFETCH(int, maxLines);

    QTemporaryDir tmp;
    const QString course = tmp.filePath("course"), out = tmp.filePath("out");
    writeTinyCourse(course);
    FakeTools tools(tmp.path());
    for (qsizetype i = 0; i < paths.size(); ++i)
        writeFile(course + "/" + paths[i], contents[i]);
    for (const QString& r : remove)
        QVERIFY(QFile::remove(course + "/" + r));

    const PackRun run = runPacker(tools, {course, out}, {}, tmp.path());
    QCOMPARE(run.code, 1);
    // Cut to 4000 characters so that a failure with the 10 MB id does not flood the test log.
    for (const QString& e : expected)
        QVERIFY2(run.err.contains(e), qPrintable(QString("missing \"%1\" in:\n%2").arg(e, run.err.left(4000))));
    // Trimmed first, because the line break at the end would otherwise add an empty line to the
    // count.
    const QStringList lines = run.err.trimmed().split('\n');
    QVERIFY2(lines.size() <= maxLines, qPrintable(run.err.left(4000)));
    for (const QString& line : lines)
        QVERIFY2(line.size() < 400, qPrintable(line.left(400)));
}

void TestPacker::swapStepFails_data()
{
    QTest::addColumn<QString>("hook");
    QTest::addColumn<int>("code");
    QTest::addRow("moving the earlier tree aside fails") << "aside:fail" << 3;
    QTest::addRow("moving the new tree in fails") << "in:fail" << 3;
    // By this step the new tree is already in place, so the pack has succeeded; the run exits with
    // 0 and only warns about what it could not delete.
    QTest::addRow("deleting the earlier tree fails") << "remove:fail" << 0;
}

void TestPacker::swapStepFails()
{
    QFETCH(QString, hook);
    QFETCH(int, code);
    const TinyPack pack;
    const QString &course = pack.course, &out = pack.out, &tmpDir = pack.tmpDir;
    const FakeTools& tools = pack.tools;
    QCOMPARE(runPacker(tools, {course, out}, {}, tmpDir).code, 0);
    // The state every failed run has to preserve, names and bytes alike.
    const QMap<QString, QByteArray> earlier = snapshot(out + "/assets");
    QVERIFY(earlier.size() > 10);

    // Another key: every enciphered file of the new tree differs from the earlier one.
    const QStringList again{"--key", "0f0e0d0c0b0a09080706050403020100", course, out};
    const PackRun run = runPacker(tools, again, hook, tmpDir);
    QVERIFY(!run.crashed);
    QCOMPARE(run.code, code);
    if (code != 0) {
        QCOMPARE(snapshot(out + "/assets"), earlier);
        QVERIFY2(run.err.contains("cannot move"), qPrintable(run.err));
        QCOMPARE(leftovers(out), QStringList());
    } else {
        // The course has not changed, only the key. The bytes must therefore differ while the set
        // of file names stays equal, which shows that the new tree is in place and complete.
        QVERIFY(snapshot(out + "/assets") != earlier);
        QCOMPARE(snapshot(out + "/assets").keys(), earlier.keys());
        QVERIFY2(run.err.contains("until the next run"), qPrintable(run.err));
    }
    // The next run sweeps whatever is left and packs as usual.
    QCOMPARE(runPacker(tools, again, {}, tmpDir).code, 0);
    QCOMPARE(leftovers(out), QStringList());
    QCOMPARE(snapshot(out + "/assets").keys(), earlier.keys());
    // Temporary files belong inside the output folder, so the watched TMPDIR has to be empty after
    // all three runs.
    QCOMPARE(QDir(tmpDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestPacker::killedRunLeavesNothing_data()
{
    QTest::addColumn<QString>("hook");
    QTest::addColumn<bool>("nextRunFaulty");
    QTest::addRow("killed after speaking") << "spoken:kill" << false;
    QTest::addRow("killed with the earlier tree aside") << "aside-done:kill" << false;
    // The hard case: the run dies between the two moves, and the next one stops at a course fault.
    // Although it packs nothing, it still has to bring the earlier tree back.
    QTest::addRow("killed with the earlier tree aside, next run faulty") << "aside-done:kill" << true;
    QTest::addRow("killed before deleting the earlier tree") << "in-done:kill" << false;
    QTest::addRow("killed before deleting the earlier tree, next run faulty") << "in-done:kill" << true;
}

void TestPacker::killedRunLeavesNothing()
{
    QFETCH(QString, hook);
    QFETCH(bool, nextRunFaulty);
    const TinyPack pack;
    const QString &course = pack.course, &out = pack.out, &tmpDir = pack.tmpDir;
    const FakeTools& tools = pack.tools;
    QCOMPARE(runPacker(tools, {course, out}, {}, tmpDir).code, 0);
    const QMap<QString, QByteArray> earlier = snapshot(out + "/assets");

    const QStringList again{"--key", "0f0e0d0c0b0a09080706050403020100", course, out};
    const PackRun killed = runPacker(tools, again, hook, tmpDir);
    QVERIFY2(killed.crashed, qPrintable(killed.err));
    // Guards the test itself: if the killed run left nothing, the sweeping checked below would not
    // have been put to work.
    QVERIFY(!leftovers(out).isEmpty()); // the kill did leave something to sweep
    // Which tree counts as the last good one depends on the moment of the kill. After in-done the
    // new tree is already in place and is read from disk; at the other points it is still the
    // earlier one.
    const QMap<QString, QByteArray> packed = hook == "in-done:kill" ? snapshot(out + "/assets") : earlier;

    if (nextRunFaulty) {
        // A missing content file is a course fault, so the next run ends with exit code 1 and has
        // no new tree to put in place.
        QVERIFY(QFile::remove(course + "/grammar_tha.xml"));
        QCOMPARE(runPacker(tools, again, {}, tmpDir).code, 1);
        // No tree is lost: the one in place when the run was killed is there, whole.
        QCOMPARE(snapshot(out + "/assets"), packed);
    } else {
        QCOMPARE(runPacker(tools, again, {}, tmpDir).code, 0);
        QCOMPARE(snapshot(out + "/assets").keys(), earlier.keys());
    }
    QCOMPARE(leftovers(out), QStringList());
    QCOMPARE(QDir(tmpDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestPacker::fullDiskKeepsEarlierTree_data()
{
    // The other rows are handed to the program through QUVERA_PACK_TEST_FULL, so they need no
    // right to mount and run everywhere.
    QTest::addColumn<QString>("injected"); // empty: a real small disk
    QTest::addRow("a small disk that fills up") << "";
    QTest::addRow("full at the first file written") << "1:write";
    QTest::addRow("full at a later file written") << "9:write";
    QTest::addRow("full when a file is closed") << "5:close";
}

void TestPacker::fullDiskKeepsEarlierTree()
{
    QFETCH(QString, injected);
    const TinyPack pack;
    const QString &course = pack.course, &out = pack.out, &tmpDir = pack.tmpDir;
    const FakeTools& tools = pack.tools;
    // Declared after pack, so it is destroyed first: the mount is gone before the temporary folder
    // that contains it is deleted.
    std::unique_ptr<SmallDisk> disk;
    if (injected.isEmpty()) {
        disk = std::make_unique<SmallDisk>(out, "size=2m");
        if (!disk->mounted)
            QSKIP("mounting a small file system needs root here; the injected rows cover the same paths");
    }
    QCOMPARE(runPacker(tools, {course, out}, {}, tmpDir).code, 0);
    const QMap<QString, QByteArray> earlier = snapshot(out + "/assets");
    QVERIFY(earlier.size() > 10);
    qint64 treeBytes = 0;
    for (const QByteArray& b : earlier)
        treeBytes += b.size();
    // The new tree is built while the earlier one still stands, so both need room at once. With
    // 1500000 bytes free and a tree of 400000, a filler of 1300000 leaves 200000, and the second
    // pack runs out partway.
    if (disk) {
        // Room for about half a tree is left.
        const qint64 fill = disk->bytesFree() - treeBytes / 2;
        QVERIFY(fill > 0);
        writeFile(out + "/filler", QByteArray(fill, 'x'));
    }

    const QStringList again{"--key", "0f0e0d0c0b0a09080706050403020100", course, out};
    const PackRun run = runPacker(tools, again, {}, tmpDir, injected);
    QVERIFY(!run.crashed);
    QCOMPARE(run.code, 3);
    QVERIFY2(run.err.contains("the disk is full"), qPrintable(run.err));
    // Several files may fail once the disk is full, but the reader is to get one line about it.
    QVERIFY2(run.err.trimmed().split('\n').size() == 1, qPrintable(run.err));
    QCOMPARE(snapshot(out + "/assets"), earlier);
    QStringList left = leftovers(out);
    // The filler is the test's own file and no leftover of the packer.
    left.removeAll("filler");
    QCOMPARE(left, QStringList());

    // Room again: the next run packs.
    QFile::remove(out + "/filler");
    QCOMPARE(runPacker(tools, again, {}, tmpDir).code, 0);
    QVERIFY(snapshot(out + "/assets") != earlier);
    QCOMPARE(snapshot(out + "/assets").keys(), earlier.keys());
}

void TestPacker::undeletableLeftoverNeverStopsAPack()
{
    const TinyPack pack;
    const QString &course = pack.course, &out = pack.out, &tmpDir = pack.tmpDir;
    const FakeTools& tools = pack.tools;
    QCOMPARE(runPacker(tools, {course, out}, {}, tmpDir).code, 0);
    const QStringList names = snapshot(out + "/assets").keys();

    // Part of an earlier tree that cannot be deleted: a folder nothing can be removed
    // from (a read-only file system as root, a folder without write permission otherwise).
    const QString stuck = out + "/.assets-earlier/tha/stuck";
    std::unique_ptr<SmallDisk> disk;
    // Permissions do not stop root, so root gets a read-only file system of its own in that place,
    // and other users a folder without write permission.
    if (::geteuid() == 0) {
        disk = std::make_unique<SmallDisk>(stuck, "size=64k");
        QVERIFY(disk->mounted);
        writeFile(stuck + "/tha-1-1-1-1.qva", "left over");
        // Has to come after the file is written, since nothing can be added to the mount from here
        // on.
        QVERIFY(disk->remountReadOnly());
    } else {
        QVERIFY(QDir().mkpath(stuck));
        writeFile(stuck + "/tha-1-1-1-1.qva", "left over");
        QVERIFY(QFile::setPermissions(stuck, QFile::ReadOwner | QFile::ExeOwner));
    }

    const QStringList again{"--key", "0f0e0d0c0b0a09080706050403020100", course, out};
    // Repeated to show that the leftover does not pile up: after each round there is exactly one
    // folder, still with the number 1, and the pack still exits with 0.
    for (int round = 1; round <= 3; ++round) {
        const PackRun run = runPacker(tools, again, {}, tmpDir);
        if (disk)
            disk->at = out + "/.assets-stale-1/tha/stuck"; // moved with its folder
        QCOMPARE(run.code, 0);
        QCOMPARE(snapshot(out + "/assets").keys(), names);
        const QStringList lines = run.err.trimmed().split('\n');
        QVERIFY2(lines.size() == 1 && lines.first().contains("cannot"), qPrintable(run.err));
        QVERIFY2(run.err.contains("stuck"), qPrintable(run.err)); // names what stays, and why
        // Everything but the one folder that cannot go is swept.
        QCOMPARE(leftovers(out), QStringList{".assets-stale-1"});
    }
    // Lifts whatever kept the folder from being deleted, by unmounting or by giving the write
    // permission back. The last run then has to sweep it like any other leftover.
    if (disk)
        disk.reset();
    else
        QFile::setPermissions(out + "/.assets-stale-1/tha/stuck", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(runPacker(tools, again, {}, tmpDir).code, 0);
    QCOMPARE(leftovers(out), QStringList());
}

void TestPacker::clearLines_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("line");
    QTest::addRow("unknown target") << "target" << 1 << "target xyz is not a language the application knows";
    QTest::addRow("repeated ids") << "repeated" << 1 << "qv_content.xml:4: item 1-1-1-1 repeated (first at line 3)";
    QTest::addRow("folder that cannot be made") << "folder" << 3 << "Not a directory";
    // The id is 1- and 300 letters, 302 characters. The sound's name adds tha- and .mp3, 4 + 302 +
    // 4 = 310, which is over 255. Both names are shown cut to 48 characters: 2 + 46 for the id and
    // 6 + 42 for the file.
    QTest::addRow("id too long for a file name")
        << "long id" << 1
        << "qv_content.xml:3: item 1-" + QString(46, 'x')
               + "… (302 characters): the id is too long for a file name (tha-1-" + QString(42, 'x')
               + "… (310 characters) would be 310 bytes, at most 255)";
    // Neither is taken for missing: no ready file may be drawn or spoken in its place.
    QTest::addRow("sounds folder that cannot be read") << "sounds" << 1 << "sounds: a folder that cannot be read (";
    QTest::addRow("pictures folder that cannot be read") << "pictures" << 1 << "pictures: a folder that cannot be read (";
}

void TestPacker::clearLines()
{
    QFETCH(QString, fault);
    QFETCH(int, code);
    QFETCH(QString, line);
    QTemporaryDir tmp;
    const QString course = tmp.filePath("course");
    QString out = tmp.filePath("out");
    writeTinyCourse(course);
    FakeTools tools(tmp.path());
    if (fault == "target") {
        QString conf = QString::fromUtf8(readFile(course + "/course.conf"));
        conf.replace("target=tha", "target=xyz");
        writeFile(course + "/course.conf", conf.toUtf8());
    }
    if (fault == "repeated") {
        QString items = QString::fromUtf8(readFile(course + "/qv_content.xml"));
        const qsizetype at = items.indexOf("<item>");
        // The 7 is the length of </item>, so end points just past the closing tag and mid copies
        // the whole element.
        const qsizetype end = items.indexOf("</item>", at) + 7;
        items.insert(end, "\n" + items.mid(at, end - at));
        writeFile(course + "/qv_content.xml", items.toUtf8());
    }
    // The output folder is placed under a plain file, where no folder can be made. That is a fault
    // of the output, not of the course, hence exit code 3.
    if (fault == "folder") {
        writeFile(tmp.filePath("file"), "a file, not a folder");
        out = tmp.filePath("file") + "/out";
    }
    if (fault == "long id") {
        QString items = QString::fromUtf8(readFile(course + "/qv_content.xml"));
        items.replace("<id>1-1-1-1</id>", "<id>1-" + QString(300, 'x') + "</id>");
        writeFile(course + "/qv_content.xml", items.toUtf8());
        QString languages = QString::fromUtf8(readFile(course + "/languages.xml"));
        // The example sound belonged to the item whose id has just been replaced. It moves to the
        // other item, or a further fault would appear in the output.
        languages.replace("tha-1-1-1-1.mp3", "tha-1-4-1-1.mp3");
        writeFile(course + "/languages.xml", languages.toUtf8());
        // With its picture named, nothing but the name's length stands in the way.
        writeFile(course + "/pictures.tsv", readFile(course + "/pictures.tsv") + "1-" + QByteArray(300, 'x') + ".jpg\t🍚\n");
    }
    // A folder of ready files that cannot be read, holding the ready file of an
    // item: without permission to read it, or (as root, whom permissions do not
    // stop) a link to itself.
    const bool unreadableFolder = fault == "sounds" || fault == "pictures";
    const QString folder = course + "/" + fault;
    if (unreadableFolder) {
        if (::geteuid() == 0) {
            // A link that points to itself can never be resolved, so opening the folder fails for
            // root as well.
            QVERIFY(QFile::link(folder, folder));
        } else {
            // The ready file has to be in place before the permissions are taken away in the next
            // step, because afterwards the folder can no longer be written.
            writeFile(folder + (fault == "sounds" ? "/tha-1-1-1-1.mp3" : "/1-1-1-1.jpg"),
                      fault == "sounds" ? QByteArray("ID3 a ready sound") : smallJpeg(qRgb(10, 200, 10)));
            QVERIFY(QFile::setPermissions(folder, {}));
        }
    }
    const PackRun run = runPacker(tools, {course, out}, {}, tmp.path());
    // Given back before the checks, since a failing check returns at once and the temporary folder
    // could then not be deleted.
    if (unreadableFolder && ::geteuid() != 0)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(run.code, code);
    QVERIFY2(run.err.contains(line), qPrintable(run.err));
    QVERIFY2(run.err.trimmed().split('\n').size() <= 2, qPrintable(run.err));
    // A fault of the course folder packs nothing.
    if (code == 1)
        QVERIFY(!QFileInfo::exists(out + "/assets"));
}

// The main function made here calls initMain before it creates the application object, so the
// offscreen platform is chosen in time and the tests run without a display.
QTEST_MAIN(TestPacker)
#include "tst_packer.moc"
