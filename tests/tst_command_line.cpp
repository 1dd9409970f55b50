/*
 * Checks the command line in two ways: by calling CommandLine in this process, and by running the
 * built application as a child process that has no display. initTestCase() lays out the fixture
 * folders once, and all rows share them. Their paths are known only at run time, so the tables use
 * placeholders in capitals, which substitute() replaces in the arguments and in the expected text
 * alike. The in-process rows check the outcome, the message and the resulting fields; the child's
 * rows check the exit code and the printed lines.
 */
#include "CourseFixture.h"
#include "settings/ReferenceTables.h"
#include "platform/AssetCipher.h"
#include "CommandLine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

// The desktop run's command line: every mistake is named, none needs a display.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void helpListsEveryOption();
    void display_data();
    void display();
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();

private:
    QString substitute(QString text) const;
    static QString appIdOfRow(int row);

    // Owns the fixture folders on disk and removes them with the test object. The other members
    // are paths, all inside it except for m_readOnly when the test runs as root.
    QTemporaryDir m_dir;
    QString m_course;
    QString m_empty;
    // A regular file, used where a folder is expected and as the parent of folders that therefore
    // cannot be made.
    QString m_file;
    QString m_readOnly;
    QString m_otherKey;
    QString m_allLanguages;
    QString m_twoLanguages;
    QString m_damagedLanguages;
};

// Searches the language table backwards, from row number to language code, and builds an app id
// around the code. "com.quvera." has 11 characters, so the three-letter code starts at index 11,
// which the tables rely on with mid(11, 3). A row the table lacks gives an empty string.
QString TestCommandLine::appIdOfRow(int row)
{
    const auto& table = ReferenceTables::LANGUAGES();
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it.value() == row)
            return QStringLiteral("com.quvera.") + it.key() + QStringLiteral("_d01_demo");
    return {};
}

void TestCommandLine::initTestCase()
{
    m_course = m_dir.filePath(QStringLiteral("course"));
    m_empty = m_dir.filePath(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(m_course + QStringLiteral("/assets/content")));
    QVERIFY(QDir().mkpath(m_empty));
    m_file = m_course + QStringLiteral("/assets/content/languages.qva");
    // Creates the file with no content. Rows without --assets use this course and still expect to
    // run, so an empty languages file must not be reported as damaged.
    QVERIFY(QFile(m_file).open(QIODevice::WriteOnly));

    // Permission bits do not stop root; sysfs takes no new files from anyone.
    if (::geteuid() == 0) {
        m_readOnly = QStringLiteral("/sys");
    } else {
        m_readOnly = m_dir.filePath(QStringLiteral("read-only"));
        QVERIFY(QDir().mkpath(m_readOnly));
        // The owner may list and enter the folder but not create files in it.
        QVERIFY(QFile::setPermissions(m_readOnly, QFile::ReadOwner | QFile::ExeOwner));
    }

    using namespace CourseFixture;
    const Course course;
    const QByteArray languages = toXml(QStringLiteral("languages"), course.languages());
    // Holds the languages file and nothing else, enciphered with the fixture's default key.
    m_allLanguages = m_dir.filePath(QStringLiteral("all-languages"));
    writeContent(m_allLanguages, QStringLiteral("languages"), languages);
    m_otherKey = m_dir.filePath(QStringLiteral("other-key"));
    writeFile(m_otherKey, QStringLiteral("assets/content/languages.qva"),
              encipher(zip({{QStringLiteral("languages.xml"), languages}}), QStringLiteral("0123456789abcdef")));
    // Under another key no file of the course reads, the languages file's neighbours neither.
    writeFile(m_otherKey, QStringLiteral("assets/content/qv_content.qva"),
              encipher(zip({{QStringLiteral("qv_content.xml"), "<items/>"}}), QStringLiteral("0123456789abcdef")));
    // The right key, the languages file's first bytes damaged: its neighbour reads.
    m_damagedLanguages = m_dir.filePath(QStringLiteral("damaged-languages"));
    writeContent(m_damagedLanguages, QStringLiteral("languages"), languages);
    writeContent(m_damagedLanguages, QStringLiteral("qv_content"), "<items/>");
    {
        // Lives in a block of its own so that the file is closed, and the changed bytes are on
        // disk, before any row reads it.
        QFile damaged(m_damagedLanguages + QStringLiteral("/assets/content/languages.qva"));
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        QByteArray head = damaged.read(4);
        // Inverting the bits changes each of the four bytes for certain, whatever its value;
        // writing a fixed value might hit the same byte again.
        for (char& c : head)
            c = char(~c);
        // Reading has moved the position to 4. Without going back, the inverted bytes would land
        // on bytes 4 to 7 and leave the head intact.
        QVERIFY(damaged.seek(0));
        QCOMPARE(damaged.write(head), 4);
    }
    // Keeps the first two languages only, so an app id for row 5 is well formed but finds no row.
    m_twoLanguages = m_dir.filePath(QStringLiteral("two-languages"));
    writeContent(m_twoLanguages, QStringLiteral("languages"),
                 toXml(QStringLiteral("languages"), course.languages().mid(0, 2)));
}

