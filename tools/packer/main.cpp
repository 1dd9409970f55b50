// quvera-pack: packs a plain course folder into the application's asset tree.

#include "CoursePacker.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QThread>

#include <cstdio>
#include <vector>

namespace {

// The byte array from toLocal8Bit() lives until the whole fputs call ends, so its constData()
// pointer stays valid for the write. Don't store that pointer in a variable first.
void say(FILE* to, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fputc('\n', to);
}

// The offscreen platform asks for a runtime folder that a build never needs; its notice
// about a missing XDG_RUNTIME_DIR would only clutter the build log.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (msg.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    // Debug and info messages are dropped. Warnings and worse go to stderr, so stdout carries just
    // the help text or the closing summary.
    if (type != QtDebugMsg && type != QtInfoMsg)
        say(stderr, msg);
}

// Prints the fault and hands back the exit code, so that main can end with "return
// usageFault(...)" in one step.
int usageFault(const QString& what)
{
    say(stderr, QStringLiteral("quvera-pack: %1 (see --help)").arg(what));
    return packer::UsageFault;
}

} // namespace

int main(int argc, char* argv[])
{
    // Installed before the application object exists, because Qt can already print messages while
    // that object is being built.
    qInstallMessageHandler(quietQtMessages);
    // Drawing the pictures needs a GUI application, never a display.
    std::vector<char*> args(argv, argv + argc);
    // Qt takes non-const char pointers and keeps using them, so these are writable arrays in
    // main's own scope, which outlive app.
    char platformFlag[] = "-platform";
    char platformName[] = "offscreen";
    // The pair goes right after the program name: "quvera-pack course out" becomes "quvera-pack
    // -platform offscreen course out".
    args.insert(args.begin() + 1, {platformFlag, platformName});
    // Counted before the closing null pointer is added, so the example above gives 5, as argc does
    // by convention. QGuiApplication holds this variable by reference, so it must live as long as
    // app.
    int qtArgc = int(args.size());
    args.push_back(nullptr);
    QGuiApplication app(qtArgc, args.data());
    QGuiApplication::setApplicationName(QStringLiteral("quvera-pack"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Packs a plain course folder (course.conf, the four XML files, pictures.tsv or pictures/, "
        "optional sounds/) into OUT/assets, as the application reads it."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("course"), QStringLiteral("The plain course folder."));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("The application folder; OUT/assets is replaced."));
    const QCommandLineOption keyFile(QStringLiteral("key-file"),
                                     QStringLiteral("Read the asset key text from this file (default: asset_key of course.conf)."),
                                     QStringLiteral("file"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("The asset key text."), QStringLiteral("text"));
    const QCommandLineOption jobs(QStringLiteral("jobs"), QStringLiteral("Sounds spoken at once (default: up to 8)."),
                                  QStringLiteral("n"));
    const QCommandLineOption espeak(QStringLiteral("espeak"), QStringLiteral("The espeak-ng program."),
                                    QStringLiteral("program"), QStringLiteral("espeak-ng"));
    const QCommandLineOption lame(QStringLiteral("lame"), QStringLiteral("The lame program."), QStringLiteral("program"),
                                  QStringLiteral("lame"));
    parser.addOptions({keyFile, key, jobs, espeak, lame});
    // parse() reports a bad option through its return value, where process() would end the program
    // itself with status 1, which here means CourseFault. arguments() no longer holds the inserted
    // platform pair, since Qt removes the options it handles itself.
    if (!parser.parse(QGuiApplication::arguments()))
        return usageFault(parser.errorText());
    // Checked before the positional arguments are counted, so --help works without any folders.
    if (parser.isSet(QStringLiteral("help"))) {
        say(stdout, parser.helpText());
        return packer::Packed;
    }
    const QStringList pos = parser.positionalArguments();
    if (pos.size() != 2)
        return usageFault(QStringLiteral("want a course folder and an output folder"));
    if (parser.isSet(keyFile) && parser.isSet(key))
        return usageFault(QStringLiteral("give --key or --key-file, not both"));

    packer::Options options;
    options.courseDir = pos[0];
    options.outDir = pos[1];
    options.espeak = parser.value(espeak);
    options.lame = parser.value(lame);
    // With 4 threads the default is 4, with 32 it is 8. The cap holds for the default alone:
    // --jobs 20 is taken as given.
    options.jobs = qBound(1, QThread::idealThreadCount(), 8);
    if (parser.isSet(jobs)) {
        bool ok = false;
        options.jobs = parser.value(jobs).toInt(&ok);
        // Text that is no number, or one too big for an int, clears ok; 0 and negative numbers
        // fail the second test.
        if (!ok || options.jobs < 1)
            return usageFault(QStringLiteral("--jobs wants a whole number from 1"));
    }
    if (parser.isSet(key))
        options.keyText = parser.value(key);
    if (parser.isSet(keyFile)) {
        QFile f(parser.value(keyFile));
        if (!f.open(QIODevice::ReadOnly))
            return usageFault(QStringLiteral("cannot read the key file %1: %2").arg(f.fileName(), f.errorString()));
        // Trimming drops the newline that editors leave at the end of a file, which would
        // otherwise become part of the key text.
        options.keyText = QString::fromUtf8(f.readAll()).trimmed();
        // An empty keyText means "use asset_key of course.conf", so an empty file is refused here
        // instead of quietly packing with a different key.
        if (options.keyText.isEmpty())
            return usageFault(QStringLiteral("the key file %1 is empty").arg(f.fileName()));
    }

    try {
        const packer::Summary s = packer::pack(options);
        // The folder is filled in last, so a "%1" in its name is not mistaken for a place marker
        // by a later arg().
        say(stdout, QStringLiteral("quvera-pack: %1 content files, %2 pictures, %3 sounds (%4 files spoken) into %5/assets")
                        .arg(s.contentFiles)
                        .arg(s.pictures)
                        .arg(s.sounds)
                        .arg(s.spoken)
                        .arg(options.outDir));
        return packer::Packed;
    } catch (const packer::PackError& e) {
        // One error can carry several faults, one per line; splitting gives each its own program
        // prefix.
        for (const QString& line : QString::fromUtf8(e.what()).split(QLatin1Char('\n')))
            say(stderr, QStringLiteral("quvera-pack: %1").arg(line));
        return e.code();
    } catch (const std::exception& e) {
        say(stderr, QStringLiteral("quvera-pack: %1").arg(QString::fromUtf8(e.what())));
        // Other standard exceptions, such as a failed allocation, carry no exit code of their own
        // and end as ToolFault.
        return packer::ToolFault;
    }
}
