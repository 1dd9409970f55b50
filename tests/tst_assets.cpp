// Deciphering and unpacking of the packaged assets.
#include "AirGeneralImplementation.h"
#include "CourseFixture.h"
#include "platform/QuveraError.h"
#include "Settings.h"
#include "TestSupport.h"
#include "platform/AppFiles.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace CourseFixture;

namespace {

// An absent or unreadable file gives "<missing>" and not an empty array, so a comparison with
// empty content still fails when the file was never written.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// Each row works in directories of its own: init() builds a TestRuntime before every row and
// cleanup() destroys it after. Tests put enciphered assets below app(), call the object under test
// and look for the outcome in the storage directory through scratch().
class TestAssets : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestRuntime> rt;
    // Lives through the whole run while rt is replaced for each row, so its calls have to reach
    // the directories of the current runtime and keep nothing from the row before.
    AirGeneralImplementation general;

    QString app() const { return rt->dirs.applicationDir; }
    QString scratch(const QString& name) const { return QDir(rt->dirs.storageDir).filePath(name); }
    bool hasScratch(const QString& name) const { return QFile::exists(scratch(name)); }
    // Lists plain files only; subdirectories and hidden files do not show, so an empty list says
    // nothing about those.
    QStringList storageFiles() const { return QDir(rt->dirs.storageDir).entryList(QDir::Files); }

private slots:
    void init()
    {
        rt = std::make_unique<TestRuntime>();
        Settings::setIsIOS(false);
        Settings::setLessonVersion(QStringLiteral("d01"));
    }
    // Qt Test calls this after a failed row too, so the next init() finds a null pointer and no
    // directories left over.
    void cleanup() { rt.reset(); }