// Placeholders of the tables: the fixture folders and an app id by its row.
QString TestCommandLine::substitute(QString text) const
{
    text.replace(QStringLiteral("EMPTY"), m_empty);
    text.replace(QStringLiteral("FILE"), m_file);
    text.replace(QStringLiteral("READONLY"), m_readOnly);
    // Only the path is made up here. Neither "new" nor "data" exists, so the program has to create
    // both levels itself.
    text.replace(QStringLiteral("NEWDIR"), m_dir.filePath(QStringLiteral("new/data")));
    text.replace(QStringLiteral("OTHERKEY"), m_otherKey);
    text.replace(QStringLiteral("ALLLANGUAGES"), m_allLanguages);
    text.replace(QStringLiteral("TWOLANGUAGES"), m_twoLanguages);
    text.replace(QStringLiteral("DAMAGEDLANGUAGES"), m_damagedLanguages);
    text.replace(QStringLiteral("ROW1"), appIdOfRow(1));
    text.replace(QStringLiteral("ROW2"), appIdOfRow(2));
    text.replace(QStringLiteral("ROW5"), appIdOfRow(5));
    return text;
}

// messagePart is looked for anywhere in the message. An empty one is found in every message, so
// the rows that expect a run check the outcome and the fields but no text.
void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("messagePart");
    // The outcomes travel through the table as int, a type that Qt Test can store and print
    // without further registration.
    const auto run = int(CommandLine::Outcome::Run);
    const auto err = int(CommandLine::Outcome::Error);
    QTest::addRow("defaults") << QStringList{} << run << QString();
    QTest::addRow("known device") << QStringList{"--device", "small-tablet"} << run << QString();
    QTest::addRow("help") << QStringList{"--help"} << int(CommandLine::Outcome::Help) << "--device";
    QTest::addRow("unknown device") << QStringList{"--device", "toaster"} << err << "Unknown device 'toaster'";
    QTest::addRow("unknown option") << QStringList{"--colour"} << err << "colour";
    QTest::addRow("option without value") << QStringList{"--device"} << err << "device";
    QTest::addRow("stray argument") << QStringList{"extra"} << err << "extra";
    QTest::addRow("missing folder") << QStringList{"--assets", "/no/such/folder"} << err << "does not exist";
    QTest::addRow("folder without course") << QStringList{"--assets", "EMPTY"} << err << "holds no packed course";
    QTest::addRow("screenshot tour") << QStringList{"--screenshot-tour", "EMPTY"} << run << QString();
    QTest::addRow("screenshot tour without folder") << QStringList{"--screenshot-tour"} << err << "screenshot-tour";
    QTest::addRow("screenshot tour into a file") << QStringList{"--screenshot-tour", "FILE"} << err << "is a file, not a folder.";
    QTest::addRow("screenshot tour into a folder it cannot write")
        << QStringList{"--screenshot-tour", "READONLY"} << err << "The screenshot folder 'READONLY' cannot be written: ";
    // The parent is a regular file, so making the folder fails for root as well, where permission
    // bits would not help.
    QTest::addRow("screenshot tour under a file")
        << QStringList{"--screenshot-tour", "FILE/shots"} << err << "The screenshot folder 'FILE/shots' cannot be made: ";
    QTest::addRow("help names the tour") << QStringList{"--help"} << int(CommandLine::Outcome::Help) << "--screenshot-tour";

    QTest::addRow("data folder made when missing") << QStringList{"--data-dir", "NEWDIR"} << run << QString();
    QTest::addRow("data folder that is a file")
        << QStringList{"--data-dir", "FILE"} << err << "The data folder 'FILE' is a file, not a folder.";
    QTest::addRow("data folder that cannot be made")
        << QStringList{"--data-dir", "FILE/store"} << err << "The data folder 'FILE/store' cannot be made: Not a directory.";
    QTest::addRow("data folder that cannot be written")
        << QStringList{"--data-dir", "READONLY"} << err << "The data folder 'READONLY' cannot be written: ";
    QTest::addRow("data folder without value") << QStringList{"--data-dir"} << err << "data-dir";

    QTest::addRow("course of this build's key")
        << QStringList{"--assets", "ALLLANGUAGES", "--app-id", "ROW1"} << run << QString();
    // Nothing in this course reads under the build's key, so the message blames the key. In the
    // next row qv_content.qva still reads, which proves the key right and leaves the languages
    // file as the culprit.
    QTest::addRow("course packed with another key")
        << QStringList{"--assets", "OTHERKEY"} << err
        << "The course in 'OTHERKEY' cannot be read: the course's key does not match this build's key";
    QTest::addRow("languages file damaged, the key right")
        << QStringList{"--assets", "DAMAGEDLANGUAGES", "--app-id", "ROW1"} << err
        << "The course in 'DAMAGEDLANGUAGES' cannot be read: its languages file "
           "(DAMAGEDLANGUAGES/assets/content/languages.qva) is damaged; the course's other files read under this "
           "build's key";
    // The message has to list the languages that are there. For an id such as
    // "com.quvera.tha_d01_demo", mid(11, 3) is "tha"; the same cut from rows 1 and 2 gives the two
    // entries expected in the list.
    QTest::addRow("app id of a language the file lacks")
        << QStringList{"--assets", "TWOLANGUAGES", "--app-id", "ROW5"} << err
        << "The app id 'ROW5' names the language '" + appIdOfRow(5).mid(11, 3)
               + "', which has no row in the course's languages file (TWOLANGUAGES/assets/content/languages.qva); "
                 "it holds: "
               + appIdOfRow(1).mid(11, 3) + " (Language " + appIdOfRow(1).mid(11, 3) + "), "
               + appIdOfRow(2).mid(11, 3) + " (Language " + appIdOfRow(2).mid(11, 3) + ").";
    QTest::addRow("app id of no known language")
        << QStringList{"--assets", "ALLLANGUAGES", "--app-id", "com.quvera.xyz_d01_demo"} << err
        << "The app id 'com.quvera.xyz_d01_demo' names the language 'xyz', which has no row";
    // "demo" ends long before index 11, so the quoted language is empty.
    QTest::addRow("app id too short for a language")
        << QStringList{"--assets", "ALLLANGUAGES", "--app-id", "demo"} << err << "The app id 'demo' names the language ''";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, args);
    QFETCH(int, outcome);
    QFETCH(QString, messagePart);
    // args is this row's own copy, so replacing the placeholders leaves the table alone. The
    // expected text goes through the same function, which keeps paths in both identical.
    for (QString& a : args)
        a = substitute(a);
    messagePart = substitute(messagePart);
    // The first element stands for the program name. It also moves every option to index 1 or
    // higher, so the "> 0" tests below tell a given option from indexOf's -1.
    args.prepend(QStringLiteral("quvera"));
    const CommandLine c = CommandLine::parse(args, m_course, QStringLiteral("com.quvera.tha_d01_demo"));
    QCOMPARE(int(c.outcome), outcome);
    QVERIFY2(c.message.contains(messagePart), qPrintable(c.message));
    // Neither key is ever shown.
    QVERIFY(!c.message.contains(AssetCipher::buildKeyText()));
    QVERIFY(!c.message.contains(QStringLiteral("0123456789abcdef")));
    if (c.outcome == CommandLine::Outcome::Run) {
        const int assets = args.indexOf(QStringLiteral("--assets"));
        // The value follows its option directly, hence the + 1. Without the option, the default
        // handed to parse() must come through unchanged.
        QCOMPARE(c.assetsDir, assets > 0 ? args.at(assets + 1) : m_course);
        const int appId = args.indexOf(QStringLiteral("--app-id"));
        QCOMPARE(c.appId, appId > 0 ? args.at(appId + 1) : QStringLiteral("com.quvera.tha_d01_demo"));
        // Off unless asked for; asked for, its folder is the documents folder.
        QCOMPARE(c.screenshotTour, args.contains(QStringLiteral("--screenshot-tour")));
        // EMPTY is the only tour folder among the rows that run, so its path can be expected here.
        QCOMPARE(c.documentsDir, c.screenshotTour ? m_empty : QString());
        // A data folder asked for stands, and the write test leaves nothing in it.
        if (args.contains(QStringLiteral("--data-dir"))) {
            // For NEWDIR this shows that parse() itself has created the folder.
            QVERIFY(QFileInfo(c.dataDir).isDir());
            QCOMPARE(QDir(c.dataDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        }
    }
}

// The program is given with a full path, but the usage line must show only its last part. Without
// options there is no message at all.
void TestCommandLine::helpListsEveryOption()
{
    const CommandLine c = CommandLine::parse({QStringLiteral("/opt/bin/quvera")}, m_course, QString());
    QVERIFY(c.message.isEmpty());
    const CommandLine help =
        CommandLine::parse({QStringLiteral("/opt/bin/quvera"), QStringLiteral("--help")}, m_course, QString());
    // Empty lines are dropped, so blank lines in the help text do not disturb the count below.
    const QStringList lines = help.message.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), QStringLiteral("Usage: quvera [options]"));
    const QStringList options{"--help", "--device", "--assets", "--app-id", "--data-dir", "--screenshot-tour"};
    const int optionsLine = int(lines.indexOf(QStringLiteral("Options:")));
    // Finds the heading and makes sure it is not the first line; everything after it is taken for
    // options.
    QVERIFY(optionsLine > 0);
    // One line per option, nothing wrapped onto lines of its own.
    QCOMPARE(lines.size() - optionsLine - 1, options.size());
    for (const QString& o : options) {
        // The space after the name keeps an option from matching a longer one that begins the same
        // way, and the indent leaves out lines that merely mention it. Exactly one match also
        // rules out an option listed twice.
        const auto with = std::count_if(lines.begin(), lines.end(), [&o](const QString& l) {
            return l.startsWith(QStringLiteral("  ")) && l.contains(o + QLatin1Char(' '));
        });
        QVERIFY2(with == 1, qPrintable(o));
    }
}

