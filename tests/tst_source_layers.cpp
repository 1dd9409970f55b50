// Every C++ file of the application library includes only from its own folder and
// from the folders its layer may use, as each folder's CMake list says.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Layers {
    // A folder without an entry gets an empty list from value(), so its files may include only
    // their own folder's headers and those that resolve to nothing in the tree.
    QHash<QString, QStringList> mayInclude;  // folder ("" for the root) -> folders
    // Names without extension: AppShell stands for AppShell.h and AppShell.cpp alike.
    QStringList top;                         // root files above every folder
};

// A file that can't be opened reads as a null string, which readLayers() turns into its error and
// violations() into a file with no includes.
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// "# May include: a b" and, at the root, "# Above every folder: A B".
bool readLayers(const QString& src, Layers& layers, QString& error)
{
    // With MultilineOption ^ and $ match at each line, so the comment may stand anywhere in the
    // list file. match() takes the first one, and the capture is the rest of that line.
    static const QRegularExpression may(QStringLiteral("^#\\s*May include:(.*)$"),
                                        QRegularExpression::MultilineOption);
    static const QRegularExpression above(QStringLiteral("^#\\s*Above every folder:(.*)$"),
                                          QRegularExpression::MultilineOption);
    const QStringList folders = QDir(src).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The list starts with one null string, which stands for the root. The root's CMakeLists.txt
    // is therefore always read, while a subfolder without one is passed over.
    QStringList lists{QString()};
    for (const QString& d : folders)
        if (QFile::exists(src + QLatin1Char('/') + d + QStringLiteral("/CMakeLists.txt")))
            lists << d;
    for (const QString& d : lists) {
        const QString text = readText(src + QLatin1Char('/') + (d.isEmpty() ? QString() : d + QLatin1Char('/'))
                                      + QStringLiteral("CMakeLists.txt"));
        const auto m = may.match(text);
        // A list without the line is an error and not an empty permission: a folder that may use
        // no other has to say "nothing".
        if (!m.hasMatch()) {
            error = QStringLiteral("%1/CMakeLists.txt says nothing of what it may include").arg(d);
            return false;
        }
        QStringList allowed = m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The word counts only when it stands alone. "platform root" gives {"platform", ""}, since
        // files in the root have the empty string as their layer.
        if (allowed == QStringList{QStringLiteral("nothing")})
            allowed.clear();
        for (QString& a : allowed)
            if (a == QLatin1String("root"))
                a.clear();
        layers.mayInclude.insert(d, allowed);
        // Only the root's list is asked for this line. Without it the capture is null, the split
        // is empty and no root file becomes "app".
        if (d.isEmpty())
            layers.top = above.match(text).captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return true;
}

// The folder of a file below src ("" for the root); "app" for the files above every folder.
QString layerOf(const QString& relPath, const Layers& layers)
{
    const int slash = relPath.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        // Cuts at the first dot, so AppShell.cpp is looked up as AppShell.
        const QString stem = relPath.section(QLatin1Char('.'), 0, 0);
        return layers.top.contains(stem) ? QStringLiteral("app") : QString();
    }
    // Only the first folder counts: a file in models/a/b still belongs to models.
    return relPath.left(slash);
}

// Every include of a file of ours that its layer may not use, as "file -> include".
QStringList violations(const QString& src)
{
    Layers layers;
    QString error;
    // The message comes back as the sole violation, so a caller that tests for an empty list fails
    // and can print the reason.
    if (!readLayers(src, layers, error))
        return {error};
    QHash<QString, QString> byName;  // headers by file name alone, as the include path finds them
    QStringList files;
    QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(src).relativeFilePath(it.next());
        files << rel;
        byName.insert(rel.section(QLatin1Char('/'), -1), rel);
    }
    // Quoted includes only: one in angle brackets never matches, nor does a line that begins with
    // //.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QStringList found;
    for (const QString& rel : std::as_const(files)) {
        const QString own = layerOf(rel, layers);
        const QString dir = rel.contains(QLatin1Char('/')) ? rel.section(QLatin1Char('/'), 0, -2) : QString();
        auto matches = include.globalMatch(readText(src + QLatin1Char('/') + rel));
        while (matches.hasNext()) {
            const QString inc = matches.next().captured(1);
            QString target;
            // Tried in order: beside the including file, then from the source root, then by bare
            // name. "Start.h" in models/Quiz.cpp is neither models/Start.h nor a root file, so
            // byName turns it into screens/Start.h.
            const QString beside = dir.isEmpty() ? inc : dir + QLatin1Char('/') + inc;
            if (files.contains(beside))
                target = beside;
            else if (files.contains(inc))
                target = inc;
            else if (!inc.contains(QLatin1Char('/')))
                target = byName.value(inc);
            // The scan collects .h and .cpp files, so an included .qml has no target and would
            // pass below as foreign. The prefix test must come before that, and it binds the files
            // above every folder too.
            if (inc.startsWith(QLatin1String("views/")) || inc.startsWith(QLatin1String("components/"))) {
                found << rel + QStringLiteral(" -> ") + inc;
                continue;
            }
            if (target.isEmpty())
                continue;  // Qt's, the system's or generated
            const QString to = layerOf(target, layers);
            if (to == own || own == QLatin1String("app"))
                continue;
            // A file above every folder is refused even if a list were to name "app". Settings.cpp
            // in the root has layer "", whose planted list holds only platform, so AppShell.h is
            // reported.
            if (to == QLatin1String("app") || !layers.mayInclude.value(own).contains(to))
                found << rel + QStringLiteral(" -> ") + inc;
        }
    }
    return found;
}