    // The rule cuts the last four characters, whatever they are, and appends ".qva". "a.jpeg"
    // loses "jpeg", keeps "a." and becomes "a..qva"; "abc" has fewer than four, so nothing but the
    // extension remains.
    void pathRule_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("stored");
        QTest::addRow("xml becomes qva") << "assets/content/qv_content.xml" << "assets/content/qv_content.qva";
        QTest::addRow("four characters go, not the extension") << "a.jpeg" << "a..qva";
        QTest::addRow("three characters leave the bare extension") << "abc" << ".qva";
        QTest::addRow("qva stays qva") << "assets/pics/d01pro/1-1-1-1.qva" << "assets/pics/d01pro/1-1-1-1.qva";
    }
    void pathRule()
    {
        QFETCH(QString, requested);
        QFETCH(QString, stored);
        // The content carries the stored path, so every row expects different bytes.
        const QByteArray plain = "plain bytes of " + stored.toUtf8();
        // Only the stored path exists and no missingmp3.qva is written, so a wrongly derived path
        // finds neither the file nor a fallback.
        writeEnciphered(app(), stored, plain);
        general.decFile(requested, QStringLiteral("out.zip"));
        QCOMPARE(readFile(scratch(QStringLiteral("out.zip"))), plain);
    }

    void roundTripIsExactAndFreshPerFile()
    {
        // Same start in two files: each must decipher from the first key byte.
        QByteArray a = "PK\x03\x04 same start, then file one";
        QByteArray b = "PK\x03\x04 same start, then the second file, longer";
        // Large enough to need many rounds of any small read buffer. The filler i * 7 modulo 256
        // runs through all 256 byte values before it repeats, since 7 and 256 share no factor, so
        // every byte value is tried.
        QByteArray big(300000, '\0');
        for (int i = 0; i < big.size(); ++i)
            big[i] = char(i * 7);
        writeEnciphered(app(), QStringLiteral("assets/content/a.qva"), a);
        writeEnciphered(app(), QStringLiteral("assets/content/b.qva"), b);
        writeEnciphered(app(), QStringLiteral("assets/content/big.qva"), big);
        // The stored file is exactly as long as its plain content: the cipher adds no header and
        // no padding.
        QCOMPARE(QFileInfo(QDir(app()).filePath(QStringLiteral("assets/content/big.qva"))).size(), big.size());
        // Without this, a cipher that changes nothing would pass the comparisons below.
        QVERIFY(encipher(big) != big);
        general.decFile(QStringLiteral("assets/content/a.xml"), QStringLiteral("a.zip"));
        general.decFile(QStringLiteral("assets/content/b.xml"), QStringLiteral("b.zip"));
        general.decFile(QStringLiteral("assets/content/big.xml"), QStringLiteral("big.zip"));
        QCOMPARE(readFile(scratch(QStringLiteral("a.zip"))), a);
        QCOMPARE(readFile(scratch(QStringLiteral("b.zip"))), b);
        QCOMPARE(readFile(scratch(QStringLiteral("big.zip"))), big);
    }

    void emptyFileGivesEmptyScratchFile()
    {
        // Written without encipher(), as there are no bytes to encipher. The file exists, so an
        // empty result is right here and neither the fallback nor an error is.
        writeFile(app(), QStringLiteral("assets/content/empty.qva"), QByteArray());
        general.decFile(QStringLiteral("assets/content/empty.xml"), QStringLiteral("empty.zip"));
        QVERIFY(hasScratch(QStringLiteral("empty.zip")));
        QCOMPARE(readFile(scratch(QStringLiteral("empty.zip"))), QByteArray());
    }

    void scratchFileIsReplacedWhole()
    {
        // The old scratch file is longer than the new content: 5000 bytes against 5. If it were
        // overwritten without being truncated, "short" would be followed by 4995 old bytes.
        writeFile(rt->dirs.storageDir, QStringLiteral("languages.zip"), QByteArray(5000, 'o'));
        writeEnciphered(app(), QStringLiteral("assets/content/languages.qva"), "short");
        general.decFile(QStringLiteral("assets/content/languages.xml"), QStringLiteral("languages.zip"));
        QCOMPARE(readFile(scratch(QStringLiteral("languages.zip"))), QByteArray("short"));
    }

    void missingContentFileTakesTheFallback()
    {
        // languages.qva is deliberately not written. The fallback's content still lands under the
        // scratch name the caller asked for, so the caller sees no difference in the file name.
        writeEnciphered(app(), QStringLiteral("assets/content/missingmp3.qva"), "fallback content");
        general.decFile(QStringLiteral("assets/content/languages.xml"), QStringLiteral("languages.zip"));
        QCOMPARE(readFile(scratch(QStringLiteral("languages.zip"))), QByteArray("fallback content"));
    }

    void missingFallbackRaisesAndWritesNothing()
    {
        QVERIFY_THROWS_EXCEPTION(QuveraError, general.decFile(QStringLiteral("assets/content/languages.xml"),
                                                              QStringLiteral("languages.zip")));
        // The source has to be settled before the target is opened, as even a languages.zip of
        // zero bytes would show in this list.
        QVERIFY(storageFiles().isEmpty());
    }

    // The caller gives no target name: a sound goes to the fixed scratch file 123.mp3, and ".mp3"
    // turns into ".qva" by the same rule as for content files.
    void soundGoesToItsScratchFileWithoutFallback()
    {
        writeEnciphered(app(), QStringLiteral("assets/tha/d01pro/qvanm/tha-1-1-1-1.qva"), "sound one");
        // The content fallback is present on purpose, to show that the missing sound further down
        // does not take it.
        writeEnciphered(app(), QStringLiteral("assets/content/missingmp3.qva"), "not a sound");
        general.decrSoundAsset(QStringLiteral("assets/tha/d01pro/qvanm/tha-1-1-1-1.mp3"));
        QCOMPARE(readFile(scratch(QStringLiteral("123.mp3"))), QByteArray("sound one"));
        // A missing sound raises and leaves the scratch file as it was.
        QVERIFY_THROWS_EXCEPTION(QuveraError,
                                 general.decrSoundAsset(QStringLiteral("assets/tha/d01pro/qvanm/tha-9-9-9-9.mp3")));
        QCOMPARE(readFile(scratch(QStringLiteral("123.mp3"))), QByteArray("sound one"));
    }

    void pathsOutsideTheApplicationDirectoryAreNotRead()
    {
        // A content file's item id ends up in a picture path; it must not climb out.
        writeEnciphered(rt->root.path(), QStringLiteral("secret.qva"), "outside");
        writeEnciphered(app(), QStringLiteral("assets/content/missingmp3.qva"), "fallback");
        // The path becomes "../secret.qva", which points above the application directory. It is
        // treated like a missing file, so the fallback is read and no error is raised.
        general.decFile(QStringLiteral("../secret.xml"), QStringLiteral("x.zip"));
        QCOMPARE(readFile(scratch(QStringLiteral("x.zip"))), QByteArray("fallback"));
        // Here the source exists, so the error can only come from the target name, which leads out
        // of the storage directory.
        QVERIFY_THROWS_EXCEPTION(QuveraError, general.decFile(QStringLiteral("assets/content/missingmp3.xml"),
                                                              QStringLiteral("../escape.zip")));
        QVERIFY(!QFile::exists(QDir(rt->root.path()).filePath(QStringLiteral("escape.zip"))));
    }

    // unzip_file takes a bare name, reads that name with ".zip" and extracts the entry of that
    // name with ".xml". The entry's whole path must match, letter case included, so
    // "Languages.xml" and "data/languages.xml" give nothing, and finding nothing is no error.
    void unzipMatchesTheEntryName_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QByteArray>("expected"); // "<none>" when nothing is extracted
        const QByteArray none = "<none>";
        QTest::addRow("exact name") << zip({{"languages.xml", "the xml"}}) << QByteArray("the xml");
        QTest::addRow("among other entries")
            << zip({{"readme.txt", "r"}, {"languages.xml", "the xml"}, {"languages.xml.bak", "b"}})
            << QByteArray("the xml");
        QTest::addRow("other case") << zip({{"Languages.xml", "x"}}) << none;
        QTest::addRow("inside a folder") << zip({{"data/languages.xml", "x"}}) << none;
        // An entry name ending in a slash is a directory in a zip archive. It must neither count
        // as the file nor stop the search for a file entry after it.
        QTest::addRow("directory of that name") << storedZip({{"languages.xml/", {}, true}}) << none;
        QTest::addRow("directory then file")
            << storedZip({{"languages.xml/", {}, true}, {"languages.xml", "file"}}) << QByteArray("file");
        QTest::addRow("no entries") << zip({}) << none;
        QTest::addRow("two of that name, the last stays")
            << storedZip({{"languages.xml", "first"}, {"languages.xml", "second"}}) << QByteArray("second");
        // An entry without data still creates its file, which is why "nothing extracted" needs a
        // marker of its own and cannot be an empty array.
        QTest::addRow("empty entry") << zip({{"languages.xml", ""}}) << QByteArray("");
    }
    void unzipMatchesTheEntryName()
    {
        QFETCH(QByteArray, archive);
        QFETCH(QByteArray, expected);
        // The archive is written plainly into the storage directory, where decFile would have left
        // it, so the cipher plays no part in these rows.
        writeFile(rt->dirs.storageDir, QStringLiteral("languages.zip"), archive);
        general.unzip_file(QStringLiteral("languages"));
        if (expected == "<none>")
            QVERIFY(!hasScratch(QStringLiteral("languages.xml")));
        else
            QCOMPARE(readFile(scratch(QStringLiteral("languages.xml"))), expected);
    }

    void damagedEntryIsSkipped_data()
    {
        QTest::addColumn<int>("damaged"); // which of the two same-named entries
        QTest::addColumn<QByteArray>("expected");
        QTest::addRow("first damaged, second stays") << 0 << QByteArray("second");
        // The harder case: a good file is already extracted when the bad entry turns up, and it
        // must not be overwritten or removed.
        QTest::addRow("second damaged, first stays") << 1 << QByteArray("first");
    }
    void damagedEntryIsSkipped()
    {
        QFETCH(int, damaged);
        QFETCH(QByteArray, expected);
        QByteArray archive = storedZip({{"languages.xml", "first"}, {"languages.xml", "second"}});
        // The stored data of entry n starts after its 30-byte header and name.
        const int offset = damaged == 0 ? 30 + 13 : 30 + 13 + 5 + 30 + 13;
        // The name "languages.xml" has 13 characters, so the first entry's data begins at 43; its
        // 5 bytes, the next header and name put the second's at 91. The flipped bit turns "f" into
        // "F" or "s" into "S" and leaves all lengths alone, so the recorded checksum is what gives
        // the damage away.
        archive[offset] = char(archive[offset] ^ 0x20); // fails its checksum
        writeFile(rt->dirs.storageDir, QStringLiteral("languages.zip"), archive);
        general.unzip_file(QStringLiteral("languages"));
        QCOMPARE(readFile(scratch(QStringLiteral("languages.xml"))), expected);
    }

    // An archive that cannot be read raises, while a readable one without the entry does not. The
    // column "present" tells a missing file from an empty one, since both have no bytes.
    void unzipOfNoArchiveRaises_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("present");
        QTest::addRow("missing archive") << QByteArray() << false;
        QTest::addRow("empty file") << QByteArray() << true;
        QTest::addRow("text") << QByteArray("<languages/>") << true;
        // Forty bytes end inside the first entry's header and name, which take 43, and the
        // directory at the end of the archive is gone as well.
        QTest::addRow("truncated archive") << zip({{"languages.xml", QByteArray(2000, 'a')}}).left(40) << true;
        QTest::addRow("deciphered with the wrong key")
            << encipher(encipher(zip({{"languages.xml", "x"}})), QStringLiteral("00112233445566778899aabbccddeeff"))
            << true;
    }
    void unzipOfNoArchiveRaises()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, present);
        if (present)
            writeFile(rt->dirs.storageDir, QStringLiteral("languages.zip"), bytes);
        QVERIFY_THROWS_EXCEPTION(QuveraError, general.unzip_file(QStringLiteral("languages")));
        QVERIFY(!hasScratch(QStringLiteral("languages.xml")));
    }

    void decipherThenUnzipGivesTheXml()
    {
        writeContent(app(), QStringLiteral("lesson_content_d01"), "<lessons/>");
        // decFile is given the scratch name with its ".zip", unzip_file below the bare name;
        // mixing the two up would make the second step look for another file.
        general.decFile(QStringLiteral("assets/content/lesson_content_d01.xml"), QStringLiteral("lesson_content_d01.zip"));
        general.unzip_file(QStringLiteral("lesson_content_d01"));
        QCOMPARE(readFile(scratch(QStringLiteral("lesson_content_d01.xml"))), QByteArray("<lessons/>"));
    }

    void contentFaultNamesTheFileRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addRow("file missing") << "missing"
                                      << "assets/content/languages.qva is missing (assets/content/missingmp3.qva, read in "
                                         "its place, holds no languages.xml)";
        // Only the start of this message is fixed; what follows the colon describes the damage and
        // is left open.
        QTest::addRow("file damaged") << "damaged" << "assets/content/languages.qva: ";
        QTest::addRow("archive without the entry") << "no entry"
                                                   << "assets/content/languages.qva: the archive holds no readable entry "
                                                      "languages.xml";
    }
    void contentFaultNamesTheFileRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // The fallback is a sound archive but holds no languages.xml, so the "missing" row fails
        // at the entry. In the other two rows languages.qva exists, and the message must name it
        // and not the fallback.
        writeEnciphered(app(), QStringLiteral("assets/content/missingmp3.qva"), zip({{"missingmp3.xml", "<missing/>"}}));
        if (kind == "damaged")
            writeEnciphered(app(), QStringLiteral("assets/content/languages.qva"), "not an archive at all");
        if (kind == "no entry")
            writeEnciphered(app(), QStringLiteral("assets/content/languages.qva"), zip({{"grammar_tha.xml", "<x/>"}}));
        try {
            general.readContentXml(QStringLiteral("assets/content/languages.xml"), QStringLiteral("languages"));
            QFAIL("read a file that holds no languages.xml");
        } catch (const QuveraError& e) {
            const QString what = QString::fromUtf8(e.what());
            QVERIFY2(what.startsWith(message), e.what());
            // The bare entry name may appear in the message; only the requested path with ".xml"
            // may not, as the file opened has the ending ".qva".
            QVERIFY2(!what.contains(QLatin1String("assets/content/languages.xml")), e.what()); // never read
        }
    }

    // No ".zip" is added to the name: of "languages" and "languages.zip" only the first goes.
    // Deleting it again raises, as the file is then gone.
    void deleteZipFileTakesTheNameAsItIs()
    {
        writeFile(rt->dirs.storageDir, QStringLiteral("languages.zip"), "z");
        writeFile(rt->dirs.storageDir, QStringLiteral("languages"), "bare");
        general.deleteZipFile(QStringLiteral("languages"));
        QCOMPARE(storageFiles(), QStringList{QStringLiteral("languages.zip")});
        QVERIFY_THROWS_EXCEPTION(QuveraError, general.deleteZipFile(QStringLiteral("languages")));
        // A name with ".." in it raises, and the check below shows that languages.zip is still
        // there.
        QVERIFY_THROWS_EXCEPTION(QuveraError, general.deleteZipFile(QStringLiteral("../storage/languages.zip")));
        QVERIFY(hasScratch(QStringLiteral("languages.zip")));
    }
};

QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