// The three values are passed as plain strings, so the rows give the same answer on a machine with
// or without a display.
void TestCommandLine::display_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("drawable");
    QTest::addRow("x11 display") << "xcb" << ":1" << "" << true;
    // A named platform needs its own display: a Wayland display does not help xcb, and further
    // down DISPLAY does not help wayland.
    QTest::addRow("xcb without a display") << "xcb" << "" << "wayland-0" << false;
    QTest::addRow("no platform named, x11 display") << "" << ":1" << "" << true;
    QTest::addRow("no platform named, wayland display") << "" << "" << "wayland-0" << true;
    QTest::addRow("no platform named, no display") << "" << "" << "" << false;
    QTest::addRow("offscreen") << "offscreen" << "" << "" << true;
    QTest::addRow("wayland without its display") << "wayland" << ":1" << "" << false;
    // The platforms are a list separated by semicolons, and one that can draw is enough: xcb fails
    // here, offscreen does not.
    QTest::addRow("fallback to offscreen") << "xcb;offscreen" << "" << "" << true;
    // What follows the colon belongs to the platform's arguments and must not hide the name "xcb".
    QTest::addRow("xcb with platform arguments") << "xcb:nomitshm" << ":0" << "" << true;
}

void TestCommandLine::display()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(bool, drawable);
    // An empty answer means a window can be shown. Otherwise the text must name both ways out,
    // checked below.
    const QString problem = CommandLine::displayProblem(platform, display, wayland);
    QCOMPARE(problem.isEmpty(), drawable);
    if (!drawable) {
        QVERIFY(problem.contains(QStringLiteral("DISPLAY")));
        QVERIFY(problem.contains(QStringLiteral("QT_QPA_PLATFORM=offscreen")));
    }
}