// Replaces a file that exists, which the planted include relies on. A failed QVERIFY leaves only
// this helper, and the text is flushed when f is destroyed at the end.
void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

}  // namespace

class TestSourceLayers : public QObject {
    Q_OBJECT
private slots:
    void theTreeKeepsItsLayers()
    {
        // The macro must be a string literal, because it is joined to "/src" at compile time.
        const QString src = QStringLiteral(QUVERA_TEST_SOURCE_DIR "/src");
        QVERIFY(QFile::exists(src + QStringLiteral("/CMakeLists.txt")));
        const QStringList found = violations(src);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void aPlantedIncludeIsFound_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("include");
        // True means that violations() has to return an empty list for the planted include.
        QTest::addColumn<bool>("allowed");
        QTest::addRow("engine includes a screen controller") << "models/Quiz.cpp" << QByteArray("screens/Start.h") << false;
        QTest::addRow("engine includes one by name alone") << "models/Quiz.cpp" << QByteArray("Start.h") << false;
        // Settings.h lies in the root. platform lists "nothing" and is refused, while models lists
        // "root" and may include the same header further down.
        QTest::addRow("platform includes the settings state") << "platform/Sound.cpp" << QByteArray("Settings.h") << false;
        QTest::addRow("platform includes an engine") << "platform/Sound.cpp" << QByteArray("models/Quiz.h") << false;
        QTest::addRow("controller includes a view") << "screens/Start.cpp" << QByteArray("views/phoneViews/startScreen.qml") << false;
        QTest::addRow("service includes the application") << "Settings.cpp" << QByteArray("AppShell.h") << false;
        QTest::addRow("controller includes an engine") << "screens/Start.cpp" << QByteArray("models/Quiz.h") << true;
        QTest::addRow("engine includes the settings state") << "models/Quiz.cpp" << QByteArray("Settings.h") << true;
        QTest::addRow("application includes a controller") << "AppShell.cpp" << QByteArray("screens/Start.h") << true;
        QTest::addRow("a file beside it") << "platform/Sound.cpp" << QByteArray("Sound.h") << true;
        QTest::addRow("Qt's own") << "platform/Sound.cpp" << QByteArray("QObject") << true;
    }

    void aPlantedIncludeIsFound()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, include);
        QFETCH(bool, allowed);
        QTemporaryDir tree;
        const QString src = tree.path();
        write(src + "/CMakeLists.txt", "# May include: platform\n# Above every folder: AppShell\n");
        write(src + "/platform/CMakeLists.txt", "# May include: nothing\n");
        write(src + "/models/CMakeLists.txt", "# May include: platform root\n");
        write(src + "/screens/CMakeLists.txt", "# May include: platform root models\n");
        // The headers exist before violations() runs, so an include resolves to a planted file and
        // isn't skipped as foreign.
        for (const char* f : {"Settings.h", "Settings.cpp", "AppShell.h", "AppShell.cpp", "platform/Sound.h",
                              "platform/Sound.cpp", "models/Quiz.h", "models/Quiz.cpp", "screens/Start.h",
                              "screens/Start.cpp"})
            write(src + QLatin1Char('/') + QLatin1String(f), "// empty\n");
        // Overwrites one of the files just made, so the tree holds a single include and found has
        // at most one entry.
        write(src + QLatin1Char('/') + file, "#include \"" + include + "\"\n");
        const QStringList found = violations(src);
        QCOMPARE(found.isEmpty(), allowed);
    }
};

// Files and regular expressions need no GUI application.
QTEST_GUILESS_MAIN(TestSourceLayers)
#include "tst_source_layers.moc"
