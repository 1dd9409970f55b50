#include "platform/CommandLine.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The desktop run's command line: every mistake is named, none needs a display.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();

private:
    QTemporaryDir m_dir;
    QString m_course;
    QString m_empty;
};

void TestCommandLine::initTestCase()
{
    m_course = m_dir.filePath(QStringLiteral("course"));
    m_empty = m_dir.filePath(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(m_course + QStringLiteral("/assets/content")));
    QVERIFY(QDir().mkpath(m_empty));
}

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("messagePart");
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
    QTest::addRow("screenshot tour into a file") << QStringList{"--screenshot-tour", "FILE"} << err << "is not a folder";
    QTest::addRow("help names the tour") << QStringList{"--help"} << int(CommandLine::Outcome::Help) << "--screenshot-tour";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, args);
    QFETCH(int, outcome);
    QFETCH(QString, messagePart);
    args.replaceInStrings(QStringLiteral("EMPTY"), m_empty);
    args.replaceInStrings(QStringLiteral("FILE"), m_course + QStringLiteral("/assets/content/languages.qva"));
    QFile(m_course + QStringLiteral("/assets/content/languages.qva")).open(QIODevice::WriteOnly);
    args.prepend(QStringLiteral("quvera"));
    const CommandLine c = CommandLine::parse(args, m_course, QStringLiteral("com.quvera.tha_d01_demo"));
    QCOMPARE(int(c.outcome), outcome);
    QVERIFY2(c.message.contains(messagePart), qPrintable(c.message));
    if (c.outcome == CommandLine::Outcome::Run) {
        QCOMPARE(c.assetsDir, m_course);
        QCOMPARE(c.appId, QStringLiteral("com.quvera.tha_d01_demo"));
        // Off unless asked for; asked for, its folder is the documents folder.
        QCOMPARE(c.screenshotTour, args.contains(QStringLiteral("--screenshot-tour")));
        QCOMPARE(c.documentsDir, c.screenshotTour ? m_empty : QString());
    }
}

void TestCommandLine::answersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addRow("help") << QStringList{"--help"} << 0 << "--device";
    QTest::addRow("unknown device") << QStringList{"--device", "toaster"} << 2 << "quvera: Unknown device";
    QTest::addRow("no course") << QStringList{"--assets", "/no/such/folder"} << 2 << "does not exist";
}

void TestCommandLine::answersWithoutDisplay()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUVERA_APP_EXE), args);
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), exitCode);
    const QString all = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    QVERIFY2(all.contains(output), qPrintable(all));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