// The "lines" column counts everything the child prints, so one stray warning fails the row. A
// mistake in an option's value prints two lines in the "unknown device" and "no course" rows, the
// later problems just one.
void TestCommandLine::answersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM, unset when empty
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("lines");
    // The usage line, the "Options:" heading and six options account for eight of the ten lines.
    QTest::addRow("help") << QStringList{"--help"} << "xcb" << 0 << "Usage: quvera [options]" << 10;
    QTest::addRow("unknown device") << QStringList{"--device", "toaster"} << "xcb" << 2 << "quvera: Unknown device" << 2;
    QTest::addRow("no course") << QStringList{"--assets", "/no/such/folder"} << "xcb" << 2 << "does not exist" << 2;
    const QString noDisplay = QStringLiteral("quvera: A display is needed to show the window: set DISPLAY");
    QTest::addRow("no display for xcb") << QStringList{} << "xcb" << 2 << noDisplay << 1;
    QTest::addRow("no display, no platform named") << QStringList{} << "" << 2 << noDisplay << 1;
    // This run has no display either, yet the message must be about the folder: problems of the
    // command line are reported before the missing display. The same holds for the rows below.
    QTest::addRow("data folder that is a file")
        << QStringList{"--data-dir", "FILE"} << "xcb" << 2 << "quvera: The data folder 'FILE' is a file, not a folder." << 1;
    QTest::addRow("data folder that cannot be made")
        << QStringList{"--data-dir", "FILE/store"} << "xcb" << 2 << "quvera: The data folder 'FILE/store' cannot be made" << 1;
    QTest::addRow("data folder that cannot be written")
        << QStringList{"--data-dir", "READONLY"} << "xcb" << 2 << "quvera: The data folder 'READONLY' cannot be written" << 1;
    QTest::addRow("course packed with another key")
        << QStringList{"--assets", "OTHERKEY"} << "xcb" << 2 << "the course's key does not match this build's key" << 1;
    QTest::addRow("languages file damaged")
        << QStringList{"--assets", "DAMAGEDLANGUAGES", "--app-id", "ROW1"} << "xcb" << 2
        << "quvera: The course in 'DAMAGEDLANGUAGES' cannot be read: its languages file" << 1;
    // Without --assets the child looks into its own default course, not into one of the fixture
    // folders.
    QTest::addRow("unknown app id")
        << QStringList{"--app-id", "com.quvera.xyz_d01_demo"} << "xcb" << 2
        << "quvera: The app id 'com.quvera.xyz_d01_demo' names the language 'xyz', which has no row" << 1;
    QTest::addRow("screenshot tour into a folder it cannot write")
        << QStringList{"--screenshot-tour", "READONLY"} << "xcb" << 2
        << "quvera: The screenshot folder 'READONLY' cannot be written" << 1;
}

void TestCommandLine::answersWithoutDisplay()
{
    QFETCH(QStringList, args);
    QFETCH(QString, platform);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(int, lines);
    for (QString& a : args)
        a = substitute(a);
    output = substitute(output);
    QProcess p;
    // A copy of this process's environment; removing the variables affects the child alone and
    // lets the test run on a desktop too.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (platform.isEmpty())
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    else
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // Has to come before start(), since the environment is handed over when the process is
    // launched.
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUVERA_APP_EXE), args);
    // A child that opened its window and kept running would not finish in these 20 seconds and
    // fail here.
    QVERIFY(p.waitForFinished(20000));
    // The exit code means something only after a normal exit, so a crash has to be ruled out
    // first.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), exitCode);
    // Both streams are joined, so the rows do not lay down which of them carries a message.
    const QString all = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    QVERIFY2(all.contains(output), qPrintable(all));
    // Counting newlines equals counting lines only if the last line ends with one, so that is
    // required as well.
    QVERIFY2(all.count(QLatin1Char('\n')) == lines && all.endsWith(QLatin1Char('\n')), qPrintable(all));
}

// Needs no GUI, so the test itself runs on machines without a display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
